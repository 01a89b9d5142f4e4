// The channel list (0), the zone list (2) and the scan list (3). A channel names its
// contact, radio ID, scan list, group list and roaming zone by text; zones and scan lists
// name their member channels by text (and frequencies in the same-name mode). The texts are
// kept beside the temporaries while lists are replaced and found again afterwards through
// indexes built once per apply.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/ctcss.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/dmr_mode.h"
#include "core/formatters.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/run_settings.h"
#include "core/signal_lookups.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_refs.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using CH = ChannelData;

std::optional<double> CellNumber(std::string_view cell) { return TryValueOfText(TrimNull(cell)); }

std::string TxText(const CH& r) { return GetTxFre(r.RX_Fre, r.Dup, r.Offset_Fre); }

// ---- Channel column texts and readers.

// A choice column over one table of words; `Numbered`: its values without a word of their
// own are written as their numbers, and read back.
template <auto M, const ChoiceTexts& (*T)(), bool Numbered = false>
CsvColumn<CH> ChoiceCol(std::int32_t key, std::int16_t field) {
  CsvColumn<CH> c;
  c.Key = key;
  c.Field = field;
  c.Text = Numbered ? &NumberedChoiceText<CH, M, T> : &ChoiceFieldText<CH, M, T>;
  c.Read = Numbered ? &ReadNumberedChoice<CH, M, T> : &ReadChoiceField<CH, M, T>;
  return c;
}

const ChoiceTexts& EmgKind() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20086}, {1, 20087}}, 0);
  return c;
}
const ChoiceTexts& AprsUpDate() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 29980}, {1, 29981}, {2, 29982}}, 0);
  return c;
}
const ChoiceTexts& AprsUpKind() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 29980}, {1, 29992}, {2, 29993}}, 0);
  return c;
}

// The custom CTCSS tone in tenths of a hertz, as its 16-bit field holds it.
constexpr std::int64_t kMinCustomTone = 0, kMaxCustomTone = INT16_MAX;

// The custom entry of the channel's tone list: its value is the custom tone column's.
constexpr std::string_view kCustomToneWord = "Define";

// The tone of the table a number reads as (its text with one decimal); -1 for none.
int TableToneOf(double hz) {
  const std::string text = DecimalText(hz, 1);
  const auto& tones = CtcssTexts();
  for (std::size_t i = 0; i < tones.size(); ++i)
    if (tones[i] == text) return static_cast<int>(i);
  return -1;
}

// The text of a squelch tone. A kind that has none (other than off, CTCSS and DCS) is
// written as its number after a "?", which no tone cell reads: the import refuses it at its
// cell, where an empty text would have read back as no tone. The custom tone is written as
// its value unless that value is a tone of the table, which its number would read back as:
// then as the tone list's custom entry, whose value the custom tone column gives.
std::string ToneCellText(std::int16_t type, std::int16_t ctcss, std::int16_t dcs, std::int16_t custom) {
  if (type < 0 || type > 2) return "?" + NumberText(type);
  if (type == 0) return CsvLangText(10050);
  std::string text = ToneText(type, ctcss, dcs, custom);
  if (type == 1 && ctcss >= kCtcssCount)
    if (const std::optional<double> v = TryValueOfText(text); v && TableToneOf(*v) >= 0)
      return std::string(kCustomToneWord);
  return text;
}

// A squelch tone cell: empty or the "off" text no tone; a number a CTCSS tone (a tone of the
// table, else the custom tone); the custom entry's word the custom tone, whatever value the
// custom tone column gives it; "D" with up to three octal digits a DCS code ("I" at the end
// inverted, "N" or nothing normal). Any other text is refused.
ValueError ReadTone(std::string_view cell, std::int16_t& type, std::int16_t& ctcss, std::int16_t& dcs,
                    std::int16_t& custom) {
  const std::string t = TrimNull(cell);
  if (t.empty() || t == CsvLangText(10050)) {
    type = 0;
    ctcss = 0;
    dcs = 0;
    return ValueError::None;
  }
  if (t == kCustomToneWord) {
    type = 1;
    dcs = 0;
    ctcss = kCtcssCount;
    return ValueError::None;
  }
  if (const std::optional<double> v = TryValueOfText(t)) {
    if (const int i = TableToneOf(*v); i >= 0) {
      type = 1;
      dcs = 0;
      ctcss = static_cast<std::int16_t>(i);
      return ValueError::None;
    }
    const Parsed<std::int64_t> tenths = TenthsValue(t, kMinCustomTone, kMaxCustomTone);
    if (!tenths) return tenths.Error;
    type = 1;
    dcs = 0;
    ctcss = kCtcssCount;
    custom = static_cast<std::int16_t>(tenths.Value);
    return ValueError::None;
  }
  std::string_view digits = std::string_view(t).substr(1);
  const bool inverted = !digits.empty() && digits.back() == 'I';
  if (!digits.empty() && (digits.back() == 'I' || digits.back() == 'N')) digits.remove_suffix(1);
  if (t[0] != 'D' || digits.empty() || digits.size() > 3) return ValueError::BadForm;
  int code = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '7') return ValueError::BadForm;
    code = code * 8 + (ch - '0');
  }
  type = 2;
  ctcss = 0;
  dcs = static_cast<std::int16_t>(code + (inverted ? 512 : 0));
  return ValueError::None;
}

// A code number column: the file counts from 1, the record (a byte) from 0; an empty cell
// gives 0. The codes in use are checked when the import is applied.
template <auto M>
CsvColumn<CH> CodeCol(std::int32_t key, std::int16_t field) {
  CsvColumn<CH> c;
  c.Key = key;
  c.Field = field;
  c.Text = [](const CH& r) { return NumberText(static_cast<std::int64_t>(r.*M) + 1); };
  c.Read = [](CH& r, std::string_view cell) { return ReadIntField(r.*M, cell, {FieldKind::Counted, 0, 255}); };
  return c;
}

// A whole number stored as it comes, within what the field holds in the codeplug (a byte
// unless said otherwise).
template <auto M>
CsvColumn<CH> NumberCol(std::int32_t key, std::int16_t field) {
  CsvColumn<CH> c;
  c.Key = key;
  c.Field = field;
  c.Text = [](const CH& r) { return NumberText(r.*M); };
  c.Read = [](CH& r, std::string_view cell) { return ReadNumberField(r.*M, cell, 0, 255); };
  return c;
}

// A channel's reference to a slot of another list and a zone's or scan list's member are
// written and read through the cells of the references (lists/csv_refs.h): a record in use by
// its name where a reader finds it so, any other slot by its marked number. Files of earlier
// versions wrote a scan or group list's slot as the bare number, which those lists still read
// and write where no record in use bears it as a name; a contact or radio ID always carries
// the "#" (talk groups are often named by their numbers), and so does a member (a channel's
// name may be a number). A contact's or radio ID's empty cell gives the first record in use,
// else slot 0: a list without records in use writes its slot 0 empty, as earlier versions did.
const SlotRefForm kContactRef = FormOf(Ref::ChannelContact), kRadioIdRef = FormOf(Ref::ChannelRadioId),
                  kScanListRef = FormOf(Ref::ChannelScanList), kGroupListRef = FormOf(Ref::ChannelGroupList),
                  kMemberRef = FormOf(Ref::ZoneMembers), kRoamZoneRef = FormOf(Ref::ChannelRoamZone);

// The slot a channel's contact or radio ID cells name: the channel's own where it is a slot
// of the list; a value outside the list as the record its file reads back as (the first in
// use, else slot 0), as a scan or group list outside its list is written as none.
template <class Tbl>
std::int32_t WrittenSlot(const Tbl& t, std::int32_t slot, std::int32_t count) {
  if (slot >= 0 && slot < count) return slot;
  const auto made = t.Head();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (ValidRecord(made[i])) return static_cast<std::int32_t>(i);
  return 0;
}
std::int32_t WrittenContact(const Codeplug& c, const CH& ch) {
  return WrittenSlot(c.Contacts, ch.Call_ID, kContactCount);
}
std::int32_t WrittenRadioId(const Codeplug& c, const CH& ch) {
  return WrittenSlot(c.SelfCode, ch.Own_ID, kSelfCodeCount);
}

const auto kNameOf = [](const auto& r) -> const auto& { return r.Name; };
// A record found by its name alone.
const auto kNameKey = [](const auto& r) -> std::optional<std::string> { return RefNameKey(r.Name.View()); };

// The texts by which a channel names its contact, radio ID, scan list, group list and roaming
// zone (the cells of its line), in the tables `c`.
CpText ContactRefText(const Codeplug& c, const CH& ch) {
  const std::int32_t slot = WrittenContact(c, ch);
  const std::optional<CpText> text =
      SameNameOn()
          ? RefCellText(c.Contacts, slot, Ref::ChannelContact, kNameOf,
                        [](const Contacts& r) -> std::optional<std::string> { return ContactKeyOf(r, true); })
          : RefCellText(c.Contacts, slot, Ref::ChannelContact, kNameOf,
                        [](const Contacts& r) -> std::optional<std::string> { return ContactKeyOf(r, false); });
  return text ? *text : CpText();
}
CpText RadioIdRefText(const Codeplug& c, const CH& ch) {
  const std::optional<CpText> text =
      RefCellText(c.SelfCode, WrittenRadioId(c, ch), Ref::ChannelRadioId, kNameOf, kNameKey);
  return text ? *text : CpText();
}
// A reference whose value may be its list's none: the none word of its cell.
std::string NoneWord(Ref id) { return CsvLangText(RefOf(id).Csv.NoneKeys[0]); }
std::string ScanListRefText(const Codeplug& c, const CH& ch) {
  const RefRow& row = RefOf(Ref::ChannelScanList);
  if (std::optional<CpText> text = RefCellText(c.ScanLists, row.SlotOf(ch.ScanList), row.Id, kNameOf, kNameKey))
    return ToUtf8(*text);
  return NoneWord(row.Id);
}
std::string GroupListRefText(const Codeplug& c, const CH& ch) {
  const RefRow& row = RefOf(Ref::ChannelGroupList);
  if (std::optional<CpText> text = RefCellText(c.GCallList, row.SlotOf(ch.GroupID), row.Id,
                                               [](const GroupCallS_64& r) -> const auto& { return r.G_Name; },
                                               [](const GroupCallS_64& r) -> std::optional<std::string> {
                                                 return RefNameKey(r.G_Name.View());
                                               }))
    return ToUtf8(*text);
  return NoneWord(row.Id);
}
// A roaming zone (numbered from 1, 0 for none), whose none word is the "off" word.
std::string RoamZoneRefText(const Codeplug& c, const CH& ch) {
  const RefRow& row = RefOf(Ref::ChannelRoamZone);
  if (std::optional<CpText> text = RefCellText(c.RoamZones, row.SlotOf(ch.CurRoamZone), row.Id, kNameOf, kNameKey))
    return ToUtf8(*text);
  return NoneWord(row.Id);
}

