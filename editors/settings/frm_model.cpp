/*
 * Lets the user choose a band mode, shows that band's ranges and, after a warning, applies the
 * choice. Control runs one way: the visible mode list sets the hidden band list, and both the
 * range text and OK read only the hidden one. Filling leaves the mode list with nothing chosen, so
 * the selection that follows counts as a change and brings the other two up to date. A correct
 * access code sets a flag in the run settings and goes through the same fill and show steps again.
 */
#include "editors/settings/frm_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/lang.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "editors/common/value_lists.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/model_info.h"
#include "shell/settings_files.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {
constexpr int kModelLabelGapTwips = 50;

QString LangText(std::int32_t key) { return QString::fromStdString(GetLangText(key)); }
}  // namespace

FrmModel::FrmModel(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmModel");
  ShowHelpTipForm("FrmModelInformation");
  setWindowTitle(LangText(2300));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(TwipsToPixels(kModelLabelGapTwips));
  for (int i = 0; i < 2; ++i) {
    const auto n = static_cast<std::size_t>(i);
    Label1[n] = new QLabel(LangText(2301 + i), this);
    Label1[n]->setObjectName(QString("Label1_%1").arg(i));
    Combo1[n] = new QComboBox(this);
    Combo1[n]->setObjectName(QString("Combo1_%1").arg(i));
    grid->addWidget(Label1[n], i, 0, Qt::AlignRight);
    grid->addWidget(Combo1[n], i, 1);
  }
  Combo2 = new QComboBox(this);
  Combo2->setObjectName("Combo2");
  Combo2->hide();
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  grid->addWidget(Text1, 2, 1);
  Label2 = new QLabel(LangText(2303), this);
  Label2->setObjectName("Label2");
  Text2 = new QLineEdit(this);
  Text2->setObjectName("Text2");
  cmdCommand1 = new QPushButton(LangText(2304), this);
  cmdCommand1->setObjectName("cmdCommand1");
  grid->addWidget(Label2, 3, 0, Qt::AlignRight);
  auto* code = new QHBoxLayout;
  code->addWidget(Text2, 1);
  code->addWidget(cmdCommand1);
  grid->addLayout(code, 3, 1);

  CommandOK = new QPushButton(this);
  CommandOK->setObjectName("CommandOK");
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName("CommandCancel");
  SetOkCancelCaptions(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  Set_Form_Font(this);

  // The handlers are connected before the lists are filled, because the first display depends on
  // them: ShowCurrentBand only selects a mode and leaves the hidden list and the range text to
  // BandModeChanged.
  connect(Combo1[0], &QComboBox::currentIndexChanged, this, [this] { ShowRanges(); });
  connect(Combo1[1], &QComboBox::currentIndexChanged, this, [this] { BandModeChanged(); });
  connect(cmdCommand1, &QPushButton::clicked, this, [this] { CheckAccessCode(); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Qt selects the first entry added to an empty list, so ShowRanges already runs here, with
  // Combo2 still empty, and falls back to band 0. ShowCurrentBand then replaces that text.
  Combo1[0]->addItem(QString::fromStdString(GetModelName(kProductDisplayName)));
  Combo1[0]->setCurrentIndex(0);
  FillBandLists();
  ShowCurrentBand();
}

void FrmModel::FillBandLists() {
  // Without the blocker, clearing and refilling would run BandModeChanged on half-built lists.
  // Combo2 needs none, as no handler is connected to it.
  const QSignalBlocker quiet(Combo1[1]);
  Combo1[1]->clear();
  Combo2->clear();
  // Each entry keeps its band code: the lists are shown and read by value.
  for (std::int16_t code = 0; code <= kMaxBandCode; ++code) AddValue(Combo2, QString("Band %1").arg(code + 1), code);
  for (const BandMode& m : BandModes(MaintenanceModeOffered()))
    AddValue(Combo1[1], QString::fromUtf8(m.Text.data(), static_cast<qsizetype>(m.Text.size())), m.Code);
  Combo1[1]->setCurrentIndex(-1);
}

void FrmModel::ShowCurrentBand() {
  const std::int16_t code = Model().CurBandCode;
  // A band code that no mode stands for shows as itself, by its band's name, with its own
  // ranges, and OK keeps it.
  const int band = PositionOfValue(Combo2, code);
  // Codes count from 0 and names from 1, so a stored code 2 that has no mode is shown as "Band 3".
  const int at = PositionShowingValue(Combo1[1], code, band >= 0 ? Combo2->itemText(band) : QString());
  Combo1[1]->setCurrentIndex(at);  // changes from -1: its rule runs
}

// Combo2 has no change handler, so the range text must be refreshed here by hand.
void FrmModel::BandModeChanged() {
  // No mode chosen gives band 0.
  Combo2->setCurrentIndex(PositionShowingValue(Combo2, ChosenValue(Combo1[1], 0)));
  ShowRanges();
}

void FrmModel::ShowRanges() {
  Text1->setPlainText(QString::fromStdString(GetBandShowText(static_cast<std::int16_t>(ChosenValue(Combo2, 0)))));
}

void FrmModel::CheckAccessCode() {
  // Compared exactly: a blank more or less is another code.
  if (Text2->text().toStdString() != BandModeAccessCode()) return;
  MsgBox("Password is pass..");
  // Set before the refill, so that the mode list built next can offer the maintenance band.
  Settings().BandModeUnlocked = true;
  FillBandLists();
  // Selects the band of the current data again; a mode picked but not yet confirmed is dropped.
  ShowCurrentBand();
}

void FrmModel::CommandOK_Click() {
  // Any answer but OK closes the whole dialog as cancelled, rather than returning to it. After OK
  // the band is applied even if it equals the current one.
  if (TitledMsgBox(GetLangText(99118), GetLangText(99117), Buttons::OkCancel, Icon::Warning) != Answer::Ok) {
    reject();
    return;
  }
  ApplyBandMode(static_cast<std::int16_t>(ChosenValue(Combo2, 0)));
  accept();
}

}  // namespace tz
