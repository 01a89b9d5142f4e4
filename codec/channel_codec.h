#pragma once
// The channels in the radio: one 64-byte block and a 2-byte extension per channel (4000
// memory channels and the two VFO channels) and the channel valid bitmap.
#include <array>
#include <cstdint>

#include "core/records/channel_records.h"

namespace tz {

// Writes every channel in use and the bitmap. "SetCommDataByChannelError" on a failure.
void SetCommDataByChannel();
// Writes the block and the extension of `record` at `address`; the record is not changed.
void SetCommDataByOneChannel(const ChannelData& record, std::int32_t address);

// The bytes of a channel block made of several fields, each field at its bits (offsets 8, 9,
// 25, 26, 33, 52 and 61). A value outside 0..255 does not fit its byte: the write refuses
// the channel, and an import refuses such a channel before it opens.
std::array<std::int64_t, 7> ChannelFlagBytes(const ChannelData& r);

// Rebuilds the channel table from the image. A channel whose frequencies are not decimal
// stays not in use; the VFO channels are always in use and keep their names.
void GetFreFromCommData();
// Fills `record` from the block at `address`; false, and the record unchanged, when a
// frequency is not decimal. Fields the block does not carry keep their values.
bool GetOneChannelFromCommData(ChannelData& record, std::int32_t address);

}  // namespace tz
