// The open's check of the digital contacts without their packed block: the write measures the
// block and notes what the reading changes, the reading changes only that. Set against the
// full write and read of the same image, on a table of records of every kind of text and
// number, including the ones the packing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/friends.h"
#include "core/value_place.h"
#include "core/file_image.h"
#include "files/field_stream_frame.h"
#include "files/kept_contacts.h"
#include "tests/common/both_scans.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

// Texts of every length and character class, each in the form the packing keeps and in forms
// it changes. `fill` is the field length of the field they go to.
std::vector<std::string> TextVariants(std::size_t fill) {
  std::vector<std::string> v;
  const std::string letters = "Abcdefghijklmnopq";
  for (std::size_t n = 0; n <= fill; ++n) {
    const std::string text = letters.substr(0, n);
    // Ended: the text, one NUL, blanks (the whole field when the text fills it).
    std::string ended = text;
    if (n < fill) ended += '\0' + std::string(fill - n - 1, ' ');
    v.push_back(ended);
    if (n < fill) {
      // Blanks without a NUL (as some readers keep an emptied text), stray bytes after the NUL.
      v.push_back(text + std::string(fill - n, ' '));
      std::string stray = ended;
      stray.back() = 'x';
      v.push_back(stray);
      v.push_back(text + std::string(fill - n, '\0'));
      // Blanks before the NUL stay part of the text.
      if (n + 2 < fill) v.push_back(text + "  " + '\0' + std::string(fill - n - 3, ' '));
    }
  }
  // Characters at and past the last the 7 bits carry, control codes, a double-byte character
  // (code page 936), and a lead byte with nothing after it.
  const std::string odd[] = {"~}|{",     "A\x7F",    "\x80Z",   "Ann\xB0\xA1", "\x01\x1F\x09",
                             "Zed\xB0",  "\xFF\xFE", "a b c",   "\xB0\xA1\xB0\xA1x"};
  for (const std::string& o : odd) {
    std::string t = o.substr(0, fill);
    if (t.size() < fill) t += '\0' + std::string(fill - t.size() - 1, ' ');
    v.push_back(t);
  }
  // The field filled with such characters, and ending in a blank.
  v.push_back(std::string(fill, '\x7E'));
  v.push_back(std::string(fill - 1, 'q') + '\x80');
  v.push_back(std::string(fill - 1, 'q') + ' ');
  return v;
}

template <std::size_t N>
void PutBytes(FixedText<N>& field, const std::string& bytes) {
  ASSERT_EQ(bytes.size(), N);
  std::memcpy(field.bytes.data(), bytes.data(), N);
}

// Sets the record's bytes between two of its fields' offsets (reserved bytes, padding).
void PutBetween(Contacts& c, std::size_t from, std::size_t to, unsigned char b) {
  std::memset(reinterpret_cast<unsigned char*>(&c) + from, b, to - from);
}

