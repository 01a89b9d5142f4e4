#include <QApplication>

#include "core/edit_state.h"
#include "platform/codepage.h"
#include "platform/gui/qt_prompt.h"
#include "platform/prompt.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(tz::kAppTitle));

  tz::SetDataCodePage(tz::CodePageForLocale(""));
  tz::ResetEditState();

  tz::QtPrompt prompt;
  tz::SetPrompt(&prompt);

  tz::MainWindow window;
  prompt.SetParent(&window);
  window.show();
  return app.exec();
}
