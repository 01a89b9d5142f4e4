#include "files/headerless.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/compact_tables.h"
#include "core/contact_packing.h"
#include "core/field_refs.h"
#include "core/fields.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/members.h"
#include "core/view_hooks.h"
#include "core/old_group_list.h"
#include "core/progress.h"
#include "core/record_in_use.h"
#include "core/record_words.h"
#include "core/value_place.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/importers.h"
#include "files/open_notices.h"
#include "platform/files.h"
#include "platform/fixed_text.h"
#include "platform/prompt.h"

namespace tz {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kHeaderSize = 14;  // model, band code, data version
constexpr std::int32_t kProgressText = 30600;

// The file does not hold what its layout promises.
struct UnreadableFile {};

// Reads records of the packed form one after another; running out of bytes, or a count
// that the rest of the file or the table cannot hold, ends the load before anything of
// that table is stored.
class RawReader : public PackedBytesReader {
 public:
  using PackedBytesReader::PackedBytesReader;

  std::span<const std::uint8_t> Take(std::int64_t n) {
    if (n < 0) throw UnreadableFile{};
    return Block(static_cast<std::size_t>(n));
  }

  // Entries 0 .. count - 1 of `table`, `each` after every one.
  template <class T, std::size_t N, class Each>
  void Records(Table<T, N>& table, std::int64_t count, Each each) {
    if (count < 0 || count > static_cast<std::int64_t>(N)) throw UnreadableFile{};
    if (static_cast<std::uint64_t>(count) * PackedSize<T>() > Left()) throw UnreadableFile{};
    for (std::int64_t i = 0; i < count; ++i) {
      T& r = table[static_cast<std::size_t>(i)];
      Record(r);
      each(r);
    }
  }
  template <class T, std::size_t N>
  void Records(Table<T, N>& table, std::int64_t count) {
    Records(table, count, [](const T&) {});
  }

