#include "export/dcf_export.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <span>
#include <stdexcept>

#include "core/compact_tables.h"
#include "core/contact_packing.h"
#include "core/file_failure.h"
#include "core/friends.h"
#include "core/fields.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "files/container.h"
#include "files/stream_support.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// The shared record types at the sizes the file gives them.
static_assert(PackedSize<CommunicationUnit>() == 52);
static_assert(PackedSize<Contacts>() == 109);
static_assert(PackedSize<SpareRecord44>() == 44);
static_assert(PackedSize<SMSData>() == 306);
static_assert(PackedSize<Fmdata>() == 30);
static_assert(PackedSize<SpareRecord52>() == 46);
static_assert(PackedSize<GroupCallS_64>() == 297);
static_assert(PackedSize<emg_codes>() == 8);
static_assert(PackedSize<Tone2_Decode>() == 53);
static_assert(PackedSize<DTMFData>() == 399);
static_assert(PackedSize<Tone2Data>() == 1096);

// Settings the other model's file always carries with these values.
constexpr double kDcfAprsTxFreq = 445.0;
constexpr std::uint8_t kDcfDigiAprsSlot = 17;

template <std::size_t N>
void SetText(FixedText<N>& t, CpView text) {
  const std::string_view bytes = text.Bytes();
  std::array<char, N> raw{};
  std::copy_n(bytes.data(), std::min(bytes.size(), N), raw.begin());
  t.SetRaw(raw.data());
}

class DcfWriter {
 public:
  template <class T>
  void Put(const T& v) {
    PackedWriter(out_).Put(v);
  }
  void Long(std::int32_t v) { Put(v); }
  // The records in use (Valid above 0) of a table, in slot order, each as `convert` makes it.
  template <class Table, class Convert>
  void Used(const Table& table, Convert convert) {
    for (const auto& r : table)
      if (r.Valid > 0) Put(convert(r));
  }
  template <class Table>
  void Used(const Table& table) {
    Used(table, [](const auto& r) -> const auto& { return r; });
  }
  void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t>& Out() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// A contact list: one packed block (its length, then the bytes), or the records in use.
template <std::size_t N>
void ContactList(DcfWriter& w, const Table<Contacts, N>& list, bool packed) {
  if (!packed) {
    w.Used(list);
    return;
  }
  PackContactList(std::span<const Contacts>(list.data(), N));
  const auto stored = ContactStream().Stored();
  w.Long(ContactStream().ContactStreamLen);
  w.Bytes(stored);
}

}  // namespace

G606HT_ChannelData MakeG606HTChannel(const ChannelData& c) {
  G606HT_ChannelData g{};
  g.ID = c.ID;
  g.Valid = c.Valid;
  g.RX_Fre = c.RX_Fre;
  g.Dup = c.Dup;
  g.Offset_Fre = c.Offset_Fre;
  g.Type = c.Type;
  g.Power = c.Power;
  g.WN = c.WN;
  g.Invert = c.Invert;
  g.OVIE = c.OVIE;
  g.OacsuSet = c.OacsuSet;
  g.TalkAround = c.TalkAround;
  g.Dec_Type = c.Dec_Type;
  g.Dec_CTCSS = c.Dec_CTCSS;
  g.Dec_DCS = c.Dec_DCS;
  g.Enc_Type = c.Enc_Type;
  g.Enc_CTCSS = c.Enc_CTCSS;
  g.Enc_DCS = c.Enc_DCS;
  g.Define_CTCSS = c.Define_CTCSS;
  g.Call_ID = c.Call_ID;
  g.Own_ID = c.Own_ID;
  g.Ptt_ID = c.Ptt_ID;
  g.RepLock = c.RepLock;
  g.SQLCON = c.SQLCON;
  g.ScanList = c.ScanList;
  g.GroupID = c.GroupID;
  g.RPGA = c.RPGA;
  g.RPGRCODE_2T = c.RPGRCODE_2T;
  g.RPGRCODE_5T = c.RPGRCODE_5T;
  g.DTMFCode = c.DTMFCode;
  g.CC = c.CC;
  g.Slot = c.Slot;
  g.TDMA = c.TDMA;
  g.TRUNK = c.TRUNK;
  g.BS_Mode = c.BS_Mode;
  g.EMG_Key = c.EMG_Key;
  g.Alone = c.Alone;
  g.Reserved_EMG_Code = c.Reserved_EMG_Code;
  g.EMG_Kind = c.EMG_Kind;
  g.Name = c.Name;
  g.Call_ID_Index = c.Call_ID_Index;
  g.GroupID_Index = c.GroupID_Index;
  g.R2ToneDecGroup = c.R2ToneDecGroup;
  g.link_measure = c.link_measure;
  g.simplex = c.simplex;
  g.DigiAprsUpDate = c.DigiAprsUpDate;
  g.DigiAprsUpNum = c.DigiAprsUpNum;
  return g;
}