// A column whose cell the part keeps as a reference text (the reader is the part's own).
CsvColumn<CH> RefCol(std::int32_t key, std::int32_t key2, std::int16_t field, std::string (*text)(const CH&)) {
  CsvColumn<CH> c;
  c.Key = key;
  c.Key2 = key2;
  c.Field = field;
  c.Text = text;
  return c;
}

// The transmit frequency against the receive frequency the record holds now.
void SetTxFrequency(CH& r, double tx) {
  if (tx > r.RX_Fre) {
    r.Dup = 1;
    r.Offset_Fre = FrequencyShift(r.RX_Fre, tx);
  } else if (tx < r.RX_Fre) {
    r.Dup = 2;
    r.Offset_Fre = FrequencyShift(r.RX_Fre, tx);
  } else {
    r.Dup = 0;
    r.Offset_Fre = r.RX_Fre;
  }
}

// The DMR mode column says the mode the channel works by, that of its simplex and TDMA flags
// (DmrModeOf, as the channel window shows it), not the mode list's position the record keeps
// beside them: a new codeplug's channels keep position 0 (Simplex) beside flags that work as
// Repeater. The flags are taken as their own cells write them (a simplex flag other than 1 as
// off), so that the line says one mode; a TDMA no mode stands for (outside its values, which its
// cell writes as its number and the import refuses) keeps the position.
std::string DmrModeText(const CH& r) {
  const int mode = DmrModeOf(r.simplex == 1 ? 1 : 0, r.TDMA);
  return NumberText(mode != kNoDmrMode ? mode : r.set_tdma_item_en);
}

std::vector<CsvColumn<CH>> ChannelColumns() {
  std::vector<CsvColumn<CH>> c;
  CsvColumn<CH> no;
  no.Key = 10000;
  no.Field = 0;
  c.push_back(no);
  CsvColumn<CH> name;
  name.Key = 20001;
  name.Field = 1;
  name.Needed = true;
  name.OwnName = true;
  name.Text = [](const CH& r) { return FieldText(r.Name); };
  name.Read = [](CH& r, std::string_view cell) {
    return ReadNameAndUse(r, r.Name, cell);
  };
  c.push_back(name);
  CsvColumn<CH> rx;
  rx.Key = 20010;
  rx.Field = 2;
  rx.Needed = true;
  rx.Text = [](const CH& r) { return FormatFre(r.RX_Fre); };
  rx.Read = [](CH& r, std::string_view cell) { return ReadReceiveFrequency(r.RX_Fre, cell, kMaxChannelMHz); };
  c.push_back(rx);
  // The channel stores its transmit frequency as a shift from the receive frequency, which
  // the file may give after it: the part keeps the cell and sets the shift once the whole
  // line is read (ChannelPart::EndRecord).
  CsvColumn<CH> tx;
  tx.Key = 10002;
  tx.Field = 3;
  tx.Text = &TxText;
  c.push_back(tx);
  c.push_back(ChoiceCol<&CH::Type, &choices::ChannelType, true>(20020, 4));
  c.push_back(ChoiceCol<&CH::Power, &choices::Power>(20021, 5));
  c.push_back(ChoiceCol<&CH::WN, &choices::Bandwidth>(20022, 6));
  CsvColumn<CH> rxTone;
  rxTone.Key = 20023;
  rxTone.Field = 7;
  rxTone.Text = [](const CH& r) { return ToneCellText(r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS); };
  rxTone.Read = [](CH& r, std::string_view cell) {
    return ReadTone(cell, r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS);
  };
  c.push_back(rxTone);
  CsvColumn<CH> txTone;
  txTone.Key = 20024;
  txTone.Field = 8;
  txTone.Text = [](const CH& r) { return ToneCellText(r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS); };
  txTone.Read = [](CH& r, std::string_view cell) {
    return ReadTone(cell, r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS);
  };
  c.push_back(txTone);
  c.push_back(RefCol(20025, 0, 9, [](const CH& r) { return ToUtf8(ContactRefText(LookupTables(), r)); }));
  c.back().Refs = RefBit(Ref::ChannelContact);
  c.push_back(RefCol(20025, 20521, 34, [](const CH& r) {
    return ContactCallTypeCell(WrittenContact(LookupTables(), r));
  }));
  c.back().Refs = RefBit(Ref::ChannelContact);
  CsvColumn<CH> contactId = RefCol(20025, 20510, 32, [](const CH& r) {
    return NumberText(GetContactId(WrittenContact(LookupTables(), r)));
  });
  contactId.When = CsvWhen::SameName;
  contactId.Refs = RefBit(Ref::ChannelContact);
  c.push_back(contactId);
  c.push_back(RefCol(20026, 0, 10, [](const CH& r) { return ToUtf8(RadioIdRefText(LookupTables(), r)); }));
  c.back().Refs = RefBit(Ref::ChannelRadioId);
  CsvColumn<CH> lock;
  lock.Key = 20027;
  lock.Key2 = 20081;
  lock.Join = '/';
  lock.Field = 11;
  lock.Text = [](const CH& r) {
    if (r.Type % 2 != 0)
      return CsvLangText(r.RepLock == 1 ? 20083 : r.RepLock == 2 ? 20084 : r.RepLock == 3 ? 20088 : 20082);
    return CsvLangText(r.RepLock == 1 ? 20066 : r.RepLock == 2 ? 20067 : 20050);
  };
  // The words of either channel kind; the words of "none" and an empty cell give 0.
  lock.Read = [](CH& r, std::string_view cell) {
    int i = 0;
    if (const ValueError e = CsvWordIndex(cell, {20066, 20083, 20067, 20084, 20088, 20082, 20050}, i);
        e != ValueError::None)
      return e;
    constexpr std::array<std::uint8_t, 7> kLock = {1, 1, 2, 2, 3, 0, 0};
    r.RepLock = i < 0 ? 0 : kLock[static_cast<std::size_t>(i)];
    return ValueError::None;
  };
  c.push_back(lock);
  c.push_back(ChoiceCol<&CH::SQLCON, &choices::Squelch>(20028, 12));
  c.push_back(ChoiceCol<&CH::RPGA, &choices::Signalling>(20029, 13));
  c.push_back(CodeCol<&CH::DTMFCode>(20030, 14));
  c.back().Refs = RefBit(Ref::ChannelDtmfCode);
  c.push_back(CodeCol<&CH::RPGRCODE_2T>(20031, 15));
  c.back().Refs = RefBit(Ref::ChannelTwoToneCode);
  c.push_back(CodeCol<&CH::RPGRCODE_5T>(20032, 16));
  c.back().Refs = RefBit(Ref::ChannelFiveToneCode);
  c.push_back(ChoiceCol<&CH::Ptt_ID, &choices::PttId>(20033, 17));
  CsvColumn<CH> cc;
  cc.Key = 20034;
  cc.Field = 18;
  cc.Text = [](const CH& r) { return NumberText(r.CC); };
  cc.Read = [](CH& r, std::string_view cell) { return ReadIntField(r.CC, cell, {FieldKind::ColourCode}); };
  c.push_back(cc);
  CsvColumn<CH> slot;
  slot.Key = 20035;
  slot.Field = 19;
  slot.Text = [](const CH& r) { return IntText({FieldKind::Slot}, r.Slot); };
  slot.Read = [](CH& r, std::string_view cell) { return ReadIntField(r.Slot, cell, {FieldKind::Slot}); };
  c.push_back(slot);
  c.push_back(RefCol(20036, 0, 20, [](const CH& r) { return ScanListRefText(LookupTables(), r); }));
  c.back().Refs = RefBit(Ref::ChannelScanList);
  c.push_back(RefCol(20037, 0, 21, [](const CH& r) { return GroupListRefText(LookupTables(), r); }));
  c.back().Refs = RefBit(Ref::ChannelGroupList);
  c.push_back(ChoiceCol<&CH::OVIE, &choices::OnOff>(20040, 22));
  c.push_back(ChoiceCol<&CH::Invert, &choices::OnOff>(20041, 23));
  // TDMA on, off, or 2 (which has no word) as its number. An older file wrote 2 with the off
  // word beside the DMR mode item that stands for it, and such a cell still reads as 2
  // (ChannelPart::EndRecord); the mode written beside an off flag never stands for TDMA 2.
  c.push_back(ChoiceCol<&CH::TDMA, &choices::OnOff, true>(20042, 24));
  c.push_back(ChoiceCol<&CH::TRUNK, &choices::OnOff>(20043, 25));
  c.push_back(ChoiceCol<&CH::EMG_Kind, &EmgKind>(20039, 26));
  CsvColumn<CH> emgKey;
  emgKey.Key = 20045;
  emgKey.Field = 27;
  emgKey.Text = [](const CH& r) { return r.EMG_Key == 0 ? CsvLangText(20050) : NumberText(r.EMG_Key); };
  emgKey.Read = [](CH& r, std::string_view cell) {
    if (TrimNull(cell) == CsvLangText(20050)) {
      r.EMG_Key = 0;
      return ValueError::None;
    }
    return ReadTestedNumber<std::int16_t>(r.EMG_Key, cell, 0, 0, 255);
  };
  c.push_back(emgKey);
  c.push_back(ChoiceCol<&CH::OacsuSet, &choices::OnOff>(20046, 28));
  c.push_back(ChoiceCol<&CH::TalkAround, &choices::OnOff>(20047, 29));
  c.push_back(ChoiceCol<&CH::Alone, &choices::OnOff>(20048, 30));
  CsvColumn<CH> custom;
  custom.Key = 20002;
  custom.Field = 31;
  custom.Text = [](const CH& r) { return TenthsText(r.Define_CTCSS); };
  custom.Read = [](CH& r, std::string_view cell) {
    if (EmptyCell(cell)) {
      r.Define_CTCSS = 2511;
      return ValueError::None;
    }
    const Parsed<std::int64_t> v = TenthsValue(cell, kMinCustomTone, kMaxCustomTone);
    if (!v) return v.Error;
    r.Define_CTCSS = static_cast<std::int16_t>(v.Value);
    return ValueError::None;
  };
  c.push_back(custom);
  c.push_back(NumberCol<&CH::R2ToneDecGroup>(20150, 33));
  c.back().Refs = RefBit(Ref::ChannelTwoToneDecode);
  c.push_back(ChoiceCol<&CH::link_measure, &choices::OnOff>(20049, 35));
  c.push_back(ChoiceCol<&CH::simplex, &choices::OnOff>(19900, 36));
  c.push_back(ChoiceCol<&CH::BS_Mode, &choices::OnOff>(20044, 37));
  c.push_back(ChoiceCol<&CH::AprsUpDate, &AprsUpDate>(20151, 38));
  CsvColumn<CH> digiUp;
  digiUp.Key = 20152;
  digiUp.Field = 39;
  digiUp.Text = [](const CH& r) { return CsvLangText(r.DigiAprsUpDate == 1 ? 29985 : 29980); };
  digiUp.Read = [](CH& r, std::string_view cell) {
    int i = 0;
    if (const ValueError e = CsvWordIndex(cell, {29980, 29981, 29982, 29985}, i); e != ValueError::None) return e;
    r.DigiAprsUpDate = i > 0 ? 1 : 0;
    return ValueError::None;
  };
  c.push_back(digiUp);
  c.push_back(ChoiceCol<&CH::AprsUpKind, &AprsUpKind>(20153, 40));
  CsvColumn<CH> digiNum;
  digiNum.Key = 20154;
  digiNum.Field = 41;
  digiNum.Text = [](const CH& r) { return NumberText(static_cast<std::int64_t>(r.DigiAprsUpNum) + 1); };
  // One of the digital APRS report entries, counted from 1.
  digiNum.Read = [](CH& r, std::string_view cell) {
    return ReadIntField(r.DigiAprsUpNum, cell, {FieldKind::Counted, 0, 255});
  };
  c.push_back(digiNum);
  CsvColumn<CH> offEx;
  offEx.Key = 20012;
  offEx.Field = 42;
  offEx.Text = [](const CH& r) { return NumberText(static_cast<std::int64_t>(r.Offset_Fre_Ex) * 10); };
  // Written ten times the stored value (a 16-bit field).
  offEx.Read = [](CH& r, std::string_view cell) {
    r.Offset_Fre_Ex = 0;
    if (EmptyCell(cell)) return ValueError::None;
    const std::optional<double> v = CellNumber(cell);
    if (!v) return ValueError::NotANumber;
    if (!(RoundHalfEven(*v / 10) >= INT16_MIN && RoundHalfEven(*v / 10) <= INT16_MAX)) return ValueError::OutOfRange;
    r.Offset_Fre_Ex = static_cast<std::int16_t>(RoundHalfEven(*v / 10));
    return ValueError::None;
  };
  c.push_back(offEx);
  c.push_back(RefCol(20155, 0, 43, [](const CH& r) { return RoamZoneRefText(LookupTables(), r); }));
  c.back().Refs = RefBit(Ref::ChannelRoamZone);
  c.push_back(ChoiceCol<&CH::Response, &choices::OnOff>(19901, 44));
  c.push_back(NumberCol<&CH::roam_forbid>(20159, 45));
  // The mode the channel works by (DmrModeText). Read, the item is the mode list's position and
  // also sets the simplex and TDMA flags it stands for, once the record is read
  // (ChannelPart::EndRecord).
  c.push_back(NumberCol<&CH::set_tdma_item_en>(20160, 46));
  c.back().Text = &DmrModeText;
  c.push_back(NumberCol<&CH::ExtFlag1>(19904, 47));
  c.push_back(NumberCol<&CH::ExtNumber1>(20165, 48));
  c.push_back(NumberCol<&CH::ExtNumber2>(20166, 49));
  c.push_back(NumberCol<&CH::ExtFlag2>(19905, 50));
  c.push_back(NumberCol<&CH::ChannelAlias>(19906, 51));
  return c;
}

