// The decoding of received APRS entries into the packet list and the weather list.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run_settings.h"
#include "link/aprs_records.h"
#include "platform/codepage.h"

namespace tz::test {
namespace {

using Body = std::array<std::uint8_t, kAprsBodyBytes>;

// The defaults have single digits on purpose of the checks: the decoder writes them without
// leading zeros, so this date reads "2024-5-7 9:3:0".
struct Date {
  int year = 2024, month = 5, day = 7, hour = 9, minute = 3, second = 0;
};

void PutDate(AprsRawEntry& e, std::size_t at, const Date& d) {
  // Seven bytes in all, the year with its low byte first: 2024 = 0x07E8 gives E8 07. List 1 has
  // its date at byte 12, list 2 at byte 6.
  e.Data[at] = static_cast<std::uint8_t>(d.year & 0xFF);
  e.Data[at + 1] = static_cast<std::uint8_t>(d.year >> 8);
  const int rest[] = {d.month, d.day, d.hour, d.minute, d.second};
  for (std::size_t i = 0; i < 5; ++i) e.Data[at + 2 + i] = static_cast<std::uint8_t>(rest[i]);
}

// The 32 data bytes of a list-1 entry.
AprsRawEntry PacketHead(std::string_view call, std::uint8_t ssid, std::uint8_t type, const Date& date = {}) {
  AprsRawEntry e;
  // The call sign has bytes 2 to 7. A call longer than six characters would run into byte 8, which
  // the SSID then overwrites.
  std::copy(call.begin(), call.end(), e.Data.begin() + 2);
  e.Data[8] = ssid;
  PutDate(e, 12, date);
  e.Data[19] = type;
  return e;
}

// The 32 data bytes of a list-2 entry.
AprsRawEntry ReportHead(std::array<std::uint8_t, 4> sender, std::array<std::uint8_t, 4> distance,
                        std::uint16_t direction) {
  AprsRawEntry e;
  // The sender's four bytes are stored in the order they are shown, but distance (bytes 16 to 19)
  // and direction (20 and 21) have their low byte first: 10 27 00 00 is 10000, and 300 = 0x012C
  // becomes 2C 01.
  std::copy(sender.begin(), sender.end(), e.Data.begin() + 2);
  PutDate(e, 6, {});
  std::copy(distance.begin(), distance.end(), e.Data.begin() + 16);
  e.Data[20] = static_cast<std::uint8_t>(direction & 0xFF);
  e.Data[21] = static_cast<std::uint8_t>(direction >> 8);
  return e;
}

void Put(Body& body, std::size_t at, std::string_view text) { std::copy(text.begin(), text.end(), body.begin() + at); }

// Decodes the heads, lays the bodies in as the body pieces of a read would, and builds the
// display lists.
void Decode(const std::vector<AprsRawEntry>& list1, const std::vector<Body>& bodies1,
            const std::vector<AprsRawEntry>& list2 = {}, const std::vector<Body>& bodies2 = {}) {
  // Follows the order of a real read: heads first, then the bodies, then the display lists, which
  // are built from both. Body k belongs to head k, so there must not be more bodies than heads.
  // Starting from empty lists keeps an earlier test's records out.
  EmptyAprsDisplayLists();
  DecodeAprsEntries(list1, list2);
  ReceivedAprsState& s = ReceivedAprs();
  for (std::size_t k = 0; k < bodies1.size(); ++k) s.AprsPacketEntries[k].Body = bodies1[k];
  for (std::size_t k = 0; k < bodies2.size(); ++k) s.AprsDigiEntries[k].Body = bodies2[k];
  BuildAprsDisplayLists(static_cast<std::int32_t>(list1.size()), static_cast<std::int32_t>(list2.size()));
}

// BytesToText gives its text with a closing zero byte. Adding it here makes the comparison cover
// that byte too, which a plain literal would leave out.
std::string Ended(std::string_view text) { return std::string(text) + '\0'; }

TEST(AprsRecords, BytesToTextStopsAtTheFirstEndByteAndStaysInsideTheBytes) {
  // Both 0x00 and 0xFF end the text, so "D" after the zero is lost and six 0xFF give an empty
  // text. Spaces at the end are dropped as well. A length beyond the data is cut: 9 bytes from
  // index 1 of 3 give the 2 that exist.
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::int16_t start, length;
    std::string text;
  } cases[] = {
      {{0x41, 0x42, 0x43, 0x00, 0x44}, 0, 5, Ended("ABC")},
      {std::vector<std::uint8_t>(6, 0xFF), 0, 6, Ended("")},
      {{'A', 'B', ' ', ' '}, 0, 4, Ended("AB")},
      {{'X', 'A', 'B', 'C', 'D'}, 1, 3, Ended("ABC")},
      {{'A', 'B', 'C'}, 1, 9, Ended("BC")},  // asks for more than there is
  };
  for (const Case& c : cases) EXPECT_EQ(BytesToText(c.bytes, c.start, c.length).Bytes(), c.text) << c.text;
}

// The German edition on a system of another language never pairs two received bytes into
// one double-byte character; other editions and a German system keep the bytes.
TEST(AprsRecords, TheGermanEditionTakesEveryByteAloneOnOtherSystems) {
  // Edition and code page outlast the test, so both are saved here and put back at its end;
  // otherwise later tests would decode under the last case.
  const RunSettings savedSettings = Settings();
  const int savedPage = DataCodePage();
  const std::vector<std::uint8_t> bytes = {'A', 0xE4, 'b', 0x80, 0xC4, 0x00};
  // Only the first case changes bytes. On page 936 the bytes 0xE4 and 'b' could form one
  // character; taken alone, 0xE4 and 0xC4 become '?', while 0x80 stays. Pages 1252 and 1251 have
  // one byte a character, so nothing can pair. The literals are split after \xE4 because the 'b'
  // would otherwise count as another hex digit.
  const struct {
    const char* edition;
    int page;
    std::string text;
  } cases[] = {
      {"Soft_German", 936, Ended("A?b\x80?")},
      {"Soft_English", 936, Ended("A\xE4" "b\x80\xC4")},
      {"Soft_German", 1252, Ended("A\xE4" "b\x80\xC4")},
      {"Soft_German", 1251, Ended("A\xE4" "b\x80\xC4")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.page));
    Settings().EditionName = c.edition;
    ASSERT_TRUE(SetDataCodePage(c.page));
    EXPECT_EQ(BytesToText(bytes, 0, 6).Bytes(), c.text);
  }
  Settings() = savedSettings;
  SetDataCodePage(savedPage);
}

