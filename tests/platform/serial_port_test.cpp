// The serial layer over a real descriptor (a pseudo-terminal): the count of what a purge drops, a
// line that died under it (the cable pulled out), which must not pass for a quiet one, and the
// loops of a read and a write against the radio emulator as the far end: an answer that reaches
// the port in pieces, each in a read() of its own, is read whole; the time-out between two bytes
// runs from the last byte, the total one ends a read that bytes keep coming to; frames to a radio
// that reads slowly arrive whole; a write() that takes part of a frame goes on with the rest; and
// a write to a line nobody reads gives up at its total time-out.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/serial_port.h"
#include "tests/emulator/radio_emulator.h"

namespace tz {
namespace {

// A port open on a bare pseudo-terminal in raw mode: `cable` is the far end, `far` the terminal's
// own side, which stays open so that the port's side does not hang up.
struct BarePort {
  int cable = -1;
  int far = -1;
  int port = 0;
};
void OpenBarePort(BarePort& p) {
  termios raw{};
  cfmakeraw(&raw);
  char name[256] = {};
  ASSERT_EQ(openpty(&p.cable, &p.far, name, &raw, nullptr), 0);
  p.port = OpenSerialDevice(name);
  ASSERT_GT(p.port, 0);
  ASSERT_TRUE(SetSerialLine(p.port, 921600, 8, 0, 0));
}

TEST(SerialPort, APurgeCountsWhatItDropsAndALineThatDiedCannotCount) {
  BarePort bare;
  ASSERT_NO_FATAL_FAILURE(OpenBarePort(bare));
  const int cable = bare.cable, far = bare.far, port = bare.port;

  // Three bytes nobody read, as late answers of a radio leave them.
  const std::uint8_t late[] = {0x06, 0x15, 0x06};
  ASSERT_EQ(write(cable, late, sizeof late), static_cast<ssize_t>(sizeof late));
  // The kernel hands them on to the port in a worker of its own, which a poll() waits for.
  while (SerialBytesWaiting(port).value_or(3) < 3) {
    pollfd p{port, POLLIN, 0};
    poll(&p, 1, 100);
  }
  EXPECT_EQ(SerialBytesWaiting(port), std::optional<std::size_t>(3));
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::optional<std::size_t>(3));
  EXPECT_EQ(SerialBytesWaiting(port), std::optional<std::size_t>(0));
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::optional<std::size_t>(0));
  // A byte that reached the port counts while the driver still hands it on to the port's read side
  // (in a worker of its own, a moment after the far end wrote): the purge drops it all the same. A
  // purge at once after the write meets that moment in many of these rounds.
  int miscounted = 0;
  for (int round = 0; round < 500; ++round) {
    const std::size_t n = 1 + round % 3;
    ASSERT_EQ(write(cable, late, n), static_cast<ssize_t>(n));
    if (PurgeSerial(port, true, true, true) != std::optional<std::size_t>(n)) ++miscounted;
  }
  EXPECT_EQ(miscounted, 0) << "purges that left out bytes on their way";
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::optional<std::size_t>(0));
  // Not asked to count, a purge tells nothing.
  ASSERT_EQ(write(cable, late, 1), 1);
  EXPECT_EQ(PurgeSerial(port, true, true, false), std::optional<std::size_t>(0));

  // The far end goes away: the driver can no longer say what it holds, and the purge says so
  // instead of a count of none.
  close(cable);
  EXPECT_EQ(SerialBytesWaiting(port), std::nullopt);
  EXPECT_EQ(PurgeSerial(port, true, true, true), std::nullopt);
  EXPECT_EQ(PurgeSerial(port, true, true, false), std::optional<std::size_t>(0));

  // No port: nothing to drop, nothing failed.
  EXPECT_EQ(PurgeSerial(0, true, true, true), std::optional<std::size_t>(0));
  EXPECT_EQ(SerialBytesWaiting(0), std::nullopt);
  CloseSerialDevice(port);
  close(far);
}

