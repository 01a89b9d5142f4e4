#include "import/model_road.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>

#include "core/codeplug.h"
#include "core/file_failure.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/members.h"
#include "core/view_hooks.h"
#include "files/container.h"
#include "files/headerless.h"
#include "files/importers.h"
#include "import/field_engine.h"
#include "import/g315ht_family.h"
#include "import/g929ht2_family.h"
#include "import/g929ht_family.h"
#include "import/imported_image.h"
#include "import/standard_reader.h"
#include "import/standard_writers.h"
#include "import/wp_rz3_family.h"
#include "import/g437ht2_family.h"
#include "import/tz306_family.h"
#include "import/wprz3x_family.h"
#include "platform/fixed_text.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr std::size_t kTagSize = 5;
constexpr std::size_t kHeadSize = kTagSize + 4;  // the tag and the body length

bool Fail() {
  GetCurAllData();
  MsgBox(GetLangText(kFileErrorText));
  return false;
}

// The same, saying what of the file could not be read and where.
bool Fail(std::string_view part, std::int64_t offset) {
  GetCurAllData();
  ShowUnreadable(part, offset);
  return false;
}
bool Fail(FilePart part, std::int64_t offset) { return Fail(GetLangText(static_cast<std::int32_t>(part)), offset); }

// Where the body's head holds its band code: after the tag, the length and the model's 8 bytes.
constexpr std::int64_t kHeadBandOffset = kHeadSize + 8;

}  // namespace

ModelCheck RoadCheckModel(const ModelRoadRow& row, std::string_view model, std::string_view version) {
  if (RTrimNullView(model) != row.ModelText) return ModelCheck::OtherModel;
  const std::string_view v = RTrimNullView(version);
  for (std::string_view known : row.DataVersions)
    if (v == known) return ModelCheck::Known;
  return ModelCheck::OtherVersion;
}

VersionCheck RoadIsFileData_Ver(const ModelRoadRow& row, std::string_view tag) {
  const int v = TagVersion(tag);
  const bool skipped = std::find(row.SkippedTags.begin(), row.SkippedTags.end(), v) != row.SkippedTags.end();
  if (v >= row.FirstTag && v <= row.LastTag && !skipped) return VersionCheck::Readable;
  if (!IsFileVer_Tag(tag)) return VersionCheck::NoTag;
  MsgBox(std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:") + std::string(row.VersionShown) +
         "\r\nOpen FileVersion:" + std::string(tag));
  return VersionCheck::Refused;
}

bool RoadLoadFile(const ModelRoadRow& row, std::span<const std::uint8_t> bytes) {
  try {
    if (bytes.size() < kHeadSize) return Fail(FilePart::FileEnd, static_cast<std::int64_t>(bytes.size()));
    const std::string tag(bytes.begin(), bytes.begin() + kTagSize);
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[kTagSize + i]) << (8 * i);
    const auto n = static_cast<std::int32_t>(raw);
    // The length is checked against what the file holds before anything is read.
    if (n <= 0 || static_cast<std::size_t>(n) > bytes.size() - kHeadSize)
      return Fail(FilePart::ContainerLength, static_cast<std::int64_t>(kTagSize));
    if (!row.Parse(bytes.subspan(kHeadSize, static_cast<std::size_t>(n)), tag)) {
      GetCurAllData();
      return false;
    }
    const std::optional<std::int16_t> band = row.HeadBand ? row.HeadBand() : std::nullopt;
    if (band && !IsKnownBandCode(*band)) return Fail(BandPart(*band), kHeadBandOffset);
    // Nothing of the data open before: the image starts fresh, on the band the import ends on.
    // The header is never read from the tree; the file's band reaches the data with the
    // image, so a failure before the image is taken keeps the band as it was.
    StartImportedImage(band);
    row.Write();
    if (row.ReleaseDigitContacts) row.ReleaseDigitContacts();
    StandardToData(kThisModelName);
    ImportedImageAsFileKeepsIt(File());
    // Whatever opens can be saved and written: a value this model's file cannot hold, or the
    // radio write would refuse, refuses the file.
    if (!ImageFitsFile()) {
      GetCurAllData();
      return false;
    }
    if (!FileImageToData()) return Fail();
    RemoveDuplicateMembersOfOpen();
    ShowListByData();
    // No file of this model holds the data yet: Save asks for a name.
    CurrentFile().IsUntitled = true;
    return true;
  } catch (const std::bad_alloc&) {
    // No room to read it is no fault of the file: said as this model's open says it.
    GetCurAllData();
    MsgBox(OpenFailureText(CurrentFile().CurFileName, ENOMEM));
    return false;
  } catch (const UnreadableValue& e) {
    GetCurAllData();
    ShowUnreadable(e);
    return false;
  } catch (const std::exception&) {
    return Fail();
  }
}

void RegisterRoad(const ModelRoadRow& row) {
  ImporterFamily f;
  f.Name = std::string(row.Family);
  f.CheckModel = [&row](const std::string& model, const std::string& version) {
    return RoadCheckModel(row, model, version);
  };
  f.IsFileData_Ver = [&row](std::string_view tag) { return RoadIsFileData_Ver(row, tag); };
  f.LoadFile = [&row](std::span<const std::uint8_t> file) { return RoadLoadFile(row, file); };
  f.SizeDigitContacts = row.SizeDigitContacts;
  f.DigitContactEntries = row.DigitContacts;
  RegisterImporter(std::move(f));
}

