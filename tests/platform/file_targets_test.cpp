// Where an atomic write lands and what it leaves: through symbolic links to the file they
// name, never over a file the user keeps read-only, with the permissions of the file it
// replaces, and with nothing beside the file after a failure, a full disk or a kill.
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/files.h"
#include "tests/common/child_process.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// Every entry under `root` (links not followed): its kind, and a link's text or a file's
// mode, owner and bytes. Two snapshots are equal when nothing under root changed.
void SnapshotInto(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& entries) {
  // Each entry is looked at with lstat alone: links are not followed, and a loop of links is
  // an entry like any other.
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().lexically_relative(root).string();
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    if (S_ISLNK(st.st_mode)) {
      entries[name] = "link to " + fs::read_symlink(e.path()).string();
    } else if (S_ISDIR(st.st_mode)) {
      entries[name] = "folder";
      SnapshotInto(root, e.path(), entries);
    } else {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
      entries[name] = std::string("file ") + mode + " of " + std::to_string(st.st_uid) + ": " + test::ReadText(e.path());
    }
  }
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  SnapshotInto(root, root, entries);
  return entries;
}

std::string FileEntry(const char* mode, const std::string& bytes, uid_t owner = ::geteuid()) {
  return std::string("file ") + mode + " of " + std::to_string(owner) + ": " + bytes;
}

std::string Names(const fs::path& folder) {
  std::map<std::string, int> sorted;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) sorted[e.path().filename().string()] = 0;
  std::string all;
  for (const auto& [name, unused] : sorted) all += (all.empty() ? "" : " ") + name;
  return all;
}

// A fixed umask for the files made for everyone; the one before comes back.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }

 private:
  mode_t before_;
};

// Every kind of target a user's file name can be, written by both kinds of temporary: the
// bytes land in the file the name leads to, or the write is refused with its reason and
// changes nothing; links stay links, and no temporary is left anywhere.
TEST(FileTargets, EachKindOfTargetIsWrittenOrRefusedWithItsReason) {
  const Umask umask(022);
  const uid_t other = 65534;  // a user that is not this one
  struct Case {
    const char* what;
    std::function<void(const fs::path& work, const fs::path& kept)> setUp;  // makes work/radio.rdt
    const char* written;  // the file the bytes land in, under the root; "" when refused
    int error;            // the reason of a refusal
    const char* mode;     // of the written file
    bool ownerOnly = true;
    bool asAdministrator = false;  // needs the right to give files to other users
  };
  const auto file = [](const fs::path& f, const char* bytes, mode_t mode) {
    test::WriteText(f, bytes);
    fs::permissions(f, static_cast<fs::perms>(mode));
  };
  const Case cases[] = {
      {"a plain file of mode 644", [&](auto& w, auto&) { file(w / "radio.rdt", "old", 0644); }, "work/radio.rdt", 0,
       "0644"},
      {"a file of mode 640", [&](auto& w, auto&) { file(w / "radio.rdt", "old", 0640); }, "work/radio.rdt", 0, "0640"},
      {"a file of mode 664 written for everyone", [&](auto& w, auto&) { file(w / "radio.rdt", "old", 0664); },
       "work/radio.rdt", 0, "0664", false},
      {"a new key file", [](auto&, auto&) {}, "work/radio.rdt", 0, "0600"},
      {"a new file for everyone", [](auto&, auto&) {}, "work/radio.rdt", 0, "0644", false},
      {"a link to a file in another folder, by a relative path",
       [&](auto& w, auto& k) {
         file(k / "radio.rdt", "old", 0644);
         fs::create_symlink("../kept/radio.rdt", w / "radio.rdt");
       },
       "kept/radio.rdt", 0, "0644"},
      {"a link to a link to a file",
       [&](auto& w, auto& k) {
         file(k / "radio.rdt", "old", 0640);
         fs::create_symlink(k / "radio.rdt", w / "middle.rdt");
         fs::create_symlink("middle.rdt", w / "radio.rdt");
       },
       "kept/radio.rdt", 0, "0640"},
      {"a link that names no file yet", [](auto& w, auto& k) { fs::create_symlink(k / "radio.rdt", w / "radio.rdt"); },
       "kept/radio.rdt", 0, "0600"},
      {"a link into a folder that does not exist",
       [](auto& w, auto& k) { fs::create_symlink(k / "gone" / "radio.rdt", w / "radio.rdt"); }, "", ENOENT, ""},
      {"a loop of links",
       [](auto& w, auto&) {
         fs::create_symlink("other.rdt", w / "radio.rdt");
         fs::create_symlink("radio.rdt", w / "other.rdt");
       },
       "", ELOOP, ""},
      {"a link to itself", [](auto& w, auto&) { fs::create_symlink("radio.rdt", w / "radio.rdt"); }, "", ELOOP, ""},
      {"a read-only file", [&](auto& w, auto&) { file(w / "radio.rdt", "old", 0444); }, "", EACCES, ""},
      {"a read-only file behind a link",
       [&](auto& w, auto& k) {
         file(k / "radio.rdt", "old", 0400);
         fs::create_symlink(k / "radio.rdt", w / "radio.rdt");
       },
       "", EACCES, ""},
      {"another user's file",
       [&](auto& w, auto&) {
         file(w / "radio.rdt", "old", 0640);
         ASSERT_EQ(::chown((w / "radio.rdt").c_str(), other, other), 0);
       },
       "work/radio.rdt", 0, "0640", true, true},
  };
  for (const bool named : {false, true}) {
    RefuseUnnamedFiles(named);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ", unnamed temporary"));
      if (c.asAdministrator && ::geteuid() != 0) continue;
      test::TempDir root;
      fs::create_directory(root / "work");
      fs::create_directory(root / "kept");
      c.setUp(root / "work", root / "kept");
      std::map<std::string, std::string> expected = Snapshot(root.path());
      errno = 0;
      const bool ok = WriteFileAtomic(root / "work" / "radio.rdt", std::string("new"), c.ownerOnly);
      if (*c.written) {
        ASSERT_TRUE(ok) << std::strerror(errno);
        expected[c.written] = FileEntry(c.mode, "new", c.asAdministrator ? other : ::geteuid());
      } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
      }
      EXPECT_EQ(Snapshot(root.path()), expected);
    }
  }
}

