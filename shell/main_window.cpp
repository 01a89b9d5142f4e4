#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>
#include <span>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/list_desc.h"
#include "core/model_identity.h"
#include "core/program_version.h"
#include "core/progress.h"
#include "core/record_text.h"
#include "core/run_settings.h"
#include "platform/prompt.h"
#include "shell/command_registry.h"
#include "shell/dialogs/show_progress.h"
#include "shell/dialogs/window_services.h"
#include "shell/grid_geometry.h"
#include "shell/grid_view.h"
#include "shell/model_info.h"
#include "shell/quick_help.h"
#include "shell/tree.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

constexpr int kTreeTwips = 2760;
constexpr int kTreeMinTwips = 30;
constexpr int kPaneTwips = 1695;
constexpr int kPaneTextInsetTwips = 240;
constexpr int kMinWindowTwips = 3000;

// Runs a handler of a window event; an error it raises is shown instead of ending the program.
void Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    MsgBox(e.what());
  }
}

// A splitter whose bar shows only while it is dragged and whose first or last pane is held
// to a limit during the drag.
class ClampedSplitter : public QSplitter {
 public:
  using DragHook = std::function<void(bool dragging)>;
  ClampedSplitter(Qt::Orientation orientation, DragHook hook, QWidget* parent)
      : QSplitter(orientation, parent), hook_(std::move(hook)) {
    setOpaqueResize(false);
    setChildrenCollapsible(false);
  }

 protected:
  QSplitterHandle* createHandle() override { return new Handle(orientation(), this); }

 private:
  class Handle : public QSplitterHandle {
   public:
    Handle(Qt::Orientation o, ClampedSplitter* s) : QSplitterHandle(o, s), owner_(s) {}

   protected:
    void mousePressEvent(QMouseEvent* e) override {
      if (owner_->hook_) owner_->hook_(true);
      QSplitterHandle::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
      QSplitterHandle::mouseReleaseEvent(e);
      if (owner_->hook_) owner_->hook_(false);
    }

   private:
    ClampedSplitter* owner_;
  };

  DragHook hook_;
};

// While the small progress window is shown, the main window only hands it the focus.
bool FocusShownProgress() {
  auto* progress = dynamic_cast<TwoBarProgress*>(&Progress());
  if (!progress || !progress->ProgressShown || !progress->Window()) return false;
  progress->Window()->activateWindow();
  progress->Window()->raise();
  return true;
}

// Marks every data row of the grids made so far changed after switching their redrawing off
// (the caller switches it on again where it should be): the views draw the rows they show when
// they paint, so nothing is drawn in advance and no progress needs showing.
void DrawGrids(std::span<ListGrid* const> grids) {
  for (ListGrid* g : grids) {
    if (!g) continue;
    g->SetRedraw(false);
    g->ShowAllRows();
  }
}

// A control made after the window took the interface face takes it too (its parts follow it).
void TakeFormFace(QWidget* control) {
  const std::string& face = Settings().UiFontName;
  if (face.empty()) return;
  QFont font = control->font();
  font.setFamilies({QString::fromStdString(face)});
  control->setFont(font);
}

// The lists whose rows the tool bar moves.
bool HasMoveButtons(std::int16_t kind) {
  const ListDesc* d = DescribeNumber(kind);
  return d && d->EditRules.ToolBarMove;
}

}  // namespace

