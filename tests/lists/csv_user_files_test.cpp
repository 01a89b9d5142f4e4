// Files a user brings: written by a spreadsheet ("CSV UTF-8", LF or CR line ends), by the
// program under another interface language, or by hand with a decimal comma or a value the
// field cannot hold. Each is taken as it is meant, or refused whole with the line, the
// column and the reason, and a refused list is never applied.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/ctcss.h"
#include "core/default_channel.h"
#include "core/formatters.h"
#include "core/general_settings.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const char* name) { return fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / name; }

std::string Bytes(const char* name) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(Fixture(name), bytes)) << name;
  return bytes;
}

class UserFilesTest : public ListsTest {
 protected:
  // Imports one fixture into list k alone and applies it.
  static bool ImportAndApply(int k, const char* name) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    return ImportFromFile(k, Fixture(name).string()) && ApplyImport();
  }
  // The one message shown, split at its line ends.
  static std::vector<std::string> MessageLines() {
    EXPECT_EQ(Shown().size(), 1u);
    std::vector<std::string> lines;
    if (Shown().empty()) return lines;
    const std::string t = Shown()[0];
    std::size_t start = 0;
    for (std::size_t end; (end = t.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(t.substr(start, end - start));
    lines.push_back(t.substr(start));
    return lines;
  }
  // A refusal: the program's first line, then where and why, naming the words given.
  static void ExpectRefusal(const std::string& first, int k, const fs::path& path,
                            const std::vector<std::string>& words) {
    const std::vector<std::string> lines = MessageLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first + std::to_string(k) + "--" + path.string());
    EXPECT_NE(lines[1].find(ListCaption(k)), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(path.filename().string()), std::string::npos) << lines[1];
    for (const std::string& w : words) EXPECT_NE(lines[1].find(w), std::string::npos) << w << " in " << lines[1];
    EXPECT_FALSE(Flagged(k));
  }
};

// ---- Character codes.

// A two-line channel file on a new codeplug costs what it changes: the digital contacts
// (500,000 slots, in the working data and the file image) stay untouched, and the DMR ID
// list, whose file was not read, holds no temporaries. A refused DMR ID file does not touch
// them either: counting the list's records reads none.
TEST_F(UserFilesTest, TwoChannelsOnANewCodeplugTouchNoLargeTable) {
  ASSERT_TRUE(ImportAndApply(kListChannels, "channels_two_lines_bom.csv"));
  EXPECT_EQ(std::as_const(Live()).Channels[1].Name.Text(), FromUtf8("Simplex"));
  EXPECT_EQ(std::as_const(Live()).DigitContacts.FreshFrom(), 0u);
  EXPECT_EQ(std::as_const(File()).DigitContacts.FreshFrom(), 0u);
  const auto* dmrIds = dynamic_cast<CsvRecordsPart<Contacts>*>(CsvListOf(kListDmrIds));
  ASSERT_NE(dmrIds, nullptr);
  EXPECT_TRUE(dmrIds->Temp().empty());

  // A DMR ID file refused for a line ("31OOOO2", letters O for zeros) leaves them untouched too.
  ASSERT_TRUE(ImportAndApply(kListDmrIds, "dmr_ids_letter_in_radio_id.csv"));
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(std::as_const(Live()).DigitContacts.FreshFrom(), 0u);
  EXPECT_EQ(std::as_const(File()).DigitContacts.FreshFrom(), 0u);
}

TEST_F(UserFilesTest, Utf8FilesAreConvertedToTheDataCodePage) {
  struct Case {
    int codePage;
    const char* file;
    std::string name;  // the first radio ID's name, in the data code page
  };
  const std::vector<Case> cases = {
      {936, "radio_ids_utf8_bom.csv", "M\xA8\xB9ller"},
      {1252, "radio_ids_utf8_bom.csv", "M\xFCller"},
      {1252, "radio_ids_utf8_lf.csv", "M\xFCller"},
      {936, "radio_ids_utf8_chinese.csv", "\xD5\xC5\xCE\xB0"},
  };
  for (const Case& c : cases) {
    SetDataCodePage(c.codePage);
    ASSERT_TRUE(ImportAndApply(kListRadioIds, c.file)) << c.file;
    EXPECT_TRUE(Shown().empty()) << c.file;
    EXPECT_EQ(Live().SelfCode[0].Name.Text(), CpBytes(c.name)) << c.file << " " << c.codePage;
    EXPECT_EQ(Live().SelfCode[1].Code, c.file == std::string("radio_ids_utf8_chinese.csv") ? 4600002 : 2620002);
  }
}

TEST_F(UserFilesTest, ANameTheDataCodePageCannotHoldIsRefusedWithItsLine) {
  SetDataCodePage(1252);
  const CpText before = Live().SelfCode[0].Name.Text();
  ASSERT_TRUE(ImportAndApply(kListRadioIds, "radio_ids_utf8_chinese.csv"));
  ExpectRefusal("ImportFromFileErrorr---", kListRadioIds, Fixture("radio_ids_utf8_chinese.csv"),
                {"2", "3", "\xE5\xBC\xA0\xE4\xBC\x9F", "1252"});
  EXPECT_EQ(Live().SelfCode[0].Name.Text(), before);
}

// A GBK contact file whose every name also forms UTF-8 ("小梅" is "С÷" as UTF-8) is read as
// GBK: its UTF-8 reading mixes scripts within a name.
TEST_F(UserFilesTest, AGbkFileThatIsAlsoUtf8IsReadAsGbk) {
  SetDataCodePage(936);
  ASSERT_TRUE(ImportAndApply(kListContacts, "contacts_gbk.csv"));
  EXPECT_TRUE(Shown().empty()) << Shown()[0];
  const auto& contacts = std::as_const(Live()).Contacts;
  EXPECT_EQ(contacts[0].Name.Text(), CpBytes("\xD0\xA1\xC3\xB7"));
  EXPECT_EQ(contacts[1].Name.Text(), CpBytes("\xCE\xB0\xC6\xBD"));
  EXPECT_EQ(contacts[2].Name.Text(), CpBytes("\xC9\xBD\xCB\xAE"));
  EXPECT_EQ(contacts[1].Call_Type, 1);
  EXPECT_EQ(contacts[2].Code, 4600003);
}

