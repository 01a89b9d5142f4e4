#include "tests/files/stream_builder.h"

#include <cmath>
#include <utility>

#include "core/fields.h"
#include "files/field_stream.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz::test {

void StreamBytes::Unsigned(std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void StreamBytes::U8(std::int64_t v) { bytes.push_back(v < 0 ? 0 : static_cast<std::uint8_t>(v & 0xFF)); }
void StreamBytes::U16(std::int64_t v) { Unsigned(static_cast<std::uint64_t>(v), 2); }
void StreamBytes::U24(std::int64_t v) { Unsigned(static_cast<std::uint64_t>(v), 3); }
void StreamBytes::U32(std::int64_t v) { Unsigned(static_cast<std::uint64_t>(v), 4); }
void StreamBytes::S16(std::int64_t v) { Unsigned(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2); }
void StreamBytes::Dec(double v, int k, int n) {
  Unsigned(static_cast<std::uint64_t>(RoundHalfEven(v * std::pow(10.0, k))), n);
}
void StreamBytes::Fix(std::string_view text, int n) {
  for (int i = 0; i < n; ++i) bytes.push_back(i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : 0);
}
void StreamBytes::Txt(std::string_view text, int m) {
  const int n = std::min<int>(static_cast<int>(text.size()), m);
  bytes.insert(bytes.end(), text.begin(), text.begin() + n);
  if (n < m) bytes.push_back(0);
}
void StreamBytes::Raw(std::span<const std::uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); }

namespace {

// The 7-bit characters of one text, least significant bit first, ended by a 0 character.
class SevenBitPacker {
 public:
  explicit SevenBitPacker(std::vector<std::uint8_t>& out) : out_(out) {}
  void Text(std::string_view text) {
    for (char ch : text) Char(static_cast<unsigned char>(ch) & 0x7F);
    Char(0);
  }
  void Finish() { bits_ = 0; }

