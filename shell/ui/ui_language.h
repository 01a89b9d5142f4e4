#pragma once
// Language texts of the windows: the walk that puts the texts of their keys into a window's
// captions, and the captions of the common OK, Cancel and Close buttons.
//
// A control keeps its language key in the dynamic property "Tag" (the caption key) and
// "ToolTipText" (the tool-tip key). A menu item whose design text is a key moves that key
// into its "Tag" on the first walk, so every later walk finds it again. Tabs keep their
// keys in the same two properties of their page widgets.
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;
class QObject;

namespace tz {

// The caption and tool-tip keys of controls.
inline constexpr const char* kTagProperty = "Tag";
inline constexpr const char* kToolTipProperty = "ToolTipText";

// Sets the window's caption, the captions of its labels, menu items, tabs and other
// captioned controls and the tool tips of its tool bar buttons, tabs and controls from the
// keys they keep (section "OTHER"), and gives the window and its controls the UI font. A
// control whose key is not a number keeps its text.
void ApplyFormLanguage(QWidget* window);

// The buttons named "CommandOK" and "CommandCancel" get texts 90000 and 90001.
void SetOkCancelCaptions(QWidget* window);
// The button named "CommandClose" gets text 90002.
void SetCloseCaption(QWidget* window);

// Qt's own texts (the buttons of message boxes, the file dialogs) in the current interface
// language, from the system's Qt translations; English needs none. Switching the language
// switches them; a language without installed translations leaves Qt's English.
void ApplyQtLanguage();
// The Qt translation name of interface language 1..5 ("" for English).
QString QtLanguageCode(int langIndex);

// A caption without its keyboard accelerator: "&Open" as "Open", "&&" as "&".
QString WithoutAccelerator(const QString& caption);

// The key held in a property text: a whole number, or nothing.
std::optional<std::int32_t> LangKeyOf(const QString& text);
// The text of a language key as a QString.
QString LangQText(std::int32_t key);

}  // namespace tz
