#pragma once
// The radio memory image: one byte for every radio address 0 to 0x0A1BFFFF. A transfer
// copies 16-byte blocks between the radio and the image at the same addresses; encoders
// write the tables into it and decoders read them back out.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tz {

struct ImageRangeError : std::out_of_range { using std::out_of_range::out_of_range; };

class CommImage {
 public:
  static constexpr std::int64_t kSize = 0x0A1C0000;  // addresses 0 .. 0x0A1BFFFF
  static constexpr std::int64_t kBlockCount = kSize / 16;

  CommImage();
  ~CommImage();
  CommImage(const CommImage&) = delete;
  CommImage& operator=(const CommImage&) = delete;

  static bool InRange(std::int64_t address, std::int64_t length = 1) {
    return address >= 0 && length >= 0 && address + length <= kSize;
  }
  // Checked byte access: an address outside the image is the caller's fault and throws.
  std::uint8_t Get(std::int64_t address) const {
    Check(address, 1);
    return data_[address];
  }
  void Set(std::int64_t address, std::uint8_t value) {
    Check(address, 1);
    Written(address, 1);
    data_[address] = value;
  }
  // A checked span of `length` bytes from `address`.
  std::uint8_t* Span(std::int64_t address, std::int64_t length) {
    Check(address, length);
    Written(address, length);
    return data_ + address;
  }
  const std::uint8_t* Span(std::int64_t address, std::int64_t length) const {
    Check(address, length);
    return data_ + address;
  }
  // Every byte reads 0 afterwards; only pages that were touched cost anything.
  void Clear();
  // Every byte reads 0 afterwards, the pieces written since the last clear set to 0 where
  // they lie: an image written in the same places again (the dry run of every open) then
  // costs its bytes, not the making of its pages anew.
  void ZeroWritten();

 private:
  static constexpr std::int64_t kPieceShift = 12;  // 4 KiB pieces
  static void Check(std::int64_t address, std::int64_t length) {
    if (!InRange(address, length)) throw ImageRangeError("radio image address out of range");
  }
  // Notes the pieces of [address, address + length) as written (both checked).
  void Written(std::int64_t address, std::int64_t length) {
    if (length <= 0) return;
    for (std::int64_t p = address >> kPieceShift, last = (address + length - 1) >> kPieceShift; p <= last; ++p)
      written_[static_cast<std::size_t>(p >> 6)] |= std::uint64_t{1} << (p & 63);
  }
  std::uint8_t* data_ = nullptr;
  std::vector<std::uint64_t> written_;  // one bit per piece that may hold a byte other than 0
};

// The program's image (the scratch image while a ScratchCommData lives). It keeps what the
// last transfer moved until the next transfer clears it, or New gives its pages back
// (GiveBackKeptMemory): every byte reads 0 afterwards.
CommImage& CommData();

// While one lives, CommData() is an image of its own, every byte 0 at the start, and the
// program's image stays as it is: a dry run of the encoders writes into it. Not nested. The
// scratch image is kept from one to the next, its written pieces set to 0 at the end; New
// gives its pages back (GiveBackKeptMemory).
class ScratchCommData {
 public:
  ScratchCommData();
  ~ScratchCommData();
  ScratchCommData(const ScratchCommData&) = delete;
  ScratchCommData& operator=(const ScratchCommData&) = delete;
};

// Clears the image, and the factory test's block map while that dialog is open (it
// installs the hook).
void ClearCommData();
void SetClearCommDataHook(std::function<void()> hook);

// Hex dump of `length` bytes from `address` for the codecs' failure messages: two
// upper-case digits per byte, a blank between bytes and a CR LF before every byte whose
// address is a multiple of 16 (except the first).
std::string GetCommDataHexString(std::int32_t address, std::int32_t length);

}  // namespace tz
