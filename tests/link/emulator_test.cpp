// The radio emulator answers only what a radio answers: frames out of their order or out of
// their form get no answer, so that no transfer passes only because the emulator is lenient. Its
// program tells every switch it takes.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "tests/emulator/radio_emulator.h"

namespace tz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WithAddress(std::uint8_t head, std::uint32_t address) {
  return {head, static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
          static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
}

Bytes ReadFrame(std::uint32_t address) {
  Bytes f = WithAddress('R', address);
  f.push_back(0x10);
  return f;
}

Bytes WriteFrame(std::uint32_t address) {
  Bytes f = WithAddress('W', address);
  f.push_back(0x10);
  f.resize(22, 0x5A);
  unsigned sum = 0;
  for (std::size_t i = 1; i <= 21; ++i) sum += f[i];
  f.push_back(static_cast<std::uint8_t>(sum));
  f.push_back(0x06);
  return f;
}

Bytes PieceFrame(std::uint32_t offset) {
  Bytes f = WithAddress('M', 0);
  const Bytes o = WithAddress(0, offset);
  f.insert(f.end(), o.begin() + 1, o.end());
  f.push_back(0x20);
  return f;
}

const Bytes kProgram = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
const Bytes kIdentify = {0x02};
const Bytes kEnd = {'E', 'N', 'D'};
const Bytes kAprsStart = {'k', 'a', 'p', 'r', 's'};

// The wait for an answer: no time-out at all. The radio is the line's far end and tells the read
// when nothing more will come (it ignored the frame, or its answer is all there), so a read ends
// at what the radio did, never at a clock that a loaded machine meets.
const SerialTimeouts kAnswerWait{};
// A program that tells the radio nothing has only the clock: waits that a working radio never
// comes near however loaded the machine (it answers as soon as its thread runs), and that only
// bound one that fails.
const SerialTimeouts kUntoldAnswerWait{10000, 0, 60000, 0, 0};
constexpr int kUntoldFirstByteMs = 60000;

// Sends `frame` on `port` and gives what the radio answers, at most `most` bytes.
Bytes Exchange(int port, const Bytes& frame, std::size_t most) {
  EXPECT_EQ(WriteSerial(port, frame.data(), frame.size(), {}), static_cast<int>(frame.size()));
  Bytes answer(most);
  answer.resize(static_cast<std::size_t>(ReadSerial(port, answer.data(), answer.size(), kAnswerWait)));
  return answer;
}

// Opens the line the radio answers over, with the radio as its far end, at the program's speed:
// the port, or -1 (a failure said) when it could not be opened or set.
int OpenOn(RadioEmulator& radio, Line line) {
  SetSerialLinePeer(&radio);
  const int port = OpenSerialDevice(radio.Start(line));
  if (port > 0 && SetSerialLine(port, 921600, 8, 0, 0)) return port;
  ADD_FAILURE() << "the line to the radio did not open";
  return -1;
}

struct Step {
  Bytes frame;
  std::size_t answer;  // bytes the radio sends back; 0 = it ignores the frame
};

// Each test runs on both lines the radio answers over: the same frames get the same answers, in
// the same order and at the same times, on the pseudo-terminal in real time and on the line inside
// the process on its clock.
class EmulatorStrictness : public ::testing::TestWithParam<Line> {};
class EmulatorFaults : public ::testing::TestWithParam<Line> {};

std::string LineName(const ::testing::TestParamInfo<Line>& info) {
  return info.param == Line::Terminal ? "PseudoTerminal" : "InProcess";
}

TEST_P(EmulatorStrictness, FramesOutOfOrderOrFormGetNoAnswer) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"blocks only after identify",
       {{ReadFrame(0x100), 0}, {kIdentify, 0}, {kProgram, 3}, {ReadFrame(0x100), 0}, {WriteFrame(0x100), 0},
        {kIdentify, 16}, {ReadFrame(0x100), 24}, {WriteFrame(0x100), 1}}},
      {"blocks on a 16-byte boundary inside the memory",
       {{kProgram, 3}, {kIdentify, 16}, {ReadFrame(0x108), 0}, {WriteFrame(0x108), 0}, {ReadFrame(0x0A1C0000), 0},
        {WriteFrame(0x0A1C0000), 0}, {ReadFrame(0x0A1BFFF0), 24}, {WriteFrame(0x0A1BFFF0), 1}}},
      {"END closes the session; a new handshake needs identify again",
       {{kProgram, 3}, {kIdentify, 16}, {kEnd, 1}, {ReadFrame(0), 0}, {kIdentify, 0}, {kEnd, 0},
        {kProgram, 3}, {ReadFrame(0), 0}, {kIdentify, 16}, {kProgram, 3}, {ReadFrame(0), 0}}},
      {"APRS frames only after kaprs and in their form",
       {{{'X', 0, 0, 0, 0, 6}, 0}, {kAprsStart, 3}, {{'X', 0, 0, 0, 1, 6}, 0}, {{'X', 0x81, 0, 0, 0, 6}, 0},
        {{'X', 0, 0, 0, 0, 6}, 6}, {{'X', 0x80, 0, 0, 0, 6}, 6}, {PieceFrame(16), 0}, {PieceFrame(256), 0},
        {PieceFrame(224), 44}, {kEnd, 1}, {PieceFrame(0), 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioEmulator radio;
    radio.SetAprsLists({AprsEntryBytes{}}, {});
    const int port = OpenOn(radio, GetParam());
    ASSERT_GT(port, 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      ASSERT_EQ(WriteSerial(port, s.frame.data(), s.frame.size(), {}), static_cast<int>(s.frame.size()));
      Bytes answer(48);
      EXPECT_EQ(ReadSerial(port, answer.data(), s.answer > 0 ? s.answer : answer.size(), kAnswerWait),
                static_cast<int>(s.answer))
          << "step " << i;
    }
    CloseSerialDevice(port);
    SetSerialLinePeer(nullptr);
  }
}

// The program writes whole frames: one it had not finished when it purged (its write gave up, or
// the purge dropped the rest on its way) is noise, and the frame after the purge is taken from its
// own first byte. Taken as the start of the next frame, the cut bytes would make a frame the radio
// ignores, however soon the next one came. The cut bytes reach the radio before the purge (it
// took them), or the purge may drop them on their way (on the pseudo-terminal, where the kernel
// hands them on in a worker of its own): either way the radio counts every byte the program wrote.
TEST_P(EmulatorStrictness, AFrameCutOffByAPurgeIsNoise) {
  RadioEmulator radio;
  const int port = OpenOn(radio, GetParam());
  ASSERT_GT(port, 0);
  ASSERT_EQ(Exchange(port, kProgram, 3).size(), 3u);
  ASSERT_EQ(Exchange(port, kIdentify, 16).size(), 16u);
  const Bytes write = WriteFrame(0x100);
  const Bytes read = ReadFrame(0x200);
  const struct {
    const Bytes& frame;
    std::size_t sent;
  } cuts[] = {{write, 1}, {write, 6}, {write, 23}, {read, 1}, {read, 5}, {kProgram, 4}};
  for (const bool tookThem : {true, false})
    for (const auto& c : cuts) {
      SCOPED_TRACE(std::to_string(c.sent) + " bytes of a frame of " + std::to_string(c.frame.size()) +
                   (tookThem ? ", taken by the radio" : ""));
      ASSERT_EQ(WriteSerial(port, c.frame.data(), c.sent, {}), static_cast<int>(c.sent));
      if (tookThem) ASSERT_TRUE(radio.AwaitTaken());
      PurgeSerial(port, true, true);
      EXPECT_EQ(Exchange(port, read, 24).size(), 24u);
    }
  EXPECT_TRUE(radio.AwaitTaken());
  EXPECT_EQ(radio.Bytes(0x100, 16), Bytes(16, 0)) << "no cut write was taken";
  for (const SeenFrame& f : radio.Journal()) EXPECT_NE(f.kind, FrameKind::Write);
  CloseSerialDevice(port);
  SetSerialLinePeer(nullptr);
}

// A masked bit changes what the radio keeps of a block, not its answer; a stray acknowledgement
// comes after the program's next frame, in one piece with that frame's answer, so that the
// program gets both at once.
TEST_P(EmulatorFaults, MaskedBitAndStrayAcknowledgement) {
  RadioEmulator radio;
  const int port = OpenOn(radio, GetParam());
  ASSERT_GT(port, 0);
  Fault mask{FaultKind::MaskedBit, FrameKind::Write, 0x100, -1, 3};
  mask.mask = 0x12;
  radio.Inject(mask);
  radio.Inject({FaultKind::StrayAck, FrameKind::Read, 0x200, 1});
  radio.Inject({FaultKind::Refuse, FrameKind::Write, 0x300, 1});
  Exchange(port, kProgram, 3);
  Exchange(port, kIdentify, 16);
  for (int send = 0; send < 2; ++send) {
    EXPECT_EQ(Exchange(port, WriteFrame(0x100), 1), Bytes{0x06});
    EXPECT_EQ(radio.Bytes(0x100, 16), (Bytes{0x5A, 0x5A, 0x5A, 0x48, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                                             0x5A, 0x5A, 0x5A, 0x5A}));
  }
  EXPECT_EQ(Exchange(port, WriteFrame(0x110), 1), Bytes{0x06});
  EXPECT_EQ(radio.Byte(0x113), 0x5A) << "another block keeps every bit";
  EXPECT_EQ(Exchange(port, ReadFrame(0x200), 24).size(), 24u);
  // Both bytes are there when the first is: the read of two takes them in one go.
  const Bytes frame = WriteFrame(0x300);
  ASSERT_EQ(WriteSerial(port, frame.data(), frame.size(), {}), static_cast<int>(frame.size()));
  Bytes answer(1);
  ASSERT_EQ(ReadSerial(port, answer.data(), 1, kAnswerWait), 1);
  EXPECT_EQ(answer, Bytes{0x06});
  EXPECT_EQ(SerialBytesWaiting(port), 1u);
  ASSERT_EQ(ReadSerial(port, answer.data(), 1, kAnswerWait), 1);
  EXPECT_EQ(answer, Bytes{0x15});
  EXPECT_EQ(Exchange(port, ReadFrame(0x210), 24).size(), 24u) << "the stray came once";
  CloseSerialDevice(port);
  SetSerialLinePeer(nullptr);
}

// Bytes behind an answer come in one piece with it, for reads after a block write only where the
// fault says so; a refused END leaves the radio programming, so that the next END is taken; a line
// hung up fails the program's end of it.
TEST_P(EmulatorFaults, TrailingBytesRefusedEndAndAHungUpLine) {
  RadioEmulator radio;
  const int port = OpenOn(radio, GetParam());
  ASSERT_GT(port, 0);
  Fault trailing{FaultKind::Trailing, FrameKind::Read, -1, -1};
  trailing.trail = {0x15, 0x06};
  trailing.afterWrite = true;
  radio.Inject(trailing);
  radio.Inject({FaultKind::Refuse, FrameKind::End, -1, 1});
  EXPECT_EQ(Exchange(port, kProgram, 8).size(), 3u);
  EXPECT_EQ(Exchange(port, kIdentify, 20).size(), 16u);
  EXPECT_EQ(Exchange(port, ReadFrame(0x200), 30).size(), 24u) << "no block written yet";
  EXPECT_EQ(Exchange(port, WriteFrame(0x100), 4), Bytes{0x06});
  const Bytes readBack = Exchange(port, ReadFrame(0x100), 30);
  ASSERT_EQ(readBack.size(), 26u);
  EXPECT_EQ(Bytes(readBack.begin(), readBack.begin() + 6), (Bytes{'W', 0, 0, 1, 0, 0x10}));
  EXPECT_EQ(Bytes(readBack.end() - 3, readBack.end()), (Bytes{0x06, 0x15, 0x06}));
  EXPECT_EQ(Exchange(port, kEnd, 4), Bytes{0x15});
  EXPECT_EQ(Exchange(port, kEnd, 4), Bytes{0x06});
  radio.Inject({FaultKind::HangUp, FrameKind::Identify, -1, 1});
  EXPECT_EQ(Exchange(port, kProgram, 8).size(), 3u);
  EXPECT_EQ(Exchange(port, kIdentify, 20).size(), 0u);
  EXPECT_EQ(SerialBytesWaiting(port), std::nullopt);
  CloseSerialDevice(port);
  SetSerialLinePeer(nullptr);
}

// An answer in pieces (every answer, or those of one kind by the fault) comes a piece at a time:
// the next only once the program has read the one before, so the program finds one piece waiting,
// however long it takes to look. So from a session's first frame on, and for a program that tells
// the radio nothing of its reads (a program of its own, on the pseudo-terminal) as for one that
// has the radio as its line's far end.
TEST_P(EmulatorFaults, AnAnswerInPiecesComesAPieceAtATime) {
  for (const bool reports : {true, false}) {
    SCOPED_TRACE(reports ? "the program reports to the radio" : "the program reports nothing");
    RadioConfig config;
    config.pieces = 4;
    RadioEmulator radio(config);
    if (reports) SetSerialLinePeer(&radio);
    const int port = OpenSerialDevice(radio.Start(GetParam()));
    ASSERT_GT(port, 0);
    ASSERT_TRUE(SetSerialLine(port, 921600, 8, 0, 0));
    Fault pieces{FaultKind::Pieces, FrameKind::Identify, -1, 1};
    pieces.pieces = 16;
    radio.Inject(pieces);
    // What waits for the program once something came, and then the whole answer.
    const auto firstPieceThenAll = [&](const Bytes& frame, std::size_t length) {
      EXPECT_EQ(WriteSerial(port, frame.data(), frame.size(), {}), static_cast<int>(frame.size()));
      pollfd p{port, POLLIN, 0};
      EXPECT_EQ(::poll(&p, 1, kUntoldFirstByteMs), 1);
      const std::optional<std::size_t> first = SerialBytesWaiting(port);
      Bytes answer(length);
      answer.resize(static_cast<std::size_t>(
          ReadSerial(port, answer.data(), answer.size(), reports ? kAnswerWait : kUntoldAnswerWait)));
      EXPECT_EQ(answer.size(), length);
      return first.value_or(0);
    };
    EXPECT_EQ(firstPieceThenAll(kProgram, 3), 1u);    // three bytes in four pieces: a byte each
    EXPECT_EQ(firstPieceThenAll(kIdentify, 16), 1u);  // sixteen pieces of one kind
    EXPECT_EQ(firstPieceThenAll(ReadFrame(0x100), 24), 6u);
    EXPECT_EQ(firstPieceThenAll(ReadFrame(0x110), 24), 6u);
    CloseSerialDevice(port);
    SetSerialLinePeer(nullptr);
  }
}

// A late acknowledgement comes after the program stopped waiting for it, however long the program
// takes to get to its read (a loaded machine may hold it back for longer than the radio is late):
// a program that reads only after the radio's lateness finds nothing until it sends its next
// frame, and then the acknowledgement ahead of that frame's answer.
TEST_P(EmulatorFaults, ALateAnswerComesOnlyOnceTheProgramMovedOn) {
  RadioEmulator radio(RadioConfig{.lateMs = 200});
  const int port = OpenOn(radio, GetParam());
  ASSERT_GT(port, 0);
  radio.Inject({FaultKind::LateBytes, FrameKind::Write, 0x100, 1});
  const auto send = [&](const Bytes& frame) {
    ASSERT_EQ(WriteSerial(port, frame.data(), frame.size(), {}), static_cast<int>(frame.size()));
  };
  const auto read = [&](std::size_t most) {
    Bytes answer(most);
    answer.resize(static_cast<std::size_t>(ReadSerial(port, answer.data(), answer.size(), kAnswerWait)));
    return answer;
  };
  send(kProgram);
  EXPECT_EQ(read(3).size(), 3u);
  send(kIdentify);
  EXPECT_EQ(read(16).size(), 16u);
  send(WriteFrame(0x100));
  // The program held back well past the radio's lateness before it reads.
  PauseOnPort(port, 600);
  EXPECT_EQ(read(1), Bytes{}) << "the radio answers late, not in time for a read that came late";
  EXPECT_EQ(radio.Bytes(0x100, 16), Bytes(16, 0x5A)) << "the block is taken at once";
  send(ReadFrame(0x100));
  const Bytes answers = read(25);
  ASSERT_EQ(answers.size(), 25u);
  EXPECT_EQ(Bytes(answers.begin(), answers.begin() + 2), (Bytes{0x06, 'W'}));
  CloseSerialDevice(port);
  SetSerialLinePeer(nullptr);
}

// Bytes ahead of an answer come in one piece with it: ahead of the share of the read answers the
// fault names, spread evenly (every fifth for 20 percent), and with bytes behind them framed on
// both sides; after a block write only where the fault says so.
TEST_P(EmulatorFaults, LeadingBytesComeAheadOfAShareOfTheAnswers) {
  RadioEmulator radio;
  const int port = OpenOn(radio, GetParam());
  ASSERT_GT(port, 0);
  Fault share{FaultKind::Leading, FrameKind::Read, 0x200, -1};
  share.lead = {0x06};
  share.share = 20;
  radio.Inject(share);
  Fault framedBefore{FaultKind::Leading, FrameKind::Read, 0x100, -1};
  framedBefore.lead = {0x15};
  framedBefore.afterWrite = true;
  Fault framedBehind{FaultKind::Trailing, FrameKind::Read, 0x100, -1};
  framedBehind.trail = {0x06};
  framedBehind.afterWrite = true;
  radio.Inject(framedBefore);
  radio.Inject(framedBehind);
  EXPECT_EQ(Exchange(port, kProgram, 8).size(), 3u);
  EXPECT_EQ(Exchange(port, kIdentify, 20).size(), 16u);
  std::string sizes;
  for (int i = 0; i < 10; ++i) {
    const Bytes answer = Exchange(port, ReadFrame(0x200), 30);
    sizes += std::to_string(answer.size()) + " ";
    if (answer.size() == 25) EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 2), (Bytes{0x06, 'W'}));
  }
  EXPECT_EQ(sizes, "24 24 24 24 25 24 24 24 24 25 ");
  EXPECT_EQ(Exchange(port, ReadFrame(0x100), 30).size(), 24u) << "no block written yet";
  EXPECT_EQ(Exchange(port, WriteFrame(0x100), 4), Bytes{0x06});
  const Bytes readBack = Exchange(port, ReadFrame(0x100), 30);
  ASSERT_EQ(readBack.size(), 26u);
  EXPECT_EQ(Bytes(readBack.begin(), readBack.begin() + 7), (Bytes{0x15, 'W', 0, 0, 1, 0, 0x10}));
  EXPECT_EQ(Bytes(readBack.end() - 2, readBack.end()), (Bytes{0x06, 0x06}));
  CloseSerialDevice(port);
  SetSerialLinePeer(nullptr);
}

