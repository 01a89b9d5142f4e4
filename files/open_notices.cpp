#include "files/open_notices.h"

#include <cstdint>
#include <utility>

#include "core/lang.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Heading of the list of values an open took in place of what the file holds.
constexpr std::int32_t kOpenChangesHeading = 99161;
// Heading of the list of values this model's file keeps in another form than the file opened.
constexpr std::int32_t kFileFormHeading = 99650;
// Heading of the list of records an open could not open as the file holds them.
constexpr std::int32_t kOpenRecordsHeading = 99652;
// Heading of the list of settings of the file this radio does not have.
constexpr std::int32_t kOpenLeftOutHeading = 99677;

struct Held {
  int depth = 0;
  std::vector<std::string> notices;
  std::vector<std::string> records;
  std::vector<std::string> leftOut;
  std::vector<std::string> changes;
  std::vector<std::string> formChanges;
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

namespace {

void Hold(std::vector<std::string> lines, std::vector<std::string> Held::*list, std::int32_t heading) {
  if (lines.empty()) return;
  Held& h = HeldNotices();
  if (h.depth == 0) {
    ShowChangesList(GetLangText(heading), lines);
    return;
  }
  std::vector<std::string>& held = h.*list;
  held.insert(held.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

}  // namespace

void HoldOpenRecords(std::vector<std::string> lines) { Hold(std::move(lines), &Held::records, kOpenRecordsHeading); }

void HoldOpenLeftOut(std::vector<std::string> lines) { Hold(std::move(lines), &Held::leftOut, kOpenLeftOutHeading); }

void HoldOpenChanges(std::vector<std::string> lines) { Hold(std::move(lines), &Held::changes, kOpenChangesHeading); }

void HoldFileFormChanges(std::vector<std::string> lines) {
  Hold(std::move(lines), &Held::formChanges, kFileFormHeading);
}

OpenNoticeScope::OpenNoticeScope() {
  Held& h = HeldNotices();
  if (h.depth++ == 0) {
    h.notices.clear();
    h.records.clear();
    h.leftOut.clear();
    h.changes.clear();
    h.formChanges.clear();
  }
}

OpenNoticeScope::~OpenNoticeScope() {
  Held& h = HeldNotices();
  if (--h.depth == 0) {
    h.notices.clear();
    h.records.clear();
    h.leftOut.clear();
    h.changes.clear();
    h.formChanges.clear();
  }
}

void OpenNoticeScope::ShowHeld() {
  Held& h = HeldNotices();
  std::vector<std::string> notices = std::exchange(h.notices, {});
  std::vector<std::string> records = std::exchange(h.records, {});
  std::vector<std::string> leftOut = std::exchange(h.leftOut, {});
  std::vector<std::string> changes = std::exchange(h.changes, {});
  std::vector<std::string> formChanges = std::exchange(h.formChanges, {});
  for (const std::string& n : notices) MsgBox(n);
  ShowChangesList(GetLangText(kOpenRecordsHeading), records);
  ShowChangesList(GetLangText(kOpenLeftOutHeading), leftOut);
  ShowChangesList(GetLangText(kOpenChangesHeading), changes);
  ShowChangesList(GetLangText(kFileFormHeading), formChanges);
}

void ShowChangesList(const std::string& heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  Prompt().ListMessage(heading, lines);
}

}  // namespace tz
