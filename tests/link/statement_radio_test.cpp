// Every stated field through a real transfer with the radio emulator: written at each end of
// its statement, it is what the radio then holds and reads back as itself; whatever the radio
// holds in the field's bits reads as the nearest value inside, listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "core/extended_flags.h"
#include "core/field_refs.h"
#include "platform/codepage.h"
#include "core/field_values.h"
#include "core/value_place.h"
#include "tests/codec/codec_fixture.h"
#include "tests/common/ref_walk.h"
#include "tests/common/statement_walk.h"
#include "tests/files/codeplug_compare.h"
#include "tests/link/link_fixture.h"

namespace tz {
namespace {

using test::StatedPlace;

// The transfer's codec calls go to the program's codecs, as the shell wires them.
class ProgramCodec : public TransferCodec {
 public:
  bool EncodeAll(const DataKindFlags& kinds) override { return tz::EncodeAll(kinds); }
  bool DecodeAll(const DataKindFlags& kinds) override { return tz::DecodeAll(kinds); }
  bool IndexBlocksInRange(const DataKindFlags& kinds) override { return kinds[0] < 1 || DigitContactHeadInRange(); }
};

class StatementThroughTheRadio : public test::LinkTest {
 protected:
  void SetUp() override {
        LinkTest::SetUp();
    Hooks().codec = &programCodec_;
    // With the GPS feature the fixed-position switch goes to the radio as the data hold it.
    ExtendedFlags()[static_cast<std::size_t>(Feature::Gps)] = 1;
    ASSERT_TRUE(InitAllData());
    test::MakeSweepBase(Live());
    base_ = std::make_unique<Codeplug>(Live());
    Transfer().DataKinds = {1, 1};
  }

  // The sweep's codeplug with every stated whole-number field at its least or most value.
  std::unique_ptr<Codeplug> AtEnds(bool most) const {
    auto cp = std::make_unique<Codeplug>(*base_);
    for (const StatedPlace& p : places_)
      if (p.Whole()) test::SetWhole(p, *cp, most ? p.Row->Values.Most() : p.Row->Values.Least());
    return cp;
  }

  ProgramCodec programCodec_;
  std::unique_ptr<Codeplug> base_;
  const std::vector<StatedPlace> places_ = test::StatedPlaces();
};

TEST_F(StatementThroughTheRadio, EveryFieldAtEachEndOfItsStatementReachesTheRadioAndReadsBackAsItself) {
  for (const bool most : {false, true}) {
    SCOPED_TRACE(most ? "every field at its most" : "every field at its least");
    Live() = *AtEnds(most);
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});
    // The other end in the tables, so that the read shows what it brought back.
    Live() = *AtEnds(!most);
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
    for (const StatedPlace& p : places_)
      if (p.Whole()) {
        EXPECT_EQ(test::WholeOf(p, Live()), most ? p.Row->Values.Most() : p.Row->Values.Least()) << p.Where;
      }
  }
}

// What the program wrote reads back as it was, listing nothing: a new codeplug, one with a
// record in use in every list, and one whose AM and FM VFO entries are not in use (as a file
// of a version before the AM channels, or another model's, opens), whose AM VFO the write
// sends as no frequency at all.
TEST_F(StatementThroughTheRadio, AWriteThenAReadOfWhatTheProgramHoldsListsNothing) {
  const auto fresh = std::make_unique<Codeplug>();
  ASSERT_TRUE(InitAllData());
  *fresh = Live();
  auto noVfos = std::make_unique<Codeplug>(*base_);
  noVfos->AmChannels[kAmVfo].Valid = 0;
  noVfos->FmChannels[kFmVfo].Valid = 0;
  const struct {
    const char* name;
    const Codeplug& codeplug;
  } cases[] = {{"a new codeplug", *fresh}, {"every list in use", *base_}, {"the AM and FM VFO not in use", *noVfos}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Live() = c.codeplug;
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
    // The AM VFO is always sent; the FM VFO only when in use, else the radio keeps its own.
    const AmChannelData& am = Live().AmChannels[kAmVfo];
    EXPECT_EQ(am.Valid, c.codeplug.AmChannels[kAmVfo].Valid);
    if (am.Valid > 0) EXPECT_EQ(am.RxFre, c.codeplug.AmChannels[kAmVfo].RxFre);
  }
}

// A codeplug with a record in use in every list, written and read back over the pseudo-terminal
// through the port's own loops, against a radio whose every answer reaches the port in four pieces,
// each in a read() of its own, and that takes its frames slowly (the line filled before every
// fiftieth frame, so that the port's write() meets a line with room for two bytes and waits for
// the rest): some two hundred frames written in parts among ten thousand answers in pieces. Each
// block the write sent is in the radio as the program encoded it, and each block the read asked for
// is in the program as the radio holds it. Every frame costs the hand-overs of a real line, which a
// loaded machine stretches: one write and one read hold both ways the line can be slow.
class StatementOverTheCable : public StatementThroughTheRadio {
 protected:
  test::Line TheLine() const override { return test::Line::Terminal; }

