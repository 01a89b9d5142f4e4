#pragma once
// What the codeplug file writer stores of its sparse tables and what the reader starts
// from. Most tables are stored as a count and the entries in use; four tables whose entries
// all exist but mostly hold their defaults store only the entries that differ from them,
// and the reader first sets those tables to the same defaults, so an entry the file leaves
// out ends at its default. The default fillers always set this model's file image, whoever
// calls them (the other models' importers do too).
#include <cstdint>
#include <span>
#include <vector>

#include "core/codeplug.h"
#include "core/members.h"
#include "files/stream_io.h"
#include "platform/fixed_text.h"

namespace tz {

// Entries in use: Valid above 0 (for the DTMF codes: Length above 0).
template <class T>
std::int32_t Get_Used_Count(std::span<const T> entries) {
  std::int32_t n = 0;
  for (const T& e : entries)
    if (e.Valid > 0) ++n;
  return n;
}
template <class T, std::size_t N>
std::int32_t Get_Used_Count(const Table<T, N>& table) {
  return Get_Used_Count(std::span<const T>(table.data(), N));
}
template <class T, std::size_t N>
std::int32_t Get_Used_Count(const std::array<T, N>& entries) {
  return Get_Used_Count(std::span<const T>(entries));
}
std::int32_t Get_Used_Count(const std::array<DTMFCodeEntry, kDtmfCodeCount>& codes);

// A sparse table in the stream: the count of entries in use (Valid above 0), then for each in
// slot order its one-byte entry number (slot + `first`) and its rows, rows(entry, slot).
template <class Entries, class Rows>
void WriteUsedEntries(StreamWriter& w, const Entries& entries, Rows rows, std::int32_t first = 0) {
  w.U8(Get_Used_Count(entries));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Valid <= 0) continue;
    w.Index8(static_cast<std::int32_t>(i) + first);
    rows(entries[i], static_cast<std::int32_t>(i));
  }
}
// Reads `count` entries of such a table after its count: each named entry is in use and
// reads its rows. An entry number outside first .. first + size - 1 fails the parse.
template <class Entries, class Rows>
void ReadUsedEntries(StreamReader& r, std::int32_t count, Entries& entries, Rows rows, std::int32_t first = 0) {
  const auto last = static_cast<std::int32_t>(entries.size()) - 1 + first;
  for (std::int32_t n = 0; n < count; ++n) {
    const std::int32_t i = r.Index8(first, last) - first;
    auto& e = entries[static_cast<std::size_t>(i)];
    e.Valid = 1;
    rows(e, i);
  }
}

// How an emptied text is kept: one NUL, then spaces (as this model's reader gives it), or
// spaces only (as some related models' readers do).
enum class EmptyText : std::uint8_t { Ended, Blank };
template <std::size_t N>
void ClearText(FixedText<N>& t, EmptyText form = EmptyText::Ended) {
  if (form == EmptyText::Blank)
    t.Assign("");
  else
    t.AssignEnded("");
}

// The form the reader gives an entry of a sparse table that the stream does not list (slot
// `i` from 0), before it reads the listed ones. The reader resets every entry so; an import
// puts its unlisted entries in the same form (ImageAsFileKeepsIt), and the related models'
// readers reset their records of the same kinds by the same forms, `form` being how their
// emptied texts are kept.
inline void UnlistedEntry(Tone5Info& c, std::int32_t i, EmptyText form = EmptyText::Ended) {
  c.ID = static_cast<std::int16_t>(i + 1);
  c.Valid = 0;
  c.CodeType = 0;
  c.ToneSet = 0;
  c.ToneCount = 0;
  c.ToneLong = 70;
  ClearText(c.Tones, form);
}
inline void UnlistedEntry(tone2inf& c, std::int32_t i, EmptyText form = EmptyText::Ended) {
  c.ID = static_cast<std::int16_t>(i + 1);
  c.Valid = 0;
  c.FirstTone = 0;
  c.SecondTone = 0;
  ClearText(c.ToneShow, form);
}
inline void UnlistedEntry(StatusTextEntry& s, std::int32_t i, EmptyText form = EmptyText::Ended) {
  s.Valid = 0;
  s.ID = static_cast<std::int16_t>(i + 1);
  ClearText(s.Content, form);
}
inline void UnlistedEntry(Fmdata& f, std::int32_t i, EmptyText = EmptyText::Ended) {
  f.ID = static_cast<std::int16_t>(i + 1);
  f.Valid = 0;
  f.Scan = 0;
}
inline void UnlistedEntry(GroupCallS_64& g, std::int32_t i, EmptyText form = EmptyText::Ended) {
  g.ID = static_cast<std::int16_t>(i + 1);
  g.Valid = 0;
  ClearText(g.G_Name, form);
  g.G_Count = 0;
  g.G_Call.fill(-1);
}
inline void UnlistedEntry(Tone2_Decode& d, std::int32_t i, EmptyText form = EmptyText::Ended) {
  d.ID = static_cast<std::int16_t>(i);  // numbered from 0
  d.Valid = 0;
  d.FirstTone = 0;
  d.SecondTone = 0;
  d.Decode_ACK = 0;
  ClearText(d.ToneShow, form);
}
inline void UnlistedEntry(CommunicationUnit& b, std::int32_t i, EmptyText = EmptyText::Ended) {
  b.ID = static_cast<std::int16_t>(i + 1);
  b.Valid = 0;
  ClearText(b.CallID);
  b.Num = 0;
  ClearText(b.CBName);
}
inline void UnlistedEntry(Cur_RomaZones& z, std::int32_t i, EmptyText = EmptyText::Ended) {
  z.Valid = 0;
  z.ID = static_cast<std::int16_t>(i + 1);
  z.RomaCH_Count = 0;
  z.RomaCH_Index.fill(-1);
}
// The kinds whose records differ between the models, told by their members.
template <class C>
  requires requires(C& c) { c.Call_ID_Index, c.GroupID_Index; }
