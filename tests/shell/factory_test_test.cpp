// The factory test: where the block marks go while its dialog is open, its channel table
// and the .EPM file, written over a small span of the image.
#include <QCheckBox>
#include <QPushButton>
#include <sys/stat.h>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "platform/codepage.h"
#include <cerrno>

#include "core/file_failure.h"
#include "shell/factory_test.h"
#include "tests/common/child_process.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

class FactoryTestTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Start();
    ClearCommData();
    auto& map = TransferMap();
    std::fill(map.begin(), map.end(), std::uint8_t{0});
  }
  void TearDown() override {
    InitAutoTest();
    SessionTest::TearDown();
  }
  static ChannelData Channel(std::int16_t id, double rx) {
    ChannelData ch{};
    ch.ID = id;
    ch.Valid = 1;
    ch.RX_Fre = rx;
    ch.Dup = 1;
    ch.Offset_Fre = 5;
    ch.Dec_Type = 1;
    ch.Dec_CTCSS = 1;  // 67.0
    ch.Enc_Type = 2;
    ch.Enc_DCS = 19;
    return ch;
  }
};

TEST_F(FactoryTestTest, WhileTheDialogIsOpenMarksAndChannelsGoToItsOwnMapAndTable) {
  {
    Frm_AutoTest dialog(&Window());
    ClearCommData();  // empties the dialog's map and table while it is open
    MarkCommDataBlocks(0x20, 20);
    FillTestTable(Channel(1, 145.5), 0, -1);
    FillTestTable(Channel(7, 438.0), 0, -1);
    EXPECT_EQ(FactoryTest().TestBlockMap[2], 1);
    EXPECT_EQ(FactoryTest().TestBlockMap[3], 1);
    EXPECT_EQ(TransferMap()[2], 0);
    ASSERT_EQ(FactoryTest().TestRowCount, 2);
    EXPECT_EQ(FactoryTest().TestTable[0], "显示信道ID|1");
    EXPECT_EQ(FactoryTest().TestTable[1], "通信信道ID|0");
    EXPECT_EQ(FactoryTest().TestTable[2], "接收频率|145.50000");
    EXPECT_EQ(FactoryTest().TestTable[3], "发射频率|150.50000");
    EXPECT_EQ(FactoryTest().TestTable[4], "解码|67.0");
    EXPECT_EQ(FactoryTest().TestTable[5], "编码|D023N");
    EXPECT_EQ(FactoryTest().TestTable[10], "显示信道ID|7");

    const auto path = config_ / "small.EPM";
    CommData().Set(1, 200);
    ASSERT_TRUE(SaveEpmFile(path, 5, 4));
    std::string cells;
    for (std::size_t i = 0; i < 20; ++i) cells += "\"" + FromUtf8(FactoryTest().TestTable[i]).ByteString() + "\"\r\n";
    EXPECT_EQ(ReadText(path), "2,10\r\n" + cells + "0\r\n0\r\n1\r\n1\r\n0\r\n" + "0\r\n200\r\n0\r\n0\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // Closed: the marks go to the transfer map again and channels add no rows.
  MarkCommDataBlocks(0x20, 1);
  EXPECT_EQ(TransferMap()[2], 1);
  FillTestTable(Channel(9, 146.0), 0, -1);
  EXPECT_EQ(FactoryTest().TestRowCount, 2);
}

TEST_F(FactoryTestTest, TheTableHoldsEveryChannel) {
  Frm_AutoTest dialog(&Window());
  ClearCommData();
  for (std::int16_t id = 1; id <= kChannelCount; ++id) FillTestTable(Channel(id, 145.0), 0, -1);
  EXPECT_EQ(FactoryTest().TestRowCount, kChannelCount);
  EXPECT_EQ(FactoryTest().TestTable[static_cast<std::size_t>(kChannelCount - 1) * kTestColumns], "显示信道ID|4002");
}

TEST_F(FactoryTestTest, NoFileWhenTheDialogIsCancelledTheEncoderFailsOrTheFolderIsMissing) {
  Frm_AutoTest dialog(&Window());
  for (QCheckBox* box : dialog.Check1) EXPECT_TRUE(box->isChecked());
  dialog.Check1[3]->setChecked(false);
  EXPECT_FALSE(dialog.Export());  // the save dialog cancelled
  EXPECT_EQ(chooser.shown.back().suffix, "EPM");
  EXPECT_TRUE(chooser.shown.back().askReplace);
  EXPECT_EQ(Marking().TestKindFlags[3], 0);
  EXPECT_TRUE(Shown().empty());

  // A channel the radio cannot hold: its encoder's message, and no file.
  Live().Channels[0].RX_Fre = 1e12;
  ASSERT_FALSE(EncodeAll({0, 1}));
  TestPrompt().Reset();
  const auto path = config_ / "out.EPM";
  chooser.answers = {path.string()};
  EXPECT_FALSE(dialog.Export());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Shown().size(), 1u);

  TestPrompt().Reset();
  EXPECT_FALSE(SaveEpmFile(config_ / "missing" / "out.EPM", 1, 1));
  // The tool's own words, then the file and the reason.
  EXPECT_EQ(Shown(), std::vector<std::string>{"错误！文件无法操作！\r\n" +
                                              WriteFailureText(config_ / "missing" / "out.EPM", ENOENT)});
}

// A disk that fills up while the file is written: the tool's words with the file and the
// reason, the old file as it was and nothing beside it.
TEST_F(FactoryTestTest, ADiskThatFillsUpIsToldWithItsReason) {
  const SmallDisk disk(64 << 10);
  if (!disk.Made()) GTEST_SKIP() << "the system gives no process mounts of its own";
  const auto path = disk / "line.EPM";
  WriteText(path, "the old file");
  for (std::int64_t a = 0; a < 200000; ++a) CommData().Set(a, static_cast<std::uint8_t>(a % 251));
  TestPrompt().Reset();
  EXPECT_FALSE(SaveEpmFile(path, 1000, 200000));
  EXPECT_EQ(Shown(), std::vector<std::string>{"错误！文件无法操作！\r\n" + WriteFailureText(path, ENOSPC)});
  EXPECT_EQ(ReadText(path), "the old file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.Folder()), {}), 1);
}

}  // namespace
}  // namespace tz::test
