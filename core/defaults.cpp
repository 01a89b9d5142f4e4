/*
 * Gives a codeplug the contents of a new file. InitAllData names the file as untitled and runs
 * InitAllTables over the live codeplug, which calls one Init function per area. The usual pattern
 * is to mark a table's slots unused and numbered, then switch on the few entries a new codeplug
 * starts with, so that order matters inside the functions. Channels are copied from the default
 * channel template, which is loaded first. ClearAllTables is the other way to empty a codeplug: it
 * resets tables and single records without putting these starting values in.
 */
#include "core/defaults.h"

#include <span>

#include "core/codeplug.h"
#include "core/list_clipboard.h"
#include "core/default_channel.h"
#include "core/field_refs.h"
#include "core/file_image.h"
#include "core/general_settings.h"
#include "core/model_identity.h"
#include "core/record_text.h"

namespace tz {

namespace {

// A fixed text assigned the empty text: all spaces.
template <std::size_t N>
FixedText<N> Blank() {
  FixedText<N> t;
  t.Assign("");
  return t;
}

// A fixed text assigned one NUL: the NUL, then spaces.
template <std::size_t N>
FixedText<N> NulBlank() {
  // TextSize gives 0 for this form as for Blank, but it stops at the NUL instead of dropping
  // blanks. The bytes differ, so exchanging the two helpers changes what a field holds even though
  // both read as empty.
  FixedText<N> t;
  t.AssignEnded("");
  return t;
}

template <std::size_t N>
FixedText<N> Text(CpView s) {
  FixedText<N> t;
  t.Assign(s);
  return t;
}

// The middle of receive band `b` of the current band limits.
double BandMiddle(int b) { return (Model().BandRxLow[b] + Model().BandRxHigh[b]) / 2; }

void InitTone5Info(Tone5Info& t, std::int16_t id) {
  t.ID = id;
  t.Valid = 0;
  t.CodeType = 0;
  t.ToneSet = 0;
  t.ToneCount = 0;
  t.ToneLong = 70;
  t.Tones = Blank<40>();
}

// The first rule of the contact lists: every slot not in use, numbered, with empty texts.
void InitContactSlot(Contacts& c, std::int32_t slot) {
  // Built once and then copied, since this function runs for each slot of a contact table. The
  // widths have to match the fields they are assigned to.
  static const FixedText<16> nul16 = NulBlank<16>();
  static const FixedText<15> nul15 = NulBlank<15>();
  static const FixedText<8> nul8 = NulBlank<8>();
  c.ID = slot + 1;
  c.Valid = 0;
  c.Call_Type = 0;
  c.Code = slot + 1;
  c.Ring = 0;
  c.MyFriend = 0;
  c.Name = nul16;
  c.City = nul15;
  c.CallSign = nul8;
  c.Prov = nul16;
  c.Country = nul16;
  c.Remarks = nul16;
}

// Sets only ID and Valid; whatever else a slot held stays, so callers that need more reset do it
// in a second pass, as InitZones does. IDs count from 1: slot 0 gets ID 1. The cast goes to the
// table's own ID type, which has to be wide enough for the table's size.
template <class TableT>
void NumberSlotsUnused(TableT& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i].ID = static_cast<decltype(table[i].ID)>(i + 1);
    table[i].Valid = 0;
  }
}

}  // namespace

// Starts from a value-initialised record so that fields InitContactSlot does not set have their
// defaults too. Slot 9, for example, comes back with ID 10 and Code 10, not in use.
Contacts FreshContactSlot(std::size_t slot) {
  Contacts c{};
  InitContactSlot(c, static_cast<std::int32_t>(slot));
  return c;
}

void InitDtmfCode(DTMFCodeEntry& e) {
  e.Code = Blank<16>();
  e.Length = 0;
}

