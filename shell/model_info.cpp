/*
 * Shows the model name, frequency bands and data version of the current model in a read-only
 * dialog. Three free functions turn the raw values into display text, and the constructor takes
 * them from Model(), formats each once and lays them out as rows of label and box. The band text
 * comes from a fixed table indexed by band code. Nothing is written back to the model.
 */
#include "shell/model_info.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <vector>

#include "core/lang.h"
#include "core/model_identity.h"
#include "platform/fixed_text.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// One entry per band code: the ranges in the order UHF, MHF, VHF, one per line.
const std::array<std::vector<std::string_view>, 19>& BandShowLines() {
  // Built on the first call and kept for the run. The views point at string literals, so they stay
  // valid. An entry's position is its band code, so inserting one in the middle would shift the
  // codes after it.
  static const std::array<std::vector<std::string_view>, 19> lines = {{
      {"UHF{400 - 480 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF{400 - 480 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF{430 - 440 MHz}", "VHF{144 - 146 MHz}"},
      {"UHF Rx(400 - 480 MHz)", "UHF Tx(430 - 440 MHz)", "VHF Rx(136 - 174 MHz)", "VHF Tx(144 - 146 MHz)"},
      {"UHF{434 - 438 MHz}", "VHF{144 - 146 MHz}"},
      {"UHF{434 - 447 MHz}", "VHF{144 - 146 MHz}"},
      {"UHF{446 - 447 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF Rx(400 - 480 MHz)", "UHF Tx(420 - 450 MHz)", "VHF Rx(136 - 174 MHz)", "VHF Tx(144 - 148 MHz)"},
      {"UHF{400 - 470 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF{430 - 432 MHz}", "VHF{144 - 146 MHz}"},
      {"UHF Rx(400 - 480 MHz)", "UHF Tx(430 - 450 MHz)", "VHF Rx(136 - 174 MHz)", "VHF Tx(144 - 148 MHz)"},
      {"UHF{400 - 520 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF{400 - 490 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF Rx(400 - 480 MHz)", "UHF Tx(403 - 470 MHz)", "VHF{136 - 174 MHz}"},
      {"UHF{400 - 520 MHz}", "MHF{220 - 225 MHz}", "VHF{136 - 174 MHz}"},
      {"UHF{420 - 450 MHz}", "VHF{144 - 148 MHz}"},
      {"UHF{430 - 440 MHz}", "VHF{144 - 147 MHz}"},
      {"UHF{Rx(430 - 440 MHz) Tx(Off)}", "VHF{136 - 174 MHz}"},
      {"UHF{ Rx(400 - 480 MHz) Tx(420 - 450 MHz)}", " MHF{ Rx(220 - 225 MHz) Tx(222 - 225 MHz)}",
       "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}"},
  }};
  return lines;
}

}  // namespace

std::string GetModelName(std::string_view model) { return RTrimNull(model); }

// Puts a point before the last two characters, so "0116" becomes "01.16". Trimming comes first
// because the point is placed by counting from the end.
std::string VersionText(std::string_view version) {
  const std::string s = RTrimNull(version);
  if (s.size() < 2) return s;  // the data version always has four characters
  return s.substr(0, s.size() - 2) + "." + s.substr(s.size() - 2);
}

std::string GetBandShowText(std::int16_t bandCode) {
  // Codes outside 0 to 18 give an empty text. The upper limit is the table's last index and must
  // move with its size; a negative code would turn into a huge index in the cast below.
  if (bandCode < 0 || bandCode > 18) return {};
  std::string text;
  for (std::string_view line : BandShowLines()[static_cast<std::size_t>(bandCode)]) {
    // The break goes before each line but the first, so none trails: code 14 gives three lines and
    // two breaks.
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

ModelInfoWindow::ModelInfoWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Normal");
  setWindowTitle(QString::fromStdString(GetLangText(30000)));

  auto* grid = new QGridLayout;
  const ModelIdentity& model = Model();
  // The order must match the caption keys 30010 to 30012, as one index picks both.
  const std::array<std::string, 3> values = {GetModelName(model.CurModelName), GetBandShowText(model.CurBandCode),
                                             VersionText(model.CurDataVersion)};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::fromStdString(GetLangText(30010 + i)), this);
    label->setObjectName(QString("Label2(%1)").arg(i));
    label->setMinimumWidth(TwipsToPixels(1000));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QWidget* box;
    const QString text = QString::fromStdString(values[static_cast<std::size_t>(i)]);
    // Only the band text can span several lines, which a QLineEdit cannot show.
    if (i == 1) {
      auto* edit = new QPlainTextEdit(this);
      edit->setPlainText(QString(text).replace("\r\n", "\n"));
      edit->setReadOnly(true);
      box = edit;
    } else {
      auto* edit = new QLineEdit(text, this);
      edit->setReadOnly(true);
      box = edit;
    }
    box->setObjectName(QString("TextBox1(%1)").arg(i));
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
  }

  auto* close = new QPushButton(this);
  close->setObjectName("CommandClose");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  // The button has no text of its own until here.
  SetCloseCaption(this);
  Set_Form_Font(this);
  ShowHelpTipForm("FrmBaseInformation");
}

}  // namespace tz
