// Frames, recognisers and the identity and password checks, without a port.
#include <gtest/gtest.h>

#include "core/comm_data.h"
#include "core/model_identity.h"
#include "link/block_check.h"
#include "link/pass_plan.h"
#include "link/product_info.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "tests/link/link_fixture.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BlockAnswer(std::uint32_t address, std::uint8_t length = 0x10) {
  Bytes a(24, 0);
  a[0] = 0x57;
  a[1] = static_cast<std::uint8_t>(address >> 24);
  a[2] = static_cast<std::uint8_t>(address >> 16);
  a[3] = static_cast<std::uint8_t>(address >> 8);
  a[4] = static_cast<std::uint8_t>(address);
  a[5] = length;
  for (int i = 0; i < 16; ++i) a[6 + i] = static_cast<std::uint8_t>(0xA0 + i);
  unsigned sum = 0;
  for (int i = 1; i <= 21; ++i) sum += a[i];
  a[22] = static_cast<std::uint8_t>(sum);
  a[23] = 0x06;
  return a;
}

TEST(Protocol, ChecksumIsTheSumOfBytesOneToTwentyOne) {
  Bytes frame(24, 0);
  frame[1] = 0xFF;
  frame[21] = 0x01;  // 256
  EXPECT_EQ(SumBytes(frame, 1, 0), 0x00);
  frame[22] = 0x00;
  EXPECT_TRUE(CheckSumByte(frame, 1, 21, 22));
  EXPECT_TRUE(CheckSumByte(frame, 1, 0, 0));
  frame[5] = 0x10;
  EXPECT_EQ(SumBytes(frame, 1, 0), 0x10);
  // The checksum byte and the closing byte are not summed.
  frame[22] = 0x77;
  frame[23] = 0x06;
  EXPECT_EQ(SumBytes(frame, 1, 0), 0x10);
}

TEST(Protocol, BlockFrameCarriesTheImagesBytes) {
  ClearCommData();
  for (int i = 0; i < 16; ++i) CommData().Set(0x02500010 + i, static_cast<std::uint8_t>(0xA0 + i));
  const BlockFrame f = BuildBlockFrame(0x02500010);
  EXPECT_EQ(Bytes(f.begin(), f.end()), BlockAnswer(0x02500010));
  EXPECT_EQ(BlockReadFrame(0x02500010), (Bytes{0x52, 0x02, 0x50, 0x00, 0x10, 0x10}));
  ClearCommData();
}

TEST(Protocol, ReadBlockAnswerMustBeTheBlockJustRequested) {
  Pass().CurBlockAddr = 0x02FA0020;
  EXPECT_TRUE(IsReadBlockAnswer(BlockAnswer(0x02FA0020)));
  EXPECT_FALSE(IsReadBlockAnswer(BlockAnswer(0x02FA0030)));
  EXPECT_FALSE(IsReadBlockAnswer(BlockAnswer(0x02FA0020, 0x0F)));
  Bytes bad = BlockAnswer(0x02FA0020);
  ++bad[22];
  EXPECT_FALSE(IsReadBlockAnswer(bad));
  bad = BlockAnswer(0x02FA0020);
  bad[23] = 0x15;
  EXPECT_FALSE(IsReadBlockAnswer(bad));
  bad = BlockAnswer(0x02FA0020);
  bad.push_back(0x06);
  EXPECT_FALSE(IsReadBlockAnswer(bad));
  bad.resize(23);
  EXPECT_FALSE(IsReadBlockAnswer(bad));
}

TEST(Protocol, StoredBlockLandsAtItsAddressAndNotPastTheImage) {
  ClearCommData();
  StoreReadBlock(BlockAnswer(0x0A1BFFF8));  // half of it lies past the image
  EXPECT_EQ(CommData().Get(0x0A1BFFF8), 0xA0);
  EXPECT_EQ(CommData().Get(0x0A1BFFFF), 0xA7);
  ClearCommData();
}

