#include "link/aprs_records.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/hex_text.h"
#include "core/run_settings.h"
#include "platform/codepage.h"

namespace tz {
namespace {

constexpr int kGermanCodePage = 1252;

using Bytes = std::span<const std::uint8_t>;

std::uint16_t U16At(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

std::uint32_t U32At(Bytes b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}

// The 16- and 32-bit fields take the radio's bits as they are: a value with its top bit
// set reads negative, and a saved list gives back the same bytes.
std::int16_t Int16At(Bytes b, std::size_t at) { return static_cast<std::int16_t>(U16At(b, at)); }

// A distance of FF FF FF FF means none.
std::int32_t DistanceAt(Bytes b, std::size_t at) {
  const std::uint32_t v = U32At(b, at);
  return v == 0xFFFFFFFFu ? 0 : static_cast<std::int32_t>(v);
}

template <std::size_t N>
void SetText(FixedText<N>& field, Bytes bytes, int start, int length) {
  field.Assign(BytesToText(bytes, static_cast<std::int16_t>(start), static_cast<std::int16_t>(length)));
}

// The 4 identifier bytes as upper-case hex in their order, without leading zeros: eight
// characters at most, and an identifier the radio keeps as packed decimal digits (as it
// keeps radio IDs) reads as its number.
std::string SenderIdText(Bytes b, std::size_t at) {
  std::string hex;
  for (std::size_t i = 0; i < 4; ++i) hex += ByteToHex2(b[at + i]);
  const std::size_t first = std::min(hex.find_first_not_of('0'), hex.size() - 1);
  return hex.substr(first);
}

std::string DateTimeText(int year, int month, int day, int hour, int minute, int second) {
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
         std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second);
}

std::string DateTimeText(const AprsPacketEntry& e) {
  return DateTimeText(e.Year, e.Month, e.Day, e.Hour, e.Minute, e.Second);
}

AprsPacketData PacketRecord(const AprsPacketEntry& e) {
  const Bytes p(e.Body);
  AprsPacketData r{};
  r.Valid = 1;
  r.CallSign.Assign(e.CallSign.Raw());
  r.Ssid = e.Ssid;
  r.HeadByte = p[0];
  r.SymbolCode = p[1];
  r.Direction = Int16At(p, 2);
  r.Distance = DistanceAt(p, 4);
  SetText(r.PercentText, p, 8, 2);
  r.SymbolTable = p[10];
  SetText(r.TemperatureText, p, 11, 3);
  r.DateTime.Assign(FromUtf8(DateTimeText(e)));
  for (int i = 0; i < 4; ++i) SetText(r.Path[static_cast<std::size_t>(i)], p, 14 + 9 * i, 9);
  if (e.PacketType == 0) {
    SetText(r.Course, p, 50, 5);
    SetText(r.Speed, p, 55, 5);
    SetText(r.Altitude, p, 60, 6);
    SetText(r.Latitude, p, 66, 8);
    SetText(r.Longitude, p, 74, 9);
    SetText(r.Text, p, 83, 45);
  } else {
    SetText(r.Text, p, 50, 203);
  }
  r.Type = static_cast<std::int16_t>(e.PacketType + 2);
  return r;
}

AprsStationData StationRecord(const AprsPacketEntry& e) {
  const Bytes p(e.Body);
  AprsStationData r{};
  r.Valid = 1;
  r.CallSign.Assign(e.CallSign.Raw());
  r.Ssid = e.Ssid;
  r.DateTime.Assign(FromUtf8(DateTimeText(e)));
  SetText(r.WxTime, p, 0, 8);
  // Every weather field is a letter followed by its value; a letter seen again replaces
  // the value, and a value near the end of the body is cut there.
  for (std::size_t j = 0; j < p.size(); ++j) {
    const auto set = [&](auto& field) { SetText(field, p, static_cast<int>(j) + 1, static_cast<int>(field.kSize)); };
    switch (p[j]) {
      case 'c': set(r.WindDirection); break;
      case 's': set(r.WindSpeed); break;
      case 'g': set(r.WindGust); break;
      case 't': set(r.Temperature); break;
      case 'r': set(r.RainLastHour); break;
      case 'p': set(r.RainLast24Hours); break;
      case 'P': set(r.RainSinceMidnight); break;
      case 'h': set(r.Humidity); break;
      case 'b': set(r.Pressure); break;
      default: break;
    }
  }
  return r;
}

// The comma-separated field `n` of `text` (counted from 0); empty when the text has fewer.
std::string_view CommaField(std::string_view text, std::size_t n) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  return text.substr(start, text.find(',', start) - start);
}

AprsPacketData ReportRecord(const AprsDigiEntry& e) {
  AprsPacketData r{};
  r.Valid = 1;
  r.Type = 0;
  r.CallSign.Assign(e.SenderId.Raw());
  r.DateTime.Assign(FromUtf8(DateTimeText(e.Year, e.Month, e.Day, e.Hour, e.Minute, e.Second)));
  r.Distance = e.Distance;
  r.Direction = e.Direction;
  SetText(r.Text, e.Body, 5, 250);
  // The sentence is split as the field holds it, all its characters: an NMEA RMC sentence
  // has latitude, hemisphere, longitude, hemisphere, speed and course in fields 3 to 8.
  const std::string_view text = r.Text.Raw().Bytes();
  const auto field = [&](std::size_t n) { return CpView::OfBytes(CommaField(text, n)); };
  r.Latitude.Assign(CpText(field(3)) + field(4));
  r.Longitude.Assign(CpText(field(5)) + field(6));
  r.Speed.Assign(field(7));
  r.Course.Assign(field(8));
  return r;
}

}  // namespace

