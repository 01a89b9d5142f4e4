#include <gtest/gtest.h>

#include <memory>

#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "codec/radio_contact_index.h"
#include "core/defaults.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Cat;
using test::Field;
using test::ReadBytes;
using test::kPacked;

constexpr std::int32_t kNumbers = 0x02600000;
constexpr std::int32_t kBitmap = 0x02640000;
constexpr std::int32_t kIndex = 0x04800000;
constexpr std::int32_t kDigitIndex = 0x04000000;
constexpr std::int32_t kCount = 0x04840000;
std::int32_t ContactAt(int j) { return 0x02680000 + (j / 1000) * 0x40000 + (j % 1000) * 100; }

Contacts Contact(std::int32_t code, std::int16_t callType, const std::string& name) {
  Contacts c{};
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = callType;
  c.Name.Assign(CpBytes(name));
  return c;
}

Contacts FullContact(std::int32_t code) {
  Contacts c = Contact(code, 1, std::string(16, 'N'));
  c.City.Assign(CpBytes(std::string(15, 'C')));
  c.CallSign.Assign(CpBytes(std::string(8, 'S')));
  c.Prov.Assign(CpBytes(std::string(16, 'P')));
  c.Country.Assign(CpBytes(std::string(16, 'Y')));
  c.Remarks.Assign(CpBytes(std::string(16, 'R')));
  c.Ring = 9;
  c.MyFriend = 1;
  return c;
}

// A packed record written from the layout: call type, BCD ID, ring and friend, then each
// text and a 0x00.
Bytes PackedRecord(std::uint8_t callType, Bytes bcd, std::uint8_t ringFriend, std::initializer_list<std::string> texts) {
  Bytes out = Cat({{callType}, bcd, {ringFriend}});
  for (const std::string& t : texts) out = Cat({out, Field(t, t.size() + 1)});
  return out;
}

Bytes Le32(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }

void Encode() {
  InitContactIndex();
  SetCommDataByContact();
}

class ContactCodec : public test::CodecTest {};

TEST_F(ContactCodec, ContactsZeroAndOneUsed) {
  CodecState().DataKinds = {0, 1};
  Live().Contacts[0] = Contact(1234567, 1, "Group");
  Live().Contacts[1] = FullContact(16777215);
  Encode();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(kNumbers, 12), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(ReadBytes(kNumbers + 9999 * 4, 4), test::Repeat(0xFF, 4));
  EXPECT_EQ(CommData().Get(kBitmap), 0xFC);
  EXPECT_EQ(ReadBytes(kBitmap + 1, 1250), test::Repeat(0xFF, 1250));
  EXPECT_EQ(ReadBytes(ContactAt(1), 100),
            Cat({{0x01}, Field(std::string(16, 'N'), 18), Field(std::string(15, 'C'), 16), {0x16, 0x77, 0x72, 0x15, 0x09},
                 Field(std::string(8, 'S'), 9), Field(std::string(16, 'P'), 17), Field(std::string(16, 'Y'), 17),
                 Field(std::string(16, 'R'), 17)}));
  // Two entries sorted by key, no filler.
  EXPECT_EQ(ReadBytes(kIndex, 24), Cat({{0xCF, 0x8A, 0x46, 0x02}, Le32(0), Le32(0x16777215u * 2 + 1), Le32(1),
                                        test::Repeat(0, 8)}));
}

TEST_F(ContactCodec, IndexIsSortedByKeyAndAnOddCountGetsAFiller) {
  CodecState().DataKinds = {0, 1};
  Live().Contacts[0] = Contact(300, 0, "C");
  Live().Contacts[1] = Contact(200, 0, "B");
  Live().Contacts[2] = Contact(1234567, 1, "A");
  Encode();
  EXPECT_EQ(ReadBytes(kIndex, 32), Cat({Le32(0x200 * 2), Le32(1), Le32(0x300 * 2), Le32(0), {0xCF, 0x8A, 0x46, 0x02},
                                        Le32(2), test::Repeat(0xFF, 8)}));
  EXPECT_EQ(RadioContactIndex().ContactIndexPadded, 4);
  EXPECT_EQ(RadioContactIndex().ContactSlots[0], 1);
}

