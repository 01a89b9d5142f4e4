// tz741-emulator: a TZ741 radio on a pseudo-terminal, for trying the program by hand
// without a radio. It prints the port path to give the program as its port, answers until
// interrupted, and keeps what the program writes for the next read.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/emulator/radio_emulator.h"

namespace {

// "ADDRESS:MS:COUNT[:refuse|lose]" of --late-ack.
struct LateAck {
  // The start of a 16-byte block: ParseLateAck lets only multiples of 16 through, and the observer
  // in main compares it with the address of each block write.
  std::uint32_t address = 0;
  // The switch copies this into the radio's configuration as well, so the delay belongs to the
  // whole radio, while the block it applies to is armed transfer by transfer.
  int lateMs = 0;
  // Zero is allowed and means a late acknowledgement alone: the observer then arms nothing after
  // it.
  int refusals = 0;
  bool lose = false;  // the writes after it never reach the radio, instead of being refused
};

// Takes the optional word off the end first, so that what remains is three fields parted by two
// colons. "800010:3200:3:lose" becomes "800010:3200:3" with lose set, and gives address 800010
// hexadecimal, 3200 ms and 3 writes. Nothing is returned as soon as one field fails.
std::optional<LateAck> ParseLateAck(std::string text) {
  bool lose = false;
  for (const std::string then : {":refuse", ":lose"}) {
    // The size test must come first: for a text shorter than the suffix the unsigned subtraction
    // would wrap, and compare would throw out_of_range here, outside the try block below.
    if (text.size() > then.size() && text.compare(text.size() - then.size(), then.size(), then) == 0) {
      lose = then == ":lose";
      text.resize(text.size() - then.size());
    }
  }
  const std::size_t first = text.find(':');
  // Without a first colon this is npos too, so the one test below covers both a missing first and
  // a missing second colon.
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return std::nullopt;
  try {
    LateAck late;
    std::size_t used = 0;
    const std::string address = text.substr(0, first);
    late.address = static_cast<std::uint32_t>(std::stoul(address, &used, 16));
    // stoul stops quietly at the first character that is not a digit, so comparing `used` with the
    // length is what rejects trailing text such as "800010x". The block must start on a multiple
    // of 16: 800010 passes, 800018 does not.
    if (used != address.size() || late.address % 16 != 0) return std::nullopt;
    const std::string ms = text.substr(first + 1, second - first - 1);
    late.lateMs = std::stoi(ms, &used);
    if (used != ms.size() || late.lateMs < 0) return std::nullopt;
    // Everything behind the second colon is taken, so an unknown word there fails the length test:
    // in "3:x" stoi uses 1 of 3 characters.
    const std::string refusals = text.substr(second + 1);
    late.refusals = std::stoi(refusals, &used);
    if (used != refusals.size() || late.refusals < 0) return std::nullopt;
    late.lose = lose;
    return late;
  } catch (const std::exception&) {
    // stoul and stoi throw for a field without digits and for a number out of range; both count as
    // malformed.
    return std::nullopt;
  }
}

// Both --poke and --fill end up as one of these, the fill already expanded to its full run of
// bytes, so main needs a single loop to apply them in the order of the command line.
struct Poke {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
};

// The fields of a flag's value, between its colons.
std::vector<std::string> Fields(const std::string& text) {
  // There is at least one field, even for an empty text, and empty fields are kept: "a::b" gives
  // "a", "" and "b". Callers can therefore index parts[0] freely and use the count to tell the
  // forms of a value apart.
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
  // Wraps stoul so that callers need no try block of their own: a field without digits or a number
  // too large for unsigned long throws, and becomes nothing.
  try {
    std::size_t used = 0;
    const unsigned long n = std::stoul(field, &used, base);
    // stoul accepts a minus sign and returns the negated value as a huge unsigned number, so "-1"
    // has to be turned away by its first character. The comparison with `used` rejects text behind
    // the digits.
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
  // Reads the digits behind a prefix. rfind with position 0 can match only at the very start,
  // which makes it a starts-with test. The limit of 600000 ms, ten minutes, also keeps the later
  // cast to int within range.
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
    // "apart-250" gives Apart with thenMs 250; the other two forms leave thenMs as it was.
    fault.then = LeadThen::Apart;
    fault.thenMs = static_cast<int>(*ms);
  } else {
    // `fault` has not been touched when this is reached, since each branch above writes to it only
    // after its text has matched.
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
  // Holds the THEN field until the real fault exists: the last field is parsed before the address,
  // and its results are copied over in the last branch.
  tz::test::Fault then{kind, FrameKind::Read};
  // Only --stray-ack may carry a fourth field. Once it is parsed and removed, three fields are
  // left and the count test below serves both of its forms; a fourth field on --mask fails that
  // test.
  if (kind == FaultKind::StrayAck && parts.size() == 4) {
    if (!ParseThen(parts.back(), then)) return std::nullopt;
    parts.pop_back();
  }
  if (parts.size() != (kind == FaultKind::Refuse ? 2u : 3u)) return std::nullopt;
  const std::optional<unsigned long> address = Number(parts[0], 16);
  if (!address || *address % 16 != 0) return std::nullopt;
  // A stray acknowledgement hangs on the answer to a read, while a refusal and a masked bit act on
  // a write of the block.
  tz::test::Fault fault{kind, kind == FaultKind::StrayAck ? FrameKind::Read : FrameKind::Write,
                        static_cast<std::int64_t>(*address)};
  if (kind == FaultKind::Refuse) {
    const std::optional<unsigned long> count = Number(parts[1], 10);
    if (!count || *count < 1 || *count > 1000) return std::nullopt;
    fault.times = static_cast<int>(*count);
  } else if (kind == FaultKind::MaskedBit) {
    const std::optional<unsigned long> byte = Number(parts[1], 16);
    const std::optional<unsigned long> bits = Number(parts[2], 16);
    // BYTE is an index into the 16 bytes of a block, hence at most 15, and BITS must fit one byte
    // and name at least one bit. "800010:3:04" gives at = 3 and mask = 04.
    if (!byte || *byte > 15 || !bits || *bits < 1 || *bits > 0xFF) return std::nullopt;
    fault.at = *byte;
    fault.mask = static_cast<std::uint8_t>(*bits);
    // No count here: the mask applies to every write of the block, not to the first few of them.
    fault.times = -1;
  } else {
    const std::optional<unsigned long> ms = Number(parts[1], 10);
    const std::optional<unsigned long> times = Number(parts[2], 10);
    if (!ms || *ms > 600000 || !times || *times < 1 || *times > 1000) return std::nullopt;
    fault.ms = static_cast<int>(*ms);
    // For a stray acknowledgement this counts transfers, not reads: the observer in main takes one
    // off at each handshake and arms a copy that fires once.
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
  // The late form sends the rest in the following transfer, the other form once the next frame has
  // come, so the two need different kinds of fault though they share the address, AT and TIMES
  // fields.
  tz::test::Fault fault{late ? tz::test::FaultKind::SplitPastTransfer : tz::test::FaultKind::SplitPastResend,
                        FrameKind::Read};
  // Removing THEN leaves TIMES as the last field in both forms, which the use of parts.back()
  // below relies on: "2FA0020:12:identify:2:next" is cut to four fields ending in "2".
  if (late && parts.size() == 5) {
    if (!ParseThen(parts.back(), fault)) return std::nullopt;
    parts.pop_back();
  }
  if (parts.size() != (late ? 4u : 3u)) return std::nullopt;
  if (late) {
    const std::string& when = parts[2];
    // WHEN names the frame of the next transfer whose answer the held bytes go ahead of.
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
  // With AT at 0 there would be no first fragment. TIMES must be at least 1 because the observer
  // in main passes over a fault whose count is not above zero.
  if (fault.at < 1 || fault.at > 23 || fault.times < 1) return std::nullopt;
  return fault;
}

// "ADDRESS:HEXBYTES" or, with `fill`, "ADDRESS:LENGTH:HEXBYTE"; nothing when malformed.
std::optional<Poke> ParsePoke(const std::string& text, bool fill) {
  try {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    // The address ends at the first colon, and both forms share this step; only the part behind it
    // is read differently. The bytes start out empty and are filled below.
    Poke p{static_cast<std::uint32_t>(std::stoul(text.substr(0, colon), nullptr, 16)), {}};
    const std::string rest = text.substr(colon + 1);
    if (fill) {
      const std::size_t second = rest.find(':');
      if (second == std::string::npos) return std::nullopt;
      // assign takes the count first and the value second: "800000:20:FF" gives 32 bytes of FF,
      // since the length is hexadecimal too.
      p.bytes.assign(std::stoul(rest.substr(0, second), nullptr, 16),
                     static_cast<std::uint8_t>(std::stoul(rest.substr(second + 1), nullptr, 16)));
    } else {
      // Two digits make one byte, so an odd number of them cannot be cut into pairs. "0A1B" gives
      // the bytes 0A and 1B.
      if (rest.size() % 2 != 0) return std::nullopt;
      for (std::size_t i = 0; i < rest.size(); i += 2)
        p.bytes.push_back(static_cast<std::uint8_t>(std::stoul(rest.substr(i, 2), nullptr, 16)));
    }
    return p;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The word --verbose prints for a frame. Kinds without a case of their own share the default text.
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


// "WHICH:HEXBYTES" of --trail, "WHICH:HEXBYTES[:PERCENT]" of --lead: bytes behind (ahead of) the
// answer to every read, the password block's read's only, or every read's after the transfer's
// first block write (a read-back), for --lead with PERCENT ahead of that share of them; nothing
// when malformed.
std::optional<tz::test::Fault> ParseAround(const std::string& text, tz::test::FaultKind kind) {
  using tz::test::FaultKind;
  using tz::test::FrameKind;
  std::vector<std::string> parts = Fields(text);
  // The two -1 values leave the address and the number of times open, so the fault starts out
  // meaning every read; the WHICH field then narrows it or leaves it so.
  tz::test::Fault fault{kind, FrameKind::Read, -1, -1};
  // PERCENT belongs to --lead only. For --trail a third field stays in the list and fails the
  // count test below.
  if (kind == FaultKind::Leading && parts.size() == 3) {
    const std::optional<unsigned long> share = Number(parts.back(), 10);
    if (!share || *share < 1 || *share > 100) return std::nullopt;
    fault.share = static_cast<int>(*share);
    parts.pop_back();
  }
  // Sixteen hexadecimal digits are the eight bytes the usage text allows. The digits must be there
  // and come in pairs, because the loop below reads two at a time.
  if (parts.size() != 2 || parts[1].empty() || parts[1].size() % 2 != 0 || parts[1].size() > 16) return std::nullopt;
  // "password" narrows the fault by address and "read-backs" by what came before in the transfer;
  // "reads" changes nothing and only has to be recognised.
  if (parts[0] == "password") fault.address = tz::test::RadioEmulator::kPasswordBlock;
  else if (parts[0] == "read-backs") fault.afterWrite = true;
  else if (parts[0] != "reads") return std::nullopt;
  // One loop serves both switches: the reference picks the list that is sent ahead of the answer
  // or the one sent behind it.
  std::vector<std::uint8_t>& bytes = kind == FaultKind::Leading ? fault.lead : fault.trail;
  for (std::size_t i = 0; i < parts[1].size(); i += 2) {
    const std::optional<unsigned long> byte = Number(parts[1].substr(i, 2), 16);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(*byte));
  }
  return fault;
}

// What the command line asks of the radio.
struct Setup {
  tz::test::RadioConfig config;
  bool verbose = false;
  // Written into the radio's memory before it starts to answer.
  std::vector<Poke> pokes;
  // Armed at every handshake: the splits and stray acknowledgements for the first read of their
  // block in each of their next transfers; the rest in every transfer.
  std::vector<tz::test::Fault> oncePerTransfer;
  // Stays unchanged while the radio runs, unlike the list above, whose counts go down from
  // handshake to handshake.
  std::vector<tz::test::Fault> everyTransfer;
  // The delay is used through the configuration; the address, the count and `lose` are used by the
  // observer in main.
  std::optional<LateAck> lateAck;
  int hangUpAt = 0;  // the block write (or read) of each transfer at which the line closes; 0: none
  tz::test::FrameKind hangUpOn = tz::test::FrameKind::Write;
};

// One switch: its name, the form of its value (none for a switch without one), what it does,
// and what takes the value; false when the value is malformed. The usage text is made from
// these, so it names every switch the program takes.
struct Switch {
  const char* name;
  // A null pointer also tells main not to take the next argument as a value.
  const char* value;
  // Line breaks in it are kept by Usage, which indents each line.
  const char* help;
  // Runs while the command line is read, so a switch given twice either overwrites its setting or,
  // for faults and pokes, adds another entry.
  std::function<bool(const std::string&, Setup&)> take;
};

// Makes a `take` function from a parser and a pointer to one of the fault lists in Setup. The list
// is chosen when the table is built, the Setup it belongs to only when the switch is met. A
// malformed value adds nothing to the list.
template <typename Parse>
auto Into(Parse parse, std::vector<tz::test::Fault> Setup::*list) {
  return [parse, list](const std::string& v, Setup& s) {
    const std::optional<tz::test::Fault> f = parse(v);
    if (f) (s.*list).push_back(*f);
    return f.has_value();
  };
}

const std::vector<Switch>& Switches() {
  using tz::test::FaultKind;
  // Built on the first call and then handed out by reference, so that every call gives the same
  // vector. main depends on this: it compares an iterator from one call with end() of another.
  static const std::vector<Switch> switches = {
      {"--model", "TEXT", "the model the identify answer gives (up to 7 characters; TZ741)",
       [](const std::string& v, Setup& s) { s.config.model = v; return v.size() <= 7; }},
      {"--version", "TEXT", "the data version it gives (up to 4 characters; V200)",
       [](const std::string& v, Setup& s) { s.config.version = v; return v.size() <= 4; }},
      {"--band", "N", "the band code it gives (0 to 18; 0)",
       [](const std::string& v, Setup& s) {
         const std::optional<unsigned long> n = Number(v, 10);
         if (n && *n <= 18) s.config.band = static_cast<std::uint8_t>(*n);
         return n && *n <= 18;
       }},
      {"--tag", "HHHH", "the handshake tag it answers with (four hex digits; 545A)",
       [](const std::string& v, Setup& s) {
         const std::optional<unsigned long> tag = Number(v, 16);
         // The high byte goes first: 545A is stored as 54 and 5A. The length test is needed
         // besides the number, since "5A" is a valid number but not four digits.
         if (tag && v.size() == 4) s.config.tag = {static_cast<std::uint8_t>(*tag >> 8), static_cast<std::uint8_t>(*tag)};
         return tag && v.size() == 4;
       }},
      {"--password", "TEXT", "the programming password it holds (up to 4 characters; none)",
       [](const std::string& v, Setup& s) { s.config.password = v; return v.size() <= 4; }},
      {"--poke", "ADDRESS:HEXBYTES", "puts the bytes into its memory at ADDRESS (hexadecimal) before it answers",
       [](const std::string& v, Setup& s) {
         const std::optional<Poke> p = ParsePoke(v, false);
         if (p) s.pokes.push_back(*p);
         return p.has_value();
       }},
      {"--fill", "ADDRESS:LENGTH:HEXBYTE", "fills LENGTH bytes (hexadecimal) from ADDRESS with HEXBYTE",
       [](const std::string& v, Setup& s) {
         const std::optional<Poke> p = ParsePoke(v, true);
         if (p) s.pokes.push_back(*p);
         return p.has_value();
       }},
      {"--answer-ms", "MS", "gives every answer MS milliseconds late: a healthy radio that is slow",
       [](const std::string& v, Setup& s) {
         const std::optional<unsigned long> ms = Number(v, 10);
         if (ms && *ms <= 600000) s.config.answerMs = static_cast<int>(*ms);
         return ms && *ms <= 600000;
       }},
      {"--split", "ADDRESS:AT:TIMES",
       "answers the first read of the block at ADDRESS in each of the next TIMES transfers in two\n"
       "fragments: the first AT bytes, the rest only once the program has sent its next frame (its\n"
       "resend), as a slow radio or a USB adapter that splits a frame does\n"
       "(--split 2FA0020:16:2 splits the password block's answer inside the password)",
       Into([](const std::string& v) { return ParseSplit(v, false); }, &Setup::oncePerTransfer)},
      {"--split-late", "ADDRESS:AT:WHEN:TIMES[:THEN]",
       "answers that read with its first AT bytes alone and sends the rest in the next transfer,\n"
       "just before the answer to its handshake, identify, or first block read or write (WHEN:\n"
       "handshake, identify, read, write), as a radio that fell silent in an answer and finished\n"
       "it later does (--split-late 2FA0020:12:identify:1)",
       Into([](const std::string& v) { return ParseSplit(v, true); }, &Setup::oncePerTransfer)},
      {"--late-ack", "ADDRESS:MS:COUNT[:refuse|lose]",
       "takes the first write of the block at ADDRESS but acknowledges it MS milliseconds later,\n"
       "and not before the program's next frame, and then refuses (15; refuse, the default) or\n"
       "never gets (lose) the next COUNT block writes, whichever blocks they carry: a radio slow\n"
       "to store a block and then not ready\n"
       "(--late-ack 800010:3200:3: the program reads the block back, finds it there, and stops at\n"
       "the refused block, naming it)",
       [](const std::string& v, Setup& s) {
         s.lateAck = ParseLateAck(v);
         // The configuration takes the delay here; the fault itself is armed later, by the
         // observer in main.
         if (s.lateAck) s.config.lateMs = s.lateAck->lateMs;
         return s.lateAck.has_value();
       }},
      {"--refuse", "ADDRESS:COUNT", "refuses (15) the first COUNT writes of the block at ADDRESS in each transfer",
       Into([](const std::string& v) { return ParseBlockFault(v, FaultKind::Refuse); }, &Setup::everyTransfer)},
      {"--refuse-end", "COUNT",
       "refuses (15) the first COUNT END frames of each transfer, and goes on programming (the\n"
       "program says the radio refused the end of the write, naming the first block it cannot\n"
       "confirm)",
       [](const std::string& v, Setup& s) {
         const std::optional<unsigned long> n = Number(v, 10);
         if (!n || *n < 1 || *n > 1000) return false;
         // The -1 leaves the address open, since this fault goes by the kind of frame alone.
         s.everyTransfer.push_back({FaultKind::Refuse, tz::test::FrameKind::End, -1, static_cast<int>(*n)});
         return true;
       }},
      {"--mask", "ADDRESS:BYTE:BITS",
       "keeps data byte BYTE (0 to F) of every write of the block at ADDRESS without the bits BITS\n"
       "(hexadecimal) and acknowledges it as usual: a radio with a cell it cannot set\n"
       "(--mask 800010:3:04 --late-ack 800010:1000:0: the program reads the block back, writes it\n"
       "again, reads each send back and stops at the block, saying the radio does not hold the data)",
       Into([](const std::string& v) { return ParseBlockFault(v, FaultKind::MaskedBit); }, &Setup::everyTransfer)},
      {"--stray-ack", "ADDRESS:MS:TIMES[:THEN]",
       "answers the first read of the block at ADDRESS in each of the next TIMES transfers, then\n"
       "sends a 06 nobody asked for, MS milliseconds after the program's next frame and just before\n"
       "its answer to it (--stray-ack 2FA0020:300:1 --refuse 800000:3: the program takes the stray\n"
       "byte, sees the refusal behind it, reads the block back and stops at it, saying the radio\n"
       "refused it)",
       Into([](const std::string& v) { return ParseBlockFault(v, FaultKind::StrayAck); }, &Setup::oncePerTransfer)},
      {"--trail", "WHICH:HEXBYTES",
       "sends HEXBYTES (one to eight bytes, such as 06, 15 or 0615) nobody asked for behind the\n"
       "answer to every block read (WHICH: reads), to the password block's read only (password),\n"
       "or to every read after the transfer's first block write, a read-back (read-backs): a radio\n"
       "or a cable that sends more than it was asked for (--trail reads:06: the program writes\n"
       "every block all the same)",
       Into([](const std::string& v) { return ParseAround(v, FaultKind::Trailing); }, &Setup::everyTransfer)},
      {"--lead", "WHICH:HEXBYTES[:PERCENT]",
       "sends HEXBYTES nobody asked for ahead of the answers --trail names, in one piece with them;\n"
       "with PERCENT (1 to 100) ahead of that share of them, spread evenly (--lead reads:06:10:\n"
       "ahead of every tenth read's answer; --lead read-backs:15 --trail read-backs:06 frames every\n"
       "read-back's answer with 15 before and 06 behind: the program writes every block all the\n"
       "same, or stops saying that the radio's answers carry bytes that were not asked for)",
       Into([](const std::string& v) { return ParseAround(v, FaultKind::Leading); }, &Setup::everyTransfer)},
      {"--hang-up", "N[:read]",
       "closes the line as the Nth block write (with :read, block read) of a transfer comes\n"
       "(resends counted), as a cable pulled out in the middle of a write or a read does, and\n"
       "answers nothing more (--hang-up 20: the program says that the radio may hold incomplete\n"
       "data, that the line failed at the 20th block, and which block the radio confirmed last;\n"
       "--hang-up 200:read: that the data in the program are unchanged, and at which block the\n"
       "line failed)",
       [](const std::string& v, Setup& s) {
         const std::size_t colon = v.find(':');
         // The text behind the number is either absent or exactly ":read"; "20:write" is refused,
         // as writes are what a bare number means.
         if (colon != std::string::npos && v.substr(colon) != ":read") return false;
         // Without a colon, substr up to npos is the whole value, so both forms go through this
         // line: "200:read" gives 200 and the read kind, "20" gives 20 and the write kind.
         const std::optional<unsigned long> n = Number(v.substr(0, colon), 10);
         if (!n || *n < 1 || *n > 1000000) return false;
         s.hangUpAt = static_cast<int>(*n);
         s.hangUpOn = colon == std::string::npos ? tz::test::FrameKind::Write : tz::test::FrameKind::Read;
         return true;
       }},
      {"--pieces", "N:MS",
       "sends every answer in N pieces (2 to 24), MS milliseconds apart (0 to 250), as a USB\n"
       "adapter that hands an answer over in packets does (--pieces 4:3: the program reads and\n"
       "writes as with whole answers)",
       [](const std::string& v, Setup& s) {
         const std::size_t colon = v.find(':');
         if (colon == std::string::npos) return false;
         const std::optional<unsigned long> n = Number(v.substr(0, colon), 10);
         const std::optional<unsigned long> ms = Number(v.substr(colon + 1), 10);
         // The upper limits also keep the casts to int below within range.
         if (!n || !ms || *n < 2 || *n > 24 || *ms > 250) return false;
         s.config.pieces = static_cast<int>(*n);
         s.config.pieceGapMs = static_cast<int>(*ms);
         return true;
       }},
      {"--verbose", nullptr, "prints every frame it takes", [](const std::string&, Setup& s) {
         s.verbose = true;
         return true;
       }},
      {"--help", nullptr, "prints this text", [](const std::string&, Setup&) { return true; }},
  };
  return switches;
}

std::string Usage() {
  std::string text =
      "usage: tz741-emulator [SWITCH]...\n"
      "A TZ741 radio on a pseudo-terminal: it prints the port's path, for the program's \"comPort\",\n"
      "answers until interrupted, and keeps what the program writes for the next read.\n"
      "Addresses are hexadecimal. The switches:\n";
  // Goes through the same table main searches, so a switch added there appears in the text without
  // a change here.
  for (const Switch& s : Switches()) {
    text += std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "") + "\n";
    std::string help = s.help;
    for (std::size_t from = 0; from < help.size();) {
      // find gives npos on the last line of a help text; taking the smaller of that and the size
      // turns it into the end of the text. `from` then becomes size + 1, which ends the loop.
      const std::size_t end = std::min(help.find('\n', from), help.size());
      text += "      " + help.substr(from, end - from) + "\n";
      from = end + 1;
    }
  }
  text +=
      "THEN (--stray-ack, --split-late) says how the answer after the stray byte or the rest comes:\n"
      "  together  in one piece with it (the default)\n"
      "  apart-MS  MS milliseconds after it\n"
      "  next      only once the program has sent its next frame, just before the answer to that\n"
      "(--stray-ack 2FA0020:500:1:next --refuse 800000:1: the second block takes the first one's\n"
      "refusal; the program reads it back before sending it again, then reads the first block back\n"
      "and writes it again)\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Setup setup;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto it = std::ranges::find_if(Switches(), [&](const Switch& s) { return a == s.name; });
    // Stops on an unknown switch, and on one that needs a value when no argument is left, before
    // anything reads behind the end of argv.
    if (it == Switches().end() || (it->value && i + 1 >= argc)) {
      std::cerr << Usage();
      return 2;
    }
    // Handled as it is met: the switches ahead of it have been taken already, and a malformed one
    // among them ends the program with 2 first.
    if (a == "--help") {
      std::cout << Usage();
      return 0;
    }
    // Steps over the value, so the loop does not look at it as a switch.
    const std::string value = it->value ? argv[++i] : "";
    if (!it->take(value, setup)) {
      // it->value is not null here, because the switches without a value return true from `take`.
      std::cerr << "tz741-emulator: " << a << " " << value << ": not " << it->value << "\n" << Usage();
      return 2;
    }
  }
  const bool verbose = setup.verbose;
  // Not const, unlike its neighbours: the observer counts down the transfers left in these
  // entries.
  std::vector<tz::test::Fault>& oncePerTransfer = setup.oncePerTransfer;
  const std::vector<tz::test::Fault>& everyTransfer = setup.everyTransfer;
  const std::optional<LateAck>& lateAck = setup.lateAck;

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits the signal mask of the one that creates it. With both signals blocked
  // everywhere, an interrupt stays pending until sigwait below collects it, instead of ending the
  // process before Stop is called.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the emulator's thread starts

  tz::test::RadioEmulator radio(setup.config);
  for (const Poke& p : setup.pokes) radio.Poke(p.address, p.bytes);
  // Each handshake starts a transfer: it arms the faults of every transfer, and the splits and
  // stray acknowledgements still due for its first read of the block, so that the resend gets
  // the whole answer. The rest of an answer held back by a late split stays held until its frame
  // of this transfer.
  // The late acknowledgement and its refusals are armed in every transfer until one writes
  // the block.
  bool lateAckDue = lateAck.has_value();
  // The line closes at the block write or read of a transfer --hang-up names.
  const int hangUpAt = setup.hangUpAt;
  const tz::test::FrameKind hangUpOn = setup.hangUpOn;
  // Counts the block frames of the kind --hang-up names within the current transfer.
  int blockFrames = 0;
  // Most of the state is captured by reference, and lateAckDue and blockFrames are declared after
  // `radio`, so they go out of scope before it. Stop must therefore come before main returns.
  radio.SetObserver([&radio, &oncePerTransfer, &everyTransfer, &lateAck, &lateAckDue, hangUpAt, hangUpOn, &blockFrames,
                     verbose](const tz::test::SeenFrame& f) {
    using tz::test::FaultKind;
    using tz::test::FrameKind;
    // A handshake starts the count afresh, so N is counted within one transfer.
    if (f.kind == FrameKind::Program) blockFrames = 0;
    // The test for hangUpAt comes before the increment, so nothing is counted without --hang-up.
    // Equality makes it fire once in a transfer: with 20 it is the 20th such frame, and a block
    // sent again counts again.
    if (f.kind == hangUpOn && hangUpAt > 0 && ++blockFrames == hangUpAt) {
      radio.Inject({FaultKind::HangUp, hangUpOn, f.address, 1});
      std::fprintf(stderr, "tz741-emulator: the line closes at block %s %d (block %08X)\n",
                   hangUpOn == FrameKind::Read ? "read" : "write", hangUpAt, f.address);
    }
    if (f.kind == FrameKind::Program) {
      // Must come before the injections below: it removes what the last transfer left unused,
      // which would otherwise add up with the faults armed now.
      radio.ClearFaults();
      for (const tz::test::Fault& fault : everyTransfer) radio.Inject(fault);
      for (tz::test::Fault& split : oncePerTransfer) {
        // `times` in this list is the number of transfers still to come. An entry with 2 is armed
        // at two handshakes and then passed over.
        if (split.times <= 0) continue;
        --split.times;
        tz::test::Fault once = split;
        // The copy fires once within this transfer, while the original keeps the count for later
        // ones.
        once.times = 1;
        radio.Inject(once);
      }
      if (lateAckDue) radio.Inject({FaultKind::LateBytes, FrameKind::Write, lateAck->address, 1});
    }
    // The refusals start with the frames after the late one.
    if (lateAckDue && f.kind == FrameKind::Write && f.address == lateAck->address) {
      // From here on no handshake arms the late acknowledgement again. A transfer that ends
      // without writing the block leaves this true, and the next one tries again.
      lateAckDue = false;
      // The -1 lets the refusals or losses fall on whichever blocks are written next. They are
      // armed only now so that they do not use up their count on writes ahead of the late one.
      if (lateAck->refusals > 0)
        radio.Inject({lateAck->lose ? FaultKind::Silence : FaultKind::Refuse, FrameKind::Write, -1, lateAck->refusals});
    }
    if (verbose) {
      // Goes to stderr, which keeps stdout for the port path alone.
      std::fprintf(stderr, "%s", KindName(f.kind));
      // The handshake, identify, END and the APRS start are printed without an address.
      if (f.kind == tz::test::FrameKind::Read || f.kind == tz::test::FrameKind::Write ||
          f.kind == tz::test::FrameKind::AprsCount || f.kind == tz::test::FrameKind::AprsEntry ||
          f.kind == tz::test::FrameKind::AprsPiece)
        std::fprintf(stderr, " %08X", f.address);
      if (f.kind == tz::test::FrameKind::AprsPiece) std::fprintf(stderr, " +%u", f.offset);
      std::fprintf(stderr, "\n");
    }
  });
  // Start comes after the pokes and the observer are in place, so the first frame already meets
  // both. endl flushes, so a script reading through a pipe gets the path at once.
  std::cout << radio.Start() << std::endl;
  int sig = 0;
  // Holds the main thread here until SIGINT or SIGTERM comes; the frames are answered on the
  // emulator's own thread meanwhile.
  sigwait(&signals, &sig);
  radio.Stop();
  return 0;
}
