#pragma once
// The auto-repeater offset editor (list kind 18): one of the 250 offsets in MHz, 0 for an
// empty entry, else 0.001 to 90. The text box is written straight into the table when the
// entry is stored.
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QLineEdit;

namespace tz {

class OffsetEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit OffsetEditor(QWidget* parent = nullptr);

  QLineEdit* OffsetBox() const { return box_; }

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  double value_ = 0;
  RecordBinder<double> bind_;
  QLineEdit* box_ = nullptr;
};

}  // namespace tz
