#include "lists/csv_export_rows_16_20.h"

#include "core/formatters.h"
#include "lists/csv_list_parts.h"

namespace tz {

std::vector<CsvColumn<double>> AutoRepOffsetColumns() {
  std::vector<CsvColumn<double>> c(2);
  c[0].Key = 11800;
  c[0].Field = 0;
  c[1].Key = 11801;
  c[1].Field = 1;
  c[1].Text = [](const double& mhz) { return FreUnitText(mhz); };
  return c;
}

bool AutoRepOffsetWritten(const double& mhz) { return !FreUnitText(mhz).empty(); }

std::vector<CsvColumn<AmChannelData>> AmChannelColumns() {
  using R = AmChannelData;
  std::vector<CsvColumn<R>> c(4);
  // The number column is recognised but the records fill in line order.
  c[0].Key = 10900;
  c[0].Field = 1;
  c[1].Key = 10901;
  c[1].Field = 2;
  c[1].Text = [](const R& r) { return DecimalText(r.RxFre, 4); };
  c[2].Key = 10902;
  c[2].Field = 3;
  c[2].Text = [](const R& r) { return NumberText(r.Scan); };
  // The name as stored, its trailing blanks included; the splitter drops them again.
  c[3].Key = 10903;
  c[3].Field = 4;
  c[3].Text = [](const R& r) { return WholeFieldText(r.Name); };
  return c;
}

}  // namespace tz
