#pragma once
// Three plain tables in the radio: the 255 AES keys (64 bytes each: the key number, up to 32
// key bytes, the digit count at byte 34), the 255 ARC4 keys (16 bytes each: the key number
// and five key bytes) and the 250 auto-repeater offsets (a 10 Hz count each, 0 = none). A
// key text is hexadecimal digits, two to a byte in text order.
namespace tz {

// The AES and ARC4 areas are written whole and always sent, whatever the factory test chose.
void SetCommDataByEMG_Code();
void SetCommDataByARC4();
// "SetCommDataByAutoRepFreqsError" for a negative offset or one beyond a 32-bit count.
void SetCommDataByAutoRepFreqs();

// A key with digit count 0 reads with an empty text. A key stored right-aligned (every
// digit before its counted ones 0) reads with all 64 digits, as the key editor stored it.
void GetEMG_CodeFromCommData();
// Every entry reads ten digits, whatever its key number.
void GetARC4FromCommData();
// An offset below 0.001 MHz or above 260 MHz reads as 0, the radio's none (erased memory holds
// the largest count); any other is read as it is, and the read (DecodeAll) takes one past what
// an entry may hold (AutoRepOffsetStatement, 90 MHz) to it and lists it.
void GetAutoRepFreqsFromCommData();

}  // namespace tz
