// The port layer over a bare pseudo-terminal: exclusive opening, the read time-outs and the
// settings it keeps.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "link/port.h"
#include "platform/ini.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

class PortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    ASSERT_EQ(openpty(&master_, &slave_, name, &raw, nullptr), 0);
    path_ = name;
  }
  void TearDown() override {
    ClosePort();
    close(master_);
    close(slave_);
  }
  void Send(std::vector<std::uint8_t> bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Waits until what was sent has reached the port: the kernel hands it on in a worker of its own,
  // which a poll() waits for.
  static void AwaitBytes(std::int32_t h) {
    pollfd p{h, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, -1), 1);
  }
  std::int32_t OpenAndSetUp() {
    Port().PortHandle = OpenPort(path_);
    EXPECT_NE(Port().PortHandle, 0);
    EXPECT_TRUE(SetPortState(Port().PortHandle, 921600, 8, 0, 0, 26));
    EXPECT_TRUE(SetPortTimeouts(Port().PortHandle, 20, 20));
    return Port().PortHandle;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

TEST_F(PortTest, PortIsOpenedByThisProgramAlone) {
  EXPECT_EQ(OpenPort(""), 0);
  EXPECT_EQ(OpenPort("/dev/tz741-no-such-port"), 0);
  test::TempDir dir;
  test::WriteText(dir / "file", "x");
  EXPECT_EQ(OpenPort((dir / "file").string()), 0);  // not a serial port

  const std::int32_t h = OpenPort(path_);
  ASSERT_GT(h, 0);
  EXPECT_EQ(OpenPort(path_), 0);  // already open
  Port().PortHandle = h;
  ClosePort();
  EXPECT_EQ(Port().PortHandle, 0);
  const std::int32_t again = OpenPort(path_);
  EXPECT_GT(again, 0);
  Port().PortHandle = again;
}

TEST_F(PortTest, AFailedOpenNamesThePortAndTheReason) {
  test::TempDir dir;
  test::WriteText(dir / "file", "x");
  const std::int32_t held = OpenPort(path_);
  ASSERT_GT(held, 0);
  const struct {
    std::string path;
    SerialOpenError error;
    std::string says;
  } cases[] = {
      {"/dev/tz741-no-such-port", SerialOpenError::Missing, "/dev/tz741-no-such-port does not exist"},
      {"", SerialOpenError::Missing, "No serial port is chosen"},
      {(dir / "file").string(), SerialOpenError::NotSerial, (dir / "file").string() + " is not a serial port"},
      {path_, SerialOpenError::InUse, path_ + " is in use by another program"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenPort(c.path), 0) << c.path;
    EXPECT_EQ(Port().LastOpenFailure.error, c.error) << c.path;
    EXPECT_NE(PortOpenFailureText(c.path, Port().LastOpenFailure).find(c.says), std::string::npos)
        << PortOpenFailureText(c.path, Port().LastOpenFailure);
  }
  CloseSerialDevice(held);

  // A device the user may not open: the system's refusal becomes the group hint.
  EXPECT_EQ(SerialErrorOfErrno(EACCES), SerialOpenError::NotPermitted);
  EXPECT_EQ(SerialErrorOfErrno(EPERM), SerialOpenError::NotPermitted);
  EXPECT_EQ(SerialErrorOfErrno(EBUSY), SerialOpenError::InUse);
  EXPECT_EQ(SerialErrorOfErrno(ENXIO), SerialOpenError::Missing);
  EXPECT_EQ(SerialErrorOfErrno(EIO), SerialOpenError::Other);
  SerialOpenFailure refused{SerialOpenError::NotPermitted, EACCES, "uucp"};
  const std::string text = PortOpenFailureText("/dev/ttyUSB0", refused);
  EXPECT_NE(text.find("not permitted to open the serial port /dev/ttyUSB0"), std::string::npos) << text;
  EXPECT_NE(text.find("sudo usermod -aG uucp $USER"), std::string::npos) << text;
  refused.group.clear();
  EXPECT_NE(PortOpenFailureText("/dev/ttyUSB0", refused).find("-aG dialout"), std::string::npos);
  refused = {SerialOpenError::Other, EIO, ""};
  EXPECT_NE(PortOpenFailureText("/dev/ttyUSB0", refused).find("/dev/ttyUSB0 cannot be opened: " + std::string(strerror(EIO))),
            std::string::npos);

  // Without root's rights a port closed to its user is refused by the system itself.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(path_.c_str(), 0), 0);
    EXPECT_EQ(OpenPort(path_), 0);
    EXPECT_EQ(Port().LastOpenFailure.error, SerialOpenError::NotPermitted);
    EXPECT_EQ(Port().LastOpenFailure.group, DeviceGroup(path_));
    chmod(path_.c_str(), 0600);
  }
}

