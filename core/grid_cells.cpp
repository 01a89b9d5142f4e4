/*
 * Produces the text of one grid cell from a table, a record index and a column number. Each public
 * function looks its record up through At, gives an empty text for an index outside the table, and
 * picks the field by column; a column it does not handle is empty too. References to other records
 * go through RefCell, which looks in the same codeplug, so a renamed target shows at the next
 * call. Nothing is written to the codeplug, and the only state kept is the word lists, each built
 * once at first use.
 */
#include "core/grid_cells.h"

#include "core/field_refs.h"
#include "core/formatters.h"
#include "core/hex_text.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/value_text.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz::grid_cells {

namespace {

// Bit n stands for column n of Channel, so these masks must change together with its cases. Here
// they are bandwidth, the two squelch tones and signalling: 32 + 64 + 128 + 2048 = 2272.
constexpr std::uint16_t kAnalogOnly = (1u << 5) | (1u << 6) | (1u << 7) | (1u << 11);
// The contact and radio ID columns, 9 and 10: 512 + 1024 = 1536.
constexpr std::uint16_t kDigitalOnly = (1u << 9) | (1u << 10);

// The grids' words of the fields they show as words.
const ChoiceTexts& ChannelTypeWords() {
  // A function-local static is built at the first call and not at program start, and each later
  // cell reuses it. The other word lists below work the same way.
  static const ChoiceTexts c = ChoiceTexts::Run(10053, 4);
  return c;
}
const ChoiceTexts& PowerWords() {
  static const ChoiceTexts c = ChoiceTexts::Run(20057, 4);
  return c;
}
const ChoiceTexts& BandwidthWords() {
  static const ChoiceTexts c = ChoiceTexts::Run(10061, 2);
  return c;
}
const ChoiceTexts& SignallingWords() {
  static const ChoiceTexts c = ChoiceTexts::Run(10063, 4);
  return c;
}
const ChoiceTexts& CallTypeWords() {
  static const ChoiceTexts c = ChoiceTexts::Run(10550, 3);
  return c;
}
const ChoiceTexts& ScanWords() {
  static const ChoiceTexts c = ChoiceTexts::Run(11350, 2);
  return c;
}
const ChoiceTexts& ScanModeWords() {
  static const ChoiceTexts c = ChoiceTexts::Run(2430, 2);
  return c;
}

// A record text as stored: every byte up to the first NUL, trailing blanks kept.
std::string Stored(CpView raw) { return ToUtf8(UpToNul(raw)); }

// A record of a table, or nullptr for an index outside it.
template <class Tbl>
const auto* At(const Tbl& t, std::int64_t i) {
  // The range test runs on the signed index, before the cast would turn a negative one into a huge
  // slot number. The pointer leads into the table itself and holds no copy.
  return Tbl::InRange(i) ? &t[static_cast<std::size_t>(i)] : nullptr;
}

// The name of a channel or a contact, for RefCell.
auto GridChannelName(const Codeplug& c) {
  // The lambda holds the codeplug by reference and must not outlive it. It checks no range itself:
  // RefCell calls it only for a slot found to be in use.
  return [&c](std::size_t s) { return RecordText(c.Channels[s].Name); };
}
auto GridContactName(const Codeplug& c) {
  return [&c](std::size_t s) { return RecordText(c.Contacts[s].Name); };
}

// A reference as every window shows it: the name of the record it names; a value that names
// no record it may name (a slot not in use, which the radio keeps) as the slot's number from
// 1; nothing for none. `name` gives the name of a slot in use.
template <class Name>
std::string RefCell(const Codeplug& c, Ref id, std::int64_t value, Name&& name) {
  const RefRow& row = RefOf(id);
  // None is tested first, so that a value standing for no reference is never turned into a slot
  // and looked up.
  if (row.IsNone(value)) return {};
  const std::int64_t slot = row.SlotOf(value);
  return RefTargetInUse(c, row, slot) ? name(static_cast<std::size_t>(slot)) : RefSlotText(row, value);
}

// Key 39006 (none) for 0, else the number.
std::string NumberOrNone(std::int64_t v) { return v != 0 ? NumberText(v) : GetLangText(39006); }

std::string ContactCell(const ::tz::Contacts& r, int column) {
  switch (column) {
    case 1: return NumberText(r.Code);
    case 2:
      // The friend mark matters only for Ring 2, where it chooses between two texts. Any Ring
      // value other than 1 and 2 shows text 10553.
      if (r.Ring == 1) return GetLangText(10554);
      if (r.Ring == 2) return GetLangText(r.MyFriend != 0 ? 20558 : 20557);
      return GetLangText(10553);
    case 3: return RecordText(r.Name);
    case 4: return RecordText(r.City);
    case 5: return ChoiceText(CallTypeWords(), r.Call_Type);
    case 6: return RecordText(r.CallSign);
    case 7: return RecordText(r.Prov);
    case 8: return RecordText(r.Country);
    case 9: return RecordText(r.Remarks);
    default: return {};
  }
}

// The scan lists' first two time choices: 1 to 30 minutes, "30min", then text 30766; any
// other value shows the first choice.
std::string ScanTime(std::uint8_t v) {
  if (v == 30) return "30min";
  if (v == 31) return GetLangText(30766);
  // Values below 30 are stored one less than shown, so 0 reads as 1 and 29 as 30. Values above 31
  // fall back to 1.
  return std::to_string(v < 30 ? v + 1 : 1) + GetLangText(39005);
}

std::string SmsCell(const SMSData& r, int column, std::int32_t attrBase) {
  switch (column) {
    case 1: return NumberText(r.Code);
    // The attribute is an offset from the table's own base key, so the same attribute reads
    // differently in the two message grids: 1 is key 11151 in SmsBox and 11251 in PrefabSms.
    case 3: return GetLangText(attrBase + r.Attr);
    // Line breaks become bars so that a message of several lines stays on one line in its cell.
    case 4: return ToUtf8(CrLfToBar(r.Context.Raw()));
    default: return {};
  }
}

}  // namespace