// ---- Indexes over the tables being applied, built once per apply step.

// The memory channels in use as reference cells name them (RefNames): by name, and by name and
// both frequency texts (the same-name mode's key). Only the channels a member, a work or a
// priority channel may name are found: the memory channels, never a VFO channel.
struct ChannelFinder {
  // `asWritten`: the channels as the import leaves them, whose lines' names a cell finds as they
  // were written (RefNames::AddWrittenOf); the channels before the import have none.
  explicit ChannelFinder(const Codeplug& c, bool asWritten = false) : t(c.Channels) {
    for (std::size_t i = 0; i < t.size() && i < static_cast<std::size_t>(kMemberRef.Count); ++i) {
      if (!ValidRecord(t[i])) continue;
      names.Add(static_cast<std::int32_t>(i), t[i].Name.View());
      texts.Add(static_cast<std::int32_t>(i), t[i].Name.View(), Beside(t[i].RX_Fre, TxText(t[i])));
      if (first < 0) first = static_cast<std::int32_t>(i);
    }
    if (!asWritten) return;
    const auto inUse = [&](std::int32_t s) {
      return s < kMemberRef.Count && static_cast<std::size_t>(s) < t.size() && ValidRecord(t[static_cast<std::size_t>(s)]);
    };
    names.AddWrittenOf(RefList::Channels, inUse, [](std::int32_t) { return std::string(); });
    texts.AddWrittenOf(RefList::Channels, inUse, [&](std::int32_t s) {
      const CH& ch = t[static_cast<std::size_t>(s)];
      return Beside(ch.RX_Fre, TxText(ch));
    });
  }
  // What the same-name mode compares beside a channel's name: its two frequency texts.
  static std::string Beside(double rx, const std::string& tx) { return FormatFre(rx) + '\x1f' + tx; }
  const Table<CH, kChannelCount>& t;
  RefNames names, texts;
  std::int32_t first = -1;
};

// The texts by which a channel line names the records of other lists.
struct ChannelRefs {
  CpText Contact;
  std::int16_t ContactType = -1;
  std::int32_t ContactId = -1;
  CpText RadioId, ScanList, GroupList, RoamZone;
};

// The key of a channel line for the duplicate check: name, receive frequency, contact,
// colour code and slot.
std::string ChannelKey(CpView name, const std::string& rx, CpView contact, std::int16_t cc, std::int16_t slot) {
  return std::string(name.Bytes()) + '\x1f' + rx + '\x1f' + std::string(contact.Bytes()) + '\x1f' +
         std::to_string(cc) + '\x1f' + std::to_string(slot);
}

// The key of a channel in use as the writer writes it and the import reads it back.
std::string ChannelKey(const CH& ch, CpView contact) {
  return ChannelKey(ch.Name.View(), FormatFre(ch.RX_Fre), contact, ch.CC, ch.Slot);
}

class ChannelPart : public CsvRecordsPart<CH> {
 public:
  ChannelPart()
      : CsvRecordsPart({ChannelColumns(), TableRecords<&Codeplug::Channels>(), kChannelCount, 1, &ValidRecord<CH>,
                        nullptr, [](const CH& r) { return r.Name.View(); }, 1}) {
    KeyBy(&NameKeyText<CH, &CH::Name>);
  }

  // A VFO channel is never a memory channel's counterpart.
  bool PairKey(std::size_t entry, bool before, PairKeyText& key) const override {
    if (!CsvRecordsPart::PairKey(entry, before, key)) return false;
    if (entry >= kMemoryChannelCount) key.Beside = "VFO";
    return true;
  }

