#pragma once
// Test-side builder of the related models' file bodies (G606HT, WP_RZ3, G929HT, WPRZ3X,
// G315HT with G929HTII, TZ306 with G437HTII), written from the bodies' description and
// independent of the importer's tables. A body is a family's records laid down section by
// section: this header states every section once; a family's builder lists its sections in
// order, adds what is its own, and gives its Shape: the versions at which the parts whose
// presence differs between families are in its files.
//
// One walk over a family's records serves two ends. A Writer lays the fields down as a file
// holds them; a Filler gives every setting a value of its own, so that a reader that swaps two
// fields of one width is caught. Variable-length texts are filled only on request, since their
// length moves everything behind them. Lists are written from the records in use; contacts,
// digital contacts and friend marks come as lists of their own (RelatedLists), so a sparse
// contact needs no table of its slot's size.
#include <algorithm>
#include <climits>
#include <memory>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/records/contact_records.h"
#include "platform/fixed_text.h"
#include "tests/files/stream_builder.h"

namespace tz::test {

// The versions v with first <= v <= last.
struct Versions {
  int first = INT_MIN;
  int last = INT_MAX;
  bool Has(int v) const { return v >= first && v <= last; }
};
inline constexpr Versions kEveryVersion{};
inline constexpr Versions kNoVersion{INT_MAX, INT_MIN};
constexpr Versions FromVersion(int v) { return {v, INT_MAX}; }
constexpr Versions UpToVersion(int v) { return {INT_MIN, v}; }

// What a family's files carry, by version. The defaults are the G929HT body's.
struct Shape {
  // head and 5-tone
  Versions packingByte = FromVersion(1253);
  Versions shortDecode = FromVersion(1239);  // the decode code of 6 characters (else 7)
  Versions tone5Ext1 = FromVersion(1283), tone5Ext2 = FromVersion(1294);
  // the option record: TZ306's lacks ten fields and has 20 key bytes
  bool fullOption = true;
  int keyFunctions = 10;
  Versions blueTooth = FromVersion(1232), measurePeriod = FromVersion(1235), bhtGains = FromVersion(1236);
  Versions optionExt1 = FromVersion(1237), optionExt2 = FromVersion(1238);
  // channels and lists
  Versions linkMeasure = FromVersion(1237), simplex = FromVersion(1238), channelAprs = FromVersion(1242);
  Versions offsetEx = FromVersion(1245), channelRoamZone = FromVersion(1250), response = FromVersion(1252);
  Versions longSelfName = FromVersion(1255);  // radio-ID names of 26 characters (else 16)
  Versions zoneHides = FromVersion(1291), friends = FromVersion(1236);
  int longDigitBlockFrom = INT_MAX;  // the digital-contact block length takes 4 bytes
  // tone tips, APRS, roaming
  Versions toneGroups45 = FromVersion(1295), aprsPower = FromVersion(1233);
  Versions roamCcSlot = FromVersion(1234), roamName = FromVersion(1236), roamZones = FromVersion(1248);
  Versions aprsDigital = FromVersion(1240), aprsRoamSet = FromVersion(1244), aprsSlot0 = FromVersion(1245);
  Versions aprsSlots = FromVersion(1246), aprsBsEnWait = FromVersion(1251), anaAprsBusy = FromVersion(1256);
  // the APRS fields after the analog busy check
  Versions aprsExtId = FromVersion(1268), digiUpIds = FromVersion(1269), rxFilters = FromVersion(1284);
  Versions rxFilterSsids = FromVersion(1285), aprsExtLong = FromVersion(1286), aprsExtFlags = FromVersion(1287);
  Versions aprsExtB = FromVersion(1288), aprsExtC = FromVersion(1290), aprsFreqs = FromVersion(1293);
  Versions aprsExtD = FromVersion(1296);
  // extended settings, talker alias, keys
  Versions repeaterLimits = FromVersion(1241), bookOwnId = FromVersion(1242), aprsDistance = FromVersion(1243);
  Versions startChannels = FromVersion(1245), menuLowPower = FromVersion(1245), bsCheck = FromVersion(1247);
  Versions bsCheckTimes = FromVersion(1248), txDimWait = FromVersion(1249), lastHeard = FromVersion(1251);
  Versions chanNameColour = FromVersion(1255), roamEffect = FromVersion(1256), comVersion = FromVersion(1257);
  Versions talkAlias = FromVersion(1254);
  Versions shortAesKeys = {1261, 1270}, longAesKeys = FromVersion(1271);
  Versions zoneBars16 = {1291, 1293}, zoneBars32 = FromVersion(1294), arc4Keys = FromVersion(1297);
  // one spare byte for each version listed that the file's version is greater than
  std::vector<int> alarmSpare{}, channelSpare{}, extendedSpare{};
};

// What a body carries besides the family's tables.
struct RelatedLists {
  std::vector<Contacts> contacts;       // packed unless `plain`
  bool plain = false;                   // the plain contact table (packing byte 0)
  std::optional<std::vector<std::uint8_t>> contactBlock;  // a packed block as it stands
  std::vector<Contacts> digitContacts;  // packed
  std::vector<int> friends;             // 0-based digital-contact slots
  std::vector<int> zoneOrder;           // the zones in file order; empty: slot order
  // Entries at positions the family's tables cannot hold, written after the table's own (a
  // reader must refuse them): 5-tone codes by file number, DTMF codes by index.
  std::vector<std::pair<int, Tone5Infomation2>> infoCodesOutside;
  std::vector<std::pair<int, Tone5Info>> codes5Outside;
  std::vector<std::pair<int, DTMFCodeEntry>> dtmfOutside;
};

// Where the sections of a built body start.
struct RelatedMarks {
  std::size_t messagesAt = 0;  // the message count
  std::size_t aprsAt = 0;      // the APRS record
  // Past the family's last APRS field (the roaming lists lie among them): each part of the
  // APRS fields moves it past itself, so the family's last part stands.
  std::size_t aprsEnd = 0;
};

// Lays the fields down.
class Writer {
 public:
  static constexpr bool kWrites = true;
  Writer(const Shape& s, int v, RelatedMarks* m = nullptr) : shape(s), version(v), marks(m) {}
  bool Has(Versions vs) const { return vs.Has(version); }
  bool Spare(int above) const { return version > above; }
  template <class T>
  void Byte(const T& m) { b.U8(static_cast<std::int64_t>(m)); }
  template <class T>
  void Word(const T& m) { b.U16(static_cast<std::int64_t>(m)); }
  template <class T>
  void U24(const T& m) { b.U24(static_cast<std::int64_t>(m)); }
  template <class T>
  void U32(const T& m) { b.U32(static_cast<std::int64_t>(m)); }
  template <class T>
  void Freq(const T& m) { b.Dec(static_cast<double>(m), 5, 4); }
  template <std::size_t N>
  void Txt(const FixedText<N>& t, int m) { b.Txt(t.View().Bytes(), m); }
  template <std::size_t N>
  void Fix(const FixedText<N>& t, int n) { b.Fix(t.View().Bytes(), n); }
  // Bytes the importer consumes and keeps nowhere: a value of their own, not the records'.
  void Consumed(int n) {
    for (int i = 0; i < n; ++i) b.U8(0xA5);
  }
  void ConsumedText(int n) { b.Fix("consumed", n); }
  // A symbol count and its symbols are laid down where the layout puts each.
  template <class T, std::size_t N>
  void Symbols(const T&, const FixedText<N>&, int) {}
  void MarkMessages() {
    if (marks) marks->messagesAt = b.bytes.size();
  }
  void MarkAprs() {
    if (marks) marks->aprsAt = b.bytes.size();
  }
  void MarkAprsEnd() {
    if (marks) marks->aprsEnd = b.bytes.size();
  }

