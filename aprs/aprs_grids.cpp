/*
 * Turns the received APRS records into three grids of text cells and those grids into CSV.
 * BuildAprsGrids sorts the packets into the first two grids by type, asks the cell functions for
 * one column at a time and adds the row numbers itself. The export works on the finished cells, so
 * it writes the same texts that the grids hold. The symbol names come from two comma-separated
 * tables that are split on first use and then shared.
 */
#include "aprs/aprs_grids.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/lang.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// The position in the list is the key: the name at index i belongs to code 33 + i. Each table has
// 94 names, one for each code from 33 to 126, so a comma added or removed would shift every later
// name or make the lookup run past the end.
constexpr std::string_view kPrimarySymbols =
    "Police Stn,No Symbol,Digi,Phone,DX Cluster,HF Gateway,Small Aircraft,Mobile State,WheelChair,Snowmobile,"
    "Red Cross,Boy Scouts,Home,X,Red Dot,Circle (0),Circle (1),Circle (2),Circle (3),Circle (4),Circle (5),"
    "Circle (6),Circle (7),Circle (8),Circle (9),Fire,Campgroud,Motorcycle NT,Railroad Engine,Car,File Server,"
    "HC Future,Aid Station,BBS,Canoe,No Symbol,Eyeball,No Symbol,Grid Square,Hotel,TCP/IP,No Symbol,School,"
    "Usr Log-ON,MacAPRS,NTS Station,Balloon,Police,TBD,Recrea-Vehicle,Space Shuttle,SSTV,Bus,ATV,WX Service,"
    "Helicopter,Yacht,WinAPRS,Jogger,Triangle,PBBS,Large Aircraft,WX Station,Dish Antenna,Ambulance,Bicycle,ICP,"
    "Fire Station,Horse,Fire Truck,Glider,Hospital,IOTA,Jeep,Truck,Laptop,Mic-E Repeater,Node,EMG Op-Center,"
    "Rover,Grid Square,Antenna,Power Boat,Truck Stop,Truck 18wh,Van,Water Station,X-APRS,Yagi at QTH,Shelter,"
    "No Symbol,TNC Stream Sw,No Symbol,TNC Stream Sw";
constexpr std::string_view kAlternateSymbols =
    "Emergency,No Symbol,No. Digi,Bank,No Symbol,No. Diam'd,Crash Site,Cloudy,MEO,Snow,Church,Girl Scouts,"
    "Home(HF),UnknownPos,Destination,No Circle,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,"
    "No Symbol,No Symbol,Gas Station,Hail,Park,Gale Fl,No Symbol,NO. Car,Inform Kiosk,Hurricane,No. Box,"
    "Blowing Snow,Coastguard,Drizzle, Smoke,Freezing Rain,Snow Shower,Haze,Rain Shower,Lightning,Kenwood,"
    "Lighthouse,No Symbol,Nave-Buoy,Rocket,Parking,Earthquake,Restaurant,Satellite/PACsat,Thunderstorm,Sunny,"
    "VORTAC Nav Aid,No. WXS,Pharmacy,No Symbol,No Symbol,Wall Cloud,No Symbol,No Symbol,No. Plane,No. WX Stn,"
    "Rain,No. Diamond,Blowing Dust,No. Civdef,Dx Spot,Sleet,Funnel Cloud,Gale Flags,Ham Store,No. Blk Box,"
    "Work Zone,SUV,Area Symbol,Milepost,No. Triang,Small Circle,Partly Cloudy,No Symbol,Restrooms,No. Boat,"
    "Tornado,Truck,Van,Flooding,No Symbol,Sky Warn,No. Shelter,Fog,TNC Stream Sw,No Symbol,TNC Stream Sw";

constexpr int kFirstSymbol = 33;
constexpr int kLastSymbol = 126;

