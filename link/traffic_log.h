#pragma once
// The traffic log: what the program exchanged with the radio, frame by frame, with the text
// lines of the transfer steps. It is kept in memory while logging is on and written to
// Log_Str.txt after a successful read or write.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

struct AwaitedAnswer;

// Lines 0 .. 0x800000: one more is refused with "Out Log!".
inline constexpr std::size_t kLogCapacity = 0x800001;

struct TrafficLogState {
  bool LogEnabled = false;  // off at every start; the About box switches it
  std::vector<std::string> LogLines;
  std::size_t Capacity = kLogCapacity;  // tests lower it
};
TrafficLogState& TrafficLog();

inline std::size_t LogCount() { return TrafficLog().LogLines.size(); }

void ClearLog();
// Appends "text:HH:MM:SS".
void AddLog(std::string_view text);
// Appends "PC Tx:" (direction 0) or "PC Rx:" (direction 1) and every byte as two upper-case
// hex digits and a blank; a hidden byte shows as "**". Wherever a frame of the password
// block ('W' and the block's address) starts in the bytes, its programming password and its
// checksum (which would give away the password's sum) are hidden. A frame the program
// sends is logged whole, before it is written, so this finds every frame of that block it
// sends.
void LogFrame(const std::uint8_t* bytes, std::size_t count, std::int16_t direction);
inline void LogFrame(const std::vector<std::uint8_t>& bytes, std::int16_t direction) {
  LogFrame(bytes.data(), bytes.size(), direction);
}
// Logs the bytes gathered so far of an answer (direction 1) by what the transfer knows of
// them. They show only when they are, whole and alone, the answer `awaited` describes
// (IsWholeAnswer): the handshake answer, a block answer, an acknowledgement or a refusal, the
// identify answer. Anything else is hidden whole, from the first frame of a run on: the radio
// may send the rest of an answer it fell silent in, or a late copy, in any later frame, of this
// transfer, a later one, or the next run of the program, and nothing in such bytes tells them
// apart. So a fragment so far, a late tail (even one whose own bytes look like the awaited
// head), a stray, what follows the answer and every answer none awaits (the APRS read's) are
// hidden, and while the answer of a read of the password block is owed (FrameState::OwedReads)
// every answer but a block answer too. The frame rule of LogFrame applies on top; it hides the
// password of a whole answer of the password block.
void LogReceived(std::span<const std::uint8_t> gathered, const AwaitedAnswer* awaited);
// Writes every line, in double quotes and ended by CR LF, to Log_Str.txt in the user's
// config folder, readable by its owner only. "Save_Log Error!" when it cannot.
bool Save_Log();
std::filesystem::path LogFile();

}  // namespace tz
