/*
 * Makes the Qt application object, which must exist before any widget, and returns RunProgram's
 * exit code.
 */
#include <QApplication>

#include "app/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return tz::RunProgram(app);
}