  // Every entry starts as the default channel under the template's own name, not in use: a
  // channel the file does not name becomes that record, whatever the channels in use are
  // called (their names are replaced with the list anyway). An entry is made so when a line
  // first reaches it (the memory channels up to the last one the file names; the VFO
  // channels apart), so a file of a few channels makes a few, not the 4,002.
  void InitListTemp() override {
    blank_ = DefaultChannelTemplate().DefaultChannel;
    blank_.Name.AssignEnded(blank_.Name.Text());
    read_.clear();
    read_.reserve(kMemoryChannelCount);  // room only: a page is made when an entry first lies in it
    for (std::size_t i = 0; i < vfo_.size(); ++i) BlankAt(kMemoryChannelCount + i, vfo_[i]);
    stated_.NoteFresh(&std::as_const(*this).TempAt(0));
    names_.Reset(TempSize());
    fresh_ = true;
    refs_.clear();
    keys_.Reset(TempSize());
    imported_ = false;
    modeCells_ = {};
  }

  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    if (!NamesRecord(recordNo)) return ValueError::OutOfRange;
    const auto i = static_cast<std::size_t>(recordNo - 1);
    ChannelRefs& r = refs_[i];
    ValueError e = ValueError::None;
    switch (field) {
      case 9:
        e = ReadRefName(r.Contact, cell);
        break;
      case 10:
        e = ReadRefName(r.RadioId, cell);
        break;
      case 20:
        e = ReadRefName(r.ScanList, cell, RefOf(Ref::ChannelScanList).Csv.NoneKeys);
        break;
      case 21:
        e = ReadRefName(r.GroupList, cell, RefOf(Ref::ChannelGroupList).Csv.NoneKeys);
        break;
      case 43:
        e = ReadRefName(r.RoamZone, cell, RefOf(Ref::ChannelRoamZone).Csv.NoneKeys);
        break;
      case 32:
        // The contact's radio ID, -1 for none (as the list writes a channel without one).
        e = ReadTestedNumber<std::int32_t>(r.ContactId, cell, -1, -1, kMaxContactCode);
        break;
      case 34:
        r.ContactType = CsvCallTypeOfText(cell);
        break;
      case 3:
        // Read here, so that a cell that is no frequency is refused naming the cell; stored
        // as the shift from the receive frequency at the end of the line (where the shift
        // is checked against what it may hold, naming this cell too).
        if (!EmptyCell(cell)) {
          double tx = 0;
          e = ReadFrequencyField(tx, cell, kMaxChannelMHz);
          if (e == ValueError::None) modeCells_.Tx = tx;
        }
        break;
      default:
        e = CsvRecordsPart::ParseListLine(recordNo, field, cell);
    }
    if (field == 2) modeCells_.Rx = !EmptyCell(cell);
    if (field == 24) {
      modeCells_.Tdma = true;
      modeCells_.TdmaOffWord = IsCsvLangText(cell, 20050);
    }
    if (field == 36) modeCells_.Simplex = true;
    if (field == 46) modeCells_.Item = true;
    keys_.Touch(i);
    return e;
  }

  // The DMR mode item stands for the simplex and TDMA flags, which have columns of their
  // own. The item sets a flag the line has no cell for; a flag's own cell wins, except that
  // the off word beside an item that stands for TDMA 2 is that 2 (older files wrote it so).
  // So the writer's three cells give back the record they came from, even where item and
  // flags disagree (a channel made from the default channel: item 0, not simplex), and a
  // file that carries only the item or only the flags still sets them.
  // A channel in use receives somewhere: an empty receive frequency would leave it on the
  // default channel's, which the file does not say.
  ValueError EndRecord(std::int32_t recordNo, std::int16_t& field) override {
    const ModeCells cells = modeCells_;
    modeCells_ = {};
    const std::int64_t i = static_cast<std::int64_t>(recordNo) - 1;
    if (i < 0 || i >= static_cast<std::int64_t>(TempSize())) return ValueError::None;
    CH& r = TempAt(static_cast<std::size_t>(i));
    if (ValidRecord(r) && !cells.Rx) {
      field = 2;
      return ValueError::Missing;
    }
    // The shift against the receive frequency of this line, wherever its column stands.
    if (cells.Tx) SetTxFrequency(r, *cells.Tx);
    if (!cells.Item) return ValueError::None;
    if (r.set_tdma_item_en >= kDmrModes.size()) return ValueError::None;
    const DmrModeFlags mode = kDmrModes[r.set_tdma_item_en];
    if (!cells.Simplex) r.simplex = mode.Simplex;
    if (!cells.Tdma || (cells.TdmaOffWord && mode.Tdma == 2)) r.TDMA = mode.Tdma;
    return ValueError::None;
  }

  // The fields the end of a line sets: the shift from the transmit frequency's cell, the
  // simplex and TDMA flags from the DMR mode item's.
  std::int16_t DerivedField(const StatedField& row) const override {
    if (row.Name == FieldNameOf(&CH::Dup) || row.Name == FieldNameOf(&CH::Offset_Fre)) return 3;
    if (row.Name == FieldNameOf(&CH::simplex) || row.Name == FieldNameOf(&CH::TDMA)) return 46;
    return -1;
  }

  // An imported list rewrites every channel in place. The channels are kept without copying
  // the unused ones a fresh start or an earlier import left, which are made again for a
  // put-back.
  void KeepWritten(KeptTables& kept) override {
    kept.KeepRemade<&Codeplug::Channels>([](std::size_t slot, CH& r) { MarkChannelUnused(r, slot); },
                                         FreshRecord<CH>::At(0), blank_);
  }
  // A VFO channel the file does not carry stays as it was, with its references.
  bool GivesRecord(std::size_t index) const override {
    return index < kMemoryChannelCount || index >= kChannelCount || ValidRecord(vfo_[index - kMemoryChannelCount]);
  }

  // The channels the file reached, and the blank record in every memory channel it did not,
  // written over the working ones (KeepWritten kept them).
  void CopyImportTemp(Codeplug& c, KeptTables&) override {
    imported_ = true;
    checkApplied_ = true;
    CH* out = c.Channels.data();
    std::copy(read_.begin(), read_.end(), out);
    for (std::size_t i = read_.size(); i < kMemoryChannelCount; ++i) BlankAt(i, out[i]);
    for (std::size_t i = kMemoryChannelCount; i < kChannelCount; ++i)
      if (GivesRecord(i)) out[i] = vfo_[i - kMemoryChannelCount];
  }

  // The references the file gave, found by their texts in the tables as the import leaves
  // them; a slot not in use is kept as it is, and the signalling codes are the numbers the
  // file gave (a code not in use stays named, as the radio keeps it).
  void ResolveListRefs(Codeplug& c) override {
    if (!imported_) return;
    imported_ = false;
    FindRefs(c);
  }

 private:
  // Finds the references the file gave, each that its line changed (a record named again
  // keeps the others, KeepsRef); a name that finds nothing is noted.
  void FindRefs(Codeplug& c) {
    const bool sameName = SameNameOn();
    // The contacts as the cells beside the name ask for them; the first in use, which a name
    // that finds none takes.
    const ContactNames contacts(c, RefKind::Any, true);
    std::int32_t firstContact = -1;
    // The contacts not made yet hold their fresh start, none in use: a new codeplug's ten
    // thousand contacts are not made for the look-up.
    const std::span<const Contacts> madeContacts = std::as_const(c.Contacts).Head();
    for (std::size_t i = 0; i < madeContacts.size() && firstContact < 0; ++i)
      if (ValidRecord(madeContacts[i])) firstContact = static_cast<std::int32_t>(i);
    // The finder of a list by the name each record holds, over a codeplug: over the records as
    // they stand, and over those before the import for the lists it takes records from.
    const auto named = [](auto member, auto name) {
      return [member, name](const Codeplug& k) { return RefNamesOf(std::as_const(k.*member), name); };
    };
    const auto selfCodesOf = named(&Codeplug::SelfCode, [](const auto& r) -> const auto& { return r.Name; });
    const auto scansOf = named(&Codeplug::ScanLists, [](const auto& r) -> const auto& { return r.Name; });
    const auto groupsOf = named(&Codeplug::GCallList, [](const auto& r) -> const auto& { return r.G_Name; });
    const auto roamsOf = named(&Codeplug::RoamZones, [](const auto& r) -> const auto& { return r.Name; });
    RefNames selfCodes = selfCodesOf(c);
    selfCodes.AddWrittenOf(RefList::RadioIds, c.SelfCode);
    std::int32_t firstSelf = -1;
    for (std::size_t i = 0; i < c.SelfCode.size() && firstSelf < 0; ++i)
      if (ValidRecord(std::as_const(c.SelfCode)[i])) firstSelf = static_cast<std::int32_t>(i);
    RefNames scans = scansOf(c);
    scans.AddWrittenOf(RefList::ScanLists, c.ScanLists);
    RefNames groups = groupsOf(c);
    groups.AddWrittenOf(RefList::GroupLists, c.GCallList);
    RefNames roams = roamsOf(c);
    roams.AddWrittenOf(RefList::RoamZones, c.RoamZones);
    const auto contactsBefore = FinderBefore(c, RefList::Contacts, [](const Codeplug& k) { return ContactNames(k); });
    const auto selfCodesBefore = FinderBefore(c, RefList::RadioIds, selfCodesOf);
    const auto scansBefore = FinderBefore(c, RefList::ScanLists, scansOf);
    const auto groupsBefore = FinderBefore(c, RefList::GroupLists, groupsOf);
    const auto roamsBefore = FinderBefore(c, RefList::RoamZones, roamsOf);

    for (std::size_t i = 0; i < c.Channels.size(); ++i) {
      if (!ValidRecord(std::as_const(c.Channels)[i]) || !GivesRecord(i)) continue;
      CH& ch = c.Channels[i];
      const ChannelRefs& r = RefsOf(i);
      const auto recordNo = static_cast<std::int32_t>(i + 1);
      const auto changed = [&](Ref id) { return !KeepsRef(i, id); };
      // What `field`'s cell `text` names now (RefCellAt: a name that names nothing is noted, and
      // the channel takes the fallback); where it named a record the import took away, the
      // reference is settled instead (TakenAway).
      const auto find = [&](Ref id, std::int16_t field, const CpText& text, const auto& now, const auto& before,
                            auto item) -> std::optional<std::int32_t> {
        const MemberItem found = item(now);
        if (before) {
          const std::int64_t gone = TakenAwaySlot(c, RefOf(id).List, item(*before), found);
          if (gone >= 0) {
            TakenAway::Current()->Settle(c, id, i, 0, gone);
            return std::nullopt;
          }
        }
        return RefCellAt(*this, recordNo, field, id).Take(text, found);
      };
      if (changed(Ref::ChannelContact)) {
        // By name and the call type the line gives, in the same-name mode its radio ID too.
        const std::optional<std::int32_t> found =
            find(Ref::ChannelContact, 9, r.Contact, contacts, contactsBefore, [&](const ContactNames& f) {
              return f.Item(r.Contact, r.ContactType, sameName ? r.ContactId : -1, kContactRef);
            });
        if (found) ch.Call_ID = *found >= 0 ? *found : firstContact >= 0 ? firstContact : 0;
      }
      const auto byName = [](const CpText& text, SlotRefForm form) {
        return [&text, form](const RefNames& f) { return f.Item(text, form); };
      };
      if (changed(Ref::ChannelRadioId)) {
        const std::optional<std::int32_t> self =
            find(Ref::ChannelRadioId, 10, r.RadioId, selfCodes, selfCodesBefore, byName(r.RadioId, kRadioIdRef));
        if (self) ch.Own_ID = static_cast<std::int16_t>(*self >= 0 ? *self : firstSelf >= 0 ? firstSelf : 0);
      }
      if (changed(Ref::ChannelScanList)) {
        const std::optional<std::int32_t> scan =
            find(Ref::ChannelScanList, 20, r.ScanList, scans, scansBefore, byName(r.ScanList, kScanListRef));
        if (scan) ch.ScanList = static_cast<std::int16_t>(*scan >= 0 ? *scan : 255);
      }
      if (changed(Ref::ChannelGroupList)) {
        const std::optional<std::int32_t> group =
            find(Ref::ChannelGroupList, 21, r.GroupList, groups, groupsBefore, byName(r.GroupList, kGroupListRef));
        if (group) ch.GroupID = static_cast<std::int16_t>(*group >= 0 ? *group + 1 : 0);
      }
      if (changed(Ref::ChannelRoamZone)) {
        // An empty cell (or the "off" word) is off.
        const std::optional<std::int32_t> roam =
            r.RoamZone.empty() ? std::optional<std::int32_t>(-1)
                               : find(Ref::ChannelRoamZone, 43, r.RoamZone, roams, roamsBefore, byName(r.RoamZone, kRoamZoneRef));
        if (roam) ch.CurRoamZone = static_cast<std::uint8_t>(*roam >= 0 ? *roam + 1 : 0);
      }
    }
  }

 public:
  // ---- Duplicate checks: the whole key of a channel in use (name, receive frequency,
  // contact, colour code and slot) as stored, whatever the order of the columns.
  std::vector<ImportConflict> RecordConflicts(std::int32_t recordNo) const override {
    const CH* r = TempRecord(recordNo);
    if (!r || !ValidRecord(*r)) return {};
    const auto i = static_cast<std::size_t>(recordNo - 1);
    SyncKeys();
    const std::int32_t other = keys_.First(ChannelKey(*r, RefsOf(i).Contact), static_cast<std::int32_t>(i));
    if (other < 0) return {};
    return {{2, other, ToUtf8(r->Name.View())}};
  }

  // The contact cells are names: two channels whose cells differ may still end up with one
  // contact (a name that names no contact takes the first one), and the writer then gives
  // them one key. Those are asked about as the read duplicates are, so that what the import
  // takes its own file gives back without a question.
  bool CheckApplied(Codeplug& c, const AppliedDuplicateAsk& ask) override {
    if (!checkApplied_) return true;
    checkApplied_ = false;
    std::unordered_set<CpText> names;
    for (const CH& ch : std::as_const(c.Channels))
      if (ValidRecord(ch)) names.insert(ch.Name.Text());
    std::unordered_map<std::string, std::int32_t> keys;
    UniqueNamer namer;
    for (std::size_t i = 0; i < c.Channels.size(); ++i) {
      const CH& ch = std::as_const(c.Channels)[i];
      if (!ValidRecord(ch)) continue;
      // The contact as the channel's line will name it.
      const CpText contact = ContactRefText(c, ch);
      const auto [it, fresh] = keys.emplace(ChannelKey(ch, contact), static_cast<std::int32_t>(i));
      // Equal as read: asked about (and kept) while the file was read.
      if (fresh || KeyAsRead(i) == KeyAsRead(static_cast<std::size_t>(it->second))) continue;
      const std::string name = ToUtf8(ch.Name.View());
      switch (ask(static_cast<std::int32_t>(i), it->second, name)) {
        case DuplicateAnswer::Stop:
          return false;
        case DuplicateAnswer::Keep:
          continue;
        case DuplicateAnswer::Rename:
          break;
      }
      CH& renamed = c.Channels[i];
      ReadPaddedText(renamed.Name, namer.Make(name, [&](const std::string& n) { return !names.count(FromUtf8(n)); }));
      names.insert(renamed.Name.Text());
      keys.emplace(ChannelKey(renamed, contact), static_cast<std::int32_t>(i));
    }
    return true;
  }

 private:
  // The key of a channel the file gave, as read; nullopt for one it did not give.
  std::optional<std::string> KeyAsRead(std::size_t i) const {
    const CH* r = Given(i);
    if (!r || !ValidRecord(*r)) return std::nullopt;
    const CpText& contact = RefsOf(i).Contact;
    if (!HasTextEnd(contact)) return ChannelKey(*r, contact);
    const CpText form = RadioTextForm(contact);
    return ChannelKey(*r, form);
  }
  // The references of record i as read; none for a record no line reached.
  const ChannelRefs& RefsOf(std::size_t i) const {
    static const ChannelRefs none;
    const auto it = refs_.find(i);
    return it != refs_.end() ? it->second : none;
  }
  void SyncKeys() const {
    keys_.Sync([this](std::size_t i) { return KeyAsRead(i); });
  }

  // The cells of the current record that the rules at its end read.
  struct ModeCells {
    bool Tdma = false, Simplex = false, Item = false;
    bool TdmaOffWord = false;   // the TDMA cell is the off word
    bool Rx = false;            // the line gives a receive frequency
    std::optional<double> Tx;   // the transmit frequency the line gives
  };

  // The blank record of entry `slot` (InitListTemp).
  void BlankAt(std::size_t slot, CH& r) const {
    r = blank_;
    MarkChannelUnused(r, slot);
  }
  // The temporaries: the memory channels up to the last one a line reached, then the VFO
  // channels. An entry is made blank when first asked for, also by a reader (as a table's
  // slot is): its room is reserved whole, so an entry never moves.
  std::size_t TempSize() const override { return kChannelCount; }
  CH& TempAt(std::size_t entry) override { return const_cast<CH&>(std::as_const(*this).TempAt(entry)); }
  const CH& TempAt(std::size_t entry) const override {
    if (entry >= kMemoryChannelCount) return vfo_[entry - kMemoryChannelCount];
    for (std::size_t slot = read_.size(); slot <= entry; ++slot) BlankAt(slot, read_.emplace_back());
    return read_[entry];
  }
  // The memory channels made: every one after them is blank.
  std::span<const CH> TempRecords() const override { return read_; }
  // The entry as the file left it; nullptr for a memory channel no line reached.
  const CH* Given(std::size_t i) const {
    if (i >= kChannelCount) return nullptr;
    if (i >= kMemoryChannelCount) return &vfo_[i - kMemoryChannelCount];
    return i < read_.size() ? &read_[i] : nullptr;
  }

  CH blank_{};
  mutable std::vector<CH> read_;
  std::array<CH, kChannelCount - kMemoryChannelCount> vfo_{};
  // The references of the records read or captured, by index: made for the lines a file
  // gives and the channels in use, not for every channel of the list.
  std::unordered_map<std::size_t, ChannelRefs> refs_;
  mutable TempKeyIndex<std::string> keys_;
  ModeCells modeCells_;
  bool imported_ = false;
  bool checkApplied_ = false;  // the channel list was copied in this apply
};

