/*
 * Turns records of the working tables into rows for controls by scanning slots upwards, or by
 * following a record's member array, and copying out name and number. The results own their text,
 * so a later change to the tables doesn't reach them and the caller has to ask again. Member
 * counts and member indexes come from record data, so counts are clamped before a loop uses them.
 * What Value means differs between the queries (an ID, a slot, a slot plus one, or a position), so
 * rows of one query can't stand in for those of another.
 */
#include "core/filler_queries.h"

#include <algorithm>
#include <utility>

#include "core/codeplug.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "core/record_in_use.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {

namespace {

template <std::size_t N>
std::string NameOf(const FixedText<N>& name) {
  return ToUtf8(name.View());
}

// A member count read from a record, limited to its member array.
int MemberCount(std::int32_t count, std::size_t capacity) {
  // Keeps the member loops inside their arrays: with 16 places, a count of -1 becomes 0 and 40
  // becomes 16.
  return static_cast<int>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(capacity)));
}

bool ChannelInUse(std::int32_t slot) { return ListRecordInUse(ListKind::Channels, slot); }
bool RoamChannelInUse(std::int32_t slot) { return ListRecordInUse(ListKind::RoamChannels, slot); }

// Indexes the table directly, so the slot must already be known to lie within it.
FillerEntry ChannelEntry(int slot) { return {NameOf(LookupTables().Channels[slot].Name), slot + 1}; }
FillerEntry RoamChannelEntry(int slot) { return {NameOf(LookupTables().RoamChannels[slot].WCName), slot + 1}; }
// A member that names a slot not in use (the radio keeps it): its number without a name.
FillerEntry UnusedSlotEntry(int slot) { return {{}, slot + 1}; }

// The test gets the 0-based index while the result is 1-based: with indexes 0 and 2 in use it
// returns 1 and 3. A count of 0 or less gives an empty list.
template <class Used>
std::vector<std::int32_t> InUseNumbers(int count, Used used) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < count; ++i)
    if (used(i)) out.push_back(i + 1);
  return out;
}

}  // namespace

std::vector<FillerEntry> ChannelChoices(std::int16_t type, std::int16_t withVfo) {
  std::vector<FillerEntry> rows;
  const int last = withVfo >= 1 ? kChannelCount : kMemoryChannelCount;
  const auto& channels = LookupTables().Channels;
  for (int s = 0; s < last; ++s) {
    const ChannelData& ch = channels[s];
    if (!InUse(ch)) continue;
    // Only bit 0 is compared, so a Type of 3 matches `type` 1, and a `type` of 2 or more matches
    // nothing.
    if (type >= 0 && (ch.Type & 1) != type) continue;
    // Rows arrive in slot order but carry IDs, hence the sort below. It isn't stable: IDs 5 (a), 5
    // (b), 3 end as 3, 5 (b), 5 (a), so std::stable_sort would change the order users see.
    rows.push_back({NameOf(ch.Name), ch.ID});
  }
  // An exchange sort by the value, as the lists always had: equal IDs keep the order it
  // gives them.
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (std::size_t k = j + 1; k < rows.size(); ++k)
      if (rows[k].Value < rows[j].Value) std::swap(rows[j], rows[k]);
  return rows;
}

std::vector<FillerEntry> ZoneChannelChoices(std::int64_t zone) {
  std::vector<FillerEntry> out;
  const auto& zones = LookupTables().Zones;
  // The range is checked while the index is still signed; a negative value cast to size_t first
  // would become a huge one.
  if (zone < 0 || zone >= static_cast<std::int64_t>(zones.size())) return out;
  const auto& z = zones[static_cast<std::size_t>(zone)];
  if (!InUse(z)) return out;
  const int count = MemberCount(z.CH_Count, z.CH_Index.size());
  for (int j = 0; j < count; ++j) {
    const std::int16_t member = z.CH_Index[j];
    // Skipped members still use up their position: if the second of three isn't in use, the values
    // are 1 and 3, so Value - 1 remains the index into CH_Index.
    if (ChannelInUse(member)) out.push_back({NameOf(LookupTables().Channels[member].Name), j + 1});
  }
  return out;
}

std::vector<FillerEntry> NamedInUse(ListKind kind) {
  std::vector<FillerEntry> out;
  const ListDesc& d = Describe(kind);
  // A list kind without names has no NameAt to call, so it yields no entries.
  if (!d.NameAt) return out;
  for (std::int64_t i = 0; i < d.Capacity; ++i)
    if (d.InUseAt(LookupTables(), i)) out.push_back({ToUtf8(d.NameAt(LookupTables(), i)), static_cast<std::int32_t>(i)});
  return out;
}