// The result is that of GetCurAllData alone. By then the tables have been replaced, and nothing
// here restores the former ones when it is false.
bool InitAllData() {
  ClearClipboardFlags();
  CurrentFile().IsUntitled = true;
  CurrentFile().CurFileName = "new.rdt";
  InitAllTables(Live());
  FollowFmBandRange();
  return GetCurAllData();
}

// Works on the codeplug as it stands, without clearing it first, so a field that no Init function
// names keeps its former value. Some records have no Init function of their own: tone tips, APRS,
// roaming, the extended settings and the talk alias are set in InitOptionData. The closing
// reference check has to follow InitAmChannels, because it judges the kept AM channel against the
// rows as they now are.
void InitAllTables(Codeplug& cp) {
  InitRadioDataHead(cp);
  InitTone5Data(cp);
  InitDTMFData(cp);
  InitTone2Data(cp);
  InitOptionData(cp);
  InitAlertData(cp);
  InitZoneBars(cp);
  InitOneKeyData(cp);
  InitEmgCodes(cp);
  InitAesKeys(cp);
  // A new codeplug starts without the encryption keys of the one open before, so that no
  // key travels on into its files and radios.
  InitArc4Keys(cp);
  InitChannels(cp);
  InitSelfCodes(cp);
  InitZones(cp);
  InitScanLists(cp);
  InitAddressBook(cp);
  InitContacts(cp);
  InitSpareTables(cp);
  InitSmsLists(cp);
  InitFmChannels(cp);
  InitAmChannels(cp);
  InitSpareRecords(cp);
  InitGroupLists(cp);
  InitAutoRepFreqs(cp);
  // A new codeplug keeps the extended settings New does not set, the current AM channel
  // among them: it then names what its row lets it, as an open would take it.
  const RefRow& am = RefOf(Ref::CurrentAmChannel);
  // Only a value that no longer stands is replaced; one that still does is kept.
  if (!RefStands(cp, am, 0, 0)) SetRefValueAt(cp, am, 0, 0, GoneValue(cp, am, 0, 0));
}

// ForEachTable reaches the tables, while the single records are cleared by name below it. A single
// record added to the codeplug therefore needs its own line here, or it keeps the data of the file
// before.
void ClearAllTables(Codeplug& cp) {
  // A load fills the tables again at once, into the pages they hold.
  ForEachTable(cp, [](auto& table) { table.Reset(); });
  cp.RadioData = {};
  cp.ToneTip = {};
  cp.GpsExampleText = {};
  cp.Aprs = {};
  cp.OptionalEx = {};
  cp.TalkAlias = {};
}

// MarkChannelUnused is given the zero-based slot, not the channel number.
void ResetChannelTable(Codeplug& cp) {
  auto& ch = cp.Channels;
  for (std::size_t i = 0; i < ch.size(); ++i) MarkChannelUnused(ch[i], i);
}

// Sets just these three fields; the larger records inside RadioData are filled by the functions
// that InitAllTables calls next.
void InitRadioDataHead(Codeplug& cp) {
  RadioData& r = cp.RadioData;
  r.Model.Assign("TZ741");
  r.Version.Assign("V200");
  r.Band = Model().ModelBandCode;
}

void InitTone5Data(Codeplug& cp) {
  Tone5Data& t = cp.RadioData.Tone5Data;
  t.Ptt_ID = 0;
  t.UncodeAck = 0;
  t.UncodeToneSet = 0;
  t.UncodeToneCount = 0;
  t.UncodeToneLong = 70;
  t.UncodeTones2 = NulBlank<7>();
  t.EncodeDelay = 20;
  t.EndTM = 20;
  t.LockOutTM = 10;
  t.UncodeResetTime = 10;
  t.FirstDelay = 20;
  t.Beep = 0;
  t.ANI_InterChar = 13;
  t.StopTimeCode = 0;
  t.StopTime = 20;
  t.DecodeTime = 2;
  t.FirstDelayAfterStop = 0;
  ResetTone5InfoCodes(t);
  // The start and end codes only lose their in-use mark here and keep their other fields, while
  // the list entries below are set in full and numbered from 1.
  t.Tone5InfoStart.Valid = 0;
  t.Tone5InfoEnd.Valid = 0;
  for (std::size_t j = 0; j < t.Tone5Info.size(); ++j) InitTone5Info(t.Tone5Info[j], static_cast<std::int16_t>(j + 1));
  InitUserFiveToneStandard(t);
}

