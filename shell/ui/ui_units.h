#pragma once
// Sizes of the windows are given in twips (1/1440 inch); the screen has 15 twips per pixel.
#include <cmath>

namespace tz {

inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double PixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

}  // namespace tz
