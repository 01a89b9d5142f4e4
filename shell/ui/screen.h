#pragma once
// Windows that fit the screen they open on.
//
// A window opens on its parent's screen (or, without a parent, the screen under the mouse).
// Its frame, title bar included, must lie inside that screen's available area (the screen
// less the panels of the desktop), whatever the screen: a laptop's 1366 x 768 or 1280 x 720
// too. Windows taller than that keep their content in a FittingScrollArea and their buttons
// outside it, so the content scrolls and the buttons stay in reach.
#include <QMargins>
#include <QRect>
#include <QScrollArea>

class QScreen;
class QWidget;

namespace tz {

// The screen `window` opens on.
QScreen* ScreenOf(const QWidget* window);
// The frame the window manager draws around a window: taken from a window already shown,
// estimated while none has one.
QMargins WindowFrameMargins();
// The area the inside of `window` may take: the available area of its screen less the frame.
QRect AvailableArea(const QWidget* window);

// Puts the focus of `window` on the first control inside `within` (the window's content, the
// shown page) that the user reaches with Tab, never on a tab bar, which the style draws
// without a focus mark; on the window's first such control when `within` holds none. A field
// of `within` that has the focus keeps it. The field shows its focus mark at once, as one
// reached with Tab does.
void FocusFirstField(QWidget* window, const QWidget* within);

// The width the inside of `window` needs for the window manager to show its whole title.
int TitleWidth(const QWidget* window);

// Sizes a window that is not yet shown to its size hint, at least as wide as its title,
// bounded by its available area. On showing, the window is placed inside that area with room
// for the frame it is expected to get (a title bar's height above it), and placed again when
// the window manager has put its real frame around it, whenever that happens. A window the
// user or the program has sized keeps that size, bounded the same way.
void FitToScreen(QWidget* window);

// A scroll area that asks for the whole of its content: the window around it is as large as
// its content needs, and only a screen too small for that makes it scroll. The scroll bars
// show only when needed. The mouse wheel over a choice list the user has not clicked into
// scrolls the content, so that scrolling never changes a value it passes over.
class FittingScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit FittingScrollArea(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

}  // namespace tz
