#pragma once
// The two dialogs of the 5-tone window. The special call dialog composes a data
// transmission, ANI or PTT ID code for an encode entry (target 0) or for the PTT ID begin (1)
// or end (2) code box; the user-defined standard dialog edits the 16 symbol frequencies of
// the working copy. Both write only into the 5-tone window's working copy and controls.
#include <QDialog>
#include <array>

#include "core/records/signalling_records.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tz {

class FiveToneEditor;

class FiveToneSpecialDialog : public QDialog {
  Q_OBJECT
 public:
  FiveToneSpecialDialog(FiveToneEditor& editor, int target);

  QComboBox* EntryList() const { return entry_; }   // Combo1(0)
  QComboBox* KindList() const { return kind_; }     // Combo1(1)
  QLineEdit* SideBox(int i) const { return side_.at(static_cast<std::size_t>(i)); }  // Text1(0..1)
  QLineEdit* DataBox() const { return data_; }      // Text2
  QComboBox* Separator() const { return separator_; }  // Combo3
  QGroupBox* DataFrame() const { return frame2_; }
  QGroupBox* AniFrame() const { return frame4_; }
  QPushButton* OkButton() const { return ok_; }
  void Accept();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ResetKindFrames();
  void KindChanged();
  QString OwnId() const;

  FiveToneEditor& editor_;
  int target_;
  QComboBox* entry_ = nullptr;
  QComboBox* kind_ = nullptr;
  std::array<QLineEdit*, 2> side_{};
  QLineEdit* data_ = nullptr;
  QComboBox* separator_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QPushButton* ok_ = nullptr;
};

class FiveToneUserStandardDialog : public QDialog {
  Q_OBJECT
 public:
  FiveToneUserStandardDialog(Tone5Data& work, QWidget* parent);

  QLineEdit* Box(int symbol) const { return box_.at(static_cast<std::size_t>(symbol)); }  // Text1(s)
  QPushButton* OkButton() const { return ok_; }
  void Accept();
  // A frequency text when its box is left: a number within 288.5..3106 Hz stays as typed;
  // anything else becomes the nearest limit ("288.5" for a text without a number).
  static QString ClampToneText(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Tone5Data& work_;
  std::array<QLineEdit*, kTone5SymbolCount> box_{};
  QPushButton* ok_ = nullptr;
};

}  // namespace tz
