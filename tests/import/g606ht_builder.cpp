/*
 * Writes G606HT container streams for the versions the tests ask for, together with the family a
 * parse of them must give. ExpectedFresh sets the state of a parse without entries, G606HTSample
 * lays known values over it, and BuildG606HTStream puts a family out field by field through one
 * Writer. Fields simply follow one another, so the order of the section calls is the layout
 * itself. Version conditions stand both in the sample and in the writer and have to agree: a value
 * expected for a version whose stream does not carry it would make the comparison fail.
 */
#include "tests/import/g606ht_builder.h"

#include "tests/common/test_support.h"
#include "tests/import/related_builder.h"

namespace tz::test {

std::unique_ptr<G606HTFamily> ExpectedFresh(int v, std::size_t digitContacts) {
  auto f = std::make_unique<G606HTFamily>(digitContacts);
  G606HT_RadioData& r = f->RadioData;
  for (auto& c : r.Tone5Data.Tone5Infomation2) {
    c.Tones.AssignEnded("");
    c.ToneShow.AssignEnded("");
  }
  for (std::size_t i = 0; i < r.Tone5Data.Tone5Info.size(); ++i) {
    Tone5Info& c = r.Tone5Data.Tone5Info[i];
    c.ID = static_cast<std::int16_t>(i + 1);
    c.ToneLong = 70;
    c.Tones.AssignEnded("");
  }
  for (std::size_t i = 0; i < r.Tone2Data.tone2inf.size(); ++i) {
    r.Tone2Data.tone2inf[i].ID = static_cast<std::int16_t>(i + 1);
    r.Tone2Data.tone2inf[i].ToneShow.AssignEnded("");
  }
  for (std::size_t i = 0; i < r.OneKeyData.StatusInformation.size(); ++i) {
    r.OneKeyData.StatusInformation[i].ID = static_cast<std::int16_t>(i + 1);
    r.OneKeyData.StatusInformation[i].Content.AssignEnded("");
  }
  for (std::size_t i = 0; i < r.OneKeyData.OneKeys.size(); ++i) {
    OneKeyEntry& k = r.OneKeyData.OneKeys[i];
    k.Kind = 1;
    // The menu types run from 1 to 13 and begin again: entry 0 gets 1, entry 12 gets 13, entry 13
    // gets 1 and entry 17 gets 5.
    k.MenuType = static_cast<std::int16_t>(i % 13 + 1);
    k.CallAttr = 1;
  }
  // Tail writes this field only above 1232. For older versions the parse has to supply 5 itself,
  // and from 1233 on the value comes from the stream.
  if (v <= 1232) r.option.MeasurePeriod = 5;
  for (std::size_t p = 0; p < f->Channels.size(); ++p) {
    f->Channels[p].ID = static_cast<std::int16_t>(p + 1);
    // Minus 1 stands for no entry, since 0 is a valid position; the member lists of zones, scan
    // lists and group lists are filled with it for the same reason.
    f->Channels[p].Call_ID_Index = -1;
    f->Channels[p].GroupID_Index = -1;
  }
  for (std::size_t p = 0; p < f->SelfCode.size(); ++p) f->SelfCode[p].ID = static_cast<std::int16_t>(p + 1);
  for (std::size_t p = 0; p < f->Zones.size(); ++p) {
    G606HT_Zone& z = f->Zones[p];
    z.ID = static_cast<std::int16_t>(p + 1);
    z.CH_Index.fill(-1);
    z.CurWorkCH_Sub = 1;
    z.ZoneName.AssignEnded("");
  }
  for (std::size_t p = 0; p < f->ScanLists.size(); ++p) {
    G606HT_ScanList& s = f->ScanLists[p];
    s.ID = static_cast<std::int16_t>(p + 1);
    s.CH_Index.fill(-1);
    s.Name.AssignEnded("");
    s.ScanSet.Scn_LookBackTimeA = 20;
    s.ScanSet.Scn_LookBackTimeB = 30;
    s.ScanSet.Scn_DropoutDelay = 31;
    s.ScanSet.Scn_DwellTime = 31;
  }
  for (std::size_t p = 0; p < f->CBs.size(); ++p) {
    f->CBs[p].ID = static_cast<std::int16_t>(p + 1);
    f->CBs[p].CallID.AssignEnded("");
    f->CBs[p].CBName.AssignEnded("");
  }
  for (auto* list : {&f->Contacts, &f->DigitContacts}) {
    for (std::size_t p = 0; p < list->size(); ++p) {
      Contacts& c = (*list)[p];
      // An unused contact still has a code, the same as its ID: position 0 holds 1, position 9
      // holds 10.
      c.ID = c.Code = static_cast<std::int32_t>(p + 1);
      for (auto* t : {&c.Name, &c.Prov, &c.Country, &c.Remarks}) t->AssignEnded("");
      c.City.AssignEnded("");
      c.CallSign.AssignEnded("");
    }
  }
  for (std::size_t p = 0; p < f->PreSMS.size(); ++p) {
    f->PreSMS[p].ID = static_cast<std::int16_t>(p + 1);
    f->PreSMS[p].NoteAdd = static_cast<std::int16_t>(p);
  }
  for (std::size_t p = 0; p < f->FmChannels.size(); ++p) f->FmChannels[p].ID = static_cast<std::int16_t>(p + 1);
  for (std::size_t p = 0; p < f->GCallList.size(); ++p) {
    f->GCallList[p].ID = static_cast<std::int16_t>(p + 1);
    f->GCallList[p].G_Name.AssignEnded("");
    f->GCallList[p].G_Call.fill(-1);
  }
  // 0xFFFF in both codes is the reset of a pair; one that differs from it counts as in use and is
  // written.
  for (emg_codes& c : f->EMGCodes) c.Code_N = c.Code_E = 0xFFFF;
  for (std::size_t p = 0; p < f->Tone2Decodes.size(); ++p) {
    // The ID is the position itself here, from 0, where the other tables of this function add 1.
    f->Tone2Decodes[p].ID = static_cast<std::int16_t>(p);
    f->Tone2Decodes[p].ToneShow.AssignEnded("");
  }
  if (v <= 1237) f->RepeaterLimitsKept = false;  // the open gives them a fresh start's values
  if (v <= 1240) {
    // Up to 1240 the stream has no APRS part, so the parse must supply these starting values; from
    // 1241 on the fields are read instead. The channel value 4002 is one past the last channel
    // position, 4001, and so names no channel.
    f->Aprs.LatiDegree = 23;
    f->Aprs.LongtiDegree = 113;
    f->Aprs.DigiUpId = 1;
    f->Aprs.DigiUpChan.fill(4002);
  }
  return f;
}

// Starts from ExpectedFresh, so whatever is not set here is expected at its reset. Entries go to
// the first and last positions, which catches a table read one record short or long, and many
// neighbouring fields get different numbers so that two swapped ones show.
std::unique_ptr<G606HTFamily> G606HTSample(int v, std::size_t digitContacts, int packing) {
  auto f = ExpectedFresh(v, digitContacts);
  G606HT_RadioData& r = f->RadioData;
  r.Model.AssignEnded("G606HTE");
  r.Band = 3;
  r.Version.AssignEnded("V102");
  G606HT_Tone5Data& t = r.Tone5Data;
  t.UncodeAck = 1;
  t.UncodeToneSet = 2;
  t.UncodeToneCount = 3;
  t.UncodeToneLong = 4;
  // Above 1234 the tones are one text of six characters. Up to 1234 the text has five, and the
  // parse is to leave it in the reserved field as well, hence both are expected.
  if (v > 1234) {
    t.UncodeTones2.AssignEnded("123456");
  } else {
    t.UncodeTones_Reserved.AssignEnded("12345");
    t.UncodeTones2.AssignEnded("12345");
  }
  t.EncodeDelay = 5;
  t.EndTM = 6;
  t.LockOutTM = 7;
  t.UncodeResetTime = 8;
  t.FirstDelay = 9;
  t.Beep = 1;
  t.ANI_InterChar = 10;
  t.StopTimeCode = 11;
  t.StopTime = 12;
  t.DecodeTime = 13;
  t.FirstDelayAfterStop = 14;
  for (std::size_t i : {std::size_t{0}, std::size_t{15}}) {
    Tone5Infomation2& c = t.Tone5Infomation2[i];
    c.CodeType = 1;
    c.UncodeAck = 2;
    c.ToneCount = 5;
    c.Tones.AssignEnded("12345");
    c.ToneShow.AssignEnded(CpBytes("info" + std::to_string(i)));
  }
  t.Tone5InfoStart.ToneCount = 3;
  t.Tone5InfoStart.Tones.AssignEnded("123");
  t.Tone5InfoStart.ToneSet = 1;
  t.Tone5InfoStart.ToneLong = 2;
  for (std::size_t i : {std::size_t{0}, std::size_t{99}}) {
    Tone5Info& c = t.Tone5Info[i];
    c.Valid = 1;
    c.CodeType = 1;
    c.ToneSet = 2;
    c.ToneCount = 4;
    c.ToneLong = 80;
    c.Tones.AssignEnded("9876");
    c.ToneShow.AssignEnded("enc");
  }
  DTMFData& d = r.DTMFData;
  d.DTMFEncInfo[0].Length = 3;
  d.DTMFEncInfo[0].Code.AssignEnded("123");
  d.DTMFEncInfo[15].Length = 2;
  d.DTMFEncInfo[15].Code.AssignEnded("AB");
  d.DTMFEncStart.Length = 2;
  d.DTMFEncStart.Code.AssignEnded("12");
  d.DTMFKill.Length = 3;
  d.DTMFKill.Code.AssignEnded("999");
  d.InterCode = 1;
  d.GroupCode = 2;
  d.UncodeAck = 3;
  d.DTMF_TM = 4;
  d.EncodeDelay = 5;
  d.DTMF_DECTM = 6;
  d.DTMFID.AssignEnded("1");
  d.DTMF_Beep = 7;
  d.DTMF_ENDTM = 8;
  d.DTMF_LOCKOUTTM = 9;
  d.DTMFSpeed = 10;
  d.PTTID = 11;
  d.D_Code = 12;
  Tone2Data& t2 = r.Tone2Data;
  t2.Tone1 = 1;
  t2.Tone2 = 2;
  t2.LongTone = 3;
  t2.Interval = 4;
  t2.ResetTime = 5;
  t2.Beep = 6;
  for (std::size_t i : {std::size_t{0}, std::size_t{23}}) {
    t2.tone2inf[i].Valid = 1;
    t2.tone2inf[i].FirstTone = 1000.5;
    t2.tone2inf[i].SecondTone = 2000;
    t2.tone2inf[i].ToneShow.AssignEnded("two");
  }
  G606HT_Option& o = r.option;
  // Counting up gives each field of the list its own value, Beep 1, DSP 2 and so on; if the reader
  // takes them in another order, the packed options differ.
  std::int16_t n = 1;
  for (std::int16_t* p : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet,
                          &o.Password, &o.Step, &o.SQL1, &o.SQL2, &o.PowerSave, &o.VOX, &o.VOX_Delay, &o.ScanType,
                          &o.MicLevel, &o.RMV1, &o.RMV2, &o.STE_Type, &o.STE_Freq, &o.GroupTalkHold,
                          &o.PersonTalkHold, &o.PreWave, &o.Preamble, &o.Work_FMCH, &o.FM_VFO, &o.Work_Zone1,
                          &o.Work_Zone2, &o.FM_En, &o.Record_En, &o.FailAlarm, &o.MonType, &o.Lightness,
                          &o.AutoBKLightTime, &o.Gps, &o.MsgRing, &o.FreqDis, &o.FmMon, &o.MainState, &o.SubMode,
                          &o.TBST, &o.CallRing, &o.TmZone, &o.TalkTips, &o.OverVoice, &o.VoxHeadset, &o.Voice_Note,
                          &o.SqOnVoice, &o.IdleWait, &o.MissCallFilter, &o.Boot_Sound, &o.TalkOverPoint, &o.MaxVol})
    *p = n++;
  for (std::size_t k = 0; k < o.KeyFunction.size(); ++k) o.KeyFunction[k] = static_cast<std::int16_t>(20 + k);
  o.Start_Char.AssignEnded("HELLO");
  o.Password_Char.AssignEnded("1234");
  o.Start_Char2.AssignEnded("WORLD");
  // These fields are bytes: counting from 100, the 26 of them end at 125, well inside the limit of
  // 255.
  std::uint8_t b = 100;
  for (std::uint8_t* p : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn, &o.PfLongTime,
                          &o.VolNoteEn, &o.AutoRepeater, &o.DigiMoni, &o.ManDownWait, &o.AnaHoldTime,
                          &o.DateDisKind, &o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold, &o.PriZoneA,
                          &o.PriZoneB, &o.EnSoundEffect, &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId,
                          &o.DigiMoniSlot, &o.LastCallDis, &o.EarMaxVol, &o.GpsTextUsed, &o.RecordDelay,
                          &o.CallModeDisKind})
    *p = b++;
  // From here the conditions are those of the writer. A field set under a lower bound than its
  // write would be expected but not in the stream. MeasurePeriod shows both sides: it keeps the
  // default 5 at 1232 and takes 7 from 1233.
  if (v > 1238) o.AutoRepeaterB = 2;
  if (v > 1239) o.BookOwnId = 1;
  o.VfoScanFreq = {136.0f, 174.5f, 400.0f, 480.0f};
  if (v > 1231) o.CallSignRedDis = 1;
  if (v > 1232) o.MeasurePeriod = 7;
  if (v > 1233) o.MenuDisWorkContact = 1;
  if (v > 1234) o.KeyVoiceSet = o.DisUnitSet = o.Knob_Lock = o.Keyboard_Lock = o.SideKey_Lock = o.TxLastCallDis = 1;
  if (v > 1235) o.ForcedLock = o.SmsFormat = 1;
  G606HT_Alert& a = r.alert_Information;
  std::int16_t an = 1;
  for (std::int16_t* p : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.AnaChan, &a.Set1,
                          &a.Cycle, &a.DigiKind, &a.DigiChan, &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time,
                          &a.Digi_Set, &a.Digi_Cycle, &a.AloneTime, &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn})
    *p = an++;
  // Replaces the 7 the loop gave it with the last channel position, a number that needs more than
  // one byte.
  a.AnaChan = 4001;
  a.AlarmContact.Call_Type = 1;
  a.AlarmContact.Code = 9990;
  G606HT_OneKeyData& k = r.OneKeyData;
  // Entries 1 and 3 stay zero, so the stream holds both forms of a quick call: the full one here
  // and the single zero byte for those two.
  k.QiuckCall[0] = {1, 5};
  k.QiuckCall[2] = {2, 7};
  for (std::size_t i : {std::size_t{0}, std::size_t{31}}) {
    k.StatusInformation[i].Valid = 1;
    k.StatusInformation[i].Content.AssignEnded("Go home");
  }
  for (std::size_t i : {std::size_t{0}, std::size_t{17}}) k.OneKeys[i] = OneKeyEntry{2, 3, 4, 500, 6, 7, 0, 0};

  for (std::size_t p : {std::size_t{0}, std::size_t{4001}}) {
    G606HT_ChannelData& c = f->Channels[p];
    c.Valid = 1;
    c.RX_Fre = 438.5;
    c.Dup = 1;
    c.Offset_Fre = 5;
    c.Type = 1;
    c.Power = 2;
    c.Dec_DCS = 300;
    c.Enc_DCS = 301;
    c.Define_CTCSS = 1000;
    // The largest value of 16 bits, which would come back as -1 if it were read as a signed word.
    c.Call_ID = 65535;
    c.EMG_Kind = 1;  // one bit in the radio's channel
    c.Name.AssignEnded("Home");
    c.R2ToneDecGroup = 2;
    if (v > 1234) c.link_measure = 1;
    if (v > 1236) c.simplex = 1;
    if (v > 1240) c.DigiAprsUpDate = c.DigiAprsUpNum = 2;
    if (v > 1243) c.rec_only = 1;
  }
  for (std::size_t p : {std::size_t{0}, std::size_t{249}}) {
    f->SelfCode[p].Valid = 1;
    f->SelfCode[p].Code = 1234567;
    f->SelfCode[p].Name.AssignEnded("me");
  }
  G606HT_Zone& z = f->Zones[0];
  z.Valid = 1;
  z.CH_Count = 3;
  // Three members, with the first and last channel positions among them; the slots past CH_Count
  // keep the -1 of the reset, and a parse has to leave them so.
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 5;
  z.CH_Index[2] = 4001;
  z.CurWorkCH = 2;
  z.CurWorkCH_Sub = 3;
  z.ZoneName.AssignEnded("zone");
  f->Zones[249].Valid = 1;
  G606HT_ScanList& s = f->ScanLists[0];
  s.Valid = 1;
  s.Name.AssignEnded("scan");
  s.ScanSet = G606HT_ScanSet{1, 2, 3, 4, 5, 6, 7, 8, 9};
  s.CH_Count = 2;
  s.Zone_Index[0] = 1;
  s.CH_Index[0] = 10;
  s.Zone_Index[1] = 2;
  s.CH_Index[1] = 20;
  for (std::size_t p : {std::size_t{0}, std::size_t{127}}) {
    f->CBs[p].Valid = 1;
    f->CBs[p].Num = 3;
    f->CBs[p].CallID.AssignEnded("123");
    f->CBs[p].CBName.AssignEnded("book");
  }
  const auto contact = [](Contacts& c, bool packed) {
    c.Valid = 1;
    c.Call_Type = 1;
    c.Code = 3100;
    c.Ring = 1;
    c.Name.AssignEnded("Anna");
    c.City.AssignEnded("Town");
    c.CallSign.AssignEnded("AB1CD");
    c.Prov.AssignEnded("Prov");
    c.Country.AssignEnded("Land");
    c.Remarks.AssignEnded("note");
    if (packed) c.Code = 3100;
  };
  const bool packed = v <= 1241 || packing == 1;
  for (std::size_t p : {std::size_t{0}, std::size_t{9999}}) contact(f->Contacts[p], packed);
  // Position 4 bears the friend mark set below, which the stream has from 1234 on. `digitContacts`
  // has to be 5 or more, or that position would lie outside the table.
  for (std::size_t p : {std::size_t{0}, std::size_t{4}, digitContacts - 1}) contact(f->DigitContacts[p], true);
  if (v > 1233) f->DigitContacts[4].MyFriend = 1;
  for (std::size_t p : {std::size_t{0}, std::size_t{99}}) {
    f->PreSMS[p].Valid = 1;
    f->PreSMS[p].Context.AssignEnded("message");
  }
  for (std::size_t p : {std::size_t{0}, std::size_t{100}}) {
    f->FmChannels[p].Valid = 1;
    f->FmChannels[p].Scan = 1;
    f->FmChannels[p].RxFre = 98.5;
  }
  GroupCallS_64& g = f->GCallList[0];
  g.Valid = 1;
  g.G_Name.AssignEnded("group");
  g.G_Count = 2;
  g.G_Call[0] = 0;
  g.G_Call[1] = 9999;
  f->GCallList[249].Valid = 1;
  f->EMGCodes[0] = {1, 2};
  f->EMGCodes[31] = {3, 4};
  f->AutoRepFreqs[0] = 5;
  // 0.6 has no exact binary form, so the stream's number must be turned back into the same nearest
  // value to compare equal.
  f->AutoRepFreqs[249] = 0.6;
  for (std::size_t p : {std::size_t{0}, std::size_t{15}}) {
    Tone2_Decode& t2d = f->Tone2Decodes[p];
    t2d.Valid = 1;
    t2d.FirstTone = 1000.5;
    t2d.SecondTone = 300;
    t2d.Decode_ACK = 1;
    t2d.ToneShow.AssignEnded("dec");
  }
  for (std::size_t i = 0; i < 5; ++i) {
    f->ToneTip.S[i] = {static_cast<std::int32_t>(1000 + i), 10};
    f->ToneTip.E[i] = {static_cast<std::int32_t>(2000 + i), 20};
    f->ToneTip.O[i] = {static_cast<std::int32_t>(3000 + i), 30};
  }
  f->GpsExampleText.AssignEnded("gps text");
  // Goes with RepeaterLimitsKept: up to 1237 the limits are not in the stream and the flag is
  // false, from 1238 they are read from it.
  if (v > 1237) f->AutoRepFreq = {144, 146, 430, 440};
  if (v > 1240) {
    G606HT_Aprs& ap = f->Aprs;
    ap.AprsTxSpace = 1;
    ap.AprsFixTime = 2;
    ap.AprsTxPower = 3;
    ap.FixPoinsion = 4;
    ap.LatiDegree = 50;
    ap.LatiMinInt = 6;
    ap.LatiMinMark = 7;
    ap.LatiKind = 1;
    ap.LongtiDegree = 8;
    ap.LongtiMinInt = 9;
    ap.LongtiMinMark = 10;
    ap.LongtiKind = 1;
    ap.DigiUpAttr = 1;
    ap.DigiAprsSlot = 2;
    ap.DigiUpId = 7654321;
    for (std::size_t i = 0; i < 8; ++i) ap.DigiUpChan[i] = static_cast<std::int16_t>(i);
    f->OptionalEx.StartChUse = 1;
    f->OptionalEx.StartZone1 = 2;
    f->OptionalEx.StartZone2 = 3;
    f->OptionalEx.StartCurChan1 = 4;
    f->OptionalEx.StartCurChan2 = 5;
  }
  if (v > 1242) f->OptionalEx.LastHeardChanSet = 1;
  return f;
}

