#pragma once
// The code grids of the signalling editors: a table whose first rows and columns are fixed
// (the header row and the column of entry numbers) and whose cells are addressed by row and
// column as the window states them, fixed cells included. Cells are never edited in place:
// each editor lays its own edit control over the current cell.
#include <QString>

class QTableWidget;
class QWidget;

namespace tz {

// A grid of `rows` x `cols` cells, every cell holding an empty text; the first `fixedRows`
// rows and `fixedCols` columns can be neither chosen nor edited.
QTableWidget* NewCodeGrid(QWidget* parent, const char* name, int rows, int cols, int fixedRows, int fixedCols);
int FixedRows(const QTableWidget* grid);
int FixedCols(const QTableWidget* grid);

QString CellText(const QTableWidget* grid, int row, int col);
void SetCellText(QTableWidget* grid, int row, int col, const QString& text);

}  // namespace tz
