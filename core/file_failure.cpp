/*
 * Turns an error number and a path into a sentence for the user, built from numbered language
 * texts. The write and open messages put the path and the result of FileFailureReason into a
 * sentence, while the two messages for a file already written take the path alone.
 */
#include "core/file_failure.h"

#include <cerrno>
#include <cstring>

#include "core/lang.h"
#include "platform/files.h"

namespace tz {
namespace {

constexpr std::int32_t kWriteFailed = 99580;
constexpr std::int32_t kDiskFull = 99581;
constexpr std::int32_t kNoPermission = 99582;
constexpr std::int32_t kIsFolder = 99583;
constexpr std::int32_t kNoFolder = 99584;
constexpr std::int32_t kReadOnlyDisk = 99585;
constexpr std::int32_t kOpenFailed = 99586;
constexpr std::int32_t kNoMemory = 99587;
constexpr std::int32_t kLinkLoop = 99596;
constexpr std::int32_t kAttributesLost = 99590;
constexpr std::int32_t kWrittenNotSynced = 99591;
constexpr std::int32_t kNotSynced = 99592;
constexpr std::int32_t kWrittenUnconfirmed = 99593;

}  // namespace

std::string FileFailureReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return GetLangText(kDiskFull);
    case EACCES:
    case EPERM:
      return GetLangText(kNoPermission);
    case EISDIR:
      return GetLangText(kIsFolder);
    case ENOENT:
    case ENOTDIR:
      return GetLangText(kNoFolder);
    case EROFS:
      return GetLangText(kReadOnlyDisk);
    case ENOMEM:
      return GetLangText(kNoMemory);
    case ELOOP:
      return GetLangText(kLinkLoop);
    // This code and kFolderNotSynced arrive in the same int as errno values, so they must differ
    // from every errno case here or the switch will not compile.
    case kAttributesNotKept:
      return GetLangText(kAttributesLost);
    case kFolderNotSynced:
      return GetLangText(kNotSynced);
    default:
      // Copied into the returned string at once, since a later strerror call may overwrite its
      // buffer.
      return std::strerror(error);
  }
}

std::string WriteFailureText(const std::filesystem::path& file, int error) {
  // The file was written and is in place: "could not be written" would be untrue.
  if (error == kFolderNotSynced) return GetLangTextWith(kWrittenNotSynced, {file.string()});
  // For example, EDQUOT fills text 99580 with the path and then text 99581.
  return GetLangTextWith(kWriteFailed, {file.string(), FileFailureReason(error)});
}

std::string UnconfirmedWriteText(const std::filesystem::path& file) {
  return GetLangTextWith(kWrittenUnconfirmed, {file.string()});
}

std::string OpenFailureText(const std::filesystem::path& file, int error) {
  return GetLangTextWith(kOpenFailed, {file.string(), FileFailureReason(error)});
}

}  // namespace tz
