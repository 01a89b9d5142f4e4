// The words for a write that failed: each reason in its own words, and a file that is in place
// but may not survive a power cut never said to be unwritten.
#include "core/file_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace tz {
namespace {

TEST(FileFailure, EachReasonIsSaidInItsOwnWords) {
  const std::filesystem::path file = "/home/op/club.rdt";
  struct Case {
    int error;
    const char* text;
  };
  const Case cases[] = {
      {ENOMEM, "The file /home/op/club.rdt could not be written: there is not enough memory."},
      {kAttributesNotKept,
       "The file /home/op/club.rdt could not be written: its access control list or extended attributes could not be "
       "kept, so it was left as it was."},
      {kFolderNotSynced,
       "The file /home/op/club.rdt was written, but the system could not confirm that it reached the disk: a power cut "
       "may still lose it. Save it again, or save it on another disk."},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteFailureText(file, c.error), c.text);
  // In a sentence of its own (the settings notice): as a reason.
  EXPECT_EQ(FileFailureReason(kFolderNotSynced),
            "it was written, but the system could not confirm that it reached the disk, so a power cut may still lose it");
}

}  // namespace
}  // namespace tz