// The digital contacts of the image: slots 0 .. n - 1 in use or not, every text variant in
// every field, numbers within their packed bits and beyond, friend marks, reserved bytes.
void FillTable(Codeplug& cp) {
  const auto names = TextVariants(16);
  const auto cities = TextVariants(15);
  const auto signs = TextVariants(8);
  const std::size_t n = names.size() * 3;
  for (std::size_t i = 0; i < n; ++i) {
    Contacts& c = cp.DigitContacts[i];
    c = UnusedContact();
    c.ID = static_cast<std::int32_t>(i + 1);
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(1000 + i);
    c.Call_Type = static_cast<std::int16_t>(i % 3);
    c.Ring = static_cast<std::int16_t>(i % 4);
    PutBytes(c.Name, names[i % names.size()]);
    PutBytes(c.City, cities[(i * 7) % cities.size()]);
    PutBytes(c.CallSign, signs[(i * 5) % signs.size()]);
    PutBytes(c.Prov, names[(i * 3 + 1) % names.size()]);
    PutBytes(c.Country, names[(i * 11 + 2) % names.size()]);
    PutBytes(c.Remarks, names[(i * 13 + 5) % names.size()]);
    switch (i % 17) {
      case 1: c.Code = 0x1000000 + static_cast<std::int32_t>(i); break;  // past 24 bits
      case 2: c.Code = -5; break;
      case 3: c.Call_Type = 6; break;
      case 4: c.Ring = 9; break;
      case 5: c.Valid = 2; break;
      case 6: c.MyFriend = 1; break;
      case 7: c.MyFriend = 3; break;
      case 8: PutBetween(c, offsetof(Contacts, Reserved_Name), offsetof(Contacts, City), 'r'); break;
      case 9: PutBetween(c, offsetof(Contacts, Reserved_City), offsetof(Contacts, Code), 1); break;  // and padding
      case 10: PutBetween(c, offsetof(Contacts, MyFriend) + 1, sizeof(Contacts), 2); break;  // padding
      case 11: c.Valid = 0; break;  // not in use, its texts left
      case 12: c.Valid = -1; c.MyFriend = 1; break;
      case 13: c = UnusedContact(); c.ID = c.Code = static_cast<std::int32_t>(i + 1); break;  // the reset form
      case 14: c = UnusedContact(); c.ID = c.Code = static_cast<std::int32_t>(i + 1); c.MyFriend = 1; break;
      case 15: c = UnusedContact(); c.ID = c.Code = static_cast<std::int32_t>(i + 1); c.Reserved_Prov.bytes[0] = 'k'; break;
      case 16: c = UnusedContact(); c.ID = c.Code = static_cast<std::int32_t>(i + 1); c.Valid = -1; break;  // the reset form but out of use otherwise
      default: break;
    }
  }
}

// One write and reading back over the image, with or without the kept block.
struct RoundTrip {
  std::vector<std::uint8_t> stream;
  KeptDigitBlock kept;
  std::size_t limited = 0;
  std::size_t taken = 0;
};
RoundTrip WriteAndReadBack(bool keep) {
  CodeplugStream s;
  s.TakeNearest = true;
  s.HoldLimitedNotice = true;
  s.MayKeepDigitContacts = keep;
  Set_FileData_Ver(s);
  RoundTrip r{s.FileData, s.KeptDigitContacts, s.Limited.size(), s.Taken.size()};
  EXPECT_TRUE(Get_FileData_Ver(s, ParseOver::Image));
  return r;
}

// The bytes of every field of a record (the reserved ones too), its padding zero: the padding
// is no field, no file or radio carries it, and how much of it an assignment copies is the
// compiler's choice.
void FieldBytes(const Contacts& c, Contacts& out) {
  std::memset(static_cast<void*>(&out), 0, sizeof out);
  out.ID = c.ID;
  out.Valid = c.Valid;
  out.Call_Type = c.Call_Type;
  out.Name = c.Name;
  out.Reserved_Name = c.Reserved_Name;
  out.City = c.City;
  out.Reserved_City = c.Reserved_City;
  out.Code = c.Code;
  out.Ring = c.Ring;
  out.CallSign = c.CallSign;
  out.Reserved_CallSign = c.Reserved_CallSign;
  out.Prov = c.Prov;
  out.Reserved_Prov = c.Reserved_Prov;
  out.Country = c.Country;
  out.Reserved_Country = c.Reserved_Country;
  out.Remarks = c.Remarks;
  out.Reserved_Remarks = c.Reserved_Remarks;
  out.MyFriend = c.MyFriend;
}

// The slot of the first record whose fields differ byte for byte, or -1.
std::int64_t FirstDifferentRecord(const Codeplug& a, const Codeplug& b) {
  Contacts x, y;
  for (std::size_t i = 0; i < a.DigitContacts.size(); ++i) {
    FieldBytes(a.DigitContacts[i], x);
    FieldBytes(b.DigitContacts[i], y);
    if (std::memcmp(&x, &y, sizeof(Contacts)) != 0) return static_cast<std::int64_t>(i);
  }
  return -1;
}

