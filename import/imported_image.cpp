#include "import/imported_image.h"

#include <string>
#include <vector>

#include "core/lang.h"
#include "core/members.h"
#include "core/value_place.h"
#include "core/model_identity.h"
#include "files/field_stream_frame.h"
#include "files/file_form.h"
#include "files/open_notices.h"

namespace tz {
namespace {

// "<count kept> (the list ends at member <n>, which holds <value>)".
constexpr std::int32_t kListEndsAtMember = 99651;

// The receive group lists in use whose member count the file's form lowers, each as the count
// it takes. A list damaged in one byte may hold a negative member among its first places: the
// members after it are no longer members, and the user is told where the list ends.
std::vector<TakenValue> CutGroupLists(const Codeplug& cp) {
  std::vector<TakenValue> cut;
  for (const GroupCallS_64& g : cp.GCallList.Head()) {
    if (g.Valid <= 0 || g.G_Count <= 0) continue;
    GroupCallS_64 form = g;
    Compact_MemberList(form);
    if (form.G_Count == g.G_Count) continue;
    const auto end = static_cast<std::size_t>(form.G_Count);  // the first place left out
    std::string to = std::to_string(form.G_Count);
    if (end < g.G_Call.size() && g.G_Call[end] < 0)
      to = GetLangTextWith(kListEndsAtMember, {to, std::to_string(end + 1), std::to_string(g.G_Call[end])});
    cut.push_back(TakenValue{RefusedField::Of(g.G_Count), std::to_string(g.G_Count), std::move(to), {}});
  }
  return cut;
}

}  // namespace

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
  HoldOpenChanges(TakenLines(cp, CutGroupLists(cp)));
  ImageAsFileKeepsIt(cp);
}

}  // namespace tz
