#pragma once
// The APRS settings editor (Frm_APRS): the one APRS_Information record of the codeplug.
//
// The window works on a copy of the record, which reaches the record only with OK: the
// packet-kind boxes and the receive call-sign grid too, and the receive entries without a
// call sign, which the window shows (and OK stores) as off with SSID 16. Cancel and closing the
// window leave the record as it was. The altitude unit list changes the unit of the run at
// once; the record always holds feet.
#include <QComboBox>
#include <array>
#include <map>

#include "core/records/aprs_record.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace tz {

class AprsEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit AprsEditor(QWidget* parent = nullptr);

  // The controls by their index, as the window names them (ComboBox1_5, TextBox1_9, ...).
  std::map<int, QComboBox*> ComboBox1;
  std::array<QComboBox*, kAprsReportCount> ComboBox2{};
  std::array<QComboBox*, kAprsReportCount> ComboBox3{};
  std::map<int, QLineEdit*> TextBox1;
  QLineEdit* Text1 = nullptr;  // the altitude in the unit of ComboBox1_37
  QCheckBox* CheckBox1 = nullptr;  // hidden
  std::array<QCheckBox*, kAprsTypeFilterCount> Check1{};
  QTabWidget* SSTab1 = nullptr;
  QTableWidget* MSHFlexGrid1 = nullptr;
  QComboBox* ComboBox4 = nullptr;  // in-cell: Off, On
  QLineEdit* Text3 = nullptr;      // in-cell: call sign
  QComboBox* ComboBox5 = nullptr;  // in-cell: SSID

  // The frequency the frequency checks fall back to.
  double PreviousFrequency() const { return prevFreq_; }

  // The grid's in-cell editing: a click on a cell commits the open editor and opens the
  // cell's; a commit writes the record and the cell.
  void ClickCell(int row, int column);
  void CommitFilterCell(int row, int column);

 protected:
  void FillLists() override;
  void ShowRecord() override;
  void AfterLoad() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildWindow();
  QComboBox* MakeList(int index, const char* helpTip);
  QLineEdit* MakeBox(int index, const char* helpTip);
  void CheckFrequency(QLineEdit* box);
  void CheckDegrees(QLineEdit* box, double max);
  void CheckTalkGroup(int n);
  void CheckAltitude();
  void UnitChanged();
  void ShowFilterRows();
  void HideCellEditors();
  void CellEnter(QObject* editor);

  APRS_Information aprs_{};
  RecordBinder<APRS_Information> bind_;
  double prevFreq_ = 0;
  int editRow_ = 0;
  int editColumn_ = 0;
  bool ready_ = false;
  std::array<QLabel*, kAprsFreqCount> freqLabels_{};
};

// Opens the editor modally (the tree's APRS item).
void OpenAprsEditor();

}  // namespace tz
