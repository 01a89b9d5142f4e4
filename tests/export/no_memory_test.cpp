// The phone-app exports when the database library runs out of memory (its allocations held
// under a limit, as a process with little address space left meets them): each says there was
// not enough memory, naming the file, never that the file may be damaged; the old file stays
// as it was, nothing is left beside it, and the next export with memory succeeds.
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "core/file_failure.h"
#include "export/app_database.h"
#include "tests/export/export_fixture.h"

namespace tz::test {
namespace {

// The library's allocations held under `bytes` for the scope; the limit before comes back.
class LibraryMemoryLimit {
 public:
  explicit LibraryMemoryLimit(sqlite3_int64 bytes) : before_(sqlite3_hard_heap_limit64(bytes)) {}
  ~LibraryMemoryLimit() { sqlite3_hard_heap_limit64(before_); }
  LibraryMemoryLimit(const LibraryMemoryLimit&) = delete;
  LibraryMemoryLimit& operator=(const LibraryMemoryLimit&) = delete;

 private:
  sqlite3_int64 before_;
};

using NoMemory = ExportTest;

TEST_F(NoMemory, EachPhoneAppExportSaysThereWasNotEnoughMemory) {
  for (std::size_t i = 0; i < 3000; ++i) {
    Contacts& c = Live().DigitContacts[i];
    c.Valid = 1;
    c.ID = static_cast<std::int32_t>(i);
    c.Code = static_cast<std::int32_t>(4600000 + i);
    c.Name.AssignEnded(CpBytes("Kontakt " + std::to_string(i)));
    c.City.AssignEnded(CpBytes("Bremen"));
  }
  struct Case {
    const char* what;
    const char* name;
    std::function<bool(const std::filesystem::path&)> run;
  };
  AppExportView view;
  const Case cases[] = {
      {"phone-app codeplug", "club.db3", [&](const std::filesystem::path& f) { return ExportAppDatabase(f, {0, 1}, view); }},
      {"phone-app digital contacts", "club_digital_contacts.db3",
       [&](const std::filesystem::path& f) { return ExportDigitContactDatabase(f, view); }},
  };
  // Out of memory at the start, amid the tables and rows, and for the copy of the whole
  // database into the file's bytes (its last and largest need): shares of the most the
  // library holds for the whole export, measured first.
  const double shares[] = {0.02, 0.3, 0.6, 0.97};
  for (const Case& c : cases) {
    const std::filesystem::path file = dir_ / c.name;
    sqlite3_memory_highwater(1);
    ASSERT_TRUE(c.run(dir_ / "measured.db3"));
    const sqlite3_int64 most = sqlite3_memory_highwater(1);
    std::filesystem::remove(dir_ / "measured.db3");
    WriteText(file, "the old file");
    for (const double share : shares) {
      const auto limit = static_cast<sqlite3_int64>(static_cast<double>(most) * share);
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(limit) + " of " + std::to_string(most) + " bytes");
      TestPrompt().Reset();
      bool exported = true;
      {
        const LibraryMemoryLimit scarce(limit);
        exported = c.run(file);
      }
      EXPECT_FALSE(exported);
      EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(file, ENOMEM)});
      EXPECT_EQ(ReadText(file), "the old file");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
    }
    TestPrompt().Reset();
    EXPECT_TRUE(c.run(file));
    std::filesystem::remove(file);
  }
}

}  // namespace
}  // namespace tz::test
