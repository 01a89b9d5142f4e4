#include "lists/csv_list.h"

#include <array>
#include <memory>
#include <unordered_map>

#include "core/extended_flags.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_text.h"
#include "platform/fixed_text.h"

namespace tz {

namespace {

struct TextCache {
  int depth = 0;
  std::unordered_map<std::int32_t, std::string> texts;
};
TextCache& Cache() {
  static TextCache cache;
  return cache;
}

}  // namespace

CsvTextScope::CsvTextScope() { ++Cache().depth; }
CsvTextScope::~CsvTextScope() {
  if (--Cache().depth == 0) Cache().texts.clear();
}

std::string CsvLangText(std::int32_t key) {
  TextCache& c = Cache();
  if (c.depth == 0) return GetLangText(key);
  auto it = c.texts.find(key);
  if (it == c.texts.end()) it = c.texts.emplace(key, GetLangText(key)).first;
  return it->second;
}

bool ColumnPresent(const CsvHeader& h) {
  switch (h.When) {
    case CsvWhen::Always:
      return true;
    case CsvWhen::SameName:
      return Settings().SameNameMode > 0;
    case CsvWhen::Switch:
      return h.Switch >= 0 && static_cast<std::size_t>(h.Switch) < kExtendedFlagCount && FlagSet(h.Switch);
    case CsvWhen::ImportOnly:
      return false;
  }
  return false;
}

std::string ColumnTitle(const CsvHeader& h) {
  std::string t;
  if (h.Key == 0) {
    t = h.Fixed;
  } else {
    t = GetLangText(h.Key, h.Section);
    if (h.Key2 != 0) {
      t.push_back(h.Join);
      t += GetLangText(h.Key2, h.Section);
    }
  }
  return t + h.Suffix;
}

namespace {

using PartTable = std::array<std::unique_ptr<CsvListPart>, kListNoCount>;

// Built on first use: the temporaries of the large lists are allocated only when an
// import resets them.
PartTable& Parts() {
  static PartTable parts = [] {
    PartTable p;
    p[kListRadioIds] = MakeRadioIdList();
    p[kListContacts] = MakeContactList();
    p[kListDmrIds] = MakeDmrIdList();
    p[kListTone5Codes] = MakeTone5CodeList();
    p[kListTone2Codes] = MakeTone2CodeList();
    p[kListDtmfCodes] = MakeDtmfCodeList();
    p[kListQuickCalls] = MakeQuickCallList();
    p[kListStatusTexts] = MakeStatusTextList();
    p[kListHotKeys] = MakeHotKeyList();
    p[kListRoamChannels] = MakeRoamChannelList();
    p[kListRoamZones] = MakeRoamZoneList();
    p[kListAprs] = MakeAprsList();
    p[kListZoneBars] = MakeZoneBarList();
    p[kListAesKeys] = MakeAesKeyList();
    p[kListArc4Keys] = MakeArc4KeyList();
    p[kListChannels] = MakeChannelList();
    p[kListZones] = MakeZoneList();
    p[kListScanLists] = MakeScanList();
    p[kListAddressBook] = MakeAddressBookList();
    p[kListSms] = MakeSmsList();
    p[kListFmChannels] = MakeFmChannelList();
    p[kListGroupLists] = MakeGroupListList();
    p[kListAutoRepOffsets] = MakeAutoRepOffsetList();
    p[kListAmChannels] = MakeAmChannelList();
    return p;
  }();
  return parts;
}

}  // namespace

CsvListPart* CsvListOf(int k) { return IsListNo(k) ? Parts()[static_cast<std::size_t>(k)].get() : nullptr; }

std::unique_ptr<CsvListPart> SwapCsvListPart(int k, std::unique_ptr<CsvListPart> part) {
  if (!IsListNo(k)) return part;
  std::swap(Parts()[static_cast<std::size_t>(k)], part);
  return part;
}

std::string HeaderLine(int k) {
  std::string line;
  const CsvListPart* part = CsvListOf(k);
  if (!part) return line;
  bool first = true;
  for (std::size_t i = 0; i < part->ColumnCount(); ++i) {
    const CsvHeader& h = part->Header(i);
    if (!ColumnPresent(h)) continue;
    if (!first) line.push_back(',');
    first = false;
    const std::string title = ColumnTitle(h);
    if (h.SuffixOutside) {
      AppendCsvField(line, std::string_view(title).substr(0, title.size() - h.Suffix.size()));
      line += h.Suffix;
    } else {
      AppendCsvField(line, title);
    }
  }
  line += part->HeaderLineEnd();
  return line;
}

std::int16_t HeaderColumnIndex(int k, std::string_view cell) {
  const CsvListPart* part = CsvListOf(k);
  if (!part) return -1;
  const std::string t = TrimNull(cell);
  for (std::size_t i = 0; i < part->ColumnCount(); ++i) {
    const CsvHeader& h = part->Header(i);
    if (h.Field < 0) continue;
    if (ColumnTitle(h) == t || (!h.English.empty() && h.English == t) ||
        (h.ImportKey != 0 && GetLangText(h.ImportKey, h.Section) == t))
      return h.Field;
  }
  return part->ExtraHeaderField(t);
}

void AppendColumnText(std::string& line, const std::string& text) { AppendCsvField(line, text); }

}  // namespace tz
