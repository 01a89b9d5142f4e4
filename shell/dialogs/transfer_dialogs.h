#pragma once
// The two small dialogs of a codeplug transfer: the data kinds it carries, and the radio's
// programming password.
#include <QDialog>
#include <array>

#include "link/transfer_hooks.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

// Digital contacts and/or the other data. Its captions are the same in every language.
class Frm_Comm_Obj : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Comm_Obj(const DataKindFlags& kinds, QWidget* parent = nullptr);
  DataKindFlags Choice() const;

  std::array<QCheckBox*, 2> CheckBox1;
  QPushButton* CommandOK;
};

class FrmPassWord : public QDialog {
  Q_OBJECT
 public:
  // `typed` (UTF-8): the password typed last in this run, offered again.
  explicit FrmPassWord(const std::string& typed, QWidget* parent = nullptr);
  std::string Entry() const;

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* CommandOK;
  QPushButton* CommandCancel;
};

class DataKindDialog : public DataKindPrompt {
 public:
  explicit DataKindDialog(QWidget* parent = nullptr) : parent_(parent) {}
  bool Choose(DataKindFlags& kinds) override;

 private:
  QWidget* parent_;
};

class PasswordDialog : public PasswordPrompt {
 public:
  explicit PasswordDialog(QWidget* parent = nullptr) : parent_(parent) {}
  bool Ask(std::string& typed) override;

 private:
  QWidget* parent_;
};

}  // namespace tz
