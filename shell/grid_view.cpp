#include "shell/grid_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "shell/list_commands.h"
#include "shell/quick_help.h"
#include "shell/row_render.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;
// Texts whose widths a grid keeps; past this many it measures afresh.
constexpr qsizetype kKeptWidths = 20000;

// A header whose size across its sections the grid sets itself (the record numbers' width, the
// header row's height). Qt's own size hint measures the texts of up to 200 sections whenever a
// header text changes, only for the grid to keep the size it set.
class FixedSizeHeader : public QHeaderView {
 public:
  explicit FixedSizeHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    setSectionsClickable(true);
  }
  QSize sizeHint() const override {
    return orientation() == Qt::Vertical ? QSize(minimumWidth(), defaultSectionSize())
                                         : QSize(defaultSectionSize(), minimumHeight());
  }
};

// The width of `text` in the font of `fm`, from `widths` when it was measured before.
int Measured(QHash<QString, int>& widths, const QFontMetrics& fm, const QString& text) {
  if (auto it = widths.constFind(text); it != widths.constEnd()) return *it;
  if (widths.size() >= kKeptWidths) widths.clear();
  const int width = fm.horizontalAdvance(text);
  widths.insert(text, width);
  return width;
}

// Forgets the widths measured in another font.
void KeepWidthsOf(QHash<QString, int>& widths, QFont& measuredIn, const QFont& font) {
  if (measuredIn == font) return;
  widths.clear();
  measuredIn = font;
}

// The widest word of a header text: a header may wrap between words, never inside one.
int WidestWord(QHash<QString, int>& widths, const QFontMetrics& fm, const QString& text) {
  static const QRegularExpression blanks("\\s+");
  int widest = 0;
  for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) widest = std::max(widest, Measured(widths, fm, word));
  return widest;
}

// A line height that also holds the glyphs of Chinese and Cyrillic texts, which may come
// from a fallback face taller than the interface font.
int LineHeight(const QFontMetrics& fm) {
  return std::max(fm.height(), fm.boundingRect(QStringLiteral("Ag\u56FD\u9F8D\u042F\u0439")).height());
}

// Draws a grid cell as the style draws the text of an item view's cell, laying the text out
// once. The style's own drawing lays it out five times (once for each part of the cell it
// places, then to elide it, then to draw it), which made a page of cells cost more to paint
// than all the rest of the window's redraw after an open. A text wider or taller than its cell
// (a column the user narrowed) is left to the style, which elides it.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QTextLayout text(opt.text, opt.font);
    if (!opt.text.isEmpty() && !LaysOutWithin(text, opt, textRect)) {
      style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
      return;
    }
    const QPalette::ColorGroup enabled = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (!opt.text.isEmpty()) {
      const QPalette::ColorGroup group =
          enabled == QPalette::Normal && !(opt.state & QStyle::State_Active) ? QPalette::Inactive : enabled;
      painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      // Centred as the style centres the text's box in the cell, in whole pixels.
      const int height = qRound(text.boundingRect().height());
      const QRect box = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                            QSize(textRect.width(), height), textRect);
      text.draw(painter, QPointF(textRect.x(), box.top()));
    }
    if (opt.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(opt);
      focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
      focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
      focus.backgroundColor = opt.palette.color(enabled, selected ? QPalette::Highlight : QPalette::Window);
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
  }

 private:
  // Lays the cell's text out in lines as wide as `rect` (it breaks only where the text does);
  // false when a line is wider or the lines are taller than the rectangle.
  static bool LaysOutWithin(QTextLayout& text, const QStyleOptionViewItem& opt, const QRect& rect) {
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    text.setTextOption(textOption);
    bool within = true;
    qreal height = 0;
    text.beginLayout();
    for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
      line.setLineWidth(rect.width());
      line.setPosition(QPointF(0, height));
      height += line.height();
      within = within && line.naturalTextWidth() <= rect.width();
    }
    text.endLayout();
    return within && height <= rect.height();
  }
};

}  // namespace