// Keeps empty parts and blanks as they are, so the number of names is the number of commas plus
// one. The last part has no comma after it and ends the loop.
std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = s.find(',', from);
    out.emplace_back(s.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

// Split once, on the first call; the returned reference stays good for the rest of the run.
const std::vector<std::string>& Primary() {
  static const std::vector<std::string> names = Split(kPrimarySymbols);
  return names;
}
const std::vector<std::string>& Alternate() {
  static const std::vector<std::string> names = Split(kAlternateSymbols);
  return names;
}

// A record text as the reader takes it, in UTF-8.
template <std::size_t N>
std::string Trimmed(const FixedText<N>& t) {
  return ToUtf8(t.View());
}
// A text shown as stored: every byte up to the first NUL, blanks kept.
template <std::size_t N>
std::string AsStored(const FixedText<N>& t) {
  return ToUtf8(UpToNul(t.Raw()));
}

// The whole number a text stands for (rounded, ties to even) when it is a number within
// [min, max].
std::optional<long long> WholeNumber(const std::string& text, double min, double max) {
  const std::optional<double> v = TryValueOfText(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  // Rounding comes before the range check, so the value tested is the value returned: "2.5" gives
  // 2 and "3.5" gives 4. The bounds passed in must fit a long long for the cast to hold.
  const double r = RoundHalfEven(*v);
  if (r < min || r > max) return std::nullopt;
  return static_cast<long long>(r);
}

std::string Sender(const std::string& call, std::uint8_t ssid) { return call + "-" + std::to_string(ssid); }

}  // namespace

std::string AprsSymbolText(std::uint8_t table, std::uint8_t code) {
  // This check keeps the index within 0 .. 93 for both tables.
  if (table == 0 || code < kFirstSymbol || code > kLastSymbol) return {};
  const std::size_t i = static_cast<std::size_t>(code - kFirstSymbol);
  if (table == '/') return Primary()[i];
  if (table == '\\') return Alternate()[i];
  const char tableByte = static_cast<char>(table);
  // Any other table character is an overlay on the alternate symbol and is added to its name:
  // table '3' with code '>' (62, index 29) gives "NO. Car-3". The byte is in the data code page,
  // so it is converted before it joins UTF-8 text.
  return Alternate()[i] + "-" + ToUtf8(CpView::OfBytes({&tableByte, 1}));
}

// Type 4 has no name here because BuildAprsGrids sends it to the message grid, where the cell
// reads "MESSAGE". An unnamed type gives an empty cell.
std::string AprsKindText(std::int16_t type) {
  switch (type) {
    case 0: return "Digi Aprs";
    case 2: return "POSITION";
    case 3: return "TELEMTRY";
    case 5: return "THIRD PARTY";
    case 6: return "STATUS";
    case 8: return "NMEA DATA";
    case 9: return "NO DEFINE";
    default: return {};
  }
}

// Column 0 is not handled here: the row number depends on the grid, which this function does not
// know. Units are added only to a value that is there, so a blank field does not show a lone "%"
// or "℃".
std::string AprsPacketCell(const AprsPacketData& r, int column, bool messages) {
  switch (column) {
    case 1:
      // A digital report (type 0) shows its call sign without the "-SSID" ending that the other
      // packets get.
      if (!messages && r.Type == 0) return AsStored(r.CallSign);
      return Sender(Trimmed(r.CallSign), r.Ssid);
    case 2: return messages ? "MESSAGE" : AprsKindText(r.Type);
    case 3: return AsStored(r.DateTime);
    case 4: return std::to_string(r.Direction) + "°";
    case 5:
      // From 1000 m on, the distance is shown in kilometres with its fraction: 999 stays "999m",
      // while 1500 is divided to 1.5.
      if (r.Distance >= 1000) return DoubleText(r.Distance / 1000.0) + "Km";
      return std::to_string(r.Distance) + "m";
    case 6: {
      const std::string t = Trimmed(r.PercentText);
      return t.empty() ? t : t + "%";
    }
    case 7: return AprsSymbolText(r.SymbolTable, r.SymbolCode);
    case 8: {
      const std::string t = Trimmed(r.TemperatureText);
      return t.empty() ? t : t + "℃";
    }
    case 9:
    case 10:
    case 11:
    // Columns 9 to 12 map to Path[0] to Path[3].
    case 12: return Trimmed(r.Path[static_cast<std::size_t>(column - 9)]);
    case 13: return r.Type != 0 ? Trimmed(r.Text) : std::string();
    case 14: {
      // The bounds are those of a 16-bit integer, not of a compass, so 400 is still shown. Zero is
      // shown too, unlike in the speed and altitude columns.
      const auto v = WholeNumber(Trimmed(r.Course), std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max());
      return v ? std::to_string(*v) + "°" : std::string();
    }
    case 15: {
      const std::optional<double> v = TryValueOfText(Trimmed(r.Speed));
      // A speed of zero leaves the cell empty, as does text that is not a number.
      if (!v || !std::isfinite(*v) || *v == 0) return {};
      // Knots to kilometres per hour, without rounding first: 10 becomes 18.52.
      return DoubleText(*v * 1.852) + "Km/h";
    }
    case 16: {
      const auto v = WholeNumber(Trimmed(r.Altitude), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
      if (!v || *v == 0 || *v == 65535) return {};
      // Feet to metres, from the already rounded whole number: 1000 becomes 304.8. Both 0 and
      // 65535 have left the cell empty above.
      return DoubleText(static_cast<double>(*v) * 0.3048) + " m";
    }
    case 17: return Trimmed(r.Latitude);
    case 18: return Trimmed(r.Longitude);
    default: return {};
  }
}

// Apart from the sender, the fields are shown as stored, with no number check and no unit added.
std::string AprsStationCell(const AprsStationData& r, int column) {
  switch (column) {
    case 1: return Sender(Trimmed(r.CallSign), r.Ssid);
    case 2: return AsStored(r.DateTime);
    case 3: return AsStored(r.WxTime);
    case 4: return AsStored(r.WindDirection);
    case 5: return AsStored(r.WindSpeed);
    case 6: return AsStored(r.WindGust);
    case 7: return AsStored(r.Temperature);
    case 8: return AsStored(r.RainLastHour);
    case 9: return AsStored(r.RainLast24Hours);
    case 10: return AsStored(r.RainSinceMidnight);
    case 11: return AsStored(r.Humidity);
    case 12: return AsStored(r.Pressure);
    default: return {};
  }
}

AprsGrids BuildAprsGrids(const ReceivedAprsState& s) {
  constexpr auto kMax = static_cast<std::int32_t>(kAprsListCapacity);
  // The counts are clamped because they bound the loops over the fixed lists below.
  const std::int32_t packets = std::clamp(s.AprsPacketCount, 0, kMax);
  const std::int32_t stations = std::clamp(s.AprsStationCount, 0, kMax);

  AprsGrids g;
  // The heading texts have consecutive language keys, so the column order here must follow the key
  // order: 31007 to 31025 for packets, 31030 to 31042 for stations.
  auto heading = [](int columns, std::int32_t firstKey) {
    std::vector<std::string> row;
    for (int j = 0; j < columns; ++j) row.push_back(GetLangText(firstKey + j));
    return row;
  };
  g[0].push_back(heading(kAprsPacketColumns, 31007));
  g[1].push_back(heading(kAprsPacketColumns, 31007));
  g[2].push_back(heading(kAprsStationColumns, 31030));

  auto packetRow = [](AprsGrid& grid, const AprsPacketData& r, bool messages) {
    // The heading is already in the grid, so its size before the push is the new row's number: the
    // first record gets 1. Each grid counts its own rows, whatever the record's place in the list.
    std::vector<std::string> row{std::to_string(grid.size())};
    for (int c = 1; c < kAprsPacketColumns; ++c) row.push_back(AprsPacketCell(r, c, messages));
    grid.push_back(std::move(row));
  };
  for (std::int32_t i = 0; i < packets; ++i) {
    const AprsPacketData& r = s.AprsPacketList[static_cast<std::size_t>(i)];
    // The same flag picks the grid and the way its cells are written, so the two cannot disagree.
    const bool message = r.Type == 4;
    packetRow(g[message ? 0 : 1], r, message);
  }
  for (std::int32_t i = 0; i < stations; ++i) {
    const AprsStationData& r = s.AprsStationList[static_cast<std::size_t>(i)];
    std::vector<std::string> row{std::to_string(g[2].size())};
    for (int c = 1; c < kAprsStationColumns; ++c) row.push_back(AprsStationCell(r, c));
    g[2].push_back(std::move(row));
  }
  // A grid without records keeps one numbered empty row.
  for (AprsGrid& grid : g)
    if (grid.size() < 2) {
      // As wide as the heading, so the export gives this row the same number of fields as the
      // others.
      std::vector<std::string> row(grid[0].size());
      row[0] = "1";
      grid.push_back(std::move(row));
    }
  return g;
}

std::string AprsGridsCsv(const AprsGrids& grids) {
  auto quoted = [](const std::string& cell) {
    std::string q = "\"";
    for (char c : cell) {
      // A quote inside a cell is doubled, so a"b is written as "a""b".
      if (c == '"') q += '"';
      q += c;
    }
    return q + "\"";
  };
  std::string out;
  auto lines = [&](const AprsGrid& grid, std::size_t firstRow) {
    for (std::size_t r = firstRow; r < grid.size(); ++r) {
      const std::vector<std::string>& row = grid[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (c + 1 < row.size()) {
          out += quoted(row[c]) + ",";
        } else {
          // The last cell is quoted only when its text would otherwise break the line into wrong
          // fields or rows.
          const bool plain = row[c].find_first_of(",\"\r\n") == std::string::npos;
          out += plain ? row[c] : quoted(row[c]);
        }
      }
      out += "\r\n";
    }
  };
  lines(grids[0], 0);
  // Starts at row 1 because grid 1 has the same heading as grid 0, so its rows continue under the
  // one already written. Row numbers start again at 1 there.
  lines(grids[1], 1);
  lines(grids[2], 0);
  return out;
}

bool ExportAprsCsv(const std::filesystem::path& file, const AprsGrids& grids) {
  if (file.empty()) return false;
  // The text is joined in UTF-8 and converted once, just before writing.
  return WriteFileAtomic(file, FromUtf8(AprsGridsCsv(grids)).Bytes(), false);
}

}  // namespace tz
