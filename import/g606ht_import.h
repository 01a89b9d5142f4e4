#pragma once
// The G606HT import, on both roads: a container file (tag, length, field stream) and a raw
// record file (.dcf) without container. Each fills a fresh G606HT family, writes the
// standard tree and hands it to StandardToData; the digital contacts, which the tree does
// not carry for this family, go straight into the file image. A failure shows text 99113
// (a stream that does not fit its version shows the stream reader's own message) and
// leaves the working data and the band code as they were.
#include <cstdint>
#include <span>
#include <string>

namespace tz {

struct G606HTFamily;

// The container road's load, after the open found this family's model and version.
bool G606HT_LoadFile(std::span<const std::uint8_t> bytes);

// The raw-record road, in two halves around the open's own steps: the file into the family
// and the tree (a band code this model does not know fails like a damaged file); then the
// tree and the digital contacts into the file image, and the header's band.
bool G606HT_LoadRawFile(const std::string& path);
// The same over the file's bytes.
bool G606HT_LoadRawBytes(std::span<const std::uint8_t> file);
void G606HT_RawFileToImage();

// Copies the family's digital contacts into the file image, position by position, each
// record whole (its six texts, numbers and friend mark as the file holds them): nothing of the
// data open before stays in a record the file carries. The positions beyond the family's table
// are emptied. Past the last contact in use, slots the image holds as the fresh start made
// them stay so: they are the unused slot ImageAsFileKeepsIt gives every contact not in use,
// so a file costs the slots it uses, not the table's capacity.
void CopyG606HTDigitContacts(const G606HTFamily& family);

// Adds the G606HT family to the open's importer registry.
void RegisterG606HTImporter();

}  // namespace tz