 private:
  void Char(unsigned c) {
    for (int k = 0; k < 7; ++k) {
      if (bits_ == 0) out_.push_back(0);
      if (c & (1u << k)) out_.back() = static_cast<std::uint8_t>(out_.back() | (1u << bits_));
      bits_ = (bits_ + 1) % 8;
    }
  }
  std::vector<std::uint8_t>& out_;
  int bits_ = 0;
};

void Head(StreamBytes& b, const RadioData& rd, int softEnglish) {
  b.Fix(rd.Model.View().Bytes(), 8);
  b.U16(rd.Band);
  b.Fix(rd.Version.View().Bytes(), 4);
  b.U8(softEnglish);
  const Tone5Data& t = rd.Tone5Data;
  b.U8(t.UncodeAck);
  b.U8(t.UncodeToneSet);
  b.U8(t.UncodeToneCount);
  b.U8(t.UncodeToneLong);
  b.Txt(t.UncodeTones2.View().Bytes(), 7);
  b.U8(t.EncodeDelay);
  b.U8(t.EndTM);
  b.U8(t.LockOutTM);
  b.U8(t.UncodeResetTime);
  b.U8(t.FirstDelay);
  b.U8(t.Beep);
  b.U8(t.ANI_InterChar);
  b.U8(t.StopTimeCode);
  b.U8(t.StopTime);
  b.U8(t.DecodeTime);
  b.U8(t.FirstDelayAfterStop);
}

void FiveTone(StreamBytes& b, const Tone5Data& t, int version) {
  std::vector<int> info;
  for (int j = 1; j <= 16; ++j) {
    const Tone5Infomation2& c = t.Tone5Infomation2[j - 1];
    if (c.CodeType || c.UncodeAck || c.ToneCount || !c.Tones.Text().empty() || !c.ToneShow.Text().empty())
      info.push_back(j);
  }
  b.U8(static_cast<int>(info.size()));
  for (int j : info) {
    const Tone5Infomation2& c = t.Tone5Infomation2[j - 1];
    b.U8(j);
    b.U8(c.CodeType);
    b.U8(c.UncodeAck);
    b.U8(c.ToneCount);
    b.Txt(c.Tones.View().Bytes(), 13);
    b.Txt(c.ToneShow.View().Bytes(), 16);
  }
  for (const Tone5Info* c : {&t.Tone5InfoStart, &t.Tone5InfoEnd}) {
    b.U8(c->ToneCount);
    if (c->ToneCount == 0) continue;
    b.Txt(c->Tones.View().Bytes(), 40);
    b.U8(c->ToneSet);
    b.U8(c->ToneLong);
  }
  int used = 0;
  for (const Tone5Info& c : t.Tone5Info) used += c.Valid > 0;
  b.U8(used);
  for (int j = 1; j <= 100; ++j) {
    const Tone5Info& c = t.Tone5Info[j - 1];
    if (c.Valid <= 0) continue;
    b.U8(j);
    b.U8(c.CodeType);
    b.U8(c.ToneSet);
    b.U8(c.ToneCount);
    b.U8(c.ToneLong);
    b.Txt(c.Tones.View().Bytes(), 40);
    b.Txt(c.ToneShow.View().Bytes(), 8);
  }
  if (version > 1028) b.U8(t.DecodeOptionMask);
  if (version > 1044) b.U8(t.DecodeOptionFlag);
}

void Dtmf(StreamBytes& b, const DTMFData& d) {
  int used = 0;
  for (const DTMFCodeEntry& c : d.DTMFEncInfo) used += c.Length > 0;
  b.U8(used);
  for (int i = 0; i < 16; ++i) {
    if (d.DTMFEncInfo[i].Length <= 0) continue;
    b.U8(i);
    b.U8(d.DTMFEncInfo[i].Length);
    b.Txt(d.DTMFEncInfo[i].Code.View().Bytes(), 16);
  }
  for (const DTMFCodeEntry* c : {&d.DTMFEncStart, &d.DTMFEncEnd, &d.DTMFKill, &d.DTMFStun}) {
    b.U8(c->Length);
    if (c->Length > 0) b.Txt(c->Code.View().Bytes(), 16);
  }
  for (std::int16_t v : {d.InterCode, d.GroupCode, d.UncodeAck, d.DTMF_TM, d.EncodeDelay, d.DTMF_DECTM}) b.U8(v);
  b.Fix(d.DTMFID.View().Bytes(), 3);
  for (std::int16_t v : {d.DTMF_Beep, d.DTMF_ENDTM, d.DTMF_LOCKOUTTM, d.DTMFSpeed, d.PTTID, d.D_Code}) b.U8(v);
}

void TwoTone(StreamBytes& b, const Tone2Data& t) {
  for (std::uint8_t v : {t.Tone1, t.Tone2, t.LongTone, t.Interval, t.ResetTime, t.Beep}) b.U8(v);
  int used = 0;
  for (const tone2inf& c : t.tone2inf) used += c.Valid > 0;
  b.U8(used);
  for (int j = 1; j <= 24; ++j) {
    const tone2inf& c = t.tone2inf[j - 1];
    if (c.Valid <= 0) continue;
    b.U8(j);
    b.Dec(c.FirstTone, 1, 2);
    b.Dec(c.SecondTone, 1, 2);
    b.Txt(c.ToneShow.View().Bytes(), 8);
  }
}

void Options(StreamBytes& b, const option& o) {
  for (std::int16_t v : {o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password,
                         o.Step, o.SQL1, o.SQL2, o.ScanType, o.MicLevel})
    b.U8(v);
  for (std::uint8_t k : o.PfKey) b.U8(k);
  for (std::int16_t v : {o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold, o.PersonTalkHold, o.PreWave,
                         o.Preamble, o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2, o.FM_En, o.Record_En,
                         o.MonType, o.Lightness, o.AutoBKLightTime, o.Gps, o.MsgRing, o.FreqDis, o.FmMon,
                         o.MainState, o.SubMode, o.TBST, o.CallRing, o.TmZone, o.TalkTips, o.OverVoice})
    b.U8(v);
  b.Txt(o.Start_Char.View().Bytes(), 14);
  b.Txt(o.Password_Char.View().Bytes(), 8);
  for (std::int16_t v : {o.SqOnVoice, o.IdleWait, o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint, o.MaxVol})
    b.U8(v);
  for (std::uint8_t v : {o.DigiStunKillEn, o.RemoteMoniEn, o.GpsReplyEn}) b.U8(v);
  b.Txt(o.Start_Char2.View().Bytes(), 14);
  for (std::uint8_t v : {o.PfLongTime, o.VolNoteEn, o.AutoRepeater, o.DigiMoni, o.AnaHoldTime, o.DateDisKind})
    b.U8(v);
  for (float f : {o.VfoScanFreq0, o.VfoScanFreq1, o.VfoScanFreq2, o.VfoScanFreq3}) b.Dec(static_cast<double>(f), 5, 4);
  for (std::uint8_t v :
       {o.UhfAutoRep, o.VhfAutoRep, o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.EnSoundEffect, o.DigiMoniCc,
        o.DigiMoniId, o.DigiMoniSlot, o.LastCallDis, o.GpsTextUsed, o.RecordDelay, o.CallModeDisKind, o.BlueToothOn,
        o.MicInBlueTooth, o.SpkInBlueTooth, o.WtRecordNote, o.MeasurePeriod, o.BhtMicGain, o.BhtSpkGain,
        o.ChanNumDisKind, o.MenuDisWorkContact, o.WanderPerod, o.Ext_Opt1, o.WanderEffectWait, o.Ext_Opt2})
    b.U8(v);
}

void AlertAndKeys(StreamBytes& b, const RadioData& rd) {
  const alert_Information& a = rd.alert_Information;
  for (std::int16_t v : {a.AnaKind, a.ToneType, a.Tone_ID, a.Time, a.Tx_Time, a.Rx_Time}) b.U8(v);
  b.U16(a.AnaChan);
  for (std::int16_t v : {a.Set1, a.Cycle, a.DigiKind}) b.U8(v);
  b.U16(a.DigiChan);
  for (std::int16_t v : {a.Digi_Time, a.Digi_Tx_Time, a.Digi_Rx_Time, a.Digi_Set, a.Digi_Cycle, a.AloneTime,
                         a.AloneProTime, a.AloneAck, a.DigiAlarmRevEn})
    b.U8(v);
  b.U8(a.AlarmContact.Call_Type);
  b.U32(a.AlarmContact.Code);

  const OneKeyData& k = rd.OneKeyData;
  for (const QuickCallEntry& q : k.QiuckCall) {
    b.U8(q.Kind);
    if (q.Kind > 0) b.U16(q.Call_ID);
  }
  int used = 0;
  for (const StatusTextEntry& s : k.StatusInformation) used += s.Valid > 0;
  b.U8(used);
  for (int i = 0; i < 32; ++i) {
    if (k.StatusInformation[i].Valid <= 0) continue;
    b.U8(i);
    b.Txt(k.StatusInformation[i].Content.View().Bytes(), 32);
  }
  std::vector<int> keys;
  for (int i = 0; i < 24; ++i) {
    const OneKeyEntry& e = k.OneKeys[i];
    if (e.Kind != 1 || e.MenuType != i % 13 + 1 || e.CallAttr != 1 || e.CallList != 0 || e.CallKind != 0 ||
        e.Content_ID != 0)
      keys.push_back(i);
  }
  b.U8(static_cast<int>(keys.size()));
  for (int i : keys) {
    const OneKeyEntry& e = k.OneKeys[i];
    b.U8(i);
    b.U8(e.Kind);
    b.U8(e.MenuType);
    b.U8(e.CallAttr);
    b.U16(e.CallList);
    b.U8(e.CallKind);
    b.U8(e.Content_ID);
  }
}

void Channels(StreamBytes& b, const Codeplug& cp, int version) {
  int used = 0;
  for (const ChannelData& c : cp.Channels) used += c.Valid > 0;
  b.U16(used);
  for (int i = 0; i < kChannelCount; ++i) {
    const ChannelData& c = cp.Channels[i];
    if (c.Valid <= 0) continue;
    b.U16(i);
    b.Dec(c.RX_Fre, 5, 4);
    b.U8(c.Dup);
    b.Dec(c.Offset_Fre, 5, 4);
    for (std::int16_t v : {c.Type, c.Power, c.WN, c.Invert, c.OVIE, c.OacsuSet, c.TalkAround, c.Dec_Type, c.Dec_CTCSS})
      b.U8(v);
    b.U16(c.Dec_DCS);
    b.U8(c.Enc_Type);
    b.U8(c.Enc_CTCSS);
    b.U16(c.Enc_DCS);
    b.U16(c.Define_CTCSS);
    b.U16(c.Call_ID);
    for (std::int16_t v : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                           c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                           c.EMG_Kind})
      b.U8(v);
    b.Txt(c.Name.View().Bytes(), 16);
    b.U8(c.R2ToneDecGroup);
    b.U8(c.link_measure);
    b.U8(c.simplex);
    b.U8(c.AprsUpDate);
    b.U8(c.DigiAprsUpDate);
    b.U8(c.AprsUpKind);
    b.U8(c.DigiAprsUpNum);
    b.S16(c.Offset_Fre_Ex);
    b.U8(c.CurRoamZone);
    b.U8(c.Response);
    // Later versions: each group appears from the version after its gate.
    const struct {
      int gate;
      std::uint8_t value;
    } gated[] = {{1002, c.DisturE},    {1002, c.DisturFreq},       {1002, c.closure},     {1002, c.dup_call},
                 {1002, c.tx_int},     {1003, c.roam_forbid},      {1012, c.set_tdma_item_en},
                 {1015, c.NormalEmgCode}, {1015, c.mul_emg},       {1015, c.random_emg},  {1020, c.msg_rec},
                 {1024, c.ExtFlag1},   {1026, c.ExtNumber1},       {1026, c.ExtNumber2},  {1036, c.ExtFlag2},
                 {1040, c.ChannelAlias}, {1041, c.ExtFlag3},       {1042, c.ExtFlag4},    {1042, c.ExtChoice8},
                 {1052, c.Arc4Key},    {1052, c.EncryptType}};
    for (const auto& g : gated)
      if (version > g.gate) b.U8(g.value);
  }
}

