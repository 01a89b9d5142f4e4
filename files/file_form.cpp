#include "files/file_form.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/fresh_record.h"
#include "core/friends.h"
#include "core/members.h"
#include "core/run_settings.h"
#include "files/kept_contacts.h"
#include "files/open_notices.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"

namespace tz {
namespace {

// A sparse table stored as its entries in use: the reader numbers every entry as it numbers an
// unlisted one, gives the entries it reads Valid 1 and every other entry its unlisted form.
template <class Entries>
void KeepListed(Entries& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto& e = entries[i];
    const auto slot = static_cast<std::int32_t>(i);
    if (e.Valid <= 0) {
      UnlistedEntry(e, slot);
      continue;
    }
    auto form = e;
    UnlistedEntry(form, slot);
    if constexpr (requires { e.ID; }) e.ID = form.ID;
    e.Valid = 1;
  }
}

// Whether a packed contact's texts come back as they are (7-bit characters only): eight
// bytes looked at together, for the half million records of an import.
bool KeepsTexts(const Contacts& c) { return SevenBitTexts(c); }

// The texts of a packed contact as the packing gives them back: what 7 bits cannot carry as "?".
void TextsAsPacked(Contacts& c) {
  ForEachPackedText(c, [](auto& text) { text.AssignEnded(CpText::OfBytes(SevenBitCodes(text.View()))); });
}

// The friend mark a contact in use comes back with: the file stores the marks of the digital
// contacts as a list of the private calls marked, each read back as 1, and none of the contact
// list's.
std::uint8_t MarkAsStored(const Contacts& c, bool friends) { return friends && CarriesFriendMark(c) ? 1 : 0; }

// A radio ID's colour code is not stored: a reopen gives the fresh start's.
std::int16_t ColourCodeAsStored(std::size_t slot) { return FreshRecord<SelfCodeData>::At(slot).CC; }

// The signalling settings the file does not store, as a reopen gives them: the fresh start's.
struct UnstoredSignalling {
  decltype(Tone5Data::CurTone5DefineTS) DefineTS;
  double DecodeFirstTone, DecodeSecondTone;
  std::uint8_t DecodeAck;
};
const UnstoredSignalling& SignallingAsStored() {
  static const UnstoredSignalling fresh = [] {
    const auto c = std::make_unique<Codeplug>();
    InitTone5Data(*c);
    InitTone2Data(*c);
    const Tone2Data& t2 = c->RadioData.Tone2Data;
    return UnstoredSignalling{c->RadioData.Tone5Data.CurTone5DefineTS, t2.Decode_FirstTone, t2.Decode_SecondTone,
                              t2.Decode_ACK};
  }();
  return fresh;
}

// Notes each value of a contact in use that a save changes.
void NoteContactChanges(const Contacts& c, bool friends, bool packed, std::vector<TakenValue>& out) {
  if (packed && !KeepsTexts(c))
    ForEachTextPackingChanges(c, [&](const auto& text, CpText asPacked) { out.push_back(TakenText(text, asPacked)); });
  if (const std::uint8_t mark = MarkAsStored(c, friends); c.MyFriend != mark) out.push_back(TakenNumber(c.MyFriend, mark));
}

// A contact table stored packed or by slot: a contact in use comes back at its slot, in use as
// 1, with the friend mark the file stores and, from a packed table, with the texts the packing
// keeps; every other slot as the reader resets it. Only the records that differ are touched,
// so a table still as the reset left it stays so. The slots of a fresh tail hold the
// fresh-start records, which are the reset form already (numbered, not in use, texts empty,
// no friend mark): the pass stops there.
template <class TableT>
void KeepContact(TableT& list, std::size_t i, bool friends, bool packed) {
  const Contacts& c = std::as_const(list)[i];
  const auto slot = static_cast<std::int32_t>(i + 1);
  if (c.Valid > 0) {
    const std::uint8_t mark = MarkAsStored(c, friends);
    const bool textsKept = !packed || KeepsTexts(c);
    if (c.ID == slot && c.Valid == 1 && c.MyFriend == mark && textsKept) return;
    Contacts& w = list[i];
    w.ID = slot;
    w.Valid = 1;
    w.MyFriend = mark;
    if (!textsKept) TextsAsPacked(w);
    return;
  }
  if (IsUnlistedContact(c, i) && c.MyFriend == 0) return;
  Contacts& w = list[i];
  w = UnusedContact();
  w.ID = slot;
  w.Code = slot;
  w.MyFriend = 0;
}

template <class TableT>
void KeepContacts(TableT& list, bool friends, bool packed) {
  const TableT& seen = list;
  // Digital contacts known as read (as the packed form gives them back, in their own slots,
  // the reset in every other), their marks noted: a slot without a mark is kept as it is, so
  // only the marked ones are looked at.
  const KnownTextBytes& known = DigitContactTextBytes();
  if (friends && packed && known.MarksKnown && known.Stamp != 0 && known.Stamp == seen.ContentStamp()) {
    for (const std::int32_t i : known.Marked)
      if (i >= 0 && static_cast<std::size_t>(i) < seen.Head().size()) KeepContact(list, static_cast<std::size_t>(i), friends, packed);
    return;
  }
  const std::size_t reached = seen.Head().size();
  for (std::size_t i = 0; i < reached; ++i) KeepContact(list, i, friends, packed);
}

// The values of the contacts and digital contacts a save changes: texts past 7 bits of the
// packed ones, friend marks the file does not store.
void NoteContactsTheFileChanges(const Codeplug& cp, std::vector<TakenValue>& out) {
  const bool contactsPacked = IsSoftEnglishEdition();
  for (const Contacts& c : cp.Contacts.Head())
    if (c.Valid > 0) NoteContactChanges(c, false, contactsPacked, out);
  // The digital contacts last found keeping all, by their content stamp (never reused, and
  // dropped by any change): a save after edits elsewhere does not look at half a million
  // records again.
  static std::uint64_t keptStamp = 0;
  if (const std::uint64_t stamp = cp.DigitContacts.ContentStamp(); stamp != keptStamp) {
    const std::size_t before = out.size();
    // Past the made slots every digital contact is fresh: not in use.
    for (const Contacts& c : cp.DigitContacts.Head()) {
      // Nearly every record keeps all: its texts of 7-bit characters, its mark as stored.
      if (c.Valid <= 0 || (c.MyFriend == MarkAsStored(c, true) && KeepsTexts(c))) continue;
      NoteContactChanges(c, true, true, out);
    }
    if (out.size() == before) keptStamp = stamp;
  }
}

}  // namespace

