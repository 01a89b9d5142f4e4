#pragma once
// The 5-tone window: the decode settings, the encode timings, the 100 encode codes in a
// grid, the PTT ID begin and end codes and the 16 info codes, all edited on one working copy
// of the 5-tone record that only OK writes back (after the info codes passed their checks),
// before the references to the 5-tone codes are checked again.
//
// The lists are plain lists whose entries keep the stored value as item data. A stored value
// that no entry stands for (a standard number from 15 on, a response above 2, a function
// above 6) gets an entry of its own while it is shown, so the window shows it and stores it
// back unless the user picks another. The grid is edited through floating editors that a
// double click lays over a cell; a commit takes a value only from a visible editor.
#include <QString>
#include <array>

#include "core/records/signalling_records.h"
#include "editors/common/record_editor.h"
#include "editors/signalling/five_tone_lists.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tz {

class FiveToneEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit FiveToneEditor(QWidget* parent = nullptr);
  ~FiveToneEditor() override;

  // The working copy; the dialogs the window opens write into it too.
  Tone5Data& Work() { return work_; }
  const FiveToneControls& Lists() const { return lists_; }
  QComboBox* List1(int i) const { return lists_.ComboBox1.at(static_cast<std::size_t>(i)); }
  QLineEdit* OwnIdBox() const { return text2_; }                                        // Text2
  QLineEdit* PttCodeBox(int i) const { return text4_.at(static_cast<std::size_t>(i)); }  // Text4(0..1)
  QLineEdit* InfoCodeBox() const { return text5_; }                                     // Text5
  QLineEdit* InfoNameBox() const { return text7_; }                                     // Text7
  QComboBox* InfoFunction() const { return combo7_[0]; }                                // ComboBox7(0)
  QComboBox* InfoResponse() const { return combo7_[1]; }                                // ComboBox7(1)
  QCheckBox* DecodeSwitch(int k) const { return switches_.at(static_cast<std::size_t>(k)); }
  QCheckBox* SideTone() const { return check1_; }
  QCheckBox* DecodeOption() const { return check2_; }
  QTableWidget* Grid() const { return grid_; }
  QLineEdit* CodeEditor() const { return text3_; }   // Text3, grid column 2
  QLineEdit* NameEditor() const { return text6_; }   // Text6, grid column 5
  QFrame* EditorFrame(int col) const;                // the frame of a grid column's editor
  QPlainTextEdit* Description() const { return text1_; }
  QPushButton* SpecialButton(int target) const { return command_.at(static_cast<std::size_t>(target)); }
  QPushButton* UserStandardButton() const { return command_[3]; }
  QGroupBox* InfoFrame() const { return frame3_; }

  int CurTone5Row() const { return curRow_; }
  int CurTone5Col() const { return curCol_; }
  int CurInfoCodeID() const { return curInfo_; }

  // The grid's double click on its current cell.
  void GridDoubleClicked();
  // Writes the value of the visible editor of column `col` into entry `row` and its cell.
  void CommitGridCell(int row, int col);
  void SaveInfoCode(int id);
  void ShowInfoCode();
  // True when the info codes may be accepted; otherwise shows why.
  bool IsInfoKillStunWakenOK();
  void Tone5_ShowData();
  void Tone5_SaveData();

  // The special call dialog (target 0 the encode list, 1 and 2 the PTT ID code boxes) and
  // the editor of the user-defined standard, as their buttons open them.
  void OpenSpecial(int target);
  void OpenUserStandard();
  // For the special call dialog: a composed code for encode entry `entry` (1..100) with
  // the texts of its row.
  void SetSpecialEntry(int entry, const std::string& code, const QString& kind, const QString& rowText);

 protected:
  void FillLists() override;
  void ShowRecord() override;
  void AfterLoad() override;
  bool StoreRecord() override;
  bool ChangedBeyondControls() const override;
  QString Title() const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  void ApplyCaptions();
  void ShowRow(int row);
  void ShowCodeBox(int i);
  void StoreCodeBox(int i);
  // The info code `c` as the info-code frame shows it now would store it.
  Tone5Infomation2 FrameInfoCode(const Tone5Infomation2& c) const;
  void HideEditors();
  void MoveGridCursor(int row, int col);
  void DecodeStandardChanged();
  void PttStandardChanged(int i);
  void GridStandardChanged();
  void InfoNumberChanged();
  void InfoFunctionChanged();
  void OwnIdLeft();
  void PttCodeLeft(int i);
  void InListLeft(QComboBox* list);

  Tone5Data& work_;
  Tone5Data held_{};     // the record as the show found it
  Tone5Data asShown_{};  // what the store made of the controls right after the show
  Tone5Data loadedWork_{};  // the working copy when the load ended
  // Each info code as the frame found it when it last showed it, and what the frame would
  // have stored right then: a field the user left alone keeps what the code held.
  std::array<Tone5Infomation2, kTone5InfoCodeCount> infoHeld_{};
  std::array<Tone5Infomation2, kTone5InfoCodeCount> infoAsShown_{};
  std::array<bool, kTone5InfoCodeCount> infoShown_{};
  FiveToneControls lists_;
  bool loaded_ = false;
  int curRow_ = 0, curCol_ = 0, curInfo_ = 0;

  QLineEdit* text2_ = nullptr;
  std::array<QLineEdit*, 2> text4_{};
  QLineEdit* text5_ = nullptr;
  QLineEdit* text7_ = nullptr;
  std::array<QComboBox*, 2> combo7_{};
  std::array<QCheckBox*, 7> switches_{};
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text6_ = nullptr;
  QFrame* frameText3_ = nullptr;
  QFrame* frameCombo2_ = nullptr;
  QFrame* frameCombo3_ = nullptr;
  QFrame* frameText6_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  std::array<QPushButton*, 4> command_{};
  QGroupBox* frame3_ = nullptr;
  std::array<QGroupBox*, 2> frame1_{};
  std::array<QLabel*, 14> label5_{};
  QLabel* label3_ = nullptr;
  std::array<QLabel*, 4> label4_{};
  std::array<QLabel*, 2> label2_{};
};

}  // namespace tz
