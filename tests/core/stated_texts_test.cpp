// Every text a codeplug keeps is one the radio holds as it is, whatever its record's use: the
// statement's walk asks the texts of every made slot of a list, in use or not (an unused key's
// text is a cell of the key list all the same), and the numbers of the records in use only.
// It answers nearly every text from a scan of its field's bytes, eight at a time, for a byte
// that could lie outside (0xFF, a byte above 7 bits), and asks the text as readers take it
// only where the scan finds one: the two are run against each other here on texts of every
// shape, in every data code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/field_values.h"
#include "core/record_in_use.h"
#include "core/value_place.h"
#include "platform/codepage.h"
#include "platform/text_scans.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"

namespace tz::test::stated_texts {
namespace {

// ---- The scans of a field's bytes against the bytes one by one.

bool AnyByte(const std::vector<unsigned char>& bytes, bool (*is)(unsigned char)) {
  return std::any_of(bytes.begin(), bytes.end(), is);
}

TEST(StatedTextScans, FindAByteFFOrAByteAbove7BitsWhereverItLiesInAFieldOfAnyLength) {
  const auto ff = [](unsigned char b) { return b == 0xFF; };
  const auto high = [](unsigned char b) { return b >= 0x80; };
  // Fields of every length a record has and round the words' edges, in a buffer whose bytes
  // past the field hold FF, which no scan may see.
  for (std::size_t size = 0; size <= 41; ++size) {
    for (const unsigned char fill : {0x41, 0x00, 0x20, 0x7F, 0xFE, 0x80}) {
      std::vector<unsigned char> buffer(size + 16, 0xFF);
      std::fill_n(buffer.begin() + 8, size, fill);
      const unsigned char* field = buffer.data() + 8;
      const std::vector<unsigned char> bytes(field, field + size);
      EXPECT_EQ(MayHoldTextEnd(field, size), AnyByte(bytes, ff)) << size << " of " << int{fill};
      EXPECT_EQ(MayHoldHighByte(field, size), AnyByte(bytes, high)) << size << " of " << int{fill};
      for (std::size_t i = 0; i < size; ++i)
        for (const unsigned char b : {0xFF, 0x80, 0xFE, 0x7F, 0x00}) {
          std::vector<unsigned char> one(buffer);
          one[8 + i] = b;
          const std::vector<unsigned char> shown(one.begin() + 8, one.begin() + 8 + static_cast<std::ptrdiff_t>(size));
          EXPECT_EQ(MayHoldTextEnd(one.data() + 8, size), AnyByte(shown, ff))
              << size << " of " << int{fill} << ", byte " << i << " " << int{b};
          EXPECT_EQ(MayHoldHighByte(one.data() + 8, size), AnyByte(shown, high))
              << size << " of " << int{fill} << ", byte " << i << " " << int{b};
        }
    }
  }
}

// ---- The walk's answers against each text as readers take it.

// A text field of a codeplug: where it lies and its row.
struct TextPlace {
  std::string where;
  const StatedField* row = nullptr;
  std::function<void*(Codeplug&)> at;
};

// Takes the list record at slot 0 of the list named by `where` ("Channels[0]...") out of use;
// false for a single record.
bool TakeOutOfUse(Codeplug& cp, const std::string& where) {
  static const std::map<std::string, std::function<void(Codeplug&)>> lists = {
      {"Channels", [](Codeplug& c) { c.Channels[0].Valid = 0; }},
      {"SelfCode", [](Codeplug& c) { c.SelfCode[0].Valid = 0; }},
      {"Zones", [](Codeplug& c) { c.Zones[0].Valid = 0; }},
      {"ScanLists", [](Codeplug& c) { c.ScanLists[0].Valid = 0; }},
      {"CBs", [](Codeplug& c) { c.CBs[0].Valid = 0; }},
      {"Contacts", [](Codeplug& c) { c.Contacts[0].Valid = 0; }},
      {"DigitContacts", [](Codeplug& c) { c.DigitContacts[0].Valid = 0; }},
      {"RoamZones", [](Codeplug& c) { c.RoamZones[0].Valid = 0; }},
      {"RoamChannels", [](Codeplug& c) { c.RoamChannels[0].Valid = 0; }},
      {"AmChannels", [](Codeplug& c) { c.AmChannels[0].Valid = 0; }},
      {"FmChannels", [](Codeplug& c) { c.FmChannels[0].Valid = 0; }},
      {"PreSMS", [](Codeplug& c) { c.PreSMS[0].Valid = 0; }},
      {"GCallList", [](Codeplug& c) { c.GCallList[0].Valid = 0; }},
      {"Tone2Decodes", [](Codeplug& c) { c.Tone2Decodes[0].Valid = 0; }},
      {"Arc4Keys", [](Codeplug& c) { c.Arc4Keys[0].KeyNum = 0; }},
      {"EMGCode32", [](Codeplug& c) { c.EMGCode32[0].aes_key_num = 0; }},
      {"EMGCodes", [](Codeplug& c) { c.EMGCodes[0].Code_N = c.EMGCodes[0].Code_E = kEmgCodeUnset; }},
  };
  const std::size_t cut = where.find("[0]");
  if (cut == std::string::npos) return false;
  const auto it = lists.find(where.substr(0, cut));
  if (it == lists.end()) return false;
  it->second(cp);
  return true;
}

// Every stated text of the single records (the first two entries of a row stated for every
// entry), of record 0 of every list and the GPS text.
std::vector<TextPlace> TextPlaces() {
  std::vector<TextPlace> out;
  for (const StatedPlace& p : StatedPlaces()) {
    if (p.Row->Values.Kind != FieldValues::Form::Text || p.Entry > 1) continue;
    out.push_back({p.Where, p.Row, [p](Codeplug& cp) { return p.At(cp); }});
  }
  out.push_back({"GpsExampleText", &GpsTextStatement()[0], [](Codeplug& cp) -> void* { return &cp.GpsExampleText; }});
  return out;
}

// The shapes of a field's bytes: a text filling its field, a byte that may lie outside at each
// place round the words' edges, a double-byte character's first byte before it, a text ended
// by a NUL or blanks with such a byte after its end.
std::vector<std::string> Shapes(std::size_t size) {
  std::vector<std::string> out;
  const std::string full(size, 'A');
  out.push_back(full);
  std::set<std::size_t> places = {0, 1, 6, 7, 8, 9, 15, 16, 17};
  for (std::size_t back = 1; back <= 9; ++back)
    if (back <= size) places.insert(size - back);
  for (const std::size_t i : places) {
    if (i >= size) continue;
    for (const char b : {'\xFF', '\xC0', '\x9F'}) {
      std::string s = full;
      s[i] = b;
      out.push_back(s);
    }
    if (i + 1 < size) {
      std::string s = full;
      s[i] = '\xC0';
      s[i + 1] = '\xFF';
      out.push_back(s);
    }
    // The text ends at byte i; bytes FF after its end.
    std::string ended = full;
    ended[i] = '\0';
    std::fill(ended.begin() + static_cast<std::ptrdiff_t>(i) + 1, ended.end(), '\xFF');
    out.push_back(ended);
    std::string blank = full;
    std::fill(blank.begin() + static_cast<std::ptrdiff_t>(i), blank.end(), ' ');
    out.push_back(blank);
    // A set of digits or symbols: a letter outside it, a digit inside.
    std::string digits(size, '1');
    digits[i] = 'G';
    out.push_back(digits);
    digits[i] = '\xFF';
    out.push_back(digits);
  }
  return out;
}

// The codeplug the walk asks: the sweep base with a record in use in every list, its tables cut
// to their first made slots so that a walk costs a few hundred records.
class StatedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitAllData());
    MakeSweepBase(Live());
    base_ = std::make_unique<Codeplug>(Live());
    ForEachTable(*base_, [](auto& table) {
      using T = typename std::remove_cvref_t<decltype(table)>::value_type;
      const auto head = std::as_const(table).Head();
      const std::vector<T> kept(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(head.size(), 4)));
      table.Assign(kept);
    });
  }
  void TearDown() override { SetDataCodePage(936); }
  std::unique_ptr<Codeplug> base_;
};