TEST(AprsRecords, RecordsHaveTheLayoutOfTheSavedLists) {
  // The records are packed without gaps, and the offsets below fix where fields lie in them.
  // Pressure, for example, starts at 62 and its 5 bytes end the station record at 67. Adding,
  // resizing or moving a field changes these numbers, and lists saved earlier would no longer
  // match.
  EXPECT_EQ(PackedSize<AprsPacketData>(), 387u);
  EXPECT_EQ(PackedSize<AprsStationData>(), 67u);
  EXPECT_EQ(PackedOffsetOf<AprsPacketData>("Text"), 81u);
  EXPECT_EQ(PackedOffsetOf<AprsPacketData>("Type"), 385u);
  EXPECT_EQ(PackedOffsetOf<AprsStationData>("Pressure"), 62u);
}

TEST(AprsRecords, PositionPacketTakesEveryFieldFromItsPlaceInTheBody) {
  Body p{};
  p[0] = 0x21;
  // The direction has its low byte first: 0x0E + 0x01 * 256 = 270. The distance in bytes 4 to 7
  // works the same way: 0x10 + 0x27 * 256 = 10000.
  p[1] = '>';
  p[2] = 0x0E;  // 270 degrees
  p[3] = 0x01;
  p[4] = 0x10;  // 10000 m
  p[5] = 0x27;
  Put(p, 8, "85");
  p[10] = '/';
  Put(p, 11, "025");
  Put(p, 14, "WIDE1-1");
  Put(p, 23, "WIDE2-2");
  // The path has four places of 9 bytes, at 14, 23, 32 and 41. This fills the third with 0xFF,
  // which must give an empty text without moving the fourth one up.
  std::fill(p.begin() + 32, p.begin() + 41, 0xFF);
  Put(p, 41, "RELAY");
  // Three fields without separators: course in bytes 50 to 54, speed in 55 to 59, altitude in 60
  // to 65. The altitude's last two bytes are the spaces that open the next text, so "3449"
  // remains, and the latitude starts at 66.
  Put(p, 50, "08803600123449");
  Put(p, 64, "  4903.50N07201.75WHello from the hill");

  Decode({PacketHead("AB1CD", 7, 0)}, {p});
  const ReceivedAprsState& s = ReceivedAprs();
  ASSERT_EQ(s.AprsPacketCount, 1);
  ASSERT_EQ(s.AprsStationCount, 0);
  const AprsPacketData& r = s.AprsPacketList[0];
  EXPECT_EQ(r.Valid, 1);
  // The record's field is 8 bytes wide: the call, its closing zero, then spaces. The length is
  // given because the literal has a zero inside, where the view would otherwise end.
  EXPECT_EQ(r.CallSign.Raw().Bytes(), std::string_view("AB1CD\0  ", 8));
  EXPECT_EQ(r.Ssid, 7);
  EXPECT_EQ(r.HeadByte, 0x21);
  EXPECT_EQ(r.SymbolCode, '>');
  EXPECT_EQ(r.Direction, 270);
  EXPECT_EQ(r.Distance, 10000);
  EXPECT_EQ(r.PercentText.Raw().Bytes(), "85");
  EXPECT_EQ(r.SymbolTable, '/');
  EXPECT_EQ(r.TemperatureText.Raw().Bytes(), "025");
  EXPECT_EQ(r.DateTime.Text(), "2024-5-7 9:3:0"_cp);
  EXPECT_EQ(r.Path[0].Raw().Bytes(), std::string_view("WIDE1-1\0 ", 9));
  EXPECT_EQ(r.Path[1].Text(), "WIDE2-2"_cp);
  EXPECT_EQ(r.Path[2].Text(), ""_cp);
  EXPECT_EQ(r.Path[3].Text(), "RELAY"_cp);
  EXPECT_EQ(r.Course.Text(), "08803"_cp);
  EXPECT_EQ(r.Speed.Text(), "60012"_cp);
  EXPECT_EQ(r.Altitude.Text(), "3449"_cp);
  EXPECT_EQ(r.Latitude.Text(), "4903.50N"_cp);
  EXPECT_EQ(r.Longitude.Text(), "07201.75W"_cp);  // no terminator: cut at its 9 bytes
  EXPECT_EQ(r.Text.Text(), "Hello from the hill"_cp);
  EXPECT_EQ(r.Reserved.Raw().Bytes(), std::string(45, '\0'));
  EXPECT_EQ(r.Type, 2);
}

