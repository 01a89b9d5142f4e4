#pragma once
// One list grid of the main window: a table view over the grid's cells, in grid numbering
// (row 0 the header, column 0 the record number; data rows from 1). It draws rows from the
// tables, keeps the current cell and the selection, and reports double clicks, the list-edit
// keys and the right button to the main window.
#include <QFont>
#include <QHash>
#include <QString>
#include <QTableView>
#include <cstdint>
#include <utility>
#include <vector>

#include "shell/grid_model.h"

namespace tz {

class ListGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ListGrid(std::int16_t listKind, QWidget* parent = nullptr);

  std::int16_t ListKind() const { return model_->ListKind(); }
  GridModel& Cells() { return *model_; }
  const GridModel& Cells() const { return *model_; }

  // Rows, columns, widths (twips; kDefaultColumnWidth keeps the default, 0 hides),
  // header and record-number sizes, cleared cells, headers, record numbers and the
  // quick-help tag.
  void Setup(const GridGeometry& geometry);
  // The width of one column (1 and up) in twips; 0 hides it.
  void SetColumnWidthTwips(int column, int twips);
  int ColumnWidthTwips(int column) const;
  // The filler (last) column fills what the other columns leave of the grid's width.
  void FitFillerColumn();
  // Columns, the record-number column and the header row grow until the header words, the
  // header lines and the texts of the rows in view show whole; the geometry's widths stay
  // the least. Runs by itself, soon after the texts or the rows in view change, while the
  // grid is shown (a hidden grid fits when it is shown).
  void FitColumnsToTexts();

  std::int32_t RowCount() const { return model_->RowCount(); }

  // Draws data row `row` from the tables. A channel in use becomes the current row, its
  // column 6 the current column (the moves keep the highlight on a moved channel this way).
  void ShowGridRow(std::int32_t row);
  // Draws every data row: the view repaints what it shows; the current cell stays.
  void ShowAllRows();
  // While redrawing is off, rows are drawn without repainting and the current cell they
  // ask for is applied when redrawing is switched on again.
  void SetRedraw(bool on);

  // The current cell in grid numbering; row 1 column 1 until the user chooses one.
  std::int32_t CurrentRow() const;
  int CurrentColumn() const;
  // Makes the cell current and the only one selected, without scrolling.
  void SetCurrentCell(std::int32_t row, int column);
  // The row at which the selection ends, seen from the current row.
  std::int32_t SelectionEndRow() const;
  // Selects the rectangle from the current cell to `endRow` and the last column.
  void SelectTo(std::int32_t endRow, int endColumn);
  // Selects the whole current row.
  void SelectCurrentRow();

  void SetTopRow(std::int32_t row);
  bool IsRowVisible(std::int32_t row) const;
  // The number of rows visible from the top row on.
  std::int32_t CountVisibleGridRows() const;

 signals:
  // A double click on a row or its record number, or Enter.
  void DoubleClicked();
  // A list-edit key (IsListEditKey of shell/list_commands.h): a list-edit menu item's
  // shortcut, Delete or Ctrl+A.
  void ListEditKey(int key, Qt::KeyboardModifiers modifiers);
  // The right button on a data cell, after it became the current cell.
  void PopupRequested(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QModelIndex IndexOf(std::int32_t row, int column) const;
  void ScheduleFit();
  // A change of the data rows `first` .. `last` (0-based): a fit when any of them is in view.
  void RowsChanged(int first, int last);
  void ApplyCurrentCell(std::int32_t row, int column);
  // The first and last data rows on screen (0-based); {-1, -1} when none is.
  std::pair<int, int> RowsOnScreen() const;

  GridModel* model_;
  std::vector<int> widthsTwips_;  // columns 1 .. count - 1 as set
  std::vector<int> fittedPx_;     // columns 1 .. count - 1: the width the last fit gave
  // The height the header text of a column needs at a width, as the last fit found it.
  struct HeaderLines {
    QString title;
    int width = -1;
    int height = 0;
  };
  std::vector<HeaderLines> headerLines_;
  // The widths of the texts measured so far, and the faces they were measured in: the same
  // names, numbers and words come into view again and again.
  QHash<QString, int> cellWidths_;
  QFont cellWidthsFont_;
  QHash<QString, int> headerWidths_;
  QFont headerWidthsFont_;
  bool fitPending_ = false;
  bool fitWhenShown_ = false;
  std::int32_t pendingRow_ = 0;   // current cell asked for while redrawing was off
  int pendingColumn_ = 0;
};

}  // namespace tz