std::vector<std::int32_t>& FactoryMarks() {
  static std::vector<std::int32_t> marks;
  return marks;
}

TEST_F(ContactCodec, UnusedNumberWordsAreAlwaysMarked) {
  CodecState().DataKinds = {0, 1};
  FactoryMarks().clear();
  Marking().TransferMarking = false;
  Marking().FactoryTestOpen = true;
  Marking().TestKindFlags[kMarkContacts] = 0;
  Marking().TestBlockMark = [](std::int32_t block) { FactoryMarks().push_back(block); };
  Live().Contacts[0] = Contact(1, 0, "A");
  Encode();
  auto marked = [](std::int64_t a) {
    return std::find(FactoryMarks().begin(), FactoryMarks().end(), a / 16) != FactoryMarks().end();
  };
  EXPECT_TRUE(marked(kNumbers + 5 * 4));
  EXPECT_TRUE(marked(kBitmap + 1249));
  EXPECT_FALSE(marked(ContactAt(0)));
  EXPECT_FALSE(marked(kIndex));
}

TEST_F(ContactCodec, PreparationCompactsAndTakesReferencesAlong) {
  CodecState().DataKinds = {0, 1};
  Live().Contacts[0] = Contact(10, 0, "Zero");
  Live().Contacts[2] = Contact(20, 0, "Two");
  Live().Contacts[5] = Contact(50, 0, "Five");
  Live().Channels[0].Valid = 1;
  Live().Channels[0].Call_ID = 2;
  Live().Channels[1].Valid = 1;
  Live().Channels[1].Call_ID = 5;
  Live().Channels[2].Call_ID = 2;  // not in use: left alone
  Live().GCallList[0].Valid = 1;
  Live().GCallList[0].G_Count = 2;
  Live().GCallList[0].G_Call = {};
  Live().GCallList[0].G_Call[0] = 5;
  Live().GCallList[0].G_Call[1] = 0;
  Live().GCallList[0].G_Call[2] = 2;  // past the count: left alone
  Live().RadioData.OneKeyData.OneKeys[0].CallAttr = 2;
  Live().RadioData.OneKeyData.OneKeys[0].CallList = 3;
  Live().RadioData.OneKeyData.OneKeys[1].CallAttr = 1;
  Live().RadioData.OneKeyData.OneKeys[1].CallList = 3;
  Live().CBs[3].Valid = 1;
  Live().CBs[3].CBName.Assign("Book");

  InitContactIndex();
  const auto& c = Live().Contacts;
  EXPECT_EQ(c[1].Name.Text(), "Two"_cp);
  EXPECT_EQ(c[1].ID, 2);
  EXPECT_EQ(c[2].Name.Text(), "Five"_cp);
  EXPECT_EQ(c[2].ID, 3);
  EXPECT_EQ(c[3].Valid, 0);
  EXPECT_EQ(c[5].Valid, 0);
  EXPECT_EQ(c[5].ID, 6);
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 2);
  EXPECT_EQ(Live().Channels[2].Call_ID, 2);
  EXPECT_EQ(Live().GCallList[0].G_Call[0], 2);
  EXPECT_EQ(Live().GCallList[0].G_Call[1], 0);
  EXPECT_EQ(Live().GCallList[0].G_Call[2], 2);
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[0].CallList, 2);
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[1].CallList, 3);
  EXPECT_EQ(Live().CBs[0].CBName.Text(), "Book"_cp);
  EXPECT_EQ(Live().CBs[0].ID, 1);
  EXPECT_EQ(Live().CBs[3].ID, 4);
  EXPECT_EQ(RadioContactIndex().ContactIndexCount, 3);
  EXPECT_EQ(RadioContactIndex().ContactIndexTotal, 3);
}

