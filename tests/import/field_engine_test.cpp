// The field-stream engine on a small layout of its own: the gate forms, dependent fields,
// counted texts, member lists and packed blocks, and the cursor's checks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/field_engine.h"
#include "import/related_sections.h"
#include "tests/files/file_test_support.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

struct Toy {
  int a = 0, b = 0, c = 0, d = 0;
  std::array<int, 3> members{};
  int count = 0;
  CpText text;
  std::size_t block = 0;
  int member = 0;
};
using S = Step<Toy>;

constexpr S kMember[] = {FieldStep<Toy>(kByte, +[](Toy& t, const FieldValue& v) { t.members[t.member] = int(v.i); })};
constexpr S kDependent[] = {FieldStep<Toy>(kInt16, +[](Toy& t, const FieldValue& v) { t.d = int(v.i); })};
constexpr S kLayout[] = {
    FieldStep<Toy>(kByte, +[](Toy& t, const FieldValue& v) { t.a = int(v.i); }).Gated(Since(5), +[](Toy& t) { t.a = -1; }),
    FieldStep<Toy>(kByte, +[](Toy& t, const FieldValue& v) { t.b = int(v.i); }).Gated(From(5), +[](Toy& t) { t.b = -1; }),
    FieldStep<Toy>(kByte, +[](Toy& t, const FieldValue& v) { t.c = int(v.i); }).Gated(Until(4)),
    FieldStep<Toy>(kByte, +[](Toy&, const FieldValue&) {}).Then(kDependent),
    FieldStep<Toy>(kByte, +[](Toy&, const FieldValue&) {}),
    FieldStep<Toy>(kCounted, +[](Toy& t, const FieldValue& v) { t.text = v.s; }),
    MembersStep<Toy>(kByte, +[](const Toy&) { return 3; }, +[](Toy& t, const FieldValue& v) { t.count = int(v.i); },
                     +[](Toy& t, int j) { t.member = j; }, kMember),
    PackedStep<Toy>(nullptr, +[](Toy& t, std::span<const std::uint8_t> b) { t.block = b.size(); }),
};

Toy Walk(std::vector<std::uint8_t> bytes, int version) {
  Toy t;
  StreamCursor in(bytes, version);
  RunSteps<Toy>(t, in, kLayout);
  EXPECT_TRUE(in.AtEnd());
  return t;
}

TEST(FieldEngine, GatesDependentFieldsMembersAndBlocks) {
  // Version 5: a (v > 5) is not read, b (v >= 5) is, c (v <= 4) is not.
  Toy t = Walk({7, 1, 0x34, 0x12, 2, 'h', 'i', 2, 8, 9, 2, 0, 0, 0xAA, 0xBB}, 5);
  EXPECT_EQ(t.a, -1);
  EXPECT_EQ(t.b, 7);
  EXPECT_EQ(t.c, 0);
  EXPECT_EQ(t.d, 0x1234);
  EXPECT_EQ(t.text, "hi"_cp);
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.members, (std::array<int, 3>{8, 9, 0}));
  EXPECT_EQ(t.block, 2u);
  // Version 4: a and b default, c read; a zero takes its one byte without the dependent field.
  t = Walk({3, 0, 1, 'x', 0, 0, 0, 0}, 4);
  EXPECT_EQ(t.a, -1);
  EXPECT_EQ(t.b, -1);
  EXPECT_EQ(t.c, 3);
  EXPECT_EQ(t.d, 0);
  EXPECT_EQ(t.text, "x"_cp);
}

TEST(FieldEngine, FailuresAreStreamErrors) {
  const auto fails = [](std::vector<std::uint8_t> bytes) {
    Toy t;
    StreamCursor in(bytes, 6);
    EXPECT_THROW(RunSteps<Toy>(t, in, kLayout), StreamError);
  };
  fails({1, 1, 1, 0x00, 0x80, 0, 0, 0, 0, 0});           // an int16 with a second byte of 128
  fails({1, 1, 0, 0, 0, 4, 1, 2, 3, 4, 0, 0, 0});        // four members for three places
  fails({1, 1, 0, 0, 0, 0, 5, 0, 0, 1, 2});               // a block longer than the stream
  fails({1, 1, 0, 2, 'a'});                               // a counted text that runs out
  const std::vector<std::uint8_t> ones = {0xFF, 0xFF, 0xFF, 0xFF};
  StreamCursor in(ones, 0);
  EXPECT_EQ(in.Unsigned(4), -1);  // four bytes are a signed 32-bit value
  EXPECT_THROW(in.Byte(), StreamError);
}

