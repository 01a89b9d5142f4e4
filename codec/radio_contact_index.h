#pragma once
// The sorted-ID index that the radio keeps beside its two contact lists, and its
// preparation before a write (or the companion-app export): the contact, digital-contact
// and address-book tables are compacted so that their records in use stand at the front,
// and every contact's key is collected.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/records/contact_records.h"

namespace tz {

inline constexpr std::int32_t kContactIndexCapacity = kContactCount + kDigitContactCount;

// The arrays hold room for the entries the last codeplug indexed needed (InitContactIndex
// makes them as long as the tables it indexes can fill, at most kContactIndexCapacity): a
// codeplug of a few contacts does not make room for half a million.
struct RadioContactIndexData {
  // The key of each entry: radio ID as 8-digit BCD, times 2, plus the call type's low bit.
  std::vector<std::int64_t> ContactKeys;
  // Contact entries: the contact's record number.
  std::vector<std::int32_t> ContactSlots;
  // Digital-contact entries: the offset of the packed record, in used bytes of the area.
  std::vector<std::int64_t> DigitContactOffsets;
  // Entries 0 .. Count - 1 are contacts, Count .. Total - 1 digital contacts (digital
  // contact i at entry Count + i).
  std::int32_t ContactIndexCount = 0;
  std::int32_t ContactIndexTotal = 0;
  // The last entry count written, rounded up to even.
  std::int32_t ContactIndexPadded = 0;
};
RadioContactIndexData& RadioContactIndex();

// The largest radio ID whose index key the radio's 32 bits hold: 0x79999999 x 2 + 1. From
// 80,000,000 on the doubled BCD form runs past them.
inline constexpr std::int32_t kLargestKeyedCode = 79999999;

// The index key of a contact: ID 1234567 as a group call gives 0x01234567 x 2 + 1. An ID
// that is not 0..99999999 has no BCD form; it gets key -1 (its record cannot be encoded).
std::int64_t ContactKey(const Contacts& c);

// Compacts the tables of the chosen kinds and fills the index (contacts that a digital
// contact duplicates left out). Contacts that move take their references along.
void InitContactIndex();

// Moves the records in use to the front of the first `n` slots, keeping their order: each
// slot not in use is exchanged with the first record in use after it, and moved(p, q) is
// told of every exchange. Returns the number of records in use. The search resumes where
// the last one ended, since the slots it passed are the ones not in use.
template <class T, class Used, class Moved>
std::int32_t CompactRecords(T* records, std::int32_t n, Used used, Moved moved) {
  std::int32_t q = 0;
  for (std::int32_t p = 0; p < n; ++p) {
    if (used(records[p])) continue;
    if (q <= p) q = p + 1;
    while (q < n && !used(records[q])) ++q;
    if (q >= n) return p;
    std::swap(records[p], records[q]);
    moved(p, q);
  }
  return n;
}

// Every reference to contact `oldSlot` (valid channels, members of valid group lists, hot
// keys calling a contact) becomes a reference to `newSlot`.
void RenumberContactRefs(std::int32_t newSlot, std::int32_t oldSlot);

}  // namespace tz
