#pragma once
// The road of another model's container file into this model's data, built once: each
// family is a row (model text, data versions, container tags, the version its message
// names, body parser, tree writer, digital-contact capacity) and joins the open's
// importer registry through it.
//
// The load: the container's body (its length checked against the bytes the file holds
// before anything is read) goes to the family's parser, which fills a fresh family; then
// the working tables are copied into the file image, the writer builds the standard tree,
// StandardToData reads it into the image, and the image becomes the working data. A
// family whose head carries a band code makes it this model's band only when the whole
// import succeeds and the code is one this model knows. Any failure leaves the working
// data, the band and the file state as they were and shows text 99113 (a body the parser
// rejects shows the parser's own message only).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_results.h"

namespace tz {

struct ModelRoadRow {
  std::string_view Family;                     // its name in the open's fixed order
  std::string_view ModelText;                  // the model text of a file's head
  std::vector<std::string_view> DataVersions;  // the head's data versions it reads
  int FirstTag = 0, LastTag = 0;               // the container tags it reads, "V" + number
  std::vector<int> SkippedTags{};              // numbers in that range it does not read
  std::string_view VersionShown;               // "Soft FileVersion:" of its message
  // Parses a body of tag `tag` into a fresh family; false after its own message.
  bool (*Parse)(std::span<const std::uint8_t> body, std::string_view tag) = nullptr;
  // Builds the standard tree from the family just parsed.
  void (*Write)() = nullptr;
  // Frees the family's digital-contact table once the tree holds its contacts, so that the
  // tree alone holds them and the image can take them over where they lie (none for a
  // writer that frees it itself).
  void (*ReleaseDigitContacts)() = nullptr;
  // The band code the parsed file's head carries, for families whose files set it.
  std::optional<std::int16_t> (*HeadBand)() = nullptr;
  std::int32_t DigitContacts = 0;  // the family's digital-contact capacity for an open
  void (*SizeDigitContacts)(std::int32_t entries) = nullptr;
};

ModelCheck RoadCheckModel(const ModelRoadRow& row, std::string_view model, std::string_view version);
// Readable for a tag of the row; Refused after the version message for another "V"-and-
// number tag; NoTag otherwise.
VersionCheck RoadIsFileData_Ver(const ModelRoadRow& row, std::string_view tag);
// Opens the container whose bytes are `file` as the row's family.
bool RoadLoadFile(const ModelRoadRow& row, std::span<const std::uint8_t> file);

// Adds the row's family to the open's registry (the row must outlive the run).
void RegisterRoad(const ModelRoadRow& row);

// The rows built so far.
const ModelRoadRow& G929HTRoad();
void RegisterG929HTImporter();
const ModelRoadRow& WP_RZ3Road();
void RegisterWP_RZ3Importer();
const ModelRoadRow& WPRZ3XRoad();
void RegisterWPRZ3XImporter();
const ModelRoadRow& TZ306Road();
void RegisterTZ306Importer();
const ModelRoadRow& G315HTRoad();
void RegisterG315HTImporter();
const ModelRoadRow& G929HTIIRoad();
void RegisterG929HTIIImporter();
const ModelRoadRow& G437HTIIRoad();
void RegisterG437HTIIImporter();

}  // namespace tz