class KeptDigitContacts : public ::testing::Test {
 protected:
  // The image's records read back both ways; the stream of each is kept for the caller.
  void BothWays(RoundTrip& full, RoundTrip& kept) {
    const Codeplug before = File();
    full = WriteAndReadBack(false);
    const Codeplug fullRead = File();
    File() = before;
    kept = WriteAndReadBack(true);
    EXPECT_EQ(FirstDifferentRecord(fullRead, File()), -1);
    EXPECT_EQ(full.limited, kept.limited);
    EXPECT_EQ(full.taken, kept.taken);
  }
};

TEST_F(KeptDigitContacts, ReadingGivesWhatTheFullBlockGives) {
  FillTable(File());
  RoundTrip full, kept;
  BothWays(full, kept);
  ASSERT_TRUE(kept.kept.Kept);
  EXPECT_FALSE(full.kept.Kept);
  // The table holds numbers past their packed bits, which the write took.
  EXPECT_TRUE(kept.kept.NumbersPastPacking);
  EXPECT_GT(kept.taken, 0u);
  // The stream is the full one less the block's bytes: the same before and after them.
  ASSERT_EQ(full.stream.size(), kept.stream.size() + static_cast<std::size_t>(kept.kept.Length));
  const auto prefix = static_cast<std::size_t>(
      std::mismatch(kept.stream.begin(), kept.stream.end(), full.stream.begin()).first - kept.stream.begin());
  const auto suffix = static_cast<std::size_t>(
      std::mismatch(kept.stream.rbegin(), kept.stream.rend(), full.stream.rbegin()).first - kept.stream.rbegin());
  EXPECT_GE(prefix + suffix, kept.stream.size());
  // What the reading learned of the records in use is what they hold.
  std::int64_t records = 0, textBytes = 0;
  for (const Contacts& c : File().DigitContacts.Head()) {
    if (c.Valid < 1) continue;
    ++records;
    ForEachPackedText(c, [&](const auto& t) { textBytes += static_cast<std::int64_t>(TextSize(t)); });
  }
  const KnownTextBytes& known = DigitContactTextBytes();
  EXPECT_EQ(known.Stamp, File().DigitContacts.ContentStamp());
  EXPECT_EQ(known.Records, records);
  EXPECT_EQ(known.TextBytes, textBytes);
  // Each kind of record was there: kept, ended, repacked, reset.
  int seen[4] = {};
  for (std::uint8_t s : kept.kept.Slots) ++seen[s & KeptDigitBlock::kForm];
  for (int k = 0; k < 4; ++k) EXPECT_GT(seen[k], 0) << k;
}

TEST_F(KeptDigitContacts, ReadingOfAlreadyReadRecordsChangesNothing) {
  FillTable(File());
  WriteAndReadBack(false);
  const Codeplug once = File();
  const RoundTrip again = WriteAndReadBack(true);
  ASSERT_TRUE(again.kept.Kept);
  EXPECT_EQ(FirstDifferentRecord(once, File()), -1);
  // Each record as read is kept as it is; the padding bytes a record's copy may leave are
  // not known to be read, and the record is made again.
  for (std::size_t i = 0; i < again.kept.Slots.size(); ++i)
    if (i % 17 != 9 && i % 17 != 10) EXPECT_EQ(again.kept.Slots[i] & KeptDigitBlock::kForm, KeptDigitBlock::kAsRead) << i;
}

