#include "import/imported_image.h"

#include "core/lang.h"
#include "core/model_identity.h"
#include "files/field_stream_frame.h"
#include "files/file_form.h"
#include "files/headerless.h"

namespace tz {

void StartImportedImage(std::optional<std::int16_t> band) {
  Codeplug& image = File();
  ModelIdentity& m = Model();
  const std::int16_t current = m.CurBandCode;
  if (!band || *band == current) {
    ResetToFreshStart(image);
  } else {
    // The fresh start of the file's band: its limits for the reset alone, the current band's
    // again once it is made.
    const auto useBand = [&m](std::int16_t code) {
      m.CurBandCode = code;
      m.CurBandText = GetBandText(code);
      ParseModelBands();
    };
    useBand(*band);
    try {
      ResetToFreshStart(image);
    } catch (...) {
      useBand(current);
      throw;
    }
    useBand(current);
  }
  image.RadioData.Band = band.value_or(current);
}

void ImportedImageAsFileKeepsIt(Codeplug& cp) {
  HoldCutGroupLists(cp);
  ImageAsFileKeepsIt(cp);
}

}  // namespace tz