std::string MainCaption() {
  const ModelIdentity& m = Model();
  // Some band texts break their bands over two lines; a caption has one.
  std::string band = m.CurBandText;
  for (std::size_t at = band.find("\r\n"); at != std::string::npos; at = band.find("\r\n", at + 1)) band.replace(at, 2, " ");
  return std::string(kAppTitle) + "[" + GetModelName(m.CurModelName) + ":" + band + "][" + GetLangText(2012) +
         ":" + CurrentFile().CurFileName + "] Version:" + kVersionText + " ";
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setMinimumWidth(TwipsToPixels(kMinWindowTwips));
  resize(1024, 700);

  BuildMenus();
  BuildToolBar();
  BuildPanes();
  auto* status = new QStatusBar(this);
  status->setObjectName("sbStatusBar");
  setStatusBar(status);

  connect(&Commands(), &CommandRegistry::Changed, this, &MainWindow::RefreshCommands);
  RefreshCommands();
  QuickHelp().SetCaption = [this](const std::string& caption) {
    quickHelp_->setTitle(QString::fromStdString(caption));
  };
  QuickHelp().SetText = [this](const std::string& text) { quickHelpText_->setPlainText(QString::fromStdString(text)); };

  ApplyQtLanguage();
  Set_Form_Font(this);
  ApplyFormLanguage(this);
  InitListGrids();
  LoadShowTree();
  ShowListByData();
  ShowListGrid(0);
  ShowQuickHelpPane();
  SetViewHooks(this);
  Services().Form_ReLoad = [this] { Form_ReLoad(); };
}

MainWindow::~MainWindow() {
  if (&Views() == static_cast<ViewHooks*>(this)) SetViewHooks(nullptr);
  Services().Form_ReLoad = nullptr;
  QuickHelp().SetCaption = nullptr;
  QuickHelp().SetText = nullptr;
}

// ---- Menus and tool bar

QMenu* MainWindow::AddMenu(const char* name, int key, bool hidden) {
  QMenu* menu = menuBar()->addMenu(QString::number(key));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  menu->menuAction()->setVisible(!hidden);
  return menu;
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, int key, const char* command, const char* shortcut,
                             bool hidden) {
  QAction* a = menu->addAction(QString::number(key));
  a->setObjectName(name);
  if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  a->setVisible(!hidden);
  commandOf_[a] = command ? command : name;
  connect(a, &QAction::triggered, this, [this, a] { RunCommand(commandOf_[a]); });
  return a;
}

QAction* MainWindow::AddListEditItem(const ListEditItem& item) {
  QAction* a = listEditMenu_->addAction(QString::number(item.CaptionKey));
  a->setObjectName(item.Name);
  // The grids serve these keys themselves, with the items' commands; the menu only shows them.
  a->setShortcut(QKeySequence(QString::fromLatin1(item.Shortcut)));
  a->setShortcutContext(Qt::WidgetShortcut);
  const ListEditCommand command = item.Command;
  connect(a, &QAction::triggered, this,
          [this, command] { Guarded([&] { RunListEditCommand(Grid(Edit().ListKind), command); }); });
  listEditItems_[item.Name] = a;
  return a;
}

