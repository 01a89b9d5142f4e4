#pragma once
// The alarm window: the analog and digital emergency alarms and the lone-worker timers of
// the radio record, edited on a copy that OK writes back whole.
#include <QString>
#include <array>

#include "core/records/alert_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tz {

class AlertEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit AlertEditor(QWidget* parent = nullptr);
  ~AlertEditor() override;

  QComboBox* Analog(int i) const { return analog_.at(static_cast<std::size_t>(i)); }    // ComboBox1(0..8)
  QComboBox* Digital(int i) const { return digital_.at(static_cast<std::size_t>(i)); }  // ComboBox2(0..8)
  QComboBox* Alone(int i) const { return alone_.at(static_cast<std::size_t>(i)); }      // ComboBox3(0..2)
  QLineEdit* Text(int i) const { return text_.at(static_cast<std::size_t>(i)); }       // Text1(0..6)
  QCheckBox* ReceiveAlarm() const { return receive_; }
  const alert_Information& Work() const { return work_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  void Build();
  void AlarmKindRule();
  void CodeListRule();
  void CallTypeRule();

  alert_Information work_{};
  RecordBinder<alert_Information> bind_;
  std::array<QComboBox*, 9> analog_{};
  std::array<QComboBox*, 9> digital_{};
  std::array<QComboBox*, 3> alone_{};
  std::array<QLineEdit*, 7> text_{};
  std::array<QString, 7> shownTexts_{};  // the hidden boxes' texts as the show left them
  // The code the record holds or the user chose last: a change of the code type shows it
  // where the new type has it, so browsing the types does not lose it.
  std::int32_t chosenCode_ = 0;
  bool typeChanging_ = false;
  QCheckBox* receive_ = nullptr;
};

}  // namespace tz
