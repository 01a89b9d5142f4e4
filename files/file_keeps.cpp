#include "files/file_keeps.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/contact_packing.h"
#include "core/fields.h"
#include "core/friends.h"
#include "core/lang.h"
#include "core/record_in_use.h"
#include "files/field_stream_frame.h"
#include "files/kept_contacts.h"
#include "platform/numbers.h"
#include "platform/pages.h"

namespace tz {
namespace {

using namespace std::string_view_literals;

// ---- What is no one's value ------------------------------------------------------------------
//
// Each record type may say, by its own rules, which of its fields hold a value of the user's
// and how many places of a member list count. The default: every field but the reserved bytes.

bool IsReserved(std::string_view name) { return name.starts_with("Reserved"); }

// The places of the array field `name` that hold members: all `n` of an array that is no
// member list.
struct EveryPlace {
  template <class R>
  static std::size_t Places(const R&, std::string_view, std::size_t n) {
    return n;
  }
};

// The fields that hold a value of the user's: every one but the reserved bytes.
struct EveryField {
  template <class R>
  static bool Counts(const R&, std::string_view name) {
    return !IsReserved(name);
  }
};

template <class R>
struct DataRules : EveryField, EveryPlace {};

// The members of a list up to its count; a count past the places stays within them.
std::size_t UpTo(std::int32_t count, std::size_t n) {
  return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(n)));
}

template <>
struct DataRules<ChannelData> : EveryPlace {
  // The contact bindings are the radio read's own helpers: the write works them out again.
  static bool Counts(const ChannelData&, std::string_view name) {
    return !IsReserved(name) && name != "Call_ID_Index"sv && name != "GroupID_Index"sv;
  }
};
template <>
struct DataRules<OneKeyEntry> : EveryPlace {
  // The one-touch editor's own working values.
  static bool Counts(const OneKeyEntry&, std::string_view name) {
    return name != "Call_ID_Index"sv && name != "Content_Index"sv;
  }
};
template <>
struct DataRules<option> : EveryPlace {
  // The layout flags of the other model's raw record files: how that file lays its records
  // out, which its writer sets for itself.
  static bool Counts(const option&, std::string_view name) {
    return !IsReserved(name) && name != "Scan_Pri_Current"sv && name != "GroupCallS_Ext"sv && name != "Contact_Compression"sv &&
           name != "RX_Contact_Compression"sv && name != "File_Optimization"sv;
  }
};
template <>
struct DataRules<QuickCallEntry> : EveryPlace {
  // A quick call of no kind calls no number.
  static bool Counts(const QuickCallEntry& q, std::string_view name) { return name != "Call_ID"sv || q.Kind != 0; }
};
template <>
struct DataRules<DTMFCodeEntry> : EveryPlace {
  // A DTMF code of no symbols has no code text.
  static bool Counts(const DTMFCodeEntry& c, std::string_view name) { return name != "Code"sv || c.Length > 0; }
};
template <>
struct DataRules<zones> : EveryField {
  static std::size_t Places(const zones& z, std::string_view name, std::size_t n) {
    return name == "CH_Index"sv ? UpTo(z.CH_Count, n) : n;
  }
};
template <>
struct DataRules<ScanList> : EveryField {
  static std::size_t Places(const ScanList& l, std::string_view name, std::size_t n) {
    return name == "CH_Index"sv || name == "Zone_Index"sv ? UpTo(l.CH_Count, n) : n;
  }
};
template <>
struct DataRules<GroupCallS_64> : EveryField {
  static std::size_t Places(const GroupCallS_64& g, std::string_view name, std::size_t n) {
    return name == "G_Call"sv ? UpTo(g.G_Count, n) : n;
  }
};
template <>
struct DataRules<Cur_RomaZones> : EveryField {
  static std::size_t Places(const Cur_RomaZones& z, std::string_view name, std::size_t n) {
    return name == "RomaCH_Index"sv ? UpTo(z.RomaCH_Count, n) : n;
  }
};
template <>
struct DataRules<Tone5Data> : EveryPlace {
  // The start and end codes are compared by their own rule (EdgeCode).
  static bool Counts(const Tone5Data&, std::string_view name) {
    return !IsReserved(name) && name != "Tone5InfoStart"sv && name != "Tone5InfoEnd"sv;
  }
};
template <>
struct DataRules<alert_Information> : EveryPlace {
  // The alarm's call target is compared by its own rule (AlarmTarget).
  static bool Counts(const alert_Information&, std::string_view name) {
    return !IsReserved(name) && name != "AlarmContact"sv;
  }
};

