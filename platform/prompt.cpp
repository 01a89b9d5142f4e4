/*
 * Keeps one plain pointer to the installed service and falls back to a static printer to standard
 * error, so Prompt() has an object to return either way.
 */
#include "platform/prompt.h"

#include <cstdio>

namespace tz {
namespace {

class StderrPrompt : public PromptService {
 public:
  Answer Message(const std::string& text, Buttons buttons, Icon) override {
    std::fprintf(stderr, "[%s] %s\n", kAppTitle, text.c_str());
    return CautiousAnswer(buttons);
  }
};

StderrPrompt g_default;
PromptService* g_current = nullptr;

}  // namespace

Answer CautiousAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    // OkCancel, YesNoCancel and RetryCancel land here: each has a Cancel button.
    default: return Answer::Cancel;
  }
}

PromptService& Prompt() { return g_current ? *g_current : g_default; }
void SetPrompt(PromptService* service) { g_current = service; }

}  // namespace tz
