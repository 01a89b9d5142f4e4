// The program's start as main() makes it, ended when its main window has first been drawn.
#include <QApplication>

#include "bench/first_use/first_window.h"
#include "editors/register.h"
#include "editors/settings/settings_commands.h"
#include "platform/codepage.h"
#include "platform/gui/qt_prompt.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/ui/screen.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tz::bench::EndAtFirstDrawnWindow end;
  app.installEventFilter(&end);
  QApplication::setApplicationName(QString::fromUtf8(tz::kAppTitle));
  tz::SetDataCodePage(tz::CodePageForLocale(""));
  tz::RegisterEditors();
  tz::QtPrompt prompt;
  prompt.SetRunner(tz::ExecModal);
  prompt.SetTitleRoom([](const QWidget& box) { return tz::TitleWidth(&box); });
  tz::SetPrompt(&prompt);
  tz::ShellSession session;
  tz::RegisterSettingsCommands();
  prompt.SetParent(&session.Window());
  return app.exec();
}