  const Shape& shape;
  int version;
  RelatedMarks* marks;
  StreamBytes b;
};

// Gives every setting a value of its own: bytes 1 to 250, two-byte values from 1000, wider
// ones from 100000, frequencies whole MHz from 100 (exact in single precision), texts the
// running number (the fixed ones always, the bounded ones when `texts` holds). With `every`,
// every byte setting holds that byte instead, and every two-byte setting that byte twice (a
// file at the edge of its settings); wider numbers, frequencies, texts and symbol counts keep
// their own values.
class Filler {
 public:
  static constexpr bool kWrites = false;
  Filler(const Shape& s, int v, bool withTexts, std::optional<std::uint8_t> every = {})
      : shape(s), version(v), texts(withTexts), every_(every) {}
  bool Has(Versions vs) const { return vs.Has(version); }
  bool Spare(int) const { return false; }
  template <class T>
  void Byte(T& m) { m = static_cast<T>(every_ ? *every_ : 1 + n_++ % 250); }
  // With `every`, two-byte settings hold that byte in both bytes (0xFFFF, 0x0000).
  template <class T>
  void Word(T& m) { m = static_cast<T>(every_ ? *every_ * 257 : 1000 + n_++); }
  template <class T>
  void U24(T& m) { m = static_cast<T>(100000 + n_++); }
  template <class T>
  void U32(T& m) { m = static_cast<T>(1000000 + n_++); }
  template <class T>
  void Freq(T& m) { m = static_cast<T>(100 + n_++); }
  template <std::size_t N>
  void Txt(FixedText<N>& t, int m) {
    if (texts) t.AssignEnded(Number(m - 1));
  }
  template <std::size_t N>
  void Fix(FixedText<N>& t, int n) { t.AssignEnded(Number(n)); }
  void Consumed(int) {}
  void ConsumedText(int) {}
  // A symbol count of its own (1 to `most`) and as many decimal digits (symbols every code
  // takes) in its text, so that what the radio is sent is whole: a count beyond its symbols
  // is refused by the import.
  template <class T, std::size_t N>
  void Symbols(T& count, FixedText<N>& text, int most) {
    const int k = 1 + n_ % std::min<int>(most, static_cast<int>(N));
    std::string digits;
    while (static_cast<int>(digits.size()) < k) digits += std::to_string(n_++);
    count = static_cast<T>(k);
    text.AssignEnded(CpText::OfBytes(digits.substr(0, static_cast<std::size_t>(k))));
  }
  void MarkMessages() {}
  void MarkAprs() {}
  void MarkAprsEnd() {}

  const Shape& shape;
  int version;
  bool texts;
  StreamBytes b;  // the lists are the Writer's: a Filler lays nothing down here