// ---- The walk ----------------------------------------------------------------------------------

class Walk {
 public:
  explicit Walk(const std::function<void(TakenValue&&)>& each) : each_(each) {}

  // A value of `now` against the value read back.
  template <class T>
  void Value(const T& now, const T& back) {
    if constexpr (std::is_floating_point_v<T>) {
      // A NaN a raw file brought in reads back as a NaN where the file keeps it.
      if (now == back || (now != now && back != back)) return;
      each_(TakenNumber(now, back));
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (now != back) each_(TakenNumber(now, back));
    } else if constexpr (IsFixedText<T>::value) {
      // As the readers take a text: up to its first NUL, or without its trailing blanks.
      if (std::memcmp(now.bytes.data(), back.bytes.data(), T::kSize) == 0) return;
      const std::size_t n = TextSize(now);
      if (n == TextSize(back) && std::memcmp(now.bytes.data(), back.bytes.data(), n) == 0) return;
      each_(TakenText(now, back.Text()));
    } else if constexpr (IsStdArray<T>::value) {
      Places(now, back, now.size());
    } else {
      Record(now, back);
    }
  }

  // The first `n` places of an array; of records with a use flag, those in use.
  template <class A>
  void Places(const A& now, const A& back, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      if constexpr (HasUseFlag<typename A::value_type>)
        if (!InUse(now[i])) continue;
      Value(now[i], back[i]);
    }
  }

  template <class R>
  void Record(const R& now, const R& back) {
    if constexpr (std::is_trivially_copyable_v<R>)
      if (std::memcmp(&now, &back, sizeof(R)) == 0) return;
    ForEachFieldPair(now, back, [&](const char* name, const auto& x, const auto& y) {
      if (!DataRules<R>::Counts(now, name)) return;
      if constexpr (IsStdArray<std::remove_cvref_t<decltype(x)>>::value)
        Places(x, y, DataRules<R>::Places(now, name, x.size()));
      else
        Value(x, y);
    });
    if constexpr (std::is_same_v<R, Tone5Data>) {
      EdgeCode(now.Tone5InfoStart, back.Tone5InfoStart);
      EdgeCode(now.Tone5InfoEnd, back.Tone5InfoEnd);
    }
    if constexpr (std::is_same_v<R, alert_Information>) AlarmTarget(now.AlarmContact, back.AlarmContact);
  }

  // The records in use of a table; past both tables' made slots every entry is a fresh-start
  // entry, not in use.
  template <class T, std::size_t N>
  void List(const Table<T, N>& now, const Table<T, N>& back) {
    const std::span<const T> a = now.Head();
    const std::size_t readBack = back.Head().size();
    T fresh{};
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!InUse(a[i])) continue;
      if (i < readBack) {
        Value(a[i], back.Head()[i]);
      } else {
        fresh = FreshRecord<T>::At(i);
        Value(a[i], fresh);
      }
    }
  }

 private:
  // A 5-tone start or end code: its tones, standard and tone time when it has tones, and the
  // count of them. Its number, use mark, code type and name are bookkeeping of the other
  // model's raw files.
  void EdgeCode(const Tone5Info& now, const Tone5Info& back) {
    Value(now.ToneCount, back.ToneCount);
    if (now.ToneCount == 0) return;
    Value(now.Tones, back.Tones);
    Value(now.ToneSet, back.ToneSet);
    Value(now.ToneLong, back.ToneLong);
  }
  // The alarm's call target: its call type and ID, and the name, city and ring the alarm
  // editor keeps with them; its record number, use mark, friend mark and further texts are
  // a contact record's that the alarm does not use.
  void AlarmTarget(const Contacts& now, const Contacts& back) {
    Value(now.Call_Type, back.Call_Type);
    Value(now.Name, back.Name);
    Value(now.City, back.City);
    Value(now.Code, back.Code);
    Value(now.Ring, back.Ring);
  }

  const std::function<void(TakenValue&&)>& each_;
};

