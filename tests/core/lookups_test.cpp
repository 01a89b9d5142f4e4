#include "core/lookups.h"

#include <deque>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/core/services_fixture.h"

namespace tz {
namespace {

using test::ServicesTest;

class LookupsTest : public ServicesTest {};

TEST_F(LookupsTest, NameUniquenessFollowsTheTrimAndUseRules) {
  Channel(0, "Alpha");
  Channel(5, "Beta").Valid = 0;
  Channel(kVfoA, "VFO A");
  Zone(1, "Zone 1", {});
  Live().Zones[1].ZoneName.Assign("Zone 1");  // padded with blanks, no NUL
  Zone(2, "Zone 2", {});
  Live().Zones[2].ZoneName.SetRaw("Ab \0            ");  // a blank before the NUL stays
  RadioId(0, "Radio 1", 1);
  Scan(3, "Scan", {});
  Live().CBs[0].Valid = 1;
  Live().CBs[0].CBName.AssignEnded("Book");
  Contact(3, "Bob", 1, 0);
  RoamZone(4, "Roam", {});
  GroupList(6, "A group list name of 30 chars", {});
  RoamChannel(7, "Wander");

  struct Case {
    std::int32_t index;
    std::int16_t kind;
    CpView name;
    bool unique;
  } cases[] = {
      {10, 0, "VFO A", false},  // the VFO channels are in the scan
      {kVfoA, 0, "VFO A", true}, // a record never collides with itself
      {10, 0, "Beta", true},    // a record not in use never collides
      {10, 2, "Zone 1", false},
      {10, 2, "zone 1", true},  // case counts
      {10, 2, "Zone 1   ", false},
      {10, 2, " Zone 1", true},  // leading blanks count
      {10, 2, "Ab", true},  // the stored name is "Ab " ...
      {10, 2, "Ab ", true},  // ... which a trailing blank alone does not give
      {10, 2, CpView::OfBytes(std::string_view("Ab \0x", 5)), false},  // ... but a blank before a NUL does
      {10, 1, "Radio 1", false},
      {10, 3, "Scan", false},
      {10, 4, "Book", false},
      {10, 5, "Bob", false},
      {3, 5, "Bob", true},
      {10, 6, "Roam", false},
      {10, 15, "A group list name of 30 chars", false},
      {10, 19, "Wander", false},
      {10, 7, "anything", true},  // a list kind without names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(IsNameUnique(c.index, c.kind, c.name), c.unique);
  }
}

TEST_F(LookupsTest, IdUniquenessPerListKind) {
  Contact(0, "P", 100, 0);
  Contact(1, "G", 200, 1);
  RadioId(0, "R", 1234567);
  auto& cb = Live().CBs;
  cb[0].Valid = 1;
  cb[0].CallID.AssignEnded("12345");
  cb[0].Num = 5;
  cb[1].Valid = 1;
  cb[1].CallID.AssignEnded("987654");
  cb[1].Num = 3;  // only "987" counts
  cb[2].Valid = 1;
  cb[2].CallID.AssignEnded("555");
  cb[2].Num = 40;  // past the text: all of it

  struct Case {
    std::int32_t index;
    std::int16_t kind;
    const char* id;
    std::int16_t callType;
    bool unique;
  } cases[] = {
      {5, 5, "100", 1, true},    // the same ID once per call type
      {5, 5, "100", 0, false},
      {0, 5, "100", 0, true},    // itself
      {5, 5, " 100  ", 0, false},
      {5, 5, "abc", 0, false},   // not a number
      {5, 1, "1234567", 0, false},
      {0, 1, "1234567", 0, true},
      {5, 1, "x", 0, false},
      {5, 1, "99999999999", 0, false},  // not a 32-bit number
      {5, 4, "12345", 0, false},
      {5, 4, "987", 0, false},
      {5, 4, "987654", 0, true},
      {5, 4, "555", 0, false},
      {5, 4, "12345678901234", 0, true},  // 14 digits: compared as text
      {5, 4, "abc", 0, true},
      {5, 0, "abc", 0, false},  // any other kind: a number is needed, then nothing collides
      {5, 0, "5", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(IsIdUnique(c.index, c.kind, c.id, c.callType), c.unique);
  }
}

TEST_F(LookupsTest, DigitalContactIdsAndNamesAreCheckedPerCallType) {
  ClearDigitContacts();
  ContactIn(Live().DigitContacts, 499999, "Last", 100, 0);
  EXPECT_TRUE(IsIdUnique(5, 17, "100", 1));
  EXPECT_FALSE(IsIdUnique(5, 17, "100", 0));
  EXPECT_TRUE(IsIdUnique(499999, 17, "100", 0));
  EXPECT_FALSE(IsNameUnique(0, 17, "Last  "));
  EXPECT_TRUE(IsNameUnique(499999, 17, "Last"));
}

TEST_F(LookupsTest, ChannelUniquenessOfTheSameNameMode) {
  ChannelData& a = Channel(0, "Rep", 438.5);
  a.Dup = 2;
  a.Offset_Fre = 5.0;
  a.Call_ID = 3;
  a.CC = 1;
  ChannelData c = a;
  EXPECT_FALSE(IsChannelUnique(1, "Rep", c));
  EXPECT_TRUE(IsChannelUnique(0, "Rep", c));
  // Only the transmit frequency text counts: 433.5 simplex transmits where 438.5 - 5 does.
  ChannelData simplex = c;
  simplex.RX_Fre = 433.5;
  simplex.Dup = 0;
  EXPECT_FALSE(IsChannelUnique(1, "Rep", simplex));
  for (auto change : {+[](ChannelData& x) { x.RX_Fre = 439.0; }, +[](ChannelData& x) { x.Call_ID = 4; },
                      +[](ChannelData& x) { x.CC = 2; }, +[](ChannelData& x) { x.Slot = 1; }}) {
    ChannelData other = c;
    change(other);
    EXPECT_TRUE(IsChannelUnique(1, "Rep", other));
  }
  EXPECT_TRUE(IsChannelUnique(1, "Rep2", c));
}

TEST_F(LookupsTest, LookupsByIndexAndTheirFallbacks) {
  ChannelData& ch = Channel(0, "Rep", 438.5);
  ch.Dup = 2;
  ch.Offset_Fre = 5.0;
  Channel(1, "Zero", 0.0);
  EXPECT_EQ(GetChannelName(0, "dflt"), "Rep"_cp);
  EXPECT_EQ(GetChannelName(2, "dflt"), "dflt"_cp);
  EXPECT_EQ(GetChannelName(-1, "dflt"), "dflt"_cp);
  EXPECT_EQ(GetChannelName(4002, "dflt"), "dflt"_cp);
  EXPECT_DOUBLE_EQ(GetChannelRxFre(0), 438.5);
  EXPECT_DOUBLE_EQ(GetChannelRxFre(2), -1);
  EXPECT_EQ(GetChannelRxFreText(0), "438.50000");
  EXPECT_EQ(GetChannelRxFreText(1), "");
  EXPECT_DOUBLE_EQ(GetChannelTxFre(0), 433.5);
  EXPECT_DOUBLE_EQ(GetChannelTxFre(2), -1);
  EXPECT_EQ(GetChannelTxFreText(0), "433.50000");
  EXPECT_EQ(GetChannelTxFreText(2), "");

  Scan(0, "Scan A", {});
  EXPECT_EQ(GetScanListName(0), "Scan A");
  EXPECT_EQ(GetScanListName(1), "None");
  GroupList(0, "Groups", {});
  EXPECT_EQ(GetGCallListName(1), "Groups");
  EXPECT_EQ(GetGCallListName(0), "None");
  Zone(3, "Z", {});
  EXPECT_EQ(GetZoneName(3), "Z"_cp);
  EXPECT_EQ(GetZoneName(4), ""_cp);
  RoamChannel(0, "RC");
  EXPECT_EQ(GetRoamChannelName(0), "RC"_cp);
  EXPECT_EQ(GetRoamChannelName(250), ""_cp);
  RoamZone(0, "RZ0", {});
  RoamZone(1, "RZ1", {});
  EXPECT_EQ(GetRoamZoneName(1, "Off"), "RZ0");  // a choice list with "Off" first
  EXPECT_EQ(GetRoamZoneName(1, ""), "RZ1");
  EXPECT_EQ(GetRoamZoneName(0, "Off"), "Off");
  EXPECT_EQ(GetRoamZoneName(5, ""), "");
  RadioId(2, "Me", 1);
  EXPECT_EQ(GetSelfCodeName(2), "Me"_cp);
  EXPECT_EQ(GetSelfCodeName(3), ""_cp);
  Contact(7, "Bob", 1234, 1);
  Contact(8, "Odd", 1, 5);
  EXPECT_EQ(GetContactName(7), "Bob"_cp);
  EXPECT_EQ(GetContactId(7), 1234);
  EXPECT_EQ(GetContactId(9), -1);
  EXPECT_EQ(GetContactCallType(7), 1);
  EXPECT_EQ(GetContactCallType(10000), -1);
  EXPECT_EQ(GetContactCallTypeText(7), "Group Call");
  EXPECT_EQ(GetContactCallTypeText(8), "");
  EXPECT_EQ(GetContactCallTypeText(9), "");
}

TEST_F(LookupsTest, TextHelpers) {
  Channel(3, "Rep");
  EXPECT_EQ(ChannelRefText(0, "?"), "Off");
  EXPECT_EQ(ChannelRefText(1, "?"), "Current Channel");
  EXPECT_EQ(ChannelRefText(5, "?"), "Rep");
  EXPECT_EQ(ChannelRefText(6, "?"), "?");

  struct KeyCase {
    std::int32_t code;
    const char* text;
  } keys[] = {{0, ""},    {1, "Hot Key 1"}, {6, "Hot Key 6"}, {7, "Key0"}, {16, "Key9"},
              {17, "Key*"}, {18, "Key#"},     {19, "P1"},       {24, "P6"},  {25, ""}};
  for (const KeyCase& k : keys) EXPECT_EQ(KeyNameText(k.code), k.text) << k.code;

  EXPECT_EQ(CallTypeText(-1), "");
  EXPECT_EQ(CallTypeText(2), "All Call");
  EXPECT_EQ(CallTypeText(3), "");
  EXPECT_EQ(CallTypeFromText("Group Call  "), 1);
  EXPECT_EQ(CallTypeFromText("group call"), -1);
  EXPECT_EQ(CallTypeFromText(""), -1);

  EXPECT_EQ(LeftOfTrim("Hello   ", 3), "Hel"_cp);
  EXPECT_EQ(LeftOfTrim("Hi", 5), "Hi"_cp);
  EXPECT_EQ(LeftOfTrim("Hi", -1), ""_cp);
  const int page = DataCodePage();
  SetDataCodePage(936);
  EXPECT_EQ(LeftOfTrim(CpView::OfBytes("\xC4\xE3\xBA\xC3" "AB"), 1), CpBytes("\xC4\xE3"));  // one double-byte character
  SetDataCodePage(page);

  EXPECT_EQ(LongToText(-42), "-42");
  EXPECT_EQ(FormatIdText(" 42 ", 4), "0042");
  EXPECT_EQ(FormatIdText("4a", 4), "");
  EXPECT_EQ(FormatIdText("42", 0), "42");
  EXPECT_EQ(FormatIdText("123456", 4), "123456");
  EXPECT_EQ(FormatIdText("99999999999", 4), "");
}

TEST_F(LookupsTest, SplitIdTextAndContactTips) {
  struct Case {
    const char* text;
    std::int32_t id;
    const char* rest;
  } cases[] = {{"123 Group Call", 123, "Group Call"}, {"456  ", 456, ""}, {"abc", -1, "abc"},
               {"12 a b", 12, "a b"},                 {"x y", -1, "y"},   {"", -1, ""}};
  for (const Case& c : cases) {
    std::int32_t id = 0;
    std::string rest;
    SplitIdText(c.text, id, rest);
    EXPECT_EQ(id, c.id) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
  Contact(0, "P", 200, 0);
  Contact(4, "G", 200, 1);
  std::int32_t id = 0;
  std::int16_t type = 0;
  ParseContactTip("200 Group Call", id, type);
  EXPECT_EQ(id, 200);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(FindContactByTip("200 Group Call"), 4);
  EXPECT_EQ(FindContactByTip("200 Private Call"), 0);
  EXPECT_EQ(FindContactByTip("200 All Call"), -1);
  EXPECT_EQ(FindGroupContactById(200), 4);
  EXPECT_EQ(FindGroupContactById(201), -1);
}

TEST_F(LookupsTest, FindByNameWithTheFallbacksOfEachList) {
  Channel(2, "Rep", 438.5).Dup = 2;
  Live().Channels[2].Offset_Fre = 5.0;
  Channel(3, "Rep", 145.0);
  EXPECT_EQ(FindChannelIndex("Rep  "), 2);
  EXPECT_EQ(FindChannelIndex("rep"), -1);
  EXPECT_EQ(FindChannelByNameFre("Rep", 145.0, 145.0), 3);
  EXPECT_EQ(FindChannelByNameFre("Rep", 438.5, 433.5), 2);
  EXPECT_EQ(FindChannelByNameFre("Rep", 438.5, 438.5), -1);

  Scan(4, "S", {});
  EXPECT_EQ(FindScanListByName("S", 99), 4);
  EXPECT_EQ(FindScanListByName("T", 99), 99);
  Zone(5, "Z", {});
  EXPECT_EQ(FindZoneIndex("Z", -1), 5);
  EXPECT_EQ(FindZoneIndex("Y", -1), -1);
  GroupList(6, "G", {});
  EXPECT_EQ(FindGCallListByName("G", 0), 7);  // a 1-based list number
  EXPECT_EQ(FindGCallListByName("H", 0), 0);

  EXPECT_EQ(FindSelfCodeByName("Me", 9), 9);  // none in use: the default
  RadioId(3, "First", 1);
  RadioId(6, "Me", 2);
  EXPECT_EQ(FindSelfCodeByName("Me", 9), 6);
  EXPECT_EQ(FindSelfCodeByName("Nobody", 9), 3);  // the first radio ID in use, not the default

  RoamZone(1, "Same", {});
  RoamZone(8, "Same", {});
  EXPECT_EQ(FindRoamZoneByName("Same", 1), 9);  // the last one
  EXPECT_EQ(FindRoamZoneByName("Other", 1), 0);
  EXPECT_EQ(FindRoamZoneByName("   ", 5), 0);

  Contact(2, "Ann", 10, 0);
  Contact(5, "Bob", 20, 0);
  Contact(7, "Bob", 30, 1);
  EXPECT_EQ(FindContact("Bob", -7, 0, 0, -1), 5);
  EXPECT_EQ(FindContact("Bob", -7, 0, 0, 1), 7);
  EXPECT_EQ(FindContact("Bob", -7, 0, 30, -1), 7);
  EXPECT_EQ(FindContact("Bob", -7, 0, 31, -1), -7);
  EXPECT_EQ(FindContact("Carl", -7, 1, 0, -1), 2);  // the first contact in use
  EXPECT_EQ(FindContact("Carl", -7, 0, 0, -1), -7);
}

// A window shows a record's name as UTF-8 and finds the record again by what it shows: for
// every list, a name of the page's own characters, stored after a record of an ASCII name,
// comes back to its own record and not to the fallback.
TEST_F(LookupsTest, TheShownNameOfEachListFindsItsRecordInEveryPage) {
  struct Page {
    int codePage;
    const char* name;  // UTF-8
  };
  const Page pages[] = {
      {936, "\xE4\xB8\xAD\xE7\xBB\xA7 1"},                // "中继 1"
      {1252, "M\xC3\xBCller"},                              // "Müller"
      {1251, "\xD0\x9A\xD0\xB0\xD0\xBD\xD0\xB0\xD0\xBB"},  // "Канал"
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.codePage);
    ASSERT_TRUE(SetDataCodePage(p.codePage));
    const CpText stored = FromUtf8(p.name);
    ASSERT_NE(stored.Bytes(), std::string_view(p.name));  // the page's bytes are not the UTF-8
    Channel(1, "Plain"_cp);
    Channel(4, stored, 438.5);
    Scan(0, "Plain"_cp, {});
    Scan(3, stored, {});
    Zone(0, "Plain"_cp, {});
    Zone(6, stored, {});
    GroupList(0, "Plain"_cp, {});
    GroupList(2, stored, {});
    RadioId(0, "Plain"_cp, 1);
    RadioId(5, stored, 2);
    RoamZone(0, "Plain"_cp, {});
    RoamZone(7, stored, {});
    RoamChannel(0, "Plain"_cp);
    RoamChannel(9, stored);
    Contact(0, "Plain"_cp, 10, 1);
    Contact(8, stored, 20, 1);

    // What each list's window shows, read back as the window reads it (kept for the lookups'
    // views).
    std::deque<CpText> kept;
    const auto back = [&kept](const std::string& shown) -> CpView { return kept.emplace_back(FromUtf8(shown)); };
    const std::string channel = ToUtf8(GetChannelName(4, ""_cp));
    EXPECT_EQ(channel, p.name);
    EXPECT_EQ(FindChannelIndex(back(channel)), 4);
    EXPECT_EQ(FindChannelByNameFre(back(channel), 438.5, 438.5), 4);
    EXPECT_EQ(FindScanListByName(back(GetScanListName(3)), 255), 3);
    EXPECT_EQ(FindZoneIndex(back(ToUtf8(GetZoneName(6))), -1), 6);
    EXPECT_EQ(FindGCallListByName(back(GetGCallListName(3)), 0), 3);
    EXPECT_EQ(FindSelfCodeByName(back(ToUtf8(GetSelfCodeName(5))), 9), 5);
    EXPECT_EQ(FindRoamZoneByName(back(GetRoamZoneName(7, "")), 1), 8);  // index + offset
    EXPECT_EQ(FindRoamChannelByText(back(ToUtf8(GetRoamChannelName(9)))), 9);
    EXPECT_EQ(FindContact(back(ToUtf8(GetContactName(8))), -1, 1, 0, -1), 8);
    // The bytes the windows' text would give without the conversion name nothing.
    EXPECT_EQ(FindChannelIndex(CpView::OfBytes(channel)), -1);
  }
}

}  // namespace
}  // namespace tz