ListGrid::ListGrid(std::int16_t listKind, QWidget* parent)
    : QTableView(parent), model_(new GridModel(listKind, this)) {
  setObjectName(QString("MSHFlexGrid1(%1)").arg(listKind));
  setHorizontalHeader(new FixedSizeHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedSizeHeader(Qt::Vertical, this));
  setModel(model_);
  setItemDelegate(new CellDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  model_->SetGreyColour(palette().color(QPalette::Disabled, QPalette::WindowText));

  // Fixed row heights keep a page of 20000 rows as cheap to lay out as a short list.
  QHeaderView* rows = verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(LineHeight(fontMetrics()) + 6);
  rows->setDefaultAlignment(Qt::AlignCenter);
  rows->setFixedWidth(TwipsToPixels(kNumberColumnTwips));
  QHeaderView* columns = horizontalHeader();
  columns->setFixedHeight(TwipsToPixels(kHeaderRowTwips));
  columns->setDefaultAlignment(Qt::AlignCenter);
  columns->setMinimumSectionSize(1);
  columns->setHighlightSections(false);
  rows->setHighlightSections(false);
  // A double click on a record number opens that record; one on a column title opens nothing.
  connect(rows, &QHeaderView::sectionDoubleClicked, this, [this] { emit DoubleClicked(); });

  // The corner above the record numbers shows the header of column 0.
  if (auto* corner = findChild<QAbstractButton*>()) {
    corner->installEventFilter(this);
    // The corner is no header section: it follows a change of the header texts by hand.
    connect(model_, &QAbstractItemModel::headerDataChanged, corner, [corner] { corner->update(); });
    connect(model_, &QAbstractItemModel::modelReset, corner, [corner] { corner->update(); });
  }
  // New texts, or other rows in view, may need wider columns.
  connect(model_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) { RowsChanged(from.row(), to.row()); });
  connect(model_, &QAbstractItemModel::headerDataChanged, this, &ListGrid::ScheduleFit);
  connect(model_, &QAbstractItemModel::modelReset, this, &ListGrid::ScheduleFit);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListGrid::ScheduleFit);

}

void ListGrid::Setup(const GridGeometry& geometry) {
  model_->SetRedraw(false);
  model_->SetShape(geometry.Rows, geometry.Columns);
  // The grid's quick-help node, found when it gets the focus.
  setProperty(kHelpTipProperty, QString::fromStdString(geometry.Tag));
  widthsTwips_ = geometry.Widths;
  widthsTwips_.resize(static_cast<std::size_t>(std::max(geometry.Columns - 1, 0)), kDefaultColumnWidth);
  // A new geometry (also a new language) fits from the geometry's widths again.
  fittedPx_.assign(widthsTwips_.size(), 0);
  headerLines_.clear();
  verticalHeader()->setFixedWidth(TwipsToPixels(kNumberColumnTwips));
  for (int c = 1; c < geometry.Columns; ++c) SetColumnWidthTwips(c, widthsTwips_[static_cast<std::size_t>(c - 1)]);
  model_->SetGridHeaderTexts();
  model_->FillGridRowNumbers();
  pendingRow_ = 0;
  model_->SetRedraw(true);
  if (RowCount() > 1 && model_->columnCount() > 0) SetCurrentCell(1, 1);
  FitFillerColumn();
}

void ListGrid::SetColumnWidthTwips(int column, int twips) {
  if (column < 1 || column >= model_->ColumnCount()) return;
  widthsTwips_[static_cast<std::size_t>(column - 1)] = twips;
  const int section = column - 1;
  setColumnHidden(section, twips == 0);
  if (twips == kDefaultColumnWidth) setColumnWidth(section, horizontalHeader()->defaultSectionSize());
  else if (twips > 0) setColumnWidth(section, TwipsToPixels(twips));
}

int ListGrid::ColumnWidthTwips(int column) const {
  if (column == 0) return kNumberColumnTwips;
  if (column < 1 || column >= model_->ColumnCount()) return 0;
  const int section = column - 1;
  return isColumnHidden(section) ? 0 : static_cast<int>(PixelsToTwips(columnWidth(section)));
}

void ListGrid::FitFillerColumn() {
  const int last = model_->ColumnCount() - 1;
  if (last < 1) return;
  int sum = verticalHeader()->width();
  for (int c = 1; c < last; ++c)
    if (!isColumnHidden(c - 1)) sum += columnWidth(c - 1);
  const int filler = width() - sum - TwipsToPixels(kFillerMarginTwips);
  if (width() < sum || filler <= 0) {
    setColumnHidden(last - 1, true);
  } else {
    setColumnHidden(last - 1, false);
    setColumnWidth(last - 1, filler);
  }
}

void ListGrid::ScheduleFit() {
  if (!isVisible()) {
    fitWhenShown_ = true;
    return;
  }
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] { FitColumnsToTexts(); });
}

