#pragma once
// The port layer of the programming transfer: the one open port, its line and time-outs,
// whole-frame writes, reads of the expected answer length, and the receive pump in which a
// whole transfer runs while window messages go on being processed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace tz {

// The time-outs and pauses of the programming transfer. Tests shorten them here.
struct LinkTimings {
  std::uint32_t ReadMs = 300;   // between two bytes, per byte expected, and once more
  std::uint32_t WriteMs = 300;  // per byte written, and once more
  int EndPauseMs = 1;           // before the end frame
};
LinkTimings& Timings();

struct PortState {
  std::int32_t PortHandle = 0;  // 0 when no port is open
  std::string ComPort;          // device path of the cable's port (key "comPort")
  bool ReceiveLoopArmed = false;
  bool FramePending = false;    // a frame was written and its answer is awaited
  bool AprsReadActive = false;  // the pump serves the APRS-information read instead
  std::int16_t ExpectedCount = 0;
  std::vector<std::uint8_t> RxChunk;  // what the last read brought
  SerialTimeouts Timeouts;
  SerialOpenFailure LastOpenFailure;  // why the last OpenPort gave 0
  // Lets pending window messages run; the shell installs it, headless runs have none.
  std::function<void()> ProcessEvents;
  // The APRS-information read's own receive loop, installed by that read.
  std::function<void()> AprsReceiveLoop;
};
PortState& Port();

// The settings file of the port and the transfer (keys "comPort", "CommHandle", ...).
std::filesystem::path SetupFile();
inline constexpr const char* kSetupSection = "language";

// Start-up: takes the port from the key "comPort". A "CommHandle" left by an earlier run
// that did not close its port is only reset: a descriptor number means nothing in another
// process, and closing it here could close an unrelated file of this one.
void LoadPortSettings();

// Opens the port at `path`; the handle, or 0 when it cannot be opened (the reason is then
// in LastOpenFailure).
std::int32_t OpenPort(const std::string& path);
// The message for a port that could not be opened: its path and why, with the usual fix.
std::string PortOpenFailureText(const std::string& path, const SerialOpenFailure& failure);
// Closes the open port, if any, and records that none is open.
void ClosePort();
bool SetPortState(std::int32_t handle, std::uint32_t baudRate, std::uint8_t byteSize, std::uint8_t parity,
                  std::uint8_t stopBits, std::uint8_t eofChar);
// A read of N bytes then returns when they have come, after readMs without a byte, or
// after readMs * N + readMs; a write of N bytes may take writeMs * N + writeMs.
bool SetPortTimeouts(std::int32_t handle, std::uint32_t readMs, std::uint32_t writeMs);
// With `count`, the count of received bytes it dropped: what came that no read took; nothing
// when the port cannot tell, which the transfer takes for a failed line.
std::optional<std::size_t> PurgePort(std::int32_t handle, bool clearBuffers, bool abortTransfers, bool count = false);
std::int32_t WritePort(std::int32_t handle, const std::vector<std::uint8_t>& bytes);
// The line failed under a transfer (a cable pulled out, the far end gone): the port cannot take a
// frame whole or say what it dropped. The transfer ends there, saying so.
struct LineFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes a frame whole to the open port. A port that takes less has failed (a cable pulled out):
// waiting for an answer to a frame that never went would say the radio is silent, so this throws
// LineFailure, which the transfer ends as a failed line.
void WriteWholeFrame(std::int32_t handle, const std::vector<std::uint8_t>& frame);
// Reads up to ExpectedCount bytes into RxChunk; the count read.
std::int32_t ReadPort(std::int32_t handle);

// The receive pump. The first call after a transfer start runs the whole transfer and
// returns when the port has been closed; any other call returns at once.
void PollReceive();

}  // namespace tz
