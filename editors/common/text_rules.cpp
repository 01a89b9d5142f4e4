#include "editors/common/text_rules.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QValidator>
#include <memory>
#include <optional>

#include "core/radio_text.h"
#include "platform/codepage.h"

namespace tz {

namespace {

bool Admitted(QChar c, const TextRules& rules) {
  if (rules.Admit.empty()) return true;
  const char16_t u = c.unicode();
  if (u > 127) return false;
  if (u < 32) return true;  // control characters never reach the text, but pass as keys do
  return rules.Admit.find(static_cast<char>(u)) != std::string_view::npos;
}

// The radio's form of one character (one code point), or nothing when it keeps it as it is.
std::optional<QString> FormOfCharacter(QStringView character, bool singleByte) {
  const std::optional<CpText> bytes = FromUtf8Exact(character.toUtf8().toStdString());
  // A character the page lacks is left to the store's conversion, as it always was.
  if (!bytes) return std::nullopt;
  const CpText form = singleByte ? SingleByteForm(*bytes) : RadioTextForm(*bytes);
  if (form == *bytes) return std::nullopt;
  return QString::fromStdString(ToUtf8(form));
}

// Whether every character of the text keeps its form (nearly every text, and every text of
// a box whose admitted set is 7-bit): a walk, and one conversion when it holds more than ASCII.
bool KeepsItsForm(const QString& text, bool singleByte) {
  bool ascii = true;
  for (const QChar c : text)
    if (c.unicode() == 0 || c.unicode() > 127) {
      ascii = false;
      break;
    }
  if (ascii) return true;
  const std::optional<CpText> bytes = FromUtf8Exact(text.toStdString());
  if (!bytes) return false;  // asked a character at a time
  return (singleByte ? SingleByteForm(*bytes) : RadioTextForm(*bytes)) == *bytes;
}

// Applies the radio's form and the admitted set to every change of the text, however it
// arrived.
class AdmitValidator : public QValidator {
 public:
  AdmitValidator(const TextRules& rules, QLineEdit* box) : QValidator(box), rules_(rules), box_(box) {
    // The length before an edit: the box holds the edited text while it is validated.
    if (box_) {
      before_ = box_->text().size();
      connect(box_, &QLineEdit::textChanged, this, [this](const QString& t) { before_ = t.size(); });
    }
  }
  State validate(QString& input, int& pos) const override {
    // The form first: a character it turns into "?" meets the admitted set as "?".
    input = RadioFormOf(input, rules_.SingleByte, &pos);
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
      if (Admitted(input[i], rules_)) {
        const char16_t u = input[i].unicode();
        const bool lower = u >= 'a' && u <= 'z';
        kept += (rules_.UpperHex || (rules_.UpperCase && lower)) && u < 128 ? input[i].toUpper() : input[i];
      } else if (i < pos) {
        --newPos;
      }
    }
    input = kept;
    pos = std::max(0, std::min(newPos, static_cast<int>(input.size())));
    // An edit that would grow the text beyond the typing limit is refused as a whole.
    if (rules_.TypedMaxLength > 0 && input.size() > rules_.TypedMaxLength && input.size() > before_) return Invalid;
    return Acceptable;
  }

 private:
  TextRules rules_;
  QLineEdit* box_;
  qsizetype before_ = 0;
};

bool IsEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

bool IsClipboardKey(QKeyEvent* k) {
  if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
  if (!(k->modifiers() & Qt::ControlModifier)) return false;
  return k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X;
}

// Moves the focus on as the Tab key does.
void SendTab(QWidget* from) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(from, &tab);
}

class KeyFilter : public QObject {
 public:
  KeyFilter(QLineEdit* box, bool swallowClipboard, bool enterMovesOn, bool selectOnFocus, QString swallowed)
      : QObject(box),
        box_(box),
        swallowClipboard_(swallowClipboard),
        enterMovesOn_(enterMovesOn),
        selectOnFocus_(selectOnFocus),
        swallowed_(std::move(swallowed)) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // The swallowed clipboard keys must not fall through to a window shortcut either.
      auto* k = static_cast<QKeyEvent*>(e);
      if (swallowClipboard_ && IsClipboardKey(k)) {
        e->accept();
        return true;
      }
    } else if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (swallowClipboard_ && IsClipboardKey(k)) return true;
      if (IsEnter(k)) {
        // Enter never reaches the window's default button from a text box.
        if (enterMovesOn_) SendTab(box_);
        return true;
      }
      if (!swallowed_.isEmpty() && !k->text().isEmpty()) {
        for (QChar c : k->text())
          if (swallowed_.contains(c)) return true;
      }
    } else if (e->type() == QEvent::FocusIn && selectOnFocus_) {
      SelectAllOnFocus(box_);
    } else if (e->type() == QEvent::ContextMenu && swallowClipboard_) {
      const std::unique_ptr<QMenu> menu(TextBoxMenu(box_));
      menu->exec(static_cast<QContextMenuEvent*>(e)->globalPos());
      return true;
    }
    return false;
  }

 private:
  QLineEdit* box_;
  bool swallowClipboard_;
  bool enterMovesOn_;
  bool selectOnFocus_;
  QString swallowed_;
};