// ---- Zones and scan lists: members named by text.

// Entry 0 of a table as a fresh start holds it (the new codeplug's defaults, the fields they
// leave zero): what an import of the list gives the fields its file does not carry.
template <auto Table, void (*Init)(Codeplug&)>
const auto& FreshStartRecord() {
  static const auto fresh = [] {
    const auto cp = std::make_unique<Codeplug>();
    Init(*cp);
    return std::as_const((*cp).*Table)[0];
  }();
  return fresh;
}

// A member of a zone or scan list as a text: the channel's name and, for the same-name
// mode, its frequencies (-1 when not given).
struct MemberRef {
  CpText Name;
  double Rx = -1, Tx = -1;
};

// The channels a member text may name, in list order: in the same-name mode those of that
// name and frequencies (a member without both frequencies names none); without the mode those
// of that name and frequencies when the text gives both and one matches (a file of the
// same-name mode tells channels of one name apart), else those of that name. A text that
// finds no channel by its name and is a marked number is that slot, whatever its frequencies.
MemberItem MemberCandidates(const ChannelFinder& f, const MemberRef& m, bool sameName) {
  MemberItem out;
  if (m.Name.empty()) return out;
  if (m.Rx > 0 && m.Tx > 0) out = f.texts.Named(m.Name, ChannelFinder::Beside(m.Rx, FormatFre(m.Tx)));
  if (out.Empty() && !sameName) out = f.names.Named(m.Name);
  if (out.Empty()) out.Slot = SlotOfRefText(m.Name, kMemberRef);
  return out;
}
// The channels a priority channel's text may name: as a member's (MemberCandidates), except
// that the same-name mode looks for the name and frequencies the text gives whatever they are
// (FindChannelByText), a number where none is found.
MemberItem PriorityCandidates(const ChannelFinder& f, const MemberRef& m, bool sameName) {
  if (!sameName) return MemberCandidates(f, m, false);
  MemberItem out;
  if (m.Name.empty()) return out;
  out = f.texts.Named(m.Name, ChannelFinder::Beside(m.Rx, FormatFre(m.Tx)));
  if (out.Empty()) out.Slot = SlotOfRefText(m.Name, FormOf(Ref::ScanPriority1));
  return out;
}
// The members of a zone or scan list from their texts, taken by the member cell `cell`
// (RefCellAt::TakeMembers: a name given n times names n channels of that name; each text that
// names no channel is noted and left out). The count of members found.
// A member that named a channel the import took away names none (DropTakenAway): `before`, the
// finder over the channels before the import, where it took one away.
template <std::size_t N>
std::int16_t FindMembers(const ChannelFinder& f, const std::optional<ChannelFinder>& before, const Codeplug& now,
                         const std::vector<MemberRef>& texts, bool sameName, std::array<std::int16_t, N>& out,
                         const RefCellAt& cell) {
  std::vector<MemberItem> items;
  std::vector<const MemberRef*> given;
  std::vector<CpView> written;
  for (const MemberRef& m : texts) {
    if (m.Name.empty()) continue;
    given.push_back(&m);
    written.push_back(m.Name);
    items.push_back(MemberCandidates(f, m, sameName));
  }
  if (before)
    DropTakenAway(items, now, RefList::Channels,
                  [&](std::size_t k) { return MemberCandidates(*before, *given[k], sameName); });
  const std::vector<std::int32_t> named = cell.TakeMembers(written, items);
  std::int16_t count = 0;
  for (std::size_t k = 0; k < named.size(); ++k) {
    if (named[k] < 0) continue;
    if (static_cast<std::size_t>(count) < N) out[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(named[k]);
  }
  // The places of the members dropped are empty, so a member dropped now never returns later;
  // those past every member the line gave keep what the record held there.
  std::fill(out.begin() + count, out.begin() + std::max<std::size_t>(count, std::min(given.size(), N)),
            static_cast<std::int16_t>(-1));
  return count;
}
// Fills member names (field `names`) or frequencies from a member cell.
ValueError ReadMemberNames(std::vector<MemberRef>& members, std::int16_t& count, std::string_view cell) {
  std::vector<std::string> items;
  if (const ValueError e = SplitMemberCell(cell, members.size(), items); e != ValueError::None) return e;
  for (std::size_t j = 0; j < items.size(); ++j)
    if (const ValueError e = ReadRefName(members[j].Name, items[j]); e != ValueError::None) return e;
  count = static_cast<std::int16_t>(items.size());
  return ValueError::None;
}
ValueError ReadMemberFrequencies(std::vector<MemberRef>& members, std::string_view cell, bool rx) {
  std::vector<std::string> items;
  if (const ValueError e = SplitMemberCell(cell, members.size(), items); e != ValueError::None) return e;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (const ValueError e = ReadFrequencyField(rx ? members[k].Rx : members[k].Tx, items[k], kMaxChannelMHz);
        e != ValueError::None)
      return e;
  return ValueError::None;
}
ValueError ReadFrequency(double& f, std::string_view cell) { return ReadFrequencyField(f, cell, kMaxChannelMHz); }

// The cell naming channel slot `slot` for reference `id` (a member, a work or priority
// channel): a channel in use by its name where the reader finds it so (by name, and in the
// same-name mode by name and frequencies), else by its marked number; empty for a value that
// names no channel, which reads back as none.
std::string ChannelCellText(Ref id, std::int64_t slot) {
  const Codeplug& c = LookupTables();
  const std::optional<CpText> text =
      SameNameOn() ? RefCellText(c.Channels, slot, id, kNameOf,
                                 [](const CH& r) -> std::optional<std::string> {
                                   return RefNameKey(r.Name.View(), ChannelFinder::Beside(r.RX_Fre, TxText(r)));
                                 })
                   : RefCellText(c.Channels, slot, id, kNameOf, kNameKey);
  return text ? ToUtf8(*text) : std::string();
}
template <class R, std::size_t N>
std::string MemberNamesText(const R& r, const std::array<std::int16_t, N>& members) {
  std::string out;
  const int count = std::clamp<int>(r.CH_Count, 0, static_cast<int>(N));
  for (int j = 0; j < count; ++j) {
    if (j > 0) out.push_back('|');
    out += ChannelCellText(Ref::ZoneMembers, members[static_cast<std::size_t>(j)]);
  }
  return out;
}
// A zone's work channel (empty for none, which reads back as channel 0).
std::string WorkChannelText(std::int16_t m) { return ChannelCellText(Ref::ZoneWorkChannelA, m); }
// A member not in use keeps its place among the frequencies with the record's own.
std::int32_t UnusedMember(const Codeplug& c, std::int16_t m) {
  return m >= 0 && m < kChannelCount && !ValidRecord(c.Channels[m]) ? m : -1;
}
template <class R, std::size_t N>
std::string MemberFreqText(const R& r, const std::array<std::int16_t, N>& members, bool rx) {
  std::string out;
  const int count = std::clamp<int>(r.CH_Count, 0, static_cast<int>(N));
  for (int j = 0; j < count; ++j) {
    if (j > 0) out.push_back('|');
    const std::int16_t m = members[static_cast<std::size_t>(j)];
    // A member not in use keeps its place among the frequencies with the record's own.
    if (const std::int32_t slot = UnusedMember(LookupTables(), m); slot >= 0) {
      const CH& ch = LookupTables().Channels[static_cast<std::size_t>(slot)];
      out += rx ? FormatFre(ch.RX_Fre) : TxText(ch);
    } else {
      out += rx ? GetChannelRxFreText(m) : GetChannelTxFreText(m);
    }
  }
  return out;
}

template <class R>
CsvColumn<R> Col(std::int32_t key, std::int32_t key2, std::int16_t field, std::string (*text)(const R&),
                 ValueError (*read)(R&, std::string_view) = nullptr, CsvWhen when = CsvWhen::Always) {
  CsvColumn<R> c;
  c.Key = key;
  c.Key2 = key2;
  c.Field = field;
  c.Text = text;
  c.Read = read;
  c.When = when;
  return c;
}

using ZN = zones;

struct ZoneRef {
  MemberRef A, B;
  std::vector<MemberRef> Members = std::vector<MemberRef>(kZoneMemberCount);
};

std::vector<CsvColumn<ZN>> ZoneColumns() {
  constexpr auto SN = CsvWhen::SameName;
  std::vector<CsvColumn<ZN>> c;
  c.push_back(Col<ZN>(10200, 0, 0, nullptr));
  c.push_back(Col<ZN>(20211, 0, 1, [](const ZN& r) { return FieldText(r.ZoneName); },
                      [](ZN& r, std::string_view cell) {
                        return ReadNameAndUse(r, r.ZoneName, cell);
                      }));
  c.back().Needed = true;
  c.back().OwnName = true;
  const std::uint64_t members = RefBit(Ref::ZoneMembers), a = RefBit(Ref::ZoneWorkChannelA),
                      b = RefBit(Ref::ZoneWorkChannelB);
  c.push_back(Col<ZN>(20202, 0, 2, [](const ZN& r) { return MemberNamesText(r, r.CH_Index); }));
  c.back().Needed = true;
  c.back().Refs = members;
  // The same-name mode finds members by name and frequencies: a file without them (one
  // written with the mode off) would lose every member.
  c.push_back(Col<ZN>(20202, 99014, 5, [](const ZN& r) { return MemberFreqText(r, r.CH_Index, true); }, nullptr, SN));
  c.back().Needed = true;
  c.back().Refs = members;
  c.push_back(Col<ZN>(20202, 99015, 6, [](const ZN& r) { return MemberFreqText(r, r.CH_Index, false); }, nullptr, SN));
  c.back().Needed = true;
  c.back().Refs = members;
  c.push_back(Col<ZN>(20221, 0, 3, [](const ZN& r) { return WorkChannelText(r.CurWorkCH); }));
  c.back().Refs = a;
  c.push_back(Col<ZN>(20221, 99014, 7, [](const ZN& r) { return GetChannelRxFreText(r.CurWorkCH); }, nullptr, SN));
  c.back().Refs = a;
  c.push_back(Col<ZN>(20221, 99015, 8, [](const ZN& r) { return GetChannelTxFreText(r.CurWorkCH); }, nullptr, SN));
  c.back().Refs = a;
  c.push_back(Col<ZN>(20222, 0, 4, [](const ZN& r) { return WorkChannelText(r.CurWorkCH_Sub); }));
  c.back().Refs = b;
  c.push_back(
      Col<ZN>(20222, 99014, 9, [](const ZN& r) { return GetChannelRxFreText(r.CurWorkCH_Sub); }, nullptr, SN));
  c.back().Refs = b;
  c.push_back(
      Col<ZN>(20222, 99015, 10, [](const ZN& r) { return GetChannelTxFreText(r.CurWorkCH_Sub); }, nullptr, SN));
  c.back().Refs = b;
  CsvColumn<ZN> hide = Col<ZN>(0, 0, 11, [](const ZN& r) { return NumberText(r.ZoneHide); },
                               [](ZN& r, std::string_view cell) {
                                 return ReadTestedNumber<std::uint8_t>(r.ZoneHide, cell, r.ZoneHide);
                               });
  hide.Fixed = "Zone Hide ";
  hide.English = "Zone Hide";
  c.push_back(hide);
  return c;
}

class ZonePart : public CsvRecordsPart<ZN> {
 public:
  ZonePart()
      : CsvRecordsPart({ZoneColumns(), TableRecords<&Codeplug::Zones>(), kZoneCount, 1, &ValidRecord<ZN>,
                        [](std::span<ZN> t) {
                          // The list is replaced: a field the file does not carry (the hide
                          // flag of a file without its column) is the fresh start's, whatever
                          // the working list or an earlier file held.
                          const ZN& fresh = FreshStartRecord<&Codeplug::Zones, &InitZones>();
                          for (std::size_t i = 0; i < t.size(); ++i) {
                            t[i] = fresh;
                            t[i].ID = static_cast<std::int16_t>(i + 1);
                            t[i].ZoneName = {};
                          }
                        },
                        [](const ZN& r) { return r.ZoneName.View(); }, 1}) {
    KeyBy(&NameKeyText<ZN, &ZN::ZoneName>);
  }

  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    refs_.assign(temp_.size(), ZoneRef{});
    imported_ = false;
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    const std::int64_t i = static_cast<std::int64_t>(recordNo) - 1;
    if (field < 2 || field == 11) return CsvRecordsPart::ParseListLine(recordNo, field, cell);
    if (!NamesRecord(recordNo)) return ValueError::OutOfRange;
    ZoneRef& r = refs_[static_cast<std::size_t>(i)];
    switch (field) {
      case 2:
        return ReadMemberNames(r.Members, temp_[static_cast<std::size_t>(i)].CH_Count, cell);
      case 3:
        return ReadRefName(r.A.Name, cell);
      case 4:
        return ReadRefName(r.B.Name, cell);
      case 5:
      case 6:
        return ReadMemberFrequencies(r.Members, cell, field == 5);
      case 7:
        return ReadFrequency(r.A.Rx, cell);
      case 8:
        return ReadFrequency(r.A.Tx, cell);
      case 9:
        return ReadFrequency(r.B.Rx, cell);
      case 10:
        return ReadFrequency(r.B.Tx, cell);
      default:
        return ValueError::None;
    }
  }
  void KeepWritten(KeptTables& kept) override { kept.Keep<&Codeplug::Zones>(); }
  bool UseFollowsMembers() const override { return true; }
  void CopyImportTemp(Codeplug& c, KeptTables& kept) override {
    imported_ = true;
    CsvRecordsPart::CopyImportTemp(c, kept);
  }
  void ResolveListRefs(Codeplug& c) override {
    if (!imported_) return;
    imported_ = false;
    const bool sameName = SameNameOn();
    const ChannelFinder finder(c, true);
    const auto before = FinderBefore(c, RefList::Channels, [](const Codeplug& k) { return ChannelFinder(k); });
    for (std::size_t i = 0; i < c.Zones.size() && i < refs_.size(); ++i) {
      if (!ValidRecord(std::as_const(c.Zones)[i])) continue;
      ZN& z = c.Zones[i];
      const ZoneRef& r = refs_[i];
      const auto recordNo = static_cast<std::int32_t>(i + 1);
      // A zone named again keeps the members and work channels its line leaves as they were.
      if (!KeepsRef(i, Ref::ZoneMembers)) {
        const std::int16_t count = FindMembers(finder, before, c, r.Members, sameName, z.CH_Index,
                                               RefCellAt(*this, recordNo, 2, Ref::ZoneMembers));
        if (count == 0) {
          z.Valid = 0;
          NoteEmptied(i);
          continue;
        }
        z.CH_Count = count;
      }
      // A work channel whose cell named a channel the import took away is settled as its row
      // settles one whose channel left (TakenAway): it never takes the namesake among the members.
      const auto work = [&](Ref id, const MemberRef& m, std::int16_t& field, std::int16_t column) {
        if (KeepsRef(i, id)) return;
        if (before && !m.Name.empty()) {
          const std::int64_t gone = TakenAwaySlot(c, RefList::Channels, MemberCandidates(*before, m, sameName),
                                                  MemberCandidates(finder, m, sameName));
          if (gone >= 0) {
            TakenAway::Current()->Settle(c, id, i, 0, gone);
            return;
          }
        }
        field = WorkChannel(finder, c, i, id, m, sameName, RefCellAt(*this, recordNo, column, id));
      };
      work(Ref::ZoneWorkChannelA, r.A, z.CurWorkCH, 3);
      work(Ref::ZoneWorkChannelB, r.B, z.CurWorkCH_Sub, 4);
    }
  }

 private:
  // A work channel is one of the zone's own members (FindZoneMemberByName, and in the
  // same-name mode FindZoneChannelByText): the first the text names (RefNames: the name as its
  // line wrote it first; by name and frequencies in the same-name mode, or without it where the
  // text gives both and a member bears them), else, where no channel in use bears the text as
  // its name, a marked number naming a member (a channel not in use, which the radio may hold),
  // taken by the cell (RefCellAt). A text that names no member (an empty cell among them) is
  // noted where it names something, and the work channel is channel 0 where that is a member
  // naming a channel in use, else what its row gives one whose channel left: the zone's first
  // member naming a channel in use (GoneValue).
  std::int16_t WorkChannel(const ChannelFinder& f, const Codeplug& c, std::size_t zone, Ref id, const MemberRef& m,
                           bool sameName, const RefCellAt& cell) {
    const ZN& z = c.Zones.Head()[zone];
    const auto member = [&](std::int32_t slot) {
      return std::find(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count, slot) != z.CH_Index.begin() + z.CH_Count;
    };
    std::int32_t ch = -1;
    if (!m.Name.empty()) {
      MemberItem byText, byName, numbered;
      if (sameName || (m.Rx > 0 && m.Tx > 0))
        byText = f.texts.Named(m.Name, ChannelFinder::Beside(m.Rx, FormatFre(m.Tx)));
      const MemberItem anyOfName = f.names.Named(m.Name);
      if (!sameName) byName = anyOfName;
      if (anyOfName.Empty()) numbered.Slot = SlotOfRefText(m.Name, kMemberRef);
      ch = cell.Take(m.Name, {byText, byName, numbered}, member);
    }
    if (ch >= 0) return static_cast<std::int16_t>(ch);
    const bool firstInUse = member(0) && RefTargetInUse(c, RefOf(id), 0);
    return static_cast<std::int16_t>(firstInUse ? 0 : GoneValue(c, RefOf(id), zone, 0));
  }
  std::vector<ZoneRef> refs_;
  bool imported_ = false;
};

