// The one-touch lists of the radio record: quick calls (12), status texts (13) and hot keys
// (14). A quick call names a signalling code by number, tested against the code lists
// after every import; a hot key names a quick call or a contact, and carries that target
// through the import as a text that is found again at its end, so that the keys also
// follow an import of the contacts alone.
#include <algorithm>
#include <array>
#include <vector>

#include "core/lookups.h"
#include "core/run_settings.h"
#include "core/signal_lookups.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_refs.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using QC = QuickCallEntry;
using ST = StatusTextEntry;
using HK = OneKeyEntry;

// The arrays of the one-touch record.
template <class R, std::size_t N, std::array<R, N> OneKeyData::*Member>
RecordAccess<R> OneKeyRecords() {
  return {[](const Codeplug& c) { return std::span<const R>(c.RadioData.OneKeyData.*Member); },
          [](Codeplug& c) { return std::span<R>(c.RadioData.OneKeyData.*Member); },
          [](KeptTables& k) { k.Keep<&Codeplug::RadioData>(); }};
}

// ---- Quick calls.

const ChoiceTexts& QuickCallKinds() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 30350}, {1, 30351}, {2, 30352}, {3, 30353}}, 0);
  return c;
}

// The field of a quick call's code column.
constexpr std::int16_t kQuickCallCodeField = 2;

std::vector<CsvColumn<QC>> QuickCallColumns() {
  std::vector<CsvColumn<QC>> c;
  c.push_back(KeyColumn<QC>(30310, 0));
  auto kind = KeyColumn<QC>(30311, 1);
  kind.Text = [](const QC& r) { return CsvChoiceText(QuickCallKinds(), r.Kind); };
  kind.Needed = true;
  kind.Read = [](QC& r, std::string_view cell) { return ReadChoiceCell(r.Kind, QuickCallKinds(), cell); };
  c.push_back(kind);
  auto code = KeyColumn<QC>(30312, kQuickCallCodeField);
  // The code's number, or the "none" word of its references for none; 16 bits in the codeplug
  // file. Whether the number is one of the codes of the call's kind is asked at the line's end.
  code.Text = [](const QC& r) {
    return r.Call_ID == 0 ? CsvLangText(RefOf(Ref::QuickCallDtmfCode).Csv.NoneKeys[0]) : NumberText(r.Call_ID);
  };
  code.Read = [](QC& r, std::string_view cell) {
    if (IsCsvLangText(cell, RefOf(Ref::QuickCallDtmfCode).Csv.NoneKeys[0])) {
      r.Call_ID = 0;
      return ValueError::None;
    }
    return ReadTestedNumber<std::int16_t>(r.Call_ID, cell, 0, 0, INT16_MAX);
  };
  code.Refs = RefBit(Ref::QuickCallDtmfCode) | RefBit(Ref::QuickCallTwoToneCode) | RefBit(Ref::QuickCallFiveToneCode);
  c.push_back(code);
  return c;
}

// Quick calls keep the code numbers their file gives, a code not in use too (the radio keeps
// the number).
class QuickCallPart : public CsvRecordsPart<QC> {
 public:
  QuickCallPart()
      : CsvRecordsPart({QuickCallColumns(), OneKeyRecords<QC, kQuickCallCount, &OneKeyData::QiuckCall>(),
                        kQuickCallCount, 1, nullptr, [](std::span<QC> t) { std::fill(t.begin(), t.end(), QC{}); },
                        nullptr, 0, [] { return EntryStatement<OneKeyData, QC>("QiuckCall"); }}) {}
  void KeepWritten(KeptTables& kept) override { kept.Keep<&Codeplug::RadioData>(); }
  // A code number past the codes of the call's kind is refused in its column, whichever
  // column came first.
  ValueError EndRecord(std::int32_t recordNo, std::int16_t& field) override {
    const QC* r = TempRecord(recordNo);
    if (!r || !RefPastItsSlots(RefHolder::QuickCalls, r)) return ValueError::None;
    field = kQuickCallCodeField;
    return ValueError::OutOfRange;
  }
};

// ---- Status texts.

std::vector<CsvColumn<ST>> StatusColumns() {
  std::vector<CsvColumn<ST>> c;
  c.push_back(KeyColumn<ST>(30320, 0));
  auto text = KeyColumn<ST>(30321, 1);
  text.Text = [](const ST& r) { return FieldText(r.Content); };
  text.Needed = true;
  text.Read = [](ST& r, std::string_view cell) {
    r.Valid = EmptyCell(cell) ? 0 : 1;
    return ReadPaddedText(r.Content, cell);
  };
  c.push_back(text);
  return c;
}

