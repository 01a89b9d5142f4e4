/*
 * Hands out references to the one working copy, file image and file state, which function-local
 * statics own until the program exits.
 */
#include "core/codeplug.h"

#include <memory>

namespace tz {

Codeplug& Live() {
  static const std::unique_ptr<Codeplug> live = std::make_unique<Codeplug>();
  return *live;
}

Codeplug& File() {
  static const std::unique_ptr<Codeplug> file = std::make_unique<Codeplug>();
  return *file;
}

void GiveBackUnmadePages(Codeplug& cp) {
  ForEachTable(cp, [](auto& table) { table.GiveBackUnmade(); });
}

FileState& CurrentFile() {
  static FileState state;
  return state;
}

}  // namespace tz
