#include "tests/common/test_support.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/folders.h"

namespace tz::test {

namespace fs = std::filesystem;

ScriptedPrompt& TestPrompt() {
  static ScriptedPrompt prompt;
  return prompt;
}

Answer ScriptedPrompt::Message(const std::string& text, Buttons buttons, Icon icon) {
  shown.push_back({text, buttons, icon});
  if (answers_.empty()) return CautiousAnswer(buttons);
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "tz741-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void InstallTestEnvironment() {
  SetDataDir(TZ_SOURCE_DATA_DIR);
  static TempDir config;
  SetConfigDir(config.path());
  SetPrompt(&TestPrompt());
}

}  // namespace tz::test
