#pragma once
// Helpers of the dialog tests: a modal driver installed for one test, and controls found by
// their names.
#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <functional>

#include "shell/dialogs/window_services.h"

namespace tz::test {

// Works every modal dialog of the test instead of a user, and counts them.
class ScopedModalDriver {
 public:
  explicit ScopedModalDriver(std::function<void(QDialog&)> drive) : drive_(std::move(drive)) {
    SetModalDriver([this](QDialog& d) {
      ++shown;
      d.show();
      QCoreApplication::processEvents();
      drive_(d);
    });
  }
  ~ScopedModalDriver() { SetModalDriver(nullptr); }
  int shown = 0;

 private:
  std::function<void(QDialog&)> drive_;
};

template <typename T>
T* Child(const QWidget& w, const char* name) {
  return w.findChild<T*>(name);
}

}  // namespace tz::test
