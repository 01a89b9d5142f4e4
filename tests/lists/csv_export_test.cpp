// The writers: one list, the export-all with its list file, and lists written and read back.
#include "lists/csv_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/file_failure.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/list_numbers.h"
#include "platform/files.h"
#include "tests/common/child_process.h"
#include "tests/core/lang_fixture.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace {

class ExportTest : public ListsTest {
 protected:
  static void SetId(std::size_t i, std::int32_t code, std::string_view name) {
    SelfCodeData& r = Live().SelfCode[i];
    r.Valid = 1;
    r.Code = code;
    r.Name.Assign(FromUtf8(name));
  }
  static std::vector<std::string> FileLines(const std::filesystem::path& p) {
    std::vector<std::string> lines;
    const std::string text = ReadText(p);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
  }
};

TEST_F(ExportTest, WritesUsedRecordsUnderTheirNumbers) {
  for (SelfCodeData& r : Live().SelfCode) r.Valid = 0;
  SetId(0, 11, "One");
  SetId(2, 33, "Three");
  SetId(6, 77, "Seven");
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListRadioIds, (dir / "ids.csv").string()));
  EXPECT_EQ(
      FileLines(dir / "ids.csv"),
      (std::vector<std::string>{Line({GetLangText(10100), GetLangText(10101), GetLangText(10103)}),
                                Line({"1", "11", "One"}), Line({"3", "33", "Three"}), Line({"7", "77", "Seven"})}));

  for (SelfCodeData& r : Live().SelfCode) r.Valid = 0;
  ASSERT_TRUE(ExportToFile(kListRadioIds, (dir / "empty.csv").string()));
  EXPECT_EQ(FileLines(dir / "empty.csv").size(), 1u);
}

TEST_F(ExportTest, RoundTripKeepsCommasQuotesAndDoubleByteNames) {
  for (SelfCodeData& r : Live().SelfCode) r.Valid = 0;
  SetId(0, 1001, "Smith, John");
  SetId(4, 1005, "ab\"c");
  SetId(9, 1010, "\xE4\xB8\xAD\xE6\x96\x87");  // two Chinese characters
  const auto before = Live().SelfCode;
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListRadioIds, (dir / "ids.csv").string()));
  for (SelfCodeData& r : Live().SelfCode) r = SelfCodeData{};
  ASSERT_TRUE(ImportFromFile(kListRadioIds, (dir / "ids.csv").string()));
  ASSERT_TRUE(ApplyImport());
  for (std::size_t i : {0u, 4u, 9u}) {
    EXPECT_EQ(Live().SelfCode[i].Code, before[i].Code);
    EXPECT_EQ(Live().SelfCode[i].Name.Text(), before[i].Name.Text());
  }
  EXPECT_EQ(Live().SelfCode[1].Valid, 0);
}

// The contact list writes every column its import reads, whichever columns the main window
// shows (its feature switches): a contact's call sign, city, state, country and remarks leave
// with it. The DMR ID list writes the same ten.
TEST_F(ExportTest, ContactColumnsAreAllWrittenWhateverTheFeatureSwitches) {
  Contacts& c = Live().Contacts[0];
  c = Contacts{};
  c.Valid = 1;
  c.Code = 5;
  c.Call_Type = 1;
  c.Name.AssignEnded("Team");
  c.CallSign.AssignEnded("K1ABC");
  c.City.AssignEnded("Town");
  c.Prov.AssignEnded("MA");
  c.Country.AssignEnded("US");
  c.Remarks.AssignEnded("club");
  c.Ring = 2;
  c.MyFriend = 1;
  const std::string header = Line({GetLangText(10500), "Radio ID", "Callsign", "Name", "City", "State", "Country",
                                   "Remarks", GetLangText(10505), GetLangText(10502)});
  for (const int switches : {0, 1}) {
    SCOPED_TRACE(switches);
    for (std::size_t b = 0; b < 5; ++b) ExtendedFlags()[b] = static_cast<std::uint8_t>(switches);
    EXPECT_EQ(HeaderLine(kListContacts), header);
    std::string line;
    ASSERT_TRUE(CsvListOf(kListContacts)->RecordLine(1, line));
    EXPECT_EQ(line, Line({"1", "5", "K1ABC", "Team", "Town", "MA", "US", "club", GetLangText(20551),
                          GetLangText(20558)}));
    EXPECT_EQ(HeaderLine(kListDmrIds), header);
  }
}