TEST(Protocol, IdentifyAnswerIsHeldAsTheRadiosIdentity) {
  Transfer() = TransferState{};
  ResetModelIdentity();
  const Bytes answer = {0x49, 'T', 'Z', '7', '4', '1', 0xFF, 0xFF, 5, 'V', '2', '0', '0', 0x12, 0x34, 0x06};
  ASSERT_TRUE(ParseIdentifyAnswer(answer));
  EXPECT_EQ(Transfer().RadioModelName, "TZ741");
  EXPECT_EQ(Transfer().RadioModelVersion, "V200");
  EXPECT_EQ(Transfer().RadioBandCode, 5);
  EXPECT_EQ(Transfer().RadioBandText, GetBandText(5));
  EXPECT_EQ(Model().ModelBandCode, 0);  // the data keep theirs

  // A 00 or FF inside the version is skipped; inside the model it ends the text.
  const Bytes odd = {0x49, 'T', 'Z', 0x00, '4', '1', 0xFF, 0xFF, 0, 'V', 0xFF, '2', '0', 0, 0, 0x06};
  ASSERT_TRUE(ParseIdentifyAnswer(odd));
  EXPECT_EQ(Transfer().RadioModelName, "TZ");
  EXPECT_EQ(Transfer().RadioModelVersion, "V20");

  // The model takes all seven bytes before the band.
  const Bytes seven = {0x49, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 3, 'V', '1', '0', '2', 0, 0, 0x06};
  ASSERT_TRUE(ParseIdentifyAnswer(seven));
  EXPECT_EQ(Transfer().RadioModelName, "ABCDEFG");
  EXPECT_EQ(Transfer().RadioBandCode, 3);

  Bytes wrong = answer;
  wrong[15] = 0x00;
  EXPECT_FALSE(ParseIdentifyAnswer(wrong));
  EXPECT_FALSE(ParseIdentifyAnswer(Bytes(answer.begin(), answer.end() - 1)));
}

TEST(Protocol, HandshakeAndAcknowledgeAnswers) {
  Frames().ProgramTag = kDefaultProgramTag;
  EXPECT_TRUE(IsProgramAnswer(Bytes{0x54, 0x5A, 0x06}));
  EXPECT_FALSE(IsProgramAnswer(Bytes{0x54, 0x5B, 0x06}));
  EXPECT_FALSE(IsProgramAnswer(Bytes{0x54, 0x5A, 0x06, 0x06}));
  EXPECT_FALSE(IsProgramAnswer(Bytes{0x54, 0x5A, 0x15}));
  EXPECT_TRUE(IsAckReply(Bytes{0x06}));
  EXPECT_FALSE(IsAckReply(Bytes{0x06, 0x06}));
}

