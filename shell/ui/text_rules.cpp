#include "shell/ui/text_rules.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QValidator>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/lang.h"
#include "core/radio_text.h"
#include "platform/codepage.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// The message that a box did not take characters the data code page lacks.
constexpr std::int32_t kRefusedCharactersKey = 99730;
// The characters a box's message is to name, while it is on its way.
constexpr const char* kRefusedProperty = "tzRefusedCharacters";

bool Admitted(QChar c, const TextRules& rules) {
  if (rules.Admit.empty()) return true;
  const char16_t u = c.unicode();
  if (u > 127) return false;
  if (u < 32) return true;  // control characters never reach the text, but pass as keys do
  return rules.Admit.find(static_cast<char>(u)) != std::string_view::npos;
}

// Whether the user may give a character in a box whose rules refuse some (a character the
// window shows from the data stays).
bool GivenByUser(QChar c, const TextRules& rules) {
  const char16_t u = c.unicode();
  if (rules.AsciiOnly && u > 127) return false;
  return u >= 128 || u < 32 || rules.Refuse.find(static_cast<char>(u)) == std::string_view::npos;
}

constexpr char16_t kNoCharacter = 0xFFFD;  // what ToUtf8 gives for a byte the page reads as nothing

// What one character (one code point) becomes in the data.
enum class Fate : std::uint8_t { Kept, Form, Lacking };

// The fate of one character and, for Form, the form it takes.
Fate FateOf(QStringView character, bool singleByte, QString& form) {
  if (character.size() == 1 && character[0].unicode() == kNoCharacter) {
    form = QStringLiteral("?");
    return Fate::Form;
  }
  const std::optional<CpText> bytes = FromUtf8Exact(character.toUtf8().toStdString());
  if (!bytes) return Fate::Lacking;
  const CpText kept = singleByte ? SingleByteForm(*bytes) : RadioTextForm(*bytes);
  if (kept == *bytes) return Fate::Kept;
  form = QString::fromStdString(ToUtf8(kept));
  return Fate::Form;
}

// Whether every character of the text is kept as it is (nearly every text, and every text of
// a box whose admitted set is 7-bit): a walk, and one conversion when it holds more than ASCII.
bool KeptAsItIs(const QString& text, bool singleByte) {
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

// Adds the characters of `more` that `all` does not hold yet.
void AddDistinct(QString& all, const QString& more) {
  for (qsizetype i = 0; i < more.size();) {
    const qsizetype n = more[i].isHighSurrogate() && i + 1 < more.size() ? 2 : 1;
    const QStringView character = QStringView(more).mid(i, n);
    if (!all.contains(character)) all += character;
    i += n;
  }
}

// The characters of a text, each in quotes, apart.
QString Quoted(const QString& characters) {
  QStringList each;
  for (qsizetype i = 0; i < characters.size();) {
    const qsizetype n = characters[i].isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
    each << QStringLiteral("\"") + characters.mid(i, n) + QStringLiteral("\"");
    i += n;
  }
  return each.join(QStringLiteral(" "));
}

// The caption a label shows, as words: its accelerator mark and a closing colon taken off.
QString CaptionWords(QString text) {
  static const QRegularExpression accelerator(QStringLiteral("[(\uFF08]&[^)\uFF09][)\uFF09]"));
  text.remove(accelerator);
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

// A label with a caption (a hidden one names a box hidden with it).
const QLabel* CaptionLabel(const QLayoutItem* item) {
  const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
  return label && !label->text().trimmed().isEmpty() ? label : nullptr;
}

// The label before the item `index` of `layout` in its row: the nearest cell to its left in a
// grid, the label of a form row, the item before it in a row of items.
const QLabel* LabelBefore(QLayout* layout, int index) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    for (int c = column - 1; c >= 0; --c)
      if (const QLabel* label = CaptionLabel(grid->itemAtPosition(row, c))) return label;
    return nullptr;
  }
  if (auto* form = qobject_cast<QFormLayout*>(layout))
    return qobject_cast<const QLabel*>(form->labelForField(layout->itemAt(index)->widget()));
  if (auto* row = qobject_cast<QBoxLayout*>(layout);
      row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft)) {
    for (int i = index - 1; i >= 0; --i)
      if (const QLabel* label = CaptionLabel(row->itemAt(i))) return label;
  }
  return nullptr;
}

// Where `box` stands in `layout` or a layout inside it: the label before it in its row, or in
// the row of the layout that holds its own. `found` tells whether it stands there at all.
const QLabel* LabelInLayout(QLayout* layout, const QWidget* box, bool& found) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == box) {
      found = true;
      return LabelBefore(layout, i);
    }
    if (QLayout* inner = item->layout()) {
      if (const QLabel* label = LabelInLayout(inner, box, found)) return label;
      if (found) return LabelBefore(layout, i);
    }
  }
  return nullptr;
}

