/*
 * Holds the one port of the process in a shared PortState and runs a transfer on it. The caller
 * opens the device, stores the handle in PortHandle, sets the time-outs and arms the receive loop.
 * PollReceive then alternates between window messages and answers until ClosePort sets the handle
 * to 0. Reads and writes take their time-outs from the same state, and a handle of 0 makes them do
 * nothing.
 */
#include "link/port.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/lang.h"

#include "link/transfer.h"
#include "platform/folders.h"
#include "platform/ini.h"

namespace tz {

LinkTimings& Timings() {
  static LinkTimings timings;
  return timings;
}

PortState& Port() {
  static PortState state;
  return state;
}

std::filesystem::path SetupFile() { return UserFile("mysetup.ini"); }

void LoadPortSettings() {
  const auto file = ReadableFile("mysetup.ini");
  Port().ComPort = ReadProfileString(file, kSetupSection, "comPort", "");
  // A missing key reads as "0", so the settings file is written only when an old handle is really
  // there.
  const std::string stale = ReadProfileString(file, kSetupSection, "CommHandle", "0");
  if (!stale.empty() && stale != "0") WriteProfileString(SetupFile(), kSetupSection, "CommHandle", "0");
}

// Only returns the handle: PortHandle stays as it was until the caller stores it.
std::int32_t OpenPort(const std::string& path) { return OpenSerialDevice(path, &Port().LastOpenFailure); }

std::string PortOpenFailureText(const std::string& path, const SerialOpenFailure& failure) {
  auto with = [](std::int32_t key, const std::string& value) { return GetLangTextWith(key, {value}); };
  switch (failure.error) {
    // An empty path has no name to put into the message, so it gets a text of its own.
    case SerialOpenError::Missing: return path.empty() ? GetLangText(2019) : with(2013, path);
    case SerialOpenError::InUse: return with(2014, path);
    case SerialOpenError::NotPermitted:
      // Serial devices belong to the group "dialout" on Debian and most other systems.
      return with(2015, path) + "\n" + with(2016, failure.group.empty() ? "dialout" : failure.group);
    case SerialOpenError::NotSerial: return with(2017, path);
    default: return with(2018, path) + " " + std::strerror(failure.errnoValue);
  }
}

// May be called with no port open. The zero handle is what ends the loop in PollReceive, and
// disarming keeps a later call from starting it again.
void ClosePort() {
  PortState& p = Port();
  if (p.PortHandle != 0) CloseSerialDevice(p.PortHandle);
  p.PortHandle = 0;
  p.ReceiveLoopArmed = false;
  WriteProfileString(SetupFile(), kSetupSection, "CommHandle", "0");
}

bool SetPortState(std::int32_t handle, std::uint32_t baudRate, std::uint8_t byteSize, std::uint8_t parity,
                  std::uint8_t stopBits, std::uint8_t eofChar) {
  if (handle == 0) return false;
  return SetSerialLine(handle, baudRate, byteSize, parity, stopBits);
}

// Only stores the values; ReadPort and WritePort hand them over with each call. At 300 ms, a read
// of 24 bytes may take 300 * 24 + 300 = 7500 ms in all.
bool SetPortTimeouts(std::int32_t handle, std::uint32_t readMs, std::uint32_t writeMs) {
  if (handle == 0) return false;
  SerialTimeouts& t = Port().Timeouts;
  t.readIntervalMs = static_cast<int>(readMs);
  t.readTotalMultiplierMs = static_cast<int>(readMs);
  t.readTotalConstantMs = static_cast<int>(readMs);
  t.writeTotalMultiplierMs = static_cast<int>(writeMs);
  t.writeTotalConstantMs = static_cast<int>(writeMs);
  return true;
}

std::optional<std::size_t> PurgePort(std::int32_t handle, bool clearBuffers, bool abortTransfers, bool count) {
  return PurgeSerial(handle, clearBuffers, abortTransfers, count);
}

std::int32_t WritePort(std::int32_t handle, const std::vector<std::uint8_t>& bytes) {
  if (handle == 0 || bytes.empty()) return 0;
  return WriteSerial(handle, bytes.data(), bytes.size(), Port().Timeouts);
}

void WriteWholeFrame(std::int32_t handle, const std::vector<std::uint8_t>& frame) {
  // No port open: nothing went, and nothing failed.
  if (handle == 0) return;
  // A short count and an error value both differ from the frame's size, so one test catches
  // either. SendCommFrame catches the exception and closes the port.
  if (WritePort(handle, frame) != static_cast<std::int32_t>(frame.size()))
    throw LineFailure("the port did not take the whole frame");
}

std::int32_t ReadPort(std::int32_t handle) {
  PortState& p = Port();
  // The chunk has the full expected length and is filled with zeros, so only the returned count
  // tells how many of its bytes were received. A negative ExpectedCount is taken as 0.
  p.RxChunk.assign(static_cast<std::size_t>(std::max<std::int16_t>(p.ExpectedCount, 0)), 0);
  if (handle == 0 || p.RxChunk.empty()) return 0;
  // Always the full expected length, however much came in earlier reads: the receive
  // handler joins the pieces.
  return ReadSerial(handle, p.RxChunk.data(), p.RxChunk.size(), p.Timeouts);
}

void PollReceive() {
  PortState& p = Port();
  if (p.AprsReadActive) {
    if (p.AprsReceiveLoop) p.AprsReceiveLoop();
    return;
  }
  if (!p.ReceiveLoopArmed) return;
  // Disarmed before the loop because SendCommFrame calls PollReceive after each frame: a call from
  // inside the loop returns at once, and the outermost one serves the whole transfer without
  // nesting.
  p.ReceiveLoopArmed = false;
  while (p.PortHandle != 0) {
    if (p.ProcessEvents) p.ProcessEvents();
    // A window message may have closed the port, and there is then no answer to read.
    if (p.PortHandle == 0) break;
    // Every step of a transfer either sends the next frame or closes the port; anything
    // else would spin here for ever, so it ends the transfer as an unexpected failure.
    if (!p.FramePending) throw std::logic_error("transfer stalled without a pending frame");
    HandleCommReceive();
  }
}

}  // namespace tz
