#include "import/contact_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/contact_packing.h"
#include "core/fields.h"
#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "files/kept_contacts.h"
#include "tests/common/both_scans.h"
#include "tests/common/test_support.h"
#include "tests/files/stream_builder.h"

namespace tz {
namespace {

// Field by field: the slots are raw memory, so the padding between fields holds whatever
// the heap held.
bool SameRecord(const Contacts& a, const Contacts& b) { return FieldsEqual(a, b); }

// What each unused form holds at slot p, written out apart from the table: all zero; only the
// number; or an unused contact (empty texts) numbered with its code.
Contacts Expected(ContactSlots::Unused form, std::size_t p) {
  const auto n = static_cast<std::int32_t>(p + 1);
  Contacts c = form == ContactSlots::Unused::Numbered ? UnusedContact() : Contacts{};
  if (form != ContactSlots::Unused::Zero) c.ID = n;
  if (form == ContactSlots::Unused::Numbered) c.Code = n;
  return c;
}

TEST(ContactSlots, SlotsReachedLateHoldTheirFormAndWrittenOnesKeepTheirRecords) {
  for (const auto form : {ContactSlots::Unused::Zero, ContactSlots::Unused::Numbered, ContactSlots::Unused::Placed}) {
    SCOPED_TRACE(static_cast<int>(form));
    ContactSlots t(1000);
    t.SetUnused(form);
    t[5].Valid = 1;  // reaches 0 .. 5 only
    EXPECT_EQ(t.Reached(), 6u);
    const ContactSlots& seen = t;
    for (std::size_t p : {std::size_t{0}, std::size_t{4}, std::size_t{6}, std::size_t{500}, std::size_t{999}})
      EXPECT_TRUE(SameRecord(seen[p], Expected(form, p))) << p;
    Contacts written = Expected(form, 5);
    written.Valid = 1;
    EXPECT_TRUE(SameRecord(seen[5], written));

    // A copy, a slot more and the plain list give the same records.
    ContactSlots longer = t;
    longer.push_back(seen[5]);
    ASSERT_EQ(longer.size(), 1001u);
    const std::vector<Contacts> all = longer;
    ASSERT_EQ(all.size(), 1001u);
    EXPECT_TRUE(SameRecord(all[1000], written));
    EXPECT_TRUE(SameRecord(all[777], Expected(form, 777)));
  }
}

TEST(ContactSlots, ResetNumbersEverySlotAndKeepsMarksOnlyWhenAsked) {
  for (const bool friends : {true, false}) {
    SCOPED_TRACE(friends);
    ContactSlots t(300);
    t[2].Valid = 1;
    t[2].MyFriend = 1;
    t[2].Code = 77;
    ResetContacts(t, friends);
    std::vector<Contacts> plain(300);
    plain[2].Valid = 1;
    plain[2].MyFriend = 1;
    plain[2].Code = 77;
    ResetContacts(plain, friends);
    const std::vector<Contacts> got = t;
    for (std::size_t p = 0; p < plain.size(); ++p) EXPECT_TRUE(SameRecord(got[p], plain[p])) << p;
  }
}

// ---- A packed block over a table of slots, beside a plain reading of the same rules.

// Record `seed` of the block naming slot `id`, as a reading gives it back: in use, its head
// fields, each text ended (no mark, every other field 0). Every field differs from record to
// record, the texts run from empty to their field's full length and through every 7-bit code
// but 0; a full text never ends on a blank (the packing trims those).
Contacts BlockRecord(std::int32_t id, int seed) {
  Contacts c{};
  c.ID = id;
  c.Valid = 1;
  c.Code = 0x10000 * (seed % 200) + id;
  c.Call_Type = static_cast<std::int16_t>(seed % 4);
  c.Ring = static_cast<std::int16_t>((seed / 4) % 4);
  int field = 0;
  ForEachPackedText(c, [&](auto& text) {
    constexpr std::size_t kWidth = std::remove_reference_t<decltype(text)>::kSize;
    const std::size_t length = static_cast<std::size_t>(seed * (2 * field + 1) + field) % (kWidth + 1);
    std::string t;
    for (std::size_t i = 0; i < length; ++i) t.push_back(static_cast<char>(1 + (seed * 31 + i * 7 + field * 13) % 126));
    if (length == kWidth && t.back() == ' ') t.back() = 'x';
    text.AssignEnded(CpBytes(t));
    ++field;
  });
  return c;
}

// One block: its records in order, each whole or cut to its first `keep` bytes (then the
// block ends), with the trailing byte after the last or without it.
struct BlockCase {
  const char* name;
  std::size_t slots;
  ContactSlots::Unused form;
  std::vector<std::int32_t> ids;  // the slot numbers the records name, in block order
  std::size_t cutLast = 0;        // > 0: the last record keeps only this many bytes
  bool trailingByte = true;
  std::size_t reachedBefore = 0;  // slots holding records of an earlier reading, marked
};

struct Block {
  std::vector<std::uint8_t> bytes;
  std::vector<Contacts> records;
};

Block MakeBlock(const BlockCase& k) {
  Block b;
  for (std::size_t i = 0; i < k.ids.size(); ++i) {
    b.records.push_back(BlockRecord(k.ids[i], static_cast<int>(i * 7 + k.ids[i])));
    std::vector<std::uint8_t> one = test::PackedContact(b.records.back());
    if (i + 1 == k.ids.size() && k.cutLast > 0) one.resize(std::min(k.cutLast, one.size() - 1));
    b.bytes.insert(b.bytes.end(), one.begin(), one.end());
  }
  if (k.trailingByte) b.bytes.push_back(0);
  return b;
}

// What a block leaves in a table of `slots`, read plainly: record by record, at most as many
// as the table holds; the one reaching the last byte or past it is dropped and ends the
// block (so is a record cut short), and is said; a record naming a slot a record in use holds,
// or no slot, is kept at the first free slot after the one the record before it took (round
// the table), numbered by it, and said; the slots no record names keep what they held.
struct PlainReading {
  std::vector<Contacts> table;
  std::int32_t last = -1;
  std::size_t highest = 0;  // one past the highest slot stored
  std::size_t said = 0;     // the records said: kept elsewhere, or cut
};
PlainReading ReadPlainly(const BlockCase& k, const Block& b, std::vector<Contacts> table) {
  PlainReading r{std::move(table)};
  std::size_t at = 0;
  const std::size_t end = b.bytes.size() - 1;
  const std::size_t size = r.table.size();
  for (std::size_t i = 0; i < b.records.size() && i < size && at < end; ++i) {
    const std::size_t whole = test::PackedContact(b.records[i]).size();
    const bool cut = i + 1 == b.records.size() && k.cutLast > 0;
    at += whole;
    if (cut || at > end) {
      ++r.said;
      break;
    }
    Contacts record = b.records[i];
    const std::int32_t id = record.ID;
    std::size_t slot = static_cast<std::size_t>(id - 1);
    if (id < 1 || static_cast<std::size_t>(id) > size || r.table[slot].Valid > 0) {
      slot = static_cast<std::size_t>(r.last + 1) % size;
      while (r.table[slot].Valid > 0) slot = (slot + 1) % size;
      record.ID = static_cast<std::int32_t>(slot + 1);
      ++r.said;
    }
    r.table[slot] = record;
    r.last = static_cast<std::int32_t>(slot);
    r.highest = std::max(r.highest, slot + 1);
    if (at == end) break;
  }
  return r;
}

// A record an earlier reading left in slot p, with a friend mark.
Contacts Earlier(std::size_t p) {
  Contacts c = BlockRecord(static_cast<std::int32_t>(p + 1), 900 + static_cast<int>(p));
  c.MyFriend = 1;
  return c;
}

TEST(ContactBlocks, SlotsTakeEveryRecordAsAPlainReadingAndAListDo) {
  using U = ContactSlots::Unused;
  const BlockCase cases[] = {
      {"rising with gaps, numbered", 12, U::Numbered, {1, 2, 5, 9}},
      {"rising with gaps, zero", 12, U::Zero, {2, 3, 7}},
      {"rising with gaps, placed", 12, U::Placed, {4, 11}},
      {"the last slot alone", 9, U::Numbered, {9}},
      {"a slot already passed", 12, U::Numbered, {5, 3, 7, 6}},
      {"the same slot twice", 12, U::Placed, {4, 4, 8, 8}},
      {"the last cut short, not reached before", 12, U::Numbered, {2, 6}, 9},
      {"the last cut short, its slot passed", 12, U::Zero, {2, 8, 5}, 10},
      {"the last cut in its head", 12, U::Placed, {3, 10}, 4},
      {"without the trailing byte the last is dropped", 12, U::Numbered, {1, 4, 7}, 0, false},
      {"no records", 12, U::Numbered, {}},
      {"slot 0 is kept at the next free slot", 12, U::Numbered, {2, 0, 5}},
      {"a slot past the table is kept at the next free slot", 12, U::Zero, {2, 13}},
      {"a slot held is kept at the next free one, round the table", 4, U::Placed, {3, 4, 4}},
      // The slots the records kept elsewhere took are not free for the next one.
      {"a slot held again and again, then one before", 5, U::Numbered, {2, 2, 2, 1, 2}},
      {"a slot past the table cut short is dropped", 12, U::Zero, {2, 13}, 12},
      {"more records than slots", 3, U::Numbered, {1, 2, 3, 0}},
      {"after an earlier reading", 12, U::Numbered, {2, 8, 10}, 0, true, 6},
      {"after an earlier reading, cut in its reach", 12, U::Placed, {9, 4}, 14, true, 6},
      {"after an earlier reading, cut past it", 12, U::Zero, {3, 9}, 11, true, 6},
  };
  for (const BlockCase& k : cases) {
    SCOPED_TRACE(k.name);
    const Block b = MakeBlock(k);
    ContactSlots slots(k.slots);
    slots.Reset(k.form);
    std::vector<Contacts> before(k.slots);
    for (std::size_t p = 0; p < k.slots; ++p) before[p] = p < k.reachedBefore ? Earlier(p) : Expected(k.form, p);
    for (std::size_t p = 0; p < k.reachedBefore; ++p) slots.Put(p, before[p]);
    std::vector<Contacts> list = before;

    const PlainReading want = ReadPlainly(k, b, before);
    std::vector<std::string> said, listSaid;
    const std::int32_t last = UnpackBlock(slots, b.bytes, &said, 12017);
    const std::int32_t listLast = UnpackBlock(list, b.bytes, &listSaid, 12017);
    EXPECT_EQ(last, want.last);
    EXPECT_EQ(listLast, want.last);
    EXPECT_EQ(said.size(), want.said) << testing::PrintToString(said);
    EXPECT_EQ(listSaid, said);
    // The slots reached are those up to the highest slot stored, and no more.
    EXPECT_EQ(slots.Reached(), std::max(k.reachedBefore, want.highest));
    const ContactSlots& seen = slots;
    for (std::size_t p = 0; p < k.slots; ++p) {
      EXPECT_TRUE(SameRecord(seen[p], want.table[p])) << "slot " << p;
      EXPECT_TRUE(SameRecord(list[p], want.table[p])) << "list slot " << p;
    }
  }
}

// Slot numbers use all 20 bits of the head: each record lands at its own number, the slots
// between are made unused, and none after the last is reached.
TEST(ContactBlocks, SlotsFarApartLandAtTheirNumbers) {
  const std::vector<std::int32_t> ids = {1, 255, 256, 257, 65535, 65536, 65537, 524288, 524289, 1048575};
  BlockCase k{"far apart", 1048575, ContactSlots::Unused::Numbered, ids};
  const Block b = MakeBlock(k);
  ContactSlots slots(k.slots);
  ResetContacts(slots);
  EXPECT_EQ(UnpackBlock(slots, b.bytes), 1048574);
  EXPECT_EQ(slots.Reached(), k.slots);
  const ContactSlots& seen = slots;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto p = static_cast<std::size_t>(ids[i] - 1);
    EXPECT_TRUE(SameRecord(seen[p], b.records[i])) << "slot " << p;
    if (i + 1 < ids.size() && ids[i + 1] > ids[i] + 1) {
      EXPECT_TRUE(SameRecord(seen[p + 1], Expected(k.form, p + 1)));
    }
  }
}

// A table's room outlives it for the next table of its size (the next open of the family), its
// bytes still the old records: the new table shows none of them, whatever its unused form, and
// a record written into a slot it never keeps (Take) is not shown either.
TEST(ContactSlots, ARoomTakenAgainShowsNoneOfItsEarlierRecords) {
  constexpr std::size_t kSlots = 3000;
  for (const auto form : {ContactSlots::Unused::Zero, ContactSlots::Unused::Numbered, ContactSlots::Unused::Placed}) {
    SCOPED_TRACE(static_cast<int>(form));
    std::uintptr_t room = 0;
    {
      ContactSlots earlier(kSlots);
      for (std::size_t p = 0; p < kSlots; ++p) earlier.Put(p, BlockRecord(static_cast<std::int32_t>(p + 1), static_cast<int>(p)));
      room = reinterpret_cast<std::uintptr_t>(&std::as_const(earlier)[0]);
    }
    ContactSlots next(kSlots);
    next.Reset(form);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&next.Unreached(0)), room);  // the pages are not made again
    next.Unreached(20) = BlockRecord(21, 4);  // written, never kept
    next.Put(10, BlockRecord(11, 3));
    EXPECT_EQ(next.Reached(), 11u);
    const ContactSlots& seen = next;
    for (std::size_t p = 0; p < kSlots; ++p)
      ASSERT_TRUE(SameRecord(seen[p], p == 10 ? BlockRecord(11, 3) : Expected(form, p))) << "slot " << p;
  }
}

