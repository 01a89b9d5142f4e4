#pragma once
// The DTMF settings window: the 16 DTMF codes, the PTT ID start and end codes, the remote
// kill and stun codes, the own DTMF ID and the DTMF timings of the radio record.
//
// The window works on a copy of the record: a stored value the window cannot show (an
// interval character outside A..#, no group code, an own ID that is no number, a switch
// past 1) is shown, and held in the copy, as the value it stands for, while the record keeps
// it until OK. OK checks the kill and stun codes and, from a short one-shot timer, copies
// the whole copy into the record and has every reference to the tone codes checked again;
// Cancel and closing the window leave the record as it was.
//
// Two rules keep ANI codes (three digits, the interval character, the own ID, or the
// interval character and the own ID) in step with the own ID and the interval character.
// They look at M1..M16 and the start and end codes, never at the kill and stun codes.
#include <QString>
#include <array>

#include "core/records/signalling_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tz {

inline constexpr int kDtmfCodeFieldCount = 20;  // TextBox1(0..19)
inline constexpr int kDtmfKillField = 18;
inline constexpr int kDtmfStunField = 19;

class DtmfEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit DtmfEditor(QWidget* parent = nullptr);
  ~DtmfEditor() override;

  // ComboBox1(i) for i = 2, 5..12, 14; nullptr for the other indexes.
  QComboBox* List(int i) const { return list_.at(static_cast<std::size_t>(i)); }
  QCheckBox* Check(int i) const { return check_.at(static_cast<std::size_t>(i)); }
  // TextBox1(i): 0..15 M1..M16, 16 start, 17 end, 18 kill, 19 stun.
  QLineEdit* Code(int i) const { return code_.at(static_cast<std::size_t>(i)); }
  QLineEdit* OwnId() const { return ownId_; }
  QPushButton* SpecialButton() const { return special_; }
  QTimer* OkTimer() const { return okTimer_; }

  // The code field that last got the focus (0 = M1 until one did).
  int CurDTMFEditID() const { return curEditId_; }
  // What the special call reads and writes.
  QString IntervalText() const;
  QString OwnIdText() const;
  void SetCodeText(int field, const QString& text);

 protected:
  void FillLists() override;
  void ShowRecord() override;
  bool StoreRecord() override;
  QString Title() const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  void IntervalRule();
  void OwnIdRule();
  void ResetTimeRule();
  void OpenSpecial();
  void StoreNow();

  DTMFData work_{};
  RecordBinder<DTMFData> bind_;
  std::array<QComboBox*, 15> list_{};
  std::array<QCheckBox*, 2> check_{};
  std::array<QLineEdit*, kDtmfCodeFieldCount> code_{};
  // The codes' texts as the show left them: a code whose text the user has not changed keeps
  // its stored symbols and count.
  std::array<QString, kDtmfCodeFieldCount> shownCodes_{};
  QLineEdit* ownId_ = nullptr;
  QPushButton* special_ = nullptr;
  QTimer* okTimer_ = nullptr;
  int curEditId_ = 0;
};

// The code a field shows for a stored code: its first Length symbols with E as * and F as #;
// nothing for a Length of 0 or below, the whole code for a Length above 16.
QString DtmfFieldText(const DTMFCodeEntry& code);

// The special call dialog: composes an ANI code (the other party's three digits, the
// editor's interval character, its own ID) into the editor's code field entered last.
class DtmfSpecialDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DtmfSpecialDialog(DtmfEditor& editor);
  QComboBox* Kind() const { return kind_; }
  QLineEdit* OtherId() const { return other_; }

 private:
  void Accept();
  DtmfEditor& editor_;
  QComboBox* kind_ = nullptr;
  QLineEdit* other_ = nullptr;
};

}  // namespace tz