 private:
  std::optional<std::uint8_t> every_;
  // The running number, its last `width` digits.
  CpText Number(int width) {
    const std::string s = std::to_string(n_++);
    return CpText::OfBytes(s.substr(s.size() - std::min<std::size_t>(s.size(), static_cast<std::size_t>(width))));
  }
  int n_ = 0;
};

// ---- The sections. `IO` is a Writer or a Filler; `F` a family (const for a Writer).

template <class T>
void EachUsed(const std::vector<T>& table, auto used, auto each) {
  for (std::size_t p = 0; p < table.size(); ++p)
    if (used(table[p])) each(table[p], static_cast<int>(p));
}
template <class Table>
int CountUsed(const Table& table, auto used) {
  return static_cast<int>(std::count_if(std::begin(table), std::end(table), used));
}
inline bool InUse(const auto& r) { return r.Valid > 0; }

// A table of entries each opened by its position (`base` for the first), the count first;
// `outside` adds entries at positions of their own after the table's.
template <class IO, class Table, class R = std::decay_t<decltype(std::declval<const Table&>()[0])>>
void PositionedTable(IO& io, const Table& table, int base, auto used, auto entry, bool wide = false,
                     const std::vector<std::pair<int, R>>& outside = {}) {
  if constexpr (IO::kWrites) {
    const auto number = [&](std::int64_t n) { wide ? io.b.U16(n) : io.b.U8(n); };
    number(CountUsed(table, used) + static_cast<int>(outside.size()));
    for (std::size_t p = 0; p < std::size(table); ++p)
      if (used(table[p])) number(static_cast<int>(p) + base), entry(table[p]);
    for (const auto& [at, r] : outside) number(at), entry(r);
  }
}
// The first `count` members of an array, those past its end as 0.
template <class A>
void Members(StreamBytes& b, const A& members, int count, bool wide) {
  for (int j = 0; j < count; ++j) {
    const std::int64_t m = static_cast<std::size_t>(j) < members.size() ? members[static_cast<std::size_t>(j)] : 0;
    wide ? b.U16(m) : b.U8(m);
  }
}

// The head: model, band, version, the packing byte; then the 5-tone settings and codes.
template <class IO, class F>
void Head(IO& io, F& f, const RelatedLists& lists) {
  auto& r = f.RadioData;
  if constexpr (IO::kWrites) {
    io.Fix(r.Model, 8);
    io.Word(r.Band);
    io.Fix(r.Version, 4);
    if (io.Has(io.shape.packingByte)) io.b.U8(lists.plain ? 0 : 1);
  }
  auto& t = r.Tone5Data;
  io.Byte(t.UncodeAck), io.Byte(t.UncodeToneSet), io.Byte(t.UncodeToneCount), io.Byte(t.UncodeToneLong);
  const bool shortDecode = io.Has(io.shape.shortDecode);
  if constexpr (requires { t.UncodeTones_Reserved; }) {
    shortDecode ? io.Txt(t.UncodeTones_Reserved, 6) : io.Txt(t.UncodeTones2, 7);
    shortDecode ? io.Symbols(t.UncodeToneCount, t.UncodeTones_Reserved, 6) : io.Symbols(t.UncodeToneCount, t.UncodeTones2, 7);
  } else if constexpr (requires { t.UncodeTones2; }) {
    shortDecode ? io.Txt(t.UncodeTones, 6) : io.Txt(t.UncodeTones2, 7);
    shortDecode ? io.Symbols(t.UncodeToneCount, t.UncodeTones, 6) : io.Symbols(t.UncodeToneCount, t.UncodeTones2, 7);
  } else {
    io.Txt(t.UncodeTones, 6);
    io.Symbols(t.UncodeToneCount, t.UncodeTones, 6);
  }
  io.Byte(t.EncodeDelay), io.Byte(t.EndTM), io.Byte(t.LockOutTM), io.Byte(t.UncodeResetTime);
  io.Byte(t.FirstDelay), io.Byte(t.Beep), io.Byte(t.ANI_InterChar), io.Byte(t.StopTimeCode), io.Byte(t.StopTime);
  io.Byte(t.DecodeTime), io.Byte(t.FirstDelayAfterStop);
  PositionedTable(io, t.Tone5Infomation2, 1, [](const auto& c) { return c.CodeType || c.UncodeAck || c.ToneCount; },
                  [&](const auto& c) {
                    io.Byte(c.CodeType), io.Byte(c.UncodeAck), io.Byte(c.ToneCount);
                    io.Txt(c.Tones, 13), io.Txt(c.ToneShow, 16);
                  }, false, lists.infoCodesOutside);
  for (auto* edge : {&t.Tone5InfoStart, &t.Tone5InfoEnd}) {
    io.Byte(edge->ToneCount);
    if (edge->ToneCount != 0) io.Txt(edge->Tones, 40), io.Byte(edge->ToneSet), io.Byte(edge->ToneLong);
  }
  PositionedTable(io, t.Tone5Info, 1, InUse<Tone5Info>, [&](const auto& c) {
    io.Byte(c.CodeType), io.Byte(c.ToneSet), io.Byte(c.ToneCount), io.Byte(c.ToneLong);
    io.Txt(c.Tones, 40), io.Txt(c.ToneShow, 8);
  }, false, lists.codes5Outside);
}
// The two switch bytes of the later G929HT-shaped records.
template <class IO, class F>
void Tone5Switches(IO& io, F& f) {
  if (io.Has(io.shape.tone5Ext1)) io.Byte(f.RadioData.Tone5Data.Tone5Ext1);
  if (io.Has(io.shape.tone5Ext2)) io.Byte(f.RadioData.Tone5Data.Tone5Ext2);
}

// DTMF: the listed codes, the start, end, kill and stun codes (their text only after a length
// that is not 0), six bytes, the ID, six bytes; 2-tone: six bytes and the codes.
template <class IO, class F>
void DtmfAndTwoTone(IO& io, F& f, const RelatedLists& lists) {
  auto& d = f.RadioData.DTMFData;
  PositionedTable(io, d.DTMFEncInfo, 0, [](const auto& c) { return c.Length != 0; }, [&](const auto& c) {
    io.Byte(c.Length);
    io.Txt(c.Code, 16);
  }, false, lists.dtmfOutside);
  for (auto* c : {&d.DTMFEncStart, &d.DTMFEncEnd, &d.DTMFKill, &d.DTMFStun}) {
    io.Byte(c->Length);
    if (c->Length != 0) io.Txt(c->Code, 16);
    io.Symbols(c->Length, c->Code, 16);
  }
  io.Byte(d.InterCode), io.Byte(d.GroupCode), io.Byte(d.UncodeAck), io.Byte(d.DTMF_TM), io.Byte(d.EncodeDelay);
  io.Byte(d.DTMF_DECTM), io.Fix(d.DTMFID, 3);
  io.Byte(d.DTMF_Beep), io.Byte(d.DTMF_ENDTM), io.Byte(d.DTMF_LOCKOUTTM), io.Byte(d.DTMFSpeed), io.Byte(d.PTTID);
  io.Byte(d.D_Code);
  auto& t = f.RadioData.Tone2Data;
  io.Byte(t.Tone1), io.Byte(t.Tone2), io.Byte(t.LongTone), io.Byte(t.Interval), io.Byte(t.ResetTime), io.Byte(t.Beep);
  PositionedTable(io, t.tone2inf, 1, InUse<tone2inf>, [&](const auto& c) {
    io.b.Dec(c.FirstTone, 1, 2), io.b.Dec(c.SecondTone, 1, 2);
    io.Txt(c.ToneShow, 8);
  });
}

// The option record up to `AutoRepeater`. The TZ306 record lacks PowerSave, VOX, VOX_Delay,
// FailAlarm, VoxHeadset, Voice_Note and ContactOutSetEn and has its own key bytes.
template <class IO, class F>
void OptionToAutoRepeater(IO& io, F& f) {
  auto& o = f.RadioData.option;
  const bool full = io.shape.fullOption;
  io.Byte(o.Beep), io.Byte(o.DSP), io.Byte(o.KeyLock), io.Byte(o.AutoPowerOff), io.Byte(o.TOT);
  io.Byte(o.Language), io.Byte(o.StartDspSet), io.Byte(o.Password), io.Byte(o.Step), io.Byte(o.SQL1);
  io.Byte(o.SQL2);
  if (full) io.Byte(o.PowerSave), io.Byte(o.VOX), io.Byte(o.VOX_Delay);
  io.Byte(o.ScanType), io.Byte(o.MicLevel);
  for (int k = 0; k < io.shape.keyFunctions; ++k) {
    if constexpr (requires { o.pf; })
      io.Byte(o.pf[static_cast<std::size_t>(k)]);
    else
      io.Byte(o.KeyFunction[static_cast<std::size_t>(k)]);
  }
  io.Byte(o.RMV1), io.Byte(o.RMV2), io.Byte(o.STE_Type), io.Byte(o.STE_Freq), io.Byte(o.GroupTalkHold);
  io.Byte(o.PersonTalkHold), io.Byte(o.PreWave), io.Byte(o.Preamble), io.Byte(o.Work_FMCH), io.Byte(o.FM_VFO);
  io.Byte(o.Work_Zone1), io.Byte(o.Work_Zone2), io.Byte(o.FM_En), io.Byte(o.Record_En);
  if (full) io.Byte(o.FailAlarm);
  io.Byte(o.MonType), io.Byte(o.Lightness), io.Byte(o.AutoBKLightTime), io.Byte(o.Gps), io.Byte(o.MsgRing);
  io.Byte(o.FreqDis), io.Byte(o.FmMon), io.Byte(o.MainState), io.Byte(o.SubMode), io.Byte(o.TBST);
  io.Byte(o.CallRing), io.Byte(o.TmZone), io.Byte(o.TalkTips), io.Byte(o.OverVoice);
  if (full) io.Byte(o.VoxHeadset);
  io.Txt(o.Start_Char, 14), io.Txt(o.Password_Char, 8);
  if (full) io.Byte(o.Voice_Note);
  io.Byte(o.SqOnVoice), io.Byte(o.IdleWait), io.Byte(o.MissCallFilter), io.Byte(o.Boot_Sound);
  io.Byte(o.TalkOverPoint), io.Byte(o.MaxVol), io.Byte(o.DigiStunKillEn), io.Byte(o.RemoteMoniEn);
  io.Byte(o.GpsReplyEn);
  if (full) io.Byte(o.ContactOutSetEn);
  io.Txt(o.Start_Char2, 14);
  io.Byte(o.PfLongTime), io.Byte(o.VolNoteEn), io.Byte(o.AutoRepeater);
}
// From `DigiMoni` to `CallModeDisKind`; TZ306 lacks ManDownWait, MsgOacsuSet and EarMaxVol.
template <class IO, class F>
void OptionFromDigiMoni(IO& io, F& f) {
  auto& o = f.RadioData.option;
  const bool full = io.shape.fullOption;
  io.Byte(o.DigiMoni);
  if (full) io.Byte(o.ManDownWait);
  io.Byte(o.AnaHoldTime), io.Byte(o.DateDisKind);
  for (auto& q : o.VfoScanFreq) io.Freq(q);
  io.Byte(o.UhfAutoRep), io.Byte(o.VhfAutoRep), io.Byte(o.CurTalkPathHold), io.Byte(o.PriZoneA);
  io.Byte(o.PriZoneB), io.Byte(o.EnSoundEffect);
  if (full) io.Byte(o.MsgOacsuSet);
  io.Byte(o.DigiMoniCc), io.Byte(o.DigiMoniId), io.Byte(o.DigiMoniSlot), io.Byte(o.LastCallDis);
  if (full) io.Byte(o.EarMaxVol);
  io.Byte(o.GpsTextUsed), io.Byte(o.RecordDelay), io.Byte(o.CallModeDisKind);
}
// The later settings up to `WanderPerod`, and the G929HT-shaped flag bytes.
template <class IO, class F>
void LaterOption(IO& io, F& f) {
  auto& o = f.RadioData.option;
  const Shape& s = io.shape;
  if (io.Has(s.blueTooth)) io.Byte(o.BlueToothOn), io.Byte(o.MicInBlueTooth), io.Byte(o.SpkInBlueTooth), io.Byte(o.WtRecordNote);
  if (io.Has(s.measurePeriod)) io.Byte(o.MeasurePeriod);
  if (io.Has(s.bhtGains))
    io.Byte(o.BhtMicGain), io.Byte(o.BhtSpkGain), io.Byte(o.ChanNumDisKind), io.Byte(o.MenuDisWorkContact),
        io.Byte(o.WanderPerod);
}
template <class IO, class F>
void OptionFlags(IO& io, F& f) {
  auto& o = f.RadioData.option;
  if (io.Has(io.shape.optionExt1)) io.Byte(o.Ext_Opt1), io.Byte(o.WanderEffectWait);
  if (io.Has(io.shape.optionExt2)) io.Byte(o.Ext_Opt2);
}

// The alarm, its contact's type and 4-byte code, the family's spare bytes; the quick calls
// (an ID only after a kind that is not 0), the status texts and the one-touch keys that
// differ from their reset.
template <class IO, class F>
void AlarmAndKeys(IO& io, F& f) {
  auto& a = f.RadioData.alert_Information;
  io.Byte(a.AnaKind), io.Byte(a.ToneType), io.Byte(a.Tone_ID), io.Byte(a.Time), io.Byte(a.Tx_Time);
  io.Byte(a.Rx_Time), io.Word(a.AnaChan), io.Byte(a.Set1), io.Byte(a.Cycle), io.Byte(a.DigiKind);
  io.Word(a.DigiChan), io.Byte(a.Digi_Time), io.Byte(a.Digi_Tx_Time), io.Byte(a.Digi_Rx_Time), io.Byte(a.Digi_Set);
  io.Byte(a.Digi_Cycle), io.Byte(a.AloneTime), io.Byte(a.AloneProTime), io.Byte(a.AloneAck);
  io.Byte(a.DigiAlarmRevEn), io.Byte(a.AlarmContact.Call_Type), io.U32(a.AlarmContact.Code);
  for (int above : io.shape.alarmSpare)
    if (io.Spare(above)) io.Consumed(1);
  auto& k = f.RadioData.OneKeyData;
  for (auto& q : k.QiuckCall) {
    io.Byte(q.Kind);
    if (q.Kind != 0) io.Word(q.Call_ID);
  }
  PositionedTable(io, k.StatusInformation, 0, InUse<StatusTextEntry>, [&](const auto& c) { io.Txt(c.Content, 32); });
  if constexpr (IO::kWrites) {
    std::vector<int> at;
    for (std::size_t i = 0; i < k.OneKeys.size(); ++i) {
      const OneKeyEntry& e = k.OneKeys[i];
      const bool preset = e.Kind == 1 && e.MenuType == static_cast<int>(i % 13 + 1) && e.CallAttr == 1 &&
                          e.CallList == 0 && e.CallKind == 0 && e.Content_ID == 0;
      if (!preset) at.push_back(static_cast<int>(i));
    }
    io.b.U8(static_cast<std::int64_t>(at.size()));
    for (int i : at) {
      const OneKeyEntry& e = k.OneKeys[static_cast<std::size_t>(i)];
      io.b.U8(i), io.b.U8(e.Kind), io.b.U8(e.MenuType), io.b.U8(e.CallAttr), io.b.U16(e.CallList);
      io.b.U8(e.CallKind), io.b.U8(e.Content_ID);
    }
  }
}

// The head to the one-touch keys as the G929HT-shaped bodies have them.
template <class IO, class F>
void RelatedHead(IO& io, F& f, const RelatedLists& lists) {
  Head(io, f, lists);
  Tone5Switches(io, f);
  DtmfAndTwoTone(io, f, lists);
  OptionToAutoRepeater(io, f);
  OptionFromDigiMoni(io, f);
  LaterOption(io, f);
  OptionFlags(io, f);
  AlarmAndKeys(io, f);
}

// A channel up to `simplex`, and the G929HT-shaped APRS bytes up to `Response`.
template <class IO, class C>
void ChannelFields(IO& io, const C& c) {
  io.b.Dec(c.RX_Fre, 5, 4), io.b.U8(c.Dup), io.b.Dec(c.Offset_Fre, 5, 4);
  for (int x : {c.Type, c.Power, c.WN, c.Invert, c.OVIE, c.OacsuSet, c.TalkAround, c.Dec_Type, c.Dec_CTCSS}) io.b.U8(x);
  io.b.U16(c.Dec_DCS), io.b.U8(c.Enc_Type), io.b.U8(c.Enc_CTCSS), io.b.U16(c.Enc_DCS), io.b.U16(c.Define_CTCSS);
  io.b.U16(c.Call_ID);
  for (int x : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T, c.RPGRCODE_5T,
                c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone, c.EMG_Kind})
    io.b.U8(x);
  io.b.Txt(c.Name.View().Bytes(), 16), io.b.U8(c.R2ToneDecGroup);
  if (io.Has(io.shape.linkMeasure)) io.b.U8(c.link_measure);
  if (io.Has(io.shape.simplex)) io.b.U8(c.simplex);
}
template <class IO, class C>
void ChannelToResponse(IO& io, const C& c) {
  ChannelFields(io, c);
  const Shape& s = io.shape;
  if (io.Has(s.channelAprs)) io.b.U8(c.AprsUpDate), io.b.U8(c.DigiAprsUpDate), io.b.U8(c.AprsUpKind), io.b.U8(c.DigiAprsUpNum);
  if (io.Has(s.offsetEx)) io.b.U16(c.Offset_Fre_Ex);
  if (io.Has(s.channelRoamZone)) io.b.U8(c.CurRoamZone);
  if (io.Has(s.response)) io.b.U8(c.Response);
}
// The channel table, each entry written by `entry`, then the family's spare channel bytes.
template <class IO, class F>
void Channels(IO& io, F& f, auto entry) {
  if constexpr (IO::kWrites) {
    PositionedTable(io, f.Channels, 0, InUse<std::decay_t<decltype(f.Channels[0])>>, [&](const auto& c) {
      entry(c);
      for (int above : io.shape.channelSpare)
        if (io.Spare(above)) io.Consumed(1);
    }, true);
  }
}

