/*
 * Reads the radio's two APRS lists over the serial port, one request and one answer at a time.
 * CommStep in the shared transfer state says which answer is awaited: the receive loop gathers
 * bytes, TakeAnswer checks and stores them for that step, and AprsReadNextStep sends the next
 * request. The read fetches the counts and entries of both lists, decodes them, then fetches the
 * bodies piece by piece and builds the display lists. A caller needs CommMode set to read, an open
 * port from OpenAprsPort and AprsReadActive set before SendAprsStart. Silence leads to resends,
 * and each way out closes the port and leaves the transfer state idle.
 */
#include "link/aprs_read.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/lang.h"
#include "link/port.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Steps of the read; the read waits for an answer at 1, 2, 4, 6, 8, 11 and 13.
enum AprsStep : std::int16_t {
  kStepStart = 1,
  kStepList1Count = 2,
  kStepList1First = 3,
  kStepList1Entries = 4,
  kStepList2CountSend = 5,
  kStepList2Count = 6,
  kStepList2First = 7,
  kStepList2Entries = 8,
  kStepDecode = 9,
  kStepBodies1First = 10,
  kStepBodies1 = 11,
  kStepBodies2First = 12,
  kStepBodies2 = 13,
  kStepBuild = 14,
  kStepEnd = 68,
};

constexpr std::uint8_t kAck = 0x06;
// Stands in the first of the four index bytes, which is why a list-1 answer must have a value
// below 0x80 there.
constexpr std::uint8_t kList2 = 0x80;
// The lengths cover the whole answer, letter and closing 0x06 included. A count answer is 'X',
// four bytes and 0x06, which makes 6; an entry answer has 'V' and four index bytes in front,
// leaving 32 bytes ahead of its 0x06.
constexpr std::int16_t kCountAnswerLen = 6;
constexpr std::int16_t kEntryAnswerLen = 38;
constexpr std::int16_t kPieceAnswerLen = 44;
constexpr std::int32_t kPieceSize = 32;
// The highest offset at which a full piece still fits the body: 256 - 32 = 224.
constexpr std::int32_t kLastPieceOffset = static_cast<std::int32_t>(kAprsBodySize) - kPieceSize;

// Does not check the length, so callers test the size of the answer first. The bytes 00 00 01 2C
// give 300.
std::uint32_t BigEndian(AprsAnswer a, std::size_t at, std::size_t bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < bytes; ++i) v = (v << 8) | a[at + i];
  return v;
}

