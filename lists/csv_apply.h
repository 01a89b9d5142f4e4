#pragma once
// Applying an import: the temporaries of every accepted list replace its working table.
#include <cstdint>
#include <string>
#include <vector>

namespace tz {

enum class RefList : std::uint8_t;
enum class RefHolder : std::uint8_t;

// Runs, in list order, the passes over the lists whose import was accepted: their temporaries
// are copied, they finish, and they find the references their files gave again; then repeated
// zone and scan-list members go. An import applies the user's edits: each line names a record
// that counted before (lists/line_pairing.h: among the records of its name, the one whose row in
// our own export has the most cells equal to the line's, a member cell counted by its items; then
// the one at its own number; then the first; a line of a name no record bears, equal in every
// other cell to a record no line names, renames it), which
// keeps what the line's cells say it holds, its references among them, and every reference of a
// list not imported (and of the settings) names afterwards its record wherever the file numbered
// it; a code named by its number keeps it while that code is in use. Only a reference whose
// record no line names takes what its row of core/field_refs.h gives and is listed
// (SettledReferenceLines); members of such lists first, so that a list left without members
// leaves use before the references to it are found or settled. A reference to a slot not in use
// is left as it stands. The passes write the working tables, after keeping what each list's
// steps may write (KeptTables): a failure inside a step shows a message and puts that back,
// leaving the codeplug as it was (false). Before the apply ends, the duplicates that only finding
// the references again made are asked about as the read ones are; No to the question leaves the
// codeplug as it was too (false). With no list accepted nothing changes.
bool ApplyImport();

// The list whose file carries the records of a list references name; -1 for one no file
// carries (the 2-tone decode entries).
int FileListOf(RefList list);
// The list whose file carries the records of a holder of references; -1 for the settings and
// the alarm, which no list file carries.
int FileListOf(RefHolder holder);

// The references the last apply changed because their record has no counterpart in the list
// the import replaced, one line each as an open lists the values it took ("<list>, record <n>,
// field <name>: <before> -> <now>"), alike ones (the same list, field and change) in one line
// with their count; and each list the apply left without members, by its place and name. Empty
// when none.
const std::vector<std::string>& SettledReferenceLines();

}  // namespace tz
