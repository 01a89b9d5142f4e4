#include "core/file_image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/field_layout.h"
#include "core/fields.h"
#include "core/general_settings.h"
#include "core/lookups.h"
#include "core/model_identity.h"
#include "core/record_in_use.h"
#include "core/run_settings.h"
#include "core/view_hooks.h"
#include "platform/pages.h"
#include "platform/prompt.h"
#include "platform/text_scans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tz {

namespace {

using namespace std::string_view_literals;

// Tables 2 to 33 of the copy list, in its order; `afterAprs` runs right after the APRS
// record has been copied.
template <class F>
void CopyTables(Codeplug& to, const Codeplug& from, F&& afterAprs) {
  to.Channels = from.Channels;
  to.SelfCode = from.SelfCode;
  to.Zones = from.Zones;
  to.ScanLists = from.ScanLists;
  to.CBs = from.CBs;
  to.Contacts = from.Contacts;
  to.DigitContacts = from.DigitContacts;
  to.SpareTable1 = from.SpareTable1;
  to.SpareTable2 = from.SpareTable2;
  to.SpareTable3 = from.SpareTable3;
  to.SmsBox1 = from.SmsBox1;
  to.SmsBox2 = from.SmsBox2;
  to.SmsBox3 = from.SmsBox3;
  to.PreSMS = from.PreSMS;
  to.FmChannels = from.FmChannels;
  to.AmChannels = from.AmChannels;
  to.SpareRecords = from.SpareRecords;
  to.SpareBlobs = from.SpareBlobs;
  to.GCallList = from.GCallList;
  to.EMGCodes = from.EMGCodes;
  to.AutoRepFreqs = from.AutoRepFreqs;
  to.Tone2Decodes = from.Tone2Decodes;
  to.ToneTip = from.ToneTip;
  to.GpsExampleText = from.GpsExampleText;
  to.Aprs = from.Aprs;
  afterAprs(to.Aprs);
  to.RoamChannels = from.RoamChannels;
  to.RoamZones = from.RoamZones;
  to.OptionalEx = from.OptionalEx;
  to.TalkAlias = from.TalkAlias;
  to.EMGCode32 = from.EMGCode32;
  to.ZoneBars = from.ZoneBars;
  to.Arc4Keys = from.Arc4Keys;
}

// ---- Change detection -------------------------------------------------------------------
//
// Each record type is compared through its field list, less an explicit list of fields
// that do not count: reserved bytes, fields the codeplug file neither carries nor the
// change rules name, and the working copy's own helper fields. Every excluded name must be
// a field of the record (checked when compiling).

// Fields of nested records that never count, wherever the record appears.
template <class T>
struct NestedExcluded {
  static constexpr std::array<std::string_view, 0> list{};
};
template <>
struct NestedExcluded<OneKeyEntry> {  // the one-touch editor's own working values
  static constexpr std::array list = {"Call_ID_Index"sv, "Content_Index"sv};
};
template <>
struct NestedExcluded<Tone5Infomation2> {
  static constexpr std::array list = {"Reserved"sv};
};
template <>
struct NestedExcluded<tone2inf> {
  static constexpr std::array list = {"Reserved"sv};
};

template <class T>
bool Same(const T& a, const T& b);

template <class R, const auto& Excluded>
bool SameFields(const R& a, const R& b) {
  static constexpr auto mask = FieldMask<R>(Excluded);
  constexpr const auto& list = RecordFields<R>::list;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((!mask[I] || Same(a.*(FieldAt<I>(list).member), b.*(FieldAt<I>(list).member))) && ...);
  }(std::make_index_sequence<mask.size()>{});
}

template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    // Numeric equality; a NaN that a raw file brought in equals itself, or a load could
    // never count as unchanged.
    return a == b || (a != a && b != b);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return a == b;
  } else if constexpr (IsFixedText<T>::value) {
    // Equal bytes are the common case; only texts whose bytes differ are trimmed.
    if (std::memcmp(a.bytes.data(), b.bytes.data(), T::kSize) == 0) return true;
    const std::size_t n = TextSize(a);
    return n == TextSize(b) && std::memcmp(a.bytes.data(), b.bytes.data(), n) == 0;
  } else if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  } else {
    return SameFields<T, NestedExcluded<T>::list>(a, b);
  }
}

