#pragma once
// Small grids of the editors (code grids, key grids, call-sign lists): the column widths and
// row heights the window design gives are the least a column or row takes. A column widens to
// the widest text of its cells and its heading, a row grows to the lines of its texts, each
// time the texts change or the font or the language does; nothing ever narrows below the
// design.
class QTableView;
class QWidget;

namespace tz {

// Keeps the grid fitted from now on: a fit runs soon after any change of its texts. The grid
// also asks its window for room to show every cell; a window too small for that leaves it
// scrolling.
void KeepCellsFitted(QTableView* grid);
// Fits the grid now.
void FitCellsToTexts(QTableView* grid);
// Fits now every grid of the window kept fitted, so that the window is sized for them.
void FitCellsIn(QWidget* window);

}  // namespace tz
