#pragma once
// The words for a file that could not be written or read: the file's path and the reason the
// system gave (disk full, no permission, a folder, a loop of links, ...) in the interface language.
#include <filesystem>
#include <string>

namespace tz {

// The reason of the system error `error` (an errno value); the system's own text for an
// error without a text of its own.
std::string FileFailureReason(int error);
// "The file ... could not be written: <reason>"; for a file in place whose folder did not
// surely reach the disk (kFolderNotSynced), that it was written but may be lost in a power cut.
std::string WriteFailureText(const std::filesystem::path& file, int error);
// A file written into a folder that cannot be read, so that its new name could not be synced to
// the disk at once: that it was written, and that only a power cut in the next moments could
// still bring back the old file.
std::string UnconfirmedWriteText(const std::filesystem::path& file);
// "The file ... could not be opened: <reason>".
std::string OpenFailureText(const std::filesystem::path& file, int error);

}  // namespace tz