// A member list over its first `count` entries; a count outside the list stays within it.
template <class T, std::size_t N>
bool SameMembers(const std::array<T, N>& a, const std::array<T, N>& b, int count) {
  const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N)));
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

// Identical bytes mean identical fields: most entries after a copy are decided by one
// memcmp.
template <class T>
bool SameBytes(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T>)
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  else
    return false;
}

// ---- Whole-entry byte compare ----------------------------------------------------------
//
// For the change test an entry's bytes are of three kinds: bytes of compared integers (a
// difference there is a change), bytes of compared texts and floating-point values (a
// difference there is decided by that field's own compare, since trailing blanks against
// NULs, bytes after a NUL, -0 against 0 or two NaNs are equal values in other bytes), and
// bytes that never count (excluded fields, reserved bytes, padding). Two entries are
// compared whole, one bit per differing byte; only the texts and floating-point values
// that hold a differing byte are then compared as values.

struct ValueField {  // a text or floating-point field compared by value
  enum class Kind : std::uint8_t { Text, ShortText, Float, Double };
  std::uint32_t offset;
  std::uint32_t size;
  Kind kind;
};

template <class R>
struct EntryBytes {
  static constexpr std::size_t kWords = (sizeof(R) + 63) / 64;
  using Bits = std::array<std::uint64_t, kWords>;  // one bit per byte of the entry
  Bits counted{};                                  // bytes of every compared field
  Bits exact{};                                    // bytes of compared integers
  std::array<std::uint32_t, sizeof(R)> valueAt{};  // the value field a byte belongs to
  std::vector<ValueField> byValue;
};

// The kind of each byte of one record, found from the offsets of its fields (FieldOffsets).
struct ByteKinds {
  enum Kind : std::uint8_t { Ignored, Exact, ByValue };
  std::size_t recordSize;
  std::vector<std::uint8_t> kind;
  std::vector<std::uint32_t> valueAt;
  std::vector<ValueField> byValue;

  void Set(std::size_t at, std::size_t size, Kind k) {
    std::fill_n(kind.begin() + static_cast<std::ptrdiff_t>(at), size, k);
  }
  void AddByValue(std::size_t at, std::size_t size, ValueField::Kind k) {
    Set(at, size, ByValue);
    // A short text is looked at as one block of 16 bytes, where the entry has them.
    if (k == ValueField::Kind::Text && size <= 16 && at + 16 <= recordSize) k = ValueField::Kind::ShortText;
    std::fill_n(valueAt.begin() + static_cast<std::ptrdiff_t>(at), size, static_cast<std::uint32_t>(byValue.size()));
    byValue.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size), k});
  }
};

template <class T>
void MarkField(ByteKinds& k, std::size_t at);

// The compared fields of a record of type R that lies at `at`.
template <class R, const auto& Excluded>
void MarkFields(ByteKinds& k, std::size_t at) {
  static constexpr auto mask = FieldMask<R>(Excluded);
  static constexpr auto offsets = FieldOffsets<R>();
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((mask[I] ? MarkField<FieldType<R, I>>(k, at + offsets[I]) : void()), ...);
  }(std::make_index_sequence<mask.size()>{});
}

// The same cases as Same, for a field of type T at `at`.
template <class T>
void MarkField(ByteKinds& k, std::size_t at) {
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    k.AddByValue(at, sizeof(T), sizeof(T) == 4 ? ValueField::Kind::Float : ValueField::Kind::Double);
  } else if constexpr (std::is_arithmetic_v<T>) {
    k.Set(at, sizeof(T), ByteKinds::Exact);
  } else if constexpr (IsFixedText<T>::value) {
    k.AddByValue(at, T::kSize, ValueField::Kind::Text);
  } else if constexpr (IsStdArray<T>::value) {
    using E = typename T::value_type;
    for (std::size_t e = 0; e < std::tuple_size_v<T>; ++e) MarkField<E>(k, at + e * sizeof(E));
  } else {
    MarkFields<T, NestedExcluded<T>::list>(k, at);
  }
}

