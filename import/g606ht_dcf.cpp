#include "import/g606ht_dcf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/compact_tables.h"
#include "core/contact_packing.h"
#include "core/lang.h"
#include "core/old_group_list.h"
#include "core/record_words.h"
#include "core/records/spare_records.h"
#include "files/open_notices.h"
#include "import/field_engine.h"
#include "import/g606ht_family.h"

namespace tz {
namespace {

// What the reading says of a file that opens: notices, and the records it could not open as the
// file holds them.
struct Said {
  std::vector<std::string> notices;
  std::vector<std::string> records;
};
// "<list>, records <from> to <to> in the file: the packed contacts end before them; left out".
constexpr std::int32_t kPackedEndLine = 99660;

template <class Table>
void Records(PackedBytesReader& in, Table& table, std::int64_t count) {
  if (count < 0 || static_cast<std::size_t>(count) > table.size()) throw StreamError("a count beyond its table");
  for (std::int64_t i = 0; i < count; ++i) in.Record(table[static_cast<std::size_t>(i)]);
}
// How many of the packed records of `block`, `size` bytes each, come before a tail of records
// that are zero bytes only.
std::size_t RecordsBeforeZeroTail(std::span<const std::uint8_t> block, std::size_t size) {
  static constexpr std::array<std::uint8_t, 16384> kZeros{};
  std::size_t end = block.size();
  while (end > 0) {
    const std::size_t n = std::min(end, kZeros.size());
    if (std::memcmp(block.data() + end - n, kZeros.data(), n) != 0) break;
    end -= n;
  }
  while (end > 0 && block[end - 1] == 0) --end;
  return (end + size - 1) / size;
}

// Every record of a table of a fresh family, whose slots hold records of zeros: a record of
// zero bytes reads as one, so the reading ends with the last record that has a byte set (a
// full-size file is mostly such records).
template <class Table>
void AllRecords(PackedBytesReader& in, Table& table) {
  const std::size_t size = PackedSize<std::remove_cvref_t<decltype(table[0])>>();
  const auto block = in.Block(size * table.size());
  const std::size_t n = RecordsBeforeZeroTail(block, size);
  for (std::size_t i = 0; i < n; ++i) {
    PackedReader r(block.data() + i * size, size);
    r.Get(table[i]);
  }
}
// Records this reader does not keep: their bytes are passed over.
template <class T>
void Skip(PackedBytesReader& in, std::int64_t count, std::int64_t capacity) {
  if (count < 0 || count > capacity) throw StreamError("a count beyond its table");
  in.Block(PackedSize<T>() * static_cast<std::size_t>(count));
}
// Spare blobs: a 16-bit Valid, a 16-bit length, then that many bytes.
void SkipBlobs(PackedBytesReader& in, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    in.Block(2);
    std::uint16_t length = 0;
    in.Record(length);
    in.Block(length);
  }
}

void OldGroupLists(PackedBytesReader& in, std::vector<GroupCallS_64>& table, std::int64_t count) {
  if (count < 0 || static_cast<std::size_t>(count) > table.size()) throw StreamError("a count beyond its table");
  for (std::int64_t i = 0; i < count; ++i) {
    OldGroupList old{};
    in.Record(old);
    ConvertOldGroupList(old, table[static_cast<std::size_t>(i)]);
  }
}

// `count` packed contacts into positions 0 .. count - 1; a block that ends before the count
// leaves the rest not in use and says so, with the records it leaves out. Gives the number of
// records read.
std::int64_t PackedContacts(PackedBytesReader& in, ContactSlots& table, std::int64_t count, int k, Said& said) {
  if (count < 0 || static_cast<std::size_t>(count) > table.size()) throw StreamError("a count beyond its table");
  const std::int64_t length = in.Long();
  if (length < 0) throw StreamError("a negative block length");
  const auto block = in.Block(static_cast<std::size_t>(length));
  PackedContactReader reader(block);
  std::int32_t at = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    table[static_cast<std::size_t>(i)] = reader.UnpackContact(at);
    if (at >= length) {
      for (std::int64_t rest = i; rest < count; ++rest) table[static_cast<std::size_t>(rest)].Valid = 0;
      said.notices.emplace_back(kPackedContactsShort);
      said.records.push_back(GetLangTextWith(kPackedEndLine, {GetLangText(CompactTableListKey(k)),
                                                              std::to_string(i + 1), std::to_string(count)}));
      return i;
    }
  }
  return count;
}

