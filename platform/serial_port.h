#pragma once
// The serial port as the operating system offers it (POSIX termios), with the read and
// write time-outs of the programming cable's original driver emulated on top: a read of
// N bytes returns when N bytes have come, when the gap between two bytes exceeds the
// interval time-out, or when the total time-out (multiplier * N + constant) has passed.
// The port is named by its device path (for example /dev/ttyUSB0).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tz {

struct SerialTimeouts {
  int readIntervalMs = 0;
  int readTotalMultiplierMs = 0;
  int readTotalConstantMs = 0;
  int writeTotalMultiplierMs = 0;
  int writeTotalConstantMs = 0;
};

// Why a port could not be opened.
enum class SerialOpenError {
  None,
  Missing,       // no such device (also: no port chosen)
  InUse,         // another program, or another open of ours, holds it
  NotPermitted,  // the user may not open it
  NotSerial,     // the path names something that is no serial port
  Other,
};
struct SerialOpenFailure {
  SerialOpenError error = SerialOpenError::None;
  int errnoValue = 0;  // the system's error number, for the Other case's text
  std::string group;   // the group that owns the device, when it could be found
};

// The reason of an error number of open(), flock() or tcgetattr() on a port.
SerialOpenError SerialErrorOfErrno(int err);
// The name of the group that owns the file at `path`, "" when there is none to tell.
std::string DeviceGroup(const std::string& path);

// Opens `path` for reading and writing, for this program alone: a port that another
// program (or another open of ours) holds is refused. Asks the driver for its low-latency
// mode, so that a USB adapter hands short answers on at once; a driver that refuses it is
// used as it is. Returns a handle greater than 0, or 0 when the port cannot be opened,
// with the reason in `failure` when given.
int OpenSerialDevice(const std::string& path, SerialOpenFailure* failure = nullptr);

// Raw line without flow control at `baud` with `byteSize` data bits, parity code 0 none,
// 1 odd, 2 even, and stop-bits code 0 one, 2 two (1, one and a half, is taken as two).
// The end-of-file character only matters to a text-mode driver; a raw line ignores it.
bool SetSerialLine(int handle, std::uint32_t baud, int byteSize, int parity, int stopBits);

// Discards what the driver holds: clearBuffers empties the input and output queues.
// Input and output are synchronous here, so there is never a pending transfer to abort.
// With `count`, returns the count of received bytes it dropped, those the driver was still handing
// on to the port among them (it reads them rather than asking the driver's count, which leaves
// them out), or nothing when the driver cannot tell: the line has failed (a cable pulled out), and
// a count of 0 would pass for a quiet line. Else 0.
std::optional<std::size_t> PurgeSerial(int handle, bool clearBuffers, bool abortTransfers, bool count = false);

// Writes all `count` bytes within the write time-out; returns the count written.
int WriteSerial(int handle, const std::uint8_t* data, std::size_t count, const SerialTimeouts& timeouts);

// Reads up to `count` bytes into `buffer` under the read time-outs; returns the count
// read, 0 when nothing came in time or the read failed.
int ReadSerial(int handle, std::uint8_t* buffer, std::size_t count, const SerialTimeouts& timeouts);

// The count of bytes the driver holds that no read has taken yet; nothing when the port cannot
// tell (no port, or a line that failed).
std::optional<std::size_t> SerialBytesWaiting(int handle);

// The far end of the line where a test runs it (the radio emulator): it counts the bytes that
// cross the line both ways and knows when it will send nothing more until the program writes
// again. A read then ends at once, as if its time-out had run out, instead of waiting it out:
// a silence a test arranges costs nothing, while an answer that is only slow is still waited
// for as long as the program waits. The program itself runs without one.
class SerialLinePeer {
 public:
  virtual ~SerialLinePeer() = default;
  // The program wrote, or read, `count` bytes.
  virtual void Wrote(std::size_t count) = 0;
  virtual void Took(std::size_t count) = 0;
  // Around the program's purge, which drops what either side has not read yet.
  virtual void BeforePurge() = 0;
  virtual void AfterPurge() = 0;
  // No byte is on its way to the program, and none will be until it writes again.
  virtual bool Silent() = 0;
  // A descriptor that becomes readable when Silent may have changed; the reader drains it.
  virtual int WakeHandle() = 0;
};
// Installs the far end every port call reports to; nullptr removes it.
void SetSerialLinePeer(SerialLinePeer* peer);

// A line inside this process in place of a device, where a test runs one: its far end (the radio
// emulator) takes each frame and puts its answer in the line in the thread of the port call that
// wrote the frame, so a transfer costs its CPU and no hand-over between threads. The line keeps
// the port's clock: time passes only while a read waits for bytes (or a pause runs), and jumps to
// whatever comes first, the next thing the far end has to do or the end of the wait. The port
// calls above run as on a device (the same time-outs, from that clock); a peer is not asked. The
// program itself runs without one.
// What it does not reproduce: the kernel's buffering and the hand-over between threads. Bytes the
// far end puts in are there at once, whole, for the next read or purge; on a device (and on the
// pseudo-terminal the tests use as the user's cable) the driver hands them on in a worker of its
// own, so a piece of an answer may meet the program's purge or its read, or come after the purge
// as the answer to the next frame, wherever that hand-over puts it; a write takes the whole frame,
// where a device may take part of it. Tests that judge how the program meets answers in pieces,
// bytes nobody asked for, late and split answers run on the pseudo-terminal; this line serves the
// sweeps where its speed counts.
class InProcessSerialLine {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Waited { Ready, TimedOut, Failed };
  virtual ~InProcessSerialLine() = default;
  virtual Clock::time_point Now() = 0;
  // The program writes `count` bytes; how many the line took, nothing when it has failed.
  virtual std::optional<std::size_t> Put(const std::uint8_t* data, std::size_t count) = 0;
  // The bytes that wait for the program; nothing when the line has failed.
  virtual std::optional<std::size_t> Waiting() = 0;
  // Takes up to `count` of the bytes that wait.
  virtual std::size_t Take(std::uint8_t* buffer, std::size_t count) = 0;
  // Drops what waits for the program: the count it dropped, nothing when the line has failed.
  virtual std::optional<std::size_t> Purge() = 0;
  // Lets time pass until bytes wait (Ready), until `until` (TimedOut) or until the line fails
  // (Failed). Without `until`, Failed too once the far end has nothing more to do: a device would
  // wait for ever.
  virtual Waited Wait(std::optional<Clock::time_point> until) = 0;
  // Lets `ms` pass.
  virtual void Pause(int ms) = 0;
  // Whether the line has failed (a cable pulled out): it cannot be opened any more.
  virtual bool Failed() = 0;
};
// Makes `path` name `line` for OpenSerialDevice; nullptr removes the path.
void SetInProcessSerialLine(const std::string& path, InProcessSerialLine* line);

// Waits `ms` on the clock of the port `handle` (a line in this process moves its own), or on the
// system's where there is no port.
void PauseOnPort(int handle, int ms);

void CloseSerialDevice(int handle);

}  // namespace tz
