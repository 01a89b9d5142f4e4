#include "shell/ui/screen.h"

#include "shell/ui/cell_fit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tz {

namespace {

// A frame while no shown window tells the real one: a title bar and thin borders.
constexpr QMargins kEstimatedFrame(8, 40, 8, 8);

// A control whose value the mouse wheel changes.
bool IsValueField(const QObject* o) { return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o); }

// The frame around a window: the window manager's once it has put one around it; until
// then the widest frame of the other windows, or an estimate with a title bar.
// The frame the window manager has put around the window, once it has: a title bar above
// and borders of sane widths. While the frame is still being put in place, the margins read
// can be out of all proportion; those are not taken.
bool SaneFrame(const QMargins& m, const QScreen* screen) {
  if (!screen) return false;
  const int most = std::min(screen->geometry().width(), screen->geometry().height()) / 8;
  return m.top() > 0 && m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() < most && m.left() < most &&
         m.right() < most && m.bottom() < most;
}

std::optional<QMargins> RealFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  if (!handle || !SaneFrame(handle->frameMargins(), window->screen())) return std::nullopt;
  return handle->frameMargins();
}

QMargins FrameOf(const QWidget* window) { return RealFrame(window).value_or(WindowFrameMargins()); }

bool Framed(const QWidget* window) { return RealFrame(window).has_value(); }

// A control that hands its focus to a tab bar (the bar itself, or a tab widget).
bool IsTabBar(const QWidget* w) {
  return qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabBar*>(w->focusProxy());
}

// The first control of `within` in the focus chain of `window` that the user can reach with
// Tab and sees, tab bars aside; nullptr when there is none.
QWidget* FirstFieldWithin(QWidget* window, const QWidget* within) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w->window() == window && within->isAncestorOf(w) && !IsTabBar(w) && w->isVisibleTo(window) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus))
      return w;
  }
  return nullptr;
}