// Radio IDs and zones (in slot order, or the lists' zone order), the zone hides of the
// families that have them, scan lists, the address book, contacts, digital contacts and friend
// marks.
template <class IO, class F>
void IdsToFriends(IO& io, F& f, const RelatedLists& lists) {
  if constexpr (IO::kWrites) {
    const Shape& s = io.shape;
    StreamBytes& b = io.b;
    const int nameWidth = io.Has(s.longSelfName) ? 26 : 16;
    PositionedTable(io, f.SelfCode, 0, InUse<std::decay_t<decltype(f.SelfCode[0])>>,
                    [&](const auto& r) { b.U24(r.Code), b.Txt(r.Name.View().Bytes(), nameWidth); });
    std::vector<int> order = lists.zoneOrder;
    if (order.empty())
      for (std::size_t p = 0; p < f.Zones.size(); ++p)
        if (f.Zones[p].Valid > 0) order.push_back(static_cast<int>(p));
    b.U8(static_cast<std::int64_t>(order.size()));
    for (int p : order) {
      const auto& z = f.Zones[static_cast<std::size_t>(p)];
      b.U8(p), b.U8(z.CH_Count);
      Members(b, z.CH_Index, z.CH_Count, true);
      b.U16(z.CurWorkCH), b.U16(z.CurWorkCH_Sub), b.Txt(z.ZoneName.View().Bytes(), 16);
    }
    if constexpr (requires { f.Zones[0].ZoneHide; })
      if (io.Has(s.zoneHides))
        for (const auto& z : f.Zones)
          if (z.Valid > 0) b.U8(z.ZoneHide);
    PositionedTable(io, f.ScanLists, 0, InUse<std::decay_t<decltype(f.ScanLists[0])>>, [&](const auto& l) {
      const auto& x = l.ScanSet;
      b.Txt(l.Name.View().Bytes(), 16), b.U8(x.Scn_Mode), b.U8(x.Scn_PriorityCh), b.U16(x.Scn_PriorityCH1);
      b.U16(x.Scn_PriorityCH2), b.U8(x.Scn_RevertCh), b.U8(x.Scn_LookBackTimeA), b.U8(x.Scn_LookBackTimeB);
      b.U8(x.Scn_DropoutDelay), b.U8(x.Scn_DwellTime), b.U8(l.CH_Count);
      for (std::size_t j = 0; j < static_cast<std::size_t>(l.CH_Count); ++j)
        b.U8(j < l.Zone_Index.size() ? l.Zone_Index[j] : 0), b.U16(j < l.CH_Index.size() ? l.CH_Index[j] : 0);
    });
    // an address-book number of no digits still takes one byte
    PositionedTable(io, f.CBs, 0, InUse<CommunicationUnit>, [&](const CommunicationUnit& c) {
      b.U8(c.Num);
      c.Num == 0 ? b.U8(0) : b.Fix(c.CallID.View().Bytes(), c.Num);
      b.Txt(c.CBName.View().Bytes(), 15);
    });
    const bool packed = !io.Has(s.packingByte) || !lists.plain;
    if (packed) {
      const std::vector<std::uint8_t> block = lists.contactBlock ? *lists.contactBlock : PackedBlock(lists.contacts);
      b.U24(static_cast<std::int64_t>(block.size())), b.Raw(block);
    } else {
      b.U16(static_cast<std::int64_t>(lists.contacts.size()));
      for (const Contacts& k : lists.contacts) {
        b.U16(k.ID - 1), b.U8(k.Call_Type), b.U32(k.Code), b.U8(k.Ring);
        b.Txt(k.Name.View().Bytes(), 16), b.Txt(k.City.View().Bytes(), 15), b.Txt(k.CallSign.View().Bytes(), 8);
        b.Txt(k.Prov.View().Bytes(), 16), b.Txt(k.Country.View().Bytes(), 16), b.Txt(k.Remarks.View().Bytes(), 16);
      }
    }
    const std::vector<std::uint8_t> digits = PackedBlock(lists.digitContacts);
    io.version >= s.longDigitBlockFrom ? b.U32(static_cast<std::int64_t>(digits.size()))
                                       : b.U24(static_cast<std::int64_t>(digits.size()));
    b.Raw(digits);
    if (io.Has(s.friends)) {
      b.U16(static_cast<std::int64_t>(lists.friends.size()));
      for (int k : lists.friends) b.U24(k);
    }
  }
}

