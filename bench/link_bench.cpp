// Full reads and writes of a full codeplug against the radio emulator over a
// pseudo-terminal. Reports blocks per second and the ratio to what the cable could carry
// at 921600 baud (10 bits a byte): a block read moves 30 bytes (about 325 us), a block
// write 25 bytes (about 271 us).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "link/port.h"
#include "link/transfer.h"
#include "platform/folders.h"
#include "platform/prompt.h"
#include "tests/emulator/radio_emulator.h"

namespace tz {
namespace {

constexpr double kWireBytesPerSecond = 921600.0 / 10.0;

class Silent : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

void Set(test::RadioEmulator& r, std::uint32_t address, std::size_t count, std::uint8_t value) {
  r.Poke(address, std::vector<std::uint8_t>(count, value));
}

void Fill(test::RadioEmulator& r, std::uint32_t address, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((address + i) % 251 + 1);
  r.Poke(address, bytes);
}

void SetBits(test::RadioEmulator& r, std::uint32_t bitmap, int count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>((count + 7) / 8), 0);
  for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(1 << (i % 8));
  r.Poke(bitmap, bytes);
}

// Every list full; `digitalBytes` bytes of packed digital contacts.
void FullCodeplug(test::RadioEmulator& r, std::uint32_t digitalBytes) {
  for (std::uint32_t n = 0; n < 4002; ++n) {
    const std::uint32_t a = 0x00800000 + n / 128 * 0x40000 + n % 128 * 64;
    Fill(r, a, 64);
    Fill(r, a + 0x2000, 2);
  }
  SetBits(r, 0x024C1500, 4000);
  for (std::uint32_t bitmap : {0x024C1300u, 0x024C1320u, 0x024C1340u, 0x025C0B10u, 0x01042000u}) SetBits(r, bitmap, 250);
  SetBits(r, 0x01042080, 64);
  for (std::uint32_t bitmap : {0x02480210u, 0x02BC1020u, 0x024C0C80u}) SetBits(r, bitmap, 100);
  SetBits(r, 0x024C1280, 24);
  SetBits(r, 0x024C2600, 16);
  for (std::uint32_t z = 0; z < 250; ++z) {
    Fill(r, 0x01000000 + z * 512, 512);
    Fill(r, 0x02580000 + z * 32, 32);
    Fill(r, 0x02980000 + z * 512, 273);
  }
  Set(r, 0x02640000, 1250, 0x00);  // every contact used
  for (std::uint32_t j = 0; j < 10000; ++j) {
    r.Poke(0x02600000 + 4 * j, std::vector<std::uint8_t>{static_cast<std::uint8_t>(j), static_cast<std::uint8_t>(j >> 8), 0, 0});
    Fill(r, 0x02680000 + j / 1000 * 0x40000 + j % 1000 * 100, 100);
  }
  for (std::uint32_t p = 0; p < 128; ++p) r.PokeByte(0x02900000 + p, static_cast<std::uint8_t>(p));
  Set(r, 0x02900100, 128, 0x00);
  Set(r, 0x01640800, 100, 0x00);
  for (std::uint32_t s = 0; s < 100; ++s) r.PokeByte(0x01640000 + 16 * s + 3, static_cast<std::uint8_t>(s));
  Fill(r, 0x02500000, 240);
  const std::uint32_t end = 0x05500000 + digitalBytes / 100000 * 0x40000 + digitalBytes % 100000;
  r.Poke(0x04840000, std::vector<std::uint8_t>{0, 0, 0, 0, static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                                                static_cast<std::uint8_t>(end >> 16), static_cast<std::uint8_t>(end >> 24)});
  for (std::uint32_t a = 0x05500000; a < end; a += 0x40000) Fill(r, a, std::min<std::uint32_t>(100000, end - a));
}

// Writes back every block the last read brought.
class ImageCodec : public TransferCodec {
 public:
  bool EncodeAll(const DataKindFlags&) override {
    for (std::uint32_t b : blocks) MarkCommDataBlocks(static_cast<std::int32_t>(b), 16);
    return true;
  }
  std::vector<std::uint32_t> blocks;
};

// The settings the transfer writes go to a folder of their own.
struct ConfigFolder {
  ConfigFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tz741-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~ConfigFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

struct Bench {
  explicit Bench(std::uint32_t digitalBytes) {
    SetConfigDir(config.path);
    SetPrompt(&silent);
    Timings() = LinkTimings{};
    FullCodeplug(radio, digitalBytes);
    Port().ComPort = radio.Start();
    Transfer().DataKinds = {digitalBytes > 0 ? std::int16_t{1} : std::int16_t{0}, 1};
    Hooks().codec = &codec;
  }
  ~Bench() {
    Hooks().codec = nullptr;
    SetPrompt(nullptr);
  }
  std::size_t Frames(test::FrameKind kind) const {
    std::size_t n = 0;
    for (const auto& f : radio.Journal()) n += f.kind == kind;
    return n;
  }
  ConfigFolder config;
  Silent silent;
  test::RadioEmulator radio;
  ImageCodec codec;
};

// Blocks per transfer, blocks per second of wall time, and how many times faster than
// the wire at 921600 baud that is.
void Report(benchmark::State& state, std::size_t blocks, double seconds, double wireBytesPerBlock) {
  const double perSecond = static_cast<double>(blocks) / seconds;
  state.counters["blocks"] = static_cast<double>(blocks) / static_cast<double>(state.iterations());
  state.counters["blocks_per_s"] = perSecond;
  state.counters["x_wire_limit"] = perSecond * wireBytesPerBlock / kWireBytesPerSecond;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_FullRead(benchmark::State& state) {
  Bench b(static_cast<std::uint32_t>(state.range(0)));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!RunCodeplugTransfer(kCommRead)) state.SkipWithError("read failed");
  }
  Report(state, b.Frames(test::FrameKind::Read), Seconds(start), 30);
}

void BM_FullWrite(benchmark::State& state) {
  Bench b(static_cast<std::uint32_t>(state.range(0)));
  if (!RunCodeplugTransfer(kCommRead)) state.SkipWithError("read failed");
  b.codec.blocks = b.radio.UsedBlocks();
  b.radio.ClearJournal();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!RunCodeplugTransfer(kCommWrite)) state.SkipWithError("write failed");
  }
  Report(state, b.Frames(test::FrameKind::Write), Seconds(start), 25);
}