  // The companion of a 52-byte spare record: a 16-bit value, then its byte list as the
  // file keeps a list: the number of dimensions (2 bytes), per dimension the element count
  // and the lower bound (4 bytes each), then the elements. A list that was never filled has
  // no dimension.
  void Blob(SpareBlob& b) {
    Record(b.Valid);
    std::int16_t dims = 0;
    Record(dims);
    if (dims == 0) {
      b.Bytes.clear();
      return;
    }
    if (dims != 1) throw UnreadableFile{};
    const std::int32_t count = Long();
    Long();  // the lower bound
    const auto bytes = Take(count);
    b.Bytes.assign(bytes.begin(), bytes.end());
  }
};

void OldGroupLists(RawReader& in, Codeplug& cp, std::int64_t count) {
  if (count < 0 || count > kGroupListCount) throw UnreadableFile{};
  for (std::int64_t i = 0; i < count; ++i) {
    OldGroupList old{};
    in.Record(old);
    ConvertOldGroupList(old, cp.GCallList[static_cast<std::size_t>(i)]);
  }
}

void FullBody(RawReader& in, Codeplug& cp) {
  in.Records(cp.Channels, kChannelCount);
  in.Records(cp.SelfCode, kSelfCodeCount);
  in.Records(cp.Zones, kZoneCount);
  in.Records(cp.ScanLists, kScanListCount);
  in.Records(cp.CBs, kCommunicationUnitCount);
  in.Records(cp.Contacts, kContactCount);
  in.Records(cp.DigitContacts, kDigitContactCount);
  in.Records(cp.SpareTable1, kSpareTableCount);
  in.Records(cp.SpareTable2, kSpareTableCount);
  in.Records(cp.SpareTable3, kSpareTableCount);
  in.Records(cp.SmsBox1, kSmsCount);
  in.Records(cp.SmsBox2, kSmsCount);
  in.Records(cp.SmsBox3, kSmsCount);
  in.Records(cp.PreSMS, kSmsCount);
  in.Records(cp.FmChannels, kFmChannelCount);
  in.Records(cp.SpareRecords, kSpareRecordCount);
  for (SpareBlob& b : cp.SpareBlobs) in.Blob(b);
  OldGroupLists(in, cp, kGroupListCount);
  in.Records(cp.EMGCodes, kEmgCodeCount);
  in.Records(cp.AutoRepFreqs, kAutoRepFreqCount);
  in.Records(cp.Tone2Decodes, kTone2DecodeCount);
}

// A packed contact block: its length, then the packed records of `count` contacts, read into
// the table's first `count` slots. Only those are made: the slots after them keep their
// fresh-start records without their pages (half a million digital contacts for a block of a few).
template <class Table>
void PackedContacts(RawReader& in, Table& table, std::int32_t count) {
  if (count < 0 || static_cast<std::size_t>(count) > table.size()) throw UnreadableFile{};
  const auto block = in.Take(in.Long());
  if (!ContactStream().Load(block)) throw UnreadableFile{};
  if (count > 0) (void)table[static_cast<std::size_t>(count) - 1];
  const std::span<Contacts> list = table.MutableHead().first(static_cast<std::size_t>(count));
  // A block that ends before its count is a file that cannot be read: refused, naming the end
  // of the block, where the contacts ran out.
  if (!LoadPackedContactList(list, count, [] { StepProgress(); })) throw UnreadableFile{};
}

void CompactBody(RawReader& in, Codeplug& cp) {
  TableCountArray& counts = TableCounts();
  for (std::int32_t& c : counts) c = in.Long();
  ResetProgress();
  for (std::int32_t c : counts) AddProgressPart(c);
  ShowProgress(GetLangText(kProgressText));
  const auto step = [](const auto&) { StepProgress(); };
  const option& o = cp.RadioData.option;

  in.Records(cp.Channels, counts[0], step);
  in.Records(cp.SelfCode, counts[1], step);
  in.Records(cp.Zones, counts[2], step);
  // Files that kept the priority channels one lower say so with Scan_Pri_Current 0.
  const bool raisePriority = o.Scan_Pri_Current == 0;
  in.Records(cp.ScanLists, counts[3], [&](ScanList& l) {
    if (raisePriority) {
      if (l.ScanSet.Scn_PriorityCH1 > 0) ++l.ScanSet.Scn_PriorityCH1;
      if (l.ScanSet.Scn_PriorityCH2 > 0) ++l.ScanSet.Scn_PriorityCH2;
    }
    StepProgress();
  });
  in.Records(cp.CBs, counts[4], step);
  if (o.Contact_Compression == 1)
    PackedContacts(in, cp.Contacts, counts[5]);
  else
    in.Records(cp.Contacts, counts[5], step);
  if (o.RX_Contact_Compression == 1)
    PackedContacts(in, cp.DigitContacts, counts[6]);
  else
    in.Records(cp.DigitContacts, counts[6], step);
  in.Records(cp.SpareTable1, counts[7], step);
  in.Records(cp.SpareTable2, counts[8], step);
  in.Records(cp.SpareTable3, counts[9], step);
  in.Records(cp.SmsBox1, counts[10], step);
  in.Records(cp.SmsBox2, counts[11], step);
  in.Records(cp.SmsBox3, counts[12], step);
  in.Records(cp.PreSMS, counts[13], step);
  in.Records(cp.FmChannels, counts[14], step);
  in.Records(cp.SpareRecords, counts[15], step);
  for (std::int32_t i = 0; i < counts[15]; ++i) {
    in.Blob(cp.SpareBlobs[static_cast<std::size_t>(i)]);
    StepProgress();
  }
  if (o.GroupCallS_Ext == 1) {
    in.Records(cp.GCallList, counts[16], step);
  } else {
    OldGroupLists(in, cp, counts[16]);
  }
  in.Records(cp.EMGCodes, kEmgCodeCount);
  in.Records(cp.AutoRepFreqs, kAutoRepFreqCount);
  in.Records(cp.Tone2Decodes, kTone2DecodeCount);
  in.Record(cp.ToneTip);
  in.Record(cp.GpsExampleText);

  // Files whose 5-tone decode code was kept in the older field.
  Tone5Data& t5 = cp.RadioData.Tone5Data;
  if (t5.UncodeTones2.Text().empty()) t5.UncodeTones2.AssignEnded(t5.UncodeTones_Reserved.Text());

  in.Record(cp.OptionalEx);
  // A record a damaged number would put onto another's slot, or nowhere, is said.
  std::vector<std::string> placed;
  if (!ExpandOptimizedTables(&placed)) throw UnreadableFile{};
  HoldOpenRecords(std::move(placed));
}

// Closes the progress window however the load ends.
struct ProgressGuard {
  ~ProgressGuard() { EndShow_Progress(); }
};

// Reads this model's file into the file image, which starts from a fresh start. A failure
// leaves in `at` the byte offset the reading had reached.
void ReadOwnFile(Bytes bytes, Codeplug& cp, std::size_t& at) {
  // What the file leaves out (the roaming lists, the APRS settings, the extended settings of a
  // full body, ...) takes the fresh-start values of the band its head names, the head being the
  // same in both layouts.
  ResetToFreshStart(cp, HeadBandOf(bytes));
  RawReader in(bytes);
  struct Reached {
    Bytes bytes;
    const RawReader& in;
    std::size_t& at;
    ~Reached() { at = bytes.size() - in.Left(); }
  } reached{bytes, in, at};
  if (bytes.size() == kOldFullFileSize) {
    OldRadioData old{};
    in.Record(old);
    ConvertOldHeader(old);
  } else {
    in.Record(cp.RadioData);
  }
  if (IsKnownFile(cp.RadioData.Model.Raw().Bytes(), cp.RadioData.Version.Raw().Bytes()) != ModelCheck::Known) throw UnreadableFile{};
  if (cp.RadioData.option.File_Optimization == 1) {
    ProgressGuard guard;
    CompactBody(in, cp);
  } else {
    FullBody(in, cp);
  }
}

// Another model's raw file: only the G606HT family reads them.
bool ReadOtherModel(Bytes bytes, const std::string& model, const std::string& version) {
  const ImporterFamily* f = FindImporter("G606HT");
  if (!f || !(f->LoadRawBytes || f->LoadRawFile) || f->CheckModel(model, version) != ModelCheck::Known) {
    GetCurAllData();
    ShowUnreadable(HeadPart(model, version), 0);
    return false;
  }
  // A fresh family of the raw files' size for every load.
  if (f->SizeDigitContacts) f->SizeDigitContacts(f->RawFileDigitContactEntries);
  if (!(f->LoadRawBytes ? f->LoadRawBytes(bytes) : f->LoadRawFile(CurrentFile().CurFileName))) {
    GetCurAllData();
    return false;
  }
  // The family starts the image afresh (nothing of the data open before reaches it) and fills it.
  try {
    f->RawFileToImage();
  } catch (const UnreadableValue& e) {
    GetCurAllData();
    ShowUnreadable(e);
    return false;
  } catch (const std::exception&) {
    GetCurAllData();
    MsgBox(GetLangText(kFileErrorText));
    return false;
  }
  return true;
}

// "<count kept> (the list ends at member <n>, which holds <value>)".
constexpr std::int32_t kListEndsAtMember = 99651;
// A receive group list left out: "<record>: left out, as the radio takes no receive group list
// without a member", with " (the list ends at member 1, which holds <value>)" when its count
// named members.
constexpr std::int32_t kNoMemberList = 99656;
constexpr std::int32_t kNoMemberFromFirst = 99664;
// Any other member list the open takes out of use: "<record>: removed, as no member is left".
constexpr std::int32_t kNoMemberLeft = 99669;
constexpr std::int32_t kGroupListsText = 12015;
// "<count kept> (members given again or below 0 taken out: <their places>)".
constexpr std::int32_t kMembersTakenOut = 99668;

// A table at its capacity in the packed form.
template <class T, std::size_t N>
constexpr std::uintmax_t Whole(const Table<T, N>&) {
  return std::uintmax_t{N} * PackedSize<T>();
}

}  // namespace

