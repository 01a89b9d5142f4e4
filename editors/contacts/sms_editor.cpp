/*
 * Edits one ready-made message text in a box of several lines. The box holds line breaks as LF and
 * the record holds them as CR LF; BoxText and SetBoxText convert between the two. ShowRecord loads
 * the live record into the shared EditSms copy, LengthRule cuts the text at each change, and
 * StoreRecord fills the copy from the box and then puts it into the live list as a whole.
 */
#include "editors/contacts/sms_editor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/radio_text.h"
#include "editors/common/record_binder.h"
#include "platform/codepage.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr std::int16_t kSmsBytes = 100;

// The search goes on behind the inserted text. Otherwise turning LF into CR LF would find the LF
// it has just put in and never end. The text searched for must not be empty.
std::string Replace(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Strips spaces only; line breaks and tabs at the ends stay. A text of nothing but spaces gives an
// empty string.
std::string Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

SmsEditor::SmsEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::PrefabSms, .Name = "Frm_X_SMS", .TitleKey = 20903, .HelpNode = "FrmPrefabricatedSMS"}, parent) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(content);
  label->setObjectName("Label1_1");
  label->setProperty(kTagProperty, QString::number(20911));
  // What the user puts in takes the radio's form before the length rule measures it.
  text_ = new RadioTextEdit(OneBytePerCharacter<SMSData>("Context"), content);
  text_->setObjectName("Text1_1");
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setTabChangesFocus(true);
  row->addWidget(label, 0, Qt::AlignTop);
  row->addWidget(text_);
  outer->addLayout(row);
  text_->installEventFilter(this);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] { LengthRule(); });
}

// Each line break counts as two bytes in the result: three lines with 60 ASCII characters in all
// measure 64 bytes.
std::string SmsEditor::BoxText() const { return Replace(text_->toPlainText().toStdString(), "\n", "\r\n"); }

// CR LF pairs go first and lone CRs after them. The other way round, each pair would become two
// line breaks.
void SmsEditor::SetBoxText(const std::string& crlfText) {
  text_->SetText(QString::fromStdString(Replace(Replace(crlfText, "\r\n", "\n"), "\r", "\n")));
}

// Measures the text in its stored form, with CR LF breaks but without the spaces at its ends. When
// it is too long, the box gets the trimmed and cut text.
void SmsEditor::LengthRule() {
  const std::string t = Trimmed(BoxText());
  if (!IsTooLong(t, kSmsBytes)) return;
  // Setting the cut text runs this rule again, which then finds it short enough.
  SetBoxText(CutToBytes(t, kSmsBytes));
  text_->moveCursor(QTextCursor::End);
}

void SmsEditor::ShowRecord() {
  SMSData& sms = EditCopies().EditSms;
  sms = std::as_const(Live()).PreSMS.at(static_cast<std::size_t>(RecordIndex()));
  // A line remembered from the record shown before must not move the caret in this one.
  enterLine_ = -1;
  SetBoxText(sms.Valid >= 1 ? ToUtf8(sms.Context.View()) : std::string());
}

bool SmsEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == text_) {
    if (e->type() == QEvent::KeyRelease) {
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        enterLine_ = text_->textCursor().blockNumber();
        update();
        text_->setFocus();
      }
    } else if (e->type() == QEvent::FocusIn && enterLine_ >= 0) {
      // The caret goes to the start of the line after the one where Enter was released.
      const QTextBlock next = text_->document()->findBlockByNumber(enterLine_ + 1);
      // With no line below the remembered one, the caret stays where it is.
      if (next.isValid()) {
        QTextCursor c = text_->textCursor();
        c.setPosition(next.position());
        text_->setTextCursor(c);
      }
    }
  }
  return RecordEditor::eventFilter(watched, e);
}

bool SmsEditor::StoreRecord() {
  const auto was = std::as_const(Live().PreSMS).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  SMSData& sms = EditCopies().EditSms;
  const std::string t = RTrimNull(BoxText());
  // The breaks are taken out for this test only, so that spaces spread over several lines count as
  // empty. What is stored is t, with its breaks and leading spaces.
  if (!Trimmed(Replace(t, "\r\n", "")).empty()) {
    sms.Code = 0;
    sms.Context.AssignEnded(FromUtf8(t));
    sms.Readed = 0;
    sms.Attr = 0;
    sms.Valid = 1;
  } else {
    sms.Valid = 0;
  }
  const RecordBefore before = BeforeChange(ListKind::PrefabSms, RecordIndex());
  Live().PreSMS.at(static_cast<std::size_t>(RecordIndex())) = sms;
  AfterListChange(CurRow(), before, !FieldsEqual(was, std::as_const(Live().PreSMS).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
