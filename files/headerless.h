#pragma once
// Older codeplug files without the container: the program's records written one after
// another in their packed form. The first record is the main record (or, in a file of
// exactly 33,032,348 bytes, the old header record); then either every table at full size
// or, when File_Optimization of the general settings is 1, a compact body: 100 counts and
// the entries in use, packed to the front, contacts optionally packed. Files of model
// G606HT in the same shape go to that model's importer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"
#include "core/records/radio_data.h"
#include "core/value_place.h"
#include "files/file_results.h"

namespace tz {

inline constexpr std::size_t kOldFullFileSize = 33'032'348;

// The longest headerless file of this model: the compact body with every table at its
// capacity (longer than the full body by its counts and closing records), or the old
// full-size file.
std::uintmax_t LargestHeaderlessFile();
// The longest file any road of Open reads, which Open checks before reading a file: the
// longest headerless file, since a container packs its contacts (88 bytes at most for the
// 109 of a packed record) and keeps only the entries in use, and the G606HT raw files are
// at most the old full size.
std::uintmax_t LargestOpenFile();

// Known for model "TZ741" with data version "V200", "V100" or "V110" (both after RTrimNull,
// compared exactly); OtherVersion for "TZ741" with another version; OtherModel otherwise.
[[nodiscard]] ModelCheck IsKnownFile(std::string_view model, std::string_view version);

// Takes the parts of an old header record into the file image's main record: head,
// signalling, general settings, alarm, quick calls, status texts and hot keys 1 to 18.
void ConvertOldHeader(const OldRadioData& old);

// The receive group lists in use of `image` whose member count this model's file form lowers
// (it ends a list at its first member below 0, and at the places a list has), held among the
// values the open took (files/open_notices.h), each by its list, record and count, with the
// member that ends it when one does. A list damaged in one byte may hold such a member among
// its first places; an open that gives the image that form says so.
void HoldCutGroupLists(const Codeplug& image);

// Whether a value an open takes takes a member list of `image` out of use (a zone's, scan
// list's, roaming zone's or receive group list's use flag to 0: the radio took its last member
// out, as it names no record, or no member was left). Such a value is said among the records
// (ListLeftOutLine), not in the list of changes by its use flag.
bool TakesListOutOfUse(const Codeplug& image, const TakenValue& v);
// The line of the open's records for such a value, made before it is taken (the list as the
// file holds it): the list by its name, "no member" and its place, said removed (a receive
// group list: left out, as the radio takes none without a member). Nothing for any other value.
std::optional<std::string> ListLeftOutLine(const Codeplug& image, const TakenValue& v);

// TakeMembersBelowZero of core/field_refs.h over `image` (the members below 0 of its zones,
// scan lists and roaming zones, which this model's file would write as the first channel), held
// among what the open did: a list that keeps members among the values taken, by its count with
// the places taken out; a list left without members among the records (ListLeftOutLine).
void TakeMembersBelowZeroOfOpen(Codeplug& image);

// RemoveDuplicateMembers of core/members.h over the working data an open just made, each zone
// and scan list in use whose members it takes out (a member given again, or one below 0) held
// among the values the open took, by its list, record and count, with the members taken out.
void RemoveDuplicateMembersOfOpen();

// Loads CurFileName as a headerless file into the file image and the working data. Every
// count and length is checked against the file and the tables first; a file that runs out,
// a count beyond its table, a band code the program does not know or a model and version
// this program does not read fail with text 99113, and the working data stay as they were.
// What the file does not carry takes its fresh-start value. LoadNotice::Silent keeps back
// "Load File OK". On success the data count as untitled, so that Save asks for a new name.
bool LoadFileAnyVersion(LoadNotice notice);
// The same over the bytes of the file already read.
bool LoadFileAnyVersion(std::span<const std::uint8_t> bytes, LoadNotice notice);

}  // namespace tz