// Messages, FM channels, group lists and code pairs that differ from their reset.
template <class IO, class F>
void MessagesToCodes(IO& io, F& f) {
  if constexpr (IO::kWrites) {
    StreamBytes& b = io.b;
    io.MarkMessages();
    PositionedTable(io, f.PreSMS, 0, InUse<std::decay_t<decltype(f.PreSMS[0])>>,
                    [&](const auto& m) { b.Txt(m.Context.View().Bytes(), 200); });
    PositionedTable(io, f.FmChannels, 0, InUse<Fmdata>, [&](const Fmdata& m) { b.U8(m.Scan), b.Dec(m.RxFre, 2, 2); });
    PositionedTable(io, f.GCallList, 0, InUse<GroupCallS_64>, [&](const GroupCallS_64& g) {
      b.Txt(g.G_Name.View().Bytes(), 35), b.U8(g.G_Count);
      Members(b, g.G_Call, g.G_Count, true);
    });
    PositionedTable(io, f.EMGCodes, 0, [](const emg_codes& c) { return c.Code_N != 0xFFFF || c.Code_E != 0xFFFF; },
                    [&](const emg_codes& c) { b.U16(c.Code_N), b.U16(c.Code_E); });
  }
}
// The repeater offsets of the families that keep one frequency each.
template <class IO, class F>
void AutoRepFreqs(IO& io, F& f) {
  if constexpr (IO::kWrites)
    PositionedTable(io, f.AutoRepFreqs, 0, [](double x) { return x != 0; }, [&](double x) { io.b.Dec(x, 5, 3); });
}
// The 2-tone decodes, the tone-tip groups and the GPS text.
template <class IO, class F>
void Tone2DecodesToGps(IO& io, F& f) {
  if constexpr (IO::kWrites)
    PositionedTable(io, f.Tone2Decodes, 0, InUse<Tone2_Decode>, [&](const Tone2_Decode& d) {
      io.b.Dec(d.FirstTone, 1, 2), io.b.Dec(d.SecondTone, 1, 2), io.b.U8(d.Decode_ACK), io.b.Txt(d.ToneShow.View().Bytes(), 16);
    });
  const int groups = io.Has(io.shape.toneGroups45) ? 5 : 3;
  for (int g = 0; g < groups; ++g) {
    auto& group = [&]() -> auto& {
      if constexpr (requires { f.ToneTip.Group(0); })
        return f.ToneTip.Group(g);
      else
        return g == 0 ? f.ToneTip.S : g == 1 ? f.ToneTip.E : f.ToneTip.O;
    }();
    for (auto& t : group) io.Word(t.Freq), io.Word(t.Time);
  }
  io.Txt(f.GpsExampleText, 32);
}

