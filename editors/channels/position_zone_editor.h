#pragma once
// The position-based zone editor (list kind 8): whether the entry is on, the zone it
// selects, the centre of its area and its radius. The centre is typed either in degrees and
// minutes (tab 0) or in decimal degrees (tab 1); each box is checked when it is left, the
// tab that opens shows what the other tab held, and the radius is shown and typed in metres
// or feet by the display unit of the stored extended settings, always stored in metres.
// Every entry exists: there is no deletion and no upkeep.
#include <array>

#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace tz {

class PositionZoneEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit PositionZoneEditor(QWidget* parent = nullptr);
  ~PositionZoneEditor() override;

  // ComboBox1(i) for i = 0, 1, 4, 5, 9..12 (nullptr for the others).
  QComboBox* Choice(int i) const { return choice_[static_cast<std::size_t>(i)]; }
  // TextBox1(i) for i = 0, 1, 7, 8.
  QLineEdit* Box(int i) const { return box_[static_cast<std::size_t>(i)]; }
  QLineEdit* RadiusBox() const { return radius_; }
  QTabWidget* Tabs() const { return tabs_; }

  // The checks run when a box is left.
  void CheckMinutes(bool latitude);
  void CheckDecimal(bool latitude);
  void CheckRadius();

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;

 private:
  void Build();
  void ConvertToDecimal();           // degrees and minutes into decimal degrees
  void ConvertToMinutes(bool latitude);  // decimal degrees into degrees and minutes
  void TabChanged(int now);
  static bool Feet();

  ZoneBarData rec_{};
  RecordBinder<ZoneBarData> bind_;
  std::array<QComboBox*, 13> choice_{};
  std::array<QLineEdit*, 9> box_{};
  QLineEdit* radius_ = nullptr;  // txtText1(6)
  QTabWidget* tabs_ = nullptr;   // SSTab1
  int tab_ = 0;                  // the tab shown before a change
};

}  // namespace tz