// A file that reads as well either way: the user is shown its first such line both ways and
// chooses; Cancel leaves the list out of the import.
TEST_F(UserFilesTest, AFileThatReadsAsWellEitherWayAsksWhichCodeItIsIn) {
  SetDataCodePage(936);
  const std::string bytes = "No.,Radio ID,Name\r\n1,4600001,Bob\r\n2,4600002,\xD0\xA1\r\n";
  struct Case {
    Answer answer;
    std::string name;  // the second radio ID's name as stored; empty: the list is not applied
  };
  // "С" (Cyrillic) as UTF-8 is 0xA7 0xB3 in GBK.
  for (const Case& c : {Case{Answer::Yes, "\xA7\xB3"}, Case{Answer::No, "\xD0\xA1"}, Case{Answer::Cancel, ""}}) {
    Live().SelfCode[1].Name.Assign("Old"_cp);
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    TestPrompt().Script({c.answer});
    ASSERT_TRUE(ImportFromText(kListRadioIds, bytes, "ids.csv"));
    ASSERT_EQ(TestPrompt().shown.size(), 1u);
    const std::string& q = TestPrompt().shown[0].text;
    EXPECT_EQ(TestPrompt().shown[0].buttons, Buttons::YesNoCancel);
    for (const std::string& w : {ListCaption(kListRadioIds), std::string("ids.csv"), std::string("936"),
                                 std::string("Line 3:"), std::string("2,4600002,\xD0\xA1"),
                                 std::string("2,4600002,\xE5\xB0\x8F")})
      EXPECT_NE(q.find(w), std::string::npos) << w << " in " << q;
    EXPECT_EQ(Flagged(kListRadioIds), !c.name.empty());
    EXPECT_EQ(Import().ListFailed[kListRadioIds], c.name.empty());
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(Live().SelfCode[1].Name.Text(), CpBytes(c.name.empty() ? "Old" : c.name));
  }
}

// A file with a UTF-16 byte-order mark is refused for that reason, either way round.
TEST_F(UserFilesTest, AUtf16FileIsRefusedSayingSo) {
  const auto utf16 = [](std::string_view ascii, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char ch : ascii) {
      if (!little) out.push_back('\0');
      out.push_back(ch);
      if (little) out.push_back('\0');
    }
    return out;
  };
  for (bool little : {true, false}) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(kListRadioIds, utf16("No.,Radio ID,Name\r\n1,2620001,Bob\r\n", little), "ids.csv"));
    ExpectRefusal("ImportFromFileError---", kListRadioIds, "ids.csv", {"UTF-16"});
  }
}

// A file in code page 936 whose last byte begins a character, or whose two-byte character has
// 0x7F as its second byte, is refused naming the byte and its place.
TEST_F(UserFilesTest, ABrokenCharacterOfCodePage936IsRefusedWithItsPlace) {
  SetDataCodePage(936);
  struct Case {
    std::string bytes;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"No.,Radio ID,Name\r\n1,2620001,\xD5\xC5\xCE", {"line 2:", "Byte 0xCE at character 12"}},
      {"No.,Radio ID,Name\r\n1,2620001,A\r\n2,2620002,\xD5\x7F\r\n", {"line 3:", "Byte 0xD5 at character 11"}},
  };
  for (const Case& c : cases) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(kListRadioIds, c.bytes, "ids.csv"));
    ExpectRefusal("ImportFromFileErrorr---", kListRadioIds, "ids.csv", c.words);
  }
}

// Two contacts of one radio ID and call type stop the whole import: the message names the
// list, the file, both file lines, the radio ID and the call type, and says that nothing was
// imported.
TEST_F(UserFilesTest, TwoContactsOfOneRadioIdAndCallTypeStopTheImportSayingWhere) {
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  ASSERT_TRUE(ImportFromText(kListRadioIds, "No.,Radio ID,Name\r\n1,2620001,Ann\r\n", "ids.csv"));
  const std::string contacts =
      "No.,Radio ID,Name,Call Type\r\n1,3100001,Anna,Private Call\r\n2,3100001,Anna G,Group Call\r\n\r\n"
      "3,3100001,Anna B,Private Call\r\n";
  EXPECT_FALSE(ImportFromText(kListContacts, contacts, (fs::path("lists") / "contacts.csv").string()));
  const std::vector<std::string> lines = MessageLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], T(99007));
  for (const std::string& w : {ListCaption(kListContacts), std::string("file contacts.csv"),
                               std::string("lines 2 and 5"), std::string("radio ID 3100001 as Private Call")})
    EXPECT_NE(lines[1].find(w), std::string::npos) << w << " in " << lines[1];
  EXPECT_EQ(lines[2], T(99444));
  EXPECT_TRUE(Import().ConflictStopShown);
}

// ---- Cells that depend on each other.

// The transmit frequency stands before the receive frequency: each channel keeps the
// transmit frequency of its line (simplex, below, above), and its export gives it back.
TEST_F(UserFilesTest, ATransmitFrequencyBeforeItsReceiveFrequency) {
  ASSERT_TRUE(ImportAndApply(kListChannels, "channels_tx_before_rx.csv"));
  EXPECT_TRUE(Shown().empty()) << Shown()[0];
  struct Want {
    std::size_t index;
    double rx;
    std::int16_t dup;
    const char* tx;
  };
  for (const Want& w : {Want{0, 145.525, 0, "145.52500"}, Want{1, 438.5, 2, "430.90000"}, Want{2, 431.325, 1, "439.17500"}}) {
    const ChannelData& ch = std::as_const(Live()).Channels[w.index];
    EXPECT_DOUBLE_EQ(ch.RX_Fre, w.rx) << w.index;
    EXPECT_EQ(ch.Dup, w.dup) << w.index;
    EXPECT_EQ(GetTxFre(ch.RX_Fre, ch.Dup, ch.Offset_Fre), w.tx) << w.index;
  }
  const std::string exported = ListFileBytes(kListChannels);
  for (const char* line : {"\"1\",\"Simplex 2m\",\"145.52500\",\"145.52500\"",
                           "\"2\",\"Repeater DB0XY\",\"438.50000\",\"430.90000\"",
                           "\"3\",\"Split Up\",\"431.32500\",\"439.17500\""})
    EXPECT_NE(exported.find(line), std::string::npos) << line;
}

// ---- Line ends.

TEST_F(UserFilesTest, DmrIdListsWithLfOrCrLineEnds) {
  for (const char* file : {"dmr_ids_lf.csv", "dmr_ids_cr.csv"}) {
    Live().DigitContacts.Fill(Contacts{});
    ASSERT_TRUE(ImportAndApply(kListDmrIds, file)) << file;
    EXPECT_TRUE(Shown().empty()) << file;
    const auto& t = Live().DigitContacts;
    EXPECT_EQ(t[0].Code, 3100001) << file;
    EXPECT_EQ(t[0].Name.Text(), "Ann"_cp);
    EXPECT_EQ(t[1].Code, 3100002) << file;
    EXPECT_EQ(t[1].City.Text(), "Denver"_cp);
    EXPECT_EQ(t[2].Valid, 0);
  }
}

