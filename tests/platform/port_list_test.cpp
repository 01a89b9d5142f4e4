// The serial port list over a made-up device folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/port_list.h"
#include "tests/common/test_support.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

// Builds a made-up device and system folder in a temporary directory and points the shared
// PortListing() at them, so the results depend on the files a test creates and not on the machine.
// A test adds names with Device and BuiltIn, then asks for the list, the first port or whether a
// port exists. TearDown puts the shared source back for later tests.
class PortListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = PortListing();
    // Paths are compared as text, so links in the temporary path are resolved first to give each
    // place one spelling.
    dev_ = fs::canonical(dir_.path()) / "dev";
    sys_ = fs::canonical(dir_.path()) / "sys";
    fs::create_directories(dev_ / "serial" / "by-id");
    fs::create_directories(sys_);
    PortListing() = PortListSource{dev_, sys_, {}};
  }
  void TearDown() override { PortListing() = saved_; }

  void Device(const std::string& name) { WriteText(dev_ / name, ""); }
  // A built-in port as the driver shows it: `uart` 0 means no UART behind the name.
  void BuiltIn(const std::string& name, int uart, bool withDevice = true) {
    Device(name);
    fs::create_directories(sys_ / name);
    if (withDevice) fs::create_directories(sys_ / name / "device");
    WriteText(sys_ / name / "type", std::to_string(uart) + "\n");
  }

  TempDir dir_;
  fs::path dev_, sys_;
  PortListSource saved_;
};

TEST_F(PortListTest, ListsAdaptersModemsAndBuiltInPortsWithHardwareInOrder) {
  // ttyUSB10 is created before ttyUSB2 and also sorts first as text; the expected order goes by
  // the number. The last three names must be left out.
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "tty0", "ttyUSBx", "console"}) Device(name);
  BuiltIn("ttyS0", 0);
  BuiltIn("ttyS1", 4);
  // Only ttyS1 qualifies: ttyS0 has type 0, and ttyS2 has a type but no device folder.
  BuiltIn("ttyS2", 4, false);
  // The target is relative to the link's own folder: two levels up from serial/by-id is the device
  // folder.
  fs::create_symlink("../../ttyUSB10", dev_ / "serial" / "by-id" / "usb-Radio_Cable-if00-port0");
  const auto extra = (dir_ / "pts7").string();
  WriteText(extra, "");
  // The second path is never created, so it must not be listed.
  PortListing().ExtraPorts = {extra, (dir_ / "gone").string()};

  const auto ports = ListSerialPorts();
  std::vector<std::string> paths;
  for (const auto& p : ports) paths.push_back(p.Path);
  EXPECT_EQ(paths, (std::vector<std::string>{(dev_ / "ttyUSB2").string(), (dev_ / "ttyUSB10").string(),
                                             (dev_ / "ttyACM0").string(), (dev_ / "ttyS1").string(), extra}));
  EXPECT_EQ(ports[1].ById, "usb-Radio_Cable-if00-port0");
  EXPECT_EQ(ports[0].ById, "");

  EXPECT_EQ(FirstComPort(), (dev_ / "ttyUSB2").string());
  EXPECT_TRUE(ComPortExists(extra));
  EXPECT_TRUE(ComPortExists((dev_ / "ttyS1").string()));
  // The file ttyS0 exists, but a name without a UART does not count as a port.
  EXPECT_FALSE(ComPortExists((dev_ / "ttyS0").string()));
  EXPECT_FALSE(ComPortExists(""));
}

TEST_F(PortListTest, NoPortsGiveAnEmptyListAndNoFirstPort) {
  // A device folder that does not exist gives an empty list, not an error.
  PortListing().DevDir = dir_ / "missing";
  EXPECT_TRUE(ListSerialPorts().empty());
  EXPECT_EQ(FirstComPort(), "");
  EXPECT_FALSE(ComPortExists("/dev/ttyUSB0"));
}

}  // namespace
}  // namespace tz::test
