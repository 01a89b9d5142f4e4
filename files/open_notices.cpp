#include "files/open_notices.h"

#include <cstdint>
#include <utility>

#include "core/lang.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Heading of the list of values an open took in place of what the file holds.
constexpr std::int32_t kOpenChangesHeading = 99161;

struct Held {
  int depth = 0;
  std::vector<std::string> notices;
  std::vector<std::string> changes;
};

Held& HeldNotices() {
  static Held held;
  return held;
}

}  // namespace

void HoldOpenNotice(std::string text) {
  Held& h = HeldNotices();
  if (h.depth == 0) {
    MsgBox(text);
    return;
  }
  h.notices.push_back(std::move(text));
}

void HoldOpenChanges(std::vector<std::string> lines) {
  if (lines.empty()) return;
  Held& h = HeldNotices();
  if (h.depth == 0) {
    ShowChangesList(GetLangText(kOpenChangesHeading), lines);
    return;
  }
  h.changes.insert(h.changes.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

OpenNoticeScope::OpenNoticeScope() {
  Held& h = HeldNotices();
  if (h.depth++ == 0) {
    h.notices.clear();
    h.changes.clear();
  }
}

OpenNoticeScope::~OpenNoticeScope() {
  Held& h = HeldNotices();
  if (--h.depth == 0) {
    h.notices.clear();
    h.changes.clear();
  }
}

void OpenNoticeScope::ShowHeld() {
  Held& h = HeldNotices();
  std::vector<std::string> notices = std::exchange(h.notices, {});
  std::vector<std::string> changes = std::exchange(h.changes, {});
  for (const std::string& n : notices) MsgBox(n);
  if (!changes.empty()) ShowChangesList(GetLangText(kOpenChangesHeading), changes);
}

void ShowChangesList(const std::string& heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  Prompt().ListMessage(heading, lines);
}

}  // namespace tz