// The index key is the ID's eight decimal digits as BCD, doubled, plus the group bit; an ID
// of more digits has no key (its write fails rather than index another ID).
TEST_F(ContactCodec, KeysAreTheIdsDigitsDoubledWithTheGroupBit) {
  const struct {
    std::int32_t code;
    std::int16_t callType;
    std::int64_t key;
  } cases[] = {
      {0, 0, 0},
      {1, 1, 3},
      {16776415, 0, 0x16776415LL * 2},
      {99999999, 1, 0x99999999LL * 2 + 1},
      {99999999, 2, 0x99999999LL * 2},
      {100000000, 0, -1},
      {123456789, 1, -1},
      {-1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ContactKey(Contact(c.code, c.callType, "")), c.key);
  }
}

// The index keeps an ID's BCD form doubled in 32 bits: 79,999,999 is the largest ID it holds.
// A contact or digital contact past it stops the write at its record, naming the ID.
TEST_F(ContactCodec, AnIdPastWhatTheIndexHoldsIsNamed) {
  // Records in use from the first slot on, so that the write's compaction moves none.
  for (std::int32_t i = 0; i < 2; ++i) {
    Live().Contacts[static_cast<std::size_t>(i)] = Contact(100 + i, 0, "near");
    Live().DigitContacts[static_cast<std::size_t>(i)] = Contact(200 + i, 0, "near");
  }
  Live().Contacts[2] = Contact(79'999'999, 1, "last");
  CodecState().DataKinds = {0, 1};
  Encode();
  ASSERT_TRUE(CodecState().EncodeOK) << Messages()[0];
  EXPECT_EQ(ReadBytes(kIndex + 16, 8), Cat({Le32(0xF3333333u), Le32(2)}));

  struct Case {
    std::int16_t digital;  // the DataKinds flag of the digital contacts
    std::int32_t code;
    const char* named;
  } cases[] = {
      {0, 80'000'000, "SetCommDataByContactError\nContact List, record 3, field Code"},
      {0, 99'999'999, "SetCommDataByContactError\nContact List, record 3, field Code"},
      {1, 80'000'000, "SetCommDataByContactError\nDigital Contact List, record 3, field Code"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.digital << " " << k.code);
    test::TestPrompt().Reset();
    CodecState().EncodeOK = true;
    CodecState().DataKinds = {k.digital, static_cast<std::int16_t>(1 - k.digital)};
    Live().Contacts[2] = Contact(k.digital ? 5 : k.code, 1, "far");
    Live().DigitContacts[2] = Contact(k.digital ? k.code : 5, 1, "far");
    Encode();
    EXPECT_FALSE(CodecState().EncodeOK);
    EXPECT_EQ(Messages(), std::vector<std::string>{k.named});
  }
}

TEST_F(ContactCodec, ContactsThatADigitalContactDuplicatesLeaveTheIndex) {
  Live().Contacts[0] = Contact(1234567, 1, "Group");
  Live().Contacts[1] = Contact(7654321, 0, "Private");
  Live().Contacts[2] = Contact(555, 1, "Other");
  Live().DigitContacts[0] = Contact(1234567, 1, "Same group");
  Live().DigitContacts[3] = Contact(7654321, 1, "Group not priv");
  InitContactIndex();
  const RadioContactIndexData& index = RadioContactIndex();
  EXPECT_EQ(index.ContactIndexCount, 2);
  EXPECT_EQ(index.ContactIndexTotal, 4);
  EXPECT_EQ(index.ContactSlots[0], 1);
  EXPECT_EQ(index.ContactSlots[1], 2);
  EXPECT_EQ(index.ContactKeys[2], 0x01234567 * 2 + 1);
  EXPECT_EQ(index.ContactKeys[3], 0x07654321LL * 2 + 1);
  EXPECT_EQ(Live().DigitContacts[1].Name.Text(), "Group not priv"_cp);
  EXPECT_EQ(Live().DigitContacts[1].ID, 2);

  CodecState().DataKinds = {1, 0};  // digital contacts alone: every entry is digital
  InitContactIndex();
  EXPECT_EQ(index.ContactIndexCount, 0);
  EXPECT_EQ(index.ContactIndexTotal, 2);
}

