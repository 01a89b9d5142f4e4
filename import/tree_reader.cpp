#include "import/tree_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/contact_packing.h"
#include "core/lang.h"
#include "files/container.h"
#include "files/kept_contacts.h"
#include "files/open_notices.h"
#include "import/node_names.h"
#include "import/standard_reader.h"
#include "import/standard_tree.h"
#include "platform/numbers.h"
#include "platform/text_scans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tz {
namespace {

// ---- Value conversions. A number is rounded half to even where an integer is wanted.
// Values the tree reader itself cannot hold (a number past its member, a flag byte past 255)
// fail here. What this model's file or the radio write would refuse of the values it holds
// is asked of the file writer and of the radio's encoders once the image is whole
// (ImageFitsFile), so that whatever an import opens can be saved and written.

double Number(std::string_view v) {
  // The writers write whole numbers as plain decimal digits: such a text of up to 16 characters
  // is read without the general reading, to the same value (the nearest double to a whole
  // number below 10^16; a "-" keeps its sign on zero).
  if (!v.empty() && v.size() <= 16) {
    const bool neg = v.front() == '-';
    const std::size_t first = neg ? 1 : 0;
    if (v.size() > first) {
      std::int64_t x = 0;
      std::size_t i = first;
      for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) x = x * 10 + (v[i] - '0');
      if (i == v.size()) return neg ? -static_cast<double>(x) : static_cast<double>(x);
    }
  }
  const auto x = TryValueOfText(v);
  if (!x) throw ConversionError("not a number: " + std::string(v));
  return *x;
}
void Conv16(std::int16_t& m, std::string_view v) { m = ToInt16(Number(v)); }
void Conv32(std::int32_t& m, std::string_view v) { m = ToInt32(Number(v)); }
void ConvByte(std::uint8_t& m, std::string_view v) { m = ToByte(Number(v)); }
// Converted as 16-bit, then stored as a byte.
void ConvByte16(std::uint8_t& m, std::string_view v) {
  const std::int16_t i = ToInt16(Number(v));
  if (i < 0 || i > 255) throw OverflowError("Overflow");
  m = static_cast<std::uint8_t>(i);
}
// Converted as 16-bit and stored sign-extended: values past 32767 fail.
void Conv16To32(std::int32_t& m, std::string_view v) { m = ToInt16(Number(v)); }
void ConvSingle(float& m, std::string_view v) {
  const double d = Number(v);
  if (std::fabs(d) > FLT_MAX) throw OverflowError("Overflow");
  m = static_cast<float>(d);
}
void ConvDouble(double& m, std::string_view v) { m = Number(v); }
template <std::size_t N>
void ConvText(FixedText<N>& m, std::string_view v) {
  m.Assign(CpView::OfBytes(v));  // the tree's bytes as they are: cut, or filled up with blanks
}
// A digital contact's text: as ConvText takes it, then ended as this model's file gives a
// packed text back: the text (TextSize), one NUL and blanks, a full field as it is. Every file
// keeps the digital contacts packed, so this is the form an open and a reopen leave them in,
// and the open's check finds them as it would read them back.
template <std::size_t N>
void ConvEndedText(FixedText<N>& m, std::string_view v) {
  ConvText(m, v);
  const std::size_t n = TextSize(m);
  if (n >= N) return;
  m.bytes[n] = '\0';
  std::fill(m.bytes.begin() + static_cast<std::ptrdiff_t>(n) + 1, m.bytes.end(), ' ');
}
// ---- Walking the tree by its links.

TreeNodeView NodeAt(std::int32_t i) { return Standard().Node(i); }

template <class Each>
void ForChildren(std::int32_t node, Each each) {
  for (std::int32_t c = NodeAt(node).FirstChild; c != -1;) {
    const TreeNodeView n = NodeAt(c);
    each(n);
    c = n.NextSibling;
  }
}

// One key of a record: the node name and how its value reaches the member.
template <class R>
struct Key {
  std::string_view name;
  void (*read)(R&, const TreeNodeView&);
};
#define K(member, conv) Key<R>{nn::k##member, [](R& r, const TreeNodeView& n) { conv(r.member, n.Value); }}
#define KN(name, expr, conv) Key<R>{nn::k##name, [](R& r, const TreeNodeView& n) { conv(r.expr, n.Value); }}
#define KT(member) Key<R>{nn::k##member, [](R& r, const TreeNodeView& n) { ConvText(r.member, n.Value); }}
#define KX(name, fn) Key<R>{nn::k##name, fn}

// Where node `n` lies in the tree, in words: the nodes from its section down, a record with its
// number ("CHDadas > CH 5"), then the node itself as a field with its value when it is one.
std::string TreePlace(const TreeNodeView& n) {
  std::string path;
  const TreeNodeView* leaf = n.FirstChild == -1 ? &n : nullptr;
  for (std::int32_t i = leaf ? n.Parent : n.Index; i != -1;) {
    const TreeNodeView p = NodeAt(i);
    std::string step(p.Name);
    if (!p.Value.empty() && p.Parent != -1) step += " " + std::string(p.Value);
    path = path.empty() ? step : step + " > " + path;
    i = p.Parent;
  }
  if (!leaf) return path;
  const std::string field = std::string(leaf->Name) + " = \"" + std::string(leaf->Value) + "\"";
  return path.empty() ? field : GetLangTextWith(99551, {path, field});
}

// Runs `read`; a value it cannot take leaves the reading with its place (UnreadableValue).
template <class Read>
void ReadingNode(const TreeNodeView& n, Read&& read) {
  try {
    read();
  } catch (const UnreadableValue&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    throw UnreadableValue(TreePlace(n));
  }
}

// Whether one of `keys` names the node (and then has read it into `r`).
template <class R>
bool ReadKey(R& r, const TreeNodeView& n, std::span<const Key<R>> keys) {
  for (const Key<R>& k : keys)
    if (k.name == n.Name) {
      ReadingNode(n, [&] { k.read(r, n); });
      return true;
    }
  return false;
}
template <class R>
void ReadFields(R& r, std::int32_t node, std::span<const Key<R>> keys) {
  ForChildren(node, [&](const TreeNodeView& c) { ReadKey(r, c, keys); });
}

// A record number as the tree writes it; outside first .. first + count - 1 gives -1.
int Entry(const TreeNodeView& n, int first, int count) {
  const std::int32_t v = ToInt32(Number(n.Value));
  if (v < first || v >= first + count) return -1;
  return v - first;
}

// The member children named `word` fill `places` from the first on; the count is the
// node's own value. More members than places fail.
template <class T, std::size_t N>
void MemberList(const TreeNodeView& n, std::string_view word, std::array<T, N>& places, std::int64_t count) {
  std::size_t j = 0;
  ForChildren(n.Index, [&](const TreeNodeView& c) {
    if (c.Name != word) return;
    if (j >= N) throw TreeReadError("more members than places");
    if constexpr (sizeof(T) == 2)
      Conv16(places[j++], c.Value);
    else
      Conv32(places[j++], c.Value);
  });
  // The file names every member: a place the count covers that it names none for is empty, so
  // that a count past the members never makes members of what lay there before.
  const auto covered = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(N)));
  for (std::size_t k = j; k < covered; ++k) places[k] = T(-1);
}

// ---- Settings sections.

