#pragma once
// The AM air-band channel editor (list kind 9): a receive frequency from 108 to 145 MHz, a
// scan flag and a name for channels 1 to 100, and the AM VFO entry (record 101), which is
// never deleted. The controls are written straight into the table when the record is
// stored.
#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class AmChannelEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit AmChannelEditor(QWidget* parent = nullptr);

  QLineEdit* FrequencyBox() const { return freq_; }
  QLineEdit* NameBox() const { return name_; }
  QComboBox* ScanList() const { return scan_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool IsVfo() const;

  AmChannelData rec_{};
  RecordBinder<AmChannelData> bind_;
  QLineEdit* freq_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* scan_ = nullptr;
};

}  // namespace tz
