#pragma once
// The cell texts of one row of a list grid, drawn from the working tables: what the main
// window's grids show for each record of every list kind. Kept apart from the grid so that
// the texts can be built and checked without a window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tz {

// The value lists that some rows read entries from by position. The main window fills them
// each time it becomes active (zone names change in the zone editor).
struct HiddenLists {
  // 256 entries: the 250 zone names as stored, five empty entries, then "Off" (255).
  std::vector<std::string> ComboZone;
  // The scan lists' three time settings: [0] and [1] 1 to 30 followed by the text of key
  // 39005, "30min" and the text of key 30766; [2] 0 to 30 seconds.
  std::array<std::vector<std::string>, 3> ComboBox1;
};

// Refills every list from the working tables and the language texts.
void FillHiddenLists(HiddenLists& lists);

// Language texts looked up once per key while a grid is filled.
class LangTexts {
 public:
  const std::string& Get(std::int32_t key);

 private:
  std::unordered_map<std::int32_t, std::string> texts_;
};

// Channel cells that can be greyed: bit c stands for column c.
using GreyMask = std::uint16_t;

struct GridRowTexts {
  // The texts of columns 0 .. column count - 1 (UTF-8); column 0, the record number, is
  // left to the grid and stays empty here. All empty for a record not in use.
  std::vector<std::string> Cells;
  // Set for a channel in use: the cells greyed because they do not apply to its type (all
  // others in the default colour). A row that leaves it unset keeps the colours it had.
  std::optional<GreyMask> Grey;
};

// The texts of data row `row` (1-based: record row - 1; for the digital contacts on the
// current page) of the grid of `listKind` with `columnCount` columns. SubscriptError when the
// record lies outside its table.
GridRowTexts RenderGridRow(std::int16_t listKind, std::int32_t row, int columnCount, const HiddenLists& lists,
                           LangTexts& texts);

// The table index of the record shown in data row `row` of the grid of `listKind`.
std::int64_t RecordIndexOfRow(std::int16_t listKind, std::int32_t row);

}  // namespace tz
