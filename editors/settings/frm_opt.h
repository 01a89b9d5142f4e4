#pragma once
// The general settings window (Frm_Opt): 17 pages of a tab control over the working copies of
// the general settings (core/general_settings.h). Its choice lists come from the table of
// editors/settings/settings_lists.h; OK stores the working copies, Cancel changes nothing.
#include <QDialog>
#include <array>
#include <map>
#include <cstdint>
#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QTimer;
class QEvent;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace tz {

struct SettingList;

class FrmOpt : public QDialog {
  Q_OBJECT
 public:
  explicit FrmOpt(QWidget* parent = nullptr);

  QComboBox* List(int k) const { return ComboBox1[static_cast<std::size_t>(k)]; }
  // The chosen position of list k (-1: none).
  int Position(int k) const;
  // The value the chosen entry of list k stores (-1: none chosen).
  int Value(int k) const;
  // Cuts list k, once filled, to what its field may hold where the field's statement says so
  // and its entries keep the field's values (core/field_values.h).
  void OfferStatedValues(int k);
  // Chooses position `position` of list k and runs its selection handler, also when the
  // list already showed it.
  void SelectPosition(int k, int position);
  // Shows a stored value that list k has no entry for as an entry of its own (`text`, else a
  // reference's slot by its number from 1, else its number), which stores the value as it is
  // until the user picks another entry.
  void ShowKeptValue(int k, std::int32_t value, const QString& text = {});
  bool Loading() const { return loading_; }

  // The page rules: lists 1 and 47 follow the display mode; lists 118 to 121 the start-up
  // channel switch.
  void SetDisplayModeDeps(int mode);
  void SetStartChannelDeps();
  // Enables the controls of the current page only.
  void Opt_EnablePage();

  // The limit fields: the checked text of a frequency for band 0 (UHF) or 1 (VHF), clamped
  // to the band and snapped to 50 Hz in single precision; `fallback` when the text is no
  // number. The VFO scan limits of a band and the auto-repeater limits of a pair (0: fields
  // 4, 5; 1: fields 6, 7) are put in order.
  QString CheckUFreData2(const QString& value, int band, float fallback) const;
  void VfoScan_ExFreq(int band);
  void AutoRep_ExFreq(int pair);
  // Checks every tone field and stores the 25 tones into the working copy.
  void Opt_GetTones();

  std::array<QComboBox*, 214> ComboBox1{};
  std::array<QLabel*, 214> Label8{};
  std::array<QGroupBox*, 17> Frame3{};
  QWidget* Frame23 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* FraBluetoothHandset = nullptr;
  QGroupBox* AM = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* TextBox7 = nullptr;  // the GPS template text
  // Page 8: the power-on text, one character per box (two lines of 14), and the power-on
  // password, masked unless its reveal box is ticked.
  std::array<QLineEdit*, 28> TextBox1{};
  QLineEdit* TextBox2 = nullptr;
  QCheckBox* CheckShowPassword = nullptr;
  QTimer* Timer_Next = nullptr;
  // The VFO scan limits (0..3, page 12) and the auto-repeater limits (4..7, page 13).
  std::array<QLineEdit*, 8> TextBox4{};
  // The prompt tones: group g, tone t is frequency TextBox5(5g + t) and duration
  // TextBox6(5g + t) in frame Frame1(g) with its Play button (groups 0..2 on page 9, 3 and 4
  // on page 16).
  std::array<QLineEdit*, 25> TextBox5{};
  std::array<QLineEdit*, 25> TextBox6{};
  std::array<QGroupBox*, 5> Frame1{};
  std::array<QPushButton*, 5> Command_Play{};
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;

 protected:
  bool event(QEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Puts the focus on the first field of the current page.
  void FocusFirstField();

 private:
  void BuildWindow();
  void Opt_SetLanguage();
  void Opt_InitLists();
  void Opt_ApplyFeatures();
  void Opt_ShowData();
  void ShowValue(const SettingList& row);
  void OnSelect(int k);
  void Activate();
  void CommandOK_Click();
  // The typed fields (frm_opt_fields.cpp).
  void BuildFields(const std::array<QGridLayout*, 17>& grids);
  void Opt_ShowFields();
  void Opt_StoreFields();
  void EnableFields(int page);
  bool FieldEvent(QObject* watched, QEvent* e);
  bool PowerOnKey(int index, QKeyEvent* key);
  void PowerOnLeave(int index);
  void LimitLeave(int i);
  void ToneLeave(int i, bool frequency);
  void Command_Play_Click(int g);

  // Whether the user has left the box's text as the show put it.
  bool Untouched(const QLineEdit* box) const;
  std::map<const QLineEdit*, QString> shownTexts_;
  bool loading_ = true;
  bool playing_ = false;
  int nextChar_ = 0;
};

}  // namespace tz
