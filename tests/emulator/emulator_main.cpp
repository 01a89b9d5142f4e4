// tz741-emulator: a TZ741 radio on a pseudo-terminal, for trying the program by hand
// without a radio. It prints the port path to give the program as its port, answers until
// interrupted, and keeps what the program writes for the next read.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/emulator/radio_emulator.h"

namespace {

const char* kUsage =
    "usage: tz741-emulator [--model TEXT] [--version TEXT] [--band N] [--tag HHHH]\n"
    "                      [--password TEXT] [--poke ADDRESS:HEXBYTES]...\n"
    "                      [--fill ADDRESS:LENGTH:HEXBYTE]... [--split ADDRESS:AT:TIMES]...\n"
    "                      [--split-late ADDRESS:AT:WHEN:TIMES[:THEN]]...\n"
    "                      [--late-ack ADDRESS:MS:COUNT[:refuse|lose]] [--answer-ms MS]\n"
    "                      [--refuse ADDRESS:COUNT]... [--mask ADDRESS:BYTE:BITS]...\n"
    "                      [--stray-ack ADDRESS:MS:TIMES[:THEN]]... [--verbose]\n"
    "  --poke and --fill put bytes into the radio's memory before it answers\n"
    "  (addresses and lengths in hexadecimal).\n"
    "  --split answers the first read of the block at ADDRESS (hexadecimal) in each of the\n"
    "  next TIMES transfers in two fragments: the first AT bytes, and the rest only once the\n"
    "  program has sent its next frame (its resend), as a slow radio or a USB adapter that\n"
    "  splits a frame does.\n"
    "  --split-late answers the first read of the block at ADDRESS in each of the next TIMES\n"
    "  transfers with its first AT bytes alone, and sends the rest in the transfer after, just\n"
    "  before its answer to the handshake, the identify, or the first block read or write\n"
    "  (WHEN: handshake, identify, read, write), as a radio that fell silent in an answer and\n"
    "  finished it later does; THEN as for --stray-ack.\n"
    "  --late-ack takes the first write of the block at ADDRESS (hexadecimal) but acknowledges\n"
    "  it only MS milliseconds later, and then refuses (15, NAK; refuse, the default) or never\n"
    "  gets (lose) the next COUNT block writes, whichever blocks they carry: a radio slow to store\n"
    "  a block and then not ready.\n"
    "  --answer-ms gives every answer MS milliseconds late: a healthy radio that is slow.\n"
    "  --refuse refuses (15, NAK) the first COUNT writes of the block at ADDRESS in each\n"
    "  transfer, without keeping them.\n"
    "  --mask keeps data byte BYTE (0 to F) of every write of the block at ADDRESS without the\n"
    "  bits BITS (hexadecimal), and acknowledges it as usual: a radio with a cell it cannot set.\n"
    "  --stray-ack answers the first read of the block at ADDRESS in each of the next TIMES\n"
    "  transfers, and then sends a 06 nobody asked for, MS milliseconds after the program's next\n"
    "  frame and just before its answer to that frame.\n"
    "  THEN says how the answer after the stray byte (or the rest of --split-late) comes:\n"
    "  together  in one piece with it (the default);\n"
    "  apart-MS  MS milliseconds after it;\n"
    "  next      only once the program has sent its next frame, just before the answer to that.\n";

// "ADDRESS:MS:COUNT[:refuse|lose]" of --late-ack.
struct LateAck {
  std::uint32_t address = 0;
  int lateMs = 0;
  int refusals = 0;
  bool lose = false;  // the writes after it never reach the radio, instead of being refused
};

std::optional<LateAck> ParseLateAck(std::string text) {
  bool lose = false;
  for (const std::string then : {":refuse", ":lose"}) {
    if (text.size() > then.size() && text.compare(text.size() - then.size(), then.size(), then) == 0) {
      lose = then == ":lose";
      text.resize(text.size() - then.size());
    }
  }
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return std::nullopt;
  try {
    LateAck late;
    std::size_t used = 0;
    const std::string address = text.substr(0, first);
    late.address = static_cast<std::uint32_t>(std::stoul(address, &used, 16));
    if (used != address.size() || late.address % 16 != 0) return std::nullopt;
    const std::string ms = text.substr(first + 1, second - first - 1);
    late.lateMs = std::stoi(ms, &used);
    if (used != ms.size() || late.lateMs < 0) return std::nullopt;
    const std::string refusals = text.substr(second + 1);
    late.refusals = std::stoi(refusals, &used);
    if (used != refusals.size() || late.refusals < 0) return std::nullopt;
    late.lose = lose;
    return late;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct Poke {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
};

// The fields of a flag's value, between its colons.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t colon = text.find(':', from);
    parts.push_back(text.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
    if (colon == std::string::npos) return parts;
    from = colon + 1;
  }
}

// A whole field as a number of base 16 or 10; nothing when it is not one.
std::optional<unsigned long> Number(const std::string& field, int base) {
  try {
    std::size_t used = 0;
    const unsigned long n = std::stoul(field, &used, base);
    if (used != field.size() || field.empty() || field[0] == '-') return std::nullopt;
    return n;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The THEN field of --stray-ack and --split-late into `fault`; false when malformed. An answer
// held for the program's purge (LeadThen::AtPurge, Lagging) needs the program to tell its purges,
// which only a test's program does: this program offers the answers the radio times itself.
bool ParseThen(const std::string& text, tz::test::Fault& fault) {
  using tz::test::LeadThen;
  const auto number = [&](const std::string& prefix) -> std::optional<unsigned long> {
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    const std::optional<unsigned long> n = Number(text.substr(prefix.size()), 10);
    if (!n || *n > 600000) return std::nullopt;
    return n;
  };
  if (text == "together") {
    fault.then = LeadThen::Together;
  } else if (text == "next") {
    fault.then = LeadThen::AfterNextFrame;
  } else if (const std::optional<unsigned long> ms = number("apart-")) {
    fault.then = LeadThen::Apart;
    fault.thenMs = static_cast<int>(*ms);
  } else {
    return false;
  }
  return true;
}

// "ADDRESS:COUNT" of --refuse, "ADDRESS:BYTE:BITS" of --mask and "ADDRESS:MS:TIMES[:THEN]" of
// --stray-ack: the fault, for --stray-ack of one transfer; nothing when malformed.
std::optional<tz::test::Fault> ParseBlockFault(const std::string& text, tz::test::FaultKind kind) {
  using tz::test::FaultKind;
  using tz::test::FrameKind;
  std::vector<std::string> parts = Fields(text);
  tz::test::Fault then{kind, FrameKind::Read};
  if (kind == FaultKind::StrayAck && parts.size() == 4) {
    if (!ParseThen(parts.back(), then)) return std::nullopt;
    parts.pop_back();
  }
  if (parts.size() != (kind == FaultKind::Refuse ? 2u : 3u)) return std::nullopt;
  const std::optional<unsigned long> address = Number(parts[0], 16);
  if (!address || *address % 16 != 0) return std::nullopt;
  tz::test::Fault fault{kind, kind == FaultKind::StrayAck ? FrameKind::Read : FrameKind::Write,
                        static_cast<std::int64_t>(*address)};
  if (kind == FaultKind::Refuse) {
    const std::optional<unsigned long> count = Number(parts[1], 10);
    if (!count || *count < 1 || *count > 1000) return std::nullopt;
    fault.times = static_cast<int>(*count);
  } else if (kind == FaultKind::MaskedBit) {
    const std::optional<unsigned long> byte = Number(parts[1], 16);
    const std::optional<unsigned long> bits = Number(parts[2], 16);
    if (!byte || *byte > 15 || !bits || *bits < 1 || *bits > 0xFF) return std::nullopt;
    fault.at = *byte;
    fault.mask = static_cast<std::uint8_t>(*bits);
    fault.times = -1;
  } else {
    const std::optional<unsigned long> ms = Number(parts[1], 10);
    const std::optional<unsigned long> times = Number(parts[2], 10);
    if (!ms || *ms > 600000 || !times || *times < 1 || *times > 1000) return std::nullopt;
    fault.ms = static_cast<int>(*ms);
    fault.times = static_cast<int>(*times);
    fault.then = then.then;
    fault.thenMs = then.thenMs;
    fault.thenTimes = then.thenTimes;
  }
  return fault;
}

// "ADDRESS:AT:TIMES" of --split, or "ADDRESS:AT:WHEN:TIMES[:THEN]" of --split-late: the fault of
// one transfer, `times` the transfers it comes in; nothing when malformed.
std::optional<tz::test::Fault> ParseSplit(const std::string& text, bool late) {
  using tz::test::FrameKind;
  std::vector<std::string> parts = Fields(text);
  tz::test::Fault fault{late ? tz::test::FaultKind::SplitPastTransfer : tz::test::FaultKind::SplitPastResend,
                        FrameKind::Read};
  if (late && parts.size() == 5) {
    if (!ParseThen(parts.back(), fault)) return std::nullopt;
    parts.pop_back();
  }
  if (parts.size() != (late ? 4u : 3u)) return std::nullopt;
  if (late) {
    const std::string& when = parts[2];
    if (when == "handshake") fault.tailOn = FrameKind::Program;
    else if (when == "identify") fault.tailOn = FrameKind::Identify;
    else if (when == "read") fault.tailOn = FrameKind::Read;
    else if (when == "write") fault.tailOn = FrameKind::Write;
    else return std::nullopt;
  }
  try {
    std::size_t used = 0;
    fault.address = static_cast<std::int64_t>(std::stoul(parts[0], &used, 16));
    if (used != parts[0].size()) return std::nullopt;
    fault.at = std::stoul(parts[1], &used);
    if (used != parts[1].size()) return std::nullopt;
    fault.times = std::stoi(parts.back(), &used);
    if (used != parts.back().size()) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (fault.at < 1 || fault.at > 23 || fault.times < 1) return std::nullopt;
  return fault;
}

// "ADDRESS:HEXBYTES" or, with `fill`, "ADDRESS:LENGTH:HEXBYTE"; nothing when malformed.
std::optional<Poke> ParsePoke(const std::string& text, bool fill) {
  try {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    Poke p{static_cast<std::uint32_t>(std::stoul(text.substr(0, colon), nullptr, 16)), {}};
    const std::string rest = text.substr(colon + 1);
    if (fill) {
      const std::size_t second = rest.find(':');
      if (second == std::string::npos) return std::nullopt;
      p.bytes.assign(std::stoul(rest.substr(0, second), nullptr, 16),
                     static_cast<std::uint8_t>(std::stoul(rest.substr(second + 1), nullptr, 16)));
    } else {
      if (rest.size() % 2 != 0) return std::nullopt;
      for (std::size_t i = 0; i < rest.size(); i += 2)
        p.bytes.push_back(static_cast<std::uint8_t>(std::stoul(rest.substr(i, 2), nullptr, 16)));
    }
    return p;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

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
  std::vector<Poke> pokes;
  std::vector<tz::test::Fault> splits;  // and the stray acknowledgements: one a transfer
  std::vector<tz::test::Fault> refusals;  // and the masked bits: in every transfer
  std::optional<LateAck> lateAck;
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
    else if (a == "--poke" || a == "--fill") {
      const std::optional<Poke> p = ParsePoke(value(), a == "--fill");
      if (!p) {
        std::cerr << kUsage;
        return 2;
      }
      pokes.push_back(*p);
    }
    else if (a == "--split" || a == "--split-late") {
      const std::optional<tz::test::Fault> f = ParseSplit(value(), a == "--split-late");
      if (!f) {
        std::cerr << kUsage;
        return 2;
      }
      splits.push_back(*f);
    }
    else if (a == "--refuse" || a == "--mask" || a == "--stray-ack") {
      using tz::test::FaultKind;
      const FaultKind kind = a == "--refuse" ? FaultKind::Refuse : a == "--mask" ? FaultKind::MaskedBit : FaultKind::StrayAck;
      const std::optional<tz::test::Fault> f = ParseBlockFault(value(), kind);
      if (!f) {
        std::cerr << kUsage;
        return 2;
      }
      (kind == FaultKind::StrayAck ? splits : refusals).push_back(*f);
    }
    else if (a == "--late-ack") {
      lateAck = ParseLateAck(value());
      if (!lateAck) {
        std::cerr << kUsage;
        return 2;
      }
      config.lateMs = lateAck->lateMs;
    }
    else if (a == "--answer-ms") {
      config.answerMs = std::stoi(value());
      if (config.answerMs < 0) {
        std::cerr << kUsage;
        return 2;
      }
    }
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
  for (const Poke& p : pokes) radio.Poke(p.address, p.bytes);
  // Each handshake starts a transfer: it arms the refusals and masked bits, and the splits and
  // stray acknowledgements still due for its first read of the block, so that the resend gets
  // the whole answer. The rest of an answer held back by a late split stays held until its frame
  // of this transfer.
  // The late acknowledgement and its refusals are armed in every transfer until one writes
  // the block.
  bool lateAckDue = lateAck.has_value();
  radio.SetObserver([&radio, &splits, &refusals, &lateAck, &lateAckDue, verbose](const tz::test::SeenFrame& f) {
    using tz::test::FaultKind;
    using tz::test::FrameKind;
    if (f.kind == FrameKind::Program) {
      radio.ClearFaults();
      for (const tz::test::Fault& fault : refusals) radio.Inject(fault);
      for (tz::test::Fault& split : splits) {
        if (split.times <= 0) continue;
        --split.times;
        tz::test::Fault once = split;
        once.times = 1;
        radio.Inject(once);
      }
      if (lateAckDue) radio.Inject({FaultKind::LateBytes, FrameKind::Write, lateAck->address, 1});
    }
    // The refusals start with the frames after the late one.
    if (lateAckDue && f.kind == FrameKind::Write && f.address == lateAck->address) {
      lateAckDue = false;
      if (lateAck->refusals > 0)
        radio.Inject({lateAck->lose ? FaultKind::Silence : FaultKind::Refuse, FrameKind::Write, -1, lateAck->refusals});
    }
    if (verbose) {
      std::fprintf(stderr, "%s", KindName(f.kind));
      if (f.kind == tz::test::FrameKind::Read || f.kind == tz::test::FrameKind::Write ||
          f.kind == tz::test::FrameKind::AprsCount || f.kind == tz::test::FrameKind::AprsEntry ||
          f.kind == tz::test::FrameKind::AprsPiece)
        std::fprintf(stderr, " %08X", f.address);
      if (f.kind == tz::test::FrameKind::AprsPiece) std::fprintf(stderr, " +%u", f.offset);
      std::fprintf(stderr, "\n");
    }
  });
  std::cout << radio.Start() << std::endl;
  int sig = 0;
  sigwait(&signals, &sig);
  radio.Stop();
  return 0;
}
