// The contact list (plain, or packed in the English edition), the digital contact list
// (always packed) and the friend marks of the digital contacts.
//
// A packed block is a length L and L bytes: the packed records of the contacts in use, each
// carrying its own 1-based record number, and one 0 byte after the last record.
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/friends.h"
#include "core/record_in_use.h"
#include "files/field_stream.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"
#include "platform/numbers.h"
#include "platform/pages.h"

namespace tz {
namespace {

// The friend-mark count is 16 bits wide.
constexpr std::int64_t kMaxFriendMarks = 65535;

template <class IO, class C>
void PlainContactRows(IO& io, C& c) {
  io.U8(c.Call_Type);
  io.U32(c.Code);
  io.U8(c.Ring);
  io.Txt(c.Name, 16);
  io.Txt(c.City, 15);
  io.Txt(c.CallSign, 8);
  io.Txt(c.Prov, 16);
  io.Txt(c.Country, 16);
  io.Txt(c.Remarks, 16);
}

}  // namespace

void ResetUnlistedContact(Contacts& c, std::size_t slot) {
  const Contacts& cleared = UnusedContact();
  c.ID = static_cast<std::int32_t>(slot + 1);
  c.Valid = 0;
  c.Call_Type = 0;
  c.Name = cleared.Name;
  c.City = cleared.City;
  c.CallSign = cleared.CallSign;
  c.Prov = cleared.Prov;
  c.Country = cleared.Country;
  c.Remarks = cleared.Remarks;
  c.Code = static_cast<std::int32_t>(slot + 1);
  c.Ring = 0;
}

bool IsUnlistedContact(const Contacts& c, std::size_t slot) {
  const Contacts& cleared = UnusedContact();
  const auto number = static_cast<std::int64_t>(slot) + 1;
  return c.ID == number && c.Valid == 0 && c.Call_Type == 0 && c.Code == number && c.Ring == 0 &&
         c.Name == cleared.Name && c.City == cleared.City && c.CallSign == cleared.CallSign &&
         c.Prov == cleared.Prov && c.Country == cleared.Country && c.Remarks == cleared.Remarks;
}

namespace {

// Every slot not in use, numbered by its position, its texts cleared. The slots of the
// table's fresh tail are so already.
template <class TableT>
void ResetContacts(TableT& list) {
  if (list.IsFresh()) return;
  const std::span<Contacts> head = list.MutableHead();
  for (std::size_t i = 0; i < head.size(); ++i) ResetUnlistedContact(head[i], i);
}

// Any other write stores what the data hold or nothing: a contact in use whose radio ID or
// record number lies past the bits its packed record keeps would come back as another contact,
// so the write is refused, naming the field.
void RefuseWhatPackingCuts(FieldCursor& out, const Contacts& c) {
  if (c.Valid <= 0) return;
  const bool code = static_cast<std::uint32_t>(c.Code) > static_cast<std::uint32_t>(kMaxContactCode);
  if (!code && static_cast<std::uint32_t>(c.ID) <= 0xFFFFFu) return;
  if (!out.RefusedValue) out.RefusedValue = code ? RefusedField::Of(c.Code) : RefusedField::Of(c.ID);
  throw OverflowError("Overflow");
}

// A packed record keeps the low 24 bits of the code, 20 of the record number and 2 of the call
// type and ring: a write that takes the nearest value (TakeNearest) notes, for a contact in
// use, each such field outside its bits with the nearest value they hold.
void TakeWhatPackingCuts(FieldCursor& out, const Contacts& c) {
  if (!out.TakeNearest) return RefuseWhatPackingCuts(out, c);
  if (c.Valid <= 0) return;
  const auto take = [&](const auto& field, std::int64_t lo, std::int64_t hi) {
    using F = std::remove_cvref_t<decltype(field)>;
    const auto v = static_cast<std::int64_t>(field);
    if (v < lo || v > hi) out.Taken.push_back(TakenNumber(field, static_cast<F>(std::clamp(v, lo, hi))));
  };
  take(c.Code, 0, kMaxContactCode);
  take(c.ID, 1, 0xFFFFF);
  take(c.Call_Type, 0, 3);
  take(c.Ring, 0, 3);
}
void TakeWhatPackingCuts(FieldCursor& out, std::span<const Contacts> list) {
  for (const Contacts& c : list) TakeWhatPackingCuts(out, c);
}

void WritePackedBlock(FieldCursor& out, std::span<const Contacts> list, std::int32_t lengthBytes) {
  TakeWhatPackingCuts(out, list);
  PackContactList(list);
  const PackedContactStream& s = ContactStream();
  File_Set_Long(out, s.ContactStreamLen, lengthBytes);
  if (s.ContactStreamLen > 0) File_Set_Bytes(out, s.Stored(), s.ContactStreamLen);
}

// ---- The digital contacts' block, kept for the next save ----------------------------------------
//
// A save packs the same half a million records again and again, of which an edit changed a
// few. The block the last write packed of a digital contact table is kept with where the record
// of each made slot lies, the slots in use whose numbers lie past their packed bits and the
// slots carrying a friend mark; the next write of the same table packs only the records of the
// slots its journal names since (Table::ChangedSlot, Identity), moves the others to where they
// now lie, and looks at no other record. The bytes are those PackContactList makes: each
// record in use packed on its own from a byte of its own, in slot order, then the filler.

constexpr std::int32_t kPackedHead = 6;
// The room PackContactList wants free after a record's first byte to pack it at all.
constexpr std::int64_t kPackRoom = kPackedHead + 83;
constexpr std::size_t kKeptPackingRoom = kContactStreamSize + kPackedRecordRoom;

struct KeptDigitPacking {
  std::uint64_t Table = 0;  // Identity() of the table packed; 0: nothing kept
  std::uint64_t Changes = 0;  // its ChangeCount() then
  std::uint8_t* Bytes = nullptr;  // kKeptPackingRoom bytes of pages, taken on first use
  std::size_t Length = 0;         // the block's bytes, its filler byte last
  std::vector<std::uint32_t> At;  // per made slot where its record lies; then where the filler lies
  std::vector<std::int32_t> PastPacking;  // slots in use whose numbers lie past their bits
  std::vector<std::int32_t> Marks;        // slots carrying a friend mark
};

void GiveBackDigitPacking(bool all);

KeptDigitPacking& DigitPacking() {
  static KeptDigitPacking kept;
  return kept;
}

void GiveBackDigitPacking(bool all) {
  KeptDigitPacking& k = DigitPacking();
  if (!all) {
    if (k.Bytes) ForgetPagesPast(k.Bytes, kKeptPackingRoom, k.Table ? k.Length : 0);
    return;
  }
  GiveBackPages(k.Bytes, kKeptPackingRoom);
  k = {};
}

// A sorted list of slots holds `slot` exactly when `in`.
void KeepSlot(std::vector<std::int32_t>& slots, std::int32_t slot, bool in) {
  const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
  const bool there = at != slots.end() && *at == slot;
  if (in && !there) slots.insert(at, slot);
  if (!in && there) slots.erase(at);
}

// Packs every record of `head` into the kept block. False when a record would lie where
// PackContactList finds no room for it (which it then says): the caller packs as it does.
bool PackWhole(KeptDigitPacking& k, std::span<const Contacts> head) {
  k.Table = 0;
  if (!k.Bytes) {
    k.Bytes = static_cast<std::uint8_t*>(TakeZeroPages(kKeptPackingRoom));
    JoinGiveBack(&GiveBackDigitPacking);
  }
  k.At.resize(head.size() + 1);
  k.PastPacking.clear();
  k.Marks.clear();
  std::int64_t position = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    const Contacts& c = head[i];
    k.At[i] = static_cast<std::uint32_t>(position);
    if (CarriesFriendMark(c)) k.Marks.push_back(static_cast<std::int32_t>(i));
    if (!InUse(c)) continue;
    if (!NumbersWithinPacking(c)) k.PastPacking.push_back(static_cast<std::int32_t>(i));
    if (position + kPackRoom > static_cast<std::int64_t>(kContactStreamSize)) return false;
    position += PackContact(k.Bytes + position, c);
  }
  k.At[head.size()] = static_cast<std::uint32_t>(position);
  k.Bytes[position] = 0;
  k.Length = static_cast<std::size_t>(position) + 1;
  return true;
}

// Brings the kept block of `table` up to its records by the slots its journal names since it
// was packed. False, the block no longer to be trusted, when it is not this table's, when the
// journal no longer names every change since, or when a record would lie where
// PackContactList finds no room.
template <class TableT>
bool PackChanges(KeptDigitPacking& k, const TableT& table) {
  const std::uint64_t now = table.ChangeCount();
  if (k.Table == 0 || k.Table != table.Identity() || now < k.Changes || now - k.Changes > TableT::kJournalSize)
    return false;
  const std::span<const Contacts> head = table.Head();
  const std::size_t had = k.At.size() - 1;
  if (head.size() < had) return false;
  std::vector<std::int32_t> slots;
  for (std::uint64_t n = k.Changes + 1; n <= now; ++n) {
    const std::int64_t slot = table.ChangedSlot(n);
    if (slot < 0) return false;
    if (static_cast<std::size_t>(slot) < head.size()) slots.push_back(static_cast<std::int32_t>(slot));
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  // Slots made since hold their fresh-start records, not in use: no record, no mark.
  k.At.resize(head.size() + 1, k.At[had]);
  // Each changed record packed anew, and how far the records after it move.
  std::vector<std::uint8_t> records(slots.size() * kPackedRecordRoom);
  std::vector<std::int64_t> length(slots.size()), shift(slots.size());
  std::int64_t moved = 0;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const auto s = static_cast<std::size_t>(slots[j]);
    const Contacts& c = head[s];
    KeepSlot(k.Marks, slots[j], CarriesFriendMark(c));
    KeepSlot(k.PastPacking, slots[j], InUse(c) && !NumbersWithinPacking(c));
    length[j] = InUse(c) ? PackContact(records.data() + j * kPackedRecordRoom, c) : 0;
    moved += length[j] - (static_cast<std::int64_t>(k.At[s + 1]) - k.At[s]);
    shift[j] = moved;
  }
  const std::int64_t end = static_cast<std::int64_t>(k.At[head.size()]) + moved;
  if (end + kPackRoom > static_cast<std::int64_t>(kContactStreamSize)) return false;
  // The records between the changed ones, each run moved by the change before it: those moving
  // towards the front from the front on, then those moving back from the back on, so no run is
  // written over before it moved; then the changed records where they now lie.
  const auto run = [&](std::size_t j, auto&& move) {
    const auto s = static_cast<std::size_t>(slots[j]);
    const std::int64_t from = k.At[s + 1];
    const std::int64_t to = j + 1 < slots.size() ? k.At[static_cast<std::size_t>(slots[j + 1])] : k.At[head.size()] + 1;
    if (shift[j] != 0 && to > from) move(from, to - from, shift[j]);
  };
  const auto memmoveRun = [&](std::int64_t from, std::int64_t bytes, std::int64_t by) {
    std::memmove(k.Bytes + from + by, k.Bytes + from, static_cast<std::size_t>(bytes));
  };
  for (std::size_t j = 0; j < slots.size(); ++j)
    if (shift[j] < 0) run(j, memmoveRun);
  for (std::size_t j = slots.size(); j-- > 0;)
    if (shift[j] > 0) run(j, memmoveRun);
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const std::int64_t at = k.At[static_cast<std::size_t>(slots[j])] + (j > 0 ? shift[j - 1] : 0);
    std::memcpy(k.Bytes + at, records.data() + j * kPackedRecordRoom, static_cast<std::size_t>(length[j]));
  }
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const std::size_t last = j + 1 < slots.size() ? static_cast<std::size_t>(slots[j + 1]) : head.size();
    for (std::size_t t = static_cast<std::size_t>(slots[j]) + 1; t <= last; ++t)
      k.At[t] = static_cast<std::uint32_t>(static_cast<std::int64_t>(k.At[t]) + shift[j]);
  }
  k.Length = static_cast<std::size_t>(end) + 1;
  return true;
}

