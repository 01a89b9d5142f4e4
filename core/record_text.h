#pragma once
// Record-number texts of the grids and editor captions, grid header keys, and two small
// formatters (octal DCS codes, hex bytes).
#include <cstdint>
#include <string>
#include <vector>

namespace tz {

// Rows of the digital-contact grid per page.
inline constexpr int kDigitContactsPerPage = 20000;

// The language key of the header of `column` in the grid of `listKind`
// (the digital contacts share the contact list's headers).
std::int32_t GridHeaderKey(int listKind, int column);
// The text of grid row `row` (1-based) of `listKind`, the digital contacts on `page`.
std::string GridRowNumberText(int listKind, std::int32_t row, int page);
// The number text of record `n` (1-based) in an editor's caption.
std::string RecordNumberText(int listKind, std::int32_t n, int page);

// Octal text zero-filled to `width`, or its last `width` digits when longer.
std::string OctPad(std::int32_t n, int width);
// Each byte in hex without leading zeros, separated by one blank ("57 5 0").
std::string BytesToHexText(const std::vector<std::uint8_t>& bytes);

}  // namespace tz
