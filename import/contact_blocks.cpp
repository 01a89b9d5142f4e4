#include "import/contact_blocks.h"

#include <type_traits>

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

template <class TableT>
std::int32_t UnpackInto(TableT& table, std::span<const std::uint8_t> block) {
  std::int32_t last = -1;
  if (block.empty()) return last;
  PackedContactReader reader(block);
  const auto end = static_cast<std::int64_t>(block.size()) - 1;
  std::int32_t at = 0;
  // Each record is unpacked into one of its own and copied once into its slot: a slot is
  // written once, never first made in its unused form.
  Contacts r;
  for (std::size_t k = 0; k < table.size(); ++k) {
    try {
      reader.UnpackInto(at, r);
    } catch (const SubscriptError& e) {  // the block's bytes name a place outside it
      throw StreamError(e.what());
    } catch (const OverflowError& e) {
      throw StreamError(e.what());
    }
    if (at > end) break;  // runs past the block: dropped
    if (r.ID < 1 || static_cast<std::size_t>(r.ID) > table.size()) throw StreamError("a contact outside its table");
    if constexpr (std::is_same_v<TableT, ContactSlots>)
      table.Put(static_cast<std::size_t>(r.ID - 1), r);
    else
      table[static_cast<std::size_t>(r.ID - 1)] = r;
    last = r.ID - 1;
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