// Writes the digital contacts' block of `table`, packed as WritePackedBlock packs it, from the
// block kept for it; the friend marks of the table, as FriendMarkIndexes gives them, in
// `marks`. False, nothing written, when the block cannot be kept (the caller packs as before).
template <class TableT>
bool WriteKeptPacking(FieldCursor& out, const TableT& table, std::int32_t lengthBytes, std::vector<std::int32_t>& marks) {
  KeptDigitPacking& k = DigitPacking();
  if (!PackChanges(k, table)) {
    if (!PackWhole(k, table.Head())) {
      k.Table = 0;
      return false;
    }
  }
  k.Table = table.Identity();
  k.Changes = table.ChangeCount();
  const std::span<const Contacts> head = table.Head();
  for (const std::int32_t slot : k.PastPacking) TakeWhatPackingCuts(out, head[static_cast<std::size_t>(slot)]);
  File_Set_Long(out, static_cast<std::int64_t>(k.Length), lengthBytes);
  File_Set_Bytes(out, {k.Bytes, k.Length}, static_cast<std::int32_t>(k.Length));
  marks = k.Marks;
  return true;
}

// The digital contacts' block of the open's check as its length only (KeptDigitBlock): the
// stream's room shrinks by the block, so every later write fails where it would have failed
// after the block. False, nothing written, when the block cannot be left out, or when the
// block would not fit the room (the full writing then fails as it does).
bool WriteKeptBlock(FieldCursor& out, std::span<const Contacts> list, std::uint64_t stamp, std::int32_t lengthBytes,
                    KeptDigitBlock& kept) {
  if (!KeptAsRead(list, stamp, kept) && !MeasureKeptBlock(list, kept)) return false;
  if (std::int64_t{out.FilePos} + lengthBytes + kept.Length > static_cast<std::int64_t>(out.GrowLimit)) {
    kept = {};
    return false;
  }
  if (kept.NumbersPastPacking) TakeWhatPackingCuts(out, list);
  File_Set_Long(out, kept.Length, lengthBytes);
  out.GrowLimit -= static_cast<std::size_t>(kept.Length);
  return true;
}