// Puts the compact layout's records at their own positions (ID - 1), each record that cannot go
// there said while the records still stand where the file has them.
template <class Table>
void Normalise(Table& table, std::int64_t n, int k, Said& said) {
  const bool placed = PlaceStoredRecords(table, n, [&](const PlacedElsewhere& p) {
    said.records.push_back(PlacedLine(table, CompactTableListKey(k), CompactTableName(k), p));
  });
  if (!placed) throw StreamError("a count beyond its table");
  // A slot not reached is not in use and takes its number when it is reached.
  if constexpr (std::is_same_v<Table, ContactSlots>)
    if (table.UnusedForm() == ContactSlots::Unused::Zero) table.SetUnused(ContactSlots::Unused::Placed);
}

// Every table at its full length, into a fresh family.
void FullBody(PackedBytesReader& in, G606HTFamily& f) {
  AllRecords(in, f.Channels);
  AllRecords(in, f.SelfCode);
  AllRecords(in, f.Zones);
  AllRecords(in, f.ScanLists);
  AllRecords(in, f.CBs);
  AllRecords(in, f.Contacts);
  AllRecords(in, f.DigitContacts);
  for (int t = 0; t < 3; ++t) Skip<SpareRecord44>(in, kSpareTableCount, kSpareTableCount);
  for (int t = 0; t < 3; ++t) Skip<SMSData>(in, kSmsCount, kSmsCount);
  AllRecords(in, f.PreSMS);
  AllRecords(in, f.FmChannels);
  Skip<SpareRecord52>(in, kSpareRecordCount, kSpareRecordCount);
  SkipBlobs(in, kSpareRecordCount);
  OldGroupLists(in, f.GCallList, kG606HTGroupListCount);
  AllRecords(in, f.EMGCodes);
  for (double& d : f.AutoRepFreqs) in.Record(d);
  AllRecords(in, f.Tone2Decodes);
  // The records after the tables come in a compact body only: left out of the tree, they take
  // a fresh start's values.
  f.RepeaterLimitsKept = false;
  f.ClosingRecordsKept = false;
}

void CompactBody(PackedBytesReader& in, G606HTFamily& f, Said& said) {
  std::array<std::int32_t, 100> counts{};
  in.Record(counts);
  const G606HT_Option& o = f.RadioData.option;
  Records(in, f.Channels, counts[0]);
  Records(in, f.SelfCode, counts[1]);
  Records(in, f.Zones, counts[2]);
  Records(in, f.ScanLists, counts[3]);
  // Files that kept the priority channels one lower say so with the scan-list flag 0.
  if (o.Scan_Pri_Current == 0) {
    for (std::int32_t i = 0; i < counts[3]; ++i) {
      G606HT_ScanSet& s = f.ScanLists[static_cast<std::size_t>(i)].ScanSet;
      if (s.Scn_PriorityCH1 > 0) ++s.Scn_PriorityCH1;
      if (s.Scn_PriorityCH2 > 0) ++s.Scn_PriorityCH2;
    }
  }
  Records(in, f.CBs, counts[4]);
  // The records read of each contact table, which a packed block may hold fewer of than its count.
  std::int64_t contacts = counts[5], digitContacts = counts[6];
  if (o.Contact_Compression == 1)
    contacts = PackedContacts(in, f.Contacts, counts[5], 5, said);
  else
    Records(in, f.Contacts, counts[5]);
  if (o.RX_Contact_Compression == 1)
    digitContacts = PackedContacts(in, f.DigitContacts, counts[6], 6, said);
  else
    Records(in, f.DigitContacts, counts[6]);
  // Tables of this model's own layout that the family does not keep.
  for (int t = 7; t <= 9; ++t) Skip<SpareRecord44>(in, counts[static_cast<std::size_t>(t)], kSpareTableCount);
  for (int t = 10; t <= 12; ++t) Skip<SMSData>(in, counts[static_cast<std::size_t>(t)], kSmsCount);
  Records(in, f.PreSMS, counts[13]);
  Records(in, f.FmChannels, counts[14]);
  Skip<SpareRecord52>(in, counts[15], kSpareRecordCount);
  SkipBlobs(in, counts[15]);
  if (o.GroupCallS_Ext == 1)
    Records(in, f.GCallList, counts[16]);
  else
    OldGroupLists(in, f.GCallList, counts[16]);
  Records(in, f.EMGCodes, kG606HTEmgCodeCount);
  for (double& d : f.AutoRepFreqs) in.Record(d);
  Records(in, f.Tone2Decodes, kG606HTTone2DecodeCount);
  in.Record(f.ToneTip);
  in.Record(f.GpsExampleText);
  const std::int64_t friends = in.Long();
  if (friends < 0 || static_cast<std::size_t>(friends) > f.DigitContacts.size())
    throw StreamError("more friends than digital contacts");
  std::vector<std::int32_t> friendAt(static_cast<std::size_t>(friends));
  for (std::int32_t& p : friendAt) p = static_cast<std::int32_t>(in.Long());
  G606HT_Tone5Data& t5 = f.RadioData.Tone5Data;
  if (t5.UncodeTones2.Text().empty()) t5.UncodeTones2.AssignEnded(t5.UncodeTones_Reserved.Text());
  for (double& d : f.AutoRepFreq) in.Record(d);
  // The .dcf export repeats the first three offsets here; the table above holds them.
  in.Block(3 * sizeof(double));
  in.Record(f.Aprs);
  in.Record(f.OptionalEx);

  Normalise(f.Channels, counts[0], 0, said);
  Normalise(f.SelfCode, counts[1], 1, said);
  Normalise(f.Zones, counts[2], 2, said);
  Normalise(f.ScanLists, counts[3], 3, said);
  Normalise(f.CBs, counts[4], 4, said);
  Normalise(f.Contacts, contacts, 5, said);
  Normalise(f.DigitContacts, digitContacts, 6, said);
  Normalise(f.PreSMS, counts[13], 13, said);
  Normalise(f.FmChannels, counts[14], 14, said);
  Normalise(f.GCallList, counts[16], 16, said);
  // Friends are positions in the whole digital contact table, as the export writes them.
  for (std::int32_t p : friendAt) {
    if (p < 0 || static_cast<std::size_t>(p) >= f.DigitContacts.size()) throw StreamError("a friend outside the table");
    f.DigitContacts[static_cast<std::size_t>(p)].MyFriend = 1;
  }
}

}  // namespace

