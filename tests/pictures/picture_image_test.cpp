// The picture conversion, the drawing back into a preview and the .bin files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pictures/picture_image.h"
#include "core/file_failure.h"
#include "platform/files.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"

namespace tz::test {
namespace {

// Source pictures with colours computed from their coordinates are converted to the 160 by 128
// screen, and the result is read back from two places: the window's preview, four bytes a pixel
// and row by row, and the picture buffer, two packed bytes a pixel and column by column. Buffer,
// previews and loaded flags are shared state, so the fixture resets them before each test, and
// loops over several cases reset them again. Refused or failed commands are checked by filling
// that state with a pattern first and comparing it afterwards.
struct Bgr {
  std::uint8_t b, g, r;
};

// A 32-bit source picture whose pixel (x, y) is `colour(x, y)`; the fourth byte is 0xFF.
SourcePicture Source(int width, int height, const std::function<Bgr(int, int)>& colour) {
  SourcePicture s;
  s.Width = width;
  s.Height = height;
  s.BytesPerPixel = 4;
  s.BytesPerRow = width * 4;
  s.Pixels.resize(static_cast<std::size_t>(s.BytesPerRow) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Bgr c = colour(x, y);
      std::uint8_t* p = &s.Pixels[static_cast<std::size_t>(y) * s.BytesPerRow + x * 4];
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
      p[3] = 0xFF;
    }
  return s;
}

// Leaves out the preview's fourth byte, which the conversion and the drawing back need not agree
// on.
Bgr PreviewPixel(int window, int x, int y) {
  const PicPreview& p = PreviewOf(window);
  const std::uint8_t* px = &p.Pixels[static_cast<std::size_t>(y) * p.BytesPerRow + x * 4];
  return {px[0], px[1], px[2]};
}

// The buffer runs down the columns, 128 pixels of two bytes for each x, high byte first. Pixel (1,
// 0) is therefore at byte 256, not at byte 2.
std::uint16_t Stored(int x, int y) {
  const PictureImage& b = Pictures().PictureBuffer;
  const std::size_t at = 2 * (128 * static_cast<std::size_t>(x) + y);
  return static_cast<std::uint16_t>(b[at] * 256 + b[at + 1]);
}

// Five bits of red, six of green, five of blue; the integer divisions drop the low bits. Pure red
// gives 31 * 2048 = 0xF800.
std::uint16_t Pack(Bgr c) { return static_cast<std::uint16_t>((c.r / 8) * 2048 + (c.g / 4) * 32 + c.b / 8); }

class PictureImageTest : public ::testing::Test {
 protected:
  // Gives message 99113 a text of its own, so a test can tell from the shown text which message
  // came up.
  PictureImageTest() : lang_("[OTHER]\n99113=T99113\n") {}
  void SetUp() override {
    ResetPictureState();
    TestPrompt().Reset();
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& s : TestPrompt().shown) out.push_back(s.text);
    return out;
  }
  // A buffer, a boot preview and flags that a refused or failed command must leave alone.
  static void FillBefore() {
    // The pattern wraps at 256 and is not a flat colour, so a partial overwrite shows up in a
    // comparison.
    for (std::size_t i = 0; i < kPictureImageSize; ++i) Pictures().PictureBuffer[i] = static_cast<std::uint8_t>(i * 7);
    ShowBinAsBitmap(kBootPicWindow);
  }

