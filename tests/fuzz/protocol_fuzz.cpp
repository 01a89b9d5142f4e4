// The radio's answers as the transfer recognises them: the first byte picks the frame sent
// before (program, identify, end, or a block read at an address from the next four bytes),
// the rest is the answer. With kind 4 the rest is a run of the radio's answers (answers of the
// password block among them, whatever frame is awaited when they come), arriving in fragments
// across new frames, resends and new transfers, gathered and logged as the transfer does: no
// log line may show a byte of the password, even where the data bytes before it look like the
// head of the answer awaited.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "core/comm_data.h"
#include "core/hex_text.h"
#include "link/port.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The radio's programming password; no other byte the radio sends in kind 4 is one of these.
constexpr std::array<std::uint8_t, 4> kSecret = {0xE1, 0xE2, 0xE3, 0xE4};

std::uint8_t Filler(std::uint8_t b) {
  return std::find(kSecret.begin(), kSecret.end(), b) != kSecret.end() ? static_cast<std::uint8_t>(b ^ 0x80) : b;
}

// Whether a frame line shows a byte of the password.
bool ShowsSecret(const std::string& line) {
  std::istringstream tokens(line.substr(6));
  for (std::string t; tokens >> t;)
    for (std::uint8_t s : kSecret)
      if (t == tz::ByteToHex2(s)) return true;
  return false;
}

// Op bytes, each with what follows it: 0 mod 4, a new frame (which one in the next bits: the
// password block's read, the other block's, END, identify, the handshake, or a new transfer's
// handshake) or a resend, with a byte of how many waiting bytes the port's purge drops and
// whether the last frame's answer went missing or, for a read, came; 1 mod 4, the radio
// queues an answer of the password block or 24 other bytes (their bytes from the input); else
// a read brings the next 1 to 24 queued bytes (no more than the read asks for), gathered as the
// awaited answer or, where a block read awaits it, sought behind bytes nobody asked for as the
// transfer seeks every block answer.
void GatherFragments(tz::fuzz::Reader& in, std::uint32_t other) {
  using namespace tz;
  TrafficLog() = TrafficLogState{};
  TrafficLog().LogEnabled = true;
  std::deque<std::uint8_t> radio;
  const auto send = [&](std::uint8_t which, bool isResend) {
    switch (which % 6) {
      case 0: PrepareSend(BlockReadFrame(kPasswordBlock), 24, isResend); break;
      case 1: PrepareSend(BlockReadFrame(static_cast<std::int32_t>(other)), 24, isResend); break;
      case 2: PrepareSend({'E', 'N', 'D'}, 1, isResend); break;
      case 3: PrepareSend({0x02}, 16, isResend); break;
      case 4: PrepareSend({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 3, isResend); break;
      default:
        BeginFrames();
        PrepareSend({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 3, false);
        break;
    }
  };
  send(0, false);
  while (!in.Empty()) {
    const std::uint8_t op = in.Byte();
    if (op % 4 == 0) {
      const std::uint8_t how = in.Byte();
      if (how & 8) NoteAnswerMissing();
      if (how & 16) NoteReadAnswered();
      send(static_cast<std::uint8_t>(op >> 3), (op & 4) != 0);
      for (int drop = how % 8; drop > 0 && !radio.empty(); --drop) radio.pop_front();
    } else if (op % 4 == 1) {
      std::vector<std::uint8_t> answer;
      if (op & 4) {
        answer = {0x57, 0x02, 0xFA, 0x00, 0x20, 0x10};
        for (int i = 0; i < 8; ++i) answer.push_back(Filler(in.Byte()));
        answer.insert(answer.end(), kSecret.begin(), kSecret.end());
        for (int i = 0; i < 4; ++i) answer.push_back(Filler(in.Byte()));
        answer.push_back(SumBytes(answer, 1, 21));
        answer.push_back(0x06);
      } else {
        for (int i = 0; i < 24; ++i) answer.push_back(Filler(in.Byte()));
      }
      radio.insert(radio.end(), answer.begin(), answer.end());
    } else {
      std::size_t n = std::min<std::size_t>(in.Byte() % 24 + 1, static_cast<std::size_t>(Port().ExpectedCount));
      n = std::min(n, radio.size());
      if (n == 0) continue;
      Port().RxChunk.assign(radio.begin(), radio.begin() + static_cast<std::ptrdiff_t>(n));
      radio.erase(radio.begin(), radio.begin() + static_cast<std::ptrdiff_t>(n));
      const std::size_t lines = LogCount();
      const bool seek = Frames().Awaited && Frames().Awaited->form == AnswerForm::Block;
      const std::optional<std::vector<std::uint8_t>> answer =
          seek ? SeekBlockAnswer(static_cast<std::int32_t>(n)) : GatherAnswer(static_cast<std::int32_t>(n));
      // A seek logs what it drops, the answer so far, and what follows a whole answer.
      if (seek ? LogCount() > lines + 3 : LogCount() != lines + 1) std::abort();
      // The one way a byte of the password may show: bytes that are, whole, an answer the
      // transfer awaits, checksum and all, which the transfer takes as well. A late fragment
      // makes such bytes only together with the bytes after it, by chance.
      const bool forged = answer && Frames().Awaited && IsWholeAnswer(*answer, *Frames().Awaited);
      if (seek && answer && !forged) std::abort();  // what is sought is taken only whole
      for (std::size_t i = lines; i < LogCount(); ++i)
        if (ShowsSecret(TrafficLog().LogLines[i]) && !(forged && i + 1 == LogCount())) std::abort();
    }
  }
}

}  // namespace

TZ_FUZZ_TARGET(protocol) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const std::uint8_t kind = in.Byte() % 5;
  const std::uint32_t address = in.U32() % static_cast<std::uint32_t>(CommImage::kSize) / 16 * 16;
  Frames() = FrameState{};
  switch (kind) {
    case 0: {
      const auto answer = in.Rest();
      IsProgramAnswer(answer);
      IsLastFrameProgram();
      break;
    }
    case 1: {
      const auto answer = in.Rest();
      if (ParseIdentifyAnswer(answer)) (void)CheckModelVersion();
      break;
    }
    case 2:
      IsAckReply(in.Rest());
      break;
    case 3: {
      const auto answer = in.Rest();
      PrepareSend(BlockReadFrame(static_cast<std::int32_t>(address)), 24, false);
      if (IsReadBlockAnswer(answer)) StoreReadBlock(answer);
      break;
    }
    default:
      GatherFragments(in, address);
      break;
  }
  return 0;
}
