/*
 * Exercises the template that new channels are shaped from, and the user file that stores it.
 * SaveDefaultChannel packs the template into the file, LoadDefaultChannel takes it back or falls
 * back to the built-in values, and InitAllData and DefaultChannelRecord make channels from the
 * result. The template is one shared object, so a test changes it between a save and a load to
 * prove that the load did the work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/fields.h"
#include "core/lang.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "tests/common/test_support.h"
#include "tests/core/codeplug_fixture.h"
#include "tests/core/record_test_support.h"

namespace tz {
namespace {

class DefaultChannel : public test::NewCodeplug {
 protected:
  static ChannelData& Template() { return DefaultChannelTemplate().DefaultChannel; }
  static std::filesystem::path FilePath() { return UserFile(kDefaultChannelFile); }
  static std::vector<std::uint8_t> FileBytes() {
    std::vector<std::uint8_t> bytes;
    // EXPECT_TRUE, because ASSERT_TRUE works only in functions returning void. After a failed read
    // the test goes on with whatever bytes holds.
    EXPECT_TRUE(ReadWholeFile(FilePath(), bytes)) << FilePath();
    return bytes;
  }
};

TEST_F(DefaultChannel, WithoutAFileTheBuiltInTemplateServes) {
  const ChannelData& t = Template();
  EXPECT_EQ(t.RX_Fre, 440.0);
  EXPECT_EQ(t.Name.Text(), "Channel 1"_cp);
  EXPECT_EQ(t.Type, 1);
  EXPECT_EQ(t.Power, 2);
  EXPECT_EQ(t.Dec_DCS, 17);
  EXPECT_EQ(t.Enc_DCS, 17);
  EXPECT_EQ(t.Define_CTCSS, 2511);
  EXPECT_EQ(t.CC, 1);
  EXPECT_EQ(t.ScanList, 255);
  EXPECT_EQ(t.DisturFreq, 13);
}

TEST_F(DefaultChannel, SavedTemplateReadsBackAndShapesTheNewChannels) {
  test::EdgeFiller(3).Fill(Template());
  const ChannelData saved = Template();
  ASSERT_TRUE(SaveDefaultChannel());
  EXPECT_EQ(FileBytes().size(), 223u);
  EXPECT_TRUE(test::TestPrompt().shown.empty());

  BuildDefaultTemplate();
  // The rebuild and the new name take the saved values out of memory, so only a real load from the
  // file can make the comparison hold.
  Template().Name.Assign("other");
  LoadDefaultChannel();
  EXPECT_TRUE(FieldsEqual(Template(), saved));

  // Channels 1, 2 and the VFO channels take every field of the loaded template but their
  // number, frequency, shift, name and use.
  ASSERT_TRUE(InitAllData());
  for (int slot : {0, 1, kVfoA, kVfoB}) {
    SCOPED_TRACE(slot);
    ChannelData expected = saved;
    const ChannelData& ch = Live().Channels[static_cast<std::size_t>(slot)];
    expected.ID = static_cast<std::int16_t>(slot + 1);
    // Frequency and name are copied from the channel itself, so the comparison below does not
    // check them.
    expected.RX_Fre = ch.RX_Fre;
    expected.Dup = 0;
    expected.Offset_Fre = 0;
    expected.Name = ch.Name;
    expected.Valid = 1;
    EXPECT_TRUE(FieldsEqual(ch, expected));
  }
  EXPECT_EQ(Live().Channels[kVfoB].Name.Text(), "Channel VFO B"_cp);
}

TEST_F(DefaultChannel, ALongerFileKeepsItsTailAndAShortOneIsNotUsed) {
  std::vector<std::uint8_t> bytes = PackRecord(Template());
  bytes[PackedOffsetOf<ChannelData>("Power")] = 5;
  // Three extra bytes make the file 223 + 3 = 226 long. Saving rewrites the record at the front
  // and leaves 0xCC at index 225.
  bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});
  ASSERT_TRUE(WriteFileAtomic(FilePath(), bytes, false));
  LoadDefaultChannel();
  EXPECT_EQ(Template().Power, 5);
  Template().Power = 3;
  ASSERT_TRUE(SaveDefaultChannel());
  std::vector<std::uint8_t> after = FileBytes();
  ASSERT_EQ(after.size(), 226u);
  EXPECT_EQ(after[PackedOffsetOf<ChannelData>("Power")], 3);
  EXPECT_EQ(after[225], 0xCC);

  after.resize(222);
  ASSERT_TRUE(WriteFileAtomic(FilePath(), after, false));
  // The file is now one byte short of a record. Power 9 tells the outcomes apart: 3 would come
  // from the short file, 9 from an untouched template, 2 from the built-in one.
  Template().Power = 9;
  LoadDefaultChannel();
  EXPECT_EQ(Template().Power, 2);  // the built-in template
}

TEST_F(DefaultChannel, AFailedSaveKeepsTheFileAndTellsTheUser) {
  ASSERT_TRUE(SaveDefaultChannel());
  const std::vector<std::uint8_t> before = FileBytes();
  // Makes the template differ from the file, so a write that got through would show in the byte
  // comparison at the end.
  Template().Power = 0;
  InjectWriteFailures(1);
  EXPECT_FALSE(SaveDefaultChannel());
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].buttons, Buttons::Ok);
  // A text the language files hold, not an empty box.
  EXPECT_FALSE(test::TestPrompt().shown[0].text.empty());
  // The file message, then the file and the reason.
  EXPECT_EQ(test::TestPrompt().shown[0].text.rfind(GetLangText(99113), 0), 0u);
  EXPECT_NE(test::TestPrompt().shown[0].text.find("Default.ini"), std::string::npos);
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(DefaultChannel, RecordForANewChannelGetsAFreeName) {
  const ChannelData r = DefaultChannelRecord(7);
  EXPECT_EQ(r.ID, 7);
  EXPECT_EQ(r.Valid, 0);
  // The name goes by what is free, not by the record's number: Channel 1 and Channel 2 are taken,
  // so record 7 gets Channel 3. Its 9 characters, a zero byte and 6 spaces fill the 16 bytes.
  EXPECT_EQ(r.Name.Raw().Bytes(), std::string_view("Channel 3\0      ", 16));
  EXPECT_EQ(Template().Name.Text(), "Channel 1"_cp);
  // Channel 1's own slot does not count against it.
  EXPECT_EQ(DefaultChannelRecord(1).Name.Text(), "Channel 1"_cp);
}

}  // namespace
}  // namespace tz
