/*
 * Runs the profile reader and writer against real files in a temporary folder, so the expected
 * values are exact file bytes and returned strings. The writer's tests compare the whole file
 * after the change, which shows that the lines it did not touch survive, and some read the value
 * back through the reader. The failure notice is state that outlasts a call, so the test that
 * installs one also removes it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "platform/ini.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

// Blanks around the key and the value are dropped, as the comPort line shows. A missing key,
// section or file gives the caller's default.
TEST(Ini, ReadsWithTheProfileSemantics) {
  TempDir dir;
  auto f = dir / "a.ini";
  WriteText(f,
            "; comment\r\n[Language]\r\ncomPort = /dev/ttyUSB0 \r\nQuoted=\"  spaced  \"\r\nSingle='x'\r\n"
            "Dup=first\r\ndup=second\r\nnoequals\r\n[Other]\r\ncomPort=other\r\n");
  struct Case { const char* section; const char* key; const char* expected; };
  const Case cases[] = {
      {"language", "COMPORT", "/dev/ttyUSB0"},  // names match without regard to case
      {"Language", "Quoted", "  spaced  "},      // one pair of quotes removed, blanks inside kept
      {"Language", "Single", "x"},
      {"Language", "Dup", "first"},              // first occurrence wins
      {"Other", "comPort", "other"},
      {"Language", "missing", "dflt"},
      {"Missing", "comPort", "dflt"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadProfileString(f, c.section, c.key, "dflt"), c.expected) << c.key;
  EXPECT_EQ(ReadProfileString(dir / "none.ini", "Language", "comPort", "dflt"), "dflt");
}

// The size counts a terminating NUL, so 255 leaves 254 bytes. For the 3-byte characters 254 / 3 is
// 84, and 84 * 3 = 252: the two bytes left over stay unused rather than hold part of a character.
TEST(Ini, CutsAtTheBufferSizeWithoutSplittingACharacter) {
  TempDir dir;
  auto f = dir / "a.ini";
  std::string longValue(300, 'x');
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "\xE4\xB8\xAD";  // 3-byte UTF-8 character
  WriteText(f, "[S]\nlong=" + longValue + "\nzh=" + chinese + "\n");
  EXPECT_EQ(ReadProfileString(f, "S", "long", "", 255).size(), 254u);
  EXPECT_EQ(ReadProfileString(f, "S", "long", "", 512).size(), 300u);
  EXPECT_EQ(ReadProfileString(f, "S", "zh", "", 255).size(), 252u);  // 84 whole characters
}

// A replaced line takes the caller's spelling of the key, while the section header keeps its own.
// A new key goes after the section's last filled line, before the blank one; a new section goes to
// the end. Added lines end in CRLF like the rest of the file.
TEST(Ini, WriteKeepsEveryOtherLine) {
  TempDir dir;
  auto f = dir / "mysetup.ini";
  WriteText(f, "; keep me\r\n[language]\r\ncomPort=1\r\nLastFile=a.rdt\r\n\r\n[Other]\r\nx=1\r\n\r\n");
  ASSERT_TRUE(WriteProfileString(f, "LANGUAGE", "comport", "/dev/ttyACM0"));
  ASSERT_TRUE(WriteProfileString(f, "language", "Soft_Font", "Noto Sans"));
  ASSERT_TRUE(WriteProfileString(f, "New", "k", "v"));
  EXPECT_EQ(ReadText(f),
            "; keep me\r\n[language]\r\ncomport=/dev/ttyACM0\r\nLastFile=a.rdt\r\nSoft_Font=Noto Sans\r\n\r\n"
            "[Other]\r\nx=1\r\n\r\n[New]\r\nk=v\r\n");
  EXPECT_EQ(ReadProfileString(f, "language", "comPort", ""), "/dev/ttyACM0");
}

// A write that fails tells the installed notice, with the reason, once per file: a user
// hears of a settings folder that cannot be written, and not once per choice.
TEST(Ini, AFailedWriteIsToldOncePerFile) {
  TempDir dir;
  std::vector<std::pair<std::string, int>> told;
  SetProfileWriteNotice([&](const std::filesystem::path& file, int error) { told.emplace_back(file.string(), error); });
  const auto missing = dir / "no-such-folder" / "mysetup.ini";
  const auto folder = dir / "Setting.ini";
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(WriteProfileString(missing, "language", "comPort", "/dev/ttyACM0"));
  EXPECT_FALSE(WriteProfileString(missing, "language", "LastFile", "a.rdt"));
  EXPECT_FALSE(WriteProfileString(folder, "language", "LastFile", "a.rdt"));  // a folder is no file to read
  EXPECT_TRUE(WriteProfileString(dir / "ok.ini", "language", "LastFile", "a.rdt"));
  // The folder was already told with EISDIR, so ENOSPC adds no entry: the file alone decides, not
  // the reason.
  TellProfileWriteFailure(folder, ENOSPC);  // another writer of the same file: told already
  const std::vector<std::pair<std::string, int>> expected = {{missing.string(), ENOENT}, {folder.string(), EISDIR}};
  EXPECT_EQ(told, expected);
  // A new notice (a new session) hears of the files again.
  told.clear();
  SetProfileWriteNotice([&](const std::filesystem::path& file, int error) { told.emplace_back(file.string(), error); });
  EXPECT_FALSE(WriteProfileString(missing, "language", "comPort", "1"));
  EXPECT_EQ(told.size(), 1u);
  // The notice refers to the local list, so it must be gone before the list is.
  SetProfileWriteNotice(nullptr);
}

// Were the mark read as part of the first line, [language] would not be found, and a write would
// add a second section.
TEST(Ini, AByteOrderMarkIsTakenAlikeByReaderAndWriter) {
  TempDir dir;
  auto f = dir / "mysetup.ini";
  WriteText(f, "\xEF\xBB\xBF[language]\r\ncomPort=1\r\n");
  ASSERT_TRUE(WriteProfileString(f, "language", "comPort", "/dev/pts/7"));
  ASSERT_TRUE(WriteProfileString(f, "language", "LastFile", "a.rdt"));
  EXPECT_EQ(ReadText(f), "\xEF\xBB\xBF[language]\r\ncomPort=/dev/pts/7\r\nLastFile=a.rdt\r\n");
  EXPECT_EQ(ReadProfileString(f, "language", "comPort", ""), "/dev/pts/7");
  EXPECT_EQ(ReadProfileString(f, "language", "LastFile", ""), "a.rdt");
}

// With no lines to follow, a new file gets plain LF endings. Only the file is created, not its
// folder.
TEST(Ini, WriteCreatesAMissingFile) {
  TempDir dir;
  auto f = dir / "new.ini";
  ASSERT_TRUE(WriteProfileString(f, "language", "highunit", "1"));
  EXPECT_EQ(ReadText(f), "[language]\nhighunit=1\n");
  EXPECT_FALSE(WriteProfileString(dir / "no-such-folder" / "x.ini", "a", "b", "c"));
}

}  // namespace
}  // namespace tz
