#pragma once
// Language texts: every window text comes from one of the five language files by numeric
// key, falling back to the English file.
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tz {

// The texts read so far from the language files, each read from its file once: a grid asks
// for the words of its cells every time it paints them. A file is known by the data folder
// and its name, so another folder or another file is read afresh.
struct LangTextCache {
  struct File {
    std::string DataDir;
    std::string FileName;
    // "section\nkey" in lower case (the files' names match without regard to case) -> text,
    // found by a view of the id without making a string of it.
    struct IdHash {
      using is_transparent = void;
      std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, std::string, IdHash, std::equal_to<>> Texts;
  };
  std::vector<File> Files;
};

// The current-language state: set at start-up, changed only by the language dialog.
struct LanguageState {
  std::int16_t LangIndex = 1;             // 1 English, 2 Chinese, 3 traditional Chinese, 4 German, 5 Russian
  std::string LangFileName = "english.ini";
  bool QuickHelpAvailable = false;
  // Emptied whenever a language is made current.
  LangTextCache Texts;
};
LanguageState& Language();

// The file name of language number 1..5 ("english.ini" for any other number).
std::string LanguageFileName(int langIndex);
// Makes language `langIndex` current; the texts are read from the files again.
void SetLanguage(int langIndex);

// The text (UTF-8) of `key` in `section` of the current language file, at most 254 bytes,
// without leading blanks; the English file's text when the current file has none; "" when
// neither has it.
std::string GetLangText(std::int32_t key, std::string_view section = "OTHER");
// The same in language `langIndex` (1..5) whatever language is current (a list file written
// under another interface language is read in the words it was written in).
std::string GetLangTextIn(int langIndex, std::int32_t key, std::string_view section = "OTHER");
inline constexpr int kLanguageCount = 5;
// The same without the English fallback (the save question and the signalling editors'
// choice lists read the current file only).
std::string GetLangTextNoFallback(std::string_view key, std::string_view section);
// GetLangText(key) with every mark "%1", "%2", ... replaced by the first, second, ... of
// `values` (a mark without a value stays as it is).
std::string GetLangTextWith(std::int32_t key, std::initializer_list<std::string_view> values);
// `text` with its marks replaced as GetLangTextWith replaces them, for a text looked up once and
// filled many times.
std::string FillMarks(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace tz