TEST_F(UserFilesTest, ACellOfSeveralLinesStaysOneCell) {
  // A spreadsheet on Linux: LF line ends, a text of two lines in quotes.
  const std::string file = "No.,Message Text\n1,\"Back at 5\nCall me\"\n2,Done\n";
  ASSERT_TRUE(ImportFromText(kListSms, file, "sms.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().PreSMS[0].Context.Text(), "Back at 5\nCall me"_cp);
  EXPECT_EQ(Live().PreSMS[1].Context.Text(), "Done"_cp);
}

// ---- Width and size.

TEST_F(UserFilesTest, ARowOfThreeHundredCellsRefusesTheListWithItsLine) {
  const CpText before = Live().Channels[0].Name.Text();
  std::string wide = "2,Wide,438.5";
  for (int i = 3; i < 300; ++i) wide += ",";
  const std::string file = "No.,Channel Name,Receive Frequency\r\n1,One,439.1\r\n" + wide + "\r\n3,Three,440.1\r\n";
  ASSERT_TRUE(ImportFromText(kListChannels, file, "wide.csv"));
  ExpectRefusal("ImportFromFileErrorr---", kListChannels, "wide.csv", {"3", "300"});
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().Channels[0].Name.Text(), before);
}

TEST_F(UserFilesTest, AFileLargerThanItsListCanHoldIsRefusedUnread) {
  TempDir dir;
  const fs::path big = dir / "aprs.csv";
  {
    // A sparse file: its size is all that is looked at.
    std::FILE* f = std::fopen(big.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, static_cast<long>(ListFileByteLimit(kListAprs)), SEEK_SET);
    std::fputc('x', f);
    std::fclose(f);
  }
  ASSERT_TRUE(ImportFromFile(kListAprs, big.string()));
  ExpectRefusal("ImportFromFileError---", kListAprs, big, {std::to_string(ListFileByteLimit(kListAprs) + 1)});
}

TEST_F(UserFilesTest, AnEmptyFileSaysSo) {
  ASSERT_TRUE(ImportAndApply(kListRadioIds, "empty.csv"));
  ExpectRefusal("ImportFromFileError---", kListRadioIds, Fixture("empty.csv"), {GetLangText(99402)});
  // Blank lines only are as empty.
  StartImport();
  TestPrompt().Reset();
  ASSERT_TRUE(ImportFromText(kListRadioIds, "\r\n\r\n", "blank.csv"));
  ExpectRefusal("ImportFromFileError---", kListRadioIds, "blank.csv", {GetLangText(99402)});
}

TEST_F(UserFilesTest, MoreRecordsThanTheListHoldsRefuseIt) {
  std::string file = "No.,Radio ID,Name\r\n";
  for (int i = 1; i <= 250; ++i) file += "," + std::to_string(1000 + i) + ",N" + std::to_string(i) + "\r\n";
  // Rows of empty cells after the last record (a spreadsheet's) are no records.
  ASSERT_TRUE(ImportFromText(kListRadioIds, file + ",,\r\n,,\r\n", "ids.csv"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Flagged(kListRadioIds));
  StartImport();
  ASSERT_TRUE(ImportFromText(kListRadioIds, file + ",1251,N251\r\n", "ids.csv"));
  ExpectRefusal("ImportFromFileErrorr---", kListRadioIds, "ids.csv", {"252", "250"});
}

// ---- Lists numbered by their lines.

// The AM channels have no record-number column and their file has a line per channel in
// use, so they close up: a line that gives no channel (no frequency, a row of empty cells,
// a number alone) takes no place and leaves nothing behind, and the file written back reads
// back as itself.
TEST_F(UserFilesTest, AmChannelsCloseUpOverLinesWithoutAFrequency) {
  for (AmChannelData& a : Live().AmChannels) a.Valid = 0;
  ASSERT_TRUE(ImportAndApply(kListAmChannels, "am_channels_blank_frequency.csv"));
  EXPECT_TRUE(Shown().empty());
  const auto& am = std::as_const(Live().AmChannels);
  EXPECT_EQ(am[0].Valid, 1);
  EXPECT_EQ(am[0].RxFre, 118.1);
  // Nothing of the line without a frequency before it: neither its scan nor its name.
  EXPECT_EQ(am[0].Scan, 0);
  EXPECT_TRUE(am[0].Name == decltype(am[0].Name){});
  EXPECT_EQ(am[1].RxFre, 121.5);
  EXPECT_EQ(am[1].Name.Text(), "Guard"_cp);
  EXPECT_EQ(am[2].RxFre, 124.375);
  EXPECT_EQ(am[2].Scan, 1);
  EXPECT_EQ(am[2].Name.Text(), "Approach"_cp);
  for (std::size_t i = 3; i < kAmChannelCount - 1; ++i) EXPECT_EQ(am[i].Valid, 0) << i;

  // A name never assigned is an empty cell: a cell never holds a NUL byte.
  const std::string exported = ListFileBytes(kListAmChannels);
  EXPECT_EQ(exported, std::string("\"No.\",\"Receive Frequency\",\"Scan\",\"Channel Name\"\r\n"
                                  "\"1\",\"118.1000\",\"0\",\"\"\r\n"
                                  "\"2\",\"121.5000\",\"0\",\"Guard           \"\r\n"
                                  "\"3\",\"124.3750\",\"1\",\"Approach        \"\r\n"));
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromText(kListAmChannels, exported, "am.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(ListFileBytes(kListAmChannels), exported);
}

TEST_F(UserFilesTest, OnlyTheChannelsOfAFileCountTowardsTheHundredAmChannels) {
  std::string file = "No.,Receive Frequency,Scan,Channel Name\r\n,,0,Unused\r\n";
  // Frequencies written with a point whatever the locale: 118.1 to 128.0.
  for (int i = 1; i <= 100; ++i)
    file += std::to_string(i) + "," + std::to_string(118 + i / 10) + "." + std::to_string(i % 10) + ",0,A" +
            std::to_string(i) + "\r\n";
  ASSERT_TRUE(ImportFromText(kListAmChannels, file + ",,,\r\n", "am.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Live().AmChannels[0].Name.Text(), "A1"_cp);
  EXPECT_EQ(Live().AmChannels[99].Name.Text(), "A100"_cp);
  // A hundred and first channel is still too many.
  StartImport();
  ASSERT_TRUE(ImportFromText(kListAmChannels, file + "101,128.2,0,A101\r\n", "am.csv"));
  ExpectRefusal("ImportFromFileErrorr---", kListAmChannels, "am.csv", {"103", "100"});
}

// The lists numbered by their lines that write every position keep a row of empty cells
// in its place.
TEST_F(UserFilesTest, ZoneBarsKeepTheirPlaceForARowOfEmptyCells) {
  const auto t = [](std::int32_t k) { return GetLangText(k); };
  const std::string header = t(22000) + "," + t(22001) + "," + t(22002) + "," + t(22005) + "," + t(22006) + "," +
                             t(22009) + "," + t(22003) + "," + t(22003) + "1," + t(22007) + "," + t(22007) + "1," +
                             t(22010) + "(" + t(299998) + ")";
  ASSERT_TRUE(ImportFromText(kListZoneBars, header + "\r\n1,4,0,0,0,0,0,0,0,0,0\r\n,,,,,,,,,,\r\n1,6,0,0,0,0,0,0,0,0,0\r\n",
                             "bars.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Live().ZoneBars[0].ZoneIndex, 4);
  EXPECT_EQ(Live().ZoneBars[1].Enable, 0);
  EXPECT_EQ(Live().ZoneBars[2].ZoneIndex, 6);
}

// ---- Headers.

TEST_F(UserFilesTest, AGermanExportReadsInItsOwnWordsUnderEnglish) {
  ASSERT_TRUE(ImportAndApply(kListChannels, "channels_german.csv"));
  EXPECT_TRUE(Shown().empty());
  const ChannelData& a = Live().Channels[0];
  EXPECT_EQ(a.Name.Text(), "Relais Nord"_cp);
  EXPECT_DOUBLE_EQ(a.RX_Fre, 438.5);
  EXPECT_EQ(a.Power, 2);  // "Hoch"
  EXPECT_EQ(a.WN, 1);     // "Breit"
  EXPECT_EQ(a.Dec_Type, 1);
  const ChannelData& b = Live().Channels[1];
  EXPECT_EQ(b.Name.Text(), "DMR Lokal"_cp);
  EXPECT_EQ(b.Power, 0);     // "Niedrig"
  EXPECT_EQ(b.Dec_Type, 0);  // "Aus"
  EXPECT_EQ(b.CC, 3);
  EXPECT_EQ(b.Slot, 1);
  EXPECT_EQ(Live().Channels[2].Valid, 0);
}

TEST_F(UserFilesTest, AFileWithoutAColumnTheListNeedsIsRefusedSayingWhich) {
  struct Case {
    int k;
    std::string file;
    std::int32_t missing;  // the title of the missing column
  };
  const std::vector<Case> cases = {
      {kListChannels, Bytes("channels_without_names.csv"), 20001},
      {kListRadioIds, "No.,Name\r\n1,Base\r\n", 10101},
      {kListContacts, "No.,Radio ID,Call Type\r\n1,91,Group Call\r\n", 10503},
      {kListZones, "No.,Zone Name\r\n1,Home\r\n", 20202},
  };
  for (const Case& c : cases) {
    StartImport();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(c.k, c.file, "f.csv"));
    ExpectRefusal("ImportFromFileError---", c.k, "f.csv", {"\"" + GetLangText(c.missing) + "\""});
  }
}

// ---- Numbers and ranges.

TEST_F(UserFilesTest, ADecimalCommaIsRefusedWithLineColumnAndText) {
  const double before = Live().Channels[0].RX_Fre;
  ASSERT_TRUE(ImportAndApply(kListChannels, "channels_decimal_comma.csv"));
  ExpectRefusal("ImportFromFileErrorr---", kListChannels, Fixture("channels_decimal_comma.csv"),
                {"2", "3", GetLangText(20010), "\"438,50000\""});
  EXPECT_EQ(Live().Channels[0].RX_Fre, before);
}

// A file cut short inside a quoted cell (a download or a copy that stopped) would give its
// last record a cut name or a cut frequency with "Import Complete!": it is refused with the
// line and the column, and the list keeps what it held. A file whose last line is whole
// needs no line end after it.
TEST_F(UserFilesTest, AFileCutInsideAQuotedCellIsRefusedWithItsLineAndColumn) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    int k;
    std::string file;
    std::vector<std::string> words;  // empty: the file is taken
  };
  const std::vector<Case> cases = {
      // Our own export's quoting, with its mark and CR LF, cut in a frequency.
      {kListChannels,
       bom + "\"No.\",\"Channel Name\",\"Receive Frequency\",\"Transmit Frequency\"\r\n"
             "\"1\",\"Alpha\",\"441.12500\",\"446.12500\"\r\n\"2\",\"Beta\",\"145.52",
       {"line 3:", "Column 3 (Receive Frequency)"}},
      // German titles, LF, cut in a name that holds a doubled quote.
      {kListChannels,
       "Nr.,Kanalname,Empfangsfrequenz\n1,Nord,438.5\n2,\"Relais \"\"S\"\"\",439.1\n3,\"S\xC3\xBC" "d",
       {"line 4:", "Column 2 (Kanalname)"}},
      // The header line itself cut.
      {kListRadioIds, "\"No.\",\"Radio ID\",\"Na", {"line 1:", "Column 3 (Na)"}},
      // Whole last lines without a line end are taken.
      {kListChannels, bom + "\"No.\",\"Channel Name\",\"Receive Frequency\"\r\n\"1\",\"Alpha\",\"441.12500\"", {}},
      {kListChannels, "No.,Channel Name,Receive Frequency\n1,\"Al\"\"pha\"\"\",441.125", {}},
  };
  Live().Channels[0].Name.Assign("Relais Nord"_cp);
  Live().Channels[0].RX_Fre = 438.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string before = ListFileBytes(c.k);
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(c.k, c.file, "cut.csv"));
    if (c.words.empty()) {
      EXPECT_TRUE(Shown().empty());
      EXPECT_TRUE(ApplyImport());
      EXPECT_NE(ListFileBytes(c.k), before);
      continue;
    }
    std::vector<std::string> words = c.words;
    const std::string reason = GetLangText(99433);
    words.push_back(reason.substr(reason.find(':')));
    ExpectRefusal("ImportFromFileErrorr---", c.k, "cut.csv", words);
    ApplyImport();
    EXPECT_EQ(ListFileBytes(c.k), before);
  }
}

// Every value is checked against what its field holds; the refusal names the column and
// the value, and the list keeps what it held.
TEST_F(UserFilesTest, ValuesTheFieldCannotHoldAreRefused) {
  struct Case {
    int k;
    std::string header, line;
    std::string column;  // the column named by its number
    std::string value;
  };
  const std::vector<Case> cases = {
      {kListChannels, "No.,Channel Name,Receive Frequency", "1,Low,-438.5", "3", "-438.5"},
      {kListChannels, "No.,Channel Name,Receive Frequency", "1,Khz,438500", "3", "438500"},
      {kListChannels, "No.,Channel Name,Receive Frequency,Color Code", "1,CC,438.5,300", "4", "300"},
      {kListChannels, "No.,Channel Name,Receive Frequency,Time Slot", "1,TS,438.5,3", "4", "3"},
      {kListChannels, "No.,Channel Name,Receive Frequency,CTCSS/DCS Decode", "1,Tone,438.5,88;5", "4", "88;5"},
      {kListRadioIds, "No.,Radio ID,Name", "1,16777216,Big", "2", "16777216"},
      {kListRadioIds, "No.,Radio ID,Name", "1,-5,Neg", "2", "-5"},
      {kListRadioIds, "No.,Radio ID,Name", "1,12a,Typo", "2", "12a"},
      {kListRadioIds, "No.,Radio ID,Name", "0,5,Zero", "1", "0"},
      {kListFmChannels, "No.,Frequency [MHz],Scan", "1,5000,On", "2", "5000"},
      {kListFmChannels, "No.,Frequency [MHz],Scan", "1,\"87,5\",On", "2", "87,5"},
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,-5 MHz", "2", "-5 MHz"},
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,600 kHz", "2", "600 kHz"},
      // An offset is 0 or what the offset window stores, 0.001 to 90 MHz, whatever the file and
      // the radio could hold.
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,90.00001 MHz", "2", "90.00001 MHz"},
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,167.77215 MHz", "2", "167.77215 MHz"},
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,260 MHz", "2", "260 MHz"},
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,90000.01 KHz", "2", "90000.01 KHz"},
      {kListAutoRepOffsets, "No.,Offset Frequency", "1,0.50 KHz", "2", "0.50 KHz"},
  };
  for (const Case& c : cases) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(c.k, c.header + "\r\n" + c.line + "\r\n", "f.csv"));
    ExpectRefusal("ImportFromFileErrorr---", c.k, "f.csv", {"2", c.column, c.value});
  }
  // A contact's radio ID of 0 is refused or taken as the statement of the ID says.
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  ASSERT_TRUE(ImportFromText(kListContacts, "No.,Radio ID,Name,Call Type\r\n1,0,Nobody,Group Call\r\n", "f.csv"));
  const FieldValues* ids = StatedValuesOf(&Contacts::Code);
  if (ids && !ids->Holds(0))
    ExpectRefusal("ImportFromFileErrorr---", kListContacts, "f.csv", {"2", "2", "0"});
  else
    EXPECT_TRUE(Shown().empty() && Flagged(kListContacts)) << testing::PrintToString(Shown());
}