// Writes the low `bytes` bytes of v, highest first, and drops anything above them: 300 in 3 bytes
// becomes 00 01 2C. The test comes before the decrement takes effect in the body, so the unsigned
// counter ends cleanly at 0.
void AprsPutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v, std::size_t bytes) {
  for (std::size_t i = bytes; i-- > 0;) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A list-1 index takes 4 bytes; a list-2 index is marked by 0x80 and takes 3.
void PutIndex(std::vector<std::uint8_t>& out, bool list2, std::int32_t index) {
  // Both forms fill four bytes, which keeps the frame layout the same for the two lists: index 5
  // is sent as 00 00 00 05 or as 80 00 00 05.
  if (list2) {
    out.push_back(kList2);
    AprsPutBigEndian(out, static_cast<std::uint32_t>(index), 3);
  } else {
    AprsPutBigEndian(out, static_cast<std::uint32_t>(index), 4);
  }
}

// With CommMode idle AprsReadNextStep does nothing, and step 0 matches no case in TakeAnswer, so a
// late answer cannot restart a finished read.
void SetIdle() {
  TransferState& t = Transfer();
  t.CommStep = 0;
  t.CommMode = kCommIdle;
}

void ShowAprsMessage(AprsMessage which) { MsgBox(AprsMessageText(which)); }

// An error of a port call or of the decoding ends the read with the cannot-open message.
void EndAfterAprsError() {
  // The port is closed before the message appears. The quiet ending then keeps AbortAprsRead from
  // adding a second message.
  if (Port().PortHandle != 0) ClosePort();
  ShowAprsMessage(AprsMessage::CannotOpen);
  AbortAprsRead(AprsEnd::Quiet);
}

// The third send of a frame went unanswered.
void FailSilentRadio() {
  // Silence at the first two steps means no list data has been requested yet, and the default
  // ending is used. Later silence is reported as a communication failure instead.
  const std::int16_t step = Transfer().CommStep;
  if (step == kStepStart || step == kStepList1Count) {
    AbortAprsRead();
    return;
  }
  ClosePort();
  ShowAprsMessage(AprsMessage::CommFailed);
  AbortAprsRead(AprsEnd::Quiet);
}

void FinishRead() {
  AprsReadState& s = AprsRead();
  // The end command needs the port, so it goes out before ClosePort.
  SendEndCommand();
  Port().AprsReadActive = false;
  ClosePort();
  // The transfer state is shared with the programming transfers: leave it idle, as they do.
  SetIdle();
  // The read can run without a window; the grid is refreshed before the success box is shown.
  if (s.Window) s.Window->initgrid();
  MsgBox(kAprsReadSuccessText);
}

// The index an entry answer of the list carries; none when it is no entry answer of it.
std::optional<std::int64_t> EntryIndex(AprsAnswer a, bool list2) {
  // The size test comes first because a[0], a[1] and back() need a non-empty answer. The result is
  // 64 bits wide so that an unsigned 32-bit index can be compared without changing sign.
  if (a.size() != static_cast<std::size_t>(kEntryAnswerLen) || a[0] != 'V' || a.back() != kAck) return std::nullopt;
  if (list2 ? a[1] != kList2 : a[1] >= kList2) return std::nullopt;
  return list2 ? BigEndian(a, 2, 3) : BigEndian(a, 1, 4);
}

// Demanding the index that was asked for keeps a late answer to an earlier request out of the
// current slot.
bool IsEntryAnswer(AprsAnswer a, bool list2, const std::vector<AprsRawEntry>& raw, std::int32_t asked) {
  const std::optional<std::int64_t> index = EntryIndex(a, list2);
  return index && *index < static_cast<std::int64_t>(raw.size()) && *index == asked;
}

// An entry answer whose index the list does not have is reported with that index and
// dropped; the read goes on (the silence that follows brings the resend).
void ReportIndexOutsideList(AprsAnswer a, bool list2, const std::vector<AprsRawEntry>& raw) {
  // Called once the entry test has failed. A malformed answer, or an index that is in the list but
  // was not asked for, is dropped without a message.
  const std::optional<std::int64_t> index = EntryIndex(a, list2);
  if (index && *index >= static_cast<std::int64_t>(raw.size()))
    MsgBox(AprsMessageText(AprsMessage::IdError) + " " + std::to_string(*index));
}

// The radio answered that it is busy: a single 0x0B where an answer began.
bool IsBusyAnswer() {
  const FrameState& f = Frames();
  return f.ReceivedCount == 1 && f.FrameBuffer[0] == kAprsBusyAnswer;
}

// Takes the collected answer if it is the one the current step waits for.
bool TakeAnswer(AprsAnswer a) {
  // Accepting an answer also stores it: the two count tests set the list sizes themselves, while
  // entries and pieces go through their Store functions. A step that waits for nothing accepts
  // nothing.
  switch (Transfer().CommStep) {
    case kStepStart: return IsProgramAnswer(a) || IsAprsRAnswer(a);
    case kStepList1Count: return IsAprsList1CountAnswer(a);
    case kStepList2Count: return IsAprsList2CountAnswer(a);
    case kStepList1Entries:
      if (!IsAprsList1EntryAnswer(a)) {
        ReportIndexOutsideList(a, false, AprsRead().AprsList1Raw);
        return false;
      }
      StoreAprsList1Entry(a);
      return true;
    case kStepList2Entries:
      if (!IsAprsList2EntryAnswer(a)) {
        ReportIndexOutsideList(a, true, AprsRead().AprsList2Raw);
        return false;
      }
      StoreAprsList2Entry(a);
      return true;
    case kStepBodies1:
      if (!IsAprsMessage1Answer(a)) return false;
      StoreAprsMessage1(a);
      return true;
    case kStepBodies2:
      if (!IsAprsMessage2Answer(a)) return false;
      StoreAprsMessage2(a);
      return true;
    default: return false;
  }
}

// Numbers the entries from 0, matching the indexes sent in the requests. The count must not be
// negative, since the cast would turn it into a huge size; both callers pass a limited count.
std::vector<AprsRawEntry> RawList(std::int32_t count) {
  std::vector<AprsRawEntry> list(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) list[static_cast<std::size_t>(k)].Index = k;
  return list;
}

// The comparison ties the marker to the list being read, so a list-2 piece is refused while list 1
// is read, and the other way round.
bool IsPieceAnswer(AprsAnswer a, bool list2) {
  if (a.size() != static_cast<std::size_t>(kPieceAnswerLen) || a[0] != 'M' || a.back() != kAck) return false;
  return list2 == (a[1] == kList2);
}

template <class Entry>
void StorePiece(AprsAnswer a, Entry& entry) {
  // The position comes from the pending request, not from the answer. The check keeps all 32 bytes
  // inside the body; the exception it throws is caught in AprsReceiveLoop and ends the read.
  const std::int32_t offset = AprsRead().AprsMsgOffset;
  if (offset < 0 || offset > kLastPieceOffset) throw SubscriptError("Subscript out of range");
  // The piece starts behind 'M', four index bytes, four offset bytes and the size byte, 1 + 4 + 4
  // + 1 = 10.
  std::copy_n(a.begin() + 10, kPieceSize, entry.Body.begin() + offset);
}

// Moves the list's cursor and asks for that entry; the cursor then also serves as the index the
// answer must carry. Returns false without sending once the cursor reaches the count, at once for
// an empty list. A resend repeats the kept frame and does not come through here, so the cursor
// stays put.
bool SendEntryRequest(bool first, bool list2) {
  AprsReadState& s = AprsRead();
  std::int32_t& current = list2 ? s.AprsCurEntry2 : s.AprsCurEntry;
  current = first ? 0 : current + 1;
  if (current >= (list2 ? s.AprsList2Count : s.AprsList1Count)) return false;
  std::vector<std::uint8_t> frame = {'V'};
  PutIndex(frame, list2, current);
  frame.push_back(kAck);
  SendFrame(frame, kEntryAnswerLen, false, false);
  return true;
}

// Every entry's body is read in 8 pieces, offsets 0 to 224, whatever its length.
bool SendPieceRequest(bool first, bool list2) {
  // `first` resets the entry but not the offset: the caller sets that to -32 so that the addition
  // below yields 0. After offset 224 the sum is 256, past the last piece, and the next entry
  // starts at 0. Two entries therefore take 16 requests. AprsCurEntry counts the bodies of both
  // lists here, unlike the entry requests, which have a cursor for each.
  AprsReadState& s = AprsRead();
  if (first) s.AprsCurEntry = 0;
  s.AprsMsgOffset += kPieceSize;
  if (s.AprsMsgOffset > kLastPieceOffset) {
    s.AprsMsgOffset = 0;
    ++s.AprsCurEntry;
  }
  if (s.AprsCurEntry >= (list2 ? s.AprsList2Count : s.AprsList1Count)) return false;
  // For list-1 entry 1 at offset 64 the frame is 4D 00 00 00 01 00 00 00 40 20, the last byte
  // being the piece size.
  std::vector<std::uint8_t> frame = {'M'};
  PutIndex(frame, list2, s.AprsCurEntry);
  AprsPutBigEndian(frame, static_cast<std::uint32_t>(s.AprsMsgOffset), 4);
  frame.push_back(static_cast<std::uint8_t>(kPieceSize));
  SendFrame(frame, kPieceAnswerLen, false, false);
  return true;
}

}  // namespace