TEST_F(StatedTexts, TheWalkFindsATextOutsideItsSetExactlyWhereTheTextAsReadersTakeItLiesOutside) {
  std::size_t asked = 0;
  for (const int page : {936, 1251, 1252}) {
    ASSERT_TRUE(SetDataCodePage(page));
    ASSERT_FALSE(FirstOutsideStatement(*base_).has_value()) << page;
    for (const TextPlace& place : TextPlaces()) {
      for (const bool inUse : {true, false}) {
        auto cp = std::make_unique<Codeplug>(*base_);
        if (!inUse && !TakeOutOfUse(*cp, place.where)) continue;
        // The record out of use holds its numbers as they were: the walk asks its texts only.
        ASSERT_FALSE(FirstOutsideStatement(*cp).has_value()) << place.where;
        const std::size_t size = place.row->Spot.Size;
        for (const std::string& shape : Shapes(size)) {
          auto* at = static_cast<char*>(place.at(*cp));
          std::copy(shape.begin(), shape.end(), at);
          const bool outside = !Inside(*place.row, at);
          const std::optional<RefusedField> first = FirstOutsideStatement(*cp);
          EXPECT_EQ(first.has_value(), outside)
              << place.where << (inUse ? "" : " (not in use)") << ", code page " << page << ", bytes "
              << testing::PrintToString(shape);
          if (first) EXPECT_EQ(first->At, static_cast<const void*>(at)) << place.where;
          ++asked;
        }
        std::copy_n(static_cast<const char*>(place.at(*base_)), size, static_cast<char*>(place.at(*cp)));
      }
    }
  }
  // Every kind of text: any characters, one byte per character, digits, hexadecimal, ...
  EXPECT_GT(asked, 10000u);
}

