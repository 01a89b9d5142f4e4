// The main window in the real language files: no header, cell, record number or tree label
// is cut, a language change reaches every header at once, the tree works from the keyboard
// and the tool bar's tips read as plain words.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QImage>
#include <QToolBar>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/list_clipboard.h"
#include "core/model_identity.h"
#include "core/record_text.h"
#include "core/run_settings.h"
#include "shell/dialogs/window_services.h"
#include "shell/grid_view.h"
#include "shell/main_window.h"
#include "shell/tree.h"
#include "shell/ui/ui_language.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/grid_test_support.h"

namespace tz {
namespace {

// Lets the window finish what a change set going: layouts, then the fits they schedule.
void Settle() {
  QApplication::processEvents();
  QApplication::processEvents();
}

// A codeplug whose rows hold the longer texts of each kind: both channel types, every
// decode type, used contacts, zones and scan lists.
void FillSomeOfEveryList() {
  Codeplug& c = Live();
  for (int i = 0; i < 12; ++i) {
    ChannelData& ch = c.Channels[i];
    ch.ID = static_cast<std::int16_t>(i + 1);
    ch.Valid = 1;
    ch.Type = static_cast<std::int16_t>(i % 2);
    ch.RX_Fre = 430.0 + i * 0.5125;
    ch.Dup = static_cast<std::int16_t>(i % 3);
    ch.Offset_Fre = 7.6;
    ch.Power = static_cast<std::int16_t>(i % 3);
    ch.Dec_Type = static_cast<std::int16_t>(i % 3);
    ch.Enc_Type = static_cast<std::int16_t>((i + 1) % 3);
    ch.Dec_CTCSS = 11;
    ch.Enc_DCS = 19;
    ch.Name.AssignEnded("Channel with a name");
  }
  for (int i = 0; i < 4; ++i) {
    Contacts& k = c.Contacts[i];
    k.Valid = 1;
    k.Call_Type = static_cast<std::int16_t>(i % 3);
    k.Code = 2620001 + i;
    k.Name.AssignEnded("Contact");
    c.Zones[i].Valid = 1;
    c.Zones[i].ZoneName.AssignEnded("Zone");
    c.Zones[i].CH_Count = 1;
    c.ScanLists[i].Valid = 1;
    c.ScanLists[i].Name.AssignEnded("Scan");
  }
}

// What of a grid's texts its widths cut, one line per cut text.
std::vector<std::string> CutTexts(ListGrid& g) {
  std::vector<std::string> cut;
  const QStyle* style = g.style();
  const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
  const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
  const QFontMetrics cells = g.fontMetrics();
  const QFontMetrics headers = g.horizontalHeader()->fontMetrics();
  auto report = [&cut, &g](const QString& what, int need, int have) {
    if (need > have)
      cut.push_back("grid " + std::to_string(g.ListKind()) + ": " + what.toStdString() + " needs " +
                    std::to_string(need) + " has " + std::to_string(have));
  };
  const GridModel& m = g.Cells();
  const int lastData = m.ColumnCount() - 2;  // the filler column has no text
  const int first = std::max(g.rowAt(0), 0);
  const int last = std::min(first + g.CountVisibleGridRows(), m.RowCount() - 1);
  for (int c = 1; c <= lastData; ++c) {
    const int section = c - 1;
    if (g.isColumnHidden(section)) continue;
    const int width = g.columnWidth(section);
    const QString title = m.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    for (const QString& word : title.split(' ', Qt::SkipEmptyParts))
      report("header word '" + word + "'", headers.horizontalAdvance(word) + headerMargin, width);
    const QRect lines =
        headers.boundingRect(QRect(0, 0, width - headerMargin, 10000), Qt::AlignCenter | Qt::TextWordWrap, title);
    report("header lines of '" + title + "'", lines.height(), g.horizontalHeader()->height());
    for (int r = first; r < last; ++r) {
      const QString text = m.data(m.index(r, section), Qt::DisplayRole).toString();
      report("cell '" + text + "'", cells.horizontalAdvance(text) + cellMargin, width);
    }
  }
  const int numbers = g.verticalHeader()->width();
  for (int r = first; r < last; ++r) {
    const QString text = m.headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
    report("record number '" + text + "'", headers.horizontalAdvance(text) + headerMargin, numbers);
  }
  const QString corner = DisplayText(m.Text(0, 0));
  report("column 0 header '" + corner + "'", headers.horizontalAdvance(corner) + headerMargin, numbers);
  return cut;
}

class WindowTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelIdentity();
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    Settings().EditionFlag = false;                                    // the digital contacts too
    for (int b : {0, 1, 2, 3, 4}) ExtendedFlags()[b] = 1;    // every contact column
    ExtendedFlags()[10] = 1;                                  // the AM channels
    ResetEditState();
    ASSERT_TRUE(InitAllData());
    ClearClipboardFlags();
    test::TestPrompt().Reset();
    FillSomeOfEveryList();
  }
  void TearDown() override {
    window_.reset();
    SetLanguage(1);
    ApplyQtLanguage();
    Settings() = RunSettings{};
    ResetEditState();
    ResetModelIdentity();
  }
  MainWindow& Window(int language) {
    SetLanguage(language);
    window_ = std::make_unique<MainWindow>();
    window_->resize(1000, 700);
    window_->show();
    Settle();
    return *window_;
  }
  std::unique_ptr<MainWindow> window_;
};