template <class R, const auto& Excluded>
EntryBytes<R> MakeEntryBytes() {
  ByteKinds k{sizeof(R), std::vector<std::uint8_t>(sizeof(R), ByteKinds::Ignored), std::vector<std::uint32_t>(sizeof(R), 0), {}};
  MarkFields<R, Excluded>(k, 0);
  EntryBytes<R> e;
  for (std::size_t i = 0; i < sizeof(R); ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (k.kind[i] != ByteKinds::Ignored) e.counted[i / 64] |= bit;
    if (k.kind[i] == ByteKinds::Exact) e.exact[i / 64] |= bit;
    e.valueAt[i] = k.valueAt[i];
  }
  e.byValue = std::move(k.byValue);
  return e;
}

// One bit per byte of two entries, set where they differ: bits 64 w .. 64 w + 63 of word W.
// Written out in full for each entry type, and each word gathered in a register (a word
// put together in memory piece by piece and read back whole stalls the read).
// `Sixteen`: SixteenByteScans(), asked once per table.
template <class R, std::size_t W, bool Sixteen>
std::uint64_t DifferingBytes(const unsigned char* pa, const unsigned char* pb) {
  constexpr std::size_t kBegin = 64 * W;
  constexpr std::size_t kEnd = std::min(sizeof(R), kBegin + 64);
  std::uint64_t bits = 0;
  std::size_t i = kBegin;
#if defined(__SSE2__)
  if constexpr (Sixteen) {
    constexpr std::size_t kChunks = (kEnd - kBegin) / 16;
    [&]<std::size_t... C>(std::index_sequence<C...>) {
      [[maybe_unused]] const auto chunk = [&](std::size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + at));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + at));
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) ^ 0xFFFFu);
      };
      ((bits |= chunk(kBegin + 16 * C) << (16 * C)), ...);
    }(std::make_index_sequence<kChunks>{});
    i += 16 * kChunks;
  }
#endif
  for (; i < kEnd; ++i)
    if (pa[i] != pb[i]) bits |= std::uint64_t{1} << (i % 64);
  return bits;
}

// The first bit set in `bits` at `from` or after; `end` when there is none.
template <std::size_t W>
std::size_t NextBit(const std::array<std::uint64_t, W>& bits, std::size_t from, std::size_t end) {
  for (std::size_t w = from / 64; w < W; ++w) {
    std::uint64_t m = bits[w];
    if (w == from / 64) m &= ~std::uint64_t{0} << (from % 64);
    if (m != 0) return 64 * w + static_cast<std::size_t>(std::countr_zero(m));
  }
  return end;
}

// TextSize of a text of at most 16 bytes at `p`, with 16 bytes readable there: without a
// branch on where its NUL or its last blank lies, which differ from text to text.
template <bool Sixteen>
inline std::size_t ShortTextSize(const char* p, std::size_t n) {
#if defined(__SSE2__)
  if constexpr (Sixteen) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto field = static_cast<std::uint32_t>((1u << n) - 1);
    const auto nuls = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    const auto blanks = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
    const auto firstNul = static_cast<std::size_t>(std::countr_zero(nuls | (1u << n)));
    const auto trimmed = static_cast<std::size_t>(std::bit_width(~blanks & field));
    return firstNul < n ? firstNul : trimmed;
  }
#endif
  return TextSize(p, n);
}

template <class F>
bool SameFloat(const char* a, const char* b) {
  F x;
  F y;
  std::memcpy(&x, a, sizeof(F));
  std::memcpy(&y, b, sizeof(F));
  return Same(x, y);
}