template <class R = Tone5Data>
std::span<const Key<R>> Tone5Keys() {
  static const Key<R> k[] = {K(Ptt_ID, ConvByte),        K(UncodeAck, ConvByte),     K(UncodeToneSet, ConvByte),
                             K(EncodeDelay, ConvByte),   K(EndTM, ConvByte),         K(LockOutTM, ConvByte),
                             K(UncodeResetTime, ConvByte), K(FirstDelay, Conv16),    K(Beep, Conv16),
                             K(ANI_InterChar, Conv16),   K(StopTimeCode, Conv16),    K(StopTime, Conv16),
                             K(DecodeTime, Conv16),      K(FirstDelayAfterStop, Conv16)};
  return k;
}
template <class R = Tone5Infomation2>
std::span<const Key<R>> InfoCodeKeys() {
  static const Key<R> k[] = {K(CodeType, ConvByte), K(UncodeAck, ConvByte), K(ToneCount, ConvByte), KT(Tones),
                             KT(ToneShow)};
  return k;
}
template <class R = Tone5Info>
std::span<const Key<R>> Tone5CodeKeys() {
  static const Key<R> k[] = {K(ID, Conv16),          K(Valid, Conv16),     K(CodeType, ConvByte), K(ToneSet, ConvByte),
                             K(ToneCount, ConvByte), K(ToneLong, ConvByte), KT(Tones),            KT(ToneShow)};
  return k;
}

void Read5Tone(const TreeNodeView& n) {
  Tone5Data& t = File().RadioData.Tone5Data;
  if (n.Name == nn::kInfoCode) {
    const int e = Entry(n, 1, kTone5InfoCodeCount);
    if (e >= 0) ReadFields(t.Tone5Infomation2[static_cast<std::size_t>(e)], n.Index, InfoCodeKeys());
  } else if (n.Name == nn::kInfoStart) {
    ReadFields(t.Tone5InfoStart, n.Index, Tone5CodeKeys());
  } else if (n.Name == nn::kInfoEnd) {
    ReadFields(t.Tone5InfoEnd, n.Index, Tone5CodeKeys());
  } else if (n.Name == nn::kInfo) {
    const int e = Entry(n, 1, kTone5CodeCount);
    if (e >= 0) ReadFields(t.Tone5Info[static_cast<std::size_t>(e)], n.Index, Tone5CodeKeys());
  } else if (n.Name == nn::kDefineTS) {
    std::size_t s = 0;
    ForChildren(n.Index, [&](const TreeNodeView& c) {
      if (c.Name != nn::kCode || s >= t.CurTone5DefineTS.size()) return;
      Conv16(t.CurTone5DefineTS[s++], c.Value);
    });
  } else {
    // The own decode ID ("UncodeTones2", a family's older "UncodeTones"), its digit count
    // ("UncodeToneCount") and its tone length are passed over: they keep the image's values
    // (a fresh start's on every road). The count goes with its ID: a count read beside an ID
    // kept would ask digits the kept ID does not have.
    ReadKey(t, n, Tone5Keys());
  }
}

template <class R = DTMFCodeEntry>
std::span<const Key<R>> DtmfCodeKeys() {
  static const Key<R> k[] = {KT(Code), K(Length, Conv16)};
  return k;
}
template <class R = DTMFData>
std::span<const Key<R>> DtmfKeys() {
  static const Key<R> k[] = {K(InterCode, Conv16),   K(GroupCode, Conv16),          K(UncodeAck, Conv16),
                             K(EncodeDelay, Conv16), K(PTTID, Conv16),              K(D_Code, Conv16),
                             KN(TM, DTMF_TM, Conv16), KN(DECTM, DTMF_DECTM, Conv16), KN(ID, DTMFID, ConvText),
                             KN(Beep, DTMF_Beep, Conv16), KN(ENDTM, DTMF_ENDTM, Conv16),
                             KN(LOCKOUTTM, DTMF_LOCKOUTTM, Conv16), KN(Speed, DTMFSpeed, Conv16)};
  return k;
}

void ReadDtmf(const TreeNodeView& n) {
  DTMFData& d = File().RadioData.DTMFData;
  DTMFCodeEntry* single = nullptr;
  if (n.Name == nn::kEncInfo) {
    const int e = Entry(n, 0, kDtmfCodeCount);
    if (e >= 0) ReadFields(d.DTMFEncInfo[static_cast<std::size_t>(e)], n.Index, DtmfCodeKeys());
    return;
  }
  if (n.Name == nn::kEncStart) single = &d.DTMFEncStart;
  else if (n.Name == nn::kEncEnd) single = &d.DTMFEncEnd;
  else if (n.Name == nn::kKill) single = &d.DTMFKill;
  else if (n.Name == nn::kStun) single = &d.DTMFStun;
  if (single)
    ReadFields(*single, n.Index, DtmfCodeKeys());
  else
    ReadKey(d, n, DtmfKeys());
}

template <class R = Tone2Data>
std::span<const Key<R>> Tone2Keys() {
  static const Key<R> k[] = {K(Decode_FirstTone, ConvDouble), K(Decode_SecondTone, ConvDouble), K(Decode_ACK, ConvByte),
                             K(Tone1, ConvByte), K(Tone2, ConvByte), K(LongTone, ConvByte), K(Interval, ConvByte),
                             K(ResetTime, ConvByte), K(Beep, ConvByte), K(DecodeType, ConvByte)};
  return k;
}
template <class R = tone2inf>
std::span<const Key<R>> Tone2CodeKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), K(FirstTone, ConvDouble), K(SecondTone, ConvDouble),
                             KT(ToneShow)};
  return k;
}

void Read2Tone(const TreeNodeView& n) {
  Tone2Data& t = File().RadioData.Tone2Data;
  if (n.Name == nn::kInf) {
    const int e = Entry(n, 1, kTone2CodeCount);
    if (e >= 0) ReadFields(t.tone2inf[static_cast<std::size_t>(e)], n.Index, Tone2CodeKeys());
  } else {
    ReadKey(t, n, Tone2Keys());
  }
}

// A bit field of a flag byte: the field's bits cleared, the value added at its lowest bit;
// a sum past 255 fails (a value wider than the field carries into the bits above it).
template <int Low, int Width>
void Bits(std::uint8_t& flags, std::string_view v) {
  std::uint8_t value = 0;
  ConvByte(value, v);
  const int mask = ((1 << Width) - 1) << Low;
  const int sum = (flags & ~mask) + value * (1 << Low);
  if (sum > 255) throw OverflowError("Overflow");
  flags = static_cast<std::uint8_t>(sum);
}

