#pragma once
// The end of a start-up child: once the first main window has been drawn and its paint put on
// the screen, the process ends at once, so that what its end costs is no part of the start.
// The parent reads the child's CPU time from the kernel (wait4) and its peak memory from what
// the child prints (no task of its own: "0 0 <peak KiB>").
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <cstdlib>

#include "bench/first_use/task_cpu.h"

namespace tz::bench {

class EndAtFirstDrawnWindow : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!seen_ && e->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        ReportTask(0, 0);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace tz::bench
