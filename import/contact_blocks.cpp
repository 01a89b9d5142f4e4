#include "import/contact_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/contact_packing.h"
#include "core/free_slots.h"
#include "core/lang.h"
#include "core/record_words.h"
#include "core/value_place.h"
#include "import/field_engine.h"
#include "platform/pages.h"
#include "platform/text_scans.h"

namespace tz {

namespace {

// Slot p of a contact table as the reset leaves it: the record keeps its other bytes.
void Number(Contacts& r, std::size_t p, bool friends) {
  const Contacts& empty = UnusedContact();
  r.ID = static_cast<std::int32_t>(p + 1);
  r.Valid = 0;
  r.Call_Type = 0;
  r.Code = static_cast<std::int32_t>(p + 1);
  r.Ring = 0;
  if (friends) r.MyFriend = 0;
  r.Name = empty.Name;
  r.City = empty.City;
  r.CallSign = empty.CallSign;
  r.Prov = empty.Prov;
  r.Country = empty.Country;
  r.Remarks = empty.Remarks;
}

// One record at `at` into `r`, `at` moved past it; the reader's faults are the file's.
void ReadRecord(PackedContactReader& reader, std::int32_t& at, Contacts& r) {
  try {
    reader.UnpackInto(at, r);
  } catch (const SubscriptError& e) {  // the block's bytes name a place outside it
    throw StreamError(e.what());
  } catch (const OverflowError& e) {
    throw StreamError(e.what());
  }
}

// What a block's reading says of the records it cannot store where their numbers say, and of a
// record the block's end cuts: the lines go to `said` (none when it is null), the records named
// as the list of `listKey` names them.
struct BlockSaid {
  std::vector<std::string>* said = nullptr;
  std::int32_t listKey = 0;
  std::int32_t record = 0;  // the record of the block being read, from 0

  std::string InFile() const { return InTheFile(listKey, {}, record + 1); }
  // A record that names slot `named` (from 1; none when out of the table), kept at `slot`.
  template <class Table>
  void Kept(const Table& table, const Contacts& r, std::int64_t named, std::size_t slot) const {
    if (!said) return;
    const bool inTable = named >= 1 && static_cast<std::size_t>(named) <= table.size();
    PlacedElsewhere p{inTable ? PlacedElsewhere::Kind::SlotHeld : PlacedElsewhere::Kind::NoSlot, record, named, -1,
                      static_cast<std::int64_t>(slot)};
    std::string holder;
    if (inTable) {
      const auto& h = std::as_const(table)[static_cast<std::size_t>(named - 1)];
      holder = RecordWords(h, PlaceText({GetLangText(listKey), named, {}}));
    }
    said->push_back(PlacedLine(p, RecordWords(r, InFile()), holder));
  }
  void Cut() const {
    if (said) said->push_back(GetLangTextWith(kCutRecordLine, {InFile()}));
  }
  // "<list>, record <n> in the file: the packed block ends inside it; left out".
  static constexpr std::int32_t kCutRecordLine = 99666;
};

// Where a block's records go: the slot a record names while no record in use holds it, else
// (and for a number naming no slot) the first free slot after `after`, the one the record
// before it took. A free slot is there: the block stores at most as many records as the table
// has slots. The free slots are known from the first record that looks for one on, each slot
// stored told (Stored), so many such records cost no walk of the table each.
class BlockSlots {
 public:
  template <class Table>
  std::size_t For(const Table& table, std::int64_t named, std::size_t after) {
    const std::size_t size = table.size();
    if (named >= 1 && static_cast<std::size_t>(named) <= size &&
        std::as_const(table)[static_cast<std::size_t>(named - 1)].Valid <= 0)
      return static_cast<std::size_t>(named - 1);
    if (!free_) {
      free_.emplace(size);
      std::size_t p = 0;
      for (const Contacts& r : Made(table)) {
        if (r.Valid > 0) free_->Take(p);
        ++p;
      }
    }
    return free_->From(after);
  }
  // The slot `r` goes to (For): a record kept elsewhere than the slot it names takes the number
  // of the slot it is kept at, and is said.
  template <class Table>
  std::size_t Place(const Table& table, Contacts& r, std::size_t after, const BlockSaid& said) {
    const std::size_t slot = For(table, r.ID, after);
    if (slot + 1 != static_cast<std::size_t>(r.ID)) {
      said.Kept(table, r, r.ID, slot);
      r.ID = static_cast<std::int32_t>(slot + 1);
    }
    return slot;
  }
  void Stored(std::size_t slot) {
    if (free_) free_->Take(slot);
  }

