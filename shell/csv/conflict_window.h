#pragma once
// The conflict window "Frm_Conflict": the texts of the last import's conflicts, one row each,
// under one title; it changes no data.
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace tz {

class Frm_Conflict : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Conflict(QWidget* parent = nullptr);
  QTableWidget* MSHFlexGrid1 = nullptr;
  QPushButton* CmdClose = nullptr;
};

// Shows the conflict window modally (the opener the import dialog is given).
void ShowConflictWindow(QWidget* parent);

}  // namespace tz