// The answer after a stray acknowledgement: apart from it, just before the program's next purge
// (which finds it there), ahead of the answer to the program's next frame, or one frame late (just
// after the purge, so that it answers the frame that follows). Until then the radio holds it, and
// a read finds nothing.
TEST_P(EmulatorFaults, AnswerAfterAStrayComesAsTheLeadSays) {
  // What the program does after the stray's frame: writes a block (W), reads with what it
  // expects to get (R), or purges with the count it expects to drop (P).
  struct Step {
    char what;
    std::uint32_t block = 0;
    Bytes got = {};
    std::size_t dropped = 0;
    const char* why = "";
  };
  struct Case {
    const char* name;
    LeadThen then;
    int thenMs;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"apart", LeadThen::Apart, 300, {{'W', 0x300}, {'R', 0, {0x06}}, {'R', 0, {0x15}, 0, "300 ms later"}}},
      {"at the next purge",
       LeadThen::AtPurge,
       0,
       {{'W', 0x300},
        {'R', 0, {0x06}},
        {'R', 0, {}, 0, "held for the purge"},
        {'P', 0, {}, 1},
        {'W', 0x310},
        {'R', 0, {0x06}},
        {'P', 0, {}, 0, "the next frame's own answer alone"}}},
      {"after the next frame",
       LeadThen::AfterNextFrame,
       0,
       {{'W', 0x300}, {'R', 0, {0x06}}, {'P', 0, {}, 0}, {'W', 0x310}, {'R', 0, {0x15, 0x06}}}},
      {"one frame late, once",
       LeadThen::Lagging,
       0,
       {{'W', 0x300},
        {'R', 0, {0x06}},
        {'P', 0, {}, 0},
        {'R', 0, {0x15}, 0, "just after the purge"},
        {'W', 0x310},
        {'R', 0, {}, 0, "held for the next purge"},
        {'P', 0, {}, 1},
        {'W', 0x320},
        {'R', 0, {0x06}},
        {'P', 0, {}, 0, "in step again"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioEmulator radio;
    const int port = OpenOn(radio, GetParam());
    ASSERT_GT(port, 0);
    Fault stray{FaultKind::StrayAck, FrameKind::Read, 0x200, 1};
    stray.then = c.then;
    stray.thenMs = c.thenMs;
    radio.Inject(stray);
    radio.Inject({FaultKind::Refuse, FrameKind::Write, 0x300, 1});
    const auto exchange = [&](const Bytes& frame, std::size_t count) {
      EXPECT_EQ(WriteSerial(port, frame.data(), frame.size(), {}), static_cast<int>(frame.size()));
      Bytes answer(count);
      return ReadSerial(port, answer.data(), count, kAnswerWait);
    };
    EXPECT_EQ(exchange(kProgram, 3), 3);
    EXPECT_EQ(exchange(kIdentify, 16), 16);
    EXPECT_EQ(exchange(ReadFrame(0x200), 24), 24);
    // The time on the port's clock: the line's own inside the process.
    const auto now = [&] { return GetParam() == Line::InProcess ? radio.Now() : std::chrono::steady_clock::now(); };
    const auto sent = now();
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.why);
      if (s.what == 'W') {
        const Bytes frame = WriteFrame(s.block);
        ASSERT_EQ(WriteSerial(port, frame.data(), frame.size(), {}), static_cast<int>(frame.size()));
      } else if (s.what == 'R') {
        Bytes answer(std::max<std::size_t>(s.got.size(), 1));
        answer.resize(static_cast<std::size_t>(ReadSerial(port, answer.data(), answer.size(), kAnswerWait)));
        EXPECT_EQ(answer, s.got);
      } else {
        EXPECT_EQ(PurgeSerial(port, true, true, true), s.dropped);
      }
    }
    EXPECT_GE(now() - sent, std::chrono::milliseconds(c.thenMs));
    CloseSerialDevice(port);
    SetSerialLinePeer(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, EmulatorStrictness, ::testing::Values(Line::Terminal, Line::InProcess), LineName);
INSTANTIATE_TEST_SUITE_P(Lines, EmulatorFaults, ::testing::Values(Line::Terminal, Line::InProcess), LineName);

// What the emulator program printed on its standard output, and how it ended.
struct ProgramEnd {
  std::string out;
  int code = -1;
};

ProgramEnd RunEmulatorProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = TZ_EMULATOR_PROGRAM;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = 0;
  const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  ProgramEnd end;
  if (started != 0) {
    close(out[0]);
    return end;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) end.out.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) end.code = WEXITSTATUS(status);
  return end;
}

