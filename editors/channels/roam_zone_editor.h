#pragma once
// The roaming zone editor (list kind 6): a named, ordered list of up to 64 roaming
// channels. A zone in use shows its members without repeats (order kept), which OK stores;
// Cancel leaves the record as it was. The store writes the controls into the table record.
#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QLineEdit;

namespace tz {

class MemberPanel;

class RoamZoneEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit RoamZoneEditor(QWidget* parent = nullptr);
  ~RoamZoneEditor() override;

  QLineEdit* NameBox() const { return name_; }
  MemberPanel* Panel() const { return panel_; }

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::string NewName() const;

  Cur_RomaZones rec_{};  // what the name box shows
  RecordBinder<Cur_RomaZones> bind_;
  QLineEdit* name_ = nullptr;
  MemberPanel* panel_ = nullptr;
};

}  // namespace tz
