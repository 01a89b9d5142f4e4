#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWheelEvent>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/band_modes.h"
#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/extended_flags.h"
#include "core/list_clipboard.h"
#include "core/progress.h"
#include "core/run_settings.h"
#include "core/view_hooks.h"
#include "platform/prompt.h"
#include "shell/command_registry.h"
#include "shell/dialogs/window_services.h"
#include "shell/grid_view.h"
#include "shell/list_commands.h"
#include "shell/main_window.h"
#include "shell/tree.h"
#include "shell/ui/ui_language.h"
#include "tests/shell/grid_test_support.h"

namespace tz {
namespace {

class MainWindowTest : public test::ShellTest {
 protected:
  explicit MainWindowTest(const std::string& language = test::KeyNamedLanguage()) : ShellTest(language) {}

  // The window is made after the test has prepared its data, settings and language.
  MainWindow& Window() {
    if (!window_) {
      window_ = std::make_unique<MainWindow>();
      window_->show();
      QApplication::processEvents();
    }
    return *window_;
  }
  void TearDown() override {
    window_.reset();
    ShellTest::TearDown();
  }

  ListGrid& ShowList(std::int16_t kind) {
    Window().NodeClick("N" + std::to_string(kind));
    ListGrid& grid = Window().Grid(kind);
    grid.setFocus();
    return grid;
  }

  std::vector<std::string> Children(const std::string& parent) {
    std::vector<std::string> keys;
    QTreeWidgetItem* p = FindNode(&Window().Tree(), parent);
    if (!p) return keys;
    for (int i = 0; i < p->childCount(); ++i) keys.push_back(NodeKey(p->child(i)));
    return keys;
  }

