#include "platform/gui/qt_prompt.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QString>
#include <QVBoxLayout>

namespace tz {
namespace {

// Qt sizes a message box to the least width its contents take and to its own guess of the
// title's room (the title and 50 pixels), which the title bar of a window manager with a
// button or two at each end cuts: "K..." above a short text. Its button row is made to take
// the width the title needs, so that Qt's own sizing, when the box is shown (before it is
// placed in the middle of its parent) and at every layout request after, gives the box that
// width at least.
class PromptBox : public QMessageBox {
 public:
  PromptBox(const QtPrompt::TitleRoom& room, Icon icon, const QString& title, const QString& text,
            StandardButtons buttons, QWidget* parent)
      : QMessageBox(icon, title, text, buttons, parent), room_(room) {}

 protected:
  void showEvent(QShowEvent* e) override {
    auto* buttons = findChild<QDialogButtonBox*>();
    if (room_ && buttons) {
      const QMargins around = layout() ? layout()->contentsMargins() : QMargins();
      buttons->setMinimumWidth(std::max(0, room_(*this) - around.left() - around.right()));
    }
    QMessageBox::showEvent(e);
  }

 private:
  const QtPrompt::TitleRoom& room_;
};

// The buttons of a set, the one Enter presses, and the answer of a box's result: the button
// pressed, or `otherwise` for a box closed without one.
QMessageBox::StandardButtons ButtonSet(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton DefaultButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return QMessageBox::Yes;
    case Buttons::RetryCancel: return QMessageBox::Retry;
    default: return QMessageBox::Ok;
  }
}

Answer AnswerOfResult(int result, Answer otherwise) {
  switch (result) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return otherwise;
  }
}

QMessageBox::Icon QtIcon(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The lines the list window measures for its width: the longest ones, which are the widest
// but for the odd narrow or wide character (the list scrolls sideways, and is never wider
// than the screen's room anyway). Measuring every line of a long list would cost seconds.
constexpr std::size_t kMeasured = 64;
std::vector<std::string> LongestLines(const std::vector<std::string>& lines) {
  std::vector<const std::string*> longest;
  longest.reserve(lines.size());
  for (const std::string& line : lines) longest.push_back(&line);
  if (longest.size() > kMeasured) {
    std::nth_element(longest.begin(), longest.begin() + kMeasured, longest.end(),
                     [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
    longest.resize(kMeasured);
  }
  std::vector<std::string> out;
  out.reserve(longest.size());
  for (const std::string* line : longest) out.push_back(*line);
  return out;
}
// Of lines made as they are shown: as many spread over the list, the first and the last among
// them (a long list of changes holds lines of a few kinds, one after the other).
std::vector<std::string> SpreadLines(const ListLines& lines) {
  std::vector<std::string> out;
  if (lines.Count <= kMeasured) {
    for (std::size_t i = 0; i < lines.Count; ++i) out.push_back(lines.Line(i));
    return out;
  }
  for (std::size_t k = 0; k < kMeasured; ++k) out.push_back(lines.Line(k * (lines.Count - 1) / (kMeasured - 1)));
  return out;
}
// Lines that lie in a list already.
ListLines LinesOf(const std::vector<std::string>& lines) {
  return {lines.size(), [&lines](std::size_t i) { return lines[i]; }};
}

// The lines of a list window, read where they lie and made text only as the view draws them:
// a list of changes may run to a hundred thousand lines and more. Every line is as high as one
// of text and as wide as the widest, so the view sizes the list from one row.
class LinesModel : public QAbstractListModel {
 public:
  LinesModel(const ListLines& lines, QSize row, QObject* parent) : QAbstractListModel(parent), lines_(lines), row_(row) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(lines_.Count);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount({})) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(lines_.Line(static_cast<std::size_t>(index.row())));
    if (role == Qt::SizeHintRole) return row_;
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

 private:
  const ListLines& lines_;
  QSize row_;
};

// A read-only view of the lines: it scrolls both ways, lines are selected whole (click, Shift,
// Ctrl, Ctrl+A) and Ctrl+C or the context menu's Copy copies the selected lines in their order,
// one a line, as a text view of them would.
class LinesView : public QListView {
 public:
  LinesView(const ListLines& lines, QWidget* parent) : QListView(parent), lines_(lines) {
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ExtendedSelection);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
  }

  void CopySelected() {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
      for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::string text;
    for (int r : rows) {
      if (r < 0 || static_cast<std::size_t>(r) >= lines_.Count) continue;
      if (!text.empty()) text += '\n';
      text += lines_.Line(static_cast<std::size_t>(r));
    }
    if (!rows.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->matches(QKeySequence::Copy)) {
      CopySelected();
      e->accept();
      return;
    }
    QListView::keyPressEvent(e);
  }
  // The menu of a text view, in Qt's own words as a text view has them.
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), [this] { CopySelected(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    QAction* all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(e->globalPos());
  }

 private:
  const ListLines& lines_;
};

}  // namespace

