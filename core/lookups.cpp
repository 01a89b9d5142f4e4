/*
 * Answers questions about the working tables without changing them: what a slot holds, which slot
 * holds a given name or ID, and whether a new name or ID would collide. Queries that read a table
 * here take the const view from LookupTables and test that the slot is in use before trusting its
 * fields, so leftovers in an emptied slot do not surface. Searches by name clean the wanted text
 * once with RTrimNullView and then walk the table from the front, mostly through FirstNamed, so
 * the lowest slot wins among duplicates; the roaming zones are walked from the back. No results
 * are cached here, so an index found earlier may be stale after the tables are edited.
 */
#include "core/lookups.h"

#include <algorithm>
#include <optional>

#include "core/codeplug.h"
#include "core/contact_index.h"
#include "core/formatters.h"
#include "core/list_desc.h"
#include "core/lang.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// True when a record in use other than `except` has the (already cleaned) name.
// The first record in use with the (already cleaned) name, or -1.
template <class Tbl, class NameOf>
std::int64_t FirstNamed(const Tbl& t, CpView cleaned, NameOf nameOf) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (InUse(t[i]) && nameOf(t[i]).View() == cleaned) return static_cast<std::int64_t>(i);
  return -1;
}

// Returns a reference, so FirstNamed compares the field in place instead of copying it for each
// record; the lambdas passed to it return auto& for the same reason.
const FixedText<16>& ChannelName(const ChannelData& r) { return r.Name; }

}  // namespace

const Codeplug& LookupTables() { return Live(); }

// ---- Uniqueness tests

bool IsNameUnique(std::int32_t index, std::int16_t listKind, CpView name) {
  const ListDesc* d = DescribeNumber(listKind);
  if (!d || !d->NameAt) return true;
  // Only the wanted name needs trimming here; it must be cleaned before the index lookups too,
  // since they receive this same view.
  const CpView n = RTrimNullView(name);
  // The contact lists are too long to walk for every question: their index answers.
  if (listKind == list_kind::kContacts) return !LiveContactIndex().NameTaken(n, index);
  if (listKind == list_kind::kDigitContacts) return !LiveDigitContactIndex().NameTaken(n, index);
  const Codeplug& c = LookupTables();
  // The in-use test comes before the name is read, so a name left in an emptied slot blocks
  // nothing. An index that matches no slot, such as -1, excludes no record, and the name is then
  // tested against the whole list.
  for (std::int64_t i = 0; i < d->Capacity; ++i)
    if (i != index && d->InUseAt(c, i) && d->NameAt(c, i) == n) return false;
  return true;
}

bool IsIdUnique(std::int32_t index, std::int16_t listKind, std::string_view idText, std::int16_t callType) {
  const ListDesc* d = DescribeNumber(listKind);
  // The list's own rule decides alone when there is one. A kind without a description falls
  // through to the plain number test, just as a list without an ID rule does.
  if (d && d->IdFree) return d->IdFree(index, idText, callType);
  // A list without IDs has nothing to collide with, but the text must still be one.
  return Int32OfText(RTrimNullView(idText)).has_value();
}

bool IsChannelUnique(std::int32_t index, CpView name, const ChannelData& channel) {
  const auto& t = LookupTables().Channels;
  const CpView n = RTrimNullView(name);
  // The receive frequency is not compared by itself: two channels that receive on different
  // frequencies still collide when their shifts lead to the same transmit text. Comparing texts
  // also keeps tiny floating-point differences from making equal frequencies look different.
  const std::string tx = GetTxFre(channel.RX_Fre, channel.Dup, channel.Offset_Fre);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const ChannelData& r = t[i];
    if (static_cast<std::int64_t>(i) == index || !InUse(r)) continue;
    // The cheap comparisons stand first, so the transmit text of a record is built only when
    // everything else already agrees.
    if (r.Name.View() == n && r.Call_ID == channel.Call_ID && r.CC == channel.CC &&
        r.Slot == channel.Slot && GetTxFre(r.RX_Fre, r.Dup, r.Offset_Fre) == tx)
      return false;
  }
  return true;
}

// ---- Lookups by index