// What a block's reading learned of the records it stored, when it knows it: how many,
// and their texts' lengths (TextSize) summed.
struct StoredRecords {
  bool Known = false;
  std::int64_t Records = 0;
  std::int64_t TextBytes = 0;
  std::int64_t BlockLength = 0;  // known only for a block the check measured (KeptAsRead)
};

// The reading of a block over slots of any content: each slot the block does not name is
// cleared field by field (ResetContacts). Each record is unpacked into a record of its own,
// then stored in the slot its head names once it is known to end inside the block and the
// stream. A slot is only written, never read first: reading half a million cold slots
// before writing them costs the memory's latency on every record.
template <class TableT>
void ReadRecordsOver(std::span<const std::uint8_t> bytes, std::int32_t start, std::int64_t last, TableT& list) {
  ResetContacts(list);
  Contacts record;
  std::int32_t p = start;
  for (std::size_t n = 0; n < list.size() && p <= last; ++n) {
    // A head past the end of the stream runs past the block's trailing byte too; a block
    // that itself runs past the end fails at the next read or at the end check.
    if (std::int64_t{p} + 6 > static_cast<std::int64_t>(bytes.size())) break;
    PackedContactReader reader(bytes);
    std::int32_t at = p;
    reader.UnpackInto(at, record);
    if (reader.Overran() || at > last) break;
    // A record naming no slot was unpacked only to learn where it ends.
    if (record.ID < 1 || static_cast<std::size_t>(record.ID) > list.size()) throw SubscriptError("Subscript out of range");
    list[static_cast<std::size_t>(record.ID - 1)] = record;
    p = at;
    if (p == last) break;
  }
}

