#include "core/lang.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/folders.h"
#include "platform/ini.h"

namespace tz {
namespace {

// A language text has at most 254 bytes: the profile reader's buffer of 255 holds the
// terminator too.
constexpr std::size_t kLangBuffer = 255;

// Appends `s` in lower case to `out`.
void AppendLower(std::string& out, std::string_view s) {
  for (char c : s) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The texts of the language file `fileName` in the data folder read so far.
LangTextCache::File& CachedFile(std::string_view fileName) {
  const std::string& dataDir = DataDirHeld().native();
  std::vector<LangTextCache::File>& files = Language().Texts.Files;
  for (LangTextCache::File& f : files)
    if (f.FileName == fileName && f.DataDir == dataDir) return f;
  return files.emplace_back(LangTextCache::File{dataDir, std::string(fileName), {}});
}

// The path of a language file, made once per data folder and file: a path costs more to make
// than the look-up of a text, and a list file's header looks up every title in five languages.
const std::filesystem::path& LanguageFilePath(const LangTextCache::File& file) {
  static std::vector<std::pair<std::string, std::filesystem::path>> paths;
  for (const auto& [key, path] : paths)
    if (key.size() == file.DataDir.size() + 1 + file.FileName.size() && key.starts_with(file.DataDir) &&
        key.ends_with(file.FileName) && key[file.DataDir.size()] == '\n')
      return path;
  return paths.emplace_back(file.DataDir + '\n' + file.FileName,
                            std::filesystem::path(file.DataDir) / "language" / file.FileName).second;
}

std::string Lookup(std::string_view fileName, std::string_view key, std::string_view section) {
  LangTextCache::File& file = CachedFile(fileName);
  // The id is made in a room kept from one look-up to the next: a text found costs no string
  // but the one returned.
  static std::string id;
  id.clear();
  AppendLower(id, section);
  id += '\n';
  AppendLower(id, key);
  if (auto it = file.Texts.find(std::string_view(id)); it != file.Texts.end()) return it->second;
  std::string text = ReadProfileString(LanguageFilePath(file), section, key, "", kLangBuffer);
  const std::size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
  return file.Texts.emplace(id, std::move(text)).first->second;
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
  LanguageState& state = Language();
  state.LangIndex = static_cast<std::int16_t>(langIndex);
  state.LangFileName = LanguageFileName(langIndex);
  state.Texts = LangTextCache{};
}

namespace {

std::string TextOf(const std::string& fileName, std::int32_t key, std::string_view section) {
  char digits[16];
  const std::string_view k(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, key).ptr - digits));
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
  return FillMarks(GetLangText(key), values);
}

std::string FillMarks(std::string_view text, std::initializer_list<std::string_view> values) {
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
