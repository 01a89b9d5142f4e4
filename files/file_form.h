#pragma once
// The form this model's file gives data back in, for data that did not come from such a
// file (another model's file, a .dcf).
#include <vector>

#include "core/codeplug.h"
#include "core/value_place.h"

namespace tz {

// Puts the values of `cp` that this model's file does not store, or stores only in one form,
// as the file's reader would give them back, so that an import leaves only data this model
// could hold in its own file and a save then reopens equal: entries of the sparse tables not
// in use take the form the reader gives an unlisted entry and the ones in use are in use as 1;
// a DTMF code of no symbols and a quick call of no kind take the form the reader leaves them
// in (a blank code, number 0); a radio ID's colour code, which the file does not store, is the
// fresh start's;
// every receive group list is cut at its first empty member as the writer cuts it; a digital
// contact not in use is an unused slot, numbered by its position, a friend mark stays only
// on a private digital contact in use (as 1), the only marks the file stores, and the texts of
// a contact the file packs (every digital contact; the contacts in the English edition) keep
// only what the packing carries (a character above 7 bits as "?"); the user-defined 5-tone
// standard and the 2-tone decode settings take their fresh-start values, as a reopen gives
// them. The contacts' texts and marks it changes are held for the list the open shows after its
// list of values taken (HoldFileFormChanges).
void ImageAsFileKeepsIt(Codeplug& cp);

// The values of `cp` a save cannot keep as they are, each with the value a save and a reopen
// give for it (its place, from, to), in the codeplug's order: a text of a contact the file
// packs (a digital contact in use; a contact in use in the English edition) holding a
// character the 7 bits do not carry; a friend mark the file does not store (any of the contact
// list's; a digital contact's but a private call's mark, which stands as 1); the colour code of
// a radio ID in use; the symbols of the user-defined 5-tone standard and the 2-tone decode
// settings outside the decode list, which a reopen gives their fresh-start values. The rules
// are ImageAsFileKeepsIt's. Costs a few loads and comparisons a digital contact when nothing
// changes.
std::vector<TakenValue> ValuesTheFileChanges(const Codeplug& cp);

}  // namespace tz
