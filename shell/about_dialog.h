#pragma once
// Two small dialogs of the Help and Tools menus: the About box, which also switches the
// serial traffic log and shows it, and the mode dialog of the same-name mode.
#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tz {

// The system-information program the About box may start: empty while none is configured.
std::string& SystemInfoProgram();

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);
  // Starts the configured system-information program, or says it is unavailable.
  void StartSysInfo();

  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QLabel* lblDisclaimer;
  QCheckBox* Check1;  // the traffic log; opens unchecked
  QPushButton* cmdOk;
  QPushButton* Command1;  // shows the log
  QPushButton* cmdSysInfo;
};

class Frm_ToolMode : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_ToolMode(QWidget* parent = nullptr);

  QCheckBox* Check1;
  QPushButton* CommandOK;
  QPushButton* CommandCancel;
};

}  // namespace tz