G606HT_SelfCodeData MakeG606HTSelfCode(const SelfCodeData& r) {
  G606HT_SelfCodeData g{};
  g.ID = r.ID;
  g.Valid = r.Valid;
  g.Code = r.Code;
  g.CC = r.CC;
  // The file's names are shorter; the cut never splits a double-byte character.
  SetText(g.Name, CutBytes(CpView::OfBytes(r.Name.Raw()), decltype(g.Name)::kSize));
  g.Reserved_Name = r.Reserved_Name;
  return g;
}

G606HT_Zone MakeG606HTZone(const zones& z) {
  G606HT_Zone g{};
  g.ID = z.ID;
  g.Valid = z.Valid;
  g.CH_Count = z.CH_Count;
  g.CH_Index = z.CH_Index;
  g.CurWorkCH = z.CurWorkCH;
  g.CurWorkCH_Sub = z.CurWorkCH_Sub;
  g.ZoneName = z.ZoneName;
  return g;
}

G606HT_ScanList MakeG606HTScanList(const ScanList& l) {
  G606HT_ScanList g{};
  g.ID = l.ID;
  g.Valid = l.Valid;
  g.Name = l.Name;
  const ScanSettings& s = l.ScanSet;
  g.ScanSet.Scn_Mode = s.Scn_Mode;
  g.ScanSet.Scn_PriorityCh = s.Scn_PriorityCh;
  g.ScanSet.Scn_PriorityCH1 = s.Scn_PriorityCH1;
  g.ScanSet.Scn_PriorityCH2 = s.Scn_PriorityCH2;
  g.ScanSet.Scn_RevertCh = s.Scn_RevertCh;
  // The scan timings are this model's own, not the bytes that close its settings block.
  g.ScanSet.Scn_LookBackTimeA = s.Scn_LookBackTimeA;
  g.ScanSet.Scn_LookBackTimeB = s.Scn_LookBackTimeB;
  g.ScanSet.Scn_DropoutDelay = s.Scn_DropoutDelay;
  g.ScanSet.Scn_DwellTime = s.Scn_DwellTime;
  g.CH_Count = l.CH_Count;
  g.Zone_Index = l.Zone_Index;
  g.CH_Index = l.CH_Index;
  return g;
}

G606HT_Tone5Data MakeG606HTTone5(const Tone5Data& t) {
  G606HT_Tone5Data g{};
  g.Ptt_ID = t.Ptt_ID;
  g.UncodeAck = t.UncodeAck;
  g.UncodeToneSet = t.UncodeToneSet;
  g.UncodeToneCount = t.UncodeToneCount;
  g.UncodeToneLong = t.UncodeToneLong;
  g.UncodeTones_Reserved = t.UncodeTones_Reserved;
  g.EncodeDelay = t.EncodeDelay;
  g.EndTM = t.EndTM;
  g.LockOutTM = t.LockOutTM;
  g.UncodeResetTime = t.UncodeResetTime;
  g.FirstDelay = t.FirstDelay;
  g.Beep = t.Beep;
  g.ANI_InterChar = t.ANI_InterChar;
  g.StopTimeCode = t.StopTimeCode;
  g.StopTime = t.StopTime;
  g.DecodeTime = t.DecodeTime;
  g.FirstDelayAfterStop = t.FirstDelayAfterStop;
  g.UncodeTones2 = t.UncodeTones2;
  for (std::size_t i = 0; i < g.Tone5Infomation2.size(); ++i) {
    const Tone5Infomation2& from = t.Tone5Infomation2[i];
    Tone5Infomation2& to = g.Tone5Infomation2[i];
    to.CodeType = from.CodeType;
    to.UncodeAck = from.UncodeAck;
    to.ToneCount = from.ToneCount;
    to.Tones = from.Tones;
    to.ToneShow = from.ToneShow;
  }
  // The codes carry their tones; their ID, Valid, ToneSet and ToneLong are 0 in the file.
  const auto code = [](const Tone5Info& from) {
    Tone5Info to{};
    to.CodeType = from.CodeType;
    to.ToneCount = from.ToneCount;
    to.Tones = from.Tones;
    to.ToneShow = from.ToneShow;
    return to;
  };
  g.Tone5InfoStart = code(t.Tone5InfoStart);
  g.Tone5InfoEnd = code(t.Tone5InfoEnd);
  for (std::size_t i = 0; i < g.Tone5Info.size(); ++i) g.Tone5Info[i] = code(t.Tone5Info[i]);
  g.CurTone5DefineTS = t.CurTone5DefineTS;
  return g;
}