void ImageAsFileKeepsIt(Codeplug& cp) {
  // The contacts' texts and marks the file's form changes are listed after the open: the file
  // opened held them, and a save would otherwise be the first to say it. The settings this
  // file does not store (below) are set as a reopen gives them without a word: the other
  // models' files do not carry them either, and their records leave them 0.
  {
    std::vector<TakenValue> changed;
    NoteContactsTheFileChanges(cp, changed);
    HoldFileFormChanges(TakenLines(cp, changed));
  }
  KeepListed(cp.Channels);
  // The channels' contact bindings are the radio read's own.
  for (std::size_t i = 0; i < cp.Channels.size(); ++i) {
    const ChannelData& seen = std::as_const(cp.Channels)[i];
    if (seen.Call_ID_Index == -1 && seen.GroupID_Index == -1) continue;
    ChannelData& c = cp.Channels[i];
    c.Call_ID_Index = -1;
    c.GroupID_Index = -1;
  }
  KeepListed(cp.SelfCode);
  for (std::size_t i = 0; i < cp.SelfCode.size(); ++i) {
    const std::int16_t fresh = ColourCodeAsStored(i);
    if (std::as_const(cp.SelfCode)[i].CC != fresh) cp.SelfCode[i].CC = fresh;
  }
  KeepListed(cp.Zones);
  KeepListed(cp.ScanLists);
  KeepListed(cp.CBs);
  KeepListed(cp.PreSMS);
  KeepListed(cp.RoamChannels);
  KeepListed(cp.RoamZones);
  RadioData& rd = cp.RadioData;
  KeepListed(rd.Tone5Data.Tone5Info);
  // The name of a 5-tone code not in use is not stored (the reader's reset leaves it): a
  // reopen gives the fresh start's empty name.
  for (Tone5Info& c : rd.Tone5Data.Tone5Info)
    if (c.Valid <= 0) c.ToneShow = {};
  KeepListed(rd.Tone2Data.tone2inf);
  KeepListed(rd.OneKeyData.StatusInformation);
  // A DTMF code of no symbols is not stored: the reader leaves the fresh start's form.
  for (DTMFCodeEntry& c : rd.DTMFData.DTMFEncInfo)
    if (c.Length <= 0) InitDtmfCode(c);
  // A quick call of no kind stores no number: the reader leaves the fresh start's 0.
  for (QuickCallEntry& q : rd.OneKeyData.QiuckCall)
    if (q.Kind == 0) q.Call_ID = 0;
  KeepListed(cp.FmChannels);
  for (GroupCallS_64& g : cp.GCallList) Compact_MemberList(g);
  KeepListed(cp.GCallList);
  KeepListed(cp.Tone2Decodes);
  // The user-defined 5-tone standard and the 2-tone decode settings are not stored: a reopen
  // gives the fresh start's.
  const UnstoredSignalling& fresh = SignallingAsStored();
  if (rd.Tone5Data.CurTone5DefineTS != fresh.DefineTS) rd.Tone5Data.CurTone5DefineTS = fresh.DefineTS;
  Tone2Data& t2 = rd.Tone2Data;
  if (t2.Decode_FirstTone != fresh.DecodeFirstTone) t2.Decode_FirstTone = fresh.DecodeFirstTone;
  if (t2.Decode_SecondTone != fresh.DecodeSecondTone) t2.Decode_SecondTone = fresh.DecodeSecondTone;
  if (t2.Decode_ACK != fresh.DecodeAck) t2.Decode_ACK = fresh.DecodeAck;
  // The digital contacts are always stored packed, the contacts in the English edition.
  KeepContacts(cp.Contacts, false, IsSoftEnglishEdition());
  KeepContacts(cp.DigitContacts, true, true);
}

