#pragma once
// The roaming channel editor (list kind 19): a repeater's receive and transmit frequency,
// colour code, time slot and name. A quick choice takes the frequencies, colour code and
// slot of a channel with an offset.
#include <array>

#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class RoamChannelEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit RoamChannelEditor(QWidget* parent = nullptr);
  ~RoamChannelEditor() override;

  // TextBox1(0..2): receive, transmit, name. ComboBox1(0..2): colour code, slot, quick choice.
  QLineEdit* Box(int i) const { return box_[static_cast<std::size_t>(i)]; }
  QComboBox* Choice(int i) const { return choice_[static_cast<std::size_t>(i)]; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  void Build();
  void QuickChoice();

  Wander_Channel rec_{};
  RecordBinder<Wander_Channel> bind_;
  std::array<QLineEdit*, 3> box_{};
  std::array<QComboBox*, 3> choice_{};
};

}  // namespace tz