 private:
  static std::span<const Contacts> Made(const std::vector<Contacts>& table) { return table; }
  static std::span<const Contacts> Made(const ContactSlots& table) { return table.Head(); }
  std::optional<FreeSlots> free_;
};

std::int32_t UnpackInto(std::vector<Contacts>& table, std::span<const std::uint8_t> block, BlockSaid said) {
  std::int32_t last = -1;
  if (block.empty() || table.empty()) return last;
  PackedContactReader reader(block);
  const auto end = static_cast<std::int64_t>(block.size()) - 1;
  std::int32_t at = 0;
  Contacts r;
  BlockSlots slotsFor;
  for (std::size_t k = 0; k < table.size() && at < end; ++k) {
    said.record = static_cast<std::int32_t>(k);
    ReadRecord(reader, at, r);
    if (at > end) {  // runs past the block: dropped
      said.Cut();
      break;
    }
    const std::size_t slot = slotsFor.Place(table, r, static_cast<std::size_t>(last + 1), said);
    table[slot] = r;
    slotsFor.Stored(slot);
    last = static_cast<std::int32_t>(slot);
    if (at == end) break;
  }
  return last;
}

// Whether the texts of a record the packed reading has just made end in no blank and hold no
// character above kLastSevenBit. The reading makes each text as AssignEnded leaves it (cut to
// its field, then a NUL and blanks when shorter), so only its text can hold the 7-bit code 127
// (the only one above kLastSevenBit), and it ends right before the field's first NUL, or with
// the field.
#if defined(__SSE2__)
// Not zero when the text of the field at `At` ends in a blank or holds 127.
template <std::size_t At, std::size_t N>
[[gnu::always_inline]] inline std::uint32_t UnpackedTextFaults(const char* r) {
  static_assert(N <= 16 && At + 16 <= sizeof(Contacts), "the field's window lies in the record");
  constexpr std::uint32_t kField = (std::uint32_t{1} << N) - 1;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + At));
  const auto nuls = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  const auto blanks = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
  const auto wide = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
  // The text's length: up to the first NUL, or the whole field.
  const auto n = static_cast<std::uint32_t>(std::countr_zero((nuls & kField) | (std::uint32_t{1} << N)));
  // Bit n of (blanks << 1) is the text's last byte's: none for an empty text.
  return (((blanks << 1) >> n) & 1) | (wide & kField);
}
bool UnpackedTextsKeptSixteen(const Contacts& c) {
  const char* r = reinterpret_cast<const char*>(&c);
  return (UnpackedTextFaults<offsetof(Contacts, Name), 16>(r) | UnpackedTextFaults<offsetof(Contacts, City), 15>(r) |
          UnpackedTextFaults<offsetof(Contacts, CallSign), 8>(r) | UnpackedTextFaults<offsetof(Contacts, Prov), 16>(r) |
          UnpackedTextFaults<offsetof(Contacts, Country), 16>(r) | UnpackedTextFaults<offsetof(Contacts, Remarks), 16>(r)) == 0;
}
#endif
template <std::size_t N>
bool UnpackedTextKept(const FixedText<N>& field) {
  const std::size_t n = TextSize(field);
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(field.bytes[i]) > kLastSevenBit) return false;
  return n == 0 || field.bytes[n - 1] != ' ';
}
bool UnpackedTextsKeptPlain(const Contacts& c) {
  bool kept = true;
  ForEachPackedText(c, [&](const auto& text) { kept = kept && UnpackedTextKept(text); });
  return kept;
}
// `sixteen`: SixteenByteScans(), asked once per block.
bool UnpackedTextsKept(const Contacts& c, [[maybe_unused]] bool sixteen) {
#if defined(__SSE2__)
  if (sixteen) return UnpackedTextsKeptSixteen(c);
#endif
  return UnpackedTextsKeptPlain(c);
}
static_assert(kLastSevenBit == 0x7E, "a 7-bit code above kLastSevenBit is 127 only");