void MainWindow::BuildMenus() {
  QMenu* file = AddMenu("mnuFile", 1000);
  AddItem(file, "mnuFileNew", 1001, nullptr, "Ctrl+N");
  AddItem(file, "mnuFileOpen", 1002, nullptr, "Ctrl+O");
  AddItem(file, "mnuFileSave", 1003, nullptr, "Ctrl+S");
  AddItem(file, "mnuFileSaveAs", 1004);
  QAction* bar0 = file->addSeparator();
  bar0->setObjectName("mnuFileBar0");
  bar0->setVisible(false);
  AddItem(file, "mnuFilePrint", 1005, nullptr, nullptr, true);
  file->addSeparator()->setObjectName("mnuFileBar1");
  AddItem(file, "mnuFileExit", 1006);

  // The Edit menu stays hidden: its editors are reached through the tree.
  QMenu* edit = AddMenu("mnuEdit", 1010, true);
  AddItem(edit, "mnuEditCH", 1011);
  AddItem(edit, "MnuViewSetMode", 1021, "Frm_Opt");
  AddItem(edit, "MnuViewRadio", 1022, nullptr, nullptr, true);
  AddItem(edit, "MnuViewDTMF", 1023, "FrmDTMF");
  AddItem(edit, "MnuView2Tone", 1024, "Frm2Tone");
  AddItem(edit, "MnuView5Tone", 1025, "Frm5Tone");
  AddItem(edit, "MnuViewScan", 2401, nullptr, nullptr, true);
  AddItem(edit, "MnuViewKey", 5002);
  AddItem(edit, "MnuViewToneTip", 10221, nullptr, nullptr, true);
  AddItem(edit, "MnuCommBook", 1804, nullptr, nullptr, true);
  AddItem(edit, "mnuTestData", 8001, nullptr, nullptr, true);
  AddItem(edit, "MnuViewAlert", 2601, "FrmAlert", nullptr, true);
  AddItem(edit, "MnuEMg", 1028);

  QMenu* view = AddMenu("MnuView", 1020);
  AddItem(view, "MnuViewToolBar", 1026)->setCheckable(true);
  AddItem(view, "MnuViewStatusBar", 1027)->setCheckable(true);
  quickHelpItem_ = AddItem(view, "MnuViewQuickHelp", 1029);
  quickHelpItem_->setCheckable(true);
  findChild<QAction*>("MnuViewToolBar")->setChecked(true);
  findChild<QAction*>("MnuViewStatusBar")->setChecked(true);

  QMenu* radio = AddMenu("mnuPro", 1040);
  AddItem(radio, "mnuProRead", 1041);
  AddItem(radio, "MnuProWrite", 1042);
  AddItem(radio, "mnuProReadReset", 1043, nullptr, nullptr, true);
  AddItem(radio, "mnuProWriteReset", 1044, nullptr, nullptr, true);

  QMenu* model = AddMenu("MnuModel", 1060);
  AddItem(model, "MnuModelInfo", 1061);

  QMenu* settings = AddMenu("MnuSet", 1030);
  AddItem(settings, "MnuSetCom", 1031);
  AddItem(settings, "MnuSetLanguage", 1032);
  AddItem(settings, "MnuSetInit", 1033);

  QMenu* tools = AddMenu("MnuTool", 29000);
  AddItem(tools, "MnuToolRec", 29001, nullptr, nullptr, true);
  AddItem(tools, "MnuToolAprs", 29016);
  AddItem(tools, "MnuToolIn", 29002);
  AddItem(tools, "MnuToolOut", 29003);
  AddItem(tools, "MnuToolMode", 29004);
  AddItem(tools, "MnuToolExtended", 29005);
  AddItem(tools, "MnuToolUpdate", 29006);
  AddItem(tools, "MnuToolBootImage", 29007);
  AddItem(tools, "MnuToolDefaultCH", 29008);
  AddItem(tools, "MnuToolAnnex", 29009);
  AddItem(tools, "MnuToolCHPic", 29010);
  AddItem(tools, "MnuToolCHPic1", 29013);
  AddItem(tools, "MnuToolFont", 29011);
  AddItem(tools, "MnuToolExport", 29012);
  AddItem(tools, "MnuToolZoneHide", 29017);
  AddItem(tools, "MnuToolChannelalias", 29018);
  AddItem(tools, "MnuToolExportApp", 29014);
  AddItem(tools, "MnuToolExportApp1", 29015);

  QMenu* help = AddMenu("MnuHelp", 1050);
  AddItem(help, "MnuHelpContent", 1051, nullptr, nullptr, true);
  AddItem(help, "MnuHelpAbout", 1052);
  AddItem(help, "MnuHelpAutoTest", 1053);

  // The list-edit menu is hidden in the menu bar and opens as the grids' pop-up menu.
  listEditMenu_ = AddMenu("MnuListEdit", 29400, true);
  for (const ListEditItem& item : ListEditItems()) AddListEditItem(item);
}