bool RefNamesRecord(Ref id, std::int64_t value) {
  const RefRow& row = RefOf(id);
  // The value is in the reference's own numbering, which need not start at slot 0, so SlotOf must
  // convert it before the target table is asked.
  return RefTargetInUse(LookupTables(), row, row.SlotOf(value));
}

CpText GetChannelName(std::int16_t index, CpView defaultText) {
  const auto& t = LookupTables().Channels;
  return RecordInUse(t, index) ? t[index].Name.Text() : CpText(defaultText);
}

double GetChannelRxFre(std::int16_t index) {
  const auto& t = LookupTables().Channels;
  return RecordInUse(t, index) ? t[index].RX_Fre : -1;
}

std::string GetChannelRxFreText(std::int16_t index) {
  double f = GetChannelRxFre(index);
  // The test against 0 covers both the -1 of a slot not in use and a stored frequency of 0; either
  // gives an empty text.
  return f > 0 ? FormatFre(f) : std::string();
}

double GetChannelTxFre(std::int16_t index) {
  const auto& t = LookupTables().Channels;
  if (!RecordInUse(t, index)) return -1;
  const ChannelData& r = t[index];
  // GetTxFre delivers text, and reading that text back is what rounds the result, so the number
  // agrees with the transmit text compared elsewhere.
  return ValueOfText(GetTxFre(r.RX_Fre, r.Dup, r.Offset_Fre));
}

std::string GetChannelTxFreText(std::int16_t index) {
  double f = GetChannelTxFre(index);
  return f > 0 ? FormatFre(f) : std::string();
}

std::string GetScanListName(std::int16_t index) {
  const auto& t = LookupTables().ScanLists;
  return RecordInUse(t, index) ? ToUtf8(t[index].Name.View()) : GetLangText(20089);
}

std::string GetGCallListName(std::int16_t number) {
  const auto& t = LookupTables().GCallList;
  // Number 1 is record 0. Number 0 becomes -1, which RecordInUse refuses as out of range, so it
  // ends in the "none" text without a special case.
  const int i = number - 1;
  return RecordInUse(t, i) ? ToUtf8(t[i].G_Name.View()) : GetLangText(20089);
}

CpText GetZoneName(std::int16_t index) {
  const auto& t = LookupTables().Zones;
  return RecordInUse(t, index) ? t[index].ZoneName.Text() : CpText();
}

CpText GetRoamChannelName(std::int16_t index) {
  const auto& t = LookupTables().RoamChannels;
  return RecordInUse(t, index) ? t[index].WCName.Text() : CpText();
}

std::string GetRoamZoneName(std::int16_t number, std::string_view noneText) {
  const auto& t = LookupTables().RoamZones;
  // With a none text, number 3 means record 2 and number 0 becomes -1, which yields the none text.
  // Without one, number 3 means record 3.
  const int i = noneText.empty() ? number : number - 1;
  return RecordInUse(t, i) ? ToUtf8(t[i].Name.View()) : std::string(noneText);
}

CpText GetSelfCodeName(std::int16_t index) {
  const auto& t = LookupTables().SelfCode;
  return RecordInUse(t, index) ? t[index].Name.Text() : CpText();
}

CpText GetContactName(std::int32_t index) {
  const auto& t = LookupTables().Contacts;
  return RecordInUse(t, index) ? t[index].Name.Text() : CpText();
}

std::int32_t GetContactId(std::int32_t index) {
  const auto& t = LookupTables().Contacts;
  return RecordInUse(t, index) ? t[index].Code : -1;
}

std::int16_t GetContactCallType(std::int32_t index) {
  const auto& t = LookupTables().Contacts;
  return RecordInUse(t, index) ? t[index].Call_Type : static_cast<std::int16_t>(-1);
}

std::string GetContactCallTypeText(std::int32_t index) {
  const auto& t = LookupTables().Contacts;
  return RecordInUse(t, index) ? CallTypeText(t[index].Call_Type) : std::string();
}

// ---- Helpers by value

std::string ChannelRefText(std::int16_t ref, std::string_view defaultText) {
  if (ref == 0) return GetLangText(2430);
  if (ref == 1) return GetLangText(10320);
  const auto& t = LookupTables().Channels;
  // The two fixed choices take up 0 and 1, so reference 2 is channel 0 and reference 12 is channel
  // 10. A negative reference stays out of range and gives the default text.
  const int i = ref - 2;
  return RecordInUse(t, i) ? ToUtf8(t[i].Name.View()) : std::string(defaultText);
}

