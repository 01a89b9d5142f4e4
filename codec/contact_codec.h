#pragma once
// The two contact lists in the radio. Contacts: 10000 fixed 100-byte records with a number
// word each and an inverted bitmap (a cleared bit marks a used contact). Digital contacts:
// up to 500000 variable-length records packed from 0x05500000, of which only the first
// 100000 bytes of every 0x40000 are used, and a count block. Each list has a sorted index
// of 8-byte entries (key, then record number or packed offset; FF x 8 pads an odd count).
#include <cstdint>

namespace tz {

struct Contacts;

// Encodes the contacts when the other data are chosen and the digital contacts when they
// are chosen; InitContactIndex must have run just before. "SetCommDataByContactError" on
// a failure, among them packed data that would run past the end of the image.
void SetCommDataByContact();
// Whether the radio's packed area holds the digital contacts in use of the codeplug the
// encoders read, each packed record as long as PackedRecordBytes: the encoder asks it before
// it packs a record, a dry run instead of packing. "SetCommDataByContactError" naming the
// first contact past the area when it does not.
void CheckDigitContactsFitArea();
// The bytes the radio's packed record of `c` takes.
std::int64_t PackedRecordBytes(const Contacts& c);
// Decodes the chosen lists. A used contact rebinds the channels that name it. The digital
// contacts end at the first record whose ID is not decimal; a counted record of ID 0 without
// a name (zero bytes) fails the decode as a count past the records does.
void GetContactFromCommData();

// True when the count block holds a digital-contact count the table can take (at most
// 500000) and an end address of the packed records inside the image. A read plans its
// later passes from these numbers, so one outside its table reads nothing further and its
// decode fails.
bool DigitContactHeadInRange();
// The decoder failure of a count block outside DigitContactHeadInRange; the read-all order
// asks it first, so that no decoder reads memory the read never transferred.
void CheckDigitContactHead();

// The distance of `address` from `base` counted in the first `size` bytes of every `step`
// bytes; "GetContactAddr Error!" for an address in the unused tail of a step.
std::int32_t GetContactAddr(std::int32_t address, std::int32_t base, std::int32_t step, std::int32_t size);

}  // namespace tz