// The same records in the same slots. A record naming a slot not yet reached (a file names
// its slots in rising order, so nearly every one) is unpacked straight into that slot and
// kept there once it is known to end inside the block: each slot's memory is written once.
// Any other record is unpacked beside the table first, as a slot already holding a record
// keeps it when the next one is dropped.
std::int32_t UnpackInto(ContactSlots& table, std::span<const std::uint8_t> block, BlockSaid said) {
  std::int32_t last = -1;
  if (block.empty() || table.empty()) return last;
  PackedContactReader reader(block);
  const auto end = static_cast<std::int64_t>(block.size()) - 1;
  std::int32_t at = 0;
  Contacts aside;
  constexpr std::size_t kAhead = 8;
  // What the reading learns of a table it fills from the reset, while each record it makes
  // is at hand (PackedReading); given up at the first record it cannot tell so.
  auto reading = table.Reached() == 0 && table.UnusedForm() == ContactSlots::Unused::Numbered
                     ? std::make_shared<PackedReading>()
                     : nullptr;
  // The slots written once each (Unreached): the table's own room, which nothing shares while
  // it is read.
  Contacts* slots = table.size() > 0 ? &table.Unreached(0) : nullptr;
  const bool sixteen = SixteenByteScans();
  BlockSlots slotsFor;
  // A block's last byte follows its last record: a record starts before it.
  for (std::size_t k = 0; k < table.size() && at < end; ++k) {
    said.record = static_cast<std::int32_t>(k);
    // The slot the record's head names (bytes 3 to 5), when the head lies inside the block.
    std::size_t slot = 0;
    if (static_cast<std::size_t>(at) + 6 <= block.size()) slot = static_cast<std::size_t>(PackedHeadId(block.data() + at));
    if (slot >= 1 && slot <= table.size() && slot - 1 >= table.Reached()) {
      // The slots ahead are asked of the memory while this one is written.
      if (slot + kAhead <= table.size()) __builtin_prefetch(slots + slot - 1 + kAhead, 1, 0);
      Contacts& record = slots[slot - 1];
      const std::int64_t textsBefore = reader.TextBytes();
      ReadRecord(reader, at, record);
      if (at > end) {  // dropped: the slot is still not reached
        said.Cut();
        break;
      }
      const std::size_t from = table.Reached();
      table.Take(slot - 1);
      slotsFor.Stored(slot - 1);
      last = static_cast<std::int32_t>(slot - 1);
      if (reading) {
        if (UnpackedTextsKept(record, sixteen)) {
          for (std::size_t s = from; s + 1 < slot; ++s) reading->Tally.AddUnused(s);
          reading->Tally.AddUnpacked(slot - 1, static_cast<std::size_t>(reader.TextBytes() - textsBefore));
          reading->InUse.push_back(last);
        } else {
          reading = nullptr;
        }
      }
    } else {
      reading = nullptr;
      ReadRecord(reader, at, aside);
      if (at > end) {
        said.Cut();
        break;
      }
      // A slot a record in use holds, or none of the table: the next free slot keeps it.
      const std::size_t to = slotsFor.Place(table, aside, static_cast<std::size_t>(last + 1), said);
      table.Put(to, aside);
      slotsFor.Stored(to);
      slots = &table.Unreached(0);
      last = static_cast<std::int32_t>(to);
    }
    if (at == end) break;
  }
  if (reading) {
    reading->Slots = table.Reached();
    table.NoteReading(std::move(reading));
  }
  return last;
}

}  // namespace

void ResetContacts(std::vector<Contacts>& table, bool friends) {
  for (std::size_t p = 0; p < table.size(); ++p) Number(table[p], p, friends);
}

