#pragma once
// The contact tables of the related models' streams: the reset before a table's entries,
// and the block of packed contacts (core/contact_packing.h) that fills one.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/contact_slots.h"

namespace tz {

// Every entry p unused, numbered p + 1 with code p + 1, its texts empty and its kind and
// ring 0. `friends` resets the friend mark too.
void ResetContacts(std::vector<Contacts>& table, bool friends = true);
// The same for a family's digital contacts (friend marks included), written when reached.
void ResetContacts(ContactSlots& table);
// The same as for a vector's entries, for a table of slots (the slots not reached when asked).
void ResetContacts(ContactSlots& table, bool friends);

// Every friend mark of a digital-contact table cleared (slots not reached carry none).
void ClearFriendMarks(ContactSlots& table);

// The packed contacts of `block`, each stored at its own ID - 1. A record whose number names a
// slot a record in use holds, or no slot of the table (0, or past it), is kept at the first free
// slot after the one the record before it took, numbered by that slot, and said: no record of
// the block is lost nor lies over another, and the block is read on. A record that reaches the
// block's last byte or runs past it is dropped, said, and ends the block; at most as many
// records as the table holds are read. What is said goes to `said` (nothing when null), the
// records named as the list of `listKey` names them. Gives the slot of the last record stored,
// -1 when none was.
std::int32_t UnpackBlock(std::vector<Contacts>& table, std::span<const std::uint8_t> block,
                         std::vector<std::string>* said = nullptr, std::int32_t listKey = 0);
std::int32_t UnpackBlock(ContactSlots& table, std::span<const std::uint8_t> block,
                         std::vector<std::string>* said = nullptr, std::int32_t listKey = 0);

}  // namespace tz
