/*
 * Exercises the list descriptions against the live codeplug: a list number must lead to a
 * description whose capacity, in-use check and operations fit that list's own table. The tests
 * write records into Live() directly and then ask through the description or helpers such as
 * CountInUse. Removing a record takes two calls in order: EmptyAt clears it and returns its
 * earlier state, then AfterChange uses that state to drop references to it. An operation a list
 * lacks is a null pointer, which its edit rules must respect.
 */
#include "core/list_desc.h"

#include <gtest/gtest.h>

#include "core/record_text.h"
#include "tests/core/services_fixture.h"

namespace tz {
namespace {

class ListDescTest : public test::ServicesTest {};

TEST_F(ListDescTest, EveryStoredNumberDescribesItsOwnKindAndTable) {
  for (int n = 0; n < kListKindCount; ++n) {
    const ListDesc* d = DescribeNumber(n);
    ASSERT_NE(d, nullptr) << n;
    EXPECT_EQ(ListNumber(d->Kind), n);
    const std::int32_t tableSize = VisitList(d->Kind, std::int32_t{0}, [](auto tag) {
      return static_cast<std::int32_t>(ListTable<decltype(tag)::value>(Live()).size());
    });
    EXPECT_EQ(d->Capacity, tableSize) << d->Name;
    // -1 and Capacity lie just outside the table and must answer false, not fail.
    EXPECT_FALSE(d->InUseAt(Live(), -1)) << d->Name;
    EXPECT_FALSE(d->InUseAt(Live(), d->Capacity)) << d->Name;
  }
  EXPECT_EQ(DescribeNumber(-1), nullptr);
  EXPECT_EQ(DescribeNumber(kListKindCount), nullptr);
  EXPECT_EQ(Describe(ListKind::Channels).Capacity, kChannelCount);
  EXPECT_EQ(Describe(ListKind::DigitContacts).Capacity, kDigitContactCount);
  EXPECT_EQ(Describe(ListKind::Blank).Capacity, 0);
}

TEST_F(ListDescTest, RecordsInUseFollowTheirFlagOrTheirEmptyMarker) {
  Codeplug& c = Live();
  // The fixture leaves these tables alone: put them back afterwards.
  const auto codes = c.EMGCodes;
  const auto arc4 = c.Arc4Keys;
  const auto aes = c.EMGCode32;
  c.Zones[3].Valid = 1;
  c.Zones[4].Valid = -1;  // a damaged flag is no record
  c.EMGCodes[0] = {kEmgCodeUnset, kEmgCodeUnset};
  // One set half is enough: a code counts as empty only when both halves are unset.
  c.EMGCodes[1] = {kEmgCodeUnset, 7};
  c.Arc4Keys[0].KeyNum = 0;
  c.Arc4Keys[1].KeyNum = 3;
  c.EMGCode32[0].aes_key_num = 0;
  c.EMGCode32[1].aes_key_num = 32;
  c.AutoRepFreqs[0] = 0;
  // 0.6 must count as in use; a check that cut it to a whole number would see 0.
  c.AutoRepFreqs[1] = 0.6;
  const struct {
    ListKind kind;
    std::int64_t index;
    bool inUse;
  } cases[] = {
      {ListKind::Zones, 3, true},           {ListKind::Zones, 4, false},
      {ListKind::Zones, 5, false},          {ListKind::EncryptionCodes, 0, false},
      {ListKind::EncryptionCodes, 1, true}, {ListKind::Arc4Keys, 0, false},
      {ListKind::Arc4Keys, 1, true},        {ListKind::AesKeys, 0, false},
      {ListKind::AesKeys, 1, true},         {ListKind::AutoRepOffsets, 0, false},
      {ListKind::AutoRepOffsets, 1, true},  {ListKind::ZoneBars, 0, true},
      {ListKind::Blank, 0, false},
  };
  for (const auto& t : cases)
    EXPECT_EQ(ListRecordInUse(t.kind, t.index), t.inUse) << Describe(t.kind).Name << " " << t.index;
  EXPECT_EQ(CountInUse(ListKind::Zones), 1);
  // Offset 1 is the one in use, so a count starting at 1 finds it and one starting at 2 does not.
  EXPECT_EQ(CountInUse(ListKind::AutoRepOffsets, 1, 5), 1);
  EXPECT_EQ(CountInUse(ListKind::AutoRepOffsets, 2, 5), 0);
  EXPECT_EQ(CountInUse(ListKind::Blank), 0);
  // EXPECT failures do not end the test, so these restores run even when a check above fails.
  c.EMGCodes = codes;
  c.Arc4Keys = arc4;
  c.EMGCode32 = aes;
}

TEST_F(ListDescTest, EmptyingThenTheUpkeepClearsTheReferences) {
  Channel(0, "Alpha");
  Channel(1, "Beta");
  zones& z = Zone(0, "Z", {0, 1});
  const ListDesc& d = Describe(ListKind::Channels);
  const RecordBefore before = d.EmptyAt(Live(), 0);
  EXPECT_EQ(before.Valid, 1);
  EXPECT_EQ(Live().Channels[0].Valid, 0);
  // AfterChange takes the record number counted from 1, so index 0 is passed as 1.
  d.AfterChange(1, before);
  EXPECT_EQ(Counted(z.CH_Count, z.CH_Index), (std::vector<std::int16_t>{1}));

  // A roaming channel out of use leaves the roaming zones; one in use stays.
  Live().RoamChannels[2].Valid = 1;
  Cur_RomaZones& rz = Live().RoamZones[0];
  rz.Valid = 1;
  SetMembers(rz.RomaCH_Count, rz.RomaCH_Index, {2});
  const ListDesc& roam = Describe(ListKind::RoamChannels);
  // Channel index 2 still has its flag set, so the upkeep must leave the member in place.
  roam.AfterChange(3, {1, 0});
  EXPECT_EQ(rz.RomaCH_Count, 1);
  // The argument is evaluated first, so the flag is already cleared when AfterChange looks at the
  // channel.
  roam.AfterChange(3, roam.EmptyAt(Live(), 2));
  EXPECT_EQ(rz.RomaCH_Count, 0);

  // Lists whose records carry no flag are never emptied this way.
  EXPECT_EQ(Describe(ListKind::EncryptionCodes).EmptyAt, nullptr);
  EXPECT_EQ(Describe(ListKind::AutoRepOffsets).EmptyAt, nullptr);
}

TEST_F(ListDescTest, EditRulesHaveTheOperationsTheyOffer) {
  for (int n = 0; n < kListKindCount; ++n) {
    const ListDesc& d = *DescribeNumber(n);
    const ListEditRules& r = d.EditRules;
    SCOPED_TRACE(std::string(d.Name));
    if (r.Paste) EXPECT_TRUE(r.TakesPaste);
    // Bit n of the mask stands for list number n, so list 3 tests 1u << 3, or 8; list numbers must
    // stay below the bit width of unsigned.
    if (r.Paste) EXPECT_NE(r.MenuPasteFrom & (1u << n), 0u);
    if (r.Cut || r.Delete) EXPECT_NE(d.EmptyAt, nullptr);
    if (r.Insert) EXPECT_NE(d.ShiftDown, nullptr);
    if (r.SelectAll) EXPECT_TRUE(r.Insert);
    // Checked without a condition: a list shares the clipboard at least with itself.
    EXPECT_NE(d.SharesClipboardWith & (1u << n), 0u);
    // A list whose records move names the upkeep that moves the references with them.
    if (r.ToolBarMove || r.MenuMove) EXPECT_NE(d.SwapRefs, nullptr);
    if (!d.DefaultName.empty()) EXPECT_NE(d.NameAt, nullptr);
  }
}

TEST_F(ListDescTest, RowsOfThePagedListLieOnTheirPage) {
  // Pages count from 0 and hold 20000 rows, rows count from 1: 3 * 20000 + 1 - 1 = 60000. Contacts
  // is not paged, so the page is ignored.
  EXPECT_EQ(RecordIndexOfRow(ListKind::DigitContacts, 1, 3), 60000);
  EXPECT_EQ(RecordIndexOfRow(ListKind::Contacts, 1, 3), 0);
  // The shown number counts from 1 across pages: 24 * 20000 + 20000 = 500000.
  EXPECT_EQ(GridRowNumberText(ListKind::DigitContacts, 20000, 24), "500000");
  EXPECT_EQ(GridHeaderKey(ListNumber(ListKind::DigitContacts), 2), GridHeaderKey(ListNumber(ListKind::Contacts), 2));
}

}  // namespace
}  // namespace tz
