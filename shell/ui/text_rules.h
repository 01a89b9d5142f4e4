#pragma once
// The rules of the text boxes of every window, the editors' and the shell's dialogs': the
// characters a box admits, what Enter and the clipboard keys do, select on focus, and the name
// boxes' rules.
//
// A filtered box applies its admitted set to text that arrives any way: typed, pasted from
// the context menu, dropped, or committed by an input method. Characters outside the set
// (and outside 7-bit ASCII) are dropped, and a hexadecimal box turns a-f into A-F, so a
// leave rule or a store never meets a character the field cannot hold. A box whose rule
// refuses some characters of a free text (the channel name's "|", the roaming channel name's
// characters beyond 7-bit ASCII) refuses them however they arrive, as its key rule always did;
// a text the window shows from the data keeps them.
//
// Every box of these rules edits a text the data keep in the data code page, and the radio
// ends a text at its first byte 00 or FF. What arrives, however it arrives, is shown at once
// as the store, a save and the radio will hold it (KeptForm):
// - a character whose byte in the data code page is 00 or FF ("я" of code page 1251, "ÿ" of
//   1252) takes the form the radio keeps (RadioTextForm: "Я", "Ÿ", else "?");
// - a character the data code page lacks is refused, as the list import refuses a text that
//   holds one: the box does not take it, and a message names the window, the box and the
//   characters (RefusedCharactersText), so nothing is lost unsaid.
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
  // Printable characters the box never takes from the user, however they arrive (a text the
  // window shows from the data keeps them).
  std::string_view Refuse = {};
  // The user gives 7-bit characters only, however they arrive (a text the window shows from
  // the data keeps its others).
  bool AsciiOnly = false;
};

// The rules of a name box beyond the data code page and the radio's form.
struct NameRules {
  // Characters the name never takes from the user (see TextRules::Refuse).
  std::string_view Refuse = {};
  // The user gives the name in 7-bit characters only (see TextRules::AsciiOnly).
  bool AsciiOnly = false;
  // Enter moves the focus to the next control; else it does nothing.
  bool EnterMovesOn = false;
};

// Gives a box its rules (once, when the window is built).
void ApplyTextRules(QLineEdit* box, const TextRules& rules);
// Gives a box the characters its rules take (the admitted set, the data code page, the radio's
// form), however they arrive, and none of the rules on keys and focus: for a box with key
// handling of its own (a grid's cell editor, a search box, a settings field).
void FilterText(QLineEdit* box, const TextRules& rules);

// Shows a text the data hold in a box of these rules: the forms apply to it, the characters
// its rule refuses from the user (TextRules::Refuse, AsciiOnly) stay.
void ShowDataText(QLineEdit* box, const QString& text);

// The text with the admitted set and the forms applied: what a box with these rules keeps of
// it.
QString AdmittedText(const QString& text, const TextRules& rules);

// The text as a box whose text goes to the data and the radio keeps it: each character whose
// byte in the data code page ends the radio's texts as RadioTextForm gives it (SingleByteForm,
// a double-byte character as "?" too, for `singleByte`); the sign of a byte the code page
// reads as no character (U+FFFD, as a text the data hold may show one) as "?", what the store
// makes of it; each character the data code page lacks left out and, where `refused` is
// given, added to it; every other character as it is. Where `pos` (a place in the text) is
// given it is moved along with the characters before it.
QString KeptForm(const QString& text, bool singleByte, int* pos = nullptr, QString* refused = nullptr);

// A name box: after every change the text, trimmed of blanks, is cut to `maxBytes` bytes of the
// data code page (whole characters only) when it is longer; then `changed` runs. What arrives
// takes the kept form (a pasted double-byte name arrives whole where the page holds it) and
// the name's own refusals.
void ApplyNameRules(QLineEdit* box, int maxBytes, const NameRules& rules, std::function<void()> changed,
                    bool singleByte = false);

// The kept form of what arrives, for a box that takes no other of these rules (a grid's cell
// editor with key handling of its own).
void KeepRadioForm(QLineEdit* box, bool singleByte);

// The message that a box did not take `characters`, which the data code page lacks: it names
// the box's window, the box by its caption and the characters.
QString RefusedCharactersText(const QWidget* box, const QString& characters);
// Tells the user, once the event that brought them is over, that a box did not take
// `characters`; refusals that come before the message shows join it.
void NoteRefusedCharacters(QWidget* box, const QString& characters);
// The caption the user sees for a box: the label that names it (its buddy, or the label
// before it in its row), the column of the grid it edits a cell of, or the frame it stands
// in; without "&" and a closing ":"; empty when none names it.
QString BoxCaption(const QWidget* box);

// A box of several lines whose text goes to the data and the radio: what is typed, pasted,
// dropped or committed by an input method arrives in the kept form, as one edit the user can
// undo; a character the data code page lacks is refused with the message of a one-line box.
class RadioTextEdit : public QPlainTextEdit {
 public:
  explicit RadioTextEdit(bool singleByte, QWidget* parent = nullptr) : QPlainTextEdit(parent), singleByte_(singleByte) {}
  // Shows a text the data hold in the kept form, as a one-line box shows every text it is
  // given.
  void SetText(const QString& text) { setPlainText(KeptForm(text, singleByte_)); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  // Both a paste and a drop insert through here.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The kept form of text that arrives; a refusal is told.
  QString Arriving(const QString& text);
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
