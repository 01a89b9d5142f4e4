#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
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
  EXPECT_EQ(back.Name.Raw(), std::string("AB\0", 3) + std::string(13, ' '));
  EXPECT_EQ(back.City.Raw(), std::string(1, '\0') + std::string(14, ' '));
  EXPECT_EQ(back.MyFriend, 0);
  EXPECT_EQ(back.Reserved_Name.Raw(), std::string(2, '\0'));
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
  EXPECT_EQ(Messages(), std::vector<std::string>{"Open file RX_Contact Error!"});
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

TEST_F(ContactPacking, PowersOfTwo) {
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(Get_2Deep(n), 1 << n);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Get_2Deep(8), 1);
  EXPECT_EQ(Get_2Deep(-1), 1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Get_2Deep Error", "Get_2Deep Error"}));
}

}  // namespace
}  // namespace tz
