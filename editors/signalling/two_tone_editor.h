#pragma once
// The 2-tone window: the 2-tone timings and decode settings, the 24 encode codes and the 16
// decode entries, edited on copies that OK writes back whole before the references to the
// tone codes are checked again.
//
// The codes are edited in two grids through edit controls laid over a cell. The encode grid
// opens its editor whenever a cell becomes current and commits the cell it leaves; a row
// takes its first tone before anything else. The decode grid opens its editor on a double
// click or Enter and commits when the grid or the tab control gets the focus, the grid is
// clicked, or OK is pressed. Tones are held to 288..3106 Hz.
#include <QString>
#include <array>

#include "core/records/signalling_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace tz {

class TwoToneEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit TwoToneEditor(QWidget* parent = nullptr);
  ~TwoToneEditor() override;

  QTabWidget* Tabs() const { return tabs_; }
  QComboBox* List(int i) const { return list_.at(static_cast<std::size_t>(i)); }  // ComboBox1(0..4)
  QCheckBox* SideTone() const { return beep_; }
  QComboBox* DecodeResponse() const { return ack_; }                                // ComboBox2(0)
  QLineEdit* DecodeTone(int i) const { return decodeTone_.at(static_cast<std::size_t>(i)); }  // Text2(0..1)
  QTableWidget* EncodeGrid() const { return encodeGrid_; }
  QTableWidget* DecodeGrid() const { return decodeGrid_; }
  // The in-cell editors.
  QLineEdit* EncodeToneEditor() const { return text1_; }
  QLineEdit* EncodeNameEditor() const { return text3_; }
  QLineEdit* DecodeToneEditor(int col) const { return col == 1 ? decodeFirst_ : decodeSecond_; }
  QComboBox* DecodeResponseEditor() const { return decodeAck_; }
  QLineEdit* DecodeNameEditor() const { return text4_; }

  // The working copies.
  const Tone2Data& Work() const { return work_; }
  const std::array<Tone2_Decode, kTone2DecodeCount>& WorkDecodes() const { return decodes_; }

  // Opens the decode editor of the current cell, as a double click or Enter does.
  void OpenDecodeEditor();
  void CommitEncodeCell(int row, int col);
  void CommitDecodeCell();

  // A decode tone text when OK takes it: a number within 280..3106 Hz as a plain number;
  // any other text "2000".
  static QString ClampDecodeToneText(const QString& text);

 protected:
  void FillLists() override;
  void ShowRecord() override;
  void AfterLoad() override;
  bool StoreRecord() override;
  QString Title() const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  void InitTone2Grids();
  void ShowEncodeRow(int row);
  void ShowDecodeRow(int row);
  // The decode grid's text of a response value.
  QString ResponseText(std::int32_t value) const;
  void ShowValue(QComboBox* list, std::int32_t value);
  void OpenEncodeEditor();
  void EncodeEnter(QLineEdit* editor);
  void MoveEncodeCursor(int row, int col);
  void EncodeScrolled();
  QWidget* DecodeFrame(int col) const;

  Tone2Data work_{};
  std::array<Tone2_Decode, kTone2DecodeCount> decodes_{};
  RecordBinder<Tone2Data> bind_;
  bool loaded_ = false;
  int editRow_ = 0, editCol_ = 0;
  int decodeRow_ = 0, decodeCol_ = 0;

  QTabWidget* tabs_ = nullptr;
  std::array<QComboBox*, 5> list_{};
  QCheckBox* beep_ = nullptr;
  QComboBox* ack_ = nullptr;
  std::array<QLineEdit*, 2> decodeTone_{};
  QTableWidget* encodeGrid_ = nullptr;
  QTableWidget* decodeGrid_ = nullptr;
  QFrame* frameText1_ = nullptr;
  QFrame* frameText3_ = nullptr;
  QFrame* frameDecodeFirst_ = nullptr;
  QFrame* frameDecodeSecond_ = nullptr;
  QFrame* frameCombo2_ = nullptr;
  QFrame* frameText4_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* decodeFirst_ = nullptr;
  QLineEdit* decodeSecond_ = nullptr;
  QComboBox* decodeAck_ = nullptr;
  QLineEdit* text4_ = nullptr;
};

}  // namespace tz