// Touches nothing but this table. An entry of 8850 means 885.0 Hz and 24000 means 2400.0 Hz. The
// values are not in rising order, so their places in the list must be kept.
void InitUserFiveToneStandard(Tone5Data& t) {
  // The symbol frequencies of the user-defined standard, in tenths of Hz.
  t.CurTone5DefineTS = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                        20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
}

// The numbered codes and the four special ones share one entry type, so InitDtmfCode gives them
// the same empty state: a blank code with Length 0.
void InitDTMFData(Codeplug& cp) {
  DTMFData& d = cp.RadioData.DTMFData;
  for (auto& e : d.DTMFEncInfo) InitDtmfCode(e);
  InitDtmfCode(d.DTMFEncStart);
  InitDtmfCode(d.DTMFEncEnd);
  InitDtmfCode(d.DTMFKill);
  InitDtmfCode(d.DTMFStun);
  d.InterCode = 14;
  d.GroupCode = 10;
  d.UncodeAck = 0;
  d.DTMF_TM = 20;
  d.EncodeDelay = 20;
  d.DTMF_DECTM = 10;
  d.DTMFID.Assign("000");
  d.DTMF_Beep = 0;
  d.DTMF_ENDTM = 20;
  d.DTMF_LOCKOUTTM = 10;
  d.DTMFSpeed = 1;
  d.PTTID = 10;
  d.D_Code = 10;
}

// Covers only the decode fields of Tone2Data; InitTone2Data sets the encode side after calling it.
void InitTwoToneDecodeSettings(Tone2Data& t) {
  t.Decode_FirstTone = 321.7;
  t.Decode_SecondTone = 928.1;
  t.Decode_ACK = 0;
  t.DecodeType = 0;
}

void InitTone2Data(Codeplug& cp) {
  Tone2Data& t = cp.RadioData.Tone2Data;
  InitTwoToneDecodeSettings(t);
  t.Tone1 = 5;
  t.Tone2 = 5;
  t.LongTone = 10;
  t.Interval = 0;
  t.ResetTime = 10;
  t.Beep = 0;
  for (std::size_t j = 0; j < t.tone2inf.size(); ++j) {
    tone2inf& c = t.tone2inf[j];
    c.ID = static_cast<std::int16_t>(j + 1);
    c.Valid = 0;
    c.FirstTone = 0;
    c.SecondTone = 0;
    c.ToneShow = Blank<8>();
  }
  // These entries are a table of the codeplug itself, outside RadioData, and their text is 16
  // characters wide against 8 for the codes above.
  auto& dec = cp.Tone2Decodes;
  for (std::size_t i = 0; i < dec.size(); ++i) {
    // The decode entries are numbered from 0, unlike the codes above.
    dec[i].ID = static_cast<std::int16_t>(i);
    dec[i].Valid = 0;
    dec[i].FirstTone = 0;
    dec[i].SecondTone = 0;
    dec[i].Decode_ACK = 0;
    dec[i].ToneShow = Blank<16>();
  }
}