enum class EntryMatch { SameBytes, SameFields, Differ };

// Two entries whose differing counted bytes all lie in texts and floating-point values, field
// by field over those bytes; each field is entered at its first differing byte.
template <bool Sixteen, class R>
EntryMatch MatchValues(const EntryBytes<R>& plan, const R& a, const R& b, const typename EntryBytes<R>::Bits& counted) {
  const auto* pa = reinterpret_cast<const char*>(&a);
  const auto* pb = reinterpret_cast<const char*>(&b);
  for (std::size_t at = NextBit(counted, 0, sizeof(R)); at < sizeof(R);) {
    const ValueField& f = plan.byValue[plan.valueAt[at]];
    const char* x = pa + f.offset;
    const char* y = pb + f.offset;
    switch (f.kind) {
      case ValueField::Kind::ShortText:
      case ValueField::Kind::Text: {
        // Equal texts: the same length, and their first differing byte at or past it.
        const bool isShort = f.kind == ValueField::Kind::ShortText;
        const std::size_t n = isShort ? ShortTextSize<Sixteen>(x, f.size) : TextSize(x, f.size);
        const std::size_t m = isShort ? ShortTextSize<Sixteen>(y, f.size) : TextSize(y, f.size);
        if (n != m || at - f.offset < n) return EntryMatch::Differ;
        break;
      }
      case ValueField::Kind::Float:
        if (!SameFloat<float>(x, y)) return EntryMatch::Differ;
        break;
      case ValueField::Kind::Double:
        if (!SameFloat<double>(x, y)) return EntryMatch::Differ;
        break;
    }
    at = NextBit(counted, f.offset + f.size, sizeof(R));
  }
  return EntryMatch::SameFields;
}

// The fields of two entries through their bytes: equal bytes are equal fields, a differing
// integer is a change, and a text or floating-point value whose bytes differ decides by its
// own compare.
template <bool Sixteen, class R>
EntryMatch MatchEntry(const EntryBytes<R>& plan, const R& a, const R& b) {
  using Bits = typename EntryBytes<R>::Bits;
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  Bits counted;
  std::uint64_t any = 0;
  std::uint64_t anyCounted = 0;
  std::uint64_t exact = 0;
  [&]<std::size_t... W>(std::index_sequence<W...>) {
    (
        [&] {
          const std::uint64_t bits = DifferingBytes<R, W, Sixteen>(pa, pb);
          any |= bits;
          counted[W] = bits & plan.counted[W];
          anyCounted |= counted[W];
          exact |= bits & plan.exact[W];
        }(),
        ...);
  }(std::make_index_sequence<EntryBytes<R>::kWords>{});
  if (any == 0) return EntryMatch::SameBytes;
  if (anyCounted == 0) return EntryMatch::SameFields;
  if (exact != 0) return EntryMatch::Differ;
  return MatchValues<Sixteen>(plan, a, b, counted);
}

struct NoGate {};
struct NoMembers {
  template <class T>
  bool operator()(const T&, const T&) const { return true; }
};

