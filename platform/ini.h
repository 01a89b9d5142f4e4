#pragma once
// INI profile files with the semantics the program's settings and language files rely on:
// section and key names match without regard to case, values are trimmed of surrounding
// blanks and of one pair of surrounding quotes, a missing file reads as empty, and a
// write keeps every other line of the file.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tz {

// Reads `key` of `section`. `bufferSize` counts the terminator as the system call did:
// the value is cut to at most bufferSize - 1 bytes (never inside a UTF-8 character).
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize = 512);

// Writes `key` = `value` into `section`, creating the file or section when missing.
// The file is replaced atomically; false when it could not be written, and then the
// installed notice is told, the first time for that file.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

// What a failed settings write tells: `notice(file, error)` (error an errno value), once per
// file until the next installation; nullptr tells nobody. Installing forgets the files told.
using ProfileWriteNotice = std::function<void(const std::filesystem::path& file, int error)>;
void SetProfileWriteNotice(ProfileWriteNotice notice);
// The same for a settings file written whole by another writer: tells the notice of the
// failure of `file`, once per file.
void TellProfileWriteFailure(const std::filesystem::path& file, int error);

// Forgets every cached file (tests that rewrite files behind the cache's back).
void ClearProfileCache();

}  // namespace tz
