/*
 * Settles two folders, one for program data and one for written files, and builds file paths on
 * them. The first use of each takes it from the environment or searches for it, then keeps it in
 * one shared static record, so later changes to the environment go unnoticed. The setters
 * overwrite that record and so win over an earlier choice.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace tz {
namespace fs = std::filesystem;
namespace {

struct Folders {
  std::optional<fs::path> data;
  std::optional<fs::path> config;
};

Folders& State() {
  static Folders f;
  return f;
}

}  // namespace

fs::path ProgramDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

fs::path DataDir() {
  auto& s = State();
  if (s.data) return *s.data;
  if (const char* env = std::getenv("TZ741_DATA_DIR"); env && *env) return s.data = fs::path(env), *s.data;
  fs::path dir = ProgramDir();
  std::error_code ec;
  // The order decides when several fit, and a candidate counts only if it holds a "language"
  // folder.
  for (const fs::path& candidate : {dir / "data", dir / ".." / "data", dir / ".." / ".." / "data",
                                     dir / ".." / "share" / "tz741"}) {
    if (fs::is_directory(candidate / "language", ec)) {
      // Resolves the dots: /opt/t/bin/../data becomes /opt/t/data.
      s.data = fs::weakly_canonical(candidate, ec);
      return *s.data;
    }
  }
  s.data = dir / "data";
  return *s.data;
}

const fs::path& DataDirHeld() {
  auto& s = State();
  if (!s.data) s.data = DataDir();
  return *s.data;
}

void SetDataDir(const fs::path& dir) { State().data = dir; }

fs::path ConfigDir() {
  auto& s = State();
  if (!s.config) {
    if (const char* env = std::getenv("TZ741_CONFIG_DIR"); env && *env) {
      s.config = fs::path(env);
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
      s.config = fs::path(xdg) / "tz741";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      s.config = fs::path(home) / ".config" / "tz741";
    } else {
      // Absolute, so a later change of the working folder does not move it.
      s.config = fs::current_path() / ".tz741";
    }
  }
  std::error_code ec;
  // Runs on each call, so a folder deleted meanwhile comes back; the error code keeps a failure
  // from throwing.
  fs::create_directories(*s.config, ec);
  return *s.config;
}

void SetConfigDir(const fs::path& dir) { State().config = dir; }

fs::path UserFile(std::string_view name) { return ConfigDir() / fs::path(name); }

fs::path ReadableFile(std::string_view name) {
  std::error_code ec;
  fs::path user = ConfigDir() / fs::path(name);
  if (fs::exists(user, ec)) return user;
  return DataDir() / fs::path(name);
}

}  // namespace tz