// Gate: `Valid` is compared first; the other fields only count while `passes` holds for
// the working entry. Without a gate every entry is compared whole.
template <const auto& Excluded, class TableT, class Gate = NoGate, class Members = NoMembers>
bool SameEntries(const TableT& live, const TableT& file, Gate passes = {}, Members members = {}) {
  using T = typename TableT::value_type;
  if (live.EqualByCopy(file)) return true;  // one was copied from the other, neither changed since
  static const auto plan = [] {
    if constexpr (std::is_trivially_copyable_v<T>) return MakeEntryBytes<T, Excluded>();
    else return 0;
  }();
  // Past both tables' made slots every entry is a fresh-start entry on both sides. Between the
  // two, the side that has not made its slot is compared as its fresh-start entry, made here
  // aside: a comparison makes no slot (a table of 10,000 contacts, one side just reset by an
  // open, would make every slot's page again to be compared).
  const std::span<const T> liveMade = live.Head();
  const std::span<const T> fileMade = file.Head();
  const std::size_t reached = std::max(liveMade.size(), fileMade.size());
  [[maybe_unused]] const bool sixteen = SixteenByteScans();
  std::optional<T> fresh;
  for (std::size_t i = 0; i < reached; ++i) {
    const bool liveHas = i < liveMade.size();
    const bool fileHas = i < fileMade.size();
    if (!liveHas || !fileHas) fresh.emplace(FreshRecord<T>::At(i));
    const T& a = liveHas ? liveMade[i] : *fresh;
    const T& b = fileHas ? fileMade[i] : *fresh;
    if constexpr (!std::is_same_v<Gate, NoGate>) {
      if (a.Valid != b.Valid) return false;
      if (!passes(a)) continue;
    }
    if constexpr (std::is_trivially_copyable_v<T>) {
      const EntryMatch m = sixteen ? MatchEntry<true>(plan, a, b) : MatchEntry<false>(plan, a, b);
      if (m == EntryMatch::SameBytes) continue;
      if (m == EntryMatch::Differ || !members(a, b)) return false;
    } else {
      if (!SameFields<T, Excluded>(a, b) || !members(a, b)) return false;
    }
  }
  return true;
}

constexpr auto UsedEntry = [](const auto& r) { return InUse(r); };
constexpr auto ExactlyInUse = [](const auto& r) { return r.Valid == 1; };

constexpr std::array<std::string_view, 0> kNone{};
constexpr std::array kReserved = {"Reserved"sv};

constexpr std::array kChannelExcluded = {"Reserved_EMG_Code"sv, "Call_ID_Index"sv, "GroupID_Index"sv,
                                         "set_tdma_item_en"sv, "Reserved"sv};
constexpr std::array kSelfCodeExcluded = {"Reserved_Name"sv};
constexpr std::array kZoneExcluded = {"CH_Index"sv, "Reserved"sv, "Reserved2"sv, "Reserved3"sv};
constexpr std::array kScanListExcluded = {"Reserved_Name"sv, "Zone_Index"sv, "CH_Index"sv, "Reserved"sv};
constexpr std::array kAddressExcluded = {"Reserved_Name"sv, "Reserved"sv};
constexpr std::array kContactExcluded = {"Reserved_Name"sv,    "Reserved_City"sv,    "Reserved_CallSign"sv,
                                         "Reserved_Prov"sv,    "Reserved_Country"sv, "Reserved_Remarks"sv,
                                         "MyFriend"sv};
constexpr std::array kDigitContactExcluded = {"Reserved_Name"sv, "Reserved_City"sv,    "Reserved_CallSign"sv,
                                              "Reserved_Prov"sv, "Reserved_Country"sv, "Reserved_Remarks"sv};
// The alarm's call target: the file keeps its call type and ID, the rules its name, city
// and ring.
constexpr std::array kAlarmContactExcluded = {
    "ID"sv,       "Valid"sv,         "Reserved_Name"sv, "Reserved_City"sv, "CallSign"sv,
    "Reserved_CallSign"sv, "Prov"sv, "Reserved_Prov"sv, "Country"sv,       "Reserved_Country"sv,
    "Remarks"sv,  "Reserved_Remarks"sv, "MyFriend"sv};
constexpr std::array kSpare44Excluded = {"Bytes1"sv, "Bytes2"sv};
constexpr std::array kSpare52Excluded = {"Bytes1"sv, "Bytes2"sv};
constexpr std::array kSmsExcluded = {"Type"sv,     "Readed"sv,   "NextIndex"sv, "NoteAdd"sv,  "Seq"sv,
                                     "SectorNum"sv, "Duration"sv, "Size"sv,     "Reserved"sv, "Reserved2"sv};
constexpr std::array kSmsWithReadExcluded = {"Type"sv,     "NextIndex"sv, "NoteAdd"sv,  "Seq"sv,      "SectorNum"sv,
                                             "Duration"sv, "Size"sv,      "Reserved"sv, "Reserved2"sv};