// The check writes again when the radio took a value: the digital contacts its reading just
// made are known without measuring them again, and known so only while nothing changed them.
TEST_F(KeptDigitContacts, RecordsJustReadBackAreKnownWithoutMeasuring) {
  FillTable(File());
  const auto head = [] { return std::as_const(File()).DigitContacts.Head(); };
  const auto stamp = [] { return std::as_const(File()).DigitContacts.ContentStamp(); };
  KeptDigitBlock known, measured;
  // Nothing read back yet.
  EXPECT_FALSE(KeptAsRead(head(), stamp(), known));
  WriteAndReadBack(true);
  ASSERT_TRUE(KeptAsRead(head(), stamp(), known));
  ASSERT_TRUE(MeasureKeptBlock(head(), measured));
  EXPECT_EQ(known.Slots, measured.Slots);
  EXPECT_EQ(known.Length, measured.Length);
  EXPECT_EQ(known.Records, measured.Records);
  EXPECT_EQ(known.TextBytes, measured.TextBytes);
  EXPECT_EQ(known.FriendMarks, FriendMarkIndexes(File()));
  EXPECT_EQ(measured.FriendMarks, FriendMarkIndexes(File()));
  EXPECT_FALSE(known.NumbersPastPacking);
  EXPECT_FALSE(measured.NumbersPastPacking);
  // Marked records stand among them.
  EXPECT_NE(std::count(known.Slots.begin(), known.Slots.end(), KeptDigitBlock::kMarked), 0);
  // The second round writes and reads what a measured one would.
  const Codeplug once = File();
  const RoundTrip again = WriteAndReadBack(true);
  EXPECT_EQ(again.kept.Length, measured.Length);
  EXPECT_EQ(FirstDifferentRecord(once, File()), -1);
  // A record changed since, or a full reading, leaves the block to be measured.
  File().DigitContacts[3].Ring = 2;
  EXPECT_FALSE(KeptAsRead(head(), stamp(), known));
  WriteAndReadBack(false);
  EXPECT_FALSE(KeptAsRead(head(), stamp(), known));
}

// A record as the reading makes it but for one byte no field carries (a reserved byte, a
// padding byte) is not as read: the reading gives that byte zero.
TEST_F(KeptDigitContacts, ByteNoFieldCarriesIsReadAsZero) {
  struct Case {
    const char* what;
    std::size_t at;
  };
  const Case cases[] = {{"reserved after the name", offsetof(Contacts, Reserved_Name) + 1},
                        {"reserved after the city", offsetof(Contacts, Reserved_City)},
                        {"padding before the code", offsetof(Contacts, Code) - 1},
                        {"reserved after the remarks", offsetof(Contacts, Reserved_Remarks)},
                        {"padding at the end", sizeof(Contacts) - 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Contacts& c = File().DigitContacts[0];
    c = UnusedContact();
    c.ID = 1;
    c.Valid = 1;
    c.Code = 4321;
    c.Name.AssignEnded("Ann");
    c.City.AssignEnded("Rome");
    c.CallSign.AssignEnded("K1ABC");
    c.Prov.AssignEnded("Lazio");
    c.Country.AssignEnded("Italy");
    c.Remarks.AssignEnded("ok");
    std::memset(reinterpret_cast<unsigned char*>(&c) + sizeof(Contacts) - 1, 0, 1);
    std::memset(reinterpret_cast<unsigned char*>(&c) + offsetof(Contacts, Code) - 2, 0, 2);
    KeptDigitBlock kept;
    ASSERT_TRUE(MeasureKeptBlock(std::as_const(File()).DigitContacts.Head(), kept));
    ASSERT_EQ(kept.Slots[0], KeptDigitBlock::kAsRead);
    reinterpret_cast<unsigned char*>(&c)[k.at] = 'z';
    ASSERT_TRUE(MeasureKeptBlock(std::as_const(File()).DigitContacts.Head(), kept));
    EXPECT_EQ(kept.Slots[0], KeptDigitBlock::kEnded);
    std::int64_t records = 0, textBytes = 0;
    ReadKeptBlock(File().DigitContacts.MutableHead(), kept, records, textBytes);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&std::as_const(File()).DigitContacts[0])[k.at], 0);
    EXPECT_EQ(TextSize(std::as_const(File()).DigitContacts[0].Remarks), 2u);
  }
}

