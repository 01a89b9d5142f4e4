#pragma once
// Starts another program directly (never through a shell), without waiting for it.
#include <filesystem>
#include <string>
#include <vector>

namespace tz {

// False when `program` is not an executable file or could not be started.
bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

}  // namespace tz