// A record not in use keeps numbers no one reads, but its texts are kept and shown all the
// same (the key lists write every key): its text is taken into its set and listed, its numbers
// are left as they stand.
TEST_F(StatedTexts, ATextOfARecordNotInUseIsTakenItsNumbersAreLeft) {
  ASSERT_TRUE(SetDataCodePage(1251));
  Codeplug& cp = Live();
  cp = *base_;
  // An ARC4 key of no number, its text "я" (FF); a channel out of use of another power and
  // a name "Заря"; the talker alias "Моя".
  Arc4KeyData& key = cp.Arc4Keys[3];
  key.KeyNum = 0;
  std::fill(key.KeyText.bytes.begin(), key.KeyText.bytes.end(), '\0');
  key.KeyText.bytes[0] = '\xFF';
  ChannelData& ch = cp.Channels[3];
  ch.Valid = 0;
  ch.Power = 99;
  ch.Name.AssignEnded(CpText::OfBytes(std::string_view("\xC7\xE0\xF0\xFF")));
  cp.TalkAlias.ExTxTalkAliasName.AssignEnded(CpText::OfBytes(std::string_view("\xCC\xEE\xFF")));
  std::vector<TakenValue> taken = TakeOutsideStatement(cp);
  std::vector<std::string> lines;
  for (const TakenValue& v : taken) lines.push_back(TakenValueLine(cp, v));
  std::sort(lines.begin(), lines.end());
  const std::vector<std::string> expected = {
      "ARC4 Keys, record 4, field KeyText: я -> ",
      "Channel List, record 4, field Name: Заря -> ЗарЯ",
  };
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], expected[0]);
  EXPECT_EQ(lines[1], expected[1]);
  EXPECT_NE(lines[2].find("ExTxTalkAliasName: Моя -> МоЯ"), std::string::npos) << lines[2];
  ASSERT_TRUE(TakeValues(cp, taken));
  EXPECT_EQ(key.KeyText.Text(), CpText());
  EXPECT_EQ(ch.Power, 99);
  EXPECT_FALSE(FirstOutsideStatement(cp).has_value());
}

}  // namespace
}  // namespace tz::test::stated_texts