AprsReadTimings& AprsTimings() {
  static AprsReadTimings timings;
  return timings;
}

AprsReadState& AprsRead() {
  static AprsReadState state;
  return state;
}

std::string AprsMessageText(AprsMessage which) {
  struct Texts {
    const char* english;
    const char* chinese;
  };
  // Indexed by the value of AprsMessage, so the rows must keep the order of that enum.
  static constexpr Texts kTexts[] = {
      {"Cannot Open Communication Port.", "不能打开通信端口！"},
      {"Read Failed.", "读取失败。"},
      {"Communication failed!", "通信失败！"},
      {"ID Error!", "ID错误！"},
      {"Read Completed.", "读取完成。"},
  };
  const Texts& t = kTexts[static_cast<int>(which)];
  return Language().LangIndex == 2 ? t.chinese : t.english;
}

// Counts and lists are cleared together because the requests run up to the counts while the
// answers are stored in the lists.
void ResetAprsRawLists() {
  AprsReadState& s = AprsRead();
  s.AprsList1Count = 0;
  s.AprsList2Count = 0;
  s.AprsList1Raw = {};
  s.AprsList2Raw = {};
}

// The caller sets CommMode first; without it, or with a port already open, the result is false
// with no message.
bool OpenAprsPort() {
  TransferState& t = Transfer();
  if (t.CommMode != kCommRead && t.CommMode != kCommWrite) return false;
  PortState& p = Port();
  // An open port belongs to a transfer that is running: its handle must not be lost.
  if (p.PortHandle != 0) return false;
  try {
    t.CommStep = 0;
    BeginFrames();
    // The handle goes straight into the shared state, so ClosePort can release it if a later call
    // fails or throws.
    p.PortHandle = OpenPort(p.ComPort);
    if (p.PortHandle == 0) {
      MsgBox(PortOpenFailureText(p.ComPort, p.LastOpenFailure));
      return false;
    }
    if (SetPortState(p.PortHandle, 921600, 8, 0, 0, 26)) {
      // The log is cleared only once the port is set up, so a failed opening leaves the earlier
      // log in place.
      if (TrafficLog().LogEnabled && t.CommMode == kCommRead) ClearLog();
      return true;
    }
    ClosePort();
  } catch (const std::exception&) {
    ClosePort();
  }
  ShowAprsMessage(AprsMessage::CannotOpen);
  return false;
}

