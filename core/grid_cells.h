#pragma once
// The cells of the main window's list grids, one function per list, drawn from the tables
// through the value texts. The list descriptions (core/list_desc.h) hand them out as
// GridCell and GridGrey; windows ask the description, not these functions.
#include <cstdint>
#include <string>

#include "core/codeplug.h"

namespace tz::grid_cells {

// Text of `column` (1 and up) of the record at `index`; "" for a column the list does not
// show or an index outside the table.
std::string Channel(const Codeplug& c, std::int64_t index, int column);
std::string RadioId(const Codeplug& c, std::int64_t index, int column);
std::string Zone(const Codeplug& c, std::int64_t index, int column);
std::string ScanList(const Codeplug& c, std::int64_t index, int column);
std::string AddressBook(const Codeplug& c, std::int64_t index, int column);
std::string Contact(const Codeplug& c, std::int64_t index, int column);
std::string DigitContact(const Codeplug& c, std::int64_t index, int column);
std::string RoamZone(const Codeplug& c, std::int64_t index, int column);
std::string EncryptionCode(const Codeplug& c, std::int64_t index, int column);
std::string ZoneBar(const Codeplug& c, std::int64_t index, int column);
std::string AmChannel(const Codeplug& c, std::int64_t index, int column);
std::string Arc4Key(const Codeplug& c, std::int64_t index, int column);
std::string SmsBox(const Codeplug& c, std::int64_t index, int column);
std::string PrefabSms(const Codeplug& c, std::int64_t index, int column);
std::string FmChannel(const Codeplug& c, std::int64_t index, int column);
std::string GroupList(const Codeplug& c, std::int64_t index, int column);
std::string AesKey(const Codeplug& c, std::int64_t index, int column);
std::string AutoRepOffset(const Codeplug& c, std::int64_t index, int column);
std::string RoamChannel(const Codeplug& c, std::int64_t index, int column);

// The channel columns greyed because the channel's type does not use them: bandwidth, the
// tones and signalling (5, 6, 7, 11) for a digital type, contact and radio ID (9, 10) for
// an analog one.
std::uint16_t ChannelGrey(const Codeplug& c, std::int64_t index);

}  // namespace tz::grid_cells