// A record of plain texts (letters and a blank inside) for slot `id`.
Contacts PlainRecord(std::int32_t id, const std::string& name) {
  Contacts c = Expected(ContactSlots::Unused::Zero, 0);
  c.ID = id;
  c.Valid = 1;
  c.Code = 1000 + id;
  c.Ring = static_cast<std::int16_t>(id % 4);
  c.Name.AssignEnded(CpBytes(name));
  c.City.AssignEnded(CpBytes("Ci ty"));
  c.Remarks.AssignEnded(CpBytes(std::string(16, 'r')));  // a full field
  return c;
}

// What the reading of a block learned of a table it filled from its reset (the records in use,
// their texts, and that every other slot holds the reset's form) stays with the table while only
// friend marks change it, and is what looking at the records finds; any other write, a block it
// cannot tell so of, or a table not filled from its reset, leaves nothing known.
TEST(ContactBlocks, WhatAReadingLearnedStaysWhileOnlyFriendMarksChangeTheTable) {
  const auto block = [](const std::vector<Contacts>& records) {
    std::vector<std::uint8_t> b;
    for (const Contacts& c : records) {
      const std::vector<std::uint8_t> one = test::PackedContact(c);
      b.insert(b.end(), one.begin(), one.end());
    }
    b.push_back(0);
    return b;
  };
  const std::vector<Contacts> records = {PlainRecord(2, "two"), PlainRecord(5, "fi ve"), PlainRecord(9, "")};
  ContactSlots slots(20);
  ResetContacts(slots);
  UnpackBlock(slots, block(records));
  ASSERT_NE(slots.Reading(), nullptr);
  EXPECT_EQ(slots.Reading()->Slots, 9u);
  EXPECT_EQ(slots.Reading()->InUse, (std::vector<std::int32_t>{1, 4, 8}));
  // Marks, one of them past the records, keep it; a reader holding it sees the marks it had.
  slots.SetFriendMark(4);
  const std::shared_ptr<const PackedReading> held = slots.SharedReading();
  slots.SetFriendMark(11);
  ASSERT_NE(slots.Reading(), nullptr);
  EXPECT_EQ(slots.Reading()->Slots, 12u);
  const auto noted = [&](const PackedReading& r) {
    EXPECT_TRUE(r.Tally.NoteAsRead(r.Slots, 77));
    return DigitContactTextBytes();
  };
  const KnownTextBytes known = noted(*slots.Reading());
  KeptDigitBlock measured;
  ASSERT_TRUE(MeasureKeptBlock(std::as_const(slots).Head(), measured));
  EXPECT_EQ(known.Stamp, 77u);
  EXPECT_EQ(known.Records, measured.Records);
  EXPECT_EQ(known.TextBytes, measured.TextBytes);
  EXPECT_EQ(known.BlockLength, measured.Length);
  EXPECT_EQ(known.Marked, (std::vector<std::int32_t>{4, 11}));
  for (std::uint8_t s : measured.Slots) EXPECT_EQ(s & KeptDigitBlock::kForm, KeptDigitBlock::kAsRead);
  EXPECT_EQ(noted(*held).Marked, (std::vector<std::int32_t>{4}));
  // Any other write.
  const std::function<void(ContactSlots&)> writes[] = {
      [](ContactSlots& t) { t[3].Code = 7; },
      [](ContactSlots& t) { t.Put(15, PlainRecord(16, "put")); },
      [](ContactSlots& t) { t.Head(); },
      [](ContactSlots& t) { t.Shrink(10); },
      [](ContactSlots& t) { ResetContacts(t, true); },
  };
  for (const auto& write : writes) {
    ContactSlots again(20);
    ResetContacts(again);
    UnpackBlock(again, block(records));
    ASSERT_NE(again.Reading(), nullptr);
    write(again);
    EXPECT_EQ(again.Reading(), nullptr);
  }
  // Blocks it cannot tell so of: a text ending in a blank (the tree's reading ends it before
  // the blank), a character past 7 bits, a record naming a slot already passed; and a table
  // holding records of an earlier reading.
  Contacts blankEnd = PlainRecord(3, "end ");
  Contacts wide = PlainRecord(3, "a\x7F");
  const std::vector<std::vector<Contacts>> untold = {
      {PlainRecord(2, "two"), blankEnd}, {wide}, {PlainRecord(6, "six"), PlainRecord(4, "four")}};
  for (const auto& list : untold) {
    ContactSlots t(20);
    ResetContacts(t);
    UnpackBlock(t, block(list));
    EXPECT_EQ(t.Reading(), nullptr);
  }
  ContactSlots earlier(20);
  ResetContacts(earlier);
  earlier.Put(0, PlainRecord(1, "one"));
  UnpackBlock(earlier, block(records));
  EXPECT_EQ(earlier.Reading(), nullptr);
}

