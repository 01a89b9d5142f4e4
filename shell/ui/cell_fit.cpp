/*
 * Widens columns and raises rows of a table until their texts fit, and never shrinks them.
 * KeepCellsFitted attaches one fitter to a grid; it listens to the model, the headers and the
 * grid's events, and gathers a burst of changes into a single pass of FitCellsToTexts from the
 * event loop. FitCellsIn runs that pass at once for grids that already have a fitter.
 */
#include "shell/ui/cell_fit.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace tz {

namespace {

// Runs a fit once the changes of the moment are done, and again after a font or language change.
class CellFitter : public QObject {
 public:
  // The grid owns the fitter and must have its model by now, since the connections are made to
  // that model only.
  explicit CellFitter(QTableView* grid) : QObject(grid), grid_(grid) {
    // The class declares no Q_OBJECT, so findChild and findChildren recognise a fitter by this
    // name alone; it must match theirs, and no other child object may use it.
    setObjectName("CellFitter");
    QAbstractItemModel* m = grid->model();
    connect(m, &QAbstractItemModel::dataChanged, this, &CellFitter::Schedule);
    connect(m, &QAbstractItemModel::headerDataChanged, this, &CellFitter::Schedule);
    connect(m, &QAbstractItemModel::modelReset, this, &CellFitter::Schedule);
    connect(m, &QAbstractItemModel::rowsInserted, this, &CellFitter::Schedule);
    connect(m, &QAbstractItemModel::columnsInserted, this, &CellFitter::Schedule);
    // A design width set again by the window is widened again where its texts need it.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &CellFitter::Schedule);
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, &CellFitter::Schedule);
    grid->installEventFilter(this);
    Schedule();
  }

  void FitNow() { FitCellsToTexts(grid_); }

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::Show) Schedule();
    return false;
  }

 private:
  void Schedule() {
    if (pending_) return;
    pending_ = true;
    // The fitter is the timer's context, so a pass still waiting is dropped when the grid is
    // destroyed.
    QTimer::singleShot(0, this, [this] {
      // Cleared before the fit because the fit's own resizing calls Schedule again. That extra
      // pass ends the chain once everything fits, as it then resizes nothing.
      pending_ = false;
      FitCellsToTexts(grid_);
    });
  }

  QTableView* grid_;
  bool pending_ = false;
};

}  // namespace

void KeepCellsFitted(QTableView* grid) {
  // A second call for the same grid changes nothing. Only direct children count, so a fitter
  // belonging to a table nested inside this one is not mistaken for its own.
  if (grid->findChild<CellFitter*>("CellFitter", Qt::FindDirectChildrenOnly)) return;
  grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  new CellFitter(grid);
}

void FitCellsIn(QWidget* window) {
  for (CellFitter* fitter : window->findChildren<CellFitter*>("CellFitter")) fitter->FitNow();
}

void FitCellsToTexts(QTableView* grid) {
  const QAbstractItemModel* m = grid->model();
  if (!m) return;
  const QHeaderView* top = grid->horizontalHeader();
  // A heading as the style draws it.
  auto headingNeeds = [top](int section, const QString& text) {
    QStyleOptionHeader opt;
    opt.initFrom(top);
    opt.section = section;
    opt.text = text;
    opt.fontMetrics = top->fontMetrics();
    opt.orientation = Qt::Horizontal;
    return top->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), top).width();
  };
  // Each cell as its delegate draws it on one line, and the grid line beside it.
  const int gridLine = grid->showGrid() ? 1 : 0;
  std::vector<int> heights(static_cast<std::size_t>(m->rowCount()), 0);
  for (int c = 0; c < m->columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;
    int need = 0;
    if (!top->isHidden()) need = headingNeeds(c, m->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < m->rowCount(); ++r) {
      const QModelIndex cell = m->index(r, c);
      // Empty cells ask for no room, and cells of hidden columns add nothing to the row heights
      // either.
      if (m->data(cell).toString().isEmpty()) continue;
      const QSize size = grid->sizeHintForIndex(cell) + QSize(gridLine, gridLine);
      need = std::max(need, size.width());
      heights[static_cast<std::size_t>(r)] = std::max(heights[static_cast<std::size_t>(r)], size.height());
    }
    // A column wider than needed keeps its width: with a need of 58, one of 50 grows to 58 and one
    // of 70 stays.
    if (grid->columnWidth(c) < need) grid->setColumnWidth(c, need);
  }
  for (int r = 0; r < m->rowCount(); ++r)
    if (!grid->isRowHidden(r) && grid->rowHeight(r) < heights[static_cast<std::size_t>(r)])
      grid->setRowHeight(r, heights[static_cast<std::size_t>(r)]);
}

}  // namespace tz
