#pragma once
// The editors of the privacy keys: the AES keys (list kind 16: a key ID and up to 64
// hexadecimal digits), the encryption code pairs (list kind 7: two codes of four
// hexadecimal digits) and the ARC4 keys (list kind 10: a key number and up to 10 digits).
// Keys are stored right-aligned with leading "0"s; no store deletes a record.
#include "core/records/contact_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class AesKeyEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit AesKeyEditor(QWidget* parent = nullptr);

  QComboBox* KeyIdList() const { return keyId_; }
  QLineEdit* KeyBox() const { return key_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  void KeyIdRule();

  EMG_Code32s rec_{};
  RecordBinder<EMG_Code32s> bind_;
  QComboBox* keyId_ = nullptr;
  QLineEdit* key_ = nullptr;
  QString shownKey_;  // the key as the show put it: a box left so keeps the stored key
};

class CodePairEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit CodePairEditor(QWidget* parent = nullptr);

  QLineEdit* CodeBox(int i) const { return i == 0 ? first_ : second_; }
  // Four hexadecimal digits of a typed code: its value held to 1..65535, "0000" for a
  // text that is no hexadecimal number.
  static QString Check_Encrypt(const QString& hexText);

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FirstLeaveRule();
  void SecondLeaveRule();

  emg_codes rec_{};
  RecordBinder<emg_codes> bind_;
  QLineEdit* first_ = nullptr;
  QLineEdit* second_ = nullptr;
};

class Arc4KeyEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit Arc4KeyEditor(QWidget* parent = nullptr);

  QComboBox* KeyNumberList() const { return keyNum_; }
  QLineEdit* KeyBox() const { return key_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  Arc4KeyData rec_{};
  RecordBinder<Arc4KeyData> bind_;
  QComboBox* keyNum_ = nullptr;
  QLineEdit* key_ = nullptr;
  QString shownKey_;
};

}  // namespace tz