template <class R = option>
std::span<const Key<R>> OptionKeys() {
  static const Key<R> k[] = {
      K(Beep, Conv16), K(DSP, Conv16), K(KeyLock, Conv16), K(AutoPowerOff, Conv16), K(TOT, Conv16),
      K(Language, Conv16), K(StartDspSet, Conv16), K(Password, Conv16), K(Step, Conv16), K(SQL1, Conv16),
      K(SQL2, Conv16), K(ScanType, Conv16), K(MicLevel, Conv16), K(RMV1, Conv16), K(RMV2, Conv16),
      K(STE_Type, Conv16), K(STE_Freq, Conv16), K(GroupTalkHold, Conv16), K(PersonTalkHold, Conv16),
      K(PreWave, Conv16), K(Preamble, Conv16), K(Work_FMCH, Conv16), K(FM_VFO, Conv16), K(Work_Zone1, Conv16),
      K(Work_Zone2, Conv16), K(FM_En, Conv16), K(Record_En, Conv16), K(MonType, Conv16), K(Lightness, Conv16),
      K(AutoBKLightTime, Conv16), K(Gps, Conv16), K(MsgRing, Conv16), K(FreqDis, Conv16), K(FmMon, Conv16),
      K(MainState, Conv16), K(SubMode, Conv16), K(TBST, Conv16), K(CallRing, Conv16), K(TmZone, Conv16),
      K(TalkTips, Conv16), K(OverVoice, Conv16), K(SqOnVoice, Conv16), K(IdleWait, Conv16),
      K(MissCallFilter, Conv16), K(Boot_Sound, Conv16), K(TalkOverPoint, Conv16), K(MaxVol, Conv16),
      K(DigiStunKillEn, ConvByte), K(RemoteMoniEn, ConvByte), K(GpsReplyEn, ConvByte), K(PfLongTime, ConvByte),
      K(VolNoteEn, ConvByte), K(AutoRepeater, ConvByte), K(DigiMoni, ConvByte), K(DigiMoniCc, ConvByte),
      K(DigiMoniId, ConvByte), K(DigiMoniSlot, ConvByte), K(LastCallDis, ConvByte), K(AnaHoldTime, ConvByte),
      K(DateDisKind, ConvByte), K(GpsTextUsed, ConvByte), K(EnSoundEffect, ConvByte),
      K(VfoScanFreq0, ConvSingle), K(VfoScanFreq1, ConvSingle), K(VfoScanFreq2, ConvSingle),
      K(VfoScanFreq3, ConvSingle), K(UhfAutoRep, ConvByte), K(VhfAutoRep, ConvByte),
      K(CurTalkPathHold, ConvByte), K(PriZoneA, ConvByte), K(PriZoneB, ConvByte), K(RecordDelay, ConvByte),
      K(CallModeDisKind, ConvByte), K(BlueToothOn, ConvByte), K(MicInBlueTooth, ConvByte),
      K(SpkInBlueTooth, ConvByte), K(WtRecordNote, ConvByte), K(MeasurePeriod, ConvByte),
      K(BhtMicGain, ConvByte), K(BhtSpkGain, ConvByte), K(ChanNumDisKind, ConvByte),
      K(MenuDisWorkContact, ConvByte), K(WanderPerod, ConvByte), K(WanderEffectWait, ConvByte),
      KN(PF1_S, PfKey[0], ConvByte16), KN(PF2_S, PfKey[1], ConvByte16), KN(PF3_S, PfKey[2], ConvByte16),
      KN(P1_S, PfKey[3], ConvByte16), KN(P2_S, PfKey[4], ConvByte16), KN(PF1_L, PfKey[5], ConvByte16),
      KN(PF2_L, PfKey[6], ConvByte16), KN(PF3_L, PfKey[7], ConvByte16), KN(P1_L, PfKey[8], ConvByte16),
      KN(P2_L, PfKey[9], ConvByte16), KT(Start_Char), KT(Start_Char2), KT(Password_Char),
      KN(ForcedLock, Ext_Opt1, (Bits<0, 1>)), KN(CallSignRedDis, Ext_Opt1, (Bits<1, 1>)),
      KN(DisUnitSet, Ext_Opt1, (Bits<2, 1>)), KN(Knob_Lock, Ext_Opt1, (Bits<3, 1>)),
      KN(Keyboard_Lock, Ext_Opt1, (Bits<4, 1>)), KN(SideKey_Lock, Ext_Opt1, (Bits<5, 1>)),
      KN(WorkCharDisColour, Ext_Opt1, (Bits<6, 1>)), KN(WorkBackPic, Ext_Opt1, (Bits<7, 1>)),
      KN(TxLastCallDis, Ext_Opt2, (Bits<0, 1>)), KN(SmsFormat, Ext_Opt2, (Bits<1, 1>)),
      KN(KeyVoiceSet, Ext_Opt2, (Bits<4, 4>))};
  return k;
}

// The settings of the "Option" section this model keeps outside its general settings.
template <class R = Optional_Ex>
std::span<const Key<R>> OptionalExKeys() {
  static const Key<R> k[] = {
      K(AutoRepFreq0, ConvDouble), K(AutoRepFreq1, ConvDouble), K(AutoRepFreq2, ConvDouble),
      K(AutoRepFreq3, ConvDouble), K(AutoRepeaterB, ConvByte), K(BookOwnId, ConvByte), K(StartChUse, ConvByte),
      K(StartZone1, ConvByte), K(StartZone2, ConvByte), K(StartCurChan1, ConvByte), K(StartCurChan2, ConvByte),
      K(CurRoamZone, ConvByte), K(BsModeCheck, ConvByte), K(TimeBsCheck, ConvByte), K(BsCheckTimes, ConvByte),
      K(FixRomanStartOp, ConvByte), K(TxDimWait, ConvByte), K(DiviDisEn, ConvByte),
      K(LastHeardChanSet, ConvByte), K(ChanNameColour, ConvByte), K(OutRepNote, ConvByte),
      K(RxDimWait, ConvByte), K(TimeRoamOn, ConvByte), K(TimeTotForbid, ConvByte), K(bkpic, ConvByte)};
  return k;
}
template <class R = Talk_Alias>
std::span<const Key<R>> TalkAliasKeys() {
  static const Key<R> k[] = {K(SctTxTalkAliasEn, ConvByte), K(SctTxTalkAliasKind, ConvByte),
                             K(SctRxTalkAliasDis, ConvByte), K(SctTalkAliasForm, ConvByte), KT(ExTxTalkAliasName)};
  return k;
}

template <class R = alert_Information>
std::span<const Key<R>> AlertKeys() {
  static const Key<R> k[] = {
      K(AnaKind, Conv16), K(ToneType, Conv16), K(Tone_ID, Conv16), K(Time, Conv16), K(Tx_Time, Conv16),
      K(Rx_Time, Conv16), K(AnaChan, Conv16), K(Cycle, Conv16), K(DigiKind, Conv16), K(DigiChan, Conv16),
      K(Digi_Time, Conv16), K(Digi_Tx_Time, Conv16), K(Digi_Rx_Time, Conv16), K(Digi_Set, Conv16),
      K(Digi_Cycle, Conv16), K(AloneTime, Conv16), K(AloneProTime, Conv16), K(AloneAck, Conv16),
      K(DigiAlarmRevEn, Conv16), KN(Set, Set1, Conv16), KN(CallCode, AlarmContact.Code, Conv32),
      KN(CallType, AlarmContact.Call_Type, Conv16), KN(CallName, AlarmContact.Name, ConvText),
      KN(CallCity, AlarmContact.City, ConvText), KN(CallRing, AlarmContact.Ring, Conv16), KT(SMS_Str),
      KT(D_Stun_Str), KT(D_Kill_Str), KT(D_Awake_Str)};
  return k;
}

template <class R = QuickCallEntry>
std::span<const Key<R>> QuickCallKeys() {
  static const Key<R> k[] = {K(Kind, Conv16), K(Call_ID, Conv16)};
  return k;
}
template <class R = StatusTextEntry>
std::span<const Key<R>> StatusKeys() {
  static const Key<R> k[] = {K(Valid, Conv16), K(ID, Conv16), KT(Content)};
  return k;
}
template <class R = OneKeyEntry>
std::span<const Key<R>> OneKeyKeys() {
  static const Key<R> k[] = {K(Kind, Conv16),     K(MenuType, Conv16),   K(CallAttr, Conv16),
                             K(CallKind, Conv16), K(Content_ID, Conv16), K(CallList, Conv16To32)};
  return k;
}

