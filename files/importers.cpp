/*
 * Keeps one process-wide list of importer families, sorted as each is inserted; lookups hand out
 * pointers into it, which a later registration or clearing can invalidate.
 */
#include "files/importers.h"

#include <algorithm>
#include <stdexcept>

namespace tz {
namespace {

// Built on the first call, so registration during static initialization finds it ready.
std::vector<ImporterFamily>& Registry() {
  static std::vector<ImporterFamily> families;
  return families;
}

// A name outside the order gives the order's size, 8, which RegisterImporter rejects before
// touching the registry.
std::ptrdiff_t Rank(const std::string& name) {
  const auto& order = ImporterOrder();
  return std::find(order.begin(), order.end(), name) - order.begin();
}

}  // namespace

const std::vector<std::string>& ImporterOrder() {
  static const std::vector<std::string> order = {"G606HT", "WP_RZ3",  "G315HT",   "G929HT",
                                                 "WPRZ3X", "TZ306",   "G929HTII", "G437HTII"};
  return order;
}

void RegisterImporter(ImporterFamily family) {
  const std::ptrdiff_t rank = Rank(family.Name);
  if (rank >= static_cast<std::ptrdiff_t>(ImporterOrder().size()))
    throw std::invalid_argument("unknown importer family " + family.Name);
  auto& families = Registry();
  std::erase_if(families, [&](const ImporterFamily& f) { return f.Name == family.Name; });
  // With ranks 0 and 3 registered, rank 2 goes in before 3; when none is higher, it goes last.
  const auto at = std::find_if(families.begin(), families.end(),
                               [&](const ImporterFamily& f) { return Rank(f.Name) > rank; });
  families.insert(at, std::move(family));
}

const std::vector<ImporterFamily>& Importers() { return Registry(); }

const ImporterFamily* FindImporter(const std::string& name) {
  for (const ImporterFamily& f : Registry())
    if (f.Name == name) return &f;
  return nullptr;
}

void ClearImporters() { Registry().clear(); }

}  // namespace tz