void SendAprsStart() {
  // Without the flag the receive pump would hand the answers to the programming transfer.
  if (!Port().AprsReadActive) return;
  // Loop and step are set before the send, because SendFrame polls for the answer before it
  // returns and TakeAnswer goes by the step.
  Port().AprsReceiveLoop = AprsReceiveLoop;
  Transfer().CommStep = kStepStart;
  SendFrame({'k', 'a', 'p', 'r', 's'}, 3, false, true);
}

// Sends a frame and polls for its answer. The frame is kept in the frame state first, and the kept
// copy is what gets logged, written and, on silence, sent again. Any exception ends the read here,
// so callers see no error; they find the transfer idle instead.
void SendFrame(const std::vector<std::uint8_t>& frame, std::int16_t answerLength, bool isResend, bool longWait) {
  try {
    FrameState& f = Frames();
    PortState& p = Port();
    PrepareSend(frame, answerLength, isResend);
    const AprsReadTimings& timing = AprsTimings();
    SetPortTimeouts(p.PortHandle, longWait ? timing.StartReadMs : timing.ReadMs, timing.WriteMs);
    if (TrafficLog().LogEnabled) LogFrame(f.KeptFrame, 0);
    // AprsReceiveLoop runs only while this is set, so it must precede the poll.
    p.ReceiveLoopArmed = true;
    WriteWholeFrame(p.PortHandle, f.KeptFrame);
    PollReceive();
  } catch (...) {
    EndAfterAprsError();
  }
}

void ResendAprsFrame() {
  FrameState& f = Frames();
  ++f.ResendCount;
  // A copy, because SendFrame takes its frame by reference and PrepareSend works on the very state
  // that holds KeptFrame.
  const std::vector<std::uint8_t> frame = f.KeptFrame;
  SendFrame(frame, f.KeptAnswerLen, true, false);
}

void SendAprsCountRequest() { SendFrame({'X', 0x00, 0x00, 0x00, 0x00, kAck}, kCountAnswerLen, false, false); }

void SendAprsList2CountRequest() { SendFrame({'X', kList2, 0x00, 0x00, 0x00, kAck}, kCountAnswerLen, false, false); }

bool SendAprsEntryRequest(bool first) { return SendEntryRequest(first, false); }
bool SendAprsList2EntryRequest(bool first) { return SendEntryRequest(first, true); }
bool SendAprsMessage1Request(bool first) { return SendPieceRequest(first, false); }
bool SendAprsMessage2Request(bool first) { return SendPieceRequest(first, true); }

// Runs until the port is closed or the loop is disarmed. Exceptions are caught inside, so
// LoopRunning is cleared on every way out; left set, it would make the next read return at once.
void AprsReceiveLoop() {
  AprsReadState& s = AprsRead();
  // Frames sent from inside the loop come back here; the running loop takes their answers.
  if (s.LoopRunning) return;
  s.LoopRunning = true;
  try {
    while (Port().PortHandle != 0 && Port().ReceiveLoopArmed) HandleAprsReceive();
  } catch (...) {
    EndAfterAprsError();
  }
  s.LoopRunning = false;
}