// ---- Scan lists.

using SC = ScanList;

// A priority channel as a text: one of the two fixed choices, or a channel.
struct PriorityRef {
  MemberRef Channel;
  std::int16_t Fixed = -1;  // 0 or 1 for the fixed choices (texts 2430 and 10320)
  bool Given = false;       // the file (or the capture) named it
};

struct ScanRef {
  PriorityRef P1, P2;
  std::vector<MemberRef> Members = std::vector<MemberRef>(kScanMemberCount);
};

// A priority channel cell: a fixed choice by its words in the file, else a channel name.
ValueError ReadPriority(PriorityRef& p, std::string_view cell) {
  const std::string t = TrimNull(cell);
  p.Given = true;
  p.Fixed = -1;
  const RefRow& row = RefOf(Ref::ScanPriority1);
  for (std::uint8_t i = 0; i < row.NoneCount && p.Fixed < 0; ++i)
    if (t == CsvLangText(row.Csv.NoneKeys[i])) p.Fixed = static_cast<std::int16_t>(row.None[i]);
  if (p.Fixed >= 0) {
    p.Channel.Name.clear();
    return ValueError::None;
  }
  return ReadRefName(p.Channel.Name, cell);
}

// The words of a priority setting (0 none, 1 and 2 one channel, 3 both).
std::string PriorityWords(int v) {
  const std::string p = CsvLangText(2403);
  switch (v) {
    case 1:
      return p + "1";
    case 2:
      return p + "2";
    case 3:
      return p + "1 + " + p + "2";
    default:
      return CsvLangText(2430);
  }
}
std::string PriorityText(const SC& r) { return PriorityWords(r.ScanSet.Scn_PriorityCh); }
std::string RevertText(int v) {
  const std::string p = CsvLangText(2403);
  switch (v) {
    case 1:
      return CsvLangText(2432) + " + " + CsvLangText(2433);
    case 2:
      return p + "1";
    case 3:
      return p + "2";
    case 4:
      return CsvLangText(2434);
    case 5:
      return CsvLangText(2435);
    case 6:
      return p + "1 + " + CsvLangText(2433);
    case 7:
      return p + "2 + " + CsvLangText(2433);
    default:
      return CsvLangText(2432);
  }
}
// A priority channel: the word of a fixed choice, else the channel's cell; a value outside
// the channels as the first fixed choice, as a scan list outside its list is written as none.
std::string PriorityCellText(std::int16_t v) {
  const RefRow& row = RefOf(Ref::ScanPriority1);
  for (std::uint8_t i = 0; i < row.NoneCount; ++i)
    if (v == row.None[i]) return CsvLangText(row.Csv.NoneKeys[i]);
  if (row.SlotOf(v) < 0) return CsvLangText(row.Csv.NoneKeys[0]);
  return ChannelCellText(row.Id, row.SlotOf(v));
}
std::string RefFre(std::int16_t ref, bool rx) {
  if (ref < 2) return {};
  return rx ? GetChannelRxFreText(static_cast<std::int16_t>(ref - 2)) : GetChannelTxFreText(static_cast<std::int16_t>(ref - 2));
}

