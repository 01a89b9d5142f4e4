#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "core/contact_packing.h"
#include "core/table.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ContactPacking : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPage_ = DataCodePage();
    test::TestPrompt().Reset();
  }
  void TearDown() override {
    SetDataCodePage(savedPage_);
    test::TestPrompt().Reset();
  }

  static Contacts Make(std::int32_t id, std::int32_t code, std::int16_t callType, std::int16_t ring,
                       CpView name, CpView city = "") {
    Contacts c{};
    c.ID = id;
    c.Valid = 1;
    c.Code = code;
    c.Call_Type = callType;
    c.Ring = ring;
    c.Name.AssignEnded(name);
    c.City.AssignEnded(city);
    return c;
  }
  static Bytes Stored() {
    auto s = ContactStream().Stored();
    return Bytes(s.begin(), s.end());
  }
  static Bytes Packed(const Contacts& c) {
    std::int32_t pos = 0;
    EXPECT_TRUE(SetContacts_Compression(pos, c));
    return Bytes(ContactStream().data(), ContactStream().data() + pos);
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : test::TestPrompt().shown) out.push_back(m.text);
    return out;
  }

 private:
  int savedPage_ = 936;
};

// A cleared stream reads as made: every byte zero, the parts at both ends included, and no
// length.
TEST(ContactStreamClear, EveryByteZeroAgain) {
  PackedContactStream s;
  const std::size_t last = PackedContactStream::size() - 1;
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                               PackedContactStream::size() / 2, last - 4096, last})
    s.data()[at] = 0xA5;
  s.ContactStreamLen = 1234;
  s.Clear();
  EXPECT_EQ(s.ContactStreamLen, 0);
  const std::uint8_t* p = std::as_const(s).data();
  EXPECT_EQ(std::count(p, p + PackedContactStream::size(), 0), static_cast<std::ptrdiff_t>(PackedContactStream::size()));
  s.data()[7] = 1;  // the dropped pages can be written again
  EXPECT_EQ(std::as_const(s).data()[7], 1);
}

TEST_F(ContactPacking, PrivateContactPacksByteForByte) {
  const Contacts c = Make(5, 300, 0, 1, "AB");
  const Bytes expected = {0x2C, 0x01, 0x00, 0x05, 0x00, 0x40, 0x41, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Packed(c), expected);

  PackContactList(std::vector<Contacts>{c});
  Bytes withFiller = expected;
  withFiller.push_back(0);
  EXPECT_EQ(ContactStream().ContactStreamLen, 14);
  EXPECT_EQ(Stored(), withFiller);

  std::int32_t pos = 0;
  const Contacts back = UnpackContact(pos);
  EXPECT_EQ(pos, 13);
  EXPECT_EQ(back.ID, 5);
  EXPECT_EQ(back.Valid, 1);
  EXPECT_EQ(back.Code, 300);
  EXPECT_EQ(back.Call_Type, 0);
  EXPECT_EQ(back.Ring, 1);
  EXPECT_EQ(back.Name.Raw().Bytes(), std::string("AB\0", 3) + std::string(13, ' '));
  EXPECT_EQ(back.City.Raw().Bytes(), std::string(1, '\0') + std::string(14, ' '));
  EXPECT_EQ(back.MyFriend, 0);
  EXPECT_EQ(back.Reserved_Name.Raw().Bytes(), std::string(2, '\0'));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactPacking, AllOnesGroupContact) {
  const Contacts c = Make(500000, 16777215, 1, 3, "Contact 1", "Unknown");
  const Bytes bytes = Packed(c);
  ASSERT_EQ(bytes.size(), 26u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0xFF, 0xFF, 0xFF, 0x20, 0xA1, 0xD7}));
  PackContactList(std::vector<Contacts>{c});

  std::int32_t pos = 0;
  const Contacts back = UnpackContact(pos);
  EXPECT_EQ(pos, 26);
  EXPECT_EQ(back.ID, 500000);
  EXPECT_EQ(back.Code, 16777215);
  EXPECT_EQ(back.Call_Type, 1);
  EXPECT_EQ(back.Ring, 3);
  EXPECT_EQ(back.Name.Text(), "Contact 1"_cp);
  EXPECT_EQ(back.City.Text(), "Unknown"_cp);
}

