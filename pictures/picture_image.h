#pragma once
// The radio's picture format and the one picture buffer of the program.
//
// A picture is 160 x 128 pixels of 5-6-5 colour (bits 15..11 red, 10..5 green, 4..0 blue),
// stored column by column: pixel (x, y) lies at byte 2 * (128 * x + y), high byte first.
// Both picture windows, both .bin commands and both transfer directions use the same buffer,
// so it always holds the last picture that was converted, opened or read. Each window keeps
// its own preview (the averaged 8-bit colours it last drew) and its own flag saying that it
// has a picture to write.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tz {

inline constexpr int kPicWidth = 160;
inline constexpr int kPicHeight = 128;
inline constexpr std::size_t kPictureImageSize = 2 * kPicWidth * kPicHeight;  // 40960

using PictureImage = std::array<std::uint8_t, kPictureImageSize>;

// The two windows: the boot picture window and the standby picture window (which serves
// both standby pictures).
inline constexpr int kBootPicWindow = 0;
inline constexpr int kStandbyPicWindow = 1;

// A decoded picture file at its own size: rows from the top, each pixel `BytesPerPixel`
// bytes with blue, green and red as bytes 0, 1 and 2 (a fourth byte carries no colour).
struct SourcePicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BytesPerPixel = 4;
  std::int32_t BytesPerRow = 0;
  std::vector<std::uint8_t> Pixels;
};

// What a window keeps of its 160 x 128 preview: the bitmap's header and its pixel bytes,
// rows from the top, 4 bytes per pixel (blue, green, red, and one that carries no colour).
struct PicPreview {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BytesPerRow = 0;
  std::int16_t BitsPerPixel = 0;
  std::vector<std::uint8_t> Pixels;
};

// What the picture logic needs of an open picture window; the window implements it.
class PictureView {
 public:
  virtual ~PictureView() = default;
  virtual bool IsShown() const = 0;
  virtual void SetProgressValue(std::int32_t percent) = 0;
  virtual void HideProgress() = 0;
  // The window's preview record changed: draw it again.
  virtual void RepaintPreview() = 0;
};

struct PictureState {
  PictureImage PictureBuffer{};
  bool BootPicLoaded = false;
  bool StandbyPicLoaded = false;
  // 0 boot picture, 1 standby picture 1, 2 standby picture 2; the menu item that opens a
  // picture window sets it.
  std::int16_t PicKind = 0;
  std::array<PicPreview, 2> PicPreviews;  // by window
  // The block being transferred, its offset within the picture; -16 before the first.
  std::int32_t PicOffset = -16;
  // The last progress value handed to a window; kept from one transfer to the next.
  std::int32_t PicLastPercent = 0;
  // The open windows, by window number; nullptr when that window is not loaded.
  std::array<PictureView*, 2> Views{};
};
PictureState& Pictures();
// A fresh start: empty buffer, no flags, no previews, no windows.
void ResetPictureState();

// The flag of a window: BootPicLoaded for window 0, StandbyPicLoaded otherwise.
bool& PicLoaded(int window);
PicPreview& PreviewOf(int window);

// The weight of source pixel (xi, yi), the unit square centred on it, in the destination
// rectangle x0..x1 by y0..y1.
double PixelOverlap(std::int32_t xi, std::int32_t yi, double x0, double x1, double y0, double y1);

// Resamples `source` by area averaging to 160 x 128, packs it into the picture buffer,
// draws the averaged colours into the window's preview and sets the window's flag. A
// picture narrower than 54 or lower than 43 pixels leaves some destination pixel without
// any source pixel: such a picture is refused (false) and buffer, preview and flag stay as
// they were.
bool ResizeToScreen(const SourcePicture& source, int window);
inline constexpr std::int32_t kMinPictureWidth = 54;
inline constexpr std::int32_t kMinPictureHeight = 43;

// Draws the picture buffer into the window's preview (the low bits are not filled in:
// 0xFFFF shows as red 248, green 252, blue 248) and sets the window's flag.
void ShowBinAsBitmap(int window);

// The .bin picture file: exactly the 40960 bytes of the buffer, no header. The save is
// atomic; a failure shows text 99113 and returns false.
bool SaveBinFile(const std::filesystem::path& path);

enum class BinOpen { Opened, Failed, NoFile };
// Reads the first 40960 bytes of the file into the buffer and draws them into the window's
// preview. A file shorter than that, or one that cannot be read, shows text 99113 and
// changes nothing; a path that names nothing ends without a message.
BinOpen OpenBinFile(const std::filesystem::path& path, int window);

}  // namespace tz
