#pragma once
// The language dialog: switches the interface language for the rest of the run. The choice
// is not stored; the next start chooses again from the locale and the edition.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace tz {

class FrmLanguage : public QDialog {
  Q_OBJECT
 public:
  explicit FrmLanguage(QWidget* parent = nullptr);

  QLabel* Label1;
  QComboBox* Combo1;  // entries 0..4 = languages 1..5
  QPushButton* CommandOK;
  QPushButton* CommandCancel;

 private:
  void OnOk();
};

}  // namespace tz