void MainWindow::BuildToolBar() {
  QToolBar* bar = addToolBar(QString());
  bar->setObjectName("tbToolBar");
  bar->setMovable(false);
  struct Button {
    const char* key;
    QStyle::StandardPixmap icon;
    const char* toolTip;  // a language key, or the tip itself
  };
  const Button buttons[] = {
      {nullptr, {}, nullptr},
      {"TNewFile", QStyle::SP_FileIcon, "1001"},
      {"TOpenFile", QStyle::SP_DialogOpenButton, "1002"},
      {"TSaveFile", QStyle::SP_DialogSaveButton, "1003"},
      {nullptr, {}, nullptr},
      {"TCommRead", QStyle::SP_ArrowLeft, "1041"},
      {"TCommPort", QStyle::SP_ComputerIcon, "1031"},
      {"TCommWrite", QStyle::SP_ArrowRight, "1042"},
      {nullptr, {}, nullptr},
      {"TAbout", QStyle::SP_MessageBoxInformation, "1052"},
      {nullptr, {}, nullptr},
      {"T_Up", QStyle::SP_ArrowUp, "Up"},
      {"T_Down", QStyle::SP_ArrowDown, "Down"},
  };
  int position = 0;
  for (const Button& b : buttons) {
    ++position;
    QAction* a;
    if (!b.key) {
      a = bar->addSeparator();
    } else {
      a = bar->addAction(style()->standardIcon(b.icon), QString());
      a->setObjectName(b.key);
      if (b.toolTip) {
        a->setToolTip(QString::fromLatin1(b.toolTip));
        if (LangKeyOf(b.toolTip)) a->setProperty(kToolTipProperty, QString::fromLatin1(b.toolTip));
      }
      const std::string key = b.key;
      connect(a, &QAction::triggered, this, [this, key] { ToolBarClick(key); });
    }
    if (position >= 11) moveButtons_[static_cast<std::size_t>(position - 11)] = a;
  }
}

void MainWindow::BuildPanes() {
  auto* tree = new ListTree;
  tree_ = tree;
  tree_->setObjectName("tvTreeView");
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(std::max(1, TwipsToPixels(kTreeMinTwips)));
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { Guarded([&] { NodeClick(NodeKey(item)); }); });
  // Walking the tree with the keys shows each list reached; the settings windows open only
  // on Enter or Space, not while the user passes their items.
  connect(tree, &ListTree::KeyboardChoice, this, [this](QTreeWidgetItem* item, bool activate) {
    const std::string key = NodeKey(item);
    const TreeClick click = ParseNodeKey(key);
    const bool showsList = click.kind == TreeClick::Page ||
                           (click.kind == TreeClick::Item && (click.code < kListKindCount || click.code == 33));
    if (activate || showsList) Guarded([&] { NodeClick(key); });
  });

  // The grids join the stack when they are first asked for (Grid).
  gridStack_ = new QStackedWidget;
  gridStack_->setMinimumWidth(std::max(1, TwipsToPixels(kTreeMinTwips)));

  // The tree can be dragged wider up to half the window.
  treeSplitter_ = new ClampedSplitter(
      Qt::Horizontal,
      [this](bool dragging) { tree_->setMaximumWidth(dragging ? std::max(width() / 2, 1) : QWIDGETSIZE_MAX); },
      nullptr);
  treeSplitter_->setObjectName("imgSplitter");
  treeSplitter_->addWidget(tree_);
  treeSplitter_->addWidget(gridStack_);
  treeSplitter_->setStretchFactor(0, 0);
  treeSplitter_->setStretchFactor(1, 1);
  treeSplitter_->setSizes({TwipsToPixels(kTreeTwips), width() - TwipsToPixels(kTreeTwips)});

  quickHelp_ = new QGroupBox;
  quickHelp_->setObjectName("Frame_QH");
  quickHelpText_ = new QPlainTextEdit(quickHelp_);
  quickHelpText_->setObjectName("Text_QH");
  quickHelpText_->setReadOnly(true);
  auto* paneLayout = new QVBoxLayout(quickHelp_);
  paneLayout->setContentsMargins(0, TwipsToPixels(kPaneTextInsetTwips) - 6, 0, 0);
  paneLayout->addWidget(quickHelpText_);
  // The pane never shrinks below its text inset, so its height stays positive.
  quickHelp_->setMinimumHeight(TwipsToPixels(kPaneTextInsetTwips) + 4);

  // The pane can be dragged taller up to about half the window.
  paneSplitter_ = new ClampedSplitter(
      Qt::Vertical,
      [this](bool dragging) { quickHelp_->setMaximumHeight(dragging ? std::max(height() / 2, 1) : QWIDGETSIZE_MAX); },
      nullptr);
  paneSplitter_->setObjectName("imgSplitterH");
  paneSplitter_->addWidget(treeSplitter_);
  paneSplitter_->addWidget(quickHelp_);
  paneSplitter_->setStretchFactor(0, 1);
  paneSplitter_->setStretchFactor(1, 0);
  paneSplitter_->setSizes({height() - TwipsToPixels(kPaneTwips), TwipsToPixels(kPaneTwips)});
  setCentralWidget(paneSplitter_);
}