constexpr std::array kTone2Excluded = {"DecodeType"sv, "Reserved"sv};
constexpr std::array kTone5Excluded = {"UncodeTones_Reserved"sv, "Reserved"sv, "Tone5InfoStart"sv, "Tone5InfoEnd"sv,
                                       "Tone5Info"sv};
constexpr std::array kTone5EdgeExcluded = {"ID"sv, "Valid"sv, "Reserved"sv};  // start and end codes
constexpr std::array kTone5CodeExcluded = {"ID"sv, "Reserved"sv};
constexpr std::array kOptionExcluded = {"Reserved"sv, "Scan_Pri_Current"sv, "Contact_Compression"sv,
                                        "RX_Contact_Compression"sv, "File_Optimization"sv};
constexpr std::array kAlertExcluded = {"AlarmContact"sv};
constexpr std::array kGroupListExcluded = {"G_Call"sv};
constexpr std::array kRoamZoneExcluded = {"ID"sv, "RomaCH_Index"sv, "Reserved"sv};
constexpr std::array kZoneBarExcluded = {"ZoneBarName"sv};

// The spare records, with the used bytes of the blob beside each.
bool SameSpareRecords(const Codeplug& l, const Codeplug& f) {
  if (l.SpareRecords.EqualByCopy(f.SpareRecords) && l.SpareBlobs.EqualByCopy(f.SpareBlobs)) return true;
  // Past every table's made slots both sides hold fresh-start records, which are not in use.
  const std::size_t reached = std::max({l.SpareRecords.FreshFrom(), f.SpareRecords.FreshFrom(),
                                        l.SpareBlobs.FreshFrom(), f.SpareBlobs.FreshFrom()});
  for (std::size_t i = 0; i < reached; ++i) {
    const SpareRecord52& a = l.SpareRecords[i];
    const SpareRecord52& b = f.SpareRecords[i];
    if (a.Valid != b.Valid) return false;
    if (!InUse(a)) continue;
    if (!SameBytes(a, b) && !SameFields<SpareRecord52, kSpare52Excluded>(a, b)) return false;
    const SpareBlob& x = l.SpareBlobs[i];
    const SpareBlob& y = f.SpareBlobs[i];
    if (x.Valid != y.Valid) return false;
    if (x.Valid < 1) continue;
    const auto n = static_cast<std::size_t>(std::max(a.BlobLength, 0));
    const std::size_t nx = std::min(n, x.Bytes.size());
    const std::size_t ny = std::min(n, y.Bytes.size());
    if (nx != ny || !std::equal(x.Bytes.begin(), x.Bytes.begin() + static_cast<std::ptrdiff_t>(nx), y.Bytes.begin()))
      return false;
  }
  return true;
}

// The file loads running now (FileLoadScope) and whether the data counted as changed when
// the outermost one began.
struct LoadState {
  int depth = 0;
  bool changedBefore = false;
};
LoadState& Loads() {
  static LoadState state;
  return state;
}

}  // namespace

void CopyDataToImage() {
  RadioData& head = Live().RadioData;
  head.Model.Assign("TZ741");
  head.Version.Assign("V200");
  head.Band = Model().CurBandCode;
  File().RadioData = head;
  CopyTables(File(), Live(), [](const APRS_Information&) {});
  // A load that puts the image back has saved nothing of the working tables.
  const LoadState& load = Loads();
  CurrentFile().SaveFailed = load.depth > 0 && load.changedBefore;
}

bool GetCurAllData() {
  try {
    CopyDataToImage();
    return true;
  } catch (const std::exception&) {
    MsgBox(kCopyToImageError);
    return false;
  }
}

FileLoadScope::FileLoadScope() {
  LoadState& s = Loads();
  if (s.depth++ == 0) s.changedBefore = IsDataChanged();
}