void RadioIdsZonesScansBook(StreamBytes& b, const Codeplug& cp, int version) {
  int used = 0;
  for (const SelfCodeData& s : cp.SelfCode) used += s.Valid > 0;
  b.U8(used);
  for (int i = 0; i < kSelfCodeCount; ++i) {
    if (cp.SelfCode[i].Valid <= 0) continue;
    b.U8(i);
    b.U24(cp.SelfCode[i].Code);
    b.Txt(cp.SelfCode[i].Name.View().Bytes(), 26);
  }

  used = 0;
  for (const zones& z : cp.Zones) used += z.Valid > 0;
  b.U8(used);
  for (int i = 0; i < kZoneCount; ++i) {
    const zones& z = cp.Zones[i];
    if (z.Valid <= 0) continue;
    b.U8(i);
    b.U8(z.CH_Count);
    for (int k = 0; k < z.CH_Count; ++k) b.U16(z.CH_Index[k]);
    b.U16(z.CurWorkCH);
    b.U16(z.CurWorkCH_Sub);
    b.Txt(z.ZoneName.View().Bytes(), 16);
  }
  if (version > 1040)
    for (const zones& z : cp.Zones)
      if (z.Valid > 0) b.U8(z.ZoneHide);

  used = 0;
  for (const ScanList& l : cp.ScanLists) used += l.Valid > 0;
  b.U8(used);
  for (int i = 0; i < kScanListCount; ++i) {
    const ScanList& l = cp.ScanLists[i];
    if (l.Valid <= 0) continue;
    const ScanSettings& s = l.ScanSet;
    b.U8(i);
    b.Txt(l.Name.View().Bytes(), 16);
    b.U8(s.Scn_Mode);
    b.U8(s.Scn_PriorityCh);
    b.U16(s.Scn_PriorityCH1);
    b.U16(s.Scn_PriorityCH2);
    for (std::uint8_t v : {s.Scn_RevertCh, s.Scn_LookBackTimeA, s.Scn_LookBackTimeB, s.Scn_DropoutDelay, s.Scn_DwellTime})
      b.U8(v);
    if (version > 1045)
      for (std::uint8_t v : {s.Scn_Time1, s.Scn_Time2, s.Scn_Seconds}) b.U8(v);
    b.U8(l.CH_Count);
    for (int k = 0; k < l.CH_Count; ++k) {
      b.U8(l.Zone_Index[k]);
      b.U16(l.CH_Index[k]);
    }
  }

  used = 0;
  for (const CommunicationUnit& u : cp.CBs) used += u.Valid > 0;
  b.U8(used);
  for (int i = 0; i < kCommunicationUnitCount; ++i) {
    const CommunicationUnit& u = cp.CBs[i];
    if (u.Valid <= 0) continue;
    b.U8(i);
    b.U8(u.Num);
    b.Fix(u.CallID.View().Bytes(), u.Num);
    b.Txt(u.CBName.View().Bytes(), 15);
  }
}

