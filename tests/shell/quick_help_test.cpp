// The quick-help files and the pane that follows the window, the focused control and the
// menu command.
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shell/grid_view.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

// A node record of a help file, written from the file's description.
struct HptNode {
  int i;
  std::string name;
  std::string value;
  int prev = -1, next = -1, parent = -1, first = -1, last = -1;
};

std::string HptFile(int count, const std::vector<HptNode>& nodes, int records = -1) {
  std::string s = std::to_string(count) + "," + std::to_string(records < 0 ? nodes.size() : records) + "\r\n";
  for (const HptNode& n : nodes)
    s += std::to_string(n.i) + ",\"" + n.name + "\",\"" + n.value + "\"," + std::to_string(n.prev) + "," +
         std::to_string(n.next) + "," + std::to_string(n.parent) + "," + std::to_string(n.first) + "," +
         std::to_string(n.last) + "\r\n";
  return s;
}

// Two windows: the main window (node 0) with a menu key and a grid node, and a dialog
// (node 3) with a frame holding a text box.
std::string TwoWindows() {
  return HptFile(7, {{0, "frmMain", "Main help", -1, 3, -1, 1, 2},
                     {1, "FileNew", "New, with a comma", -1, 2, 0, -1, -1},
                     {2, "Grid", "Grid help", 1, -1, 0, -1, -1},
                     {3, "FrmDialog", "Dialog help", 0, -1, -1, 4, 4},
                     {4, "Frame1", "Frame help", -1, -1, 3, 5, 5},
                     {5, "Text1", "Text box help", -1, -1, 4, -1, -1}});
}

// Runs on a data folder of its own (the shipped language files, a help file written by the
// test), so that the shipped help files stay untouched.
class QuickHelpTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    savedData_ = DataDir();
    std::filesystem::create_directory_symlink(savedData_ / "language", data_ / "language");
    SetDataDir(data_.path());
  }
  void TearDown() override {
    SessionTest::TearDown();
    SetDataDir(savedData_);
  }
  std::filesystem::path HelpFile() const { return DataDir() / "Help" / "english.HPT"; }
  void WriteHelp(const std::string& text) {
    std::filesystem::create_directories(HelpFile().parent_path());
    WriteText(HelpFile(), text);
  }
  std::string PaneText() { return Window().findChild<QPlainTextEdit*>("Text_QH")->toPlainText().toStdString(); }
  std::string PaneCaption() { return Window().findChild<QGroupBox*>("Frame_QH")->title().toStdString(); }
  bool Loads(const std::string& text) {
    WriteHelp(text);
    LoadTreeFile(HelpFile());
    return QuickHelp().HelpTreeLoaded;
  }

 private:
  TempDir data_;
  std::filesystem::path savedData_;
};

TEST_F(QuickHelpTest, NodesTheFileDoesNotFillStayEmpty) {
  ASSERT_TRUE(Loads(HptFile(5, {{0, "frmMain", "zero", -1, -1, -1, -1, -1}, {3, "Three", "a, b", -1, -1, 0, -1, -1}})));
  const auto& nodes = QuickHelp().HelpNodes;
  ASSERT_EQ(QuickHelp().HelpNodeCount, 5);
  EXPECT_EQ(nodes[0].Index, 0);
  EXPECT_EQ(nodes[3].Index, 3);
  EXPECT_EQ(nodes[3].Value, "a, b");
  for (int i : {1, 2, 4}) {
    EXPECT_EQ(nodes[static_cast<std::size_t>(i)].Index, -1);
    EXPECT_EQ(nodes[static_cast<std::size_t>(i)].Name, "");
  }
}

TEST_F(QuickHelpTest, DamagedFilesAreRefused) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"link out of range", HptFile(2, {{0, "a", "x", -1, 5, -1, -1, -1}})},
      {"negative link", HptFile(2, {{0, "a", "x", -1, -2, -1, -1, -1}})},
      {"node number out of range", HptFile(2, {{2, "a", "x"}})},
      {"sibling cycle", HptFile(2, {{0, "a", "x", -1, 1, -1, -1, -1}, {1, "b", "y", 0, 0, -1, -1, -1}})},
      {"node that is its own sibling", HptFile(3, {{0, "a", "x"}, {2, "b", "y", -1, 2, 0, -1, -1}})},
      {"more records than the file holds", HptFile(3, {{0, "a", "x"}}, 2)},
      {"node count beyond the file", HptFile(2000000000, {{0, "a", "x"}})},
      {"no node", HptFile(0, {})},
      {"text where a number stands", "2,1\r\nzero,\"a\",\"x\",-1,-1,-1,-1,-1\r\n"},
      {"unterminated quote", "1,1\r\n0,\"a,\"x,-1,-1,-1,-1,-1\r\n"},
      {"empty file", ""},
  };
  for (const auto& [what, text] : cases) EXPECT_FALSE(Loads(text)) << what;
  EXPECT_TRUE(Loads(TwoWindows()));
}