FileLoadScope::~FileLoadScope() {
  if (--Loads().depth > 0) return;
  // A load reset the tables keeping their pages and filled what its file holds; a smaller
  // file than the last leaves pages that no table reads, and memory kept for the next load
  // holds what this one needed.
  GiveBackUnmadePages(File());
  GiveBackUnmadePages(Live());
  GiveBackUnneededMemory();
}

void KeepOpenedAsBaseline() {
  Codeplug& file = File();
  const Codeplug& live = Live();
  file.Zones = live.Zones;
  file.ScanLists = live.ScanLists;
  file.RadioData.option = live.RadioData.option;
}

bool IsKnownBandCode(int code) { return code >= 0 && code <= kMaxBandCode; }

bool FileImageToData() {
  const Codeplug& file = File();
  if (!IsKnownBandCode(file.RadioData.Band)) return false;
  Codeplug& live = Live();
  live.RadioData = file.RadioData;
  ModelIdentity& m = Model();
  m.CurModelName = ToUtf8(live.RadioData.Model.View());
  m.CurBandCode = live.RadioData.Band;
  m.CurBandText = GetBandText(m.CurBandCode);
  ParseModelBands();
  // A new channel's default follows the band of the data now open (without Default.ini, the
  // middle of its first band), never the band of the data open before.
  LoadDefaultChannel();
  CopyTables(live, file, [](const APRS_Information& aprs) { Settings().AltitudeUnit = aprs.HighUnit(); });
  FollowFmBandRange();
  CurrentFile().SaveFailed = false;
  return true;
}

bool NewFile() {
  const bool ok = InitAllData();
  ShowListByData();
  // Nothing of the codeplug before is worth keeping: a new one costs what a fresh start costs.
  GiveBackUnmadePages(Live());
  GiveBackUnmadePages(File());
  GiveBackKeptMemory();
  return ok;
}

bool IsDataChanged() {
  if (CurrentFile().SaveFailed) return true;
  const bool settings = IsSameSettingsData();
  const bool lists = IsSameListData();
  if (!settings || !lists) return true;
  return !IsSameExtendedData();
}

bool IsSameSettingsData() {
  const Codeplug& l = Live();
  const Codeplug& f = File();
  const RadioData& lr = l.RadioData;
  const RadioData& fr = f.RadioData;
  if (!SameEntries<kSmsWithReadExcluded>(l.SmsBox1, f.SmsBox1, UsedEntry) ||
      !SameEntries<kSmsWithReadExcluded>(l.SmsBox2, f.SmsBox2, UsedEntry) ||
      !SameEntries<kSmsExcluded>(l.SmsBox3, f.SmsBox3, UsedEntry) ||
      !SameEntries<kSmsExcluded>(l.PreSMS, f.PreSMS, UsedEntry) ||
      !SameEntries<kReserved>(l.FmChannels, f.FmChannels, UsedEntry) ||
      !SameEntries<kReserved>(l.AmChannels, f.AmChannels, UsedEntry) || !SameSpareRecords(l, f))
    return false;
  if (!SameFields<DTMFData, kReserved>(lr.DTMFData, fr.DTMFData) ||
      !SameFields<Tone2Data, kTone2Excluded>(lr.Tone2Data, fr.Tone2Data))
    return false;
  const Tone5Data& lt = lr.Tone5Data;
  const Tone5Data& ft = fr.Tone5Data;
  if (!SameFields<Tone5Data, kTone5Excluded>(lt, ft) ||
      !SameFields<Tone5Info, kTone5EdgeExcluded>(lt.Tone5InfoStart, ft.Tone5InfoStart) ||
      !SameFields<Tone5Info, kTone5EdgeExcluded>(lt.Tone5InfoEnd, ft.Tone5InfoEnd))
    return false;
  for (std::size_t j = 0; j < lt.Tone5Info.size(); ++j)
    if (!SameFields<Tone5Info, kTone5CodeExcluded>(lt.Tone5Info[j], ft.Tone5Info[j])) return false;
  if (!SameFields<option, kOptionExcluded>(lr.option, fr.option) ||
      !SameFields<alert_Information, kAlertExcluded>(lr.alert_Information, fr.alert_Information) ||
      !SameFields<Contacts, kAlarmContactExcluded>(lr.alert_Information.AlarmContact,
                                                   fr.alert_Information.AlarmContact) ||
      !Same(lr.OneKeyData, fr.OneKeyData))
    return false;
  return SameEntries<kGroupListExcluded>(l.GCallList, f.GCallList, NoGate{},
                                         [](const GroupCallS_64& a, const GroupCallS_64& b) {
                                           return SameMembers(a.G_Call, b.G_Call, a.G_Count);
                                         });
}

