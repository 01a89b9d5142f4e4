#pragma once
// The receive-only channel lists: 100 FM broadcast channels (3 BCD bytes of 10 kHz each)
// and 100 AM air-band channels (4 BCD bytes of 10 Hz and a name), each list with a VFO
// entry, a valid bitmap and a scan bitmap.
namespace tz {

void SetCommDataByFM();
// The AM channels and their bitmaps are always sent.
void SetCommDataByAM();
// The VFO entry is always in use and not scanned; an entry whose frequency is not decimal
// reads as not in use; entries not in use keep their other fields.
void GetFMFromCommData();
void GetAMFromCommData();

}  // namespace tz