  // The blocks the radio saw in frames of one kind, each once.
  std::vector<std::uint32_t> BlocksSeen(test::FrameKind kind) const {
    std::vector<std::uint32_t> out;
    for (const test::SeenFrame& f : radio.Journal())
      if (f.kind == kind) out.push_back(f.address);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  void ExpectProgramImageIsTheRadios(const std::vector<std::uint32_t>& blocks) const {
    for (const std::uint32_t b : blocks) {
      std::vector<std::uint8_t> program(16);
      for (std::uint32_t i = 0; i < 16; ++i) program[i] = CommData().Get(b + i);
      EXPECT_EQ(program, radio.Bytes(b, 16)) << "block " << b;
    }
  }
};

TEST_F(StatementOverTheCable, ARichCodeplugGoesThroughAnswersInPiecesAndToASlowReader) {
  test::RadioConfig config;
  config.pieces = 4;
  config.writeRoom = 2;
  config.writeRoomShare = 2;
  radio.Configure(config);
  radio.ClearMemory();
  EmptyRadio();
  ResetJournal();
  Live() = *base_;
  test::TestPrompt().Reset();
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite)) << testing::PrintToString(Shown());
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});
  SettleJournal();
  const std::vector<std::uint32_t> written = BlocksSeen(test::FrameKind::Write);
  EXPECT_GT(written.size(), 100u);
  ExpectProgramImageIsTheRadios(written);

  ResetJournal();
  ClearCommData();
  ASSERT_TRUE(InitAllData());
  test::TestPrompt().Reset();
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead)) << testing::PrintToString(Shown());
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
  EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
  ExpectProgramImageIsTheRadios(BlocksSeen(test::FrameKind::Read));
  EXPECT_EQ(Live().Channels[0].Name.Text(), base_->Channels[0].Name.Text());
  EXPECT_EQ(Live().Zones[0].ZoneName.Text(), base_->Zones[0].ZoneName.Text());
}

TEST_F(StatementThroughTheRadio, WhatTheRadioHoldsInAFieldsBitsReadsAsTheNearestValueInsideListed) {
  const std::vector<test::Footprint> footprints = test::FootprintsOf(places_, *base_);
  const auto raw = std::make_unique<Codeplug>();
  for (const bool wholeBytes : {false, true}) {
    SCOPED_TRACE(wholeBytes ? "the fields' bytes at 0xFF" : "the fields' bits set");
    Live() = *AtEnds(true);
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
    for (const test::Footprint& f : footprints)
      for (const auto& [address, bits] : f) {
        const auto a = static_cast<std::uint32_t>(address);
        radio.PokeByte(a, wholeBytes ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(radio.Byte(a) | bits));
      }
    Live() = *base_;
    const auto before = std::make_unique<Codeplug>(Live());
    test::TestPrompt().Reset();
    const bool read = RunCodeplugTransfer(kCommRead) && Shown() == std::vector<std::string>{"T2004"};
    if (!read) {
      // Whole bytes may hold what no record can be: the read fails and the data stay as they
      // were. The fields' own bits never fail it.
      EXPECT_TRUE(wholeBytes) << testing::PrintToString(Shown());
      test::ExpectSameCodeplug(Live(), *before, true);
      continue;
    }
    // What the radio's bits give, before the statement is asked: decoded again from the image
    // the read left.
    const auto taken = std::make_unique<Codeplug>(Live());
    const std::vector<std::string> lines = CodecState().ReadTaken;
    Live() = *base_;
    CodecState().DecodeOK = true;
    GetFromCommData();
    *raw = Live();
    Live() = *taken;
    for (const StatedPlace& p : places_) {
      if (!p.Whole() || !p.InUseIn(*raw)) continue;
      const std::int64_t held = test::WholeOf(p, *raw);
      const std::int64_t nearest = p.Row->Values.Nearest(held);
      EXPECT_EQ(test::WholeOf(p, Live()), nearest) << p.Where << " held " << held;
      const bool listed = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.ends_with(": " + std::to_string(held) + " -> " + std::to_string(nearest));
      });
      EXPECT_EQ(listed, held != nearest) << p.Where << " " << testing::PrintToString(lines);
    }
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

// Every reference through real transfers: each value its row lets stand is written and reads
// back as itself, listing nothing; a codeplug holding one it does not is refused by the write,
// and what the radio holds of such a value (written by a program that sends what its data
// hold) reads as the row takes it, listed with its place and both values.
class ReferencesThroughTheRadio : public test::LinkTest {
 protected:
  void SetUp() override {
        LinkTest::SetUp();
    Hooks().codec = &programCodec_;
    ASSERT_TRUE(InitAllData());
    test::MakeRefBase(Live());
    base_ = std::make_unique<Codeplug>(Live());
    Transfer().DataKinds = {1, 1};
  }

