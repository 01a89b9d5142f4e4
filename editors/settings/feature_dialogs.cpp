/*
 * Offers two dialogs of tick boxes that switch optional features on and off. Both work on the same
 * ExtendedFlags array: the first on its opening entries, the second on the run that starts at
 * kFirstAccessorySwitch. The boxes are ticked from the flags when a dialog is built, and the flags
 * are written only on OK, followed by SaveSwitches. Cancel closes the dialog with the flags
 * untouched.
 */
#include "editors/settings/feature_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

#include "core/extended_flags.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "platform/folders.h"
#include "platform/prompt.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// A twip is 1/1440 inch, so this is just under a quarter of an inch.
constexpr int kBoxMarginTwips = 350;
// Feature numbers count from the start of the whole flag array, box numbers from the first
// accessory switch. The results must match the places of the captions in Frm_Annex, where
// Bluetooth is 1 and Bluetooth handset is 6.
constexpr int kBluetoothBox = static_cast<int>(Feature::Bluetooth) - kFirstAccessorySwitch;
constexpr int kHandsetBox = static_cast<int>(Feature::BluetoothHandset) - kFirstAccessorySwitch;

QCheckBox* NewFeatureBox(QWidget* parent, const QString& name, const QString& caption, bool ticked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(ticked);
  return box;
}

// Each box as wide as its caption in the window's font plus the room of its tick.
template <std::size_t N>
void FitBoxes(const std::array<QCheckBox*, N>& boxes) {
  for (QCheckBox* box : boxes)
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(box->text()) + TwipsToPixels(kBoxMarginTwips));
}

// Cancel is connected here because it does the same in both dialogs. OK is left to the caller,
// which has its own flags to write.
void AddButtons(QDialog* d, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(d);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  cancel = new QPushButton(d);
  cancel->setObjectName("CommandCancel");
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  SetOkCancelCaptions(d);
}

// Writes the switches; a failed write is said, and the switches hold for this run.
void SaveSwitches() {
  if (SaveInitExt()) return;
  // Read before anything else, since the calls that build the message may change errno.
  const int error = errno;
  MsgBox(GetLangText(99132) + "\r\n" + WriteFailureText(UserFile("Init.EXT"), error), Buttons::Ok, Icon::Warning);
}

}  // namespace

Frm_Extended::Frm_Extended(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Extended");
  setWindowTitle(QString::fromStdString(GetLangText(29300)));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QString::fromStdString(GetLangText(12005)), this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);
  const std::array<std::int32_t, kContactSwitchCount> keys = {10504, 10506, 10507, 10508, 10509};
  for (int i = 0; i < kContactSwitchCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    CheckBox1[n] = NewFeatureBox(this, QString("CheckBox1_%1").arg(i), QString::fromStdString(GetLangText(keys[n])),
                          ExtendedFlags()[n] > 0);
    layout->addWidget(CheckBox1[n]);
  }
  AddButtons(this, layout, CommandOK, CommandCancel);
  Set_Form_Font(this);
  // Has to follow Set_Form_Font: the widths are fixed from the font in use at this moment.
  FitBoxes(CheckBox1);
  connect(CommandOK, &QPushButton::clicked, this, [this] {
    for (std::size_t i = 0; i < CheckBox1.size(); ++i) ExtendedFlags()[i] = CheckBox1[i]->isChecked() ? 1 : 0;
    SaveSwitches();
    accept();
  });
}

Frm_Annex::Frm_Annex(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Annex");
  // Cleared at the start and set only by OK, so after Cancel or closing the window it reads false.
  Features().AnnexAccepted = false;
  setWindowTitle(QString::fromStdString(GetLangText(29310)));
  auto* layout = new QVBoxLayout(this);
  static const std::array<const char*, kAccessorySwitchCount> captions = {
      "GPS", "Bluetooth", "500 Hours Record", "APRS", "Analog APRS RX", "AM", "Bluetooth handset", "Analog APRS RX",
      "Zone Hide Select"};
  for (int i = 0; i < kAccessorySwitchCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    Check1[n] = NewFeatureBox(this, QString("Check1_%1").arg(i), captions[n],
                       ExtendedFlags()[n + kFirstAccessorySwitch] > 0);
    layout->addWidget(Check1[n]);
  }
  AddButtons(this, layout, CommandOK, CommandCancel);
  Set_Form_Font(this);
  FitBoxes(Check1);
  // Run once by hand, as the signal comes only with a later change. A handset flag stored as on
  // while Bluetooth is off is thus shown unticked, and OK then stores it as 0.
  ApplyBluetoothRule();
  connect(Check1[kBluetoothBox], &QCheckBox::toggled, this, [this] { ApplyBluetoothRule(); });
  connect(CommandOK, &QPushButton::clicked, this, [this] {
    for (std::size_t i = 0; i < Check1.size(); ++i)
      ExtendedFlags()[i + kFirstAccessorySwitch] = Check1[i]->isChecked() ? 1 : 0;
    SaveSwitches();
    Features().AnnexAccepted = true;
    accept();
  });
}

void Frm_Annex::ApplyBluetoothRule() {
  QCheckBox* handset = Check1[kHandsetBox];
  const bool bluetooth = Check1[kBluetoothBox]->isChecked();
  // OK reads disabled boxes too, so greying out the handset is not enough and its tick must go.
  // Ticking Bluetooth again enables the handset box but does not bring the tick back.
  if (!bluetooth) handset->setChecked(false);
  handset->setEnabled(bluetooth);
}

}  // namespace tz
