#pragma once
// The set-up of the transfer tests: the program's own time-outs, message texts that name their
// keys, a fresh transfer state, and fakes of the codec and the password dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/comm_data.h"
#include "core/model_identity.h"
#include "core/transfer_map.h"
#include "link/pass_plan.h"
#include "link/port.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "platform/serial_port.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"
#include "tests/emulator/radio_emulator.h"

namespace tz::test {

// Every message the transfer shows reads "T" and its key.
inline std::string TransferLanguageFile() {
  std::string text = "[OTHER]\n";
  for (int key : {2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 99005, 99017, 99022, 99107, 99110, 99111, 99500,
                  99620, 99621, 99623, 99625})
    text += std::to_string(key) + "=T" + std::to_string(key) + "\n";
  for (int key : {2010, 2011, 2013, 2014, 2015, 2016, 2017, 2018, 2019, 99600, 99601, 99602, 99603, 99604, 99605,
                  99606, 99607, 99608, 99609, 99622, 99624, 99626, 99627, 99628})
    text += std::to_string(key) + "=T" + std::to_string(key) + " %1\n";
  return text;
}

class FakeCodec : public TransferCodec {
 public:
  bool EncodeAll(const DataKindFlags& kinds) override {
    ++encodes;
    if (encode) encode();
    return encodeOk;
  }
  bool DecodeAll(const DataKindFlags& kinds) override {
    ++decodes;
    return decodeOk;
  }
  std::function<void()> encode;  // fills and marks blocks
  bool encodeOk = true;
  bool decodeOk = true;
  int encodes = 0;
  int decodes = 0;
};

class FakePassword : public PasswordPrompt {
 public:
  bool Ask(std::string& typed) override {
    offered.push_back(typed);
    if (entries.empty()) return false;
    typed = entries.front();
    entries.pop_front();
    return true;
  }
  std::deque<std::string> entries;  // what the user types, one per dialog
  std::vector<std::string> offered;
};

class FakeResults : public TransferResults {
 public:
  void ReadAdopted() override { ++reads; }
  void EmbeddedInfoRead() override { ++embedded; }
  int reads = 0;
  int embedded = 0;
};

// The program's waits for an answer on the pseudo-terminal (between two bytes, and per byte and once
// more): the radio is the far end of the line there, so a wait where nothing more comes ends at
// once, and only an answer that a loaded machine holds back is waited for, for longer than any
// load holds a thread back.
inline constexpr std::uint32_t kLineAnswerMs = 5000;

// Resets everything a transfer touches and points the port at a running emulator.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() : lang_(TransferLanguageFile()) {}

  // The program's own waits. The radio answers on a line inside the process (Line::InProcess) in
  // the thread of the program's port calls, and the line's clock stands for the time that passes:
  // a transfer costs its CPU however loaded the machine, a silence or a late answer costs nothing,
  // and the program waits every time-out in full on that clock. A test that needs the real
  // pseudo-terminal (the serial settings, a cable pulled out, a child process that runs the
  // program) says so (TheLine); there the radio is also the far end of the line
  // (SetSerialLinePeer), so a silence a test arranges ends a wait at once, while an answer that a
  // loaded machine makes late is waited for (kLineAnswerMs): the program's own waits there would
  // be real time that a loaded machine meets.
  void SetUp() override {
    Timings() = LinkTimings{};
    SetSerialLinePeer(&radio);
    Transfer() = TransferState{};
    TrafficLog().LogEnabled = false;
    ClearLog();
    ResetModelIdentity();
    ClearCommData();
    Hooks() = TransferHooks{};
    Hooks().codec = &codec;
    Hooks().password = &password;
    Hooks().results = &results;
    TestPrompt().Reset();
    EmptyRadio();
    Port().ComPort = radio.Start(TheLine());
    if (TheLine() == Line::Terminal) Timings().ReadMs = Timings().WriteMs = kLineAnswerMs;
  }

  // The line the radio answers over.
  virtual Line TheLine() const { return Line::InProcess; }

  // A radio whose lists are empty as the radio keeps them: no contact, address-book
  // position or SMS slot in use.
  void EmptyRadio() {
    radio.Poke(0x02640000, std::vector<std::uint8_t>(1250, 0xFF));
    radio.Poke(0x02900000, std::vector<std::uint8_t>(128, 0xFF));
    radio.Poke(0x02900100, std::vector<std::uint8_t>(128, 0xFF));
    radio.Poke(0x01640800, std::vector<std::uint8_t>(100, 0xFF));
    radio.PokeByte(0x01640880, 0xFF);
  }

