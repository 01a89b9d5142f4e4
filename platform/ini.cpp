/*
 * Reads and writes single keys of INI files. A read goes through a cache of parsed files,
 * refreshed when a file's time or size differs; a write skips the cache, edits the file's own
 * lines so that comments and order survive, replaces the file in one step and drops its cache
 * entry. Both sides compare section and key names without regard to case and must agree on which
 * duplicate counts: the first.
 */
#include "platform/ini.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/once_notice.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view s) {
  std::string r(s);
  // Through unsigned char, because tolower is undefined for negative values, which bytes above 127
  // can be.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes off one matching pair of quotes. Callers trim first, so blanks inside the quotes survive;
// the length check keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The installed notice of failed writes, told once per file.
OnceNotice<const std::filesystem::path&, int>& WriteNotice() {
  static OnceNotice<const std::filesystem::path&, int> notice;
  return notice;
}

// The index holds positions in entries, so entries may only be appended, never reordered or
// removed, while it is in use.
struct Section {
  std::string name;                          // as written
  std::vector<std::pair<std::string, std::string>> entries;  // key as written, value trimmed
  std::map<std::string, std::size_t> index;  // lower-case key -> first entry
};

struct Parsed {
  fs::file_time_type mtime{};
  std::uintmax_t size = 0;
  std::vector<Section> sections;
  std::map<std::string, std::size_t> index;  // lower-case section -> first section
};

std::map<std::string, Parsed>& Cache() {
  static std::map<std::string, Parsed> cache;
  return cache;
}

// Keeps blank lines, since the writer rebuilds the file from this list. A final newline adds no
// extra empty line: "a\n" gives just "a".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    std::size_t end = nl == std::string::npos ? text.size() : nl;
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// A leading UTF-8 byte order mark is no part of the first line; reader and writer both
// take it off (the writer puts it back).
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool TakeOffMark(std::string& text) {
  if (text.rfind(kUtf8Mark, 0) != 0) return false;
  text.erase(0, kUtf8Mark.size());
  return true;
}

Parsed ParseText(const std::string& text) {
  Parsed p;
  Section* cur = nullptr;
  std::string body = text;
  TakeOffMark(body);
  for (const std::string& raw : SplitLines(body)) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      // Without a closing bracket the rest of the line is the name, so "[Main" and "[Main]" both
      // give "Main". The writer reads headings the same way.
      std::string name(Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      std::string key = Lower(name);
      auto it = p.index.find(key);
      if (it == p.index.end()) {
        p.index.emplace(key, p.sections.size());
        p.sections.push_back(Section{name, {}, {}});
        // Points into the vector, which may move its elements when it grows; it is set anew after
        // each push_back for that reason.
        cur = &p.sections.back();
      } else {
        // A repeated section continues the first one, so its new keys are added there.
        cur = &p.sections[it->second];
      }
      continue;
    }
    // Keys above the first heading belong to no section and are dropped.
    if (!cur) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key(Trim(line.substr(0, eq)));
    std::string value(Unquote(Trim(line.substr(eq + 1))));
    std::string lk = Lower(key);
    // The first of several equal keys wins.
    if (cur->index.count(lk)) continue;
    cur->index.emplace(lk, cur->entries.size());
    cur->entries.emplace_back(std::move(key), std::move(value));
  }
  return p;
}

// Returns null when the file is not a regular file or cannot be read. The result points into the
// cache and lasts only until that entry is replaced or erased, so callers copy what they need.
const Parsed* Load(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (ec || !fs::is_regular_file(status)) {
    Cache().erase(file.string());
    return nullptr;
  }
  auto mtime = fs::last_write_time(file, ec);
  auto size = fs::file_size(file, ec);
  auto& cache = Cache();
  auto it = cache.find(file.string());
  if (it != cache.end() && it->second.mtime == mtime && it->second.size == size) return &it->second;
  std::string text;
  if (!ReadWholeFile(file, text)) return nullptr;
  Parsed p = ParseText(text);
  p.mtime = mtime;
  p.size = size;
  return &(cache[file.string()] = std::move(p));
}

}  // namespace

