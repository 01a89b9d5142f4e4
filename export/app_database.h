#pragma once
// The two databases for the companion phone app: the whole codeplug (57 tables, rows from
// the working tables) and the digital contact list alone. Each export builds its database
// in memory, prepares each table's INSERT once and binds every row's values to it, writes
// all rows in one transaction, and writes the database into the file only after the commit,
// through the one atomic write, so a failed export keeps the old file and leaves nothing
// beside it. "Export Data to App is Ok" comes only after the file is there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/dispatch.h"

namespace tz {

inline constexpr const char* kAppExportOk = "Export Data to App is Ok";
// The band model named in the machine table.
inline constexpr const char* kAppMachineType = "G437HT";

// What an export window shows while an export runs; the defaults do nothing.
class AppExportView {
 public:
  virtual ~AppExportView() = default;
  // The progress bar's new value, 0 to 100; the bar is redrawn at once.
  virtual void SetBar(float value) {}
  // Lets pending window messages through (the digital-contact export does, between rows).
  virtual void LetMessagesThrough() {}
};

// The CREATE statements of the whole-codeplug database, in creation order (57), and of the
// digital-contact database (2).
const std::vector<std::string>& AppDatabaseSchema();
const std::vector<std::string>& DigitContactDatabaseSchema();

// The whole codeplug into `file`. Before its rows the contact-index preparation of a radio
// write runs with `kinds` (it compacts the contact, digital-contact and address-book tables,
// which stay so). A failure shows text 99113 and leaves no new file. False when the export
// failed, was refused because another one runs, or `file` is empty.
bool ExportAppDatabase(const std::filesystem::path& file, const CodecDataKinds& kinds, AppExportView& view);
// The digital contacts whose Valid is exactly 1 into `file`; the bar moves with each whole
// per cent written, window messages go through then.
bool ExportDigitContactDatabase(const std::filesystem::path& file, AppExportView& view);

// True while an export of this kind runs (a second one is refused).
bool AppExportRunning();

}  // namespace tz
