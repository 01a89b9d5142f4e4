#pragma once
// What this model's file keeps, stated once: by the file's own writer and reader. A codeplug is
// written as the file's stream and read back into a codeplug of the check's own, as a reopen
// reads it, and every value of the data is compared with what came back: what the stream's
// rows carry comes back as it was, everything else as the reader leaves it (its reset, or the
// fresh start's value). No list of kinds is kept beside the rows, so a field the data hold and
// the rows leave out is found as soon as it holds something.
//
// The data are what a user has in the codeplug: the single records and the records in use of
// every list, less what is no one's value: reserved bytes, the working copy's helper fields,
// the layout flags of another model's raw files, the member places past a list's count, a
// value whose kind says it has none (a quick call of no kind, a DTMF code of no symbols).
// Each record type states these of its own fields (DataRules in file_keeps.cpp). The digital
// contacts, half a million records packed, are asked of the packing instead, which states what
// it keeps of them (core/contact_packing.h): reading them back would cost what the save costs.
#include <functional>
#include <vector>

#include "core/codeplug.h"
#include "core/value_place.h"

namespace tz {

// Calls `each(value)` for every value of `cp` that a save and a
// reopen give back otherwise than `cp` holds it: the field in `cp`, its value now and as the
// file gives it back, and how to take that value. In the codeplug's order. The check's codeplug
// is kept for the next check (New gives it back). A value the file cannot hold at all, which a
// save refuses, gives nothing here: the save (or the open's check) says it.
void ForEachValueTheFileChanges(const Codeplug& cp, const std::function<void(TakenValue&&)>& each);

// The friend mark a digital contact in use comes back with: the file stores the marks as a
// list of the private calls marked, each read back as 1.
std::uint8_t FriendMarkAsStored(const Contacts& c);

}  // namespace tz