std::string ReadProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize) {
  std::string value(defaultValue);
  if (const Parsed* p = Load(file)) {
    auto s = p->index.find(Lower(section));
    if (s != p->index.end()) {
      const Section& sec = p->sections[s->second];
      auto k = sec.index.find(Lower(key));
      if (k != sec.index.end()) value = sec.entries[k->second].second;
    }
  }
  if (bufferSize == 0) return {};
  // The size counts a closing null as a C buffer would: 5 leaves room for 4 bytes. The default
  // value is cut as well.
  if (value.size() > bufferSize - 1) {
    std::string_view v(value);
    value = std::string(IsValidUtf8(v) ? CutUtf8(v, bufferSize - 1) : v.substr(0, bufferSize - 1));
  }
  return value;
}

bool WriteProfileString(const fs::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::string text;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    // Cleared so that an old error is not reported as this one; a read that fails without setting
    // errno counts as EIO.
    errno = 0;
    // A file that cannot be read cannot be written without losing its other keys.
    if (!ReadWholeFile(file, text)) {
      const int error = errno != 0 ? errno : EIO;
      TellProfileWriteFailure(file, fs::is_directory(file, ec) ? EISDIR : error);
      return false;
    }
  }
  const bool marked = TakeOffMark(text);
  // A single CRLF anywhere makes every line end that way when the file is written back.
  std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string> lines = SplitLines(text);

  const std::string wantSection = Lower(section);
  const std::string wantKey = Lower(key);
  const std::string newLine = std::string(key) + "=" + std::string(value);

  bool inSection = false;
  bool sectionFound = false;
  std::size_t insertAt = lines.size();
  bool done = false;
  for (std::size_t i = 0; i < lines.size() && !done; ++i) {
    std::string_view line = Trim(lines[i]);
    if (!line.empty() && line.front() == '[') {
      // The next heading ends the search, even if the section is repeated further down. A key
      // added here comes before any later duplicate, so the reader finds it first.
      if (inSection) { done = true; break; }
      std::size_t close = line.find(']');
      std::string name = Lower(Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      inSection = name == wantSection;
      if (inSection) { sectionFound = true; insertAt = i + 1; }
      continue;
    }
    if (!inSection) continue;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // Moves past each key line but not past blanks or comments. With "[A]", "x=1", an empty line
    // and "[B]", a new key goes in at position 2, right below x and above the empty line.
    insertAt = i + 1;
    if (Lower(Trim(line.substr(0, eq))) == wantKey) {
      lines[i] = newLine;
      done = true;
      // Marks the key as replaced, so nothing is inserted below.
      insertAt = std::string::npos;
    }
  }
  if (insertAt != std::string::npos) {
    if (sectionFound) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
    } else {
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(newLine);
    }
  }
  std::string out(marked ? kUtf8Mark : std::string_view{});
  for (const std::string& l : lines) out += l + eol;
  bool ok = WriteFileAtomic(file, out, false);
  // Saved at once, before later calls can change errno.
  const int error = errno;
  // Needed even though Load compares time and size: changing 1 to 2 keeps the size, and two quick
  // writes may share a time stamp.
  Cache().erase(file.string());
  if (!ok) TellProfileWriteFailure(file, error);
  return ok;
}

void SetProfileWriteNotice(ProfileWriteNotice notice) { WriteNotice().Install(std::move(notice)); }

void TellProfileWriteFailure(const fs::path& file, int error) {
  // Normalised so that a/./b.ini and a/b.ini count as one file for the notice.
  WriteNotice().Tell(file.lexically_normal().string(), file, error);
}

void ClearProfileCache() { Cache().clear(); }

}  // namespace tz