void InitOptionData(Codeplug& cp) {
  Codeplug& c = cp;
  const ModelIdentity& m = Model();

  // Every field of the general settings is set except the call ring, the reserved bytes
  // and the file-layout switches, which a new codeplug keeps.
  option& o = c.RadioData.option;
  // The copy has to be taken before the reset on the next line, which wipes the whole record. The
  // fields put back from it are the ones that survive New; a further setting that should survive
  // needs a line there as well. Fields not named afterwards stay at their value-initialised state.
  const option kept = o;
  o = option{};
  o.CallRing = kept.CallRing;
  o.Reserved = kept.Reserved;
  o.Scan_Pri_Current = kept.Scan_Pri_Current;
  o.GroupCallS_Ext = kept.GroupCallS_Ext;
  o.Contact_Compression = kept.Contact_Compression;
  o.RX_Contact_Compression = kept.RX_Contact_Compression;
  o.File_Optimization = kept.File_Optimization;
  o.Step = 1;
  o.GroupTalkHold = 1;
  o.PersonTalkHold = 1;
  o.IdleWait = 5;
  o.MeasurePeriod = 5;
  o.BhtMicGain = 3;
  o.BhtSpkGain = 4;
  // Band 0 fills the first pair and band 1 the second, low limit before high.
  o.VfoScanFreq0 = static_cast<float>(m.BandRxLow[0]);
  o.VfoScanFreq1 = static_cast<float>(m.BandRxHigh[0]);
  o.VfoScanFreq2 = static_cast<float>(m.BandRxLow[1]);
  o.VfoScanFreq3 = static_cast<float>(m.BandRxHigh[1]);
  // Key k starts with function number k, so PfKey[0] holds 0 and PfKey[3] holds 3.
  for (std::size_t k = 0; k < o.PfKey.size(); ++k) o.PfKey[k] = static_cast<std::uint8_t>(k);
  o.Start_Char = Blank<14>();
  o.Start_Char2 = Blank<14>();
  o.Password_Char = Blank<8>();

  Opt_ToneTip& tips = c.ToneTip;
  for (int g = 0; g < kToneTipGroupCount; ++g) {
    // Tones at even places sound and those at odd places have frequency 0. Group 1 thus runs 2000,
    // 0, 2000, 0 and so on, each entry with Time 100.
    const std::int32_t evenFreq = g == 0 ? 1000 : g == 1 ? 2000 : 3000;
    for (int t = 0; t < kToneTipToneCount; ++t) {
      ToneTipEntry& e = tips.Group(g)[static_cast<std::size_t>(t)];
      e.Time = 100;
      e.Freq = t % 2 == 0 ? evenFreq : 0;
    }
  }

  c.GpsExampleText = NulBlank<32>();

  APRS_Information& a = c.Aprs;
  a.AprsUpDate = 0;
  a.AprsTxFreq = 145.0;
  a.AprsTxDelay = 0;
  a.AprsTxCdt = 0;
  a.AprsCtc = 0;
  a.AprsDcs = 17;
  a.AprsTxSpace = 0;
  a.AprsFixTime = 0;
  a.AprsBeep = 0;
  a.FixPoinsion = 0;
  a.LatiDegree = 23;
  a.LatiMinInt = 0;
  a.LatiMinMark = 0;
  a.LatiKind = 0;
  a.LongtiDegree = 113;
  a.LongtiMinInt = 0;
  a.LongtiMinMark = 0;
  a.LongtiKind = 0;
  a.DestAdd.Assign("APZK07");
  a.DestId = 0;
  a.SourceAdd.Assign("N0CALL");
  a.SourceId = 0;
  // The common APRS digipeater path: it asks for two hops, the first of which a local fill-in
  // station may take.
  a.GateAdd.Assign("WIDE1-1,WIDE2-1");
  // Table and icon are read together: in the APRS symbol set "/" followed by "[" is a person.
  a.GpsTable.Assign("/");
  a.GpsIcon.Assign("[");
  a.AprsTxText.Assign("APRSCN");
  a.AprsTxPower = 0;
  a.AprsPrewave = 0;
  a.AprsUpKind = 0;
  a.DigiAprsUpDate = 0;
  a.DigiUpNum = 1;
  a.DigiUpId = 1;
  a.DigiUpAttr = 0;
  a.AprsRoamSet = 0;
  a.AprsBsEnWait = 0;
  a.DigiUpChan.fill(0);
  a.DigiAprsSlot.fill(0);
  a.DigiUpId1.fill(0);
  a.DigiUpAttr1.fill(0);
  for (AprsCallEntry& e : a.AprsCallFilter) {
    e.CallEn = 0;
    e.CallSign = Blank<6>();
    e.CallSsid = 16;
  }
  a.AprsFreq.fill(0.0);

  auto& roam = c.RoamChannels;
  // The whole table is switched off before entry 0 is switched on; the other way round, the loop
  // would clear it again.
  for (auto& r : roam) r.Valid = 0;
  roam[0].Valid = 1;
  roam[0].RX_Freq = BandMiddle(0);
  // Transmit lies 0.1 below receive: with band limits of 400 and 480, receive is 440.0 and
  // transmit 439.9.
  roam[0].TX_Freq = roam[0].RX_Freq - 0.1;
  roam[0].CC = 0;
  roam[0].Slot = 0;
  roam[0].WCName.Assign("Roam Channel 1");

  auto& zonesR = c.RoamZones;
  NumberSlotsUnused(zonesR);
  zonesR[0].Valid = 1;
  zonesR[0].Name.Assign("Roam Zone 1");
  // Count and list belong together: one member, and index 0 is the roam channel made above. The
  // index is zero-based, unlike the zone's ID.
  zonesR[0].RomaCH_Count = 1;
  zonesR[0].RomaCH_Index[0] = 0;

  // The auto-repeater limits go VHF first, then UHF.
  Optional_Ex& x = c.OptionalEx;
  // Band 1 fills the first pair here, the reverse of the VfoScanFreq fields above. Using the same
  // order in both places would exchange the limits of the two bands.
  x.AutoRepFreq0 = m.BandRxLow[1];
  x.AutoRepFreq1 = m.BandRxHigh[1];
  x.AutoRepFreq2 = m.BandRxLow[0];
  x.AutoRepFreq3 = m.BandRxHigh[0];
  // Walks a list of member pointers, so only std::uint8_t fields can be named in it. A byte field
  // of Optional_Ex that is neither listed nor assigned nearby keeps its value from the codeplug
  // before, because this record is not reset as a whole.
  for (std::uint8_t Optional_Ex::*f :
       {&Optional_Ex::AutoRepeaterB, &Optional_Ex::BookOwnId, &Optional_Ex::StartChUse, &Optional_Ex::StartZone1,
        &Optional_Ex::StartZone2, &Optional_Ex::StartCurChan1, &Optional_Ex::StartCurChan2, &Optional_Ex::CurRoamZone,
        &Optional_Ex::BsModeCheck, &Optional_Ex::TimeBsCheck, &Optional_Ex::BsCheckTimes, &Optional_Ex::FixRomanStartOp,
        &Optional_Ex::TxDimWait, &Optional_Ex::DiviDisEn, &Optional_Ex::LastHeardChanSet, &Optional_Ex::ChanNameColour,
        &Optional_Ex::OutRepNote, &Optional_Ex::RxDimWait, &Optional_Ex::TimeRoamOn, &Optional_Ex::OutNoteTimes,
        &Optional_Ex::TimeTotForbid, &Optional_Ex::VOX, &Optional_Ex::VoxDelay, &Optional_Ex::BhtHoldTime,
        &Optional_Ex::HandSpkPath, &Optional_Ex::BhtPttHold, &Optional_Ex::PttSleepTime, &Optional_Ex::FanCtrl,
        &Optional_Ex::CurWxChan})
    x.*f = 0;
  x.DigiEmgKind = 1;
  x.BhtHoldDelay = 2;

  Talk_Alias& ta = c.TalkAlias;
  ta.SctTxTalkAliasEn = 0;
  ta.SctTxTalkAliasKind = 0;
  ta.ExTxTalkAliasName = NulBlank<27>();
  ta.SctRxTalkAliasDis = 0;
  ta.SctTalkAliasForm = 0;
  ta.WxAlarm = 0;
  ta.RepMode = 0;
  ta.KeyVoice = 0;
  ta.SpkMode = 0;
  ta.GpsAntMode = 0;
}

