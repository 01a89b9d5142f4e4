#pragma once
#include "platform/prompt.h"

class QWidget;

namespace tz {

// Message boxes through Qt: the text alone under the application's title.
class QtPrompt : public PromptService {
 public:
  explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  Answer Message(const std::string& text, Buttons buttons, Icon icon) override;
  Answer TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  // A dialog ("ListMessageBox") of the text, a read-only list view of the lines that scrolls
  // and can be selected and copied, and OK; at most three quarters of the screen high.
  void ListMessage(const std::string& text, const std::vector<std::string>& lines) override;

 private:
  QWidget* parent_;
};

}  // namespace tz
