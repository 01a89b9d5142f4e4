// The program after its application object is made: the code page, the windows, the message
// boxes and the main window, then the event loop. main() and the start-up benchmark's child
// run the same start.
#pragma once

class QApplication;

namespace tz {

int RunProgram(QApplication& app);

}  // namespace tz