template <class R, std::size_t N>
void ReadEntry(std::array<R, N>& items, const TreeNodeView& n, int first, std::span<const Key<R>> keys) {
  const int e = Entry(n, first, static_cast<int>(N));
  if (e >= 0) ReadFields(items[static_cast<std::size_t>(e)], n.Index, keys);
}

void ReadOneKey(const TreeNodeView& n) {
  OneKeyData& k = File().RadioData.OneKeyData;
  if (n.Name == nn::kQ_Call) ReadEntry(k.QiuckCall, n, 0, QuickCallKeys());
  else if (n.Name == nn::kS_Content) ReadEntry(k.StatusInformation, n, 0, StatusKeys());
  else if (n.Name == nn::kOneKeys) ReadEntry(k.OneKeys, n, 0, OneKeyKeys());
}

template <class R = ToneTipEntry>
std::span<const Key<R>> ToneTipKeys() {
  static const Key<R> k[] = {K(Freq, Conv32), K(Time, Conv32)};
  return k;
}

void ReadToneTips(const TreeNodeView& section) {
  Opt_ToneTip& tips = File().ToneTip;
  ForChildren(section.Index, [&](const TreeNodeView& n) {
    const std::int32_t e = ToInt32(Number(n.Value));
    ToneTipGroup* group = n.Name == nn::kS ? &tips.S : n.Name == nn::kE ? &tips.E : n.Name == nn::kO ? &tips.O : nullptr;
    if (!group) return;
    if (e < 0 || e >= kToneTipToneCount) throw TreeReadError("tone tip entry outside 0..4");
    ReadFields((*group)[static_cast<std::size_t>(e)], n.Index, ToneTipKeys());
  });
}

template <class R = APRS_Information>
std::span<const Key<R>> AprsKeys() {
  static const Key<R> k[] = {
      K(AprsUpDate, Conv16), K(AprsTxDelay, Conv16), K(AprsTxCdt, Conv16), K(AprsCtc, Conv16), K(AprsDcs, Conv16),
      K(AprsTxSpace, Conv16), K(AprsFixTime, Conv16), K(AprsBeep, Conv16), K(FixPoinsion, Conv16),
      K(LatiDegree, Conv16), K(LatiMinInt, Conv16), K(LatiMinMark, Conv16), K(LatiKind, Conv16),
      K(LongtiDegree, Conv16), K(LongtiMinInt, Conv16), K(LongtiMinMark, Conv16), K(LongtiKind, Conv16),
      K(DestId, Conv16), K(SourceId, Conv16), K(AprsTxFreq, ConvDouble), KT(DestAdd), KT(SourceAdd),
      KT(GateAdd), KT(GpsTable), KT(GpsIcon), KT(AprsTxText), K(AprsTxPower, ConvByte),
      K(AprsPrewave, ConvByte), K(AprsUpKind, ConvByte), K(DigiAprsUpDate, ConvByte), K(DigiUpNum, ConvByte),
      KN(DigiUpChan0, DigiUpChan[0], Conv16), KN(DigiUpChan1, DigiUpChan[1], Conv16),
      KN(DigiUpChan2, DigiUpChan[2], Conv16), KN(DigiUpChan3, DigiUpChan[3], Conv16),
      KN(DigiUpChan4, DigiUpChan[4], Conv16), KN(DigiUpChan5, DigiUpChan[5], Conv16),
      KN(DigiUpChan6, DigiUpChan[6], Conv16), KN(DigiUpChan7, DigiUpChan[7], Conv16), K(DigiUpId, Conv32),
      K(DigiUpAttr, ConvByte), K(AprsRoamSet, ConvByte), K(AprsBsEnWait, ConvByte),
      // The slots of the eight reports. A G606HT file's single "DigiAprsSlot" is no slot of
      // this model's (its export writes it as 17 whatever the slots): passed over.
      KN(DigiAprsSlot0, DigiAprsSlot[0], ConvByte),
      KN(DigiAprsSlot1, DigiAprsSlot[1], ConvByte), KN(DigiAprsSlot2, DigiAprsSlot[2], ConvByte),
      KN(DigiAprsSlot3, DigiAprsSlot[3], ConvByte), KN(DigiAprsSlot4, DigiAprsSlot[4], ConvByte),
      KN(DigiAprsSlot5, DigiAprsSlot[5], ConvByte), KN(DigiAprsSlot6, DigiAprsSlot[6], ConvByte),
      KN(DigiAprsSlot7, DigiAprsSlot[7], ConvByte)};
  return k;
}

template <class R = AprsCallEntry>
std::span<const Key<R>> RxFilterKeys() {
  static const Key<R> k[] = {KN(FilterEn, CallEn, Conv16), KN(FilterCall, CallSign, ConvText),
                             KN(FilterSsid, CallSsid, Conv16)};
  return k;
}
// The settings past the eight reports' slots under the other models' names, which follow this
// model's settings field for field.
template <class R = APRS_Information>
std::span<const Key<R>> AprsTailKeys() {
  static const Key<R> k[] = {KN(RxFilterOn, AprsSet316, ConvByte), KT(GateAddEx),
                             KN(AprsExtWord, AprsSet902, Conv16),  KN(AprsExtLong, FixAltitude, Conv32),
                             KN(AprsExtB, AprsSet917, ConvByte),   KN(AprsExtC, AprsSet918, ConvByte),
                             KN(AprsExtD, AprsSet919, ConvByte)};
  return k;
}
// The APRS settings of the other models that this radio does not have: the open lists each
// that holds anything but 0 (none, off) as left out.
constexpr std::string_view kAprsLeftOut[] = {nn::kAnaAprsBusy, nn::kAprsExtId, nn::kAprsExtAttr};

// ---- List sections.