// The slots of `t` that may hold a record in use: the made ones, as every slot past them holds its
// fresh start, which is in use in no table (or the whole table where it is). A builder walks
// these, not all of a table of half a million contacts, which would make every slot.
template <class T, std::size_t N>
std::span<const T> MayBeInUse(const Table<T, N>& t) {
  if (t.FreshFrom() < N && FreshRecord<T>::At(t.FreshFrom()).Valid > 0) return {t.data(), N};
  return t.Head();
}

void ContactsAndFriends(StreamBytes& b, const Codeplug& cp, BuildOptions o) {
  const std::span<const Contacts> contacts = MayBeInUse(cp.Contacts);
  if (o.softEnglish == 1) {
    const auto block = PackedBlock(contacts);
    b.U24(static_cast<std::int64_t>(block.size()));
    b.Raw(block);
  } else {
    int used = 0;
    for (const Contacts& c : contacts) used += c.Valid > 0;
    b.U16(used);
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      const Contacts& c = contacts[i];
      if (c.Valid <= 0) continue;
      b.U16(static_cast<std::int64_t>(i));
      b.U8(c.Call_Type);
      b.U32(c.Code);
      b.U8(c.Ring);
      b.Txt(c.Name.View().Bytes(), 16);
      b.Txt(c.City.View().Bytes(), 15);
      b.Txt(c.CallSign.View().Bytes(), 8);
      b.Txt(c.Prov.View().Bytes(), 16);
      b.Txt(c.Country.View().Bytes(), 16);
      b.Txt(c.Remarks.View().Bytes(), 16);
    }
  }
  const std::span<const Contacts> digital = MayBeInUse(cp.DigitContacts);
  const auto block = PackedBlock(digital);
  if (o.version > 1034) b.U32(static_cast<std::int64_t>(block.size()));
  else b.U24(static_cast<std::int64_t>(block.size()));
  b.Raw(block);
  std::vector<int> friends;
  for (int i = 0; i < static_cast<int>(digital.size()); ++i)
    if (digital[i].Valid > 0 && digital[i].Call_Type == 0 && digital[i].MyFriend != 0) friends.push_back(i);
  b.U16(static_cast<std::int64_t>(friends.size()));
  for (int i : friends) b.U24(i);
}


// ---- Sections 14 to 18 ----------------------------------------------------------------

void ShortLists(StreamBytes& b, const Codeplug& cp) {
  std::vector<int> used;
  for (int i = 0; i < kSmsCount; ++i)
    if (cp.PreSMS[i].Valid > 0) used.push_back(i);
  b.U8(static_cast<int>(used.size()));
  for (int i : used) {
    b.U8(i);
    b.Txt(cp.PreSMS[i].Context.View().Bytes(), 200);
  }

  used.clear();
  for (int i = 0; i < kFmChannelCount; ++i)
    if (cp.FmChannels[i].Valid > 0) used.push_back(i);
  b.U8(static_cast<int>(used.size()));
  for (int i : used) {
    b.U8(i);
    b.U8(cp.FmChannels[i].Scan);
    b.Dec(cp.FmChannels[i].RxFre, 2, 2);
  }

  used.clear();
  for (int i = 0; i < kGroupListCount; ++i)
    if (cp.GCallList[i].Valid > 0) used.push_back(i);
  b.U8(static_cast<int>(used.size()));
  for (int i : used) {
    const GroupCallS_64& g = cp.GCallList[i];
    b.U8(i);
    b.Txt(g.G_Name.View().Bytes(), 35);
    b.U8(g.G_Count);
    for (int k = 0; k < g.G_Count; ++k) b.U16(g.G_Call[k]);
  }

  used.clear();
  for (int i = 0; i < kEmgCodeCount; ++i)
    if (cp.EMGCodes[i].Code_N != 0xFFFF || cp.EMGCodes[i].Code_E != 0xFFFF) used.push_back(i);
  b.U8(static_cast<int>(used.size()));
  for (int i : used) {
    b.U8(i);
    b.U16(cp.EMGCodes[i].Code_N);
    b.U16(cp.EMGCodes[i].Code_E);
  }

  used.clear();
  for (int i = 0; i < kAutoRepFreqCount; ++i)
    if (cp.AutoRepFreqs[i] >= 0.001) used.push_back(i);
  b.U8(static_cast<int>(used.size()));
  for (int i : used) {
    b.U8(i);
    b.Dec(cp.AutoRepFreqs[i], 5, 3);
  }

  used.clear();
  for (int i = 0; i < kTone2DecodeCount; ++i)
    if (cp.Tone2Decodes[i].Valid > 0) used.push_back(i);
  b.U8(static_cast<int>(used.size()));
  for (int i : used) {
    const Tone2_Decode& d = cp.Tone2Decodes[i];
    b.U8(i);
    b.Dec(d.FirstTone, 1, 2);
    b.Dec(d.SecondTone, 1, 2);
    b.U8(d.Decode_ACK);
    b.Txt(d.ToneShow.View().Bytes(), 16);
  }
}

