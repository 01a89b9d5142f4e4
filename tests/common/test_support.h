#pragma once
// Shared test helpers: temporary folders, the data and config folders of a test run,
// and a scripted prompt service.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/cp_text.h"
#include "platform/prompt.h"

namespace tz::test {

// Points the data folder at the source tree's data and the config folder at a fresh
// temporary folder; installs a ScriptedPrompt that answers cautiously; and has the one
// reset of run-wide state (tests/common/run_state.h) run before every test. Called by the
// test mains before any test runs; `program` is named in the line that repeats a shuffled
// order.
void InstallTestEnvironment(const char* program = nullptr);

// The temporary config folder of the test run; the reset empties it before every test.
const std::filesystem::path& TestConfigDir();

// A fresh temporary folder, removed when the object goes. Every one of a test program's run lies
// in a folder of the run's own, which goes when the program ends, however the limits end it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// How many of the pages [p, p + bytes) lies in are resident: memory given back to the system
// is not, and neither is a range the process no longer has (0).
std::size_t ResidentPages(const void* p, std::size_t bytes);
// The pages `bytes` take from the start of a page.
std::size_t PagesOf(std::size_t bytes);
// The small pages of one large page (2 MiB): where the system backs memory with large pages,
// memory written is resident in whole large pages.
std::size_t LargePagePages();

void WriteText(const std::filesystem::path& file, const std::string& text);
std::string ReadText(const std::filesystem::path& file);

// Makes `folder` one its user may write into but not read (mode 0300), as a drop folder is: a
// file in it is made and replaced by its name, but the folder itself cannot be opened. While
// the object lives, the calling thread is held to the modes as a user is: an administrator's
// rights to read and search any folder are set aside (the system's own would otherwise open
// it). The folder's mode and those rights come back with the object.
class WriteOnlyFolder {
 public:
  explicit WriteOnlyFolder(std::filesystem::path folder);
  ~WriteOnlyFolder();
  WriteOnlyFolder(const WriteOnlyFolder&) = delete;
  WriteOnlyFolder& operator=(const WriteOnlyFolder&) = delete;
  // False when the folder can still be opened (rights that could not be set aside, a file
  // system without modes): the test has nothing to show then and skips.
  bool Holds() const;

 private:
  std::filesystem::path folder_;
  bool rightsSetAside_ = false;
  unsigned effective_[2] = {0, 0};  // the thread's effective rights before
};

// Records every message and answers from a script; when the script is empty it gives
// the cautious answer (Cancel, No, or OK).
class ScriptedPrompt : public PromptService {
 public:
  struct Shown {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title = kAppTitle;
    // A list window (ListMessage, ListQuestion): its lines apart; `text` holds the heading and
    // the lines.
    std::vector<std::string> lines = {};
    bool list = false;
  };
  Answer Message(const std::string& text, Buttons buttons, Icon icon) override;
  Answer TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  void ListMessage(const std::string& text, const std::vector<std::string>& lines) override;
  // Answered from the script as a message is.
  Answer ListQuestion(const std::string& text, const std::vector<std::string>& lines, Buttons buttons,
                      Icon icon) override;
  void Script(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }
  void Reset() { answers_.clear(); shown.clear(); }
  std::vector<Shown> shown;

 private:
  Answer NextAnswer(Buttons buttons);
  std::deque<Answer> answers_;
};

// The prompt that InstallTestEnvironment installed; tests reset and script it.
ScriptedPrompt& TestPrompt();

}  // namespace tz::test

namespace tz {
// Data-code-page bytes a test writes out ("\xD6\xD0 1" under code page 936).
inline CpText CpBytes(std::string_view bytes) { return CpText::OfBytes(bytes); }
// Data texts in test messages: their bytes, those above 127 as \xNN.
void PrintTo(CpView text, std::ostream* os);
void PrintTo(const CpText& text, std::ostream* os);
}  // namespace tz