// The index holds room for the entries the codeplug can fill: the dry run of every open and a
// write of a few digital contacts make no room for half a million (10 MB the first time,
// made and zeroed page by page), and a codeplug that fills more gets it.
TEST_F(ContactCodec, TheIndexMakesRoomForTheEntriesTheCodeplugCanFill) {
  Live().DigitContacts[2] = Contact(1234567, 1, "Third");
  for (const CodecDataKinds kinds : {CodecDataKinds{0, 1}, CodecDataKinds{1, 1}}) {
    CodecState().DataKinds = kinds;
    InitContactIndex();
    EXPECT_LE(RadioContactIndex().ContactKeys.size(), std::size_t{kContactCount} + 3);
  }
  Live().DigitContacts[40000] = Contact(7654321, 1, "Far");
  InitContactIndex();
  const RadioContactIndexData& index = RadioContactIndex();
  EXPECT_EQ(index.ContactIndexTotal, 2);
  EXPECT_GE(index.ContactKeys.size(), std::size_t{kContactCount} + 40001);
  EXPECT_GE(index.DigitContactOffsets.size(), index.ContactKeys.size());
  EXPECT_GE(index.ContactSlots.size(), index.ContactKeys.size());
}

TEST_F(ContactCodec, DigitalContactsArePackedWithTheirIndexAndCount) {
  CodecState().DataKinds = {1, 0};
  Live().DigitContacts[0] = FullContact(2000);
  Live().DigitContacts[1] = Contact(1000, 0, "");
  Live().DigitContacts[2] = Contact(3000, 2, "All");
  Encode();
  ASSERT_TRUE(CodecState().EncodeOK);
  const Bytes full = PackedRecord(0x01, {0x00, 0x00, 0x20, 0x00}, 0x19,
                                  {std::string(16, 'N'), std::string(15, 'C'), std::string(8, 'S'),
                                   std::string(16, 'P'), std::string(16, 'Y'), std::string(16, 'R')});
  const Bytes empty = PackedRecord(0x00, {0x00, 0x00, 0x10, 0x00}, 0x00, {"", "", "", "", "", ""});
  const Bytes all = PackedRecord(0x02, {0x00, 0x00, 0x30, 0x00}, 0x00, {"All", "", "", "", "", ""});
  ASSERT_EQ(full.size(), 99u);
  ASSERT_EQ(empty.size(), 12u);
  EXPECT_EQ(ReadBytes(kPacked, 126), Cat({full, empty, all}));
  EXPECT_EQ(ReadBytes(kCount, 8), Cat({Le32(3), Le32(kPacked + 126)}));
  // Sorted by key; the references are the packed offsets; three entries and a filler.
  EXPECT_EQ(ReadBytes(kDigitIndex, 32), Cat({Le32(0x1000 * 2), Le32(99), Le32(0x2000 * 2 + 1), Le32(0),
                                             Le32(0x3000 * 2), Le32(111), test::Repeat(0xFF, 8)}));
  EXPECT_TRUE(test::BlockMarked(kCount));
  EXPECT_FALSE(test::AnyByteSet(kNumbers, kNumbers + 16));  // the contacts were not chosen
}

// The index order of the exchange sort, written here from its description: for each
// position l, the first entry with the smallest key among l and the entries after it is
// exchanged with entry l. Returns the records' positions in index order.
std::vector<std::int32_t> ExchangeSortOrder(const std::vector<std::int32_t>& ids) {
  std::vector<std::int32_t> at(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) at[i] = static_cast<std::int32_t>(i);
  for (std::size_t l = 0; l + 1 < ids.size(); ++l) {
    std::size_t m = l;
    for (std::size_t j = l + 1; j < ids.size(); ++j)
      if (ids[at[j]] < ids[at[m]]) m = j;
    std::swap(at[l], at[m]);
  }
  return at;
}

