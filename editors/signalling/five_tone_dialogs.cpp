/*
 * Runs the two modal dialogs that fill in parts of the 5-tone window. The special call dialog
 * composes a code from its boxes and hands it to the editor, either as a grid entry or as the text
 * of a PTT ID box, depending on the target. The user-defined standard dialog reads 16 frequencies
 * from the working copy and writes them back on OK. Both take what they edit by reference, so the
 * editor and its working copy must outlive them. Closing the editor without storing drops what
 * they wrote, since neither touches the live record.
 */
#include "editors/signalling/five_tone_dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/lang.h"
#include "core/signal_text.h"
#include "shell/ui/text_rules.h"
#include "editors/common/value_lists.h"
#include "editors/signalling/five_tone_codes.h"
#include "editors/signalling/five_tone_editor.h"
#include "editors/signalling/option_texts.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/quick_help.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

// The fewest side ID symbols a data or ANI call is accepted with.
constexpr int kMinSideId = 5;
constexpr std::string_view kDataChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QLabel* NewDialogLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// Index 0 is the entry for no separator and gives an empty text; 1 gives "A" and 6 gives "F".
QString SeparatorLetter(int index) { return index > 0 ? QString(QChar('A' + index - 1)) : QString(); }

}  // namespace

// The special call dialog.

FiveToneSpecialDialog::FiveToneSpecialDialog(FiveToneEditor& editor, int target)
    : QDialog(&editor), editor_(editor), target_(target) {
  setObjectName("FrmSpecial");
  setWindowTitle(OptionText(60062));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  const std::int32_t entryKey = target == 1 ? 60302 : target == 2 ? 60303 : 60063;
  top->addWidget(NewDialogLabel(this, "Label1_0", OptionText(entryKey)), 0, 0, Qt::AlignRight);
  entry_ = new QComboBox(this);
  entry_->setObjectName("Combo1_0");
  EnterMovesOn(entry_);
  top->addWidget(entry_, 0, 1);
  top->addWidget(NewDialogLabel(this, "Label1_1", OptionText(60064)), 1, 0, Qt::AlignRight);
  kind_ = new QComboBox(this);
  kind_->setObjectName("Combo1_1");
  EnterMovesOn(kind_);
  top->addWidget(kind_, 1, 1);
  ok_ = new QPushButton(OptionText(60024), this);
  ok_->setObjectName("CommandOK");
  auto* cancel = new QPushButton(OptionText(60025), this);
  cancel->setObjectName("CommandCANCEL");
  top->addWidget(ok_, 0, 2);
  top->addWidget(cancel, 1, 2);
  layout->addLayout(top);

  // The side ID boxes hold as many symbols as the own ID; the data text as many characters
  // as keep the composed code within the 40 symbols an entry holds.
  const int ownLength = static_cast<int>(OwnId().size());
  frame2_ = new QGroupBox(OptionText(60073), this);
  frame2_->setObjectName("Frame2");
  auto* data = new QGridLayout(frame2_);
  data->addWidget(NewDialogLabel(frame2_, "Label2_0", OptionText(60076)), 0, 0, Qt::AlignRight);
  side_[0] = new QLineEdit(frame2_);
  side_[0]->setObjectName("Text1_0");
  data->addWidget(side_[0], 0, 1);
  data->addWidget(NewDialogLabel(frame2_, "Label3", OptionText(60077)), 1, 0, Qt::AlignRight);
  data_ = new QLineEdit(frame2_);
  data_->setObjectName("Text2");
  ApplyTextRules(data_, {kDataChars, false, true, true, true, SpecialDataLimit(std::max(ownLength, kMinSideId))});
  // Puts typed letters into upper case. setText raises textChanged again, and the first line ends
  // that second call because the text is upper case by then. setText also moves the cursor to the
  // end, so its place is put back for typing in the middle of the text.
  connect(data_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == text.toUpper()) return;
    const int at = data_->cursorPosition();
    data_->setText(text.toUpper());
    data_->setCursorPosition(at);
  });
  data->addWidget(data_, 1, 1);
  layout->addWidget(frame2_);

  frame4_ = new QGroupBox(this);
  frame4_->setObjectName("Frame4");
  auto* ani = new QGridLayout(frame4_);
  ani->addWidget(NewDialogLabel(frame4_, "Label2_1", OptionText(60076)), 0, 0, Qt::AlignRight);
  side_[1] = new QLineEdit(frame4_);
  side_[1]->setObjectName("Text1_1");
  ani->addWidget(side_[1], 0, 1);
  ani->addWidget(NewDialogLabel(frame4_, "Label5", OptionText(60313)), 1, 0, Qt::AlignRight);
  separator_ = new QComboBox(frame4_);
  separator_->setObjectName("Combo3");
  EnterMovesOn(separator_);
  ani->addWidget(separator_, 1, 1);
  layout->addWidget(frame4_);
  for (QLineEdit* side : side_) {
    ApplyTextRules(side, {"0123456789Aa", true, true, true, true, ownLength});
    side->installEventFilter(this);
  }

  kind_->addItem(OptionText(60073));
  kind_->addItem("ANI");
  kind_->addItem("PTTID");
  // The PTT ID targets write into a fixed code box, so there is no entry to choose.
  if (target != 0) entry_->hide();
  AddValue(separator_, OptionText(60318), 0);
  // The values are 0 at index 0 and 10..15 at indexes 1..6. Accept turns an index back into its
  // value as 9 + index, so this order must stay.
  for (int v = 10; v <= 15; ++v) AddValue(separator_, QString(QChar('A' + v - 10)), v);
  for (int n = 1; n <= kTone5CodeCount; ++n) AddValue(entry_, QString::number(n), n);
  const int row = editor.Grid()->currentRow();
  // Grid row 0 is the header, so row 3 is entry 3 at list index 2. Without a current entry row the
  // first entry is offered.
  entry_->setCurrentIndex(row >= 1 ? row - 1 : 0);

  Set_Form_Font(this);
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
  ResetKindFrames();
  kind_->setCurrentIndex(0);
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FiveToneSpecialDialog::OwnId() const {
  return QString::fromStdString(RTrimNull(editor_.OwnIdBox()->text().toStdString()));
}