Answer QtPrompt::Message(const std::string& text, Buttons buttons, Icon icon) {
  return TitledMessage(kAppTitle, text, buttons, icon);
}

Answer QtPrompt::TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  PromptBox box(titleRoom_, QtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                ButtonSet(buttons), parent);
  box.setObjectName("PromptBox");
  box.setDefaultButton(DefaultButton(buttons));
  return AnswerOfResult(run_ ? run_(box) : box.exec(), Answer::Cancel);
}

void QtPrompt::ListMessage(const std::string& text, const std::vector<std::string>& lines) {
  RunListBox("ListMessageBox", text, LinesOf(lines), LongestLines(lines), Buttons::Ok, Icon::None);
}

Answer QtPrompt::ListQuestion(const std::string& text, const std::vector<std::string>& lines, Buttons buttons,
                              Icon icon) {
  // Closed without a button (Escape, the close box), the question changes nothing.
  return AnswerOfResult(RunListBox("ListQuestionBox", text, LinesOf(lines), LongestLines(lines), buttons, icon),
                        CautiousAnswer(buttons));
}

Answer QtPrompt::ListQuestionOf(const std::string& text, const ListLines& lines, Buttons buttons, Icon icon) {
  return AnswerOfResult(RunListBox("ListQuestionBox", text, lines, SpreadLines(lines), buttons, icon),
                        CautiousAnswer(buttons));
}

int QtPrompt::RunListBox(const char* name, const std::string& text, const ListLines& lines,
                         const std::vector<std::string>& measured, Buttons buttons, Icon icon) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  QDialog box(parent);
  box.setObjectName(name);
  box.setWindowTitle(QString::fromUtf8(kAppTitle));
  auto* layout = new QVBoxLayout(&box);
  auto* top = new QHBoxLayout;
  if (icon != Icon::None) {
    auto* mark = new QLabel(&box);
    mark->setPixmap(QMessageBox::standardIcon(QtIcon(icon)));
    mark->setAlignment(Qt::AlignTop);
    top->addWidget(mark);
  }
  auto* heading = new QLabel(QString::fromStdString(text), &box);
  heading->setObjectName("ListMessageText");
  heading->setWordWrap(true);
  top->addWidget(heading, 1);
  layout->addLayout(top);
  // As wide as the longest line (within the screen), as high as the lines need, never more than
  // three quarters of the screen: the buttons stay on it however long the list is.
  auto* list = new LinesView(lines, &box);
  list->setObjectName("ListMessageLines");
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
  const QFontMetrics m(list->font());
  int widestLine = 0;
  for (const std::string& line : measured) widestLine = std::max(widestLine, m.horizontalAdvance(QString::fromStdString(line)));
  // A line's row: its text and the margins a view's item draws around it.
  const QSize row(widestLine + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 4,
                  m.height() + 2);
  list->setModel(new LinesModel(lines, row, list));
  layout->addWidget(list, 1);
  // The message boxes' buttons (their values are the same in both classes), each ending the
  // window with its own value.
  auto* buttonRow = new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(ButtonSet(buttons))), &box);
  QObject::connect(buttonRow, &QDialogButtonBox::clicked, &box,
                   [&box, buttonRow](QAbstractButton* b) { box.done(static_cast<int>(buttonRow->standardButton(b))); });
  layout->addWidget(buttonRow);
  if (QPushButton* enter = buttonRow->button(static_cast<QDialogButtonBox::StandardButton>(DefaultButton(buttons))))
    enter->setDefault(true);
  const int widest = std::max(m.horizontalAdvance(QString::fromStdString(text).left(80)), row.width());
  const int width = std::min(std::max(widest + 60, 420), room.width() * 3 / 4);
  const int listHeight = row.height() * static_cast<int>(std::min<std::size_t>(lines.Count + 1, 40)) + 16;
  const int height = std::min(listHeight + heading->sizeHint().height() + 90, room.height() * 3 / 4);
  box.resize(width, height);
  // The lines take the keys first (Page Down, Ctrl+A, Ctrl+C); Return still presses the default
  // button.
  list->setFocus();
  // Run as the message boxes are, so that the program's windows keep it on the screen.
  return run_ ? run_(box) : box.exec();
}

}  // namespace tz
