/*
 * Edits one offset of the auto-repeater table through a single text box. ShowRecord copies the
 * entry into value_ and has the binder format it into the box; StoreRecord goes the other way from
 * the box's text, not from value_, corrects the number and writes it to the table.
 */
#include "editors/channels/offset_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/field_values.h"
#include "core/fields.h"
#include "core/codeplug.h"
#include "core/formatters.h"
#include "core/lang.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"

namespace tz {

OffsetEditor::OffsetEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::AutoRepOffsets, .Name = "Frm_X_AutoRepFreq", .TitleKey = 21800, .HelpNode = "FrmAutoRepFreq"}, parent),
      bind_(value_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(content);
  label->setObjectName("Label1_0");
  label->setProperty(kTagProperty, QString::number(21801));
  box_ = new QLineEdit(content);
  box_->setObjectName("Text1_0");
  row->addWidget(label);
  row->addWidget(box_);
  outer->addLayout(row);
  // The box has no rule of its own for when it is left; the range is checked in StoreRecord.
  bind_.Text(box_, {admit::kDecimal, false, true, true, true, 0},
             [](const double& v) { return QString::fromStdString(FormatFre(v)); }, {});
}

void OffsetEditor::ShowRecord() {
  value_ = std::as_const(Live()).AutoRepFreqs.at(static_cast<std::size_t>(RecordIndex()));
  bind_.Show(box_);
}

bool OffsetEditor::StoreRecord() {
  // This has to be a copy taken before the write, since a reference would see the new value and
  // the comparison at the end would find no change.
  const auto was = std::as_const(Live().AutoRepFreqs).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const std::string text = RTrimNull(box_->text().toStdString());
  // Text that is no number leaves 0, which empties the entry.
  double v = 0;
  if (const auto typed = TryValueOfText(text)) {
    // The direction of an offset is the channel's; the sign is dropped. What an entry may hold
    // is the offsets' statement: 0, or its least to its most, each refusal said.
    const FieldValues& stated = AutoRepOffsetStatement().front().Values;
    v = std::fabs(*typed);
    // Anything this close to 0 counts as an empty entry and gets no message. With limits of 0.001
    // and 90, -0.6 is stored as 0.6, 0.0005 gives a message and 0, and 95 gives a message and 90.
    if (v < 0.00001) {
      v = 0;
    } else if (v < stated.DecimalLo) {
      MsgBox(GetLangText(99023));
      v = 0;
    } else if (v > stated.DecimalHi) {
      MsgBox(GetLangText(99024));
      v = stated.DecimalHi;
    }
  }
  const RecordBefore before = BeforeChange(ListKind::AutoRepOffsets, RecordIndex());
  Live().AutoRepFreqs.at(static_cast<std::size_t>(RecordIndex())) = v;
  AfterListChange(CurRow(), before, !FieldsEqual(was, std::as_const(Live().AutoRepFreqs).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