DTMFData MakeG606HTDTMF(const DTMFData& d) {
  DTMFData g = d;
  g.Reserved = {};
  return g;
}

Tone2Data MakeG606HTTone2(const Tone2Data& t) {
  Tone2Data g = t;
  g.Reserved = {};
  for (tone2inf& c : g.tone2inf) c.Reserved = {};
  return g;
}

G606HT_Option MakeG606HTOption(const option& o) {
  G606HT_Option g{};
  g.Beep = o.Beep;
  g.DSP = o.DSP;
  g.KeyLock = o.KeyLock;
  g.AutoPowerOff = o.AutoPowerOff;
  g.TOT = o.TOT;
  g.Language = o.Language;
  g.StartDspSet = o.StartDspSet;
  g.Password = o.Password;
  g.Step = o.Step;
  g.SQL1 = o.SQL1;
  g.SQL2 = o.SQL2;
  g.ScanType = o.ScanType;
  g.MicLevel = o.MicLevel;
  for (int k = 0; k < kG606HTKeyFunctionCount; ++k) g.KeyFunction[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
  g.RMV1 = o.RMV1;
  g.RMV2 = o.RMV2;
  g.STE_Type = o.STE_Type;
  g.STE_Freq = o.STE_Freq;
  g.GroupTalkHold = o.GroupTalkHold;
  g.PersonTalkHold = o.PersonTalkHold;
  g.PreWave = o.PreWave;
  g.Preamble = o.Preamble;
  g.Work_FMCH = o.Work_FMCH;
  g.FM_VFO = o.FM_VFO;
  g.Work_Zone1 = o.Work_Zone1;
  g.Work_Zone2 = o.Work_Zone2;
  g.FM_En = o.FM_En;
  g.Record_En = o.Record_En;
  g.MonType = o.MonType;
  g.Lightness = o.Lightness;
  g.AutoBKLightTime = o.AutoBKLightTime;
  g.Gps = o.Gps;
  g.MsgRing = o.MsgRing;
  g.FreqDis = o.FreqDis;
  g.FmMon = o.FmMon;
  g.MainState = o.MainState;
  g.SubMode = o.SubMode;
  g.TBST = o.TBST;
  g.CallRing = o.CallRing;
  g.TmZone = o.TmZone;
  g.TalkTips = o.TalkTips;
  g.OverVoice = o.OverVoice;
  g.Start_Char = o.Start_Char;
  SetText(g.Reserved_Char, "  ");
  g.Password_Char = o.Password_Char;
  g.SqOnVoice = o.SqOnVoice;
  g.IdleWait = o.IdleWait;
  g.MissCallFilter = o.MissCallFilter;
  g.Boot_Sound = o.Boot_Sound;
  g.TalkOverPoint = o.TalkOverPoint;
  g.MaxVol = o.MaxVol;
  g.DigiStunKillEn = o.DigiStunKillEn;
  g.RemoteMoniEn = o.RemoteMoniEn;
  g.GpsReplyEn = o.GpsReplyEn;
  g.ContactOutSetEn = 1;
  g.Start_Char2 = o.Start_Char2;
  g.PfLongTime = o.PfLongTime;
  g.VolNoteEn = o.VolNoteEn;
  g.AutoRepeater = o.AutoRepeater;
  g.DigiMoni = o.DigiMoni;
  g.AprsTxFreq = kDcfAprsTxFreq;
  g.DateDisKind = o.DateDisKind;
  g.VfoScanFreq = {o.VfoScanFreq0, o.VfoScanFreq1, o.VfoScanFreq2, o.VfoScanFreq3};
  g.UhfAutoRep = o.UhfAutoRep;
  g.VhfAutoRep = o.VhfAutoRep;
  g.CurTalkPathHold = o.CurTalkPathHold;
  g.PriZoneA = o.PriZoneA;
  g.PriZoneB = o.PriZoneB;
  g.EnSoundEffect = o.EnSoundEffect;
  g.DigiMoniCc = o.DigiMoniCc;
  g.DigiMoniId = o.DigiMoniId;
  g.DigiMoniSlot = o.DigiMoniSlot;
  g.LastCallDis = o.LastCallDis;
  g.GpsTextUsed = o.GpsTextUsed;
  g.RecordDelay = o.RecordDelay;
  g.CallModeDisKind = o.CallModeDisKind;
  g.MeasurePeriod = o.MeasurePeriod;
  g.MenuDisWorkContact = o.MenuDisWorkContact;
  g.Scan_Pri_Current = o.Scan_Pri_Current;
  g.GroupCallS_Ext = o.GroupCallS_Ext;
  g.Contact_Compression = o.Contact_Compression;
  g.RX_Contact_Compression = o.RX_Contact_Compression;
  g.File_Optimization = o.File_Optimization;
  return g;
}

G606HT_Alert MakeG606HTAlert(const alert_Information& a) {
  G606HT_Alert g{};
  g.AnaKind = a.AnaKind;
  g.ToneType = a.ToneType;
  g.Tone_ID = a.Tone_ID;
  g.Time = a.Time;
  g.Tx_Time = a.Tx_Time;
  g.Rx_Time = a.Rx_Time;
  g.AnaChan = a.AnaChan;
  g.Set1 = a.Set1;
  g.Cycle = a.Cycle;
  g.DigiKind = a.DigiKind;
  g.DigiChan = a.DigiChan;
  g.Digi_Time = a.Digi_Time;
  g.Digi_Tx_Time = a.Digi_Tx_Time;
  g.Digi_Rx_Time = a.Digi_Rx_Time;
  g.Digi_Set = a.Digi_Set;
  g.Digi_Cycle = a.Digi_Cycle;
  g.AloneTime = a.AloneTime;
  g.AloneProTime = a.AloneProTime;
  g.AloneAck = a.AloneAck;
  g.DigiAlarmRevEn = a.DigiAlarmRevEn;
  const Contacts& c = a.AlarmContact;
  Contacts& to = g.AlarmContact;
  to.ID = c.ID;
  to.Valid = c.Valid;
  to.Call_Type = c.Call_Type;
  to.Name = c.Name;
  to.City = c.City;
  to.Code = c.Code;
  to.Ring = c.Ring;
  to.CallSign = c.CallSign;
  to.Prov = c.Prov;
  to.Country = c.Country;
  to.Remarks = c.Remarks;
  to.MyFriend = c.MyFriend;
  g.SMS_Str = a.SMS_Str;
  g.D_Stun_Str = a.D_Stun_Str;
  g.D_Kill_Str = a.D_Kill_Str;
  g.D_Awake_Str = a.D_Awake_Str;
  return g;
}

G606HT_OneKeyData MakeG606HTOneKey(const OneKeyData& k) {
  G606HT_OneKeyData g{};
  g.QiuckCall = k.QiuckCall;
  g.StatusInformation = k.StatusInformation;
  // Hot keys beyond the 18 of the other model are not carried.
  std::copy_n(k.OneKeys.begin(), g.OneKeys.size(), g.OneKeys.begin());
  return g;
}

G606HT_Aprs MakeG606HTAprs(const APRS_Information& a) {
  G606HT_Aprs g{};
  g.AprsTxSpace = a.AprsTxSpace;
  g.AprsFixTime = a.AprsFixTime;
  g.FixPoinsion = a.FixPoinsion;
  g.LatiDegree = a.LatiDegree;
  g.LatiMinInt = a.LatiMinInt;
  g.LatiMinMark = a.LatiMinMark;
  g.LatiKind = a.LatiKind;
  g.LongtiDegree = a.LongtiDegree;
  g.LongtiMinInt = a.LongtiMinInt;
  g.LongtiMinMark = a.LongtiMinMark;
  g.LongtiKind = a.LongtiKind;
  g.AprsTxPower = a.AprsTxPower;
  g.DigiUpChan = a.DigiUpChan;
  g.DigiUpId = a.DigiUpId;
  g.DigiUpAttr = a.DigiUpAttr;
  g.DigiAprsSlot = kDcfDigiAprsSlot;
  return g;
}

G606HT_OptionalEx MakeG606HTOptionalEx(const Optional_Ex& x) {
  G606HT_OptionalEx g{};
  g.StartChUse = x.StartChUse;
  g.StartZone1 = x.StartZone1;
  g.StartZone2 = x.StartZone2;
  g.StartCurChan1 = x.StartCurChan1;
  g.StartCurChan2 = x.StartCurChan2;
  g.LastHeardChanSet = x.LastHeardChanSet;
  return g;
}

G606HT_ToneTip MakeG606HTToneTip(const Opt_ToneTip& t) { return G606HT_ToneTip{t.S, t.E, t.O}; }

DcfHeader MakeG606HTHeader(const Codeplug& cp, const std::string& edition) {
  DcfHeader h{};
  SetText(h.Model, "G606HTE ");
  h.Band = Model().CurBandCode;
  SetText(h.Version, "V102");
  const RadioData& r = cp.RadioData;
  h.Tone5Data = MakeG606HTTone5(r.Tone5Data);
  h.DTMFData = MakeG606HTDTMF(r.DTMFData);
  h.Tone2Data = MakeG606HTTone2(r.Tone2Data);
  h.option = MakeG606HTOption(r.option);
  h.alert_Information = MakeG606HTAlert(r.alert_Information);
  h.OneKeyData = MakeG606HTOneKey(r.OneKeyData);
  const std::uint8_t packed = edition == kPackedContactEdition ? 1 : 0;
  G606HT_Option& o = h.option;
  o.Scan_Pri_Current = 1;
  o.GroupCallS_Ext = 1;
  o.Contact_Compression = packed;
  o.RX_Contact_Compression = packed;
  o.File_Optimization = 1;
  return h;
}

std::vector<std::uint8_t> BuildDcfFile(const Codeplug& cp, const DcfHeader& header) {
  DcfWriter w;
  w.Put(header);
  CountOptimizedTables(cp);
  w.Put(TableCounts());
  w.Used(cp.Channels, MakeG606HTChannel);
  w.Used(cp.SelfCode, MakeG606HTSelfCode);
  w.Used(cp.Zones, MakeG606HTZone);
  w.Used(cp.ScanLists, MakeG606HTScanList);
  w.Used(cp.CBs);
  ContactList(w, cp.Contacts, header.option.Contact_Compression == 1);
  ContactList(w, cp.DigitContacts, header.option.RX_Contact_Compression == 1);
  w.Used(cp.SpareTable1);
  w.Used(cp.SpareTable2);
  w.Used(cp.SpareTable3);
  w.Used(cp.SmsBox1);
  w.Used(cp.SmsBox2);
  w.Used(cp.SmsBox3);
  w.Used(cp.PreSMS);
  w.Used(cp.FmChannels);
  w.Used(cp.SpareRecords);
  for (std::size_t i = 0; i < cp.SpareRecords.size(); ++i) {
    if (cp.SpareRecords[i].Valid <= 0) continue;
    if (!PutVarBlob(w.Out(), cp.SpareBlobs[i])) throw std::length_error("spare record too long for the file");
  }
  w.Used(cp.GCallList);
  for (const emg_codes& c : cp.EMGCodes) w.Put(c);
  for (double f : cp.AutoRepFreqs) w.Put(f);
  for (const Tone2_Decode& d : cp.Tone2Decodes) w.Put(d);
  w.Put(MakeG606HTToneTip(cp.ToneTip));
  w.Put(cp.GpsExampleText);
  // Friends by their position in the whole digital contact list.
  const std::vector<std::int32_t> marks = FriendMarkIndexes(cp);
  w.Long(static_cast<std::int32_t>(marks.size()));
  for (std::int32_t p : marks) w.Long(p);
  const ModelIdentity& m = Model();
  w.Put(m.BandRxLow[1]);
  w.Put(m.BandRxHigh[1]);
  w.Put(m.BandRxLow[0]);
  w.Put(m.BandRxHigh[0]);
  for (std::size_t i = 0; i < 3; ++i) w.Put(cp.AutoRepFreqs[i]);
  w.Put(MakeG606HTAprs(cp.Aprs));
  w.Put(MakeG606HTOptionalEx(cp.OptionalEx));
  return std::move(w.Out());
}

bool ExportDcfFile(const std::filesystem::path& path) {
  MsgBox(GetLangText(kDcfNoticeText));
  DcfHeader header{};
  try {
    header = MakeG606HTHeader(Live(), Settings().EditionName);
  } catch (const std::exception&) {
    MsgBox(kDcfHeaderError);
    return false;
  }
  bool written = false;
  int error = 0;
  try {
    written = !path.empty() && WriteFileAtomic(path, BuildDcfFile(Live(), header), true);
    if (!written) error = errno;
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    // A file that could not be written is named with the reason.
    MsgBox(error != 0 ? WriteFailureText(path, error) : GetLangText(kFileErrorText));
    return false;
  }
  MsgBox(kDcfExportOk);
  return true;
}

}  // namespace tz
