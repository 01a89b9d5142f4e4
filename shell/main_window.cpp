#include "shell/main_window.h"

#include "platform/prompt.h"

namespace tz {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle(QString::fromUtf8(kAppTitle));
  resize(1024, 700);
}

}  // namespace tz