// ---- The digital contacts, as their packing keeps them ----------------------------------------

// The values of a digital contact its packed record and the friend marks may give back
// otherwise, one bit each in DigitChange::Fields.
enum DigitField : int { kValid, kNumber, kCallType, kRing, kName, kCity, kCallSign, kProv, kCountry, kRemarks, kMark,
                        kDigitFields };

// Which values of digital contact `c` in use, in slot `slot`, come back otherwise: in use as 1,
// its record number its slot's (a record names the slot it is read into), the call type and
// ring in two bits each, the texts in 7-bit characters, the friend mark as stored (a radio ID
// or record number past their bits refuse the save).
std::uint16_t DigitFieldsChanged(const Contacts& c, std::size_t slot) {
  std::uint16_t f = 0;
  if (c.Valid != 1) f |= 1u << kValid;
  if (c.ID != static_cast<std::int64_t>(slot) + 1) f |= 1u << kNumber;
  if ((c.Call_Type & ~3) != 0) f |= 1u << kCallType;
  if ((c.Ring & ~3) != 0) f |= 1u << kRing;
  f |= static_cast<std::uint16_t>(TextsPastSevenBits(c) << kName);
  if (c.MyFriend != FriendMarkAsStored(c)) f |= 1u << kMark;
  return f;
}

// How many values a change names: counted in the word (without the processor's instruction,
// which this build does not assume, std::popcount is a library call per change).
[[gnu::always_inline]] inline unsigned Ones(std::uint16_t f) {
  unsigned x = f;
  x = x - ((x >> 1) & 0x5555u);
  x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
  x = (x + (x >> 4)) & 0x0F0Fu;
  return (x + (x >> 8)) & 0x1Fu;
}

// Value `field` of digital contact `c` in slot `slot`, with what the file gives back.
TakenValue DigitValue(const Contacts& c, std::size_t slot, int field) {
  switch (field) {
    case kValid: return TakenNumber(c.Valid, std::int16_t{1});
    case kNumber: return TakenNumber(c.ID, static_cast<std::int32_t>(slot + 1));
    case kCallType: return TakenNumber(c.Call_Type, static_cast<std::int16_t>(c.Call_Type & 3));
    case kRing: return TakenNumber(c.Ring, static_cast<std::int16_t>(c.Ring & 3));
    case kMark: return TakenNumber(c.MyFriend, FriendMarkAsStored(c));
    default: break;
  }
  std::optional<TakenValue> v;
  int k = kName;
  ForEachPackedText(c, [&](const auto& text) {
    if (k++ == field) v = TakenText(text, CpText::OfBytes(SevenBitCodes(text.View())));
  });
  return std::move(*v);
}

// A key of some bytes, mixed into `h` eight bytes at a time (half a million names are keyed
// at a save).
std::uint64_t Mix(std::uint64_t h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  const auto step = [&h](std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  };
  for (; n >= 8; n -= 8, b += 8) {
    std::uint64_t w;
    std::memcpy(&w, b, 8);
    step(w);
  }
  std::uint64_t w = n;
  for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{b[i]} << (8 * (i + 1) % 64);
  step(w);
  return h;
}
constexpr std::uint64_t kKeyStart = 0xCBF29CE484222325ull;
// Never 0, which stands for no key.
std::uint64_t Key(std::uint64_t h) { return h == 0 ? 1 : h; }

// One word mixed into a key.
[[gnu::always_inline]] inline std::uint64_t Step(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}
// A contact's text of 8 to 16 bytes mixed in as two words (the second overlapping the first),
// half a million of them at a save.
template <std::size_t N>
[[gnu::always_inline]] inline std::uint64_t StepText(std::uint64_t h, const FixedText<N>& text) {
  static_assert(N >= 8 && N <= 16);
  std::uint64_t w0, w1;
  std::memcpy(&w0, text.bytes.data(), 8);
  std::memcpy(&w1, text.bytes.data() + N - 8, 8);
  return Step(Step(h, w0), w1 ^ N);
}

