// Every stated field through the radio: each value its statement holds is written and reads
// back as itself, a value outside it refuses the write naming the field, and whatever the
// radio's bits of the field hold at their extremes reads as the nearest value inside, listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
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

// Whether a place is a field of a list's record (record 0), whose use hangs on its own fields.
bool OfAList(const StatedPlace& p) { return p.Where.find("[0].") != std::string::npos; }

TEST_F(StatementSweep, EveryValueInsideReachesTheRadioAndReadsBackAsItself) {
  const std::vector<StatedPlace> places = test::StatedPlaces();
  // Rounds of fields written and read together: every field of the single records, and one
  // field of each list's record. A round in which any field does not come back is asked again
  // in halves, down to the field alone, which then fails as a round of its own would.
  std::vector<std::vector<std::size_t>> rounds;
  std::vector<std::set<const void*>> listRecords;
  const auto anyCodeplug = std::make_unique<Codeplug>();
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].Whole() || test::ProbesOf(*places[i].Row).empty()) continue;
    const void* record = OfAList(places[i]) ? places[i].RecordOf(*anyCodeplug) : nullptr;
    std::size_t r = 0;
    while (r < rounds.size() && record != nullptr && listRecords[r].contains(record)) ++r;
    if (r == rounds.size()) rounds.emplace_back(), listRecords.emplace_back();
    rounds[r].push_back(i);
    if (record != nullptr) listRecords[r].insert(record);
  }
  std::vector<std::vector<std::int64_t>> inside(places.size());
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i].Whole())
      for (const Probe& probe : test::ProbesOf(*places[i].Row))
        if (probe.Inside) inside[i].push_back(probe.Value);
  // Probe `j` of every field of the round (a field with fewer takes its last); false when
  // a field does not come back, with the failures reported when the round is one field.
  const auto takeRound = [&](const std::vector<std::size_t>& round, std::size_t j, const auto& self) -> void {
    const bool alone = round.size() == 1;
    const auto probe = [&](std::size_t i) { return inside[i][std::min(j, inside[i].size() - 1)]; };
    const auto inHalves = [&] {
      const auto half = round.begin() + static_cast<std::ptrdiff_t>(round.size() / 2);
      self(std::vector<std::size_t>(round.begin(), half), j, self);
      self(std::vector<std::size_t>(half, round.end()), j, self);
    };
    std::string where;
    if (alone) where = places[round[0]].Where + " = " + std::to_string(probe(round[0]));
    SCOPED_TRACE(where);
    Live() = *base_;
    for (const std::size_t i : round) test::SetWhole(places[i], Live(), probe(i));
    if (!Write()) {
      if (!alone) return inHalves();
      FAIL() << testing::PrintToString(Messages());
    }
    // Another value in each field, so that the read shows it brought the value back.
    for (const std::size_t i : round) {
      const FieldValues& values = places[i].Row->Values;
      const std::int64_t v = probe(i);
      test::SetWhole(places[i], Live(), values.Nearest(v == values.Most() ? v - 1 : v + 1));
    }
    const bool read = DecodeAll({1, 1});
    const bool same = read && std::all_of(round.begin(), round.end(), [&](std::size_t i) {
      return test::WholeOf(places[i], Live()) == probe(i);
    });
    if (!alone && (!same || !CodecState().ReadTaken.empty())) return inHalves();
    ASSERT_TRUE(read) << testing::PrintToString(Messages());
    for (const std::size_t i : round) EXPECT_EQ(test::WholeOf(places[i], Live()), probe(i));
    EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
  };
  for (const std::vector<std::size_t>& round : rounds) {
    std::size_t probes = 0;
    for (const std::size_t i : round) probes = std::max(probes, inside[i].size());
    for (std::size_t j = 0; j < probes; ++j) takeRound(round, j, takeRound);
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
// Fields a round of the sweep below can take to their extremes together, each round once
// written and read: their bytes never meet, and a list's record gives a round at most one of
// its fields, since whether the record is in use hangs on its own fields. A single record's
// fields are asked all the same in each round, so a round shows what each field's bits give
// as a round of its own would, at a fraction of the writes and reads.
std::vector<std::vector<std::size_t>> RoundsOf(const std::vector<StatedPlace>& places,
                                               const std::vector<test::Footprint>& footprints) {
  struct Round {
    std::vector<std::size_t> Places;
    std::set<std::int64_t> Bytes;
    std::set<const void*> ListRecords;
  };
  std::vector<Round> rounds;
  const auto anyCodeplug = std::make_unique<Codeplug>();
  for (std::size_t i = 0; i < places.size(); ++i) {
    const StatedPlace& p = places[i];
    if (!p.Whole() || p.Row->Values.Least() == p.Row->Values.Most() || footprints[i].empty()) continue;
    const bool ofAList = p.Where.find("[0].") != std::string::npos;
    const void* record = p.RecordOf(*anyCodeplug);
    const auto fits = [&](const Round& r) {
      if (ofAList && r.ListRecords.contains(record)) return false;
      return std::none_of(footprints[i].begin(), footprints[i].end(),
                          [&](const auto& byte) { return r.Bytes.contains(byte.first); });
    };
    auto at = std::find_if(rounds.begin(), rounds.end(), fits);
    if (at == rounds.end()) at = rounds.insert(rounds.end(), Round{});
    at->Places.push_back(i);
    for (const auto& byte : footprints[i]) at->Bytes.insert(byte.first);
    if (ofAList) at->ListRecords.insert(record);
  }
  std::vector<std::vector<std::size_t>> out;
  for (Round& r : rounds) out.push_back(std::move(r.Places));
  return out;
}

TEST_F(StatementSweep, WhatTheRadiosBitsOfAFieldHoldReadsAsTheNearestValueInsideListed) {
  const std::vector<StatedPlace> places = test::StatedPlaces();
  const std::vector<test::Footprint> footprints = test::FootprintsOf(places, *base_);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const FieldValues& values = places[i].Row->Values;
    if (places[i].Whole() && values.Least() != values.Most() && footprints[i].empty())
      ADD_FAILURE() << places[i].Where << ": the field's least and most values reach the radio alike";
  }
  enum class Extreme { BitsSet, BitsClear, BytesSet, BytesClear };
  const auto raw = std::make_unique<Codeplug>();
  // One round: every field of `round` at its most, then its bytes at the extreme, read back.
  const auto takeRound = [&](const std::vector<std::size_t>& round, Extreme extreme, const auto& self) -> void {
    std::string where;
    for (const std::size_t i : round) where += places[i].Where + " ";
    SCOPED_TRACE(where + std::to_string(static_cast<int>(extreme)));
    Live() = *base_;
    for (const std::size_t i : round) test::SetWhole(places[i], Live(), places[i].Row->Values.Most());
    ASSERT_TRUE(Write()) << testing::PrintToString(Messages());
    for (const std::size_t i : round)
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
      // A round of fields that fails the read is asked again in halves, down to the fields
      // that fail it alone, so that every other field's bits are seen to read.
      if (round.size() > 1) {
        const auto half = round.begin() + static_cast<std::ptrdiff_t>(round.size() / 2);
        self(std::vector<std::size_t>(round.begin(), half), extreme, self);
        self(std::vector<std::size_t>(half, round.end()), extreme, self);
        return;
      }
      // Whole bytes may hold what no record can be (a radio ID of digits past 9): the read
      // fails and the data stay as they were. The field's own bits never fail it.
      EXPECT_TRUE(extreme == Extreme::BytesSet || extreme == Extreme::BytesClear) << testing::PrintToString(Messages());
      test::ExpectSameCodeplug(Live(), *base_, true);
      return;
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
  };
  for (const std::vector<std::size_t>& round : RoundsOf(places, footprints))
    for (const Extreme extreme : {Extreme::BitsSet, Extreme::BitsClear, Extreme::BytesSet, Extreme::BytesClear})
      takeRound(round, extreme, takeRound);
}

