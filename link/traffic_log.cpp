#include "link/traffic_log.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "core/hex_text.h"
#include "link/protocol.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/prompt.h"

namespace tz {
namespace {

std::string TimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
  return buf;
}

void Append(std::string line) {
  TrafficLogState& log = TrafficLog();
  if (log.LogLines.size() >= log.Capacity) {
    MsgBox("Out Log!");
    return;
  }
  log.LogLines.push_back(std::move(line));
}

// Which bytes hold the programming password: those of every frame of the password block
// ('W' and the block's address, then length, data bytes 0 to 7 and the password), wherever
// in the bytes such a frame starts.
std::vector<bool> PasswordBytes(const std::uint8_t* bytes, std::size_t count) {
  static constexpr std::uint8_t kHead[] = {0x57, (kPasswordBlock >> 24) & 0xFF, (kPasswordBlock >> 16) & 0xFF,
                                           (kPasswordBlock >> 8) & 0xFF, kPasswordBlock & 0xFF};
  std::vector<bool> hidden(count, false);
  for (std::size_t start = 0; start + sizeof kHead <= count; ++start) {
    if (!std::equal(std::begin(kHead), std::end(kHead), bytes + start)) continue;
    for (std::size_t i = start + 6 + kPasswordOffset; i < start + 6 + kPasswordOffset + 4 && i < count; ++i)
      hidden[i] = true;
  }
  return hidden;
}

}  // namespace

TrafficLogState& TrafficLog() {
  static TrafficLogState log;
  return log;
}

void ClearLog() { TrafficLog().LogLines.clear(); }

void AddLog(std::string_view text) {
  std::string line(text);
  line += ':';
  line += TimeText();
  Append(std::move(line));
}

void LogFrame(const std::uint8_t* bytes, std::size_t count, std::int16_t direction) {
  std::string line = direction == 0 ? "PC Tx:" : "PC Rx:";
  line.reserve(6 + count * 3);
  const std::vector<bool> hidden = PasswordBytes(bytes, count);
  for (std::size_t i = 0; i < count; ++i) {
    line += hidden[i] ? std::string("**") : ByteToHex2(bytes[i]);
    line += ' ';
  }
  Append(std::move(line));
}

std::filesystem::path LogFile() { return UserFile("Log_Str.txt"); }

bool Save_Log() {
  std::string text;
  for (const std::string& line : TrafficLog().LogLines) {
    text += '"';
    text += line;
    text += "\"\r\n";
  }
  if (WriteFileAtomic(LogFile(), text, true)) return true;
  MsgBox("Save_Log Error!");
  return false;
}

}  // namespace tz
