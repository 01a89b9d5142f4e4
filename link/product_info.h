#pragma once
// The radio's embedded information: serial number, dates, dealer and repair texts. It has
// start values from today's date until an embedded-information read replaces them.
#include <cstdint>
#include <string>

#include "platform/fixed_text.h"

namespace tz {

struct ProductInfoRecord {
  std::int16_t BandCode = 0;
  FixedText<16> SerialNumber;
  FixedText<16> MaintainedDate;
  FixedText<16> ProductionDate;
  FixedText<80> RepairReason;
  std::string ModelText;
  CpText AreaCode;
  FixedText<8> ManufactureCode;
  std::int32_t InfoNumber = 0;
  FixedText<16> DealerCode;
  FixedText<16> StockDate;
  FixedText<16> SellDate;
  FixedText<16> Seller;
};
ProductInfoRecord& ProductInfo();

// The start values, from today's date; called once at start-up.
void InitProductInfo();

}  // namespace tz
