#include "tests/files/stream_builder.h"

#include <cmath>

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
  b.Fix(rd.Model.Text(), 8);
  b.U16(rd.Band);
  b.Fix(rd.Version.Text(), 4);
  b.U8(softEnglish);
  const Tone5Data& t = rd.Tone5Data;
  b.U8(t.UncodeAck);
  b.U8(t.UncodeToneSet);
  b.U8(t.UncodeToneCount);
  b.U8(t.UncodeToneLong);
  b.Txt(t.UncodeTones2.Text(), 7);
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
    b.Txt(c.Tones.Text(), 13);
    b.Txt(c.ToneShow.Text(), 16);
  }
  for (const Tone5Info* c : {&t.Tone5InfoStart, &t.Tone5InfoEnd}) {
    b.U8(c->ToneCount);
    if (c->ToneCount == 0) continue;
    b.Txt(c->Tones.Text(), 40);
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
    b.Txt(c.Tones.Text(), 40);
    b.Txt(c.ToneShow.Text(), 8);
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
    b.Txt(d.DTMFEncInfo[i].Code.Text(), 16);
  }
  for (const DTMFCodeEntry* c : {&d.DTMFEncStart, &d.DTMFEncEnd, &d.DTMFKill, &d.DTMFStun}) {
    b.U8(c->Length);
    if (c->Length > 0) b.Txt(c->Code.Text(), 16);
  }
  for (std::int16_t v : {d.InterCode, d.GroupCode, d.UncodeAck, d.DTMF_TM, d.EncodeDelay, d.DTMF_DECTM}) b.U8(v);
  b.Fix(d.DTMFID.Text(), 3);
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
    b.Txt(c.ToneShow.Text(), 8);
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
  b.Txt(o.Start_Char.Text(), 14);
  b.Txt(o.Password_Char.Text(), 8);
  for (std::int16_t v : {o.SqOnVoice, o.IdleWait, o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint, o.MaxVol})
    b.U8(v);
  for (std::uint8_t v : {o.DigiStunKillEn, o.RemoteMoniEn, o.GpsReplyEn}) b.U8(v);
  b.Txt(o.Start_Char2.Text(), 14);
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
    b.Txt(k.StatusInformation[i].Content.Text(), 32);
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
    b.Txt(c.Name.Text(), 16);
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
    b.Txt(cp.SelfCode[i].Name.Text(), 26);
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
    b.Txt(z.ZoneName.Text(), 16);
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
    b.Txt(l.Name.Text(), 16);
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
    b.Fix(u.CallID.Text(), u.Num);
    b.Txt(u.CBName.Text(), 15);
  }
}

void ContactsAndFriends(StreamBytes& b, const Codeplug& cp, BuildOptions o) {
  const std::span<const Contacts> contacts(cp.Contacts.data(), kContactCount);
  if (o.softEnglish == 1) {
    const auto block = PackedBlock(contacts);
    b.U24(static_cast<std::int64_t>(block.size()));
    b.Raw(block);
  } else {
    int used = 0;
    for (const Contacts& c : contacts) used += c.Valid > 0;
    b.U16(used);
    for (int i = 0; i < kContactCount; ++i) {
      const Contacts& c = contacts[i];
      if (c.Valid <= 0) continue;
      b.U16(i);
      b.U8(c.Call_Type);
      b.U32(c.Code);
      b.U8(c.Ring);
      b.Txt(c.Name.Text(), 16);
      b.Txt(c.City.Text(), 15);
      b.Txt(c.CallSign.Text(), 8);
      b.Txt(c.Prov.Text(), 16);
      b.Txt(c.Country.Text(), 16);
      b.Txt(c.Remarks.Text(), 16);
    }
  }
  const std::span<const Contacts> digital(cp.DigitContacts.data(), kDigitContactCount);
  const auto block = PackedBlock(digital);
  if (o.version > 1034) b.U32(static_cast<std::int64_t>(block.size()));
  else b.U24(static_cast<std::int64_t>(block.size()));
  b.Raw(block);
  std::vector<int> friends;
  for (int i = 0; i < kDigitContactCount; ++i)
    if (digital[i].Valid > 0 && digital[i].Call_Type == 0 && digital[i].MyFriend != 0) friends.push_back(i);
  b.U16(static_cast<std::int64_t>(friends.size()));
  for (int i : friends) b.U24(i);
}

}  // namespace

std::vector<std::uint8_t> PackedContact(const Contacts& c) {
  std::vector<std::uint8_t> out = {
      static_cast<std::uint8_t>(c.Code), static_cast<std::uint8_t>(c.Code >> 8),
      static_cast<std::uint8_t>(c.Code >> 16), static_cast<std::uint8_t>(c.ID), static_cast<std::uint8_t>(c.ID >> 8),
      static_cast<std::uint8_t>(((c.ID >> 16) & 15) | ((c.Call_Type & 3) << 4) | ((c.Ring & 3) << 6))};
  SevenBitPacker p(out);
  p.Text(c.Name.Text());
  p.Text(c.City.Text());
  p.Text(c.CallSign.Text());
  p.Text(c.Prov.Text());
  p.Text(c.Country.Text());
  p.Text(c.Remarks.Text());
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
  return b.bytes;
}

std::vector<std::uint8_t> BuildContactSections(const Codeplug& cp, BuildOptions o) {
  StreamBytes b;
  ContactsAndFriends(b, cp, o);
  return b.bytes;
}

std::vector<std::uint8_t> BuildStream(const Codeplug& cp, BuildOptions o) {
  std::vector<std::uint8_t> bytes = BuildSettingsAndLists(cp, o);
  const std::vector<std::uint8_t> contacts = BuildContactSections(cp, o);
  bytes.insert(bytes.end(), contacts.begin(), contacts.end());
  return bytes;
}

void LoadStream(const std::vector<std::uint8_t>& bytes, int version) {
  FieldStreamState& s = FieldStream();
  s.FileData = bytes;
  s.FilePos = 0;
  s.FileVersion = "V" + std::to_string(version);
}

}  // namespace tz::test
