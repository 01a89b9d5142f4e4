// The received-APRS window against the radio emulator over a pseudo-terminal, and its file
// buttons with the real language texts.
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "aprs/aprs_dat.h"
#include "editors/aprs/frm_x_aprs.h"
#include "link/aprs_read.h"
#include "platform/files.h"
#include "shell/file_chooser.h"
#include "tests/editors/editor_fixture.h"
#include "tests/link/link_fixture.h"
#include "tests/shell/dialog_test_support.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "platform/codepage.h"

namespace tz::test {
namespace {

// Drives the received-APRS window through its own buttons and compares the message prompts, the
// grids and the lists behind them. One fixture feeds packets to a radio emulator and clicks Read;
// the other answers the file dialogs with a prepared name and clicks save, load and export. Port,
// transfer, read and list state is global and outlives a window, so the fixtures reset what they
// use around a test. Hooks and choosers point at test objects and have to be detached before those
// objects are used again or destroyed.
const std::string kSuccess = "Read Aprs Information Success!";

// Answers the file dialogs with one name ("" cancels) and notes the filters asked for and
// what the save dialogs were asked.
class FixedChooser : public FileChooser {
 public:
  std::string OpenFileName(QWidget*, const QString& filter, const QString&) override { return Answer(filter); }
  std::string SaveFileName(QWidget*, const SaveRequest& request) override {
    saves.push_back(request);
    return Answer(request.filter);
  }
  std::string name;
  std::vector<std::string> filters;
  // Grows with save dialogs alone, whereas filters also grows with open dialogs, so the two
  // indexes do not line up.
  std::vector<SaveRequest> saves;

 private:
  // The filter is noted before the answer is given, so a cancelled dialog leaves its entry too.
  std::string Answer(const QString& filter) {
    filters.push_back(filter.toStdString());
    return name;
  }
};

// A list-1 entry of a packet type with its sender.
AprsEntryBytes Packet(std::string_view call, std::uint8_t type) {
  // The call sign starts at byte 2 and the date at byte 12, so a call may have at most ten
  // characters before the date overwrites it.
  AprsEntryBytes e;
  std::copy(call.begin(), call.end(), e.data.begin() + 2);
  const std::uint8_t date[] = {0xE8, 0x07, 5, 7, 9, 3, 0};
  std::copy(std::begin(date), std::end(date), e.data.begin() + 12);
  e.data[19] = type;
  return e;
}

// Builds a display record directly, without the radio. Fields not set here stay zero, and the grid
// shows such a record's call with "-0" behind it: "OLD1" reads "OLD1-0".
AprsPacketData Record(std::string_view call, std::int16_t type) {
  AprsPacketData r{};
  r.Valid = 1;
  r.CallSign.AssignEnded(CpBytes(call));
  r.Type = type;
  return r;
}

// A cell without an item gives an empty string, so a missing entry fails the comparison instead of
// crashing the test.
std::string Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

class ReceivedAprsWindowTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    AprsTimings() = {50, 20, 20};
    // The read state and both kinds of list are global; without these resets, packets from an
    // earlier test could show up in this one.
    AprsRead() = AprsReadState{};
    ResetAprsRawLists();
    EmptyAprsDisplayLists();
    Port().AprsReadActive = false;
    // Keeps Qt events flowing while a read polls. Tests that need to look or act in the middle of
    // a read put their own hook here.
    Port().ProcessEvents = [] { QCoreApplication::processEvents(); };
  }
  void TearDown() override {
    // A test's hook may capture its locals by reference, and those are gone once the body has
    // returned, so it is dropped before the base fixture shuts down.
    Port().ProcessEvents = nullptr;
    Port().AprsReadActive = false;
    AprsRead().Window = nullptr;
    LinkTest::TearDown();
  }
  // Clicks Read and waits until the read has ended.
  static void Read(FrmXAprs& w) {
    QTest::mouseClick(w.cmdCommand1, Qt::LeftButton);
    // The wait handles events itself, so a read that goes on after the click has returned can
    // still finish.
    QTRY_VERIFY_WITH_TIMEOUT(!w.ReadRunning(), 20000);
  }
};

