/*
 * Turns a decoded picture into the fixed screen size and keeps it in two forms: a packed image of
 * 16-bit colours and a 32-bit preview. ResizeToScreen fills both from a source picture, while
 * OpenBinFile loads the packed bytes and has ShowBinAsBitmap rebuild the preview from them.
 * Preview and loaded flag exist per window, but both windows share one PictureBuffer, so
 * SaveBinFile writes whichever picture was resized or opened last.
 */
#include "pictures/picture_image.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>

#include "core/file_failure.h"
#include "core/lang.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr std::int32_t kPreviewBytesPerPixel = 4;

PicPreview EmptyPreview() {
  PicPreview p;
  p.Width = kPicWidth;
  p.Height = kPicHeight;
  p.BytesPerRow = kPicWidth * kPreviewBytesPerPixel;
  p.BitsPerPixel = 8 * kPreviewBytesPerPixel;
  p.Pixels.assign(static_cast<std::size_t>(p.BytesPerRow) * kPicHeight, 0);
  return p;
}

std::size_t PreviewAt(const PicPreview& p, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(p.BytesPerRow) +
         static_cast<std::size_t>(x) * kPreviewBytesPerPixel;
}

// The packed image runs column by column, two bytes a pixel, unlike the row-by-row preview: x = 1,
// y = 0 starts at byte 2 * kPicHeight.
std::size_t BufferAt(int x, int y) { return 2 * (static_cast<std::size_t>(kPicHeight) * x + y); }

// Rows may carry padding, but the last row must have its padding too. ResizeToScreen reads pixels
// without further bounds checks and relies on this.
bool WellFormed(const SourcePicture& s) {
  if (s.Width <= 0 || s.Height <= 0 || s.BytesPerPixel < 3 || s.BytesPerRow < s.Width * s.BytesPerPixel) return false;
  return s.Pixels.size() >= static_cast<std::size_t>(s.BytesPerRow) * static_cast<std::size_t>(s.Height);
}

}  // namespace

PictureState& Pictures() {
  static PictureState state;
  return state;
}

void ResetPictureState() { Pictures() = PictureState{}; }

// A number other than kBootPicWindow means the standby window, here and in PreviewOf.
bool& PicLoaded(int window) {
  PictureState& s = Pictures();
  return window == kBootPicWindow ? s.BootPicLoaded : s.StandbyPicLoaded;
}

PicPreview& PreviewOf(int window) {
  return Pictures().PicPreviews[window == kBootPicWindow ? kBootPicWindow : kStandbyPicWindow];
}

// Source pixel xi covers xi - 0.5 to xi + 0.5. For xi = 1 and a span from 0.75 to 2.25 the shared
// width is 1.5 - 0.75 = 0.75; areas that only touch give 0.
double PixelOverlap(std::int32_t xi, std::int32_t yi, double x0, double x1, double y0, double y1) {
  const double a = xi - 0.5, b = xi + 0.5, c = yi - 0.5, d = yi + 0.5;
  if (!(a < x1 && b > x0 && c < y1 && d > y0)) return 0.0;
  return (std::min(b, x1) - std::max(a, x0)) * (std::min(d, y1) - std::max(c, y0));
}