// A write of a few blocks to a healthy radio that takes `state.range(0)` ms for every answer:
// the write must cost the radio's own delay and no more. x_radio_delay is the time taken over
// the frames' answers at that delay.
void BM_SlowRadioWrite(benchmark::State& state) {
  Bench b(0);
  constexpr std::uint32_t kBlocks = 12;
  b.codec.blocks.clear();
  for (std::uint32_t i = 0; i < kBlocks; ++i) b.codec.blocks.push_back(0x00800000 + 16 * i);
  test::RadioConfig slow = b.radio.Config();
  slow.answerMs = static_cast<int>(state.range(0));
  b.radio.Configure(slow);
  b.radio.ClearJournal();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!RunCodeplugTransfer(kCommWrite)) state.SkipWithError("write failed");
  }
  const double seconds = Seconds(start);
  const double answers = static_cast<double>(b.radio.Journal().size());
  state.counters["frames"] = answers / static_cast<double>(state.iterations());
  state.counters["x_radio_delay"] = seconds / (answers * static_cast<double>(state.range(0)) / 1000.0);
}

// Every list full, without and with 3 MB of packed digital contacts (about 50000).
BENCHMARK(BM_FullRead)->Arg(0)->Arg(3000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_FullWrite)->Arg(0)->Arg(3000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// Answers at 0.2 and 0.29 s, inside the program's 0.6 s wait for an acknowledgement.
BENCHMARK(BM_SlowRadioWrite)->Arg(200)->Arg(290)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