TEST_F(ReceivedAprsWindowTest, AReadFillsTheGridsThenShowsSuccess) {
  // One packet for each of three grids: type 2 lands in the first as MESSAGE, type 0 in the second
  // as POSITION, type 5 in the third.
  radio.SetAprsLists({Packet("AB1CD", 2), Packet("KD2XY", 0), Packet("WX1", 5)}, {});
  FrmXAprs w;
  // Each grid starts with its heading and one empty row numbered 1.
  for (QTableWidget* g : w.MSHFlexGrid1) {
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(Cell(g, 0, 0), "1");
  }
  bool disabledDuringRead = false;
  Port().ProcessEvents = [&] {
    // Overwritten on each poll, so the final check sees the state at the last one. It starts
    // false, so a read that never polled would fail as well.
    disabledDuringRead = !w.cmdCommand1->isEnabled() && !w.cmdSave->isEnabled() && !w.cmdLoad->isEnabled();
    QCoreApplication::processEvents();
  };
  Read(w);

  EXPECT_EQ(Shown(), std::vector<std::string>{kSuccess});
  EXPECT_TRUE(disabledDuringRead);
  EXPECT_TRUE(w.cmdCommand1->isEnabled() && w.cmdSave->isEnabled() && w.cmdLoad->isEnabled());
  EXPECT_EQ(Cell(w.MSHFlexGrid1[0], 0, 1), "AB1CD-0");
  EXPECT_EQ(Cell(w.MSHFlexGrid1[0], 0, 2), "MESSAGE");
  EXPECT_EQ(Cell(w.MSHFlexGrid1[1], 0, 2), "POSITION");
  EXPECT_EQ(Cell(w.MSHFlexGrid1[2], 0, 1), "WX1-0");
  EXPECT_EQ(Port().PortHandle, 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(ReceivedAprsWindowTest, AFailedReadKeepsTheListsAndTheGrids) {
  FrmXAprs w;
  ReceivedAprs().AprsPacketList[0] = Record("OLD1", 4);
  ReceivedAprs().AprsPacketCount = 1;
  w.initgrid();
  // Two snapshots, because the lists and the grids could change independently of each other.
  const std::vector<std::uint8_t> before = AprsDatBytes(ReceivedAprs());
  const AprsGrids grids = w.Grids();
  // The radio offers a different call, so a read that got through by mistake would replace OLD1
  // and be noticed.
  radio.SetAprsLists({Packet("NEW1", 2)}, {});

  // A port that cannot be opened: its message, and nothing else happens.
  const std::string port = Port().ComPort;
  Port().ComPort = "/dev/tz-no-such-port";
  w.cmdCommand1->click();
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_FALSE(w.ReadRunning());
  EXPECT_TRUE(w.cmdSave->isEnabled());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_EQ(AprsDatBytes(ReceivedAprs()), before);
  Port().ComPort = port;
  // Forgets the port message, so the exact comparison after the second failure sees that failure
  // alone.
  TestPrompt().Reset();

  // Covers the later way to fail: the port now opens, but the emulator stays silent at the count
  // frame. The handle must still be back to 0 afterwards.
  radio.Inject({FaultKind::Silence, FrameKind::AprsCount, -1, -1});

  Read(w);

  EXPECT_EQ(Shown(), std::vector<std::string>{"Read Failed."});
  EXPECT_EQ(AprsDatBytes(ReceivedAprs()), before);
  EXPECT_EQ(w.Grids(), grids);
  EXPECT_EQ(Cell(w.MSHFlexGrid1[0], 0, 1), "OLD1-0");
  EXPECT_EQ(Port().PortHandle, 0);
}

TEST_F(ReceivedAprsWindowTest, ClosingTheWindowDuringAReadClosesThePortAndACodeplugReadThenWorks) {
  radio.SetAprsLists({Packet("A", 2), Packet("B", 2), Packet("C", 2)}, {});
  {
    FrmXAprs w;
    w.show();
    int polls = 0;
    Port().ProcessEvents = [&] {
      // Quits on the third poll exactly, so the read is already under way and the click happens
      // once, however many polls follow.
      if (++polls == 3) w.cmdQuit->click();
      QCoreApplication::processEvents();
    };
    Read(w);
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(Port().PortHandle, 0);
  EXPECT_FALSE(Port().AprsReadActive);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_EQ(Transfer().CommStep, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{});

  // The hook refers to the window and the counter of the block above, both destroyed by now, so it
  // must go before the next transfer can poll.
  Port().ProcessEvents = nullptr;
  Transfer().DataKinds = {1, 1};
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
  EXPECT_EQ(codec.decodes, 1);
}

class ReceivedAprsFilesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    EmptyAprsDisplayLists();
    SetFileChooser(&chooser);
  }
  void TearDown() override {
    // The chooser is a member of this fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    SetFileChooser(nullptr);
    EmptyAprsDisplayLists();
    EditorTest::TearDown();
  }
  FixedChooser chooser;
  TempDir dir;
};

TEST_F(ReceivedAprsFilesTest, SaveLoadAndTheirFailures) {
  FrmXAprs w;
  EXPECT_EQ(w.cmdCommand2->text().toStdString(), GetLangText(29132));
  EXPECT_EQ(w.windowTitle().toStdString(), GetLangText(31000));
  EXPECT_EQ(w.SSTTab0->tabText(1).toStdString(), GetLangText(31026));
  EXPECT_EQ(w.cmdCommand1->text().toStdString(), GetLangText(31003));
  // Columns count from 0, so this is the heading of the thirteenth.
  EXPECT_EQ(w.MSHFlexGrid1[2]->horizontalHeaderItem(12)->text().toStdString(), GetLangText(31042));
  ReceivedAprs().AprsPacketList[0] = Record("KEEP", 4);
  ReceivedAprs().AprsPacketCount = 1;
  w.initgrid();
  const std::vector<std::uint8_t> lists = AprsDatBytes(ReceivedAprs());
  const std::string failed = GetLangText(99113);

  chooser.name = (dir / "rx.dat").string();
  // Writes the rx.dat that the load further down reads back, so this save has to come first.
  w.cmdSave->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Save File OK"});
  EXPECT_EQ(chooser.filters.back(), "data file|*.dat");
  // A name typed without extension becomes a .dat file; the dialog asks before it replaces one.
  EXPECT_EQ(chooser.saves.back().suffix, "dat");
  EXPECT_TRUE(chooser.saves.back().askReplace);

  // A damaged file: the message; a cancelled dialog is no failure and says nothing. Either
  // way nothing changes, and a cancelled save writes nothing.
  ASSERT_TRUE(WriteFileAtomic(dir / "short.dat", std::string(1000, '\0'), false));
  // The empty name is the cancelled dialog and expects no message; the short file expects the
  // failure text. Both must leave KEEP in the lists and the grid.
  const std::pair<std::string, std::vector<std::string>> loads[] = {
      {std::string(), {}},
      {(dir / "short.dat").string(), {failed}},
  };
  for (const auto& [name, said] : loads) {
    SCOPED_TRACE(name);
    TestPrompt().Reset();
    chooser.name = name;
    w.cmdLoad->click();
    EXPECT_EQ(Shown(), said);
    EXPECT_EQ(AprsDatBytes(ReceivedAprs()), lists);
    EXPECT_EQ(Cell(w.MSHFlexGrid1[0], 0, 1), "KEEP-0");
  }
  // Counts the directory's entries, rx.dat and short.dat among them; a file written by the
  // cancelled save would raise the number.
  const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  TestPrompt().Reset();
  chooser.name.clear();
  w.cmdSave->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);

  // Empties lists and grids first, so KEEP can come back only from the file; a load that did
  // nothing would fail the checks below.
  EmptyAprsDisplayLists();
  w.initgrid();
  TestPrompt().Reset();
  chooser.name = (dir / "rx.dat").string();
  w.cmdLoad->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(AprsDatBytes(ReceivedAprs()), lists);
  // No initgrid call stands between the click and this check, so the load itself has to redraw the
  // grid.
  EXPECT_EQ(Cell(w.MSHFlexGrid1[0], 0, 1), "KEEP-0");

  // The export writes what the grids show; a cancelled dialog writes nothing.
  chooser.name = (dir / "rx.csv").string();
  w.cmdCommand2->click();
  EXPECT_EQ(chooser.filters.back(), " (*.CSV)|*.CSV");
  EXPECT_EQ(chooser.saves.back().suffix, "CSV");
  EXPECT_TRUE(chooser.saves.back().askReplace);
  std::string csv;
  ASSERT_TRUE(ReadWholeFile(dir / "rx.csv", csv));
  // AprsGridsCsv gives UTF-8 text while the file holds the converted bytes, so the expected text
  // goes through the same conversion before comparing.
  EXPECT_EQ(csv, FromUtf8(AprsGridsCsv(w.Grids())).Bytes());
  chooser.name.clear();
  w.cmdCommand2->click();
  // The prompt was last reset before the load, so this also proves that the load and the
  // successful export showed no message.
  EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(ReceivedAprsFilesTest, TheToolsCommandOpensTheWindowWithEmptyGrids) {
  // A count left over on purpose: the 0 at the end then shows that opening the window through the
  // command clears the lists.
  ReceivedAprs().AprsPacketCount = 1;
  RegisterEditors();
  // Stays -1 if the dialog never opens or has no such grid, which cannot be confused with the
  // expected single row.
  int rows = -1;
  // Must exist before the command runs, since the modal dialog holds up Run until this callback
  // rejects it.
  ScopedModalDriver driver([&](QDialog& d) {
    auto* grid = d.findChild<QTableWidget*>("MSHFlexGrid1_0");
    rows = grid ? grid->rowCount() : -1;
    EXPECT_EQ(d.objectName(), "frm_x_aprs");
    d.reject();
  });
  ASSERT_TRUE(Commands().Run("MnuToolAprs"));
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(ReceivedAprs().AprsPacketCount, 0);
}

}  // namespace
}  // namespace tz::test
