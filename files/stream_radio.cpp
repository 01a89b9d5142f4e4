// The radio settings at the head of the stream: the head, 5-tone, DTMF, 2-tone, general
// settings, alarm, quick calls, status texts and hot keys. Every 16-bit setting is stored as
// one byte; none of these rows depends on the version except the two 5-tone switches.
#include <cstdint>

#include "files/field_stream.h"
#include "files/signalling_rows.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"

namespace tz {
namespace {

// One row list serves both directions: the writer passes a const record and the reader a mutable
// one, so the order of bytes cannot drift between them. The rows are ungated, so adding, dropping
// or moving one shifts everything after it.
template <class IO, class T5>
void Tone5Settings(IO& io, T5& t) {
  io.U8(t.UncodeAck);
  io.U8(t.UncodeToneSet);
  io.U8(t.UncodeToneCount);
  io.U8(t.UncodeToneLong);
  io.Txt(t.UncodeTones2, 7);
  io.U8(t.EncodeDelay);
  io.U8(t.EndTM);
  io.U8(t.LockOutTM);
  io.U8(t.UncodeResetTime);
  io.U8(t.FirstDelay);
  io.U8(t.Beep);
  io.U8(t.ANI_InterChar);
  io.U8(t.StopTimeCode);
  io.U8(t.StopTime);
  io.U8(t.DecodeTime);
  io.U8(t.FirstDelayAfterStop);
}

// Kept apart from Tone5Settings because these two bytes come after the 5-tone code list, at the
// end of the 5-tone part. Each has its own version gate: a stream of version 1030 carries the
// first but not the second.
template <class IO, class T5>
void Tone5Switches(IO& io, T5& t) {
  io.U8(t.SwitchBits(), 1028);
  io.U8(t.SwitchFlag(), 1044);
}

// The general settings in stream order, which is not the record's order.
template <class IO, class O>
void OptionRows(IO& io, O& o) {
  io.U8(o.Beep);
  io.U8(o.DSP);
  io.U8(o.KeyLock);
  io.U8(o.AutoPowerOff);
  io.U8(o.TOT);
  io.U8(o.Language);
  io.U8(o.StartDspSet);
  io.U8(o.Password);
  io.U8(o.Step);
  io.U8(o.SQL1);
  io.U8(o.SQL2);
  io.U8(o.ScanType);
  io.U8(o.MicLevel);
  // No count goes before the keys; the array's own length sets how many bytes there are, so
  // resizing PfKey would change the stream's layout.
  for (auto& key : o.PfKey) io.U8(key);
  io.U8(o.RMV1);
  io.U8(o.RMV2);
  io.U8(o.STE_Type);
  io.U8(o.STE_Freq);
  io.U8(o.GroupTalkHold);
  io.U8(o.PersonTalkHold);
  io.U8(o.PreWave);
  io.U8(o.Preamble);
  io.U8(o.Work_FMCH);
  io.U8(o.FM_VFO);
  io.U8(o.Work_Zone1);
  io.U8(o.Work_Zone2);
  io.U8(o.FM_En);
  io.U8(o.Record_En);
  io.U8(o.MonType);
  io.U8(o.Lightness);
  io.U8(o.AutoBKLightTime);
  io.U8(o.Gps);
  io.U8(o.MsgRing);
  io.U8(o.FreqDis);
  io.U8(o.FmMon);
  io.U8(o.MainState);
  io.U8(o.SubMode);
  io.U8(o.TBST);
  io.U8(o.CallRing);
  io.U8(o.TmZone);
  io.U8(o.TalkTips);
  io.U8(o.OverVoice);
  io.Txt(o.Start_Char, 14);
  io.Txt(o.Password_Char, 8);
  io.U8(o.SqOnVoice);
  io.U8(o.IdleWait);
  io.U8(o.MissCallFilter);
  io.U8(o.Boot_Sound);
  io.U8(o.TalkOverPoint);
  io.U8(o.MaxVol);
  io.U8(o.DigiStunKillEn);
  io.U8(o.RemoteMoniEn);
  io.U8(o.GpsReplyEn);
  io.Txt(o.Start_Char2, 14);
  io.U8(o.PfLongTime);
  io.U8(o.VolNoteEn);
  io.U8(o.AutoRepeater);
  io.U8(o.DigiMoni);
  io.U8(o.AnaHoldTime);
  io.U8(o.DateDisKind);
  // Single precision in the record: widened before scaling, narrowed after reading.
  io.Dec(o.VfoScanFreq0, 5, 4);
  io.Dec(o.VfoScanFreq1, 5, 4);
  io.Dec(o.VfoScanFreq2, 5, 4);
  io.Dec(o.VfoScanFreq3, 5, 4);
  io.U8(o.UhfAutoRep);
  io.U8(o.VhfAutoRep);
  io.U8(o.CurTalkPathHold);
  io.U8(o.PriZoneA);
  io.U8(o.PriZoneB);
  io.U8(o.EnSoundEffect);
  io.U8(o.DigiMoniCc);
  io.U8(o.DigiMoniId);
  io.U8(o.DigiMoniSlot);
  io.U8(o.LastCallDis);
  io.U8(o.GpsTextUsed);
  io.U8(o.RecordDelay);
  io.U8(o.CallModeDisKind);
  io.U8(o.BlueToothOn);
  io.U8(o.MicInBlueTooth);
  io.U8(o.SpkInBlueTooth);
  io.U8(o.WtRecordNote);
  io.U8(o.MeasurePeriod);
  io.U8(o.BhtMicGain);
  io.U8(o.BhtSpkGain);
  io.U8(o.ChanNumDisKind);
  io.U8(o.MenuDisWorkContact);
  io.U8(o.WanderPerod);
  // Ext_Opt1 belongs between the two Wander settings and Ext_Opt2 after them; grouping the two
  // would swap bytes on reading.
  io.U8(o.Ext_Opt1);
  io.U8(o.WanderEffectWait);
  io.U8(o.Ext_Opt2);
}

// The alarm settings; of the alarm contact only its call type and ID.
template <class IO, class A>
void AlertRows(IO& io, A& a) {
  io.U8(a.AnaKind);
  io.U8(a.ToneType);
  io.U8(a.Tone_ID);
  io.U8(a.Time);
  io.U8(a.Tx_Time);
  io.U8(a.Rx_Time);
  // Channel numbers go through U16, as the record numbers in the channel section do, unlike the
  // one-byte settings around them.
  io.U16(a.AnaChan);
  io.U8(a.Set1);
  io.U8(a.Cycle);
  io.U8(a.DigiKind);
  io.U16(a.DigiChan);
  io.U8(a.Digi_Time);
  io.U8(a.Digi_Tx_Time);
  io.U8(a.Digi_Rx_Time);
  io.U8(a.Digi_Set);
  io.U8(a.Digi_Cycle);
  io.U8(a.AloneTime);
  io.U8(a.AloneProTime);
  io.U8(a.AloneAck);
  io.U8(a.DigiAlarmRevEn);
  io.U8(a.AlarmContact.Call_Type);
  io.U32(a.AlarmContact.Code);
}

// A quick call's code number only when it has a kind.
template <class IO, class Q>
void QuickCallRows(IO& io, Q& q) {
  // U8 hands back the value just written or read, so both directions branch on the same byte. When
  // the kind read is 0, no number follows and Call_ID keeps what the record held before.
  if (io.U8(q.Kind) != 0) io.U16(q.Call_ID);
}

// The rows of one key without its slot number, which the caller writes or reads first.
template <class IO, class K>
void OneKeyRows(IO& io, K& k) {
  io.U8(k.Kind);
  io.U8(k.MenuType);
  io.U8(k.CallAttr);
  io.U16(k.CallList);
  io.U8(k.CallKind);
  io.U8(k.Content_ID);
}

}  // namespace

// The order of calls here is the stream's layout and must stay in step with ReadHeadAndSignalling.
void WriteHeadAndSignalling(StreamWriter& w, const Codeplug& cp, std::uint8_t softEnglish) {
  const RadioData& rd = cp.RadioData;
  w.Fix(rd.Model, 8);
  w.U16(rd.Band);
  w.Fix(rd.Version, 4);
  w.U8(softEnglish);

  const Tone5Data& t5 = rd.Tone5Data;
  Tone5Settings(w, t5);
  // Only the entries this returns are stored, each under its number; the reader sets the defaults
  // first, so an entry left out comes back as its default.
  const auto infos = Get_Changed_Tone5Info2(rd);
  w.U8(infos.size());
  for (const auto& e : infos) {
    w.Index8(e.Index);
    Tone5InfoCodeRows(w, e.Entry);
  }
  Tone5EdgeCode(w, t5.Tone5InfoStart);
  Tone5EdgeCode(w, t5.Tone5InfoEnd);
  // The closing 1 must match the one the reader passes to ReadUsedEntries for this table.
  WriteUsedEntries(w, t5.Tone5Info, [&](const Tone5Info& c, std::int32_t) { Tone5CodeRows(w, c); }, 1);
  Tone5Switches(w, t5);

  const DTMFData& d = rd.DTMFData;
  // This count must equal the number of entries the loop below writes, those with Length above 0,
  // because the reader takes exactly that many. With slots 0 and 3 in use it is 2, then slot 0
  // with its length and code, then slot 3 with its own.
  w.U8(Get_Used_Count(d.DTMFEncInfo));
  for (int i = 0; i < kDtmfCodeCount; ++i) {
    const DTMFCodeEntry& c = d.DTMFEncInfo[static_cast<std::size_t>(i)];
    if (c.Length <= 0) continue;
    w.Index8(i);
    w.U8(c.Length);
    w.Txt(c.Code, 16);
  }
  DtmfTail(w, d);

  const Tone2Data& t2 = rd.Tone2Data;
  Tone2Settings(w, t2);
  WriteUsedEntries(w, t2.tone2inf, [&](const tone2inf& c, std::int32_t) { Tone2CodeRows(w, c); }, 1);
}

// Hands `softEnglish` back to the caller, since ReadContactSections needs it later to tell how the
// contacts are stored.
void ReadHeadAndSignalling(StreamReader& r, Codeplug& cp, std::uint8_t& softEnglish) {
  RadioData& rd = cp.RadioData;
  r.Fix(rd.Model, 8);
  r.U16(rd.Band);
  r.Fix(rd.Version, 4);
  r.U8(softEnglish);

  Tone5Data& t5 = rd.Tone5Data;
  Tone5Settings(r, t5);
  const std::int32_t infoCount = r.Count8();
  // Must run before the loop: the stored entries are laid over the defaults, and a later call
  // would wipe them out.
  Set_Ver_Default_Tone5Infomation2(cp);
  for (std::int32_t n = 0; n < infoCount; ++n) {
    // Entries are numbered from 1 here, so number 1 fills element 0.
    const std::int32_t j = r.Index8(1, kTone5InfoCodeCount);
    Tone5InfoCodeRows(r, t5.Tone5Infomation2[static_cast<std::size_t>(j - 1)]);
  }
  Tone5EdgeCode(r, t5.Tone5InfoStart);
  Tone5EdgeCode(r, t5.Tone5InfoEnd);
  const std::int32_t codeCount = r.Count8();
  // Takes every slot out of use before the named ones are read, so codes from the codeplug's
  // earlier contents do not linger in the list.
  UnlistAll(t5.Tone5Info);
  ReadUsedEntries(r, codeCount, t5.Tone5Info, [&](Tone5Info& c, std::int32_t) { Tone5CodeRows(r, c); }, 1);
  Tone5Switches(r, t5);

  DTMFData& d = rd.DTMFData;
  const std::int32_t dtmfCount = r.Count8();
  // Length doubles as the in-use mark, so 0 unlists a slot; its old Code text stays, but the
  // writer skips it.
  for (DTMFCodeEntry& c : d.DTMFEncInfo) c.Length = 0;
  for (std::int32_t n = 0; n < dtmfCount; ++n) {
    // DTMF slots count from 0, unlike the 5-tone information entries. A slot named twice keeps the
    // later entry.
    DTMFCodeEntry& c = d.DTMFEncInfo[static_cast<std::size_t>(r.Index8(0, kDtmfCodeCount - 1))];
    r.U8(c.Length);
    r.Txt(c.Code, 16);
  }
  DtmfTail(r, d);

  Tone2Data& t2 = rd.Tone2Data;
  Tone2Settings(r, t2);
  const std::int32_t tone2Count = r.Count8();
  UnlistAll(t2.tone2inf);
  ReadUsedEntries(r, tone2Count, t2.tone2inf, [&](tone2inf& c, std::int32_t) { Tone2CodeRows(r, c); }, 1);
}

void WriteSettingsAndKeys(StreamWriter& w, const Codeplug& cp) {
  const RadioData& rd = cp.RadioData;
  OptionRows(w, rd.option);
  AlertRows(w, rd.alert_Information);
  const OneKeyData& k = rd.OneKeyData;
  // Quick calls have no count or slot numbers: each entry is written in order, and one with kind 0
  // takes up just its kind byte.
  for (const QuickCallEntry& q : k.QiuckCall) QuickCallRows(w, q);
  WriteUsedEntries(w, k.StatusInformation, [&](const StatusTextEntry& s, std::int32_t) { w.Txt(s.Content, 32); });
  // As with the 5-tone information entries, only the keys returned here are stored, and the reader
  // restores the rest from defaults.
  const auto keys = Get_Changed_OneKeys(rd);
  w.U8(keys.size());
  for (const auto& e : keys) {
    w.Index8(e.Index);
    OneKeyRows(w, e.Entry);
  }
}

void ReadSettingsAndKeys(StreamReader& r, Codeplug& cp) {
  RadioData& rd = cp.RadioData;
  OptionRows(r, rd.option);
  AlertRows(r, rd.alert_Information);
  OneKeyData& k = rd.OneKeyData;
  for (QuickCallEntry& q : k.QiuckCall) QuickCallRows(r, q);
  const std::int32_t statusCount = r.Count8();
  UnlistAll(k.StatusInformation);
  ReadUsedEntries(r, statusCount, k.StatusInformation, [&](StatusTextEntry& s, std::int32_t) { r.Txt(s.Content, 32); });
  const std::int32_t keyCount = r.Count8();
  // Defaults go in before the stored keys; with a count of 0 the whole table is left at its
  // defaults.
  Set_Ver_Default_OneKeys(cp);
  // The slot number is read while the argument is worked out, so it is taken from the stream
  // before OneKeyRows reads that key's fields. Slots count from 0.
  for (std::int32_t n = 0; n < keyCount; ++n)
    OneKeyRows(r, k.OneKeys[static_cast<std::size_t>(r.Index8(0, kOneKeyCount - 1))]);
}

}  // namespace tz