TEST_F(ExportTest, DmrIdListRoundTrip) {
  for (std::size_t i : {0u, 499999u}) {
    Contacts& c = Live().DigitContacts[i];
    c = Contacts{};
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(3000000 + i);
    c.Name.AssignEnded(CpBytes("N" + std::to_string(i)));
    c.CallSign.AssignEnded("CS");
    c.Remarks.AssignEnded("R");
    c.Ring = 1;
  }
  const auto before = Live().DigitContacts;
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListDmrIds, (dir / "dmr.csv").string()));
  Live().DigitContacts.Fill(Contacts{});
  ASSERT_TRUE(ImportFromFile(kListDmrIds, (dir / "dmr.csv").string()));
  ASSERT_TRUE(ApplyImport());
  for (std::size_t i : {0u, 499999u}) {
    const Contacts& a = Live().DigitContacts[i];
    EXPECT_EQ(a.Code, before[i].Code);
    EXPECT_EQ(a.Name.Text(), before[i].Name.Text());
    EXPECT_EQ(a.CallSign.Text(), "CS"_cp);
    EXPECT_EQ(a.Remarks.Text(), "R"_cp);
    EXPECT_EQ(a.Ring, 1);
  }
}

// An export reads the slots no record reached as their fresh start without making them: the DMR
// ID list of two persons and the contact list of one give their lines, and the tables of half a
// million and ten thousand records hold no more made slots than before, so that no later copy of
// the codeplug (a save, an import) costs the whole table.
TEST_F(ExportTest, AnExportMakesNoSlotOfATable) {
  for (std::size_t i : {0u, 2u}) {
    Contacts& c = Live().DigitContacts[i];
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(3100000 + i);
    c.Name.AssignEnded(CpBytes("P" + std::to_string(i)));
  }
  Contacts& contact = Live().Contacts[1];
  contact.Valid = 1;
  contact.Code = 91;
  contact.Name.AssignEnded(CpBytes("Group 91"));
  const std::size_t digitalMade = std::as_const(Live()).DigitContacts.FreshFrom();
  const std::size_t contactsMade = std::as_const(Live()).Contacts.FreshFrom();
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListDmrIds, (dir / "dmr.csv").string()));
  ASSERT_TRUE(ExportToFile(kListContacts, (dir / "contacts.csv").string()));
  const std::vector<std::string> dmr = FileLines(dir / "dmr.csv");
  ASSERT_EQ(dmr.size(), 3u);
  EXPECT_NE(dmr[1].find("3100000"), std::string::npos) << dmr[1];
  EXPECT_NE(dmr[2].find("3100002"), std::string::npos) << dmr[2];
  const std::vector<std::string> contacts = FileLines(dir / "contacts.csv");
  EXPECT_EQ(std::count_if(contacts.begin(), contacts.end(),
                          [](const std::string& l) { return l.find("Group 91") != std::string::npos; }),
            1);
  EXPECT_EQ(std::as_const(Live()).DigitContacts.FreshFrom(), digitalMade);
  EXPECT_EQ(std::as_const(Live()).Contacts.FreshFrom(), contactsMade);
}

// A file written under one interface language imports under another: its header is
// matched with the titles of the language it was written in.
TEST_F(ExportTest, AHeaderOfAnotherLanguageIsReadInItsOwnWords) {
  SetId(0, 11, "One");
  Contacts& c = Live().DigitContacts[0];
  c.Valid = 1;
  c.Code = 3100001;
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListRadioIds, (dir / "ids.csv").string()));
  ASSERT_TRUE(ExportToFile(kListDmrIds, (dir / "dmr.csv").string()));
  SetId(0, 99, "Changed");
  SetLanguage(5);
  ASSERT_TRUE(ImportFromFile(kListRadioIds, (dir / "ids.csv").string()));
  ASSERT_TRUE(ImportFromFile(kListDmrIds, (dir / "dmr.csv").string()));
  SetLanguage(1);
  EXPECT_TRUE(Flagged(kListRadioIds));
  EXPECT_TRUE(Flagged(kListDmrIds));
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().SelfCode[0].Code, 11);
  EXPECT_EQ(Live().SelfCode[0].Name.Text(), "One"_cp);
}

