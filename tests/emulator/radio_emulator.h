#pragma once
// A TZ741 radio: it answers the programming frames (handshake, identify, block read and write,
// end) from a sparse memory of the radio's address space, and the frames of the APRS-information
// read ("kaprs", 'X', 'V', 'M') from its two lists of received APRS entries. Like the radio it
// ignores a frame out of order or out of form (see Takes). It can be told to misbehave (faults)
// and keeps a journal of the frames it saw. It answers over one of two lines (Line): a
// pseudo-terminal, from a thread of its own, so that the real termios path runs; or a line inside
// the program's process (InProcessSerialLine), where it answers in the thread of the port call
// that wrote the frame and the line's clock stands for the time the radio takes, so that a
// transfer costs its CPU and nothing else. Both run the same answers and faults: each answer is a
// script of steps (write, pause, wait for the program's next frame), which the thread plays in
// real time and the line inside on its clock.
//
// An answer in pieces comes a piece at a time from a session's first frame on: each piece once the
// program has read every byte sent before it. The line inside sees each read of the program. On
// the pseudo-terminal the radio looks at the program's side of the line, whatever the program and
// whether or not it reports to the radio: that side holds no byte once the program has read (or
// purged) everything, and a poll() of it waits first for the kernel's worker that hands the
// radio's writes on to it, so a byte still on its way counts as unread. A read() of that side
// (inotify, IN_ACCESS on its path) wakes the radio to look again; so do the counts of a program
// that has the radio as its line's far end, which also tell a purge that gave the answer up. On the
// line inside, the gap between two pieces passes only while the program waits in a read: a piece
// that a program slower than the gap meets at its next purge on the pseudo-terminal comes to its
// next read there instead. What the radio keeps is the same either way; which frames go out on the
// way may differ, and with them which frame meets a stray byte (a write that meets strays among
// answers in pieces may read its blocks back and complete on one line and stop at END on the other,
// saying so). The line inside does not reproduce the kernel's buffering and hand-over at all, so
// the tests that judge how the program meets pieces, strays and late bytes run on the
// pseudo-terminal.
//
// No wait of the radio's ends at a clock that a loaded machine meets: it waits for the program's
// read until the program read, purged, closed its side of the line or waits for the radio
// (AwaitTaken), and for its next frame until it comes. It counts every byte the program wrote as
// taken or lost (a purge drops what is still on its way to a radio slow to read), and a purge
// ends the frame the program was writing: what it had not finished is noise.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial_port.h"