// The APRS record up to the roaming channels.
template <class IO, class F>
void Aprs(IO& io, F& f) {
  io.MarkAprs();
  auto& a = f.Aprs;
  io.Byte(a.AprsUpDate), io.Freq(a.AprsTxFreq), io.Byte(a.AprsTxDelay), io.Byte(a.AprsTxCdt), io.Byte(a.AprsCtc);
  io.Word(a.AprsDcs), io.Byte(a.AprsTxSpace), io.Byte(a.AprsFixTime), io.Byte(a.AprsBeep), io.Byte(a.FixPoinsion);
  io.Byte(a.LatiDegree), io.Byte(a.LatiMinInt), io.Byte(a.LatiMinMark), io.Byte(a.LatiKind);
  io.Byte(a.LongtiDegree), io.Byte(a.LongtiMinInt), io.Byte(a.LongtiMinMark), io.Byte(a.LongtiKind);
  io.Txt(a.DestAdd, 6), io.Byte(a.DestId), io.Txt(a.SourceAdd, 6), io.Byte(a.SourceId), io.Txt(a.GateAdd, 20);
  io.Fix(a.GpsTable, 1), io.Fix(a.GpsIcon, 1), io.Txt(a.AprsTxText, 60);
  const Shape& s = io.shape;
  if (io.Has(s.aprsPower)) {
    io.Byte(a.AprsTxPower), io.Byte(a.AprsPrewave);
    if constexpr (IO::kWrites)
      PositionedTable(io, f.RoamChannels, 0, InUse<std::decay_t<decltype(f.RoamChannels[0])>>, [&](const auto& r) {
        io.b.Dec(r.RX_Freq, 5, 4), io.b.Dec(r.TX_Freq, 5, 4);
        if (io.Has(s.roamCcSlot)) io.b.U8(r.CC), io.b.U8(r.Slot);
        if (io.Has(s.roamName)) io.b.Txt(r.WCName.View().Bytes(), 16);
      }, true);
  }
  io.MarkAprsEnd();
}
// The roaming zones and the APRS extension up to the analog busy check.
template <class IO, class F>
void RoamZonesToAprsBusy(IO& io, F& f) {
  const Shape& s = io.shape;
  if constexpr (IO::kWrites)
    if (io.Has(s.roamZones))
      PositionedTable(io, f.RoamZones, 0, InUse<Cur_RomaZones>, [&](const Cur_RomaZones& z) {
        io.b.Txt(z.Name.View().Bytes(), 16), io.b.U8(z.RomaCH_Count);
        Members(io.b, z.RomaCH_Index, z.RomaCH_Count, false);
      }, true);
  auto& a = f.Aprs;
  if (io.Has(s.aprsDigital)) {
    io.Byte(a.AprsUpKind), io.Byte(a.DigiAprsUpDate), io.Byte(a.DigiUpNum), io.Byte(a.DigiUpAttr), io.U24(a.DigiUpId);
    for (auto& c : a.DigiUpChan) io.Word(c);
  }
  if (io.Has(s.aprsRoamSet)) io.Byte(a.AprsRoamSet);
  if (io.Has(s.aprsSlot0)) io.Byte(a.DigiAprsSlot[0]);
  if (io.Has(s.aprsSlots))
    for (std::size_t i = 1; i < 8; ++i) io.Byte(a.DigiAprsSlot[i]);
  if (io.Has(s.aprsBsEnWait)) io.Byte(a.AprsBsEnWait);
  if (io.Has(s.anaAprsBusy)) io.Byte(a.AnaAprsBusy);
  io.MarkAprsEnd();
}

