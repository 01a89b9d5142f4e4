#pragma once
// The received APRS records: what the APRS-information read brings from the radio's two
// lists (list 1, the APRS packets heard; list 2, the digital position reports), turned into
// entry records and then into the packet list and the weather list that the received-APRS
// window shows, saves and exports.
//
// They live here rather than with the APRS windows because the read decodes them as its
// last steps, and the read belongs to the link layer; the windows above read them from here.
// They are not codeplug data: no file image, never written to the radio.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>

#include "core/fields.h"
#include "core/table.h"
#include "platform/fixed_text.h"

namespace tz {

// Records in each entry table and in each display list. The packet list takes the list-1
// packets and the list-2 reports together.
inline constexpr std::size_t kAprsListCapacity = 513;
inline constexpr std::size_t kAprsEntryDataSize = 32;
// The radio's body of an entry (8 pieces of 32 bytes); the table keeps one byte more,
// always 0, that ends any text running to the last byte.
inline constexpr std::size_t kAprsBodySize = 256;
inline constexpr std::size_t kAprsBodyBytes = kAprsBodySize + 1;

// One entry as the read takes it from the radio: its index and its 32 data bytes.
struct AprsRawEntry {
  std::int32_t Index = 0;
  std::array<std::uint8_t, kAprsEntryDataSize> Data{};
};

// A list-1 entry: the packet head and the body.
struct AprsPacketEntry {
  FixedText<6> CallSign;
  std::uint8_t Ssid;
  std::int16_t Year;
  std::uint8_t Month;
  std::uint8_t Day;
  std::uint8_t Hour;
  std::uint8_t Minute;
  std::uint8_t Second;
  std::uint8_t PacketType;  // 0 position .. 4 status, 5 weather report, 6 NMEA data, 7 not defined
  std::array<std::uint8_t, kAprsBodyBytes> Body;
};

// A list-2 entry: the report head and the body that carries an NMEA sentence.
struct AprsDigiEntry {
  FixedText<8> SenderId;
  std::int16_t Year;
  std::uint8_t Month;
  std::uint8_t Day;
  std::uint8_t Hour;
  std::uint8_t Minute;
  std::uint8_t Second;
  std::int32_t Distance;
  std::int16_t Direction;
  std::array<std::uint8_t, kAprsBodyBytes> Body;
};

// A received packet (list-1 types other than weather) or digital report (list 2).
struct AprsPacketData {
  std::int16_t Valid;
  FixedText<8> CallSign;
  std::uint8_t Ssid;
  std::uint8_t HeadByte;
  std::uint8_t SymbolCode;
  std::int16_t Direction;
  std::int32_t Distance;
  FixedText<2> PercentText;
  std::uint8_t SymbolTable;
  FixedText<3> TemperatureText;
  FixedText<20> DateTime;
  std::array<FixedText<9>, 4> Path;
  FixedText<203> Text;
  FixedText<5> Course;
  FixedText<5> Speed;
  FixedText<6> Altitude;
  FixedText<20> Latitude;
  FixedText<20> Longitude;
  FixedText<45> Reserved;
  std::int16_t Type;  // packet type + 2; 0 for a digital report
};

template <>
struct RecordFields<AprsPacketData> {
  using R = AprsPacketData;
  static constexpr auto list =
      FieldList(TZ_FIELD(R, Valid), TZ_FIELD(R, CallSign), TZ_FIELD(R, Ssid), TZ_FIELD(R, HeadByte),
                      TZ_FIELD(R, SymbolCode), TZ_FIELD(R, Direction), TZ_FIELD(R, Distance),
                      TZ_FIELD(R, PercentText), TZ_FIELD(R, SymbolTable), TZ_FIELD(R, TemperatureText),
                      TZ_FIELD(R, DateTime), TZ_FIELD(R, Path), TZ_FIELD(R, Text), TZ_FIELD(R, Course),
                      TZ_FIELD(R, Speed), TZ_FIELD(R, Altitude), TZ_FIELD(R, Latitude), TZ_FIELD(R, Longitude),
                      TZ_FIELD(R, Reserved), TZ_FIELD(R, Type));
};

// A received weather report (list-1 type 5).
struct AprsStationData {
  std::int16_t Valid;
  FixedText<8> CallSign;
  std::uint8_t Ssid;
  FixedText<20> DateTime;
  FixedText<8> WxTime;
  FixedText<3> WindDirection;      // after 'c'
  FixedText<3> WindSpeed;          // 's'
  FixedText<3> WindGust;           // 'g'
  FixedText<3> Temperature;        // 't'
  FixedText<3> RainLastHour;       // 'r'
  FixedText<3> RainLast24Hours;    // 'p'
  FixedText<3> RainSinceMidnight;  // 'P'
  FixedText<2> Humidity;           // 'h'
  FixedText<5> Pressure;           // 'b'
};

template <>
struct RecordFields<AprsStationData> {
  using R = AprsStationData;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Valid), TZ_FIELD(R, CallSign), TZ_FIELD(R, Ssid), TZ_FIELD(R, DateTime), TZ_FIELD(R, WxTime),
      TZ_FIELD(R, WindDirection), TZ_FIELD(R, WindSpeed), TZ_FIELD(R, WindGust), TZ_FIELD(R, Temperature),
      TZ_FIELD(R, RainLastHour), TZ_FIELD(R, RainLast24Hours), TZ_FIELD(R, RainSinceMidnight),
      TZ_FIELD(R, Humidity), TZ_FIELD(R, Pressure));
};

// The received APRS data of the run: the entry tables that the read fills and the two
// display lists built from them.
struct ReceivedAprsState {
  Table<AprsPacketEntry, kAprsListCapacity> AprsPacketEntries;
  Table<AprsDigiEntry, kAprsListCapacity> AprsDigiEntries;
  Table<AprsPacketData, kAprsListCapacity> AprsPacketList;
  Table<AprsStationData, kAprsListCapacity> AprsStationList;
  std::int32_t AprsPacketCount = 0;
  std::int32_t AprsStationCount = 0;
};
ReceivedAprsState& ReceivedAprs();

// Every display record all zeros and both counts 0, as before each read.
void EmptyAprsDisplayLists();

// The text of bytes[start] .. bytes[start + length - 1]: up to the first 00 or FF, trailing
// blanks removed, then one NUL. Bytes outside `bytes` are never read. In the edition
// "Soft_German" on a system whose language is not German each byte stands alone: one that
// would start a double-byte character becomes "?".
CpText BytesToText(std::span<const std::uint8_t> bytes, std::int16_t start, std::int16_t length);

// Sets the entry records of both lists from the raw entries, bodies all zero (the body
// pieces of the read fill them afterwards). Each list must fit its entry table.
void DecodeAprsEntries(std::span<const AprsRawEntry> list1, std::span<const AprsRawEntry> list2);

// Builds the packet list and the weather list, and their counts, from the first
// `list1Count` and `list2Count` entry records: list-1 packets in order, then the list-2
// reports. A record that finds its list full is left out.
void BuildAprsDisplayLists(std::int32_t list1Count, std::int32_t list2Count);

}  // namespace tz