template <class R = ChannelData>
std::span<const Key<R>> ChannelKeys() {
  static const Key<R> k[] = {
      K(ID, Conv16), K(Valid, Conv16), K(RX_Fre, ConvDouble), K(Dup, Conv16), K(Offset_Fre, ConvDouble),
      K(Type, Conv16), K(Power, Conv16), K(WN, Conv16), K(Invert, Conv16), K(OVIE, Conv16), K(OacsuSet, Conv16),
      K(TalkAround, Conv16), K(Dec_Type, Conv16), K(Dec_CTCSS, Conv16), K(Dec_DCS, Conv16), K(Enc_Type, Conv16),
      K(Enc_CTCSS, Conv16), K(Enc_DCS, Conv16), K(Define_CTCSS, Conv16), K(Call_ID, Conv16To32),
      K(Own_ID, Conv16), K(Ptt_ID, Conv16), K(RepLock, Conv16), K(SQLCON, Conv16), K(ScanList, Conv16),
      K(GroupID, Conv16), K(RPGA, Conv16), K(RPGRCODE_2T, Conv16), K(RPGRCODE_5T, Conv16), K(DTMFCode, Conv16),
      K(CC, Conv16), K(Slot, Conv16), K(TDMA, Conv16), K(TRUNK, Conv16), K(BS_Mode, Conv16), K(EMG_Key, Conv16),
      K(Alone, Conv16), K(EMG_Kind, Conv16), KT(Name), K(R2ToneDecGroup, Conv16), K(link_measure, ConvByte),
      K(simplex, ConvByte), K(AprsUpKind, ConvByte), K(AprsUpDate, ConvByte), K(DigiAprsUpDate, ConvByte),
      K(DigiAprsUpNum, ConvByte), K(Offset_Fre_Ex, Conv16), K(CurRoamZone, ConvByte), K(Response, ConvByte),
      K(roam_forbid, ConvByte), K(NormalEmgCode, ConvByte), K(mul_emg, ConvByte), K(random_emg, ConvByte)};
  return k;
}
template <class R = SelfCodeData>
std::span<const Key<R>> PersonKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), K(Code, Conv32), K(CC, Conv16), KT(Name)};
  return k;
}
template <class R = zones>
std::span<const Key<R>> ZoneKeys() {
  static const Key<R> k[] = {
      K(ID, Conv16), K(Valid, Conv16),
      KX(CHs, ([](R& z, const TreeNodeView& n) {
           Conv16(z.CH_Count, n.Value);
           MemberList(n, nn::kCH_Index, z.CH_Index, z.CH_Count);
         })),
      K(CurWorkCH, Conv16), K(CurWorkCH_Sub, Conv16), KT(ZoneName)};
  return k;
}
template <class R = ScanSettings>
std::span<const Key<R>> ScanSetKeys() {
  static const Key<R> k[] = {K(Scn_Mode, ConvByte),        K(Scn_PriorityCh, ConvByte),  K(Scn_PriorityCH1, Conv16),
                             K(Scn_PriorityCH2, Conv16),   K(Scn_RevertCh, ConvByte),    K(Scn_LookBackTimeA, ConvByte),
                             K(Scn_LookBackTimeB, ConvByte), K(Scn_DropoutDelay, ConvByte), K(Scn_DwellTime, ConvByte)};
  return k;
}
template <class R = ScanList>
std::span<const Key<R>> ScanKeys() {
  static const Key<R> k[] = {
      K(ID, Conv16), K(Valid, Conv16), KT(Name),
      KX(CHs, ([](R& s, const TreeNodeView& n) {
           Conv16(s.CH_Count, n.Value);
           MemberList(n, nn::kZone_Index, s.Zone_Index, s.CH_Count);
           MemberList(n, nn::kCH_Index, s.CH_Index, s.CH_Count);
         })),
      KX(ScanSet, ([](R& s, const TreeNodeView& n) { ReadFields(s.ScanSet, n.Index, ScanSetKeys()); }))};
  return k;
}
template <class R = CommunicationUnit>
std::span<const Key<R>> CBKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), KT(CallID), K(Num, Conv16), KT(CBName)};
  return k;
}
// A contact's fields in the tree's order, stated once for the keys that read their nodes and
// for the copies that read a kept record: NUMBER(member, conversion), TEXT(member).
#define TZ_CONTACT_FIELDS(NUMBER, TEXT)                                                            \
  NUMBER(ID, Conv32) NUMBER(Valid, Conv16) NUMBER(Call_Type, Conv16) TEXT(Name) TEXT(City)         \
  NUMBER(Code, Conv32) NUMBER(Ring, Conv16) TEXT(CallSign) TEXT(Prov) TEXT(Country) TEXT(Remarks) \
  NUMBER(MyFriend, ConvByte)
#define KEY_NUMBER(member, conv) K(member, conv),
#define KEY_TEXT(member) KT(member),
#define KEY_ENDED_TEXT(member) Key<R>{nn::k##member, [](R& r, const TreeNodeView& n) { ConvEndedText(r.member, n.Value); }},
template <class R = Contacts>
std::span<const Key<R>> ContactKeys() {
  static const Key<R> k[] = {TZ_CONTACT_FIELDS(KEY_NUMBER, KEY_TEXT)};
  return k;
}
// The digital contacts: the same keys, each text ended as a packed one (ConvEndedText).
template <class R = Contacts>
std::span<const Key<R>> DigitContactKeys() {
  static const Key<R> k[] = {TZ_CONTACT_FIELDS(KEY_NUMBER, KEY_ENDED_TEXT)};
  return k;
}
#undef KEY_NUMBER
#undef KEY_TEXT
#undef KEY_ENDED_TEXT
// What each contact key makes of the value text of the member it fills (TreeText of that
// member): the number itself, and the text as ConvText takes its bytes (ConvEndedText for a
// digital contact). The tree's kept contact records are read through these, in the keys'
// order, without making their nodes.
struct ContactCopy {
  std::string_view name;
  void (*copy)(Contacts&, const Contacts&);
  const void* (*member)(const Contacts&);
};
#define CC(member)                                                                        \
  ContactCopy{nn::k##member, [](Contacts& d, const Contacts& s) { d.member = s.member; }, \
              [](const Contacts& r) -> const void* { return &r.member; }}
#define CCT(member, conv)                                                                                  \
  ContactCopy{nn::k##member, [](Contacts& d, const Contacts& s) { conv(d.member, s.member.View().Bytes()); }, \
              [](const Contacts& r) -> const void* { return &r.member; }}
#define COPY_NUMBER(member, conv) CC(member),
#define COPY_TEXT(member) CCT(member, ConvText),
#define COPY_ENDED_TEXT(member) CCT(member, ConvEndedText),
template <bool Ended>
std::span<const ContactCopy> ContactCopies() {
  if constexpr (Ended) {
    static const ContactCopy c[] = {TZ_CONTACT_FIELDS(COPY_NUMBER, COPY_ENDED_TEXT)};
    return c;
  } else {
    static const ContactCopy c[] = {TZ_CONTACT_FIELDS(COPY_NUMBER, COPY_TEXT)};
    return c;
  }
}
#undef COPY_NUMBER
#undef COPY_TEXT
#undef COPY_ENDED_TEXT
#if defined(__SSE2__)
// Bytes before a text's end: from 16 - n on, n bytes of 0xFF and then zeros.
alignas(16) constexpr unsigned char kTextHeads[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline __m128i TextHead(std::size_t n) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTextHeads + 16 - n)); }
// Byte n alone (none for n = 16): from 16 - n on, 0xFF at n.
alignas(16) constexpr unsigned char kByteAt[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF};
inline __m128i ByteAt(std::size_t n) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kByteAt + 16 - n)); }
#endif
// What ConvText makes of a field's own view in the same field of another record: the text (no
// wider than the field, so nothing is cut, not even a lead byte at its end), blanks after it;
// with Ended, what ConvEndedText makes of it: the text less its trailing blanks, and a NUL
// right after it when it is shorter than the field.
// The field lies `At` bytes into the records. With SSE2 the field's 16-byte window is looked
// at once, and no step depends on where in the field the text ends (which differs from record
// to record): the end is the first NUL, or without one the last byte that is no blank. The
// bytes of the window past the field are written back as the record written holds them.
// Gives the length of the text written (with Ended, TextSize of the field written); with
// Ended, `wide` is set when a byte of the text is above kLastSevenBit.
// `Sixteen`: SixteenByteScans(), asked once per record.
template <std::size_t At, std::size_t N, bool Ended, bool Sixteen>
std::size_t CopyTextAsRead(char* d, const char* s, bool& wide) {
#if defined(__SSE2__)
  if constexpr (Sixteen) {
    static_assert(N <= 16 && At + 16 <= sizeof(Contacts), "the field's window lies in the record");
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + At));
    const __m128i blank = _mm_set1_epi8(' ');
    const auto nuls = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    const auto blanks = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
    constexpr std::uint32_t kField = (std::uint32_t{1} << N) - 1;
    const auto firstNul = static_cast<std::size_t>(std::countr_zero(nuls));  // 32 for none
    // One past the last byte that is no blank (the low bit added keeps the count off zero).
    const auto trimmed = static_cast<std::size_t>(std::bit_width(((~blanks & kField) << 1) | 1)) - 1;
    // Ended, the blanks before a NUL go too: ConvText pads the text with blanks, and the
    // ending takes them all.
    const std::size_t upTo = firstNul < N ? firstNul : N;
    const std::size_t n = !Ended ? (firstNul < N ? firstNul : trimmed)
                                 : static_cast<std::size_t>(std::bit_width(~blanks & ((std::uint32_t{1} << upTo) - 1)));
    const __m128i text = TextHead(n);
    __m128i out = _mm_or_si128(_mm_and_si128(text, v), _mm_andnot_si128(text, blank));
    if constexpr (Ended) {
      // Byte n, which past a full field is a byte of the window the field's mask puts back.
      out = _mm_andnot_si128(ByteAt(n), out);
      // Bytes of 128 or more, and 127, among the text's.
      const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(v) |
                                                   _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
      wide |= (high & ((std::uint32_t{1} << n) - 1)) != 0;
    }
    if constexpr (N < 16) {
      const __m128i field = TextHead(N);
      const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + At));
      out = _mm_or_si128(_mm_and_si128(field, out), _mm_andnot_si128(field, was));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + At), out);
    return n;
  }