void ListGrid::RowsChanged(int first, int last) {
  if (!isVisible()) {
    fitWhenShown_ = true;
    return;
  }
  const auto [top, bottom] = RowsOnScreen();
  if (top >= 0 && last >= top && first <= bottom) ScheduleFit();
}

std::pair<int, int> ListGrid::RowsOnScreen() const {
  const int top = rowAt(0);
  if (top < 0) return {-1, -1};
  const int bottom = rowAt(viewport()->height() - 1);
  return {top, bottom < 0 ? model_->rowCount() - 1 : bottom};
}

void ListGrid::FitColumnsToTexts() {
  fitPending_ = false;
  // What a hidden grid would show is not known until it is laid out to be shown.
  if (!isVisible()) {
    fitWhenShown_ = true;
    return;
  }
  const int last = model_->ColumnCount() - 1;  // the filler column
  QHeaderView* header = horizontalHeader();
  const QFontMetrics headerFm = header->fontMetrics();
  const QFontMetrics cellFm = fontMetrics();
  KeepWidthsOf(cellWidths_, cellWidthsFont_, font());
  KeepWidthsOf(headerWidths_, headerWidthsFont_, header->font());
  const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
  const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;

  // The rows on screen: a scroll shows others, and fits again.
  const auto [top, bottom] = RowsOnScreen();
  const int first = std::max(top, 0);
  const int end = top < 0 ? 0 : bottom + 1;

  headerLines_.resize(static_cast<std::size_t>(std::max(last - 1, 0)));
  int headerHeight = TwipsToPixels(kHeaderRowTwips);
  for (int c = 1; c < last; ++c) {
    const int section = c - 1;
    if (isColumnHidden(section)) continue;
    const QString title = model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    int need = WidestWord(headerWidths_, headerFm, title) + headerMargin;
    for (int r = first; r < end; ++r) {
      const QString text = model_->data(model_->index(r, section), Qt::DisplayRole).toString();
      need = std::max(need, Measured(cellWidths_, cellFm, text) + cellMargin);
    }
    int& fitted = fittedPx_[static_cast<std::size_t>(section)];
    // Only texts wider than at the last fit widen the column: a width the user dragged stays.
    if (need > fitted) {
      fitted = need;
      if (columnWidth(section) < need) setColumnWidth(section, need);
    }
    HeaderLines& lines = headerLines_[static_cast<std::size_t>(section)];
    if (lines.title != title || lines.width != columnWidth(section)) {
      lines.title = title;
      lines.width = columnWidth(section);
      lines.height = headerFm.boundingRect(QRect(0, 0, std::max(lines.width - headerMargin, 1), 100000),
                                           Qt::AlignCenter | Qt::TextWordWrap, title)
                         .height();
    }
    headerHeight = std::max(headerHeight, lines.height + headerMargin);
  }
  if (header->height() != headerHeight) header->setFixedHeight(headerHeight);

  // The record numbers and the header of column 0 above them.
  QHeaderView* numbers = verticalHeader();
  const QFontMetrics numberFm = numbers->fontMetrics();
  // The corner draws its header on one line.
  const QString corner = DisplayText(model_->Text(0, 0));
  int numberWidth =
      std::max(TwipsToPixels(kNumberColumnTwips), Measured(headerWidths_, headerFm, corner) + headerMargin);
  const bool sameFace = numbers->font() == header->font();
  for (int r = first; r < end; ++r) {
    const QString number = model_->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
    const int width = sameFace ? Measured(headerWidths_, numberFm, number) : numberFm.horizontalAdvance(number);
    numberWidth = std::max(numberWidth, width + headerMargin);
  }
  if (numbers->width() < numberWidth) numbers->setFixedWidth(numberWidth);
  FitFillerColumn();
}

void ListGrid::ShowGridRow(std::int32_t row) {
  if (model_->ShowGridRow(row)) SetCurrentCell(row, model_->List().GridCurrentColumn);
}

void ListGrid::ShowAllRows() {
  // The current cell stays where the user left it (record 1 after a new geometry): a whole
  // redraw must not move it to the last record in use, out of sight, where the keyboard would
  // then work.
  model_->ShowAllRows();
}

void ListGrid::SetRedraw(bool on) {
  model_->SetRedraw(on);
  if (on && pendingRow_ > 0) {
    const std::int32_t row = pendingRow_;
    pendingRow_ = 0;
    ApplyCurrentCell(row, pendingColumn_);
  }
}