namespace {

// The G929HT shape at the G606HT stream's own versions: the packing byte above 1241, the decode
// code of 6 characters up to 1234, `link_measure` above 1234, `simplex` above 1236 and friend
// marks above 1233; radio-ID names of 16 characters.
const Shape kG606HTShape{.packingByte = FromVersion(1242),
                         .shortDecode = UpToVersion(1234),
                         .linkMeasure = FromVersion(1235),
                         .simplex = FromVersion(1237),
                         .longSelfName = kNoVersion,
                         .friends = FromVersion(1234),
                         .toneGroups45 = kNoVersion};

// ChannelFields writes the part shared with the related layouts, guided by the shape. Fields the
// shape has no entry for follow at the end of the channel: two bytes from 1241 and one more from
// 1244.
template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelFields(io, c);
  if (io.version > 1240) io.b.U8(c.DigiAprsUpDate), io.b.U8(c.DigiAprsUpNum);
  if (io.version > 1243) io.b.U8(c.rec_only);
}

// After the GPS text: the repeater limits, the later option bytes, APRS and the start
// channels, each from its own version.
template <class IO, class F>
void Tail(IO& io, F& f) {
  auto& o = f.RadioData.option;
  const int v = io.version;
  // Place and version do not run together here: the limits need 1238 but stand before bytes that
  // 1232 to 1236 already have. A condition belongs at its field's place in the stream, not in
  // version order.
  if (v > 1237)
    for (auto& x : f.AutoRepFreq) io.Freq(x);
  if (v > 1231) io.Byte(o.CallSignRedDis);
  if (v > 1232) io.Byte(o.MeasurePeriod);
  if (v > 1233) io.Byte(o.MenuDisWorkContact);
  if (v > 1234)
    io.Byte(o.KeyVoiceSet), io.Byte(o.DisUnitSet), io.Byte(o.Knob_Lock), io.Byte(o.Keyboard_Lock),
        io.Byte(o.SideKey_Lock), io.Byte(o.TxLastCallDis);
  if (v > 1235) io.Byte(o.ForcedLock), io.Byte(o.SmsFormat);
  if (v > 1240) {
    auto& a = f.Aprs;
    io.Byte(a.AprsTxSpace), io.Byte(a.AprsFixTime), io.Byte(a.AprsTxPower), io.Byte(a.FixPoinsion);
    io.Byte(a.LatiDegree), io.Byte(a.LatiMinInt), io.Byte(a.LatiMinMark), io.Byte(a.LatiKind);
    io.Byte(a.LongtiDegree), io.Byte(a.LongtiMinInt), io.Byte(a.LongtiMinMark), io.Byte(a.LongtiKind);
    // The ID takes three bytes, enough for the sample's 7654321 as 24 bits reach 16777215; the
    // channels go as words because positions up to 4001 do not fit a byte.
    io.Byte(a.DigiUpAttr), io.Byte(a.DigiAprsSlot), io.U24(a.DigiUpId);
    for (auto& c : a.DigiUpChan) io.Word(c);
    auto& x = f.OptionalEx;
    io.Byte(x.StartChUse), io.Byte(x.StartZone1), io.Byte(x.StartZone2), io.Byte(x.StartCurChan1);
    io.Byte(x.StartCurChan2);
  }
  if (v > 1242) io.Byte(f.OptionalEx.LastHeardChanSet);
}

}  // namespace

