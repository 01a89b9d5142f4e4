#pragma once
// A dialog whose work lets window messages through (a transfer, an import or an export):
// while the work runs, Escape, Cancel and the close box do nothing, so the window cannot
// end before its work does. Its buttons are no default buttons (Return in a box starts no
// work), so Return presses the button that has the focus, as Space does.
#include <QDialog>

class QCloseEvent;
class QKeyEvent;

namespace tz {

class WorkDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  bool WorkRunning() const { return workRunning_; }

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void SetWorkRunning(bool running) { workRunning_ = running; }

 private:
  bool workRunning_ = false;
};

}  // namespace tz