std::string CallTypeText(std::int16_t callType) {
  return callType >= 0 && callType <= 2 ? GetLangText(20550 + callType) : std::string();
}

std::int16_t CallTypeFromText(std::string_view text) {
  const std::string_view t = RTrimNullView(text);
  // Reverses CallTypeText by trying its texts in turn, so the text has to match the language texts
  // exactly as GetLangText returns them now.
  for (std::int16_t type = 0; type <= 2; ++type)
    if (t == GetLangText(20550 + type)) return type;
  return -1;
}

std::string KeyNameText(std::int32_t keyCode) {
  if (keyCode >= 1 && keyCode <= 6) return GetLangText(30068 + keyCode - 1);
  // Codes 7 to 16 are the digits 0 to 9: code 12 adds 5 to '0' and ends in "5".
  if (keyCode >= 7 && keyCode <= 16) return GetLangText(30304) + static_cast<char>('0' + keyCode - 7);
  if (keyCode == 17) return GetLangText(30304) + "*";
  if (keyCode == 18) return GetLangText(30304) + "#";
  // Code 19 gives "P1" and code 24 gives "P6".
  if (keyCode >= 19 && keyCode <= 24) return "P" + std::to_string(keyCode - 18);
  return {};
}

CpText LeftOfTrim(CpView text, std::int16_t n) {
  const std::string_view s = RTrimNullView(text).Bytes();
  std::size_t end = 0;
  // `chars` counts characters while `end` counts bytes. For "A", a double-byte character and "B"
  // with n = 2, `end` goes from 1 to 3, so the pair is kept whole. A lead byte with nothing after
  // it counts as one byte, which keeps `end` within the text.
  for (int chars = 0; chars < n && end < s.size(); ++chars)
    end += IsLeadByte(static_cast<unsigned char>(s[end])) && end + 1 < s.size() ? 2 : 1;
  return CpText::OfBytes(s.substr(0, end));
}

std::string LongToText(std::int32_t n) { return std::to_string(n); }

std::string FormatIdText(std::string_view text, std::int16_t digits) {
  std::optional<std::int32_t> v = Int32OfText(RTrimNullView(text));
  if (!v) return {};
  // Must come before the mask is built, because a negative count cast to size_t would ask for an
  // enormous string. With 5 digits, 42 becomes "00042".
  if (digits < 1) return std::to_string(*v);
  return FormatNumber(*v, std::string(static_cast<std::size_t>(digits), '0'));
}

// ---- Lookups by name

std::int32_t FindChannelIndex(CpView name) {
  return static_cast<std::int32_t>(FirstNamed(LookupTables().Channels, RTrimNullView(name), ChannelName));
}