// A read never changes a value silently: whatever byte the radio holds where a stated field
// lies, the read either brings back the value the write sends as that very byte, or takes
// another value and lists it. Every byte value is tried at every byte of each field, so that
// a mask or a map that reads some of them as another value (a list number past the list as
// none) shows, whichever values they are.
TEST_F(StatementSweep, EveryByteTheRadioHoldsInAFieldReadsAsWhatTheWriteSendsBackOrIsListed) {
  const std::vector<StatedPlace> places = test::StatedPlaces();
  const std::vector<test::Footprint> footprints = test::FootprintsOf(places, *base_);
  // The fields whose value lies in bytes of their own, each byte tried. A count of symbols or
  // digits reaches bytes beyond its own (the symbols it counts; the DTMF codes keep no count,
  // only their end), and a contact's ID the radio's index of contacts as well: those bytes
  // are the texts' and the index's, whose reading is no value of the field. The digital
  // contacts go with the other data only when asked for.
  std::vector<std::size_t> tried;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!places[i].Digital && !footprints[i].empty() && footprints[i].size() <= places[i].Row->Spot.Size)
      tried.push_back(i);
  // The tried fields whose bits lie in each byte, and each place's words in a listed line.
  std::map<std::int64_t, std::vector<std::pair<std::size_t, std::uint8_t>>> fieldsAt;
  for (const std::size_t i : tried)
    for (const auto& [address, bits] : footprints[i]) fieldsAt[address].push_back({i, bits});
  std::vector<std::string> placeWords(places.size());
  for (const std::size_t i : tried)
    if (const std::optional<ValuePlace> place = PlaceOf(*base_, {places[i].At(*base_), places[i].Row->Spot.Size}))
      placeWords[i] = PlaceText(*place) + ": ";
  // What the radio's bytes mean on purpose as another value than the one they spell: an
  // information code of erased memory (every byte 255) is one never set, all 0.
  const auto meant = [](const StatedPlace& p, int v) {
    return p.Where.find("Tone5Infomation2.") != std::string::npos && v == 255;
  };

  // Every tried field at its most, written once: each byte tried is put over what the write
  // left and read back, and the write left is put back after it.
  Live() = *base_;
  for (const std::size_t i : tried) test::SetWhole(places[i], Live(), places[i].Row->Values.Most());
  ASSERT_TRUE(Write()) << testing::PrintToString(Messages());
  std::set<std::size_t> failing;  // fields whose bytes alone may fail the read
  // Byte `v` at every byte of `fields`, read, and what the read gave sent back. A read that
  // fails keeps the data as they were, which changes nothing; the fields are then asked again
  // in halves, so that every field whose byte does not fail the read is seen to read, and the
  // fields that fail it alone are noted.
  const auto tryByte = [&](const std::vector<std::size_t>& fields, int v, const auto& self) -> void {
    std::map<std::int64_t, std::uint8_t> written;
    for (const std::size_t i : fields)
      for (const auto& byte : footprints[i]) written[byte.first] = CommData().Get(byte.first);
    for (const auto& [a, b] : written) CommData().Set(a, static_cast<std::uint8_t>(v));
    Live() = *base_;
    const bool read = DecodeAll({0, 1});
    for (const auto& [a, b] : written) CommData().Set(a, b);
    if (!read) {
      if (fields.size() == 1) {
        failing.insert(fields[0]);
        return;
      }
      const auto half = fields.begin() + static_cast<std::ptrdiff_t>(fields.size() / 2);
      self(std::vector<std::size_t>(fields.begin(), half), v, self);
      self(std::vector<std::size_t>(half, fields.end()), v, self);
      return;
    }
    const std::vector<std::string> lines = CodecState().ReadTaken;
    const auto listed = [&](std::size_t i) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(placeWords[i]); });
    };
    // What the write sends of the data the read gave, into an image of its own: the radio's
    // image stays for the next byte.
    const ScratchCommData sent;
    ASSERT_TRUE(EncodeAll({0, 1})) << "byte " << v << " " << testing::PrintToString(Messages());
    for (const auto& [a, before] : written) {
      std::uint8_t kept = 0;
      std::string names;
      for (const auto& [i, bits] : fieldsAt[a])
        if (places[i].InUseIn(Live()) && !listed(i) && !meant(places[i], v)) {
          kept |= bits;
          names += places[i].Where + " ";
        }
      const std::uint8_t back = CommData().Get(a);
      EXPECT_EQ(back & kept, v & kept) << "the radio held " << v << " at " << std::hex << a << std::dec
                                       << ", read without a line as " << names << "and sent back as " << +back;
    }
  };
  // The fields that fail the read with bytes no number has (every nibble past 9, the top bit
  // set) are found first and tried one by one; the others go together.
  tryByte(tried, 0xFF, tryByte);
  std::vector<std::size_t> together;
  for (const std::size_t i : tried)
    if (!failing.contains(i)) together.push_back(i);
  for (int v = 0; v < 256; ++v) {
    SCOPED_TRACE("byte " + std::to_string(v));
    tryByte(together, v, tryByte);
    for (const std::size_t i : failing) tryByte({i}, v, tryByte);
  }
}

}  // namespace
}  // namespace tz