std::uintmax_t LargestHeaderlessFile() {
  const Codeplug& cp = File();
  // The spare blobs, which no version of this program fills, are counted empty: their flag
  // and a list of no dimension.
  constexpr std::uintmax_t kEmptyBlob = PackedSize<std::int16_t>() + 2;
  // Every table both bodies read, at its capacity, contacts unpacked (the packed form of a
  // contact is shorter).
  const std::uintmax_t tables = Whole(cp.Channels) + Whole(cp.SelfCode) + Whole(cp.Zones) + Whole(cp.ScanLists) +
                                Whole(cp.CBs) + Whole(cp.Contacts) + Whole(cp.DigitContacts) +
                                Whole(cp.SpareTable1) + Whole(cp.SpareTable2) + Whole(cp.SpareTable3) +
                                Whole(cp.SmsBox1) + Whole(cp.SmsBox2) + Whole(cp.SmsBox3) + Whole(cp.PreSMS) +
                                Whole(cp.FmChannels) + Whole(cp.SpareRecords) + kSpareRecordCount * kEmptyBlob +
                                Whole(cp.EMGCodes) + Whole(cp.AutoRepFreqs) + Whole(cp.Tone2Decodes);
  const std::uintmax_t oldGroups = std::uintmax_t{kGroupListCount} * PackedSize<OldGroupList>();
  const std::uintmax_t full = PackedSize<RadioData>() + tables + oldGroups;
  // The compact body adds its counts and the records after the tables, and may keep the
  // group lists in their newer form.
  const std::uintmax_t compact = PackedSize<RadioData>() + kTableCountSlots * PackedSize<std::int32_t>() + tables +
                                 std::max(oldGroups, Whole(cp.GCallList)) + PackedSize<Opt_ToneTip>() +
                                 PackedSize<GpsExampleText>() + PackedSize<Optional_Ex>();
  return std::max({full, compact, std::uintmax_t{kOldFullFileSize}});
}

