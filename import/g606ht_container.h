#pragma once
// The G606HT container: the same frame as this model's codeplug file (tag, body length,
// body, tag), around a field stream of the G606HT family's own, read by the field-stream
// engine with the family's layout table.
#include <cstdint>

#include "files/file_results.h"
#include <span>
#include <string>
#include <string_view>

namespace tz {

struct G606HTFamily;

inline constexpr const char* kG606HTSoftVersion = "V1244";
inline constexpr const char* kStreamReadError = "Get_FileData_Ver_Error";

// 0 for a tag "V1231" .. "V1244"; 3, after the version message, for another "V"-and-number
// tag; 1 for anything else.
VersionCheck G606HT_IsFileData_Ver(std::string_view tag);

// Parses the body of a container of version `tag` into a fresh family. False, after the
// message "Get_FileData_Ver_Error", when the stream does not fit its version exactly.
bool G606HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