// The digital half repeats the times of the analogue half (20, 31, 31), but DigiChan starts at 1
// where AnaChan starts at 0.
void InitAlertData(Codeplug& cp) {
  alert_Information& a = cp.RadioData.alert_Information;
  a.AnaKind = 0;
  a.ToneType = 0;
  a.Tone_ID = 0;
  a.Time = 20;
  a.Tx_Time = 31;
  a.Rx_Time = 31;
  a.AnaChan = 0;
  a.Set1 = 0;
  a.Cycle = 0;
  a.DigiKind = 0;
  a.DigiChan = 1;
  a.Digi_Time = 20;
  a.Digi_Tx_Time = 31;
  a.Digi_Rx_Time = 31;
  a.Digi_Set = 0;
  a.Digi_Cycle = 0;
  a.AloneTime = 0;
  a.AloneProTime = 0;
  a.AloneAck = 0;
  a.DigiAlarmRevEn = 0;
  a.AlarmContact.Call_Type = 0;
  a.AlarmContact.Name = Blank<16>();
  a.AlarmContact.City = Blank<15>();
  a.AlarmContact.Code = 0;
  a.AlarmContact.Ring = 0;
  a.SMS_Str = Blank<250>();
  a.D_Stun_Str = Blank<250>();
  a.D_Kill_Str = Blank<250>();
  a.D_Awake_Str = Blank<250>();
}

