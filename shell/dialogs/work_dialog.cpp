#include "shell/dialogs/work_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tz {

void WorkDialog::reject() {
  if (!workRunning_) QDialog::reject();
}

void WorkDialog::closeEvent(QCloseEvent* event) {
  if (workRunning_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void WorkDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                     (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
  // A button that takes Return itself (a default one) never passes it on to the dialog.
  if (auto* button = qobject_cast<QPushButton*>(focusWidget()); enter && button && button->isEnabled()) {
    button->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tz