// The APRS fields after the analog busy check: an ID and its call type, the eight report IDs
// and call types, a switch and 32 receive filters (a switch and a call sign each), their
// SSIDs and the rest of the path, a byte and a 4-byte number, nine bytes, two bytes, eight
// frequencies and a byte.
template <class IO, class F>
void AprsTail(IO& io, F& f) {
  const Shape& s = io.shape;
  auto& a = f.Aprs;
  if (io.Has(s.aprsExtId)) io.U32(a.AprsExtId), io.Byte(a.AprsExtAttr);
  if (io.Has(s.digiUpIds)) {
    for (auto& x : a.DigiUpId1) io.U32(x);
    for (auto& x : a.DigiUpAttr1) io.Byte(x);
  }
  if (io.Has(s.rxFilters)) {
    io.Byte(a.RxFilterOn);
    for (auto& r : a.RxFilter) io.Byte(r.FilterEn), io.Fix(r.FilterCall, 6);
  }
  if (io.Has(s.rxFilterSsids)) {
    for (auto& r : a.RxFilter) io.Byte(r.FilterSsid);
    io.Fix(a.GateAddEx, 36);
  }
  if (io.Has(s.aprsExtLong)) io.Byte(a.AprsExtWord), io.U32(a.AprsExtLong);
  if (io.Has(s.aprsExtFlags))
    for (auto& x : a.AprsExtFlags) io.Byte(x);
  if (io.Has(s.aprsExtB)) io.Byte(a.AprsExtB);
  if (io.Has(s.aprsExtC)) io.Byte(a.AprsExtC);
  if (io.Has(s.aprsFreqs))
    for (auto& x : a.AprsFreqs) io.Freq(x);
  if (io.Has(s.aprsExtD)) io.Byte(a.AprsExtD);
  io.MarkAprsEnd();
}

// The lists after the channel table up to the APRS extension, as the G929HT-shaped bodies
// have them.
template <class IO, class F>
void ListsAfterChannels(IO& io, F& f, const RelatedLists& lists) {
  IdsToFriends(io, f, lists);
  MessagesToCodes(io, f);
  AutoRepFreqs(io, f);
  Tone2DecodesToGps(io, f);
  Aprs(io, f);
  RoamZonesToAprsBusy(io, f);
}

// The extended settings up to `ComVersion`.
template <class IO, class F>
void Extended(IO& io, F& f) {
  auto& x = f.OptionalEx;
  const Shape& s = io.shape;
  if (io.Has(s.repeaterLimits))
    io.Byte(x.AutoRepeaterB), io.Freq(x.AutoRepFreq0), io.Freq(x.AutoRepFreq1), io.Freq(x.AutoRepFreq2),
        io.Freq(x.AutoRepFreq3);
  if (io.Has(s.bookOwnId)) io.Byte(x.BookOwnId);
  if (io.Has(s.aprsDistance)) io.Byte(x.AprsDistanceDis);
  if (io.Has(s.startChannels))
    io.Byte(x.StartChUse), io.Byte(x.StartZone1), io.Byte(x.StartZone2), io.Byte(x.StartCurChan1),
        io.Byte(x.StartCurChan2);
  if (io.Has(s.menuLowPower)) io.Byte(x.MenuLowPower);
  if (io.Has(s.bsCheck)) io.Byte(x.BsModeCheck), io.Byte(x.TimeBsCheck);
  if (io.Has(s.bsCheckTimes)) io.Byte(x.BsCheckTimes), io.Byte(x.FixRomanStartOp);
  if (io.Has(s.txDimWait)) io.Byte(x.TxDimWait);
  if (io.Has(s.lastHeard)) io.Byte(x.DiviDisEn), io.Byte(x.LastHeardChanSet);
  if (io.Has(s.chanNameColour))
    io.Byte(x.ChanNameColour), io.Byte(x.OutRepNote), io.Byte(x.RxDimWait), io.Byte(x.TimeRoamOn),
        io.Byte(x.CurRoamZone);
  if (io.Has(s.roamEffect)) io.Byte(x.RoamEffectChanDis), io.Byte(x.FixTimeMute);
  if (io.Has(s.comVersion)) io.Byte(x.ComVersion);
}
// The family's spare bytes at the end of the extended settings.
template <class IO>
void ExtendedSpare(IO& io) {
  for (int above : io.shape.extendedSpare)
    if (io.Spare(above)) io.Consumed(1);
}
template <class IO, class F>
void TalkAlias(IO& io, F& f) {
  auto& t = f.TalkAlias;
  if (!io.Has(io.shape.talkAlias)) return;
  io.Byte(t.SctTxTalkAliasEn), io.Byte(t.SctTxTalkAliasKind), io.Byte(t.SctRxTalkAliasDis), io.Byte(t.SctTalkAliasForm);
  io.Txt(t.ExTxTalkAliasName, 27);
}
// 255 AES keys (a key text of 32 characters, later 64, its number and key number),
// position-based zones (16, later 32, of ten bytes and a 2-byte radius), 255 ARC4 keys (a
// number and ten digits). `firstKey` is the text of the first AES key.
template <class IO>
void KeysAndZoneBars(IO& io, const std::string& firstKey = {}) {
  if constexpr (IO::kWrites) {
    const Shape& s = io.shape;
    const bool shortKeys = io.Has(s.shortAesKeys);
    if (shortKeys || io.Has(s.longAesKeys))
      for (int k = 0; k < 255; ++k) {
        io.b.Fix(k == 0 ? firstKey : std::string(), shortKeys ? 32 : 64);
        io.Consumed(2);
      }
    const int bars = io.Has(s.zoneBars16) ? 16 : io.Has(s.zoneBars32) ? 32 : 0;
    io.Consumed(bars * 12);
    if (io.Has(s.arc4Keys))
      for (int k = 0; k < 255; ++k) io.Consumed(1), io.ConsumedText(10);
  }
}

