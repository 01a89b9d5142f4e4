#pragma once
// Helpers of the dialog tests: a modal driver installed for one test, and controls found by
// their names.
#include <QCoreApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <string>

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

// The caption a window shows on its control `name` (a label, button, tick box or frame), or
// the window's title for an empty name; "<none>" when there is no such control.
inline std::string ShownCaption(const QWidget& window, const char* name) {
  if (!*name) return window.windowTitle().toStdString();
  const QWidget* w = window.findChild<QWidget*>(name);
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text().toStdString();
  if (const auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title().toStdString();
  return "<none>";
}

// A control of a window with the language key of its caption.
struct KeyedCaption {
  const char* control;  // empty: the window's title
  std::int32_t key;
};

// A window made as its opener makes it, with the captions it must show.
struct CaptionedWindow {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
  std::vector<KeyedCaption> captions;
};

}  // namespace tz::test