std::vector<FillerEntry> GroupListsWithMembers() {
  std::vector<FillerEntry> out;
  const auto& lists = LookupTables().GCallList;
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (InUse(lists[i]) && lists[i].G_Count > 0) out.push_back({NameOf(lists[i].G_Name), static_cast<std::int32_t>(i)});
  return out;
}

std::vector<std::int32_t> NumbersInUse(ListKind kind, std::int32_t count) {
  return InUseNumbers(count, [kind](int i) { return ListRecordInUse(kind, i); });
}

std::vector<std::int32_t> DtmfCodeNumbers() {
  // Here a code counts as used by its Length alone; one of length 0 leaves a gap in the numbers.
  const auto& codes = LookupTables().RadioData.DTMFData.DTMFEncInfo;
  return InUseNumbers(kDtmfCodeCount, [&](int i) { return codes[i].Length > 0; });
}

std::vector<std::int32_t> Tone2CodeNumbers() {
  const auto& codes = LookupTables().RadioData.Tone2Data.tone2inf;
  return InUseNumbers(kTone2CodeCount, [&](int i) { return InUse(codes[i]); });
}

std::vector<std::int32_t> Tone5CodeNumbers() {
  const auto& codes = LookupTables().RadioData.Tone5Data.Tone5Info;
  return InUseNumbers(kTone5CodeCount, [&](int i) { return InUse(codes[i]); });
}

std::vector<FillerEntry> ChannelPickEntries() {
  std::vector<FillerEntry> out;
  for (int s = 0; s < kMemoryChannelCount; ++s)
    if (ChannelInUse(s)) out.push_back(ChannelEntry(s));
  return out;
}

MemberEntries ZoneMemberEntries(const zones& zone) {
  MemberEntries out;
  const int count = MemberCount(zone.CH_Count, zone.CH_Index.size());
  // Sized for all channels, since a member may lie past the memory channels although the pick loop
  // stops before them. The member loop must finish first, as the pick loop reads these marks.
  std::vector<bool> isMember(kChannelCount, false);
  for (int j = 0; j < count; ++j) {
    const std::int16_t member = zone.CH_Index[j];
    // A member outside the table is dropped without a row; the check must precede both the mark
    // and the table access. Repeated members keep a row each: 4, 9, 4 gives numbers 5, 10, 5.
    if (member < 0 || member >= kChannelCount) continue;
    isMember[member] = true;
    out.Members.push_back(ChannelInUse(member) ? ChannelEntry(member) : UnusedSlotEntry(member));
  }
  for (int s = 0; s < kMemoryChannelCount; ++s)
    if (ChannelInUse(s) && !isMember[s]) out.Pick.push_back(ChannelEntry(s));
  return out;
}

std::vector<FillerEntry> RoamChannelPickEntries() {
  std::vector<FillerEntry> out;
  for (int s = 0; s < kRoamChannelCount; ++s)
    if (RoamChannelInUse(s)) out.push_back(RoamChannelEntry(s));
  return out;
}

MemberEntries RoamMemberEntries(std::int16_t count, std::span<const std::int16_t> indexes) {
  MemberEntries out;
  // The span's size is the upper limit, so a count larger than the array passed in is cut to it.
  const int n = MemberCount(count, indexes.size());
  std::vector<bool> isMember(kRoamChannelCount, false);
  for (int j = 0; j < n; ++j) {
    const std::int16_t member = indexes[j];
    if (member < 0 || member >= kRoamChannelCount) continue;
    isMember[member] = true;
    out.Members.push_back(RoamChannelInUse(member) ? RoamChannelEntry(member) : UnusedSlotEntry(member));
  }
  for (int s = 0; s < kRoamChannelCount; ++s)
    if (RoamChannelInUse(s) && !isMember[s]) out.Pick.push_back(RoamChannelEntry(s));
  return out;
}

std::vector<FillerEntry> ScanMemberEntries(const ScanList& scanList) {
  std::vector<FillerEntry> out;
  const int count = MemberCount(scanList.CH_Count, scanList.CH_Index.size());
  std::vector<bool> shown(kChannelCount, false);
  for (int j = 0; j < count; ++j) {
    const std::int16_t member = scanList.CH_Index[j];
    // The range test comes first so that `shown` is never indexed outside its size. Members 7, 7,
    // -1, 2 give numbers 8 and 3, so a row's place can differ from its place in CH_Index.
    if (member < 0 || member >= kChannelCount || shown[member]) continue;
    shown[member] = true;
    out.push_back(ChannelInUse(member) ? ChannelEntry(member) : UnusedSlotEntry(member));
  }
  return out;
}

}  // namespace tz
