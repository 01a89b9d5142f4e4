// A whole codeplug through the radio: every table used to its edges is written into a
// cleared image, read back into cleared tables and compared table by table. The fields
// that the radio does not carry are listed with each table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/defaults.h"
#include "core/extended_flags.h"
#include "tests/codec/codec_fixture.h"
#include "tests/common/ref_walk.h"

namespace tz {
namespace {

using Skip = std::vector<std::string_view>;

// ---- Names: the longest that each field holds, every other one in double-byte characters ----

std::string Ascii(const std::string& base, std::size_t bytes, int i) {
  std::string s = base + std::to_string(i);
  s.resize(bytes, 'x');
  return s;
}

// `bytes` bytes of GBK text (double-byte characters, one ASCII letter when `bytes` is odd).
std::string Chinese(std::size_t bytes, int i) {
  static const std::vector<std::string> kChars = [] {
    std::vector<std::string> out;
    for (const char* c : {"频", "道", "区", "域", "联", "系", "中", "继"}) out.push_back(FromUtf8(c).ByteString());
    return out;
  }();
  std::string s;
  for (int k = 0; s.size() + 2 <= bytes; ++k) s += kChars[static_cast<std::size_t>((i + k) % 8)];
  if (s.size() < bytes) s += 'z';
  return s;
}

std::string Name(const std::string& base, std::size_t bytes, int i) {
  return i % 2 == 0 ? Ascii(base, bytes, i) : Chinese(bytes, i);
}

// Every byte and 16-bit field of `r` set to a value of 1 to 200, different from field to
// field; callers then correct the fields that the radio keeps narrower.
template <class R>
void FillNumbers(R& r, int seed) {
  int v = seed;
  ForEachField(r, [&](const char*, auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    if constexpr (std::is_same_v<F, std::uint8_t> || std::is_same_v<F, std::int16_t>) f = static_cast<F>(v++ % 200 + 1);
  });
}

// ---- The codeplug ----

void FillChannels(Codeplug& cp) {
  for (std::int32_t i = 0; i < kChannelCount; ++i) {
    ChannelData& c = cp.Channels[i];
    c = ChannelData{};
    c.ID = static_cast<std::int16_t>(i + 1);
    if (i < kMemoryChannelCount && i % 10 == 9) continue;  // gaps
    const bool high = i % 3 == 0;  // every field at the largest value it holds
    c.Valid = 1;
    c.RX_Fre = (13600000 + i * 125) / 100000.0;
    c.Offset_Fre = high ? 999.99999 : 0.0;
    c.Type = high ? 3 : 1, c.Power = high ? 3 : 0, c.WN = 1, c.Dup = high ? 2 : 0;
    c.Dec_Type = 2, c.Enc_Type = high ? 2 : 0;
    c.Invert = c.OVIE = c.OacsuSet = c.TalkAround = high ? 1 : 0;
    c.Enc_CTCSS = static_cast<std::int16_t>(i % 52), c.Dec_CTCSS = static_cast<std::int16_t>(51 - i % 52);
    c.Enc_DCS = high ? 1023 : 19 + 512, c.Dec_DCS = static_cast<std::int16_t>(i % 1024), c.Define_CTCSS = 2600;
    c.R2ToneDecGroup = static_cast<std::int16_t>(i % 17);  // 0: no entry
    c.Call_ID = i % kContactCount;
    c.Own_ID = static_cast<std::int16_t>(i % 250);
    c.Ptt_ID = high ? 3 : 1, c.SQLCON = high ? 4 : 2, c.RepLock = high ? 3 : 0, c.RPGA = high ? 3 : 1;
    c.ScanList = high ? 255 : static_cast<std::int16_t>(i % 250);
    c.GroupID = static_cast<std::int16_t>(i % 251);
    c.RPGRCODE_2T = 23, c.RPGRCODE_5T = 99, c.DTMFCode = 15, c.CC = high ? 15 : 7;
    c.Slot = c.Response = c.TRUNK = c.BS_Mode = c.EMG_Kind = c.Alone = high ? 1 : 0;
    c.TDMA = static_cast<std::int16_t>(i % 3);
    c.set_tdma_item_en = static_cast<std::uint8_t>(c.TDMA == 0 ? 1 : c.TDMA + 1);
    c.EMG_Key = 254;
    c.Name.Assign(CpBytes(Name("Channel ", 16, i)));
    c.link_measure = c.dup_call = c.closure = c.roam_forbid = c.ExtFlag3 = high ? 1 : 0;
    c.tx_int = high ? 2 : 1;
    c.AprsUpKind = 2, c.AprsUpDate = 2, c.DigiAprsUpDate = 1, c.DigiAprsUpNum = 7;
    c.Offset_Fre_Ex = high ? -127 : 127;
    c.DisturE = 12, c.DisturFreq = 28, c.NormalEmgCode = 32;
    c.mul_emg = c.random_emg = c.msg_rec = c.ExtFlag1 = c.ExtFlag2 = c.ChannelAlias = c.EncryptType = high ? 1 : 0;
    c.ExtChoice8 = 7, c.Arc4Key = 255, c.ExtNumber1 = 100, c.ExtNumber2 = high ? 0 : 57;
  }
}

// The digital contacts fill the whole list; most carry short texts so that the packed list
// fits the radio's area, every hundredth the longest.
Contacts MakeDigitContact(std::int32_t i) {
  Contacts c{};
  c.ID = i + 1;
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(i % 3);
  c.Code = 16777215 - i;
  c.Name.Assign(CpBytes(Ascii("d", 7, i)));
  c.Ring = static_cast<std::int16_t>(i % 3);
  c.MyFriend = static_cast<std::uint8_t>(i % 2);
  return c;
}

Contacts MakeContact(std::int32_t i, bool digital) {
  Contacts c{};
  c.ID = i + 1;
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(i % 3);
  c.Code = digital ? 16777215 - i : i + 1;
  c.Name.Assign(CpBytes(Name("Contact ", 16, i)));
  c.City.Assign(CpBytes(Name("City ", 15, i)));
  c.CallSign.Assign(CpBytes(Ascii("CS", 8, i % 100)));
  c.Prov.Assign(CpBytes(Name("Prov ", 16, i + 1)));
  c.Country.Assign(CpBytes(Name("Country ", 16, i)));
  c.Remarks.Assign(CpBytes(Name("Remarks ", 16, i + 1)));
  c.Ring = static_cast<std::int16_t>(i % 3);
  c.MyFriend = static_cast<std::uint8_t>(digital ? i % 2 : 1);  // the contact list does not send it
  return c;
}

void FillLists(Codeplug& cp) {
  for (std::int32_t i = 0; i < kSelfCodeCount; ++i) {
    SelfCodeData& r = cp.SelfCode[i];
    r.ID = static_cast<std::int16_t>(i + 1);
    r.Valid = 1;
    r.Code = kMaxContactCode - i;  // the largest radio IDs
    r.CC = static_cast<std::int16_t>(i % 16);
    r.Name.Assign(CpBytes(Name("Radio ", 26, i)));
  }
  for (std::int32_t z = 0; z < kZoneCount; ++z) {
    zones& r = cp.Zones[z];
    r.ID = static_cast<std::int16_t>(z + 1);
    if (z % 7 == 6) continue;  // gaps
    r.Valid = 1;
    r.ZoneHide = static_cast<std::uint8_t>(z % 2);
    r.CH_Count = static_cast<std::int16_t>(z == 0 ? kZoneMemberCount : z % 16 + 1);
    for (std::int32_t j = 0; j < r.CH_Count; ++j) r.CH_Index[j] = static_cast<std::int16_t>((z * 13 + j) % kMemoryChannelCount);
    r.CurWorkCH = r.CH_Index[0];
    r.CurWorkCH_Sub = r.CH_Index[r.CH_Count - 1];
    r.ZoneName.Assign(CpBytes(Name("Zone ", 16, z)));
  }
  for (std::int32_t k = 0; k < kScanListCount; ++k) {
    ScanList& l = cp.ScanLists[k];
    l.ID = static_cast<std::int16_t>(k + 1);
    if (k % 5 == 4) continue;
    l.Valid = 1;
    l.Name.Assign(CpBytes(Name("Scan ", 16, k)));
    l.ScanSet = {1, 3, 0, 4000, 7, 5, 50, 1, 50, 31, 0, 30};
    l.ScanSet.Scn_PriorityCH1 = static_cast<std::int16_t>(k % 3);
    l.CH_Count = static_cast<std::int16_t>(k == 0 ? kScanMemberCount : k % 20 + 1);
    for (std::int32_t j = 0; j < l.CH_Count; ++j) l.CH_Index[j] = static_cast<std::int16_t>(3999 - j - k);
  }
  for (std::int32_t j = 0; j < kCommunicationUnitCount; ++j) {
    CommunicationUnit& u = cp.CBs[j];
    u.ID = static_cast<std::int16_t>(j + 1);
    u.Valid = 1;
    u.Num = static_cast<std::int16_t>(j % 14 + 1);
    u.CallID.Assign(CpBytes(std::string("98765432109876").substr(0, static_cast<std::size_t>(u.Num))));
    u.CBName.Assign(CpBytes(Name("Book ", 15, j)));
  }
  for (std::int32_t j = 0; j < kContactCount; ++j) cp.Contacts[j] = MakeContact(j, false);
  // A few gaps near the start, which the write closes by moving the rest up.
  for (std::int32_t d = 0; d < kDigitContactCount; ++d) {
    if (d < 1000 && d % 100 == 50) continue;
    cp.DigitContacts[d] = d % 100 == 0 ? MakeContact(d, true) : MakeDigitContact(d);
  }
  for (std::int32_t i = 0; i < kFmChannelCount; ++i) {
    Fmdata& f = cp.FmChannels[i];
    f.ID = static_cast<std::int16_t>(i + 1);
    if (i < 100 && i % 4 == 3) continue;
    f.Valid = 1;
    f.Scan = i < 100 ? static_cast<std::int16_t>(i % 2) : 0;
    f.RxFre = (8750 + i * 20) / 100.0;
  }
  for (std::int32_t i = 0; i < kAmChannelCount; ++i) {
    AmChannelData& a = cp.AmChannels[i];
    a.ID = static_cast<std::int16_t>(i + 1);
    if (i < 100 && i % 4 == 1) continue;
    a.Valid = 1;
    a.Scan = i < 100 ? static_cast<std::int16_t>(i % 2) : 0;
    a.RxFre = (10800000 + i * 2500) / 100000.0;
    a.Name.Assign(CpBytes(Name("Air ", 16, i)));
  }
  for (std::int32_t i = 0; i < kZoneBarCount; ++i) {
    ZoneBarData& b = cp.ZoneBars[i];
    b.Enable = 1, b.ZoneIndex = static_cast<std::uint8_t>(i == 31 ? 254 : i);
    b.LatDeg = 89, b.LatMin = 59, b.LatMinFrac = 99, b.LatNS = 1, b.LonDeg = 179, b.LonMin = 58, b.LonMinFrac = 98, b.LonEW = 1;
    b.Radius = 65535 - i;
  }
  for (std::int32_t n = 0; n < kEmgCodeCount; ++n) cp.EMGCodes[n] = {n * 2000, n % 2 ? kEmgCodeUnset : 65535 - n};
}

void FillSettings(Codeplug& cp) {
  option& o = cp.RadioData.option;
  FillNumbers(o, 1);
  o.MsgRing = o.CallRing = o.Boot_Sound = o.TalkOverPoint = 1;
  o.MaxVol = 15;
  o.DigiStunKillEn = o.RemoteMoniEn = o.GpsReplyEn = o.DigiMoniCc = o.DigiMoniId = o.DigiMoniSlot = 1;
  o.LastCallDis = 3, o.GpsTextUsed = 1, o.EnSoundEffect = 1, o.CurTalkPathHold = 1;
  o.UhfAutoRep = 250, o.VhfAutoRep = 0, o.PriZoneA = 1, o.PriZoneB = 250;
  o.Ext_Opt1 = 0x39, o.Ext_Opt2 = 1;
  for (int k = 0; k < kPfKeyCount; ++k) o.pf(k) = static_cast<std::uint8_t>(255 - k);
  o.VfoScanFreq0 = 136.0f, o.VfoScanFreq1 = 174.0f, o.VfoScanFreq2 = 400.0125f, o.VfoScanFreq3 = 671.08862f;
  o.Start_Char.Assign("POWER ON 12345");
  o.Start_Char2.Assign("ABCDEFGHIJKLMN");
  o.Password_Char.AssignEnded("87654321");
  cp.RadioData.DTMFData.DTMFSpeed = 3;

  Optional_Ex& ex = cp.OptionalEx;
  FillNumbers(ex, 7);
  ex.AutoRepFreq0 = 400.0, ex.AutoRepFreq1 = 480.0, ex.AutoRepFreq2 = 136.00125, ex.AutoRepFreq3 = 174.0;
  ex.BookOwnId = 1, ex.StartChUse = 1, ex.StartCurChan1 = 250, ex.StartCurChan2 = 0;
  for (int g = 0; g < kToneTipGroupCount; ++g)
    for (int t = 0; t < kToneTipToneCount; ++t) cp.ToneTip.Group(g)[t] = {g == 4 && t == 4 ? 65535 : 300 + 100 * g + t, 655350 - 10 * t};
  FillNumbers(cp.TalkAlias, 30);
  cp.GpsExampleText.Assign(CpBytes(std::string(32, '$')));

  APRS_Information& a = cp.Aprs;
  FillNumbers(a, 50);
  a.AprsTxFreq = 144.39, a.AprsDcs = 32767;
  a.AprsTxPower = 3, a.AprsUpKind = 1, a.DigiAprsUpDate = 3, a.DigiUpNum = 8, a.AprsRoamSet = 1, a.AprsBsEnWait = 15;
  a.DestAdd.Assign("APRS"), a.SourceAdd.Assign("BG0AAA");
  a.GateAdd.Assign("WIDE1-1,WIDE2-2,ABCD");
  a.GateAddEx.AssignEnded(CpBytes(std::string(36, 'Z')));
  a.GpsTable.Assign("\\"), a.GpsIcon.Assign(">");
  a.AprsTxText.Assign(CpBytes(std::string(60, 'T')));
  for (int k = 0; k < kAprsReportCount; ++k) {
    a.DigiUpChan[k] = static_cast<std::int16_t>(k == 0 ? 4002 : k * 500);
    a.DigiAprsSlot[k] = static_cast<std::uint8_t>(k % 4);
    a.DigiUpId1[k] = 99999999 - k;
    a.DigiUpAttr1[k] = static_cast<std::uint8_t>(255 - k);
  }
  a.FixAltitude = 65535;
  a.FilterPosition = a.FilterMicE = a.FilterObject = a.FilterItem = a.FilterMessage = a.FilterWx = a.FilterNmea =
      a.FilterStatus = a.FilterOther = 1;
  // Each its own, inside the bands, using all eight digits of 10 Hz.
  for (int k = 0; k < kAprsFreqCount; ++k) a.AprsFreq[k] = (51999999 - k * 1234567) / 100000.0;
  for (int k = 0; k < kAprsCallFilterCount; ++k) {
    AprsCallEntry& e = a.RxFilters(k);
    e.CallEn = static_cast<std::int16_t>(k % 2);
    e.CallSign.Assign(CpBytes(Ascii("C", 6, k)));
    e.CallSsid = static_cast<std::int16_t>(k % 16);
  }

  for (std::int32_t r = 0; r < kRoamChannelCount; ++r) {
    Wander_Channel& w = cp.RoamChannels[r];
    if (r % 9 == 8) continue;
    w.Valid = 1;
    w.RX_Freq = (43000000 + r * 1250) / 100000.0;
    w.TX_Freq = (42500000 + r * 1250) / 100000.0;
    w.CC = static_cast<std::uint8_t>(r % 16), w.Slot = static_cast<std::uint8_t>(r % 2);
    w.WCName.Assign(CpBytes(Name("Roam ", 16, r)));
  }
  for (std::int32_t z = 0; z < kRoamZoneCount; ++z) {
    Cur_RomaZones& rz = cp.RoamZones[z];
    rz.ID = static_cast<std::int16_t>(z + 1);
    if (z % 8 == 7) continue;
    rz.Valid = 1;
    rz.RomaCH_Count = static_cast<std::int16_t>(z == 0 ? kRoamZoneMemberCount : z % 10 + 1);
    for (std::int32_t m = 0; m < rz.RomaCH_Count; ++m) rz.RomaCH_Index[m] = static_cast<std::int16_t>(249 - m - z);
    rz.Name.Assign(CpBytes(Name("RoamZone ", 16, z)));
  }
}

void FillSignalling(Codeplug& cp) {
  // From the settings of a new codeplug: the codes not in use keep values the radio takes.
  InitTone5Data(cp);
  InitDTMFData(cp);
  InitTone2Data(cp);
  Tone5Data& t = cp.RadioData.Tone5Data;
  FillNumbers(t, 90);
  // The settings whose values the radio names, at an end of what they hold.
  t.UncodeAck = 2, t.UncodeToneSet = 15, t.LockOutTM = 75, t.Beep = 1, t.ANI_InterChar = 15, t.StopTimeCode = 0xF;
  t.DecodeOptionFlag = 1;
  t.UncodeToneCount = 7;
  t.UncodeTones2.Assign("9876543");
  for (int s = 0; s < kTone5SymbolCount; ++s) t.CurTone5DefineTS[s] = static_cast<std::int16_t>(2885 + s * 1000);
  for (int k = 0; k < kTone5InfoCodeCount; ++k) {
    Tone5Infomation2& c = t.Tone5Infomation2[k];
    c.CodeType = static_cast<std::uint8_t>(k % 7), c.UncodeAck = static_cast<std::uint8_t>(k % 3);
    c.ToneCount = static_cast<std::uint8_t>(k < 14 ? k : 13);
    c.Tones.Assign(CpBytes(std::string("0123456789ABCDEF").substr(0, c.ToneCount)));
    c.ToneShow.Assign(CpBytes(Ascii("D", 7, k)));
  }
  auto code = [](Tone5Info& c, int n, bool named) {
    c.ToneSet = static_cast<std::uint8_t>(n % 16), c.ToneLong = static_cast<std::uint8_t>(30 + n % 71);
    c.ToneCount = static_cast<std::uint8_t>(n % 41);
    std::string tones;
    for (int i = 0; i < c.ToneCount; ++i) tones += "0123456789ABCDEF"[(n + i) % 16];
    c.Tones.Assign(CpBytes(tones));
    if (named) c.ToneShow.Assign(CpBytes(Ascii("E", 7, n)));
  };
  code(t.Tone5InfoStart, 40, false);
  code(t.Tone5InfoEnd, 39, false);
  for (int n = 0; n < kTone5CodeCount; ++n) {
    Tone5Info& c = t.Tone5Info[n];
    c.ID = static_cast<std::int16_t>(n + 1);
    if (n % 6 == 5) continue;
    c.Valid = 1;
    code(c, n, true);
  }

  DTMFData& d = cp.RadioData.DTMFData;
  for (int n = 0; n < kDtmfCodeCount; ++n) {
    d.DTMFEncInfo[n].Length = static_cast<std::int16_t>(n + 1);
    d.DTMFEncInfo[n].Code.Assign(CpBytes(std::string("0123456789ABCDEF").substr(0, n + 1)));
  }
  for (DTMFCodeEntry* c : {&d.DTMFEncStart, &d.DTMFEncEnd}) {
    c->Length = 16;
    c->Code.Assign("FEDCBA9876543210");
  }
  for (DTMFCodeEntry* c : {&d.DTMFKill, &d.DTMFStun}) {  // the kill and stun codes take 14 symbols
    c->Length = 14;
    c->Code.Assign("FEDCBA98765432");
  }
  d.InterCode = 15, d.GroupCode = 10, d.UncodeAck = 2, d.DTMF_TM = 250, d.EncodeDelay = 250, d.DTMF_DECTM = 1;
  d.DTMFID.Assign("909");
  d.DTMF_Beep = 1, d.DTMF_ENDTM = 20, d.DTMF_LOCKOUTTM = 250, d.PTTID = 10, d.D_Code = 10;

  Tone2Data& two = cp.RadioData.Tone2Data;
  FillNumbers(two, 120);
  two.Tone1 = 100, two.Tone2 = 5, two.LongTone = 99, two.Interval = 20, two.Beep = 1;
  for (int n = 0; n < kTone2CodeCount; ++n) {
    tone2inf& c = two.tone2inf[n];
    c.ID = static_cast<std::int16_t>(n + 1);
    if (n == 7) continue;
    c.Valid = 1;
    c.FirstTone = (n == 0 ? 31060 : 3000 + n * 7) / 10.0;
    c.SecondTone = n == 0 ? 0.0 : (2880 + n * 11) / 10.0;  // none, or a tone
    c.ToneShow.Assign(CpBytes(Ascii("T", 8, n)));
  }
  for (int h = 0; h < kTone2DecodeCount; ++h) {
    Tone2_Decode& e = cp.Tone2Decodes[h];
    e.ID = static_cast<std::int16_t>(h);
    if (h == 3) continue;
    e.Valid = 1;
    e.FirstTone = (2885 + h) / 10.0, e.SecondTone = 3106.0, e.Decode_ACK = static_cast<std::uint8_t>(h % 3);
    e.ToneShow.Assign(CpBytes(Ascii("Decode ", 16, h)));
  }
}

void FillCallsAndKeys(Codeplug& cp) {
  alert_Information& al = cp.RadioData.alert_Information;
  FillNumbers(al, 140);
  al.AnaChan = 3999, al.DigiChan = 32767;
  al.AlarmContact.Call_Type = 2;
  al.AlarmContact.Name.Assign(CpBytes(Chinese(16, 1)));
  al.AlarmContact.City.Assign(CpBytes(Chinese(15, 2)));
  al.AlarmContact.Code = 99999999;
  al.AlarmContact.Ring = 15;

  OneKeyData& o = cp.RadioData.OneKeyData;
  o.QiuckCall[0] = {1, 16}, o.QiuckCall[1] = {2, 24}, o.QiuckCall[2] = {3, 100}, o.QiuckCall[3] = {0, 0};
  for (int j = 0; j < kStatusTextCount; ++j) {
    StatusTextEntry& s = o.StatusInformation[j];
    s.ID = static_cast<std::int16_t>(j + 1);
    if (j % 4 == 3) continue;
    s.Valid = 1;
    s.Content.Assign(CpBytes(Name("Status ", 31, j)));
  }
  for (int k = 0; k < kOneKeyCount; ++k) {
    OneKeyEntry& key = o.OneKeys[k];
    const std::int16_t kind = static_cast<std::int16_t>(k % 6 + 1);
    std::int16_t content = 0;
    if (kind == 4) content = static_cast<std::int16_t>(k + 1);  // a prepared SMS in use
    if (kind == 6) content = 1;                                 // status text 1 is in use
    key = {static_cast<std::int16_t>(k * 10), static_cast<std::int16_t>(255 - k), static_cast<std::int16_t>(k % 3),
           k == 0 ? 10000 : k * 400, kind, content, -1, -1};
  }

  for (int n = 0; n < kSmsCount; ++n) {
    SMSData& s = cp.PreSMS[n];
    s.ID = static_cast<std::int16_t>(n + 1);
    s.Valid = 1;
    s.Attr = static_cast<std::int16_t>(255 - n);
    s.Code = 99999999 - n * 1000;
    s.Context.Assign(CpBytes(Name("SMS ", 200, n)));
  }
  for (std::int32_t k = 0; k < kGroupListCount; ++k) {
    GroupCallS_64& g = cp.GCallList[k];
    g.ID = static_cast<std::int16_t>(k + 1);
    g.Valid = 1;
    g.G_Count = kGroupListMemberCount;
    for (int j = 0; j < kGroupListMemberCount; ++j) g.G_Call[j] = (k * 64 + j) % kContactCount;
    g.G_Name.Assign(CpBytes(Name("Group ", 16, k)));
  }
  for (std::int32_t i = 0; i < kAesKeyCount; ++i) {
    EMG_Code32s& key = cp.EMGCode32[i];
    key.key_id = static_cast<std::uint8_t>(i + 1);
    key.aes_key_num = static_cast<std::uint8_t>(i % 65);
    std::string digits;
    for (int d = 0; d < key.aes_key_num; ++d) digits += "0123456789ABCDEF"[(i + d + 3) % 16];
    // As the key editor stores it: right-aligned with leading "0"s, which is how the radio
    // gets every key and how a read gives it back.
    key.EMG_Key.Assign(CpBytes(digits.empty() ? digits : std::string(64 - digits.size(), '0') + digits));
  }
  for (std::int32_t i = 0; i < kArc4KeyCount; ++i) {
    cp.Arc4Keys[i].KeyNum = static_cast<std::uint8_t>(i + 1);
    std::string digits;
    for (int d = 0; d < 10; ++d) digits += "0123456789ABCDEF"[(i + d) % 16];
    cp.Arc4Keys[i].KeyText.Assign(CpBytes(digits));
  }
  // Offsets of their own, 0.001 up to 89.641 MHz, what an entry may hold.
  for (std::int32_t i = 0; i < kAutoRepFreqCount; ++i)
    cp.AutoRepFreqs[i] = i % 10 == 9 ? 0.0 : (100 + i * 36000) / 100000.0;
}

// ---- Comparison ----

// The first address that holds a byte other than 0 in a block the write does not send, or
// -1: the radio gets the marked blocks only, so everything an encoder wrote must be in one.
std::int64_t FirstUnsentByte() {
  const std::uint8_t* image = static_cast<const CommImage&>(CommData()).Span(0, CommImage::kSize);
  const std::vector<std::uint8_t>& map = TransferMap();
  for (std::int64_t a = 0; a < CommImage::kSize; ++a)
    if (image[a] != 0 && map[static_cast<std::size_t>(a / 16)] != 1) return a;
  return -1;
}

// Entries [first, last) of two tables; reports the first few entries that differ.
template <class Tbl>
void CompareTable(const char* name, const Tbl& sent, const Tbl& read, const Skip& skip, std::size_t first = 0,
                  std::size_t last = SIZE_MAX) {
  int reported = 0;
  for (std::size_t i = first; i < std::min(last, sent.size()) && reported < 5; ++i) {
    const std::string d = test::FirstDifference(sent[i], read[i], skip);
    if (!d.empty()) {
      ADD_FAILURE() << name << "[" << i << "]" << d;
      ++reported;
    }
  }
}

template <class R>
void CompareRecord(const char* name, const R& sent, const R& read, const Skip& skip) {
  EXPECT_EQ(test::FirstDifference(sent, read, skip), "") << name;
}

class WholeCodeplug : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    SetDataCodePage(936);
    savedFlags_ = ExtendedFlags();
    ExtendedFlags()[5] = 1;  // the GPS feature: the fixed position byte is sent as it stands
  }
  void TearDown() override {
    ExtendedFlags() = savedFlags_;
    CodecTest::TearDown();
  }
  std::array<std::uint8_t, 100> savedFlags_{};
};