// Leaves the temporary of a write of `file` as a kill leaves it: a write on a file system
// without unnamed files, ended half-way by the system's file size limit. Gives its name.
std::string KilledWriteLeaves(const fs::path& file) {
  const fs::path folder = file.parent_path();
  std::map<std::string, int> before;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) before[e.path().filename().string()] = 0;
  const test::ChildEnd end = test::InChild([&] {
    RefuseUnnamedFiles(true);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit size{64 << 10, 64 << 10};
    ::setrlimit(RLIMIT_FSIZE, &size);
    (void)WriteFileAtomic(file, std::string(1 << 20, 'x'), true);
    return std::string("not ended");
  });
  EXPECT_EQ(end.signal, SIGXFSZ) << end.said;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (!before.count(e.path().filename().string())) return e.path().filename().string();
  ADD_FAILURE() << "the killed write left nothing";
  return "";
}

// A killed write's temporary of a file named as `file`, left in `workshop` and moved beside
// `file` under the temporary's name with `six` (children of one test program draw the same
// letters): the clean-up of the killed write itself never sees what lies beside `file`.
fs::path LeftoverBeside(const fs::path& file, const fs::path& workshop, const char* six) {
  const fs::path made = workshop / KilledWriteLeaves(workshop / file.filename());
  const fs::path beside = file.parent_path() / TemporaryNameOf(file, six);
  EXPECT_FALSE(fs::exists(beside));
  fs::rename(made, beside);
  return beside;
}

// A write ended by a kill in its middle (here the system's file size limit, which ends the
// process as it writes): the old file stays as it was, and nothing is left beside it. Where
// the temporary had a name all along (a file system without unnamed files), it is left as a
// kill leaves it, and only the next write of that file removes it, by either kind of
// temporary: not a write of another file beside it, nor a read of it.
TEST(FileTargets, AWriteEndedByAKillLeavesTheOldFileAndNothingBesideIt) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    RefuseUnnamedFiles(named);
    test::TempDir dir;
    const fs::path file = dir / "export.dcf";
    test::WriteText(file, "old");
    const test::ChildEnd end = test::InChild([&] {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      const rlimit size{64 << 10, 64 << 10};
      ::setrlimit(RLIMIT_FSIZE, &size);
      (void)WriteFileAtomic(file, std::string(1 << 20, 'x'), true);
      return std::string("not ended");
    });
    EXPECT_EQ(end.signal, SIGXFSZ) << end.said;
    EXPECT_EQ(test::ReadText(file), "old");
    if (!named) {
      EXPECT_EQ(Names(dir.path()), "export.dcf");
      continue;
    }
    ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << Names(dir.path());
    for (const bool unnamedLater : {false, true}) {
      SCOPED_TRACE(unnamedLater ? "removed by an unnamed temporary's write" : "removed by a named temporary's write");
      if (unnamedLater) KilledWriteLeaves(file);
      const std::string left = Names(dir.path());
      RefuseUnnamedFiles(true);
      ASSERT_TRUE(WriteFileAtomic(dir / "other.dcf", std::string("other"), true));
      std::string bytes;
      ASSERT_TRUE(ReadWholeFile(file, bytes));
      EXPECT_EQ(Names(dir.path()), left + " other.dcf") << "only the next write of export.dcf removes its temporary";
      RefuseUnnamedFiles(!unnamedLater);
      ASSERT_TRUE(WriteFileAtomic(file, std::string("new"), true));
      EXPECT_EQ(Names(dir.path()), "export.dcf other.dcf");
      EXPECT_EQ(test::ReadText(file), "new");
      fs::remove(dir / "other.dcf");
    }
  }
}