std::string Channel(const Codeplug& c, std::int64_t index, int column) {
  const ChannelData* p = At(c.Channels, index);
  if (!p) return {};
  const ChannelData& r = *p;
  switch (column) {
    case 1: return FrequencyText(r.RX_Fre);
    // The record holds no transmit frequency. It is worked out from the receive frequency, the
    // duplex value and the offset: 439.5 with duplex 2 and offset 5 shows 434.50000.
    case 2: return GetTxFre(r.RX_Fre, r.Dup, r.Offset_Fre);
    case 3: return ChoiceText(ChannelTypeWords(), r.Type);
    case 4: return ChoiceText(PowerWords(), r.Power);
    case 5: return ChoiceText(BandwidthWords(), r.WN);
    // Both tone columns pass the same Define_CTCSS, because a channel has a single custom tone for
    // decoding and encoding. A change to it can alter both cells.
    case 6: return SquelchToneText({r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS});
    case 7: return SquelchToneText({r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS});
    case 8: return RecordText(r.Name);
    case 9: return RefCell(c, Ref::ChannelContact, r.Call_ID, GridContactName(c));
    case 10: return RefCell(c, Ref::ChannelRadioId, r.Own_ID, [&](std::size_t s) { return RecordText(c.SelfCode[s].Name); });
    case 11: return ChoiceText(SignallingWords(), r.RPGA);
    default: return {};
  }
}

// Returns a mask whose set bits are the columns to grey, numbered as in Channel. An index outside
// the table greys nothing.
std::uint16_t ChannelGrey(const Codeplug& c, std::int64_t index) {
  const ChannelData* r = At(c.Channels, index);
  if (!r) return 0;
  // Types 1 and 3 grey the columns 5, 6, 7 and 11; every other type, unknown values included,
  // greys 9 and 10.
  return (r->Type == 1 || r->Type == 3) ? kAnalogOnly : kDigitalOnly;
}

std::string RadioId(const Codeplug& c, std::int64_t index, int column) {
  const SelfCodeData* r = At(c.SelfCode, index);
  if (!r) return {};
  if (column == 1) return NumberText(r->Code);
  if (column == 3) return RecordText(r->Name);
  return {};
}

std::string Zone(const Codeplug& c, std::int64_t index, int column) {
  const zones* r = At(c.Zones, index);
  if (!r) return {};
  switch (column) {
    case 3: return RecordText(r->ZoneName);
    case 4: return NumberText(r->CH_Count);
    // A zone without channels has no work channel, so whatever number the field still holds is not
    // looked up. The same holds for the second work channel.
    case 5: return r->CH_Count >= 1 ? RefCell(c, Ref::ZoneWorkChannelA, r->CurWorkCH, GridChannelName(c)) : std::string();
    case 6: return r->CH_Count >= 1 ? RefCell(c, Ref::ZoneWorkChannelB, r->CurWorkCH_Sub, GridChannelName(c)) : std::string();
    default: return {};
  }
}

