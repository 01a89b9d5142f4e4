// A user's public DMR ID list, 300,000 persons in GBK (Latin and Chinese names and cities),
// imported, saved and reopened, then imported again from the same list without its Callsign
// column (the public layout: Radio ID, Callsign, Name, City, State, Country, Remarks). The codeplug
// file keeps a digital contact's texts in seven bits, so the Chinese names and cities come back
// as "?" for each character: those lines' names and cities differ from their contacts', and
// still each line names the contact of its radio ID and keeps its call sign. The same in UTF-8.
// The files are written here byte by byte, apart from our writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/record_in_use.h"
#include "files/container.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace dmr_reimport {

// A text in UTF-8 and in GBK.
struct Word {
  const char* Utf8;
  const char* Gbk;
};
const Word kNames[] = {{"王伟", "\xCD\xF5\xCE\xB0"}, {"李芳", "\xC0\xEE\xB7\xBC"}, {"张娜", "\xD5\xC5\xC4\xC8"},
                       {"刘敏", "\xC1\xF5\xC3\xF4"}, {"陈静", "\xB3\xC2\xBE\xB2"}};
const Word kCities[] = {{"北京", "\xB1\xB1\xBE\xA9"}, {"上海", "\xC9\xCF\xBA\xA3"}, {"广州", "\xB9\xE3\xD6\xDD"},
                        {"深圳", "\xC9\xEE\xDB\xDA"}, {"成都", "\xB3\xC9\xB6\xBC"}};
const char* const kLatinNames[] = {"Hans Meier", "Anna Rossi", "John Smith", "Maria Lopez", "Piet de Vries"};
const char* const kLatinCities[] = {"Hamburg", "Milano", "Denver", "Sevilla", "Utrecht"};

constexpr int kPersons = 300000;

// Person i: its radio ID (every 1000th shares the radio ID of the person before it), call sign,
// and a Chinese name and city for every third person, Latin ones for the others.
std::int32_t IdOf(int i) { return 1000000 + (i % 1000 == 999 ? i - 1 : i); }
std::string CallSignOf(int i) { return "BA" + std::to_string(i); }

// The list in the public layout, with or without the Callsign column, CR LF.
std::string PublicFile(bool gbk, bool callSigns) {
  std::string text = callSigns ? "Radio ID,Callsign,Name,City,State,Country,Remarks\r\n"
                               : "Radio ID,Name,City,State,Country,Remarks\r\n";
  text.reserve(static_cast<std::size_t>(kPersons) * 64);
  for (int i = 0; i < kPersons; ++i) {
    const bool chinese = i % 3 == 1;
    const std::size_t k = static_cast<std::size_t>(i) % 5;
    text += std::to_string(IdOf(i));
    if (callSigns) text += "," + CallSignOf(i);
    text += ",";
    text += chinese ? (gbk ? kNames[k].Gbk : kNames[k].Utf8) : kLatinNames[k];
    text += ",";
    text += chinese ? (gbk ? kCities[(k + 2) % 5].Gbk : kCities[(k + 2) % 5].Utf8) : kLatinCities[(k + 1) % 5];
    text += chinese ? ",,China,\r\n" : ",,Europe,\r\n";
  }
  return text;
}

class DmrIdReimportTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    path_ = TestConfigDir() / "dmr_reimport.rdt";
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    ListsTest::TearDown();
  }
  std::filesystem::path path_;
};

TEST_F(DmrIdReimportTest, AListSavedReopenedAndImportedWithoutCallSignsKeepsThem) {
  for (const bool gbk : {true, false}) {
    SCOPED_TRACE(gbk ? "GBK" : "UTF-8");
    ASSERT_TRUE(InitAllData());
    ImportTextAndApply(kListDmrIds, PublicFile(gbk, true));
    ASSERT_TRUE(Flagged(kListDmrIds)) << testing::PrintToString(Shown());
    ASSERT_TRUE(InUse(std::as_const(Live().DigitContacts)[kPersons - 1]));

    CurrentFile().CurFileName = path_.string();
    TestPrompt().Reset();
    ASSERT_TRUE(SaveCurrentFile([](const FileChanges&) { return true; }));
    ASSERT_TRUE(InitAllData());
    CurrentFile().CurFileName = path_.string();
    ASSERT_TRUE(Open_FileData(LoadNotice::Silent));
    // What the file kept of a Chinese name and city.
    const Contacts& second = std::as_const(Live().DigitContacts)[1];
    EXPECT_EQ(ToUtf8(second.Name.Text()), "??");
    EXPECT_EQ(ToUtf8(second.City.Text()), "??");
    EXPECT_EQ(ToUtf8(second.CallSign.Text()), CallSignOf(1));

    ImportTextAndApply(kListDmrIds, PublicFile(gbk, false));
    ASSERT_TRUE(Flagged(kListDmrIds)) << testing::PrintToString(Shown());
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    const auto made = std::as_const(Live().DigitContacts).Head();
    ASSERT_GE(made.size(), static_cast<std::size_t>(kPersons));
    int lost = 0;
    for (int i = 0; i < kPersons; ++i) {
      const Contacts& c = made[static_cast<std::size_t>(i)];
      ASSERT_TRUE(InUse(c)) << "person " << i;
      ASSERT_EQ(c.Code, IdOf(i));
      // A radio ID two persons share is theirs by their other cells.
      if (IdOf(i) != IdOf(i + 1) && (i == 0 || IdOf(i) != IdOf(i - 1)) && ToUtf8(c.CallSign.Text()) != CallSignOf(i))
        ++lost;
    }
    EXPECT_EQ(lost, 0);
    // The names the file gives, not those the codeplug file kept.
    EXPECT_EQ(ToUtf8(made[1].Name.Text()), kNames[1].Utf8);
  }
}

}  // namespace dmr_reimport
}  // namespace tz::test