// Each number past its packed bits, alone in a table, is taken as the full write takes it.
TEST_F(KeptDigitContacts, EachNumberPastItsBitsIsTakenAlone) {
  struct Case {
    const char* what;
    void (*set)(Contacts&);
  };
  const Case cases[] = {
      {"code past 24 bits", [](Contacts& c) { c.Code = 0x1000000; }},
      {"negative code", [](Contacts& c) { c.Code = -5; }},
      {"call type past 2 bits", [](Contacts& c) { c.Call_Type = 6; }},
      {"negative call type", [](Contacts& c) { c.Call_Type = -1; }},
      {"ring past 2 bits", [](Contacts& c) { c.Ring = 9; }},
      {"negative ring", [](Contacts& c) { c.Ring = -2; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (std::size_t i = 0; i < 3; ++i) {
      Contacts& c = File().DigitContacts[i];
      c = UnusedContact();
      c.ID = static_cast<std::int32_t>(i + 1);
      c.Valid = 1;
      c.Code = static_cast<std::int32_t>(7000 + i);
      c.Name.AssignEnded("Plain");
    }
    k.set(File().DigitContacts[1]);
    RoundTrip full, kept;
    BothWays(full, kept);
    ASSERT_TRUE(kept.kept.Kept);
    EXPECT_TRUE(kept.kept.NumbersPastPacking);
    EXPECT_EQ(kept.taken, 1u);
  }
}

TEST_F(KeptDigitContacts, RecordOffItsSlotIsWrittenAndReadWhole) {
  // The reading stores a record in the slot it names: a block that moves one is read in full.
  FillTable(File());
  Contacts& moved = File().DigitContacts[40];
  moved.Valid = 1;
  moved.ID = 3;
  RoundTrip full, kept;
  BothWays(full, kept);
  EXPECT_FALSE(kept.kept.Kept);
  EXPECT_EQ(full.stream, kept.stream);
}

TEST_F(KeptDigitContacts, StreamPastItsRoomFailsAsTheFullOne) {
  // A block that fits the stream's room while what follows it does not: the write fails
  // with the block left out as it fails with the block written, and one byte less fits both.
  Codeplug& cp = File();
  const auto recordBytes = [](const Contacts& c) {
    std::uint8_t packed[kPackedRecordRoom] = {};
    return static_cast<std::int64_t>(PackContact(packed, c));
  };
  // A record of 7-bit texts `t` characters long in all (at most 87).
  const auto record = [](std::size_t slot, std::size_t t) {
    Contacts c = UnusedContact();
    c.ID = c.Code = static_cast<std::int32_t>(slot + 1);
    c.Valid = 1;
    const auto fill = [&t](auto& field) {
      const std::size_t n = std::min(t, field.bytes.size());
      field.AssignEnded(CpText::OfBytes(std::string(n, 'q')));
      t -= n;
    };
    ForEachPackedText(c, fill);
    return c;
  };
  const Contacts longest = record(0, 87);
  cp.DigitContacts[0] = longest;
  const RoundTrip one = WriteAndReadBack(true);
  ASSERT_TRUE(one.kept.Kept);
  // The stream without the block's bytes is as long whatever the block holds.
  const auto rest = static_cast<std::int64_t>(one.stream.size());
  // One byte past the room, a block longer than the room itself, and the room exactly.
  for (const std::int64_t over : {std::int64_t{1}, rest + 100, std::int64_t{0}}) {
    SCOPED_TRACE(over);
    InitAllData();
    const std::int64_t block = static_cast<std::int64_t>(kStreamCapacity) - rest + over;  // with the filler byte
    const std::int64_t full = recordBytes(longest);
    const std::size_t records = static_cast<std::size_t>((block - 1 - 12) / full);
    for (std::size_t i = 0; i < records; ++i) cp.DigitContacts[i] = record(i, 87);
    const std::int64_t left = block - 1 - static_cast<std::int64_t>(records) * full;
    std::size_t t = 0;
    while (recordBytes(record(records, t)) < left) ++t;
    cp.DigitContacts[records] = record(records, t);
    ASSERT_EQ(recordBytes(cp.DigitContacts[records]), left);
    const Codeplug before = cp;
    for (const bool keep : {false, true}) {
      SCOPED_TRACE(keep);
      cp = before;
      CodeplugStream s;
      s.TakeNearest = true;
      s.HoldLimitedNotice = true;
      s.MayKeepDigitContacts = keep;
      if (over > 0) {
        EXPECT_THROW(Set_FileData_Ver(s), SubscriptError);
        continue;
      }
      Set_FileData_Ver(s);
      EXPECT_EQ(s.KeptDigitContacts.Kept, keep);
      EXPECT_EQ(static_cast<std::int64_t>(s.FileData.size()) + s.KeptDigitContacts.Length,
                static_cast<std::int64_t>(kStreamCapacity));
    }
  }
}

// The radio takes a ring or call type of a digital contact just read back: what is known of the
// records carries over to the table's new stamp only while it is still true, and what it says
// is then what measuring the block finds.
TEST_F(KeptDigitContacts, WhatIsKnownCarriesOverATakingThatLeavesTheRecordsAsRead) {
  const auto head = [] { return std::as_const(File()).DigitContacts.Head(); };
  const auto stamp = [] { return std::as_const(File()).DigitContacts.ContentStamp(); };
  // The first slot in use and the first not in use, once read back.
  const auto slot = [&](bool inUse) {
    for (std::size_t i = 0; i < head().size(); ++i)
      if ((head()[i].Valid == 1) == inUse) return i;
    return head().size();
  };
  using Take = std::vector<TakenValue> (*)(Codeplug&, std::size_t inUse, std::size_t unused);
  const struct {
    const char* name;
    Take take;
    bool carried;
  } cases[] = {
      {"ring within its bits", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].Ring, std::int16_t{2}),
                                        TakenNumber(c.DigitContacts[u + 3].Ring, std::int16_t{0})};
       }, true},
      {"call type and code", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].Call_Type, std::int16_t{1}),
                                        TakenNumber(c.DigitContacts[u].Code, std::int32_t{0xFFFFFF})};
       }, true},
      {"a value of another table only", [](Codeplug& c, std::size_t, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.Contacts[0].Ring, std::int16_t{2})};
       }, true},
      {"ring past its bits", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].Ring, std::int16_t{4})};
       }, false},
      {"code past 24 bits", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].Code, std::int32_t{0x1000000})};
       }, false},
      {"a text", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenText(c.DigitContacts[u].Name, CpText::OfBytes(std::string("new")))};
       }, false},
      {"the record number", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].ID, std::int32_t{7})};
       }, false},
      {"the use mark", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].Valid, std::int16_t{0})};
       }, false},
      {"the friend mark", [](Codeplug& c, std::size_t u, std::size_t) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[u].MyFriend, std::uint8_t{1})};
       }, false},
      {"a ring of a slot not in use", [](Codeplug& c, std::size_t, std::size_t n) {
         return std::vector<TakenValue>{TakenNumber(c.DigitContacts[n].Ring, std::int16_t{1})};
       }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    File() = Codeplug();
    FillTable(File());
    WriteAndReadBack(true);
    const std::uint64_t before = stamp();
    const std::vector<TakenValue> taken = k.take(File(), slot(true), slot(false));
    ASSERT_TRUE(TakeValues(File(), taken));
    EXPECT_EQ(KeepAsReadThroughTaking(head(), before, stamp(), taken), k.carried);
    KeptDigitBlock known, measured;
    ASSERT_EQ(KeptAsRead(head(), stamp(), known), k.carried);
    if (!k.carried) continue;
    ASSERT_TRUE(MeasureKeptBlock(head(), measured));
    EXPECT_EQ(known.Slots, measured.Slots);
    EXPECT_EQ(known.Length, measured.Length);
    EXPECT_EQ(known.Records, measured.Records);
    EXPECT_EQ(known.TextBytes, measured.TextBytes);
  }
  // Nothing is carried over a change the note does not know of.
  File() = Codeplug();
  FillTable(File());
  WriteAndReadBack(true);
  File().DigitContacts[slot(true)].Name.bytes[0] = '#';
  const std::uint64_t changed = stamp();
  const TakenValue ring = TakenNumber(std::as_const(File()).DigitContacts[slot(true)].Ring, std::int16_t{1});
  ASSERT_TRUE(TakeValues(File(), std::span(&ring, 1)));
  EXPECT_FALSE(KeepAsReadThroughTaking(head(), changed, stamp(), std::span(&ring, 1)));
  KeptDigitBlock known;
  EXPECT_FALSE(KeptAsRead(head(), stamp(), known));
}