#endif
  std::size_t n = TextSize(s + At, N);
  if constexpr (Ended)
    while (n > 0 && s[At + n - 1] == ' ') --n;
  std::memmove(d + At, s + At, n);
  std::memset(d + At + n, ' ', N - n);
  if constexpr (Ended) {
    if (n < N) d[At + n] = '\0';
    for (std::size_t i = 0; i < n; ++i) wide |= static_cast<unsigned char>(s[At + i]) > kLastSevenBit;
  }
  return n;
}
// A whole record as the copies above make it field by field, where every field of a kept
// record is the very member its key fills: the members the keys do not fill stay.
static_assert(std::is_standard_layout_v<Contacts>);
// Gives the sizes of the texts written (TextSize), summed; with Ended, `wide` is set when a
// byte of a text is above kLastSevenBit.
#define WHOLE_NUMBER(member, conv) d.member = s.member;
#define WHOLE_TEXT(member)                                                                          \
  texts += CopyTextAsRead<offsetof(Contacts, member), decltype(Contacts::member)::kSize, Ended, Sixteen>( \
      dBytes, sBytes, wide);
template <bool Ended, bool Sixteen>
std::size_t CopyContactAsRead(Contacts& d, const Contacts& s, bool& wide) {
  char* const dBytes = reinterpret_cast<char*>(&d);
  const char* const sBytes = reinterpret_cast<const char*>(&s);
  std::size_t texts = 0;
  TZ_CONTACT_FIELDS(WHOLE_NUMBER, WHOLE_TEXT)
  return texts;
}
#undef WHOLE_NUMBER
#undef WHOLE_TEXT
// Whether ConvEndedText of a field's own view is the field itself: its text without trailing
// blanks, then one NUL and blanks, or filling the field with no blank at its end. Looked at
// without writing, for a record the reading takes over where it lies (a record unpacked from a
// packed block nearly always is so). Adds the text's length (TextSize) to `texts` and sets
// `wide` when a byte of the text is above kLastSevenBit.
template <std::size_t At, std::size_t N, bool Sixteen>
bool EndedAsItIs(const char* r, std::size_t& texts, bool& wide) {
#if defined(__SSE2__)
  if constexpr (Sixteen) {
    static_assert(N <= 16 && At + 16 <= sizeof(Contacts), "the field's window lies in the record");
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + At));
    constexpr std::uint32_t kField = (std::uint32_t{1} << N) - 1;
    const auto nuls = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & kField;
    const auto blanks = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))) & kField;
    const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(v) | _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
    const std::uint32_t upTo = nuls != 0 ? static_cast<std::uint32_t>(std::countr_zero(nuls)) : N;
    // The text as ConvEndedText keeps it: up to the first NUL, less its trailing blanks.
    const auto n = static_cast<std::uint32_t>(std::bit_width(~blanks & ((std::uint32_t{1} << upTo) - 1)));
    texts += n;
    wide |= (high & ((std::uint32_t{1} << n) - 1)) != 0;
    if (n == N) return true;
    const std::uint32_t after = kField & ~((std::uint32_t{2} << n) - 1);
    return ((nuls >> n) & 1) != 0 && (blanks & after) == after;
  }
#endif
  FixedText<N> field;
  std::memcpy(field.bytes.data(), r + At, N);
  FixedText<N> ended = field;
  bool w = false;
  texts += CopyTextAsRead<0, N, true, false>(reinterpret_cast<char*>(&ended), reinterpret_cast<const char*>(&field), w);
  wide |= w;
  return ended.bytes == field.bytes;
}
// Whether the digital contacts' keys leave the record as it is (EndedAsItIs of every text; the
// numbers are copied as they are), its texts' sizes summed into `texts`.
#define AS_IT_IS_NUMBER(member, conv)
#define AS_IT_IS_TEXT(member) \
  same = EndedAsItIs<offsetof(Contacts, member), decltype(Contacts::member)::kSize, Sixteen>(bytes, texts, wide) && same;
template <bool Sixteen>
bool ReadsAsItIs(const Contacts& r, std::size_t& texts, bool& wide) {
  const char* const bytes = reinterpret_cast<const char*>(&r);
  bool same = true;
  TZ_CONTACT_FIELDS(AS_IT_IS_NUMBER, AS_IT_IS_TEXT)
  return same;
}
#undef AS_IT_IS_NUMBER
#undef AS_IT_IS_TEXT
#undef CC
#undef CCT
#undef TZ_CONTACT_FIELDS

template <class R = SMSData>
std::span<const Key<R>> PreSmsKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), KT(Context), K(Code, Conv32)};
  return k;
}
template <class R = Fmdata>
std::span<const Key<R>> FmKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), K(Scan, Conv16), K(RxFre, ConvDouble)};
  return k;
}
template <class R = GroupCallS_64>
std::span<const Key<R>> GroupKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), KT(G_Name),
                             KX(G_Count, ([](R& g, const TreeNodeView& n) {
                                  Conv16(g.G_Count, n.Value);
                                  MemberList(n, nn::kContactID, g.G_Call, g.G_Count);
                                }))};
  return k;
}
template <class R = emg_codes>
std::span<const Key<R>> EmgKeys() {
  static const Key<R> k[] = {K(Code_N, Conv32), K(Code_E, Conv32)};
  return k;
}
template <class R = Tone2_Decode>
std::span<const Key<R>> Tone2DecodeKeys() {
  static const Key<R> k[] = {K(ID, Conv16),           K(Valid, Conv16),        K(FirstTone, ConvDouble),
                             K(SecondTone, ConvDouble), K(Decode_ACK, ConvByte), KT(ToneShow)};
  return k;
}
template <class R = Wander_Channel>
std::span<const Key<R>> RoamKeys() {
  static const Key<R> k[] = {K(Valid, Conv16), K(RX_Freq, ConvDouble), K(TX_Freq, ConvDouble),
                             K(CC, ConvByte),  K(Slot, ConvByte),      KT(WCName)};
  return k;
}
template <class R = Cur_RomaZones>
std::span<const Key<R>> RoamZoneKeys() {
  static const Key<R> k[] = {K(ID, Conv16), K(Valid, Conv16), KT(Name),
                             KX(RomaCH_Count, ([](R& z, const TreeNodeView& n) {
                                  Conv16(z.RomaCH_Count, n.Value);
                                  MemberList(n, nn::kRomaCH_Index, z.RomaCH_Index, z.RomaCH_Count);
                                }))};
  return k;
}