TEST_F(WholeCodeplug, EveryTableComesBackFromTheRadio) {
  Codeplug& cp = Live();
  FillChannels(cp);
  FillLists(cp);
  FillSettings(cp);
  FillSignalling(cp);
  FillCallsAndKeys(cp);
  // The settings' values of their own, each where the radio gives it a meaning.
  test::IntoStatement(cp.RadioData.option);
  test::IntoStatement(cp.RadioData.alert_Information);
  test::IntoStatement(cp.RadioData.OneKeyData);
  test::IntoStatement(cp.OptionalEx);
  test::IntoStatement(cp.ToneTip);
  test::IntoStatement(cp.TalkAlias);
  test::IntoStatement(cp.Aprs);
  // And each reference as its row lets it stand: a work zone or an alarm channel names a
  // record in use.
  test::SettleEveryReference(cp);

  ASSERT_TRUE(EncodeAll({1, 1})) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Messages().empty());
  const std::int64_t unsent = FirstUnsentByte();
  EXPECT_EQ(unsent, -1) << "a byte written at " << HexText(unsent) << " is not sent";
  // The write itself moves the digital contacts together and cuts the group lists; what it
  // left in the tables is what the radio holds.
  const auto sent = std::make_unique<Codeplug>(Live());
  EXPECT_EQ(sent->DigitContacts[kDigitContactCount - 11].Valid, 1);
  EXPECT_EQ(sent->DigitContacts[kDigitContactCount - 10].Valid, 0);

  // The read keeps the working values of the 5-tone codes not in use: a new codeplug's, as
  // the write's.
  Live() = Blank();
  InitTone5Data(Live());
  ASSERT_TRUE(DecodeAll({1, 1}));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
  const Codeplug& read = Live();

  // Not carried: the editor's working values (Call_ID_Index, GroupID_Index), the current
  // roaming zone and ExtFlag4 (kept in files only), reserved bytes; the two VFO channels
  // keep the program's own names.
  const Skip channel = {"Call_ID_Index", "GroupID_Index", "Reserved_EMG_Code", "CurRoamZone", "ExtFlag4", "Reserved"};
  CompareTable("Channels", sent->Channels, read.Channels, channel, 0, kMemoryChannelCount);
  CompareTable("Channels", sent->Channels, read.Channels, [&] {
    Skip s = channel;
    s.push_back("Name");
    return s;
  }(), kMemoryChannelCount);
  // Not carried: a record's number (its place in the radio gives it) and the reserved
  // bytes after names.
  CompareTable("SelfCode", sent->SelfCode, read.SelfCode, {"ID", "Reserved_Name"});
  // A zone not in use is written without positions of its own (it repeats those of the
  // last zone in use), so only its flags are compared.
  for (std::int32_t z = 0; z < kZoneCount; ++z) {
    const Skip unused = {"ID", "Reserved", "Reserved2", "Reserved3", "CurWorkCH", "CurWorkCH_Sub"};
    CompareTable("Zones", sent->Zones, read.Zones, sent->Zones[z].Valid > 0 ? Skip{"ID", "Reserved", "Reserved2", "Reserved3"} : unused,
                 static_cast<std::size_t>(z), static_cast<std::size_t>(z) + 1);
  }
  // The zone numbers kept beside a scan list's members are the program's own.
  CompareTable("ScanLists", sent->ScanLists, read.ScanLists, {"ID", "Reserved_Name", "Zone_Index", "Reserved"});
  CompareTable("CBs", sent->CBs, read.CBs, {"ID", "Reserved_Name", "Reserved"});
  // The contact list does not keep the friend mark; the digital contacts do.
  const Skip contact = {"ID", "Reserved_Name", "Reserved_City", "Reserved_CallSign", "Reserved_Prov", "Reserved_Country",
                        "Reserved_Remarks"};
  Skip friendless = contact;
  friendless.push_back("MyFriend");
  CompareTable("Contacts", sent->Contacts, read.Contacts, friendless);
  // The last ten slots are the ones the write's move left out of use, holding what the gaps
  // held before it: the radio carries only that they are not in use.
  const std::size_t digitalInUse = kDigitContactCount - 10;
  CompareTable("DigitContacts", sent->DigitContacts, read.DigitContacts, contact, 0, digitalInUse);
  for (std::size_t i = digitalInUse; i < kDigitContactCount; ++i) EXPECT_EQ(read.DigitContacts[i].Valid, 0) << i;
  CompareTable("RoamZones", sent->RoamZones, read.RoamZones, {"Reserved"});
  CompareTable("EMGCodes", sent->EMGCodes, read.EMGCodes, {});
  // A zone bar's name is the program's own.
  CompareTable("ZoneBars", sent->ZoneBars, read.ZoneBars, {"ZoneBarName"});
  CompareTable("AmChannels", sent->AmChannels, read.AmChannels, {"ID", "Reserved"});
  CompareTable("Arc4Keys", sent->Arc4Keys, read.Arc4Keys, {"Reserved"});
  // The radio keeps only an SMS text's attribute, code and text; the slot numbers of the
  // chain are rebuilt by the read.
  CompareTable("PreSMS", sent->PreSMS, read.PreSMS,
               {"ID", "Type", "Readed", "NextIndex", "NoteAdd", "Seq", "SectorNum", "Duration", "Size", "Reserved", "Reserved2"});
  CompareTable("FmChannels", sent->FmChannels, read.FmChannels, {"ID", "Reserved"});
  CompareTable("GCallList", sent->GCallList, read.GCallList, {"ID"});
  CompareTable("EMGCode32", sent->EMGCode32, read.EMGCode32, {"Reserved"});
  CompareTable("AutoRepFreqs", sent->AutoRepFreqs, read.AutoRepFreqs, {});
  CompareTable("RoamChannels", sent->RoamChannels, read.RoamChannels, {});
  CompareTable("Tone2Decodes", sent->Tone2Decodes, read.Tone2Decodes, {"Reserved"});

  // The codeplug file's head is not in the radio. 5-tone: the reserved text and bytes, the
  // encode codes' numbers and code types, and the start and end codes' names are not sent.
  // 2-tone: the decode settings of the record are not sent and read as a new codeplug holds them. The general
  // settings' reserved bytes and file-format switches are the file's. The alarm texts and
  // the alarm contact's fields beside its type, name, city, ID and ring are not sent. The
  // one-touch editor's working values and the status texts' numbers are its own.
  CompareRecord("Tone5Data", sent->RadioData.Tone5Data, read.RadioData.Tone5Data,
                {"UncodeTones_Reserved", "Reserved", "ID", "CodeType"});
  EXPECT_EQ(read.RadioData.Tone5Data.Tone5InfoStart.ToneShow.Text(), ""_cp);
  EXPECT_EQ(read.RadioData.Tone5Data.Tone5Infomation2[3].CodeType, 3);  // a decode code's type is sent
  CompareRecord("DTMFData", sent->RadioData.DTMFData, read.RadioData.DTMFData, {"Reserved"});
  CompareRecord("Tone2Data", sent->RadioData.Tone2Data, read.RadioData.Tone2Data,
                {"Decode_FirstTone", "Decode_SecondTone", "Decode_ACK", "Reserved"});
  CompareRecord("option", sent->RadioData.option, read.RadioData.option,
                {"Reserved", "Scan_Pri_Current", "GroupCallS_Ext", "Contact_Compression", "RX_Contact_Compression",
                 "File_Optimization"});
  CompareRecord("alert_Information", sent->RadioData.alert_Information, read.RadioData.alert_Information,
                {"SMS_Str", "D_Stun_Str", "D_Kill_Str", "D_Awake_Str", "ID", "Valid", "CallSign", "Prov", "Country",
                 "Remarks", "MyFriend", "Reserved_Name", "Reserved_City", "Reserved_CallSign", "Reserved_Prov",
                 "Reserved_Country", "Reserved_Remarks"});
  CompareRecord("OneKeyData", sent->RadioData.OneKeyData, read.RadioData.OneKeyData,
                {"Call_ID_Index", "Content_Index", "ID"});
  CompareRecord("ToneTip", sent->ToneTip, read.ToneTip, {});
  CompareRecord("GpsExampleText", sent->GpsExampleText, read.GpsExampleText, {});
  // Two APRS fields of older files, two settings of the APRS editor and the reserved bytes
  // are not sent.
  CompareRecord("Aprs", sent->Aprs, read.Aprs, {"DigiUpId", "DigiUpAttr", "AprsSet316", "AprsSet918", "Reserved"});
  CompareRecord("OptionalEx", sent->OptionalEx, read.OptionalEx, {"ExByte101", "Reserved"});
  // The talker alias to send is the program's own.
  CompareRecord("TalkAlias", sent->TalkAlias, read.TalkAlias,
                {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "ExTxTalkAliasName", "Reserved"});
}