namespace tz::test {

enum class FrameKind { Program, Identify, Read, Write, End, AprsStart, AprsCount, AprsEntry, AprsPiece, Unknown };

struct SeenFrame {
  FrameKind kind = FrameKind::Unknown;
  // Block of a read or write frame; the 4 index bytes of an APRS count, entry or body-piece
  // frame (a list-2 index has 0x80 in its first byte: kAprsList2 | index).
  std::uint32_t address = 0;
  std::uint32_t offset = 0;  // body offset of an APRS body-piece frame
  std::vector<std::uint8_t> bytes;
};

inline constexpr std::uint32_t kAprsList2 = 0x80000000;

enum class FaultKind {
  Silence,        // no answer at all (an unanswered END among them); a block write is not taken
  SplitAnswer,    // the first `at` bytes, a pause of splitPauseMs, then the rest
  // The first `at` bytes; the rest only once the program has sent another frame (the
  // resend that follows its read time-out), before that frame is taken: the late tail of a
  // slow radio or of a USB adapter that split the frame.
  SplitPastResend,
  // The whole answer; once the program has sent its next frame, the answer's bytes from
  // `at` on once more, before that frame is taken: a late copy that comes in while the
  // program awaits another answer.
  LateCopy,
  // The first `at` bytes, then silence: the rest comes only in the next transfer (after the
  // next handshake), just before the answer to the first frame of kind `tailOn` there: a
  // radio that fell silent in an answer and finished it once the program had moved on. The
  // program's resends in between get the whole answer.
  SplitPastTransfer,
  WrongAddress,   // a block answer for the next block instead
  StaleAddress,   // a block answer for the block before instead
  WrongEnd,       // a block answer whose last byte is not 06
  WrongChecksum,  // a block answer whose checksum is off by one
  WrongLength,    // a block answer whose length byte is 15
  ShortAnswer,    // the answer without its last byte
  // The answer only after lateMs, and never before the program has stopped waiting for it (it sent
  // its next frame), however long a loaded machine makes the program take: a write is taken at
  // once and acknowledged late. To a program that has the radio as its line's far end, the radio
  // is silent until that frame: its wait ends at once, and lateMs passes with it.
  LateBytes,
  WrongIndex,     // an APRS entry answer for the next entry instead
  Busy,           // the single byte 0x0B of a radio busy playing; a block write is not taken
  Refuse,         // a block write refused: the single byte 15 (NAK), its data not taken; END
                  // refused so leaves the radio programming
  // A block write taken and answered as usual, but byte `at` of its data kept without the bits
  // of `mask`: a radio with a cell it cannot set. It comes on top of the fault a write meets.
  MaskedBit,
  // The answer; then, once the program has sent its next frame, `ms` later a 06 nobody asked
  // for (`strayByte`), just before the answer to that frame: a radio that sends a stray
  // acknowledgement.
  StrayAck,
  // The answer with the bytes `trail` behind it, in one piece: a radio or a cable that sends
  // bytes nobody asked for behind its answers. It comes on top of the fault a frame meets; with
  // `afterWrite`, only for frames after the transfer's first block write (a read then is a
  // read-back).
  Trailing,
  // The answer with the bytes `lead` before it, in one piece: a radio or a cable that sends bytes
  // nobody asked for ahead of its answers. Like Trailing it comes on top of the fault a frame
  // meets, and with `afterWrite` only after the transfer's first block write; `share` (percent)
  // of the answers it meets get the bytes, spread evenly (every tenth for 10).
  Leading,
  // No answer: the line goes dead as the frame comes, as when the cable is pulled out; the
  // program's end of it fails every call from then on. With `answerFirst`, the answer, and the
  // line goes dead once the program has read it.
  HangUp,
  // The answer in `pieces` pieces, each once the program has read the one before and `ms` later:
  // a USB adapter that hands the answer over in packets. RadioConfig::pieces does it to every
  // answer.
  Pieces,
};

// How the answer that bytes the radio sends ahead of it (a stray byte, the rest of an earlier
// answer: its lead) comes after them.
enum class LeadThen {
  Together,  // in one piece with the lead, as bytes the radio sends back to back
  Apart,     // the lead alone, the answer `thenMs` later in a write of its own
  // The lead alone; the answer just before the program's next purge, which finds it there.
  AtPurge,
  // The lead alone; the answer only once the program has sent its next frame, in one piece
  // ahead of that frame's answer.
  AfterNextFrame,
  // The lead's first byte alone; its other bytes (more stray bytes) and from then on the answers
  // come one frame late, one just after each purge of the program, so that it answers the frame
  // that follows: `thenTimes` answers, the lead's frame's first. The answer after them comes, with
  // whatever is still held, just before the program's next purge.
  Lagging,
};

struct Fault {
  FaultKind kind;
  FrameKind on;
  std::int64_t address = -1;  // only frames with this address (block or APRS index); -1 any
  int times = 1;              // frames it affects; -1 every one
  // Where a split or a late copy cuts the answer, 0: its middle; StrayAck: the stray bytes, 0: one.
  std::size_t at = 0;
  FrameKind tailOn = FrameKind::Program;  // SplitPastTransfer: the frame the rest comes before
  std::uint8_t mask = 0;                  // MaskedBit: the bits the radio does not keep
  int ms = 0;                             // StrayAck: after the program's next frame
  // StrayAck, SplitPastTransfer: how the answer after the stray byte or the rest comes.
  LeadThen then = LeadThen::Together;
  int thenMs = 0;     // Apart
  int thenTimes = 1;  // Lagging
  std::uint8_t strayByte = 0x06;     // StrayAck
  std::vector<std::uint8_t> trail = {};  // Trailing
  std::vector<std::uint8_t> lead = {};   // Leading
  bool afterWrite = false;               // Trailing, Leading
  int share = 100;                       // Leading
  int met = 0;                           // Leading: the answers it met so far
  int pieces = 2;                        // Pieces
  bool answerFirst = false;              // HangUp
};

struct RadioConfig {
  std::string model = "TZ741";  // up to 7 bytes; the rest of the field is FF
  std::string version = "V200";  // up to 4 bytes; the rest of the field is FF
  std::uint8_t band = 0;
  std::array<std::uint8_t, 2> tag = {0x54, 0x5A};  // handshake acceptance tag
  std::string password;  // programming password, up to 4 bytes; empty = none
  int splitPauseMs = 60;
  int lateMs = 400;
  // How long the radio takes for every answer: a healthy radio that is slow.
  int answerMs = 0;
  // Every answer that no fault shapes comes in `pieces` pieces (1: whole), each once the program
  // has read the one before and `pieceGapMs` later, as a USB adapter hands an answer over in
  // packets: each piece reaches the program in a read() of its own.
  int pieces = 1;
  int pieceGapMs = 0;
  // On the pseudo-terminal, a radio that takes the program's frames slowly: when the program
  // writes a frame, the line has room for only `writeRoom` bytes (0: for all of it), so that the
  // port's write() takes part of the frame and has to wait for room for the rest, which the radio
  // makes once the program has written that part. `writeRoomShare` (percent) of the program's
  // writes meet it, spread evenly (every tenth for 10).
  std::size_t writeRoom = 0;
  int writeRoomShare = 100;
  // The answer to the APRS start frame: 'r', aprsReady (0 or 1), 06; or, with
  // aprsStartWithTag, the handshake answer.
  bool aprsStartWithTag = false;
  std::uint8_t aprsReady = 1;
  // Counts the count answers give instead of the list sizes; -1 gives the size.
  std::int64_t aprsList1Count = -1;
  std::int64_t aprsList2Count = -1;
};

// One entry of the radio's APRS lists: its 32 data bytes and its 256-byte body.
struct AprsEntryBytes {
  std::array<std::uint8_t, 32> data{};
  std::array<std::uint8_t, 256> body{};
};

// The line the radio answers over.
enum class Line {
  Terminal,   // a pseudo-terminal, answered from the radio's own thread
  InProcess,  // a line inside this process, answered in the thread that writes the frame
};

// On a pseudo-terminal the radio is also the far end of the program's serial line (SetSerialLinePeer): it counts what
// crosses the line and tells the program's reads when nothing more will come, so that a silence
// a test arranges (a lost answer, one that comes only after the program's next frame) ends a wait
// at once while an answer that a loaded machine or a slow radio (answerMs) makes late is waited
// for as long as the program waits. The counts live in memory shared with a
// child process that runs the program, so that it works there too.
class RadioEmulator : public SerialLinePeer, public InProcessSerialLine {
 public:
  static constexpr std::uint32_t kPasswordBlock = 0x02FA0020;
  static constexpr std::uint32_t kLastBlock = 0x0A1BFFF0;  // the radio's memory ends at 0x0A1BFFFF