using test::FrameKind;
using test::Line;
using test::RadioConfig;
using test::RadioEmulator;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// The radio emulator as the far end of the port, counting the program's reads that brought bytes.
// With `holdWrites` it tells the radio of the port's writes only as the next purge begins.
class CountingPeer : public SerialLinePeer {
 public:
  explicit CountingPeer(RadioEmulator& radio) : radio_(radio) {}
  void Wrote(std::size_t count) override {
    if (holdWrites)
      held_ += count;
    else
      radio_.Wrote(count);
  }
  void Took(std::size_t count) override {
    ++reads;
    radio_.Took(count);
  }
  void BeforePurge() override {
    radio_.BeforePurge();
    radio_.Wrote(std::exchange(held_, 0));
  }
  void AfterPurge() override { radio_.AfterPurge(); }
  bool Silent() override { return radio_.Silent(); }
  int WakeHandle() override { return radio_.WakeHandle(); }
  int reads = 0;
  bool holdWrites = false;

 private:
  RadioEmulator& radio_;
  std::size_t held_ = 0;
};

// A port open on the emulator's pseudo-terminal, past the handshake and the identify frame, so
// that the radio answers block reads.
class PortLoops : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSerialLinePeer(&peer_);
    port_ = OpenSerialDevice(radio_.Start(Line::Terminal));
    ASSERT_GT(port_, 0);
    ASSERT_TRUE(SetSerialLine(port_, 921600, 8, 0, 0));
    ASSERT_EQ(Exchange({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 3, kPatient).size(), 3u);
    ASSERT_EQ(Exchange({0x02}, 16, kPatient).size(), 16u);
    radio_.Poke(kBlock, kData);
  }
  void TearDown() override {
    CloseSerialDevice(port_);
    SetSerialLinePeer(nullptr);
    radio_.Stop();
  }

  // Purges, sends `frame` and reads up to `most` bytes of the answer under `timeouts`.
  Bytes Exchange(const Bytes& frame, std::size_t most, const SerialTimeouts& timeouts) {
    EXPECT_EQ(PurgeSerial(port_, true, true), std::optional<std::size_t>(0));
    EXPECT_EQ(WriteSerial(port_, frame.data(), frame.size(), kProgramWaits), static_cast<int>(frame.size()));
    peer_.reads = 0;
    Bytes answer(most);
    answer.resize(static_cast<std::size_t>(ReadSerial(port_, answer.data(), answer.size(), timeouts)));
    return answer;
  }

  static Bytes ReadFrame(std::uint32_t address) {
    return {'R', static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
            static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address), 0x10};
  }
  // The radio's answer to the read of kBlock, built apart from the emulator.
  static Bytes BlockAnswer() {
    Bytes a = {'W', 0x00, 0x12, 0x34, 0x50, 0x10};
    a.insert(a.end(), kData.begin(), kData.end());
    unsigned sum = 0;
    for (std::size_t i = 1; i <= 21; ++i) sum += a[i];
    a.push_back(static_cast<std::uint8_t>(sum));
    a.push_back(0x06);
    return a;
  }

  static constexpr std::uint32_t kBlock = 0x00123450;
  static inline const Bytes kData = {0xF1, 0x02, 0xE3, 0x04, 0xD5, 0x06, 0xC7, 0x08,
                                     0xB9, 0x0A, 0xAB, 0x0C, 0x9D, 0x0E, 0x8F, 0x10};
  // The programming transfer's own: 300 ms between bytes, 300 ms per byte and once more.
  static constexpr SerialTimeouts kProgramWaits{300, 300, 300, 300, 300};
  // No time-out at all: the radio, the line's far end, tells the read when nothing more will come,
  // so a read ends at what the radio did. Where a test's pieces come from the program's reads, how
  // long a loaded machine makes the radio take decides nothing.
  static constexpr SerialTimeouts kPatient{};

  RadioEmulator radio_;
  CountingPeer peer_{radio_};
  int port_ = 0;
};

