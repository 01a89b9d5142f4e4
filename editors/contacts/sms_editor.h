#pragma once
// The prefab SMS editor (list kind 12): one of the 100 ready-made texts, several lines,
// at most 100 bytes. It works on the edit state's EditSms; a text of nothing but spaces
// and line breaks deletes the record.
#include "editors/common/record_editor.h"
#include "shell/ui/text_rules.h"

namespace tz {

class SmsEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit SmsEditor(QWidget* parent = nullptr);

  QPlainTextEdit* TextBox() const { return text_; }
  // The box's text as the record stores it: line breaks as CR LF (UTF-8).
  std::string BoxText() const;

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LengthRule();
  void SetBoxText(const std::string& crlfText);

  RadioTextEdit* text_ = nullptr;
  // The line the caret was on when Enter was last released; -1 until then.
  int enterLine_ = -1;
};

}  // namespace tz