// Hides both kind frames and sets the separator list back to the working copy's value, so a
// separator picked but not accepted is lost when the kind changes.
void FiveToneSpecialDialog::ResetKindFrames() {
  frame2_->hide();
  frame4_->hide();
  SelectComboValue(separator_, editor_.Work().ANI_InterChar);
}

void FiveToneSpecialDialog::KindChanged() {
  ResetKindFrames();
  switch (kind_->currentIndex()) {
    case 0: frame2_->show(); break;
    case 1:
      frame4_->setTitle(kind_->currentText());
      frame4_->show();
      break;
    // A PTT ID call is made of the own ID alone and needs no frame.
    default: break;
  }
}

bool FiveToneSpecialDialog::eventFilter(QObject* watched, QEvent* e) {
  // Leaving a side box with fewer than five symbols only brings up the message; the text and the
  // focus change stay as they are. Focus lost to a popup, such as the box's own context menu, does
  // not count as leaving.
  if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
    for (QLineEdit* side : side_)
      if (watched == side && side->text().size() < kMinSideId) MsgBox(MessageText("900C").toStdString());
  return QDialog::eventFilter(watched, e);
}

// Checks the boxes of the chosen kind, stores the separator, composes the code and passes it to
// the target. A refusal returns before accept(), so the dialog stays open.
void FiveToneSpecialDialog::Accept() {
  const int kind = kind_->currentIndex();
  const QString own = OwnId();
  if (kind == 0 || kind == 1) {
    QLineEdit* side = side_[static_cast<std::size_t>(kind)];
    // The side ID must be as long as the own ID. PTT ID skips this test and the minimum length
    // below, as it has no side ID.
    if (RTrimNull(side->text().toStdString()).size() != static_cast<std::size_t>(own.size())) {
      side->setFocus();
      MsgBox("side id length<>self id length");
      return;
    }
  }
  const int sep = separator_->currentIndex();
  // The separator is stored in the working copy for whichever kind is chosen. Index 3 gives 9 + 3
  // = 12, shown as "C".
  editor_.Work().ANI_InterChar = static_cast<std::int16_t>(sep > 0 ? 9 + sep : 0);
  // Reached with a short side ID when the own ID is just as short: with "1234" on both sides the
  // lengths agree, but 4 is below 5.
  if ((kind == 0 || kind == 1) && side_[static_cast<std::size_t>(kind)]->text().size() < kMinSideId) {
    MsgBox(MessageText("900C").toStdString());
    return;
  }
  // An encode entry gets the placeholder, which the editor's Tone5_SaveData has replaced by the
  // own ID. The PTT ID boxes are not rewritten there, so they get the own ID itself.
  const std::string ownPart = target_ == 0 ? std::string(kSelfIdPlaceholder) : own.toStdString();
  const auto kindOf = static_cast<SpecialKind>(kind);
  const std::string code = NormaliseToneCode(ComposeSpecialCode(kindOf, side_[kind == 1 ? 1 : 0]->text().toStdString(),
                                                                sep > 0 ? 9 + sep : 0, data_->text().toStdString(),
                                                                ownPart));
  if (target_ == 0) {
    // The text the grid row shows until the rows are drawn again. For PTT ID it stays empty and
    // the kind column alone tells what the entry is.
    QString rowText;
    if (kind == 0) rowText = side_[0]->text() + " " + OptionText(60084) + data_->text();
    else if (kind == 1) rowText = side_[1]->text() + SeparatorLetter(sep);
    editor_.SetSpecialEntry(entry_->currentIndex() + 1, code, kind_->currentText(), rowText);
  } else {
    editor_.PttCodeBox(target_ - 1)->setText(QString::fromStdString(code));
  }
  accept();
}