TEST_F(WindowTextsTest, NoHeaderCellOrTreeLabelIsCutInGermanRussianOrEnglish) {
  for (int language : {4, 5, 1}) {
    MainWindow& w = Window(language);
    std::vector<std::string> cut;
    for (int code : {0, 2, 3, 19, 6, 9, 13, 18, 1, 5, 10, 12, 15, 16, 17, 7, 4, 33}) {
      w.NodeClick("N" + std::to_string(code));
      Settle();
      ListGrid& g = w.Grid(code == 33 ? 8 : static_cast<std::int16_t>(code));
      for (const std::string& c : CutTexts(g)) cut.push_back(c);
      // Rows further down are fitted once they come into view.
      g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
      Settle();
      for (const std::string& c : CutTexts(g)) cut.push_back(c);
    }
    QTreeWidget& tree = w.Tree();
    tree.expandAll();
    QApplication::processEvents();
    const QFontMetrics fm = tree.fontMetrics();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      const QRect r = tree.visualItemRect(*it);
      if (r.isEmpty()) continue;
      const int need = r.left() + fm.horizontalAdvance((*it)->text(0));
      if (need > tree.viewport()->width())
        cut.push_back("tree label '" + (*it)->text(0).toStdString() + "' needs " + std::to_string(need));
    }
    EXPECT_TRUE(cut.empty()) << "language " << language << ":\n" << [&cut] {
      std::string all;
      for (const std::string& c : cut) all += c + "\n";
      return all;
    }();
  }
}

// The list the window opens on shows its texts whole as soon as the window is up: its rows were
// drawn before the window was shown, and no later redraw or click comes to fit them.
TEST_F(WindowTextsTest, TheFirstListShownIsFittedWithoutAClick) {
  for (int language : {4, 5, 1}) {
    MainWindow& w = Window(language);
    EXPECT_TRUE(w.Grid(0).isVisible());
    const std::vector<std::string> cut = CutTexts(w.Grid(0));
    EXPECT_TRUE(cut.empty()) << "language " << language << ": " << (cut.empty() ? std::string() : cut.front());
  }
}

// A record an editor stores again, drawn alone, widens its column to its new text wherever it
// stands on the screen.
TEST_F(WindowTextsTest, ARowDrawnAloneWidensItsColumnToItsNewText) {
  MainWindow& w = Window(1);
  w.NodeClick("N5");
  Settle();
  ListGrid& g = w.Grid(5);
  // A face large enough that a long name needs more than the column's design width.
  QFont larger = g.font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  g.setFont(larger);
  Settle();
  ASSERT_TRUE(CutTexts(g).empty());
  for (const int row : {1, 7}) {
    SCOPED_TRACE(row);
    Contacts& k = Live().Contacts[static_cast<std::size_t>(row - 1)];
    k.Valid = 1;
    k.Code = 2620100 + row;
    // 26 wide letters: wider than the name column's design width.
    k.Name.AssignEnded(FromUtf8(std::string(26, row == 1 ? 'M' : 'W')));
    ASSERT_TRUE(g.IsRowVisible(row));
    w.ShowGridRow(5, row);
    Settle();
    const std::vector<std::string> cut = CutTexts(g);
    EXPECT_TRUE(cut.empty()) << cut.front();
  }
}

// The grid draws its cells itself, laying each text out once; they must look exactly as the
// style's own drawing of an item view's cells makes them: selected or not, greyed, with the
// focus, in each script, and elided in a column the user narrowed below its texts.
TEST_F(WindowTextsTest, CellsLookAsTheStyleDrawsThem) {
  for (int language : {2, 5, 1}) {
    SCOPED_TRACE(language);
    MainWindow& w = Window(language);
    ListGrid& g = w.Grid(0);
    QApplication::setActiveWindow(&w);
    g.setFocus();
    g.SetCurrentCell(2, 3);
    g.SelectTo(4, 6);
    g.setColumnWidth(7, g.fontMetrics().horizontalAdvance("Channel") / 2);  // the names
    Settle();
    ASSERT_TRUE(g.hasFocus());
    ASSERT_LT(g.columnWidth(7), g.fontMetrics().horizontalAdvance(g.Cells().data(g.Cells().index(0, 7), Qt::DisplayRole).toString()));
    const QImage drawn = g.viewport()->grab().toImage();
    g.setItemDelegate(new QStyledItemDelegate(&g));
    const QImage byStyle = g.viewport()->grab().toImage();
    EXPECT_TRUE(drawn == byStyle);
  }
}