TEST(AprsRecords, OtherPacketsCarryTheirTextFromByte50AndNoPosition) {
  Body p{};
  // Four 0xFF bytes mean that no distance is known; the record then holds 0 and not the largest
  // number.
  std::fill(p.begin() + 4, p.begin() + 8, 0xFF);  // no distance
  Put(p, 50, ":AB1CD    :Meet at ten");
  Decode({PacketHead("AB1CDE", 0, 2, {1999, 12, 31, 23, 59, 58})}, {p});
  const AprsPacketData& r = ReceivedAprs().AprsPacketList[0];
  EXPECT_EQ(r.CallSign.Raw().Bytes(), "AB1CDE  ");
  EXPECT_EQ(r.Distance, 0);
  EXPECT_EQ(r.DateTime.Text(), "1999-12-31 23:59:58"_cp);
  // In these packets the text starts at byte 50, where a position packet has its course. The
  // checks below make sure that the same bytes are not also taken as course or position.
  EXPECT_EQ(r.Text.Text(), ":AB1CD    :Meet at ten"_cp);
  EXPECT_EQ(r.Course.Raw().Bytes(), std::string(5, '\0'));
  EXPECT_EQ(r.Latitude.Raw().Bytes(), std::string(20, '\0'));
  EXPECT_EQ(r.Type, 4);
}

