/*
 * Edits one AM channel or the VFO through a frequency box, a scan list and a name box. Showing
 * copies the table's record into rec_, from which the binder fills the controls; storing goes the
 * other way, from the controls directly into the live table. The frequency text decides whether a
 * channel is in use: storing an empty box frees it.
 */
#include "editors/channels/am_channel_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "platform/numbers.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

// The binder holds on to rec_, so rec_ has to be loaded before bind_.Show is called.
AmChannelEditor::AmChannelEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::AmChannels, .Name = "Frm_X_AM", .TitleKey = 21301, .HelpNode = "FRMAM"}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  freq_ = new QLineEdit(content);
  freq_->setObjectName("Text1_0");
  freq_->setProperty(kHelpTipProperty, "AMFrequency");
  scan_ = new QComboBox(content);
  scan_->setObjectName("Combo1_0");
  name_ = new QLineEdit(content);
  name_->setObjectName("Text1_1");
  name_->setProperty(kHelpTipProperty, "AMName");
  grid->addWidget(Caption(content, "Label1_0", 21310), 0, 0, Qt::AlignRight);
  grid->addWidget(freq_, 0, 1);
  grid->addWidget(Caption(content, "Label2_0", 21320), 1, 0, Qt::AlignRight);
  grid->addWidget(scan_, 1, 1);
  grid->addWidget(Caption(content, "Label1_1", 21311), 2, 0, Qt::AlignRight);
  grid->addWidget(name_, 2, 1);
  outer->addLayout(grid);
  setTabOrder(freq_, scan_);
  setTabOrder(scan_, name_);

  // The first function gives an empty text for a free record, so its leftover frequency is not
  // shown. The second rewrites the typed text through ShowAirFre, and StoreRecord repeats that
  // step so that a store does not depend on it having run.
  bind_.Text(
      freq_, {admit::kDecimal, false, true, true, true, 9},
      [](const AmChannelData& r) { return r.Valid >= 1 ? QString::fromStdString(FormatFre(r.RxFre)) : QString(); },
      [this] { freq_->setText(QString::fromStdString(ShowAirFre(freq_->text().toStdString()))); });
  // The name keeps to the bytes of its field like every other name.
  bind_.Name(name_, "Name", "", false, {});
  bind_.Choice(scan_, "Scan", values::Keys({21350, 21351}));
  for (QLineEdit* box : {freq_, name_}) box->installEventFilter(this);
}

bool AmChannelEditor::IsVfo() const { return RecordIndex() >= kAmVfo; }

void AmChannelEditor::FillLists() { bind_.FillLists(); }

// The scan default is set first and then overwritten for a record in use. The frequency is shown
// in both cases because its own function blanks a free record. An index outside the table throws
// from at().
void AmChannelEditor::ShowRecord() {
  rec_ = std::as_const(Live()).AmChannels.at(static_cast<std::size_t>(RecordIndex()));
  // A free channel starts with scan on; the VFO has no scan.
  bind_.SetValue(scan_, IsVfo() ? 0 : 1);
  scan_->setEnabled(!IsVfo());
  bind_.Show(freq_);
  if (rec_.Valid >= 1) {
    bind_.Show(name_);
    bind_.Show(scan_);
  } else {
    // A record not in use starts with an empty name, not the one shown before.
    name_->clear();
  }
}

// Both the full copy and the old Valid must be taken before the first assignment, because live
// refers to the table's record itself. An empty frequency clears only Valid and leaves the other
// fields; for the VFO it changes nothing.
bool AmChannelEditor::StoreRecord() {
  const auto was = std::as_const(Live().AmChannels).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  freq_->setText(QString::fromStdString(ShowAirFre(freq_->text().toStdString())));
  AmChannelData& live = Live().AmChannels.at(static_cast<std::size_t>(RecordIndex()));
  const RecordBefore before{live.Valid, 0};
  const std::string text = freq_->text().toStdString();
  if (!text.empty()) {
    live.RxFre = ValueOfText(text);
    // The value the list shows: a stored value it offers no entry for stays.
    live.Scan = static_cast<std::int16_t>(ChosenValue(scan_, 0));
    // A name the user did not touch is not written back, so its stored bytes stay exactly as they
    // were.
    if (!bind_.Untouched(name_)) live.Name.AssignEnded(RecordBinder<AmChannelData>::NameBytes(name_));
    live.Valid = 1;
  } else if (!IsVfo()) {
    live.Valid = 0;
  }
  // Compares the whole record with the copy, so storing the same values again reports no change.
  AfterListChange(CurRow(), before, !FieldsEqual(was, std::as_const(Live().AmChannels).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

bool AmChannelEditor::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (watched == freq_ || watched == name_))
    ShowHelpTipByControl(static_cast<QWidget*>(watched));
  // The event is passed on after the tip is shown, so the box still gets its focus handling.
  return RecordEditor::eventFilter(watched, e);
}

}  // namespace tz
