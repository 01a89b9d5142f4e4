#pragma once
// Applying an import: the temporaries of every accepted list replace its working table.
#include <cstdint>

namespace tz {

// Runs, in list order, the four passes over the lists whose import was accepted: the
// lists not imported write their references out as texts, the imported lists' temporaries
// are copied, the imported lists finish, and every list finds its references again; then
// repeated zone and scan-list members go. The lists whose entries fall out of use without
// members settle their references before the others find theirs. The passes write the
// working tables, after keeping what each list's steps may write (KeptTables): a failure
// inside a step shows a message and puts that back, leaving the codeplug as it was
// (false). Before the apply ends, the duplicates that only finding the references again
// made are asked about as the read ones are; No to the question leaves the codeplug as it
// was too (false). With no list accepted nothing changes.
bool ApplyImport();

}  // namespace tz
