// A received-APRS `.dat` file of any bytes: refused unless its size and counts hold.
#include "aprs/aprs_dat.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tz::ParseAprsDat(tz::fuzz::Begin(data, size));
  return 0;
}
