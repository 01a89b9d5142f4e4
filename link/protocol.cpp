#include "link/protocol.h"

#include <algorithm>
#include <exception>
#include <ranges>
#include <stdexcept>
#include <tuple>

#include "core/comm_data.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "link/block_check.h"
#include "link/pass_plan.h"
#include "link/port.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "platform/ini.h"
#include "platform/folders.h"
#include "platform/prompt.h"

namespace tz {
namespace {

std::int32_t BigEndianAt(AnswerBytes a, std::size_t at) {
  return static_cast<std::int32_t>((std::uint32_t{a[at]} << 24) | (std::uint32_t{a[at + 1]} << 16) |
                                   (std::uint32_t{a[at + 2]} << 8) | std::uint32_t{a[at + 3]});
}

void PutBigEndian(std::uint8_t* out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  out[0] = static_cast<std::uint8_t>(u >> 24);
  out[1] = static_cast<std::uint8_t>(u >> 16);
  out[2] = static_cast<std::uint8_t>(u >> 8);
  out[3] = static_cast<std::uint8_t>(u);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::array<std::uint8_t, 2> LoadProgramTag() {
  const std::string text = ReadProfileString(ReadableFile("mysetup.ini"), kSetupSection, "ProgramTag", "");
  if (text.size() == 4) {
    int d[4];
    bool ok = true;
    for (int i = 0; i < 4; ++i) ok = ok && (d[i] = HexDigit(text[static_cast<std::size_t>(i)])) >= 0;
    if (ok) return {static_cast<std::uint8_t>(d[0] * 16 + d[1]), static_cast<std::uint8_t>(d[2] * 16 + d[3])};
  }
  return kDefaultProgramTag;
}

FrameState& Frames() {
  static FrameState state;
  return state;
}

std::optional<AwaitedAnswer> AnswerAwaited(std::span<const std::uint8_t> frame) {
  static constexpr std::uint8_t kProgram[] = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
  static constexpr std::uint8_t kEnd[] = {'E', 'N', 'D'};
  const auto is = [&](std::span<const std::uint8_t> text) { return std::ranges::equal(frame, text); };
  if (is(kProgram)) {
    const auto& tag = Frames().ProgramTag;
    return AwaitedAnswer{{tag[0], tag[1], 0x06}, 3, AnswerForm::Head};
  }
  if (IsBlockReadFrame(frame)) {
    std::vector<std::uint8_t> head(frame.begin(), frame.end());
    head[0] = 0x57;
    return AwaitedAnswer{std::move(head), std::tuple_size_v<BlockFrame>, AnswerForm::Block};
  }
  if (IsBlockWriteFrame(frame)) return AwaitedAnswer{{0x06}, 1, AnswerForm::BlockWriteAnswer};
  if (is(kEnd)) return AwaitedAnswer{{0x06}, 1, AnswerForm::Head};
  if (frame.size() == 1 && frame[0] == 0x02) return AwaitedAnswer{{0x49}, 16, AnswerForm::Identity};
  return std::nullopt;
}

bool HasIdentityForm(std::span<const std::uint8_t> answer) {
  if (answer.size() != 16 || answer[0] != 0x49 || answer[15] != 0x06 || answer[8] > 18) return false;
  const auto filler = [](std::uint8_t b) { return b == 0x00 || b == 0xFF; };
  const auto printable = [](std::uint8_t b) { return b >= 0x20 && b <= 0x7E; };
  bool ended = false;
  for (std::size_t i = 1; i <= 7; ++i) {
    if (filler(answer[i]))
      ended = true;
    else if (ended || !printable(answer[i]))
      return false;
  }
  for (std::size_t i = 9; i <= 12; ++i)
    if (!filler(answer[i]) && !printable(answer[i])) return false;
  return true;
}

bool IsWholeAnswer(std::span<const std::uint8_t> gathered, const AwaitedAnswer& awaited) {
  if (gathered.size() != awaited.length || awaited.head.size() > gathered.size()) return false;
  switch (awaited.form) {
    case AnswerForm::BlockWriteAnswer: return gathered[0] == 0x06 || gathered[0] == kRefusal;
    case AnswerForm::Identity: return HasIdentityForm(gathered);
    case AnswerForm::Head:
    case AnswerForm::Block: break;
  }
  if (!std::equal(awaited.head.begin(), awaited.head.end(), gathered.begin())) return false;
  if (awaited.form == AnswerForm::Head) return true;
  return CheckSumByte(gathered, 1, 21, kBlockChecksumAt) && gathered.back() == 0x06;
}

void BeginFrames() {
  FrameState& f = Frames();
  f.ProgramTag = LoadProgramTag();
}

std::size_t PrepareSend(const std::vector<std::uint8_t>& frame, std::int16_t answerLen, bool isResend) {
  FrameState& f = Frames();
  PortState& p = Port();
  if (!isResend) {
    f.KeptAnswerLen = answerLen;
    f.ResendCount = 0;
    f.SendsAnsweredAmiss = 0;
    f.KeptFrame = frame;
    f.Awaited = AnswerAwaited(frame);
  }
  f.AnswerPutsInStep =
      IsBlockReadFrame(f.KeptFrame) && std::ranges::find(f.OwedReads, FrameBlock(f.KeptFrame)) == f.OwedReads.end();
  f.ReceivedCount = 0;
  f.SendReceived = 0;
  p.ExpectedCount = f.KeptAnswerLen;
  // Bytes the purge drops tell something only to a block write, which goes out on a line in
  // step alone, and where blocks taken by an acknowledgement alone may have to be read back: a
  // read pays nothing for them.
  const bool count = IsBlockWriteFrame(frame) || !f.AckedAlone.Empty();
  f.AnsweredInStep = false;
  const std::optional<std::size_t> dropped = PurgePort(p.PortHandle, true, true, count);
  // A line that cannot say what it dropped has failed (a cable pulled out): taking that for none
  // would let a late answer pass for the next frame's.
  if (!dropped) throw LineFailure("the port cannot tell the bytes it dropped");
  return *dropped;
}

std::optional<std::vector<std::uint8_t>> GatherAnswer(std::int32_t count) {
  FrameState& f = Frames();
  PortState& p = Port();
  if (f.ReceivedCount + count > static_cast<std::int32_t>(kFrameBufferSize)) f.ReceivedCount = 0;
  std::copy_n(p.RxChunk.begin(), count, f.FrameBuffer.begin() + f.ReceivedCount);
  f.ReceivedCount = static_cast<std::int16_t>(f.ReceivedCount + count);
  if (TrafficLog().LogEnabled)
    LogReceived(std::span(f.FrameBuffer.data(), static_cast<std::size_t>(f.ReceivedCount)),
                f.Awaited ? &*f.Awaited : nullptr);
  if (f.ReceivedCount < p.ExpectedCount) return std::nullopt;
  std::vector<std::uint8_t> answer(f.FrameBuffer.begin(), f.FrameBuffer.begin() + f.ReceivedCount);
  f.ReceivedCount = 0;
  return answer;
}

std::optional<std::vector<std::uint8_t>> SeekBlockAnswer(std::int32_t count) {
  FrameState& f = Frames();
  PortState& p = Port();
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  if (!f.Awaited || f.Awaited->form != AnswerForm::Block) return std::nullopt;
  const AwaitedAnswer& awaited = *f.Awaited;
  // A block answer is 24 bytes and at most 23 of one wait in the buffer, so a read always fits.
  std::copy_n(p.RxChunk.begin(), std::min(n, kFrameBufferSize - static_cast<std::size_t>(f.ReceivedCount)),
              f.FrameBuffer.begin() + f.ReceivedCount);
  const std::size_t have = std::min<std::size_t>(f.ReceivedCount + n, kFrameBufferSize);
  const std::span<const std::uint8_t> bytes(f.FrameBuffer.data(), have);
  // The first byte from which the answer can start: its head so far, or, once it is all in,
  // the whole answer.
  std::size_t from = 0;
  for (; from < have; ++from) {
    const std::span<const std::uint8_t> rest = bytes.subspan(from);
    const std::size_t headPart = std::min(rest.size(), awaited.head.size());
    if (!std::equal(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(headPart), awaited.head.begin())) continue;
    if (rest.size() < awaited.length || IsWholeAnswer(rest.first(awaited.length), awaited)) break;
  }
  if (from > 0 && TrafficLog().LogEnabled) LogReceived(bytes.first(from), &awaited);
  // On a line in step no earlier answer is owed: what comes before the answer is a second one.
  if (from > 0 && f.LineInStep) NoteSecondAnswer();
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), f.FrameBuffer.begin());
  f.ReceivedCount = static_cast<std::int16_t>(have - from);
  const std::span<const std::uint8_t> kept(f.FrameBuffer.data(), have - from);
  const std::span<const std::uint8_t> whole = kept.first(std::min(kept.size(), awaited.length));
  if (!whole.empty() && TrafficLog().LogEnabled) LogReceived(whole, &awaited);
  if (whole.size() < awaited.length) {
    // The next read asks for the rest alone, so that it returns as soon as the answer is whole
    // rather than after the read time-out that the bytes before it would otherwise cost.
    p.ExpectedCount = static_cast<std::int16_t>(awaited.length - whole.size());
    return std::nullopt;
  }
  std::vector<std::uint8_t> answer(whole.begin(), whole.end());
  f.ReceivedCount = 0;
  if (kept.size() > awaited.length) {
    const std::span<const std::uint8_t> behind = kept.subspan(awaited.length);
    if (TrafficLog().LogEnabled) LogReceived(behind, &awaited);
    // The radio answers in order: behind the answer to the last frame sent, nothing is owed.
    if (f.AnswerPutsInStep)
      f.RoundsMetExtraBytes = true;
    else
      NoteSecondAnswer();
  }
  return answer;
}

void NoteConfirmed(std::int32_t block) {
  BlockRuns& confirmed = Frames().Confirmed;
  // A block read back after a second answer comes again in the order of the write, a Retry's
  // blocks from the first one on: they stand as they were.
  if (confirmed.Empty() || block > confirmed.Last()) confirmed.Add(block);
}

std::int32_t FrameBlock(std::span<const std::uint8_t> frame) {
  return frame.size() < 5 ? -1 : BigEndianAt(frame, 1);
}

void NoteAnswerMissing() {
  FrameState& f = Frames();
  f.LineInStep = false;
  if (IsBlockReadFrame(f.KeptFrame) && std::ranges::find(f.OwedReads, FrameBlock(f.KeptFrame)) == f.OwedReads.end())
    f.OwedReads.push_back(FrameBlock(f.KeptFrame));
}

void NoteSecondAnswer() {
  FrameState& f = Frames();
  f.LineInStep = false;
  f.Recheck.TakeAll(f.AckedAlone);
  if (!f.Recheck.Empty()) f.Confirmed.DropFrom(f.Recheck.First());
  ++f.Rounds;
  f.RoundsMetExtraBytes = true;
}

void NoteReadAnswered() {
  FrameState& f = Frames();
  if (!f.AnswerPutsInStep) return;
  f.LineInStep = true;
  f.AnsweredInStep = true;
  f.OwedReads.clear();
  // Every answer before this one has come, each to its own frame: no byte more came than frames.
  f.AckedAlone.Clear();
}

void SendCommFrame(const std::vector<std::uint8_t>& frame, std::int16_t answerLen, bool isResend) {
  try {
    FrameState& f = Frames();
    PortState& p = Port();
    if (HoldBackForRechecks(frame, answerLen, isResend)) return;
    // A late answer of an earlier frame would pass for a block write's acknowledgement: on a line
    // out of step the block is read first, which puts the line in step again. A resend has gone
    // out before: a read-back holding it counts.
    const bool blockWrite = IsBlockWriteFrame(frame);
    if (blockWrite && isResend && CountRound(FrameBlock(frame))) return;
    const auto readFirst = [&] { StartBlockCheck(frame, isResend ? f.ResendCount : std::int16_t{0}); };
    if (blockWrite && !f.LineInStep) {
      readFirst();
      return;
    }
    // The last frame was answered: bytes still waiting are a second answer to some frame. Not
    // those behind the checked answer of a read that put the line in step: every answer owed
    // had come before it, so they answer no frame, and the purge drops them.
    const bool owedNothing = f.LineInStep && !f.AnsweredInStep;
    if (PrepareSend(frame, answerLen, isResend) > 0 && owedNothing) {
      NoteSecondAnswer();
      if (HoldBackForRechecks(frame, answerLen, isResend)) return;
      if (blockWrite) {
        readFirst();
        return;
      }
    }
    if (blockWrite) Transfer().BlockWriteSent = true;
    if (TrafficLog().LogEnabled) LogFrame(f.KeptFrame, 0);
    WriteWholeFrame(p.PortHandle, f.KeptFrame);
    p.FramePending = true;
    PollReceive();
  } catch (...) {
    if (Port().PortHandle != 0) ClosePort();
    EndAfterFailedLine();
  }
}

void SendPendingFrame() {
  FrameState& f = Frames();
  ++f.ResendCount;
  const std::vector<std::uint8_t> copy = f.KeptFrame;
  SendCommFrame(copy, f.KeptAnswerLen, true);
}

void SendProgramCommand() {
  Transfer().CommStep = 1;
  if (TrafficLog().LogEnabled) AddLog("发送联机指令");
  SendCommFrame({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 3);
}

void SendIdentifyCommand() { SendCommFrame({0x02}, 16); }

void SendEndCommand() {
  PauseOnPort(Port().PortHandle, Timings().EndPauseMs);
  SendCommFrame({'E', 'N', 'D'}, 1);
}

std::vector<std::uint8_t> BlockReadFrame(std::int32_t address) {
  std::vector<std::uint8_t> frame(6);
  frame[0] = 0x52;
  PutBigEndian(&frame[1], address);
  frame[5] = 0x10;
  return frame;
}

BlockFrame BuildBlockFrame(std::int32_t address) {
  return BuildBlockFrame(address, std::span<const std::uint8_t, 16>(CommData().Span(address, 16), 16));
}

BlockFrame BuildBlockFrame(std::int32_t address, std::span<const std::uint8_t, 16> data) {
  BlockFrame frame{};
  frame[0] = 0x57;
  PutBigEndian(&frame[1], address);
  frame[5] = 0x10;
  std::copy(data.begin(), data.end(), frame.begin() + 6);
  frame[22] = SumBytes(frame, 1, 0);
  frame[23] = 0x06;
  return frame;
}

bool IsBlockWriteFrame(std::span<const std::uint8_t> frame) {
  return frame.size() == std::tuple_size_v<BlockFrame> && frame[0] == 0x57;
}

bool IsBlockReadFrame(std::span<const std::uint8_t> frame) {
  return frame.size() == 6 && frame[0] == 0x52 && frame[5] == 0x10;
}

bool IsProgramAnswer(AnswerBytes answer) {
  const auto& tag = Frames().ProgramTag;
  return answer.size() == 3 && answer[0] == tag[0] && answer[1] == tag[1] && answer[2] == 0x06;
}

bool IsAckReply(AnswerBytes answer) { return answer.size() == 1 && answer[0] == 0x06; }

bool ParseIdentifyAnswer(AnswerBytes answer) {
  if (answer.size() != 16 || answer[0] != 0x49 || answer[15] != 0x06) return false;
  TransferState& t = Transfer();
  t.RadioModelName.clear();
  for (std::size_t i = 1; i <= 7 && answer[i] != 0x00 && answer[i] != 0xFF; ++i)
    t.RadioModelName += static_cast<char>(answer[i]);
  t.RadioBandCode = answer[8];
  t.RadioBandText = GetBandText(t.RadioBandCode);
  t.RadioModelVersion.clear();
  for (std::size_t i = 9; i <= 12; ++i)
    if (answer[i] != 0x00 && answer[i] != 0xFF) t.RadioModelVersion += static_cast<char>(answer[i]);
  return true;
}

bool IsCurrentBlock(std::int32_t address, std::uint8_t length) {
  return address == Pass().CurBlockAddr && length == 16;
}

bool IsReadBlockAnswer(AnswerBytes answer) {
  if (answer.size() != 24 || answer[0] != 0x57) return false;
  if (!IsCurrentBlock(BigEndianAt(answer, 1), answer[5])) return false;
  return CheckSumByte(answer, 1, 21, 22) && answer[23] == 0x06;
}

void StoreReadBlock(AnswerBytes answer) {
  if (answer.size() < 6) return;
  const std::int64_t address = static_cast<std::uint32_t>(BigEndianAt(answer, 1));
  const std::size_t n = answer[5];
  CommImage& image = CommData();
  for (std::size_t i = 0; i < n && 6 + i < answer.size(); ++i) {
    const std::int64_t a = address + static_cast<std::int64_t>(i);
    if (CommImage::InRange(a)) image.Set(a, answer[6 + i]);
  }
}

bool IsLastFrameProgram() {
  static const std::vector<std::uint8_t> kProgram = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
  return Frames().KeptFrame == kProgram;
}

std::uint8_t SumBytes(std::span<const std::uint8_t> bytes, std::int16_t first, std::int16_t last) {
  const std::int64_t end = last == 0 ? static_cast<std::int64_t>(bytes.size()) - 3 : last;
  unsigned sum = 0;
  for (std::int64_t i = first; i <= end && i < static_cast<std::int64_t>(bytes.size()); ++i)
    sum += bytes[static_cast<std::size_t>(i)];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

bool CheckSumByte(std::span<const std::uint8_t> bytes, std::int16_t first, std::int16_t last, std::int16_t position) {
  const std::int64_t at = position == 0 ? static_cast<std::int64_t>(bytes.size()) - 2 : position;
  if (at < 0 || at >= static_cast<std::int64_t>(bytes.size())) return false;
  return SumBytes(bytes, first, last) == bytes[static_cast<std::size_t>(at)];
}

bool CheckModelVersion() {
  const TransferState& t = Transfer();
  bool ok = true;
  if (t.RadioModelName != kModelName) {
    MsgBox(GetLangText(99107));
    ok = false;
  } else if (t.RadioModelVersion != kDataVersion) {
    MsgBox(GetLangText(99110));
    ok = false;
  }
  if (t.CommMode == kCommWrite && t.RadioBandCode != Model().ModelBandCode) {
    MsgBox(GetLangText(99111));
    return false;
  }
  return ok;
}

}  // namespace tz