// ---- Files that were taken without a word and are refused now.

// Each file is written as a user's file looks (a mark, CR LF or LF, German titles); the
// refusal names the line, the column and the value (or the column a file needs), and the
// list gives back the very file it gave before.
TEST_F(UserFilesTest, SilentCasesAreRefusedWithLineColumnAndValue) {
  struct Case {
    int k;
    const char* file;
    bool sameName;
    bool whole;  // the file as a whole, not one of its lines
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      // Two lines of one record number: the earlier line was dropped.
      {kListRadioIds, "radio_ids_number_twice.csv", false, false, {"line 4:", "Lines 2 and 4 both give entry number 1."}},
      // Words no choice of the column has: they took the default.
      {kListChannels, "channels_power_ultra.csv", false, false, {"line 3:", "Column 6 (Transmit Power): \"Ultra\""}},
      {kListChannels, "channels_bandwidth_medium.csv", false, false, {"line 2:", "Column 7 (Band Width): \"Medium\""}},
      // A line end in a quoted name: stored inside the name.
      {kListChannels, "channels_name_line_break.csv", false, false,
       {"line 2:", "Column 2 (Channel Name): the name holds a line break"}},
      // No usable transmit frequency: the channels took 0, which their export refused.
      {kListRoamChannels, "roam_channels_no_tx.csv", false, true, {"\"Transmit Frequency\""}},
      // A zone file of the normal mode under the same-name mode: every zone was erased.
      {kListZones, "zones_normal_mode.csv", true, true,
       {"same-name mode off", "\"Zonenmitglieder Empfangsfrequenz\", \"Zonenmitglieder Sendefrequenz\""}},
  };
  Live().Channels[0].Valid = 1;
  Live().Channels[0].Name.Assign("Relais Nord"_cp);
  Live().Channels[0].RX_Fre = 438.5;
  Live().Zones[0].Valid = 1;
  Live().Zones[0].ZoneName.Assign("Stadt"_cp);
  Live().Zones[0].CH_Count = 1;
  Live().Zones[0].CH_Index[0] = 0;
  for (const Case& c : cases) {
    Settings().SameNameMode = c.sameName ? 1 : 0;
    const std::string before = ListFileBytes(c.k);
    ASSERT_TRUE(ImportAndApply(c.k, c.file)) << c.file;
    ExpectRefusal(c.whole ? "ImportFromFileError---" : "ImportFromFileErrorr---", c.k, Fixture(c.file), c.words);
    EXPECT_EQ(ListFileBytes(c.k), before) << c.file;
  }
}