// Keeps a shown window inside its available area, title bar included. The window takes the
// place it opens at (a dialog centred over its parent), is placed inside the area for the
// frame it is expected to get just before it goes on the screen, and placed there again with
// its real frame once the window manager has put one around it, whenever that is. While the
// frame is put in place the window can be reported at passing places (the corner of the
// frame being built); a report that puts the title bar, the handle to move the window, above
// the area is one of those, never the user's doing: the window goes back to where it was put.
// Any other place the window is reported at is where it stands from then on (the user may drag
// it anywhere else). A window the program grows past the area is put back inside it.
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName("ScreenKeeper");
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (keeping_) return false;
    const QEvent::Type t = e->type();
    if (watched == window_ && t == QEvent::Show) {
      framed_ = false;
      placed_ = false;
      if (QWindow* handle = window_->windowHandle(); handle && handle != handle_) {
        handle_ = handle;
        handle->installEventFilter(this);
      }
      // Without a focused control, activation would give the focus to the first control of
      // the chain, often a tab bar.
      if (const QWidget* f = window_->focusWidget(); !f || IsTabBar(f)) FocusFirstField(window_, window_);
    } else if (watched == handle_ && t == QEvent::Show) {
      // The handle shows after the window has taken its opening place, before it is mapped.
      Keep(window_->geometry());
      placed_ = true;
    } else if (watched == window_ && t == QEvent::Resize && !e->spontaneous() && placed_ && window_->isVisible()) {
      // The program changed the window's size (a longer text, a page shown).
      if (!Inside(Reported())) Keep(QRect(place_.topLeft(), window_->size()));
    } else if ((watched == handle_ || watched == window_) && placed_ && window_->isVisible() && Framed(window_) &&
               (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Expose)) {
      // (The window hears of a new place after its handle: each report is looked at.)
      const QRect reported = Reported();
      if (!framed_ || TitleBarAbove(reported)) {
        Keep(QRect(place_.topLeft(), window_->size()));
      } else if (reported != place_) {
        place_ = reported;
      }
      framed_ = true;
    }
    return false;
  }

 private:
  // Where the window stands as its platform window last heard from the window manager.
  QRect Reported() const {
    const QWindow* handle = window_->windowHandle();
    return handle ? handle->geometry() : window_->geometry();
  }

  bool Inside(const QRect& g) const {
    const QScreen* screen = window_->screen();
    return !screen || screen->availableGeometry().contains(g.marginsAdded(FrameOf(window_)));
  }

  bool TitleBarAbove(const QRect& g) const {
    const QScreen* screen = window_->screen();
    return screen && g.top() - FrameOf(window_).top() < screen->availableGeometry().top();
  }

  // Puts the window at `wanted`, moved and shrunk into the area, and keeps that place.
  void Keep(QRect wanted) {
    const QScreen* screen = window_->screen();
    place_ = wanted;
    if (!screen || window_->isMaximized() || window_->isFullScreen()) return;
    keeping_ = true;
    const QRect inside = screen->availableGeometry().marginsRemoved(FrameOf(window_));
    QRect g = wanted;
    // Shrunk to the area, never below what its content needs at the least.
    g.setSize(g.size().boundedTo(inside.size()).expandedTo(window_->minimumSizeHint()).expandedTo(window_->minimumSize()));
    g.moveLeft(std::clamp(g.left(), inside.left(), std::max(inside.left(), inside.right() + 1 - g.width())));
    g.moveTop(std::clamp(g.top(), inside.top(), std::max(inside.top(), inside.bottom() + 1 - g.height())));
    place_ = g;
    // The inside's place: the window manager puts the frame around it. The widget can hold
    // the place already while its platform window was reported elsewhere.
    if (g != window_->geometry()) {
      window_->setGeometry(g);
    } else if (QWindow* handle = window_->windowHandle(); handle && handle->geometry() != g) {
      handle->setGeometry(g);
    }
    keeping_ = false;
  }

  QWidget* window_;
  QObject* handle_ = nullptr;
  QRect place_;  // where the window was put or last stood by the user's or the program's doing
  bool keeping_ = false;
  bool placed_ = false;  // placed for the expected frame
  bool framed_ = false;  // placed again with the real frame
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
    // A maximized window's frame has no borders: it tells nothing of another window's.
    if (!w->isVisible() || (w->windowStates() & Qt::WindowMaximized) || !SaneFrame(w->frameMargins(), w->screen()))
      continue;
    const QMargins m = w->frameMargins();
    widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                      std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
  }
  return widest.isNull() ? kEstimatedFrame : widest;
}

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return {};
  // At a fractional scale factor the frame's borders round to whole pixels either way.
  const qreal ratio = screen->devicePixelRatio();
  const int rounding = ratio == std::floor(ratio) ? 0 : 1;
  return screen->availableGeometry().marginsRemoved(WindowFrameMargins() + QMargins(rounding, rounding, rounding, rounding));
}

void FocusFirstField(QWidget* window, const QWidget* within) {
  // A field of `within` keeps the focus it has (the one a window's load gave it); otherwise the
  // first field of `within` takes it, and a window whose part holds none opens on its first
  // control.
  QWidget* field = window->focusWidget();
  if (!field || !within->isAncestorOf(field) || !field->isVisibleTo(window) || !field->isEnabled() ||
      IsTabBar(field)) {
    field = FirstFieldWithin(window, within);
    if (!field && within != window) field = FirstFieldWithin(window, window);
    if (!field) return;
    field->setFocus(Qt::TabFocusReason);
  }
  // The field has the focus as if the user had tabbed to it, so the style marks it at once, as
  // it marks a field reached with Tab: a choice list or a tick box would otherwise show no mark
  // until a key is pressed.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
}

int TitleWidth(const QWidget* window) {
  // Title bars draw their text in a bold face of about the application's size, beside an
  // icon and up to three buttons about as wide as the bar is high, each with some room around
  // it: a window manager cuts a title given less ("KV... 741" with room for four buttons).
  QFont face = QApplication::font();
  face.setBold(true);
  const QFontMetrics fm(face);
  const int bar = std::max(WindowFrameMargins().top(), fm.height());
  return fm.horizontalAdvance(window->windowTitle()) + 4 * fm.averageCharWidth() + 6 * bar;
}

void FitToScreen(QWidget* window) {
  window->ensurePolished();
  FitCellsIn(window);
  const QRect area = AvailableArea(window);
  if (area.isValid()) {
    QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    wanted.setWidth(std::max(wanted.width(), TitleWidth(window)));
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