// Equal keys keep the order of that exchange sort in both indexes, which the radio and the
// phone app's contact index read (a stable sort would give 500 (slot 0) before 500 (slot 1)
// in the first case).
TEST_F(ContactCodec, TheIndexesOrderEqualKeysAsTheExchangeSortDoes) {
  std::vector<std::vector<std::int32_t>> cases = {
      {500, 500, 100}, {7, 7, 7, 7}, {3, 2, 1}, {5, 1, 5, 1, 5, 1, 2}, {9}, {1, 2, 3, 2, 1, 9, 9, 0}};
  // Many repeats among 300 IDs, in a fixed shuffle.
  std::vector<std::int32_t> many;
  for (std::int32_t i = 0; i < 300; ++i) many.push_back((i * 7919) % 37);
  cases.push_back(many);
  for (const auto& ids : cases) {
    SCOPED_TRACE(ids.size());
    const std::vector<std::int32_t> want = ExchangeSortOrder(ids);
    // The contact index refers to the contacts' positions.
    CodecState().DataKinds = {0, 1};
    for (auto& c : Live().Contacts) c.Valid = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) Live().Contacts[i] = Contact(ids[i], 0, "c" + std::to_string(i));
    Encode();
    ASSERT_TRUE(CodecState().EncodeOK);
    const RadioContactIndexData& index = RadioContactIndex();
    std::vector<std::int32_t> slots(index.ContactSlots.begin(), index.ContactSlots.begin() + index.ContactIndexCount);
    EXPECT_EQ(slots, want);
    // The digital index refers to the packed records, all of one length here.
    CodecState().DataKinds = {1, 0};
    for (auto& c : Live().DigitContacts) c.Valid = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) Live().DigitContacts[i] = Contact(ids[i], 0, "");
    Encode();
    ASSERT_TRUE(CodecState().EncodeOK);
    std::vector<std::int32_t> records;
    for (std::int32_t k = 0; k < index.ContactIndexTotal; ++k)
      records.push_back(static_cast<std::int32_t>(index.DigitContactOffsets[k] / 12));
    EXPECT_EQ(records, want);
  }
}

TEST_F(ContactCodec, APackedRecordRunsOnIntoTheNextBlock) {
  CodecState().DataKinds = {1, 0};
  // 8321 records of 12 bytes and 11 of 13 end 5 bytes before the used part of the first
  // block does.
  std::int32_t i = 0;
  for (; i < 8321; ++i) Live().DigitContacts[i] = Contact(i + 1, 0, "");
  for (; i < 8332; ++i) Live().DigitContacts[i] = Contact(i, 0, "x");
  Live().DigitContacts[i] = FullContact(16777215);
  struct Phases : CodecEvents {
    void ReadDataToWrite(bool over) override { seen.push_back(over ? "packed" : "packing"); }
    void OrderDataToWrite(bool over) override { seen.push_back(over ? "ordered" : "ordering"); }
    void SetProgressValue(std::int32_t v) override { last = v; }
    std::vector<std::string> seen;
    std::int32_t last = -1;
  } phases;
  SetCodecEvents(&phases);
  Encode();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(phases.seen, (std::vector<std::string>{"packing", "packed", "ordering", "ordered"}));
  EXPECT_EQ(phases.last, 100);

  const Bytes tail = ReadBytes(kPacked + 99995, 5);
  EXPECT_EQ(tail, (Bytes{0x01, 0x16, 0x77, 0x72, 0x15}));
  EXPECT_EQ(ReadBytes(0x05540000, 2), (Bytes{0x19, 'N'}));
  EXPECT_FALSE(test::AnyByteSet(kPacked + 100000, 0x05540000));
  EXPECT_EQ(ReadBytes(kCount, 8), Cat({Le32(8333), Le32(0x05540000 + 94)}));
  // Its index entry (the largest key, last) holds the offset in used bytes.
  EXPECT_EQ(ReadBytes(kDigitIndex + 8332 * 8, 16), Cat({Le32(0x16777215u * 2 + 1), Le32(99995), test::Repeat(0xFF, 8)}));
  EXPECT_TRUE(test::BlockMarked(0x05540000 + 80));

  Live() = Blank();
  GetContactFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  test::ExpectSameFields(FullContact(16777215), Live().DigitContacts[8332], {"ID"});
  EXPECT_EQ(Live().DigitContacts[8331].Name.Text(), "x"_cp);
  EXPECT_EQ(Live().DigitContacts[8333].Valid, 0);
}

