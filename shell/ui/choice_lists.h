#pragma once
// Reading, searching and selecting the editors' choice lists. A two-column choice list keeps
// the value the record stores in each entry's item data (Qt::UserRole) beside the text the
// user sees. Texts are UTF-8; they are compared exactly (case matters), values as numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace tz {

// The entry at `index`; entry 0 when the index is outside the list; "" for an empty list.
std::string ComboListText(const std::vector<std::string>& list, int index);
std::string ComboListText(const QComboBox* list, int index);
// The entry at `index`; the entry at `defaultIndex` when the index is outside the list.
std::string ListTextOr(int index, const QComboBox* list, std::int32_t defaultIndex);
// With `excluded` not empty and equal to the text: the first entry that differs from it;
// otherwise the first entry equal to the text. Without a match: the default when it is not
// empty, else entry 0. "" for an empty list.
std::string FindComboText(const QComboBox* list, std::string_view text, std::string_view defaultText,
                          std::string_view excluded);
// The entry equal to the text, else entry 0; "" for an empty list.
std::string FindComboBoxText(const QComboBox* list, std::string_view text);
// The index of the first entry equal to the text, 0 when none; the default for an empty
// list or an empty text.
std::int16_t FindListIndex(const QComboBox* list, std::string_view text, std::int16_t defaultIndex);
// The value of the chosen entry; the default when nothing is chosen.
std::int16_t GetComboValue(const QComboBox* list, std::int16_t defaultValue);

struct ComboSelection {
  std::string Text;
  std::int32_t Value = -1;
  bool operator==(const ComboSelection&) const = default;
};
// The list's text and the chosen entry's value; "" and -1 when nothing is chosen.
ComboSelection GetComboSelection(const QComboBox* list);

// Chooses FindComboText(list, text, default, ""); nothing when that is "".
void SelectComboText(QComboBox* list, std::string_view text, std::string_view defaultText);
// Chooses the first entry with the value; entry 0 when none; nothing for an empty list.
void SelectComboValue(QComboBox* list, std::int32_t value);
// Chooses the first entry with both the text and the value; entry 0 when none; nothing for
// an empty list.
void SelectComboTextValue(QComboBox* list, std::string_view text, std::int32_t value);
// The target gets every entry of the source, texts and values, in order.
void CopyComboList(const QComboBox* source, QComboBox* target);

// 1 when a check box value is not 0, else 0.
std::int16_t BoolToFlag(std::int16_t checkValue);
// True when a stored flag is above 0.
bool FlagToBool(std::int16_t flag);
// The text as a whole number (ties to even); the default for "", a text that is not a number
// or a number outside 32 bits.
std::int32_t ValOrDefault(std::string_view text, std::int32_t defaultValue);
// The text after the last "\" or "/"; the whole path when it has none.
std::string FileNameOfPath(std::string_view path);

}  // namespace tz