// The key of the values of a digital contact that change: which, and each value as it is.
std::uint64_t DigitKey(const Contacts& c, std::uint16_t fields) {
  const auto has = [fields](int k) { return (fields >> k) & 1u; };
  std::uint64_t h = Step(kKeyStart, fields);
  if (has(kValid)) h = Step(h, static_cast<std::uint16_t>(c.Valid));
  if (has(kNumber)) h = Step(h, static_cast<std::uint32_t>(c.ID));
  if (has(kCallType)) h = Step(h, static_cast<std::uint16_t>(c.Call_Type));
  if (has(kRing)) h = Step(h, static_cast<std::uint16_t>(c.Ring));
  int k = kName;
  ForEachPackedText(c, [&](const auto& text) {
    if (has(k++)) h = StepText(h, text);
  });
  if (has(kMark)) h = Step(h, c.MyFriend);
  return Key(h);
}

// The key of a value outside the digital contacts: its place and its bytes as they are.
std::uint64_t ValueKey(const TakenValue& v) {
  std::uint64_t h = Mix(kKeyStart, &v.Field.At, sizeof v.Field.At);
  if (v.Field.At) h = Mix(h, v.Field.At, v.Field.Size);
  return Key(Mix(h, v.From.data(), v.From.size()));
}
std::uint64_t LineKey(const std::string& line) { return Key(Mix(kKeyStart ^ 1, line.data(), line.size())); }

// The digital contacts in use that their packed record and the friend marks give back
// otherwise, found for the table last asked of: its content stamp, identity and change count
// then, from which a later check catches up by the slots its journal names.
struct DigitCache {
  std::uint64_t Stamp = 0;
  std::uint64_t Table = 0;
  std::uint64_t Changes = 0;
  std::shared_ptr<FileChanges::DigitSet> Found;
};
DigitCache& LastDigitChanges() {
  static DigitCache last;
  return last;
}

// ---- The check's codeplug ----------------------------------------------------------------------

std::unique_ptr<Codeplug>& CheckCodeplug() {
  static std::unique_ptr<Codeplug> back;
  return back;
}
// The check's stream, kept with its room for the next check.
CodeplugStream& CheckStream() {
  static CodeplugStream stream;
  return stream;
}

void GiveBackCheckCodeplug(bool all) {
  if (!all) return;
  CheckCodeplug().reset();
  std::vector<std::uint8_t>().swap(CheckStream().FileData);
}

Codeplug& ReadBackRoom() {
  std::unique_ptr<Codeplug>& back = CheckCodeplug();
  if (!back) {
    back = std::make_unique<Codeplug>();
    static const bool joined = (JoinGiveBack(&GiveBackCheckCodeplug), true);
    (void)joined;
  }
  return *back;
}

void GiveBackDigitChanges(bool all) {
  if (all) LastDigitChanges() = {};
}

// The changes of every digital contact in use of `head`. Nearly every record keeps all (its
// texts of 7-bit characters, its numbers and mark); the lines and values are counted by the
// set of values changed, of which a table holds a few kinds, not record by record.
std::shared_ptr<FileChanges::DigitSet> AllDigitChanges(std::span<const Contacts> head) {
  auto found = std::make_shared<FileChanges::DigitSet>();
  std::array<std::size_t, std::size_t{1} << kDigitFields> kinds{};
  for (std::size_t i = 0; i < head.size(); ++i) {
    const Contacts& c = head[i];
    if (c.Valid <= 0) continue;
    if (const std::uint16_t fields = DigitFieldsChanged(c, i); fields != 0) {
      found->Changes.push_back({static_cast<std::int32_t>(i), fields});
      ++kinds[fields];
    }
  }
  for (std::size_t f = 1; f < kinds.size(); ++f) {
    if (kinds[f] == 0) continue;
    found->Lines += kinds[f] * static_cast<std::size_t>(std::popcount(f));
    for (int k = 0; k < kDigitFields; ++k)
      if ((f >> k) & 1u) found->PerField[static_cast<std::size_t>(k)] += kinds[f];
  }
  return found;
}

