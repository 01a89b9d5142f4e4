#pragma once
// The channels in the radio: one 64-byte block and a 2-byte extension per channel (4000
// memory channels and the two VFO channels) and the channel valid bitmap.
#include <cstdint>

#include "core/records/channel_records.h"

namespace tz {

// Writes every channel in use and the bitmap. "SetCommDataByChannelError" on a failure.
void SetCommDataByChannel();
// Writes the block and the extension of `record` at `address`; the record is not changed.
void SetCommDataByOneChannel(const ChannelData& record, std::int32_t address);
// Whether SetCommDataByOneChannel takes every value of `record` as it stands: nothing it
// would refuse, and in a dry run nothing it would take at a nearest value. A dry run writes
// no bytes of such a channel (nothing after the channel encoder reads them); where this does
// not hold, the encoding itself runs and finds the values.
bool ChannelEncodesAsItStands(const ChannelData& record);

// Rebuilds the channel table from the image. A channel whose frequencies are not decimal
// stays not in use; the VFO channels are always in use and keep their names.
void GetFreFromCommData();
// Fills `record` from the block at `address`; false, and the record unchanged, when a
// frequency is not decimal. Fields the block does not carry keep their values.
bool GetOneChannelFromCommData(ChannelData& record, std::int32_t address);

}  // namespace tz
