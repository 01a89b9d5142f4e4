/*
 * These tests check the .dcf export byte by byte. Each one edits the working tables through
 * Live(), writes the file into a temporary folder and reads it back as raw bytes, which At and
 * Text pick apart at fixed offsets. The front part has a fixed size, so it is addressed from the
 * start; whatever follows the records is addressed from the end, because its position moves with
 * the number of records in use. The last two tests check that exporting leaves the file image
 * alone and that a failed export leaves an existing file as it was.
 */
#include "export/dcf_export.h"

#include <cerrno>
#include <sys/stat.h>

#include <cstring>

#include "core/file_image.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "files/container.h"
#include "platform/files.h"
#include "tests/export/export_fixture.h"

namespace tz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets of the file, counted from its layout.
constexpr std::size_t kHeaderSize = 12642;
constexpr std::size_t kCountsAt = kHeaderSize;
// A hundred 4-byte counts take the 400 bytes after the header, so the records start at 13042.
constexpr std::size_t kRecordsAt = kHeaderSize + 400;
constexpr std::size_t kOptionAt = 9698;
constexpr std::size_t kOneKeysAt = 11150 + 1168;
// From the end: the second settings record, APRS, three offsets, four band limits.
constexpr std::size_t kLimitsFromEnd = 106 + 145 + 24 + 32;

// Copies the bytes out, since a field may lie at an unaligned offset. EXPECT_LE records a failure
// but does not stop, hence the second check: a read past the end fails the test and yields zero.
template <class T>
T At(const Bytes& b, std::size_t offset) {
  T v{};
  EXPECT_LE(offset + sizeof(T), b.size());
  if (offset + sizeof(T) <= b.size()) std::memcpy(&v, b.data() + offset, sizeof(T));  // the test machine is little-endian
  return v;
}

// The caller must keep offset + n within the bytes, so tests settle the file's size first where it
// matters.
std::string Text(const Bytes& b, std::size_t offset, std::size_t n) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(offset), b.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

class DcfExport : public ExportTest {
 protected:
  // Nothing in use in any counted table.
  void Empty() { ClearAllTables(Live()); }

  // ASSERT macros return without a value and cannot be used in a function that returns one, so a
  // failure here is recorded and the caller goes on with whatever was read.
  Bytes Export() {
    const auto file = dir_ / "out.dcf";
    EXPECT_TRUE(ExportDcfFile(file));
    Bytes bytes;
    EXPECT_TRUE(ReadWholeFile(file, bytes));
    return bytes;
  }
};

