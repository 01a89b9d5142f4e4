#pragma once
// Finds the texts a window shows only in part: labels, buttons, tick boxes, frame titles, tabs,
// the chosen entry of a choice list and the cells and headings of small grids, each measured
// against the width its control has. Only what the user can see now counts: a page behind
// another tab is looked at when it is the current one. The main window's list grids have a
// check of their own (window_texts_test.cpp).
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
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

inline std::vector<std::string> CutTextsIn(const QWidget* window) {
  std::vector<std::string> cut;
  auto report = [&](const QWidget* w, const QString& text, int need, int have) {
    if (need > have)
      cut.push_back(ControlPath(w, window) + " '" + text.toStdString() + "' needs " + std::to_string(need) + " has " +
                    std::to_string(have));
  };
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->width() <= 0) continue;
    const QStyle* style = w->style();
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text())) continue;
      const QString text = label->buddy() ? DrawnCaption(label->text()) : label->text();
      const int indent = label->indent() >= 0 ? label->indent() : (label->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
      report(w, text, WidestLine(fm, text) + 2 * label->margin() + indent, label->contentsRect().width());
      report(w, text + " (lines)", fm.height() * static_cast<int>(text.count('\n') + 1), label->contentsRect().height());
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
      report(w, text, contents.left() + fm.horizontalAdvance(text), b->width());
    } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
      // The caption within the frame and margin the style gives every button.
      if (b->text().isEmpty()) continue;
      const QString text = DrawnCaption(b->text());
      const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
      report(w, text, WidestLine(fm, text) + margins, b->width());
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
      if (g->title().isEmpty()) continue;
      const QString text = DrawnCaption(g->title());
      report(w, text, fm.horizontalAdvance(text) + 2 * fm.horizontalAdvance(' ') + 8, g->width());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
      const int space = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, w);
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        const QString text = DrawnCaption(tabs->tabText(i));
        report(w, text, fm.horizontalAdvance(text) + space, tabs->tabRect(i).width());
      }
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
      if (list->currentText().isEmpty()) continue;
      QStyleOptionComboBox opt;
      opt.initFrom(list);
      opt.editable = list->isEditable();
      opt.frame = list->hasFrame();
      opt.subControls = QStyle::SC_All;
      const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
      report(w, list->currentText(), fm.horizontalAdvance(list->currentText()), field.width());
    } else if (const auto* grid = qobject_cast<const QTableView*>(w)) {
      if (qobject_cast<const ListGrid*>(w) || !grid->model()) continue;
      const QAbstractItemModel* m = grid->model();
      const int gridLine = grid->showGrid() ? 1 : 0;
      const QHeaderView* top = grid->horizontalHeader();
      const QHeaderView* side = grid->verticalHeader();
      const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, top);
      const int firstRow = std::max(grid->rowAt(0), 0);
      int lastRow = grid->rowAt(grid->viewport()->height() - 1);
      if (lastRow < 0) lastRow = m->rowCount() - 1;
      for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
        const int width = grid->columnWidth(c);
        if (top->isVisible()) {
          const QString title = m->headerData(c, Qt::Horizontal).toString();
          report(w, title, top->fontMetrics().horizontalAdvance(title) + headerMargin, width);
        }
        for (int r = firstRow; r <= lastRow; ++r) {
          if (grid->isRowHidden(r)) continue;
          const QString text = m->data(m->index(r, c)).toString();
          if (text.isEmpty()) continue;
          const std::string where = " (row " + std::to_string(r) + ")";
          // What the cell's delegate asks for to draw the text on one line, and the grid line.
          const QSize need = grid->sizeHintForIndex(m->index(r, c)) + QSize(gridLine, gridLine);
          report(w, text + QString::fromStdString(where), need.width(), width);
          report(w, text + QString::fromStdString(where + " height"), need.height(), grid->rowHeight(r));
        }
      }
      if (side->isVisible())
        for (int r = firstRow; r <= lastRow; ++r) {
          const QString text = m->headerData(r, Qt::Vertical).toString();
          report(w, text, side->fontMetrics().horizontalAdvance(text) + headerMargin, side->width());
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