// The grid whose cells `w` edits: the grid whose viewport holds it, or a grid it is laid over.
const QAbstractItemView* GridEdited(const QWidget* w) {
  const QWidget* holder = w->parentWidget();
  if (!holder) return nullptr;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(holder->parentWidget()); view && view->viewport() == holder)
    return view;
  for (const QAbstractItemView* view : holder->findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly))
    if (view->geometry().intersects(w->geometry())) return view;
  return nullptr;
}

// The caption of the column of the cell a grid's cell editor edits, when the box is one (or
// stands in a frame that is): its header, or the grid's first row where the header is hidden.
QString CellColumn(const QWidget* box) {
  for (const QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
    const QAbstractItemView* view = GridEdited(w);
    if (!view || !view->model()) continue;
    const QPoint center = view->viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center()));
    const QModelIndex cell = view->indexAt(center);
    const int column = cell.isValid() ? cell.column() : view->currentIndex().column();
    if (column < 0) return {};
    const auto* table = qobject_cast<const QTableView*>(view);
    if (table && table->horizontalHeader()->isHidden())
      return view->model()->index(0, column).data(Qt::DisplayRole).toString();
    return view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  return {};
}

// Applies the forms, the admitted set and the box's refusals to every change of the text,
// however it arrived, and tells the user of the characters the data code page lacks that the
// user gave.
class AdmitValidator : public QValidator {
 public:
  AdmitValidator(const TextRules& rules, QLineEdit* box) : QValidator(box), rules_(rules), box_(box) {
    // The text before an edit: the box holds the edited text while it is validated.
    if (box_) {
      before_ = box_->text();
      // An edit of the user's is told after it is validated (a text set from code is not an
      // edit); the text then stands for the next edit.
      connect(box_, &QLineEdit::textEdited, this, [this] {
        if (!refused_.isEmpty()) NoteRefusedCharacters(box_, refused_);
        refused_.clear();
      });
      connect(box_, &QLineEdit::textChanged, this, [this](const QString& t) {
        before_ = t;
        refused_.clear();
      });
    }
  }
  // Sets a text the data hold: the characters the box refuses from the user stay.
  void Show(const QString& text) {
    showing_ = true;
    box_->setText(text);
    showing_ = false;
  }

  State validate(QString& input, int& pos) const override {
    // First the box's refusals, of the characters as the user gave them (a 7-bit rule
    // refuses "é", which a form would make "?"): only of what the edit brought, the text
    // between what it left at either end of the text before. A text shown from the data
    // brings nothing they apply to.
    if (!showing_ && (rules_.AsciiOnly || !rules_.Refuse.empty())) {
      const qsizetype shorter = std::min(before_.size(), input.size());
      qsizetype from = 0;
      while (from < shorter && before_[from] == input[from]) ++from;
      qsizetype tail = 0;
      while (tail < shorter - from && before_[before_.size() - 1 - tail] == input[input.size() - 1 - tail]) ++tail;
      const qsizetype to = input.size() - tail;
      QString given;
      given.reserve(input.size());
      int givenPos = pos;
      for (qsizetype i = 0; i < input.size(); ++i) {
        if (i < from || i >= to || GivenByUser(input[i], rules_)) given += input[i];
        else if (i < pos) --givenPos;
      }
      input = given;
      pos = givenPos;
    }
    // Then the forms: a character they turn into "?" meets the admitted set as "?". The
    // characters the data code page lacks are told where the box takes free text; an
    // admitted set refuses them without a word, as it refuses every key outside its set.
    QString lacking;
    input = KeptForm(input, rules_.SingleByte, &pos, &lacking);
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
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
    if (rules_.TypedMaxLength > 0 && input.size() > rules_.TypedMaxLength && input.size() > before_.size())
      return Invalid;
    if (box_ && !lacking.isEmpty() && rules_.Admit.empty()) AddDistinct(refused_, lacking);
    return Acceptable;
  }

 private:
  TextRules rules_;
  QLineEdit* box_;
  QString before_;
  bool showing_ = false;
  // The characters the last validation of an edit did not take, for the message once the
  // edit is done.
  mutable QString refused_;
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
  KeyFilter(QLineEdit* box, bool swallowClipboard, bool enterMovesOn, bool selectOnFocus)
      : QObject(box),
        box_(box),
        swallowClipboard_(swallowClipboard),
        enterMovesOn_(enterMovesOn),
        selectOnFocus_(selectOnFocus) {}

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

QString KeptForm(const QString& text, bool singleByte, int* pos, QString* refused) {
  if (KeptAsItIs(text, singleByte)) return text;
  QString out;
  out.reserve(text.size());
  const int at = pos ? *pos : 0;
  int moved = 0;
  QString form;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QStringView character = QStringView(text).mid(i, n);
    switch (FateOf(character, singleByte, form)) {
      case Fate::Kept:
        out += character;
        break;
      case Fate::Form:
        out += form;
        if (i < at) moved += static_cast<int>(form.size() - n);
        break;
      case Fate::Lacking:
        if (refused) AddDistinct(*refused, character.toString());
        if (i < at) moved -= static_cast<int>(std::min<qsizetype>(n, at - i));
        break;
    }
    i += n;
  }
  if (pos) *pos = std::max(0, at + moved);
  return out;
}

