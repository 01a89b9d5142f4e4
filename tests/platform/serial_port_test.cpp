// The serial layer over a bare pseudo-terminal: the count of what a purge drops, and a line that
// died under it (the cable pulled out), which must not pass for a quiet one.
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/serial_port.h"

namespace tz {
namespace {

TEST(SerialPort, APurgeCountsWhatItDropsAndALineThatDiedCannotCount) {
  termios raw{};
  cfmakeraw(&raw);
  int cable = -1;
  int far = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&cable, &far, name, &raw, nullptr), 0);
  const int port = OpenSerialDevice(name);
  ASSERT_GT(port, 0);
  ASSERT_TRUE(SetSerialLine(port, 921600, 8, 0, 0));

  // Three bytes nobody read, as late answers of a radio leave them.
  const std::uint8_t late[] = {0x06, 0x15, 0x06};
  ASSERT_EQ(write(cable, late, sizeof late), static_cast<ssize_t>(sizeof late));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (SerialBytesWaiting(port) != std::optional<std::size_t>(3) && std::chrono::steady_clock::now() < deadline) {
    pollfd p{port, POLLIN, 0};
    poll(&p, 1, 100);
  }
  EXPECT_EQ(SerialBytesWaiting(port), std::optional<std::size_t>(3));
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::optional<std::size_t>(3));
  EXPECT_EQ(SerialBytesWaiting(port), std::optional<std::size_t>(0));
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::optional<std::size_t>(0));
  // Not asked to count, a purge tells nothing.
  ASSERT_EQ(write(cable, late, 1), 1);
  EXPECT_EQ(PurgeSerial(port, true, true, false), std::optional<std::size_t>(0));

  // The far end goes away: the driver can no longer say what it holds, and the purge says so
  // instead of a count of none.
  close(cable);
  EXPECT_EQ(SerialBytesWaiting(port), std::nullopt);
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::nullopt);
  EXPECT_EQ(PurgeSerial(port, true, true, false), std::optional<std::size_t>(0));

  // No port: nothing to drop, nothing failed.
  EXPECT_EQ(PurgeSerial(0, true, true, true), std::optional<std::size_t>(0));
  EXPECT_EQ(SerialBytesWaiting(0), std::nullopt);
  CloseSerialDevice(port);
  close(far);
}

}  // namespace
}  // namespace tz
