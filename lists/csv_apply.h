#pragma once
// Applying an import: the temporaries of every accepted list replace its working table.
#include <cstdint>

namespace tz {

// Runs, in list order, the four passes over the lists whose import was accepted: the
// lists not imported write their references out as texts, the imported lists' temporaries
// are copied, the imported lists finish, and every list finds its references again; then
// repeated zone and scan-list members go. The passes work on a copy of the working tables
// that replaces them only when every step has run: a failure inside a step shows a
// message and leaves the codeplug as it was (false). Before they replace them, the
// duplicates that only finding the references again made are asked about as the read
// ones are; No to the question leaves the codeplug as it was too (false). With no list
// accepted nothing changes.
bool ApplyImport();

}  // namespace tz
