#pragma once
// The form this model's file gives data back in, for data that did not come from such a
// file (another model's file, a .dcf).
#include <vector>

#include "core/codeplug.h"
#include "core/value_place.h"
#include "files/file_keeps.h"

namespace tz {

// Puts the forms of `cp` that this model's file gives its own way as the file's reader would
// give them back, so that an import leaves data this model could hold in its own file: entries
// of the sparse tables not in use take the form the reader gives an unlisted entry and the ones
// in use are in use as 1; a DTMF code of no symbols and a quick call of no kind take the form
// the reader leaves them in (a blank code, number 0); a 5-tone code not in use has no name;
// every receive group list is cut at its first empty member as the writer cuts it; a digital
// contact not in use is an unused slot, numbered by its position, a friend mark stays only on
// a private digital contact in use (as 1), the only marks the file stores, and the texts of a
// contact the file packs (every digital contact; the contacts in the English edition) keep
// only what the packing carries (a character above 7 bits as "?"). The values of the contact
// lists it so changes are found by the save's check first (FindFileChanges of
// files/file_keeps.h, writing as the open writes: a value its field cannot hold at its nearest
// value, which the open takes and lists after) and held for the list the open shows after its
// list of values taken (HoldFileFormChanges). The values this form leaves that the file still
// keeps otherwise (what its stream does not carry: a radio ID's colour code, the 2-tone decode
// settings, ...) are taken and listed by the open's check after it (ImageFitsFile of
// files/container.h), so that the first save asks of none of them. When the check fails
// (a value no nearest value mends, a stream the file's reader cannot take back) it throws
// FileCheckRefused naming the value, `cp` as it was: the open says so and ends.
void ImageAsFileKeepsIt(Codeplug& cp);

// The values of `cp` a save cannot keep as they are, each with the value a save and a reopen
// give for it (its place, from, to), in the codeplug's order: FindFileChanges of
// files/file_keeps.h, each made into a TakenValue. A failure of the check throws
// FileCheckRefused, naming the value.
std::vector<TakenValue> ValuesTheFileChanges(const Codeplug& cp, CheckedFor use = CheckedFor::Save);

}  // namespace tz