TEST(AprsRecords, WeatherReportFillsItsLetteredFields) {
  Body p{};
  Put(p, 0, "08050930c220s004g005t077r000p000P000h50b10090");
  Body end{};
  std::fill(end.begin(), end.begin() + kAprsBodySize, '.');
  // The letter is found even at the very first byte, where the other report has its time, so the
  // fields are looked up by letter and not by place.
  Put(end, 0, "h42");
  Put(end, 253, "b12");  // a value cut by the end of the body
  Decode({PacketHead("WX1", 1, 5), PacketHead("WX2", 2, 5)}, {p, end});

  const ReceivedAprsState& s = ReceivedAprs();
  ASSERT_EQ(s.AprsPacketCount, 0);
  ASSERT_EQ(s.AprsStationCount, 2);
  const AprsStationData& w = s.AprsStationList[0];
  EXPECT_EQ(w.Valid, 1);
  EXPECT_EQ(w.CallSign.Text(), "WX1"_cp);
  EXPECT_EQ(w.Ssid, 1);
  EXPECT_EQ(w.DateTime.Text(), "2024-5-7 9:3:0"_cp);
  EXPECT_EQ(w.WxTime.Raw().Bytes(), "08050930");
  EXPECT_EQ(w.WindDirection.Raw().Bytes(), "220");
  EXPECT_EQ(w.WindSpeed.Raw().Bytes(), "004");
  EXPECT_EQ(w.WindGust.Raw().Bytes(), "005");
  EXPECT_EQ(w.Temperature.Raw().Bytes(), "077");
  EXPECT_EQ(w.RainLastHour.Raw().Bytes(), "000");
  EXPECT_EQ(w.RainLast24Hours.Raw().Bytes(), "000");
  EXPECT_EQ(w.RainSinceMidnight.Raw().Bytes(), "000");
  EXPECT_EQ(w.Humidity.Raw().Bytes(), "50");
  EXPECT_EQ(w.Pressure.Raw().Bytes(), "10090");

  const AprsStationData& cut = s.AprsStationList[1];
  EXPECT_EQ(cut.Humidity.Raw().Bytes(), "42");
  // The 'b' is at 253, so only bytes 254 and 255 are left for a value of five. The two digits are
  // kept, closed with a zero and padded with spaces.
  EXPECT_EQ(cut.Pressure.Raw().Bytes(), std::string_view("12\0  ", 5));
  EXPECT_EQ(cut.WindDirection.Raw().Bytes(), std::string(3, '\0'));  // its letter never occurs
}