void MainWindow::RefreshCommands() {
  for (auto& [action, command] : commandOf_) action->setEnabled(Commands().Enabled(command));
  static const std::map<std::string, std::string> toolBarCommands = {
      {"TNewFile", "mnuFileNew"}, {"TOpenFile", "mnuFileOpen"}, {"TSaveFile", "mnuFileSave"},
      {"TCommRead", "mnuProRead"}, {"TCommPort", "MnuSetCom"},  {"TCommWrite", "MnuProWrite"},
      {"TAbout", "MnuHelpAbout"}};
  for (const auto& [key, command] : toolBarCommands)
    if (auto* a = findChild<QAction*>(QString::fromStdString(key))) a->setEnabled(Commands().Enabled(command));
}

void MainWindow::RunCommand(const std::string& name) {
  Guarded([&] { Commands().Run(name); });
}

void MainWindow::ToolBarClick(const std::string& key) {
  // A failure of the command is shown, as from the menus.
  Guarded([&] {
    if (key == "T_Up") MoveGridRecordUp(Grid(Edit().ListKind));
    else if (key == "T_Down") MoveGridRecordDown(Grid(Edit().ListKind));
    else if (key == "TNewFile") Commands().Run("mnuFileNew");
    else if (key == "TOpenFile") Commands().Run("mnuFileOpen");
    else if (key == "TSaveFile") Commands().Run("mnuFileSave");
    else if (key == "TCommRead") Commands().Run("mnuProRead");
    else if (key == "TCommPort") Commands().Run("MnuSetCom");
    else if (key == "TCommWrite") Commands().Run("MnuProWrite");
    else if (key == "TAbout") Commands().Run("MnuHelpAbout");
  });
}

// ---- Public operations

void MainWindow::Form_ReLoad() {
  ApplyQtLanguage();
  ApplyFormLanguage(this);
  InitListGrids();
  LoadShowTree();
  ShowListByData();
  ShowQuickHelpPane();
}

bool MainWindow::GetShowPro_Main(std::int16_t grid, double threshold) const {
  if (grid != ListNumber(ListKind::DigitContacts) && grid != -1) return false;
  const std::int64_t first = RecordIndexOfRow(ListKind::DigitContacts, 1, Edit().ListPage);
  const std::int32_t rows = GetGridGeometry(ListNumber(ListKind::DigitContacts)).Rows;
  return CountInUse(ListKind::DigitContacts, first, rows - 1) >= threshold;
}

void MainWindow::ReShow_GridData(std::int16_t grid) {
  // A grid not made yet draws the tables as they are when it is made.
  if (grid < 0 || grid >= kListKindCount || !grids_[static_cast<std::size_t>(grid)]) return;
  ListGrid* g[] = {&Grid(grid)};
  DrawGrids(g);
  g[0]->SetRedraw(true);
}

void MainWindow::ShowListByData() {
  RefreshCaption();
  DrawGrids(grids_);
  // The hidden grids are redrawn when the tree shows them.
  const std::int16_t shown = Edit().ListKind;
  if (shown >= 0 && shown < kListKindCount) Grid(shown).SetRedraw(true);
}

void MainWindow::LoadShowTree() {
  fileFilter_ = QString::fromStdString(GetLangText(99116)) + " (*.rdt)|*.rdt";
  tz::LoadShowTree(tree_);
  FitTreeWidth();
}

void MainWindow::FitTreeWidth() {
  // The tree takes at least the width its labels need in this language.
  const int need = std::max(TwipsToPixels(kTreeTwips), TreeLabelsWidth(tree_));
  const QList<int> sizes = treeSplitter_->sizes();
  if (sizes.size() == 2 && sizes[0] < need)
    treeSplitter_->setSizes({need, std::max(sizes[0] + sizes[1] - need, 1)});
}

