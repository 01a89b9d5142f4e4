#pragma once
// The zone editor (list kind 2): the zone's name, its ordered member channels (at most
// 250), the A and B work channels chosen among the members, and the hide flag. A zone in
// use shows its members without repeats (order kept), which OK stores; Cancel leaves the
// record as it was.
#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"
#include "shell/ui/choice_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tz {

class MemberPanel;

class ZoneEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit ZoneEditor(QWidget* parent = nullptr);
  ~ZoneEditor() override;

  QLineEdit* NameBox() const { return name_; }
  QCheckBox* HideBox() const { return hide_; }
  MemberPanel* Panel() const { return panel_; }
  // ComboBox1(1) and ComboBox1(2): the A and B work channels.
  QComboBox* AChannel() const { return a_; }
  QComboBox* BChannel() const { return b_; }

 protected:
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  // After In or Out: B first, then A, each keeping its channel where it can.
  void RefillWorkChannels();
  // Refills one work channel list with the members offered and shows the member it stands for.
  void RefillWorkChannel(QComboBox* list, const ComboSelection& kept, const ComboSelection& avoided);
  // Chooses the entry of channel `number` (index + 1) in a work channel list, or shows a
  // channel no entry holds as itself (a member naming no channel, a channel no member is).
  void ShowWorkChannel(QComboBox* list, std::int32_t number);

  zones rec_{};
  RecordBinder<zones> bind_;
  QLineEdit* name_ = nullptr;
  QCheckBox* hide_ = nullptr;
  MemberPanel* panel_ = nullptr;
  QComboBox* a_ = nullptr;
  QComboBox* b_ = nullptr;
};

}  // namespace tz