TEST(AprsRecords, DigitalReportTakesItsPositionFromTheNmeaSentence) {
  const std::string rmc = "$GPRMC,123519,A,5321.6802,N,00630.3372,W,0.02,31.66,230394,003.1,W*6A";
  Body b{};
  Put(b, 0, "SKIP!");  // bytes 0 to 4 are not part of the text
  Put(b, 5, rmc);
  Body longText{};
  // Fills bytes 5 to 254 with 250 letters, more than a report's text can hold; the check below
  // expects the first 203.
  std::fill(longText.begin() + 5, longText.begin() + 255, 'A');
  Body noFix{};
  Put(noFix, 5, "NO FIX");
  Decode({}, {},
         {ReportHead({0x00, 0x12, 0x34, 0x56}, {0x10, 0x27, 0x00, 0x00}, 300),
          ReportHead({0xDE, 0xAD, 0xBE, 0xEF}, {0xFF, 0xFF, 0xFF, 0xFF}, 0),
          ReportHead({0x00, 0x00, 0x00, 0x00}, {0, 0, 0, 0}, 0)},
         {b, longText, noFix});

  const ReceivedAprsState& s = ReceivedAprs();
  ASSERT_EQ(s.AprsPacketCount, 3);
  const AprsPacketData& r = s.AprsPacketList[0];
  EXPECT_EQ(r.Valid, 1);
  EXPECT_EQ(r.Type, 0);
  // The sender is shown in hex without leading zeros, so 00 12 34 56 gives "123456". A sender of
  // all zeros still gives one digit, "0".
  EXPECT_EQ(r.CallSign.Text(), "123456"_cp);
  EXPECT_EQ(r.Ssid, 0);
  EXPECT_EQ(r.DateTime.Text(), "2024-5-7 9:3:0"_cp);
  EXPECT_EQ(r.Distance, 10000);
  EXPECT_EQ(r.Direction, 300);
  EXPECT_EQ(r.Text.Text().Bytes(), rmc);
  EXPECT_EQ(r.Latitude.Text(), "5321.6802N"_cp);
  EXPECT_EQ(r.Longitude.Text(), "00630.3372W"_cp);
  // Speed and course are the two fields after the hemisphere letter of the longitude, in that
  // order. A report without such a sentence, like the third one, leaves them empty.
  EXPECT_EQ(r.Speed.Text(), "0.02"_cp);
  EXPECT_EQ(r.Course.Text(), "31.66"_cp);
  EXPECT_EQ(r.PercentText.Raw().Bytes(), std::string(2, '\0'));
  EXPECT_EQ(r.Altitude.Raw().Bytes(), std::string(6, '\0'));

  EXPECT_EQ(s.AprsPacketList[1].CallSign.Text(), "DEADBEEF"_cp);
  EXPECT_EQ(s.AprsPacketList[1].Distance, 0);
  EXPECT_EQ(s.AprsPacketList[1].Text.Text().Bytes(), std::string(203, 'A'));

  const AprsPacketData& none = s.AprsPacketList[2];
  EXPECT_EQ(none.CallSign.Text(), "0"_cp);
  EXPECT_EQ(none.Text.Text(), "NO FIX"_cp);
  EXPECT_EQ(none.Latitude.Text(), ""_cp);
  EXPECT_EQ(none.Course.Text(), ""_cp);
}

TEST(AprsRecords, PacketsAndWeatherGoToTheirListsInOrder) {
  Body p{};
  // Type 5 goes to the weather list and type 8 to neither, so five heads and one report make four
  // packets and one station. The entries left out leave no gap: the others move up and keep their
  // order.
  Decode({PacketHead("POS", 0, 0), PacketHead("WX", 0, 5), PacketHead("MSG", 0, 2), PacketHead("ODD", 0, 8),
          PacketHead("NDEF", 0, 7)},
         {p, p, p, p, p}, {ReportHead({0, 0, 0x12, 0x34}, {0, 0, 0, 0}, 0)}, {p});
  const ReceivedAprsState& s = ReceivedAprs();
  ASSERT_EQ(s.AprsPacketCount, 4);
  ASSERT_EQ(s.AprsStationCount, 1);
  // For the packets of list 1 the stored type is the received one plus 2 (0 to 2, 2 to 4, 7 to 9);
  // a report of list 2 has type 0.
  const std::pair<const char*, int> expected[] = {{"POS", 2}, {"MSG", 4}, {"NDEF", 9}, {"1234", 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.AprsPacketList[i].CallSign.Text().Bytes(), expected[i].first);
    EXPECT_EQ(s.AprsPacketList[i].Type, expected[i].second);
  }
  EXPECT_EQ(s.AprsStationList[0].CallSign.Text(), "WX"_cp);
  EXPECT_EQ(s.AprsPacketList[4].Valid, 0);  // nothing past the count
}

}  // namespace
}  // namespace tz::test