// The same records in the same slots, over a table that holds its fresh-start records (an
// open's reset): each record is stored in the slot its head names, the slots it passes over
// made fresh on the way, so a file costs the slots its block reaches. A record is kept only
// once it is known to end inside the block and the stream. One naming a slot past the ones
// made (a file names its slots in rising order, so nearly every one) is unpacked straight
// into that slot, which stays unmade when the record is dropped; any other is unpacked
// aside, as the slot it names keeps its record when this one is dropped.
template <class TableT>
StoredRecords ReadRecordsFresh(std::span<const std::uint8_t> bytes, std::int32_t start, std::int64_t last,
                               TableT& list) {
  StoredRecords stored{true};
  PackedContactReader reader(bytes);
  Contacts aside;
  std::int32_t p = start;
  for (std::size_t n = 0; n < list.size() && p <= last; ++n) {
    if (std::int64_t{p} + 6 > static_cast<std::int64_t>(bytes.size())) break;
    std::int32_t at = p;
    const auto ends = [&] { return !reader.Overran() && at <= last; };
    const std::int32_t id = PackedHeadId(bytes.data() + p);
    if (id >= 1 && static_cast<std::size_t>(id) > list.FreshFrom() && static_cast<std::size_t>(id) <= list.size()) {
      if (!list.MakeBy(id - 1, [&](Contacts& slot) {
            reader.UnpackInto(at, slot);
            return ends();
          }))
        break;
    } else {
      reader.UnpackInto(at, aside);
      if (!ends()) break;
      if (aside.ID < 1 || static_cast<std::size_t>(aside.ID) > list.size()) throw SubscriptError("Subscript out of range");
      // A record naming a slot the reading has passed may take the place of an earlier one.
      stored.Known = false;
      list.Put(aside.ID - 1, aside);
    }
    ++stored.Records;
    stored.TextBytes = reader.TextBytes();
    p = at;
    if (p == last) break;
  }
  return stored;
}