#undef K
#undef KN
#undef KT
#undef KX

// A list section: its table's Valid flags cleared (where the section clears), then each
// record node named `word` whose number lies in the table fills that record.
template <class R, std::size_t N>
void ReadList(const TreeNodeView& section, Table<R, N>& table, std::string_view word, std::span<const Key<R>> keys,
              bool clear) {
  // The records of a table's fresh tail are not in use already.
  if constexpr (requires(R& x) { x.Valid = 0; })
    if (clear)
      for (R& r : table.MutableHead()) r.Valid = 0;
  ForChildren(section.Index, [&](const TreeNodeView& n) {
    if (n.Name != word) return;
    const std::int32_t e = ToInt32(Number(n.Value));
    if (e < 0 || e >= static_cast<std::int32_t>(N)) return;
    ReadFields(table[static_cast<std::size_t>(e)], n.Index, keys);
  });
}
// A list of contact entries the tree keeps as records, read as ReadList reads their nodes
// with `keys` (Ended: the digital contacts' keys, which end each text as a packed one);
// false (nothing done) when the section holds anything else. The digital contacts copied
// whole are told to the open's check as they are made (AsReadTally).
template <bool Ended, std::size_t N>
bool ReadKeptContacts(const TreeNodeView& section, Table<Contacts, N>& table, std::string_view word,
                      std::span<const Key<Contacts>> keys, bool clear) {
  const KeptContacts* k = Standard().Kept(section.Index);
  if (!k || k->Entry() != word || section.FirstChild != k->First() || section.LastChild != k->Last()) return false;
  const std::span<const ContactCopy> copies = ContactCopies<Ended>();
  std::array<void (*)(Contacts&, const Contacts&), 32> fields{};
  if (k->Fields().size() > fields.size() || keys.size() != copies.size()) return false;
  std::size_t used = 0;
  // Whether the fields are the keys themselves, one for one in their order.
  bool whole = k->Fields().size() == copies.size();
  const Contacts probe{};
  for (const ContactField& f : k->Fields()) {
    // The first key of the name reads the node (ReadKey); a name no key has is passed over.
    // A value that is not the text of the very member the key fills is read from its node.
    bool found = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].name != f.name) continue;
      if (copies[i].name != keys[i].name || !f.member || f.member(probe) != copies[i].member(probe)) return false;
      whole = whole && i == used;
      fields[used++] = copies[i].copy;
      found = true;
      break;
    }
    whole = whole && found;
  }
  // The whole-record copies and looks in the form of the run's scans, picked once here.
  const bool sixteen = SixteenByteScans();
  const auto copyAsRead = [sixteen](Contacts& d, const Contacts& s, bool& wide) {
    return sixteen ? CopyContactAsRead<Ended, true>(d, s, wide) : CopyContactAsRead<Ended, false>(d, s, wide);
  };
  [[maybe_unused]] const auto readsAsItIs = [sixteen](const Contacts& r, std::size_t& texts, bool& wide) {
    return sixteen ? ReadsAsItIs<true>(r, texts, wide) : ReadsAsItIs<false>(r, texts, wide);
  };
  if constexpr (Ended && N == kDigitContactCount) {
    // The digital contacts of a family that let its table go: the room they lie in is the
    // size of the image's, so the image takes it over and its records are read where they
    // are. The file carries the whole list, which the import leaves as this model's file
    // gives it back: every slot not in use ends as the reader resets it (ImageAsFileKeepsIt),
    // whatever it held, so the slots of the data open before (the image's own room, kept
    // for the next family) are not looked at, and past the family's slots the fresh start's
    // unused slots stand.
    if (whole && clear)
      if (Contacts* room = Standard().TakeKeptRoom(section.Index, Table<Contacts, N>::kRoomBytes)) {
        // The image's own room is kept for the next open with the pages this file needs.
        ContactSlots::KeepRoom(table.ExchangeRoom(room, k->Slots()), Table<Contacts, N>::kRoomBytes,
                               k->Slots() * sizeof(Contacts));
        if (const PackedReading* reading = k->Reading()) {
          // Every record as the reading of a packed block made it, which the keys leave as it
          // is, and every other slot in the reset's unused form: nothing to look at.
          reading->Tally.NoteAsRead(k->Slots(), std::as_const(table).ContentStamp());
          return true;
        }
        const std::span<Contacts> head = table.MutableHead();
        AsReadTally tally;
        for (std::size_t slot = 0; slot < head.size(); ++slot) {
          Contacts& r = head[slot];
          if (r.Valid <= 0) {
            r.Valid = 0;
            tally.Add(r, slot);
            continue;
          }
          // Read where it lies: the keys' conversions made of the record itself, written only
          // where they change it.
          bool wide = false;
          std::size_t texts = 0;
          if (!readsAsItIs(r, texts, wide)) {
            wide = false;
            texts = copyAsRead(r, r, wide);
          }
          tally.AddEnded(r, slot, texts, !wide);
        }
        tally.NoteAsRead(head.size(), std::as_const(table).ContentStamp());
        return true;
      }
  }
  if (whole) {
    // The common case: each record copied in one pass, and the records not in use cleared in
    // the gaps between the kept ones rather than in a pass of their own.
    const std::span<Contacts> head = clear ? table.MutableHead() : std::span<Contacts>();
    std::size_t cleared = 0;
    const auto clearTo = [&](std::size_t end) {
      for (end = std::min(end, head.size()); cleared < end; ++cleared) head[cleared].Valid = 0;
    };
    // Each slot of the head once, in order, as it is left: a record right after its copy.
    AsReadTally tally;
    std::size_t told = 0;
    const auto tellTo = [&](std::size_t end) {
      for (; told < end; ++told) tally.Add(std::as_const(table)[told], told);
    };
    for (std::size_t i = 0; i < k->Count(); ++i) {
      const std::int32_t e = k->Position(i);
      if (e < 0 || e >= static_cast<std::int32_t>(N)) continue;
      const auto slot = static_cast<std::size_t>(e);
      clearTo(slot);
      cleared = std::max(cleared, slot + 1);
      Contacts& record = table[slot];
      bool wide = false;
      const std::size_t texts = copyAsRead(record, k->Record(i), wide);
      if constexpr (Ended) {
        if (tally.AsRead()) {
          tellTo(slot);
          // A record not in use is told as it is, its texts looked at.
          if (record.Valid > 0) tally.AddEnded(record, slot, texts, !wide);
          else tally.Add(record, slot);
          told = std::max(told, slot + 1);
        }
      }
    }
    clearTo(head.size());
    if constexpr (Ended) {
      const auto& seen = std::as_const(table);
      if (tally.AsRead()) tellTo(seen.Head().size());
      tally.NoteAsRead(seen.Head().size(), seen.ContentStamp());
    }
    return true;
  }
  if (clear)
    for (Contacts& r : table.MutableHead()) r.Valid = 0;
  for (std::size_t i = 0; i < k->Count(); ++i) {
    const std::int32_t e = k->Position(i);
    if (e < 0 || e >= static_cast<std::int32_t>(N)) continue;
    Contacts& r = table[static_cast<std::size_t>(e)];
    const Contacts& source = k->Record(i);
    for (std::size_t f = 0; f < used; ++f) fields[f](r, source);
  }
  return true;
}

template <class Each>
void Settings(const TreeNodeView& section, Each each) {
  ForChildren(section.Index, each);
}