void InitZoneBars(Codeplug& cp) {
  for (ZoneBarData& z : cp.ZoneBars) {
    z.Enable = 0;
    z.ZoneIndex = 0;
    z.LatDeg = z.LatMin = z.LatMinFrac = z.LatNS = 0;
    z.LonDeg = z.LonMin = z.LonMinFrac = z.LonEW = 0;
    z.Radius = 0;
  }
}

void InitOneKeyData(Codeplug& cp) {
  OneKeyData& k = cp.RadioData.OneKeyData;
  for (QuickCallEntry& q : k.QiuckCall) {
    q.Kind = 0;
    q.Call_ID = 0;
  }
  for (std::size_t j = 0; j < k.StatusInformation.size(); ++j) {
    StatusTextEntry& s = k.StatusInformation[j];
    s.Valid = 0;
    s.ID = static_cast<std::int16_t>(j + 1);
    s.Content = Blank<32>();
  }
  for (std::size_t j = 0; j < k.OneKeys.size(); ++j) {
    OneKeyEntry& e = k.OneKeys[j];
    // SetDefaultOneKey leaves the two index fields alone, so they are set after it. The -1 cannot
    // be a position in a table, whereas 0 could.
    SetDefaultOneKey(e, j);
    e.Call_ID_Index = -1;
    e.Content_Index = -1;
  }
}

void SetDefaultOneKey(OneKeyEntry& e, std::size_t index) {
  e.Kind = 1;
  // Runs through 1 to 13 and starts over: index 0 gives 1, index 12 gives 13 and index 13 gives 1
  // again.
  e.MenuType = static_cast<std::int16_t>(index % 13 + 1);
  e.CallAttr = 1;
  e.CallList = 0;
  e.CallKind = 0;
  e.Content_ID = 0;
}

void ResetTone5InfoCodes(Tone5Data& t) {
  for (auto& info : t.Tone5Infomation2) {
    info.CodeType = 0;
    info.UncodeAck = 0;
    info.ToneCount = 0;
    info.Tones = NulBlank<13>();
    info.ToneShow = NulBlank<16>();
  }
}

void InitEmgCodes(Codeplug& cp) {
  for (emg_codes& e : cp.EMGCodes) {
    e.Code_N = kEmgCodeUnset;
    e.Code_E = kEmgCodeUnset;
  }
}

void InitAesKeys(Codeplug& cp) {
  // Made once and copied into each entry. The key text is the character 0, not an empty text, and
  // it overwrites whatever key the codeplug held.
  const FixedText<64> zero = Text<64>("0");
  for (EMG_Code32s& k : cp.EMGCode32) {
    k.key_id = 0;
    k.EMG_Key = zero;
    k.aes_key_num = 0;
  }
}

