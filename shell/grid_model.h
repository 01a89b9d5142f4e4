#pragma once
// The cells of one list grid: the header texts, the record-number column and the texts and
// colours of every data row. Data cells are not kept: the view asks for the cells it paints
// and the model draws them from the tables through the list's description, so a grid of
// 20,000 rows costs what its visible rows cost. A redraw only tells the view that data
// changed. Rows and columns are numbered as in the grid: row 0 is the header row and column
// 0 the record-number column; the view shows row 0 as its column header and column 0 as its
// row header.
#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <string>
#include <vector>

#include "core/list_desc.h"
#include "shell/grid_geometry.h"

namespace tz {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  GridModel(std::int16_t listKind, QObject* parent = nullptr);

  std::int16_t ListKind() const { return kind_; }
  const ListDesc& List() const { return list_; }
  // Row and column counts of the grid, header row and record-number column included.
  std::int32_t RowCount() const { return rowCount_; }
  int ColumnCount() const { return columnCount_; }

  // New row and column counts; headers cleared.
  void SetShape(std::int32_t rows, int columns);
  // Header texts from the language file: column i gets key 10000 + 100 x kind + i (the
  // digital contacts use the contact keys); the filler column none.
  void SetGridHeaderTexts();
  // The record-number texts of column 0 (for the digital contacts on the current page)
  // changed.
  void FillGridRowNumbers();

  // Data row `row` changed in the tables; a row outside the data rows is left alone. True
  // when the row shows a record in use of a list whose drawn records become the grid's
  // current row (the channels).
  bool ShowGridRow(std::int32_t row);
  // Every data row may have changed.
  void ShowAllRows();

  // While redrawing is off, changes are not announced to the view; switching it on announces
  // what changed in the meantime (the header texts, the record numbers, the data rows) once.
  void SetRedraw(bool on);
  bool Redraw() const { return redraw_; }

  // The text of a cell in grid numbering (row 0 the header, column 0 the record number).
  std::string Text(std::int32_t row, int column) const;
  GreyMask Grey(std::int32_t row) const;

  // The colour of greyed channel cells.
  void SetGreyColour(const QColor& c) { grey_ = c; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // Tells the view what changed since the last announcement.
  void Announce();

  std::int16_t kind_;
  const ListDesc& list_;
  std::int32_t rowCount_ = 1;
  int columnCount_ = 1;
  std::vector<std::string> headers_;
  bool redraw_ = true;
  struct Pending {
    bool Headers = false;
    bool Numbers = false;
    bool Data = false;
  } pending_;
  QColor grey_ = Qt::gray;
};

// The text a cell shows: a stored text ends at its first NUL.
QString DisplayText(const std::string& utf8);

}  // namespace tz