TEST(KeptDigitContactTexts, SevenBitTextsAsTheCharacterTest) {
  // The import's form pass asks SevenBitTexts where it asked KeepsSevenBit of each text.
  for (const std::size_t fill : {std::size_t{16}, std::size_t{15}, std::size_t{8}}) {
    for (const std::string& t : TextVariants(fill)) {
      Contacts c = UnusedContact();
      if (fill == 16) PutBytes(c.Remarks, t);
      if (fill == 15) PutBytes(c.City, t);
      if (fill == 8) PutBytes(c.CallSign, t);
      const bool each = KeepsSevenBit(c.Remarks.View()) && KeepsSevenBit(c.City.View()) &&
                        KeepsSevenBit(c.CallSign.View());
      EXPECT_EQ(SevenBitTexts(c), each) << fill << " [" << t << "]";
    }
  }
}

// The measure and the ending of a record's texts give the same with the 16-byte scans as with
// the plain ones, on records whose every text takes shapes of every kind: the form a record
// would be read back in, its packed length and text bytes, whether its texts are of 7 bits,
// and the record as the reading ends it, bytes after each field (in the next one) included.
TEST(KeptContactScans, BothFormsMeasureAndEndEveryTextAlike) {
  std::mt19937 random(741);
  std::vector<Contacts> records(20000);
  for (std::size_t i = 0; i < records.size(); ++i) {
    Contacts& c = records[i];
    c.ID = static_cast<std::int32_t>(i % 97 == 3 ? i + 7 : i + 1);  // a few off their slot
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(1000 + i);
    c.Call_Type = static_cast<std::int16_t>(i % 3);
    c.Ring = static_cast<std::int16_t>(i % 2);
    // A record in three of texts as a packed contact holds them, most of them ended.
    const bool sevenBit = i % 3 == 0;
    c.Name.SetRaw(test::TextShape(random, 16, sevenBit).data());
    c.City.SetRaw(test::TextShape(random, 15, sevenBit).data());
    c.CallSign.SetRaw(test::TextShape(random, 8, sevenBit).data());
    c.Prov.SetRaw(test::TextShape(random, 16, sevenBit).data());
    c.Country.SetRaw(test::TextShape(random, 16, sevenBit).data());
    c.Remarks.SetRaw(test::TextShape(random, 16, sevenBit).data());
    if (i % 6 == 0) ForEachPackedText(c, [](auto& t) { t.AssignEnded(t.Text()); });
  }
  struct Seen {
    std::vector<int> forms;
    std::vector<std::int64_t> lengths;
    std::vector<Contacts> ended;
  };
  const auto [sixteen, plain] = test::InBothScans([&] {
    Seen seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
      std::int64_t bytes = 0, textBytes = 0;
      seen.forms.push_back(static_cast<int>(PackedRecordForm(records[i], i, bytes, textBytes)) * 2 +
                           (SevenBitTexts(records[i]) ? 1 : 0));
      seen.lengths.push_back(bytes * 1000 + textBytes);
      Contacts e = records[i];
      EndAsRead(e);
      seen.ended.push_back(e);
    }
    return seen;
  });
  EXPECT_EQ(sixteen.forms, plain.forms);
  EXPECT_EQ(sixteen.lengths, plain.lengths);
  for (std::size_t i = 0; i < records.size(); ++i)
    ASSERT_EQ(std::memcmp(&sixteen.ended[i], &plain.ended[i], sizeof(Contacts)), 0) << "record " << i;
  // The shapes reached each form.
  for (int form : {0, 1, 2}) {
    EXPECT_NE(std::count_if(plain.forms.begin(), plain.forms.end(), [&](int f) { return f / 2 == form; }), 0) << form;
  }
}

}  // namespace
}  // namespace tz