class EnterFilter : public QObject {
 public:
  explicit EnterFilter(QWidget* control) : QObject(control), control_(control) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != control_ || e->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(e))) return false;
    SendTab(control_);
    return true;
  }

 private:
  QWidget* control_;
};

}  // namespace

QMenu* TextBoxMenu(QLineEdit* box) {
  QMenu* menu = box->createStandardContextMenu();
  // Qt writes a shortcut after a tab in the item's text; the clipboard items of a box that
  // swallows those keys show none, since the keys do nothing there.
  for (QAction* a : menu->actions()) {
    const QString shown = a->text().section('\t', 1);
    for (const auto key : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste})
      if (!shown.isEmpty() && shown == QKeySequence(key).toString(QKeySequence::NativeText))
        a->setText(a->text().section('\t', 0, 0));
  }
  return menu;
}

void EnterMovesOn(QWidget* control) { control->installEventFilter(new EnterFilter(control)); }

QString AdmittedText(const QString& text, const TextRules& rules) {
  QString s = text;
  int pos = 0;
  TextRules filter = rules;
  filter.TypedMaxLength = 0;
  AdmitValidator(filter, nullptr).validate(s, pos);
  return s;
}

QString RadioFormOf(const QString& text, bool singleByte, int* pos) {
  if (KeepsItsForm(text, singleByte)) return text;
  QString out;
  out.reserve(text.size());
  const int at = pos ? *pos : 0;
  int moved = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QStringView character = QStringView(text).mid(i, n);
    if (const std::optional<QString> form = FormOfCharacter(character, singleByte)) {
      out += *form;
      if (i < at) moved += static_cast<int>(form->size() - n);
    } else {
      out += character;
    }
    i += n;
  }
  if (pos) *pos = std::max(0, at + moved);
  return out;
}

void KeepRadioForm(QLineEdit* box, bool singleByte) {
  TextRules rules;
  rules.SingleByte = singleByte;
  box->setValidator(new AdmitValidator(rules, box));
}

void RadioTextEdit::keyPressEvent(QKeyEvent* e) {
  const QString form = RadioFormOf(e->text(), singleByte_);
  if (form == e->text()) {
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  QKeyEvent key(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
                form, e->isAutoRepeat(), static_cast<quint16>(e->count()));
  QPlainTextEdit::keyPressEvent(&key);
  e->setAccepted(key.isAccepted());
}

void RadioTextEdit::inputMethodEvent(QInputMethodEvent* e) {
  const QString form = RadioFormOf(e->commitString(), singleByte_);
  if (form == e->commitString()) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent commit(e->preeditString(), e->attributes());
  commit.setCommitString(form, e->replacementStart(), e->replacementLength());
  QPlainTextEdit::inputMethodEvent(&commit);
  e->setAccepted(commit.isAccepted());
}

void RadioTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const QString text = source->text();
  const QString form = RadioFormOf(text, singleByte_);
  if (form == text) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData plain;
  plain.setText(form);
  QPlainTextEdit::insertFromMimeData(&plain);
}

void ApplyTextRules(QLineEdit* box, const TextRules& rules) {
  if (rules.MaxLength > 0) box->setMaxLength(rules.MaxLength);
  // Every box has the validator: the radio's form applies to every box of these rules.
  box->setValidator(new AdmitValidator(rules, box));
  box->installEventFilter(
      new KeyFilter(box, rules.SwallowClipboardKeys, rules.EnterMovesOn, rules.SelectOnFocus, QString()));
}

void ApplyNameRules(QLineEdit* box, int maxBytes, std::string_view swallowed, bool enterMovesOn,
                    std::function<void()> changed, bool singleByte) {
  box->setMaxLength(maxBytes);
  KeepRadioForm(box, singleByte);
  box->installEventFilter(new KeyFilter(box, false, enterMovesOn, true,
                                        QString::fromUtf8(swallowed.data(), static_cast<int>(swallowed.size()))));
  QObject::connect(box, &QLineEdit::textChanged, box, [box, maxBytes, changed = std::move(changed)] {
    const std::string trimmed = box->text().trimmed().toStdString();
    if (IsTooLong(trimmed, static_cast<std::int16_t>(maxBytes))) {
      // Setting the cut text runs this handler again, which then finds it short enough.
      box->setText(QString::fromStdString(CutToBytes(trimmed, static_cast<std::int16_t>(maxBytes))));
      return;
    }
    if (changed) changed();
  });
}

void SelectAllOnFocus(QLineEdit* box) {
  // A click that gives the focus places the cursor after the focus event: select after it.
  QTimer::singleShot(0, box, [box] {
    if (box->hasFocus()) box->selectAll();
  });
  box->selectAll();
}

}  // namespace tz
