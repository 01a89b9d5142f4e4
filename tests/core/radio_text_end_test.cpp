// The radio reads every text it holds up to its first 0x00 or 0xFF byte, and a packed digital
// contact's texts are each ended by a 00 and read the same way. In code page 1251 "я" is the
// byte FF, in 1252 "ÿ": the statement of the fields' values holds no text with such a character
// in any field the radio reads, and takes it as the radio can hold it, the capital of the same
// letter ("Я", "Ÿ"), else "?".
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/field_values.h"
#include "core/value_place.h"
#include "platform/codepage.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"

namespace tz::test::radio_text_end {
namespace {

// A text of one code page holding a character whose byte ends the radio's texts, and the text
// the radio can hold in its place, both as the code page's bytes.
struct EndingPageText {
  int codePage;
  const char* given;
  const char* held;
};
const EndingPageText kEndingPageTexts[] = {
    // "Заря" -> "ЗарЯ"
    {1251, "\xC7\xE0\xF0\xFF", "\xC7\xE0\xF0\xDF"},
    // "Maÿer K" -> "MaŸer K"
    {1252, "Ma\xFF" "er K", "Ma\x9F" "er K"},
    // A byte FF is no character of code page 936: "?".
    {936, "A\xFF" "B", "A?B"},
};

// A text field the radio reads, in a record the statement asks (one in use): where it lies.
struct EndingTextField {
  const char* name;  // the field's name as the open's and the write's lines name it
  std::function<void*(Codeplug&)> at;
  std::size_t size;
};
template <class At>
EndingTextField EndingField(const char* name, At at) {
  using F = std::remove_reference_t<decltype(at(std::declval<Codeplug&>()))>;
  return {name, [at](Codeplug& cp) -> void* { return &at(cp); }, F::kSize};
}
#define TZ_TEXT(name, expr) EndingField(name, [](Codeplug& cp) -> auto& { return cp.expr; })
const std::vector<EndingTextField>& EndingTextFields() {
  static const std::vector<EndingTextField> fields = {
      TZ_TEXT("Name", Channels[0].Name),
      TZ_TEXT("ZoneName", Zones[0].ZoneName),
      TZ_TEXT("Name", ScanLists[0].Name),
      TZ_TEXT("Name", SelfCode[0].Name),
      TZ_TEXT("CBName", CBs[0].CBName),
      TZ_TEXT("G_Name", GCallList[0].G_Name),
      TZ_TEXT("Context", PreSMS[0].Context),
      TZ_TEXT("WCName", RoamChannels[0].WCName),
      TZ_TEXT("Name", RoamZones[0].Name),
      TZ_TEXT("Name", AmChannels[0].Name),
      TZ_TEXT("ToneShow", Tone2Decodes[0].ToneShow),
      TZ_TEXT("Start_Char", RadioData.option.Start_Char),
      TZ_TEXT("Start_Char2", RadioData.option.Start_Char2),
      TZ_TEXT("GpsExampleText", GpsExampleText),
      TZ_TEXT("AprsTxText", Aprs.AprsTxText),
      TZ_TEXT("StatusInformation[1].Content", RadioData.OneKeyData.StatusInformation[0].Content),
      TZ_TEXT("AlarmContact.Name", RadioData.alert_Information.AlarmContact.Name),
      TZ_TEXT("AlarmContact.City", RadioData.alert_Information.AlarmContact.City),
      TZ_TEXT("tone2inf[1].ToneShow", RadioData.Tone2Data.tone2inf[0].ToneShow),
      // The contacts' six texts, and the packed digital contacts' six.
      TZ_TEXT("Name", Contacts[0].Name),
      TZ_TEXT("City", Contacts[0].City),
      TZ_TEXT("CallSign", Contacts[0].CallSign),
      TZ_TEXT("Prov", Contacts[0].Prov),
      TZ_TEXT("Country", Contacts[0].Country),
      TZ_TEXT("Remarks", Contacts[0].Remarks),
      TZ_TEXT("Name", DigitContacts[0].Name),
      TZ_TEXT("City", DigitContacts[0].City),
      TZ_TEXT("CallSign", DigitContacts[0].CallSign),
      TZ_TEXT("Prov", DigitContacts[0].Prov),
      TZ_TEXT("Country", DigitContacts[0].Country),
      TZ_TEXT("Remarks", DigitContacts[0].Remarks),
  };
  return fields;
}
#undef TZ_TEXT

// The text as a record holds a built one: its bytes, one NUL, blanks.
void PutBuiltText(void* at, std::size_t size, std::string_view bytes) {
  auto* p = static_cast<char*>(at);
  std::fill(p, p + size, ' ');
  std::copy(bytes.begin(), bytes.end(), p);
  if (bytes.size() < size) p[bytes.size()] = '\0';
}
std::string BuiltTextAt(const void* at, std::size_t size) {
  const std::string raw(static_cast<const char*>(at), size);
  return raw.substr(0, raw.find('\0'));
}

class RadioTextEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitAllData());
    test::MakeSweepBase(Live());
    base_ = std::make_unique<Codeplug>(Live());
  }
  void TearDown() override { SetDataCodePage(936); }
  std::unique_ptr<Codeplug> base_;
};

