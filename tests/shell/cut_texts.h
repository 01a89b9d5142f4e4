#pragma once
// Finds the texts a window shows only in part: labels (wrapped ones too), buttons, tick boxes,
// frame titles, tabs, the chosen entry of a choice list, the value of a number field and the
// cells and headings of small grids. Each is measured against the part of its control the user
// sees: the control's own size, clipped by the frames and pages around it (not by a scrolling
// area, whose content scrolls into view), less what another control raised over it hides.
// Grid cells and headings are measured as the style and the cell's delegate draw them. Only
// what the user can see now counts: a page behind another tab is looked at when it is the
// current one. The main window's list grids have a check of their own (window_texts_test.cpp).
#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QWidget>
#include <string>
#include <vector>

#include "shell/grid_view.h"

namespace tz::test {

// The text as drawn: a button's "&" marks its accelerator ("&&" is one "&").
inline QString DrawnCaption(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The widest line of a text.
inline int WidestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The control's name and those of its named containers up to the window.
inline std::string ControlPath(const QWidget* w, const QWidget* window) {
  std::string path;
  for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
    if (p->objectName().isEmpty() || p->objectName().startsWith("qt_")) continue;
    path = p->objectName().toStdString() + (path.empty() ? "" : "/" + path);
  }
  return path.empty() ? std::string(w->metaObject()->className()) : path;
}

// True for the viewport of a scrolling area: what it clips can be scrolled into view.
inline bool IsViewport(const QWidget* w) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
  return area && area->viewport() == w;
}

// The part of `w` (in its own coordinates) inside every container up to the window; with
// `throughViewports` false the clipping stops at the content of a scrolling area.
inline QRect ShownPart(const QWidget* w, const QWidget* window, bool throughViewports = false) {
  QRect shown = w->rect();
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (!throughViewports && IsViewport(p)) break;
    shown &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return shown;
}