// Unpacks the records of a block into the slots they name. A block holding more records
// than the list, or whose last record runs past the trailing byte, keeps what was stored so
// far; reading goes on after the block whatever the unpacking reached.
template <class TableT>
StoredRecords ReadPackedBlock(FieldCursor& in, TableT& list, std::int32_t lengthBytes) {
  std::int32_t length = 0;
  File_Get_Long(in, length, lengthBytes);
  const std::int32_t start = in.FilePos;
  const std::int64_t last = std::int64_t{start} + length - 1;
  const std::span<const std::uint8_t> bytes = in.Bytes();
  StoredRecords stored;
  if (list.IsFresh())
    stored = ReadRecordsFresh(bytes, start, last, list);
  else
    ReadRecordsOver(bytes, start, last, list);
  const std::int64_t next = std::int64_t{start} + length;
  if (next > std::numeric_limits<std::int32_t>::max()) throw OverflowError("Overflow");
  in.FilePos = static_cast<std::int32_t>(next);
  return stored;
}

}  // namespace

void WriteContactSections(StreamWriter& w, const Codeplug& cp, std::uint8_t softEnglish, KeptDigitBlock* kept,
                          DigitBlock digital) {
  // Only records in use are written, and a slot not made yet holds its fresh-start record, which
  // is not: the made slots are all the writer reads (reading the rest would make their pages).
  const std::span<const Contacts> contacts = cp.Contacts.Head();
  if (softEnglish == 1) {
    WritePackedBlock(w.Cursor(), contacts, 3);
  } else {
    w.U16(Get_Used_Count(contacts));
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(contacts.size()); ++i) {
      if (contacts[static_cast<std::size_t>(i)].Valid <= 0) continue;
      w.U16(i);
      PlainContactRows(w, contacts[static_cast<std::size_t>(i)]);
    }
  }

  if (digital == DigitBlock::LeftOut) {
    // An empty block (its filler byte alone) and no mark.
    File_Set_Long(w.Cursor(), 1, 4);
    File_Set_Byte(w.Cursor(), 0);
    File_Set_Int(w.Cursor(), 0, 2);
    return;
  }
  // Past the fresh tail no record is in use, so none is packed. The block measured by the open's
  // check, and the block kept from the last write, found the marks already.
  std::vector<std::int32_t> counted;
  const std::vector<std::int32_t>* marks = &counted;
  if (kept && WriteKeptBlock(w.Cursor(), cp.DigitContacts.Head(), cp.DigitContacts.ContentStamp(), 4, *kept)) {
    marks = &kept->FriendMarks;
  } else if (!WriteKeptPacking(w.Cursor(), cp.DigitContacts, 4, counted)) {
    WritePackedBlock(w.Cursor(), cp.DigitContacts.Head(), 4);
    counted = FriendMarkIndexes(cp);
  }
  // More marks than the count can say would wrap it; the first ones that fit are kept.
  const auto count = static_cast<std::int32_t>(
      LimitForFile(w.Cursor(), static_cast<std::int64_t>(marks->size()), kMaxFriendMarks, {limit_names::kFriendMarks}));
  w.U16(count);
  for (std::int32_t k = 0; k < count; ++k) w.U24((*marks)[static_cast<std::size_t>(k)]);
}

