#pragma once
// The reader of the standard tree into this model's file image. It is the reader that
// StandardToData runs unless a test installs another (import/standard_reader.h).
//
// The tree is read into an image that starts as a fresh start of the program (the road's
// StartImportedImage, import/imported_image.h): whatever the tree does not carry keeps that
// start's value, never a value of the data open before. List sections clear the Valid flags of
// their table first (the roaming channels, roaming zones and encryption pairs do not);
// settings sections overwrite field by field; the header is never read from the tree.
//
// Failures end the reading at once with an exception (a value that is not a number or out
// of its field's range, a member list longer than its places, a bit field past 255, a tone
// tip group outside 0..4): an UnreadableValue (files/container.h) that names the node, its
// record and section, or the section alone; the loader restores the file image and shows it. Unknown
// sections, nodes and keys and record numbers outside their table pass silently.
#include <stdexcept>
#include <string_view>

namespace tz {

struct TreeReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole tree into the file image when `modelName` is exactly this model's name.
void ReadStandardTree(std::string_view modelName);

}  // namespace tz