const ModelRoadRow& G929HTRoad() {
  static const ModelRoadRow row{
      .Family = "G929HT",
      .ModelText = "G929HT",
      .DataVersions = {"V100", "V101", "V102"},
      .FirstTag = 1231,
      .LastTag = 1298,
      .VersionShown = "V1298",
      .Parse = G929HT_Get_FileData_Ver,
      .Write = [] { G929HT_DataToStandard(G929HT()); },
      .ReleaseDigitContacts = ReleaseG929HTDigitContacts,
      .HeadBand = []() -> std::optional<std::int16_t> { return G929HT().RadioData.Band; },
      .DigitContacts = kG929HTDigitContacts,
      .SizeDigitContacts = SizeG929HTDigitContacts,
  };
  return row;
}

void RegisterG929HTImporter() { RegisterRoad(G929HTRoad()); }

// The head's band is not taken: the data keep the band they had.
const ModelRoadRow& WP_RZ3Road() {
  static const ModelRoadRow row{
      .Family = "WP_RZ3",
      .ModelText = "WP-RZ3",
      .DataVersions = {"V100", "V101", "V102"},
      .FirstTag = 1231,
      .LastTag = 1243,
      .VersionShown = "V1054",
      .Parse = WP_RZ3_Get_FileData_Ver,
      .Write = [] { WP_RZ3_DataToStandard(WP_RZ3()); },
      .ReleaseDigitContacts = ReleaseWP_RZ3DigitContacts,
      .DigitContacts = kWP_RZ3DigitContacts,
      .SizeDigitContacts = SizeWP_RZ3DigitContacts,
  };
  return row;
}

// WPRZ3X files carry a band code, but the import leaves this model's band as it is.
const ModelRoadRow& WPRZ3XRoad() {
  static const ModelRoadRow row{
      .Family = "WPRZ3X",
      .ModelText = "WPRZ3X",
      .DataVersions = {"V100", "V101", "V102"},
      .FirstTag = 1231,
      .LastTag = 1274,
      .VersionShown = "V1274",
      .Parse = WPRZ3X_Get_FileData_Ver,
      .Write = [] { WPRZ3X_DataToStandard(WPRZ3X()); },
      .ReleaseDigitContacts = ReleaseWPRZ3XDigitContacts,
      .DigitContacts = kWPRZ3XDigitContacts,
      .SizeDigitContacts = SizeWPRZ3XDigitContacts,
  };
  return row;
}

void RegisterWP_RZ3Importer() { RegisterRoad(WP_RZ3Road()); }
void RegisterWPRZ3XImporter() { RegisterRoad(WPRZ3XRoad()); }

// TZ306 files carry a band code, but the import leaves this model's band as it is. Tag
// V1007 was never issued: it is refused like any tag outside the row.
const ModelRoadRow& TZ306Road() {
  static const ModelRoadRow row{
      .Family = "TZ306",
      .ModelText = "TZ306",
      .DataVersions = {"V100", "V101", "V102"},
      .FirstTag = 1000,
      .LastTag = 1028,
      .SkippedTags = {1007},
      .VersionShown = "V1028",
      .Parse = TZ306_Get_FileData_Ver,
      .Write = [] { TZ306_DataToStandard(TZ306()); },
      .ReleaseDigitContacts = ReleaseTZ306DigitContacts,
      .DigitContacts = kTZ306DigitContacts,
      .SizeDigitContacts = SizeTZ306DigitContacts,
  };
  return row;
}

void RegisterTZ306Importer() { RegisterRoad(TZ306Road()); }

const ModelRoadRow& G315HTRoad() {
  static const ModelRoadRow row{
      .Family = "G315HT",
      .ModelText = "G315HT",
      .DataVersions = {"V100", "V101", "V102"},
      .FirstTag = 1231,
      .LastTag = 1280,
      .VersionShown = "V1280",
      .Parse = G315HT_Get_FileData_Ver,
      .Write = [] { G315HT_DataToStandard(G315HT()); },
      .ReleaseDigitContacts = ReleaseG315HTDigitContacts,
      .HeadBand = []() -> std::optional<std::int16_t> { return G315HT().RadioData.Band; },
      .DigitContacts = kG315HTDigitContacts,
      .SizeDigitContacts = SizeG315HTDigitContacts,
  };
  return row;
}

void RegisterG315HTImporter() { RegisterRoad(G315HTRoad()); }

const ModelRoadRow& G929HTIIRoad() {
  static const ModelRoadRow row{
      .Family = "G929HTII",
      .ModelText = "G929HTII",
      .DataVersions = {"V100", "V101", "V102"},
      .FirstTag = 1231,
      .LastTag = 1299,
      .VersionShown = "V1299",
      .Parse = G929HTII_Get_FileData_Ver,
      .Write = [] { G929HTII_DataToStandard(G929HTII()); },
      .HeadBand = []() -> std::optional<std::int16_t> { return G929HTII().RadioData.Band; },
      .DigitContacts = kG929HTIIDigitContacts,
      .SizeDigitContacts = SizeG929HTIIDigitContacts,
  };
  return row;
}

void RegisterG929HTIIImporter() { RegisterRoad(G929HTIIRoad()); }

// G437HTII files carry a band code, but the import leaves this model's band as it is (the
// head's packing flag is the one value of the head the body uses). Tag V1007 was never
// issued.
const ModelRoadRow& G437HTIIRoad() {
  static const ModelRoadRow row{
      .Family = "G437HTII",
      .ModelText = "G437HT2",
      .DataVersions = {"V100", "V101", "V102", "V110"},
      .FirstTag = 1000,
      .LastTag = 1035,
      .SkippedTags = {1007},
      .VersionShown = "V1035",
      .Parse = G437HTII_Get_FileData_Ver,
      .Write = [] { G437HTII_DataToStandard(G437HTII()); },
      .DigitContacts = kG437HTIIDigitContacts,
      .SizeDigitContacts = SizeG437HTIIDigitContacts,
  };
  return row;
}

void RegisterG437HTIIImporter() { RegisterRoad(G437HTIIRoad()); }

}  // namespace tz
