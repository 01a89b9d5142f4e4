// The digital contacts' block a save writes, kept from save to save: whatever changed between
// two saves, the file holds the block PackContactList makes of the data, byte for byte, and
// the friend marks FriendMarkIndexes finds, as a save that packs every record writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/contact_packing.h"
#include "core/file_image.h"
#include "core/friends.h"
#include "core/lang.h"
#include "core/value_place.h"
#include "files/container.h"
#include "platform/codepage.h"
#include "tests/common/test_support.h"
#include "tests/files/file_test_support.h"

namespace tz {
namespace {

// A digital contact in use with texts of its own length and a number of its own.
void FillKeptContact(Contacts& c, std::size_t slot, const std::string& name) {
  c.Valid = 1;
  c.ID = static_cast<std::int32_t>(slot + 1);
  c.Call_Type = static_cast<std::int16_t>(slot % 3);
  c.Ring = static_cast<std::int16_t>(slot % 2);
  c.Code = static_cast<std::int32_t>(4600000 + slot);
  c.Name.AssignEnded(FromUtf8(name));
  c.City.AssignEnded(FromUtf8(std::string(slot % 15, 'c')));
  c.CallSign.AssignEnded(FromUtf8("BG" + std::to_string(slot % 1000)));
  c.Remarks.AssignEnded(FromUtf8(slot % 7 == 0 ? "" : "remark " + std::to_string(slot)));
  c.MyFriend = slot % 11 == 0 ? 1 : 0;
}

class KeptPacking : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    InitAllData();
    for (std::size_t i = 0; i < 3000; ++i) FillKeptContact(Live().DigitContacts[i], i, "Contact " + std::to_string(i));
    CurrentFile().CurFileName = (dir_ / "kept.rdt").string();
  }

  // Saves the working data and tells whether the file holds, after its 4-byte length, the
  // block PackContactList makes of them and then the friend marks (a 16-bit count, each slot
  // in 24 bits).
  ::testing::AssertionResult SavesAsPacked() {
    if (!SaveCurrentFile()) return ::testing::AssertionFailure() << "not saved";
    PackContactList(Live().DigitContacts.Head());
    const std::span<const std::uint8_t> block = ContactStream().Stored();
    std::vector<std::uint8_t> expected;
    for (int k = 0; k < 4; ++k) expected.push_back(static_cast<std::uint8_t>(block.size() >> (8 * k)));
    expected.insert(expected.end(), block.begin(), block.end());
    const std::vector<std::int32_t> marks = FriendMarkIndexes(Live());
    expected.push_back(static_cast<std::uint8_t>(marks.size()));
    expected.push_back(static_cast<std::uint8_t>(marks.size() >> 8));
    for (const std::int32_t m : marks)
      for (int k = 0; k < 3; ++k) expected.push_back(static_cast<std::uint8_t>(m >> (8 * k)));
    const std::string file = test::ReadText(dir_ / "kept.rdt");
    const auto at = std::search(file.begin(), file.end(), expected.begin(), expected.end(),
                                [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    if (at == file.end()) return ::testing::AssertionFailure() << "the file holds another block";
    return ::testing::AssertionSuccess();
  }

  test::TempDir dir_;
};

TEST_F(KeptPacking, EverySaveWritesTheBlockOfTheDataAsTheyStand) {
  ASSERT_TRUE(SavesAsPacked());
  ASSERT_TRUE(SavesAsPacked());  // nothing changed

  // A name longer and one shorter: the records after each move.
  Live().DigitContacts[10].Name.AssignEnded(FromUtf8("A much longer nm"));
  Live().DigitContacts[2000].Name.AssignEnded(FromUtf8("S"));
  EXPECT_TRUE(SavesAsPacked());
  // Only shorter, at the very first and the last record.
  Live().DigitContacts[0].City.AssignEnded(FromUtf8(""));
  Live().DigitContacts[2999].Remarks.AssignEnded(FromUtf8("r"));
  EXPECT_TRUE(SavesAsPacked());
  // A record out of use, one in use past every record made, another named in Chinese.
  Live().DigitContacts[500].Valid = 0;
  FillKeptContact(Live().DigitContacts[4500], 4500, "Far");
  FillKeptContact(Live().DigitContacts[700], 700, "张三");
  EXPECT_TRUE(SavesAsPacked());
  // Friend marks set and cleared, one on a group call (which the file does not store).
  Live().DigitContacts[3].MyFriend = 1;
  Live().DigitContacts[3].Call_Type = 0;
  Live().DigitContacts[11].MyFriend = 0;
  Live().DigitContacts[13].Call_Type = 1;
  Live().DigitContacts[13].MyFriend = 1;
  EXPECT_TRUE(SavesAsPacked());
  // The same record changed twice between two saves, and the record taken back into use.
  Live().DigitContacts[20].Name.AssignEnded(FromUtf8("First"));
  Live().DigitContacts[20].Name.AssignEnded(FromUtf8("Second, longer"));
  Live().DigitContacts[500].Valid = 1;
  EXPECT_TRUE(SavesAsPacked());
  // More changes than a table's journal holds.
  for (std::size_t i = 100; i < 500; ++i) Live().DigitContacts[i].Remarks.AssignEnded(FromUtf8("r" + std::to_string(i)));
  EXPECT_TRUE(SavesAsPacked());
  // A whole-table change, then one edit after it.
  for (Contacts& c : Live().DigitContacts.MutableHead()) c.Ring = 1;
  EXPECT_TRUE(SavesAsPacked());
  Live().DigitContacts[1].Name.AssignEnded(FromUtf8("After"));
  EXPECT_TRUE(SavesAsPacked());
}

// A radio ID past the 24 bits a packed record keeps refuses the save, named, whether the block
// was packed whole or kept; set back, the next save writes the block of the data as they are.
TEST_F(KeptPacking, ANumberPastItsBitsIsRefusedAsTheWholePackingRefusesIt) {
  ASSERT_TRUE(SavesAsPacked());
  Live().DigitContacts[42].Code = 0x1000000;
  test::TestPrompt().Reset();
  EXPECT_FALSE(SaveCurrentFile());
  const std::string place = GetLangTextWith(99550, {GetLangText(12017), "43", "Code"});
  EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{GetLangText(kFileErrorText) + "\n" + place});
  Live().DigitContacts[42].Code = 4600042;
  EXPECT_TRUE(SavesAsPacked());
}

}  // namespace
}  // namespace tz
