#pragma once
// The traffic log window: the log in pages of 1000 lines.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;

namespace tz {

class Frm_ShowLog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPageLines = 1000;

  explicit Frm_ShowLog(QWidget* parent = nullptr);
  // Shows lines page * 1000 onward.
  void ShowPage(int page);

  QListWidget* List1;
  QComboBox* Combo1;
  QLabel* Label1;
};

}  // namespace tz