// Values that the import took and only the radio write or the next export refused, and a
// byte the file's code page cannot end: each is refused where it is read, with its line and
// column (or the byte and its place), and the codeplug saves as it did before.
TEST_F(UserFilesTest, WhatTheRadioCannotTakeIsRefusedAtRead) {
  struct Case {
    int codePage;
    int k;
    const char* file;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      // A 5-tone name the radio keeps one byte per character: refused under either page.
      {936, kListTone5Codes, "tone5_two_byte_name.csv",
       {"line 3:", "Column 4 (Name): \"\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D\" holds a character of two bytes"}},
      {1252, kListTone5Codes, "tone5_two_byte_name.csv", {"line 3:", "Column 4 (Name):", "(code page 1252)"}},
      // A channel in use without a receive frequency took the default channel's.
      {936, kListChannels, "channels_empty_receive.csv",
       {"line 3:", "Column 3 (Receive Frequency) is empty; an entry in use needs a value there."}},
      // A NUL inside a name cut it, in the last column as in any other.
      {936, kListRadioIds, "radio_ids_nul_in_name.csv", {"line 3:", "Column 3 (Name): the name holds a line break"}},
      {936, kListRadioIds, "radio_ids_nul_in_first_cell.csv", {"line 3:", "Column 1 (Name): the name holds a line break"}},
      // A lead byte before a comma took the comma into its character.
      {936, kListRadioIds, "radio_ids_936_lone_lead_byte.csv", {"line 3:", "Byte 0xB5 at character 12", "code page 936"}},
  };
  TempDir dir;
  CurrentFile().CurFileName = (dir / "saved.rdt").string();
  for (const Case& c : cases) {
    SetDataCodePage(c.codePage);
    ASSERT_TRUE(SaveCurrentFile()) << c.file;
    const std::string saved = ReadText(dir / "saved.rdt");
    ASSERT_TRUE(ImportAndApply(c.k, c.file)) << c.file;
    ExpectRefusal("ImportFromFileErrorr---", c.k, Fixture(c.file), c.words);
    ASSERT_TRUE(SaveCurrentFile()) << c.file;
    EXPECT_EQ(ReadText(dir / "saved.rdt"), saved) << c.file;
  }
}

