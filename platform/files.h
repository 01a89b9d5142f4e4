#pragma once
// Whole-file reads and atomic writes. Every file the program writes goes through
// WriteFileAtomic: a temporary file in the same folder, then a rename over the target,
// so a failed save keeps the old file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

bool ReadWholeFile(const std::filesystem::path& file, std::string& out);
bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out);

// Writes `data` to `file` atomically. `ownerOnly` creates it readable by its owner only
// (codeplug files, key lists, exports, the traffic log).
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool ownerOnly);
bool WriteFileAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& data, bool ownerOnly);

// For tests: the next `count` atomic writes fail before the rename.
void InjectWriteFailures(int count);

}  // namespace tz
