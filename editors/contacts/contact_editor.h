#pragma once
// The contact editor: one record of the contact list (list kind 5) or of the digital
// contacts (list kind 17, on the page the main window shows). A record is a call type, an
// ID, a name, a ring setting and five optional texts; the ID 16777215 belongs to the one
// all-call contact, and the last group-call contact of the contact list is kept.
#include <array>

#include "core/records/contact_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tz {

inline constexpr int kContactOptionalCount = 5;  // city, call sign, state, country, remarks

class ContactEditor : public RecordEditor {
  Q_OBJECT
 public:
  // `kind` is Contacts or DigitContacts.
  explicit ContactEditor(ListKind kind, QWidget* parent = nullptr);

  QLineEdit* IdBox() const { return id_; }
  QLineEdit* NameBox() const { return name_; }
  QComboBox* CallTypeList() const { return callType_; }
  QComboBox* RingList() const { return ring_; }
  // City, call sign, state, country, remarks.
  QLineEdit* OptionalBox(int i) const { return optional_[static_cast<std::size_t>(i)]; }

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  bool Digital() const { return Info().Kind == ListKind::DigitContacts; }
  void CallTypeRule();
  void BuildRingList(int callType);
  void IdLeaveRule();
  // No other record in use of the list has the all-call ID.
  bool AllCallFree() const;

  Contacts rec_{};
  RecordBinder<Contacts> bind_;
  QLineEdit* id_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* callType_ = nullptr;
  QComboBox* ring_ = nullptr;
  std::array<QLineEdit*, kContactOptionalCount> optional_{};
  std::array<QLabel*, kContactOptionalCount> optionalLabel_{};
};

}  // namespace tz