// ---- A family as a body's content.

// The tables a parse presets before their entries, where the preset is not 0: the one-touch
// keys and the code pairs, so that the entries a body holds are those that differ from them.
template <class F>
void PresetTables(F& f) {
  for (std::size_t i = 0; i < f.RadioData.OneKeyData.OneKeys.size(); ++i)
    f.RadioData.OneKeyData.OneKeys[i] = OneKeyEntry{1, static_cast<std::int16_t>(i % 13 + 1), 1, 0, 0, 0, 0, 0};
  for (emg_codes& c : f.EMGCodes) c.Code_N = c.Code_E = 0xFFFF;
}

// The lists of a family's tables: its contacts and digital contacts in use, its friend marks.
template <class F>
RelatedLists ListsOf(const F& f, bool plain = false) {
  RelatedLists l;
  l.plain = plain;
  for (const Contacts& c : f.Contacts)
    if (c.Valid > 0) l.contacts.push_back(c);
  for (std::size_t p = 0; p < f.DigitContacts.size(); ++p) {
    if (f.DigitContacts[p].Valid > 0) l.digitContacts.push_back(f.DigitContacts[p]);
    if (f.DigitContacts[p].MyFriend != 0) l.friends.push_back(static_cast<int>(p));
  }
  return l;
}

// What a test's content names, put into a family: model, band and version, the channels,
// zones and roaming channels (index, frequencies, name, zone members and hide byte where the
// content has them) and the GPS text; the contacts, digital contacts and friend marks come
// back as the lists of the body.
template <class F, class C>
RelatedLists PutContent(F& f, const C& c) {
  auto& r = f.RadioData;
  r.Model.AssignEnded(CpText::OfBytes(c.model));
  r.Band = c.band;
  r.Version.AssignEnded(CpText::OfBytes(c.dataVersion));
  for (const auto& ch : c.channels) {
    auto& e = f.Channels[static_cast<std::size_t>(ch.index)];
    e.Valid = 1;
    e.RX_Fre = ch.rx;
    e.Name.AssignEnded(CpText::OfBytes(ch.name));
  }
  if constexpr (requires { c.zones; })
    for (const auto& z : c.zones) {
      auto& e = f.Zones[static_cast<std::size_t>(z.index)];
      e.Valid = 1;
      if constexpr (requires { z.members; }) {
        e.CH_Count = static_cast<std::int16_t>(z.members.size());
        for (std::size_t j = 0; j < z.members.size() && j < e.CH_Index.size(); ++j)
          e.CH_Index[j] = static_cast<std::int16_t>(z.members[j]);
      }
      e.ZoneName.AssignEnded(CpText::OfBytes(z.name));
      if constexpr (requires { z.hide; }) e.ZoneHide = z.hide;
    }
  if constexpr (requires { c.roamChannels; })
    for (const auto& rc : c.roamChannels) {
      auto& e = f.RoamChannels[static_cast<std::size_t>(rc.index)];
      e.Valid = 1;
      e.RX_Freq = rc.rx;
      e.TX_Freq = rc.tx;
      e.WCName.AssignEnded(CpText::OfBytes(rc.name));
    }
  f.GpsExampleText.AssignEnded(CpText::OfBytes(c.gpsText));
  // The open keeps bit 0 of these two flags in the working copy and the file image as read:
  // flag values keep the two alike.
  f.RadioData.option.MsgRing = 1;
  f.RadioData.option.CallRing = 0;
  RelatedLists lists;
  lists.contacts = c.contacts;
  if constexpr (requires { c.plainContacts; }) lists.plain = c.plainContacts;
  lists.digitContacts = c.digitContacts;
  lists.friends = c.friends;
  return lists;
}

// A family's body walk `body(io, family)` laid down by a Writer, and every setting it walks
// given a value of its own by a Filler.
template <class F>
std::vector<std::uint8_t> Written(const Shape& shape, int v, const F& f, auto body, RelatedMarks* marks = nullptr) {
  Writer io(shape, v, marks);
  body(io, f);
  return std::move(io.b.bytes);
}
template <class F>
void Filled(const Shape& shape, int v, bool texts, F& f, auto body, std::optional<std::uint8_t> every = {}) {
  Filler io(shape, v, texts, every);
  body(io, f);
}
// The family of a content: its tables preset, every setting filled by `fill`, then what the
// content names (PutContent); `lists` takes the content's lists.
template <class F, class C>
std::unique_ptr<F> FamilyOf(const C& c, auto fill, RelatedLists& lists) {
  auto f = std::make_unique<F>();
  PresetTables(*f);
  fill(*f);
  lists = PutContent(*f, c);
  return f;
}

// A container: "V<version>", the body length (or `length`), the body, the tag.
std::vector<std::uint8_t> RelatedContainer(const std::vector<std::uint8_t>& body, int version, std::int64_t length = -1);

}  // namespace tz::test