  explicit RadioEmulator(RadioConfig config = {});
  ~RadioEmulator();
  RadioEmulator(const RadioEmulator&) = delete;
  RadioEmulator& operator=(const RadioEmulator&) = delete;

  // Opens the line and starts answering; returns the path a program opens (OpenSerialDevice).
  std::string Start(Line line = Line::Terminal);
  void Stop();
  const std::string& PortPath() const { return path_; }

  // The configuration; the password is written into the password block at once.
  void Configure(const RadioConfig& config);
  RadioConfig Config() const;

  // The radio's memory; bytes never written read 0.
  void Poke(std::uint32_t address, std::span<const std::uint8_t> bytes);
  void PokeByte(std::uint32_t address, std::uint8_t value);
  std::uint8_t Byte(std::uint32_t address) const;
  std::vector<std::uint8_t> Bytes(std::uint32_t address, std::size_t count) const;
  // Every 16-byte block of memory that holds a non-zero byte, in ascending order.
  std::vector<std::uint32_t> UsedBlocks() const;
  void ClearMemory();

  // The radio's two lists of received APRS entries.
  void SetAprsLists(std::vector<AprsEntryBytes> list1, std::vector<AprsEntryBytes> list2);

  void Inject(const Fault& fault);
  // Drops the faults still due; the rest of an answer held back for the next transfer
  // (SplitPastTransfer) stays held.
  void ClearFaults();
  // Whether the rest of an answer is held back for the next transfer.
  bool HoldsTail() const;

