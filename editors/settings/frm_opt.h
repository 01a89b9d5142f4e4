#pragma once
// The general settings window (Frm_Opt): 17 pages of a tab control over the working copies of
// the general settings (core/general_settings.h). Its choice lists come from the table of
// editors/settings/settings_lists.h; OK stores the working copies, Cancel changes nothing.
#include <QDialog>
#include <array>

class QComboBox;
class QEvent;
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
  // Chooses position `position` of list k and runs its selection handler, also when the
  // list already showed it.
  void SelectPosition(int k, int position);
  bool Loading() const { return loading_; }

  // The page rules: lists 1 and 47 follow the display mode; lists 118 to 121 the start-up
  // channel switch.
  void SetDisplayModeDeps(int mode);
  void SetStartChannelDeps();
  // Enables the controls of the current page only.
  void Opt_EnablePage();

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
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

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
  void PlaceFrame();

  bool loading_ = true;
  int frameTop_ = 0;
};

}  // namespace tz