  void TearDown() override {
    Hooks() = TransferHooks{};
    SetSerialLinePeer(nullptr);
    radio.Stop();
  }

  // Waits until the emulator has taken every frame sent so far and is done with it: frames
  // whose answer nobody waits for (an END after a failure) can still be on their way when a
  // transfer returns.
  void SettleJournal() const { EXPECT_TRUE(radio.AwaitTaken()) << "the radio lost count of the bytes the program wrote"; }

  // Forgets the frames seen so far, once the last of them has arrived.
  void ResetJournal() {
    SettleJournal();
    radio.ClearJournal();
  }

  // A fresh radio configuration with `change` applied.
  template <typename Change>
  void Reconfigure(Change change) {
    RadioConfig c;
    change(c);
    radio.Configure(c);
  }

  // The texts shown so far.
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& s : TestPrompt().shown) out.push_back(s.text);
    return out;
  }

  // Block addresses of the frames of one kind, in order, a resend of the same frame
  // counted once.
  std::vector<std::uint32_t> Blocks(FrameKind kind) const {
    std::vector<std::uint32_t> out;
    for (const SeenFrame& f : radio.Journal())
      if (f.kind == kind && (out.empty() || out.back() != f.address)) out.push_back(f.address);
    return out;
  }

  // Frames of one kind (and block), resends included.
  int Count(FrameKind kind, std::int64_t address = -1) const {
    SettleJournal();
    auto j = radio.Journal();
    return static_cast<int>(std::count_if(j.begin(), j.end(), [&](const SeenFrame& f) {
      return f.kind == kind && (address < 0 || f.address == address);
    }));
  }

  // The block frames of the radio's journal from the first write of `from` on, up to the end
  // frame, as "W <offset>" and "R <offset>" (offsets from `base`).
  std::vector<std::string> BlockFramesFrom(std::uint32_t base, std::uint32_t from) const {
    std::vector<std::string> out;
    bool on = false;
    for (const SeenFrame& f : radio.Journal()) {
      on = on || (f.kind == FrameKind::Write && f.address == from);
      if (!on) continue;
      if (f.kind == FrameKind::End) break;
      const char* kind = f.kind == FrameKind::Write ? "W" : f.kind == FrameKind::Read ? "R" : "?";
      out.push_back(kind + std::string(" ") + std::to_string(static_cast<std::int64_t>(f.address) - base));
    }
    return out;
  }

  LangFixture lang_;
  RadioEmulator radio;
  FakeCodec codec;
  FakePassword password;
  FakeResults results;
};

// A test's write of `blocks` blocks from the first channel's, every byte distinct and none 0:
// byte i of it is i + 1.
struct TestWrite {
  static constexpr std::uint32_t kStart = 0x00800000;
  std::uint32_t blocks;

  static std::uint8_t Byte(std::uint32_t offset) { return static_cast<std::uint8_t>(offset + 1); }
  // The block at `address` as the write sends it.
  static std::vector<std::uint8_t> Block(std::uint32_t address) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t i = 0; i < 16; ++i) out.push_back(Byte(address - kStart + i));
    return out;
  }
  // The encoder of the write: it fills the radio image and marks the blocks.
  std::function<void()> Encoder() const {
    return [n = blocks * 16] {
      for (std::uint32_t i = 0; i < n; ++i) CommData().Set(kStart + i, Byte(i));
      MarkCommDataBlocks(kStart, n);
    };
  }
};

// The radio holds every block of a test's write of `blocks` blocks as sent up to `stopped`, and that
// one not (at or past the write's end: every block).
inline void ExpectWriteHeldUpTo(const RadioEmulator& radio, std::uint32_t blocks, std::uint32_t stopped) {
  for (std::uint32_t b = TestWrite::kStart; b < TestWrite::kStart + 16 * blocks && b <= stopped; b += 16) {
    if (b < stopped)
      EXPECT_EQ(radio.Bytes(b, 16), TestWrite::Block(b)) << "block " << b;
    else
      EXPECT_NE(radio.Bytes(b, 16), TestWrite::Block(b)) << "block " << b;
  }
}

// The blocks that hold bytes `address` .. `address` + `length` - 1.
inline std::vector<std::uint32_t> BlocksOf(std::uint32_t address, std::uint32_t length) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t b = address / 16 * 16; b < address + length; b += 16) out.push_back(b);
  return out;
}

}  // namespace tz::test