void G606HT_SetHeader(const G606HT_FullHeader& h) {
  G606HT_RadioData& r = G606HT().RadioData;
  r.Model = h.Model;
  r.Band = h.Band;
  r.Version = h.Version;
  r.Tone5Data = h.Tone5Data;
  r.DTMFData = h.DTMFData;
  r.Tone2Data = h.Tone2Data;
  r.option = h.option;
  r.alert_Information = MakeG606HTAlert(h.alert_Information);
  r.OneKeyData = h.OneKeyData;
}

bool G606HT_LoadDcfFile(std::span<const std::uint8_t> bytes, UnreadablePlace* where) {
  ResetG606HT();
  G606HTFamily& f = G606HT();
  PackedBytesReader in(bytes);
  const auto fail = [&](std::string part, std::size_t offset) {
    if (where) *where = {std::move(part), static_cast<std::int64_t>(offset)};
    return false;
  };
  const auto reached = [&] { return bytes.size() - in.Left(); };
  Said said;
  try {
    if (bytes.size() == kG606HTFullFileSize) {
      G606HT_FullHeader h{};
      in.Record(h);
      G606HT_SetHeader(h);
    } else {
      // The compact header has the main record's own layout: its parts are the family's.
      in.Record(f.RadioData);
    }
    const std::string_view model = f.RadioData.Model.Raw().Bytes(), version = f.RadioData.Version.Raw().Bytes();
    if (G606HT_CheckModel(model, version) != ModelCheck::Known) return fail(HeadPart(model, version), 0);
    if (f.RadioData.option.File_Optimization == 1)
      CompactBody(in, f, said);
    else
      FullBody(in, f);
    // A file cut short or lengthened would otherwise be read with its last records shifted;
    // only the full-size file is known by its size alone. The file should end where its
    // records did.
    if (bytes.size() != kG606HTFullFileSize && in.Left() != 0)
      return fail(GetLangText(static_cast<std::int32_t>(FilePart::FileEnd)), reached());
    f.WholeRecords = true;
    // Said only of a file that opens.
    for (std::string& notice : said.notices) HoldOpenNotice(std::move(notice));
    HoldOpenRecords(std::move(said.records));
  } catch (const StreamError&) {
    return fail(GetLangText(static_cast<std::int32_t>(FilePart::Data)), reached());
  } catch (const SubscriptError&) {  // a read past the end of the file
    return fail(GetLangText(static_cast<std::int32_t>(FilePart::Data)), reached());
  }
  return true;
}

}  // namespace tz
