#include "import/contact_blocks.h"


#include "core/contact_packing.h"
#include "import/field_engine.h"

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

std::int32_t UnpackInto(std::vector<Contacts>& table, std::span<const std::uint8_t> block) {
  std::int32_t last = -1;
  if (block.empty()) return last;
  PackedContactReader reader(block);
  const auto end = static_cast<std::int64_t>(block.size()) - 1;
  std::int32_t at = 0;
  Contacts r;
  for (std::size_t k = 0; k < table.size(); ++k) {
    ReadRecord(reader, at, r);
    if (at > end) break;  // runs past the block: dropped
    if (r.ID < 1 || static_cast<std::size_t>(r.ID) > table.size()) throw StreamError("a contact outside its table");
    table[static_cast<std::size_t>(r.ID - 1)] = r;
    last = r.ID - 1;
    if (at == end) break;
  }
  return last;
}

// The same records in the same slots. A record naming a slot not yet reached (a file names
// its slots in rising order, so nearly every one) is unpacked straight into that slot and
// kept there once it is known to end inside the block: each slot's memory is written once.
// Any other record is unpacked beside the table first, as a slot already holding a record
// keeps it when the next one is dropped.
std::int32_t UnpackInto(ContactSlots& table, std::span<const std::uint8_t> block) {
  std::int32_t last = -1;
  if (block.empty()) return last;
  PackedContactReader reader(block);
  const auto end = static_cast<std::int64_t>(block.size()) - 1;
  std::int32_t at = 0;
  Contacts aside;
  constexpr std::size_t kAhead = 8;
  for (std::size_t k = 0; k < table.size(); ++k) {
    // The slot the record's head names (bytes 3 to 5), when the head lies inside the block.
    std::size_t slot = 0;
    if (static_cast<std::size_t>(at) + 6 <= block.size()) slot = static_cast<std::size_t>(PackedHeadId(block.data() + at));
    if (slot >= 1 && slot <= table.size() && slot - 1 >= table.Reached()) {
      // The slots ahead are asked of the memory while this one is written.
      if (slot + kAhead <= table.size()) __builtin_prefetch(&table.Unreached(slot - 1 + kAhead), 1, 0);
      ReadRecord(reader, at, table.Unreached(slot - 1));
      if (at > end) break;  // dropped: the slot is still not reached
      table.Take(slot - 1);
      last = static_cast<std::int32_t>(slot - 1);
    } else {
      ReadRecord(reader, at, aside);
      if (at > end) break;
      if (aside.ID < 1 || static_cast<std::size_t>(aside.ID) > table.size())
        throw StreamError("a contact outside its table");
      table.Put(static_cast<std::size_t>(aside.ID - 1), aside);
      last = aside.ID - 1;
    }
    if (at == end) break;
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

Contacts ContactSlots::UnusedAt(Unused form, std::size_t p) {
  Contacts r{};
  if (form == Unused::Numbered) Number(r, p, true);
  if (form == Unused::Placed) r.ID = static_cast<std::int32_t>(p + 1);
  return r;
}

std::int32_t UnpackBlock(std::vector<Contacts>& table, std::span<const std::uint8_t> block) {
  return UnpackInto(table, block);
}
std::int32_t UnpackBlock(ContactSlots& table, std::span<const std::uint8_t> block) { return UnpackInto(table, block); }

}  // namespace tz