  std::vector<SeenFrame> Journal() const;
  void ClearJournal();
  // Called on the emulator's thread for every frame it takes in.
  void SetObserver(std::function<void(const SeenFrame&)> observer);

  // Waits until the radio has taken every byte the program wrote (or a purge of the program's
  // dropped it on its way) and is done answering: the frames a transfer sent last are in the
  // journal then. The program neither reads nor writes meanwhile, so the radio waits for none of
  // its reads: the rest of an answer goes out at once. No clock bounds the wait: it ends when the
  // radio is done, and at once, false, when the radio has nothing left to take or do but its count
  // of what it took falls short of what the program wrote (bytes lost on the line). On the line
  // inside the process the line's clock moves on to it.
  bool AwaitTaken() const;

  // The far end of the line, for the program's port calls.
  void Wrote(std::size_t count) override;
  void Took(std::size_t count) override;
  void BeforePurge() override;
  void AfterPurge() override;
  bool Silent() override;
  int WakeHandle() override;

  // The line inside the process, for the program's port calls.
  Clock::time_point Now() override;
  std::optional<std::size_t> Put(const std::uint8_t* data, std::size_t count) override;
  std::optional<std::size_t> Waiting() override;
  std::size_t Take(std::uint8_t* buffer, std::size_t count) override;
  std::optional<std::size_t> Purge() override;
  Waited Wait(std::optional<Clock::time_point> until) override;
  void Pause(int ms) override;
  bool Failed() override;

 private:
  // One step of an answer: bytes to the program, a pause, a wait for the program's next frame, a
  // wait for its read, or something done at that point (which may add steps behind it). No wait
  // for the program has a time limit: it ends at what the program does (or at the radio's stop).
  struct Step;
  using Script = std::vector<Step>;
  struct Step {
    // AwaitRead: until the program has read everything sent so far, or will read no more (it
    // closed its side of the line, or waits for the radio to be done); with `dropOnPurge`, a purge
    // of the program's meanwhile (it gave the answer up) drops the rest.
    enum Kind { Write, Pause, AwaitProgram, AwaitRead, Do } kind;
    std::vector<std::uint8_t> bytes = {};
    int ms = 0;
    std::function<Script()> action = {};
    bool dropOnPurge = false;
  };
  // Plays `script`: the thread in real time; the line inside as far as it can at once, the rest
  // when its clock or the program's next frame comes (Advance).
  void Perform(Script script);
  void Advance();
  // Takes and answers the frames the program wrote, as far as the answer under way lets.
  void Pump();

  // What the radio has read of the program's bytes and not taken as frames yet, and where the
  // program's purges cut them (positions counted in the program's bytes the radio read). The
  // program writes whole frames: what it had not finished a frame with when it purged (the purge
  // dropped the rest on its way, or its write gave up) is noise, and the next frame starts behind
  // the cut. Both lines take their frames through it.
  struct Intake {
    std::vector<std::uint8_t> bytes;
    std::uint64_t start = 0;  // the position of bytes[0]
    std::deque<std::uint64_t> cuts;
    void Add(const std::uint8_t* data, std::size_t n);
    void Cut(std::uint64_t at);
    // The bytes the next frame is taken from: those before the next cut.
    std::span<const std::uint8_t> Next();
    void Used(std::size_t n);
    // Drops the bytes before the next cut, once they have all come; false when no cut ends them.
    bool DropCutFrame();
    void Clear();
  };
  // Takes the next whole frame the intake holds and answers it (TakeFrame), passing over noise
  // before a cut; the bytes it used, 0 when no whole frame is there.
  std::size_t TakeNextFrame();
  // Lets the line's clock run until the radio is done answering (it may still wait for a frame).
  void SettleInside();

