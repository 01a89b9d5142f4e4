#pragma once
// The main window: the tree of lists and settings pages on the left, one grid per list kind
// on the right (only the grid of the current list kind shown), the menus, the tool bar, the
// status bar and the quick-help pane, and the operations the rest of the program calls after
// it changed the data behind the grids.
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/view_hooks.h"
#include "shell/list_commands.h"
#include "shell/menu_commands.h"
#include "shell/row_render.h"

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tz {

class ListGrid;

// The caption: product, model, band text, file name and program version.
std::string MainCaption();

class MainWindow : public QMainWindow, public ViewHooks, public CommandWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // After a change of the interface language: every caption, menu text and tool tip from
  // its key, the grids' geometry, the tree and every grid anew.
  void Form_ReLoad();
  // True when a redraw of the grid (-1: of all grids) is to show the progress window: only
  // the digital-contact page, when it holds at least `threshold` records in use.
  bool GetShowPro_Main(std::int16_t grid, double threshold) const;
  // Redraws every data row of the grid of one list kind.
  void ReShow_GridData(std::int16_t grid) override;
  // After a whole codeplug changed: the caption and every grid.
  void ShowListByData() override;
  // Rebuilds the tree (after a language change or a change of the feature switches).
  void LoadShowTree() override;
  // Widens the tree to its labels when they need more than it has (also after a change of
  // the interface font).
  void FitTreeWidth();
  // Lays the window out for a tree width of `treeTwips` (clamped to 30 .. window width - 30).
  void SizeControls(double treeTwips);
  // The embedded-information read.
  void ReadRMGDataFromRadio();
  // Redraws one row of the grid of `listKind` (editors call it for every record they store).
  void ShowGridRow(std::int16_t listKind, std::int32_t row) override;

  // The grid of a list kind; made when it is first asked for (most lists are never shown in a
  // run, and the window comes up sooner without them).
  ListGrid& Grid(std::int16_t listKind);
  QTreeWidget& Tree() { return *tree_; }
  QMenu& ListEditMenu() { return *listEditMenu_; }

  // What the menu commands ask of the window.
  QWidget* Widget() override { return this; }
  void RefreshCaption() override;
  QString FileDialogFilter() const override { return fileFilter_; }
  void SetFileDialogFilter(const QString& filter) override { fileFilter_ = filter; }
  void ToggleViewPart(const std::string& itemName) override;
  void FollowFont() override;
  void FollowContactSwitches() override;

  // What a click on the tree node with the key does.
  void NodeClick(const std::string& key);
  // The pop-up menu of the list-edit commands with its items enabled for the row.
  void ShowListEditMenu(std::int16_t listKind, const QPoint& globalPos);
  // A double click or Enter on a grid: the record's editor.
  void GridDoubleClick(std::int16_t listKind);

  // Closing the window: QueryUnload may keep it open (false); Unload does the work of the
  // end. The start-up installs both.
  std::function<bool()> QueryUnload;
  std::function<void()> Unload;

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildPanes();
  QMenu* AddMenu(const char* name, int key, bool hidden = false);
  QAction* AddItem(QMenu* menu, const char* name, int key, const char* command = nullptr, const char* shortcut = nullptr,
                   bool hidden = false);
  QAction* AddListEditItem(const ListEditItem& item);
  void RefreshCommands();
  void RunCommand(const std::string& name);
  void ToolBarClick(const std::string& key);
  ListGrid* MakeGrid(std::int16_t kind);
  void InitListGrids();
  void ShowListGrid(std::int16_t kind);
  void ShowQuickHelpPane();

  std::array<ListGrid*, 20> grids_{};
  QTreeWidget* tree_ = nullptr;
  QStackedWidget* gridStack_ = nullptr;
  QSplitter* treeSplitter_ = nullptr;
  QSplitter* paneSplitter_ = nullptr;
  QGroupBox* quickHelp_ = nullptr;
  QPlainTextEdit* quickHelpText_ = nullptr;
  QMenu* listEditMenu_ = nullptr;
  QAction* quickHelpItem_ = nullptr;
  std::map<std::string, QAction*> listEditItems_;
  std::array<QAction*, 3> moveButtons_{};  // the last separator, Up and Down
  std::map<QAction*, std::string> commandOf_;
  QString fileFilter_;
};

}  // namespace tz
