/*
 * Readies the file image before an import's writer fills it, and settles its form afterwards.
 */
#include "import/imported_image.h"

#include "core/model_identity.h"
#include "files/field_stream_frame.h"
#include "files/file_form.h"
#include "files/headerless.h"

namespace tz {

void StartImportedImage(std::optional<std::int16_t> band) {
  Codeplug& image = File();
  const std::int16_t current = Model().CurBandCode;
  ResetToFreshStart(image, band.value_or(current));
  image.RadioData.Band = band.value_or(current);
}

void ImportedImageAsFileKeepsIt(Codeplug& cp) {
  // Must come first, while the lists still hold the members the next call cuts.
  HoldCutGroupLists(cp);
  ImageAsFileKeepsIt(cp);
}

}  // namespace tz
