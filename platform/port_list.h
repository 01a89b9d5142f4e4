#pragma once
// The serial ports of the system that the programming cable may be on: USB serial
// adapters (/dev/ttyUSB*), USB modems (/dev/ttyACM*) and the built-in ports (/dev/ttyS*)
// that have hardware behind them. A port is named by its device path, which is what the
// port dialog shows and the setup file stores.
#include <filesystem>
#include <string>
#include <vector>

namespace tz {

struct SerialPortInfo {
  std::string Path;  // device path, such as /dev/ttyUSB0
  std::string ById;  // its name under /dev/serial/by-id, "" when it has none
};

// Where the list is taken from. Tests point the folders elsewhere and add pseudo-terminals
// (the radio emulator's) as further ports.
struct PortListSource {
  std::filesystem::path DevDir = "/dev";
  std::filesystem::path SysTtyDir = "/sys/class/tty";
  // Device paths listed after the system's ports while they exist.
  std::vector<std::string> ExtraPorts;
};
PortListSource& PortListing();

// USB adapters first, then USB modems, then built-in ports, each kind by its number; then
// the extra ports.
std::vector<SerialPortInfo> ListSerialPorts();
// True when `path` is one of the listed ports.
bool ComPortExists(const std::string& path);
// The first listed port, "" when there is none.
std::string FirstComPort();

// A pseudo-terminal (the radio emulator's, or a virtual serial port) is never among the
// system's ports: when `path` names one that exists, it is listed after them from now on,
// so that a port the user set to it is kept.
void KeepPseudoTerminal(const std::string& path);

// A device path the user typed (a port that appeared after the list was made, or one under
// a name the list does not search): true when it names a character device that exists; it
// is then listed after the system's ports from now on, unless it is listed already.
bool KeepSerialDevice(const std::string& path);

}  // namespace tz
