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

// Whether byte `i` of a frame of the password block depends on the programming password:
// the password itself and the checksum over it.
bool IsPasswordByte(std::size_t i) {
  return (i >= kBlockDataAt + kPasswordOffset && i < kBlockDataAt + kPasswordOffset + 4) || i == kBlockChecksumAt;
}

// The bytes of every frame of the password block ('W' and the block's address, wherever in
// the bytes it starts) that depend on the password.
std::vector<bool> PasswordFrameBytes(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kHead[] = {0x57, (kPasswordBlock >> 24) & 0xFF, (kPasswordBlock >> 16) & 0xFF,
                                           (kPasswordBlock >> 8) & 0xFF, kPasswordBlock & 0xFF};
  std::vector<bool> hidden(bytes.size(), false);
  for (std::size_t start = 0; start + sizeof kHead <= bytes.size(); ++start) {
    if (!std::equal(std::begin(kHead), std::end(kHead), bytes.begin() + static_cast<std::ptrdiff_t>(start))) continue;
    for (std::size_t i = start; i < bytes.size() && i - start <= kBlockChecksumAt; ++i)
      if (IsPasswordByte(i - start)) hidden[i] = true;
  }
  return hidden;
}

void AppendFrameLine(std::span<const std::uint8_t> bytes, std::int16_t direction, const std::vector<bool>& hidden) {
  std::string line = direction == 0 ? "PC Tx:" : "PC Rx:";
  line.reserve(6 + bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    line += hidden[i] ? std::string("**") : ByteToHex2(bytes[i]);
    line += ' ';
  }
  Append(std::move(line));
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
  const std::span<const std::uint8_t> frame(bytes, count);
  AppendFrameLine(frame, direction, PasswordFrameBytes(frame));
}

void LogReceived(std::span<const std::uint8_t> gathered, const AwaitedAnswer* awaited) {
  // A whole answer of the password block starts with the block's head, so the frame rule
  // hides its password.
  std::vector<bool> hidden = PasswordFrameBytes(gathered);
  // Bytes that only start like the awaited answer may be a late fragment whose own bytes
  // look like its head, with the password further on: nothing short of the whole answer,
  // checked as the transfer checks it, tells them apart.
  bool shown = awaited != nullptr && IsWholeAnswer(gathered, *awaited);
  // While an answer of the password block this run asked for may still come, its rest could
  // make an answer whose head is a byte or three (an acknowledgement, a refusal, the handshake
  // answer, an identify answer); only a block answer, which names its address, shows then.
  if (shown && awaited->form != AnswerForm::Block) {
    const std::vector<std::int32_t>& owed = Frames().OwedReads;
    shown = std::find(owed.begin(), owed.end(), kPasswordBlock) == owed.end();
  }
  if (!shown) std::fill(hidden.begin(), hidden.end(), true);
  AppendFrameLine(gathered, 1, hidden);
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
