// Whether a BMP or JPEG file holds all the picture data its headers announce. The BMP files
// are laid out here byte by byte; the JPEG files were made once with ImageMagick
// (convert -seed 7 -size 96x64 plasma:red-blue -quality 80 -strip, and the same with
// -interlace JPEG for the progressive one, which has ten scans) and are cut here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "pictures/picture_file.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Le(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct BmpShape {
  std::int32_t width = 60;
  std::int32_t height = 50;  // negative: rows from the top
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t infoSize = 40;
};

// The two headers, a palette for 8 bits and less, and `data` as the pixel data.
Bytes Bmp(const BmpShape& s, const Bytes& data) {
  const std::uint32_t palette = s.bits <= 8 ? 4u << s.bits : 0;
  const std::uint32_t dataAt = 14 + s.infoSize + palette;
  Bytes b = {'B', 'M'};
  Le(b, dataAt + static_cast<std::uint32_t>(data.size()), 4);
  Le(b, 0, 4);
  Le(b, dataAt, 4);
  Le(b, s.infoSize, 4);
  if (s.infoSize == 12) {
    Le(b, static_cast<std::uint32_t>(s.width), 2);
    Le(b, static_cast<std::uint32_t>(s.height), 2);
    Le(b, 1, 2);
    Le(b, s.bits, 2);
  } else {
    Le(b, static_cast<std::uint32_t>(s.width), 4);
    Le(b, static_cast<std::uint32_t>(s.height), 4);
    Le(b, 1, 2);
    Le(b, s.bits, 2);
    Le(b, s.compression, 4);
    Le(b, static_cast<std::uint32_t>(data.size()), 4);
    Le(b, 2835, 4);
    Le(b, 2835, 4);
    Le(b, 0, 4);
    Le(b, 0, 4);
    b.resize(14 + s.infoSize, 0);
  }
  for (std::uint32_t i = 0; i < palette; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes Pixels(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + 5);
  return b;
}

Bytes Cut(Bytes b, std::size_t drop) {
  b.resize(b.size() - drop);
  return b;
}

Bytes ReadFixture(const char* name) {
  std::ifstream in(std::string(TZ_SOURCE_DIR) + "/tests/pictures/files/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(PictureFile, BmpIsCompleteOnlyWithEveryRowItsHeaderAnnounces) {
  // 60 pixels of 24 bits: 180 bytes a row, padded to 180; of 8 bits: 60; of 4 bits: 32.
  const BmpShape rgb;
  const BmpShape topDown{60, -50, 24, 0, 40};
  const BmpShape core{60, 50, 24, 0, 12};
  const BmpShape wide{100000, 60, 24, 0, 40};
  const BmpShape nibbles{60, 50, 4, 0, 40};
  const BmpShape fields{60, 50, 16, 3, 52};
  // Run-length data of 8 bits: a run of 60, end of row, for each row, then end of picture.
  Bytes rle8;
  for (int y = 0; y < 50; ++y) rle8.insert(rle8.end(), {60, 9, 0, 0});
  rle8.insert(rle8.end(), {0, 1});
  // 4 bits: five literal pixels (three bytes and one to pad them to even), a move, a run.
  const Bytes rle4 = {0, 5, 0x12, 0x34, 0x50, 0x00, 0, 2, 5, 1, 57, 0x44, 0, 0, 0, 1};
  const struct {
    const char* what;
    Bytes file;
    bool complete;
  } cases[] = {
      {"24 bits, every row", Bmp(rgb, Pixels(180 * 50)), true},
      {"24 bits, trailing bytes", Bmp(rgb, Pixels(180 * 50 + 7)), true},
      {"24 bits, one byte short", Cut(Bmp(rgb, Pixels(180 * 50)), 1), false},
      {"24 bits, half the rows", Cut(Bmp(rgb, Pixels(180 * 50)), 180 * 25), false},
      {"24 bits, headers only", Bmp(rgb, {}), false},
      {"rows from the top", Bmp(topDown, Pixels(180 * 50)), true},
      {"rows from the top, short", Cut(Bmp(topDown, Pixels(180 * 50)), 180), false},
      {"core header", Bmp(core, Pixels(180 * 50)), true},
      {"core header, short", Cut(Bmp(core, Pixels(180 * 50)), 2), false},
      {"4 bits, rows of 32 bytes", Bmp(nibbles, Pixels(32 * 50)), true},
      {"4 bits, short", Cut(Bmp(nibbles, Pixels(32 * 50)), 1), false},
      {"16-bit fields", Bmp(fields, Pixels(120 * 50)), true},
      {"16-bit fields, short", Cut(Bmp(fields, Pixels(120 * 50)), 1), false},
      {"width 100,000 with 1000 bytes", Bmp(wide, Pixels(1000)), false},
      {"8-bit runs to the end code", Bmp(BmpShape{60, 50, 8, 1, 40}, rle8), true},
      {"8-bit runs cut before the end code", Cut(Bmp(BmpShape{60, 50, 8, 1, 40}, rle8), 2), false},
      {"8-bit runs cut inside", Cut(Bmp(BmpShape{60, 50, 8, 1, 40}, rle8), 101), false},
      {"4-bit runs to the end code", Bmp(BmpShape{60, 2, 4, 2, 40}, rle4), true},
      {"4-bit runs cut in a literal", Cut(Bmp(BmpShape{60, 2, 4, 2, 40}, rle4), 11), false},
      {"compression of another kind", Bmp(BmpShape{60, 50, 24, 4, 40}, Pixels(180 * 50)), false},
      {"no width", Bmp(BmpShape{0, 50, 24, 0, 40}, Pixels(180 * 50)), false},
      {"not a BMP", Bytes{'B', 'A', 0, 0}, false},
      {"empty", Bytes{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BmpFileComplete(c.file), c.complete) << c.what;

  // A data offset past the end of the file.
  Bytes far = Bmp(rgb, Pixels(180 * 50));
  far[10] = 0xFF, far[11] = 0xFF, far[12] = 0xFF;
  EXPECT_FALSE(BmpFileComplete(far));
}

TEST(PictureFile, JpegIsCompleteOnlyUpToItsEndMarker) {
  for (const char* name : {"plasma.jpg", "plasma-progressive.jpg"}) {
    SCOPED_TRACE(name);
    const Bytes whole = ReadFixture(name);
    ASSERT_GT(whole.size(), 1000u);
    EXPECT_TRUE(JpegFileComplete(whole));
    // Whatever follows the end marker is not the picture's.
    Bytes padded = whole;
    padded.insert(padded.end(), {0x00, 0x12, 0xFF, 0xD8});
    EXPECT_TRUE(JpegFileComplete(padded));
    // Cut anywhere, in a header, in the coded data, or before the end marker.
    for (std::size_t n = 0; n < whole.size(); ++n)
      ASSERT_FALSE(JpegFileComplete(std::span(whole).first(n))) << "cut to " << n << " bytes";
  }
  // A segment whose length runs past the file, and a file that only starts like a JPEG.
  EXPECT_FALSE(JpegFileComplete(Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00, 0xFF, 0xD9}));
  EXPECT_FALSE(JpegFileComplete(Bytes{0xFF, 0xD8, 'h', 'e', 'l', 'l', 'o'}));
  EXPECT_TRUE(JpegFileComplete(Bytes{0xFF, 0xD8, 0xFF, 0xFF, 0xD9}));
}

}  // namespace
}  // namespace tz