void TonesAprsRoaming(StreamBytes& b, const Codeplug& cp, int version) {
  const Opt_ToneTip& t = cp.ToneTip;
  for (const ToneTipGroup* g : {&t.S, &t.E, &t.O, &t.Group4, &t.Group5}) {
    if ((g == &t.Group4 || g == &t.Group5) && version <= 1050) continue;
    for (const ToneTipEntry& e : *g) {
      b.U16(e.Freq);
      b.U16(e.Time);
    }
  }
  b.Txt(cp.GpsExampleText.View().Bytes(), 32);

  const APRS_Information& a = cp.Aprs;
  b.U8(a.AprsUpDate);
  b.Dec(a.AprsTxFreq, 5, 4);
  for (std::int16_t v : {a.AprsTxDelay, a.AprsTxCdt, a.AprsCtc}) b.U8(v);
  b.U16(a.AprsDcs);
  for (std::int16_t v : {a.AprsTxSpace, a.AprsFixTime, a.AprsBeep, a.FixPoinsion, a.LatiDegree, a.LatiMinInt,
                         a.LatiMinMark, a.LatiKind, a.LongtiDegree, a.LongtiMinInt, a.LongtiMinMark, a.LongtiKind})
    b.U8(v);
  b.Txt(a.DestAdd.View().Bytes(), 6);
  b.U8(a.DestId);
  b.Txt(a.SourceAdd.View().Bytes(), 6);
  b.U8(a.SourceId);
  b.Txt(a.GateAdd.View().Bytes(), 20);
  b.Fix(a.GpsTable.View().Bytes(), 1);
  b.Fix(a.GpsIcon.View().Bytes(), 1);
  b.Txt(a.AprsTxText.View().Bytes(), 60);
  b.U8(a.AprsTxPower);
  b.U8(a.AprsPrewave);

  std::vector<int> used;
  for (int i = 0; i < kRoamChannelCount; ++i)
    if (cp.RoamChannels[i].Valid > 0) used.push_back(i);
  b.U16(static_cast<int>(used.size()));
  for (int i : used) {
    const Wander_Channel& c = cp.RoamChannels[i];
    b.U16(i);
    b.Dec(c.RX_Freq, 5, 4);
    b.Dec(c.TX_Freq, 5, 4);
    b.U8(c.CC);
    b.U8(c.Slot);
    b.Txt(c.WCName.View().Bytes(), 16);
  }
  used.clear();
  for (int i = 0; i < kRoamZoneCount; ++i)
    if (cp.RoamZones[i].Valid > 0) used.push_back(i);
  b.U16(static_cast<int>(used.size()));
  for (int i : used) {
    const Cur_RomaZones& z = cp.RoamZones[i];
    b.U16(i);
    b.Txt(z.Name.View().Bytes(), 16);
    b.U8(z.RomaCH_Count);
    for (int k = 0; k < z.RomaCH_Count; ++k) b.U8(z.RomaCH_Index[k]);
  }

  b.U8(a.AprsUpKind);
  b.U8(a.DigiAprsUpDate);
  b.U8(a.DigiUpNum);
  b.U8(a.DigiUpAttr);
  b.U24(a.DigiUpId);
  for (std::int16_t c : a.DigiUpChan) b.U16(c);
  b.U8(a.AprsRoamSet);
  for (std::uint8_t s : a.DigiAprsSlot) b.U8(s);
  b.U8(a.AprsBsEnWait);
  if (version > 1013) {
    for (std::int32_t id : a.DigiUpId1) b.U32(id);
    for (std::uint8_t at : a.DigiUpAttr1) b.U8(at);
  }
  if (version > 1029) {
    b.U8(a.AprsSet316);
    for (const AprsCallEntry& e : a.AprsCallFilter) {
      b.U8(e.CallEn);
      b.Fix(e.CallSign.View().Bytes(), 6);
    }
  }
  if (version > 1030) {
    for (const AprsCallEntry& e : a.AprsCallFilter) b.U8(e.CallSsid);
    b.Fix(a.GateAddEx.View().Bytes(), 36);
  }
  if (version > 1032) {
    b.U8(a.AprsSet902);
    b.U32(a.FixAltitude);
  }
  if (version > 1035)
    for (std::uint8_t v : {a.FilterPosition, a.FilterMicE, a.FilterObject, a.FilterItem, a.FilterMessage, a.FilterWx,
                           a.FilterNmea, a.FilterStatus, a.FilterOther})
      b.U8(v);
  if (version > 1037) b.U8(a.AprsSet917);
  if (version > 1038) b.U8(a.AprsSet918);
  if (version > 1042)
    for (double f : a.AprsFreq) b.Dec(f, 5, 4);
  if (version > 1047) b.U8(a.AprsSet919);
}

