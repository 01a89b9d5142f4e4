#pragma once
// The channel editor (list kind 0): one memory channel, one of the two VFO channels, or, in
// the default-channel mode, the template new channels are made from. It works on the edit
// state's EditChannel: every list and check box writes its field there as it changes, the
// frequency and custom-tone boxes when they lose the focus, and the store writes the copy
// back with the name and the contact.
#include <array>
#include <cstdint>

#include "core/records/channel_records.h"
#include "editors/common/record_binder.h"
#include "editors/common/record_editor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

inline constexpr int kChannelChoiceCount = 39;  // ComboBox1(0..38)
inline constexpr int kChannelCheckCount = 18;   // CheckBox1(0..17)

class ChannelEditor : public RecordEditor {
  Q_OBJECT
 public:
  explicit ChannelEditor(QWidget* parent = nullptr);
  ~ChannelEditor() override;

  // The controls by their array index (nullptr for the indexes the window does not have).
  QComboBox* Choice(int i) const { return choice_[static_cast<std::size_t>(i)]; }
  QComboBox* Tone(int i) const { return tone_[static_cast<std::size_t>(i)]; }
  QCheckBox* Check(int i) const { return check_[static_cast<std::size_t>(i)]; }
  QLineEdit* Frequency(int i) const { return freq_[static_cast<std::size_t>(i)]; }
  QLineEdit* NameBox() const { return name_; }
  QLineEdit* CustomTone() const { return customTone_; }
  QPushButton* ContactButton() const { return contact_; }
  QWidget* FieldFrame() const { return frame1_; }

  // The custom-tone clamp: a number limited to 50.0..260.0 Hz, any other text 251.1, as
  // "#0.0".
  static QString Check_DefindCTCSS(const QString& text);

 protected:
  void FillLists() override;
  void ShowRecord() override;
  void AfterLoad() override;
  bool StoreRecord() override;
  QString Title() const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  ChannelData& Ch();
  void Build();
  // Display and enabling rules.
  void ApplyChannelTypeRules(int t);
  void ApplyEncryptionRule();
  void ShowToneLists();
  void SetTxPermitList(int t);
  void EnableSignalCodeLists(int rpga);
  void FillSquelchModeList();
  void ApplyAprsReportRules();
  void EnableDataAprsReceive();
  void EnableScramblerFrequency();
  // Change rules of their own.
  void NameRule();
  void FrequencyRule();
  void CustomToneRule();
  void DmrModeRule();
  void ChooseContact();
  // The contact the button stands for: the record's own until the user picks another.
  std::int32_t ButtonContact() const;
  int Value(int i) const;

  RecordBinder<ChannelData> bind_;
  std::array<QComboBox*, kChannelChoiceCount> choice_{};
  std::array<QLabel*, kChannelChoiceCount> choiceLabel_{};
  std::array<QComboBox*, 4> tone_{};
  std::array<QCheckBox*, kChannelCheckCount> check_{};
  std::array<QLineEdit*, 3> freq_{};
  QLineEdit* name_ = nullptr;
  QLineEdit* customTone_ = nullptr;
  QPushButton* contact_ = nullptr;
  // The contact the record held when it was shown; the button stands for it (a slot not in
  // use, a contact of a name another shares) until the user picks one.
  std::int32_t shownContact_ = 0;
  bool contactPicked_ = false;
  QWidget* frame1_ = nullptr;
  int txPermitKinds_ = -1;  // the TX-permit list offered: 0 analog kinds, 1 digital, -1 none yet
  // The full tables behind the lists that offer part of them (AES keys, squelch modes, 5-tone
  // codes, ARC4 keys): their texts in table order, each keeping its value.
  QComboBox* aesKeys_ = nullptr;     // ComboBox2
  QComboBox* squelch_ = nullptr;     // ComboBox4
  QComboBox* fiveTone_ = nullptr;    // ComboBox5
  QComboBox* arc4Keys_ = nullptr;    // ComboBox6
};

// The Tools-menu command of the default-channel mode: the quick help, then the editor on
// the template.
void EditDefaultChannel(QWidget* parent);

}  // namespace tz
