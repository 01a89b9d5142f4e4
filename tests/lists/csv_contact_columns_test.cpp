// A contact's call sign, city, state, country and remarks travel with it through a list file:
// hand-written files as a user has them (UTF-8 with its byte-order mark, or GBK as a Chinese
// system's spreadsheet saves it; CR LF; Chinese names beside Latin ones; the columns in the
// user's order, with or without a record-number column) give every text its own field, and
// the program's own export of them, read into a new codeplug, gives them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "platform/codepage.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

struct Expected {
  std::int32_t Code;
  std::string CallSign, Name, City, State, Country, Remarks;
  std::int16_t CallType;
  std::int16_t Ring;
};

void ExpectContact(const Contacts& c, const Expected& e) {
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.Code, e.Code);
  EXPECT_EQ(ToUtf8(c.CallSign.View()), e.CallSign);
  EXPECT_EQ(ToUtf8(c.Name.View()), e.Name);
  EXPECT_EQ(ToUtf8(c.City.View()), e.City);
  EXPECT_EQ(ToUtf8(c.Prov.View()), e.State);
  EXPECT_EQ(ToUtf8(c.Country.View()), e.Country);
  EXPECT_EQ(ToUtf8(c.Remarks.View()), e.Remarks);
  EXPECT_EQ(c.Call_Type, e.CallType);
  EXPECT_EQ(c.Ring, e.Ring);
}

class ContactColumnsTest : public ListsTest {};

TEST_F(ContactColumnsTest, EveryTextOfAContactFileReachesItsFieldAndComesBackFromTheExport) {
  struct Case {
    const char* file;
    std::vector<Expected> contacts;
  };
  const Case cases[] = {
      {"contacts_every_column_utf8_bom.csv",
       {{4600001, "BG7ABC", "张三", "深圳", "广东", "中国", "老朋友", 0, 0},
        {3100009, "K1ABC", "Bob", "Springfield", "IL", "USA", "club, north", 1, 1}}},
      {"contacts_every_column_gbk.csv",
       {{4600002, "BD4XYZ", "李四", "南京", "江苏", "中国", "备注", 0, 0},
        {3100010, "N0CALL", "Carol", "Denver", "CO", "USA", "net control", 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(InitAllData());
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    const fs::path path = fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / c.file;
    ASSERT_TRUE(ImportFromFile(kListContacts, path.string()));
    ASSERT_TRUE(ApplyImport());
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    for (std::size_t i = 0; i < c.contacts.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectContact(std::as_const(Live()).Contacts[i], c.contacts[i]);
    }

    const std::string exported = ListFileBytes(kListContacts);
    ASSERT_TRUE(InitAllData());
    ImportTextAndApply(kListContacts, exported);
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    for (std::size_t i = 0; i < c.contacts.size(); ++i) {
      SCOPED_TRACE("exported, " + std::to_string(i));
      ExpectContact(std::as_const(Live()).Contacts[i], c.contacts[i]);
    }
  }
}

}  // namespace
}  // namespace tz::test
