/*
 * Edits the DTMF settings on a working copy, work_, which replaces the live record only in
 * StoreNow. Showing the record fills the copy, the lists and the code boxes, then notes the code
 * texts so that the store can tell changed boxes from untouched ones. The interval character and
 * the own ID also occur inside the codes, so changing either rewrites the codes that contain it.
 * OK checks the kill and stun codes and starts a short timer, and the timer does the store,
 * settles the references and closes the window. The small dialog at the end composes one code for
 * the field that last had the focus.
 */
#include "editors/signalling/dtmf_editor.h"
#include "editors/signalling/code_refs.h"
#include "editors/common/widget_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/signal_text.h"
#include "core/xref.h"
#include "editors/signalling/option_texts.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr std::string_view kCodeSymbols = "0123456789*#ABCDabcd";
constexpr int kCodeLength = 16;
constexpr int kKillStunLength = 14;
constexpr int kStoreDelayMs = 50;
constexpr std::int16_t kNoGroupCode = 255;
constexpr const char* kIntervalChars[] = {"A", "B", "C", "D", "*", "#"};

DTMFData& LiveDtmf() { return Live().RadioData.DTMFData; }

// Maps a box number to its code in the record given. The result is a reference into d, so writing
// through it changes that record, and a number without a case of its own must be a valid index of
// DTMFEncInfo.
DTMFCodeEntry& CodeOf(DTMFData& d, int field) {
  switch (field) {
    case 16: return d.DTMFEncStart;
    case 17: return d.DTMFEncEnd;
    case kDtmfKillField: return d.DTMFKill;
    case kDtmfStunField: return d.DTMFStun;
    default: return d.DTMFEncInfo[static_cast<std::size_t>(field)];
  }
}

bool AllDigits(const QString& s) {
  // An empty text does not count as digits, so the code rules never match on a missing part.
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// An ID filled up at its end with "0" to three characters (12 becomes 120).
QString FillId(QString id) {
  while (id.size() < 3) id += '0';
  // An empty ID becomes 000, and one that already has three or more characters comes back
  // unchanged.
  return id;
}

// Time lists in steps of 10 ms: first * 10 .. last * 10, each keeping its number / 10.
ValueList Tens(int first, int last) {
  return [=](QComboBox* list) {
    list->clear();
    // For n = 5 the list shows 50 and stores 5.
    for (int n = first; n <= last; ++n) AddValue(list, NumberText(n * 10), n);
  };
}

// Text 1755 (off, value `offValue`), then first..last, each followed by `unit`.
void FillOffThen(QComboBox* list, std::int32_t offValue, int first, int last, const std::string& unit) {
  list->clear();
  AddValue(list, GetLangText(1755), offValue);
  // When last is below first the loop adds nothing and the off entry stands alone, as with a reset
  // time of 3 and a first of 5.
  for (int n = first; n <= last; ++n) AddValue(list, NumberText(n) + unit, n);
}

}  // namespace

// A length of 0 or less gives an empty text. Otherwise the stored length is capped at 16
// characters and the code is cut at its first NUL before it is converted, so a length larger than
// the field cannot bring in more.
QString DtmfFieldText(const DTMFCodeEntry& code) {
  if (code.Length <= 0) return {};
  return Q(DtmfCodeToText(UpToNul(code.Code.Raw().substr(0, std::min<std::size_t>(code.Length, kCodeLength)))));
}

DtmfEditor::DtmfEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "FrmDTMF", .TitleKey = 0, .HelpNode = "FrmDTMFSetting", .SingleRecord = true, .ButtonAlign = Qt::AlignRight}, parent), bind_(work_, *this) {
  Build();
}

DtmfEditor::~DtmfEditor() = default;

QString DtmfEditor::Title() const { return QStringLiteral("DTMF"); }

void DtmfEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);

  auto* left = new QGridLayout;
  columns->addLayout(left);
  int row = 0;
  auto addRow = [&](QWidget* label, QWidget* control) {
    left->addWidget(label, row, 0, Qt::AlignRight);
    left->addWidget(control, row++, 1);
  };
  auto makeList = [&](int i, std::int32_t key, const char* help) {
    auto* label = new QLabel(content);
    label->setObjectName(QString("Label4_%1").arg(i));
    SetKey(label, key);
    auto* list = list_[static_cast<std::size_t>(i)] = new QComboBox(content);
    list->setObjectName(QString("ComboBox1_%1").arg(i));
    SetHelp(list, help);
    EnterMovesOn(list);
    addRow(label, list);
    return list;
  };

  // The lists show their values from the show on, so each binding runs while loading.
  const std::string msUnit = GetLangText(1780);
  // The record keeps the position, not the time: 50 ms is stored as 0, 200 ms as 2 and 500 ms as
  // 4.
  bind_.Choice(makeList(2, 1741, "DTMF Transmitting Time"), "DTMFSpeed",
               [msUnit](QComboBox* l) {
                 l->clear();
                 int v = 0;
                 for (int ms : {50, 100, 200, 300, 500}) AddValue(l, NumberText(ms) + msUnit, v++);
               },
               {}, false);

  auto* idLabel = new QLabel(content);
  idLabel->setObjectName("Label4_4");
  SetKey(idLabel, 3002);
  ownId_ = new QLineEdit(content);
  ownId_->setObjectName("Text3");
  SetHelp(ownId_, "DTMF Self ID");
  bind_.Text(ownId_, {admit::kDigits, false, true, true, true, 3},
             [](const DTMFData& d) {
               const QString id = Q(ToUtf8(d.DTMFID.View()));
               // A stored 12 is shown as 120, while an empty ID or one with any other character
               // leaves the box empty.
               return AllDigits(id) ? FillId(id) : QString();
             },
             [this] { OwnIdRule(); });
  addRow(idLabel, ownId_);

  bind_.Choice(makeList(5, 1604, "DTMF Interval Character"), "InterCode",
               [](QComboBox* l) {
                 l->clear();
                 // A to D are stored as 10 to 13, * as 14 and # as 15.
                 for (int i = 0; i < 6; ++i) AddValue(l, QString::fromLatin1(kIntervalChars[i]), 10 + i);
               },
               [this] { IntervalRule(); }, false);
  bind_.Choice(makeList(6, 1605, "Group Code"), "GroupCode",
               [](QComboBox* l) {
                 l->clear();
                 // Off is stored as 255, well clear of the 10 to 15 used for the characters.
                 AddValue(l, GetLangText(1755), kNoGroupCode);
                 for (int i = 0; i < 6; ++i) AddValue(l, QString::fromLatin1(kIntervalChars[i]), 10 + i);
               },
               {}, false);
  bind_.Choice(makeList(7, 1606, "Decoding Response"), "UncodeAck", values::Keys({1650, 1651, 1653}), {}, false);
  bind_.Choice(makeList(8, 1607, "First Digit Time"), "EncodeDelay", Tens(0, 250), {}, false);
  bind_.Choice(makeList(9, 1608, "Pretime"), "DTMF_TM", Tens(1, 250), {}, false);
  bind_.Choice(makeList(10, 1609, "Auto Reset Time"), "DTMF_DECTM", values::Numbers(0, 250),
               [this] { ResetTimeRule(); }, false);
  bind_.Choice(makeList(11, 1610, "Time lapse after encode"), "DTMF_ENDTM", Tens(1, 250), {}, false);
  // The upper end of 75 holds only until a reset time is shown or chosen, as ResetTimeRule then
  // rebuilds this list.
  bind_.Choice(makeList(12, 1611, "PTT ID Pause Time"), "DTMF_LOCKOUTTM",
               [](QComboBox* l) { FillOffThen(l, 0, 5, 75, ""); }, {}, false);
  const std::string codeUnit = GetLangText(1781);
  bind_.Choice(makeList(14, 1615, "D Code Pause"), "D_Code",
               [codeUnit](QComboBox* l) { FillOffThen(l, 0, 1, 16, codeUnit); }, {}, false);

  for (int i = 0; i < 2; ++i) {
    auto* box = check_[static_cast<std::size_t>(i)] = new QCheckBox(content);
    box->setObjectName(QString("CheckBox1_%1").arg(i));
    SetKey(box, i == 0 ? 1612 : 1614);
    SetHelp(box, i == 0 ? "Side Tone" : "PTT ID");
    bind_.Flag(box, i == 0 ? "DTMF_Beep" : "PTTID");
    left->addWidget(box, row++, 1);
  }

  auto makeCode = [&](int i, QWidget* parent) {
    auto* box = code_[static_cast<std::size_t>(i)] = new QLineEdit(parent);
    box->setObjectName(QString("TextBox1_%1").arg(i));
    const bool killOrStun = i == kDtmfKillField || i == kDtmfStunField;
    ApplyTextRules(box, {kCodeSymbols, true, true, true, true, 0, killOrStun ? kKillStunLength : kCodeLength});
    // The filter sees the box gain the focus, which is how the window knows the field a special
    // code goes to.
    box->installEventFilter(this);
    return box;
  };
  // The special codes, each captioned above its field (section OPTION, no fallback).
  static constexpr struct {
    int Field;
    std::int32_t Key;
    const char* Help;
  } kSpecial[] = {{16, 60302, "PTT ID Starting"},
                  {17, 60303, "PTT ID Ending"},
                  {kDtmfKillField, 60069, "Remotely Kill"},
                  {kDtmfStunField, 60093, "Remotely Stun"}};
  for (const auto& s : kSpecial) {
    auto* label = new QLabel(OptionText(s.Key), content);
    label->setObjectName(QString("Label3_%1").arg(s.Field));
    SetHelp(makeCode(s.Field, content), s.Help);
    left->addWidget(label, row++, 0, 1, 2);
    left->addWidget(Code(s.Field), row++, 0, 1, 2);
  }

  auto* frame = new QGroupBox(content);
  frame->setObjectName("Frame1");
  SetKey(frame, 1602);
  auto* codes = new QGridLayout(frame);
  for (int i = 0; i < kDtmfCodeCount; ++i) {
    auto* label = new QLabel(QString("M%1").arg(i + 1), frame);
    label->setObjectName(QString("Label3_%1").arg(i));
    SetHelp(makeCode(i, frame), "DTMF Encode");
    // Eight codes go in each column, and a column takes two grid columns for label and box: i = 9
    // (M10) lands in row 1, grid columns 2 and 3.
    const int r = i % 8, c = (i / 8) * 2;
    codes->addWidget(label, r, c, Qt::AlignRight);
    codes->addWidget(Code(i), r, c + 1);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(frame);
  auto* hint = new QLabel(content);
  hint->setObjectName("Label2");
  hint->setWordWrap(true);
  SetKey(hint, 1603);
  right->addWidget(hint);
  special_ = new QPushButton(content);
  special_->setObjectName("CommandSpecial");
  // Push buttons in a QDialog are auto-default, so without this Enter could open the special code
  // dialog.
  special_->setAutoDefault(false);
  SetKey(special_, 3003);
  connect(special_, &QPushButton::clicked, this, [this] { OpenSpecial(); });
  right->addWidget(special_, 0, Qt::AlignLeft);
  right->addStretch();
  columns->addLayout(right);

  okTimer_ = new QTimer(this);
  okTimer_->setObjectName("OKTimer");
  okTimer_->setSingleShot(true);
  okTimer_->setInterval(kStoreDelayMs);
  connect(okTimer_, &QTimer::timeout, this, [this] { StoreNow(); });
}