// The user-defined standard.

FiveToneUserStandardDialog::FiveToneUserStandardDialog(Tone5Data& work, QWidget* parent)
    : QDialog(parent), work_(work) {
  setObjectName("Frm5ToneDefTS");
  Set_Form_Font(this);
  setWindowTitle(QString::fromStdString(GetLangText(3103)));
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  for (int s = 0; s < kTone5SymbolCount; ++s) {
    auto* label = NewDialogLabel(this, QString("Label1_%1").arg(s), QString::number(s, 16).toUpper());
    auto* box = box_[static_cast<std::size_t>(s)] = new QLineEdit(this);
    box->setObjectName(QString("Text1_%1").arg(s));
    ApplyTextRules(box, {admit::kDecimal, false, true, true, true, 6});
    box->installEventFilter(this);
    // The record holds tenths of a hertz: 2885 is shown as "288.5".
    box->setText(QString::fromStdString(FormatNumber(work_.CurTone5DefineTS[static_cast<std::size_t>(s)] / 10.0, "#.0")));
    // Two columns of eight: symbol 9 goes to row 1, with its label in grid column 2 and its box in
    // column 3.
    boxes->addWidget(label, s % 8, (s / 8) * 2, Qt::AlignRight);
    boxes->addWidget(box, s % 8, (s / 8) * 2 + 1);
  }
  layout->addLayout(boxes);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(this);
  ok_->setObjectName("CommandOK");
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CommandCancel");
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  SetOkCancelCaptions(this);
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FiveToneUserStandardDialog::ClampToneText(const QString& text) {
  // A text without a number gets the lower limit, as does a number below it. Within the limits the
  // typed text is returned unchanged, without reformatting.
  const std::optional<double> v = TryValueOfText(text.toStdString());
  if (!v || *v < 288.5) return "288.5";
  if (*v > 3106) return "3106.0";
  return text;
}

bool FiveToneUserStandardDialog::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
    for (QLineEdit* box : box_)
      if (watched == box) box->setText(ClampToneText(box->text()));
  return QDialog::eventFilter(watched, e);
}

void FiveToneUserStandardDialog::Accept() {
  // OK can be triggered from the keyboard while a box still has the focus, and then the rule for
  // leaving it has not run.
  for (QLineEdit* box : box_)
    if (box == focusWidget()) box->setText(ClampToneText(box->text()));
  for (int s = 0; s < kTone5SymbolCount; ++s) {
    const std::optional<double> v = TryValueOfText(box_[static_cast<std::size_t>(s)]->text().toStdString());
    // A text that is no number leaves the stored frequency as it was. The upper limit, 3106.0 Hz,
    // becomes 31060 and still fits the 16-bit field.
    if (v) work_.CurTone5DefineTS[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(RoundHalfEven(*v * 10));
  }
  accept();
}

}  // namespace tz