  static constexpr std::uint32_t kPageSize = 4096;
  using Page = std::array<std::uint8_t, kPageSize>;
  struct SharedLine;

  // The radio starts or stops answering (it sends nothing until it takes another frame).
  void SetBusy(bool busy);
  // Writes `n` bytes to the program, taking the line's lock unless the caller holds it.
  void WriteLine(const std::uint8_t* data, std::size_t n, bool lineLocked = false);

  void Run();
  std::size_t TakeFrame(std::span<const std::uint8_t> in);
  bool Takes(const SeenFrame& frame) const;
  void Answer(const SeenFrame& frame);
  std::vector<std::uint8_t> BlockAnswer(std::uint32_t address) const;
  std::vector<std::uint8_t> AprsAnswer(const SeenFrame& frame, bool wrongIndex) const;
  bool TakeFault(const SeenFrame& frame, Fault& taken);
  // The data of a block write as the radio keeps them (MaskedBit).
  std::array<std::uint8_t, 16> KeptData(const SeenFrame& frame);
  // The bytes a radio sends ahead of and behind its answer to `frame` (Leading, Trailing).
  struct Around {
    std::vector<std::uint8_t> lead;
    std::vector<std::uint8_t> trail;
  };
  Around AroundOf(const SeenFrame& frame);
  // The line goes dead (HangUp).
  void HangUpLine();
  // How an answer comes after its lead, as a fault asks.
  struct Then {
    LeadThen kind = LeadThen::Together;
    int ms = 0;
    int times = 1;
  };
  // Sends `lead` (the rest of an earlier answer, a stray byte), then the answer `bytes` as
  // `fault` makes it, with the bytes `around` it; the lead goes out in one piece with the answer's
  // first bytes, as bytes the radio sends back to back reach the program together, unless `then`
  // says otherwise.
  void Send(std::vector<std::uint8_t> bytes, const Fault& fault, bool faulty, std::vector<std::uint8_t> lead,
            Then then, Around around);
  Script SendScript(std::vector<std::uint8_t> bytes, const Fault& fault, bool faulty, std::vector<std::uint8_t> lead,
                    Then then, Around around);
  // Appends `lead` and `answer` to `script` in `pieces` pieces (at most one a byte), each once the
  // program has read the one before and `gapMs` later: in a read() of its own.
  static void AppendPieces(Script& script, const std::vector<std::uint8_t>& lead,
                           const std::vector<std::uint8_t>& answer, int pieces, int gapMs);
  // Keeps `bytes` for the program's next purge: just before it (it finds them), or as the next of
  // the answers that come just after a purge each (they answer the frame that follows), or as the
  // next lagging answer (Lagging).
  enum class HeldFor { BeforePurge, AfterPurge, Lagging };
  void HoldForPurge(std::span<const std::uint8_t> bytes, HeldFor when);
  // Waits until the program has written something (not taking it). The radio counts as done
  // answering meanwhile.
  void AwaitProgram();
  // Waits until the program has read every byte the radio sent, or will read no more: it closed
  // its side of the line, or it waits for the radio to be done (AwaitTaken). False when the
  // program gave up bytes of it unread (a purge) since the answer began.
  bool AwaitRead();
  // Whether the program's side of the pseudo-terminal holds no byte the radio sent, read or on its
  // way: the kernel hands what the radio writes on to that side in a worker of its own, and a
  // poll() of that side waits for the worker first.
  bool ProgramTookAll() const;
  // Forgets the program's reads noted so far (access_), counting its opens and closes of its
  // side of the line.
  void DrainAccesses() const;
  // Whether no program holds its side of the line open (it closed it after its transfer).
  bool ProgramClosedLine() const;
  // Whether a program reports to the radio as its line's far end (SerialLinePeer): it tells of
  // its purges, which cut its frames.
  bool ProgramReports() const;
  // Fills the line toward the radio until it has room for `room` bytes only (writeRoom).
  void FillLine(std::size_t room);
  // Whether the radio keeps off the line until the program has written into the room a fill left.
  bool HoldsReads() const;
  // Waits (at most `ms`) for the program to write or read, or for its purge; with `reads`, for any
  // read() of the program's side of the line too. The caller looks again.
  void AwaitProgramEvent(int ms, bool reads = false) const;
  void WritePassword();
  std::uint8_t ByteLocked(std::uint32_t address) const;
  void PokeLocked(std::uint32_t address, std::uint8_t value);