TEST_F(WholeCodeplug, AFailedDecoderLeavesTheLaterTablesAlone) {
  // The address book erased, as the radio keeps it: the zeros of the image would be used
  // entries without digits, which fail the read first.
  test::PutBytes(radio_map::kAddressBookUsed, test::Repeat(0xFF, 128));
  // One-touch decodes before the SMS texts, the general settings after them.
  test::PutBytes(0x025C0000, {3, 5});
  test::PutBytes(0x01640880, {0});
  test::PutBytes(0x01640800, {0x00});
  test::PutBytes(0x0164000C, {0xAB});  // an SMS code that is not decimal
  test::PutBytes(0x02500000, {9});
  Live().RadioData.option.Beep = 4;
  Live().PreSMS[0].Valid = 1;
  Live().PreSMS[0].Context.Assign("kept");
  CodecState().DecodeOK = true;
  GetFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("GetPreSMSFromCommData_Error:0---\r\n1640000\r\n", 0), 0u);
  EXPECT_EQ(Live().RadioData.OneKeyData.QiuckCall[0].Call_ID, 6);  // decoded before the failure
  EXPECT_EQ(Live().PreSMS[0].Context.Text(), "kept"_cp);
  EXPECT_EQ(Live().RadioData.option.Beep, 4);
}


