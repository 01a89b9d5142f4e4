// Which entries the codeplug file writer stores, and the defaults the reader starts from.
#include "core/friends.h"
#include "files/stream_support.h"

#include "core/defaults.h"
#include "core/file_image.h"
#include "files/field_stream_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tz {
namespace {

// Checks the rules that decide which entries a codeplug file stores and which defaults the reader
// starts from. Group lists are cut, used entries counted and entries off their defaults collected,
// first on small hand-made values and then through a whole save and read. Several tests work on
// the one image that File() returns, and the default fillers write into that image too. So a test
// first sets the fields its result depends on, and takes copies of the image only after the
// fillers have run.
TEST(CompactMemberList, CutsAtTheFirstEmptyMember) {
  struct Case {
    const char* name;
    std::int16_t count;
    std::vector<std::int32_t> members;  // the rest of the 64 are -1 unless fill says otherwise
    std::int32_t fill;
    std::int16_t count_after;
    std::int16_t valid_after;
  };
  // Worked through the first rows: with members 5, -1, 7 and a count of 3, index 1 is empty, so
  // the count becomes 1 and the list stays valid. With -1 in front nothing is left, the count
  // becomes 0 and Valid is cleared. A count of -2 stays -2, yet the list is turned off as well.
  const Case cases[] = {
      {"a gap ends the list", 3, {5, -1, 7}, -1, 1, 1},
      {"an empty first member empties it", 3, {-1, 5, 7}, -1, 0, 0},
      {"a count of 0", 0, {5}, -1, 0, 0},
      {"a negative count is kept", -2, {5}, -1, -2, 0},
      {"a full list", 64, {}, 9, 64, 1},
      // A count beyond the 64 members stops at the end of the member array.
      {"a count above the array", 70, {}, 9, 64, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupCallS_64 g{};
    g.Valid = 1;
    g.G_Count = c.count;
    // Fill first, then lay the listed members over it; the other order would wipe them.
    g.G_Call.fill(c.fill);
    for (std::size_t k = 0; k < c.members.size(); ++k) g.G_Call[k] = c.members[k];
    Compact_MemberList(g);
    EXPECT_EQ(g.G_Count, c.count_after);
    EXPECT_EQ(g.Valid, c.valid_after);
    // The cut changes the count and Valid only: the 7 behind the gap is still in its place.
    for (std::size_t k = 0; k < c.members.size(); ++k) EXPECT_EQ(g.G_Call[k], c.members[k]);
  }
}

TEST(UsedCount, CountsInUseEntries) {
  Codeplug& f = File();
  // Clearing the whole table first makes the result depend on the three entries set below. Valid
  // values of 1 and 2 both count as in use, -1 does not, hence 2.
  for (auto& ch : f.Channels) ch.Valid = 0;
  f.Channels[kVfoA].Valid = 1;
  f.Channels[kVfoB].Valid = 2;
  f.Channels[7].Valid = -1;
  EXPECT_EQ(Get_Used_Count(f.Channels), 2);

  // DTMF entries are counted by their Length instead of a Valid mark.
  for (auto& d : f.RadioData.DTMFData.DTMFEncInfo) d.Length = 0;
  f.RadioData.DTMFData.DTMFEncInfo[15].Length = 3;
  EXPECT_EQ(Get_Used_Count(f.RadioData.DTMFData.DTMFEncInfo), 1);
}

// The save cuts every receive group list of the file image at its first empty member, and the
// stream holds the lists so cut; the stream of another codeplug is written as the cut would
// leave its lists, the codeplug left as it is.
TEST(GroupListCut, TheSaveCutsTheImagesListsAndAnyStreamHoldsThemCut) {
  InitAllData();
  // List 0 has its gap at index 1, so a cut leaves one member; list 1 starts with an empty member,
  // so a cut turns it off.
  const auto lists = [](Codeplug& cp) {
    for (auto& g : cp.GCallList) g.Valid = 0;
    cp.GCallList[0].Valid = 1;
    cp.GCallList[0].G_Count = 3;
    cp.GCallList[0].G_Call.fill(-1);
    cp.GCallList[0].G_Call[0] = 4;
    cp.GCallList[0].G_Call[2] = 6;
    cp.GCallList[1].Valid = 1;
    cp.GCallList[1].G_Count = 2;
    cp.GCallList[1].G_Call.fill(-1);
    cp.GCallList[1].G_Call[1] = 5;
  };
  const auto readBack = [](CodeplugStream& s) {
    auto back = std::make_unique<Codeplug>();
    EXPECT_TRUE(ReadCodeplugStream(s, *back));
    return back;
  };
  lists(File());
  CodeplugStream saved;
  Set_FileData_Ver(saved);
  EXPECT_EQ(File().GCallList[0].G_Count, 1);
  EXPECT_EQ(File().GCallList[1].Valid, 0);
  const auto fromSave = readBack(saved);
  EXPECT_EQ(fromSave->GCallList[0].G_Count, 1);
  EXPECT_EQ(fromSave->GCallList[0].G_Call[0], 4);
  // Member 6 stood behind the gap and was never stored, so the reader leaves -1 there.
  EXPECT_EQ(fromSave->GCallList[0].G_Call[2], -1);
  EXPECT_EQ(fromSave->GCallList[1].Valid, 0);

  // The copy is taken after the save, so it differs from the image only in the lists, which are
  // put back uncut. Equal bytes at the end then show that writing cuts on its own.
  auto other = std::make_unique<Codeplug>(File());
  lists(*other);
  CodeplugStream written;
  WriteCodeplugStream(written, *other);
  EXPECT_EQ(other->GCallList[0].G_Count, 3);
  EXPECT_EQ(other->GCallList[1].Valid, 1);
  EXPECT_EQ(written.FileData, saved.FileData);
}

TEST(ChangedLists, CollectEntriesOffTheirDefaults) {
  RadioData rd{};
  Set_Ver_Default_OneKeys();
  Set_Ver_Default_Tone5Infomation2();
  Set_Ver_Default_EMG_Codes();
  Set_Ver_Default_AutoRepFreqs();
  // The fillers write into File(), so this copy has to come after them.
  rd = File().RadioData;
  // Freshly filled tables hold nothing to store.
  EXPECT_TRUE(Get_Changed_OneKeys(rd).empty());
  EXPECT_TRUE(Get_Changed_Tone5Info2(rd).empty());
  EXPECT_TRUE(Get_Changed_EmgCodes(File().EMGCodes).empty());
  EXPECT_TRUE(Get_Changed_AutoRepFreqs(File().AutoRepFreqs).empty());

  auto& keys = rd.OneKeyData.OneKeys;
  // Defaults differ from key to key: a MenuType of 1 is the default for key 13 but a change for
  // key 12.
  EXPECT_EQ(keys[13].MenuType, 1);
  EXPECT_EQ(keys[12].MenuType, 13);
  keys[12].MenuType = 1;   // key 12's default is 13: stored
  keys[13].MenuType = 14;  // stored
  keys[20].Call_ID_Index = 5;  // not compared
  const auto changed = Get_Changed_OneKeys(rd);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].Index, 12);
  EXPECT_EQ(changed[1].Index, 13);
  EXPECT_EQ(changed[1].Entry.MenuType, 14);

