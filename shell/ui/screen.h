#pragma once
// The screen the windows are laid out for.

namespace tz {

// True on a screen of exactly 800 x 600 pixels: the windows with a page container then show
// their page scroll bars.
bool IsSmallScreen();

}  // namespace tz