TEST_F(WindowTextsTest, ALanguageChangeReachesEveryHeaderAtOnce) {
  MainWindow& w = Window(1);
  ListGrid& shown = w.Grid(0);
  auto* corner = shown.findChild<QAbstractButton*>();
  ASSERT_NE(corner, nullptr);
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  corner->installEventFilter(&counter);

  SetLanguage(5);
  ASSERT_TRUE(Services().Form_ReLoad);
  Services().Form_ReLoad();
  Settle();
  for (std::int16_t k = 0; k < kListKindCount; ++k) {
    const GridModel& m = w.Grid(k).Cells();
    for (int c = 0; c <= m.ColumnCount() - 2; ++c)
      EXPECT_EQ(m.Text(0, c), GetLangText(GridHeaderKey(k, c))) << "grid " << k << " column " << c;
  }
  // The header of column 0 sits in the grid's corner, which no header change repaints
  // by itself.
  EXPECT_GT(counter.paints, 0);
  EXPECT_TRUE(CutTexts(shown).empty());
  corner->removeEventFilter(&counter);
}

TEST_F(WindowTextsTest, ALargerFaceWidensColumnsRowsAndTheTree) {
  MainWindow& w = Window(5);
  ListGrid& g = w.Grid(0);
  QFont larger = g.font();
  larger.setPointSizeF(larger.pointSizeF() * 1.6);
  g.setFont(larger);
  w.Tree().setFont(larger);
  w.FitTreeWidth();
  Settle();
  EXPECT_TRUE(CutTexts(g).empty());
  EXPECT_GE(g.verticalHeader()->defaultSectionSize(), QFontMetrics(larger).height());
  EXPECT_GE(w.Tree().width(), TreeLabelsWidth(&w.Tree()));
}

TEST_F(WindowTextsTest, TheKeyboardWalksTheTreeAndEachListShows) {
  MainWindow& w = Window(1);
  test::ScopedModalDriver driver([](QDialog& d) { d.reject(); });
  QTreeWidget& tree = w.Tree();
  tree.setFocus();
  test::KeyClick(&tree, Qt::Key_Home);
  std::vector<int> shown;
  for (int step = 0; step < 80; ++step) {
    QTreeWidgetItem* item = tree.currentItem();
    ASSERT_NE(item, nullptr);
    // Open the groups on the way.
    if (item->childCount() > 0 && !item->isExpanded()) test::KeyClick(&tree, Qt::Key_Right);
    test::KeyClick(&tree, Qt::Key_Down);
    if (tree.currentItem() == item) break;  // the end of the tree
    const TreeClick click = ParseNodeKey(NodeKey(tree.currentItem()));
    if (click.kind == TreeClick::Item && click.code < kListKindCount) {
      EXPECT_EQ(Edit().ListKind, click.code) << NodeKey(tree.currentItem());
      EXPECT_TRUE(w.Grid(static_cast<std::int16_t>(click.code)).isVisible());
      shown.push_back(click.code);
    } else if (click.kind == TreeClick::Page) {
      EXPECT_EQ(Edit().ListKind, 17);
      EXPECT_EQ(Edit().ListPage, click.page);
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 3, 19, 6, 9, 13, 18, 1, 5, 10, 12, 15, 16, 17, 7, 4}));
  EXPECT_EQ(Edit().ListPage, 24);
  // Passing a settings item opened nothing; Enter or Space opens it.
  EXPECT_EQ(driver.shown, 0);
  tree.setCurrentItem(FindNode(&tree, "N20"));
  test::KeyClick(&tree, Qt::Key_Return);
  EXPECT_EQ(driver.shown, 1);
  tree.setCurrentItem(FindNode(&tree, "N3"));
  test::KeyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(Edit().ListKind, 3);
}

TEST_F(WindowTextsTest, EveryToolBarButtonHasATipWithoutAccelerator) {
  for (int language : {1, 2, 4}) {
    MainWindow& w = Window(language);
    for (QAction* a : w.findChild<QToolBar*>("tbToolBar")->actions()) {
      if (a->isSeparator()) continue;
      EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
      EXPECT_FALSE(a->toolTip().contains('&')) << a->toolTip().toStdString();
      EXPECT_FALSE(a->toolTip().endsWith("...")) << a->toolTip().toStdString();
    }
  }
  EXPECT_EQ(WithoutAccelerator(QString::fromUtf8("新建(&N)")), QString::fromUtf8("新建"));
  EXPECT_EQ(WithoutAccelerator("Save && &Close"), "Save & Close");
}

}  // namespace
}  // namespace tz