// The control stacked over part of what the user sees of `w`: a sibling of it or of one of its
// containers raised above it; nullptr when none is.
inline const QWidget* CoveredBy(const QWidget* w, const QWidget* window) {
  const QRect seen = ShownPart(w, window, true);
  if (seen.isEmpty()) return nullptr;
  const QRect mine(w->mapToGlobal(seen.topLeft()), seen.size());
  for (const QWidget* a = w; a && a != window; a = a->parentWidget()) {
    const QWidget* parent = a->parentWidget();
    if (!parent) break;
    const QObjectList& kids = parent->children();
    for (qsizetype i = kids.indexOf(const_cast<QWidget*>(a)) + 1; i < kids.size(); ++i) {
      const auto* s = qobject_cast<const QWidget*>(kids[i]);
      if (!s || s->isWindow() || !s->isVisible() || s->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
      if (mine.intersects(QRect(s->mapToGlobal(QPoint(0, 0)), s->size()))) return s;
    }
  }
  return nullptr;
}

inline std::vector<std::string> CutTextsIn(const QWidget* window) {
  std::vector<std::string> cut;
  auto report = [&](const QWidget* w, const QString& text, int need, int have) {
    if (need > have)
      cut.push_back(ControlPath(w, window) + " '" + text.toStdString() + "' needs " + std::to_string(need) + " has " +
                    std::to_string(have));
  };
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const QStyle* style = w->style();
    const QFontMetrics fm = w->fontMetrics();
    // What the user sees of the control, within the frames and pages around it.
    const QRect shown = ShownPart(w, window);
    const bool showsText = (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty()) ||
                           (qobject_cast<const QAbstractButton*>(w) && !static_cast<const QAbstractButton*>(w)->text().isEmpty()) ||
                           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
    if (showsText) {
      if (const QWidget* over = CoveredBy(w, window))
        cut.push_back(ControlPath(w, window) + " lies under " + ControlPath(over, window));
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const QRect inside = label->contentsRect() & shown;
      if (label->wordWrap()) {
        // Every line the text wraps into at the width it has, one word on a line at least.
        // (A line is lost when less than half of it shows; a pixel's rounding is none.)
        const int need = label->heightForWidth(label->width()) - fm.height() / 2;
        report(w, label->text() + " (wrapped)", need, (label->rect() & shown).height());
        report(w, label->text() + " (wrapped)", label->contentsRect().width() > 0 ? 0 : 1, inside.width());
        continue;
      }
      if (Qt::mightBeRichText(label->text())) continue;
      const QString text = label->buddy() ? DrawnCaption(label->text()) : label->text();
      const int indent = label->indent() >= 0 ? label->indent() : (label->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
      report(w, text, WidestLine(fm, text) + 2 * label->margin() + indent, inside.width());
      report(w, text + " (lines)", fm.height() * static_cast<int>(text.count('\n') + 1), inside.height());
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
      // The caption stands right of the tick, where the style puts the contents.
      const auto* b = static_cast<const QAbstractButton*>(w);
      if (b->text().isEmpty()) continue;
      QStyleOptionButton opt;
      opt.initFrom(b);
      opt.text = b->text();
      const QRect contents = style->subElementRect(
          qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
      const QString text = DrawnCaption(b->text());
      report(w, text, contents.left() + fm.horizontalAdvance(text), shown.isEmpty() ? 0 : shown.right() + 1);
    } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
      // The caption within the frame and margin the style gives every button.
      if (b->text().isEmpty()) continue;
      const QString text = DrawnCaption(b->text());
      const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
      report(w, text, WidestLine(fm, text) + margins, shown.width());
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
      if (g->title().isEmpty()) continue;
      const QString text = DrawnCaption(g->title());
      report(w, text, fm.horizontalAdvance(text) + 2 * fm.horizontalAdvance(' ') + 8, shown.width());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
      const int space = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, w);
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        const QString text = DrawnCaption(tabs->tabText(i));
        // Tabs beyond the bar's width scroll into view with its arrows.
        report(w, text, fm.horizontalAdvance(text) + space, tabs->tabRect(i).width());
      }
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
      if (list->currentText().isEmpty()) continue;
      QStyleOptionComboBox opt;
      opt.initFrom(list);
      opt.editable = list->isEditable();
      opt.frame = list->hasFrame();
      opt.subControls = QStyle::SC_All;
      const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list) & shown;
      report(w, list->currentText(), fm.horizontalAdvance(list->currentText()), field.width());
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
      // The value in the spin box's text field, beside the cursor and the field's margins.
      const auto* edit = spin->findChild<QLineEdit*>();
      if (!edit || spin->text().isEmpty()) continue;
      const QMargins m = edit->textMargins();
      const QRect field = QRect(edit->mapTo(spin, QPoint(0, 0)), edit->size()).marginsRemoved(m) & shown;
      report(w, spin->text(), edit->fontMetrics().horizontalAdvance(spin->text()) + 2 + 1, field.width());
    } else if (const auto* grid = qobject_cast<const QTableView*>(w)) {
      if (qobject_cast<const ListGrid*>(w) || !grid->model()) continue;
      const QAbstractItemModel* m = grid->model();
      const QHeaderView* top = grid->horizontalHeader();
      const QHeaderView* side = grid->verticalHeader();
      // A heading as the style draws it: its text within the section's margins.
      auto headingNeeds = [](const QHeaderView* header, int section, const QString& text) {
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = section;
        opt.text = text;
        opt.fontMetrics = header->fontMetrics();
        opt.orientation = header->orientation();
        return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header);
      };
      const int firstRow = std::max(grid->rowAt(0), 0);
      int lastRow = grid->rowAt(grid->viewport()->height() - 1);
      if (lastRow < 0) lastRow = m->rowCount() - 1;
      for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
        if (top->isVisible()) {
          const QString title = m->headerData(c, Qt::Horizontal).toString();
          if (!title.isEmpty()) report(w, title, headingNeeds(top, c, title).width(), top->sectionSize(c));
        }
        for (int r = firstRow; r <= lastRow; ++r) {
          if (grid->isRowHidden(r)) continue;
          const QModelIndex cell = m->index(r, c);
          const QString text = m->data(cell).toString();
          if (text.isEmpty()) continue;
          const std::string where = " (row " + std::to_string(r) + ")";
          // What the cell's delegate asks for to draw it, against the rect the grid paints it in.
          QStyleOptionViewItem opt;
          opt.initFrom(grid->viewport());
          opt.font = grid->font();
          opt.fontMetrics = grid->fontMetrics();
          opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
          opt.decorationSize = grid->iconSize().isValid() ? grid->iconSize() : QSize(16, 16);
          opt.showDecorationSelected = true;
          const QSize need = grid->itemDelegateForIndex(cell)->sizeHint(opt, cell);
          const QRect painted = grid->visualRect(cell);
          report(w, text + QString::fromStdString(where), need.width(), painted.width());
          report(w, text + QString::fromStdString(where + " height"), need.height(), painted.height());
        }
      }
      if (side->isVisible())
        for (int r = firstRow; r <= lastRow; ++r) {
          const QString text = m->headerData(r, Qt::Vertical).toString();
          if (!text.isEmpty()) report(w, text, headingNeeds(side, r, text).width(), side->width());
        }
    }
  }
  return cut;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace tz::test