// A text the radio keeps one byte per character may hold bytes that begin a double-byte
// character of the data code page (936 here), which no write can send back: such a byte reads
// as "?", and the write sends the text as it was read. The 5-tone decode code's name of seven
// 0xCF bytes read "completed" and its write then failed.
TEST_F(WholeCodeplug, SingleByteTextsReadAsTheWriteSendsThem) {
  using namespace radio_map;
  using test::Bytes;
  using test::ReadBytes;
  using test::Repeat;
  const auto blank = std::make_unique<Codeplug>(Blank());
  const Bytes mixed = {'A', 0xCF, 0xCF, 'B'};
  Bytes longPath(20, 'W');
  longPath.push_back(0xCF);  // character 21 of the path, the first of its second field
  struct Field {
    const char* name;
    std::int64_t address;
    std::int64_t bitmap;  // the in-use bit of its record (bit 0 of this byte), -1 for none
    Bytes held;
    std::string read;
    std::function<CpText()> text;
    std::optional<Bytes> sentBack = {};  // what the write sends, when not the bytes held
  };
  Codeplug& cp = Live();
  Tone5Data& t5 = cp.RadioData.Tone5Data;
  APRS_Information& aprs = cp.Aprs;
  const Field fields[] = {
      {"5-tone decode code name", kTone5InfoCodes + 16, -1, Repeat(0xCF, 7), "???????",
       [&] { return t5.Tone5Infomation2[0].ToneShow.Text(); }},
      {"5-tone encode code name", kTone5Codes + 24, kTone5Bitmap, mixed, "A??B", [&] { return t5.Tone5Info[0].ToneShow.Text(); }},
      {"2-tone code name", kTone2Codes + 8, kTone2Bitmap, mixed, "A??B",
       [&] { return cp.RadioData.Tone2Data.tone2inf[0].ToneShow.Text(); }},
      {"2-tone decode name", kTone2Decodes + 5, kTone2DecodeBitmap, mixed, "A??B",
       [&] { return cp.Tone2Decodes[0].ToneShow.Text(); }},
      {"power-on text 1", kPowerOnTexts, -1, mixed, "A??B", [&] { return cp.RadioData.option.Start_Char.Text(); }},
      {"power-on text 2", kPowerOnTexts + 0x10, -1, mixed, "A??B", [&] { return cp.RadioData.option.Start_Char2.Text(); }},
      // The password holds digits only: the read takes the rest out.
      {"password text", kPowerOnTexts + 0x20, -1, {'1', 0xCF, 0xCF, '2'}, "12",
       [&] { return cp.RadioData.option.Password_Char.Text(); }, Bytes{'1', '2', 0, 0}},
      {"GPS text", kGpsText, -1, mixed, "A??B", [&] { return cp.GpsExampleText.Text(); }},
      {"APRS destination", kAprsSettings + 0x16, -1, mixed, "A??B", [&] { return aprs.DestAdd.Text(); }},
      {"APRS source", kAprsSettings + 0x1D, -1, mixed, "A??B", [&] { return aprs.SourceAdd.Text(); }},
      {"APRS path", kAprsSettings + 0x24, -1, mixed, "A??B", [&] { return aprs.GateAdd.Text(); }},
      {"APRS path's character 21", kAprsSettings + 0x24, -1, longPath, "?", [&] { return aprs.GateAddEx.Text(); }},
      {"APRS text", kAprsText, -1, mixed, "A??B", [&] { return aprs.AprsTxText.Text(); }},
      {"APRS call filter", kAprsCalls + 1, -1, mixed, "A??B", [&] { return aprs.RxFilters(0).CallSign.Text(); }},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    ClearCommData();
    test::TestPrompt().Reset();
    Live() = *blank;
    test::PutBytes(kAddressBookUsed, Repeat(0xFF, 128));  // erased, as the radio keeps it
    test::PutBytes(f.address, f.held);
    if (f.bitmap >= 0) test::PutBytes(f.bitmap, {0x01});
    ASSERT_TRUE(DecodeAll({0, 1}));
    EXPECT_EQ(f.text(), CpText::OfBytes(f.read));
    ClearCommData();
    ASSERT_TRUE(EncodeAll({0, 1})) << ::testing::PrintToString(Messages());
    Bytes sent = f.sentBack.value_or(f.held);
    std::replace(sent.begin(), sent.end(), std::uint8_t{0xCF}, std::uint8_t{'?'});
    EXPECT_EQ(ReadBytes(f.address, sent.size()), sent);
  }
}

}  // namespace
}  // namespace tz
