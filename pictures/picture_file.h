#pragma once
// Whether a BMP or JPEG file holds all the picture data its headers announce. Qt's readers
// take a file cut short (a broken download) without an error: the BMP reader stops at the
// end of the file and leaves the rows it did not reach as they were, the JPEG reader puts an
// end marker where the data stop and fills the rest grey. Such a picture must not reach the
// radio, so the open asks this first.
#include <cstdint>
#include <span>

namespace tz {

// A BMP file: the pixel data from its data offset hold every row its header announces (for
// run-length data, the codes reach the end-of-picture code inside the file).
bool BmpFileComplete(std::span<const std::uint8_t> file);

// A JPEG file: its segments and the coded data of every scan follow one another up to the
// end marker FF D9.
bool JpegFileComplete(std::span<const std::uint8_t> file);

}  // namespace tz