bool ResizeToScreen(const SourcePicture& source, int window) {
  if (!WellFormed(source)) return false;
  const std::int32_t w = source.Width, h = source.Height, bpp = source.BytesPerPixel;
  // With three bytes per pixel the preview's fourth byte stays 0; a fourth source byte is averaged
  // like a colour.
  const std::int32_t averaged = std::min(bpp, kPreviewBytesPerPixel);
  const double sx = static_cast<double>(w) / kPicWidth;
  const double sy = static_cast<double>(h) / kPicHeight;
  // Everything goes into scratch copies first: a picture refused halfway changes nothing.
  PicPreview preview = EmptyPreview();
  PictureImage packed{};
  std::array<double, kPreviewBytesPerPixel> sum{};
  for (int X = 0; X < kPicWidth; ++X) {
    const double x0 = (X - 0.5) * sx, x1 = (X + 0.5) * sx;
    const auto xFirst = static_cast<std::int64_t>(std::trunc(x0));
    // The extra pixel is needed because pixels are centred on whole numbers: a span ending at 6.7
    // reaches into pixel 7, which begins at 6.5. Where it is not reached, its weight is 0.
    const auto xLast = static_cast<std::int64_t>(std::trunc(x1)) + 1;
    for (int Y = 0; Y < kPicHeight; ++Y) {
      const double y0 = (Y - 0.5) * sy, y1 = (Y + 0.5) * sy;
      const auto yFirst = static_cast<std::int64_t>(std::trunc(y0));
      const auto yLast = static_cast<std::int64_t>(std::trunc(y1)) + 1;
      double total = 0;
      sum.fill(0);
      for (std::int64_t xi = std::max<std::int64_t>(xFirst, 0); xi <= std::min<std::int64_t>(xLast, w - 1); ++xi) {
        for (std::int64_t yi = std::max<std::int64_t>(yFirst, 0); yi <= std::min<std::int64_t>(yLast, h - 1); ++yi) {
          const double weight = PixelOverlap(static_cast<std::int32_t>(xi), static_cast<std::int32_t>(yi), x0, x1, y0, y1);
          if (weight == 0) continue;
          total += weight;
          const std::uint8_t* px = source.Pixels.data() + yi * source.BytesPerRow + xi * bpp;
          for (int k = 0; k < averaged; ++k) sum[static_cast<std::size_t>(k)] += px[k] * weight;
        }
      }
      // The last column's span starts at w - 1.5 * sx and the source ends at w - 0.5, so a width
      // below a third of kPicWidth ends here; likewise the height.
      if (total <= 0) return false;  // the picture is too small: no source pixel reaches here
      std::uint8_t* out = preview.Pixels.data() + PreviewAt(preview, X, Y);
      for (int k = 0; k < averaged; ++k)
        out[k] = static_cast<std::uint8_t>(std::clamp(RoundHalfEven(sum[static_cast<std::size_t>(k)] / total), 0.0, 255.0));
      // The packing takes the rounded preview bytes, not the raw averages.
      const unsigned v = (out[2] / 8u) * 2048u + (out[1] / 4u) * 32u + out[0] / 8u;
      // High byte first. Blue 255, green 128, red 0 give 32 * 32 + 31 = 1055, stored as 4 and 31.
      packed[BufferAt(X, Y)] = static_cast<std::uint8_t>(v / 256);
      packed[BufferAt(X, Y) + 1] = static_cast<std::uint8_t>(v % 256);
    }
  }
  Pictures().PictureBuffer = packed;
  PreviewOf(window) = std::move(preview);
  PicLoaded(window) = true;
  return true;
}

// The low bits dropped by packing come back as 0, so full white shows as 248, 252, 248 and may
// differ slightly from the preview ResizeToScreen made.
void ShowBinAsBitmap(int window) {
  PicPreview preview = EmptyPreview();
  const PictureImage& buffer = Pictures().PictureBuffer;
  for (int x = 0; x < kPicWidth; ++x) {
    for (int y = 0; y < kPicHeight; ++y) {
      const unsigned v = buffer[BufferAt(x, y)] * 256u + buffer[BufferAt(x, y) + 1];
      std::uint8_t* out = preview.Pixels.data() + PreviewAt(preview, x, y);
      out[0] = static_cast<std::uint8_t>((v % 32) * 8);
      out[1] = static_cast<std::uint8_t>(((v / 32) % 64) * 4);
      out[2] = static_cast<std::uint8_t>((v / 2048) * 8);
    }
  }
  PreviewOf(window) = std::move(preview);
  PicLoaded(window) = true;
}

bool SaveBinFile(const std::filesystem::path& path) {
  const PictureImage& buffer = Pictures().PictureBuffer;
  if (!WriteFileAtomic(path, std::vector<std::uint8_t>(buffer.begin(), buffer.end()), false)) {
    // errno must be read before another call can change it.
    MsgBox(WriteFailureText(path, errno));
    return false;
  }
  return true;
}

BinOpen OpenBinFile(const std::filesystem::path& path, int window) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return BinOpen::NoFile;
  std::vector<std::uint8_t> bytes;
  // The size check keeps the copy below in bounds and leaves the buffer untouched on failure. A
  // longer file is accepted and its surplus ignored.
  if (!ReadWholeFile(path, bytes) || bytes.size() < kPictureImageSize) {
    MsgBox(GetLangText(99113));
    return BinOpen::Failed;
  }
  std::copy_n(bytes.begin(), kPictureImageSize, Pictures().PictureBuffer.begin());
  ShowBinAsBitmap(window);
  return BinOpen::Opened;
}

}  // namespace tz