// Starts from a clean state: the first code is the target for the special dialog, and a store
// still waiting on the timer is dropped.
void DtmfEditor::FillLists() {
  curEditId_ = 0;
  okTimer_->stop();
  bind_.FillLists();
}

void DtmfEditor::ShowRecord() {
  // The window shows what the record holds: a value outside a list's range is shown as itself
  // (record_binder.h) and an own ID the box cannot show is kept until the user types one, so
  // OK with nothing touched stores the record as it was.
  work_ = LiveDtmf();

  // Showing the interval list runs IntervalRule, which rewrites codes. Emptied boxes give it
  // nothing to match, so codes left from an earlier show are not touched.
  for (QLineEdit* box : code_) box->clear();
  bind_.Show(List(2));
  bind_.Show(ownId_);
  bind_.Show(List(5));
  bind_.Show(List(6));
  // The codes go in after the interval list and the own ID, so that loading those two does not
  // alter the codes the record holds.
  for (int i : {16, 17, kDtmfKillField, kDtmfStunField}) Code(i)->setText(DtmfFieldText(CodeOf(work_, i)));
  for (int i = 0; i < kDtmfCodeCount; ++i) Code(i)->setText(DtmfFieldText(CodeOf(work_, i)));
  for (int i : {7, 8, 9}) bind_.Show(List(i));
  // The reset time rebuilds the pause list first, so that a stored pause time the reset
  // time allows is found in it (above 75 included).
  const std::int16_t pauseTime = work_.DTMF_LOCKOUTTM;
  // Showing the reset time makes ResetTimeRule select an entry of the pause list, which is why the
  // stored pause was read beforehand and is selected again below.
  bind_.Show(List(10));
  bind_.SetIndex(List(12), PositionShowingValue(List(12), pauseTime));
  bind_.Show(List(11));
  bind_.Show(List(14));
  bind_.Show(Check(0));
  bind_.Show(Check(1));
  // StoreNow compares against these texts, so they must be taken once the last box is filled.
  for (int i = 0; i < kDtmfCodeFieldCount; ++i) shownCodes_[static_cast<std::size_t>(i)] = Code(i)->text();
}

