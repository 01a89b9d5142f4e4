#include "editors/channels/fm_channel_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "core/general_settings.h"
#include "platform/numbers.h"
#include "shell/ui/ui_language.h"

namespace tz {

FmChannelEditor::FmChannelEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::FmChannels, .Name = "Frm_X_FM", .TitleKey = 21300}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  freq_ = new QLineEdit(content);
  freq_->setObjectName("Text1_0");
  scan_ = new QComboBox(content);
  scan_->setObjectName("Combo1_0");
  grid->addWidget(Caption(content, "Label1_0", 21310), 0, 0, Qt::AlignRight);
  grid->addWidget(freq_, 0, 1);
  grid->addWidget(Caption(content, "Label2_0", 21320), 1, 0, Qt::AlignRight);
  grid->addWidget(scan_, 1, 1);
  outer->addLayout(grid);

  bind_.Text(
      freq_, {admit::kDecimal, false, true, true, true, 6},
      [](const Fmdata& r) { return r.Valid >= 1 ? QString::fromStdString(FormatFre2(r.RxFre)) : QString(); },
      [this] { freq_->setText(QString::fromStdString(ShowFmFre(freq_->text().toStdString()))); });
  bind_.Choice(scan_, "Scan", values::Keys({21350, 21351}));
}

bool FmChannelEditor::IsVfo() const { return RecordIndex() >= kFmVfo; }

void FmChannelEditor::FillLists() { bind_.FillLists(); }

void FmChannelEditor::ShowRecord() {
  rec_ = std::as_const(Live()).FmChannels.at(static_cast<std::size_t>(RecordIndex()));
  // A channel not in use offers scanning; the VFO entry's choice cannot be changed.
  bind_.SetValue(scan_, IsVfo() ? 0 : 1);
  scan_->setEnabled(!IsVfo());
  bind_.Show(freq_);
  if (rec_.Valid >= 1) bind_.Show(scan_);
  // The band follows the stored setting, whether or not the settings window was opened.
  FollowFmBandRange();
}

bool FmChannelEditor::StoreRecord() {
  const auto was = std::as_const(Live().FmChannels).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  // The clamp runs at every store, so a frequency outside the band is never stored.
  freq_->setText(QString::fromStdString(ShowFmFre(freq_->text().toStdString())));
  Fmdata& live = Live().FmChannels.at(static_cast<std::size_t>(RecordIndex()));
  const RecordBefore before{live.Valid, 0};
  const std::string text = freq_->text().toStdString();
  if (!text.empty()) {
    live.RxFre = ValueOfText(text);
    // The value the list shows: a stored value it offers no entry for stays.
    live.Scan = static_cast<std::int16_t>(ChosenValue(scan_, 0));
    live.Valid = 1;
  } else if (!IsVfo()) {
    live.Valid = 0;
  }
  AfterListChange(CurRow(), before, !FieldsEqual(was, std::as_const(Live().FmChannels).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
