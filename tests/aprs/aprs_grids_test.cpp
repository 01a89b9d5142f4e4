// The cells of the received-APRS grids and their CSV export.
#include <string>
#include <vector>

#include "aprs/aprs_grids.h"
#include "platform/files.h"
#include "tests/aprs/aprs_test_support.h"

namespace tz::test {
namespace {

using AprsGridsTest = ReceivedAprsTest;

// Checks how received APRS records turn into text cells, into three grids of rows and into CSV
// text. A record from the fixture's Packet helper is changed by a setter and handed to
// AprsPacketCell, while the grid tests append records to the shared received lists, which
// BuildAprsGrids then reads. AprsGridsCsv and ExportAprsCsv take a set of grids, either built from
// the lists or written by hand. The fixture empties the lists before and after each test, so the
// row counts expected here rely on nothing left over.
void SetEveryText(AprsPacketData& r) {
  r.Path[0].AssignEnded("WIDE1-1");
  r.Path[1].AssignEnded("WIDE2-2");
  r.Path[2].AssignEnded("RELAY");
  r.Path[3].AssignEnded("TRACE3-3");
  r.Text.AssignEnded("on the hill");
  r.Latitude.AssignEnded("3907.50N");
  r.Longitude.AssignEnded("11701.25E");
}

TEST_F(AprsGridsTest, PacketCells) {
  struct Case {
    const char* name;
    // A plain function pointer takes both SetEveryText and the lambdas, but only as long as the
    // lambdas capture nothing.
    void (*set)(AprsPacketData&);
    int column;
    std::string text;
  };
  // Speed goes from knots to km/h (36 * 1.852 = 66.672) and altitude from feet to metres (1234 *
  // 0.3048 = 376.1232). Zero is treated differently by column: distance and direction show it,
  // speed and altitude stay empty. Text that is no number gives an empty cell, not an error.
  // Symbol codes run from 33 to 126, and a table character that is neither slash nor backslash is
  // added to the alternate name, as in "NO. Car-A".
  const std::vector<Case> cases = {
      {"distance 999", [](AprsPacketData& r) { r.Distance = 999; }, 5, "999m"},
      {"distance 1000", [](AprsPacketData& r) { r.Distance = 1000; }, 5, "1Km"},
      {"distance 1500", [](AprsPacketData& r) { r.Distance = 1500; }, 5, "1.5Km"},
      {"distance 0", [](AprsPacketData& r) { r.Distance = 0; }, 5, "0m"},
      {"direction 0", [](AprsPacketData& r) { r.Direction = 0; }, 4, "0°"},
      {"speed 036", [](AprsPacketData& r) { r.Speed.AssignEnded("036"); }, 15, "66.672Km/h"},
      {"speed 000", [](AprsPacketData& r) { r.Speed.AssignEnded("000"); }, 15, ""},
      {"speed not a number", [](AprsPacketData& r) { r.Speed.AssignEnded("0x1"); }, 15, ""},
      {"altitude 001234", [](AprsPacketData& r) { r.Altitude.AssignEnded("001234"); }, 16, "376.1232 m"},
      {"altitude 040000", [](AprsPacketData& r) { r.Altitude.AssignEnded("040000"); }, 16, "12192 m"},
      {"altitude 065535", [](AprsPacketData& r) { r.Altitude.AssignEnded("065535"); }, 16, ""},
      {"altitude 000000", [](AprsPacketData& r) { r.Altitude.AssignEnded("000000"); }, 16, ""},
      {"altitude not a number", [](AprsPacketData& r) { r.Altitude.AssignEnded("12a"); }, 16, ""},
      {"course 088", [](AprsPacketData& r) { r.Course.AssignEnded("088"); }, 14, "88°"},
      {"course too large", [](AprsPacketData& r) { r.Course.AssignEnded("99999"); }, 14, ""},
      {"course not a number", [](AprsPacketData& r) { r.Course.AssignEnded("N/A"); }, 14, ""},
      {"primary symbol", [](AprsPacketData& r) { r.SymbolTable = '/'; r.SymbolCode = 62; }, 7, "Car"},
      {"alternate symbol", [](AprsPacketData& r) { r.SymbolTable = '\\'; r.SymbolCode = 62; }, 7, "NO. Car"},
      {"overlay", [](AprsPacketData& r) { r.SymbolTable = 'A'; r.SymbolCode = 62; }, 7, "NO. Car-A"},
      {"leading blank", [](AprsPacketData& r) { r.SymbolTable = '\\'; r.SymbolCode = 69; }, 7, " Smoke"},
      {"first code", [](AprsPacketData& r) { r.SymbolTable = '/'; r.SymbolCode = 33; }, 7, "Police Stn"},
      {"last code", [](AprsPacketData& r) { r.SymbolTable = '/'; r.SymbolCode = 126; }, 7, "TNC Stream Sw"},
      {"no table", [](AprsPacketData& r) { r.SymbolTable = 0; r.SymbolCode = 62; }, 7, ""},
      {"code outside", [](AprsPacketData& r) { r.SymbolTable = '/'; r.SymbolCode = 127; }, 7, ""},
      {"percent", [](AprsPacketData& r) { r.PercentText.AssignEnded("45"); }, 6, "45%"},
      {"temperature", [](AprsPacketData& r) { r.TemperatureText.AssignEnded("21"); }, 8, "21℃"},
      {"sender", [](AprsPacketData&) {}, 1, "AB1CD-7"},
      {"time", [](AprsPacketData&) {}, 3, "2024-5-6 9:3:7"},
      {"kind", [](AprsPacketData&) {}, 2, "POSITION"},
      {"kind 7", [](AprsPacketData& r) { r.Type = 7; }, 2, ""},
      {"kind 10", [](AprsPacketData& r) { r.Type = 10; }, 2, ""},
      {"digital report kind", [](AprsPacketData& r) { r.Type = 0; }, 2, "Digi Aprs"},
      {"digital report sender", [](AprsPacketData& r) { r.Type = 0; r.CallSign.AssignEnded("1234ABCD"); }, 1, "1234ABCD"},
      {"digital report text", [](AprsPacketData& r) { r.Type = 0; r.Text.AssignEnded("$GPRMC"); }, 13, ""},
      // Each of the texts below holds its own value, so a column showing its neighbour shows.
      {"path 1", SetEveryText, 9, "WIDE1-1"},
      {"path 2", SetEveryText, 10, "WIDE2-2"},
      {"path 3", SetEveryText, 11, "RELAY"},
      {"path 4", SetEveryText, 12, "TRACE3-3"},
      {"text", SetEveryText, 13, "on the hill"},
      {"latitude", SetEveryText, 17, "3907.50N"},
      {"longitude", SetEveryText, 18, "11701.25E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh record of type 2 from AB1CD with SSID 7, so a field set by one
    // case can't leak into the next. The digital report cases change the type to 0, where the
    // sender loses its "-7" and the text is hidden.
    AprsPacketData r = Packet(2);
    c.set(r);
    EXPECT_EQ(AprsPacketCell(r, c.column, false), c.text);
  }
  // The loop passes false as the last argument throughout; this line covers true.
  EXPECT_EQ(AprsPacketCell(Packet(4), 2, true), "MESSAGE");
}

// Type 4 packets go to the first grid, types 2 and 6 to the second and stations to the third, each
// in order of arrival.
TEST_F(AprsGridsTest, RecordsGoToTheirGridsInOrder) {
  AddPacket(Packet(4, "M1"));
  AddPacket(Packet(2, "P1"));
  AprsPacketData odd = Packet(6, "P2");
  odd.SymbolTable = '/';
  odd.SymbolCode = 5;  // outside the tables: the cell stays empty, the rest shows
  AddPacket(odd);
  AddPacket(Packet(4, "M2"));
  AddStation("WX1", "10090");
  const AprsGrids g = BuildAprsGrids(ReceivedAprs());
  // Each size counts the header row, so two records give 3. These are assertions because the lines
  // below index into the rows.
  ASSERT_EQ(g[0].size(), 3u);
  ASSERT_EQ(g[1].size(), 3u);
  ASSERT_EQ(g[2].size(), 2u);
  EXPECT_EQ(g[0][0][0], "No.");
  EXPECT_EQ(g[0][0].size(), 19u);
  EXPECT_EQ(g[2][0].size(), 13u);
  // M2 is the fourth packet added but the second message, so it stands in row 2 under number "2":
  // numbering follows the grid, not the shared list.
  EXPECT_EQ(g[0][2][1], "M2-7");
  EXPECT_EQ(g[0][2][0], "2");
  EXPECT_EQ(g[1][2][1], "P2-7");
  EXPECT_EQ(g[1][2][7], "");
  EXPECT_EQ(g[1][2][2], "STATUS");
  EXPECT_EQ(g[2][1][1], "WX1-0");
  EXPECT_EQ(g[2][1][12], "10090");
}

// Unlike the packet cells, station cells get no unit and no conversion: a wind speed of "004"
// keeps its leading zeros.
TEST_F(AprsGridsTest, StationCellsShowEachFieldAsStored) {
  AprsStationData w{};
  w.Valid = 1;
  w.CallSign.AssignEnded("BG4XYZ");
  w.Ssid = 13;
  w.DateTime.AssignEnded("2024-5-6 9:3:7");
  w.WxTime.AssignEnded("061530z");
  w.WindDirection.AssignEnded("220");
  w.WindSpeed.AssignEnded("004");
  w.WindGust.AssignEnded("011");
  w.Temperature.AssignEnded("077");
  w.RainLastHour.AssignEnded("001");
  w.RainLast24Hours.AssignEnded("024");
  w.RainSinceMidnight.AssignEnded("018");
  w.Humidity.AssignEnded("55");
  w.Pressure.AssignEnded("10132");
  const std::vector<std::string> cells = {"BG4XYZ-13", "2024-5-6 9:3:7", "061530z", "220", "004", "011",
                                          "077",       "001",            "024",     "018", "55",  "10132"};
  // Column 0 is the row number, so column c is compared with entry c - 1. A new station column
  // needs an entry in cells too, or this index runs past its end.
  for (int c = 1; c < kAprsStationColumns; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(AprsStationCell(w, c), cells[static_cast<std::size_t>(c - 1)]);
  }
}

TEST_F(AprsGridsTest, EmptyListsAndFullLists) {
  AprsGrids g = BuildAprsGrids(ReceivedAprs());
  for (const AprsGrid& grid : g) {
    // An empty list still gives two rows: the header and a blank row numbered 1.
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[1][0], "1");
    for (std::size_t c = 1; c < grid[1].size(); ++c) EXPECT_EQ(grid[1][c], "");
  }
  const std::string csv = AprsGridsCsv(g);
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  // Three grids of two rows give five lines, not six, because the header of the second grid is
  // left out of the CSV.
  EXPECT_EQ(lines, 5u);
  // The blank row must follow straight after the header line. Its last cell is written without
  // quotes, so the line ends in a bare comma.
  EXPECT_EQ(csv.find("\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"),
            csv.find("\r\n") + 2);

  // AddPacket doesn't check for room, so the loop must stop at the capacity. With 513 messages the
  // first grid has 514 rows, while the second keeps its blank one.
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) AddPacket(Packet(4));
  g = BuildAprsGrids(ReceivedAprs());
  EXPECT_EQ(g[0].size(), 514u);
  EXPECT_EQ(g[1].size(), 2u);
  EXPECT_EQ(g[0][513][0], "513");
}

// Every cell but the last of a row is quoted in any case; the last is quoted only when it holds a
// comma, a quote or a line break. Quotes inside a cell are doubled.
TEST_F(AprsGridsTest, CsvQuotesCellsThatHoldCommasOrQuotes) {
  AprsGrids g;
  g[0] = {{"No.", "a,b"}, {"1", "x"}};
  // This header doesn't appear in the expected text; only the rows below it do.
  g[1] = {{"No.", "a,b"}, {"1", "say \"hi\""}, {"2", "last, cell"}};
  g[2] = {{"No.", "P"}, {"1", "q\"x"}, {"2", "two\r\nlines"}, {"3", "new\nline"}};
  EXPECT_EQ(AprsGridsCsv(g),
            "\"No.\",\"a,b\"\r\n"
            "\"1\",x\r\n"
            "\"1\",\"say \"\"hi\"\"\"\r\n"
            "\"2\",\"last, cell\"\r\n"
            "\"No.\",P\r\n"
            "\"1\",\"q\"\"x\"\r\n"
            "\"2\",\"two\r\nlines\"\r\n"
            "\"3\",\"new\nline\"\r\n");
}

TEST_F(AprsGridsTest, TheCsvFileIsWrittenInTheDataCodePage) {
  AprsGrids g;
  // The grids hold Unicode text; the conversion to the code page happens during the export.
  g[0] = {{"No.", "T"}, {"1", "21\u2103"}};
  g[1] = {{"No.", "D"}, {"1", "88\u00B0"}};
  g[2] = {{"No.", "P"}, {"1", "x"}};
  TempDir dir;
  ASSERT_TRUE(ExportAprsCsv(dir / "rx.csv", g));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(dir / "rx.csv", bytes));
  // The degree signs as the code page 936 writes them (A1 E6, A1 E3).
  EXPECT_EQ(bytes,
            "\"No.\",T\r\n"
            "\"1\",21\xA1\xE6\r\n"
            "\"1\",88\xA1\xE3\r\n"
            "\"No.\",P\r\n"
            "\"1\",x\r\n");
}

}  // namespace
}  // namespace tz::test