std::vector<TakenValue> ValuesTheFileChanges(const Codeplug& cp) {
  std::vector<TakenValue> out;
  const std::span<const SelfCodeData> ids = cp.SelfCode.Head();
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (const std::int16_t cc = ColourCodeAsStored(i); ids[i].Valid > 0 && ids[i].CC != cc)
      out.push_back(TakenNumber(ids[i].CC, cc));
  NoteContactsTheFileChanges(cp, out);
  const UnstoredSignalling& fresh = SignallingAsStored();
  const auto& defined = cp.RadioData.Tone5Data.CurTone5DefineTS;
  for (std::size_t s = 0; s < defined.size(); ++s)
    if (defined[s] != fresh.DefineTS[s]) out.push_back(TakenNumber(defined[s], fresh.DefineTS[s]));
  const Tone2Data& t2 = cp.RadioData.Tone2Data;
  if (t2.Decode_FirstTone != fresh.DecodeFirstTone) out.push_back(TakenNumber(t2.Decode_FirstTone, fresh.DecodeFirstTone));
  if (t2.Decode_SecondTone != fresh.DecodeSecondTone)
    out.push_back(TakenNumber(t2.Decode_SecondTone, fresh.DecodeSecondTone));
  if (t2.Decode_ACK != fresh.DecodeAck) out.push_back(TakenNumber(t2.Decode_ACK, fresh.DecodeAck));
  return out;
}

}  // namespace tz
