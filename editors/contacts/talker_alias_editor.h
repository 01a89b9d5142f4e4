#pragma once
// The talker alias window (tree item 31): how the radio shows a received talker alias and
// in which format. It is a settings window on the record editor frame: one record, no
// record number, no Previous or Next; OK writes the record, Cancel leaves it as it was.
// The three transmit settings are never shown but are loaded and written like the others.
#include <array>

#include "core/records/settings_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class TalkerAliasEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit TalkerAliasEditor(QWidget* parent = nullptr);

  QComboBox* Choice(int i) const { return choice_[static_cast<std::size_t>(i)]; }
  QLineEdit* AliasBox() const { return alias_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Talk_Alias rec_{};
  RecordBinder<Talk_Alias> bind_;
  std::array<QComboBox*, 4> choice_{};
  QLineEdit* alias_ = nullptr;
};

// Shows the window modally.
void EditTalkerAlias(QWidget* parent);

}  // namespace tz
