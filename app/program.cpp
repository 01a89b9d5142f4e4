/*
 * Prepares the code page, the editors and the message boxes before the shell session is made, then
 * stays in the event loop and returns its exit code.
 */
#include "app/program.h"

#include <QApplication>

#include "editors/register.h"
#include "editors/settings/settings_commands.h"
#include "platform/codepage.h"
#include "platform/gui/qt_prompt.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/ui/screen.h"

namespace tz {

int RunProgram(QApplication& app) {
  QApplication::setApplicationName(QString::fromUtf8(kAppTitle));

  SetDataCodePage(CodePageForLocale(""));

  RegisterEditors();

  // Declared before the session, so it is destroyed after it and is still there while the session
  // closes.
  QtPrompt prompt;
  prompt.SetRunner(ExecModal);
  prompt.SetTitleRoom([](const QWidget& box) { return TitleWidth(&box); });
  SetPrompt(&prompt);

  ShellSession session;
  RegisterSettingsCommands();
  // The window exists only once the session is made, so the parent is set last.
  prompt.SetParent(&session.Window());
  return app.exec();
}

}  // namespace tz