// The same values within what the radio takes are taken: a name of single-byte characters,
// the custom tone at both ends of its range, a NUL followed only by a field's padding.
TEST_F(UserFilesTest, ValuesAtTheEdgeOfWhatTheRadioTakesAreTaken) {
  SetDataCodePage(1252);
  const std::string tones = "No.,Code,Tone Time [ms],Name\r\n1,12345,70,M\xC3\xBCller\r\n";
  ASSERT_TRUE(ImportFromText(kListTone5Codes, tones, "tones.csv"));
  SetDataCodePage(936);
  const std::string channels =
      "No.,Channel Name,Receive Frequency,CTCSS/DCS Decode,CTCSS/DCS Encode\r\n"
      "1,Low,438.5,50.0,260.0\r\n";
  ASSERT_TRUE(ImportFromText(kListChannels, channels, "channels.csv"));
  ASSERT_TRUE(ImportFromText(kListRadioIds, std::string("No.,Radio ID,Name\r\n1,2620001,\"Ann\0\0  \",\r\n", 41),
                             "ids.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty()) << Shown()[0];
  SetDataCodePage(1252);
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[0].ToneShow.Text(), CpBytes("M\xFCller"));
  const ChannelData& ch = Live().Channels[0];
  EXPECT_EQ(ch.Dec_CTCSS, kCtcssCount);
  EXPECT_EQ(ch.Enc_CTCSS, kCtcssCount);
  EXPECT_EQ(ch.Define_CTCSS, 2600);  // one field for both directions: the last cell wins
  EXPECT_EQ(Live().SelfCode[0].Name.Text(), "Ann"_cp);
}

// Channel values past the channel editor's limits (a custom tone outside 50.0 to 260.0 Hz, a
// transmit frequency in no band): what the channel may hold is the statement's, so such a
// file is taken as an open takes the same values when the statement holds them, and refused
// at the value's line and column when it does not. A receive frequency outside the bands the
// radio receives on is refused as the editor refuses it, whatever the statement holds.
TEST_F(UserFilesTest, ChannelValuesPastTheEditorsLimitsAreTakenOrRefusedAsTheStatementSays) {
  struct Case {
    std::string file;      // a fixture, or the name of `text`
    std::string text;      // the file's bytes when not a fixture
    std::size_t channel;   // the channel the line gives
    void (*set)(ChannelData&);  // the values the line gives
    std::vector<std::string> words;
    bool outsideBands = false;  // a receive frequency the radio does not receive on
  };
  const std::string toneFile = "No.,Channel Name,Receive Frequency,CTCSS/DCS Decode\r\n1,Low,438.5,";
  const std::vector<Case> cases = {
      {"channels_600_mhz.csv", "", 1,
       [](ChannelData& c) {
         c.RX_Fre = 600;
         c.Dup = 0;
         c.Offset_Fre = 600;
       },
       {"line 3:", "Column 3 (Empfangsfrequenz): 600.00000 lies outside the bands this radio receives on "
                   "(400-480 MHz, 136-174 MHz)."},
       true},
      {"channels_decode_tone_999.csv", "", 1, [](ChannelData& c) { c.Define_CTCSS = 9999; },
       {"line 3:", "Column 4 (CTCSS/DCS Decode): 999.9 is outside"}},
      {"channels_custom_ctcss_999.csv", "", 1, [](ChannelData& c) { c.Define_CTCSS = 9999; },
       {"line 3:", "Column 4 (Custom CTCSS (Hz)): 999.9 is outside"}},
      {"channels_tx_outside_bands.csv", "", 1,
       [](ChannelData& c) {
         c.Dup = 2;
         c.Offset_Fre = 138.5;
       },
       {"line 3:", "Column 1 (Transmit Frequency): 300.00000 is outside"}},
      {"f.csv", toneFile + "49.9\r\n", 0, [](ChannelData& c) { c.Define_CTCSS = 499; }, {"line 2:", "49.9"}},
      {"f.csv", toneFile + "260.1\r\n", 0, [](ChannelData& c) { c.Define_CTCSS = 2601; }, {"line 2:", "260.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.text);
    ChannelData given{};
    c.set(given);
    const ChannelData none{};
    const bool inside =
        !c.outsideBands && ChangedOutside(OwnStatement<ChannelData>(), &none, &given) == ValueError::None;
    const std::string before = ListFileBytes(kListChannels);
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    if (c.text.empty()) {
      ASSERT_TRUE(ImportAndApply(kListChannels, c.file.c_str()));
    } else {
      ASSERT_TRUE(ImportFromText(kListChannels, c.text, c.file));
      if (Flagged(kListChannels)) {
        ASSERT_TRUE(ApplyImport());
      }
    }
    if (!inside) {
      ExpectRefusal("ImportFromFileErrorr---", kListChannels, c.text.empty() ? Fixture(c.file.c_str()) : fs::path(c.file),
                    c.words);
      EXPECT_EQ(ListFileBytes(kListChannels), before);
      continue;
    }
    EXPECT_TRUE(Shown().empty()) << Shown()[0];
    ChannelData held = Live().Channels[c.channel];
    c.set(held);
    EXPECT_EQ(std::memcmp(&held, &std::as_const(Live()).Channels[c.channel], sizeof held), 0);
  }
}

// A receive frequency outside the bands the radio receives on is refused at its line and
// column, naming those bands, and nothing of the file reaches the data: the receive limits of
// the codeplug's band mode for channels and roaming channels, the FM band of the FM setting for
// FM channels, the air band for AM channels. The band ends are taken, and so is 0 (no
// frequency set, as the band mode's third band of 0 to 0 gives it). A transmit frequency keeps
// what the statement holds (a channel or roaming channel sending outside every band).
TEST_F(UserFilesTest, ReceiveFrequenciesOutsideTheBandsAreRefused) {
  struct Case {
    const char* bandText;  // the band mode, "" the new codeplug's (UHF 400-480, VHF 136-174)
    bool fm76;             // the FM band from 76 MHz
    int list;
    std::string cell;
    int refused;  // the column (from 1) refused, 0 taken
    const char* bands = "";
  };
  const std::vector<Case> cases = {
      {"", false, kListChannels, "136", 0},
      {"", false, kListChannels, "174.00000", 0},
      {"", false, kListChannels, "400", 0},
      {"", false, kListChannels, "480", 0},
      {"", false, kListChannels, "0", 0},
      {"", false, kListChannels, "135.99999", 3, "(400-480 MHz, 136-174 MHz)"},
      {"", false, kListChannels, "174.00001", 3},
      {"", false, kListChannels, "300", 3},
      {"", false, kListChannels, "480.00001", 3},
      {"", false, kListChannels, "600", 3},
      {"UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}", false, kListChannels, "435", 0},
      {"UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}", false, kListChannels, "420", 3,
       "(430-440 MHz, 136-174 MHz)"},
      {"UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} MHF{Rx(220 - 225 MHz) Tx(222 - 225 MHz)} "
       "VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
       false, kListChannels, "222.5", 0},
      {"", false, kListRoamChannels, "145", 0},
      {"", false, kListRoamChannels, "300", 2, "(400-480 MHz, 136-174 MHz)"},
      {"", false, kListFmChannels, "87.5", 0},
      {"", false, kListFmChannels, "80", 2, "(87.5-108 MHz)"},
      {"", true, kListFmChannels, "80", 0},
      {"", true, kListFmChannels, "75.9", 2, "(76-108 MHz)"},
      {"", false, kListAmChannels, "108", 0},
      {"", false, kListAmChannels, "145.00001", 2, "(108-145 MHz)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.list) + " " + c.cell + " " + c.bandText);
    ResetModelIdentity();
    ASSERT_TRUE(InitAllData());
    if (*c.bandText) {
      Model().CurBandText = c.bandText;
      ParseModelBands();
    }
    Live().OptionalEx.OptEx(OptExName::FmBandRange) = c.fm76 ? 1 : 0;
    FollowFmBandRange();
    // Each list's first line a record it takes, then the cell under test on the second.
    std::vector<std::string> lines;
    switch (c.list) {
      case kListChannels:
        lines = {Line({T(10000), T(20001), T(20010), T(10002)}), Line({"1", "First", "438.5", "431.1"}),
                 Line({"2", "Second", c.cell, "600"})};
        break;
      case kListRoamChannels:
        lines = {Line({T(11900), T(11901), T(11902), T(11905)}), Line({"1", "431.0", "436.0", "First"}),
                 Line({"2", c.cell, "300", "Second"})};
        break;
      case kListFmChannels:
        lines = {Line({T(11300), T(11301), T(11302)}), Line({"1", "100.1", T(21350)}), Line({"2", c.cell, T(21350)})};
        break;
      default:
        lines = {Line({T(10900), T(10901), T(10902), T(10903)}), Line({"1", "118.0", "1", "First"}),
                 Line({"2", c.cell, "1", "Second"})};
    }
    const std::string before = ListFileBytes(c.list);
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(c.list, UserFile(lines), "bands.csv"));
    if (c.refused > 0) {
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_NE(Shown()[0].find("bands.csv, line 3: Column " + std::to_string(c.refused) + " ("), std::string::npos)
          << Shown()[0];
      EXPECT_NE(Shown()[0].find(" lies outside the bands this radio receives on " + std::string(c.bands)),
                std::string::npos)
          << Shown()[0];
      EXPECT_FALSE(Flagged(c.list));
      ASSERT_TRUE(ApplyImport());
      EXPECT_EQ(ListFileBytes(c.list), before);
      continue;
    }
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    ASSERT_TRUE(ApplyImport());
    const double rx = TryValueOfText(c.cell).value_or(-1);
    switch (c.list) {
      case kListChannels:
        EXPECT_EQ(Live().Channels[1].RX_Fre, rx);
        EXPECT_EQ(GetTxFre(Live().Channels[1].RX_Fre, Live().Channels[1].Dup, Live().Channels[1].Offset_Fre),
                  "600.00000");
        break;
      case kListRoamChannels:
        EXPECT_EQ(Live().RoamChannels[1].RX_Freq, rx);
        EXPECT_EQ(Live().RoamChannels[1].TX_Freq, 300);
        break;
      case kListFmChannels:
        EXPECT_EQ(Live().FmChannels[1].RxFre, rx);
        break;
      default:
        EXPECT_EQ(Live().AmChannels[1].RxFre, rx);
    }
  }
}

// A line that gives no AM channel (a number and empty cells, a name without a frequency)
// takes no place, also after the hundredth channel.
TEST_F(UserFilesTest, LinesThatGiveNoAmChannelTakeNoPlaceAfterTheHundredthEither) {
  ASSERT_TRUE(ImportAndApply(kListAmChannels, "am_channels_full_and_empty_lines.csv"));
  EXPECT_TRUE(Shown().empty()) << Shown()[0];
  const auto& am = std::as_const(Live().AmChannels);
  EXPECT_EQ(am[3].Name.Text(), "Air 4"_cp);
  EXPECT_EQ(am[4].Name.Text(), "Air 5"_cp);  // the line after "5,,,"
  EXPECT_EQ(am[4].Scan, 1);
  EXPECT_EQ(am[99].Name.Text(), "Air 100"_cp);
  for (std::size_t i = 0; i < kAmChannelCount - 1; ++i) EXPECT_EQ(am[i].Valid, 1) << i;
}

// The reasons read as the language files give them, in every language.
TEST_F(UserFilesTest, TheNewReasonsComeFromTheLanguageFiles) {
  for (int lang = 1; lang <= 5; ++lang) {
    SetLanguage(lang);
    for (std::int32_t key = 99426; key <= 99436; ++key) EXPECT_FALSE(GetLangText(key).empty()) << lang << " " << key;
    TestPrompt().Reset();
    ASSERT_TRUE(ImportAndApply(kListRadioIds, "radio_ids_number_twice.csv"));
    ASSERT_EQ(Shown().size(), 1u);
    std::string reason = GetLangText(99428);
    reason = reason.substr(0, reason.find("%1"));
    EXPECT_NE(Shown()[0].find(reason), std::string::npos) << Shown()[0];
  }
}

// A zone file of the same-name mode: under the mode its member frequencies tell channels of
// one name apart; without it the file is refused, saying which mode it belongs to (its
// members would be found by name alone, and both channels would become one member).
TEST_F(UserFilesTest, AZoneFileOfTheSameNameModeIsReadOnlyInThatMode) {
  Live().Channels.Fill(ChannelData{});
  for (std::size_t i : {0u, 1u}) {
    ChannelData& ch = Live().Channels[i];
    ch.Valid = 1;
    ch.Name.Assign("Relais"_cp);
    ch.RX_Fre = i == 0 ? 438.5 : 439.1;
    ch.Dup = 0;
  }
  const std::string file =
      "\xEF\xBB\xBFNr.,Zonenname,Zonenmitglieder,Zonenmitglieder Empfangsfrequenz,Zonenmitglieder Sendefrequenz,"
      "Kanal A,Kanal A Empfangsfrequenz,Kanal A Sendefrequenz\r\n"
      "1,Beide,Relais|Relais,439.10000|438.50000,439.10000|438.50000,Relais,438.50000,438.50000\r\n";
  Settings().SameNameMode = 1;
  ASSERT_TRUE(ImportFromText(kListZones, file, "zones.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty());
  const zones& z = Live().Zones[0];
  ASSERT_EQ(z.CH_Count, 2);
  EXPECT_EQ(z.CH_Index[0], 1);
  EXPECT_EQ(z.CH_Index[1], 0);
  EXPECT_EQ(z.CurWorkCH, 0);

  Settings().SameNameMode = 0;
  const std::string before = ListFileBytes(kListZones);
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromText(kListZones, file, "zones.csv"));
  ASSERT_TRUE(ApplyImport());
  ExpectRefusal("ImportFromFileError---", kListZones, "zones.csv",
                {"same-name mode on", "\"Zonenmitglieder Empfangsfrequenz\", \"Zonenmitglieder Sendefrequenz\""});
  EXPECT_EQ(ListFileBytes(kListZones), before);
}

// A group list file written without the same-name mode finds its members by name under it
// (every list lost every member).
TEST_F(UserFilesTest, AGroupListWithoutMemberIdsFindsItsMembersByNameInTheSameNameMode) {
  Live().Contacts.Fill(Contacts{});
  for (std::size_t i : {0u, 1u}) {
    Contacts& c = Live().Contacts[i];
    c.Valid = 1;
    c.Name.AssignEnded(i == 0 ? "TG 262"_cp : "TG 91"_cp);
    c.Code = i == 0 ? 262 : 91;
    c.Call_Type = 1;
  }
  Settings().SameNameMode = 1;
  ASSERT_TRUE(ImportFromText(kListGroupLists, "No.,Group List Name,Members\r\n1,Deutschland,TG 91|TG 262\r\n", "g.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty());
  const GroupCallS_64& g = Live().GCallList[0];
  EXPECT_EQ(g.Valid, 1);
  ASSERT_EQ(g.G_Count, 2);
  EXPECT_EQ(g.G_Call[0], 1);
  EXPECT_EQ(g.G_Call[1], 0);
}

// The German interface on a system whose data code page (936) holds no "ä": its export is
// UTF-8 with its mark, never "?", and reads back whole under English. A title that names
// no column of the list is named after the import.
TEST_F(UserFilesTest, AGermanExportOnCodePage936ReadsBackUnderEnglish) {
  SetDataCodePage(936);
  Live().Channels.Fill(ChannelData{});
  ChannelData& ch = Live().Channels[0];
  ch = DefaultChannelTemplate().DefaultChannel;
  ch.Valid = 1;
  ch.Name.Assign("Relais Nord"_cp);
  ch.RX_Fre = 438.5;
  ch.Power = 2;
  SetLanguage(4);
  const std::string german = ListFileBytes(kListChannels);
  ASSERT_TRUE(german.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(german.find('?'), std::string::npos);
  EXPECT_NE(german.find("\xC3\xA4"), std::string::npos);  // an "ä" of a German title
  SetLanguage(1);
  // The English export fits the code page: no mark.
  EXPECT_FALSE(ListFileBytes(kListChannels).starts_with("\xEF\xBB\xBF"));
  ch.Power = 0;
  ASSERT_TRUE(ImportFromText(kListChannels, german, "kanaele.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(UnknownColumnsText(), "");
  EXPECT_EQ(Live().Channels[0].Power, 2);
  SetLanguage(4);
  EXPECT_EQ(ListFileBytes(kListChannels), german);
  SetLanguage(1);

  // Two columns the list does not have: taken, and named.
  StartImport();
  ResetImportState();
  const std::string notes = "\xEF\xBB\xBFNr.,Kanalname,Empfangsfrequenz,Notiz,Sendel\xC3\xB6istung\r\n1,Relais S\xC3\xBC" "d,439.1,alt,Hoch\r\n";
  ASSERT_TRUE(ImportFromText(kListChannels, notes, "notiz.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(UnknownColumnsText(),
            GetLangText(99430) + "\r\n" + ListCaption(kListChannels) + ", file notiz.csv: \"Notiz\", \"Sendel\xC3\xB6istung\"");
  EXPECT_EQ(Live().Channels[0].Name.Text(), CpBytes("Relais S\xA8\xB9" "d"));
}

// ---- References.

class ReferencesTest : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    Live().Contacts.Fill(Contacts{});
    SetContact(0, "TG 91", 91);
    SetContact(1, "Local", 9);
    Live().Channels.Fill(ChannelData{});
    for (std::size_t i : {0u, 1u}) {
      ChannelData& ch = Live().Channels[i];
      ch.Valid = 1;
      ch.Name.Assign(i == 0 ? "Rpt"_cp : "Simplex"_cp);
      ch.RX_Fre = 438.5;
      ch.Call_ID = static_cast<std::int32_t>(i);
      ch.ScanList = 255;
    }
    GroupCallS_64& g = Live().GCallList[0];
    g.Valid = 1;
    g.G_Name.Assign("Both"_cp);
    g.G_Count = 2;
    g.G_Call.fill(-1);
    g.G_Call[0] = 0;
    g.G_Call[1] = 1;
    // No digital channel is in use: the alarm's digital channel names none, as an open takes it.
    Live().RadioData.alert_Information.DigiChan = 0;
  }
  static void SetContact(std::size_t i, CpView name, std::int32_t id) {
    Contacts& c = Live().Contacts[i];
    c.Valid = 1;
    c.Name.AssignEnded(name);
    c.Code = id;
    c.Call_Type = 1;
  }
};

// A contact the contact file moves is named where it went; one it replaces (another name and
// radio ID in its place) or leaves out has no counterpart: the channels that named it take the first contact in use and it leaves the
// group list, and each change is listed.
TEST_F(ReferencesTest, AContactTheFileLeavesOutIsListedWhereItWasNamed) {
  Live().Channels[4001] = Live().Channels[0];
  const std::string renamed =
      "No.,Radio ID,Name,Call Type\r\n1,9,Local,Group Call\r\n2,92,TG92 World,Group Call\r\n";
  ASSERT_TRUE(ImportFromText(kListContacts, renamed, "contacts.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(MissingReferencesText(), "");
  const std::string channels = GetLangText(12000) + ", record ", group = GetLangText(12015) + ", record 1, field ";
  // "TG 91" is gone: its channels take the first contact, "Local", where it went.
  EXPECT_EQ(SettledReferenceLines(), (std::vector<std::string>{group + "G_Call[1]: 0 -> -1"}));
  EXPECT_EQ(Live().Channels[0].Call_ID, 0);
  EXPECT_EQ(Live().Channels[1].Call_ID, 0);
  EXPECT_EQ(Live().Channels[4001].Call_ID, 0);
  EXPECT_EQ(Live().GCallList[0].G_Count, 1);
  EXPECT_EQ(Live().GCallList[0].G_Call[0], 0);

  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromText(kListContacts, "No.,Radio ID,Name,Call Type\r\n3,91,TG 91,Group Call\r\n", "contacts.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(MissingReferencesText(), "");
  EXPECT_EQ(SettledReferenceLines(),
            (std::vector<std::string>{group + "G_Call[1]: 0 -> -1", EmptiedLine(GetLangText(12015) + ", record 1", "Both"),
                                      GetLangTextWith(99165, {GetLangText(12000) + ", field Call_ID", "0", "2", "3"})}));
  EXPECT_EQ(Live().Channels[0].Call_ID, 2);
  EXPECT_EQ(Live().Channels[1].Call_ID, 2);
  EXPECT_EQ(Live().Channels[4001].Call_ID, 2);
  EXPECT_EQ(Live().GCallList[0].Valid, 0);
}

// Names in a file that find nothing are listed with the file's line.
TEST_F(ReferencesTest, NamesOfAFileAreListedWithTheirLines) {
  const std::string channels =
      "No.,Channel Name,Receive Frequency,Contact,Scan List\r\n"
      "1,Rpt,438.5,TG 91,None\r\n"
      "\r\n"
      "2,Far,439.5,TG 99,Weekend\r\n";
  ASSERT_TRUE(ImportFromText(kListChannels, channels, "channels.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(MissingReferencesText(), GetLangText(99418) + "\r\n" + GetLangText(29110) + ", line 4, " +
                                         GetLangText(20025) + ": \"TG 99\" not found\r\n" + GetLangText(29110) +
                                         ", line 4, " + GetLangText(20036) + ": \"Weekend\" not found");
  EXPECT_EQ(Live().Channels[1].Call_ID, 0);
  EXPECT_EQ(Live().Channels[1].ScanList, 255);
  // Every name found: nothing to say.
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromText(kListChannels, channels.substr(0, channels.find("\r\n\r\n") + 2), "channels.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(MissingReferencesText(), "");
}

}  // namespace
}  // namespace tz::test