template <auto M>
CsvColumn<SC> ScanTime(std::int32_t key, std::int16_t field) {
  return Col<SC>(key, 0, field, [](const SC& r) { return TenthsText(r.ScanSet.*M); },
                 [](SC& r, std::string_view cell) {
                   // Tenths of a second in a byte; an empty cell leaves the time.
                   if (EmptyCell(cell)) return ValueError::None;
                   const Parsed<std::int64_t> v = TenthsValue(cell, 0, 255);
                   if (!v) return v.Error;
                   r.ScanSet.*M = static_cast<std::uint8_t>(v.Value);
                   return ValueError::None;
                 });
}

std::vector<CsvColumn<SC>> ScanColumns() {
  constexpr auto SN = CsvWhen::SameName;
  std::vector<CsvColumn<SC>> c;
  c.push_back(Col<SC>(10300, 0, 0, nullptr));
  c.push_back(Col<SC>(20301, 0, 1, [](const SC& r) { return FieldText(r.Name); },
                      [](SC& r, std::string_view cell) {
                        return ReadNameAndUse(r, r.Name, cell);
                      }));
  c.back().Needed = true;
  c.back().OwnName = true;
  const std::uint64_t members = RefBit(Ref::ScanMembers), p1 = RefBit(Ref::ScanPriority1),
                      p2 = RefBit(Ref::ScanPriority2);
  c.push_back(Col<SC>(20303, 0, 2, [](const SC& r) { return MemberNamesText(r, r.CH_Index); }));
  c.back().Needed = true;
  c.back().Refs = members;
  c.push_back(Col<SC>(20303, 99014, 12, [](const SC& r) { return MemberFreqText(r, r.CH_Index, true); }, nullptr, SN));
  c.back().Needed = true;  // as the zones' member frequencies
  c.back().Refs = members;
  c.push_back(
      Col<SC>(20303, 99015, 13, [](const SC& r) { return MemberFreqText(r, r.CH_Index, false); }, nullptr, SN));
  c.back().Needed = true;
  c.back().Refs = members;
  c.push_back(Col<SC>(2402, 0, 3, [](const SC& r) { return CsvLangText(r.ScanSet.Scn_Mode == 1 ? 2431 : 2430); },
                      [](SC& r, std::string_view cell) {
                        int i = 0;
                        if (const ValueError e = CsvWordIndex(cell, {2430, 2431}, i); e != ValueError::None) return e;
                        r.ScanSet.Scn_Mode = i == 1 ? 1 : 0;
                        return ValueError::None;
                      }));
  c.push_back(Col<SC>(2403, 0, 4, &PriorityText, [](SC& r, std::string_view cell) {
    const std::string t = TrimNull(cell);
    for (std::uint8_t v = 0; v <= 3; ++v)
      if (t == PriorityWords(v)) {
        r.ScanSet.Scn_PriorityCh = v;
        return ValueError::None;
      }
    if (!t.empty()) return ValueError::NoSuchText;
    r.ScanSet.Scn_PriorityCh = 0;
    return ValueError::None;
  }));
  c.push_back(Col<SC>(2404, 0, 5, [](const SC& r) { return PriorityCellText(r.ScanSet.Scn_PriorityCH1); }));
  c.back().Refs = p1;
  c.push_back(Col<SC>(2404, 99014, 14, [](const SC& r) { return RefFre(r.ScanSet.Scn_PriorityCH1, true); }, nullptr, SN));
  c.back().Refs = p1;
  c.push_back(Col<SC>(2404, 99015, 15, [](const SC& r) { return RefFre(r.ScanSet.Scn_PriorityCH1, false); }, nullptr, SN));
  c.back().Refs = p1;
  c.push_back(Col<SC>(2405, 0, 6, [](const SC& r) { return PriorityCellText(r.ScanSet.Scn_PriorityCH2); }));
  c.back().Refs = p2;
  c.push_back(Col<SC>(2405, 99014, 16, [](const SC& r) { return RefFre(r.ScanSet.Scn_PriorityCH2, true); }, nullptr, SN));
  c.back().Refs = p2;
  c.push_back(Col<SC>(2405, 99015, 17, [](const SC& r) { return RefFre(r.ScanSet.Scn_PriorityCH2, false); }, nullptr, SN));
  c.back().Refs = p2;
  c.push_back(Col<SC>(2406, 0, 7, [](const SC& r) { return RevertText(r.ScanSet.Scn_RevertCh); },
                      [](SC& r, std::string_view cell) {
                        const std::string t = TrimNull(cell);
                        r.ScanSet.Scn_RevertCh = 0;
                        for (int v = 0; v <= 7; ++v)
                          if (t == RevertText(v)) {
                            r.ScanSet.Scn_RevertCh = static_cast<std::uint8_t>(v);
                            return ValueError::None;
                          }
                        return t.empty() ? ValueError::None : ValueError::NoSuchText;
                      }));
  c.push_back(ScanTime<&ScanSettings::Scn_LookBackTimeA>(2407, 8));
  c.push_back(ScanTime<&ScanSettings::Scn_LookBackTimeB>(2408, 9));
  c.push_back(ScanTime<&ScanSettings::Scn_DropoutDelay>(2409, 10));
  c.push_back(ScanTime<&ScanSettings::Scn_DwellTime>(2410, 11));
  return c;
}