  std::unique_ptr<MainWindow> window_;
};

ChannelData& UsedChannel(int index, const std::string& name, std::int16_t type = 0) {
  ChannelData& ch = Live().Channels[index];
  ch.ID = static_cast<std::int16_t>(index + 1);
  ch.Valid = 1;
  ch.Type = type;
  ch.RX_Fre = 430 + index * 0.0125;
  ch.Name.AssignEnded(CpBytes(name));
  return ch;
}

// ---- Caption and tree

TEST_F(MainWindowTest, CaptionNamesModelBandFileAndVersion) {
  EXPECT_EQ(Window().windowTitle().toStdString(),
            "KV_TZ741[TZ741:UHF{400 - 480 MHz} VHF{136 - 174 MHz}][K2012:new.rdt] Version:2.00 ");
  CurrentFile().CurFileName = "/home/me/site.rdt";
  Window().ShowListByData();
  EXPECT_EQ(Window().windowTitle().toStdString(),
            "KV_TZ741[TZ741:UHF{400 - 480 MHz} VHF{136 - 174 MHz}][K2012:/home/me/site.rdt] Version:2.00 ");
  CurrentFile().CurFileName = "new.rdt";
  // A band text the radio breaks over two lines stands on one line in the caption.
  ApplyBandMode(5);
  Window().ShowListByData();
  EXPECT_EQ(Window().windowTitle().toStdString(),
            "KV_TZ741[TZ741:UHF{434 - 447 MHz} VHF{144 - 146 MHz}][K2012:new.rdt] Version:2.00 ");
}

TEST_F(MainWindowTest, TreeOfTheEditionWithoutDigitalContacts) {
  EXPECT_EQ(NodeKey(Window().Tree().topLevelItem(0)), "NR");
  EXPECT_EQ(Children("NR"), (std::vector<std::string>{"NP", "ND", "NA"}));
  EXPECT_EQ(Children("NP"), (std::vector<std::string>{"N0", "N2", "N3", "N19", "N6", "N13", "N18", "N20", "N21", "N26",
                                                      "N27", "N28", "N29", "N33"}));
  EXPECT_EQ(Children("ND"),
            (std::vector<std::string>{"N1", "N5", "N10", "N12", "N15", "N16", "N30", "N31", "N7"}));
  EXPECT_EQ(Children("NA"), (std::vector<std::string>{"N4", "N22", "N23", "N24"}));
  EXPECT_EQ(FindNode(&Window().Tree(), "N6")->text(0).toStdString(), "K12006");
  EXPECT_TRUE(FindNode(&Window().Tree(), "NP")->isExpanded());
}

TEST_F(MainWindowTest, TreeOfAnEditionWithDigitalContacts) {
  Settings().EditionFlag = false;
  const std::vector<std::string> digital = Children("ND");
  EXPECT_EQ(digital, (std::vector<std::string>{"N1", "N5", "N10", "N12", "N15", "N16", "N17", "N30", "N31", "N7"}));
  const std::vector<std::string> pages = Children("N17");
  ASSERT_EQ(pages.size(), 25u);
  EXPECT_EQ(pages.front(), "C170");
  EXPECT_EQ(pages.back(), "C1724");
  EXPECT_EQ(FindNode(&Window().Tree(), "C1724")->text(0).toStdString(), "480001---500000");
  EXPECT_TRUE(FindNode(&Window().Tree(), "N17")->isExpanded());
}

TEST_F(MainWindowTest, AmChannelItemFollowsTheAmFmSwitch) {
  const struct {
    std::uint8_t flag;
    bool shown;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    ExtendedFlags()[10] = c.flag;
    Window().LoadShowTree();
    const std::vector<std::string> common = Children("NP");
    const std::vector<std::string> lists(common.begin(), common.begin() + (c.shown ? 8 : 7));
    std::vector<std::string> expected = {"N0", "N2", "N3", "N19", "N6", "N13", "N18"};
    if (c.shown) expected.insert(expected.begin() + 5, "N9");
    EXPECT_EQ(lists, expected) << "switch byte " << int(c.flag);
  }
}

class TreeLanguageTest : public MainWindowTest {
 protected:
  // No item 20 or 32, item 33 named, and the contact list's text empty (the first value of
  // a key counts).
  TreeLanguageTest() : MainWindowTest("[OTHER]\n12005=\n" + test::KeyNamedLanguage({21, 33}).substr(8)) {}
};

TEST_F(TreeLanguageTest, SettingsItemsNeedATextListItemsDoNot) {
  EXPECT_EQ(Children("NP"), (std::vector<std::string>{"N0", "N2", "N3", "N19", "N6", "N13", "N18", "N21", "N33"}));
  EXPECT_EQ(Children("NA"), (std::vector<std::string>{"N4"}));
  ASSERT_NE(FindNode(&Window().Tree(), "N5"), nullptr);
  EXPECT_EQ(FindNode(&Window().Tree(), "N5")->text(0), "");
}

TEST_F(MainWindowTest, TreeClicksShowListsAndPages) {
  Settings().EditionFlag = false;
  Live().DigitContacts[480000].Valid = 1;
  Live().DigitContacts[480000].Code = 777;
  Window().NodeClick("C1724");
  EXPECT_EQ(Edit().ListKind, 17);
  EXPECT_EQ(Edit().ListPage, 24);
  ListGrid& grid = Window().Grid(17);
  EXPECT_EQ(grid.Cells().Text(1, 0), "480001");
  EXPECT_EQ(grid.Cells().Text(20000, 0), "500000");
  EXPECT_EQ(grid.Cells().Text(1, 1), "777");
  auto* stack = Window().findChild<QStackedWidget*>();
  EXPECT_EQ(stack->currentWidget(), &grid);

  // Group nodes and the root do nothing.
  for (const char* key : {"NR", "NP", "ND", "NA"}) {
    Window().NodeClick(key);
    EXPECT_EQ(Edit().ListKind, 17) << key;
  }
  // The list item keeps the page chosen last.
  Window().NodeClick("N1");
  Window().NodeClick("N17");
  EXPECT_EQ(Edit().ListPage, 24);
  Window().NodeClick("N33");
  EXPECT_EQ(Edit().ListKind, 8);
}

TEST_F(MainWindowTest, MoveButtonsShowOnlyForChannelsZonesAndRoamingChannels) {
  QAction* up = Window().findChild<QAction*>("T_Up");
  QAction* down = Window().findChild<QAction*>("T_Down");
  for (int kind : {0, 1, 2, 5, 19, 13}) {
    ShowList(static_cast<std::int16_t>(kind));
    const bool shown = kind == 0 || kind == 2 || kind == 19;
    EXPECT_EQ(up->isVisible(), shown) << kind;
    EXPECT_EQ(down->isVisible(), shown) << kind;
  }
}

// ---- Grids

TEST_F(MainWindowTest, GridsHaveTheirGeometryHeadersAndRecordNumbers) {
  ListGrid& channels = Window().Grid(0);
  EXPECT_EQ(channels.RowCount(), 4003);
  EXPECT_EQ(channels.Cells().Text(4000, 0), "4000");
  EXPECT_EQ(channels.Cells().Text(4001, 0), "VFO A");
  EXPECT_EQ(channels.Cells().Text(4002, 0), "VFO B");
  EXPECT_EQ(channels.Cells().Text(0, 0), "K10000");
  EXPECT_EQ(channels.Cells().Text(0, 11), "K10011");
  EXPECT_EQ(channels.Cells().Text(0, 12), "");
  EXPECT_EQ(Window().Grid(9).Cells().Text(101, 0), "VFO");
  EXPECT_EQ(Window().Grid(13).Cells().Text(101, 0), "VFO1");

  // The optional contact columns follow the switches; the digital contacts show them all.
  ListGrid& contacts = Window().Grid(5);
  for (int c : {4, 6, 7, 8, 9}) EXPECT_EQ(contacts.ColumnWidthTwips(c), 0) << c;
  EXPECT_GT(contacts.ColumnWidthTwips(5), 0);
  ListGrid& digital = Window().Grid(17);
  for (int c = 1; c <= 9; ++c) EXPECT_GT(digital.ColumnWidthTwips(c), 0) << c;
  EXPECT_EQ(digital.Cells().Text(0, 3), "K10503");
  EXPECT_EQ(Window().Grid(3).ColumnWidthTwips(12), 0);
  EXPECT_EQ(Window().Grid(3).Cells().Text(0, 12), "K10312");
}

// A list first shown after the interface face, the contact switches and the data changed shows
// them all, as the lists shown from the start do.
TEST_F(MainWindowTest, AListFirstShownLaterShowsTheFaceTheSwitchesAndTheDataOfItsMoment) {
  MainWindow& w = Window();
  // A face other than the one the window is drawn in.
  QString face;
  for (const QString& family : QFontDatabase::families())
    if (family != QFontInfo(w.font()).family()) face = family;
  ASSERT_FALSE(face.isEmpty());
  Settings().UiFontName = face.toStdString();
  w.FollowFont();
  ExtendedFlags()[0] = 1;  // the contacts' city column
  w.FollowContactSwitches();
  Contacts& k = Live().Contacts[2];
  k.Valid = 1;
  k.Code = 2620003;
  k.Name.AssignEnded("Later");
  ListGrid& contacts = ShowList(5);
  EXPECT_TRUE(contacts.font().families().contains(face));
  EXPECT_TRUE(contacts.horizontalHeader()->font().families().contains(face));
  EXPECT_GT(contacts.ColumnWidthTwips(4), 0);
  EXPECT_EQ(contacts.Cells().Text(3, 3), "Later");
  EXPECT_TRUE(w.Grid(0).font().families().contains(face));
}

TEST_F(MainWindowTest, DrawingAUsedChannelMakesItTheCurrentCell) {
  UsedChannel(4, "Five");
  UsedChannel(9, "Ten", 1);
  ListGrid& grid = ShowList(0);
  // A full redraw leaves the current cell where it was: the first record of the new grid.
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.CurrentColumn(), 1);
  grid.SetCurrentCell(2, 2);
  grid.ShowAllRows();
  EXPECT_EQ(grid.CurrentRow(), 2);
  grid.ShowGridRow(5);
  EXPECT_EQ(grid.CurrentRow(), 5);
  EXPECT_EQ(grid.CurrentColumn(), 6);
  EXPECT_EQ(grid.Cells().Grey(10), (1 << 5) | (1 << 6) | (1 << 7) | (1 << 11));

