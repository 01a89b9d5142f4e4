// The program's start as main() makes it, ended when its main window has first been drawn.
#include <QApplication>

#include "app/program.h"
#include "bench/first_use/first_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tz::bench::EndAtFirstDrawnWindow end;
  app.installEventFilter(&end);
  return tz::RunProgram(app);
}