void InitStatus(std::span<ST> t) {
  ST blank{};
  blank.Content.Assign("");
  std::fill(t.begin(), t.end(), blank);
  for (std::size_t i = 0; i < t.size(); ++i) t[i].ID = static_cast<std::int16_t>(i + 1);
}

// ---- Hot keys.

const ChoiceTexts& KeyKinds() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 30354}, {1, 30355}}, 1);
  return c;
}
const ChoiceTexts& KeyTargets() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 30350}, {1, 30356}, {2, 30357}}, 0);
  return c;
}
const ChoiceTexts& KeyCallKinds() {
  static const ChoiceTexts c = ChoiceTexts::WithOther(
      {{0, 30350}, {1, 30358}, {2, 30359}, {3, 30383}, {4, 30360}, {5, 30361}, {6, 30362}}, 0);
  return c;
}

// Menu texts run from key 30370 for 1 to 13 and from 30384 for 14 on: key 30383 is a call
// kind, not a menu.
std::int32_t MenuKey(std::int32_t v) { return v <= 0 ? 30350 : v <= 13 ? 30369 + v : 30370 + v; }
// The menu of a cell: "none" or an empty cell 0, a menu's text its number; any other
// text is none of the column's words.
ValueError MenuOfText(std::string_view cell, std::int16_t& menu) {
  const std::string t = TrimNull(cell);
  for (std::int16_t v = 0; v <= 15; ++v)
    if (t == CsvLangText(MenuKey(v))) {
      menu = v;
      return ValueError::None;
    }
  // A menu with no word of its own is written as its number (below) and read back as one,
  // so that the check of what the field may hold sees it.
  if (!t.empty() && t.size() <= 4 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    menu = static_cast<std::int16_t>(std::stoi(t));
    return ValueError::None;
  }
  if (!t.empty()) return ValueError::NoSuchText;
  menu = 0;
  return ValueError::None;
}

// How the reader finds a key's contact: by name and call type (the line's call type cell),
// and in the same-name mode by radio ID too.
std::optional<std::string> KeyContactKey(const Contacts& c, bool sameName) { return ContactKeyOf(c, sameName); }

// The call target as the list writes it: a quick call by its number (in use or not), a
// contact through the cells of the references (one not in use, or whose name would read back
// as none or as another contact, by its marked number), none by the none word.
std::string KeyTargetText(const HK& r) {
  const std::string none = CsvLangText(RefOf(Ref::HotKeyContact).Csv.NoneKeys[0]);
  if (r.CallAttr == 1 && RefOf(Ref::HotKeyQuickCall).SlotOf(r.CallList) >= 0)
    return "QuickCall " + std::to_string(r.CallList);
  if (r.CallAttr != 2) return none;
  const auto& contacts = LookupTables().Contacts;
  const std::int64_t slot = RefOf(Ref::HotKeyContact).SlotOf(r.CallList);
  const auto nameOf = [](const Contacts& c) -> const auto& { return c.Name; };
  const std::optional<CpText> text =
      SameNameOn() ? RefCellText(contacts, slot, Ref::HotKeyContact, nameOf,
                                 [](const Contacts& c) { return KeyContactKey(c, true); })
                   : RefCellText(contacts, slot, Ref::HotKeyContact, nameOf,
                                 [](const Contacts& c) { return KeyContactKey(c, false); });
  return text ? ToUtf8(*text) : none;
}

// Fields of the hot keys' target columns: kept beside the keys, not in them.
constexpr std::int16_t kTargetField = 4;
constexpr std::int16_t kTargetIdField = 7;
constexpr std::int16_t kTargetTypeField = 8;
// The field of a key's text number column.
constexpr std::int16_t kContentField = 6;