// The changes of `found` less a call type or ring past their two bits, which the open of
// another kind of file takes at the nearest value the bits hold (and lists with the values it
// takes), where the file would keep their low bits.
std::shared_ptr<const FileChanges::DigitSet> WithoutNumbersTaken(const std::shared_ptr<FileChanges::DigitSet>& found) {
  constexpr std::uint16_t kTaken = (1u << kCallType) | (1u << kRing);
  if (found->PerField[kCallType] == 0 && found->PerField[kRing] == 0) return found;
  auto kept = std::make_shared<FileChanges::DigitSet>();
  for (const FileChanges::DigitChange& d : found->Changes)
    if (const auto fields = static_cast<std::uint16_t>(d.Fields & ~kTaken); fields != 0) kept->Add({d.Slot, fields});
  return kept;
}

// The changes `last` found caught up with `table` by the slots its journal names since:
// those are found again, every other kept with its key. Nothing when `last` was found for
// another table or the journal no longer names every change since.
template <class TableT>
std::shared_ptr<FileChanges::DigitSet> CaughtUp(const DigitCache& last, const TableT& table) {
  const std::uint64_t now = table.ChangeCount();
  if (!last.Found || last.Table != table.Identity() || now < last.Changes || now - last.Changes > TableT::kJournalSize)
    return nullptr;
  std::vector<std::int32_t> slots;
  for (std::uint64_t n = last.Changes + 1; n <= now; ++n) {
    const std::int64_t slot = table.ChangedSlot(n);
    if (slot < 0) return nullptr;
    slots.push_back(static_cast<std::int32_t>(slot));
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  const FileChanges::DigitSet& was = *last.Found;
  const bool keyed = was.Keys.size() == was.Changes.size();
  auto found = std::make_shared<FileChanges::DigitSet>();
  found->Lines = was.Lines;
  found->PerField = was.PerField;
  found->Changes.reserve(was.Changes.size() + slots.size());
  if (keyed) found->Keys.reserve(was.Changes.size() + slots.size());
  const std::span<const Contacts> head = table.Head();
  std::size_t from = 0;
  for (const std::int32_t slot : slots) {
    // The changes before this slot as they were, then its own found again.
    const auto at = static_cast<std::size_t>(
        std::lower_bound(was.Changes.begin() + static_cast<std::ptrdiff_t>(from), was.Changes.end(), slot,
                         [](const FileChanges::DigitChange& d, std::int32_t s) { return d.Slot < s; }) -
        was.Changes.begin());
    found->Changes.insert(found->Changes.end(), was.Changes.begin() + static_cast<std::ptrdiff_t>(from),
                          was.Changes.begin() + static_cast<std::ptrdiff_t>(at));
    if (keyed)
      found->Keys.insert(found->Keys.end(), was.Keys.begin() + static_cast<std::ptrdiff_t>(from),
                         was.Keys.begin() + static_cast<std::ptrdiff_t>(at));
    from = at;
    if (from < was.Changes.size() && was.Changes[from].Slot == slot) found->Count(was.Changes[from++], -1);
    const auto s = static_cast<std::size_t>(slot);
    if (s >= head.size() || head[s].Valid <= 0) continue;
    const std::uint16_t fields = DigitFieldsChanged(head[s], s);
    if (fields == 0) continue;
    found->Add({slot, fields});
    if (keyed) found->Keys.push_back(DigitKey(head[s], fields));
  }
  found->Changes.insert(found->Changes.end(), was.Changes.begin() + static_cast<std::ptrdiff_t>(from), was.Changes.end());
  if (keyed) found->Keys.insert(found->Keys.end(), was.Keys.begin() + static_cast<std::ptrdiff_t>(from), was.Keys.end());
  return found;
}

}  // namespace

std::uint8_t FriendMarkAsStored(const Contacts& c) { return CarriesFriendMark(c) ? 1 : 0; }

// ---- The changes found -------------------------------------------------------------------------

