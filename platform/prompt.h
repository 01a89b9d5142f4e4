#pragma once
// The prompt service: every message box and question of the logic layers goes through it.
// The shell installs a Qt implementation; tests install a scripted fake.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tz {

// The application's title, shown above every message box.
inline constexpr const char* kAppTitle = "KV_TZ741";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// The lines of a list window made only as the window shows them (draws, measures or copies
// them): `Count` lines, `Line(i)` the words of line i (0 .. Count - 1). A list of half a million
// values then costs what is shown of it.
struct ListLines {
  std::size_t Count = 0;
  std::function<std::string(std::size_t)> Line;
};

class PromptService {
 public:
  virtual ~PromptService() = default;
  // Shows `text` (UTF-8) alone under the application's title and returns the button chosen.
  virtual Answer Message(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
  // The same under `title` in place of the application's title, for the few questions whose
  // window names its own title. A service without titles shows the text alone.
  virtual Answer TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) {
    return Message(text, buttons, icon);
  }
  // Shows `text` above `lines`, a list that may run to hundreds of lines, with OK: in a window
  // that fits the screen, scrolls and lets the lines be copied. A service without such a
  // window shows the text and the lines, one a line, as one message.
  virtual void ListMessage(const std::string& text, const std::vector<std::string>& lines) {
    Message(JoinedLines(text, lines));
  }
  // The same list window asking a question: `text` above `lines` (the files a command would
  // replace, say) with the buttons `buttons`; the button chosen. A service without such a
  // window asks it as one message of the text and the lines.
  virtual Answer ListQuestion(const std::string& text, const std::vector<std::string>& lines, Buttons buttons,
                              Icon icon = Icon::Question) {
    return Message(JoinedLines(text, lines), buttons, icon);
  }
  // The same question of lines made as they are shown. A service without such a window makes
  // them all and asks as ListQuestion asks.
  virtual Answer ListQuestionOf(const std::string& text, const ListLines& lines, Buttons buttons,
                                Icon icon = Icon::Question) {
    std::vector<std::string> all;
    all.reserve(lines.Count);
    for (std::size_t i = 0; i < lines.Count; ++i) all.push_back(lines.Line(i));
    return ListQuestion(text, all, buttons, icon);
  }
  // `text` and each of `lines` on a line of its own.
  static std::string JoinedLines(const std::string& text, const std::vector<std::string>& lines) {
    std::string all = text;
    for (const std::string& line : lines) all += "\n" + line;
    return all;
  }
};

// The installed service. Without one, messages go to standard error and every question is
// answered with its cautious button (Cancel, No, or OK for a plain message).
PromptService& Prompt();
// Installs `service` (not owned); nullptr restores the default.
void SetPrompt(PromptService* service);

// Shorthand for Prompt().Message(...).
inline Answer MsgBox(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None) {
  return Prompt().Message(text, buttons, icon);
}

// Shorthand for Prompt().TitledMessage(...).
inline Answer TitledMsgBox(const std::string& title, const std::string& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None) {
  return Prompt().TitledMessage(title, text, buttons, icon);
}

// The answer the default service gives: the button that changes nothing.
Answer CautiousAnswer(Buttons buttons);

}  // namespace tz
