/*
 * Finds serial ports by scanning the device folder anew at each listing, then adds the extra paths
 * held in the one PortListSource of the process. ListSerialPorts sorts names by kind and number,
 * and the queries for one port or the first port run that whole listing. The two Keep functions
 * append to the shared extras, so they change what later listings return.
 */
#include "platform/port_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>

namespace tz {
namespace {

namespace fs = std::filesystem;

// Kinds in the order they are listed; the cable is a USB adapter, so those come first.
constexpr const char* kKinds[] = {"ttyUSB", "ttyACM", "ttyS"};

// The number after the kind's prefix, -1 when the name is not prefix + digits.
long PortNumber(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string digits = name.substr(prefix.size());
  // Six digits at most keep stol within range; a name such as "ttyS0a" is refused.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stol(digits);
}

// Every ttyS name exists whether or not a UART answers there; the driver reports the UART
// type as 0 for a port without one.
bool HasHardware(const PortListSource& src, const std::string& name) {
  std::error_code ec;
  const fs::path sys = src.SysTtyDir / name;
  if (!fs::exists(sys / "device", ec)) return false;
  std::ifstream type(sys / "type");
  int code = -1;
  // Only a type that reads as 0 rules the port out; when the file is missing or unreadable, the
  // device entry is enough.
  if (type >> code) return code != 0;
  return true;
}

// device path -> its by-id name, for the links that resolve into the device folder.
std::map<std::string, std::string> ByIdNames(const PortListSource& src) {
  std::map<std::string, std::string> names;
  std::error_code ec;
  // When the folder cannot be opened, the error code leaves an empty range, so ports simply get no
  // by-id name.
  for (const auto& entry : fs::directory_iterator(src.DevDir / "serial" / "by-id", ec)) {
    std::error_code ec2;
    const fs::path target = fs::canonical(entry.path(), ec2);
    if (ec2) continue;
    // If several links lead to one device, emplace keeps the first one met.
    names.emplace(target.string(), entry.path().filename().string());
  }
  return names;
}

}  // namespace

PortListSource& PortListing() {
  static PortListSource source;
  return source;
}

std::vector<SerialPortInfo> ListSerialPorts() {
  const PortListSource& src = PortListing();
  std::vector<std::pair<long, std::string>> found[std::size(kKinds)];
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(src.DevDir, ec)) {
    const std::string name = entry.path().filename().string();
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
      const long n = PortNumber(name, kKinds[k]);
      if (n < 0) continue;
      // Index 2 is "ttyS" in kKinds, so this test depends on the order of that array.
      if (k == 2 && !HasHardware(src, name)) break;
      found[k].emplace_back(n, name);
      break;
    }
  }
  const auto byId = ByIdNames(src);
  std::vector<SerialPortInfo> ports;
  auto add = [&](const fs::path& path) {
    std::error_code ec2;
    // The keys of byId are resolved paths, so the path is resolved for the lookup; the port keeps
    // the path as given.
    const fs::path real = fs::canonical(path, ec2);
    const auto id = ec2 ? byId.end() : byId.find(real.string());
    ports.push_back({path.string(), id == byId.end() ? std::string() : id->second});
  };
  for (auto& kind : found) {
    // Pairs compare by number first, so ttyUSB2 comes before ttyUSB10.
    std::sort(kind.begin(), kind.end());
    for (const auto& [n, name] : kind) add(src.DevDir / name);
  }
  for (const std::string& extra : src.ExtraPorts) {
    std::error_code ec2;
    // A missing extra is skipped but not removed: it is listed again once its path exists.
    if (!fs::exists(extra, ec2)) continue;
    if (std::none_of(ports.begin(), ports.end(), [&](const SerialPortInfo& p) { return p.Path == extra; })) add(extra);
  }
  return ports;
}

bool ComPortExists(const std::string& path) {
  if (path.empty()) return false;
  const auto ports = ListSerialPorts();
  // Compares the text of the paths: another link to a listed device does not match.
  return std::any_of(ports.begin(), ports.end(), [&](const SerialPortInfo& p) { return p.Path == path; });
}

std::string FirstComPort() {
  const auto ports = ListSerialPorts();
  return ports.empty() ? std::string() : ports.front().Path;
}

void KeepPseudoTerminal(const std::string& path) {
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  // The resolved path is what must lie directly in /dev/pts, so a link to a pseudo-terminal passes
  // too; the path as given is what gets stored.
  if (ec || real.parent_path() != "/dev/pts" || fs::status(real, ec).type() != fs::file_type::character) return;
  std::vector<std::string>& extra = PortListing().ExtraPorts;
  if (std::find(extra.begin(), extra.end(), path) == extra.end()) extra.push_back(path);
}

bool KeepSerialDevice(const std::string& path) {
  std::error_code ec;
  if (path.empty() || fs::status(path, ec).type() != fs::file_type::character || ec) return false;
  // The device exists here, so an extra that already names it would be listed; the test thus
  // prevents duplicates.
  if (!ComPortExists(path)) PortListing().ExtraPorts.push_back(path);
  return true;
}

}  // namespace tz
