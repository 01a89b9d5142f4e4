// The radio reads every text up to its first 0x00 or 0xFF byte, and each packed digital
// contact's texts are ended by a 00 and read the same way: "я" of code page 1251 is 0xFF. What
// goes to the radio is what the program holds, and a write and a read back give it unchanged;
// a text holding such a byte never reaches the radio, whatever way it comes to a writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "codec/radio_contact_index.h"
#include "core/radio_text.h"
#include "platform/codepage.h"
#include "tests/codec/codec_fixture.h"

namespace tz::test::radio_text_end_codec {
namespace {

using test::Bytes;
using test::Cat;
using test::ReadBytes;
using test::kPacked;

constexpr std::int32_t kEndingCountBlock = 0x04840000;

// "Илья" of code page 1251, as a user types it, and as the program holds it ("ИльЯ").
constexpr std::string_view kIlyaTyped = "\xC8\xEB\xFC\xFF";
constexpr std::string_view kIlyaHeld = "\xC8\xEB\xFC\xDF";

struct EndingContactValues {
  std::int32_t code;
  std::int16_t callType, ring;
  std::uint8_t friendMark;
  std::string_view name, city, callSign, prov, country, remarks;
};

Contacts EndingContact(const EndingContactValues& v) {
  Contacts c{};
  c.Valid = 1;
  c.Code = v.code;
  c.Call_Type = v.callType;
  c.Ring = v.ring;
  c.MyFriend = v.friendMark;
  c.Name.AssignEnded(CpText::OfBytes(v.name));
  c.City.AssignEnded(CpText::OfBytes(v.city));
  c.CallSign.AssignEnded(CpText::OfBytes(v.callSign));
  c.Prov.AssignEnded(CpText::OfBytes(v.prov));
  c.Country.AssignEnded(CpText::OfBytes(v.country));
  c.Remarks.AssignEnded(CpText::OfBytes(v.remarks));
  return c;
}

// The packed record as the radio's layout gives it: call type, the ID in BCD, friend mark and
// ring, then each text and a 00.
Bytes LaidOutPackedRecord(std::uint8_t callType, Bytes bcd, std::uint8_t ringFriend, std::initializer_list<std::string_view> texts) {
  Bytes out = Cat({{callType}, bcd, {ringFriend}});
  for (std::string_view t : texts) {
    out.insert(out.end(), t.begin(), t.end());
    out.push_back(0x00);
  }
  return out;
}

class RadioTextEndCodec : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    ASSERT_TRUE(SetDataCodePage(1251));
  }
};

// "ИльЯ" from Moscow, then two contacts with a value of their own in every field: encoded into
// the radio's memory and decoded, each comes back as it went, and so does every contact after it.
TEST_F(RadioTextEndCodec, PackedDigitalContactsGoAndComeBackExact) {
  const EndingContactValues values[] = {
      {2500101, 0, 1, 0, kIlyaHeld, "Moscow", "R1ABC", "Moskva", "Russia", "Home"},
      // "Пётр", "Тверь", "ТверскаЯ", "РоссиЯ", "Клуб"
      {2620, 1, 2, 1, "\xCF\xB8\xF2\xF0", "\xD2\xE2\xE5\xF0\xFC", "UA3XYZ", "\xD2\xE2\xE5\xF0\xF1\xEA\xE0\xDF",
       "\xD0\xEE\xF1\xF1\xE8\xDF", "\xCA\xEB\xF3\xE1"},
      {3100100, 2, 0, 3, "Bob", "Boston", "W1BOB", "MA", "USA", "Portable"},
  };
  Contacts contacts[3];
  for (int i = 0; i < 3; ++i) {
    contacts[i] = EndingContact(values[i]);
    Live().DigitContacts[static_cast<std::size_t>(i)] = contacts[i];
  }

  ASSERT_TRUE(EncodeAll({1, 0})) << testing::PrintToString(Messages());
  const Bytes ilya = LaidOutPackedRecord(0x00, {0x02, 0x50, 0x01, 0x01}, 0x01,
                                  {kIlyaHeld, "Moscow", "R1ABC", "Moskva", "Russia", "Home"});
  ASSERT_EQ(ReadBytes(kPacked, static_cast<std::int32_t>(ilya.size())), ilya);

  Live() = Blank();
  ASSERT_TRUE(DecodeAll({1, 0}));
  EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
  for (int i = 0; i < 3; ++i)
    test::ExpectSameFields(contacts[i], Live().DigitContacts[static_cast<std::size_t>(i)], {"ID"},
                           "digital contact " + std::to_string(i));
  EXPECT_EQ(Live().DigitContacts[3].Valid, 0);
}

