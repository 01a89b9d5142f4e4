#pragma once
// Where the program finds its read-only data and where it keeps the files it writes.
#include <filesystem>
#include <string_view>

namespace tz {

// Read-only program data (language files, quick help). Found next to the program, in the
// build tree as when installed; TZ741_DATA_DIR or SetDataDir override it.
std::filesystem::path DataDir();
// The same, held: valid until the next SetDataDir. For look-ups made many times a second (the
// language texts), which a copy of the path each time would cost more than the look-up.
const std::filesystem::path& DataDirHeld();
void SetDataDir(const std::filesystem::path& dir);

// Files the program writes: $XDG_CONFIG_HOME/tz741 (or ~/.config/tz741); TZ741_CONFIG_DIR
// or SetConfigDir override it. Created on first use.
std::filesystem::path ConfigDir();
void SetConfigDir(const std::filesystem::path& dir);

// A file the program writes, in the config folder.
std::filesystem::path UserFile(std::string_view name);
// A file the program reads: the config folder's copy when there is one, else the data
// folder's.
std::filesystem::path ReadableFile(std::string_view name);

// The folder of the running executable.
std::filesystem::path ProgramDir();

}  // namespace tz