void MainWindow::SizeControls(double treeTwips) {
  const double windowTwips = PixelsToTwips(width());
  double x = treeTwips;
  if (x < kTreeMinTwips) x = kTreeMinTwips;
  if (x > windowTwips - kTreeMinTwips) x = windowTwips - kTreeMinTwips;
  const int tree = TwipsToPixels(x);
  const int total = treeSplitter_->width() - treeSplitter_->handleWidth();
  treeSplitter_->setSizes({tree, std::max(total - tree, 1)});
  for (ListGrid* g : grids_)
    if (g) g->FitFillerColumn();
}

void MainWindow::ReadRMGDataFromRadio() { Commands().Run("MnuEMg"); }

void MainWindow::RefreshCaption() { setWindowTitle(QString::fromStdString(MainCaption())); }

void MainWindow::ToggleViewPart(const std::string& itemName) {
  auto* item = findChild<QAction*>(QString::fromStdString(itemName));
  const char* target = itemName == "MnuViewToolBar"     ? "tbToolBar"
                       : itemName == "MnuViewStatusBar" ? "sbStatusBar"
                                                        : "Frame_QH";
  auto* part = findChild<QWidget*>(target);
  if (!item || !part) return;
  // The part's own state decides: a checkable item has already flipped its mark when the
  // menu triggers it.
  const bool shown = part->isHidden();
  item->setChecked(shown);
  part->setVisible(shown);
  SizeControls(PixelsToTwips(tree_->width()));
}

void MainWindow::FollowFont() {
  Set_Form_Font(this);
  FitTreeWidth();
}

void MainWindow::FollowContactSwitches() {
  // A grid not made yet takes the switches when it is made.
  if (!grids_[static_cast<std::size_t>(ListNumber(ListKind::Contacts))]) return;
  ListGrid& grid = Grid(ListNumber(ListKind::Contacts));
  const std::vector<int> widths = GetGridGeometry(ListNumber(ListKind::Contacts)).Widths;
  for (int column : {4, 6, 7, 8, 9}) grid.SetColumnWidthTwips(column, widths[static_cast<std::size_t>(column - 1)]);
  grid.FitFillerColumn();
}

void MainWindow::ShowGridRow(std::int16_t listKind, std::int32_t row) {
  if (listKind < 0 || listKind >= kListKindCount || !grids_[static_cast<std::size_t>(listKind)]) return;
  Grid(listKind).ShowGridRow(row);
}

// ---- Grids and tree

ListGrid& MainWindow::Grid(std::int16_t listKind) {
  ListGrid*& grid = grids_.at(static_cast<std::size_t>(listKind));
  if (!grid) grid = MakeGrid(listKind);
  return *grid;
}

ListGrid* MainWindow::MakeGrid(std::int16_t kind) {
  auto* grid = new ListGrid(kind);
  gridStack_->addWidget(grid);
  connect(grid, &ListGrid::DoubleClicked, this, [this, kind] { Guarded([&] { GridDoubleClick(kind); }); });
  connect(grid, &ListGrid::PopupRequested, this,
          [this, kind](const QPoint& pos) { Guarded([&] { ShowListEditMenu(kind, pos); }); });
  connect(grid, &ListGrid::ListEditKey, this, [this, grid](int key, Qt::KeyboardModifiers mods) {
    Guarded([&] { GridListEditKey(*grid, Grid(Edit().ListKind), key, mods); });
  });
  // As the window's other controls: the interface face, the geometry of the language shown,
  // and its rows drawn from the tables when it paints them.
  TakeFormFace(grid);
  grid->Setup(GetGridGeometry(kind));
  grid->FitFillerColumn();
  return grid;
}

void MainWindow::InitListGrids() {
  for (ListGrid* g : grids_)
    if (g) g->Setup(GetGridGeometry(g->ListKind()));
}

void MainWindow::ShowListGrid(std::int16_t kind) {
  Edit().ListKind = kind;
  ListGrid& grid = Grid(kind);
  gridStack_->setCurrentWidget(&grid);
  const bool moves = HasMoveButtons(kind);
  for (QAction* a : moveButtons_) a->setVisible(moves);
  if (moves) grid.SelectCurrentRow();
}

