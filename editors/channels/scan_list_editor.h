#pragma once
// The scan list editor (list kind 3): the list's name, its ordered member channels (at most
// 50), the priority choice with its two priority channels, the revert choice and the scan
// times. The editor holds a copy of the record and binds every control, the settings group's
// among them ("ScanSet.Scn_RevertCh"), through the one binder over it, so the lists offer what
// the record's statement says each field may hold and a value no entry offers is kept.
#include <array>
#include <cstdint>
#include <vector>

#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;

namespace tz {

class MemberPanel;

inline constexpr int kScanChoiceCount = 12;  // ComboBox1(0..11)

class ScanListEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit ScanListEditor(QWidget* parent = nullptr);
  ~ScanListEditor() override;

  QLineEdit* NameBox() const { return name_; }
  MemberPanel* Panel() const { return panel_; }
  QComboBox* Choice(int i) const { return choice_[static_cast<std::size_t>(i)]; }
  // The full revert list (hidden).
  QComboBox* FullRevertList() const { return fullRevert_; }
  QWidget* SettingsFrame() const { return frame1_; }

  // Refills the revert choice with the entries the priority choice allows, and enables the
  // priority channel lists that choice uses (it never disables one).
  void InitRevertList();

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  void ShowSettings();
  void FillPriorityLists();
  void RefreshPriorityLists();
  // True when priority channel value `priority` was a member naming no channel as the record
  // was shown, and the user has taken it out since.
  bool LeftTheMembers(std::int32_t priority) const;
  void PriorityChoiceChanged();
  void NameRule();

  ScanList rec_{};
  ScanSettings loaded_{};  // the settings group as shown last
  std::vector<std::int32_t> namingNothing_;  // the numbers of the members shown that name no channel
  RecordBinder<ScanList> bind_;
  QLineEdit* name_ = nullptr;
  MemberPanel* panel_ = nullptr;
  QWidget* frame1_ = nullptr;
  std::array<QComboBox*, kScanChoiceCount> choice_{};
  QComboBox* fullRevert_ = nullptr;  // Combo2
};

}  // namespace tz