  mutable std::mutex mutex_;
  RadioConfig config_;
  std::map<std::uint32_t, std::unique_ptr<Page>> pages_;
  std::vector<Fault> faults_;
  std::vector<SeenFrame> journal_;
  std::function<void(const SeenFrame&)> observer_;
  std::vector<AprsEntryBytes> aprs_[2];
  bool programming_ = false;  // the handshake came
  bool identified_ = false;   // and the identify frame after it
  bool wrote_ = false;        // and a block write since
  bool aprsMode_ = false;
  // The rest of an answer held back (SplitPastTransfer), the frame it comes before, whether the
  // next transfer has begun, and how the answer after it comes.
  std::vector<std::uint8_t> heldTail_;
  FrameKind tailOn_ = FrameKind::Program;
  bool tailArmed_ = false;
  Then tailThen_;
  // Bytes that come just before the next answer (a stray byte, StrayAck; an answer held for the
  // next frame), and how that answer comes after them.
  std::vector<std::uint8_t> lead_;
  Then leadThen_;

  SharedLine* line_ = nullptr;  // in memory shared with child processes
  int wake_line_ = -1;           // readable when the radio stops answering
  int program_wake_ = -1;        // readable when the program wrote or read what the radio waits for
  int access_ = -1;              // readable when the program's side of the line was read (inotify)
  // The opens and closes of the program's side of the line seen so far (inotify), and whether
  // they can be told (no event was lost).
  mutable std::uint64_t opens_ = 0;
  mutable std::uint64_t closes_ = 0;
  mutable bool eventsLost_ = false;
  Intake intake_;
  std::uint64_t givenUpAtAnswer_ = 0;  // the answers the program gave up when this one began
  std::size_t fillRoom_ = 0;     // the room the fill after the program's purge leaves (writeRoom)
  int purgesMet_ = 0;            // the program's purges a fill may follow (writeRoomShare)
  std::size_t bufferBytes_ = 0;  // what one buffer of the line holds, learnt by the first fill
  std::atomic<bool> fillFailed_{false};  // the line could not be filled as asked: no more tries
  int master_ = -1;
  int slave_ = -1;
  int wake_[2] = {-1, -1};
  std::string path_;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  // The line inside the process: its clock, the bytes on their way to the program and from it
  // (not yet a whole frame), the answer under way and what it waits for, and whether the line
  // went dead (HangUp).
  bool inside_ = false;
  Clock::time_point now_{};
  std::vector<std::uint8_t> toProgram_;
  std::uint64_t puts_ = 0;  // the program's writes so far
  // A frame is being taken: the bytes the program wrote behind it are no news to its answer.
  bool taking_ = false;
  Script script_;
  std::size_t step_ = 0;
  enum class Blocked { No, Pause, Program, Read } blocked_ = Blocked::No;
  Clock::time_point resumeAt_{};  // the pause's end
  std::uint64_t putsAtAwait_ = 0;  // the program's writes when the wait for its next frame began
  bool dead_ = false;
  bool readDropsOnPurge_ = false;  // the wait for the program's read ends the script at a purge
};

}  // namespace tz::test
