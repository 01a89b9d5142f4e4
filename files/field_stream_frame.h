#pragma once
// The field stream of a codeplug file: every table of the file image, value after value, in
// one fixed order, with nothing between the values. The writer always writes the newest
// version ("V1054"); the reader reads any version from "V1000" on, each field only when the
// file's version holds it, and gives older files the field's absent value.
#include <cstdint>
#include <span>
#include <string>

#include "core/codeplug.h"
#include "files/field_stream.h"
#include "files/kept_contacts.h"

namespace tz {

inline constexpr char kStreamVersionTag[] = "V1054";
inline constexpr std::size_t kStreamCapacity = 0x2000000 + 1;  // 32 MiB and one byte

// This model's field stream: its cursor, and the byte of its head that says whether it keeps
// the contact list packed (1, the "Soft_English" edition) or plain (anything else).
struct CodeplugStream : FieldCursor {
  using FieldCursor::FieldCursor;
  CodeplugStream(CodeplugStream&&) = default;
  CodeplugStream& operator=(CodeplugStream&&) = default;
  // A stream written by Set_FileData_Ver gives its room back for the next one: a save or an
  // open's check then writes into memory already made, not into 26 MB of new pages.
  ~CodeplugStream();
  // Gives the kept room back to the system: the next stream grows into new memory again, as
  // the first of a run does.
  static void GiveBackRoom();
  std::uint8_t SoftEnglish = 0;
  // For the open's check (ImageFitsFile) only: the write may leave the digital contacts'
  // block out, holding its length, when the reading over the same image gives what the
  // block would (files/kept_contacts.h). Such a stream is read back over the image only.
  bool MayKeepDigitContacts = false;
  KeptDigitBlock KeptDigitContacts;
  // For the save's check of what the file keeps (files/file_keeps.h) only: the digital
  // contacts' block is written empty and no friend mark is written, since the packing states
  // what it keeps of them; such a stream is read back only into the check's own codeplug.
  bool LeaveOutDigitContacts = false;
};

// Serialises the file image into s.FileData and sets s.FileVersion to "V1054"; FilePos ends
// as the stream length. The buffer grows as the stream is written, up to kStreamCapacity. The contact list is stored packed in the "Soft_English" edition. A
// value its encoding cannot hold, or a stream longer than the capacity, throws
// (SubscriptError, OverflowError) and leaves no usable stream. Values the writer had to
// limit are in s.Limited and are shown to the user at the end (ShowLimitedValues), unless
// s.HoldLimitedNotice. Writing cuts every receive group list of the file image at its first
// empty member.
void Set_FileData_Ver(CodeplugStream& s);

// The stream of any codeplug, written as Set_FileData_Ver writes the file image's, but
// changing nothing of `cp`: a receive group list not yet cut at its first empty member is
// written as the cut leaves it. Shows nothing; the values limited are in s.Limited.
void WriteCodeplugStream(CodeplugStream& s, const Codeplug& cp);

// Tells the user of the values a write had to limit, one line each (nothing when none), in
// the prompt's list window (PromptService::ListMessage).
void ShowLimitedValues(const std::vector<LimitedValue>& limited);
// The line of one limited value: what it is, the value and the value stored.
std::string LimitedValueLine(const LimitedValue& v);

// Where a parse starts: from a fresh start, as a file is opened, or over the file image as
// it stands, so that what the stream does not carry keeps the image's values.
enum class ParseOver { FreshStart, Image };

// Parses s.FileData (s.FileVersion holding the container's tag) from its start into the
// file image. Every field the stream does not carry takes its fresh-start value, so nothing
// of the codeplug held before remains (with ParseOver::Image it keeps the image's value;
// each section still resets its table as it reads). True when every section was read and
// every byte used; otherwise the message "Get_FileData_Ver_Error" and false, with the file
// image partly read (the caller restores it). Whether the radio takes what was read is the
// open's question (RadioTakesImage, files/container.h).
bool Get_FileData_Ver(CodeplugStream& s, ParseOver over = ParseOver::FreshStart);

// Parses a stream that WriteCodeplugStream wrote (its digital contacts perhaps left out) into
// `cp` from a fresh start, showing nothing and changing nothing run-wide (what is known of the
// file image's digital contacts stays). False when the stream cannot be read, its FilePos
// where the reading stopped: at the value it could not take, or, when bytes are left after
// what it read, at the first of them.
bool ReadCodeplugStream(CodeplugStream& s, Codeplug& cp);

// The field of `cp` whose writing reaches byte `at` of its stream, written as `like` writes
// (its digital contacts left out or not, values taken at their nearest or not): the value at
// the place a reading of that stream stopped. Nothing when no field's own write reaches it (a
// count, an entry's number, a packed block, the end of the stream).
RefusedField FieldWrittenAt(const CodeplugStream& like, const Codeplug& cp, std::int64_t at);

// The file image as a fresh start of the program leaves it: every field zero, then the
// defaults of a new codeplug for the current band (digital contacts that still hold their
// fresh-start records are left as they are).
void ResetToFreshStart(Codeplug& image);
// The same for band code `band` (its limits give the frequencies of the defaults: the first
// channels, the roaming channel, the VFO scan range, the auto-repeater limits), the current band
// staying as it is; a code this model does not know takes the current band's. An open starts so
// from the band of the file it reads, so that what the file leaves out never follows the file
// opened before.
void ResetToFreshStart(Codeplug& image, std::int16_t band);
// The band code a stream's head names (after the model's 8 bytes), the current one for a
// stream too short to hold it.
std::int16_t HeadBandOf(std::span<const std::uint8_t> stream);

}  // namespace tz
