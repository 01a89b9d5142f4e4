// The exports on a disk that fills up while they write: each says the disk is full, naming
// the file, keeps the old file as it was and leaves nothing beside it.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "core/file_failure.h"
#include "export/app_database.h"
#include "export/dcf_export.h"
#include "tests/common/child_process.h"
#include "tests/export/export_fixture.h"

namespace tz::test {
namespace {

using FullDisk = ExportTest;

TEST_F(FullDisk, EveryExportSaysTheDiskIsFullAndKeepsTheOldFile) {
  // Enough digital contacts that their database outgrows the disk.
  for (std::size_t i = 0; i < 3000; ++i) {
    Contacts& c = Live().DigitContacts[i];
    c.Valid = 1;
    c.ID = static_cast<std::int32_t>(i);
    c.Code = static_cast<std::int32_t>(2300000 + i);
    c.Name.AssignEnded(CpBytes("Contact " + std::to_string(i)));
    c.City.AssignEnded(CpBytes("Hamburg"));
  }
  struct Case {
    const char* what;
    const char* name;
    std::function<bool(const std::filesystem::path&)> run;
  };
  AppExportView view;
  const Case cases[] = {
      {".dcf file", "club.dcf", [](const std::filesystem::path& f) { return ExportDcfFile(f); }},
      {"phone-app codeplug", "club.db3", [&](const std::filesystem::path& f) { return ExportAppDatabase(f, {0, 1}, view); }},
      {"phone-app digital contacts", "club_digital_contacts.db3",
       [&](const std::filesystem::path& f) { return ExportDigitContactDatabase(f, view); }},
  };
  const SmallDisk disk(64 << 10);
  if (!disk.Made()) GTEST_SKIP() << "the system gives no process mounts of its own";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = disk / c.name;
    WriteText(file, "the old file");
    TestPrompt().Reset();
    EXPECT_FALSE(c.run(file));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), WriteFailureText(file, ENOSPC));  // last: no success after it
    EXPECT_EQ(ReadText(file), "the old file");
    std::filesystem::remove(file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.Folder()), {}), 0);  // nothing left beside it
  }
}

}  // namespace
}  // namespace tz::test