TEST_F(ContactCodec, PackedDataPastTheEndOfTheImageFailTheWrite) {
  CodecState().DataKinds = {1, 0};
  // 320000 records of 99 bytes need more than the 30,700,000 bytes the area holds.
  for (std::int32_t i = 0; i < 320000; ++i) Live().DigitContacts[i] = FullContact(i);
  Encode();
  EXPECT_FALSE(CodecState().EncodeOK);
  // The message names the first record that no longer fits.
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByContactError\nDigital Contact List, record 310102"});
  // It says so before anything is packed.
  EXPECT_FALSE(test::AnyByteSet(kPacked, 0x0A1C0000));
}

TEST_F(ContactCodec, RoundTripOfBothLists) {
  std::vector<Contacts> contacts, digits;
  contacts.push_back(Contact(1234567, 1, "Group"));
  contacts.push_back(FullContact(16777215));
  contacts.push_back(Contact(0, 2, "All call"));
  contacts.back().MyFriend = 0;
  for (std::int32_t i = 0; i < 1001; ++i) digits.push_back(Contact(i * 97, i % 3, "D" + std::to_string(i)));
  digits.push_back(FullContact(16777215));
  digits.back().MyFriend = 15;
  digits.back().Ring = 15;
  for (std::size_t j = 0; j < contacts.size(); ++j) Live().Contacts[j * 999] = contacts[j];
  for (std::size_t i = 0; i < digits.size(); ++i) Live().DigitContacts[i * 2] = digits[i];
  Encode();
  ASSERT_TRUE(CodecState().EncodeOK);

  Live() = Blank();
  Live().Contacts[5].Name.Assign("kept");
  GetContactFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  for (std::size_t j = 0; j < contacts.size(); ++j)
    test::ExpectSameFields(contacts[j], Live().Contacts[j], {"ID", "MyFriend"}, "contact " + std::to_string(j));
  for (std::size_t i = 0; i < digits.size(); ++i)
    test::ExpectSameFields(digits[i], Live().DigitContacts[i], {"ID"}, "digital contact " + std::to_string(i));
  EXPECT_EQ(Live().DigitContacts[digits.size()].Valid, 0);
  EXPECT_EQ(Live().Contacts[5].Valid, 0);
  EXPECT_EQ(Live().Contacts[5].Name.Text(), "kept"_cp);
}

TEST_F(ContactCodec, ReadRebindsTheChannelsOfAUsedContact) {
  CodecState().DataKinds = {0, 1};
  test::PutBytes(kNumbers, Cat({Le32(0), Le32(1), Le32(0x80000002u), Le32(3)}));
  test::PutBytes(kBitmap, {0xF0});  // 0 to 3 cleared; word 2 has its top bit set
  Live().Channels[0].Valid = 1;
  Live().Channels[0].Call_ID_Index = 1;
  Live().Channels[1].Valid = 1;
  Live().Channels[1].Call_ID_Index = 2;
  GetContactFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(Live().Contacts[1].Valid, 1);
  EXPECT_EQ(Live().Contacts[2].Valid, 0);
  EXPECT_EQ(Live().Contacts[3].Valid, 1);
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[0].Call_ID_Index, -1);
  EXPECT_EQ(Live().Channels[1].Call_ID_Index, 2);  // names no contact in use
}