// Names in the data code page whose bytes also form UTF-8. Where the UTF-8 reading looks as
// written ("發射騻率Call", Chinese and then a Latin word) nothing in the bytes tells the
// file from a UTF-8 one, and the export came back with other names. Each export comes back
// with the same names and nothing asked or said; a reader of the code page that maps the
// header by title reads the lines it always read; and a spreadsheet's save of it, in the
// code page it was opened in or as UTF-8 with its mark, comes back too.
TEST_F(ExportTest, NamesWhoseBytesAlsoFormUtf8ComeBackAsTheyWere) {
  struct Case {
    int codePage;
    std::string name;  // as stored, in the code page
    const char* what;
  };
  const std::vector<Case> cases = {
      // GBK characters outside GB2312, whose bytes are UTF-8 "發射騻率".
      {936, "\xE7\x99\xBC\xE5\xB0\x84\xE9\xA8\xBB\xE7\x8E\x87" "Call", "GBK read as UTF-8 Chinese"},
      {936, "\xD0\x98\xD0\xBC", "GBK read as UTF-8 Cyrillic"},
      {936, "\xD0\xA1\xC3\xB7", "GBK Xiaomei, as UTF-8 two scripts"},
      {1251, "\xD0\x9F\xD1\x80", "1251 read as UTF-8 Russian"},
      {1252, "\xC3\x8A", "1252 read as UTF-8 E circumflex"},
  };
  const std::string titles = Line({T(10100), T(10101), T(10103)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDataCodePage(c.codePage);
    for (SelfCodeData& r : Live().SelfCode) r.Valid = 0;
    SetId(0, 4600001, ToUtf8(CpView::OfBytes(c.name)));
    SetId(1, 4600002, "Bob");
    ASSERT_EQ(Live().SelfCode[0].Name.Text(), CpBytes(c.name));
    const std::string file = ListFileBytes(kListRadioIds);
    const std::string saved = AsSavedBySpreadsheet(file);
    for (const std::string& bytes : {file, std::string(FromUtf8(saved).Bytes()), "\xEF\xBB\xBF" + saved}) {
      for (SelfCodeData& r : Live().SelfCode) r = SelfCodeData{};
      ImportTextAndApply(kListRadioIds, bytes);
      EXPECT_TRUE(Shown().empty()) << Shown().front();
      EXPECT_EQ(UnknownColumnsText(), "");
      EXPECT_EQ(Live().SelfCode[0].Name.Text(), CpBytes(c.name)) << bytes;
      EXPECT_EQ(Live().SelfCode[0].Code, 4600001);
      EXPECT_EQ(Live().SelfCode[1].Name.Text(), "Bob"_cp);
      EXPECT_EQ(ListFileBytes(kListRadioIds), file);
    }

    // Read in the code page, as a peer reads it: the list's lines, and one header cell more
    // that names none of its columns. No reader takes the file for UTF-8.
    EXPECT_FALSE(IsValidUtf8(file));
    const std::string text = ToUtf8(CpView::OfBytes(file));
    const std::size_t headerEnd = text.find("\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_EQ(text.substr(headerEnd + 2),
              Line({"1", "4600001", ToUtf8(CpView::OfBytes(c.name))}) + "\r\n" + Line({"2", "4600002", "Bob"}) + "\r\n");
    EXPECT_TRUE(text.starts_with(titles + ",\"")) << text;
    if (headerEnd < titles.size() + 4) continue;
    const std::string added = text.substr(titles.size() + 1, headerEnd - titles.size() - 1);
    EXPECT_TRUE(added.ends_with("\"") && added.find(',') == std::string::npos) << added;
    for (int lang = 1; lang <= 5; ++lang) {
      SetLanguage(lang);
      for (std::int32_t key : {10100, 10101, 10103}) EXPECT_NE(added, "\"" + T(key) + "\"") << lang;
    }
    SetLanguage(1);
  }
}

// The export stays as peers have always read it wherever its bytes cannot be taken for
// UTF-8: names of GB2312 characters, plain ASCII.
TEST_F(ExportTest, AnExportThatIsNoUtf8HasOnlyTheListsColumns) {
  SetDataCodePage(936);
  for (const std::string name : {"\xD5\xC5\xCE\xB0", "Bob"}) {
    for (SelfCodeData& r : Live().SelfCode) r.Valid = 0;
    SetId(0, 4600001, ToUtf8(CpView::OfBytes(name)));
    EXPECT_EQ(ListFileBytes(kListRadioIds),
              Line({T(10100), T(10101), T(10103)}) + "\r\n" + Line({"1", "4600001", name}) + "\r\n");
  }
}

TEST_F(ExportTest, ExportAllWritesTheListFileAndEveryListBesideIt) {
  TempDir dir;
  ASSERT_TRUE(ExportToFileList((dir / "all.LST").string(), DefaultListFiles()));
  const std::vector<std::string> lines = FileLines(dir / "all.LST");
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "24");
  for (int k = 0; k < kListNoCount; ++k) {
    EXPECT_EQ(lines[static_cast<std::size_t>(k) + 1], std::to_string(k) + ",\"" + DefaultListFileName(k) + "\"");
    EXPECT_TRUE(std::filesystem::exists(dir / DefaultListFileName(k))) << k;
  }
  EXPECT_EQ(DefaultListFileName(kListChannels), GetLangText(29110) + ".CSV");
}

