#pragma once
// The serial port as the operating system offers it (POSIX termios), with the read and
// write time-outs of the programming cable's original driver emulated on top: a read of
// N bytes returns when N bytes have come, when the gap between two bytes exceeds the
// interval time-out, or when the total time-out (multiplier * N + constant) has passed.
// The port is named by its device path (for example /dev/ttyUSB0).
#include <cstddef>
#include <cstdint>
#include <string>

namespace tz {

struct SerialTimeouts {
  int readIntervalMs = 0;
  int readTotalMultiplierMs = 0;
  int readTotalConstantMs = 0;
  int writeTotalMultiplierMs = 0;
  int writeTotalConstantMs = 0;
};

// Opens `path` for reading and writing, for this program alone: a port that another
// program (or another open of ours) holds is refused. Returns a handle greater than 0, or
// 0 when the port cannot be opened.
int OpenSerialDevice(const std::string& path);

// Raw line without flow control at `baud` with `byteSize` data bits, parity code 0 none,
// 1 odd, 2 even, and stop-bits code 0 one, 2 two (1, one and a half, is taken as two).
// The end-of-file character only matters to a text-mode driver; a raw line ignores it.
bool SetSerialLine(int handle, std::uint32_t baud, int byteSize, int parity, int stopBits);

// Discards what the driver holds: clearBuffers empties the input and output queues.
// Input and output are synchronous here, so there is never a pending transfer to abort.
void PurgeSerial(int handle, bool clearBuffers, bool abortTransfers);

// Writes all `count` bytes within the write time-out; returns the count written.
int WriteSerial(int handle, const std::uint8_t* data, std::size_t count, const SerialTimeouts& timeouts);

// Reads up to `count` bytes into `buffer` under the read time-outs; returns the count
// read, 0 when nothing came in time or the read failed.
int ReadSerial(int handle, std::uint8_t* buffer, std::size_t count, const SerialTimeouts& timeouts);

void CloseSerialDevice(int handle);

}  // namespace tz