TEST_F(ContactPacking, NumbersKeepOnlyTheBitsThePackedFormCarries) {
  // A radio ID one past 24 bits and a contact number one past 20 bits wrap to 0.
  PackContactList(std::vector<Contacts>{Make(0x100000, 16777216, 2, 0, "X")});
  std::int32_t pos = 0;
  const Contacts back = UnpackContact(pos);
  EXPECT_EQ(back.Code, 0);
  EXPECT_EQ(back.ID, 0);
  EXPECT_EQ(back.Call_Type, 2);
}

TEST_F(ContactPacking, CallTypeAndRingOutsideTwoBitsKeepTheContact) {
  // A ring read from the radio can be 0..15: the contact must still reach the file, and a
  // call type above 3 must not spill into the ring bits.
  const std::vector<Contacts> list = {Make(1, 11, 0, 5, "Ring5"), Make(2, 22, 4, 2, "Type4"), Make(3, 33, 1, 0, "Next")};
  PackContactList(list);
  EXPECT_TRUE(Messages().empty());
  std::vector<Contacts> back(3);
  ASSERT_TRUE(LoadPackedContactList(back, 3));
  EXPECT_EQ(back[0].Name.Text(), "Ring5"_cp);
  EXPECT_EQ(back[0].Ring, 1);
  EXPECT_EQ(back[1].Name.Text(), "Type4"_cp);
  EXPECT_EQ(back[1].Call_Type, 0);
  EXPECT_EQ(back[1].Ring, 2);
  EXPECT_EQ(back[2].Name.Text(), "Next"_cp);
  EXPECT_EQ(back[2].Code, 33);
}

TEST_F(ContactPacking, OneCharacterTextTakesFourteenBits) {
  std::memset(ContactStream().data(), 0, 4);
  std::int32_t pos = 0, bit = 0;
  ASSERT_TRUE(Put7BitText(pos, bit, "A"));
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(bit, 6);
  ASSERT_TRUE(Put7BitText(pos, bit, "B"));
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(bit, 4);
  EXPECT_EQ(Bytes(ContactStream().data(), ContactStream().data() + 4), (Bytes{0x41, 0x80, 0x10, 0x00}));

  ContactStream().ContactStreamLen = 4;
  pos = 0;
  bit = 0;
  EXPECT_EQ(Get7BitText(pos, bit), "A"_cp);
  EXPECT_EQ(Get7BitText(pos, bit), "B"_cp);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(bit, 4);
}