std::int32_t FindChannelByNameFre(CpView name, double rxMHz, double txMHz) {
  const auto& t = LookupTables().Channels;
  const CpView n = RTrimNullView(name);
  // Formatting both sides alike lets frequencies match that differ only beyond the fifth decimal,
  // as values read from text and computed values may.
  const std::string rx = FormatFre(rxMHz), tx = FormatFre(txMHz);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const ChannelData& r = t[i];
    if (InUse(r) && r.Name.View() == n && FormatFre(r.RX_Fre) == rx &&
        GetTxFre(r.RX_Fre, r.Dup, r.Offset_Fre) == tx)
      return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::int16_t FindScanListByName(CpView name, std::int16_t defaultIndex) {
  auto i = FirstNamed(LookupTables().ScanLists, RTrimNullView(name), [](const ScanList& r) -> auto& { return r.Name; });
  return i >= 0 ? static_cast<std::int16_t>(i) : defaultIndex;
}

std::int16_t FindZoneIndex(CpView name, std::int16_t defaultIndex) {
  auto i = FirstNamed(LookupTables().Zones, RTrimNullView(name), [](const zones& r) -> auto& { return r.ZoneName; });
  return i >= 0 ? static_cast<std::int16_t>(i) : defaultIndex;
}

std::int16_t FindGCallListByName(CpView name, std::int16_t defaultNumber) {
  auto i = FirstNamed(LookupTables().GCallList, RTrimNullView(name), [](const GroupCallS_64& r) -> auto& { return r.G_Name; });
  // The slot is turned into a 1-based number, the form GetGCallListName takes: a list in slot 0
  // gives 1.
  return i >= 0 ? static_cast<std::int16_t>(i + 1) : defaultNumber;
}

std::int16_t FindSelfCodeByName(CpView name, std::int16_t defaultIndex) {
  const auto& t = LookupTables().SelfCode;
  auto i = FirstNamed(t, RTrimNullView(name), [](const SelfCodeData& r) -> auto& { return r.Name; });
  if (i < 0) i = FirstRecordInUse(t);
  return i >= 0 ? static_cast<std::int16_t>(i) : defaultIndex;
}

std::int16_t FindRoamZoneByName(CpView name, std::int16_t offset) {
  const auto& t = LookupTables().RoamZones;
  const CpView n = RTrimNullView(name);
  if (n.empty()) return 0;
  // The decrement inside the condition lets the unsigned counter run from the last slot down to 0
  // and stop without wrapping. With offset 1, slot 0 gives 1, which keeps it apart from the 0 for
  // no match.
  for (std::size_t i = t.size(); i-- > 0;)
    if (InUse(t[i]) && t[i].Name.View() == n) return static_cast<std::int16_t>(i + offset);
  return 0;
}

std::int32_t FindContact(CpView name, std::int32_t defaultIndex, std::int16_t useFirst, std::int32_t id,
                         std::int16_t callType) {
  const auto& t = LookupTables().Contacts;
  const CpView n = RTrimNullView(name);
  std::int32_t firstUsed = -1;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Contacts& r = t[i];
    if (!InUse(r)) continue;
    // Remembered during the same walk, so the fallback needs no second pass.
    if (firstUsed < 0) firstUsed = static_cast<std::int32_t>(i);
    if (r.Name.View() == n && (callType < 0 || r.Call_Type == callType) && (id < 1 || r.Code == id))
      return static_cast<std::int32_t>(i);
  }
  return useFirst != 0 && firstUsed >= 0 ? firstUsed : defaultIndex;
}

std::int32_t FindRoamChannelByText(CpView text) {
  return static_cast<std::int32_t>(FirstNamed(LookupTables().RoamChannels, RTrimNullView(text),
                                              [](const Wander_Channel& r) -> auto& { return r.WCName; }));
}

// ---- Lookups by ID and contact tip

std::int32_t FindGroupContactById(std::int32_t id) {
  const auto& t = LookupTables().Contacts;
  // IDs are unique only within a call type, so a contact of another type with the same ID is
  // passed over.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (InUse(t[i]) && t[i].Code == id && t[i].Call_Type == 1) return static_cast<std::int32_t>(i);
  return -1;
}

void SplitIdText(std::string_view text, std::int32_t& id, std::string& rest) {
  const std::string_view s = RTrimNullView(text);
  // Only the first blank splits, so a call type name may contain blanks itself: "1234 Group Call"
  // gives 1234 and "Group Call".
  const std::size_t blank = s.find(' ');
  if (blank != std::string_view::npos) {
    id = Int32OfText(s.substr(0, blank)).value_or(-1);
    rest = std::string(s.substr(blank + 1));
    return;
  }
  std::optional<std::int32_t> v = Int32OfText(s);
  id = v.value_or(-1);
  rest = v ? std::string() : std::string(s);
}

void ParseContactTip(std::string_view tip, std::int32_t& id, std::int16_t& callType) {
  std::string rest;
  SplitIdText(tip, id, rest);
  // A tip that is only a number leaves `rest` empty, and the call type is then -1 unless a
  // language text is empty too.
  callType = CallTypeFromText(rest);
}

std::int32_t FindContactByTip(std::string_view tip) {
  std::int32_t id = -1;
  std::int16_t callType = -1;
  ParseContactTip(tip, id, callType);
  const auto& t = LookupTables().Contacts;
  // Both parts must agree, since the same ID may occur once per call type. A tip whose call type
  // was not recognised carries -1 and so finds no contact of types 0 to 2.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (InUse(t[i]) && t[i].Code == id && t[i].Call_Type == callType) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace tz
