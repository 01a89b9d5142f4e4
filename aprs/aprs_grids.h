#pragma once
// What the received-APRS window's three grids show, cell by cell, and the CSV export of
// those cells. Grid 0 holds the messages, grid 1 every other packet and the digital
// position reports, grid 2 the weather reports; row 0 is the heading row and column 0 the
// row number. The texts are UTF-8; record texts pass through the data code page.
//
// A value the tables cannot show (a symbol code outside the tables, a course, speed or
// altitude that is not a number or out of range) leaves its cell empty: one odd record
// never stops the rest from showing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "link/aprs_records.h"

namespace tz {

inline constexpr int kAprsPacketColumns = 19;
inline constexpr int kAprsStationColumns = 13;

using AprsGrid = std::vector<std::vector<std::string>>;  // rows of cells, row 0 the heading
using AprsGrids = std::array<AprsGrid, 3>;

// The symbol name of a table character and a code; empty for table 0 or a code the tables
// do not name.
std::string AprsSymbolText(std::uint8_t table, std::uint8_t code);
// The kind name of a packet type in grid 1.
std::string AprsKindText(std::int16_t type);
// Column `column` (1 .. 18) of a packet row; `messages` for grid 0.
std::string AprsPacketCell(const AprsPacketData& r, int column, bool messages);
// Column `column` (1 .. 12) of a weather row.
std::string AprsStationCell(const AprsStationData& r, int column);

// The three grids of the lists and counts (a count outside 0 .. 513 is taken as its
// nearest bound). Every grid has its heading and at least one numbered row.
AprsGrids BuildAprsGrids(const ReceivedAprsState& s);

// The export: grid 0 with its heading, grid 1 without it, grid 2 with it; one line per row
// ended by CR LF. Every cell but the last of a line is quoted; a cell's quotes are doubled,
// and the last cell is quoted too when it holds a comma, a quote or a line break.
std::string AprsGridsCsv(const AprsGrids& grids);
// Writes the export in the data code page, atomically; false when it could not.
bool ExportAprsCsv(const std::filesystem::path& file, const AprsGrids& grids);

}  // namespace tz
