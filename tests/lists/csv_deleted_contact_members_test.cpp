// A receive group list's member names a contact of any call type: a file may hold a member
// naming an All Call or Private Call contact beside the Group Call ones. Through an import of
// the contact list alone, such a member follows its contact as a Group Call member does: to
// wherever the file numbers it, and out of the list (listed) when the file deletes it, the list
// leaving use, named, when no member is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class DeletedContactMembers : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ClearRefList(Live(), RefList::Contacts);
    ClearRefList(Live(), RefList::Channels);
    ClearRefList(Live(), RefList::GroupLists);
  }
  // The contacts named, from slot 0, all of call type `callType`; no group list.
  static void ContactsOf(std::int16_t callType, std::initializer_list<const char*> names) {
    ClearRefList(Live(), RefList::Contacts);
    ClearRefList(Live(), RefList::GroupLists);
    std::size_t i = 0;
    for (const char* name : names) {
      PutTargetInUse(Live(), RefList::Contacts, static_cast<std::int64_t>(i), RefKind::Any);
      Contacts& c = Live().Contacts[i];
      c.Name.AssignEnded(FromUtf8(name));
      c.Code = 2620001 + static_cast<std::int32_t>(i);
      c.Call_Type = callType;
      ++i;
    }
  }
  static void Group(std::size_t i, const char* name, const std::vector<std::int32_t>& members) {
    GroupCallS_64& g = Live().GCallList[i];
    g.Valid = 1;
    g.G_Name.AssignEnded(FromUtf8(name));
    g.G_Call.fill(-1);
    g.G_Count = static_cast<std::int16_t>(members.size());
    std::copy(members.begin(), members.end(), g.G_Call.begin());
    SettleEveryReference(Live());  // the alarm's channels, with no channel in use
  }
  // Our own contact export as a user edits it: each line's record number as `numbers` gives
  // it (from the number the export wrote), a line whose number maps to 0 deleted.
  static std::string EditedContactFile(const std::vector<std::pair<int, int>>& numbers) {
    std::vector<std::string> lines = ExportLines(kListContacts);
    std::vector<std::string> out = {lines.front()};
    for (std::size_t l = 1; l < lines.size(); ++l)
      for (const auto& [from, to] : numbers) {
        const std::string start = "\"" + std::to_string(from) + "\",";
        if (!lines[l].starts_with(start)) continue;
        if (to > 0) out.push_back("\"" + std::to_string(to) + "\"," + lines[l].substr(start.size()));
        break;
      }
    return UserFile(out);
  }
  static void ImportContacts(const std::string& file) {
    ImportTextAndApply(kListContacts, file);
    ASSERT_TRUE(Flagged(kListContacts)) << testing::PrintToString(Shown());
  }
};

struct CallType {
  const char* what;
  std::int16_t type;
};
// Private Call, Group Call and All Call, as the contact list stores them.
constexpr CallType kCallTypes[] = {{"Private Call", 0}, {"Group Call", 1}, {"All Call", 2}};

// Contacts 1 "A" and 2 "B" of one call type; "G" = {A}, "H" = {A, B}. The file of B's line
// alone deletes A: A leaves both lists, listed, and "G", left without a member, leaves use and
// is named; our export of the group lists no longer holds it.
TEST_F(DeletedContactMembers, AContactTheImportDeletesLeavesEveryGroupListWhateverItsCallType) {
  for (const CallType& k : kCallTypes) {
    SCOPED_TRACE(k.what);
    ContactsOf(k.type, {"A", "B"});
    Group(0, "G", {0});
    Group(1, "H", {0, 1});
    const auto before = FirstOutsideReference(Live());
    ASSERT_FALSE(before.has_value()) << (before ? TakenValueLine(Live(), *before) : "");
    ImportContacts(EditedContactFile({{1, 0}, {2, 2}}));
    ASSERT_EQ(Live().Contacts[0].Valid, 0);
    ASSERT_EQ(Live().Contacts[1].Name.Text(), "B"_cp);
    const std::string lists = GetLangText(12015);
    // A's member of both lists, told together, then the list left without a member.
    EXPECT_EQ(SettledReferenceLines(), (std::vector<std::string>{GetLangTextWith(99165, {lists + ", field G_Call", "0", "-1", "2"}),
                                                                 EmptiedLine(lists + ", record 1", "G")}));
    EXPECT_EQ(Live().GCallList[0].Valid, 0);
    EXPECT_EQ(Live().GCallList[0].G_Count, 0);
    EXPECT_EQ(Live().GCallList[1].Valid, 1);
    ASSERT_EQ(Live().GCallList[1].G_Count, 1);
    EXPECT_EQ(Live().GCallList[1].G_Call[0], 1);
    const std::vector<std::string> exported = ExportLines(kListGroupLists);
    EXPECT_EQ(std::count_if(exported.begin(), exported.end(), [](const std::string& l) { return l.starts_with("\"1\",\"G\","); }),
              0)
        << testing::PrintToString(exported);
    const auto outside = FirstOutsideReference(Live());
    EXPECT_FALSE(outside.has_value()) << (outside ? TakenValueLine(Live(), *outside) : "");
  }
}

// The same contacts trading numbers in the file: each member follows its contact, whatever its
// call type, and nothing is listed.
TEST_F(DeletedContactMembers, AMemberFollowsItsContactToItsNewNumberWhateverItsCallType) {
  for (const CallType& k : kCallTypes) {
    SCOPED_TRACE(k.what);
    ContactsOf(k.type, {"A", "B", "C"});
    Group(0, "G", {0, 2});
    ImportContacts(EditedContactFile({{1, 2}, {2, 1}, {3, 3}}));
    ASSERT_EQ(Live().Contacts[1].Name.Text(), "A"_cp);
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(Live().GCallList[0].Valid, 1);
    ASSERT_EQ(Live().GCallList[0].G_Count, 2);
    EXPECT_EQ(Live().GCallList[0].G_Call[0], 1);
    EXPECT_EQ(Live().GCallList[0].G_Call[1], 2);
  }
}

}  // namespace
}  // namespace tz::test