QModelIndex ListGrid::IndexOf(std::int32_t row, int column) const { return model_->index(row - 1, column - 1); }

std::int32_t ListGrid::CurrentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + 1 : 1;
}

int ListGrid::CurrentColumn() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() + 1 : 1;
}

void ListGrid::SetCurrentCell(std::int32_t row, int column) {
  if (!model_->Redraw()) {
    pendingRow_ = row;
    pendingColumn_ = column;
    return;
  }
  ApplyCurrentCell(row, column);
}

void ListGrid::ApplyCurrentCell(std::int32_t row, int column) {
  const QModelIndex index = IndexOf(row, column);
  if (!index.isValid()) return;
  const bool scroll = hasAutoScroll();
  setAutoScroll(false);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  setAutoScroll(scroll);
}

std::int32_t ListGrid::SelectionEndRow() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return CurrentRow();
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (range.contains(current)) return (current.row() == range.top() ? range.bottom() : range.top()) + 1;
  }
  return current.row() + 1;
}

void ListGrid::SelectTo(std::int32_t endRow, int endColumn) {
  const QModelIndex from = IndexOf(CurrentRow(), CurrentColumn());
  const QModelIndex to = IndexOf(endRow, endColumn);
  if (!from.isValid() || !to.isValid()) return;
  selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
}

void ListGrid::SelectCurrentRow() {
  const std::int32_t row = CurrentRow();
  const QModelIndex from = IndexOf(row, 1);
  const QModelIndex to = IndexOf(row, model_->ColumnCount() - 1);
  if (!from.isValid() || !to.isValid()) return;
  selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
}

void ListGrid::SetTopRow(std::int32_t row) {
  if (row < 1 || row >= RowCount()) return;
  scrollTo(IndexOf(row, CurrentColumn()), QAbstractItemView::PositionAtTop);
}

bool ListGrid::IsRowVisible(std::int32_t row) const {
  if (row < 1 || row >= RowCount()) return false;
  const int y = rowViewportPosition(row - 1);
  return y + rowHeight(row - 1) > 0 && y < viewport()->height();
}

std::int32_t ListGrid::CountVisibleGridRows() const {
  const auto [top, bottom] = RowsOnScreen();
  return top < 0 ? 0 : bottom - top + 1;
}

void ListGrid::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods =
      e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit DoubleClicked();
    e->accept();
    return;
  }
  if (IsListEditKey(key, mods)) {
    emit ListEditKey(key, mods);
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void ListGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DoubleClicked();
}

void ListGrid::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::RightButton) {
    QTableView::mousePressEvent(e);
    return;
  }
  e->accept();
  const QModelIndex index = indexAt(e->position().toPoint());
  if (!index.isValid()) return;
  setFocus(Qt::MouseFocusReason);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  emit PopupRequested(e->globalPosition().toPoint());
}

void ListGrid::wheelEvent(QWheelEvent* e) {
  // One notch, with no key or button held, steps the current row like an arrow key.
  const QPoint delta = e->angleDelta();
  const bool plain = e->modifiers() == Qt::NoModifier && e->buttons() == Qt::NoButton && delta.x() == 0;
  if (plain && (delta.y() == -kWheelNotch || delta.y() == kWheelNotch)) {
    const Qt::Key key = delta.y() < 0 ? Qt::Key_Down : Qt::Key_Up;
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    e->accept();
    return;
  }
  QTableView::wheelEvent(e);
}

void ListGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  FitFillerColumn();
  ScheduleFit();
}

void ListGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  if (fitWhenShown_) {
    fitWhenShown_ = false;
    ScheduleFit();
  }
}

void ListGrid::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  // Another face: rows as tall and columns as wide as its texts need.
  if (e->type() == QEvent::FontChange) {
    verticalHeader()->setDefaultSectionSize(LineHeight(fontMetrics()) + 6);
    ScheduleFit();
  }
}

bool ListGrid::eventFilter(QObject* watched, QEvent* e) {
  auto* corner = qobject_cast<QAbstractButton*>(watched);
  if (corner && e->type() == QEvent::Paint) {
    QPainter painter(corner);
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    opt.rect = corner->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.textAlignment = Qt::AlignCenter;
    opt.text = DisplayText(model_->Text(0, 0));
    corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
    return true;
  }
  return QTableView::eventFilter(watched, e);
}

}  // namespace tz
