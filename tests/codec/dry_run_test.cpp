// The dry run of the encoders that Open asks: it refuses what a write refuses, names the
// value in the codeplug it was given, and leaves that codeplug, the working tables, the radio
// image, the transfer map and the codec state of a write as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "codec/channel_codec.h"
#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "core/channel_block.h"
#include "core/comm_data.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/lang.h"
#include "core/radio_map.h"
#include "core/value_place.h"
#include "tests/codec/codec_fixture.h"
#include "tests/common/ref_walk.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::kPacked;

constexpr std::int32_t kDigitCount = 0x04840000;  // count, then the end of the packed records

Contacts TextFilledContact(std::int32_t code, std::int16_t callType, const std::string& text) {
  Contacts c{};
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = callType;
  ForEachPackedText(c, [&](auto& t) { t.Assign(CpBytes(text)); });
  return c;
}

// The place text under a refusal, as Open shows it.
std::string PlaceText(const Codeplug& cp, const std::vector<RefusedField>& noted) {
  return WithValuePlace("", cp, noted);
}

class DryRun : public test::CodecTest {};

TEST_F(DryRun, RefusesWhatTheWriteRefusesAndChangesNothing) {
  // The file image holds what a write would first put in order (a contact and an address
  // book entry away from the front, a group list whose first member is empty, a zone without
  // members) and a channel whose packed byte the radio cannot hold.
  InitAllData();
  Codeplug& f = File();
  f = Live();
  f.Contacts[5] = TextFilledContact(1234, 1, "five");
  f.Channels[7].Valid = 1;
  f.Channels[7].RX_Fre = 438.5;
  f.Channels[7].Call_ID = 5;
  f.CBs[3].Valid = 1;
  f.CBs[3].Num = 2;
  f.CBs[3].CallID.Assign(CpBytes("12"));
  f.GCallList[4].Valid = 1;
  f.GCallList[4].G_Count = 2;
  f.GCallList[4].G_Call[0] = -1;
  f.GCallList[4].G_Call[1] = 5;
  f.Zones[2].Valid = 1;
  f.Zones[2].CH_Count = 0;
  f.Channels[9] = f.Channels[7];
  f.Channels[9].Ptt_ID = 16;
  f.Channels[9].SQLCON = 4;
  // The alarm's analog channel one of the analog channels now in use.
  test::SettleEveryReference(f);
  Live().Channels[1].Valid = 1;
  Live().Channels[1].RX_Fre = 145.5;
  const auto fileBefore = std::make_unique<Codeplug>(f);
  const auto liveBefore = std::make_unique<Codeplug>(Live());
  // What a write in progress holds: its image, its marks and its state.
  CommData().Set(0x1234, 0x5A);
  TransferMap()[77] = 3;
  CodecState().DataKinds = {1, 0};
  Marking().TransferMarking = false;
  Marking().FactoryTestOpen = true;

  const auto refused = DryRunRefusal(f);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(PlaceText(f, *refused), "\nChannel List, record 10, field Ptt_ID");
  EXPECT_TRUE(Messages().empty());
  test::ExpectSameCodeplug(f, *fileBefore, true);
  test::ExpectSameCodeplug(Live(), *liveBefore, true);
  EXPECT_EQ(CommData().Get(0x1234), 0x5A);
  EXPECT_FALSE(test::AnyByteSet(0x00800000, 0x00800000 + 4002 * 64));  // no channel reached the image
  EXPECT_EQ(std::count_if(TransferMap().begin(), TransferMap().end(), [](std::uint8_t b) { return b != 0; }), 1);
  EXPECT_EQ(TransferMap()[77], 3);
  EXPECT_EQ(CodecState().DataKinds, (CodecDataKinds{1, 0}));
  EXPECT_TRUE(CodecState().EncodeOK);
  EXPECT_TRUE(CodecState().RefusedValues.empty());
  EXPECT_FALSE(Marking().TransferMarking);
  EXPECT_TRUE(Marking().FactoryTestOpen);
  EXPECT_EQ(&EncodeSource(), &Live());

  // Without the channel, the radio takes the rest as it stands.
  f.Channels[9].Ptt_ID = 1;
  EXPECT_FALSE(DryRunRefusal(f).has_value());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(f.Contacts[5].Valid, 1);
  EXPECT_EQ(f.GCallList[4].G_Count, 2);
  EXPECT_EQ(f.Zones[2].Valid, 1);

  // A write puts the working tables in order first, as it always has.
  Live() = f;
  ASSERT_TRUE(EncodeAll({0, 1})) << testing::PrintToString(Messages());
  EXPECT_EQ(Live().Contacts[5].Valid, 0);
  EXPECT_EQ(Live().Contacts.at(Live().Channels[7].Call_ID).Code, 1234);
  EXPECT_EQ(Live().CBs[3].Valid, 0);
  EXPECT_EQ(Live().GCallList[4].Valid, 0);
  EXPECT_EQ(Live().Zones[2].Valid, 0);
}

