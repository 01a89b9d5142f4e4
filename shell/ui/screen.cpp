#include "shell/ui/screen.h"

#include "shell/ui/cell_fit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tz {

namespace {

// A frame while no shown window tells the real one: a title bar and thin borders.
constexpr QMargins kEstimatedFrame(8, 40, 8, 8);

// A control whose value the mouse wheel changes.
bool IsValueField(const QObject* o) { return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o); }

// Keeps a shown window inside its available area: on showing, and once more when the window
// manager has put its frame around it (a frame that was only estimated before).
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName("ScreenKeeper");
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_ || keeping_) return false;
    const QEvent::Type t = e->type();
    if (t == QEvent::Show) {
      Keep();
    } else if ((t == QEvent::Move || t == QEvent::Resize) && !frameSeen_ && window_->isVisible() &&
               window_->frameGeometry() != window_->geometry()) {
      frameSeen_ = true;
      Keep();
    }
    return false;
  }

 private:
  void Keep() {
    keeping_ = true;
    const QScreen* screen = window_->screen();
    if (screen && !window_->isMaximized() && !window_->isFullScreen()) {
      const QRect area = screen->availableGeometry();
      QRect frame = window_->frameGeometry();
      const int extraW = frame.width() - window_->width();
      const int extraH = frame.height() - window_->height();
      if (frame.width() > area.width() || frame.height() > area.height()) {
        window_->resize(std::min(window_->width(), area.width() - extraW),
                        std::min(window_->height(), area.height() - extraH));
        frame = window_->frameGeometry();
      }
      const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
      const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
      if (x != frame.x() || y != frame.y()) window_->move(x, y);  // a window's move places its frame
    }
    keeping_ = false;
  }

  QWidget* window_;
  bool keeping_ = false;
  bool frameSeen_ = false;
};

}  // namespace

QScreen* ScreenOf(const QWidget* window) {
  if (window->isVisible() && window->screen()) return window->screen();
  if (const QWidget* parent = window->parentWidget()) {
    if (QScreen* s = parent->window()->screen()) return s;
  }
  if (QScreen* s = QGuiApplication::screenAt(QCursor::pos())) return s;
  return QGuiApplication::primaryScreen();
}

QMargins WindowFrameMargins() {
  QMargins widest;
  for (const QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->isVisible()) continue;
    const QMargins m = w->frameMargins();
    widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                      std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
  }
  return widest.isNull() ? kEstimatedFrame : widest;
}

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return {};
  return screen->availableGeometry().marginsRemoved(WindowFrameMargins());
}

void FitToScreen(QWidget* window) {
  window->ensurePolished();
  FitCellsIn(window);
  const QRect area = AvailableArea(window);
  if (area.isValid()) {
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    window->resize(wanted.boundedTo(area.size()));
  }
  if (!window->findChild<ScreenKeeper*>("ScreenKeeper", Qt::FindDirectChildrenOnly)) new ScreenKeeper(window);
}

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // The fields inside take the focus, never the area around them.
  setFocusPolicy(Qt::NoFocus);
  // A vertical bar that comes or goes changes the width the content needs.
  struct BarWatch : QObject {
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show || e->type() == QEvent::Hide) static_cast<QWidget*>(parent())->updateGeometry();
      return false;
    }
  };
  verticalScrollBar()->installEventFilter(new BarWatch(this));
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* e) {
  if (watched == widget() && e->type() == QEvent::LayoutRequest) {
    // The content asks for another size: so does the area, in the window's layout.
    updateGeometry();
  } else if (e->type() == QEvent::Wheel && IsValueField(watched)) {
    const auto* field = static_cast<const QWidget*>(watched);
    if (!field->hasFocus() && verticalScrollBar()->isVisible()) {
      QCoreApplication::sendEvent(verticalScrollBar(), e);
      return true;
    }
  }
  return QScrollArea::eventFilter(watched, e);
}

void FittingScrollArea::showEvent(QShowEvent* e) {
  QScrollArea::showEvent(e);
  if (!widget()) return;
  for (QWidget* field : widget()->findChildren<QWidget*>())
    if (IsValueField(field)) field->installEventFilter(this);
}

QSize FittingScrollArea::sizeHint() const {
  const QWidget* content = widget();
  if (!content) return QScrollArea::sizeHint();
  const int frame = 2 * frameWidth();
  return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(frame, frame);
}

QSize FittingScrollArea::minimumSizeHint() const {
  const QWidget* content = widget();
  if (!content) return QScrollArea::minimumSizeHint();
  // As wide as the content, so that only the height scrolls, unless the screen is narrower
  // still; as low as a few lines.
  const int frame = 2 * frameWidth();
  const int bar = verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->sizeHint().width() : 0;
  const int lines = 4 * fontMetrics().height();
  int width = content->minimumSizeHint().width() + bar + frame;
  const QRect area = AvailableArea(window());
  if (area.isValid()) {
    const QLayout* around = parentWidget() ? parentWidget()->layout() : nullptr;
    const QMargins margins = around ? around->contentsMargins() : QMargins();
    width = std::min(width, area.width() - margins.left() - margins.right());
  }
  return QSize(width, std::min(content->minimumSizeHint().height(), lines) + frame);
}

}  // namespace tz
