#pragma once
// The address book editor (list kind 4): a call number of up to 14 digits, leading zeros
// included, and a name. The call number is the key: an empty one deletes the entry.
#include "core/records/contact_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QLineEdit;

namespace tz {

class AddressBookEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit AddressBookEditor(QWidget* parent = nullptr);

  QLineEdit* NumberBox() const { return number_; }
  QLineEdit* NameBox() const { return name_; }

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  void NumberLeaveRule();

  CommunicationUnit rec_{};
  RecordBinder<CommunicationUnit> bind_;
  QLineEdit* number_ = nullptr;
  QLineEdit* name_ = nullptr;
};

}  // namespace tz