std::vector<CsvColumn<HK>> HotKeyColumns() {
  std::vector<CsvColumn<HK>> c;
  c.push_back(KeyColumn<HK>(30330, 0));
  auto kind = KeyColumn<HK>(30331, 1);
  kind.Text = [](const HK& r) { return CsvChoiceText(KeyKinds(), r.Kind); };
  kind.Needed = true;
  kind.Read = [](HK& r, std::string_view cell) { return ReadChoiceCell(r.Kind, KeyKinds(), cell); };
  c.push_back(kind);
  auto menu = KeyColumn<HK>(30332, 2);
  menu.Text = [](const HK& r) {
    std::string word = CsvLangText(MenuKey(r.MenuType));
    return word.empty() ? std::to_string(r.MenuType) : word;
  };
  menu.Read = [](HK& r, std::string_view cell) { return MenuOfText(cell, r.MenuType); };
  c.push_back(menu);
  auto attr = KeyColumn<HK>(30333, 3);
  attr.Text = [](const HK& r) { return CsvChoiceText(KeyTargets(), r.CallAttr); };
  attr.Read = [](HK& r, std::string_view cell) { return ReadChoiceCell(r.CallAttr, KeyTargets(), cell); };
  attr.Refs = RefBit(Ref::HotKeyQuickCall) | RefBit(Ref::HotKeyContact);
  c.push_back(attr);
  auto target = KeyColumn<HK>(30334, kTargetField);
  target.Text = &KeyTargetText;
  target.Refs = RefBit(Ref::HotKeyQuickCall) | RefBit(Ref::HotKeyContact);
  c.push_back(target);
  auto type = KeyColumn<HK>(30334, kTargetTypeField);
  type.Key2 = 20521;
  type.Text = [](const HK& r) {
    return r.CallAttr == 2 && r.CallList > 0 ? ContactCallTypeCell(r.CallList - 1) : std::string();
  };
  type.Refs = RefBit(Ref::HotKeyContact);
  c.push_back(type);
  auto id = KeyColumn<HK>(30334, kTargetIdField);
  id.Key2 = 20510;
  id.When = CsvWhen::SameName;
  id.Text = [](const HK& r) { return r.CallAttr == 2 ? NumberText(GetContactId(r.CallList - 1)) : std::string(); };
  id.Refs = RefBit(Ref::HotKeyContact);
  c.push_back(id);
  auto callKind = KeyColumn<HK>(30335, 5);
  callKind.Text = [](const HK& r) { return CsvChoiceText(KeyCallKinds(), r.CallKind); };
  callKind.Read = [](HK& r, std::string_view cell) { return ReadChoiceCell(r.CallKind, KeyCallKinds(), cell); };
  callKind.Refs = RefBit(Ref::HotKeySms) | RefBit(Ref::HotKeyStatusText);
  c.push_back(callKind);
  auto content = KeyColumn<HK>(30336, kContentField);
  content.Text = [](const HK& r) { return NumberText(r.Content_ID); };
  content.Refs = RefBit(Ref::HotKeySms) | RefBit(Ref::HotKeyStatusText);
  // A byte in the codeplug file.
  content.Read = [](HK& r, std::string_view cell) {
    return ReadTestedNumber<std::int16_t>(r.Content_ID, cell, 0, 0, 255);
  };
  c.push_back(content);
  return c;
}

void InitHotKeys(std::span<HK> t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    HK k{};
    k.Kind = 1;
    k.MenuType = static_cast<std::int16_t>(i % 13 + 1);
    k.CallAttr = 1;
    k.Call_ID_Index = -1;
    k.Content_Index = -1;
    t[i] = k;
  }
}

// The target of a key while an import runs (name in the data code page).
struct KeyTarget {
  CpText Text;  // a contact's name, or "QuickCall n"
  std::int16_t CallType = -1;
  std::int32_t Id = -1;
};