class ScanPart : public CsvRecordsPart<SC> {
 public:
  ScanPart()
      : CsvRecordsPart({ScanColumns(), TableRecords<&Codeplug::ScanLists>(), kScanListCount, 1, &ValidRecord<SC>,
                        [](std::span<SC> t) {
                          // As the zones: the scan settings a file does not carry (its times
                          // without their columns) are the fresh start's.
                          const SC& fresh = FreshStartRecord<&Codeplug::ScanLists, &InitScanLists>();
                          for (std::size_t i = 0; i < t.size(); ++i) {
                            t[i] = fresh;
                            t[i].ID = static_cast<std::int16_t>(i + 1);
                            t[i].Name = {};
                          }
                        }}) {
    KeyBy(&NameKeyText<SC, &SC::Name>);
  }

  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    refs_.assign(temp_.size(), ScanRef{});
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    const std::int64_t i = static_cast<std::int64_t>(recordNo) - 1;
    const bool own = field == 2 || field == 5 || field == 6 || field >= 12;
    if (!own) return CsvRecordsPart::ParseListLine(recordNo, field, cell);
    if (!NamesRecord(recordNo)) return ValueError::OutOfRange;
    ScanRef& r = refs_[static_cast<std::size_t>(i)];
    switch (field) {
      case 2:
        return ReadMemberNames(r.Members, temp_[static_cast<std::size_t>(i)].CH_Count, cell);
      case 5:
        return ReadPriority(r.P1, cell);
      case 6:
        return ReadPriority(r.P2, cell);
      case 12:
      case 13:
        return ReadMemberFrequencies(r.Members, cell, field == 12);
      case 14:
        return ReadFrequency(r.P1.Channel.Rx, cell);
      case 15:
        return ReadFrequency(r.P1.Channel.Tx, cell);
      case 16:
        return ReadFrequency(r.P2.Channel.Rx, cell);
      case 17:
        return ReadFrequency(r.P2.Channel.Tx, cell);
      default:
        return ValueError::None;
    }
  }
  void KeepWritten(KeptTables& kept) override { kept.Keep<&Codeplug::ScanLists>(); }
  bool UseFollowsMembers() const override { return true; }
  void CopyImportTemp(Codeplug& c, KeptTables& kept) override {
    imported_ = true;
    CsvRecordsPart::CopyImportTemp(c, kept);
  }
  void ResolveListRefs(Codeplug& c) override {
    if (!imported_) return;
    imported_ = false;
    const bool sameName = SameNameOn();
    const ChannelFinder finder(c, true);
    const auto before = FinderBefore(c, RefList::Channels, [](const Codeplug& k) { return ChannelFinder(k); });
    for (std::size_t i = 0; i < c.ScanLists.size() && i < refs_.size(); ++i) {
      if (!ValidRecord(std::as_const(c.ScanLists)[i])) continue;
      SC& s = c.ScanLists[i];
      const ScanRef& r = refs_[i];
      const std::int32_t recordNo = static_cast<std::int32_t>(i + 1);
      // A list named again keeps the members and priority channels its line leaves as they were.
      if (!KeepsRef(i, Ref::ScanMembers)) {
        const bool named = std::any_of(r.Members.begin(), r.Members.end(), [](const MemberRef& m) { return !m.Name.empty(); });
        const std::int16_t count = FindMembers(finder, before, c, r.Members, sameName, s.CH_Index,
                                               RefCellAt(*this, recordNo, 2, Ref::ScanMembers));
        // A list whose members all name nothing leaves use; one the file gives without members
        // stays in use, as a codeplug file and the window keep it.
        if (count == 0 && named) {
          s.Valid = 0;
          NoteEmptied(i);
          continue;
        }
        s.CH_Count = count;
      }
      // A priority channel whose cell named a channel the import took away is settled as its row
      // settles one whose channel left (TakenAway), whether the cell names it by name, by number
      // or on a new line, and never takes the namesake that stays.
      const auto priority = [&](Ref id, const PriorityRef& p, std::int16_t& field, std::int16_t column) {
        if (KeepsRef(i, id)) return;
        if (before && p.Fixed < 0 && !p.Channel.Name.empty()) {
          const std::int64_t gone =
              TakenAwaySlot(c, RefList::Channels, PriorityCandidates(*before, p.Channel, sameName),
                            PriorityCandidates(finder, p.Channel, sameName));
          if (gone >= 0) {
            TakenAway::Current()->Settle(c, id, i, 0, gone);
            return;
          }
        }
        field = Priority(finder, p, sameName, RefCellAt(*this, recordNo, column, id));
      };
      priority(Ref::ScanPriority1, r.P1, s.ScanSet.Scn_PriorityCH1, 5);
      priority(Ref::ScanPriority2, r.P2, s.ScanSet.Scn_PriorityCH2, 6);
    }
  }

 private:
  // A priority channel from its text: the two fixed choices, no channel for an empty
  // name, else the channel (+ 2) the cell takes (RefCellAt; a name that finds no channel is
  // noted). A file without the column keeps the older rule: the first used channel outside the
  // same-name mode.
  std::int16_t Priority(const ChannelFinder& f, const PriorityRef& p, bool sameName, const RefCellAt& cell) {
    if (p.Fixed >= 0) return p.Fixed;
    const MemberRef& m = p.Channel;
    if (p.Given && m.Name.empty()) return 0;
    const std::int32_t ch = cell.Take(m.Name, PriorityCandidates(f, m, sameName));
    if (ch >= 0) return static_cast<std::int16_t>(ch + 2);
    if (!sameName) return static_cast<std::int16_t>((f.first >= 0 ? f.first : 0) + 2);
    return 0;
  }
  std::vector<ScanRef> refs_;
  bool imported_ = false;
};

}  // namespace

ValueError SplitMemberCell(std::string_view cell, std::size_t max, std::vector<std::string>& items) {
  items.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = cell.find('|', start);
    std::string_view item = cell.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    item = item.substr(0, item.find('\0'));
    if (!TrimNull(item).empty()) {
      if (items.size() >= max) return ValueError::TooLong;
      items.emplace_back(item);
    }
    if (bar == std::string_view::npos) return ValueError::None;
    start = bar + 1;
  }
}

std::unique_ptr<CsvListPart> MakeChannelList() { return std::make_unique<ChannelPart>(); }
std::unique_ptr<CsvListPart> MakeZoneList() { return std::make_unique<ZonePart>(); }
std::unique_ptr<CsvListPart> MakeScanList() { return std::make_unique<ScanPart>(); }

}  // namespace tz
