#include "platform/gui/qt_prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tz {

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
  QMessageBox box(qicon, QString::fromStdString(title), QString::fromStdString(text), set, parent);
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

}  // namespace tz
