#pragma once
// The one-touch keys window: the four analog quick calls, the 32 status texts and the 24 hot
// keys of the radio record, each table in a grid of its own tab. A cell is edited through a
// small editor laid over it; the value is taken into the window's copy of the record when a
// grid, the tab strip, OK or Cancel gets the focus (and by OK itself, since an accelerator
// moves no focus). OK writes the whole copy back; Cancel drops it.
//
// The window stands on the record editor frame without record moves. The hot-key rules are
// in hot_keys.cpp.
#include <QColor>
#include <array>
#include <cstdint>
#include <string>

#include "core/records/alert_records.h"
#include "editors/common/record_editor.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tz {

// The three grids.
enum OneTouchGrid : int { kQuickCallGrid = 0, kStatusGrid = 1, kHotKeyGrid = 2 };

class OneTouchEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit OneTouchEditor(QWidget* parent = nullptr);
  ~OneTouchEditor() override;

  const OneKeyData& Copy() const { return copy_; }
  QTabWidget* Tabs() const { return tabs_; }
  QTableWidget* Grid(int g) const { return grids_[static_cast<std::size_t>(g)]; }
  // ComboBox1(0..7).
  QComboBox* Choice(int i) const { return choice_[static_cast<std::size_t>(i)]; }
  QComboBox* OfferedCallKinds() const { return combo2_; }
  QLineEdit* StatusBox() const { return text1_; }
  QPushButton* ContactButton() const { return contact_; }
  QString CellText(int g, int row, int column) const;
  bool CellEnabled(int g, int row, int column) const;
  // The frame of the cell editor shown now; nullptr when idle.
  QFrame* ShownEditor() const;

  // A double click on a cell: opens its editor when the cell allows one.
  void MSHFlexGrid1_DblClick(int g, int row, int column);
  // Takes the edited cell's value into the copy and returns to idle.
  void CommitEdit();
  // The hot keys' lists that are filled when their editor opens.
  void ShowCBL_QCall(QComboBox* list) const;
  void InitCBList_Content(QComboBox* list, std::int16_t callKind) const;
  // Cuts list ComboBox1(i), once filled, to what the field it edits may hold; its entries keep
  // the field's values.
  void OfferStatedFor(int i);
  // The text of the entry of `list` holding `value` (the value's number when none does).
  static QString TextOfValue(const QComboBox* list, int value);

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  void ShowRow(int g, int row);
  void SetCellEnabled(int g, int row, int column, bool enabled);
  void ShowEditorFrame(QFrame* frame, QWidget* control, int g, int row, int column);
  void HideEditors();
  void ShowTabHelp();
  // The hot-key parts (hot_keys.cpp).
  void FillHotKeyLists();
  void ShowHotKeyRow(int row);
  QFrame* OpenHotKeyEditor(int row, int column);
  void CommitHotKey(int row, int column);
  void ChooseContact();
  void FillOfferedCallKinds(int contactClass);

  OneKeyData copy_{};
  QTabWidget* tabs_ = nullptr;
  std::array<QTableWidget*, 3> grids_{};
  std::array<QComboBox*, 8> choice_{};
  std::array<QFrame*, 8> choiceFrame_{};
  QComboBox* combo2_ = nullptr;
  QFrame* combo2Frame_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QFrame* textFrame_ = nullptr;
  QPushButton* contact_ = nullptr;
  QFrame* contactFrame_ = nullptr;
  // The edited cell: the grid last edited (-1 none) and each grid's row and column.
  int editedGrid_ = -1;
  std::array<int, 3> editedRow_{};
  std::array<int, 3> editedColumn_{};
  // The radio ID and call-type text of each hot key's contact (ID -1: none).
  std::array<std::int32_t, kOneKeyCount> keyContactId_{};
  std::array<std::string, kOneKeyCount> keyContactType_{};
  QColor normalBack_, normalText_, disabledBack_, disabledText_;
  bool loading_ = false;
};

}  // namespace tz
