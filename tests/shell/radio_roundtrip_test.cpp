// Read and Write of the Radio menu against the radio emulator, with the real codecs, the
// modal progress window and the questions of the commands.
#include <chrono>
#include <thread>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "shell/grid_model.h"
#include "shell/grid_view.h"
#include "tests/emulator/radio_emulator.h"
#include "tests/files/codeplug_compare.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

class RadioCommandsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Start();
    Port().ComPort = radio.Start();
    TestPrompt().Reset();
  }
  void TearDown() override {
    radio.Stop();
    SessionTest::TearDown();
  }

  // Records of most lists beyond the defaults, as a user would have entered them.
  static void Seed() {
    Codeplug& cp = Live();
    NewChannelFromTemplate(5, 145.5, 0, 0);
    cp.Channels[4].Name.AssignEnded("Seeded");
    NewChannelFromTemplate(6, 438.1, 2, 7.6);
    cp.Channels[5].Name.AssignEnded("Repeater");
    SelfCodeData& id = cp.SelfCode[0];
    id.Valid = 1;
    id.Code = 1234567;
    id.CC = 3;
    id.Name.AssignEnded("Mine");
    Contacts& c = cp.Contacts[1];
    c = cp.Contacts[0];
    c.ID = 2;
    c.Code = 2620;
    c.Call_Type = 1;
    c.Name.AssignEnded("Talk group");
    zones& z = cp.Zones[0];
    z.Valid = 1;
    z.ZoneName.AssignEnded("Home zone");
    z.CH_Count = 2;
    z.CH_Index[0] = 4;
    z.CH_Index[1] = 5;
    z.CurWorkCH = 4;
    z.CurWorkCH_Sub = 5;
  }

  // The seeded records, as the lists show them.
  static void ExpectSeededRecords() {
    const Codeplug& cp = Live();
    EXPECT_EQ(cp.Channels[4].Name.Text(), "Seeded");
    EXPECT_EQ(cp.Channels[5].Name.Text(), "Repeater");
    EXPECT_EQ(cp.Channels[5].Dup, 2);
    EXPECT_EQ(cp.SelfCode[0].Code, 1234567);
    EXPECT_EQ(cp.Contacts[1].Name.Text(), "Talk group");
    EXPECT_EQ(cp.Zones[0].ZoneName.Text(), "Home zone");
    EXPECT_EQ(cp.Zones[0].CH_Count, 2);
  }

  // What the real codecs make of the working tables on their way through a radio: encoded
  // into a cleared image, then decoded into fresh default tables.
  static std::unique_ptr<Codeplug> ThroughTheCodecs() {
    ClearCommData();
    EXPECT_TRUE(EncodeAll({0, 1}));
    EXPECT_TRUE(InitAllData());
    EXPECT_TRUE(DecodeAll({0, 1}));
    return std::make_unique<Codeplug>(Live());
  }

  // The image the real encoders make of the working data, put into the radio's memory.
  void SeedRadio() {
    ClearCommData();
    auto& map = TransferMap();
    std::fill(map.begin(), map.end(), std::uint8_t{0});
    ASSERT_TRUE(EncodeAll({0, 1}));
    for (std::size_t b = 0; b < map.size(); ++b)
      if (map[b]) radio.Poke(static_cast<std::uint32_t>(b * 16), std::span(CommData().Span(b * 16, 16), 16));
  }

  // Decodes the radio's memory into fresh working tables.
  void DecodeRadioMemory() {
    ClearCommData();
    for (std::uint32_t block : radio.UsedBlocks()) {
      const std::vector<std::uint8_t> bytes = radio.Bytes(block, 16);
      std::copy(bytes.begin(), bytes.end(), CommData().Span(block, 16));
    }
    ASSERT_TRUE(InitAllData());
    ASSERT_TRUE(DecodeAll({0, 1}));
  }

  // Waits until the radio has taken the last frame a transfer sent.
  void Settle() {
    for (int i = 0; i < 100; ++i) {
      auto j = radio.Journal();
      if (!j.empty() && j.back().kind == FrameKind::End) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  int Frames(FrameKind kind) const {
    int n = 0;
    for (const SeenFrame& f : radio.Journal()) n += f.kind == kind;
    return n;
  }

  RadioEmulator radio;
};

TEST_F(RadioCommandsTest, AReadBringsTheSeededTablesAndCountsAsUnchanged) {
  Seed();
  SeedRadio();
  const auto want = ThroughTheCodecs();
  ASSERT_TRUE(InitAllData());
  ChangeData("Before the read");
  CurrentFile().CurFileName = (config_ / "old.rdt").string();
  CurrentFile().IsUntitled = false;

  // Changed data: the save question, whose No goes on; then the confirmation.
  TestPrompt().Script({Answer::No, Answer::Ok});
  Commands().Run("mnuProRead");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Save changes?", "K99105", "K2004"}));
  ExpectSeededRecords();
  ExpectSameCodeplug(Live(), *want);
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_NE(Window().windowTitle().toStdString().find("new.rdt"), std::string::npos);
  // The grid shows what was read.
  const GridModel& cells = Window().Grid(0).Cells();
  bool shown = false;
  for (int column = 0; column < 20; ++column) shown = shown || cells.Text(5, column) == "Seeded";
  EXPECT_TRUE(shown);
}

TEST_F(RadioCommandsTest, CancellingTheReadConfirmationReadsNothing) {
  Commands().Run("mnuProRead");
  EXPECT_EQ(Shown(), std::vector<std::string>{"K99105"});
  EXPECT_TRUE(radio.Journal().empty());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(RadioCommandsTest, AWriteLeavesTheWorkingTablesInTheRadio) {
  Seed();
  ChangeData();
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K2005"}));
  EXPECT_GT(Frames(FrameKind::Write), 0);
  // A write changes neither the file name nor the changed-data state.
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(IsDataChanged());
  const auto want = ThroughTheCodecs();
  Settle();
  DecodeRadioMemory();
  ExpectSeededRecords();
  ExpectSameCodeplug(Live(), *want);
}

TEST_F(RadioCommandsTest, AWriteIsRefusedByARadioOfAnotherBandAndForEmptyLists) {
  Seed();
  RadioConfig other;
  other.band = 3;
  radio.Configure(other);
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K99111", "K2007"}));
  Settle();
  EXPECT_EQ(Frames(FrameKind::Write), 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);

  // Without a radio ID the port is never opened.
  radio.ClearJournal();
  TestPrompt().Reset();
  Live().SelfCode[0].Valid = 0;
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K12001 K99125"}));
  EXPECT_TRUE(radio.Journal().empty());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(RadioCommandsTest, TheEmbeddedInformationReadAsksNothingAndLeavesTheDataAlone) {
  ChangeData();
  int windows = 0;
  {
    ScopedModalDriver driver([&](QDialog& d) {
      windows += d.objectName() == "FrmEMG";
      d.close();
    });
    Window().NodeClick("N27");
  }
  EXPECT_EQ(windows, 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Transfer().LastTransferOk);
  EXPECT_TRUE(IsDataChanged());
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_FALSE(Commands().Busy());
}

}  // namespace
}  // namespace tz::test