// A digital contact whose text holds "я" as the user typed it: the write refuses it naming the
// field, and so do the encoders where nothing asked before them; the radio's packed area is
// left as it was. Each of the six texts.
TEST_F(RadioTextEndCodec, ADigitalContactTextHoldingTheByteTheRadioEndsTextsAtNeverReachesIt) {
  const char* const names[] = {"Name", "City", "CallSign", "Prov", "Country", "Remarks"};
  for (int t = 0; t < 6; ++t) {
    SCOPED_TRACE(names[t]);
    Live() = Blank();
    ClearCommData();
    Contacts c = EndingContact({2500101, 0, 1, 0, "Ivan", "Moscow", "R1ABC", "Moskva", "Russia", "Home"});
    int k = 0;
    ForEachPackedText(c, [&](auto& text) {
      if (k++ == t) text.AssignEnded(CpText::OfBytes(kIlyaTyped));
    });
    Live().DigitContacts[0] = EndingContact({1000, 0, 0, 0, "Ann", "", "", "", "", ""});
    Live().DigitContacts[1] = c;
    Live().DigitContacts[2] = EndingContact({3100100, 1, 2, 1, "Bob", "", "", "", "", ""});
    const std::string place = "Digital Contact List, record 2, field " + std::string(names[t]);

    test::TestPrompt().Reset();
    EXPECT_FALSE(EncodeAll({1, 0}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(place), std::string::npos) << Messages()[0];
    EXPECT_FALSE(test::AnyByteSet(kPacked, kPacked + 300));

    // The encoders alone, as for a radio another program wrote.
    test::TestPrompt().Reset();
    CodecState().DataKinds = {1, 0};
    CodecState().EncodeOK = true;
    RunEncoders();
    EXPECT_FALSE(CodecState().EncodeOK);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByContactError\n" + place});
    EXPECT_EQ(GetLe32(kEndingCountBlock), 0u);
  }
}

// The writers themselves write no text holding such a byte before its end, whatever reaches
// them: nothing is written and the failure is a conversion error; past a NUL a byte is no part
// of the text.
TEST_F(RadioTextEndCodec, TheTextWritersRefuseATextTheRadioWouldCut) {
  const CpView ff = CpView::OfBytes(kIlyaTyped);
  EXPECT_THROW(SetTextAt(0x2000, ff, 16), ConversionError);
  EXPECT_FALSE(test::AnyByteSet(0x2000, 0x2010));
  // Cut before it, the text is one the radio holds.
  SetTextAt(0x2000, ff, 3);
  EXPECT_EQ(ReadBytes(0x2000, 4), (Bytes{0xC8, 0xEB, 0xFC, 0x00}));
  EXPECT_THROW(SetPackedTextAt(kPacked, ff, 16), ConversionError);
  EXPECT_FALSE(test::AnyByteSet(kPacked, kPacked + 16));
  EXPECT_THROW(PutSingleByteText(0x3000, ff, 8, 0x00), ConversionError);
  EXPECT_FALSE(test::AnyByteSet(0x3000, 0x3008));
  PutSingleByteText(0x3000, CpView::OfBytes(std::string_view("AB\0\xFF", 4)), 4, 0x00);
  EXPECT_EQ(ReadBytes(0x3000, 4), (Bytes{'A', 'B', 0x00, 0xFF}));
}

// A dry run (what an open asks of the radio) takes a text field holding such a byte in the
// radio's form and goes on with it, as it takes a double-byte character of a single-byte text.
TEST_F(RadioTextEndCodec, ADryRunTakesSuchATextInTheRadiosForm) {
  FixedText<16> name;
  name.AssignEnded(CpText::OfBytes(std::string_view("\xC7\xE0\xF0\xFF")));  // "Заря"
  auto owned = std::make_unique<Codeplug>();
  Codeplug& source = *owned;
  CodecState().DryRunSource = &source;
  CpText taken;
  // The field is no field of the source: nothing to take, the write's refusal follows.
  EXPECT_FALSE(TakesRadioTextForm(name, name.View(), taken));
  EXPECT_EQ(taken.Bytes(), std::string_view("\xC7\xE0\xF0\xDF"));
  source.Channels[0].Name = name;
  EXPECT_TRUE(TakesRadioTextForm(source.Channels[0].Name, source.Channels[0].Name.View(), taken));
  ASSERT_EQ(CodecState().DryRunTaken.size(), 1u);
  EXPECT_EQ(CodecState().DryRunTaken[0].To, "\xD0\x97\xD0\xB0\xD1\x80\xD0\xAF");  // "ЗарЯ"
  // Single-byte texts: the same, and a double-byte character as "?".
  CodecState().DryRunTaken.clear();
  EXPECT_TRUE(TakesSingleByteForm(source.Channels[0].Name, source.Channels[0].Name.View(), taken));
  EXPECT_EQ(taken.Bytes(), std::string_view("\xC7\xE0\xF0\xDF"));
  CodecState().DryRunSource = nullptr;
  EXPECT_FALSE(TakesRadioTextForm(source.Channels[0].Name, source.Channels[0].Name.View(), taken));
}

// The contacts' encoder in a dry run asks each text of a contact in use: one holding such a byte
// (at its first byte, at its last) is taken in the radio's form and named; texts of 7 bits and
// texts of Cyrillic letters without one are taken as they stand.
TEST_F(RadioTextEndCodec, TheContactsDryRunTakesEachTextHoldingSuchAByte) {
  auto owned = std::make_unique<Codeplug>();
  Codeplug& source = *owned;
  source.Contacts[0] = EndingContact({2500101, 0, 1, 0, "Bob", "Boston", "W1BOB", "MA", "USA", "Portable"});
  // "Пётр", "Тверь": high bytes, none of them FF.
  source.Contacts[1] = EndingContact({2620, 1, 2, 0, "\xCF\xB8\xF2\xF0", "\xD2\xE2\xE5\xF0\xFC", "UA3XYZ", "", "", ""});
  source.Contacts[2] = EndingContact({3100100, 0, 0, 0, kIlyaTyped, "Moscow", "R1ABC", "", "", ""});
  std::string city(15, 'C');
  city.back() = '\xFF';
  source.Contacts[3] = EndingContact({3100101, 0, 0, 0, "Anna", "", "R1AAA", "", "", ""});
  std::copy(city.begin(), city.end(), source.Contacts[3].City.bytes.begin());
  for (std::size_t i = 0; i < 4; ++i) source.Contacts[i].ID = static_cast<std::int32_t>(i + 1);
  CodecState().DryRunSource = &source;
  CodecState().DryRunTaken.clear();
  CodecState().DataKinds = {0, 1};
  CodecState().EncodeOK = true;
  InitContactIndex();
  SetCommDataByContact();
  CodecState().DryRunSource = nullptr;
  EXPECT_TRUE(CodecState().EncodeOK);
  std::vector<const void*> named;
  for (const TakenValue& v : CodecState().DryRunTaken) named.push_back(v.Field.At);
  EXPECT_EQ(named, (std::vector<const void*>{&source.Contacts[2].Name, &source.Contacts[3].City}));
  ASSERT_EQ(CodecState().DryRunTaken.size(), 2u);
  EXPECT_EQ(CodecState().DryRunTaken[0].To, ToUtf8(CpView::OfBytes(kIlyaHeld)));
  CodecState().DryRunTaken.clear();
}

}  // namespace
}  // namespace tz::test::radio_text_end_codec
