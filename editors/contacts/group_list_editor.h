#pragma once
// The receive group call list editor (list kind 15): the list's name and its members, up to
// 64 group contacts of the contact list, moved between the available group contacts and the
// members. Members are known by their radio ID while the window is open; the store finds the
// group contact of each ID again. A list without members is deleted whatever its name.
#include <cstdint>

#include "core/records/contact_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace tz {

class GroupListEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit GroupListEditor(QWidget* parent = nullptr);
  ~GroupListEditor() override;

  QLineEdit* NameBox() const { return name_; }
  QTreeWidget* Available() const { return available_; }
  QTreeWidget* Members() const { return members_; }
  QPushButton* InButton() const { return in_; }
  QPushButton* OutButton() const { return out_; }
  QTimer* UnloadTimer() const { return unload_; }

  void CommandIn_Click();
  void CommandOut_Click();

 protected:
  void ShowRecord() override;
  void AfterLoad() override;
  bool StoreRecord() override;

 private:
  void Build();
  // The two fills; false when a radio ID came twice (the error shown, the window to close).
  bool FillMembers();
  bool FillAvailable();

  GroupCallS_64 copy_{};
  RecordBinder<GroupCallS_64> bind_;
  QLineEdit* name_ = nullptr;
  QTreeWidget* available_ = nullptr;
  QTreeWidget* members_ = nullptr;
  QPushButton* in_ = nullptr;
  QPushButton* out_ = nullptr;
  QTimer* unload_ = nullptr;
  bool unloadPending_ = false;
};

}  // namespace tz
