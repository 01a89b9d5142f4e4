// tz741-emulator: a TZ741 radio on a pseudo-terminal, for trying the program by hand
// without a radio. It prints the port path to give the program as its port, answers until
// interrupted, and keeps what the program writes for the next read.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/emulator/radio_emulator.h"

namespace {

const char* kUsage =
    "usage: tz741-emulator [--model TEXT] [--version TEXT] [--band N] [--tag HHHH]\n"
    "                      [--password TEXT] [--verbose]\n";

const char* KindName(tz::test::FrameKind k) {
  switch (k) {
    case tz::test::FrameKind::Program: return "PROGRAM";
    case tz::test::FrameKind::Identify: return "identify";
    case tz::test::FrameKind::Read: return "read";
    case tz::test::FrameKind::Write: return "write";
    case tz::test::FrameKind::End: return "END";
    case tz::test::FrameKind::AprsStart: return "kaprs";
    case tz::test::FrameKind::AprsCount: return "APRS count";
    case tz::test::FrameKind::AprsEntry: return "APRS entry";
    case tz::test::FrameKind::AprsPiece: return "APRS body piece";
    default: return "unknown byte";
  }
}

}  // namespace

int main(int argc, char** argv) {
  tz::test::RadioConfig config;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--model") config.model = value();
    else if (a == "--version") config.version = value();
    else if (a == "--band") config.band = static_cast<std::uint8_t>(std::stoi(value()));
    else if (a == "--password") config.password = value();
    else if (a == "--verbose") verbose = true;
    else if (a == "--tag") {
      const unsigned long tag = std::stoul(value(), nullptr, 16);
      config.tag = {static_cast<std::uint8_t>(tag >> 8), static_cast<std::uint8_t>(tag)};
    } else {
      std::cerr << kUsage;
      return a == "--help" ? 0 : 2;
    }
  }

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the emulator's thread starts

  tz::test::RadioEmulator radio(config);
  if (verbose) {
    radio.SetObserver([](const tz::test::SeenFrame& f) {
      std::fprintf(stderr, "%s", KindName(f.kind));
      if (f.kind == tz::test::FrameKind::Read || f.kind == tz::test::FrameKind::Write ||
          f.kind == tz::test::FrameKind::AprsCount || f.kind == tz::test::FrameKind::AprsEntry ||
          f.kind == tz::test::FrameKind::AprsPiece)
        std::fprintf(stderr, " %08X", f.address);
      if (f.kind == tz::test::FrameKind::AprsPiece) std::fprintf(stderr, " +%u", f.offset);
      std::fprintf(stderr, "\n");
    });
  }
  std::cout << radio.Start() << std::endl;
  int sig = 0;
  sigwait(&signals, &sig);
  radio.Stop();
  return 0;
}
