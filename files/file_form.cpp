#include "files/file_form.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/members.h"
#include "core/run_settings.h"
#include "files/file_keeps.h"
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
std::uint8_t MarkAsStored(const Contacts& c, bool friends) { return friends ? FriendMarkAsStored(c) : 0; }

// Whether a noted field lies in a record of the contact list or of the digital contacts.
template <class T, std::size_t N>
bool InTable(const Table<T, N>& table, RefusedField field) {
  const std::span<const T> head = table.Head();
  const auto* begin = reinterpret_cast<const std::byte*>(head.data());
  const auto* at = static_cast<const std::byte*>(field.At);
  return at >= begin && at < begin + head.size_bytes();
}
bool InContactLists(const Codeplug& cp, RefusedField field) {
  return InTable(cp.Contacts, field) || InTable(cp.DigitContacts, field);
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

}  // namespace

void ImageAsFileKeepsIt(Codeplug& cp) {
  // The values the file's form changes are found before any form is given. Those of the
  // contacts' texts and marks are taken and listed after the open: the file opened held them,
  // and a save would otherwise be the first to say it. The values the form below leaves and
  // the file keeps otherwise all the same are the open's check's to take and list (ImageFitsFile).
  {
    const std::vector<TakenValue> changed = ValuesTheFileChanges(cp, CheckedFor::Open);
    std::vector<TakenValue> contacts;
    for (const TakenValue& v : changed)
      if (InContactLists(cp, v.Field)) contacts.push_back(v);
    HoldFileFormChanges(TakenLines(cp, contacts));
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
  // The digital contacts are always stored packed, the contacts in the English edition.
  KeepContacts(cp.Contacts, false, IsSoftEnglishEdition());
  KeepContacts(cp.DigitContacts, true, true);
}

std::vector<TakenValue> ValuesTheFileChanges(const Codeplug& cp, CheckedFor use) {
  const FileChanges changes = FindFileChanges(cp, use);
  std::vector<TakenValue> out;
  out.reserve(changes.Count());
  for (std::size_t i = 0; i < changes.Count(); ++i) out.push_back(changes.Value(i));
  return out;
}

}  // namespace tz
