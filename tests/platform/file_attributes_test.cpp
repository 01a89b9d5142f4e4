// What a replaced file's access rights beyond its mode become: its access control list and
// its extended attributes stay with the new file, set and read by the system's own tools as a
// user sets and reads them; where they cannot be given, nothing is replaced. And the mark of
// the program's temporaries never stays on a file in place.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/common/test_support.h"

extern char** environ;

namespace tz {
namespace {

namespace fs = std::filesystem;

// Runs a tool with `args` (no shell) and gives what it printed, or nothing when it could not
// be started or failed.
std::optional<std::string> RunTool(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int started = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; started == 0 && (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (started != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// The access control list as getfacl shows it, without its header of names.
std::string Acl(const fs::path& file) {
  return RunTool({"getfacl", "--omit-header", "--numeric", file.string()}).value_or("getfacl failed");
}

// Every extended attribute a user sees, as getfattr dumps them (values in hex).
std::string Attributes(const fs::path& file) {
  const std::string dump = RunTool({"getfattr", "--absolute-names", "--dump", "--match=-", "--encoding=hex", file.string()})
                               .value_or("getfattr failed");
  return dump.substr(dump.find('\n') + 1);  // without the line that names the file
}

unsigned Mode(const fs::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_mode & 07777;
}

std::size_t Entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Runs setfacl with `args` on something in `folder`. Empty when it did; else why the test
// cannot go on: the test folder's file system keeps no access control lists (the test is
// skipped then), or a failure already reported (tools/setup.sh installs the tools).
std::string SetAcl(const fs::path& folder, std::vector<std::string> args) {
  if (!RunTool({"setfacl", "--version"}) || !RunTool({"getfattr", "--version"})) {
    ADD_FAILURE() << "setfacl and getfattr are not installed: tools/setup.sh installs them";
    return "no tools";
  }
  args.insert(args.begin(), "setfacl");
  if (RunTool(args)) return "";
  if (!RunTool({"setfacl", "-m", "u:65534:r", folder.string()})) return "the test folder's file system keeps no access control lists";
  ADD_FAILURE() << "setfacl refused " << args.back();
  return "setfacl failed";
}

// A file that lets another user read and write it through its access control list, while its
// group may only read: after the save the same list, so the group still only reads (the
// group bits are the list's mask), with its other attributes, binary ones included. Both
// kinds of temporary give them.
TEST(FileAttributes, AReplacedFileKeepsItsAccessControlListAndAttributes) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    RefuseUnnamedFiles(named);
    test::TempDir dir;
    const fs::path file = dir / "club.rdt";
    test::WriteText(file, "old");
    fs::permissions(file, static_cast<fs::perms>(0640));
    if (const std::string why = SetAcl(dir.path(), {"-m", "u:65534:rw-,g::r--,m::rw-", file.string()}); !why.empty())
      GTEST_SKIP() << why;
    ASSERT_TRUE(RunTool({"setfattr", "-n", "user.comment", "-v", "club repeaters, spring", file.string()}));
    ASSERT_TRUE(RunTool({"setfattr", "-n", "user.sum", "-v", "0x00ff10", file.string()}));
    const std::string acl = Acl(file);
    const std::string attributes = Attributes(file);
    ASSERT_NE(acl.find("user:65534:rw-"), std::string::npos) << acl;
    ASSERT_NE(acl.find("group::r--"), std::string::npos) << acl;
    ASSERT_NE(attributes.find("user.sum=0x00ff10"), std::string::npos) << attributes;
    const unsigned mode = Mode(file);

    ASSERT_TRUE(WriteFileAtomic(file, std::string("new"), true)) << std::strerror(errno);
    EXPECT_EQ(test::ReadText(file), "new");
    EXPECT_EQ(Acl(file), acl);
    EXPECT_EQ(Attributes(file), attributes);  // and no mark of the temporary beside them
    EXPECT_EQ(Mode(file), mode);
    EXPECT_EQ(Entries(dir.path()), 1u);
  }
}

// A folder whose default access control list lets another user in: a file that had no list of
// its own gets none by its replacement either (nobody is let in who was not), and a new key
// file keeps the others out whatever the folder gives.
TEST(FileAttributes, AFoldersDefaultListLetsNobodyIntoAReplacedFile) {
  test::TempDir dir;
  const fs::path file = dir / "club.rdt";
  test::WriteText(file, "old");
  fs::permissions(file, static_cast<fs::perms>(0640));
  if (const std::string why = SetAcl(dir.path(), {"-d", "-m", "u:65534:rwx", dir.path().string()}); !why.empty())
    GTEST_SKIP() << why;
  const std::string acl = Acl(file);
  ASSERT_EQ(acl.find("65534"), std::string::npos) << acl;
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    RefuseUnnamedFiles(named);
    ASSERT_TRUE(WriteFileAtomic(file, std::string("new"), true)) << std::strerror(errno);
    EXPECT_EQ(Acl(file), acl);
    EXPECT_EQ(Mode(file), 0640u);
  }
  ASSERT_TRUE(WriteFileAtomic(dir / "keys.csv", std::string("k"), true));
  const std::string keys = Acl(dir / "keys.csv");
  EXPECT_NE(keys.find("mask::---"), std::string::npos) << keys;
  EXPECT_EQ(Mode(dir / "keys.csv"), 0600u);
}

// A file system that will not take the list or an attribute on the new file: the save is
// refused with that reason, and the old file stays with its list, bytes and attributes, nothing
// beside it.
TEST(FileAttributes, AttributesThatCannotBeGivenRefuseTheWrite) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    RefuseUnnamedFiles(named);
    test::TempDir dir;
    const fs::path file = dir / "club.rdt";
    test::WriteText(file, "old");
    if (const std::string why = SetAcl(dir.path(), {"-m", "u:65534:rw-", file.string()}); !why.empty())
      GTEST_SKIP() << why;
    ASSERT_TRUE(RunTool({"setfattr", "-n", "user.comment", "-v", "kept", file.string()}));
    const std::string acl = Acl(file);
    const std::string attributes = Attributes(file);
    for (const int error : {ENOTSUP, EPERM, ENOSPC}) {
      SCOPED_TRACE(error);
      InjectAttributeFailures(1, error);
      errno = 0;
      EXPECT_FALSE(WriteFileAtomic(file, std::string("new"), true));
      EXPECT_EQ(errno, kAttributesNotKept);
      EXPECT_EQ(test::ReadText(file), "old");
      EXPECT_EQ(Acl(file), acl);
      EXPECT_EQ(Attributes(file), attributes);
      EXPECT_EQ(Entries(dir.path()), 1u);
    }
    InjectAttributeFailures(0);
  }
}

}  // namespace
}  // namespace tz
