#include "platform/gui/qt_prompt.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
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

}  // namespace

Answer QtPrompt::Message(const std::string& text, Buttons buttons, Icon icon) {
  return TitledMessage(kAppTitle, text, buttons, icon);
}

Answer QtPrompt::TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) {
  QMessageBox::StandardButtons set;
  QMessageBox::StandardButton def = QMessageBox::Ok;
  switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; def = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; def = QMessageBox::Ok; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; def = QMessageBox::Yes; break;
    case Buttons::YesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      def = QMessageBox::Yes;
      break;
    case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; def = QMessageBox::Retry; break;
  }
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (icon) {
    case Icon::None: qicon = QMessageBox::NoIcon; break;
    case Icon::Information: qicon = QMessageBox::Information; break;
    case Icon::Question: qicon = QMessageBox::Question; break;
    case Icon::Warning: qicon = QMessageBox::Warning; break;
    case Icon::Critical: qicon = QMessageBox::Critical; break;
  }
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  PromptBox box(titleRoom_, qicon, QString::fromStdString(title), QString::fromStdString(text), set, parent);
  box.setObjectName("PromptBox");
  box.setDefaultButton(def);
  switch (run_ ? run_(box) : box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: return Answer::Cancel;
  }
}

void QtPrompt::ListMessage(const std::string& text, const std::vector<std::string>& lines) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  QDialog box(parent);
  box.setObjectName("ListMessageBox");
  box.setWindowTitle(QString::fromUtf8(kAppTitle));
  auto* layout = new QVBoxLayout(&box);
  auto* heading = new QLabel(QString::fromStdString(text), &box);
  heading->setWordWrap(true);
  layout->addWidget(heading);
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
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  // As wide as the longest line (within the screen), as high as the lines need, never more than
  // three quarters of the screen: the OK button stays on it however long the list is.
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
  if (run_) {
    run_(box);
  } else {
    box.exec();
  }
}

}  // namespace tz
