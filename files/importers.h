#pragma once
// The families of other radio models whose codeplug files the open hands on. An open asks
// them in one fixed order (G606HT, WP_RZ3, G315HT, G929HT, WPRZ3X, TZ306, G929HTII,
// G437HTII); each family joins the registry when its importer is built, at its place in
// that order, whenever it registers.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_results.h"

namespace tz {

struct ImporterFamily {
  std::string Name;  // one of the names of the fixed order
  // What the family makes of a container head's model and data version.
  std::function<ModelCheck(const std::string& model, const std::string& version)> CheckModel;
  // What the family makes of the container's tag; Refused after its own message.
  std::function<VersionCheck(std::string_view tag)> IsFileData_Ver;
  // Reads the container into the working data, through a FieldCursor of its own
  // (files/field_stream.h); shows its own failure messages. It is given the file's bytes,
  // which the open has read to know the file's model (a file is up to tens of megabytes,
  // and read once).
  std::function<bool(std::span<const std::uint8_t> file)> LoadFile;
  // Makes the family's digital-contact table `entries` long, dropping what it held.
  std::function<void(std::int32_t entries)> SizeDigitContacts;
  std::int32_t DigitContactEntries = 0;  // its table's length for a container open

  // Raw record files of the family's own layout, for the families that have them (G606HT).
  std::int32_t RawFileDigitContactEntries = 0;  // its table's length for a raw file
  // Reads the raw file into the family's arrays; false, after its message, for a file it
  // refuses (a header band this model does not know among them).
  std::function<bool(const std::string& path)> LoadRawFile;
  // The same over the file's bytes, which the open has read already (a raw file is up to
  // 33 MB): the open asks this where a family gives it.
  std::function<bool(std::span<const std::uint8_t> file)> LoadRawBytes;
  // Fills this model's file image from those arrays, digital contacts and the header's band
  // included, on an image started afresh (import/imported_image.h): whatever the file does not
  // carry takes its fresh-start value, never a value of the data open before.
  std::function<void()> RawFileToImage;
};

// The fixed order of the families.
const std::vector<std::string>& ImporterOrder();

// Adds (or replaces) a family at its place in the fixed order. std::invalid_argument for a
// name outside the order.
void RegisterImporter(ImporterFamily family);
// The registered families, in the fixed order.
const std::vector<ImporterFamily>& Importers();
// The registered family called `name`, or nullptr.
const ImporterFamily* FindImporter(const std::string& name);
// Removes every family (tests).
void ClearImporters();

}  // namespace tz
