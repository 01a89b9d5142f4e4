#pragma once
// The sections of the codeplug field stream, in stream order. The frame (field_stream_frame)
// runs them; each pair writes and reads its tables of the codeplug it is given.
#include <cstdint>

#include "core/codeplug.h"
#include "files/kept_contacts.h"
#include "files/stream_io.h"

namespace tz {

// Head, 5-tone, DTMF and 2-tone. The head carries `softEnglish`, the byte that says whether
// the stream keeps the contact list packed (1) or plain (anything else).
void WriteHeadAndSignalling(StreamWriter& w, const Codeplug& cp, std::uint8_t softEnglish);
void ReadHeadAndSignalling(StreamReader& r, Codeplug& cp, std::uint8_t& softEnglish);

// General settings, alarm, quick calls, status texts and hot keys.
void WriteSettingsAndKeys(StreamWriter& w, const Codeplug& cp);
void ReadSettingsAndKeys(StreamReader& r, Codeplug& cp);

// Channels.
void WriteChannels(StreamWriter& w, const Codeplug& cp);
void ReadChannels(StreamReader& r, Codeplug& cp);

// Radio IDs, zones with their hide bytes, scan lists, address book.
void WriteIdsZonesScansBook(StreamWriter& w, const Codeplug& cp);
void ReadIdsZonesScansBook(StreamReader& r, Codeplug& cp);

// What the contact sections do with the digital contacts' block and their friend marks.
enum class DigitBlock : std::uint8_t {
  Whole,    // a file's: written and read whole, the reading noting what it learned of the
            // records it stored (DigitContactTextBytes)
  LeftOut,  // the save's check's: written empty and without marks; the reading passes over
            // the block and the marks, leaving the digital contacts as they are
  Apart,    // read whole into a codeplug of the reader's own, noting nothing run-wide
};

// Contacts (packed when `softEnglish` is 1, else plain), digital contacts (packed), friend
// marks. Given `kept` (the open's check only, files/kept_contacts.h), the writer may leave the
// digital contacts' block out of the stream, writing its length only, and says so in `kept`;
// the stream's later bytes, its room and its length are then counted as though the block were
// there. The reader of such a stream, given the same `kept`, reads the block over the same
// table as the writer measured it. The slots a packed block does not name are cleared field by
// field (not in use, numbered, texts empty; the bytes the packed form does not carry kept),
// and hold their fresh-start records where the table was fresh (an open's reset).
void WriteContactSections(StreamWriter& w, const Codeplug& cp, std::uint8_t softEnglish,
                          KeptDigitBlock* kept = nullptr, DigitBlock digital = DigitBlock::Whole);
void ReadContactSections(StreamReader& r, Codeplug& cp, std::uint8_t softEnglish,
                         const KeptDigitBlock* kept = nullptr, DigitBlock digital = DigitBlock::Whole);

// The reader's reset of a slot its block does not name (`slot` from 0): numbered by its
// position, out of use, its texts cleared; the bytes the reset does not name stay.
void ResetUnlistedContact(Contacts& c, std::size_t slot);
// Whether slot `slot` (from 0) already holds what ResetUnlistedContact gives it (the bytes the
// reset does not name aside).
bool IsUnlistedContact(const Contacts& c, std::size_t slot);

// Prefab SMS texts, FM channels, receive group call lists, encryption code pairs,
// auto-repeater offsets, 2-tone decode entries. The writer writes every group list as
// Compact_MemberList cuts it at its first empty member (a list left with none is not in use),
// leaving `cp` as it is.
void WriteShortLists(StreamWriter& w, const Codeplug& cp);
void ReadShortLists(StreamReader& r, Codeplug& cp);

// Alert tone groups, GPS template text, APRS settings and the roaming tables.
void WriteTonesAprsRoaming(StreamWriter& w, const Codeplug& cp);
void ReadTonesAprsRoaming(StreamReader& r, Codeplug& cp);

// Extended settings, talker alias, AES keys, AM channels, position zones, ARC4 keys.
void WriteExtendedAndKeys(StreamWriter& w, const Codeplug& cp);
void ReadExtendedAndKeys(StreamReader& r, Codeplug& cp);

}  // namespace tz
