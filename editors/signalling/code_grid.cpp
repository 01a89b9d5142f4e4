/*
 * Builds the grids and gives access to their cells by row and column. The counts of fixed rows and
 * columns travel with the widget as dynamic properties, so the later lookups need nothing but the
 * table itself. Both visible headers are turned off, since the fixed cells take their place within
 * the table's own numbering.
 */
#include "editors/signalling/code_grid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "shell/ui/cell_fit.h"

namespace tz {

namespace {
constexpr const char* kFixedRows = "FixedRows";
constexpr const char* kFixedCols = "FixedCols";
}  // namespace

QTableWidget* NewCodeGrid(QWidget* parent, const char* name, int rows, int cols, int fixedRows, int fixedCols) {
  auto* grid = new QTableWidget(rows, cols, parent);
  grid->setObjectName(name);
  grid->setProperty(kFixedRows, fixedRows);
  grid->setProperty(kFixedCols, fixedCols);
  grid->horizontalHeader()->setVisible(false);
  grid->verticalHeader()->setVisible(false);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setTabKeyNavigation(false);
  const QBrush fixedBack = grid->palette().button();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto* item = new QTableWidgetItem;
      if (r < fixedRows || c < fixedCols) {
        // With no flags set a cell is neither enabled nor selectable, and the button color sets it
        // apart.
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(fixedBack);
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      grid->setItem(r, c, item);
    }
  KeepCellsFitted(grid);
  return grid;
}

// A table without the property gives 0, as an invalid QVariant converts to 0.
int FixedRows(const QTableWidget* grid) { return grid->property(kFixedRows).toInt(); }
int FixedCols(const QTableWidget* grid) { return grid->property(kFixedCols).toInt(); }

QString CellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

void SetCellText(QTableWidget* grid, int row, int col, const QString& text) {
  QTableWidgetItem* item = grid->item(row, col);
  if (!item) {
    // The table takes ownership of the new item in setItem.
    item = new QTableWidgetItem;
    grid->setItem(row, col, item);
  }
  item->setText(text);
}

}  // namespace tz
