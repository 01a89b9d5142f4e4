#pragma once
// The two dialogs of the feature switches: the extended-function dialog (Frm_Extended, the
// optional contact fields, bytes 0 to 4) and the accessory dialog (Frm_Annex, the optional
// radio features, bytes 5 to 13). Each ticks a box for a byte above 0; its OK stores 1 for a
// ticked box and 0 for the others and saves Init.EXT. A save that fails says so; the new
// switches still hold for this run.
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tz {

class Frm_Extended : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Extended(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  std::array<QCheckBox*, 5> CheckBox1{};
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

class Frm_Annex : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Annex(QWidget* parent = nullptr);

  std::array<QCheckBox*, 9> Check1{};
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;

 private:
  // The Bluetooth handset box can be ticked only while the Bluetooth box is.
  void ApplyBluetoothRule();
};

}  // namespace tz
