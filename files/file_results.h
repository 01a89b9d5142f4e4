#pragma once
// What the open asks of a file before it reads one, and how it reads it. The open
// dispatch (container.h), the headerless loader and the other models' importers
// (importers.h) answer in these terms.
#include <cstdint>

namespace tz {

// What a file is, as its first bytes say.
enum class FileKind : std::uint8_t {
  OwnContainer,  // a container of this model
  Headerless,    // no container tag: an older headerless layout
  OtherModel,    // a container another model's importer may read
  Refused,       // unreadable or malformed; its message has been shown
};

// What a reader makes of a head's model and data version.
enum class ModelCheck : std::uint8_t {
  Known,         // its model with a data version it reads
  OtherModel,    // another model
  OtherVersion,  // its model with a data version it does not read
};

// What a reader makes of a container's tag ("V" and a number).
enum class VersionCheck : std::uint8_t {
  Readable,  // a version it reads
  NoTag,     // not a "V"-plus-number tag
  Refused,   // a version it does not read; its message has been shown
};

// What a load of this model's container makes of what it parsed.
enum class LoadMode : std::uint8_t {
  ImageOnly,    // the file image only
  MakeWorking,  // the file image, then the working data
};

// Whether a successful load says so.
enum class LoadNotice : std::uint8_t {
  Show,    // "Load File OK"
  Silent,  // nothing (start-up reopening the last file)
};

}  // namespace tz
