#pragma once
// The default channel: one channel record that new channels copy (the codeplug defaults,
// the channel editor for an empty slot, the channel list import). The user edits it with
// the channel editor in default-channel mode; it is kept between runs in Default.ini in
// the user's config folder, one packed channel record of 223 bytes.
#include <cstdint>

#include "core/records/channel_records.h"

namespace tz {

struct DefaultChannelState {
  ChannelData DefaultChannel{};
  // True only while the channel editor edits DefaultChannel instead of a channel.
  bool DefaultChannelMode = false;
};
DefaultChannelState& DefaultChannelTemplate();

inline constexpr const char* kDefaultChannelFile = "Default.ini";

// Fills DefaultChannel from Default.ini; a missing, short or unreadable file gives the
// built-in template instead, without a message. Every start-up and File > New reads it
// again.
void LoadDefaultChannel();
// Writes DefaultChannel to Default.ini (bytes after the record in a longer file are kept).
// A failure keeps the old file, tells the user and returns false.
bool SaveDefaultChannel();
// Applies the built-in template over DefaultChannel; the fields it does not name keep
// their values.
void BuildDefaultTemplate();
// A copy of DefaultChannel for channel `number` (1..4002): that ID, not yet in use, and
// the template's name made unique among the channels in use (the channel's own slot not
// counting), ended by one NUL.
ChannelData DefaultChannelRecord(std::int32_t number);

}  // namespace tz