void FilterText(QLineEdit* box, const TextRules& rules) { box->setValidator(new AdmitValidator(rules, box)); }

void KeepRadioForm(QLineEdit* box, bool singleByte) {
  TextRules rules;
  rules.SingleByte = singleByte;
  FilterText(box, rules);
}

void ShowDataText(QLineEdit* box, const QString& text) {
  // A box of other rules (or none) shows the text as its own rules take it.
  if (auto* rules = dynamic_cast<AdmitValidator*>(const_cast<QValidator*>(box->validator()))) rules->Show(text);
  else box->setText(text);
}

QString BoxCaption(const QWidget* box) {
  const QWidget* window = box->window();
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy() == box && !label->text().trimmed().isEmpty()) return CaptionWords(label->text());
  if (const QString column = CellColumn(box); !column.trimmed().isEmpty()) return CaptionWords(column);
  for (const QWidget* in = box; in && in != window; in = in->parentWidget()) {
    const QWidget* holder = in->parentWidget();
    if (!holder) break;
    if (QLayout* layout = holder->layout()) {
      bool found = false;
      if (const QLabel* label = LabelInLayout(layout, in, found)) return CaptionWords(label->text());
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(holder); frame && !frame->title().trimmed().isEmpty())
      return CaptionWords(frame->title());
  }
  return {};
}

QString RefusedCharactersText(const QWidget* box, const QString& characters) {
  const QString window = box->window()->windowTitle();
  QString caption = BoxCaption(box);
  if (caption.isEmpty()) caption = window;
  return QString::fromStdString(GetLangTextWith(kRefusedCharactersKey,
                                                {window.toStdString(), caption.toStdString(),
                                                 std::to_string(DataCodePage()), Quoted(characters).toStdString()}));
}

void NoteRefusedCharacters(QWidget* box, const QString& characters) {
  if (characters.isEmpty()) return;
  QString pending = box->property(kRefusedProperty).toString();
  const bool told = !pending.isEmpty();  // a message is on its way: these join it
  AddDistinct(pending, characters);
  box->setProperty(kRefusedProperty, pending);
  if (told) return;
  // After the event: a message box must not run inside a key, a drop or an input method's
  // event of the box.
  QTimer::singleShot(0, box, [box] {
    const QString all = box->property(kRefusedProperty).toString();
    box->setProperty(kRefusedProperty, QVariant());
    if (!all.isEmpty()) MsgBox(RefusedCharactersText(box, all).toStdString());
  });
}

QString RadioTextEdit::Arriving(const QString& text) {
  QString refused;
  const QString form = KeptForm(text, singleByte_, nullptr, &refused);
  NoteRefusedCharacters(this, refused);
  return form;
}

void RadioTextEdit::keyPressEvent(QKeyEvent* e) {
  const QString form = Arriving(e->text());
  if (form == e->text()) {
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  if (form.isEmpty()) {
    // The key's one character was refused: nothing arrives, nothing else happens.
    e->accept();
    return;
  }
  QKeyEvent key(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
                form, e->isAutoRepeat(), static_cast<quint16>(e->count()));
  QPlainTextEdit::keyPressEvent(&key);
  e->setAccepted(key.isAccepted());
}

void RadioTextEdit::inputMethodEvent(QInputMethodEvent* e) {
  const QString form = Arriving(e->commitString());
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
  const QString form = Arriving(text);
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
  // Every box has the validator: the kept form applies to every box of these rules.
  FilterText(box, rules);
  box->installEventFilter(new KeyFilter(box, rules.SwallowClipboardKeys, rules.EnterMovesOn, rules.SelectOnFocus));
}

void ApplyNameRules(QLineEdit* box, int maxBytes, const NameRules& rules, std::function<void()> changed,
                    bool singleByte) {
  box->setMaxLength(maxBytes);
  TextRules filter;
  filter.SingleByte = singleByte;
  filter.Refuse = rules.Refuse;
  filter.AsciiOnly = rules.AsciiOnly;
  FilterText(box, filter);
  box->installEventFilter(new KeyFilter(box, false, rules.EnterMovesOn, true));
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