// The switches a user can give the emulator, as its users know them, each with a value it takes.
struct KnownSwitch {
  const char* name;
  const char* value;  // nullptr: a switch without a value
};
const KnownSwitch kSwitches[] = {
    {"--model", "TZ741"},
    {"--version", "V200"},
    {"--band", "5"},
    {"--tag", "545A"},
    {"--password", "1234"},
    {"--poke", "800000:0102"},
    {"--fill", "800000:10:FF"},
    {"--answer-ms", "200"},
    {"--split", "2FA0020:16:2"},
    {"--split-late", "2FA0020:12:identify:1:next"},
    {"--late-ack", "800010:3200:3:lose"},
    {"--refuse", "800010:2"},
    {"--refuse-end", "1"},
    {"--mask", "800010:3:04"},
    {"--stray-ack", "2FA0020:300:1:apart-5"},
    {"--trail", "read-backs:0615"},
    {"--lead", "reads:06:10"},
    {"--hang-up", "20"},
    {"--pieces", "4:3"},
    {"--verbose", nullptr},
    {"--help", nullptr},
};

// --help lists every switch, each of which the program takes (it then stops at --help without
// starting the radio); a switch it does not know, or a value it cannot take, it refuses.
TEST(EmulatorProgram, HelpListsEverySwitchItTakes) {
  const ProgramEnd help = RunEmulatorProgram({"--help"});
  ASSERT_EQ(help.code, 0);
  std::vector<std::string> listed;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  --", 0) == 0) listed.push_back(line.substr(2, line.find(' ', 2) - 2));
  std::vector<std::string> known;
  for (const KnownSwitch& s : kSwitches) known.push_back(s.name);
  EXPECT_EQ(listed, known);
  for (const KnownSwitch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    std::vector<std::string> args = {s.name};
    if (s.value) args.push_back(s.value);
    args.push_back("--help");
    EXPECT_EQ(RunEmulatorProgram(args).code, 0);
  }
  const std::vector<std::vector<std::string>> refused = {
      {"--no-such-switch"}, {"--band", "19"},         {"--trail", "writes:06"},
      {"--trail", "reads:6"}, {"--refuse-end", "0"}, {"--mask"},
      {"--lead", "reads:06:0"}, {"--lead", "reads:06:101"}, {"--trail", "reads:06:10"},
      {"--hang-up", "0"},   {"--hang-up", "20:write"}, {"--pieces", "1:3"},
      {"--pieces", "4"},
  };
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_EQ(RunEmulatorProgram(args).code, 2);
  }
}

}  // namespace
}  // namespace tz::test
