// The quick calls, status texts and hot keys: their lines, and the targets found again
// after an import.
#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/run_settings.h"
#include "lists/csv_apply.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class OneTouchTest : public ListsTest {
 protected:
  static OneKeyData& Keys() { return Live().RadioData.OneKeyData; }
  static std::string HotKeyHeader() {
    return Line({T(30330), T(30331), T(30332), T(30333), T(30334), T(30334) + " " + T(20521), T(30335), T(30336)});
  }
  static void SetContact(std::size_t i, const char* name, std::int16_t type, std::int32_t id) {
    Contacts& c = Live().Contacts[i];
    c = Contacts{};
    c.Valid = 1;
    c.Name.AssignEnded(CpBytes(name));
    c.Call_Type = type;
    c.Code = id;
  }
  static void ContactKey(std::size_t k, std::int32_t callList) {
    OneKeyEntry& e = Keys().OneKeys[k];
    e.CallAttr = 2;
    e.CallList = callList;
  }
};

TEST_F(OneTouchTest, EveryQuickCallAndKeyIsWritten) {
  for (auto& q : Keys().QiuckCall) q = QuickCallEntry{};
  Keys().QiuckCall[1] = {3, 7};
  const std::vector<std::string> calls = ExportLines(kListQuickCalls);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1], Line({"1", T(30350), T(30350)}));
  EXPECT_EQ(calls[2], Line({"2", T(30353), "7"}));

  for (auto& k : Keys().OneKeys) k = OneKeyEntry{};
  Keys().OneKeys[0].MenuType = 13;
  Keys().OneKeys[1].MenuType = 14;
  ContactKey(2, 0);
  Keys().OneKeys[2].CallKind = 3;
  SetContact(4, "Desk", 1, 55);
  ContactKey(3, 5);
  std::vector<std::string> keys = ExportLines(kListHotKeys);
  ASSERT_EQ(keys.size(), 25u);
  EXPECT_EQ(keys[0], HotKeyHeader());
  EXPECT_EQ(keys[1], Line({"1", T(30354), T(30382), T(30350), T(30350), "", T(30350), "0"}));
  EXPECT_EQ(keys[2], Line({"2", T(30354), T(30384), T(30350), T(30350), "", T(30350), "0"}));
  EXPECT_EQ(keys[3], Line({"3", T(30354), T(30350), T(30357), T(30350), "", T(30383), "0"}));
  EXPECT_EQ(keys[4], Line({"4", T(30354), T(30350), T(30357), "Desk", T(20551), T(30350), "0"}));
  Settings().SameNameMode = 1;
  keys = ExportLines(kListHotKeys);
  EXPECT_EQ(keys[3], Line({"3", T(30354), T(30350), T(30357), T(30350), "", "-1", T(30383), "0"}));
  EXPECT_EQ(keys[4], Line({"4", T(30354), T(30350), T(30357), "Desk", T(20551), "55", T(30350), "0"}));
}

// A quick call keeps the code number its file gives, a code not in use too (the radio keeps
// the number); a code list that leaves a quick call's code out of use leaves the call
// without one, though the quick calls were not imported.
TEST_F(OneTouchTest, QuickCallsKeepTheirCodesUnlessAnImportLeavesThemUnused) {
  auto& two = Live().RadioData.Tone2Data.tone2inf;
  two[2].Valid = 1;
  ASSERT_TRUE(ImportLines(kListQuickCalls, {Line({T(30310), T(30311), T(30312)}), Line({"1", T(30352), "3"}),
                                            Line({"2", T(30352), "4"}), Line({"3", "", ""})}));
  two[3].Valid = 0;
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Keys().QiuckCall[0].Kind, 2);
  EXPECT_EQ(Keys().QiuckCall[0].Call_ID, 3);
  EXPECT_EQ(Keys().QiuckCall[1].Kind, 2);
  EXPECT_EQ(Keys().QiuckCall[1].Call_ID, 4);
  EXPECT_EQ(Keys().QiuckCall[2].Kind, 0);

  Keys().QiuckCall[3] = {1, 5};
  Live().RadioData.DTMFData.DTMFEncInfo[4].Length = 3;
  ResetImportState();
  ASSERT_TRUE(ImportLines(kListDtmfCodes, {Line({T(20030), T(1602)}), Line({"1", "12"})}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Keys().QiuckCall[3].Kind, 1);
  EXPECT_EQ(Keys().QiuckCall[3].Call_ID, 0);
  EXPECT_EQ(Keys().QiuckCall[1].Call_ID, 4) << "a 2-tone code, which the DTMF list does not name";
  EXPECT_EQ(SettledReferenceLines(),
            std::vector<std::string>{GetLangText(12028) + ", field QiuckCall[4].Call_ID: 5 -> 0"});
}