// Each piece of an answer comes only once the port has read the one before (and a gap later), so
// each reaches it in a read() of its own, as a USB adapter's packets do: the port reads on until
// the answer is whole. A read that took the interval between bytes from before its first byte
// would end after the first piece. The pieces come off the port's own reads, never off a clock.
TEST_F(PortLoops, AnAnswerInPiecesIsReadWhole) {
  const struct {
    const char* name;
    int pieces;
    int gapMs;
    bool readsOnly;  // the pieces for block reads alone (the fault), else for every answer
  } cases[] = {{"two pieces back to back", 2, 0, false},
               {"three pieces 3 ms apart", 3, 3, false},
               {"five pieces 1 ms apart, block reads only", 5, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RadioConfig config;
    if (c.readsOnly) {
      test::Fault pieces{test::FaultKind::Pieces, FrameKind::Read, -1, 1};
      pieces.pieces = c.pieces;
      pieces.ms = c.gapMs;
      radio_.Inject(pieces);
    } else {
      config.pieces = c.pieces;
      config.pieceGapMs = c.gapMs;
    }
    radio_.Configure(config);
    EXPECT_EQ(Exchange(ReadFrame(kBlock), 24, kPatient), BlockAnswer());
    EXPECT_EQ(peer_.reads, c.pieces);
  }
}

// The time-out between two bytes runs from the last byte that came, neither from the read's start
// nor from its first byte: the radio's first piece comes 1.2 s after the frame, and each of the
// five after it 0.25 s after the port read the one before. Counted from the read's start, 1 s would
// end the read before the second piece; counted from the first byte, before the sixth, which comes
// at least 1.25 s after it. Lateness of a loaded machine only moves the pieces further apart, which
// those slips meet all the more; the port itself waits 0.75 s more than the radio takes for each.
TEST_F(PortLoops, TheTimeOutBetweenBytesRunsFromTheLastByte) {
  RadioConfig config;
  config.answerMs = 1200;
  config.pieces = 6;
  config.pieceGapMs = 250;
  radio_.Configure(config);
  const SerialTimeouts waits{1000, 0, 0, 0, 0};  // between bytes only: the radio ends a silent wait
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Exchange(ReadFrame(kBlock), 24, waits), BlockAnswer());
  EXPECT_EQ(peer_.reads, 6);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1200 + 5 * 250));
}

// Bytes that keep coming, each within the time-out between bytes, do not keep a read going past
// its total time-out: the radio sends the answer a byte at a time, each 60 ms after the port read
// the one before, for 1.4 s; once the first byte is in, a read of the rest asked for at most 0.4 s
// ends with part of it. A loaded machine that slows the radio brings fewer bytes, never more; a
// read that kept going would take them all however slowly they came.
TEST_F(PortLoops, TheTotalTimeOutEndsAReadThatBytesKeepComingTo) {
  RadioConfig config;
  config.pieces = 24;
  config.pieceGapMs = 60;
  radio_.Configure(config);
  Bytes part = Exchange(ReadFrame(kBlock), 1, kPatient);
  ASSERT_EQ(part.size(), 1u);
  const SerialTimeouts waits{5000, 0, 400, 0, 0};
  const Clock::time_point start = Clock::now();
  Bytes rest(23);
  rest.resize(static_cast<std::size_t>(ReadSerial(port_, rest.data(), rest.size(), waits)));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(400));
  part.insert(part.end(), rest.begin(), rest.end());
  EXPECT_LT(part.size(), 24u);
  const Bytes whole = BlockAnswer();
  EXPECT_EQ(part, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(part.size())));
}

// A radio that takes its frames slowly (the emulator fills the line so that it has room for two
// bytes when the port writes): every frame reaches the radio whole and is answered. How many of
// them meet the fill as meant is up to the kernel's buffer worker, which a loaded machine delays,
// so the write taken in parts is settled below, where the line's room does not hang on timing.
TEST_F(PortLoops, FramesToARadioThatReadsSlowlyArriveWhole) {
  RadioConfig config;
  config.writeRoom = 2;
  radio_.Configure(config);
  for (int frame = 0; frame < 20; ++frame)
    ASSERT_EQ(Exchange(ReadFrame(kBlock), 24, kPatient), BlockAnswer()) << "frame " << frame;
}