void ExtendedAndKeys(StreamBytes& b, const Codeplug& cp, int version) {
  const Optional_Ex& x = cp.OptionalEx;
  b.U8(x.AutoRepeaterB);
  for (double f : {x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3}) b.Dec(f, 5, 4);
  for (std::uint8_t v : {x.BookOwnId, x.StartChUse, x.StartZone1, x.StartZone2, x.StartCurChan1, x.StartCurChan2,
                         x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait, x.DiviDisEn,
                         x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn,
                         x.CurRoamZone})
    b.U8(v);
  const struct {
    int gate;
    std::uint8_t value;
  } gated[] = {{1000, x.OutNoteTimes},    {1000, x.TimeTotForbid},   {1000, x.VOX},          {1000, x.VoxDelay},
               {1004, x.BhtHoldTime},     {1006, x.HandSpkPath},     {1007, x.CallSignRedDis}, {1007, x.DisUnitSet},
               {1008, x.BhtPttHold},      {1008, x.PttSleepTime},    {1008, x.FanCtrl},      {1008, x.CurWxChan},
               {1009, x.GpsMode},         {1010, x.DialGroupHold},   {1010, x.DialPrivateHold},
               {1011, x.KeyPushS},        {1011, x.KeyPushL},        {1014, x.ChanNameColourB},
               {1014, x.WorkCharDisColour}, {1015, x.DigiEmgKind},   {1016, x.comVersion},   {1017, x.bkpic},
               {1018, x.TotPreEn},        {1019, x.BhtHoldDelay},    {1021, x.SteTime}};
  for (const auto& g : gated)
    if (version > g.gate) b.U8(g.value);
  // The 44 bytes after SteTime, by their position in the record.
  const auto ex = [&](int n) {
    const std::vector<std::uint8_t> rec = PackRecord(x);
    return rec[PackedOffsetOf<Optional_Ex>("SteTime") + static_cast<std::size_t>(n)];
  };
  const struct {
    int first, last, gate;
  } exGates[] = {{1, 1, 1022},   {2, 4, 1023},   {5, 5, 1025},   {6, 7, 1027},   {8, 8, 1033},   {9, 13, 1036},
                 {14, 23, 1039}, {24, 24, 1040}, {25, 26, 1042}, {27, 28, 1043}, {29, 33, 1045}, {36, 36, 1046},
                 {35, 35, 1048}, {34, 34, 1048}, {37, 38, 1049}, {39, 39, 1051}, {40, 44, 1053}};
  for (const auto& g : exGates)
    if (version > g.gate)
      for (int n = g.first; n <= g.last; ++n) b.U8(ex(n));

  const Talk_Alias& ta = cp.TalkAlias;
  for (std::uint8_t v : {ta.SctTxTalkAliasEn, ta.SctTxTalkAliasKind, ta.SctRxTalkAliasDis, ta.SctTalkAliasForm})
    b.U8(v);
  b.Txt(ta.ExTxTalkAliasName.View().Bytes(), 27);
  if (version > 1001)
    for (std::uint8_t v : {ta.WxAlarm, ta.RepMode, ta.KeyVoice, ta.SpkMode, ta.GpsAntMode}) b.U8(v);

  if (version > 1004)
    for (const EMG_Code32s& k : cp.EMGCode32) {
      b.Fix(k.EMG_Key.View().Bytes(), version <= 1011 ? 32 : 64);
      b.U8(k.key_id);
      b.U8(k.aes_key_num);
    }

  if (version > 1027) {
    std::vector<int> used;
    for (int i = 0; i < kAmChannelCount; ++i)
      if (cp.AmChannels[i].Valid > 0) used.push_back(i);
    b.U8(static_cast<int>(used.size()));
    for (int i : used) {
      b.U8(i);
      b.U8(cp.AmChannels[i].Scan);
      if (version > 1031) b.Dec(cp.AmChannels[i].RxFre, 5, 4);
      else b.Dec(cp.AmChannels[i].RxFre, 2, 2);
    }
    if (version > 1031)
      for (int i : used) b.Fix(cp.AmChannels[i].Name.View().Bytes(), 16);
  }

  const int bars = version <= 1040 ? 0 : version <= 1044 ? 16 : 32;
  for (int i = 0; i < bars; ++i) {
    const ZoneBarData& z = cp.ZoneBars[i];
    for (int v : {int{z.Enable}, int{z.ZoneIndex}, int{z.LatDeg}, int{z.LatMin}, int{z.LatMinFrac}, int{z.LatNS},
                  int{z.LonDeg}, int{z.LonMin}, int{z.LonMinFrac}, int{z.LonEW}})
      b.U8(v);
    b.U16(z.Radius);
  }

  if (version > 1052)
    for (const Arc4KeyData& k : cp.Arc4Keys) {
      b.U8(k.KeyNum);
      b.Fix(k.KeyText.View().Bytes(), 10);
    }
}

