#pragma once
// The 32 encryption code pairs: pair n has its first code at 0x024C1700 + 2n and its second
// at 0x024C1800 + 40n + 16, each high byte first; 0xFFFF is an unset code. Written whole on
// every write of the other data and read whole on every read.
namespace tz {

void SetCommDataByEMG_Code1();
void GetEMG_Code1FromCommData();

}  // namespace tz