// The whole answer a frame awaits, as the traffic log checks it before it shows received
// bytes: the same checks as the transfer's recognisers, from the frame that was sent.
TEST(Protocol, WholeAwaitedAnswer) {
  Frames().ProgramTag = kDefaultProgramTag;
  const Bytes read = BlockReadFrame(0x02FA0020);
  const Bytes block = BlockAnswer(0x02FA0020);
  const auto changed = [&](std::size_t at, std::uint8_t value) {
    Bytes b = block;
    b[at] = value;
    return b;
  };
  // The identify answer of the radio this program serves, and copies with one byte changed.
  const Bytes identify = {0x49, 0x54, 0x5A, 0x37, 0x34, 0x31, 0xFF, 0xFF,
                          0x00, 0x56, 0x32, 0x30, 0x30, 0x00, 0x00, 0x06};
  const auto identifyWith = [&](std::size_t at, std::uint8_t value) {
    Bytes b = identify;
    b[at] = value;
    return b;
  };
  // A late tail whose data bytes held the block's head: it starts like the answer.
  const Bytes tailLikeHead = {0x57, 0x02, 0xFA, 0x00, 0x20, 0x10, 0xC0, 0xC1, 0x9C, 0x06};
  struct Case {
    const char* what;
    Bytes sent;
    Bytes gathered;
    bool whole;
  };
  const Case cases[] = {
      {"the block answer", read, block, true},
      {"another block's answer", read, BlockAnswer(0x02FA0030), false},
      {"a length byte of 15", read, BlockAnswer(0x02FA0020, 0x0F), false},
      {"a checksum off by one", read, changed(22, static_cast<std::uint8_t>(block[22] + 1)), false},
      {"a data byte changed", read, changed(6, 0xA1), false},
      {"a last byte of 15", read, changed(23, 0x15), false},
      {"a first byte of 56", read, changed(0, 0x56), false},
      {"one byte short", read, Bytes(block.begin(), block.end() - 1), false},
      {"the head alone", read, Bytes(block.begin(), block.begin() + 6), false},
      {"a late tail that starts like the answer", read, tailLikeHead, false},
      {"one byte more", read, [&] { Bytes b = block; b.push_back(0x06); return b; }(), false},
      {"the handshake answer", {'P', 'R', 'O', 'G', 'R', 'A', 'M'}, {0x54, 0x5A, 0x06}, true},
      {"a handshake answer of another tag", {'P', 'R', 'O', 'G', 'R', 'A', 'M'}, {0x54, 0x5B, 0x06}, false},
      {"the handshake answer and a byte", {'P', 'R', 'O', 'G', 'R', 'A', 'M'}, {0x54, 0x5A, 0x06, 0x06}, false},
      {"the acknowledgement of the end", {'E', 'N', 'D'}, {0x06}, true},
      {"the acknowledgement of a write", block, {0x06}, true},
      {"a refusal of a write", block, {0x15}, true},
      {"a refusal of the end", {'E', 'N', 'D'}, {0x15}, false},
      {"another byte for a write", block, {0x0B}, false},
      {"two acknowledgements", {'E', 'N', 'D'}, {0x06, 0x06}, false},
      {"nothing", {'E', 'N', 'D'}, {}, false},
      {"the identify answer", {0x02}, identify, true},
      {"an identify answer of a seven-letter model and another band", {0x02},
       {0x49, 'G', '6', '0', '6', 'H', 'T', 'X', 18, 'V', 0xFF, '1', '0', 0xAB, 0xCD, 0x06}, true},
      {"a band code past 18", {0x02}, identifyWith(8, 19), false},
      {"a model text going on after its filler", {0x02}, identifyWith(7, 'X'), false},
      {"a model byte that is no character", {0x02}, identifyWith(2, 0x06), false},
      {"a version byte that is no character", {0x02}, identifyWith(10, 0x15), false},
      {"a last byte of 15", {0x02}, identifyWith(15, 0x15), false},
      {"another first byte", {0x02}, identifyWith(0, 0x57), false},
      {"one byte short", {0x02}, Bytes(identify.begin(), identify.end() - 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<AwaitedAnswer> awaited = AnswerAwaited(c.sent);
    ASSERT_TRUE(awaited);
    EXPECT_EQ(IsWholeAnswer(c.gathered, *awaited), c.whole);
  }
  EXPECT_FALSE(AnswerAwaited(Bytes{'k', 'a', 'p', 'r', 's'}));  // the APRS read's frames are not this protocol's
}

// A block read back where late answers of earlier frames may still come: the bytes before the
// answer that names the block are dropped and logged hidden, the answer is taken once whole and
// shows. Bytes dropped on a line in step, where no answer was owed, are a second answer to some
// frame: the block taken by an acknowledgement alone is to be read back. Bytes behind the answer
// are passed over, logged hidden: behind the answer of a read that puts the line in step nothing is
// owed, so they only say that bytes nobody asked for came; behind the answer of a read whose block
// an earlier, unanswered read names, which may be that read's late answer, they may be this read's
// own, and are a second answer.
TEST(Protocol, ReadBackAnswerIsFoundBehindLateBytes) {
  const std::uint32_t block = 0x00800010;
  const Bytes answer = BlockAnswer(block);
  const Bytes other = BlockAnswer(block + 16);
  Bytes badSum = answer;
  ++badSum[22];
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const auto cut = [](const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
  };
  const std::string shown = "PC Rx:57 00 80 00 10 10 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF 18 06 ";
  const auto hidden = [](std::size_t n) { return "PC Rx:" + test::HiddenBytes(n); };
  struct Case {
    const char* what;
    std::vector<Bytes> reads;  // what each read brings
    bool found;                // after the last read
    std::vector<std::string> lines;
    bool dropped = true;  // bytes before the answer
    bool after = false;   // bytes after it
    bool owed = false;    // an earlier read of the block went unanswered
  };
  const Case cases[] = {
      {"the answer alone", {answer}, true, {shown}, false},
      {"a late acknowledgement before it", {join({{0x06}, answer})}, true, {hidden(1), shown}},
      {"acknowledgements and a refusal, then the answer in two reads",
       {join({{0x06, 0x15, 0x06}, cut(answer, 0, 10)}), cut(answer, 10, 24)},
       true,
       {hidden(3), hidden(10), shown}},
      {"the late answer of another block before it", {other, answer}, true, {hidden(24), shown}},
      {"a copy with a wrong checksum before it", {badSum, answer}, true, {hidden(24), shown}},
      {"the answer but its last byte", {cut(answer, 0, 23)}, false, {hidden(23)}, false},
      {"the answer and a byte after it", {join({answer, {0x06}})}, true, {shown, hidden(1)}, false, true},
      {"a refusal before the answer and an acknowledgement after it, the last byte and it in a read of their own",
       {join({{0x15}, cut(answer, 0, 23)}), join({cut(answer, 23, 24), {0x06}})},
       true,
       {hidden(1), hidden(23), shown, hidden(1)},
       true,
       true},
      {"the answer and a byte after it, an earlier read of the block owed",
       {join({answer, {0x06}})},
       true,
       {shown, hidden(1)},
       false,
       true,
       true},
      {"bytes that cannot start it", {{0x06, 0x57, 0x00, 0x81}}, false, {hidden(4)}},
  };
  // Each case on a line in step, and on one out of step, where late answers may still come.
  for (const Case& c : cases) {
    for (const bool inStep : {true, false}) {
      if (c.owed && inStep) continue;  // an owed read leaves the line out of step
      SCOPED_TRACE(std::string(c.what) + (inStep ? ", line in step" : ", line out of step"));
      Frames() = FrameState{};
      Frames().LineInStep = inStep;
      if (c.owed) Frames().OwedReads.push_back(static_cast<std::int32_t>(block));
      Frames().AckedAlone.Add(0x00800000);
      ClearLog();
      TrafficLog().LogEnabled = true;
      PrepareSend(BlockReadFrame(block), 24, false);
      std::optional<Bytes> taken;
      for (const Bytes& r : c.reads) {
        ASSERT_FALSE(taken) << "taken before the last read";
        Port().RxChunk = r;
        taken = SeekBlockAnswer(static_cast<std::int32_t>(r.size()));
        // The next read asks for the rest of the answer alone: it returns once the answer is whole.
        if (!taken) EXPECT_EQ(Port().ExpectedCount, 24 - Frames().ReceivedCount);
      }
      TrafficLog().LogEnabled = false;
      EXPECT_EQ(taken.has_value(), c.found);
      if (taken) EXPECT_EQ(*taken, answer);
      EXPECT_EQ(TrafficLog().LogLines, c.lines);
      const bool second = (inStep && c.dropped) || (c.after && c.owed);
      EXPECT_EQ(Frames().Recheck.Empty(), !second);
      EXPECT_EQ(Frames().AckedAlone.Empty(), second);
      // Bytes nobody asked for came: those a second answer brought, and those passed over.
      EXPECT_EQ(Frames().RoundsMetExtraBytes, second || c.after);
    }
  }
  ClearLog();
  Frames() = FrameState{};
}

// A read whose answer went missing is owed: the next read of its block could take the late one,
// so only the answer to a read of a block no owed read names puts the line in step again. Then
// every answer before it has come, each to its own frame: the blocks acknowledged before it are
// written, whatever comes later.
TEST(Protocol, OnlyAReadNoOwedReadNamesPutsTheLineInStep) {
  Frames() = FrameState{};
  const Bytes first = BlockReadFrame(0x00800010);
  const Bytes second = BlockReadFrame(0x00800020);
  Frames().AckedAlone.Add(0x00800030);
  PrepareSend(first, 24, false);
  NoteAnswerMissing();
  EXPECT_FALSE(Frames().LineInStep);
  PrepareSend(first, 24, true);  // its resend, answered
  NoteReadAnswered();
  EXPECT_FALSE(Frames().LineInStep);
  EXPECT_FALSE(Frames().AckedAlone.Empty());
  PrepareSend(second, 24, false);
  NoteReadAnswered();
  EXPECT_TRUE(Frames().LineInStep);
  EXPECT_TRUE(Frames().OwedReads.empty());
  EXPECT_TRUE(Frames().AckedAlone.Empty());
  // An acknowledgement that went missing owes no read, but puts the line out of step too.
  PrepareSend({'E', 'N', 'D'}, 1, false);
  NoteAnswerMissing();
  EXPECT_FALSE(Frames().LineInStep);
  EXPECT_TRUE(Frames().OwedReads.empty());
  PrepareSend(first, 24, false);
  NoteReadAnswered();
  EXPECT_TRUE(Frames().LineInStep);

  // The block a check reads first when its own is owed: one beside it that no owed read names,
  // inside the radio's memory, never the password block.
  const std::vector<std::int32_t> owed = {0x00800010, 0x00800020};
  EXPECT_EQ(StepBlock(0x00800010, owed), 0x00800000);
  EXPECT_EQ(StepBlock(0x00800020, owed), 0x00800030);
  EXPECT_EQ(StepBlock(0, std::vector<std::int32_t>{0}), 0x10);
  EXPECT_EQ(StepBlock(0x0A1BFFF0, std::vector<std::int32_t>{0x0A1BFFF0}), 0x0A1BFFE0);
  EXPECT_EQ(StepBlock(kPasswordBlock - 16, std::vector<std::int32_t>{kPasswordBlock - 16}), kPasswordBlock - 32);
  Frames() = FrameState{};
}

TEST(Protocol, RadioPasswordCheck) {
  struct Case {
    std::array<std::uint8_t, 4> field;
    const char* typed;
    bool ok;
  };
  const Case cases[] = {
      {{0xFF, 'A', 'B', 'C'}, "zz", true},   // first byte FF: no password
      {{0x00, 'A', 'B', 'C'}, "zz", true},
      {{'1', '2', 0x00, '9'}, "12", true},   // ends at the first 00; what follows is ignored
      {{'1', '2', ' ', ' '}, "12 ", true},   // trailing blanks never make a difference
      {{'a', 'b', 'c', 'd'}, "ABCD", false}, // letters are compared case-sensitively
      {{'a', 'b', 'c', 'd'}, "abcd", true},
      {{'a', 'b', 0xFF, 0xFF}, "", false},
  };
  for (const Case& c : cases) {
    Bytes answer = BlockAnswer(0x02FA0020);
    std::copy(c.field.begin(), c.field.end(), answer.begin() + 14);
    Transfer().PasswordTyped = RTrimNull(CpBytes(c.typed));
    EXPECT_EQ(CheckRadioPassword(answer), c.ok) << c.typed;
  }
  Transfer() = TransferState{};
}

TEST(Protocol, IdentityCheckMessages) {
  test::LangFixture lang(test::TransferLanguageFile());
  struct Case {
    const char* model;
    const char* version;
    std::int16_t band;
    std::int32_t mode;
    bool ok;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"TZ741", "V200", 7, kCommRead, true, {}},  // a read takes any band
      {"TZ741", "V200", 0, kCommWrite, true, {}},
      {"tz741", "V200", 0, kCommRead, false, {"T99107"}},
      {"TZ741", "v200", 0, kCommRead, false, {"T99110"}},
      {"TZ741", "V200", 7, kCommWrite, false, {"T99111"}},
      {"X", "V1", 7, kCommWrite, false, {"T99107", "T99111"}},
  };
  ResetModelIdentity();
  for (const Case& c : cases) {
    test::TestPrompt().Reset();
    Transfer().RadioModelName = c.model;
    Transfer().RadioModelVersion = c.version;
    Transfer().RadioBandCode = c.band;
    Transfer().CommMode = c.mode;
    EXPECT_EQ(CheckModelVersion(), c.ok) << c.model << c.version << c.band;
    std::vector<std::string> shown;
    for (const auto& s : test::TestPrompt().shown) shown.push_back(s.text);
    EXPECT_EQ(shown, c.shown);
  }
  Transfer() = TransferState{};
  test::TestPrompt().Reset();
}

TEST(Protocol, ProductInfoStartsFromToday) {
  InitProductInfo();
  const ProductInfoRecord& p = ProductInfo();
  const std::string serial(p.SerialNumber.View().Bytes());
  ASSERT_EQ(serial.size(), 16u);
  EXPECT_EQ(serial.substr(8), "00000001");
  EXPECT_EQ(p.ManufactureCode.Text().Bytes().substr(2), "-1-E-1");
  EXPECT_EQ(p.ManufactureCode.View().Bytes().substr(0, 2), serial.substr(4, 2));
  EXPECT_EQ(p.ModelText, "TZ741");
  EXPECT_EQ(p.RepairReason.Raw().Bytes()[0], '\0');
  EXPECT_EQ(p.RepairReason.Raw().Bytes()[1], ' ');
  EXPECT_FALSE(p.ProductionDate.Text().empty());
}

}  // namespace
}  // namespace tz