class HotKeyPart : public CsvRecordsPart<HK> {
 public:
  HotKeyPart()
      : CsvRecordsPart({HotKeyColumns(), OneKeyRecords<HK, kOneKeyCount, &OneKeyData::OneKeys>(), kOneKeyCount, 1,
                        nullptr, &InitHotKeys, nullptr, 0, [] { return EntryStatement<OneKeyData, HK>("OneKeys"); }}) {}

  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    targets_.fill(KeyTarget{});
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    if (field != kTargetField && field != kTargetIdField && field != kTargetTypeField)
      return CsvRecordsPart::ParseListLine(recordNo, field, cell);
    if (!NamesRecord(recordNo)) return ValueError::OutOfRange;
    KeyTarget& t = targets_[static_cast<std::size_t>(recordNo - 1)];
    if (field == kTargetField) return ReadRefName(t.Text, cell, RefOf(Ref::HotKeyContact).Csv.NoneKeys);
    if (field == kTargetTypeField) {
      t.CallType = CsvCallTypeOfText(cell);
      return ValueError::None;
    }
    // The contact's radio ID, -1 for none (as the list writes a key without one).
    return ReadTestedNumber<std::int32_t>(t.Id, cell, -1, -1, kMaxContactCode);
  }
  void KeepWritten(KeptTables& kept) override { kept.Keep<&Codeplug::RadioData>(); }
  // A text number past the texts of the key's call kind is refused in its column, whichever
  // column came first. (Its target is found at the apply, among the records of its list.)
  ValueError EndRecord(std::int32_t recordNo, std::int16_t& field) override {
    const HK* r = TempRecord(recordNo);
    if (!r || !RefPastItsSlots(RefHolder::HotKeys, r)) return ValueError::None;
    field = kContentField;
    return ValueError::OutOfRange;
  }
  void CopyImportTemp(Codeplug& c, KeptTables& kept) override {
    imported_ = true;
    CsvRecordsPart::CopyImportTemp(c, kept);
  }
  void ResolveListRefs(Codeplug& target) override {
    if (!imported_) return;
    imported_ = false;
    const bool sameName = Settings().SameNameMode > 0;
    // The contacts in use by the keys the writer checks (KeyContactKey); a target without a
    // call type or ID finds the first contact of its name.
    const ContactNames contacts(target, RefKind::Any, true);
    const auto before = FinderBefore(target, RefList::Contacts, [](const Codeplug& k) { return ContactNames(k); });
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      HK& k = target.RadioData.OneKeyData.OneKeys[i];
      // A key named again keeps the target its line leaves as it was.
      if ((k.CallAttr == 1 && KeepsRef(i, Ref::HotKeyQuickCall)) || (k.CallAttr == 2 && KeepsRef(i, Ref::HotKeyContact)))
        continue;
      const KeyTarget& t = targets_[i];
      // The contact's name as the cell writes it (the finder weighs the blanks at its ends).
      const CpView name = t.Text;
      const CpText cleaned = TrimNull(name);
      const std::string_view text = cleaned.Bytes();
      // A kind that calls none leaves the number its field holds (what the key held before,
      // where the apply gave it back: the file shows none).
      if (k.CallAttr == 1 || k.CallAttr == 2) k.CallList = 0;
      if (k.CallAttr == 1) {
        // "QuickCall " and the number, as the capture writes it; the tenth character is
        // not looked at.
        if (text.size() > 10 && text.substr(0, 9) == "QuickCall") {
          const std::optional<double> n = TryValueOfText(text.substr(10));
          if (n) {
            const double r = RoundHalfEven(*n);
            if (r >= 1 && r <= kQuickCallCount) k.CallList = static_cast<std::int32_t>(r);
          }
        }
      } else if (k.CallAttr == 2 && !name.empty()) {
        const auto item = [&](const ContactNames& f) {
          return f.Item(name, t.CallType, sameName ? t.Id : -1, FormOf(Ref::HotKeyContact));
        };
        const MemberItem found = item(contacts);
        // A contact the import took away is settled, never its namesake taken (TakenAway).
        if (const std::int64_t gone = before ? TakenAwaySlot(target, RefList::Contacts, item(*before), found) : -1;
            gone >= 0) {
          TakenAway::Current()->Settle(target, Ref::HotKeyContact, i, 0, gone);
          continue;
        }
        const RefCellAt cell(*this, static_cast<std::int32_t>(i + 1), kTargetField, Ref::HotKeyContact);
        k.CallList = cell.Take(name, found) + 1;
      }
    }
  }

 private:
  std::array<KeyTarget, kOneKeyCount> targets_{};
  bool imported_ = false;
};

}  // namespace

std::unique_ptr<CsvListPart> MakeQuickCallList() { return std::make_unique<QuickCallPart>(); }
std::unique_ptr<CsvListPart> MakeStatusTextList() {
  return std::make_unique<CsvRecordsPart<ST>>(CsvRecordsPart<ST>::Rules{
      StatusColumns(), OneKeyRecords<ST, kStatusTextCount, &OneKeyData::StatusInformation>(), kStatusTextCount, 1,
      [](const ST& r) { return r.Valid > 0; }, &InitStatus, nullptr, 0,
      [] { return EntryStatement<OneKeyData, ST>("StatusInformation"); }});
}
std::unique_ptr<CsvListPart> MakeHotKeyList() { return std::make_unique<HotKeyPart>(); }

}  // namespace tz
