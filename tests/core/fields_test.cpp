/*
 * Checks the field lists against real bytes: packing a record and reading it back, and the offsets
 * worked out from a list against the addresses of the members. It also checks the index limits and
 * copying of Table. Two small records made here, one nested in the other, give results that can be
 * counted by hand. The offset check then goes through the codeplug's records, with two function
 * templates calling each other to descend into arrays and nested records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/codeplug.h"
#include "core/field_layout.h"
#include "core/fields.h"
#include "core/table.h"

namespace tz {
namespace {

struct Inner {
  std::int16_t Count;
  std::array<std::int16_t, 3> Members;
};
// The mixed widths matter: where a double is aligned to 8 bytes, memory has a gap after ID that
// the packed form must not have.
struct Sample {
  std::int16_t ID;
  double Fre;
  FixedText<4> Name;
  Inner Block;
  std::uint8_t Flag;
  std::int32_t Call;
};
}  // namespace

// A specialisation has to stand in the template's own namespace, so the unnamed one is closed
// before it and opened again after.
template <> struct RecordFields<Inner> {
  static constexpr auto list = FieldList(TZ_FIELD(Inner, Count), TZ_FIELD(Inner, Members));
};
template <> struct RecordFields<Sample> {
  static constexpr auto list = FieldList(TZ_FIELD(Sample, ID), TZ_FIELD(Sample, Fre), TZ_FIELD(Sample, Name),
                                               TZ_FIELD(Sample, Block), TZ_FIELD(Sample, Flag), TZ_FIELD(Sample, Call));
};

namespace {

TEST(Fields, PackedLayoutHasNoGapsAndIsLittleEndian) {
  // Block counts 8 bytes: 2 for Count and 3 times 2 for Members. The total is 27.
  static_assert(PackedSize<Sample>() == 2 + 8 + 4 + 8 + 1 + 4);
  // Name follows ID and Fre, 2 + 8 = 10; Call follows Name, Block and Flag, 10 + 4 + 8 + 1 = 23.
  EXPECT_EQ(PackedOffsetOf<Sample>("Name"), 10u);
  EXPECT_EQ(PackedOffsetOf<Sample>("Call"), 23u);
  Sample s{};
  s.ID = 0x0102;
  s.Fre = 1.0;
  s.Name.Assign("AB");
  s.Block.Count = 2;
  s.Block.Members = {5, -1, 7};
  s.Flag = 0xEE;
  s.Call = -2;
  std::vector<std::uint8_t> b = PackRecord(s);
  ASSERT_EQ(b.size(), 27u);
  EXPECT_EQ(b[0], 0x02);
  EXPECT_EQ(b[1], 0x01);
  EXPECT_EQ(b[9], 0x3F);  // 1.0 = 3FF0000000000000, high byte last
  EXPECT_EQ(std::string(b.begin() + 10, b.begin() + 14), "AB  ");
  // Block starts at 14, so its Members start at 16 after Count, and the -1 fills bytes 18 and 19
  // with FF.
  EXPECT_EQ(b[16], 5);
  EXPECT_EQ(b[18], 0xFF);
  EXPECT_EQ(b[22], 0xEE);
  EXPECT_EQ(b[23], 0xFE);
  Sample back{};
  ASSERT_TRUE(UnpackRecord(b.data(), b.size(), back));
  EXPECT_TRUE(FieldsEqual(s, back));
  // One byte too few must be refused with the target left as it was.
  Sample untouched{};
  EXPECT_FALSE(UnpackRecord(b.data(), b.size() - 1, untouched));
  EXPECT_TRUE(FieldsEqual(untouched, Sample{}));
}

TEST(Table, ChecksOutsideIndexesAndCopiesWhole) {
  Table<Sample, 3> t;
  EXPECT_EQ(t[2].ID, 0);  // a fresh slot of a record without a numbered fresh start
  t[1].ID = 7;
  Table<Sample, 3> copy = t;
  t[1].ID = 8;
  EXPECT_EQ(copy[1].ID, 7);
  EXPECT_THROW(t.at(3), SubscriptError);
  EXPECT_THROW(t.at(-1), SubscriptError);
  EXPECT_FALSE(t.InRange(3));
}

// The places the field lists give every member, against where the compiler put it, for every
// record the codeplug holds as bytes and every record nested in one.
template <class T>
void ExpectFieldPlaces();

// Compares each listed offset of R with the member's distance from the start of a real object,
// then descends into the member's type. Only addresses are used, not values.
template <class R>
void ExpectMemberPlaces() {
  SCOPED_TRACE(typeid(R).name());
  const auto r = std::make_unique<R>();
  const auto* base = reinterpret_cast<const char*>(r.get());
  constexpr auto offsets = FieldOffsets<R>();
  const auto place = [&](const auto& field) {
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - base);
  };
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          constexpr const auto& f = FieldAt<I>(RecordFields<R>::list);
          EXPECT_EQ(offsets[I], place(r.get()->*(f.member))) << f.name;
          ExpectFieldPlaces<FieldType<R, I>>();
        }(),
        ...);
  }(std::make_index_sequence<FieldCount<R>()>{});
}

// Arrays are peeled down to their element type. Numbers, fixed texts and records without a list or
// not trivially copyable end the descent without a check.
template <class T>
void ExpectFieldPlaces() {
  if constexpr (IsStdArray<T>::value) ExpectFieldPlaces<typename T::value_type>();
  else if constexpr (!IsFixedText<T>::value && HasFieldList<T> && std::is_trivially_copyable_v<T>) ExpectMemberPlaces<T>();
}

// Nested records are reached through their owner, as Inner is through Sample; a record nested in
// none of these has to be added to the list.
TEST(FieldOffsets, AreTheMembersPlacesInEveryRecord) {
  const auto each = []<class... R>() { (ExpectFieldPlaces<R>(), ...); };
  each.template operator()<Sample, ChannelData, SelfCodeData, zones, ScanList, CommunicationUnit, Contacts,
                           Cur_RomaZones, emg_codes, ZoneBarData, AmChannelData, Arc4KeyData, SMSData, Fmdata,
                           GroupCallS_64, EMG_Code32s, Wander_Channel, Tone2_Decode, SpareRecord44, SpareRecord52,
                           RadioData, Opt_ToneTip, APRS_Information, Optional_Ex, Talk_Alias>();
}

}  // namespace
}  // namespace tz