std::uintmax_t LargestOpenFile() { return LargestHeaderlessFile(); }

void HoldCutGroupLists(const Codeplug& image) {
  std::vector<TakenValue> cut;
  std::vector<std::string> dropped;
  const auto lists = image.GCallList.Head();
  for (std::size_t p = 0; p < lists.size(); ++p) {
    const GroupCallS_64& g = lists[p];
    if (g.Valid <= 0) continue;
    GroupCallS_64 form = g;
    Compact_MemberList(form);
    if (form.Valid <= 0) {
      // No member is left: the radio takes no such list, so the form leaves it out of use.
      const std::string words =
          RecordWords(g, PlaceText({GetLangText(kGroupListsText), static_cast<std::int64_t>(p) + 1, {}}));
      dropped.push_back(g.G_Count > 0 ? GetLangTextWith(kNoMemberFromFirst, {words, std::to_string(g.G_Call[0])})
                                      : GetLangTextWith(kNoMemberList, {words}));
      continue;
    }
    if (form.G_Count == g.G_Count) continue;
    const auto end = static_cast<std::size_t>(form.G_Count);  // the first place left out
    std::string to = std::to_string(form.G_Count);
    if (end < g.G_Call.size() && g.G_Call[end] < 0)
      to = GetLangTextWith(kListEndsAtMember, {to, std::to_string(end + 1), std::to_string(g.G_Call[end])});
    cut.push_back(TakenValue{RefusedField::Of(g.G_Count), std::to_string(g.G_Count), std::move(to), {}});
  }
  HoldOpenRecords(std::move(dropped));
  HoldOpenChanges(TakenLines(image, cut));
}