// A node named by a number alone, as the lists of values name their entries ("0", "1" ...):
// that number when it is below `count`, else -1.
int NumberedEntry(std::string_view name, int count) {
  if (name.empty() || name.size() > 4) return -1;
  int v = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v < count ? v : -1;
}

// The children of `n` named by a number alone below `count`, each read by `read(number, value)`.
template <class Read>
void ReadNumbered(const TreeNodeView& n, int count, Read read) {
  ForChildren(n.Index, [&](const TreeNodeView& c) {
    const int e = NumberedEntry(c.Name, count);
    if (e >= 0) ReadingNode(c, [&] { read(static_cast<std::size_t>(e), c.Value); });
  });
}
template <class T, std::size_t N, class Conv>
void ReadNumbered(const TreeNodeView& n, std::array<T, N>& values, Conv conv) {
  ReadNumbered(n, static_cast<int>(N), [&](std::size_t e, std::string_view v) { conv(values[e], v); });
}

// The auto-repeater offsets: one node per offset, named by its position.
void ReadRepeaterOffsets(const TreeNodeView& section, Table<double, kAutoRepFreqCount>& offsets) {
  ReadNumbered(section, kAutoRepFreqCount, [&](std::size_t e, std::string_view v) { ConvDouble(offsets[e], v); });
}

// The four auto-repeater limits a family keeps apart (VHF low and high, UHF low and high).
void ReadRepeaterLimits(const TreeNodeView& section, Optional_Ex& x) {
  double* const limits[] = {&x.AutoRepFreq0, &x.AutoRepFreq1, &x.AutoRepFreq2, &x.AutoRepFreq3};
  ReadNumbered(section, 4, [&](std::size_t e, std::string_view v) { ConvDouble(*limits[e], v); });
}

void ReadAprs(APRS_Information& a, const TreeNodeView& n, std::vector<std::string>& leftOut) {
  if (ReadKey(a, n, AprsKeys()) || ReadKey(a, n, AprsTailKeys())) return;
  if (n.Name == nn::kRxFilter) return ReadEntry(a.AprsCallFilter, n, 0, RxFilterKeys());
  if (n.Name == nn::kDigiUpId1) return ReadNumbered(n, a.DigiUpId1, Conv32);
  if (n.Name == nn::kDigiUpAttr1) return ReadNumbered(n, a.DigiUpAttr1, ConvByte);
  if (n.Name == nn::kAprsFreqs) return ReadNumbered(n, a.AprsFreq, ConvDouble);
  if (n.Name == nn::kAprsExtFlags)
    return ReadNumbered(n, kAprsTypeFilterCount, [&](std::size_t e, std::string_view v) {
      ConvByte(a.AprsRxTypeFilter(static_cast<int>(e)), v);
    });
  for (std::string_view name : kAprsLeftOut)
    if (n.Name == name && n.Value != "0")
      leftOut.push_back(GetLangTextWith(99551, {std::string(nn::kAPRS), std::string(name)}) + ": " +
                        std::string(n.Value));
}

// The image the tree is read into starts as a fresh start of the program (the road's
// StartImportedImage): what the tree does not carry keeps that start's value, nothing of the
// data open before.
void ReadSection(const TreeNodeView& s, std::vector<std::string>& leftOut) {
  Codeplug& f = File();
  RadioData& r = f.RadioData;
  const std::string_view name = s.Name;
  if (name == nn::kModel || name == nn::kBand || name == nn::kVersion) return;
  if (name == nn::k5Tone) return Settings(s, Read5Tone);
  if (name == nn::kDTMF) return Settings(s, ReadDtmf);
  if (name == nn::k2Tone) return Settings(s, Read2Tone);
  // "Option" carries the general settings, the extended settings and the talker alias, which
  // this model keeps in three records.
  if (name == nn::kOption)
    return Settings(s, [&](const TreeNodeView& n) {
      if (!ReadKey(r.option, n, OptionKeys()) && !ReadKey(f.OptionalEx, n, OptionalExKeys()))
        ReadKey(f.TalkAlias, n, TalkAliasKeys());
    });
  if (name == nn::kAlert) return Settings(s, [&](const TreeNodeView& n) { ReadKey(r.alert_Information, n, AlertKeys()); });
  if (name == nn::kOneKey) return Settings(s, ReadOneKey);
  if (name == nn::kChannel) return ReadList(s, f.Channels, nn::kCH, ChannelKeys(), true);
  if (name == nn::kPerson) return ReadList(s, f.SelfCode, nn::kPC, PersonKeys(), true);
  if (name == nn::kZones) return ReadList(s, f.Zones, nn::kZone, ZoneKeys(), true);
  if (name == nn::kScans) return ReadList(s, f.ScanLists, nn::kScan, ScanKeys(), true);
  if (name == nn::kCBs) return ReadList(s, f.CBs, nn::kCB, CBKeys(), true);
  if (name == nn::kContacts) {
    if (ReadKeptContacts<false>(s, f.Contacts, nn::kContact, ContactKeys(), true)) return;
    return ReadList(s, f.Contacts, nn::kContact, ContactKeys(), true);
  }
  if (name == nn::kRX_Contacts) {
    if (ReadKeptContacts<true>(s, f.DigitContacts, nn::kRX_Contact, DigitContactKeys(), true)) return;
    return ReadList(s, f.DigitContacts, nn::kRX_Contact, DigitContactKeys(), true);
  }
  if (name == nn::kPreSMSs) return ReadList(s, f.PreSMS, nn::kPreSMS, PreSmsKeys(), true);
  if (name == nn::kFMDadas) return ReadList(s, f.FmChannels, nn::kFM, FmKeys(), true);
  if (name == nn::kGCall_List) return ReadList(s, f.GCallList, nn::kGCall, GroupKeys(), true);
  if (name == nn::kEMG_Codes) return ReadList(s, f.EMGCodes, nn::kEMG_Code, EmgKeys(), false);
  if (name == nn::kAutoRepFreqs) return ReadRepeaterOffsets(s, f.AutoRepFreqs);
  if (name == nn::kTone2_Decodes) return ReadList(s, f.Tone2Decodes, nn::kTone2_Decode, Tone2DecodeKeys(), true);
  if (name == nn::kOpt_ToneTip) return ReadToneTips(s);
  if (name == nn::kGpsExampleText) return ConvText(f.GpsExampleText, s.Value);
  if (name == nn::kAPRS) return Settings(s, [&](const TreeNodeView& n) { ReadAprs(f.Aprs, n, leftOut); });
  if (name == nn::kWander_CHs) return ReadList(s, f.RoamChannels, nn::kWander_CH, RoamKeys(), false);
  if (name == nn::kRomaZones) return ReadList(s, f.RoamZones, nn::kRomaZone, RoamZoneKeys(), false);
  if (name == nn::kAutoRepFreq) return ReadRepeaterLimits(s, f.OptionalEx);
  // Every unknown section: passed over.
}

}  // namespace

void ReadStandardTree(std::string_view modelName) {
  if (modelName != kThisModelName) return;
  const StandardTree& tree = Standard();
  if (tree.Count() == 0) return;
  std::vector<std::string> leftOut;
  for (std::int32_t root = 0; root != -1;) {
    const TreeNodeView n = tree.Node(root);
    // What no field names is named by its section.
    ReadingNode(n, [&] { ReadSection(n, leftOut); });
    root = n.NextSibling;
  }
  HoldOpenLeftOut(std::move(leftOut));
}

}  // namespace tz