// A two-byte setting is read whole, whatever its second byte, and stored in its field's own
// width; a position, count or reference (int16) with a second byte of 128 or more still fails
// the file, since what follows it cannot be placed.
TEST(FieldEngine, ASettingsWordIsReadWholeWhereAPositionsWordFails) {
  struct Words {
    std::int16_t narrow = 0;
    std::uint16_t wide = 0;
    std::int32_t whole = 0;
  };
  using W = Step<Words>;
  static constexpr W kWords[] = {
      FieldStep<Words>(kWord, +[](Words& w, const FieldValue& v) { Put(w.narrow, v); }),
      FieldStep<Words>(kWord, +[](Words& w, const FieldValue& v) { Put(w.wide, v); }),
      FieldStep<Words>(kWord, +[](Words& w, const FieldValue& v) { Put(w.whole, v); }),
  };
  const struct {
    std::uint8_t low, high;
    std::int16_t narrow;
    std::uint16_t wide;
    std::int32_t whole;
  } cases[] = {
      {0xFF, 0xFF, -1, 0xFFFF, 0xFFFF},
      {0x00, 0x80, INT16_MIN, 0x8000, 0x8000},
      {0x34, 0x12, 0x1234, 0x1234, 0x1234},
      {0x00, 0x00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.high) << " " << int(c.low));
    const std::vector<std::uint8_t> bytes = {c.low, c.high, c.low, c.high, c.low, c.high};
    Words w;
    StreamCursor in(bytes, 0);
    RunSteps<Words>(w, in, kWords);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(w.narrow, c.narrow);
    EXPECT_EQ(w.wide, c.wide);
    EXPECT_EQ(w.whole, c.whole);
    StreamCursor position(bytes, 0);
    if (c.high >= 0x80) EXPECT_THROW(ReadField(position, kInt16, {}), StreamError);
    else EXPECT_EQ(ReadField(position, kInt16, {}).i, c.whole);
  }
}

TEST(FieldEngine, TextsAndTags) {
  const std::vector<std::uint8_t> bytes = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'};
  StreamCursor in(bytes);
  EXPECT_EQ(in.Text(4), "ab"_cp);
  EXPECT_EQ(in.Pos(), 4u);
  EXPECT_EQ(in.Bounded(3), "def"_cp);  // no 0 within three bytes: three bytes, no terminator
  EXPECT_EQ(in.Pos(), 7u);
  EXPECT_EQ(TagVersion("V1244"), 1244);
  EXPECT_EQ(TagVersion("V12a4"), -1);
  EXPECT_EQ(TagVersion("X1244"), -1);
}


// A related body the tables cannot read is the file's fault and is told as such; anything
// else thrown while reading is a fault of the program and reaches the caller untold.
struct Box {};
struct BoxCtx {
  Box& f;
  const StreamLayout& layout;
  int version = 0;
};
constexpr Step<BoxCtx> kPastTheEnd[] = {CallStep<BoxCtx>(+[](BoxCtx&, StreamCursor& in) { in.Block(5); })};
constexpr Step<BoxCtx> kOutOfItsTable[] = {CallStep<BoxCtx>(+[](BoxCtx&, StreamCursor&) {
  throw StreamError("position outside its table");
})};
constexpr Step<BoxCtx> kBadIndex[] = {CallStep<BoxCtx>(+[](BoxCtx&, StreamCursor&) {
  throw SubscriptError("Subscript out of range");  // as a group number past a record's groups
})};
constexpr Step<BoxCtx> kBadNode[] = {CallStep<BoxCtx>(+[](BoxCtx&, StreamCursor&) {
  throw std::out_of_range("no such node");
})};

TEST(RelatedBody, AnUnreadableFileIsToldAndAFaultOfTheProgramGoesOn) {
  Box box;
  const StreamLayout layout{};
  const std::vector<std::uint8_t> body{1, 2};
  for (std::span<const Step<BoxCtx>> steps : {std::span<const Step<BoxCtx>>(kPastTheEnd), std::span<const Step<BoxCtx>>(kOutOfItsTable)}) {
    test::TestPrompt().Reset();
    EXPECT_FALSE(ReadRelatedBody<BoxCtx>(box, layout, steps, body, "V1244"));
    // Where the reading stopped: the body's first byte, after a container's tag and length.
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{std::string(kStreamReadError) + "\nFile data, byte 9"});
  }
  test::TestPrompt().Reset();
  EXPECT_THROW((void)ReadRelatedBody<BoxCtx>(box, layout, kBadIndex, body, "V1244"), SubscriptError);
  EXPECT_THROW((void)ReadRelatedBody<BoxCtx>(box, layout, kBadNode, body, "V1244"), std::out_of_range);
  EXPECT_TRUE(test::ShownTexts().empty());
}

}  // namespace
}  // namespace tz
