#include "shell/row_render.h"

#include <algorithm>
#include <utility>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/formatters.h"
#include "core/hex_text.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/record_text.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "shell/ui/choice_lists.h"

namespace tz {

namespace {

// Channel columns that depend on the channel type: 5 bandwidth, 6 and 7 the tones,
// 11 signalling for analog; 9 contact and 10 radio ID for digital.
constexpr GreyMask kAnalogOnly = (1u << 5) | (1u << 6) | (1u << 7) | (1u << 11);
constexpr GreyMask kDigitalOnly = (1u << 9) | (1u << 10);

// Reads go through a const view so that drawing notes no change in the tables' journals.
const Codeplug& Tables() { return Live(); }

// A record text shown cleaned.
template <std::size_t N>
std::string Name(const FixedText<N>& field) {
  return ToUtf8(field.Text());
}

// A record text shown as stored, every byte of the field.
template <std::size_t N>
std::string Stored(const FixedText<N>& field) {
  return ToUtf8(field.Raw());
}

std::string Number(long long v) { return std::to_string(v); }

// The text of the scan times stored in tenths of a second.
std::string Tenths(std::uint8_t v) { return FormatNumber(v * 0.1, "#0.0"); }

// A channel's name whether the channel is in use or not; "" for an index outside the table.
std::string AnyChannelName(std::int16_t index) {
  const auto& t = Tables().Channels;
  return t.InRange(index) ? Name(t[static_cast<std::size_t>(index)].Name) : std::string();
}

std::string SignallingText(std::int16_t rpga) {
  try {
    return LangTextPlus10063(rpga);
  } catch (const OverflowError&) {
    return {};  // no key exists past the 16-bit range
  }
}

void Channel(std::vector<std::string>& c, std::optional<GreyMask>& grey, const ChannelData& r, LangTexts& t) {
  grey = (r.Type == 1 || r.Type == 3) ? kAnalogOnly : kDigitalOnly;
  c[1] = FormatFre(r.RX_Fre);
  c[2] = GetTxFre(r.RX_Fre, r.Dup, r.Offset_Fre);
  c[3] = t.Get(10053 + r.Type);
  c[4] = t.Get(20057 + r.Power);
  c[5] = t.Get(10061 + r.WN);
  c[6] = ToneText(r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS);
  c[7] = ToneText(r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS);
  c[8] = Name(r.Name);
  c[9] = ToUtf8(GetContactName(r.Call_ID));
  c[10] = ToUtf8(GetSelfCodeName(r.Own_ID));
  c[11] = SignallingText(r.RPGA);
}

void Contact(std::vector<std::string>& c, const Contacts& r, LangTexts& t) {
  c[1] = Number(r.Code);
  if (r.Ring == 1) c[2] = t.Get(10554);
  else if (r.Ring == 2) c[2] = t.Get(r.MyFriend != 0 ? 20558 : 20557);
  else c[2] = t.Get(10553);
  c[3] = Name(r.Name);
  c[4] = Name(r.City);
  c[5] = t.Get(10550 + r.Call_Type);
  c[6] = Name(r.CallSign);
  c[7] = Name(r.Prov);
  c[8] = Name(r.Country);
  c[9] = Name(r.Remarks);
}

void ScanListRow(std::vector<std::string>& c, const ScanList& r, const HiddenLists& lists, LangTexts& t) {
  const ScanSettings& s = r.ScanSet;
  c[1] = Name(r.Name);
  c[2] = Number(r.CH_Count);
  c[3] = t.Get(2430 + s.Scn_Mode);
  c[4] = ChannelRefText(s.Scn_PriorityCH1, "");
  c[5] = ChannelRefText(s.Scn_PriorityCH2, "");
  c[6] = Tenths(s.Scn_LookBackTimeA);
  c[7] = Tenths(s.Scn_LookBackTimeB);
  c[8] = Tenths(s.Scn_DropoutDelay);
  c[9] = Tenths(s.Scn_DwellTime);
  c[10] = ComboListText(lists.ComboBox1[0], s.Scn_Time1);
  c[11] = ComboListText(lists.ComboBox1[1], s.Scn_Time2);
  c[12] = ComboListText(lists.ComboBox1[2], s.Scn_Seconds);
}

void ZoneBar(std::vector<std::string>& c, const ZoneBarData& r, const HiddenLists& lists, LangTexts& t) {
  c[1] = t.Get(39006 + r.Enable);
  c[2] = ComboListText(lists.ComboZone, r.ZoneIndex);
  c[3] = Number(r.LatDeg);
  c[4] = Number(r.LatMin);
  c[5] = Number(r.LatMinFrac);
  c[6] = t.Get(22040 + r.LatNS);
  c[7] = Number(r.LonDeg);
  c[8] = Number(r.LonMin);
  c[9] = Number(r.LonMinFrac);
  c[10] = t.Get(22042 + r.LonEW);
  // The unit is the one the settings hold now, not what an editor last showed.
  c[11] = Tables().OptionalEx.DisUnitSet != 0 ? Number(static_cast<long long>(RoundHalfEven(r.Radius * 3.2808399)))
                                               : Number(r.Radius);
}

void GroupList(std::vector<std::string>& c, const GroupCallS_64& r) {
  c[1] = Name(r.G_Name);
  c[2] = Number(r.G_Count);
  std::string members;
  for (int i = 0; i < kGroupListMemberCount; ++i) {
    if (i < r.G_Count) members += GetContactName(r.G_Call[static_cast<std::size_t>(i)]);
    if (i < r.G_Count - 1) members += '|';
  }
  c[3] = ToUtf8(members);
}

}  // namespace

const std::string& LangTexts::Get(std::int32_t key) {
  auto it = texts_.find(key);
  if (it == texts_.end()) it = texts_.emplace(key, GetLangText(key)).first;
  return it->second;
}

void FillHiddenLists(HiddenLists& lists) {
  const Codeplug& t = Tables();
  lists.ComboZone.clear();
  for (const zones& z : t.Zones) lists.ComboZone.push_back(Stored(z.ZoneName));
  for (int i = 0; i < 5; ++i) lists.ComboZone.emplace_back();
  lists.ComboZone.emplace_back("Off");

  const std::string minutes = GetLangText(39005);
  const std::string last = GetLangText(30766);
  for (int i = 0; i < 2; ++i) {
    std::vector<std::string>& l = lists.ComboBox1[static_cast<std::size_t>(i)];
    l.clear();
    for (int k = 1; k <= 30; ++k) l.push_back(std::to_string(k) + minutes);
    l.emplace_back("30min");
    l.push_back(last);
  }
  lists.ComboBox1[2].clear();
  for (int s = 0; s <= 30; ++s) lists.ComboBox1[2].push_back(std::to_string(s) + "s");
}

std::int64_t RecordIndexOfRow(std::int16_t listKind, std::int32_t row) {
  if (listKind == 17) return static_cast<std::int64_t>(Edit().ListPage) * kDigitContactsPerPage + row - 1;
  return static_cast<std::int64_t>(row) - 1;
}

GridRowTexts RenderGridRow(std::int16_t listKind, std::int32_t row, int columnCount, const HiddenLists& lists,
                           LangTexts& texts) {
  GridRowTexts out;
  out.Cells.resize(static_cast<std::size_t>(std::max(columnCount, 13)));
  std::vector<std::string>& c = out.Cells;
  const std::int64_t i = RecordIndexOfRow(listKind, row);
  const Codeplug& t = Tables();
  auto used = [](const auto& r) { return InUse(r); };

  switch (listKind) {
    case 0:
      if (const ChannelData& r = t.Channels.at(i); used(r)) Channel(c, out.Grey, r, texts);
      break;
    case 1:
      if (const SelfCodeData& r = t.SelfCode.at(i); used(r)) {
        c[1] = Number(r.Code);
        c[3] = Name(r.Name);
      }
      break;
    case 2:
      if (const zones& r = t.Zones.at(i); used(r)) {
        c[3] = Name(r.ZoneName);
        c[4] = Number(r.CH_Count);
        if (r.CH_Count >= 1) {
          c[5] = AnyChannelName(r.CurWorkCH);
          c[6] = AnyChannelName(r.CurWorkCH_Sub);
        }
      }
      break;
    case 3:
      if (const ScanList& r = t.ScanLists.at(i); used(r)) ScanListRow(c, r, lists, texts);
      break;
    case 4:
      if (const CommunicationUnit& r = t.CBs.at(i); used(r)) {
        c[1] = ToUtf8(LeftOfTrim(r.CallID.Raw(), r.Num));
        c[2] = Name(r.CBName);
      }
      break;
    case 5:
      if (const Contacts& r = t.Contacts.at(i); used(r)) Contact(c, r, texts);
      break;
    case 17:
      if (const Contacts& r = t.DigitContacts.at(i); used(r)) Contact(c, r, texts);
      break;
    case 6:
      if (const Cur_RomaZones& r = t.RoamZones.at(i); used(r)) {
        c[1] = Name(r.Name);
        c[2] = Number(r.RomaCH_Count);
      }
      break;
    case 7: {
      const emg_codes& r = t.EMGCodes.at(i);
      c[1] = HexPad(r.Code_N, 4);
      c[2] = HexPad(r.Code_E, 4);
      break;
    }
    case 8:
      ZoneBar(c, t.ZoneBars.at(i), lists, texts);
      break;
    case 9:
      if (const AmChannelData& r = t.AmChannels.at(i); used(r)) {
        c[1] = FormatFre5(r.RxFre);
        c[2] = texts.Get(11350 + r.Scan);
        c[3] = Stored(r.Name);
      }
      break;
    case 10: {
      const Arc4KeyData& r = t.Arc4Keys.at(i);
      c[1] = r.KeyNum != 0 ? Number(r.KeyNum) : texts.Get(39006);
      c[2] = Stored(r.KeyText);
      break;
    }
    case 11:
    case 12:
      if (const SMSData& r = (listKind == 11 ? t.SmsBox3 : t.PreSMS).at(i); used(r)) {
        c[1] = Number(r.Code);
        c[3] = texts.Get((listKind == 11 ? 11150 : 11250) + r.Attr);
        c[4] = ToUtf8(CrLfToBar(r.Context.Raw()));
      }
      break;
    case 13:
      if (const Fmdata& r = t.FmChannels.at(i); used(r)) {
        c[1] = FormatFre2(r.RxFre);
        c[2] = texts.Get(11350 + r.Scan);
      }
      break;
    case 15:
      if (const GroupCallS_64& r = t.GCallList.at(i); used(r)) GroupList(c, r);
      break;
    case 16: {
      const EMG_Code32s& r = t.EMGCode32.at(i);
      c[1] = r.key_id != 0 ? Number(r.key_id) : texts.Get(39006);
      c[2] = Stored(r.EMG_Key);
      break;
    }
    case 18:
      c[1] = FreUnitText(t.AutoRepFreqs.at(i));
      break;
    case 19:
      if (const Wander_Channel& r = t.RoamChannels.at(i); used(r)) {
        c[1] = FormatFre(r.RX_Freq);
        c[2] = FormatFre(r.TX_Freq);
        c[3] = CCText(r.CC);
        c[4] = SlotText(r.Slot);
        c[5] = Name(r.WCName);
      }
      break;
    default:
      break;  // kind 14 shows nothing
  }
  out.Cells.resize(static_cast<std::size_t>(columnCount));
  return out;
}

}  // namespace tz