// A list file that cannot be written names the file and the system's reason below the
// list's own words; a list that gives no file has no reason to name.
TEST_F(ExportTest, FailuresNameTheirReasonAndTheOtherListsAreStillWritten) {
  TempDir dir;
  const std::string missing = (dir / "missing" / "ids.csv").string();
  EXPECT_FALSE(ExportToFile(kListRadioIds, missing));
  InjectWriteFailures(1, ENOSPC);
  EXPECT_FALSE(ExportToFile(kListDmrIds, (dir / "full.csv").string()));
  EXPECT_FALSE(ExportToFile(24, (dir / "x.csv").string()));
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "ExportToFileError---1--" + missing + "\r\n" + WriteFailureText(missing, ENOENT),
                         "ExportToFileError---15--" + (dir / "full.csv").string() + "\r\n" +
                             WriteFailureText(dir / "full.csv", ENOSPC),
                         "ExportToFileError---24--" + (dir / "x.csv").string()}));
  EXPECT_FALSE(std::filesystem::exists(dir / "full.csv"));

}

// The list file names its lists by their captions, in the interface language and the data
// code page: in every pairing its names come back as written, so that its import finds the
// files beside it.
TEST_F(ExportTest, TheListFileComesBackWithItsNamesInEveryLanguageAndCodePage) {
  for (int codePage : {936, 1251, 1252}) {
    for (int lang = 1; lang <= 5; ++lang) {
      SCOPED_TRACE(std::to_string(codePage) + " " + std::to_string(lang));
      SetDataCodePage(codePage);
      SetLanguage(lang);
      TempDir dir;
      ASSERT_TRUE(ExportToFileList((dir / "all.LST").string(), DefaultListFiles()));
      std::vector<ListFileEntry> entries;
      bool failed = false;
      ASSERT_TRUE(ReadListFileEntries(ReadText(dir / "all.LST"), entries, failed));
      ASSERT_EQ(entries.size(), static_cast<std::size_t>(kListNoCount));
      for (int k = 0; k < kListNoCount; ++k) {
        EXPECT_EQ(entries[static_cast<std::size_t>(k)].ListNo, k);
        EXPECT_EQ(entries[static_cast<std::size_t>(k)].FileName, DefaultListFileName(k));
        EXPECT_TRUE(std::filesystem::exists(dir / entries[static_cast<std::size_t>(k)].FileName)) << k;
      }
    }
  }
  SetLanguage(1);
}

