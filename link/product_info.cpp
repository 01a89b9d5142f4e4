/*
 * Fills the one shared product record with start values built from the local date, with fixed or
 * empty texts for the rest.
 */
#include "link/product_info.h"

#include <ctime>

#include "link/protocol.h"

namespace tz {

ProductInfoRecord& ProductInfo() {
  static ProductInfoRecord info;
  return info;
}

void InitProductInfo() {
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  char buf[64];
  // The date as the user's locale writes it short, ended by a NUL like every built text.
  std::strftime(buf, sizeof buf, "%x", &today);
  // Copied out, because the next strftime overwrites the buffer.
  const std::string date = buf;
  std::strftime(buf, sizeof buf, "%Y%m%d", &today);
  const std::string serial = std::string(buf) + "00000001";
  std::strftime(buf, sizeof buf, "%m", &today);
  const std::string month = buf;

  ProductInfoRecord& p = ProductInfo();
  p.BandCode = 0;
  // Eight date digits and eight fixed ones fill the 16 places exactly, leaving no room for an
  // ending NUL.
  p.SerialNumber.Assign(FromUtf8(serial));
  p.MaintainedDate.AssignEnded(FromUtf8(date));
  p.ProductionDate.AssignEnded(FromUtf8(date));
  p.RepairReason.AssignEnded("");
  p.ModelText = kModelName;
  p.AreaCode.clear();
  // Two month digits and six fixed characters fill the 8 places in the same way.
  p.ManufactureCode.Assign(FromUtf8(month + "-1-E-1"));
  p.InfoNumber = 0;
  p.DealerCode.AssignEnded("");
  p.StockDate.AssignEnded(FromUtf8(date));
  p.SellDate.AssignEnded(FromUtf8(date));
  p.Seller.AssignEnded("");
}

}  // namespace tz