void ResetContacts(ContactSlots& table) { table.Reset(ContactSlots::Unused::Numbered); }
void ResetContacts(ContactSlots& table, bool friends) {
  std::size_t p = 0;
  for (Contacts& r : table.Head()) Number(r, p++, friends);
  // A slot not reached holds no mark and nothing else Number keeps: numbering it gives this.
  table.SetUnused(ContactSlots::Unused::Numbered);
}

void ClearFriendMarks(ContactSlots& table) {
  for (Contacts& r : table.Head()) r.MyFriend = 0;
}

namespace {

// The rooms of tables that went, newest last: an open makes a family's tables afresh, and the
// same family's next open finds the pages its last one made. Two rooms are kept, a family's
// digital contacts (or the file image's, which took over the family's) and its contacts.
struct KeptRoom {
  Contacts* room = nullptr;
  std::size_t bytes = 0;
  bool used = false;  // kept since the last load ended
};
std::array<KeptRoom, 2>& KeptRooms() {
  // Never destroyed: a family of the run may give its room back after any other static is gone.
  static auto* kept = new std::array<KeptRoom, 2>{};
  return *kept;
}

// All the kept rooms, or those the load that just ended did not keep: a load of this model's
// own file after another model's leaves nothing kept for that model's next open.
void GiveBackKeptRooms(bool all) {
  for (KeptRoom& k : KeptRooms()) {
    if (all || !k.used) {
      GiveBackPages(k.room, k.bytes);
      k = KeptRoom{};
    }
    k.used = false;
  }
}

}  // namespace

std::shared_ptr<Contacts> ContactSlots::Room(std::size_t count) {
  const std::size_t bytes = count * sizeof(Contacts);
  Contacts* room = nullptr;
  for (KeptRoom& k : KeptRooms()) {
    if (k.room == nullptr || k.bytes != bytes) continue;
    room = std::exchange(k.room, nullptr);
    k = KeptRoom{};
    break;
  }
  if (!room) {
    room = static_cast<Contacts*>(TakeZeroPages(bytes));
    // A full table is tens of megabytes written front to back: made in large pages, it costs
    // a few dozen page faults instead of thousands.
    PreferLargePages(room, bytes);
  }
  // Should the count's own room not be made, the room is kept again (the deleter runs).
  return {room, Free{bytes}};
}

void ContactSlots::KeepRoom(Contacts* room, std::size_t bytes, std::size_t keptBytes) noexcept {
  if (!room) return;
  std::array<KeptRoom, 2>& kept = KeptRooms();
  // A room of the same size goes, else a free place, else the oldest; the others move up, the
  // room given last at the end.
  auto gone = std::find_if(kept.begin(), kept.end(), [&](const KeptRoom& k) { return k.room && k.bytes == bytes; });
  if (gone == kept.end()) gone = std::find_if(kept.begin(), kept.end(), [](const KeptRoom& k) { return !k.room; });
  if (gone == kept.end()) gone = kept.begin();
  GiveBackPages(gone->room, gone->bytes);
  std::move(gone + 1, kept.end(), gone);
  ForgetPagesPast(room, bytes, keptBytes);
  kept.back() = {room, bytes, true};
  JoinGiveBack(&GiveBackKeptRooms);
}

Contacts ContactSlots::UnusedAt(Unused form, std::size_t p) {
  Contacts r{};
  if (form == Unused::Numbered) Number(r, p, true);
  if (form == Unused::Placed) r.ID = static_cast<std::int32_t>(p + 1);
  return r;
}

std::int32_t UnpackBlock(std::vector<Contacts>& table, std::span<const std::uint8_t> block,
                         std::vector<std::string>* said, std::int32_t listKey) {
  return UnpackInto(table, block, {said, listKey});
}
std::int32_t UnpackBlock(ContactSlots& table, std::span<const std::uint8_t> block, std::vector<std::string>* said,
                         std::int32_t listKey) {
  return UnpackInto(table, block, {said, listKey});
}

}  // namespace tz