TEST_F(OneTouchTest, QuickCallTargetsAreFoundByTheirText) {
  struct Case {
    const char* target;
    std::int32_t callList;
  };
  const Case cases[] = {{"QuickCall 2", 2}, {"QuickCall 7", 0}, {"QuickCall x", 0}, {"QuickCall2", 0},
                        {"QuickCall12", 2}, {"quickcall 2", 0}};
  for (const Case& c : cases) {
    ResetImportState();
    ASSERT_TRUE(ImportLines(kListHotKeys, {HotKeyHeader(), Line({"1", T(30355), T(30370), T(30356), c.target, "",
                                                                 T(30358), "4"})}));
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(Keys().OneKeys[0].CallList, c.callList) << c.target;
  }
  const OneKeyEntry& k = Keys().OneKeys[0];
  EXPECT_EQ(k.Kind, 1);
  EXPECT_EQ(k.MenuType, 1);
  EXPECT_EQ(k.CallKind, 1);
  EXPECT_EQ(k.Content_ID, 4);
  // The keys no line fills take their defaults.
  EXPECT_EQ(Keys().OneKeys[13].MenuType, 1);
  EXPECT_EQ(Keys().OneKeys[12].MenuType, 13);
}

// A contact file moves each key to the contact of its name and call type, wherever the file
// numbers it, and to a contact it renames (a name no contact bears, every other cell as it was);
// a key whose contact it leaves out calls none and is listed.
TEST_F(OneTouchTest, AContactImportMovesTheKeysToTheirContactsByName) {
  for (auto& c : Live().Contacts) c.Valid = 0;
  SetContact(0, "Team", 1, 100);
  SetContact(1, "Team", 0, 200);
  SetContact(2, "Gone", 0, 300);
  ContactKey(0, 1);  // Team, group call
  ContactKey(1, 2);  // Team, private call
  ContactKey(2, 3);  // Gone
  Keys().OneKeys[3] = OneKeyEntry{1, 1, 1, 3, 0, 0, -1, -1};  // a quick call that is off
  Keys().QiuckCall[2].Kind = 0;
  ASSERT_TRUE(ImportLines(kListContacts, {Line({T(10500), "Radio ID", "Name", T(10505)}),
                                          Line({"1", "200", "Renamed", T(20550)}), Line({"7", "100", "Team", T(20551)})}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Keys().OneKeys[0].CallList, 7);
  EXPECT_EQ(Keys().OneKeys[1].CallList, 1);
  EXPECT_EQ(Keys().OneKeys[2].CallList, 0);
  EXPECT_EQ(Keys().OneKeys[3].CallList, 3);
  const std::string keys = GetLangText(12028) + ", field OneKeys[";
  EXPECT_EQ(SettledReferenceLines(), (std::vector<std::string>{keys + "3].CallList: 3 -> 0"}));
}

TEST_F(OneTouchTest, StatusTextsAndKeyNames) {
  ASSERT_TRUE(ImportLines(kListStatusTexts,
                          {Line({T(30320), T(30321)}), Line({"2", "On my way"}), Line({"3", ""})}));
  // A hot key is named by its key name or by its number, as the list writes it.
  ASSERT_TRUE(ImportLines(kListHotKeys, {HotKeyHeader(), Line({"5", T(30354)}), Line({"9", T(30354)}),
                                         Line({KeyNameText(7), T(30354)})}));
  ASSERT_TRUE(ApplyImport());
  const auto& s = Keys().StatusInformation;
  EXPECT_EQ(s[1].Valid, 1);
  EXPECT_EQ(s[1].Content.Text(), "On my way"_cp);
  EXPECT_EQ(s[2].Valid, 0);
  EXPECT_EQ(s[2].ID, 3);
  EXPECT_EQ(Keys().OneKeys[4].Kind, 0);
  EXPECT_EQ(Keys().OneKeys[8].Kind, 0);
  EXPECT_EQ(Keys().OneKeys[6].Kind, 0);
  EXPECT_EQ(Keys().OneKeys[0].Kind, 1);
  EXPECT_EQ(Keys().OneKeys[2].Kind, 1);
}

}  // namespace
}  // namespace tz::test