void FileChanges::DigitSet::Count(DigitChange d, int sign) {
  const auto n = static_cast<std::size_t>(Ones(d.Fields));
  Lines = sign > 0 ? Lines + n : Lines - n;
  for (int k = 0; k < kDigitFields; ++k)
    if ((d.Fields >> k) & 1u) {
      std::size_t& per = PerField[static_cast<std::size_t>(k)];
      per = sign > 0 ? per + 1 : per - 1;
    }
}

void FileChanges::DigitSet::Add(DigitChange d) {
  Count(d, 1);
  Changes.push_back(d);
}

const std::vector<std::uint32_t>& FileChanges::DigitSet::First() const {
  if (first_.size() == Changes.size()) return first_;
  first_.resize(Changes.size());
  std::uint32_t line = 0;
  for (std::size_t i = 0; i < Changes.size(); ++i) {
    first_[i] = line;
    line += Ones(Changes[i].Fields);
  }
  return first_;
}

std::size_t FileChanges::DigitIndex(std::size_t line, int& field) const {
  // The last digital contact whose first line is not past `line`.
  const std::vector<std::uint32_t>& first = digits_->First();
  const auto it = std::upper_bound(first.begin(), first.end(), static_cast<std::uint32_t>(line));
  const auto d = static_cast<std::size_t>(it - first.begin()) - 1;
  std::size_t k = line - first[d];
  for (field = 0; field < kDigitFields; ++field)
    if ((digits_->Changes[d].Fields & (1u << field)) && k-- == 0) break;
  return d;
}

TakenValue FileChanges::Value(std::size_t i) const {
  if (i < digitsAt_) return values_[i];
  i -= digitsAt_;
  if (i < DigitLines()) {
    int field = 0;
    const DigitChange& d = digits_->Changes[DigitIndex(i, field)];
    const auto slot = static_cast<std::size_t>(d.Slot);
    return DigitValue(cp_->DigitContacts.Head()[slot], slot, field);
  }
  i -= DigitLines();
  if (i < values_.size() - digitsAt_) return values_[digitsAt_ + i];
  return {};
}

std::string FileChanges::Line(std::size_t i) const {
  const std::size_t own = values_.size() + DigitLines();
  if (i >= own) return lines_[i - own];
  if (!maker_) maker_ = std::make_unique<TakenLineMaker>(*cp_);
  return maker_->Line(Value(i));
}

std::vector<std::string> FileChanges::Lines() const {
  std::vector<std::string> out;
  out.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) out.push_back(Line(i));
  return out;
}

std::vector<std::string> FileChanges::CountLines() const {
  // Each list and field by its words, with the record numbers and array places left out.
  std::vector<std::pair<std::string, std::size_t>> groups;
  const auto add = [&](std::string words, std::size_t n) {
    for (auto& [g, count] : groups)
      if (g == words) {
        count += n;
        return;
      }
    groups.emplace_back(std::move(words), n);
  };
  const auto groupOf = [&](const TakenValue& v) {
    const std::optional<ValuePlace> place = PlaceOf(*cp_, v.Field);
    return place ? ListFieldText(*place) : std::string();
  };
  for (std::size_t i = 0; i < digitsAt_; ++i) add(groupOf(values_[i]), 1);
  if (digits_ && !digits_->Changes.empty()) {
    const auto slot = static_cast<std::size_t>(digits_->Changes.front().Slot);
    const Contacts& c = cp_->DigitContacts.Head()[slot];
    for (int k = 0; k < kDigitFields; ++k)
      if (const std::size_t n = digits_->PerField[static_cast<std::size_t>(k)]; n > 0)
        add(groupOf(DigitValue(c, slot, k)), n);
  }
  for (std::size_t i = digitsAt_; i < values_.size(); ++i) add(groupOf(values_[i]), 1);
  std::vector<std::string> out;
  for (const auto& [words, n] : groups)
    if (n > 1 && !words.empty()) out.push_back(GetLangTextWith(99611, {words, std::to_string(n)}));
  return out;
}