void InitArc4Keys(Codeplug& cp) { cp.Arc4Keys.Fill(Arc4KeyData{}); }

// The template is loaded first because NewChannelFromTemplate copies it, and the table is reset
// before any channel is made, since the reset marks its slots unused. The VFO loop makes numbers
// 4001 and 4002, which are slots 4000 and 4001.
void InitChannels(Codeplug& cp) {
  LoadDefaultChannel();
  ResetChannelTable(cp);
  NewChannelFromTemplate(1, BandMiddle(0), 0, 0, cp);
  NewChannelFromTemplate(2, BandMiddle(1), 0, 0, cp);
  // VFO A in band 0, VFO B in band 1.
  for (int i = 1; i <= 2; ++i) NewChannelFromTemplate(4000 + i, BandMiddle((i - 1) % 3), 0, 0, cp);
}

// The number counts from 1. Unlike DefaultChannelRecord, this puts the record straight into the
// table, marks it in use and names it after its number without looking for a name already taken.
void NewChannelFromTemplate(std::int32_t number, double frequency, std::int16_t dup, double offset, Codeplug& cp) {
  ChannelData& ch = cp.Channels.at(number - 1);
  // The whole record is copied first; the assignments below then replace the template's own ID,
  // frequency, shift, name and in-use mark.
  ch = DefaultChannelTemplate().DefaultChannel;
  ch.ID = static_cast<std::int16_t>(number);
  ch.RX_Fre = frequency;
  ch.Dup = dup;
  ch.Offset_Fre = offset;
  ch.Name.Assign(FromUtf8("Channel " + RecordNumberText(0, number, 0)));
  ch.Valid = 1;
}

void InitSelfCodes(Codeplug& cp) { NumberSlotsUnused(cp.SelfCode); }

void InitZones(Codeplug& cp) {
  const FixedText<16> blank = Blank<16>();
  auto& z = cp.Zones;
  NumberSlotsUnused(z);
  for (zones& r : z) {
    r.CH_Count = 0;
    // Empty member places hold -1, a value no table index can have; CH_Count 0 goes with it.
    r.CH_Index.fill(-1);
    r.CurWorkCH = 0;
    r.CurWorkCH_Sub = 1;
    r.ZoneName = blank;
  }
}

// Follows InitZones for the member list: count 0 and -1 in its places. The scan settings are part
// of each list and are reset with it.
void InitScanLists(Codeplug& cp) {
  const FixedText<16> blank = Blank<16>();
  auto& s = cp.ScanLists;
  NumberSlotsUnused(s);
  for (ScanList& r : s) {
    r.CH_Count = 0;
    r.CH_Index.fill(-1);
    r.Name = blank;
    ScanSettings& ss = r.ScanSet;
    ss.Scn_Mode = 0;
    ss.Scn_PriorityCh = 0;
    ss.Scn_PriorityCH1 = 0;
    ss.Scn_PriorityCH2 = 0;
    ss.Scn_RevertCh = 0;
    ss.Scn_LookBackTimeA = 20;
    ss.Scn_LookBackTimeB = 30;
    ss.Scn_DropoutDelay = 31;
    ss.Scn_DwellTime = 31;
  }
}

void InitAddressBook(Codeplug& cp) {
  auto& cb = cp.CBs;
  NumberSlotsUnused(cb);
  for (CommunicationUnit& r : cb) {
    r.CallID = NulBlank<14>();
    r.Num = 0;
    r.CBName = NulBlank<15>();
  }
}