TEST_F(ContactCodec, DigitalListEndsAtTheFirstRecordThatIsNotAContact) {
  CodecState().DataKinds = {1, 0};
  Bytes packed;
  for (int i = 0; i < 100; ++i) {
    const std::uint8_t second = i == 99 ? 0x1A : 0x00;
    packed = Cat({packed, PackedRecord(0, {0x00, second, 0x00, std::uint8_t(i % 9 + 1)}, 0, {"", "", "", "", "", ""})});
  }
  test::PutBytes(kPacked, packed);
  test::PutBytes(kCount, Cat({Le32(150), Le32(kPacked + static_cast<std::uint32_t>(packed.size()))}));
  Live().DigitContacts[99].Valid = 1;
  Live().DigitContacts[120].Valid = 1;
  Live().DigitContacts[120].Name.Assign("kept");
  GetContactFromCommData();
  EXPECT_TRUE(CodecState().DecodeOK);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Live().DigitContacts[98].Valid, 1);
  EXPECT_EQ(Live().DigitContacts[98].Code, 9);
  EXPECT_EQ(Live().DigitContacts[99].Valid, 0);
  EXPECT_EQ(Live().DigitContacts[120].Valid, 0);
  EXPECT_EQ(Live().DigitContacts[120].Name.Text(), "kept"_cp);

  test::PutBytes(kCount, {0x01, 0x00, 0x00, 0x01});  // byte 3 set: no digital contacts
  GetContactFromCommData();
  EXPECT_EQ(Live().DigitContacts[0].Valid, 0);
}

TEST_F(ContactCodec, ACountPastThePackedAreaFailsTheReadAtItsEnd) {
  CodecState().DataKinds = {1, 0};
  // Every used byte 0x41: each record reads as a contact of 100 bytes with no text ended,
  // so the 306999th, the last the area holds, ends at the end of the image, past the last
  // address the count block names.
  for (std::int32_t b = 0; b < 307; ++b) std::fill_n(CommData().Span(kPacked + b * 0x40000, 100000), 100000, 0x41);
  test::PutBytes(kCount, Cat({Le32(500000), Le32(0x0A1BFFFF)}));
  GetContactFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("GetContactFromCommData_Error:306999---\r\nA1C0000\r\n\r\n", 0), 0u);
  EXPECT_EQ(Live().DigitContacts[306998].Valid, 1);
}

