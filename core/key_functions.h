#pragma once
// The catalogue of key functions: the texts a programmable key can be given and the byte
// stored for each.
//
// Functions are numbered by code 1 to 46 (code 7 has no function); fourteen more are named
// by their language key only. The master list holds "no function", the text of every code
// whose text is not empty, then the fourteen; a key stores the position in the master list
// of the entry whose text it shows. An empty text therefore moves every later function one
// position down, and stored values always follow the master list as built.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

inline constexpr int kKeyFunCodeCount = 46;
inline constexpr int kKeyFunNamedCount = 14;  // functions with a language key but no code

// The language key of code 1 .. 46 (0 for code 7: it has no text).
std::int32_t GetKeyFunLangKey(std::int32_t code);

// The master list, texts in order: "no function", codes with a text, the fourteen named.
std::vector<std::string> KeyFunMasterTexts();

// The six kinds of key lists: which codes they leave out and which named functions they
// end with.
enum class KeyFunVariant : std::uint8_t {
  Short,             // keys 1 to 6, short press
  ShortPlusPair,     // keys A to D, short press: also the two functions of these keys
  Long,              // long presses
  ShortWithout39222, // the further key, short press
  HandsetShort,
  HandsetLong,
};

// The texts of a key list of `variant`, built over `master`: entry 0 of the master list,
// the codes 1 to (master size - 14) that the variant and the feature switches allow (an
// empty text still gives an entry), then the variant's named functions.
std::vector<std::string> KeyFunListTexts(KeyFunVariant variant, const std::vector<std::string>& master);

// The value to store for a chosen text: the position of the first master entry with that
// text, nothing when none has it.
std::optional<int> KeyFunStoredValue(const std::vector<std::string>& master, std::string_view text);
// The text of the master entry of stored value `value` (entry 0 beyond the list).
std::string KeyFunShownText(const std::vector<std::string>& master, int value);

// The English description of the function named exactly `name`; nothing for any other name.
std::optional<std::string> KeyFunHelpText(std::string_view name);

}  // namespace tz
