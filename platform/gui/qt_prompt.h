#pragma once
#include <functional>

#include "platform/prompt.h"

class QDialog;
class QWidget;

namespace tz {

// Message boxes through Qt: the text alone under the application's title.
class QtPrompt : public PromptService {
 public:
  // Runs a box modally and returns its result; the program's windows fit it to the screen
  // first (shell/dialogs/window_services.h). A plain exec() until one is given.
  using BoxRunner = std::function<int(QDialog&)>;

  // The width a window's title bar needs to show its title whole (the program's estimate of
  // the window manager's bar); a box shorter than its title is made that wide.
  using TitleRoom = std::function<int(const QWidget&)>;

  explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetRunner(BoxRunner run) { run_ = std::move(run); }
  void SetTitleRoom(TitleRoom room) { titleRoom_ = std::move(room); }
  Answer Message(const std::string& text, Buttons buttons, Icon icon) override;
  Answer TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  // A dialog ("ListMessageBox") of the text, a read-only list view of the lines that scrolls
  // and can be selected and copied, and OK; at most three quarters of the screen high. It
  // runs through the box runner too.
  void ListMessage(const std::string& text, const std::vector<std::string>& lines) override;
  // The same window ("ListQuestionBox") with `buttons` and the icon; Escape or the close box
  // give the cautious answer.
  Answer ListQuestion(const std::string& text, const std::vector<std::string>& lines, Buttons buttons,
                      Icon icon) override;
  // The same window over lines made as it shows them.
  Answer ListQuestionOf(const std::string& text, const ListLines& lines, Buttons buttons, Icon icon) override;

 private:
  // Builds and runs the list window; the result of the run (a button's value, 0 when closed).
  // `measured` are the lines its width is measured on.
  int RunListBox(const char* name, const std::string& text, const ListLines& lines,
                 const std::vector<std::string>& measured, Buttons buttons, Icon icon);
  QWidget* parent_;
  BoxRunner run_;
  TitleRoom titleRoom_;
};

}  // namespace tz