FileChanges FileChanges::NotAgreed(const FileState& file) const {
  FileChanges out;
  out.cp_ = cp_;
  out.digitStamp_ = digitStamp_;
  const bool sameFile = file.AgreedChangesFile == file.CurFileName;
  const auto agreed = [&](std::uint64_t key) {
    return sameFile && std::binary_search(file.AgreedChanges.begin(), file.AgreedChanges.end(), key);
  };
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (i == digitsAt_) out.digitsAt_ = out.values_.size();
    if (!agreed(ValueKey(values_[i]))) out.values_.push_back(values_[i]);
  }
  if (digitsAt_ == values_.size()) out.digitsAt_ = out.values_.size();
  // The digital contacts: all of them agreed while their table holds what it held then; none
  // of another file.
  if (!sameFile) {
    out.digits_ = digits_;
  } else if (digits_ && digitStamp_ != file.AgreedDigitStamp) {
    const std::vector<std::uint64_t>& agreedKeys = file.AgreedDigitChanges;
    const std::vector<std::uint64_t>& keys = DigitKeys();
    auto fresh = std::make_shared<DigitSet>();
    for (std::size_t i = 0; i < digits_->Changes.size(); ++i) {
      const DigitChange& d = digits_->Changes[i];
      const auto slot = static_cast<std::size_t>(d.Slot);
      if (slot < agreedKeys.size() && agreedKeys[slot] == keys[i]) continue;
      fresh->Add(d);
    }
    out.digits_ = std::move(fresh);
  }
  for (const std::string& line : lines_)
    if (!agreed(LineKey(line))) out.lines_.push_back(line);
  return out;
}

void FileChanges::AgreeTo(FileState& file) const {
  file.AgreedChangesFile = file.CurFileName;
  std::vector<std::uint64_t>& keys = file.AgreedChanges;
  keys.clear();
  for (const TakenValue& v : values_) keys.push_back(ValueKey(v));
  for (const std::string& line : lines_) keys.push_back(LineKey(line));
  std::sort(keys.begin(), keys.end());
  file.AgreedDigitStamp = digitStamp_;
  std::vector<std::uint64_t>& digits = file.AgreedDigitChanges;
  digits.clear();
  if (!digits_ || digits_->Changes.empty()) return;
  digits.assign(static_cast<std::size_t>(digits_->Changes.back().Slot) + 1, 0);
  const std::vector<std::uint64_t>& digitKeys = DigitKeys();
  for (std::size_t i = 0; i < digits_->Changes.size(); ++i)
    digits[static_cast<std::size_t>(digits_->Changes[i].Slot)] = digitKeys[i];
}

const std::vector<std::uint64_t>& FileChanges::DigitKeys() const {
  static const std::vector<std::uint64_t> none;
  if (!digits_) return none;
  std::vector<std::uint64_t>& keys = digits_->Keys;
  const std::size_t n = digits_->Changes.size();
  if (keys.size() == n) return keys;
  keys.resize(n);
  const std::span<const Contacts> head = cp_->DigitContacts.Head();
  for (std::size_t i = 0; i < n; ++i) {
    const DigitChange& d = digits_->Changes[i];
    keys[i] = DigitKey(head[static_cast<std::size_t>(d.Slot)], d.Fields);
  }
  return keys;
}

namespace {

std::function<void(CodeplugStream&, const Codeplug&)>& CheckStreamFault() {
  static std::function<void(CodeplugStream&, const Codeplug&)> fault;
  return fault;
}

// The check's failure at `field` of `cp`, its place in words.
[[noreturn]] void RefuseAt(const Codeplug& cp, RefusedField field) {
  const std::optional<ValuePlace> place = PlaceOf(cp, field);
  throw FileCheckRefused(field, place ? PlaceText(*place) : std::string());
}

}  // namespace

void InjectCheckStreamFault(std::function<void(CodeplugStream& stream, const Codeplug& cp)> fault) {
  CheckStreamFault() = std::move(fault);
}