QString DtmfEditor::IntervalText() const { return List(5)->currentText(); }
QString DtmfEditor::OwnIdText() const { return ownId_->text(); }

void DtmfEditor::SetCodeText(int field, const QString& text) { Code(field)->setText(text); }

// Puts the new interval character into codes that end in the own ID. With own ID 456 and B chosen,
// 123A456 becomes 123B456 and A456 becomes B456, while 123A789 stays. Any character but a digit is
// accepted as the old separator, because the previous choice is no longer known here. The kill and
// stun codes lie outside the loop.
void DtmfEditor::IntervalRule() {
  const QString ch = IntervalText();
  const QString own = OwnIdText();
  for (int i = 0; i < kDtmfKillField; ++i) {
    const QString t = Code(i)->text();
    if (t.size() == 7 && AllDigits(t.left(3)) && AllDigits(t.right(3)) && t.right(3) == own && !IsDigit(t[3]))
      Code(i)->setText(t.left(3) + ch + t.right(3));
    else if (t.size() == 4 && AllDigits(t.right(3)) && t.right(3) == own && !IsDigit(t[0]))
      Code(i)->setText(ch + t.right(3));
  }
}

// Fills the typed ID to three digits, then puts it into codes built with the current interval
// character. With interval A and 78 typed, the ID becomes 780, 123A456 becomes 123A780 and A456
// becomes A780. The old ID is not compared: any three digits after the interval character are
// replaced.
void DtmfEditor::OwnIdRule() {
  const QString own = FillId(ownId_->text());
  ownId_->setText(own);
  const QString ch = IntervalText();
  for (int i = 0; i < kDtmfKillField; ++i) {
    const QString t = Code(i)->text();
    if (t.size() == 7 && AllDigits(t.left(3)) && AllDigits(t.right(3)) && t.mid(3, 1) == ch)
      Code(i)->setText(t.left(4) + own);
    else if (t.size() == 4 && AllDigits(t.right(3)) && t.left(1) == ch)
      Code(i)->setText(t.left(1) + own);
  }
}

// Rebuilds the pause list as off, then 5 up to the reset time, and keeps the chosen pause if it is
// still offered. With a reset time of 10 a pause of 8 stays, while 12 falls back to off.
void DtmfEditor::ResetTimeRule() {
  QComboBox* pause = List(12);
  const bool chosen = pause->currentIndex() >= 0;
  const std::int32_t noted = ChosenValue(pause, 0);
  {
    // Clearing and refilling would otherwise emit index changes for entries nobody chose; the
    // selection below is the one that counts.
    const QSignalBlocker block(pause);
    FillOffThen(pause, 0, 5, ChosenValue(List(10), 0), "");
  }
  const int at = chosen ? PositionOfValue(pause, noted) : -1;
  bind_.SetIndex(pause, at >= 0 ? at : 0);
}

// Notes the code box that gained the focus last. The number outlives the loss of focus, so it
// still holds when the user clicks the button for the special code. The event itself is passed on.
bool DtmfEditor::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    for (int i = 0; i < kDtmfCodeFieldCount; ++i)
      if (watched == code_[static_cast<std::size_t>(i)]) curEditId_ = i;
  return RecordEditor::eventFilter(watched, e);
}