  // A channel emptied keeps its colours; the current cell stays.
  Live().Channels[9].Valid = 0;
  grid.ShowGridRow(10);
  EXPECT_EQ(grid.CurrentRow(), 5);
  EXPECT_EQ(grid.Cells().Text(10, 8), "");
  EXPECT_EQ(grid.Cells().Grey(10), (1 << 5) | (1 << 6) | (1 << 7) | (1 << 11));

  // Other lists leave the current cell alone.
  ListGrid& contacts = ShowList(5);
  contacts.SetCurrentCell(3, 2);
  contacts.ShowGridRow(1);
  EXPECT_EQ(contacts.CurrentRow(), 3);
}

TEST_F(MainWindowTest, LogicRedrawsAListThroughTheViewHooks) {
  ListGrid& grid = ShowList(6);
  Live().RoamZones[5].Valid = 1;
  Live().RoamZones[5].Name.AssignEnded("Later");
  bool rowChanged = false;
  const auto connection = QObject::connect(grid.model(), &QAbstractItemModel::dataChanged,
                                           [&rowChanged](const QModelIndex& from, const QModelIndex& to) {
                                             if (from.row() <= 5 && to.row() >= 5) rowChanged = true;
                                           });
  tz::ReShow_GridData(6);
  QObject::disconnect(connection);
  // The view hears that the row changed and draws the new record when it paints.
  EXPECT_TRUE(rowChanged);
  EXPECT_EQ(grid.Cells().Text(6, 1), "Later");
}

// ---- Keys, pop-up menu, wheel and double click

TEST_F(MainWindowTest, SelectAllThenDeleteEmptiesTheMemoryChannelsOnly) {
  for (int i : {0, 1, 2, 1999, 3999}) UsedChannel(i, "C" + std::to_string(i));
  ListGrid& grid = ShowList(0);
  grid.SetCurrentCell(3, 1);
  test::KeyClick(&grid, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.SelectionEndRow(), 4000);
  test::KeyClick(&grid, Qt::Key_Delete);
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(Live().Channels[i].Valid, 0) << i;
  EXPECT_GT(Live().Channels[4000].Valid, 0);
  EXPECT_GT(Live().Channels[4001].Valid, 0);
  EXPECT_EQ(grid.Cells().Text(1, 8), "");
  EXPECT_EQ(grid.Cells().Text(4000, 8), "");
  EXPECT_NE(grid.Cells().Text(4001, 1), "");
  EXPECT_NE(grid.Cells().Text(4002, 1), "");
}

TEST_F(MainWindowTest, DeleteOnOneRowAndCtrlDeleteDoNothingElse) {
  UsedChannel(0, "One");
  UsedChannel(1, "Two");
  ListGrid& grid = ShowList(0);
  grid.SetCurrentCell(2, 1);
  test::KeyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Live().Channels[1].Valid, 1);
  test::KeyClick(&grid, Qt::Key_Delete);
  EXPECT_EQ(Live().Channels[1].Valid, 0);
  EXPECT_EQ(Live().Channels[0].Valid, 1);
  EXPECT_EQ(grid.Cells().Text(2, 8), "");
  EXPECT_EQ(grid.Cells().Text(1, 8), "One");
}