FileChanges FindFileChanges(const Codeplug& cp, CheckedFor use) {
  FileChanges out;
  out.cp_ = &cp;
  // A value the open's writing takes at its nearest is the open's to take and list with the
  // values it takes: what the file keeps of it is no value the file keeps otherwise.
  std::vector<const void*> takenByOpen;
  const std::function<void(TakenValue&&)> each = [&](TakenValue&& v) {
    if (std::binary_search(takenByOpen.begin(), takenByOpen.end(), v.Field.At, std::less<const void*>())) return;
    out.values_.push_back(std::move(v));
  };
  const auto digits = [&] {
    out.digitsAt_ = out.values_.size();
    static const bool joined = (JoinGiveBack(&GiveBackDigitChanges), true);
    (void)joined;
    // The digital contacts last found, while their table holds what it held then, or caught
    // up from what its journal names since; else found afresh.
    DigitCache& last = LastDigitChanges();
    const auto& table = cp.DigitContacts;
    const std::uint64_t stamp = table.ContentStamp();
    if (!last.Found || last.Stamp != stamp) {
      std::shared_ptr<FileChanges::DigitSet> found = CaughtUp(last, table);
      if (!found) found = AllDigitChanges(table.Head());
      last = {stamp, table.Identity(), table.ChangeCount(), std::move(found)};
    }
    out.digitStamp_ = stamp;
    out.digits_ = use == CheckedFor::Open ? WithoutNumbersTaken(last.Found) : last.Found;
  };
  Codeplug& back = ReadBackRoom();
  CodeplugStream& stream = CheckStream();
  stream.LeaveOutDigitContacts = true;
  stream.TakeNearest = use == CheckedFor::Open;
  stream.Taken.clear();
  // A value the writer cannot hold is no value the file keeps: it is said, named, never taken
  // for a codeplug that changes nothing.
  try {
    WriteCodeplugStream(stream, cp);
    if (CheckStreamFault()) CheckStreamFault()(stream, cp);
  } catch (const SubscriptError&) {
    RefuseAt(cp, stream.RefusedValue);
  } catch (const OverflowError&) {
    RefuseAt(cp, stream.RefusedValue);
  } catch (const ConversionError&) {
    RefuseAt(cp, stream.RefusedValue);
  }
  // The file's reader takes whatever its writer wrote; where it does not, the value whose
  // writing reaches the byte it stopped at is named.
  if (!ReadCodeplugStream(stream, back)) RefuseAt(cp, FieldWrittenAt(stream, cp, stream.FilePos));
  for (const TakenValue& v : stream.Taken) takenByOpen.push_back(v.Field.At);
  std::sort(takenByOpen.begin(), takenByOpen.end(), std::less<const void*>());

  // In the file's order.
  Walk walk(each);
  walk.Value(cp.RadioData, back.RadioData);
  walk.List(cp.Channels, back.Channels);
  walk.List(cp.SelfCode, back.SelfCode);
  walk.List(cp.Zones, back.Zones);
  walk.List(cp.ScanLists, back.ScanLists);
  walk.List(cp.CBs, back.CBs);
  walk.List(cp.Contacts, back.Contacts);
  digits();
  walk.List(cp.PreSMS, back.PreSMS);
  walk.List(cp.FmChannels, back.FmChannels);
  walk.List(cp.GCallList, back.GCallList);
  walk.List(cp.EMGCodes, back.EMGCodes);
  walk.List(cp.AutoRepFreqs, back.AutoRepFreqs);
  walk.List(cp.Tone2Decodes, back.Tone2Decodes);
  walk.Value(cp.ToneTip, back.ToneTip);
  walk.Value(cp.GpsExampleText, back.GpsExampleText);
  walk.Value(cp.Aprs, back.Aprs);
  walk.List(cp.RoamChannels, back.RoamChannels);
  walk.List(cp.RoamZones, back.RoamZones);
  walk.Value(cp.OptionalEx, back.OptionalEx);
  walk.Value(cp.TalkAlias, back.TalkAlias);
  walk.List(cp.EMGCode32, back.EMGCode32);
  walk.List(cp.AmChannels, back.AmChannels);
  walk.List(cp.ZoneBars, back.ZoneBars);
  walk.List(cp.Arc4Keys, back.Arc4Keys);
  return out;
}

}  // namespace tz