std::string ScanList(const Codeplug& c, std::int64_t index, int column) {
  const ::tz::ScanList* r = At(c.ScanLists, index);
  if (!r) return {};
  const ScanSettings& s = r->ScanSet;
  switch (column) {
    case 1: return RecordText(r->Name);
    case 2: return NumberText(r->CH_Count);
    case 3: return ChoiceText(ScanModeWords(), s.Scn_Mode);
    // The two fixed choices by their words, a channel as every reference.
    case 4:
      // RefCell would leave a none value blank, but here such a value has words of its own, so it
      // is caught first and given to ChannelRefText.
      return RefOf(Ref::ScanPriority1).IsNone(s.Scn_PriorityCH1)
                 ? ChannelRefText(s.Scn_PriorityCH1, "")
                 : RefCell(c, Ref::ScanPriority1, s.Scn_PriorityCH1, GridChannelName(c));
    case 5:
      return RefOf(Ref::ScanPriority2).IsNone(s.Scn_PriorityCH2)
                 ? ChannelRefText(s.Scn_PriorityCH2, "")
                 : RefCell(c, Ref::ScanPriority2, s.Scn_PriorityCH2, GridChannelName(c));
    case 6: return TenthsText(s.Scn_LookBackTimeA);
    case 7: return TenthsText(s.Scn_LookBackTimeB);
    case 8: return TenthsText(s.Scn_DropoutDelay);
    case 9: return TenthsText(s.Scn_DwellTime);
    case 10: return ScanTime(s.Scn_Time1);
    case 11: return ScanTime(s.Scn_Time2);
    // The range is checked here and not trusted from the record: 30 shows "30s", while 31 or more
    // shows "0s".
    case 12: return std::to_string(s.Scn_Seconds <= 30 ? s.Scn_Seconds : 0) + "s";
    default: return {};
  }
}

std::string AddressBook(const Codeplug& c, std::int64_t index, int column) {
  const CommunicationUnit* r = At(c.CBs, index);
  if (!r) return {};
  // Num says how much of CallID counts, so the field is cut to that length before it is converted
  // for display.
  if (column == 1) return ToUtf8(LeftOfTrim(r->CallID.Raw(), r->Num));
  if (column == 2) return RecordText(r->CBName);
  return {};
}

std::string Contact(const Codeplug& c, std::int64_t index, int column) {
  const ::tz::Contacts* r = At(c.Contacts, index);
  // Contacts and digital contacts share one record type and one column layout, so both grids go
  // through ContactCell and a change there reaches both.
  return r ? ContactCell(*r, column) : std::string();
}

std::string DigitContact(const Codeplug& c, std::int64_t index, int column) {
  const ::tz::Contacts* r = At(c.DigitContacts, index);
  return r ? ContactCell(*r, column) : std::string();
}

std::string RoamZone(const Codeplug& c, std::int64_t index, int column) {
  const Cur_RomaZones* r = At(c.RoamZones, index);
  if (!r) return {};
  if (column == 1) return RecordText(r->Name);
  if (column == 2) return NumberText(r->RomaCH_Count);
  return {};
}

std::string EncryptionCode(const Codeplug& c, std::int64_t index, int column) {
  const emg_codes* r = At(c.EMGCodes, index);
  if (!r) return {};
  // Padded to four hex digits so that short codes keep their leading zeros: 18 shows as "0012".
  if (column == 1) return HexPad(r->Code_N, 4);
  if (column == 2) return HexPad(r->Code_E, 4);
  return {};
}

std::string ZoneBar(const Codeplug& c, std::int64_t index, int column) {
  const ZoneBarData* p = At(c.ZoneBars, index);
  if (!p) return {};
  const ZoneBarData& r = *p;
  switch (column) {
    // The stored value is added to the key: 0 shows text 39006, the same one NumberOrNone uses for
    // none, and 1 shows text 39007.
    case 1: return GetLangText(39006 + r.Enable);
    case 2:
      // A zone in use shows its name as stored, any other slot its number from 1; 255 "Off",
      // 250 to 254 nothing.
      if (r.ZoneIndex < kZoneCount)
        return RefCell(c, Ref::ZoneBarZone, r.ZoneIndex, [&](std::size_t s) { return Stored(c.Zones[s].ZoneName.Raw()); });
      return r.ZoneIndex == 255 ? "Off" : "";
    case 3: return NumberText(r.LatDeg);
    case 4: return NumberText(r.LatMin);
    case 5: return NumberText(r.LatMinFrac);
    // The latitude side counts from key 22040 and the longitude side, in column 10, from key
    // 22042. For both, the stored value selects the text by its distance from the base.
    case 6: return GetLangText(22040 + r.LatNS);
    case 7: return NumberText(r.LonDeg);
    case 8: return NumberText(r.LonMin);
    case 9: return NumberText(r.LonMinFrac);
    case 10: return GetLangText(22042 + r.LonEW);
    // Only the shown number is converted and the record keeps its own unit. A radius of 100 shows
    // as 100 while DisUnitSet is 0, and otherwise as 328, rounded from 328.08399.
    case 11:
      // The unit is the one the settings hold now, not what an editor last showed.
      return c.OptionalEx.DisUnitSet != 0 ? NumberText(static_cast<std::int64_t>(RoundHalfEven(r.Radius * 3.2808399)))
                                          : NumberText(r.Radius);
    default: return {};
  }
}