// Whether a block's reading is told as read depends on its records' texts alone: the reading
// is noted exactly when no text ends in a blank and none holds 127, the one 7-bit code above
// kLastSevenBit, whichever field it is in and wherever in the field it stands; the 16-byte
// scans and the plain ones tell it alike.
TEST(ContactBlocks, AReadingIsToldAsReadByItsTextsInBothScanForms) {
  std::mt19937 random(606);
  static constexpr char kSevenBit[] = {'a', 'Z', '~', ' ', '\x7f'};
  const auto text = [&](std::size_t n) {
    std::string t(std::uniform_int_distribution<std::size_t>(0, n)(random), 'a');
    for (char& c : t) c = kSevenBit[std::uniform_int_distribution<std::size_t>(0, sizeof(kSevenBit) - 1)(random)];
    return t;
  };
  std::vector<Contacts> records;
  std::vector<bool> told;  // as the rule says
  for (int i = 0; i < 3000; ++i) {
    Contacts c = PlainRecord(3, "");
    bool kept = true;
    const auto put = [&](auto& field, std::string t) {
      field.AssignEnded(CpBytes(t));
      // A text that fills its field has no NUL: its trailing blanks are not its text.
      if (t.size() == field.kSize)
        while (!t.empty() && t.back() == ' ') t.pop_back();
      kept = kept && (t.empty() || t.back() != ' ') && t.find('\x7f') == std::string::npos;
    };
    // Mostly one text of a shape, the others plain: each field is where a fault shows alone.
    const int field = i % 6;
    put(c.Name, field == 0 ? text(16) : "name");
    put(c.City, field == 1 ? text(15) : "city");
    put(c.CallSign, field == 2 ? text(8) : "call");
    put(c.Prov, field == 3 ? text(16) : "");
    put(c.Country, field == 4 ? text(16) : "");
    put(c.Remarks, field == 5 ? text(16) : std::string(16, 'r'));
    records.push_back(c);
    told.push_back(kept);
  }
  const auto [sixteen, plain] = test::InBothScans([&] {
    std::vector<bool> noted;
    for (const Contacts& c : records) {
      ContactSlots t(8);
      ResetContacts(t);
      std::vector<std::uint8_t> b = test::PackedContact(c);
      b.push_back(0);
      UnpackBlock(t, b);
      noted.push_back(t.Reading() != nullptr);
    }
    return noted;
  });
  EXPECT_EQ(sixteen, told);
  EXPECT_EQ(plain, told);
  EXPECT_NE(std::count(told.begin(), told.end(), true), 0);
  EXPECT_NE(std::count(told.begin(), told.end(), false), 0);
}

}  // namespace
}  // namespace tz