void HandleAprsReceive() {
  PortState& p = Port();
  FrameState& f = Frames();
  // Handling events can close the port, so the handle is tested again before it is used.
  if (p.ProcessEvents) p.ProcessEvents();
  if (p.PortHandle == 0) return;  // the window closed the port
  const std::int32_t n = ReadPort(p.PortHandle);
  if (n <= 0) {
    // A silent frame is sent at most three times: counts 0 and 1 each lead to a resend, and count
    // 2 gives up.
    if (f.ResendCount >= 2)
      FailSilentRadio();
    else
      ResendAprsFrame();
    return;
  }
  const std::optional<std::vector<std::uint8_t>> answer = GatherAnswer(n);
  if (!answer) {
    // A busy radio answers one byte, where the next pass would wait for the rest.
    if (IsBusyAnswer()) {
      // Cleared so that the busy byte is not taken for the start of a later answer.
      Frames().ReceivedCount = 0;
      MsgBox(kAprsBusyText);
      AbortAprsRead();
    }
    return;  // the next pass reads the rest
  }
  // Anything else is dropped: the silence that follows brings the resend.
  if (TakeAnswer(*answer)) AprsReadNextStep();
}

// A `break` only leaves the switch, so the loop goes straight on to the step just set; a `return`
// waits for an answer or ends the read. The step is set before each request because the answer is
// judged by it. When a request function returns false nothing was sent and the step moves on. When
// it returns true the step is left alone, which also preserves the idle state if the send failed
// and ended the read.
void AprsReadNextStep() {
  TransferState& t = Transfer();
  AprsReadState& s = AprsRead();
  if (t.CommMode != kCommRead) return;
  for (;;) {
    switch (t.CommStep) {
      case kStepStart:
        t.CommStep = kStepList1Count;
        SendAprsCountRequest();
        return;
      case kStepList1Count:
        t.CommStep = kStepList1First;
        break;
      case kStepList1First:
        t.CommStep = kStepList1Entries;
        if (SendAprsEntryRequest(true)) return;
        t.CommStep = kStepList2CountSend;
        break;
      case kStepList1Entries:
        if (SendAprsEntryRequest(false)) return;
        t.CommStep = kStepList2CountSend;
        break;
      case kStepList2CountSend:
        t.CommStep = kStepList2Count;
        SendAprsList2CountRequest();
        return;
      case kStepList2Count:
        t.CommStep = kStepList2First;
        break;
      case kStepList2First:
        t.CommStep = kStepList2Entries;
        if (SendAprsList2EntryRequest(true)) return;
        t.CommStep = kStepDecode;
        break;
      case kStepList2Entries:
        if (SendAprsList2EntryRequest(false)) return;
        t.CommStep = kStepDecode;
        break;
      case kStepDecode:
        t.CommStep = kStepBodies1First;
        // Runs after both lists are complete, as it takes the two together.
        DecodeAprsEntries(s.AprsList1Raw, s.AprsList2Raw);
        break;
      case kStepBodies1First:
        // Set first as the way past an empty list: with a count of 0 the break leads on to the
        // list-2 bodies.
        t.CommStep = kStepBodies2First;
        if (s.AprsList1Count < 1) break;
        t.CommStep = kStepBodies1;
        // One piece before the start, so that the first request asks for offset 0.
        s.AprsMsgOffset = -kPieceSize;
        if (SendAprsMessage1Request(true)) return;
        t.CommStep = kStepBodies2First;
        break;
      case kStepBodies1:
        if (SendAprsMessage1Request(false)) return;
        t.CommStep = kStepBodies2First;
        break;
      case kStepBodies2First:
        t.CommStep = kStepBuild;
        if (s.AprsList2Count < 1) break;
        t.CommStep = kStepBodies2;
        s.AprsMsgOffset = -kPieceSize;
        if (SendAprsMessage2Request(true)) return;
        t.CommStep = kStepBuild;
        break;
      case kStepBodies2:
        if (SendAprsMessage2Request(false)) return;
        t.CommStep = kStepBuild;
        break;
      case kStepBuild:
        t.CommStep = kStepEnd;
        BuildAprsDisplayLists(s.AprsList1Count, s.AprsList2Count);
        break;
      case kStepEnd:
        FinishRead();
        return;
      default:
        return;
    }
  }
}