void InitContacts(Codeplug& cp) {
  Codeplug& c = cp;
  // The slots not made hold what the first rule gives them already.
  const std::span<Contacts> made = c.Contacts.MutableHead();
  for (std::size_t i = 0; i < made.size(); ++i) InitContactSlot(made[i], static_cast<std::int32_t>(i));
  // Comes after the loop, which would mark the slot unused again. ID and Code are not named here
  // and stay 1, as InitContactSlot set them.
  Contacts& first = c.Contacts[0];
  first.Valid = 1;
  first.Call_Type = 1;  // group call: the radio needs one group contact
  first.Name.Assign("Contact 1");
  first.City.Assign("Unknown");
  first.Ring = 0;
  first.MyFriend = 0;
  // Whole fresh-start records (their reserved bytes too), made only where something reaches
  // them: a new codeplug costs nothing for the half a million slots.
  c.DigitContacts.Reset();
}

void InitSpareTables(Codeplug& cp) {
  NumberSlotsUnused(cp.SpareTable1);
  NumberSlotsUnused(cp.SpareTable2);
  NumberSlotsUnused(cp.SpareTable3);
}

void InitSmsLists(Codeplug& cp) {
  Codeplug& c = cp;
  NumberSlotsUnused(c.SmsBox1);
  NumberSlotsUnused(c.SmsBox2);
  NumberSlotsUnused(c.SmsBox3);
  NumberSlotsUnused(c.PreSMS);
  // NoteAdd is the zero-based slot while ID counts from 1, so the first entry has ID 1 and NoteAdd
  // 0.
  for (std::size_t i = 0; i < c.PreSMS.size(); ++i) c.PreSMS[i].NoteAdd = static_cast<std::int16_t>(i);
}

// Entries 1 and 101, slots 0 and 100, are switched on after the table has been marked unused. Both
// start at 88.0, but only the first has Scan set.
void InitFmChannels(Codeplug& cp) {
  auto& fm = cp.FmChannels;
  NumberSlotsUnused(fm);
  for (Fmdata& r : fm) r.Scan = 0;
  SetDefaultFmChannel(1, 88.0, 1, cp);
  SetDefaultFmChannel(101, 88.0, 0, cp);
}

// The same steps as for FM, at 108.0.
void InitAmChannels(Codeplug& cp) {
  auto& am = cp.AmChannels;
  NumberSlotsUnused(am);
  for (AmChannelData& r : am) r.Scan = 0;
  SetDefaultAmChannel(1, 108.0, 1, cp);
  SetDefaultAmChannel(101, 108.0, 0, cp);
}

void InitSpareRecords(Codeplug& cp) {
  // The slots not made are numbered and not in use already.
  const std::span<SpareRecord52> made = cp.SpareRecords.MutableHead();
  for (std::size_t i = 0; i < made.size(); ++i) {
    made[i].ID = static_cast<std::int32_t>(i + 1);
    made[i].Valid = 0;
  }
}

// Group lists use -1 for empty member places as zones do, with G_Count 0.
void InitGroupLists(Codeplug& cp) {
  const FixedText<35> blank = Blank<35>();
  auto& g = cp.GCallList;
  NumberSlotsUnused(g);
  for (GroupCallS_64& r : g) {
    r.G_Name = blank;
    r.G_Count = 0;
    r.G_Call.fill(-1);
  }
}

void InitAutoRepFreqs(Codeplug& cp) { cp.AutoRepFreqs.Fill(0.0); }

// Leaves the ID alone and so relies on NumberSlotsUnused having numbered the table. The number
// counts from 1.
void SetDefaultFmChannel(std::int16_t number, double frequency, std::int16_t scan, Codeplug& cp) {
  Fmdata& r = cp.FmChannels.at(number - 1);
  r.RxFre = frequency;
  r.Scan = scan;
  r.Valid = 1;
}

// As with SetDefaultFmChannel, the ID has to be in place already.
void SetDefaultAmChannel(std::int16_t number, double frequency, std::int16_t scan, Codeplug& cp) {
  AmChannelData& r = cp.AmChannels.at(number - 1);
  r.RxFre = frequency;
  r.Scan = scan;
  r.Valid = 1;
}

}  // namespace tz