TEST_F(QuickHelpTest, ADamagedFileHidesThePane) {
  WriteHelp(HptFile(2, {{0, "frmMain", "x", -1, 0, -1, -1, -1}}));
  Start();
  EXPECT_FALSE(Language().QuickHelpAvailable);
  EXPECT_FALSE(Window().findChild<QGroupBox*>("Frame_QH")->isVisible());
  EXPECT_FALSE(Item("MnuViewQuickHelp")->isVisible());
}

TEST_F(QuickHelpTest, ThePaneFollowsTheWindowTheMenuCommandAndTheFocusedControl) {
  WriteHelp(TwoWindows());
  Start();
  ASSERT_TRUE(Language().QuickHelpAvailable);
  EXPECT_TRUE(Item("MnuViewQuickHelp")->isVisible());
  EXPECT_TRUE(Item("MnuViewQuickHelp")->isChecked());
  EXPECT_EQ(PaneText(), "Main help");
  EXPECT_EQ(PaneCaption(), "KV_TZ741");

  Commands().Run("mnuFileNew");  // its confirmation is cancelled
  EXPECT_EQ(PaneText(), "New, with a comma");
  ShowHelpTipByKey("filenew");  // names differ in case: nothing found
  EXPECT_EQ(PaneText(), "New, with a comma");
  ShowHelpTipByKey("Grid  ");  // trailing blanks do not count
  EXPECT_EQ(PaneText(), "Grid help");

  // A dialog with its own node: a text box in a frame is found through the frame's node.
  QDialog dialog(&Window());
  auto* frame = new QGroupBox(&dialog);
  frame->setProperty(kHelpTipProperty, "Frame1");
  auto* edit = new QLineEdit(frame);
  edit->setProperty(kHelpTipProperty, "Text1");
  auto* other = new QLineEdit(&dialog);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(edit);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(frame);
  layout->addWidget(other);
  SetHelpTipForm("FrmDialog");
  EXPECT_EQ(PaneText(), "Dialog help");
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(PaneText(), "Text box help");
  ShowHelpTipByControl(other);  // no tag on the way: the window's own text
  EXPECT_EQ(PaneText(), "Dialog help");
  ShowHelpTipByKey("FileNew");  // looked for under the dialog's node
  EXPECT_EQ(PaneText(), "Dialog help");
  ShowHelpTipNode(99, "Other caption");  // beyond the nodes: only the caption changes
  EXPECT_EQ(PaneCaption(), "Other caption");
  EXPECT_EQ(PaneText(), "Dialog help");

  // A window without a node of its own: nothing changes until the main window is back.
  SetHelpTipForm("FrmUnknown");
  EXPECT_EQ(QuickHelp().CurHelpNode, -1);
  ShowHelpTipByControl(edit);
  EXPECT_EQ(PaneText(), "Dialog help");
  dialog.close();
  Window().activateWindow();
  QApplication::setActiveWindow(&Window());
  QApplication::processEvents();
  ASSERT_TRUE(Window().isActiveWindow());
  EXPECT_EQ(QuickHelp().CurHelpNode, 0);
  EXPECT_EQ(PaneText(), "Main help");

  // Hiding the pane through the View menu keeps the texts coming.
  Commands().Run("MnuViewQuickHelp");
  EXPECT_FALSE(Window().findChild<QGroupBox*>("Frame_QH")->isVisible());
  EXPECT_FALSE(Item("MnuViewQuickHelp")->isChecked());
}

TEST_F(QuickHelpTest, GridsAndTheModelWindowShowTheirOwnTexts) {
  WriteHelp(HptFile(4, {{0, "frmMain", "Main help", -1, 3, -1, 1, 2},
                        {1, "ListChannel", "Channel grid help", -1, 2, 0, -1, -1},
                        {2, "ListGPS Roaming", "Zone bar grid help", 1, -1, 0, -1, -1},
                        {3, "FrmBaseInformation", "Model window help", 0, -1, -1, -1, -1}}));
  Start();
  ASSERT_EQ(PaneText(), "Main help");
  ShowHelpTipByControl(&Window().Grid(0));  // what the grid's focus shows
  EXPECT_EQ(PaneText(), "Channel grid help");
  Window().NodeClick("N33");  // the position-based zones: their grid and its text
  EXPECT_EQ(PaneText(), "Zone bar grid help");

  std::string shownInWindow;
  ScopedModalDriver driver([&](QDialog&) { shownInWindow = PaneText(); });
  Window().NodeClick("N20");
  EXPECT_EQ(shownInWindow, "Model window help");
}

}  // namespace
}  // namespace tz::test