// A radio that reads slowly keeps the port's frame behind what fills the line toward it; a purge
// that comes before the radio read the frame drops it on its way, as it clears the driver's output.
// The frame never reaches the radio, which counts it as lost, not as owed: it waits for no more of
// the program's bytes, and takes and answers the next frame. (The port here tells the radio of its
// write only as the purge begins, so that the radio, kept off the line until then, has not read
// the frame.)
TEST_F(PortLoops, AFrameAPurgeDropsOnItsWayToASlowReaderIsLostNotOwed) {
  RadioConfig config;
  config.writeRoom = 64;  // room for the frame whole, behind the fill
  radio_.Configure(config);
  EXPECT_EQ(PurgeSerial(port_, true, true), std::optional<std::size_t>(0));  // the line filled
  peer_.holdWrites = true;
  const Bytes dropped = ReadFrame(kBlock + 16);
  ASSERT_EQ(WriteSerial(port_, dropped.data(), dropped.size(), kProgramWaits), static_cast<int>(dropped.size()));
  EXPECT_EQ(PurgeSerial(port_, true, true), std::optional<std::size_t>(0));
  peer_.holdWrites = false;
  EXPECT_TRUE(radio_.AwaitTaken()) << "the radio waits for bytes that never come";
  EXPECT_EQ(Exchange(ReadFrame(kBlock), 24, kPatient), BlockAnswer());
  for (const test::SeenFrame& f : radio_.Journal()) EXPECT_NE(f.address, kBlock + 16) << "the dropped frame came";
}

// Counts the program's write() calls that took bytes.
class WriteCounter : public SerialLinePeer {
 public:
  void Wrote(std::size_t) override { ++writes; }
  void Took(std::size_t) override {}
  void BeforePurge() override {}
  void AfterPurge() override {}
  bool Silent() override { return false; }
  int WakeHandle() override { return -1; }
  int writes = 0;
};

// A write() takes what the line has room for: a frame longer than the line holds (a
// pseudo-terminal's buffers hold some tens of kilobytes; a USB adapter's far fewer bytes) is taken
// in parts, and the port writes the rest as the far end reads, until the whole frame went. A port
// that took a part for the whole would stop after the first write(). The far end reads until it
// has every byte the port says it wrote, so no wait decides the outcome.
TEST(SerialPort, AWriteLongerThanTheLineHoldsGoesOnWithTheRest) {
  BarePort bare;
  ASSERT_NO_FATAL_FAILURE(OpenBarePort(bare));
  const int cable = bare.cable, far = bare.far, port = bare.port;
  WriteCounter counter;
  SetSerialLinePeer(&counter);

  std::vector<std::uint8_t> frame(512 * 1024);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));
  std::atomic<long> wrote{-1};
  std::vector<std::uint8_t> received;
  std::thread radio([&] {
    std::uint8_t chunk[4096];
    for (;;) {
      const long done = wrote.load();
      if (received.size() == frame.size() || (done >= 0 && received.size() >= static_cast<std::size_t>(done))) break;
      pollfd p{cable, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = read(cable, chunk, sizeof chunk);
      if (n <= 0) break;
      received.insert(received.end(), chunk, chunk + n);
    }
  });
  const int n = WriteSerial(port, frame.data(), frame.size(), SerialTimeouts{});
  wrote = n;
  radio.join();
  EXPECT_EQ(n, static_cast<int>(frame.size()));
  EXPECT_GT(counter.writes, 1);
  EXPECT_TRUE(received == frame) << received.size() << " bytes of " << frame.size();

  SetSerialLinePeer(nullptr);
  CloseSerialDevice(port);
  close(far);
  close(cable);
}