// ---- Headerless files --------------------------------------------------------------------

template <class T>
void Put(StreamBytes& b, const T& r) {
  b.Raw(PackRecord(r));
}

// Every slot: past the made ones each as its fresh start, without making it.
template <class T, std::size_t N>
void PutAll(StreamBytes& b, const Table<T, N>& t) {
  for (const T& r : t.Head()) Put(b, r);
  for (std::size_t i = t.FreshFrom(); i < N; ++i) Put(b, FreshRecord<T>::At(i));
}

template <class T, std::size_t N>
int UsedCount(const Table<T, N>& t) {
  int n = 0;
  for (const T& r : MayBeInUse(t)) n += r.Valid > 0;
  return n;
}

template <class T, std::size_t N>
void PutUsed(StreamBytes& b, const Table<T, N>& t) {
  for (const T& r : MayBeInUse(t))
    if (r.Valid > 0) Put(b, r);
}

// A list kept by the file: dimensions, element count, lower bound, elements.
void PutBlob(StreamBytes& b, const SpareBlob& blob) {
  b.U16(blob.Valid);
  if (blob.Bytes.empty()) {
    b.U16(0);
    return;
  }
  b.U16(1);
  b.U32(static_cast<std::int64_t>(blob.Bytes.size()));
  b.U32(0);
  b.Raw(blob.Bytes);
}

// The old form: ID, Valid, a name of 20, the count and 14 members.
void PutOldGroupList(StreamBytes& b, const GroupCallS_64& g) {
  b.U16(g.ID);
  b.U16(g.Valid);
  b.Fix(g.G_Name.View().Bytes(), 20);
  b.U16(g.G_Count);
  for (int k = 0; k < 14; ++k) b.U32(g.G_Call[k] & 0xFFFFFFFF);
}

void PutPackedList(StreamBytes& b, std::span<const Contacts> list) {
  const auto block = PackedBlock(list);
  b.U32(static_cast<std::int64_t>(block.size()));
  b.Raw(block);
}

}  // namespace

std::vector<std::uint8_t> PackedContact(const Contacts& c) {
  std::vector<std::uint8_t> out = {
      static_cast<std::uint8_t>(c.Code), static_cast<std::uint8_t>(c.Code >> 8),
      static_cast<std::uint8_t>(c.Code >> 16), static_cast<std::uint8_t>(c.ID), static_cast<std::uint8_t>(c.ID >> 8),
      static_cast<std::uint8_t>(((c.ID >> 16) & 15) | ((c.Call_Type & 3) << 4) | ((c.Ring & 3) << 6))};
  SevenBitPacker p(out);
  p.Text(c.Name.View().Bytes());
  p.Text(c.City.View().Bytes());
  p.Text(c.CallSign.View().Bytes());
  p.Text(c.Prov.View().Bytes());
  p.Text(c.Country.View().Bytes());
  p.Text(c.Remarks.View().Bytes());
  return out;
}

std::vector<std::uint8_t> PackedBlock(std::span<const Contacts> list) {
  std::vector<std::uint8_t> out;
  for (const Contacts& c : list) {
    if (c.Valid <= 0) continue;
    const auto one = PackedContact(c);
    out.insert(out.end(), one.begin(), one.end());
  }
  out.push_back(0);
  return out;
}

std::vector<std::uint8_t> BuildSettingsAndLists(const Codeplug& cp, BuildOptions o) {
  StreamBytes b;
  Head(b, cp.RadioData, o.softEnglish);
  FiveTone(b, cp.RadioData.Tone5Data, o.version);
  Dtmf(b, cp.RadioData.DTMFData);
  TwoTone(b, cp.RadioData.Tone2Data);
  Options(b, cp.RadioData.option);
  AlertAndKeys(b, cp.RadioData);
  Channels(b, cp, o.version);
  RadioIdsZonesScansBook(b, cp, o.version);
  return std::move(b.bytes);
}

std::vector<std::uint8_t> BuildContactSections(const Codeplug& cp, BuildOptions o) {
  StreamBytes b;
  ContactsAndFriends(b, cp, o);
  return std::move(b.bytes);
}

std::vector<std::uint8_t> BuildTailSections(const Codeplug& cp, BuildOptions o) {
  StreamBytes b;
  ShortLists(b, cp);
  TonesAprsRoaming(b, cp, o.version);
  ExtendedAndKeys(b, cp, o.version);
  return std::move(b.bytes);
}

