#pragma once
// The FM broadcast channel editor (list kind 13): a receive frequency and a scan flag for
// channels 1 to 100, and the FM VFO entry (record 101), which is always in use. The
// controls are written straight into the table when the record is stored.
#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class FmChannelEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit FmChannelEditor(QWidget* parent = nullptr);

  QLineEdit* FrequencyBox() const { return freq_; }
  QComboBox* ScanList() const { return scan_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  bool IsVfo() const;

  Fmdata rec_{};
  RecordBinder<Fmdata> bind_;
  QLineEdit* freq_ = nullptr;
  QComboBox* scan_ = nullptr;
};

}  // namespace tz