// What the kernel tells of a thread of this process: its state ('S' while it sleeps in a wait) and
// how many times it has gone to sleep so far. Nothing once the thread has ended.
struct ThreadSleep {
  char state = '?';
  long sleeps = 0;
};
std::optional<ThreadSleep> SleepOf(pid_t thread) {
  const std::string dir = "/proc/self/task/" + std::to_string(thread);
  std::ifstream stat(dir + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const std::size_t name = line.rfind(')');
  if (name == std::string::npos || name + 2 >= line.size()) return std::nullopt;
  ThreadSleep s;
  s.state = line[name + 2];
  std::ifstream status(dir + "/status");
  const std::string key = "voluntary_ctxt_switches:";
  for (std::string field; std::getline(status, field);)
    if (field.rfind(key, 0) == 0) return ThreadSleep{s.state, std::stol(field.substr(key.size()))};
  return std::nullopt;
}

// A write to a line nobody reads takes what the line holds and gives up at its total time-out,
// saying how much went: the far end holds exactly those bytes. A write that forgot its time-out
// would wait for room for ever: the test tells it by the writing thread staying in one sleep for
// twice the time-out, longer than any wait of a write that keeps it (each wait ends by the
// deadline), and then ends it by closing the far end. No verdict rests on how soon a loaded
// machine runs the thread again.
TEST(SerialPort, AWriteToALineNobodyReadsGivesUpAtItsTotalTimeOut) {
  BarePort bare;
  ASSERT_NO_FATAL_FAILURE(OpenBarePort(bare));
  const int cable = bare.cable, far = bare.far, port = bare.port;
  constexpr int kTotalMs = 300;
  std::vector<std::uint8_t> frame(512 * 1024);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));

  std::atomic<pid_t> writerThread{0};
  std::promise<int> wrote;
  std::future<int> written = wrote.get_future();
  const Clock::time_point start = Clock::now();
  std::thread writer([&] {
    writerThread = static_cast<pid_t>(gettid());
    wrote.set_value(WriteSerial(port, frame.data(), frame.size(), SerialTimeouts{0, 0, 0, 0, kTotalMs}));
  });
  // The sleep the writer was last seen in, and since when.
  std::optional<ThreadSleep> asleep;
  Clock::time_point seenSince;
  bool endless = false;
  while (written.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    const std::optional<ThreadSleep> now = writerThread ? SleepOf(writerThread) : std::nullopt;
    if (!now || now->state != 'S') {
      asleep.reset();
    } else if (!asleep || asleep->sleeps != now->sleeps) {
      asleep = now;
      seenSince = Clock::now();
    } else if (Clock::now() - seenSince >= std::chrono::milliseconds(2 * kTotalMs)) {
      endless = true;
      close(cable);  // the port's side hangs up, which ends any wait of the write
      break;
    }
  }
  const int n = written.get();
  const Clock::duration took = Clock::now() - start;
  writer.join();
  // What the far end holds: a poll of it waits for the bytes the kernel still hands on.
  std::vector<std::uint8_t> received;
  if (!endless) {
    fcntl(cable, F_SETFL, fcntl(cable, F_GETFL) | O_NONBLOCK);
    for (pollfd p{cable, POLLIN, 0}; poll(&p, 1, 0) == 1 && (p.revents & POLLIN);) {
      std::uint8_t chunk[4096];
      const ssize_t got = read(cable, chunk, sizeof chunk);
      if (got <= 0) break;
      received.insert(received.end(), chunk, chunk + got);
    }
    close(cable);
  }
  CloseSerialDevice(port);
  close(far);
  ASSERT_FALSE(endless) << "the write waited for room past its time-out, as if it had none";
  EXPECT_GE(took, std::chrono::milliseconds(kTotalMs));
  ASSERT_GT(n, 0);
  EXPECT_LT(n, static_cast<int>(frame.size()));
  EXPECT_TRUE(received == std::vector<std::uint8_t>(frame.begin(), frame.begin() + n))
      << received.size() << " bytes at the far end, " << n << " written";
}

}  // namespace
}  // namespace tz