namespace {

// The record of `table` whose use flag lies at `at`, with its place from 1; nullptr when the
// field is no record's use flag there.
template <class T, std::size_t N>
const T* RecordOfUseFlag(const Table<T, N>& table, const void* at, std::int64_t& place) {
  const auto head = table.Head();
  if (head.empty()) return nullptr;
  const auto* first = reinterpret_cast<const char*>(head.data());
  const auto* field = static_cast<const char*>(at);
  if (field < first || field >= first + head.size_bytes()) return nullptr;
  const auto p = static_cast<std::size_t>(field - first) / sizeof(T);
  if (at != &head[p].Valid) return nullptr;
  place = static_cast<std::int64_t>(p) + 1;
  return &head[p];
}

// "<record>: removed ..." of a member list the open took out of use, as it now stands (no
// member): the words of its list, its name, "no member" and its place.
template <class T>
std::string ListLeftOutWords(const Codeplug& image, const T& record, std::int64_t place, std::int32_t key) {
  T emptied = record;
  if constexpr (requires { emptied.G_Count; }) emptied.G_Count = 0;
  if constexpr (requires { emptied.CH_Count; }) emptied.CH_Count = 0;
  const std::optional<ValuePlace> where = PlaceOf(image, RefusedField::Of(record.Valid));
  const std::string list = where ? where->List : std::string();
  return GetLangTextWith(key, {RecordWords(emptied, PlaceText({list, place, {}}))});
}

}  // namespace

std::optional<std::string> ListLeftOutLine(const Codeplug& image, const TakenValue& v) {
  if (v.To != "0" || v.From == "0" || !v.Field.At) return std::nullopt;
  std::int64_t place = 0;
  // The radio takes no receive group list without a member; any other list is removed as no
  // member is left.
  if (const auto* g = RecordOfUseFlag(image.GCallList, v.Field.At, place))
    return ListLeftOutWords(image, *g, place, kNoMemberList);
  if (const auto* z = RecordOfUseFlag(image.Zones, v.Field.At, place))
    return ListLeftOutWords(image, *z, place, kNoMemberLeft);
  if (const auto* l = RecordOfUseFlag(image.ScanLists, v.Field.At, place))
    return ListLeftOutWords(image, *l, place, kNoMemberLeft);
  if (const auto* r = RecordOfUseFlag(image.RoamZones, v.Field.At, place))
    return ListLeftOutWords(image, *r, place, kNoMemberLeft);
  return std::nullopt;
}

// The member lists are told apart once, by the line they get.
bool TakesListOutOfUse(const Codeplug& image, const TakenValue& v) { return ListLeftOutLine(image, v).has_value(); }

void TakeMembersBelowZeroOfOpen(Codeplug& image) {
  const std::vector<MembersTakenOut> lists = TakeMembersBelowZero(image);
  std::vector<TakenValue> counts;
  std::vector<std::string> removed;
  for (const MembersTakenOut& t : lists) {
    if (t.LeftUse) {
      const TakenValue left{t.LeftUse, "1", "0", {}};
      if (std::optional<std::string> line = ListLeftOutLine(image, left)) removed.push_back(std::move(*line));
      continue;
    }
    std::string places;
    for (const std::size_t p : t.Places) places += (places.empty() ? "" : ", ") + std::to_string(p);
    counts.push_back(TakenValue{t.Count, std::to_string(t.CountBefore),
                                GetLangTextWith(kMembersTakenOut, {std::to_string(t.CountNow), places}), {}});
  }
  HoldOpenRecords(std::move(removed));
  HoldOpenChanges(TakenLines(image, counts));
}

void RemoveDuplicateMembersOfOpen() {
  const Codeplug& live = Live();
  std::vector<TakenValue> taken;
  const auto look = [&](const auto& table) {
    const auto head = table.Head();
    for (const auto& r : head) {
      if (!InUse(r) || r.CH_Count <= 0) continue;
      auto members = r.CH_Index;
      std::int16_t count = r.CH_Count;
      DedupAndCompact(count, members);
      if (count == r.CH_Count) continue;
      // The members taken out: those the list gave again or below 0, by their places.
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(r.CH_Count), r.CH_Index.size());
      std::string out;
      for (std::size_t p = 0; p < n; ++p) {
        const std::int16_t m = r.CH_Index[p];
        const bool again = m >= 0 && std::find(r.CH_Index.begin(), r.CH_Index.begin() + static_cast<std::ptrdiff_t>(p), m) !=
                                         r.CH_Index.begin() + static_cast<std::ptrdiff_t>(p);
        if (m >= 0 && !again) continue;
        if (!out.empty()) out += ", ";
        out += std::to_string(p + 1);
      }
      taken.push_back(TakenValue{RefusedField::Of(r.CH_Count), std::to_string(r.CH_Count),
                                 GetLangTextWith(kMembersTakenOut, {std::to_string(count), out}), {}});
    }
  };
  look(live.Zones);
  look(live.ScanLists);
  HoldOpenChanges(TakenLines(live, taken));
  RemoveDuplicateMembers();
}