void MainWindow::NodeClick(const std::string& key) {
  if (FocusShownProgress()) return;
  const TreeClick click = ParseNodeKey(key);
  if (click.kind == TreeClick::Page) {
    const ListDesc* paged = DescribeNumber(click.code);
    if (!paged || paged->RowsPerPage <= 0 || click.page < 0 ||
        static_cast<std::int64_t>(click.page) * paged->RowsPerPage >= paged->Capacity)
      return;
    Edit().ListPage = static_cast<std::int16_t>(click.page);
    const std::int16_t kind = ListNumber(paged->Kind);
    ShowListGrid(kind);
    Grid(kind).Cells().FillGridRowNumbers();
    ReShow_GridData(kind);
    return;
  }
  if (click.kind != TreeClick::Item) return;
  const int code = click.code;
  if (code >= 0 && code < kListKindCount) {
    ShowListGrid(static_cast<std::int16_t>(code));
    ReShow_GridData(static_cast<std::int16_t>(code));
    return;
  }
  switch (code) {
    case 20: {
      ModelInfoWindow window(this);
      ExecModal(window);
      break;
    }
    case 21: Commands().Run("Frm_Opt"); break;
    case 22: Commands().Run("Frm5Tone"); break;
    case 23: Commands().Run("Frm2Tone"); break;
    case 24: Commands().Run("FrmDTMF"); break;
    case 26: Commands().Run("FrmAlert"); break;
    case 27: ReadRMGDataFromRadio(); break;
    case 28: Commands().Run("Frm_OneKey"); break;
    case 29: Commands().Run("Frm_APRS"); break;
    case 30: Commands().Run("Frm_Friend"); break;
    case 31: Commands().Run("Frm_TxAlias"); break;
    case 33:
      ShowListGrid(8);
      ReShow_GridData(8);
      ShowHelpTipByControl(&Grid(8));
      break;
    default: break;
  }
}

void MainWindow::ShowListEditMenu(std::int16_t listKind, const QPoint& globalPos) {
  const ListEditMenuState s = SetListEditMenuState(listKind, Grid(listKind).CurrentRow());
  listEditItems_["MnuLECopy"]->setEnabled(s.Copy);
  listEditItems_["MnuLEPaste"]->setEnabled(s.Paste);
  listEditItems_["MnuLECut"]->setEnabled(s.Cut);
  listEditItems_["MnuLEDelete"]->setEnabled(s.Delete);
  listEditItems_["MnuLEInsert"]->setEnabled(s.Insert);
  listEditItems_["MnuLEup"]->setEnabled(s.Up);
  listEditItems_["MnuLEDown"]->setEnabled(s.Down);
  listEditMenu_->popup(globalPos);
}

void MainWindow::GridDoubleClick(std::int16_t listKind) {
  // Until a list has its editor, a double click leaves everything as it is; while long work
  // runs (an import among them) no record is edited.
  if (!Editors().Has(listKind) || Commands().Busy()) return;
  Edit().CurRow[static_cast<std::size_t>(listKind)] = Grid(listKind).CurrentRow();
  Editors().Open(listKind);
  // The editor may have stepped to another record: redraw the one it showed last.
  Grid(listKind).ShowGridRow(Edit().CurRow[static_cast<std::size_t>(listKind)]);
}

void MainWindow::ShowQuickHelpPane() {
  const bool available = Language().QuickHelpAvailable;
  quickHelpItem_->setVisible(available);
  quickHelpItem_->setChecked(available);
  quickHelp_->setVisible(available);
  if (available) {
    QuickHelp().CurHelpNode = 0;
    ShowHelpTipNode(0, kAppTitle);
  }
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // The zone names may have changed in a window that has just closed.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (FocusShownProgress()) return;
    // The window that has just closed had its own quick-help node.
    if (Language().QuickHelpAvailable) {
      QuickHelp().CurHelpNode = 0;
      ShowHelpTipNode(0, kAppTitle);
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // A transfer or load still running keeps the window open.
  if (Commands().Busy() || (QueryUnload && !QueryUnload())) {
    e->ignore();
    return;
  }
  if (Unload) Unload();
  e->accept();
}

}  // namespace tz