// The next write of a file removes the temporaries of that file that writes ended before
// their rename left, and nothing else: not another file's, not one a running write holds, and
// no file of the user's that only looks like one, whatever its name: a temporary is known by
// the mark the program gives it, not by its name alone.
TEST(FileTargets, AWriteRemovesOnlyTheStaleTemporariesOfItsOwnFile) {
  test::TempDir dir;
  const test::TempDir workshop;
  const fs::path file = dir / "radio.rdt";
  test::WriteText(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto temporary = [&](const char* six) { return dir / TemporaryNameOf(file, six); };
  // A running write's temporary: marked, and locked while it has a name.
  const fs::path running = LeftoverBeside(file, workshop.path(), "Run123");
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  LeftoverBeside(dir / "other.rdt", workshop.path(), "Oth123");
  // A killed write's temporary that is also the user's file under another name.
  fs::create_hard_link(LeftoverBeside(file, workshop.path(), "Two123"), dir / "notes.txt");
  // The user's own files of a temporary's name, none of them marked.
  test::WriteText(temporary("backup"), "the user's copy of radio.rdt");
  fs::permissions(temporary("backup"), fs::perms::owner_read | fs::perms::owner_write);
  test::WriteText(temporary("Ab12Cd"), "hal");
  ASSERT_EQ(::setxattr(temporary("Ab12Cd").c_str(), "user.note", "mine", 4, 0), 0) << std::strerror(errno);
  test::WriteText(dir / ".radio.rdt.Ab12Cd", "a synchronising tool's");
  test::WriteText(temporary("Ab12C"), "five letters");
  test::WriteText(temporary("Ab-2Cd"), "not a letter");
  test::WriteText(dir / (TemporaryNameOf(file, "Ab12Cd") + "x"), "seven");
  fs::create_directory(temporary("Dir123"));
  fs::create_symlink(running, temporary("Lnk123"));
  if (::geteuid() == 0) {
    const fs::path others = LeftoverBeside(file, workshop.path(), "Usr123");
    ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
  }
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    const fs::path stale = LeftoverBeside(file, workshop.path(), named ? "Stale2" : "Stale1");
    std::map<std::string, std::string> expected = Snapshot(dir.path());
    ASSERT_EQ(expected.erase(stale.filename().string()), 1u);
    expected["radio.rdt"] = FileEntry("0640", "new");
    RefuseUnnamedFiles(named);
    ASSERT_TRUE(WriteFileAtomic(file, std::string("new"), true));
    EXPECT_EQ(Snapshot(dir.path()), expected);
  }
  ::close(held);
}

// A disk that fills up during the write: refused with the system's reason, the old file as it
// was, nothing beside it.
TEST(FileTargets, AFullDiskIsToldAsSuchAndKeepsTheOldFile) {
  const test::SmallDisk disk(64 << 10);
  if (!disk.Made()) GTEST_SKIP() << "the system gives no process mounts of its own";
  test::WriteText(disk / "x.dcf", "old");
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    RefuseUnnamedFiles(named);
    errno = 0;
    EXPECT_FALSE(WriteFileAtomic(disk / "x.dcf", std::string(1 << 20, 'x'), true));
    EXPECT_EQ(errno, ENOSPC) << std::strerror(errno);
    EXPECT_EQ(test::ReadText(disk / "x.dcf"), "old");
    EXPECT_EQ(Names(disk.Folder()), "x.dcf");
  }
}

}  // namespace
}  // namespace tz
