/*
 * Serves a table view with the cells of one list grid, translating between the view's 0-based
 * sections and grid numbering, where row 0 and column 0 hold headers. SetShape comes first, since
 * it sizes the header texts that SetGridHeaderTexts fills. Data texts and grey masks are computed
 * on request, so the change methods only set pending flags or emit signals. Announce turns those
 * flags into signals, at once or when SetRedraw switches redrawing back on.
 */
#include "shell/grid_model.h"

#include <utility>

#include "core/edit_state.h"
#include "core/lang.h"
#include "core/record_text.h"
#include "shell/row_render.h"

namespace tz {

namespace {

// The description of a grid's list; the blank grid's for a number that names none.
const ListDesc& DescOf(std::int16_t kind) {
  // list_ is a reference and must bind to some description, even for an unknown kind.
  const ListDesc* d = DescribeNumber(kind);
  return d ? *d : Describe(ListKind::Blank);
}

}  // namespace

QString DisplayText(const std::string& utf8) {
  const std::size_t nul = utf8.find('\0');
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(nul == std::string::npos ? utf8.size() : nul));
}

GridModel::GridModel(std::int16_t listKind, QObject* parent)
    : QAbstractTableModel(parent), kind_(listKind), list_(DescOf(listKind)) {}

void GridModel::SetShape(std::int32_t rows, int columns) {
  beginResetModel();
  // At least one header row and column remain, so the counts given to the view never go negative:
  // 0 rows become 1, and rowCount() returns 0.
  rowCount_ = std::max(rows, 1);
  columnCount_ = std::max(columns, 1);
  headers_.assign(static_cast<std::size_t>(columnCount_), std::string());
  endResetModel();
}

void GridModel::SetGridHeaderTexts() {
  // With 12 columns this fills 0 to 10; column 11, the filler, keeps the empty text from SetShape.
  for (int c = 0; c <= columnCount_ - 2; ++c) headers_[static_cast<std::size_t>(c)] = GetLangText(GridHeaderKey(kind_, c));
  pending_.Headers = true;
  if (redraw_) Announce();
}

void GridModel::FillGridRowNumbers() {
  pending_.Numbers = true;
  if (redraw_) Announce();
}

bool GridModel::ShowGridRow(std::int32_t row) {
  if (row < 1 || row >= rowCount_) return false;
  // While redrawing is off the row number is not kept, so the later announcement covers all data
  // rows.
  if (redraw_ && columnCount() > 0) emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
  else pending_.Data = true;
  return list_.GridCurrentColumn > 0 && GridRowInUse(list_, row);
}

void GridModel::ShowAllRows() {
  pending_.Data = true;
  if (redraw_) Announce();
}

void GridModel::Announce() {
  // The flags are cleared before any signal goes out, so a slot that calls back in does not
  // announce the same change again.
  const Pending what = std::exchange(pending_, Pending{});
  if (rowCount() <= 0 || columnCount() <= 0) return;
  // Only what changed: the views measure their headers again after a header change.
  if (what.Headers) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (what.Numbers) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  if (what.Data) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::SetRedraw(bool on) {
  // Only a switch from off to on announces; repeating on does nothing.
  const bool wasOff = !redraw_;
  redraw_ = on;
  if (on && wasOff) Announce();
}

std::string GridModel::Text(std::int32_t row, int column) const {
  if (column < 0 || column >= columnCount_ || row < 0 || row >= rowCount_) return {};
  if (row == 0) return headers_[static_cast<std::size_t>(column)];
  if (column == 0) return GridRowNumberText(list_.Kind, row, Edit().ListPage);
  return GridCellText(list_, row, column);
}

GreyMask GridModel::Grey(std::int32_t row) const {
  if (row < 1 || row >= rowCount_) return 0;
  return GridRowGrey(list_, row);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_ - 1; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_ - 1; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::int32_t row = index.row() + 1;
  const int column = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return DisplayText(Text(row, column));
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
      // Mask bits follow grid columns: view column 5 is grid column 6 and tests bit 6.
      if (Grey(row) & (1u << column)) return grey_;
      return {};
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole)
    return orientation == Qt::Horizontal ? int(Qt::AlignCenter | Qt::TextWordWrap) : int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    const int column = section + 1;
    if (column < 0 || column >= columnCount_) return {};
    return DisplayText(headers_[static_cast<std::size_t>(column)]);
  }
  // Vertical section 0 is grid row 1, so the last valid section is rowCount_ - 2.
  if (section < 0 || section >= rowCount_ - 1) return {};
  return DisplayText(Text(section + 1, 0));
}

}  // namespace tz
