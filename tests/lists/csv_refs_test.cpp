// An import of one list changes no other list: for every reference of the statement, a
// codeplug in which it names a record of its list takes that list's own export back with
// every reference of every list as it was; a file that leaves the record out of use changes
// that reference alone, as the lists' descriptions say a delete does, and lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/field_refs.h"
#include "core/fields.h"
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
    // What the descriptions say the reference becomes: none, the first record in use, or out of
    // its members (a work or priority channel's zone or scan list keeping F).
    const DescribedRef& parts = Described(row.Id);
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
                             // Alike changes of several records or entries are one line with their count.
                             return l.find(field) != std::string::npos &&
                                    (l.ends_with(change) || l.find(change + " (") != std::string::npos);
                           }),
              lines.end())
        << testing::PrintToString(lines);
  }
}

// The reported case: the program's own contact export imported back into the codeplug it came
// from, whose channels name signalling codes not in use, whose hot keys and quick calls name
// contacts and codes, with a scan list in use without members and zones whose B channel is the
// second: nothing of any other list changes, and nothing is listed.
TEST_F(ReferenceImportTest, TheOwnContactExportChangesNothingElse) {
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  for (const std::int64_t slot : {3, 99, 100, 117, 118, 122}) PutTargetInUse(cp, RefList::Contacts, slot, RefKind::Group);
  for (ChannelData& ch : cp.Channels) ch.DTMFCode = ch.RPGRCODE_2T = ch.RPGRCODE_5T = 0;
  cp.RadioData.DTMFData.DTMFEncInfo[0].Length = 0;
  cp.RadioData.Tone2Data.tone2inf[0].Valid = 0;
  cp.RadioData.Tone5Data.Tone5Info[0].Valid = 0;
  auto& keys = cp.RadioData.OneKeyData.OneKeys;
  const std::int32_t named[] = {4, 100, 101, 118, 119, 123};
  for (std::size_t k = 0; k < std::size(named); ++k) {
    keys[k].CallAttr = 2;
    keys[k].CallList = named[k];
  }
  for (std::size_t q = 0; q < kQuickCallCount; ++q) cp.RadioData.OneKeyData.QiuckCall[q] = QuickCallEntry{3, static_cast<std::int16_t>(100 - q)};
  ScanList& bs5 = cp.ScanLists[4];
  bs5.Valid = 1;
  bs5.Name.AssignEnded("bs5"_cp);
  bs5.CH_Count = 0;
  bs5.CH_Index.fill(-1);
  for (std::size_t z = 0; z < 3; ++z) {
    zones& zone = cp.Zones[z];
    zone.Valid = 1;
    zone.ZoneName.AssignEnded(CpText::OfBytes("Zone " + std::to_string(z + 1)));
    zone.CH_Count = 2;
    zone.CH_Index.fill(-1);
    zone.CH_Index[0] = 0;
    zone.CH_Index[1] = 1;
    zone.CurWorkCH = 0;
    zone.CurWorkCH_Sub = 1;
  }
  ASSERT_FALSE(FirstOutsideReference(cp).has_value());
  const auto before = std::make_unique<Codeplug>(cp);
  ASSERT_TRUE(ImportAlone(kListContacts, ExportLines(kListContacts)));
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  EXPECT_EQ(MissingReferencesText(), "");
  const auto after = AllReferences(Live()), want = AllReferences(*before);
  ASSERT_EQ(after.size(), want.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], want[i]);
  EXPECT_EQ(Live().ScanLists[4].Valid, 1);
  EXPECT_TRUE(std::as_const(Live()).Channels.EqualByCopy(std::as_const(*before).Channels) ||
              std::equal(std::as_const(Live()).Channels.begin(), std::as_const(Live()).Channels.end(),
                         std::as_const(*before).Channels.begin(),
                         [](const ChannelData& a, const ChannelData& b) { return FieldsEqual(a, b); }));
  EXPECT_TRUE(FieldsEqual(std::as_const(Live()).RadioData, std::as_const(*before).RadioData));
  for (std::size_t z = 0; z < kZoneCount; ++z) EXPECT_TRUE(FieldsEqual(std::as_const(Live()).Zones[z], std::as_const(*before).Zones[z])) << z;
}

}  // namespace
}  // namespace tz::test