// The message depends on CommMode still being read, so SetIdle comes last; a second call finds the
// mode idle and shows nothing. Some callers have already closed the port, so ClosePort can run
// twice.
void AbortAprsRead(AprsEnd end) {
  ClosePort();
  Port().AprsReadActive = false;
  if (end != AprsEnd::Quiet && Transfer().CommMode == kCommRead)
    ShowAprsMessage(end == AprsEnd::Completed ? AprsMessage::ReadDone : AprsMessage::ReadFailed);
  SetIdle();
}

bool IsAprsRAnswer(AprsAnswer a) { return a.size() == 3 && a[0] == 'r' && a[1] <= 1 && a[2] == kAck; }

// More than a test: a match also sets the list-1 count and creates its empty entries. A count
// above kAprsMaxRadioCount is refused as an answer, while one merely above the list capacity is
// cut down to it.
bool IsAprsList1CountAnswer(AprsAnswer a) {
  if (a.size() != static_cast<std::size_t>(kCountAnswerLen) || a[0] != 'X' || a[1] >= kList2 || a[5] != kAck)
    return false;
  const std::int64_t count = BigEndian(a, 1, 4);
  if (count > kAprsMaxRadioCount) return false;
  AprsReadState& s = AprsRead();
  s.AprsList1Count = static_cast<std::int32_t>(std::min<std::int64_t>(count, kAprsListCapacity));
  s.AprsList1Raw = RawList(s.AprsList1Count);
  return true;
}

bool IsAprsList2CountAnswer(AprsAnswer a) {
  if (a.size() != static_cast<std::size_t>(kCountAnswerLen) || a[0] != 'X' || a[1] != kList2 || a[5] != kAck)
    return false;
  const std::int64_t count = BigEndian(a, 2, 3);
  if (count > kAprsMaxRadioCount) return false;
  AprsReadState& s = AprsRead();
  // The packet list holds the list-1 packets and the list-2 reports together.
  const std::int64_t room = static_cast<std::int64_t>(kAprsListCapacity) - s.AprsList1Count;
  s.AprsList2Count = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(room, 0)));
  s.AprsList2Raw = RawList(s.AprsList2Count);
  return true;
}

bool IsAprsList1EntryAnswer(AprsAnswer a) {
  const AprsReadState& s = AprsRead();
  return IsEntryAnswer(a, false, s.AprsList1Raw, s.AprsCurEntry);
}

bool IsAprsList2EntryAnswer(AprsAnswer a) {
  const AprsReadState& s = AprsRead();
  return IsEntryAnswer(a, true, s.AprsList2Raw, s.AprsCurEntry2);
}

bool IsAprsMessage1Answer(AprsAnswer a) { return IsPieceAnswer(a, false); }
bool IsAprsMessage2Answer(AprsAnswer a) { return IsPieceAnswer(a, true); }

void StoreAprsList1Entry(AprsAnswer a) {
  AprsReadState& s = AprsRead();
  // The data begins behind 'V' and the four index bytes. The slot is the one asked for, which
  // IsAprsList1EntryAnswer has matched against the answer.
  std::copy_n(a.begin() + 5, kAprsEntryDataSize, s.AprsList1Raw.at(static_cast<std::size_t>(s.AprsCurEntry)).Data.begin());
}

void StoreAprsList2Entry(AprsAnswer a) {
  AprsReadState& s = AprsRead();
  // The marker and its 3-byte index fill the same four bytes as a list-1 index, so the data starts
  // at 5 here too.
  std::copy_n(a.begin() + 5, kAprsEntryDataSize, s.AprsList2Raw.at(static_cast<std::size_t>(s.AprsCurEntry2)).Data.begin());
}

void StoreAprsMessage1(AprsAnswer a) { StorePiece(a, ReceivedAprs().AprsPacketEntries.at(AprsRead().AprsCurEntry)); }
// Uses AprsCurEntry, not AprsCurEntry2, because SendPieceRequest counts the bodies of both lists
// with it.
void StoreAprsMessage2(AprsAnswer a) { StorePiece(a, ReceivedAprs().AprsDigiEntries.at(AprsRead().AprsCurEntry)); }

}  // namespace tz