// The count block plans the rest of a read: a count past the table or an end address
// past the image fails the decode before any decoder reads memory never transferred.
TEST_F(ContactCodec, ACountBlockOutsideItsTableFailsTheDecodeFirst) {
  const struct {
    std::uint32_t count, end;
    bool inRange;
  } cases[] = {{500000, kPacked + 12, true}, {500001, kPacked + 12, false}, {600000, kPacked, false},
               {0, 0x0A1BFFFF, true},         {0, 0x0A1C0000, false},         {0, 0x7FFFFFFF, false},
               {0, 0x80000000, true},         {0x01000000 + 600000, 0, true},  // high byte set: no count
               // Records counted with no packed area to hold them.
               {30, kPacked, false},          {30, 0x04000000, false},        {30, 0x80000000, false},
               {30, 0xFFFFFFFF, false},       {1, kPacked + 12, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SCOPED_TRACE(c.end);
    test::PutBytes(kCount, Cat({Le32(c.count), Le32(c.end)}));
    EXPECT_EQ(DigitContactHeadInRange(), c.inRange);
  }

  test::PutBytes(kCount, Cat({Le32(600000), Le32(kPacked)}));
  Live().Channels[0].Name.Assign("kept");
  EXPECT_FALSE(DecodeAll({1, 1}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "GetContactFromCommData_Error:0---\r\n4840000\r\nC0 27 09 00 00 00 50 05\r\n");
  EXPECT_EQ(Live().Channels[0].Name.Text(), "kept"_cp);
}

// The read brings the packed area up to the end address only: a count of more records than
// lie before it fails the decode at the first record it does not hold (which would read as
// a contact with ID 0), and the whole read leaves the working data as they were. So does an
// end address past the last record, in the zero bytes after it.
TEST_F(ContactCodec, RecordsCountedBeyondTheEndAddressFailTheRead) {
  Bytes packed;
  for (int i = 0; i < 20; ++i)
    packed = Cat({packed, PackedRecord(0, {0x00, 0x00, 0x10, std::uint8_t((i + 1) / 10 * 16 + (i + 1) % 10)}, 0,
                                       {"N" + std::to_string(i), "", "", "", "", ""})});
  const auto end = kPacked + static_cast<std::uint32_t>(packed.size());
  const struct {
    std::uint32_t count, end;
    bool ok;
    const char* failure;  // the start of the message
  } cases[] = {
      {20, end, true, ""},
      {30, end, false, "GetContactFromCommData_Error:20---\r\n"},
      {500000, end, false, "GetContactFromCommData_Error:20---\r\n"},
      {20, end - 1, false, "GetContactFromCommData_Error:19---\r\n"},  // the last record ends past it
      {30, 0x80000000, false, "GetContactFromCommData_Error:0---\r\n"},
      {30, 0x04000000, false, "GetContactFromCommData_Error:0---\r\n"},
      // The end address inside the zero bytes a write leaves after its last record: what
      // lies between reads as records of ID 0 without a name, which the radio does not hold.
      {21, end + 12, false, "GetContactFromCommData_Error:20---\r\n"},
      {23, end + 40, false, "GetContactFromCommData_Error:20---\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SCOPED_TRACE(c.end);
    ClearCommData();
    test::PutBytes(kPacked, packed);
    test::PutBytes(kCount, Cat({Le32(c.count), Le32(c.end)}));
    test::TestPrompt().Reset();
    ASSERT_TRUE(InitAllData());
    Live().DigitContacts[25].Valid = 1;
    Live().DigitContacts[25].Name.Assign("kept");
    const auto before = std::make_unique<Codeplug>(Live());
    EXPECT_EQ(DecodeAll({1, 0}), c.ok);
    if (c.ok) {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(Live().DigitContacts[19].Code, 1020);
      EXPECT_EQ(Live().DigitContacts[20].Valid, 0);
      continue;
    }
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Messages()[0].rfind(c.failure, 0), 0u) << Messages()[0];
    for (int k = 0; k < 30; ++k) {
      EXPECT_EQ(Live().DigitContacts[k].Valid, before->DigitContacts[k].Valid) << k;
      EXPECT_EQ(Live().DigitContacts[k].Code, before->DigitContacts[k].Code) << k;
    }
    EXPECT_EQ(Live().DigitContacts[25].Name.Text(), "kept"_cp);
  }
}

// Only zero bytes are refused: a record of ID 0 with a name, or with a name and no ID digits
// but 0, is a contact someone wrote.
TEST_F(ContactCodec, ARecordOfIdZeroWithANameIsAContact) {
  const Bytes packed = Cat({PackedRecord(1, {0x00, 0x00, 0x00, 0x00}, 0x03, {"Zero", "", "", "", "", ""}),
                            PackedRecord(0, {0x00, 0x00, 0x00, 0x07}, 0x00, {"", "", "", "", "", ""})});
  test::PutBytes(kPacked, packed);
  test::PutBytes(kCount, Cat({Le32(2), Le32(kPacked + static_cast<std::uint32_t>(packed.size()))}));
  ASSERT_TRUE(DecodeAll({1, 0}));
  EXPECT_EQ(Live().DigitContacts[0].Name.Text(), "Zero"_cp);
  EXPECT_EQ(Live().DigitContacts[0].Code, 0);
  EXPECT_EQ(Live().DigitContacts[1].Code, 7);
  EXPECT_EQ(Live().DigitContacts[1].Valid, 1);
}

TEST_F(ContactCodec, DecoderFailureShowsBothAreas) {
  test::PutBytes(kNumbers, Le32(0));
  test::PutBytes(kBitmap, {0xFE});
  test::PutBytes(ContactAt(0) + 35, {0x12, 0x3A, 0x00, 0x00});
  GetContactFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  ASSERT_EQ(Messages().size(), 1u);
  const std::string m = Messages()[0];
  EXPECT_EQ(m.substr(0, 42), "GetContactFromCommData_Error:0---\r\n2680000");
  EXPECT_NE(m.find("\r\n00 00 00 12 3A 00 00"), std::string::npos);
  EXPECT_NE(m.find("\r\n5500000\r\n00 00"), std::string::npos);
  EXPECT_EQ(m.substr(m.size() - 2), "\r\n");
}

}  // namespace
}  // namespace tz