void UnlistedEntry(C& c, std::int32_t i, EmptyText = EmptyText::Ended) {  // a channel
  c.ID = static_cast<std::int16_t>(i + 1);
  c.Valid = 0;
  c.Call_ID_Index = -1;
  c.GroupID_Index = -1;
}
template <class S>
  requires requires(S& s) { s.Code, s.Name; } && (!requires(S& s) { s.Call_Type; })
void UnlistedEntry(S& s, std::int32_t i, EmptyText = EmptyText::Ended) {  // a radio ID
  s.ID = static_cast<std::int16_t>(i + 1);
  s.Valid = 0;
}
template <class Z>
  requires requires(Z& z) { z.ZoneName, z.CurWorkCH_Sub; }
void UnlistedEntry(Z& z, std::int32_t i, EmptyText form = EmptyText::Ended) {  // a zone
  z.ID = static_cast<std::int16_t>(i + 1);
  z.Valid = 0;
  z.CH_Count = 0;
  z.CH_Index.fill(-1);
  z.CurWorkCH = 0;
  z.CurWorkCH_Sub = 1;
  ClearText(z.ZoneName, form);
}
template <class W>
  requires requires(W& w) { w.WCName, w.RX_Freq; }
void UnlistedEntry(W& c, std::int32_t, EmptyText = EmptyText::Ended) {  // a roaming channel
  c.Valid = 0;
}
// A scan list; `zeroTimes`: its scan timings 0 too (else 20, 30, 31 and 31).
template <class L>
  requires requires(L& l) { l.ScanSet, l.Zone_Index; }
void UnlistedEntry(L& l, std::int32_t i, EmptyText form = EmptyText::Ended, bool zeroTimes = false) {
  l.ID = static_cast<std::int16_t>(i + 1);
  l.Valid = 0;
  l.CH_Count = 0;
  l.CH_Index.fill(-1);
  ClearText(l.Name, form);
  l.ScanSet.Scn_Mode = 0;
  l.ScanSet.Scn_PriorityCh = 0;
  l.ScanSet.Scn_PriorityCH1 = 0;
  l.ScanSet.Scn_PriorityCH2 = 0;
  l.ScanSet.Scn_RevertCh = 0;
  l.ScanSet.Scn_LookBackTimeA = zeroTimes ? 0 : 20;
  l.ScanSet.Scn_LookBackTimeB = zeroTimes ? 0 : 30;
  l.ScanSet.Scn_DropoutDelay = zeroTimes ? 0 : 31;
  l.ScanSet.Scn_DwellTime = zeroTimes ? 0 : 31;
}
template <class M>
  requires requires(M& m) { m.NoteAdd; }
void UnlistedEntry(M& s, std::int32_t i, EmptyText = EmptyText::Ended) {  // a message
  s.ID = static_cast<std::int16_t>(i + 1);
  s.Valid = 0;
  s.NoteAdd = static_cast<std::int16_t>(i);
}
// Every entry of a table in that form.
template <class Entries>
void UnlistAll(Entries& entries, EmptyText form = EmptyText::Ended) {
  for (std::size_t i = 0; i < entries.size(); ++i) UnlistedEntry(entries[i], static_cast<std::int32_t>(i), form);
}

// The entries that differ from their defaults, each with its index, in ascending order. The
// entry is the record's own, not a copy: a write that takes the nearest value of a field must
// name the field where the data hold it, so that the value taken lands there and is listed.
template <class T>
struct ChangedEntry {
  std::uint8_t Index;
  const T& Entry;
};
// Hot keys 0 .. 23: any of Kind, MenuType, CallAttr, CallList, CallKind, Content_ID off its
// default (Call_ID_Index and Content_Index are not compared).
std::vector<ChangedEntry<OneKeyEntry>> Get_Changed_OneKeys(const RadioData& radio);
// 5-tone information codes, indexes 1 .. 16: a text that is not empty after RTrimNull, or a
// CodeType, UncodeAck or ToneCount other than 0.
std::vector<ChangedEntry<Tone5Infomation2>> Get_Changed_Tone5Info2(const RadioData& radio);
// Encryption code pairs 0 .. 31: not both codes unset (0xFFFF).
std::vector<ChangedEntry<emg_codes>> Get_Changed_EmgCodes(const Table<emg_codes, kEmgCodeCount>& codes);
// Auto-repeater offsets 0 .. 249 of 0.001 MHz or more.
std::vector<ChangedEntry<double>> Get_Changed_AutoRepFreqs(const Table<double, kAutoRepFreqCount>& offsets);

// The default of hot key i.
bool IsDefaultOneKey(const OneKeyEntry& key, int i);

// The default fillers, over the file image unless told otherwise: every entry of the table
// set to its default.
void Set_Ver_Default_OneKeys(Codeplug& cp = File());           // Call_ID_Index, Content_Index untouched
void Set_Ver_Default_Tone5Infomation2(Codeplug& cp = File());  // 0, texts empty (a NUL, then spaces)
void Set_Ver_Default_EMG_Codes(Codeplug& cp = File());         // both codes unset
void Set_Ver_Default_AutoRepFreqs(Codeplug& cp = File());      // 0


}  // namespace tz