  LangFixture lang_;
  TempDir dir_;
};

TEST_F(PictureImageTest, FullSizeSourceMapsPixelForPixel) {
  auto colour = [](int x, int y) {
    if (x == 1 && y == 0) return Bgr{0, 0, 255};    // pure red
    if (x == 7 && y == 9) return Bgr{255, 255, 255};  // white
    return Bgr{static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(3 * x), static_cast<std::uint8_t>(255 - y)};
  };
  // At equal size each screen pixel takes just its own source pixel, so the preview must match
  // exactly, while the buffer keeps only the packed bits.
  ASSERT_TRUE(ResizeToScreen(Source(160, 128, colour), kStandbyPicWindow));
  for (int x = 0; x < 160; ++x)
    for (int y = 0; y < 128; ++y) {
      const Bgr want = colour(x, y), got = PreviewPixel(kStandbyPicWindow, x, y);
      ASSERT_TRUE(got.b == want.b && got.g == want.g && got.r == want.r) << x << "," << y;
      ASSERT_EQ(Stored(x, y), Pack(want)) << x << "," << y;
    }
  const PictureImage& b = Pictures().PictureBuffer;
  EXPECT_EQ(b[256], 0xF8);  // pixel (1, 0), high byte first
  EXPECT_EQ(b[257], 0x00);
  EXPECT_EQ(Stored(7, 9), 0xFFFF);
  EXPECT_TRUE(Pictures().StandbyPicLoaded);
  EXPECT_FALSE(Pictures().BootPicLoaded);
}

TEST_F(PictureImageTest, DoubleSizeSourceAveragesItsNeighbours) {
  // Columns carry the colour, so the row weights cancel out.
  auto f = [](int c) { return static_cast<std::uint8_t>((c * 37) % 200); };
  ASSERT_TRUE(ResizeToScreen(Source(320, 256, [&](int x, int) { return Bgr{f(x), 0, 0}; }), kBootPicWindow));
  // Column 0 takes source columns 0 and 1 with weights 1 and 0.5; column -1 lies outside.
  EXPECT_EQ(PreviewPixel(kBootPicWindow, 0, 5).b, static_cast<int>(std::lround((f(0) + 0.5 * f(1)) / 1.5)));
  // Inside the picture the weights 0.5, 1 and 0.5 add up to 2. For X = 1, columns 1, 2 and 3 hold
  // 37, 74 and 111, which average to 74. The tolerance of 0.5 allows for rounding to a whole byte.
  for (int X : {1, 80, 159}) {
    const double avg = (0.5 * f(2 * X - 1) + f(2 * X) + 0.5 * f(2 * X + 1)) / 2;
    EXPECT_NEAR(PreviewPixel(kBootPicWindow, X, 64).b, avg, 0.5) << X;
  }
}

TEST_F(PictureImageTest, AveragesRoundHalvesToEvenBeforePacking) {
  // Destination column 1 of a 320-wide source: columns 1, 2, 3 weigh 0.5, 1, 0.5.
  auto colour = [](int x, int) {
    if (x == 2) return Bgr{101, 102, 0};
    return Bgr{100, 101, 0};
  };
  // Blue averages to 100.5 and green to 101.5. Both are needed: rounding halves up would give 101
  // for blue, and cutting them off would give 101 for green.
  ASSERT_TRUE(ResizeToScreen(Source(320, 128, colour), kBootPicWindow));
  const Bgr p = PreviewPixel(kBootPicWindow, 1, 0);
  EXPECT_EQ(p.b, 100);  // 100.5
  EXPECT_EQ(p.g, 102);  // 101.5
  EXPECT_EQ(Stored(1, 0), Pack(p));
}

TEST_F(PictureImageTest, PixelOverlapWeighsTheSharedArea) {
  // The first two arguments place the centre of a pixel one unit wide, the rest bound the area. A
  // pixel centred at 1 spans 0.5 to 1.5, so half of it lies within -1 to 1; these are the half
  // weights of the tests above.
  EXPECT_DOUBLE_EQ(PixelOverlap(0, 0, -1, 1, -1, 1), 1.0);
  EXPECT_DOUBLE_EQ(PixelOverlap(1, 0, -1, 1, -1, 1), 0.5);
  EXPECT_DOUBLE_EQ(PixelOverlap(1, 1, -1, 1, -1, 1), 0.25);
  EXPECT_DOUBLE_EQ(PixelOverlap(1, 0, -0.5, 0.5, -0.5, 0.5), 0.0);  // touching an edge only
}

TEST_F(PictureImageTest, TooSmallSourcesAreRefusedAndChangeNothing) {
  struct Case {
    int w, h;
    bool converts;
  };
  // The limit lies at a third of the screen: 53 * 3 = 159 falls short of 160 and 42 * 3 = 126
  // short of 128, while 54 by 43 reaches both. Each refused case is too small in one direction
  // only.
  for (const Case c : {Case{53, 128, false}, Case{160, 42, false}, Case{54, 43, true}}) {
    ResetPictureState();
    FillBefore();
    const PictureImage buffer = Pictures().PictureBuffer;
    const std::vector<std::uint8_t> preview = PreviewOf(kBootPicWindow).Pixels;
    // Drawing the pattern back raises this flag, so it is lowered here to show whether the
    // conversion raises it.
    Pictures().BootPicLoaded = false;
    const bool converted = ResizeToScreen(Source(c.w, c.h, [](int, int) { return Bgr{9, 9, 9}; }), kBootPicWindow);
    EXPECT_EQ(converted, c.converts) << c.w << "x" << c.h;
    EXPECT_EQ(Pictures().BootPicLoaded, c.converts) << c.w << "x" << c.h;
    EXPECT_EQ(Pictures().PictureBuffer == buffer, !c.converts) << c.w << "x" << c.h;
    EXPECT_EQ(PreviewOf(kBootPicWindow).Pixels == preview, !c.converts) << c.w << "x" << c.h;
  }
}

TEST_F(PictureImageTest, DrawingBackLeavesTheLowBitsEmpty) {
  Pictures().PictureBuffer[2 * (128 * 3 + 4)] = 0xFF;
  Pictures().PictureBuffer[2 * (128 * 3 + 4) + 1] = 0xFF;
  // The low byte is still 0 from the reset, so the pixel is 0xF800, pure red.
  Pictures().PictureBuffer[2 * (128 * 5 + 6)] = 0xF8;
  ShowBinAsBitmap(kStandbyPicWindow);
  const Bgr white = PreviewPixel(kStandbyPicWindow, 3, 4);
  // The five-bit 31 comes back as 31 * 8 = 248 and the six-bit 63 as 63 * 4 = 252, not as 255.
  EXPECT_EQ(white.r, 248);
  EXPECT_EQ(white.g, 252);
  EXPECT_EQ(white.b, 248);
  const Bgr red = PreviewPixel(kStandbyPicWindow, 5, 6);
  EXPECT_EQ(red.r, 248);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(PreviewOf(kStandbyPicWindow).Pixels[3], 0);  // the fourth byte stays 0
  EXPECT_TRUE(Pictures().StandbyPicLoaded);
  EXPECT_FALSE(Pictures().BootPicLoaded);
}

TEST_F(PictureImageTest, BinFileOpensOnlyWithAWholePicture) {
  struct Case {
    std::size_t size;
    BinOpen result;
  };
  // A whole picture is 160 * 128 * 2 = 40960 bytes. One byte less fails; bytes beyond it are
  // accepted.
  for (const Case c : {Case{40960, BinOpen::Opened}, Case{40959, BinOpen::Failed}, Case{50000, BinOpen::Opened}}) {
    ResetPictureState();
    TestPrompt().Reset();
    FillBefore();
    const PictureImage before = Pictures().PictureBuffer;
    const std::vector<std::uint8_t> preview = PreviewOf(kBootPicWindow).Pixels;
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>(i % 253);
    const auto file = dir_ / "pic.bin";
    WriteText(file, bytes);
    EXPECT_EQ(OpenBinFile(file, kBootPicWindow), c.result) << c.size;
    if (c.result == BinOpen::Opened) {
      EXPECT_TRUE(Shown().empty());
      // The last byte must be 226; the pattern from before left 249 there, so a load that stopped
      // short would be noticed.
      EXPECT_EQ(Pictures().PictureBuffer[40959], 40959 % 253);
      EXPECT_NE(PreviewOf(kBootPicWindow).Pixels, preview);
    } else {
      EXPECT_EQ(Shown(), std::vector<std::string>{"T99113"});
      EXPECT_EQ(Pictures().PictureBuffer, before);
      EXPECT_EQ(PreviewOf(kBootPicWindow).Pixels, preview);
    }
  }
  TestPrompt().Reset();
  // A missing file is told by the result alone, without a message.
  EXPECT_EQ(OpenBinFile(dir_ / "none.bin", kBootPicWindow), BinOpen::NoFile);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PictureImageTest, SaveWritesExactlyThePictureOverALongerFile) {
  FillBefore();
  const auto file = dir_ / "pic.bin";
  // Longer than a picture, so a save that left the old tail in place would fail the comparison
  // below.
  WriteText(file, std::string(50000, 'x'));
  ASSERT_TRUE(SaveBinFile(file));
  std::vector<std::uint8_t> saved;
  ASSERT_TRUE(ReadWholeFile(file, saved));
  EXPECT_EQ(saved, std::vector<std::uint8_t>(Pictures().PictureBuffer.begin(), Pictures().PictureBuffer.end()));

  InjectWriteFailures(1);
  EXPECT_FALSE(SaveBinFile(file));
  EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(file, EIO)});
  // The failed save leaves the file at the size the first save gave it.
  EXPECT_EQ(std::filesystem::file_size(file), 40960u);
}

}  // namespace
}  // namespace tz::test
