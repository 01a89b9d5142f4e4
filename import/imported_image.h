#pragma once
// The form every import road gives the file image once the standard tree (and the digital
// contacts a family copies itself) reached it, before the open's check.
#include <cstdint>
#include <optional>

#include "core/codeplug.h"

namespace tz {

// The file image an import of another model's file is read into: a fresh start of the program
// (files/field_stream_frame.h's ResetToFreshStart) headed as this model's file, so that nothing
// of the data open before reaches what opens, and whatever the file does not carry takes its
// fresh-start value. A fresh start's frequencies follow the band's limits: those of `band`,
// the band the file names and the import ends on, else of the current band. The current band
// stays as it is (the file's becomes current with the image); the head holds the band the
// import ends on.
void StartImportedImage(std::optional<std::int16_t> band = std::nullopt);

// The image as this model's file keeps it (ImageAsFileKeepsIt of files/file_form.h). That form
// ends each receive group list at its first member below 0 and at the member places it has; a
// list whose member count the form lowers so is listed among the values the open took
// (HoldCutGroupLists of files/headerless.h, which this model's older files use too).
void ImportedImageAsFileKeepsIt(Codeplug& cp);

}  // namespace tz