  rd.Tone5Data.Tone5Infomation2[4].ToneShow.AssignEnded("x");
  const auto infos = Get_Changed_Tone5Info2(rd);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].Index, 5);  // information codes are numbered from 1

  Table<emg_codes, kEmgCodeCount> codes;
  codes.Fill({kEmgCodeUnset, kEmgCodeUnset});
  // One half of a pair off its unset value is enough for the pair to be stored.
  codes[3].Code_E = 12;
  const auto pairs = Get_Changed_EmgCodes(codes);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].Index, 3);

  Table<double, kAutoRepFreqCount> offsets;
  // The limit lies at 0.001: 0.0009 and the negative offset are left out, and only index 1 is
  // collected.
  offsets[0] = 0.0009;
  offsets[1] = 0.001;
  offsets[2] = -5;
  const auto freqs = Get_Changed_AutoRepFreqs(offsets);
  ASSERT_EQ(freqs.size(), 1u);
  EXPECT_EQ(freqs[0].Index, 1);
}

TEST(DefaultFillers, SetEveryEntryAndNothingElse) {
  Codeplug& f = File();
  // The last two values, 7 and 8, land in the call and content indexes, which the filler must
  // leave alone.
  for (auto& k : f.RadioData.OneKeyData.OneKeys) k = {9, 9, 9, 9, 9, 9, 7, 8};
  Set_Ver_Default_OneKeys();
  const OneKeyEntry& k23 = f.RadioData.OneKeyData.OneKeys[23];
  EXPECT_TRUE(IsDefaultOneKey(k23, 23));
  EXPECT_EQ(k23.MenuType, 11);
  EXPECT_EQ(k23.Call_ID_Index, 7);
  EXPECT_EQ(k23.Content_Index, 8);

  Tone5Infomation2& info = f.RadioData.Tone5Data.Tone5Infomation2[15];
  info.ToneCount = 3;
  info.Tones.Assign("123");
  info.Reserved[0] = 42;
  Set_Ver_Default_Tone5Infomation2();
  EXPECT_EQ(info.ToneCount, 0);
  // The length is given because the text begins with a 0 byte, which would otherwise end it at
  // once.
  EXPECT_EQ(info.Tones.Raw().Bytes(), std::string_view("\0            ", 13));
  EXPECT_EQ(info.Reserved[0], 42);

  f.EMGCodes[31] = {1, 2};
  Set_Ver_Default_EMG_Codes();
  EXPECT_EQ(f.EMGCodes[31].Code_N, kEmgCodeUnset);
  f.AutoRepFreqs[249] = 5;
  Set_Ver_Default_AutoRepFreqs();
  EXPECT_EQ(f.AutoRepFreqs[249], 0);
}

TEST(FriendCount, CountsPrivateCallsInUseWithAMark) {
  Codeplug& f = File();
  // Clearing the marks alone is enough, since an entry without one is not counted whatever else it
  // holds.
  for (auto& c : f.DigitContacts) c.MyFriend = 0;
  auto mark = [&](int i, std::int16_t valid, std::int16_t type) {
    f.DigitContacts[i].Valid = valid;
    f.DigitContacts[i].Call_Type = type;
    f.DigitContacts[i].MyFriend = 1;
  };
  mark(0, 1, 0);
  mark(1, 1, 1);  // group call
  mark(2, 0, 0);  // not in use
  // A slot this far down is reached only if the count runs through the whole table.
  mark(499999, 1, 0);
  EXPECT_EQ(Get_Friend_Count(), 2);
}

}  // namespace
}  // namespace tz