ModelCheck IsKnownFile(std::string_view model, std::string_view version) {
  if (RTrimNull(model) != "TZ741") return ModelCheck::OtherModel;
  const std::string v = RTrimNull(version);
  return v == "V200" || v == "V100" || v == "V110" ? ModelCheck::Known : ModelCheck::OtherVersion;
}

void ConvertOldHeader(const OldRadioData& old) {
  RadioData& r = File().RadioData;
  r.Model = old.Model;
  r.Band = old.Band;
  r.Version = old.Version;
  r.Tone5Data = old.Tone5Data;
  r.DTMFData = old.DTMFData;
  r.Tone2Data = old.Tone2Data;
  r.option = old.option;
  r.alert_Information = old.alert_Information;
  r.OneKeyData.QiuckCall = old.OneKeyData.QiuckCall;
  r.OneKeyData.StatusInformation = old.OneKeyData.StatusInformation;
  std::copy(old.OneKeyData.OneKeys.begin(), old.OneKeyData.OneKeys.end(), r.OneKeyData.OneKeys.begin());
}

bool LoadFileAnyVersion(LoadNotice notice) {
  FileLoadScope scope;
  OpenNoticeScope notices;
  FileBytes file;
  if (!ReadWholeFile(CurrentFile().CurFileName, file)) {
    GetCurAllData();
    MsgBox(GetLangText(kFileErrorText));
    return false;
  }
  return LoadFileAnyVersion(file.Bytes(), notice);
}

bool LoadFileAnyVersion(Bytes bytes, LoadNotice notice) {
  FileLoadScope scope;
  OpenNoticeScope notices;
  const auto fail = [] {
    GetCurAllData();
    MsgBox(GetLangText(kFileErrorText));
    return false;
  };
  if (bytes.size() < kHeaderSize) {
    GetCurAllData();
    ShowUnreadable(FilePart::FileEnd, static_cast<std::int64_t>(bytes.size()));
    return false;
  }
  const std::string model(bytes.begin(), bytes.begin() + 8);
  const std::string version(bytes.begin() + 10, bytes.begin() + kHeaderSize);
  if (IsKnownFile(model, version) != ModelCheck::Known) {
    if (!ReadOtherModel(bytes, model, version)) return false;
    // Whatever opens can be saved: a value this model's file cannot hold refuses the file.
    if (!ImageFitsFile()) {
      GetCurAllData();
      return false;
    }
  } else {
    std::size_t at = 0;
    const auto unreadable = [&] {
      GetCurAllData();
      ShowUnreadable(FilePart::Data, static_cast<std::int64_t>(at));
      return false;
    };
    try {
      ReadOwnFile(bytes, File(), at);
    } catch (const UnreadableFile&) {
      return unreadable();
    } catch (const std::bad_alloc&) {
      return fail();
    } catch (const std::exception&) {
      return unreadable();
    }
    // The data open as this model's file keeps them, so a save and a reopen give them back
    // as they are (a group list that form ends early is said); a value the file or the radio
    // cannot take refuses the file.
    HoldCutGroupLists(File());
    if (!ImageFitsFile()) {
      GetCurAllData();
      return false;
    }
  }
  // The head's band code follows the model's 8 bytes.
  if (!OpenedImageToData(8)) {
    GetCurAllData();
    return false;
  }
  RemoveDuplicateMembersOfOpen();
  ShowListByData();
  // The data are this model's now, but no file of this model holds them yet: a plain Save
  // asks for a name instead of overwriting the older file.
  CurrentFile().IsUntitled = true;
  OpenNoticeScope::ShowHeld();
  if (notice == LoadNotice::Show) MsgBox(kLoadOk);
  return true;
}

}  // namespace tz