TEST_F(PortTest, CallsWithoutAPortDoNothing) {
  EXPECT_FALSE(SetPortState(0, 921600, 8, 0, 0, 26));
  EXPECT_FALSE(SetPortTimeouts(0, 300, 300));
  EXPECT_EQ(WritePort(0, {1, 2, 3}), 0);
  Port().ExpectedCount = 3;
  EXPECT_EQ(ReadPort(0), 0);
  Port().ReceiveLoopArmed = false;
  PollReceive();  // returns at once: no transfer armed it
}

TEST_F(PortTest, ReadReturnsAtTheFullLengthOrAfterAGap) {
  const std::int32_t h = OpenAndSetUp();
  Port().ExpectedCount = 24;
  std::vector<std::uint8_t> answer(24);
  for (int i = 0; i < 24; ++i) answer[i] = static_cast<std::uint8_t>(i);
  Send(answer);
  AwaitBytes(h);
  ASSERT_EQ(ReadPort(h), 24);
  EXPECT_EQ(Port().RxChunk, answer);

  // A pause longer than the gap between bytes ends the read with the first piece: the rest
  // goes only once that read is over, however long the machine took for it.
  Send(std::vector<std::uint8_t>(answer.begin(), answer.begin() + 10));
  AwaitBytes(h);
  EXPECT_EQ(ReadPort(h), 10);
  Send(std::vector<std::uint8_t>(answer.begin() + 10, answer.end()));
  AwaitBytes(h);
  EXPECT_EQ(ReadPort(h), 14);  // always asks for the full length; the rest is there
  EXPECT_EQ(std::vector<std::uint8_t>(Port().RxChunk.begin(), Port().RxChunk.begin() + 14),
            std::vector<std::uint8_t>(answer.begin() + 10, answer.end()));

  // Nothing at all: 0 after the total time-out (20 ms per byte and 20 ms more).
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadPort(h), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(PortTest, PurgeDropsStaleBytesAndWriteSendsTheWholeFrame) {
  const std::int32_t h = OpenAndSetUp();
  Send({0x06, 0x06});
  PurgePort(h, true, true);  // also what the kernel has not handed on to the port yet
  Port().ExpectedCount = 1;
  EXPECT_EQ(ReadPort(h), 0);

  EXPECT_EQ(WritePort(h, {'P', 'R', 'O', 'G', 'R', 'A', 'M'}), 7);
  std::uint8_t buf[16];
  EXPECT_EQ(read(master_, buf, sizeof buf), 7);  // the far end's read waits for the bytes
}

TEST_F(PortTest, CommHandleKeyFollowsThePortAndAStaleOneIsOnlyReset) {
  ClosePort();
  EXPECT_EQ(ReadProfileString(SetupFile(), kSetupSection, "CommHandle", ""), "0");

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  WriteProfileString(SetupFile(), kSetupSection, "comPort", path_);
  WriteProfileString(SetupFile(), kSetupSection, "CommHandle", std::to_string(fds[0]));
  Port().ComPort.clear();
  LoadPortSettings();
  EXPECT_EQ(Port().ComPort, path_);
  EXPECT_EQ(ReadProfileString(SetupFile(), kSetupSection, "CommHandle", ""), "0");
  EXPECT_NE(fcntl(fds[0], F_GETFD), -1);  // not closed: the number was another process's
  close(fds[0]);
  close(fds[1]);
  WriteProfileString(SetupFile(), kSetupSection, "comPort", "");
}

}  // namespace
}  // namespace tz
