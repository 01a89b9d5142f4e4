#pragma once
// The port dialog: the serial port that every radio transfer opens. It lists the system's
// serial ports, scans them again every 3 s while it is open, also takes a device path typed
// into the box (checked on OK), and stores the chosen device path as the key "comPort" of
// the setup file.
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tz {

// Fills `list` with the system's serial ports (text: the device path, with its by-id name
// where it has one; item data: the device path) and returns the first path, "" when none.
std::string FillComPortList(QComboBox* list);

// Start-up: a stored port that the system no longer lists (and that is no pseudo-terminal
// that exists) becomes the first listed port ("" when there is none), and the setup file
// keeps the new value.
void ReplaceMissingComPort();

class FrmComSet : public QDialog {
  Q_OBJECT
 public:
  explicit FrmComSet(QWidget* parent = nullptr);

  // One tick of the re-scan timer.
  void ReShowComPort();

  QComboBox* ComboBox1;  // the list the user sees
  QComboBox* ComboBox2;  // the re-scan, never shown
  QLabel* Label2;
  QPushButton* CommandOK;
  QPushButton* CommandCancel;
  QTimer* ReShowComPortTimer;
  std::string PortID;  // the device path of the listed port selected now, "" when none

 protected:
  void done(int result) override;

 private:
  void SelectPort(const std::string& path, const std::string& firstPort);
  // The path the box names: the listed port whose text it shows, else the text typed.
  std::string ChosenPath() const;
  void OnOk();
};

}  // namespace tz
