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
// zone and scan-list members go. The lists whose entries fall out of use without members find
// their references before the others find theirs. The references of a list not imported (and
// of the settings) to a record in use of a list the import replaces are noted before the copy
// with the record's key (the name its file names it by, with what the list's reader compares
// beside it) and its place among the records bearing that key, and name afterwards the record of
// that key and place, wherever the file numbered it; a code named by its number keeps it while
// that code is in use. Only a reference whose record has no counterpart takes what its row of
// core/field_refs.h gives and is listed (SettledReferenceLines); members of such lists first,
// so that a list left without members leaves use before the references to it are found or
// settled. A reference to a slot not in use is left as it stands. The passes write the
// working tables, after keeping what each list's steps may write (KeptTables): a failure
// inside a step shows a message and puts that back, leaving the codeplug as it was
// (false). Before the apply ends, the duplicates that only finding the references again
// made are asked about as the read ones are; No to the question leaves the codeplug as it
// was too (false). With no list accepted nothing changes.
bool ApplyImport();

// The list whose file carries the records of a list references name; -1 for one no file
// carries (the 2-tone decode entries).
int FileListOf(RefList list);
// The list whose file carries the records of a holder of references; -1 for the settings and
// the alarm, which no list file carries.
int FileListOf(RefHolder holder);

// The references of the lists not imported (and of the settings) that the last apply changed
// because their record has no counterpart in the list the import replaced, one line each as an
// open lists the values it took ("<list>, record <n>, field <name>: <before> -> <now>"); empty
// when none.
const std::vector<std::string>& SettledReferenceLines();

}  // namespace tz
