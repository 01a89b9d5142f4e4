#pragma once
// A small language folder for tests that must not depend on the wording of the real files.
#include <filesystem>
#include <string>

#include "core/lang.h"
#include "platform/folders.h"
#include "tests/common/test_support.h"

namespace tz::test {

class LangFixture {
 public:
  explicit LangFixture(const std::string& english, const std::string& chinese = "") {
    saved_ = DataDir();
    std::filesystem::create_directories(dir_ / "language");
    WriteText(dir_ / "language" / "english.ini", english);
    if (!chinese.empty()) WriteText(dir_ / "language" / "chinese.ini", chinese);
    SetDataDir(dir_.path());
    savedLang_ = Language().LangIndex;
  }
  ~LangFixture() {
    SetDataDir(saved_);
    SetLanguage(savedLang_);
  }

 private:
  TempDir dir_;
  std::filesystem::path saved_;
  int savedLang_ = 1;
};

}  // namespace tz::test
