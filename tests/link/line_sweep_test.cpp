// A sweep of writes to radios that do more on the line than they are asked (answers in pieces,
// stray bytes, bytes around read answers, refusals, lost and late acknowledgements), each script
// of faults run on both lines the radio answers over: the line inside the process and the
// pseudo-terminal. A transfer ends alike on both, saying the same and leaving the same blocks in
// the radio; only which frames go out on the way may differ with where the kernel hands a piece
// over on the pseudo-terminal. It costs a minute or two of wall time for its thousand scripts, most
// of it the pseudo-terminal's hand-overs, so it runs only when asked for:
//   link_tests --gtest_also_run_disabled_tests --gtest_filter='LineSweep.*'
// with TZ_LINE_SWEEP=<scripts>[:<first>] to choose the scripts (1000 from number 0 when not set);
// it names every script that ends otherwise on one line than on the other, with both outcomes and
// both lines' block frames.
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>

#include "tests/common/run_state.h"
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

constexpr std::uint32_t kSweepBlocks = 4;
constexpr std::uint32_t kSweepEnd = TestWrite::kStart + 16 * kSweepBlocks;
// Past these frames the radio falls silent, so that a write that would go round for ever ends at
// its question.
constexpr int kSweepMostFrames = 300;

struct SweepScript {
  int pieces = 1;
  int gapMs = 0;
  std::vector<Fault> faults;
  std::string text;  // what it does, to name it
};