// The export of every list writes the lists, then the list file naming exactly the lists it
// wrote: a list that fails is said with its file and reason and left out, so that an import
// of the list file never reads a file of the user's that this export did not write. When no
// list is written, a list file of the user's stays as it was.
TEST_F(ExportTest, TheListFileNamesExactlyTheListsWritten) {
  namespace fs = std::filesystem;
  SetId(0, 4401, "First ID");
  const std::string zones = DefaultListFileName(kListZones), channels = DefaultListFileName(kListChannels);
  const auto readOnly = [](const fs::path& f, const std::string& text) {
    WriteText(f, text);
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  };
  std::set<int> every;
  for (int k = 0; k < kListNoCount; ++k) every.insert(k);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> setUp;  // the folder as the user left it
    std::set<int> failing;
    int reason;         // of the lists that fail
    int listFileError;  // 0 when the list file can be written
  };
  const Case cases[] = {
      {"a read-only zone file", [&](const fs::path& f) { readOnly(f / zones, "my zones"); }, {kListZones}, EACCES, 0},
      {"a folder named as the channel file", [&](const fs::path& f) { fs::create_directory(f / channels); },
       {kListChannels}, EISDIR, 0},
      {"every write failing, beside the user's list file",
       [&](const fs::path& f) {
         WriteText(f / "all.LST", "my list file");
         InjectWriteFailures(kListNoCount, EIO);
       },
       every, EIO, 0},
      {"a read-only list file", [&](const fs::path& f) { readOnly(f / "all.LST", "my list file"); }, {}, 0, EACCES},
      {"a read-only list file and zone file",
       [&](const fs::path& f) {
         readOnly(f / "all.LST", "my list file");
         readOnly(f / zones, "my zones");
       },
       {kListZones}, EACCES, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.setUp(dir.path());
    const std::set<int>& failing = c.failing;
    // What the user had: each entry's bytes, a folder as such.
    const auto entry = [&](const std::string& name) {
      const fs::path p = dir / name;
      return fs::is_directory(p) ? std::string("<folder>") : fs::exists(p) ? ReadText(p) : std::string("<none>");
    };
    std::map<std::string, std::string> before;
    for (int k = 0; k < kListNoCount; ++k) before[DefaultListFileName(k)] = entry(DefaultListFileName(k));
    before["all.LST"] = entry("all.LST");
    const fs::path lst = dir / "all.LST";
    TestPrompt().Reset();

    const bool listFile = c.listFileError == 0 && failing.size() < kListNoCount;
    EXPECT_EQ(ExportToFileList(lst.string(), DefaultListFiles()), failing.empty() && listFile);

    std::vector<std::string> named = {std::to_string(kListNoCount - failing.size())};
    std::vector<int> imported;
    for (int k = 0; k < kListNoCount; ++k) {
      const std::string name = DefaultListFileName(k);
      if (failing.count(k)) {
        EXPECT_EQ(entry(name), before[name]) << name;
        continue;
      }
      EXPECT_TRUE(ReadText(dir / name) == ListFileBytes(k)) << name;
      named.push_back(std::to_string(k) + ",\"" + name + "\"");
      imported.push_back(k);
    }
    if (listFile) {
      EXPECT_EQ(FileLines(lst), named);
      // The import of the list file reads the lists written, and only those.
      ASSERT_TRUE(ImportFromFileList(lst.string()));
      std::vector<int> read;
      for (const ListFileEntry& e : Import().ListFiles) read.push_back(e.ListNo);
      EXPECT_EQ(read, imported);
    } else {
      EXPECT_EQ(entry("all.LST"), before["all.LST"]);
    }

    // Every failure said once, in one window: each list's file and reason, and the list file's.
    std::vector<std::string> lines;
    for (int k : failing) {
      const fs::path p = dir / DefaultListFileName(k);
      lines.push_back("ExportToFileError---" + std::to_string(k) + "--" + p.string());
      lines.push_back(WriteFailureText(p, c.reason));
    }
    const std::string listFileFailure = "ExportToFileListError\r\n" + WriteFailureText(lst, c.listFileError);
    if (failing.empty()) {
      EXPECT_EQ(Shown(), listFile ? std::vector<std::string>{} : std::vector<std::string>{listFileFailure});
      continue;
    }
    if (c.listFileError != 0) {
      lines.push_back("ExportToFileListError");
      lines.push_back(WriteFailureText(lst, c.listFileError));
    }
    ASSERT_EQ(TestPrompt().shown.size(), 1u) << ::testing::PrintToString(Shown());
    const ScriptedPrompt::Shown& said = TestPrompt().shown[0];
    EXPECT_TRUE(said.list);
    EXPECT_EQ(said.text, PromptService::JoinedLines(GetLangTextWith(listFile ? 99440 : 99441, {lst.string()}), lines));
    EXPECT_EQ(said.lines, lines);
  }
}