std::vector<std::uint8_t> BuildG606HTStream(const G606HTFamily& f, int v, int packing) {
  // The lists depend on the packing flag and are formed before the writer starts; Head,
  // DtmfAndTwoTone and IdsToFriends all draw on them.
  const RelatedLists lists = ListsOf(f, packing == 0);
  Writer io(kG606HTShape, v);
  Head(io, f, lists);
  DtmfAndTwoTone(io, f, lists);
  OptionToAutoRepeater(io, f);
  // AutoRepeaterB sits in the middle of the options, between two shared sections, and BookOwnId
  // likewise after the next. Written at the end instead, they would shift the fields that follow
  // their places.
  if (v > 1238) io.Byte(f.RadioData.option.AutoRepeaterB);
  OptionFromDigiMoni(io, f);
  if (v > 1239) io.Byte(f.RadioData.option.BookOwnId);
  AlarmAndKeys(io, f);
  Channels(io, f, [&](const auto& c) { Channel(io, c); });
  IdsToFriends(io, f, lists);
  MessagesToCodes(io, f);
  AutoRepFreqs(io, f);
  Tone2DecodesToGps(io, f);
  Tail(io, f);
  // The bytes are a member of the local writer, which a plain return would copy; the move hands
  // the buffer over.
  return std::move(io.b.bytes);
}

}  // namespace tz::test