ReceivedAprsState& ReceivedAprs() {
  static ReceivedAprsState state;
  return state;
}

void EmptyAprsDisplayLists() {
  ReceivedAprsState& s = ReceivedAprs();
  s.AprsPacketList.Fill(AprsPacketData{});
  s.AprsStationList.Fill(AprsStationData{});
  s.AprsPacketCount = 0;
  s.AprsStationCount = 0;
}

CpText BytesToText(std::span<const std::uint8_t> bytes, std::int16_t start, std::int16_t length) {
  std::string text;
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{start} + length, static_cast<std::int64_t>(bytes.size()));
  for (std::int64_t i = std::max<std::int64_t>(start, 0); i < end; ++i) {
    const std::uint8_t b = bytes[static_cast<std::size_t>(i)];
    if (b == 0x00 || b == 0xFF) break;
    text.push_back(static_cast<char>(b));
  }
  // The German edition on a system of another language takes every byte as a character of
  // its own: a byte that would start a double-byte character of the data code page has no
  // character alone and becomes "?", and never swallows the byte after it. (The data code
  // page is the German one exactly on a German system.)
  if (Settings().EditionName == "Soft_German" && DataCodePage() != kGermanCodePage)
    for (char& c : text)
      if (IsLeadByte(static_cast<unsigned char>(c))) c = '?';
  text = RTrimNull(text);
  text.push_back('\0');
  return CpText::OfBytes(std::move(text));
}

void DecodeAprsEntries(std::span<const AprsRawEntry> list1, std::span<const AprsRawEntry> list2) {
  ReceivedAprsState& s = ReceivedAprs();
  for (std::size_t k = 0; k < list1.size(); ++k) {
    const Bytes d(list1[k].Data);
    AprsPacketEntry& e = s.AprsPacketEntries.at(static_cast<std::int64_t>(k));
    e = AprsPacketEntry{};
    SetText(e.CallSign, d, 2, 6);
    e.Ssid = d[8];
    e.Year = Int16At(d, 12);
    e.Month = d[14];
    e.Day = d[15];
    e.Hour = d[16];
    e.Minute = d[17];
    e.Second = d[18];
    e.PacketType = d[19];
  }
  for (std::size_t k = 0; k < list2.size(); ++k) {
    const Bytes d(list2[k].Data);
    AprsDigiEntry& e = s.AprsDigiEntries.at(static_cast<std::int64_t>(k));
    e = AprsDigiEntry{};
    e.SenderId.AssignEnded(FromUtf8(SenderIdText(d, 2)));
    e.Year = Int16At(d, 6);
    e.Month = d[8];
    e.Day = d[9];
    e.Hour = d[10];
    e.Minute = d[11];
    e.Second = d[12];
    e.Distance = DistanceAt(d, 16);
    e.Direction = Int16At(d, 20);
  }
}

void BuildAprsDisplayLists(std::int32_t list1Count, std::int32_t list2Count) {
  ReceivedAprsState& s = ReceivedAprs();
  std::int32_t packets = 0;
  std::int32_t stations = 0;
  const auto addPacket = [&](const AprsPacketData& r) {
    if (packets < static_cast<std::int32_t>(kAprsListCapacity)) s.AprsPacketList.at(packets++) = r;
  };
  for (std::int32_t k = 0; k < list1Count; ++k) {
    const AprsPacketEntry& e = s.AprsPacketEntries.at(k);
    if (e.PacketType == 5) {
      if (stations < static_cast<std::int32_t>(kAprsListCapacity)) s.AprsStationList.at(stations++) = StationRecord(e);
    } else if (e.PacketType <= 7) {
      addPacket(PacketRecord(e));
    }
  }
  for (std::int32_t k = 0; k < list2Count; ++k) addPacket(ReportRecord(s.AprsDigiEntries.at(k)));
  s.AprsPacketCount = packets;
  s.AprsStationCount = stations;
}

}  // namespace tz