// A disk that fills while the lists are written: the list too large for it is said as a full
// disk and left out of the list file; the others, written before and after it, are named.
TEST_F(ExportTest, AFullDiskLeavesTheListThatDidNotFitOutOfTheListFile) {
  for (std::size_t i = 0; i < 6000; ++i) {
    Contacts& c = Live().DigitContacts[i];
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(2300000 + i);
    c.Name.AssignEnded(CpBytes("Contact " + std::to_string(i)));
  }
  // Room for the other lists, a page or more each, and not for the DMR IDs.
  constexpr std::size_t kDisk = 256 << 10;
  const SmallDisk disk(kDisk);
  if (!disk.Made()) GTEST_SKIP() << "the system gives no process mounts of its own";
  ASSERT_GT(ListFileBytes(kListDmrIds).size(), kDisk);
  const std::filesystem::path lst = disk / "all.LST";
  EXPECT_FALSE(ExportToFileList(lst.string(), DefaultListFiles()));
  const std::filesystem::path dmr = disk / DefaultListFileName(kListDmrIds);
  const std::vector<std::string> lines = {"ExportToFileError---15--" + dmr.string(), WriteFailureText(dmr, ENOSPC)};
  ASSERT_EQ(TestPrompt().shown.size(), 1u) << ::testing::PrintToString(Shown());
  EXPECT_EQ(TestPrompt().shown[0].lines, lines);
  EXPECT_FALSE(std::filesystem::exists(dmr));
  const std::vector<std::string> named = FileLines(lst);
  ASSERT_EQ(named.size(), static_cast<std::size_t>(kListNoCount));
  EXPECT_EQ(named[0], std::to_string(kListNoCount - 1));
  for (int k = 0, line = 1; k < kListNoCount; ++k) {
    if (k == kListDmrIds) continue;
    EXPECT_EQ(named[static_cast<std::size_t>(line++)], std::to_string(k) + ",\"" + DefaultListFileName(k) + "\"");
    EXPECT_TRUE(ReadText(disk / DefaultListFileName(k)) == ListFileBytes(k)) << k;
  }
}

TEST(ListNumbers, LimitsAndCaptions) {
  EXPECT_EQ(ListMaxCount(0), 4002);
  EXPECT_EQ(ListMaxCount(15), 500000);
  EXPECT_EQ(ListMaxCount(19), 1);
  EXPECT_EQ(ListMaxCount(24), -1);
  EXPECT_EQ(ListMaxCount(-1), -1);
  EXPECT_EQ(ListCaptionKey(19), 29129);
  EXPECT_EQ(ListCaptionKey(20), 291100);
  EXPECT_EQ(ListCaptionKey(23), 291103);
}

// The default file names must stay distinct and non-empty in every language.
TEST(ListNumbers, DefaultFileNamesAreDistinctInEveryLanguage) {
  for (int lang = 1; lang <= 5; ++lang) {
    SetLanguage(lang);
    std::set<std::string> names;
    for (int k = 0; k < kListNoCount; ++k) {
      EXPECT_NE(ListCaption(k), "") << lang << " " << k;
      names.insert(DefaultListFileName(k));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kListNoCount)) << LanguageFileName(lang);
  }
  SetLanguage(1);
}

TEST(ListNumbers, DefaultFileNameDropsAmpersandsSlashesAndBlanks) {
  LangFixture lang("[OTHER]\n29110=&Zone / Scan List\n");
  SetLanguage(1);
  EXPECT_EQ(DefaultListFileName(0), "ZoneScanList.CSV");
}

}  // namespace
}  // namespace tz::test