// The contacts are asked, not encoded: at the edges of what each field can hold the dry run
// answers as the write does, and a contact that the write takes the dry run takes too.
TEST_F(DryRun, ContactsAnswerAsTheWriteDoes) {
  struct Row {
    const char* what;
    std::int32_t code;
    std::int16_t callType;
    std::int16_t ring;
    bool refused;
  };
  const Row rows[] = {
      {"the smallest ID, private call", 0, 0, 0, false},
      {"the largest ID, all call, online tips", 0xFFFFFF, 2, 2, false},
      {"an ID past its 24 bits", 0x1000000, 1, 1, true},
      {"an ID past the index's key", 80000000, 1, 1, true},
      {"a negative ID", -1, 1, 1, true},
      {"a call type past all call", 4321, 3, 1, true},
      {"a negative call type", 4321, -1, 1, true},
      {"a ring past online tips", 4321, 1, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InitAllData();
    Codeplug& f = File();
    f = Live();
    f.Contacts[2] = TextFilledContact(55, 0, "two");
    f.Contacts[2].ID = 3;
    f.Contacts[6] = TextFilledContact(row.code, row.callType, "six");
    f.Contacts[6].ID = 7;
    f.Contacts[6].Ring = row.ring;
    EXPECT_EQ(DryRunRefusal(f).has_value(), row.refused);
    EXPECT_TRUE(Messages().empty());
    Live() = f;
    EXPECT_EQ(EncodeAll({0, 1}), !row.refused);
    test::TestPrompt().Reset();
  }
}

// The digital contacts are not packed by the dry run: every file gives them in the packed
// form of this model's file (its reader unpacks them, an older file is read back through it,
// and an import is refused where that form would cut a value), and the radio's packed record
// takes every value of that form. What the radio's area does not hold it asks as the write
// does, before anything is packed.
TEST_F(DryRun, DigitalContactsOfThePackedFormEncodeAndTheAreaIsAsked) {
  // The packed form of the files: a 24-bit code, call type and ring of two bits, a friend mark
  // of 1, texts of any bytes up to their fields' widths but 0xFF, at which the radio ends a text.
  std::string everyByte(254, '\0');
  std::iota(everyByte.begin(), everyByte.end(), static_cast<char>(1));
  std::vector<Contacts> edges;
  for (std::int16_t callType : {0, 2})
    for (std::int16_t ring : {0, 2})
      for (std::int32_t code : {0, 16777215}) {
        Contacts c = TextFilledContact(code, callType, "");
        c.Ring = ring;
        c.MyFriend = static_cast<std::uint8_t>(ring == 2);
        edges.push_back(c);
      }
  for (std::size_t at = 0; at < everyByte.size(); at += 16) {
    Contacts c = TextFilledContact(4000 + static_cast<std::int32_t>(at), 1, everyByte.substr(at, 16));
    c.City.Assign(CpBytes(everyByte.substr(at + 1, 15)));
    c.CallSign.Assign(CpBytes(everyByte.substr(at + 2, 8)));
    edges.push_back(c);
  }
  std::int64_t bytes = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    edges[i].ID = static_cast<std::int32_t>(i + 1);
    Live().DigitContacts[i] = edges[i];
    bytes += PackedRecordBytes(edges[i]);
  }
  ASSERT_TRUE(EncodeAll({1, 0}));
  EXPECT_TRUE(Messages().empty());
  // The area is asked in the bytes the write packs.
  const auto end = static_cast<std::uint32_t>(kPacked + bytes);
  EXPECT_EQ(ReadBytes(kDigitCount + 4, 4), (Bytes{std::uint8_t(end), std::uint8_t(end >> 8), std::uint8_t(end >> 16),
                                                  std::uint8_t(end >> 24)}));

  // 320,000 records of 99 bytes pass the 30,700,000 bytes of the area: the dry run names the
  // first that no longer fits, as the write does, and shows nothing.
  Codeplug& f = File();
  const Contacts full = TextFilledContact(99999, 1, std::string(16, 'N'));
  ASSERT_EQ(PackedRecordBytes(full), 99);
  for (std::int32_t i = 0; i < 320000; ++i) f.DigitContacts[i] = full;
  test::TestPrompt().Reset();
  const auto refused = DryRunRefusal(f);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(PlaceText(f, *refused), "\nDigital Contact List, record 310102");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(f.DigitContacts[310101].Valid, 1);
}