void ReadContactSections(StreamReader& r, Codeplug& cp, std::uint8_t softEnglish, const KeptDigitBlock* kept,
                         DigitBlock digital) {
  if (softEnglish == 1) {
    ReadPackedBlock(r.Cursor(), cp.Contacts, 3);
  } else {
    std::int32_t count = 0;
    r.U16(count);
    ResetContacts(cp.Contacts);
    for (std::int32_t n = 0; n < count; ++n) {
      std::int32_t i = 0;
      r.U16(i);
      Contacts& c = cp.Contacts.at(i);
      c.Valid = 1;
      PlainContactRows(r, c);
    }
  }

  const std::int32_t lengthBytes = r.Holds(1034) ? 4 : 3;
  if (digital == DigitBlock::LeftOut) {
    // The block and the marks passed over, each read as far as it reaches.
    std::int32_t length = 0;
    File_Get_Long(r.Cursor(), length, lengthBytes);
    r.Cursor().Advance(length);
    std::int32_t count = 0;
    r.U16(count);
    r.Cursor().Advance(std::int64_t{3} * count);
    return;
  }
  StoredRecords stored;
  if (kept && kept->Kept) {
    // The block the writer measured over this very table, which nothing changed since.
    std::int32_t length = 0;
    File_Get_Long(r.Cursor(), length, lengthBytes);
    if (length != kept->Length) throw SubscriptError("Subscript out of range");
    stored.Known = true;
    stored.BlockLength = kept->Length;
    ReadKeptBlock(cp.DigitContacts.MutableHead(), *kept, stored.Records, stored.TextBytes);
  } else {
    // Fresh-start records and unpacked ones carry no friend mark; any others lose theirs.
    const std::size_t freshFrom = cp.DigitContacts.FreshFrom();
    stored = ReadPackedBlock(r.Cursor(), cp.DigitContacts, lengthBytes);
    for (std::size_t i = 0; i < freshFrom; ++i) cp.DigitContacts[i].MyFriend = 0;
  }
  std::int32_t count = 0;
  r.U16(count);
  for (std::int32_t n = 0; n < count; ++n) {
    std::int32_t i = 0;
    r.U24(i);
    cp.DigitContacts.at(i).MyFriend = 1;
  }
  // The records in use are the ones the block stored, each in a slot of its own (a friend
  // mark changes no text).
  if (stored.Known && digital == DigitBlock::Whole)
    DigitContactTextBytes() = {cp.DigitContacts.ContentStamp(), stored.Records, stored.TextBytes, stored.BlockLength, false, {}};
}

}  // namespace tz
