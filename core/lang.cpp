#include "core/lang.h"

#include <filesystem>

#include "platform/folders.h"
#include "platform/ini.h"

namespace tz {
namespace {

// A language text has at most 254 bytes: the profile reader's buffer of 255 holds the
// terminator too.
constexpr std::size_t kLangBuffer = 255;

std::filesystem::path LangFile(std::string_view fileName) { return DataDir() / "language" / std::string(fileName); }

std::string Lookup(std::string_view fileName, std::string_view key, std::string_view section) {
  std::string text = ReadProfileString(LangFile(fileName), section, key, "", kLangBuffer);
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

LanguageState& Language() {
  static LanguageState state;
  return state;
}

std::string LanguageFileName(int langIndex) {
  switch (langIndex) {
    case 2: return "chinese.ini";
    case 3: return "Tchinese.ini";
    case 4: return "German.ini";
    case 5: return "Russian.ini";
    default: return "english.ini";
  }
}

void SetLanguage(int langIndex) {
  Language().LangIndex = static_cast<std::int16_t>(langIndex);
  Language().LangFileName = LanguageFileName(langIndex);
}

namespace {

std::string TextOf(const std::string& fileName, std::int32_t key, std::string_view section) {
  const std::string k = std::to_string(key);
  std::string text = Lookup(fileName, k, section);
  if (!text.empty() || fileName == "english.ini") return text;
  return Lookup("english.ini", k, section);
}

}  // namespace

std::string GetLangText(std::int32_t key, std::string_view section) {
  return TextOf(Language().LangFileName, key, section);
}

std::string GetLangTextIn(int langIndex, std::int32_t key, std::string_view section) {
  return TextOf(LanguageFileName(langIndex), key, section);
}

std::string GetLangTextNoFallback(std::string_view key, std::string_view section) {
  return Lookup(Language().LangFileName, key, section);
}

std::string GetLangTextWith(std::int32_t key, std::initializer_list<std::string_view> values) {
  const std::string text = GetLangText(key);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t n = i + 1 < text.size() && text[i] == '%' ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
    if (n < values.size()) {
      out += values.begin()[n];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace tz