std::string AmChannel(const Codeplug& c, std::int64_t index, int column) {
  const AmChannelData* r = At(c.AmChannels, index);
  if (!r) return {};
  if (column == 1) return FrequencyText(r->RxFre);
  if (column == 2) return ChoiceText(ScanWords(), r->Scan);
  // The name goes through Stored, so names that differ only in trailing blanks give different
  // texts.
  if (column == 3) return Stored(r->Name.Raw());
  return {};
}

std::string Arc4Key(const Codeplug& c, std::int64_t index, int column) {
  const Arc4KeyData* r = At(c.Arc4Keys, index);
  if (!r) return {};
  // A key number of 0 reads as the none text and not as "0". AesKey treats its key_id the same
  // way.
  if (column == 1) return NumberOrNone(r->KeyNum);
  if (column == 2) return Stored(r->KeyText.Raw());
  return {};
}

std::string SmsBox(const Codeplug& c, std::int64_t index, int column) {
  const SMSData* r = At(c.SmsBox3, index);
  return r ? SmsCell(*r, column, 11150) : std::string();
}

std::string PrefabSms(const Codeplug& c, std::int64_t index, int column) {
  const SMSData* r = At(c.PreSMS, index);
  return r ? SmsCell(*r, column, 11250) : std::string();
}

std::string FmChannel(const Codeplug& c, std::int64_t index, int column) {
  const Fmdata* r = At(c.FmChannels, index);
  if (!r) return {};
  // Two decimals here, the same precision that ShowFmFre gives a typed FM frequency.
  if (column == 1) return FrequencyText(r->RxFre, 2);
  if (column == 2) return ChoiceText(ScanWords(), r->Scan);
  return {};
}

std::string GroupList(const Codeplug& c, std::int64_t index, int column) {
  const GroupCallS_64* r = At(c.GCallList, index);
  if (!r) return {};
  switch (column) {
    case 1: return RecordText(r->G_Name);
    case 2: return NumberText(r->G_Count);
    case 3: {
      std::string members;
      // The loop is bounded by the member array and not by G_Count, so a count larger than the
      // array cannot read past its end.
      for (int i = 0; i < kGroupListMemberCount; ++i) {
        if (i < r->G_Count)
          members += RefCell(c, Ref::GroupMembers, r->G_Call[static_cast<std::size_t>(i)], GridContactName(c));
        // The bar follows each listed member but the last: three members give two bars. A member
        // that refers to nothing adds no text but keeps its bar, so two bars can stand side by
        // side.
        if (i < r->G_Count - 1) members += "|";
      }
      return members;
    }
    default: return {};
  }
}

std::string AesKey(const Codeplug& c, std::int64_t index, int column) {
  const EMG_Code32s* r = At(c.EMGCode32, index);
  if (!r) return {};
  if (column == 1) return NumberOrNone(r->key_id);
  if (column == 2) return Stored(r->EMG_Key.Raw());
  return {};
}

std::string AutoRepOffset(const Codeplug& c, std::int64_t index, int column) {
  const double* r = At(c.AutoRepFreqs, index);
  // The pointer is tested before it is read. The table holds plain numbers, and one below 0.001
  // shows as an empty cell, just like an index outside the table.
  return r && column == 1 ? FreUnitText(*r) : std::string();
}

std::string RoamChannel(const Codeplug& c, std::int64_t index, int column) {
  const Wander_Channel* r = At(c.RoamChannels, index);
  if (!r) return {};
  switch (column) {
    case 1: return FrequencyText(r->RX_Freq);
    // Unlike an ordinary channel, a roaming channel stores its transmit frequency, so nothing is
    // worked out from a duplex value here.
    case 2: return FrequencyText(r->TX_Freq);
    // A colour code above 15 shows text 11912, the same text that SlotText gives for a slot above
    // 2.
    case 3: return CCText(r->CC);
    case 4: return SlotText(r->Slot);
    case 5: return RecordText(r->WCName);
    default: return {};
  }
}

}  // namespace tz::grid_cells
