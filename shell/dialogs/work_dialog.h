#pragma once
// A dialog whose work lets window messages through (a transfer, an import or an export):
// while the work runs, Escape, Cancel and the close box do nothing, so the window cannot
// end before its work does.
#include <QDialog>

class QCloseEvent;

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
  void SetWorkRunning(bool running) { workRunning_ = running; }

 private:
  bool workRunning_ = false;
};

}  // namespace tz
