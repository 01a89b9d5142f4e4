// Every stated field through the radio: each value its statement holds is written and reads
// back as itself, a value outside it refuses the write naming the field, and whatever the
// radio's bits of the field hold at their extremes reads as the nearest value inside, listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "core/extended_flags.h"
#include "core/field_values.h"
#include "core/lang.h"
#include "core/transfer_map.h"
#include "core/value_place.h"
#include "tests/codec/codec_fixture.h"
#include "tests/common/statement_walk.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

using test::Probe;
using test::StatedPlace;

class StatementSweep : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    // With the GPS feature the fixed-position switch goes to the radio as the data hold it.
    ExtendedFlags()[static_cast<std::size_t>(Feature::Gps)] = 1;
    ASSERT_TRUE(InitAllData());
    test::MakeSweepBase(Live());
    base_ = std::make_unique<Codeplug>(Live());
  }

  bool Write() {
    ClearCommData();
    std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
    test::TestPrompt().Reset();
    return EncodeAll({1, 1});
  }
  // The sweep's codeplug with `v` in the field.
  void Put(const StatedPlace& p, std::int64_t v) {
    Live() = *base_;
    test::SetWhole(p, Live(), v);
  }

  std::unique_ptr<Codeplug> base_;
};

TEST_F(StatementSweep, TheSweepsCodeplugGoesToTheRadioWhole) {
  ASSERT_TRUE(Write()) << testing::PrintToString(Messages());
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
}

TEST_F(StatementSweep, EveryValueInsideReachesTheRadioAndReadsBackAsItself) {
  for (const StatedPlace& p : test::StatedPlaces()) {
    if (!p.Whole()) continue;
    for (const Probe& probe : test::ProbesOf(*p.Row)) {
      if (!probe.Inside) continue;
      SCOPED_TRACE(p.Where + " = " + std::to_string(probe.Value));
      Put(p, probe.Value);
      ASSERT_TRUE(Write()) << testing::PrintToString(Messages());
      // Another value in the field, so that the read shows it brought the value back.
      test::SetWhole(p, Live(), p.Row->Values.Nearest(probe.Value == p.Row->Values.Most() ? probe.Value - 1 : probe.Value + 1));
      ASSERT_TRUE(DecodeAll({1, 1})) << testing::PrintToString(Messages());
      EXPECT_EQ(test::WholeOf(p, Live()), probe.Value);
      EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
    }
  }
}

TEST_F(StatementSweep, AValueOutsideRefusesTheWriteNamingItsField) {
  for (const StatedPlace& p : test::StatedPlaces()) {
    if (!p.Whole()) continue;
    for (const Probe& probe : test::ProbesOf(*p.Row)) {
      if (probe.Inside) continue;
      SCOPED_TRACE(p.Where + " = " + std::to_string(probe.Value));
      Put(p, probe.Value);
      const RefusedField field{p.At(Live()), p.Row->Spot.Size};
      const std::optional<ValuePlace> place = PlaceOf(Live(), field);
      ASSERT_TRUE(place.has_value());
      EXPECT_FALSE(Write());
      EXPECT_EQ(Messages(), std::vector<std::string>{GetLangTextWith(99501, {std::to_string(probe.Value)}) + "\n" +
                                                     PlaceText(*place)});
    }
  }
}

// What the radio's bits of a field hold at their extremes (every bit of the field set, every
// bit clear, and the whole bytes it lies in at 0xFF and 0x00, which reaches the fields that
// share them): every stated field of a record in use reads as the nearest value inside what
// the bits give, and is listed when that is another value.
TEST_F(StatementSweep, WhatTheRadiosBitsOfAFieldHoldReadsAsTheNearestValueInsideListed) {
  const std::vector<StatedPlace> places = test::StatedPlaces();
  const std::vector<test::Footprint> footprints = test::FootprintsOf(places, *base_);
  enum class Extreme { BitsSet, BitsClear, BytesSet, BytesClear };
  const auto raw = std::make_unique<Codeplug>();
  for (std::size_t i = 0; i < places.size(); ++i) {
    const StatedPlace& p = places[i];
    const FieldValues& values = p.Row->Values;
    if (!p.Whole() || values.Least() == values.Most()) continue;
    SCOPED_TRACE(p.Where);
    if (footprints[i].empty()) {
      ADD_FAILURE() << "the field's least and most values reach the radio alike";
      continue;
    }
    for (const Extreme extreme : {Extreme::BitsSet, Extreme::BitsClear, Extreme::BytesSet, Extreme::BytesClear}) {
      SCOPED_TRACE(static_cast<int>(extreme));
      Put(p, values.Most());
      ASSERT_TRUE(Write());
      for (const auto& [address, bits] : footprints[i]) {
        const std::uint8_t b = CommData().Get(address);
        std::uint8_t to = b;
        switch (extreme) {
          case Extreme::BitsSet: to = static_cast<std::uint8_t>(b | bits); break;
          case Extreme::BitsClear: to = static_cast<std::uint8_t>(b & ~bits); break;
          case Extreme::BytesSet: to = 0xFF; break;
          case Extreme::BytesClear: to = 0x00; break;
        }
        CommData().Set(address, to);
      }
      // What the radio's bits give, before the statement is asked.
      CodecState().DecodeOK = true;
      GetFromCommData();
      *raw = Live();
      Live() = *base_;
      if (!DecodeAll({1, 1})) {
        // Whole bytes may hold what no record can be (a radio ID of digits past 9): the read
        // fails and the data stay as they were. The field's own bits never fail it.
        EXPECT_TRUE(extreme == Extreme::BytesSet || extreme == Extreme::BytesClear) << testing::PrintToString(Messages());
        test::ExpectSameCodeplug(Live(), *base_, true);
        continue;
      }
      const std::vector<std::string>& lines = CodecState().ReadTaken;
      for (const StatedPlace& q : places) {
        if (!q.Whole() || !q.InUseIn(*raw)) continue;
        const std::int64_t read = test::WholeOf(q, *raw);
        const std::int64_t taken = q.Row->Values.Nearest(read);
        EXPECT_EQ(test::WholeOf(q, Live()), taken) << q.Where << " read " << read;
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
          return line.ends_with(": " + std::to_string(read) + " -> " + std::to_string(taken));
        });
        EXPECT_EQ(listed, read != taken) << q.Where << " " << testing::PrintToString(lines);
      }
      EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
    }
  }
}

}  // namespace
}  // namespace tz
