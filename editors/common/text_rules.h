#pragma once
// The rules of the editors' text boxes: the characters a box admits, what Enter and the
// clipboard keys do, select on focus, and the name boxes' rules.
//
// A filtered box applies its admitted set to text that arrives any way: typed, pasted from
// the context menu, dropped, or committed by an input method. Characters outside the set
// (and outside 7-bit ASCII) are dropped, and a hexadecimal box turns a-f into A-F, so a
// leave rule or a store never meets a character the field cannot hold.
//
// Every box of these rules edits a text the radio holds, and the radio ends a text at its
// first byte 00 or FF: a character whose byte in the data code page is one of them ("я" of
// code page 1251, "ÿ" of 1252) cannot stand inside it. Such a character takes the form the
// radio keeps (RadioTextForm: "Я", "Ÿ", else "?") as it arrives, however it arrives, so the
// box shows at once what the store, a save and the radio will hold.
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <string_view>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMimeData;
class QWidget;

namespace tz {

// The admitted sets the editors use.
namespace admit {
inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kDecimal = "0123456789.";
inline constexpr std::string_view kSigned = "0123456789-";
inline constexpr std::string_view kHex = "0123456789ABCDEFabcdef";
inline constexpr std::string_view kDigitsSpace = "0123456789 ";
// Every printable character but "~" and "\" (the tone names).
inline constexpr std::string_view kNameChars =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}";
}  // namespace admit

struct TextRules {
  // The printable characters the box admits; empty: every character (no filter).
  std::string_view Admit;
  // Hexadecimal digits: a-f become A-F.
  bool UpperHex = false;
  // Ctrl+C, Ctrl+V and Ctrl+X do nothing in the box.
  bool SwallowClipboardKeys = true;
  // Enter moves the focus to the next control and inserts nothing.
  bool EnterMovesOn = true;
  // The whole text is selected when the box gets the focus.
  bool SelectOnFocus = true;
  // Characters, 0 for no limit.
  int MaxLength = 0;
  // Characters that typing and pasting may reach, 0 for no limit. Unlike MaxLength, a text
  // set by code keeps its whole length, and a longer text may still be shortened.
  int TypedMaxLength = 0;
  // Letters a-z become A-Z (however the text arrived); works with or without an admitted set.
  bool UpperCase = false;
  // The field keeps one byte per character: a double-byte character arrives as "?" too
  // (SingleByteForm). Take it from the field's statement (OneBytePerCharacter).
  bool SingleByte = false;
};

// Gives a box its rules (once, when the window is built).
void ApplyTextRules(QLineEdit* box, const TextRules& rules);

// The text with the admitted set and the radio's form applied: what a box with these rules
// keeps of it.
QString AdmittedText(const QString& text, const TextRules& rules);

// The text as a box whose text goes to the radio keeps it: each character whose byte in the
// data code page ends the radio's texts as RadioTextForm gives it (SingleByteForm, a
// double-byte character as "?" too, for `singleByte`); every other character as it is, one
// the data code page lacks included. Each character stands for one, so where `pos` (a place
// in the text) is given it is moved along with any character before it that changed length.
QString RadioFormOf(const QString& text, bool singleByte, int* pos = nullptr);

// A name box: typed keys of `swallowed` are dropped (nothing else is filtered, so a pasted
// double-byte name arrives whole, in the radio's form); after every change the text, trimmed
// of blanks, is cut to `maxBytes` bytes of the data code page (whole characters only) when it
// is longer; then `changed` runs. Enter does nothing when `enterMovesOn` is false.
void ApplyNameRules(QLineEdit* box, int maxBytes, std::string_view swallowed, bool enterMovesOn,
                    std::function<void()> changed, bool singleByte = false);

// The radio's form of what arrives, for a box that takes no other of these rules (a grid's
// cell editor with key handling of its own).
void KeepRadioForm(QLineEdit* box, bool singleByte);

// A box of several lines whose text goes to the radio: what is typed, pasted, dropped or
// committed by an input method arrives in the radio's form, as one edit the user can undo.
class RadioTextEdit : public QPlainTextEdit {
 public:
  explicit RadioTextEdit(bool singleByte, QWidget* parent = nullptr) : QPlainTextEdit(parent), singleByte_(singleByte) {}
  // Shows a text in the radio's form, as a one-line box shows every text it is given.
  void SetText(const QString& text) { setPlainText(RadioFormOf(text, singleByte_)); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  // Both a paste and a drop insert through here.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool singleByte_;
};

// The context menu of a box whose rules swallow the clipboard keys (made for the caller to
// show and free): the box's own, with no shortcut shown beside Cut, Copy and Paste, since those
// keys do nothing there; the items themselves work.
QMenu* TextBoxMenu(QLineEdit* box);

// Enter in a control other than a text box (a choice list) moves the focus to the next
// control as Tab does and does nothing else.
void EnterMovesOn(QWidget* control);

// Selects the whole text of a box once it has the focus (after the click that gave it).
void SelectAllOnFocus(QLineEdit* box);

}  // namespace tz
