#pragma once
// The columns of the auto-repeater offsets (16) and the AM channels (20) as the writer needs
// them: titles, the import's field indices and the value texts. The cell readers and the
// parts of the two lists are added where their import is built, on these same rows.
#include <vector>

#include "lists/csv_list.h"

namespace tz {

// Offsets in MHz; record n is entry n - 1 of the table.
std::vector<CsvColumn<double>> AutoRepOffsetColumns();
// An offset gives a line when it has a text (from 0.001 MHz on).
bool AutoRepOffsetWritten(const double& mhz);

std::vector<CsvColumn<AmChannelData>> AmChannelColumns();

}  // namespace tz