TEST_F(RadioTextEnd, NoSetHoldsACharacterWhoseByteEndsTheRadiosTexts) {
  for (const int page : {936, 1251, 1252}) {
    ASSERT_TRUE(SetDataCodePage(page));
    for (const TextChars set : {TextChars::Any, TextChars::SingleByte, TextChars::Digits, TextChars::Dtmf,
                                TextChars::Hex, TextChars::FiveTone}) {
      EXPECT_FALSE(CharAdmitted(set, 0xFF)) << page << " set " << static_cast<int>(set);
      EXPECT_FALSE(CharAdmitted(set, 0x00)) << page << " set " << static_cast<int>(set);
    }
    // Every other byte of a text of any characters is one.
    EXPECT_TRUE(CharAdmitted(TextChars::Any, 0xFE));
    EXPECT_TRUE(CharAdmitted(TextChars::Any, 0x01));
  }
}

// Every text field the radio reads, in every code page: the statement finds the text, takes it
// as the radio holds it and then holds it; the write's check names the field first.
TEST_F(RadioTextEnd, EveryTextTheRadioReadsIsTakenInTheFormTheRadioHoldsItAndTheWriteNamesIt) {
  for (const EndingPageText& page : kEndingPageTexts) {
    ASSERT_TRUE(SetDataCodePage(page.codePage));
    // The base lies inside in this code page.
    ASSERT_FALSE(FirstOutsideStatement(*base_).has_value()) << page.codePage;
    for (const EndingTextField& f : EndingTextFields()) {
      SCOPED_TRACE(std::string(f.name) + ", code page " + std::to_string(page.codePage));
      Codeplug& cp = Live();
      cp = *base_;
      void* at = f.at(cp);
      PutBuiltText(at, f.size, page.given);
      const std::optional<RefusedField> first = FirstOutsideStatement(cp);
      ASSERT_TRUE(first.has_value());
      EXPECT_EQ(first->At, at);
      std::vector<TakenValue> taken = TakeOutsideStatement(cp);
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_EQ(taken[0].From, ToUtf8(CpView::OfBytes(page.given)));
      EXPECT_EQ(taken[0].To, ToUtf8(CpView::OfBytes(page.held)));
      const std::string line = TakenValueLine(cp, taken[0]);
      EXPECT_NE(line.find(std::string(", field ") + f.name + ": "), std::string::npos) << line;
      taken[0].Take(const_cast<void*>(taken[0].Field.At));
      EXPECT_EQ(BuiltTextAt(at, f.size), page.held);
      EXPECT_FALSE(FirstOutsideStatement(cp).has_value());
    }
  }
}

// The packed digital contacts' check asks each of their six texts; a 00 ends a text, so a byte
// FF past it is no part of it, and neither is a byte FF of a number beside the texts.
TEST_F(RadioTextEnd, TheDigitalContactsCheckScansEachOfTheirSixTexts) {
  ASSERT_TRUE(SetDataCodePage(1251));
  Contacts c = base_->DigitContacts[0];
  ASSERT_TRUE(DigitContactHolds(&c));
  struct Place {
    const char* name;
    char* (*at)(Contacts&);
    std::size_t size;
  };
  const Place places[] = {
      {"Name", [](Contacts& x) { return x.Name.bytes.data(); }, 16},
      {"City", [](Contacts& x) { return x.City.bytes.data(); }, 15},
      {"CallSign", [](Contacts& x) { return x.CallSign.bytes.data(); }, 8},
      {"Prov", [](Contacts& x) { return x.Prov.bytes.data(); }, 16},
      {"Country", [](Contacts& x) { return x.Country.bytes.data(); }, 16},
      {"Remarks", [](Contacts& x) { return x.Remarks.bytes.data(); }, 16},
  };
  for (const Place& p : places) {
    // At the first byte, at the last byte of a text that fills its field, in the middle.
    for (const std::size_t i : {std::size_t{0}, p.size / 2, p.size - 1}) {
      SCOPED_TRACE(std::string(p.name) + " byte " + std::to_string(i));
      Contacts x = c;
      std::string text(p.size, 'x');
      text[i] = '\xFF';
      std::copy(text.begin(), text.end(), p.at(x));
      EXPECT_FALSE(DigitContactHolds(&x));
    }
    // After the text's end.
    Contacts x = c;
    PutBuiltText(p.at(x), p.size, "Bo");
    p.at(x)[p.size - 1] = '\xFF';
    EXPECT_TRUE(DigitContactHolds(&x)) << p.name;
  }
  // The radio ID's bytes may hold FF: 0x00FFFFFF is an ID the packed record keeps.
  Contacts x = c;
  x.Code = 0x00FFFFFF;
  EXPECT_TRUE(DigitContactHolds(&x));
}

}  // namespace
}  // namespace tz::test::radio_text_end