  // What a case's values name in `cp`: the record's text in the lists the radio numbers anew
  // (the write gathers the contacts in use at the front of their list and renumbers the
  // references with them; the read rebuilds the texts in the order of the radio's chain, the
  // keys with them), a slot out of use as such; any other reference's value as it is.
  static std::vector<std::string> Named(const Codeplug& cp, const test::RefCase& c,
                                        const std::vector<std::int64_t>& values) {
    const RefRow& row = RefOf(c.Id);
    std::vector<std::string> out;
    for (const std::int64_t v : values) {
      const std::int64_t slot = row.SlotOf(v);
      if ((row.List != RefList::Contacts && row.List != RefList::PrefabSms) || slot < 0) {
        out.push_back(std::to_string(v));
      } else if (!RefListInUse(cp, row.List, slot)) {
        out.push_back("a slot out of use");
      } else {
        const auto s = static_cast<std::size_t>(slot);
        out.push_back(ToUtf8(row.List == RefList::Contacts ? cp.Contacts.Head()[s].Name.View()
                                                           : cp.PreSMS.Head()[s].Context.View()));
      }
    }
    return out;
  }

  // What a program that sends whatever its data hold would leave in the radio, read back over
  // the base.
  void SendAsHeldAndReadBack() {
    codec.encode = [] {
      CodecState().EncodeOK = true;
      RunEncoders();
    };
    Hooks().codec = &codec;
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommWrite)) << testing::PrintToString(Shown());
    Hooks().codec = &programCodec_;
    Live() = *base_;
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommRead)) << testing::PrintToString(Shown());
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
  }

  ProgramCodec programCodec_;
  std::unique_ptr<Codeplug> base_;
};

TEST_F(ReferencesThroughTheRadio, EveryValueARowLetsStandReachesTheRadioAndReadsBackAsItself) {
  test::TestPrompt().Reset();
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite)) << testing::PrintToString(Shown());
  const std::vector<test::RefCase> cases = test::AllowedRefCases();
  const auto put = std::make_unique<Codeplug>();
  for (const auto& round : test::RefRounds(cases)) {
    Live() = *base_;
    SCOPED_TRACE(test::PutRefRound(Live(), round));
    *put = Live();
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommWrite)) << testing::PrintToString(Shown());
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});
    Live() = *base_;
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommRead)) << testing::PrintToString(Shown());
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
    for (const test::RefCase* c : round)
      EXPECT_EQ(Named(Live(), *c, test::RefCaseValues(Live(), *c)), Named(*put, *c, c->Taken)) << test::RefCaseName(*c);
  }
}

TEST_F(ReferencesThroughTheRadio, AValueARowDoesNotLetStandIsRefusedByTheWriteAndTakenByTheReadListed) {
  const std::vector<test::RefCase> cases = test::RefusedRefCases();
  const auto held = std::make_unique<Codeplug>();
  for (const auto& round : test::RefRounds(cases)) {
    Live() = *base_;
    SCOPED_TRACE(test::PutRefRound(Live(), round));
    *held = Live();
    // The write refuses the codeplug and sends nothing.
    test::TestPrompt().Reset();
    radio.ClearJournal();
    EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Count(test::FrameKind::Write), 0);
    // A work channel that is no member the radio cannot hold at all: it keeps a place among
    // the members, the first when none holds the channel.
    ASSERT_NO_FATAL_FAILURE(SendAsHeldAndReadBack());
    const std::vector<std::string>& lines = CodecState().ReadTaken;
    std::size_t listed = 0;
    for (const test::RefCase* c : round) {
      if (RefOf(c->Id).AmongMembers) continue;
      SCOPED_TRACE(test::RefCaseName(*c));
      EXPECT_EQ(Named(Live(), *c, test::RefCaseValues(Live(), *c)), Named(*held, *c, c->Taken));
      const std::string line = test::RefCaseLine(*held, *c);
      EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end())
          << line << " is not among " << testing::PrintToString(lines);
      ++listed;
    }
    EXPECT_EQ(lines.size(), listed) << testing::PrintToString(lines);
    EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
  }
}

// Members the radio does not give back, sent by a program that sends what its data hold: the
// read takes them alone out of their zone, a zone left without any leaves use and the settings
// that named it follow, each listed; the write then takes what the read left.
TEST_F(ReferencesThroughTheRadio, MembersPastTheRadioLeaveTheirZoneAloneAndAZoneLeftWithoutLeavesUse) {
  Live() = *base_;
  test::PutZonesLosingMembers(Live());
  ASSERT_NO_FATAL_FAILURE(SendAsHeldAndReadBack());
  test::ExpectZonesLosingMembersTaken(Live(), CodecState().ReadTaken);
  test::TestPrompt().Reset();
  EXPECT_TRUE(RunCodeplugTransfer(kCommWrite)) << testing::PrintToString(Shown());
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});
}

}  // namespace
}  // namespace tz
