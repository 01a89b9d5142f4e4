// An import of one list changes no other list: for every reference of the statement, a
// codeplug in which it names a record of its list takes that list's own export back with
// every reference of every list as it was; a file that leaves the record out of use changes
// that reference alone, as the Parts say a delete does, and lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/field_refs.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class ReferenceImportTest : public ListsTest {
 protected:
  // The slots a walk names: F the first record in use, S the one referenced. The AM channels
  // close up (their file numbers its lines as they come), so theirs are the first two.
  static std::int64_t F(const RefRow& row) { return row.List == RefList::AmChannels ? 0 : 1; }
  static std::int64_t S(const RefRow& row) { return row.List == RefList::AmChannels ? 1 : 3; }
  static bool WithMembers(const RefRow& row) {
    return row.IsMembers() || row.Id == Ref::ZoneWorkChannelA || row.Id == Ref::ZoneWorkChannelB ||
           row.Id == Ref::ScanPriority1 || row.Id == Ref::ScanPriority2;
  }
  // A codeplug in which the row names record S of a list holding F and S, every other
  // reference as its list's records leave it.
  static void Walk(Codeplug& cp, const RefRow& row, std::int64_t value, std::vector<std::int64_t> members) {
    PutTargets(cp, row, {F(row), S(row)});
    PutReference(cp, row, value, WithMembers(row) ? members : std::vector<std::int64_t>{});
    SettleEveryReference(cp);
  }
  static bool ImportAlone(int k, const std::vector<std::string>& lines) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    return ImportFromText(k, UserFile(lines), "list.csv") && ApplyImport();
  }
};

// The export of a list with the line of record `n` (1-based; the AM channels: the n-th line)
// left out.
std::vector<std::string> WithoutRecord(std::vector<std::string> lines, int k, std::int64_t n) {
  if (k == kListAmChannels) {
    lines.erase(lines.begin() + n);
    return lines;
  }
  const std::string start = "\"" + std::to_string(n) + "\",";
  const auto at = std::find_if(lines.begin() + 1, lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  EXPECT_NE(at, lines.end()) << "record " << n;
  if (at != lines.end()) lines.erase(at);
  return lines;
}

TEST_F(ReferenceImportTest, ItsListsOwnExportChangesNoReference) {
  for (const RefRow& row : ReferenceRows()) {
    const int k = FileListOf(row.List);
    if (k < 0) continue;
    SCOPED_TRACE(RefName(row) + ", list " + std::to_string(k));
    ASSERT_TRUE(InitAllData());
    Walk(Live(), row, row.ValueOf(S(row)), {F(row), S(row)});
    const auto before = AllReferences(Live());
    ASSERT_TRUE(ImportAlone(k, ExportLines(k)));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(MissingReferencesText(), "");
    const auto after = AllReferences(Live());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
  }
}

TEST_F(ReferenceImportTest, AFileThatLeavesTheRecordOutChangesThatReferenceAloneAndListsIt) {
  for (const RefRow& row : ReferenceRows()) {
    const int k = FileListOf(row.List);
    if (k < 0) continue;
    SCOPED_TRACE(RefName(row) + ", list " + std::to_string(k));
    // What the Parts say the reference becomes: none, the first record in use, or out of
    // its members (a work or priority channel's zone or scan list keeping F).
    const RefFromParts& parts = FromParts(row.Id);
    std::int64_t gone = row.ValueOf(S(row));
    switch (parts.Gone) {
      case RefGone::ToNone: gone = parts.None.front(); break;
      case RefGone::ToFirst:
      case RefGone::ToFirstOrKeep: gone = F(row) + parts.Base; break;
      case RefGone::ToFirstMember:
      case RefGone::ToOtherMember: gone = F(row); break;
      case RefGone::Drop: break;
    }
    const auto expected = std::make_unique<Codeplug>();
    ASSERT_TRUE(InitAllData());
    Walk(Live(), row, gone, {F(row)});
    PutTargetOutOfUse(Live(), row.List, S(row));
    *expected = Live();

    ASSERT_TRUE(InitAllData());
    Walk(Live(), row, row.ValueOf(S(row)), {F(row), S(row)});
    ASSERT_TRUE(ImportAlone(k, WithoutRecord(ExportLines(k), k, S(row) + 1)));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(ReferenceValues(Live(), row), ReferenceValues(*expected, row));
    const auto after = AllReferences(Live()), want = AllReferences(*expected);
    ASSERT_EQ(after.size(), want.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], want[i]);
    const std::string field = std::string(row.Field).substr(std::string(row.Field).rfind('.') + 1);
    const std::vector<std::string>& lines = SettledReferenceLines();
    const std::string change = ": " + std::to_string(row.ValueOf(S(row))) + " -> " +
                               (row.IsMembers() ? std::string("-1") : std::to_string(gone));
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) {
                             return l.find(field) != std::string::npos && l.ends_with(change);
                           }),
              lines.end())
        << testing::PrintToString(lines);
  }
}

}  // namespace
}  // namespace tz::test