// The channel encoding run as a dry run over channel 1 of the file image, as the dry run runs
// it: true when it takes every value as it stands (nothing taken, nothing refused).
bool ChannelEncodingTakesAll() {
  CodecRunState& state = CodecState();
  state.DryRunSource = &File();
  state.DryRunTaken.clear();
  state.RefusedValues.clear();
  bool refused = false;
  {
    const ScratchCommData scratch;
    try {
      SetCommDataByOneChannel(std::as_const(File()).Channels[0], radio_map::ChannelAddr(0));
    } catch (const std::exception&) {
      refused = true;
    }
  }
  const bool took = !state.DryRunTaken.empty();
  state.DryRunSource = nullptr;
  state.DryRunTaken.clear();
  state.RefusedValues.clear();
  return !refused && !took;
}

// A dry run writes no bytes of a channel it finds taken as it stands: that finding must agree
// with the encoding itself for every value the channel's bytes hold and every value past them,
// or a value the radio cannot hold would open unlisted.
TEST_F(DryRun, ChannelsLeftUnwrittenAreThoseTheEncodingTakesAsTheyStand) {
  struct Row {
    std::string what;
    std::function<void(ChannelData&)> set;
  };
  std::vector<Row> rows;
  // The byte and word fields, at and past both ends of their bytes.
  using Field = std::int16_t ChannelData::*;
  const struct {
    const char* name;
    Field field;
    std::int32_t largest;
  } numbers[] = {
      {"Enc_CTCSS", &ChannelData::Enc_CTCSS, 255},     {"Dec_CTCSS", &ChannelData::Dec_CTCSS, 255},
      {"Own_ID", &ChannelData::Own_ID, 255},           {"ScanList", &ChannelData::ScanList, 255},
      {"RPGRCODE_2T", &ChannelData::RPGRCODE_2T, 255}, {"RPGRCODE_5T", &ChannelData::RPGRCODE_5T, 255},
      {"DTMFCode", &ChannelData::DTMFCode, 255},       {"CC", &ChannelData::CC, 255},
      {"EMG_Key", &ChannelData::EMG_Key, 255},         {"Enc_DCS", &ChannelData::Enc_DCS, 32767},
      {"Dec_DCS", &ChannelData::Dec_DCS, 32767},       {"Define_CTCSS", &ChannelData::Define_CTCSS, 32767},
  };
  for (const auto& n : numbers)
    for (std::int32_t v : {-32768, -1, 0, n.largest, n.largest + 1})
      if (v <= 32767)
        rows.push_back({std::string(n.name) + " " + std::to_string(v),
                        [f = n.field, v](ChannelData& c) { c.*f = static_cast<std::int16_t>(v); }});
  // The 2-tone decode entry: "none" below 1, entry n in byte n - 1.
  for (std::int16_t v : {-5, 0, 1, 256, 257, 32767})
    rows.push_back({"R2ToneDecGroup " + std::to_string(v), [v](ChannelData& c) { c.R2ToneDecGroup = v; }});
  // Every part of the packed bytes, at its largest, one past it and below 0.
  ChannelData probe{};
  int part = 0;
  ForEachChannelBitFields(probe, [&](int at, const auto&... bits) {
    (
        [&](const auto& b) {
          const auto offset = reinterpret_cast<const char*>(&b.Field) - reinterpret_cast<const char*>(&probe);
          using F = std::remove_cvref_t<decltype(b.Field)>;
          const std::int64_t largest = (std::int64_t{1} << b.Bits) - 1;
          for (std::int64_t v : {std::int64_t{-1}, largest, largest + 1})
            if (v >= std::numeric_limits<F>::min())
              rows.push_back({"byte " + std::to_string(at) + " part " + std::to_string(part) + " = " + std::to_string(v),
                              [offset, v](ChannelData& c) {
                                *reinterpret_cast<F*>(reinterpret_cast<char*>(&c) + offset) = static_cast<F>(v);
                              }});
          ++part;
        }(bits),
        ...);
  });
  // Both frequencies, inside their eight digits of 10 Hz, past them and no number at all (the
  // last step below 1000 MHz, whose rounding decides, is left to the encoding).
  for (double mhz : {0.0, 438.5, 999.9, 1000.0, -0.00001, -5.0, 1e300, std::nan("")}) {
    rows.push_back({"RX_Fre " + std::to_string(mhz), [mhz](ChannelData& c) { c.RX_Fre = mhz; }});
    rows.push_back({"Offset_Fre " + std::to_string(mhz), [mhz](ChannelData& c) { c.Offset_Fre = mhz; }});
  }

  int outside = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ChannelData& c = File().Channels[0];
    c = ChannelData{};
    c.Valid = 1;
    c.ID = 1;
    c.RX_Fre = 145.5;
    row.set(c);
    const bool takesAll = ChannelEncodingTakesAll();
    EXPECT_EQ(ChannelEncodesAsItStands(c), takesAll);
    outside += takesAll ? 0 : 1;
  }
  // The table reaches past the bytes of every field it names.
  EXPECT_GT(outside, 60);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace tz
