#include "shell/ui/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tz {

bool IsSmallScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->size() == QSize(800, 600);
}

}  // namespace tz