std::string Hex(std::uint32_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

// The script of number `n`: answers in pieces, and one or two faults.
SweepScript MakeScript(unsigned n) {
  std::mt19937 random(n * 2654435761u + 17);
  const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  SweepScript s;
  const int pieceChoices[] = {1, 2, 2, 3, 4};
  const int gapChoices[] = {0, 3, 6, 14};
  s.pieces = pieceChoices[pick(5)];
  s.gapMs = s.pieces > 1 ? gapChoices[pick(4)] : 0;
  std::ostringstream text;
  text << "pieces " << s.pieces << " gap " << s.gapMs << " ms;";
  const auto block = [&](int k) { return TestWrite::kStart + 16 * static_cast<std::uint32_t>(k); };
  const int faults = 1 + pick(2);
  for (int i = 0; i < faults; ++i) {
    switch (pick(7)) {
      case 6:
      case 0: {  // stray bytes after an answer
        const int after = pick(static_cast<int>(kSweepBlocks) + 1) - 1;  // -1: the password block's read
        const int times = 1 + pick(2);
        Fault f = after < 0 ? Fault{FaultKind::StrayAck, FrameKind::Read, RadioEmulator::kPasswordBlock, times}
                            : Fault{FaultKind::StrayAck, FrameKind::Write, -1, times};
        if (after >= 0 && pick(2) == 0) f.address = block(after);
        f.at = static_cast<std::size_t>(1 + pick(2));
        const std::uint8_t bytes[] = {0x06, 0x15, 0x0B};
        f.strayByte = bytes[pick(3)];
        const LeadThen thens[] = {LeadThen::Together, LeadThen::AtPurge, LeadThen::AfterNextFrame, LeadThen::Apart};
        const char* thenNames[] = {"together", "at purge", "after next frame", "apart 5 ms"};
        const int then = pick(4);
        f.then = thens[then];
        f.thenMs = 5;
        f.ms = pick(2) * 10;
        text << " " << f.at << " stray " << Hex(f.strayByte) << " after " << f.times << " "
             << (after < 0 ? std::string("password read") : f.address < 0 ? std::string("block writes") : "block " + std::to_string(after) + " write") << " +" << f.ms
             << " ms, answer " << thenNames[then] << ";";
        s.faults.push_back(f);
        break;
      }
      case 1:
      case 2: {  // bytes behind or ahead of read answers
        const bool behind = pick(2) == 0;
        Fault f{behind ? FaultKind::Trailing : FaultKind::Leading, FrameKind::Read, -1, -1};
        const std::vector<std::uint8_t> choices[] = {{0x06}, {0x15}, {0x06, 0x15}};
        (behind ? f.trail : f.lead) = choices[pick(3)];
        f.afterWrite = pick(2) == 0;
        if (pick(3) == 0) f.address = RadioEmulator::kPasswordBlock;
        text << " " << (behind ? "trailing " : "leading ") << (behind ? f.trail : f.lead).size() << " byte(s) "
             << Hex((behind ? f.trail : f.lead)[0]) << (f.afterWrite ? " on read-backs" : " on reads")
             << (f.address >= 0 ? " of the password block" : "") << ";";
        s.faults.push_back(f);
        break;
      }
      case 3: {  // refusals
        const int k = pick(static_cast<int>(kSweepBlocks));
        Fault f{FaultKind::Refuse, FrameKind::Write, block(k), 1 + pick(3)};
        text << " block " << k << " refused " << f.times << "x;";
        s.faults.push_back(f);
        break;
      }
      case 4: {  // a lost block write
        const int k = pick(static_cast<int>(kSweepBlocks));
        s.faults.push_back({FaultKind::Silence, FrameKind::Write, block(k), 1});
        text << " block " << k << " lost;";
        break;
      }
      case 5: {  // a late acknowledgement
        const int k = pick(static_cast<int>(kSweepBlocks));
        s.faults.push_back({FaultKind::LateBytes, FrameKind::Write, block(k), 1});
        text << " block " << k << " acknowledged late;";
        break;
      }
    }
  }
  s.text = text.str();
  return s;
}

// What a write said and left in the radio.
struct SweepOutcome {
  bool ok = false;
  std::vector<std::string> shown;
  std::string held;  // per block: + held as sent, - not
  std::vector<std::string> frames;
  bool operator==(const SweepOutcome& o) const { return ok == o.ok && shown == o.shown && held == o.held; }
};

std::string Said(const SweepOutcome& o) {
  std::string out = o.ok ? "ok" : "failed";
  for (const std::string& s : o.shown) {
    out += " [";
    for (char ch : s) out += ch == '\n' ? '|' : ch;
    out += "]";
  }
  return out + " held " + o.held;
}

// One write of the sweep over `line`, from a reset run.
class SweepRun : public LinkTest {
 public:
  explicit SweepRun(Line line) : line_(line) {}
  Line TheLine() const override { return line_; }
  void TestBody() override {}

  SweepOutcome Write(const SweepScript& s) {
    SetUp();
    codec.encode = TestWrite{kSweepBlocks}.Encoder();
    Reconfigure([&](RadioConfig& r) {
      r.pieces = s.pieces;
      r.pieceGapMs = s.gapMs;
      r.lateMs = 50;
    });
    auto frames = std::make_shared<int>(0);
    radio.SetObserver([this, frames](const SeenFrame&) {
      if (++*frames != kSweepMostFrames) return;
      for (FrameKind kind : {FrameKind::Program, FrameKind::Identify, FrameKind::Read, FrameKind::Write, FrameKind::End})
        radio.Inject({FaultKind::Silence, kind, -1, -1});
    });
    for (const Fault& f : s.faults) radio.Inject(f);
    SweepOutcome o;
    o.ok = RunCodeplugTransfer(kCommWrite);
    radio.SetObserver(nullptr);
    SettleJournal();
    o.shown = Shown();
    for (std::uint32_t b = TestWrite::kStart; b < kSweepEnd; b += 16)
      o.held += radio.Bytes(b, 16) == TestWrite::Block(b) ? '+' : '-';
    o.frames = BlockFramesFrom(TestWrite::kStart, TestWrite::kStart);
    TearDown();
    return o;
  }

 private:
  Line line_;
};

TEST(LineSweep, DISABLED_FaultScriptsEndAlikeOnBothLines) {
  const char* asked = std::getenv("TZ_LINE_SWEEP");
  if (!asked) asked = "1000";
  char* rest = nullptr;
  const unsigned count = static_cast<unsigned>(std::strtoul(asked, &rest, 10));
  const unsigned first = rest && *rest == ':' ? static_cast<unsigned>(std::strtoul(rest + 1, nullptr, 10)) : 0;
  unsigned differ = 0;
  for (unsigned n = first; n < first + count; ++n) {
    const SweepScript script = MakeScript(n);
    SweepOutcome on[2];
    const Line lines[2] = {Line::InProcess, Line::Terminal};
    for (int i = 0; i < 2; ++i) {
      ResetRunState();
      TestPrompt().Reset();
      SweepRun run(lines[i]);
      on[i] = run.Write(script);
    }
    if (on[0] == on[1]) continue;
    ++differ;
    ADD_FAILURE() << "script " << n << ": " << script.text << "\n  in the process: " << Said(on[0])
                  << "\n    " << ::testing::PrintToString(on[0].frames) << "\n  pseudo-terminal: " << Said(on[1])
                  << "\n    " << ::testing::PrintToString(on[1].frames);
  }
  std::printf("%u of %u scripts ended otherwise on the two lines\n", differ, count);
}

}  // namespace
}  // namespace tz::test
