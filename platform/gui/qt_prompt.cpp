#include "platform/gui/qt_prompt.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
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
  RunListBox("ListMessageBox", text, lines, Buttons::Ok, Icon::None);
}

Answer QtPrompt::ListQuestion(const std::string& text, const std::vector<std::string>& lines, Buttons buttons,
                              Icon icon) {
  // Closed without a button (Escape, the close box), the question changes nothing.
  return AnswerOfResult(RunListBox("ListQuestionBox", text, lines, buttons, icon), CautiousAnswer(buttons));
}

int QtPrompt::RunListBox(const char* name, const std::string& text, const std::vector<std::string>& lines,
                         Buttons buttons, Icon icon) {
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
  // A plain text view: it scrolls, and its lines can be selected and copied (Ctrl+A, Ctrl+C or
  // its context menu) but not changed.
  auto* list = new QPlainTextEdit(&box);
  list->setObjectName("ListMessageLines");
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QString all;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) all += QLatin1Char('\n');
    all += QString::fromStdString(lines[i]);
  }
  list->setPlainText(all);
  layout->addWidget(list, 1);
  // The message boxes' buttons (their values are the same in both classes), each ending the
  // window with its own value.
  auto* row = new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(ButtonSet(buttons))), &box);
  QObject::connect(row, &QDialogButtonBox::clicked, &box,
                   [&box, row](QAbstractButton* b) { box.done(static_cast<int>(row->standardButton(b))); });
  layout->addWidget(row);
  if (QPushButton* enter = row->button(static_cast<QDialogButtonBox::StandardButton>(DefaultButton(buttons))))
    enter->setDefault(true);
  // As wide as the longest line (within the screen), as high as the lines need, never more than
  // three quarters of the screen: the buttons stay on it however long the list is.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
  const QFontMetrics m(list->font());
  int widest = m.horizontalAdvance(QString::fromStdString(text).left(80));
  for (const std::string& line : lines) widest = std::max(widest, m.horizontalAdvance(QString::fromStdString(line)));
  const int width = std::min(std::max(widest + 60, 420), room.width() * 3 / 4);
  const int listHeight = m.lineSpacing() * static_cast<int>(std::min<std::size_t>(lines.size() + 1, 40)) + 16;
  const int height = std::min(listHeight + heading->sizeHint().height() + 90, room.height() * 3 / 4);
  box.resize(width, height);
  // Run as the message boxes are, so that the program's windows keep it on the screen.
  return run_ ? run_(box) : box.exec();
}

}  // namespace tz