TEST_F(ContactPacking, ContactWithoutTextsTakesTwelveBytes) {
  const Contacts c = Make(1, 1, 1, 0, "");
  EXPECT_EQ(Packed(c), (Bytes{0x01, 0x00, 0x00, 0x01, 0x00, 0x10, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ContactPacking, CharactersSevenBitsCannotCarryBecomeQuestionMarks) {
  struct Case {
    int page;
    std::string utf8;
    std::string packed;
  };
  const Case cases[] = {
      {936, "\xE4\xB8\xAD", "?"},                // one double-byte character, one "?"
      {936, "A\xE4\xB8\xAD\xE6\x96\x87" "B", "A??B"},
      {1252, "caf\xC3\xA9", "caf?"},            // code 233
      {1252, "a\x7F" "b~", "a?b~"},             // 127 is above 126; "~" (126) stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    ASSERT_TRUE(SetDataCodePage(c.page));
    Contacts in = Make(9, 9, 0, 0, "");
    in.Name.AssignEnded(FromUtf8(c.utf8));
    PackContactList(std::vector<Contacts>{in});
    std::int32_t pos = 0;
    EXPECT_EQ(UnpackContact(pos).Name.Text().Bytes(), c.packed);
  }
}

TEST_F(ContactPacking, FullListRoundTripsEveryCarriedField) {
  // Every text at its full length, trailing blanks and all text fields in use, some slots
  // unused: the packed form holds the used ones in slot order.
  auto list = std::make_unique<Table<Contacts, kContactCount>>();
  std::vector<Contacts> expected;
  for (int i = 0; i < kContactCount; ++i) {
    Contacts& c = (*list)[static_cast<std::size_t>(i)];
    c.ID = i + 1;
    c.Valid = i % 7 == 3 ? 0 : 1;
    c.Call_Type = static_cast<std::int16_t>(i % 3);
    c.Code = (i * 7919) & 0xFFFFFF;
    c.Ring = static_cast<std::int16_t>(i % 4);
    const std::string t = std::to_string(i) + " !\"#$%&'()*+,-./0123456789:;<=>?@XYZ[\\]^_`xyz{|}~";
    c.Name.Assign(CpBytes(t));
    c.City.Assign(CpBytes(t.substr(1)));
    c.CallSign.AssignEnded(i % 2 ? "AB1CD"_cp : ""_cp);
    c.Prov.Assign(CpBytes(t.substr(2)));
    c.Country.Assign(" lead");
    c.Remarks.Assign(CpBytes(t.substr(3)));
    c.MyFriend = 1;
    if (c.Valid > 0) expected.push_back(c);
  }
  PackContactList(std::span<const Contacts>(list->data(), list->size()));
  EXPECT_TRUE(Messages().empty());

  auto back = std::make_unique<Table<Contacts, kContactCount>>();
  int steps = 0;
  ASSERT_TRUE(LoadPackedContactList(std::span<Contacts>(back->data(), back->size()),
                                    static_cast<std::int32_t>(expected.size()), [&] { ++steps; }));
  EXPECT_EQ(steps, static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Contacts& e = expected[i];
    const Contacts& b = (*back)[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(b.ID, e.ID);
    EXPECT_EQ(b.Valid, 1);
    EXPECT_EQ(b.Call_Type, e.Call_Type);
    EXPECT_EQ(b.Code, e.Code);
    EXPECT_EQ(b.Ring, e.Ring);
    EXPECT_EQ(b.Name.Text(), e.Name.Text());
    EXPECT_EQ(b.City.Text(), e.City.Text());
    EXPECT_EQ(b.CallSign.Text(), e.CallSign.Text());
    EXPECT_EQ(b.Prov.Text(), e.Prov.Text());
    EXPECT_EQ(b.Country.Text(), " lead"_cp);
    EXPECT_EQ(b.Remarks.Text(), e.Remarks.Text());
    EXPECT_EQ(b.MyFriend, 0);  // not carried
  }
}

TEST_F(ContactPacking, EmptyListIsTheFillerByteAlone) {
  ContactStream().data()[0] = 0x5A;  // left over from an earlier packing
  PackContactList(std::vector<Contacts>(3));
  EXPECT_EQ(ContactStream().ContactStreamLen, 1);
  EXPECT_EQ(Stored(), Bytes{0});
}

TEST_F(ContactPacking, ShortStreamMarksTheRestNotInUse) {
  PackContactList(std::vector<Contacts>{Make(1, 100, 0, 0, "One"), Make(2, 200, 1, 0, "Two")});
  std::vector<Contacts> list(5, Make(99, 99, 0, 0, "Old"));
  int steps = 0;
  EXPECT_FALSE(LoadPackedContactList(list, 4, [&] { ++steps; }));
  // Where the stream ran out is the caller's to tell.
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(list[0].Name.Text(), "One"_cp);
  EXPECT_EQ(list[1].Name.Text(), "Two"_cp);
  EXPECT_EQ(list[1].Valid, 1);
  EXPECT_EQ(list[2].Valid, 0);
  EXPECT_EQ(list[3].Valid, 0);
  EXPECT_EQ(list[4].Valid, 1);  // beyond the count: untouched
  EXPECT_EQ(list[4].Name.Text(), "Old"_cp);

  test::TestPrompt().Reset();
  EXPECT_TRUE(LoadPackedContactList(list, 2));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactPacking, ReadingNeverRunsPastTheStreamIntoEarlierData) {
  // An earlier file left a long text in the buffer; the next file's block stops in the
  // middle of its only record.
  PackContactList(std::vector<Contacts>{Make(1, 1, 0, 0, "EARLIERFILENAME", "EARLIERCITY")});
  const Bytes block = {0x07, 0x00, 0x00, 0x02, 0x00, 0x00, 0x41, 0x00};
  ASSERT_TRUE(ContactStream().Load(block));
  std::int32_t pos = 0;
  const Contacts c = UnpackContact(pos);
  EXPECT_EQ(c.Name.Text(), "A"_cp);
  EXPECT_EQ(c.City.Text(), ""_cp);
  EXPECT_EQ(c.Remarks.Text(), ""_cp);

  std::vector<Contacts> list(1);
  EXPECT_FALSE(LoadPackedContactList(list, 1));
  EXPECT_EQ(list[0].Valid, 0);
  EXPECT_EQ(list[0].Name.Text(), "A"_cp);
}

TEST_F(ContactPacking, TheReaderServesAnyBuffer) {
  // A packed record at an offset of a buffer of its own, as a file holds one.
  const Contacts in = Make(42, 4242, 1, 2, "AB", "City");
  PackContactList(std::vector<Contacts>{in});
  Bytes buffer = {0xEE, 0xEE, 0xEE};
  const Bytes stored = Stored();
  buffer.insert(buffer.end(), stored.begin(), stored.end() - 1);  // without the filler byte

  PackedContactReader whole(buffer);
  std::int32_t pos = 3;
  const Contacts c = whole.UnpackContact(pos);
  EXPECT_EQ(pos, static_cast<std::int32_t>(buffer.size()));
  EXPECT_FALSE(whole.Overran());
  EXPECT_EQ(c.ID, 42);
  EXPECT_EQ(c.Code, 4242);
  EXPECT_EQ(c.Ring, 2);
  EXPECT_EQ(c.Name.Text(), "AB"_cp);
  EXPECT_EQ(c.City.Text(), "City"_cp);

  // Cut after the first byte of the texts ("A" and the lowest bit of "B"): what lies beyond
  // reads as 0 and the reader says so.
  PackedContactReader cut(std::span<const std::uint8_t>(buffer.data(), 3 + 7));
  pos = 3;
  EXPECT_EQ(cut.UnpackContact(pos).Name.Text(), "A"_cp);
  EXPECT_TRUE(cut.Overran());
}

TEST_F(ContactPacking, OutOfRangePositionsAndCountsAreRefused) {
  std::int32_t pos = kContactStreamLastIndex - 80;
  EXPECT_FALSE(SetContacts_Compression(pos, Make(1, 1, 0, 0, "X")));
  EXPECT_EQ(pos, kContactStreamLastIndex - 80);
  pos = -1;
  EXPECT_FALSE(SetContacts_Compression(pos, Make(1, 1, 0, 0, "X")));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"SetContacts_Compression_Error", "SetContacts_Compression_Error"}));

  pos = -1;
  EXPECT_THROW(UnpackContact(pos), SubscriptError);
  pos = kContactStreamLastIndex + 1;
  EXPECT_THROW(UnpackContact(pos), SubscriptError);

  PackContactList(std::vector<Contacts>{Make(1, 1, 0, 0, "X")});
  std::vector<Contacts> list(2, Make(7, 7, 0, 0, "Keep"));
  EXPECT_THROW(LoadPackedContactList(list, 3), SubscriptError);
  EXPECT_EQ(list[0].Name.Text(), "Keep"_cp);

  const Bytes tooLong(kContactStreamSize + 1, 0);
  const std::int32_t len = ContactStream().ContactStreamLen;
  EXPECT_FALSE(ContactStream().Load(tooLong));
  EXPECT_EQ(ContactStream().ContactStreamLen, len);
}

// ---- The packing and the unpacking against a plain statement of their rules ----------------
//
// The reference below is written bit by bit from the rules, apart from the code it checks:
// the head (code 24 bits, number 20 bits, call type and ring 2 bits each), then each text
// as the readers take it (trailing blanks removed, then everything from the first NUL on),
// every character a 7-bit number least significant bit first, a byte above 126 as "?" (one
// for a lead byte and the byte after it, when that byte is part of the text), each text
// ended by a 7-bit zero, the record ending on the byte that holds its last bit.

struct Reference {
  static std::string Clean(std::string_view raw) {
    std::string t(raw);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    const std::size_t nul = t.find('\0');
    if (nul != std::string::npos) t.resize(nul);
    return t;
  }

  static Bytes Pack(const std::vector<Contacts>& list) {
    Bytes out;
    for (const Contacts& c : list) {
      if (c.Valid <= 0) continue;
      const std::uint32_t code = static_cast<std::uint32_t>(c.Code);
      const std::uint32_t id = static_cast<std::uint32_t>(c.ID);
      out.push_back(static_cast<std::uint8_t>(code & 0xFF));
      out.push_back(static_cast<std::uint8_t>((code >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>((code >> 16) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(id & 0xFF));
      out.push_back(static_cast<std::uint8_t>((id >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(((id >> 16) & 0xF) | (static_cast<unsigned>(c.Call_Type) & 3) << 4 |
                                              (static_cast<unsigned>(c.Ring) & 3) << 6));
      std::vector<int> bits;
      const auto put = [&](unsigned v) {
        for (int k = 0; k < 7; ++k) bits.push_back((v >> k) & 1);
      };
      for (std::string_view raw : {c.Name.Raw().Bytes(), c.City.Raw().Bytes(), c.CallSign.Raw().Bytes(), c.Prov.Raw().Bytes(), c.Country.Raw().Bytes(),
                                   c.Remarks.Raw().Bytes()}) {
        const std::string t = Clean(raw);
        for (std::size_t i = 0; i < t.size(); ++i) {
          const auto b = static_cast<unsigned char>(t[i]);
          if (b <= 126) {
            put(b);
            continue;
          }
          if (b >= 0x81 && b <= 0xFE && i + 1 < t.size()) ++i;  // code page 936
          put('?');
        }
        put(0);
      }
      while (bits.size() % 8 != 0) bits.push_back(0);
      for (std::size_t k = 0; k < bits.size(); k += 8) {
        unsigned byte = 0;
        for (int j = 0; j < 8; ++j) byte |= static_cast<unsigned>(bits[k + static_cast<std::size_t>(j)]) << j;
        out.push_back(static_cast<std::uint8_t>(byte));
      }
    }
    out.push_back(0);  // the filler byte
    return out;
  }

  // One record at `pos` (moved past it): every field 0, Valid 1, the head's fields, each
  // text cut to its field and, when shorter, followed by one NUL and blanks. A bit past the
  // end of `b` reads as 0.
  static Contacts Unpack(const Bytes& b, std::size_t& pos) {
    Contacts c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    const auto byte = [&](std::size_t k) -> unsigned { return k < b.size() ? b[k] : 0; };
    c.Code = static_cast<std::int32_t>(byte(pos) | byte(pos + 1) << 8 | byte(pos + 2) << 16);
    c.ID = static_cast<std::int32_t>(byte(pos + 3) | byte(pos + 4) << 8 | (byte(pos + 5) & 0xF) << 16);
    c.Valid = 1;
    c.Call_Type = static_cast<std::int16_t>((byte(pos + 5) >> 4) & 3);
    c.Ring = static_cast<std::int16_t>((byte(pos + 5) >> 6) & 3);
    std::size_t bit = (pos + 6) * 8;
    const auto text = [&](auto& field) {
      std::string t;
      for (;;) {
        unsigned v = 0;
        for (int k = 0; k < 7; ++k, ++bit) v |= ((byte(bit / 8) >> (bit % 8)) & 1u) << k;
        if (v == 0) break;
        t.push_back(static_cast<char>(v));
      }
      std::string bytes = t.substr(0, field.kSize);
      if (bytes.size() < field.kSize) {
        bytes.push_back('\0');
        bytes.resize(field.kSize, ' ');
      }
      field.SetRaw(bytes.data());
    };
    text(c.Name);
    text(c.City);
    text(c.CallSign);
    text(c.Prov);
    text(c.Country);
    text(c.Remarks);
    pos = (bit + 7) / 8;
    return c;
  }
};

// The lengths of a record's texts as the readers take them, summed.
std::int64_t CleanTextBytes(const Contacts& c) {
  std::int64_t n = 0;
  ForEachPackedText(c, [&](const auto& field) {
    n += static_cast<std::int64_t>(Reference::Clean(std::string_view(field.bytes.data(), field.kSize)).size());
  });
  return n;
}

// Every field the packed form and the records hold, by value and by byte.
void ExpectSameRecord(const Contacts& a, const Contacts& b) {
  EXPECT_EQ(a.ID, b.ID);
  EXPECT_EQ(a.Valid, b.Valid);
  EXPECT_EQ(a.Call_Type, b.Call_Type);
  EXPECT_EQ(a.Code, b.Code);
  EXPECT_EQ(a.Ring, b.Ring);
  EXPECT_EQ(a.MyFriend, b.MyFriend);
  EXPECT_EQ(a.Name.Raw().Bytes(), b.Name.Raw().Bytes());
  EXPECT_EQ(a.City.Raw().Bytes(), b.City.Raw().Bytes());
  EXPECT_EQ(a.CallSign.Raw().Bytes(), b.CallSign.Raw().Bytes());
  EXPECT_EQ(a.Prov.Raw().Bytes(), b.Prov.Raw().Bytes());
  EXPECT_EQ(a.Country.Raw().Bytes(), b.Country.Raw().Bytes());
  EXPECT_EQ(a.Remarks.Raw().Bytes(), b.Remarks.Raw().Bytes());
  EXPECT_EQ(a.Reserved_Name.Raw().Bytes(), b.Reserved_Name.Raw().Bytes());
  EXPECT_EQ(a.Reserved_City.Raw().Bytes(), b.Reserved_City.Raw().Bytes());
  EXPECT_EQ(a.Reserved_CallSign.Raw().Bytes(), b.Reserved_CallSign.Raw().Bytes());
  EXPECT_EQ(a.Reserved_Prov.Raw().Bytes(), b.Reserved_Prov.Raw().Bytes());
  EXPECT_EQ(a.Reserved_Country.Raw().Bytes(), b.Reserved_Country.Raw().Bytes());
  EXPECT_EQ(a.Reserved_Remarks.Raw().Bytes(), b.Reserved_Remarks.Raw().Bytes());
}

// A field's bytes from characters of every class: 7-bit letters and signs, control codes,
// blanks, NULs, single bytes above 126 (127, 128, 255) and double-byte characters of code
// page 936 (a lead byte 0x81..0xFE and its second byte), in the forms a field can hold: a
// built text (the text, a NUL, blanks), an assigned one (the text, blanks), a text with blanks
// before its NUL, and raw bytes as a file or the radio leaves them. Every length from 0 to
// the field's size comes round.
class FieldMaker {
 public:
  explicit FieldMaker(unsigned seed) : rng_(seed) {}

  std::string Make(std::size_t size, std::size_t length, int form) {
    std::string t;
    while (t.size() < length) {
      switch (Pick(7)) {
        case 0: case 1: t.push_back(static_cast<char>(0x21 + Pick(0x7E - 0x21 + 1))); break;
        case 2: t.push_back(' '); break;
        case 3: t.push_back(static_cast<char>(1 + Pick(31))); break;
        case 4: t.push_back(static_cast<char>(std::array<unsigned char, 3>{0x7F, 0x80, 0xFF}[Pick(3)])); break;
        case 5:
          t.push_back(static_cast<char>(0x81 + Pick(0xFE - 0x81 + 1)));
          t.push_back(static_cast<char>(0x40 + Pick(0xFE - 0x40 + 1)));
          break;
        default: t.push_back(form == 3 ? '\0' : static_cast<char>('a' + Pick(26))); break;
      }
    }
    t.resize(length);
    std::string field;
    switch (form) {
      case 0: field = t + '\0'; break;                 // built
      case 1: field = t; break;                        // assigned
      case 2: field = t + std::string(Pick(3), ' ') + '\0'; break;  // blanks before the NUL
      default: field = t; break;                       // raw, NULs anywhere
    }
    if (field.size() > size) field.resize(size);
    field.resize(size, ' ');
    return field;
  }
  unsigned Pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }

 private:
  std::mt19937 rng_;
};

std::vector<Contacts> DistinctContacts(std::size_t count) {
  FieldMaker maker(741);
  std::vector<Contacts> list(count);
  for (std::size_t i = 0; i < count; ++i) {
    Contacts& c = list[i];
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.ID = static_cast<std::int32_t>(i % 7 == 0 ? (i + 1) | 0x100000 : i + 1);  // some beyond 20 bits
    c.Valid = static_cast<std::int16_t>(i % 11 == 5 ? 0 : (i % 13 == 2 ? 2 : 1));
    c.Call_Type = static_cast<std::int16_t>(i % 5);
    c.Ring = static_cast<std::int16_t>(i % 6);
    c.Code = static_cast<std::int32_t>(i % 9 == 4 ? 0x1000000 + i : (i * 2654435761u) & 0xFFFFFF);
    c.MyFriend = static_cast<std::uint8_t>(i % 2);
    std::size_t k = 0;
    ForEachPackedText(c, [&](auto& field) {
      const std::size_t length = (i + 3 * k) % (field.kSize + 1);
      const int form = static_cast<int>((i / 3 + k) % 4);
      field.SetRaw(maker.Make(field.kSize, length, form).data());
      ++k;
    });
  }
  return list;
}

TEST_F(ContactPacking, PackingAndUnpackingFollowThePlainRulesOnEveryKindOfText) {
  ASSERT_TRUE(SetDataCodePage(936));
  const std::vector<Contacts> list = DistinctContacts(30000);
  PackContactList(list);
  const Bytes expected = Reference::Pack(list);
  ASSERT_EQ(Stored(), expected);
  EXPECT_TRUE(Messages().empty());

  // The reference's records, read from the reference's bytes.
  std::vector<Contacts> records;
  for (std::size_t pos = 0; pos + 1 < expected.size();) records.push_back(Reference::Unpack(expected, pos));

  std::vector<Contacts> loaded(records.size());
  ASSERT_TRUE(LoadPackedContactList(loaded, static_cast<std::int32_t>(records.size())));
  PackedContactReader reader(expected);
  std::int32_t at = 0;
  std::int64_t textBytes = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameRecord(loaded[i], records[i]);
    Contacts into;
    std::memset(static_cast<void*>(&into), 0xA5, sizeof into);  // every byte is written
    reader.UnpackInto(at, into);
    ExpectSameRecord(into, records[i]);
    textBytes += CleanTextBytes(records[i]);
    ASSERT_EQ(reader.TextBytes(), textBytes);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(at + 1, static_cast<std::int32_t>(expected.size()));
  EXPECT_FALSE(reader.Overran());
}

// A text's length as the readers take it, at every field width the contact texts use and
// the ones between: every field of four byte kinds (NUL, blank, letter, a byte above 127) at
// 8 bytes, and many mixed fields at the wider ones, against the reference's Clean.
template <std::size_t N>
void ExpectTextSizeAsClean(std::mt19937& rng, std::size_t fields) {
  SCOPED_TRACE(N);
  static constexpr std::array<char, 4> kKinds = {'\0', ' ', 'K', static_cast<char>(0xA1)};
  FixedText<N> f{};
  for (std::size_t k = 0; k < fields; ++k) {
    for (std::size_t i = 0; i < N; ++i) {
      // The first fields count through every pattern; later ones draw, with runs of blanks
      // and NULs at the end more often than chance, where the cases lie.
      const std::size_t digit = N == 8 && fields == 65536 ? (k >> (2 * i)) & 3 : rng() % 4;
      f.bytes[i] = kKinds[digit];
      if (N > 8 && i >= N / 2 && rng() % 3 == 0) f.bytes[i] = rng() % 2 ? ' ' : '\0';
    }
    const std::string_view raw(f.bytes.data(), N);
    ASSERT_EQ(TextSize(f), Reference::Clean(raw).size()) << ::testing::PrintToString(std::string(raw));
    ASSERT_EQ(TextSize(f), TextSize(f.bytes.data(), N));
  }
}

TEST(ContactTextSize, EveryWidthAsThePlainRule) {
  std::mt19937 rng(2026);
  ExpectTextSizeAsClean<8>(rng, 65536);
  ExpectTextSizeAsClean<9>(rng, 40000);
  ExpectTextSizeAsClean<12>(rng, 40000);
  ExpectTextSizeAsClean<15>(rng, 40000);
  ExpectTextSizeAsClean<16>(rng, 40000);
  // The lengths that end where a word does.
  FixedText<16> f{};
  for (std::size_t n = 0; n <= 16; ++n) {
    for (std::size_t i = 0; i < 16; ++i) f.bytes[i] = i < n ? 'x' : ' ';
    EXPECT_EQ(TextSize(f), n);
    if (n < 16) f.bytes[n] = '\0';
    EXPECT_EQ(TextSize(f), n);
  }
}

// Bytes no packer wrote, read from every byte on: texts longer than their fields (cut where a
// blank ends a field, whose length then leaves the blank out), the code 127, and records cut
// by the end of the buffer, where a bit past the end reads as 0 and the reader says so.
TEST_F(ContactPacking, UnpackingAnyBytesFollowsThePlainRules) {
  std::mt19937 rng(1234);
  Bytes bytes(4000);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0 : rng());
  for (std::size_t start = 0; start < bytes.size(); ++start) {
    SCOPED_TRACE(start);
    std::size_t pos = start;
    const Contacts expected = Reference::Unpack(bytes, pos);
    PackedContactReader reader(bytes);
    auto at = static_cast<std::int32_t>(start);
    ExpectSameRecord(reader.UnpackContact(at), expected);
    EXPECT_EQ(static_cast<std::size_t>(at), pos);
    // Texts longer than their fields among them, cut where a blank ends the field.
    EXPECT_EQ(reader.TextBytes(), CleanTextBytes(expected));
    // The reader needed a byte past the end exactly when the record's bits did.
    EXPECT_EQ(reader.Overran(), (pos - start) * 8 > 0 && pos > bytes.size()) << pos;
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(ContactPacking, PowersOfTwo) {
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(Get_2Deep(n), 1 << n);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Get_2Deep(8), 1);
  EXPECT_EQ(Get_2Deep(-1), 1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Get_2Deep Error", "Get_2Deep Error"}));
}

}  // namespace
}  // namespace tz
