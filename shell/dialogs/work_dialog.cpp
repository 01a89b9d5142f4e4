#include "shell/dialogs/work_dialog.h"

#include <QCloseEvent>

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

}  // namespace tz