void DtmfEditor::OpenSpecial() {
  // Kill and stun codes are not composed from IDs, so the dialog does not open for them.
  if (curEditId_ == kDtmfKillField || curEditId_ == kDtmfStunField) return;
  DtmfSpecialDialog dialog(*this);
  ExecModal(dialog);
}

bool DtmfEditor::StoreRecord() {
  const std::string kill = RTrimNull(Code(kDtmfKillField)->text().toStdString());
  const std::string stun = RTrimNull(Code(kDtmfStunField)->text().toStdString());
  // Equal codes are refused, but two empty ones pass, so both may be left unset.
  if (!kill.empty() && kill == stun) {
    Code(kDtmfKillField)->setFocus();
    MsgBox(GetLangText(3001));
    return false;
  }
  // The fields are stored a moment later, from the timer, which also closes the window.
  okTimer_->start();
  // The result is false on this path too, since StoreNow closes the window itself with accept().
  return false;
}

void DtmfEditor::StoreNow() {
  okTimer_->stop();
  if (!bind_.Untouched(ownId_)) work_.DTMFID.Assign(FromUtf8(FillId(OwnIdText()).toStdString()));
  for (int i = 0; i < kDtmfCodeFieldCount; ++i) {
    // An untouched code keeps its stored length and content, even where the box could not show all
    // of it.
    if (Code(i)->text() == shownCodes_[static_cast<std::size_t>(i)]) continue;
    const std::string text = Code(i)->text().toStdString();
    DTMFCodeEntry& c = CodeOf(work_, i);
    // The length is that of the typed text, so 123A456 is stored with 7.
    c.Length = static_cast<std::int16_t>(text.size());
    c.Code.Assign(DtmfTextToCode(text));
  }
  // Must come before the live record is overwritten, or the codes taken out of use could not be
  // told from the new state.
  const ToneCodesInUse before = ToneCodesInUseNow();
  LiveDtmf() = work_;
  UpdateToneCodeRefsAfter(before);
  accept();
}

// Asks for the other party's ID, starting from 000. The editor is both parent and target, and its
// reference must stay valid while the dialog is open.
DtmfSpecialDialog::DtmfSpecialDialog(DtmfEditor& editor) : QDialog(&editor), editor_(editor) {
  setObjectName("FrmDTMFSpecial");
  setWindowTitle(LangQText(99465));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* kindLabel = new QLabel(OptionText(60064), this);
  kindLabel->setObjectName("Label1");
  kind_ = new QComboBox(this);
  kind_->setObjectName("Combo1_0");
  kind_->addItem("ANI");
  EnterMovesOn(kind_);
  top->addWidget(kindLabel);
  top->addWidget(kind_);
  layout->addLayout(top);

  auto* ok = new QPushButton(this);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CommandCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  auto* frame = new QWidget(this);
  frame->setObjectName("Frame1");
  auto* bottom = new QHBoxLayout(frame);
  auto* otherLabel = new QLabel(OptionText(60076), frame);
  otherLabel->setObjectName("Label2");
  other_ = new QLineEdit("000", frame);
  other_->setObjectName("Text1");
  ApplyTextRules(other_, {admit::kDigits, false, true, true, true, 3});
  other_->installEventFilter(this);
  bottom->addWidget(otherLabel);
  bottom->addWidget(other_);
  layout->addWidget(frame);

  kind_->setCurrentIndex(0);
  frame->setVisible(true);
  Set_Form_Font(this);
  ShowHelpTipForm("FrmDTMFSpecial");
  SetOkCancelCaptions(this);
  connect(ok, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Shows the filled ID as soon as the field is left: 5 becomes 500.
  connect(other_, &QLineEdit::editingFinished, this, [this] { other_->setText(FillId(other_->text())); });
}

// Joins the other ID, the interval character and the own ID: 5, A and 120 give 500A120, the
// seven-character form that IntervalRule and OwnIdRule recognize later. Only the editor's box
// changes here; the record follows when the editor itself is confirmed with OK.
void DtmfSpecialDialog::Accept() {
  const QString code = FillId(other_->text()) + editor_.IntervalText() + editor_.OwnIdText();
  other_->setText(FillId(other_->text()));
  editor_.SetCodeText(editor_.CurDTMFEditID(), code);
  accept();
}

}  // namespace tz