// A command of the tool bar that fails shows its failure, as the menus do.
TEST_F(MainWindowTest, ToolBarCommandsShowTheirFailures) {
  const std::pair<const char*, const char*> buttons[] = {
      {"TSaveFile", "mnuFileSave"}, {"TCommRead", "mnuProRead"}, {"TCommWrite", "MnuProWrite"}, {"TAbout", "MnuHelpAbout"}};
  Window();
  for (const auto& [button, command] : buttons) {
    SCOPED_TRACE(button);
    ASSERT_FALSE(Commands().Has(command));
    const std::string failure = std::string("The disk is full: ") + command;
    Commands().Register(command, [failure] { throw std::runtime_error(failure); });
    test::TestPrompt().Reset();
    QAction* action = Window().findChild<QAction*>(button);
    ASSERT_NE(action, nullptr);
    action->trigger();
    Commands().Register(command, nullptr);
    ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
    EXPECT_EQ(test::TestPrompt().shown[0].text, failure);
  }
}

TEST_F(MainWindowTest, ToolBarMovesDoNothingAtTheListEdges) {
  UsedChannel(0, "First");
  UsedChannel(3998, "Before last");
  UsedChannel(3999, "Last");
  QAction* up = Window().findChild<QAction*>("T_Up");
  QAction* down = Window().findChild<QAction*>("T_Down");
  ListGrid& grid = ShowList(0);
  const Table<ChannelData, kChannelCount> before = Live().Channels;
  const struct {
    std::int32_t row;
    QAction* button;
  } edges[] = {{1, up}, {4000, down}, {4001, up}, {4001, down}, {4002, up}, {4002, down}};
  for (const auto& e : edges) {
    grid.SetCurrentCell(e.row, 1);
    e.button->trigger();
    EXPECT_EQ(grid.CurrentRow(), e.row);
    for (int i : {0, 3998, 3999, 4000, 4001})
      EXPECT_TRUE(FieldsEqual(Live().Channels[i], before[i])) << "row " << e.row << " channel " << i;
  }

  Live().Zones[249].Valid = 1;
  Live().Zones[249].ZoneName.AssignEnded("Z250");
  ListGrid& zonesGrid = ShowList(2);
  zonesGrid.SetCurrentCell(250, 3);
  down->trigger();
  EXPECT_EQ(zonesGrid.CurrentRow(), 250);
  EXPECT_EQ(Live().Zones[249].ZoneName.Text(), "Z250"_cp);

  // Down on row 3999 exchanges the last two memory channels; each keeps its slot number.
  ShowList(0);
  grid.SetCurrentCell(3999, 1);
  down->trigger();
  EXPECT_EQ(Live().Channels[3999].Name.Text(), "Before last"_cp);
  EXPECT_EQ(Live().Channels[3998].Name.Text(), "Last"_cp);
  EXPECT_EQ(Live().Channels[3999].ID, 4000);
  EXPECT_EQ(grid.CurrentRow(), 4000);
  EXPECT_EQ(grid.Cells().Text(3999, 8), "Last");
  EXPECT_EQ(grid.Cells().Text(4000, 8), "Before last");
}

TEST_F(MainWindowTest, ToolBarMoveTakesTheReferencesAlong) {
  UsedChannel(4, "Five");
  UsedChannel(5, "Six");
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.CH_Count = 1;
  z.CH_Index[0] = 5;
  ListGrid& grid = ShowList(0);
  grid.SetCurrentCell(6, 1);
  Live().Aprs.DigiUpChan[2] = 6;  // channel 6, by its number
  Window().findChild<QAction*>("T_Up")->trigger();
  EXPECT_EQ(Live().Channels[4].Name.Text(), "Six"_cp);
  EXPECT_EQ(Live().Zones[0].CH_Index[0], 4);
  EXPECT_EQ(Live().Aprs.DigiUpChan[2], 5);
  EXPECT_EQ(grid.CurrentRow(), 5);
  EXPECT_EQ(grid.SelectionEndRow(), 5);
}

