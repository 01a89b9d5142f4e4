#pragma once
// The ways a text reaches a box of a window, driven as a user drives them: typed key by key on a
// keyboard of the session's language, pasted, dropped from another program, committed by an
// input method.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

namespace tz::test {
// Named: the test files of a unity batch share one translation unit.
namespace text_ways {

enum class Way { Typed, Pasted, Dropped, Composed };
inline constexpr Way kWays[] = {Way::Typed, Way::Pasted, Way::Dropped, Way::Composed};
inline const char* WayName(Way w) {
  switch (w) {
    case Way::Typed: return "typed";
    case Way::Pasted: return "pasted";
    case Way::Dropped: return "dropped";
    default: return "composed";
  }
}

// A one-line or a multi-line box.
struct Box {
  QLineEdit* line = nullptr;
  QPlainTextEdit* lines = nullptr;

  static Box Of(QWidget* w) { return {qobject_cast<QLineEdit*>(w), qobject_cast<QPlainTextEdit*>(w)}; }
  QWidget* Widget() const { return line ? static_cast<QWidget*>(line) : lines; }
  QString Text() const { return line ? line->text() : lines->toPlainText(); }
  int Cursor() const { return line ? line->cursorPosition() : lines->textCursor().position(); }
  void Clear() const {
    if (line) line->clear();
    else lines->clear();
  }
  void ToEnd() const {
    Widget()->setFocus();
    if (line) line->end(false);
    else lines->moveCursor(QTextCursor::End);
  }
  void Paste() const {
    if (line) line->paste();
    else lines->paste();
  }
  // A text dragged from another program onto the end of the box.
  void Drop(const QString& text) const {
    QWidget* target = line ? static_cast<QWidget*>(line) : lines->viewport();
    QMimeData mime;
    mime.setText(text);
    const QPoint at(target->width() - 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
};

// A key of a keyboard of the session's language: the key event carries the character.
inline void Press(QWidget* w, QChar c) {
  QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Puts `text` into the box the way given, where its cursor stands; the box keeps the focus.
// `afterKey` runs after each key of a typed text.
template <class AfterKey>
void PutIn(const Box& box, const QString& text, Way way, AfterKey afterKey) {
  box.Widget()->setFocus();
  switch (way) {
    case Way::Typed:
      for (qsizetype i = 0; i < text.size(); ++i) {
        Press(box.Widget(), text[i]);
        afterKey(i);
      }
      break;
    case Way::Pasted:
      QApplication::clipboard()->setText(text);
      box.Paste();
      break;
    case Way::Dropped:
      box.Drop(text);
      break;
    case Way::Composed: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(box.Widget(), &commit);
      break;
    }
  }
}
inline void PutIn(const Box& box, const QString& text, Way way) {
  PutIn(box, text, way, [](qsizetype) {});
}

}  // namespace text_ways
}  // namespace tz::test
