#pragma once
// The radio ID editor (list kind 1): one of the radio's own DMR IDs with its name. The ID
// is the key: an empty ID deletes the entry, an empty name is given the next default name.
// The hidden colour code is shown and stored all the same.
#include "core/records/contact_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class RadioIdEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit RadioIdEditor(QWidget* parent = nullptr);

  QLineEdit* IdBox() const { return id_; }
  QLineEdit* NameBox() const { return name_; }
  QComboBox* ColourCodeList() const { return cc_; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void IdLeaveRule();

  SelfCodeData rec_{};
  RecordBinder<SelfCodeData> bind_;
  QLineEdit* id_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* cc_ = nullptr;
};

}  // namespace tz