TEST_F(MainWindowTest, MenuMovesRedrawTheRowsTheyTouch) {
  Contacts& c = Live().Contacts[4999];
  c.Valid = 1;
  c.Name.AssignEnded("Mover");
  ListGrid& grid = ShowList(5);
  grid.SetCurrentCell(5000, 3);
  test::KeyClick(&grid, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Live().Contacts[5000].Name.Text(), "Mover"_cp);
  EXPECT_EQ(grid.Cells().Text(5001, 3), "Mover");
  EXPECT_EQ(grid.Cells().Text(5000, 3), "");
  // On other lists than channels the current row stays where it was.
  EXPECT_EQ(grid.CurrentRow(), 5000);

  // Up on the first row changes nothing.
  grid.SetCurrentCell(1, 3);
  const CpText first = Live().Contacts[0].Name.Text();
  test::KeyClick(&grid, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(Live().Contacts[0].Name.Text(), first);

  // The channel grid's highlight follows a channel moved with the keys, and so do the zone
  // and the APRS report channel that name it.
  UsedChannel(9, "Ten");
  UsedChannel(8, "Nine");
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 9;
  z.CH_Index[1] = 8;
  Live().Aprs.DigiUpChan[0] = 10;  // channel 10, by its number
  ListGrid& channels = ShowList(0);
  channels.SetCurrentCell(10, 1);
  test::KeyClick(&channels, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(channels.CurrentRow(), 9);
  EXPECT_EQ(Live().Channels[8].Name.Text(), "Ten"_cp);
  EXPECT_EQ(z.CH_Index[0], 8);
  EXPECT_EQ(z.CH_Index[1], 9);
  EXPECT_EQ(Live().Aprs.DigiUpChan[0], 9);
  test::KeyClick(&channels, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(channels.CurrentRow(), 8);
  EXPECT_EQ(Live().Channels[7].Name.Text(), "Ten"_cp);
  EXPECT_EQ(z.CH_Index[0], 7);
  EXPECT_EQ(Live().Aprs.DigiUpChan[0], 8);
}

// The list-edit keys, in a language that words the refusal of an insert.
class ListEditKeysTest : public MainWindowTest {
 protected:
  ListEditKeysTest() : MainWindowTest(test::KeyNamedLanguage(test::DefaultSettingsItems(), "99150=K99150\n")) {}

  // The list shown with the pop-up menu opened on a cell of `row` and closed again, as a
  // right click and Escape leave it: its items enabled for the row, the row current.
  ListGrid& PopupAt(std::int16_t kind, std::int32_t row) {
    ListGrid& grid = ShowList(kind);
    Window().ReShow_GridData(kind);
    grid.SetCurrentCell(row, 2);
    Window().ShowListEditMenu(kind, grid.mapToGlobal(QPoint(10, 10)));
    Window().ListEditMenu().hide();
    return grid;
  }

  // What the user sees after a command: the cells of the rows around `row` and at the list's
  // ends, the clipboard's flags, and the messages shown.
  static std::vector<std::string> Seen(ListGrid& grid, std::int32_t row) {
    std::vector<std::string> seen;
    const std::int32_t last = grid.RowCount() - 1;
    for (std::int32_t r : {1, 2, 3, 4, row - 1, row, row + 1, last - 1, last}) {
      if (r < 1 || r > last) continue;
      std::string line = std::to_string(r) + ":";
      for (int c = 1; c < grid.model()->columnCount(); ++c) line += grid.Cells().Text(r, c) + "|";
      seen.push_back(line);
    }
    std::string flags = "clipboard:";
    for (std::int16_t f : ClipboardFlags().ClipboardFilled) flags += f != 0 ? "1" : "0";
    seen.push_back(flags);
    for (const auto& shown : test::TestPrompt().shown) seen.push_back("shown:" + shown.text);
    return seen;
  }
};

// A channel and a contact whose every field the test sets (a new codeplug leaves the fields of
// slots not in use as they were).
ChannelData& WholeChannel(int index, const std::string& name) {
  Live().Channels[index] = ChannelData{};
  return UsedChannel(index, name);
}

Contacts& WholeContact(int index, const std::string& name, std::int16_t callType) {
  Contacts& c = Live().Contacts[index];
  c = Contacts{};
  c.ID = index + 1;
  c.Valid = 1;
  c.Call_Type = callType;
  c.Code = 1000 + index;
  c.Name.AssignEnded(CpBytes(name));
  return c;
}

// Every shortcut the pop-up menu shows does what its item does, on every list and row where
// the menu offers the item: the same cells, the same clipboard, the same words to the user.
// (The contacts' Insert once showed Ctrl+I and the key did nothing.)
TEST_F(ListEditKeysTest, EveryShortcutThePopupShowsDoesWhatItsItemDoes) {
  struct Case {
    std::int16_t kind;
    std::int32_t row;
    std::function<void()> prepare;
  };
  auto channels = [] {
    WholeChannel(0, "One");
    WholeChannel(1, "Two");
    WholeChannel(2, "Three");
    CopyRecord(0, 3);
  };
  auto contacts = [] {
    WholeContact(0, "Talkgroup", 1);
    WholeContact(1, "Anna", 0);
    WholeContact(2, "Bert", 0);
    CopyRecord(5, 3);
  };
  const Case cases[] = {
      {0, 2, channels},
      {0, 4000, [&] { channels(); WholeChannel(3999, "Last"); }},
      {0, 4001, channels},
      {5, 2, contacts},
      {5, 10000, [&] { contacts(); WholeContact(9999, "Last", 0); }},
      {2, 1, [] { Live().Zones[0].Valid = 1; Live().Zones[0].ZoneName.AssignEnded("Zone A"); CopyRecord(2, 1); }},
      {13, 1, [] { Live().FmChannels[0] = Fmdata{1, 1, 0, 88.5, {}}; CopyRecord(13, 1); }},
      {19, 1, [] { Live().RoamChannels[0] = Wander_Channel{}; Live().RoamChannels[0].Valid = 1; Live().RoamChannels[0].WCName.AssignEnded("Roam"); }},
  };
  QList<QAction*> items = Window().ListEditMenu().actions();
  ASSERT_EQ(items.size(), 7);
  for (const Case& c : cases) {
    for (QAction* item : items) {
      SCOPED_TRACE("list " + std::to_string(c.kind) + " row " + std::to_string(c.row) + " " +
                   item->objectName().toStdString());
      const QKeySequence shortcut = item->shortcut();
      ASSERT_EQ(shortcut.count(), 1);
      auto run = [&](bool byKey) {
        ASSERT_TRUE(InitAllData());
        ClearClipboardFlags();
        c.prepare();
        test::TestPrompt().Reset();
        ListGrid& grid = PopupAt(c.kind, c.row);
        if (!byKey) {
          item->trigger();
        } else {
          test::KeyClick(&grid, shortcut[0].key(), shortcut[0].keyboardModifiers());
        }
      };
      // Only the items the menu offers on the row.
      ASSERT_TRUE(InitAllData());
      ClearClipboardFlags();
      c.prepare();
      PopupAt(c.kind, c.row);
      if (!item->isEnabled()) continue;
      run(false);
      const std::vector<std::string> byMenu = Seen(Window().Grid(c.kind), c.row);
      run(true);
      EXPECT_EQ(Seen(Window().Grid(c.kind), c.row), byMenu);
    }
  }
}

// An insert moves the records below the row down, and is refused while that would push the
// list's last record in use out of the list, in the same words on every row: on the last
// memory channel's row, whose own record would go, as on the row before it. While the last
// slot is free, an insert on its row pastes there. The menu offers Insert on every row
// before the VFO channels, and the key does what the menu does.
TEST_F(ListEditKeysTest, AnInsertThatWouldLoseTheLastRecordSaysSoOnEveryRow) {
  struct Case {
    std::int16_t kind;
    std::int32_t row;
  };
  for (const Case& c : {Case{0, 3999}, Case{0, 4000}, Case{5, 9999}, Case{5, 10000}}) {
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE("list " + std::to_string(c.kind) + " row " + std::to_string(c.row) + (byKey ? " key" : " menu"));
      ASSERT_TRUE(InitAllData());
      ClearClipboardFlags();
      test::TestPrompt().Reset();
      if (c.kind == 0) {
        WholeChannel(3998, "Before last");
        WholeChannel(3999, "Last");
      } else {
        WholeContact(9998, "Before last", 0);
        WholeContact(9999, "Last", 0);
      }
      CopyRecord(c.kind, c.row);
      ListGrid& grid = PopupAt(c.kind, c.row);
      ASSERT_TRUE(Window().findChild<QAction*>("MnuLEInsert")->isEnabled());
      if (byKey)
        test::KeyClick(&grid, Qt::Key_I, Qt::ControlModifier);
      else
        Window().findChild<QAction*>("MnuLEInsert")->trigger();
      ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
      EXPECT_EQ(test::TestPrompt().shown[0].text, "K99150");
      const int nameColumn = c.kind == 0 ? 8 : 3;
      EXPECT_EQ(grid.Cells().Text(c.kind == 0 ? 3999 : 9999, nameColumn), "Before last");
      EXPECT_EQ(grid.Cells().Text(c.kind == 0 ? 4000 : 10000, nameColumn), "Last");
    }
  }

  // The last memory slot free: an insert on its row pastes the copied channel there, named
  // apart from the one copied; the VFO rows are never offered an insert.
  ASSERT_TRUE(InitAllData());
  test::TestPrompt().Reset();
  WholeChannel(0, "Top");
  CopyRecord(0, 1);
  ListGrid& grid = PopupAt(0, 4000);
  test::KeyClick(&grid, Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(test::TestPrompt().shown.empty());
  EXPECT_EQ(Live().Channels[3999].Name.Text(), "Top1"_cp);
  EXPECT_EQ(Live().Channels[3999].ID, 4000);
  EXPECT_EQ(grid.Cells().Text(4000, 8), "Top1");
  const ChannelData vfo = Live().Channels[kVfoA];
  PopupAt(0, 4001);
  EXPECT_FALSE(Window().findChild<QAction*>("MnuLEInsert")->isEnabled());
  test::KeyClick(&grid, Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(FieldsEqual(Live().Channels[kVfoA], vfo));
}

struct MenuCase {
  std::int16_t kind;
  std::int32_t row;
  std::function<void()> prepare;
  ListEditMenuState expected;
};

TEST_F(MainWindowTest, PopupMenuEnablesItemsByListAndRow) {
  auto flag = [](int kind) { ClipboardFlags().ClipboardFilled[static_cast<std::size_t>(kind)] = -1; };
  auto groupOnly = [] {
    for (int i = 0; i < kContactCount; ++i) Live().Contacts[i].Valid = 0;
    Live().Contacts[0].Valid = 1;
    Live().Contacts[0].Call_Type = 1;
  };
  //                     Copy   Paste  Cut    Delete Insert Up     Down
  const MenuCase cases[] = {
      {0, 4001, [&] { flag(0); }, {true, false, false, false, false, true, true}},
      {0, 7, [&] { flag(0); Live().Channels[6].Valid = 0; }, {true, true, false, false, true, true, true}},
      {0, 7, [&] { Live().Channels[6].Valid = 1; }, {true, false, true, true, true, true, true}},
      {0, 4000, [&] { flag(0); Live().Channels[3999].Valid = 1; }, {true, true, true, true, true, true, true}},
      {1, 1, [&] { Live().SelfCode[0].Valid = 1; }, {false, false, false, true, false, false, false}},
      {2, 3, [&] { flag(2); Live().Zones[2].Valid = 0; }, {true, true, false, false, false, false, false}},
      {5, 1, groupOnly, {true, false, false, false, true, true, true}},
      {5, 10000, [&] { Live().Contacts[9999].Valid = 1; }, {true, false, true, true, true, true, true}},
      {5, 2, [&] { Live().Contacts[1].Valid = 1; Live().Contacts[1].Call_Type = 0; },
       {true, false, true, true, true, true, true}},
      {9, 101, [&] { flag(11); Live().AmChannels[100].Valid = 1; }, {true, false, false, false, false, false, false}},
      {12, 1, [&] { flag(11); Live().PreSMS[0].Valid = 1; }, {true, true, true, true, false, false, false}},
      {13, 5, [&] { Live().FmChannels[4].Valid = 1; }, {true, false, true, true, false, false, false}},
      {16, 1, [] {}, {false, false, false, false, false, false, false}},
      {17, 1, [&] { Live().DigitContacts[0].Valid = 1; }, {false, false, false, true, false, false, false}},
      {19, 9, [&] { Live().RoamChannels[8].Valid = 0; }, {true, false, true, true, false, false, false}},
  };
  for (const MenuCase& c : cases) {
    ClearClipboardFlags();
    c.prepare();
    EXPECT_EQ(SetListEditMenuState(c.kind, c.row), c.expected) << "kind " << c.kind << " row " << c.row;
  }

  // The right button on a cell opens the menu with those items.
  ClearClipboardFlags();
  ListGrid& grid = ShowList(0);
  const QRect cell = grid.visualRect(grid.model()->index(0, 2));
  test::MousePress(grid.viewport(), Qt::RightButton, cell.center());
  QMenu& menu = Window().ListEditMenu();
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.CurrentColumn(), 3);
  EXPECT_TRUE(Window().findChild<QAction*>("MnuLECopy")->isEnabled());
  EXPECT_FALSE(Window().findChild<QAction*>("MnuLEPaste")->isEnabled());
  menu.hide();
}

TEST_F(MainWindowTest, WheelNotchStepsOneRow) {
  ListGrid& grid = ShowList(5);
  grid.SetCurrentCell(10, 2);
  auto wheel = [&grid](int delta, Qt::KeyboardModifiers mods) {
    const QPointF pos(10, 10);
    QWheelEvent e(pos, grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &e);
    QApplication::processEvents();
  };
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(grid.CurrentRow(), 11);
  wheel(120, Qt::NoModifier);
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(grid.CurrentRow(), 9);
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(grid.CurrentRow(), 9);
}

TEST_F(MainWindowTest, DoubleClickAndEnterOpenTheListsEditor) {
  ListGrid& grid = ShowList(2);
  grid.SetCurrentCell(4, 3);
  // Without an editor nothing happens.
  test::KeyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(Edit().CurRow[2], 0);

  std::vector<std::int32_t> opened;
  Editors().Register(2, [&opened] {
    opened.push_back(Edit().CurRow[2]);
    // The editor steps to the next record and stores it.
    Edit().CurRow[2] = 5;
    Live().Zones[4].Valid = 1;
    Live().Zones[4].ZoneName.AssignEnded("Stored");
  });
  test::KeyClick(&grid, Qt::Key_Return);
  const QRect cell = grid.visualRect(grid.model()->index(6, 2));
  test::MouseDoubleClick(grid.viewport(), cell.center());
  Editors().Register(2, nullptr);
  EXPECT_EQ(opened, (std::vector<std::int32_t>{4, 7}));
  EXPECT_EQ(grid.Cells().Text(5, 3), "Stored");
}

TEST_F(MainWindowTest, TheKeyboardReachesRecordOneAndAColumnTitleOpensNothing) {
  std::vector<std::int32_t> opened;
  Editors().Register(0, [&opened] { opened.push_back(Edit().CurRow[0]); });
  MainWindow& w = Window();
  QApplication::setActiveWindow(&w);
  w.NodeClick("N0");
  QApplication::processEvents();
  ListGrid& grid = w.Grid(0);
  // Tab from the tree into the grid, then Enter: the first record, never the last.
  w.Tree().setFocus(Qt::OtherFocusReason);
  test::KeyClick(&w.Tree(), Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_TRUE(grid.hasFocus());
  test::KeyClick(&grid, Qt::Key_Return);
  // A double click on a column title opens nothing.
  QHeaderView* titles = grid.horizontalHeader();
  test::MouseDoubleClick(titles->viewport(), QPoint(titles->sectionViewportPosition(2) + 5, titles->height() / 2));
  Editors().Register(0, nullptr);
  EXPECT_EQ(opened, (std::vector<std::int32_t>{1}));
}

// ---- Redraws and the progress window

class CountingProgress : public ProgressReport {
 public:
  void ShowProgress(const std::string& title) override { shown.push_back(title); }
  void StepProgress() override { ++steps; }
  std::vector<std::string> shown;
  int steps = 0;
};

TEST_F(MainWindowTest, AFullDigitalContactPageIsCountedAndItsRedrawNeedsNoProgressWindow) {
  for (int i = 0; i < 9999; ++i) Live().DigitContacts[i].Valid = 1;
  Live().DigitContacts[20000].Valid = 1;  // another page
  Live().Contacts.Fill(Live().Contacts[0]);
  MainWindow& w = Window();
  EXPECT_FALSE(w.GetShowPro_Main(17, 10000));
  Live().DigitContacts[9999].Valid = 1;
  EXPECT_TRUE(w.GetShowPro_Main(17, 10000));
  EXPECT_TRUE(w.GetShowPro_Main(-1, 10000));
  EXPECT_FALSE(w.GetShowPro_Main(5, 10000));

  // The grids draw the rows they show when they paint: a redraw does no work per row and
  // shows no progress, however full the page.
  CountingProgress progress;
  SetProgress(&progress);
  w.ReShow_GridData(5);
  w.ReShow_GridData(17);
  w.ShowListByData();
  EXPECT_TRUE(progress.shown.empty());
  EXPECT_EQ(progress.steps, 0);
  SetProgress(nullptr);
}

TEST_F(MainWindowTest, FullDigitalContactListShowsItsFirstPageQuickly) {
  Settings().EditionFlag = false;
  auto& digital = Live().DigitContacts;
  for (int i = 0; i < kDigitContactCount; ++i) {
    Contacts& c = digital[i];
    c.Valid = 1;
    c.Code = 1000000 + i;
    c.Name.AssignEnded(CpBytes("DMR " + std::to_string(i + 1)));
  }
  MainWindow& w = Window();
  const auto start = std::chrono::steady_clock::now();
  w.NodeClick("N17");
  QApplication::processEvents();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first digital-contact page of 500000: %.0f ms\n", ms);
  ListGrid& grid = w.Grid(17);
  EXPECT_EQ(grid.Cells().Text(20000, 3), "DMR 20000");
  // Scrolling through the page draws only the rows in view.
  grid.scrollToBottom();
  QApplication::processEvents();
  EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 19999);
}

// ---- Layout

TEST_F(MainWindowTest, TreeWidthIsClampedByLayoutAndDrag) {
  MainWindow& w = Window();
  w.resize(900, 600);
  QApplication::processEvents();
  QTreeWidget& tree = w.Tree();
  w.SizeControls(0);
  EXPECT_EQ(tree.width(), 2);  // 30 twips
  w.SizeControls(1e6);
  EXPECT_GE(tree.width(), 900 - 12);
  w.SizeControls(2760);
  EXPECT_EQ(tree.width(), 184);

  // Dragging the bar stops at half the window and applies on release.
  auto* splitter = w.findChild<QSplitter*>("imgSplitter");
  QSplitterHandle* handle = splitter->handle(1);
  const QPoint start(1, 10);
  const QPoint far = handle->mapFromGlobal(w.mapToGlobal(QPoint(880, 10)));
  auto send = [handle](QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), handle->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(handle, &e);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, far, Qt::LeftButton);
  EXPECT_EQ(tree.width(), 184);  // only the bar moves while dragging
  send(QEvent::MouseButtonRelease, far, Qt::NoButton);
  EXPECT_LE(tree.width(), 450);
  EXPECT_GE(tree.width(), 440);
  // After the drag the window may narrow the tree again.
  EXPECT_EQ(tree.maximumWidth(), QWIDGETSIZE_MAX);
}

// ---- Language

TEST_F(MainWindowTest, LanguageWalkKeepsTheKeysForTheNextWalk) {
  MainWindow& w = Window();
  QAction* language = w.findChild<QAction*>("MnuSetLanguage");
  EXPECT_EQ(language->property(kTagProperty).toString(), "1032");
  EXPECT_EQ(language->text(), "K1032");
  auto captions = [&w] {
    std::vector<QString> texts;
    for (QAction* a : w.findChildren<QAction*>()) texts.push_back(a->text() + "|" + a->toolTip());
    return texts;
  };
  const std::vector<QString> first = captions();
  ApplyFormLanguage(&w);
  EXPECT_EQ(captions(), first);
  EXPECT_EQ(language->text(), "K1032");
  EXPECT_EQ(w.findChild<QAction*>("TNewFile")->toolTip(), "K1001");
  EXPECT_EQ(w.findChild<QAction*>("T_Up")->toolTip(), "Up");
}

TEST_F(MainWindowTest, LanguageDialogReloadsTheWindow) {
  MainWindow& w = Window();
  ASSERT_TRUE(Services().Form_ReLoad);
  ExtendedFlags()[10] = 1;
  Live().Zones[0].Valid = 1;
  Live().Zones[0].ZoneName.AssignEnded("Reloaded");
  Services().Form_ReLoad();
  EXPECT_NE(FindNode(&w.Tree(), "N9"), nullptr);
  EXPECT_EQ(w.Grid(2).Cells().Text(1, 3), "Reloaded");
}

}  // namespace
}  // namespace tz