std::vector<std::uint8_t> BuildStream(const Codeplug& cp, BuildOptions o) {
  std::vector<std::uint8_t> bytes = BuildSettingsAndLists(cp, o);
  for (const auto& part : {BuildContactSections(cp, o), BuildTailSections(cp, o)})
    bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

std::vector<std::uint8_t> BuildContainer(const std::vector<std::uint8_t>& stream, int version, std::string_view tag) {
  const std::string t = tag.empty() ? "V" + std::to_string(version) : std::string(tag);
  StreamBytes b;
  b.bytes.reserve(stream.size() + 14);  // the stream is megabytes: one allocation, no regrowth
  b.Fix(t, 5);
  b.U32(static_cast<std::int64_t>(stream.size()));
  b.Raw(stream);
  b.Fix(t, 5);
  return std::move(b.bytes);
}

std::vector<std::uint8_t> BuildHeaderless(const Codeplug& cp, bool oldHeader) {
  StreamBytes b;
  const RadioData& rd = cp.RadioData;
  if (oldHeader) {
    b.Fix(rd.Model.Raw().Bytes(), 8);
    b.U16(rd.Band);
    b.Fix(rd.Version.Raw().Bytes(), 4);
    for (int i = 0; i < 100; ++i) b.U32(i);
    Put(b, rd.Tone5Data);
    Put(b, rd.DTMFData);
    Put(b, rd.Tone2Data);
    Put(b, rd.option);
    Put(b, rd.alert_Information);
    for (const QuickCallEntry& q : rd.OneKeyData.QiuckCall) Put(b, q);
    for (const StatusTextEntry& s : rd.OneKeyData.StatusInformation) Put(b, s);
    for (int k = 0; k < 18; ++k) Put(b, rd.OneKeyData.OneKeys[k]);
  } else {
    Put(b, rd);
  }
  const option& o = rd.option;
  if (o.File_Optimization != 1) {
    // A full body holds every slot, some fifty megabytes: room taken once, not grown by copies.
    b.bytes.reserve(std::size_t{64} << 20);
    PutAll(b, cp.Channels);
    PutAll(b, cp.SelfCode);
    PutAll(b, cp.Zones);
    PutAll(b, cp.ScanLists);
    PutAll(b, cp.CBs);
    PutAll(b, cp.Contacts);
    PutAll(b, cp.DigitContacts);
    PutAll(b, cp.SpareTable1);
    PutAll(b, cp.SpareTable2);
    PutAll(b, cp.SpareTable3);
    PutAll(b, cp.SmsBox1);
    PutAll(b, cp.SmsBox2);
    PutAll(b, cp.SmsBox3);
    PutAll(b, cp.PreSMS);
    PutAll(b, cp.FmChannels);
    PutAll(b, cp.SpareRecords);
    for (const SpareBlob& blob : cp.SpareBlobs) PutBlob(b, blob);
    for (const GroupCallS_64& g : cp.GCallList) PutOldGroupList(b, g);
    PutAll(b, cp.EMGCodes);
    PutAll(b, cp.AutoRepFreqs);
    PutAll(b, cp.Tone2Decodes);
    return std::move(b.bytes);
  }
  const int counts[] = {UsedCount(cp.Channels),   UsedCount(cp.SelfCode),     UsedCount(cp.Zones),
                        UsedCount(cp.ScanLists),  UsedCount(cp.CBs),          UsedCount(cp.Contacts),
                        UsedCount(cp.DigitContacts), UsedCount(cp.SpareTable1), UsedCount(cp.SpareTable2),
                        UsedCount(cp.SpareTable3), UsedCount(cp.SmsBox1),     UsedCount(cp.SmsBox2),
                        UsedCount(cp.SmsBox3),    UsedCount(cp.PreSMS),       UsedCount(cp.FmChannels),
                        UsedCount(cp.SpareRecords), UsedCount(cp.GCallList)};
  for (int k = 0; k < 100; ++k) b.U32(k < 17 ? counts[k] : 0);
  PutUsed(b, cp.Channels);
  PutUsed(b, cp.SelfCode);
  PutUsed(b, cp.Zones);
  PutUsed(b, cp.ScanLists);
  PutUsed(b, cp.CBs);
  if (o.Contact_Compression == 1) PutPackedList(b, MayBeInUse(cp.Contacts));
  else PutUsed(b, cp.Contacts);
  if (o.RX_Contact_Compression == 1)
    PutPackedList(b, MayBeInUse(cp.DigitContacts));
  else
    PutUsed(b, cp.DigitContacts);
  PutUsed(b, cp.SpareTable1);
  PutUsed(b, cp.SpareTable2);
  PutUsed(b, cp.SpareTable3);
  PutUsed(b, cp.SmsBox1);
  PutUsed(b, cp.SmsBox2);
  PutUsed(b, cp.SmsBox3);
  PutUsed(b, cp.PreSMS);
  PutUsed(b, cp.FmChannels);
  PutUsed(b, cp.SpareRecords);
  for (int i = 0; i < kSpareRecordCount; ++i)
    if (cp.SpareRecords[i].Valid > 0) PutBlob(b, cp.SpareBlobs[i]);
  for (const GroupCallS_64& g : cp.GCallList) {
    if (g.Valid <= 0) continue;
    if (o.GroupCallS_Ext == 1) Put(b, g);
    else PutOldGroupList(b, g);
  }
  PutAll(b, cp.EMGCodes);
  PutAll(b, cp.AutoRepFreqs);
  PutAll(b, cp.Tone2Decodes);
  Put(b, cp.ToneTip);
  b.Fix(cp.GpsExampleText.Raw().Bytes(), 32);
  Put(b, cp.OptionalEx);
  return std::move(b.bytes);
}

CodeplugStream StreamOf(const std::vector<std::uint8_t>& bytes, int version) {
  return CodeplugStream(bytes, "V" + std::to_string(version));
}

}  // namespace tz::test