TEST_F(DcfExport, AnEmptyCodeplugGivesTheHeaderTheFixedTablesAndTheContactBlocks) {
  struct Case {
    const char* edition;
    std::size_t size;
    std::uint8_t packed;
  };
  // Only the exact edition name turns the packed form on: with a trailing space it gives the plain
  // size again. The 10 extra bytes are two blocks, each a 4-byte length and one byte.
  for (const Case& c : {Case{"", 16609, 0}, Case{"Soft_English", 16619, 1}, Case{"Soft_English ", 16609, 0}}) {
    SCOPED_TRACE(c.edition);
    // The prompt keeps every message shown, so it is emptied each round for the exact comparison
    // below.
    TestPrompt().Reset();
    Empty();
    Settings().EditionName = c.edition;
    Model().CurBandCode = 2;
    const auto file = dir_ / "empty.dcf";
    WriteText(file, std::string(40000, 'x'));  // a longer file is replaced whole, its permissions kept
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(ExportDcfFile(file));
    EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(kDcfNoticeText), kDcfExportOk}));
    Bytes b;
    ASSERT_TRUE(ReadWholeFile(file, b));
    // Stops here on a wrong size, because the iterator ranges below are not checked.
    ASSERT_EQ(b.size(), c.size);
    EXPECT_EQ(Text(b, 0, 8), "G606HTE ");
    EXPECT_EQ(At<std::int16_t>(b, 8), 2);
    EXPECT_EQ(Text(b, 10, 4), "V102");
    EXPECT_EQ(Bytes(b.begin() + 9933, b.begin() + 9938), (Bytes{1, 1, c.packed, c.packed, 1}));
    for (std::size_t k = 0; k < 100; ++k) EXPECT_EQ(At<std::int32_t>(b, kCountsAt + 4 * k), 0) << k;
    if (c.packed) {
      // Two blocks of length 1: the filler byte alone.
      EXPECT_EQ(Bytes(b.begin() + kRecordsAt, b.begin() + kRecordsAt + 10), (Bytes{1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    }
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
  }
}

TEST_F(DcfExport, UsedRecordsFollowInSlotOrderAndFriendsByTheirPosition) {
  Empty();
  Codeplug& cp = Live();
  // The gaps between the slots must leave no trace in the file. Each ID is its slot plus one, so
  // 6, 10 and 4002 read back prove which records were written and in what order.
  for (int slot : {5, 9, 4001}) {
    cp.Channels[static_cast<std::size_t>(slot)].Valid = 1;
    cp.Channels[static_cast<std::size_t>(slot)].ID = static_cast<std::int16_t>(slot + 1);
  }
  cp.SelfCode[3].Valid = 1;
  cp.SelfCode[3].Name.Assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // The friend list holds the position in the table, and 123456 needs more than 16 bits.
  cp.DigitContacts[123456] = Contacts{.Valid = 1, .Call_Type = 0, .MyFriend = 1};
  cp.DigitContacts[7] = Contacts{.Valid = 1, .Call_Type = 1, .MyFriend = 1};  // a group: no friend
  cp.Tone2Decodes[4].Valid = 1;
  const Bytes b = Export();

  // 16609 + 642 + 37 + 218 + 4 = 17510. The tone decode in use adds nothing, as its table is
  // written whole either way.
  ASSERT_EQ(b.size(), 16609u + 3 * 214 + 37 + 2 * 109 + 4);
  EXPECT_EQ(At<std::int32_t>(b, kCountsAt), 3);
  EXPECT_EQ(At<std::int32_t>(b, kCountsAt + 4), 1);
  EXPECT_EQ(At<std::int32_t>(b, kCountsAt + 6 * 4), 2);
  EXPECT_EQ(At<std::int32_t>(b, kCountsAt + 17 * 4), 1);  // counted, yet all 16 follow
  EXPECT_EQ(At<std::int16_t>(b, kRecordsAt), 6);
  EXPECT_EQ(At<std::int16_t>(b, kRecordsAt + 214), 10);
  EXPECT_EQ(At<std::int16_t>(b, kRecordsAt + 2 * 214), 4002);
  const std::size_t radioId = kRecordsAt + 3 * 214;
  // The 26-letter name is cut to 16, and the byte after it must stay zero rather than take the
  // 17th letter.
  EXPECT_EQ(Text(b, radioId + 10, 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(b[radioId + 26], 0);  // Reserved_Name

  const std::size_t limits = b.size() - kLimitsFromEnd;
  // Count and position sit directly before the limits only because there is exactly one friend;
  // each further one would move the count 4 bytes back.
  EXPECT_EQ(At<std::int32_t>(b, limits - 8), 1);  // friend count
  EXPECT_EQ(At<std::int32_t>(b, limits - 4), 123456);
  // The file puts band 1 before band 0.
  EXPECT_EQ(At<double>(b, limits), Model().BandRxLow[1]);
  EXPECT_EQ(At<double>(b, limits + 8), Model().BandRxHigh[1]);
  EXPECT_EQ(At<double>(b, limits + 16), Model().BandRxLow[0]);
  EXPECT_EQ(At<double>(b, limits + 24), Model().BandRxHigh[0]);
}

TEST_F(DcfExport, ConvertsTheSettingsToTheOtherModelsForm) {
  Codeplug& cp = Live();
  option& o = cp.RadioData.option;
  o.VhfAutoRep = 3;
  o.UhfAutoRep = 4;
  o.AnaHoldTime = 9;
  o.PfKey.fill(7);
  cp.RadioData.OneKeyData.OneKeys[17].Kind = 17;
  cp.RadioData.OneKeyData.OneKeys[18].Kind = 18;
  cp.RadioData.Tone5Data.Tone5Info[0] = Tone5Info{.ID = 1, .Valid = 1, .CodeType = 2, .ToneSet = 3, .ToneCount = 4, .ToneLong = 5};
  cp.RadioData.Tone5Data.Tone5Info[0].Tones.AssignEnded("12345");
  cp.Aprs.DigiAprsSlot.fill(2);
  ScanSettings& s = cp.ScanLists[0].ScanSet;
  s.Scn_LookBackTimeA = 11;
  s.Scn_DropoutDelay = 12;
  s.Scn_DwellTime = 13;
  // These three hold other values, so a mix-up with the fields above would read 21 to 23 instead
  // of 11 to 13.
  s.Scn_Time1 = 21;
  s.Scn_Time2 = 22;
  s.Scn_Seconds = 23;

  const G606HT_ScanList list = MakeG606HTScanList(cp.ScanLists[0]);
  EXPECT_EQ(list.ScanSet.Scn_LookBackTimeA, 11);
  EXPECT_EQ(list.ScanSet.Scn_DropoutDelay, 12);
  EXPECT_EQ(list.ScanSet.Scn_DwellTime, 13);
  const G606HT_Tone5Data t5 = MakeG606HTTone5(cp.RadioData.Tone5Data);
  // Copied unchanged, the four fields would add up to 1 + 1 + 3 + 5 = 10.
  EXPECT_EQ(t5.Tone5Info[0].ID + t5.Tone5Info[0].Valid + t5.Tone5Info[0].ToneSet + t5.Tone5Info[0].ToneLong, 0);
  EXPECT_EQ(t5.Tone5Info[0].ToneCount, 4);
  EXPECT_EQ(t5.Tone5Info[0].Tones.Text(), "12345"_cp);
  EXPECT_EQ(MakeG606HTAprs(cp.Aprs).DigiAprsSlot, 17);

  const Bytes b = Export();
  // The key functions are always 0 to 9, whatever PfKey holds (7 throughout here).
  for (int k = 0; k < 10; ++k) EXPECT_EQ(At<std::int16_t>(b, kOptionAt + 32 + 2 * static_cast<std::size_t>(k)), k);
  EXPECT_EQ(Text(b, kOptionAt + 126, 2), "  ");
  EXPECT_EQ(b[kOptionAt + 156], 1);                         // ContactOutSetEn
  EXPECT_EQ(At<double>(b, kOptionAt + 178), 445.0);        // AprsTxFreq
  EXPECT_EQ(b[kOptionAt + 187], 0);                         // AnaHoldTime
  // UHF comes first in the file, so 3 and 4 appear swapped.
  EXPECT_EQ(Bytes(b.begin() + kOptionAt + 205, b.begin() + kOptionAt + 207), (Bytes{4, 3}));
  // Key 17 starts at 12318 + 306 = 12624 and its 18 bytes end at 12642, where the counts begin, so
  // key 18 has no room.
  EXPECT_EQ(At<std::int16_t>(b, kOneKeysAt + 17 * 18), 17);  // key 17 is the last one carried
  EXPECT_EQ(b[b.size() - 106 - 101], 17);  // DigiAprsSlot of the APRS record
}

TEST_F(DcfExport, LeavesTheFileImageSoUnsavedEditsStayUnsaved) {
  // Working tables and file image must start out equal, or the check after the export would prove
  // nothing.
  ASSERT_FALSE(IsDataChanged());
  Live().ToneTip.S[0].Freq = 1234;
  Live().Channels[0].Name.AssignEnded("edited");
  const Bytes b = Export();
  EXPECT_TRUE(IsDataChanged());
  EXPECT_NE(File().ToneTip.S[0].Freq, 1234);
  // The tone tips come from the working record.
  EXPECT_EQ(At<std::int32_t>(b, b.size() - kLimitsFromEnd - 4 * 1 - 32 - 120), 1234);
}

TEST_F(DcfExport, AFailedWriteShowsTheFileMessageAfterTheNotice) {
  EXPECT_FALSE(ExportDcfFile(dir_ / "no such folder" / "x.dcf"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(kDcfNoticeText),
                                               WriteFailureText(dir_ / "no such folder" / "x.dcf", ENOENT)}));

  TestPrompt().Reset();
  const auto file = dir_ / "kept.dcf";
  WriteText(file, "old");
  InjectWriteFailures(1);
  EXPECT_FALSE(ExportDcfFile(file));
  // Switched off again so that the last export can fail only because of its record.
  InjectWriteFailures(0);
  EXPECT_EQ(ReadText(file), "old");
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(kDcfNoticeText), WriteFailureText(file, EIO)}));

  // A spare record too long for its 16-bit length cannot be written whole: no file, no success.
  TestPrompt().Reset();
  Live().SpareRecords[0].Valid = 1;
  Live().SpareBlobs[0].Valid = 1;
  // 0x10000 is 65536, one more than 16 bits can hold; a cut-off length would read 0.
  Live().SpareBlobs[0].Bytes.assign(0x10000, 0x5A);
  EXPECT_FALSE(ExportDcfFile(file));
  EXPECT_EQ(ReadText(file), "old");
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(kDcfNoticeText), GetLangText(kFileErrorText)}));
}

}  // namespace
}  // namespace tz::test
