#pragma once
// The rules of the editors' text boxes: the characters a box admits, what Enter and the
// clipboard keys do, select on focus, and the name boxes' rules.
//
// A filtered box applies its admitted set to text that arrives any way: typed, pasted from
// the context menu, dropped, or committed by an input method. Characters outside the set
// (and outside 7-bit ASCII) are dropped, and a hexadecimal box turns a-f into A-F, so a
// leave rule or a store never meets a character the field cannot hold.
#include <QString>
#include <functional>
#include <string_view>

class QLineEdit;
class QMenu;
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
};

// Gives a box its rules (once, when the window is built).
void ApplyTextRules(QLineEdit* box, const TextRules& rules);

// The text with the admitted set applied: what a box with these rules keeps of it.
QString AdmittedText(const QString& text, const TextRules& rules);

// A name box: typed keys of `swallowed` are dropped (nothing else is filtered, so a pasted
// double-byte name arrives whole); after every change the text, trimmed of blanks, is cut
// to `maxBytes` bytes of the data code page (whole characters only) when it is longer; then
// `changed` runs. Enter does nothing when `enterMovesOn` is false.
void ApplyNameRules(QLineEdit* box, int maxBytes, std::string_view swallowed, bool enterMovesOn,
                    std::function<void()> changed);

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