bool IsSameListData() {
  const Codeplug& l = Live();
  const Codeplug& f = File();
  return SameEntries<kChannelExcluded>(l.Channels, f.Channels, UsedEntry) &&
         SameEntries<kNone>(l.EMGCodes, f.EMGCodes) &&
         SameEntries<kSelfCodeExcluded>(l.SelfCode, f.SelfCode, UsedEntry) &&
         SameEntries<kZoneExcluded>(l.Zones, f.Zones, UsedEntry,
                                    [](const zones& a, const zones& b) {
                                      return SameMembers(a.CH_Index, b.CH_Index, a.CH_Count);
                                    }) &&
         SameEntries<kScanListExcluded>(l.ScanLists, f.ScanLists, UsedEntry,
                                        [](const ScanList& a, const ScanList& b) {
                                          return SameMembers(a.CH_Index, b.CH_Index, a.CH_Count) &&
                                                 SameMembers(a.Zone_Index, b.Zone_Index, a.CH_Count);
                                        }) &&
         SameEntries<kAddressExcluded>(l.CBs, f.CBs, UsedEntry) &&
         SameEntries<kContactExcluded>(l.Contacts, f.Contacts, UsedEntry) &&
         SameEntries<kDigitContactExcluded>(l.DigitContacts, f.DigitContacts, UsedEntry) &&
         SameEntries<kSpare44Excluded>(l.SpareTable1, f.SpareTable1, UsedEntry) &&
         SameEntries<kSpare44Excluded>(l.SpareTable2, f.SpareTable2, UsedEntry) &&
         SameEntries<kSpare44Excluded>(l.SpareTable3, f.SpareTable3, UsedEntry);
}

bool IsSameExtendedData() {
  const Codeplug& l = Live();
  const Codeplug& f = File();
  if (!l.AutoRepFreqs.EqualByCopy(f.AutoRepFreqs))
    for (std::size_t i = 0; i < l.AutoRepFreqs.size(); ++i)
      if (!Same(l.AutoRepFreqs[i], f.AutoRepFreqs[i])) return false;
  return SameFields<Optional_Ex, kReserved>(l.OptionalEx, f.OptionalEx) &&
         SameFields<Talk_Alias, kReserved>(l.TalkAlias, f.TalkAlias) &&
         SameEntries<kReserved>(l.Tone2Decodes, f.Tone2Decodes) && Same(l.ToneTip, f.ToneTip) &&
         Same(l.GpsExampleText, f.GpsExampleText) && SameFields<APRS_Information, kReserved>(l.Aprs, f.Aprs) &&
         SameEntries<kNone>(l.RoamChannels, f.RoamChannels, ExactlyInUse) &&
         SameEntries<kRoamZoneExcluded>(l.RoamZones, f.RoamZones, ExactlyInUse,
                                        [](const Cur_RomaZones& a, const Cur_RomaZones& b) {
                                          return SameMembers(a.RomaCH_Index, b.RomaCH_Index, a.RomaCH_Count);
                                        }) &&
         SameEntries<kReserved>(l.EMGCode32, f.EMGCode32) && SameEntries<kReserved>(l.Arc4Keys, f.Arc4Keys) &&
         SameEntries<kZoneBarExcluded>(l.ZoneBars, f.ZoneBars);
}

}  // namespace tz
