#include "files/file_keeps.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/contact_packing.h"
#include "core/fields.h"
#include "core/friends.h"
#include "core/record_in_use.h"
#include "files/field_stream_frame.h"
#include "platform/pages.h"

namespace tz {
namespace {

using namespace std::string_view_literals;

// ---- What is no one's value ------------------------------------------------------------------
//
// Each record type may say, by its own rules, which of its fields hold a value of the user's
// and how many places of a member list count. The default: every field but the reserved bytes.

bool IsReserved(std::string_view name) { return name.starts_with("Reserved"); }

template <class R>
struct DataRules {
  static bool Counts(const R&, std::string_view name) { return !IsReserved(name); }
  // The places of the array field `name` that hold members (all `n` of an array that is no
  // member list).
  static std::size_t Places(const R&, std::string_view, std::size_t n) { return n; }
};

// The members of a list up to its count; a count past the places stays within them.
std::size_t UpTo(std::int32_t count, std::size_t n) {
  return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(n)));
}

template <>
struct DataRules<ChannelData> {
  // The contact bindings are the radio read's own helpers: the write works them out again.
  static bool Counts(const ChannelData&, std::string_view name) {
    return !IsReserved(name) && name != "Call_ID_Index"sv && name != "GroupID_Index"sv;
  }
  static std::size_t Places(const ChannelData&, std::string_view, std::size_t n) { return n; }
};
template <>
struct DataRules<OneKeyEntry> {
  // The one-touch editor's own working values.
  static bool Counts(const OneKeyEntry&, std::string_view name) {
    return name != "Call_ID_Index"sv && name != "Content_Index"sv;
  }
  static std::size_t Places(const OneKeyEntry&, std::string_view, std::size_t n) { return n; }
};
template <>
struct DataRules<option> {
  // The layout flags of the other model's raw record files: how that file lays its records
  // out, which its writer sets for itself.
  static bool Counts(const option&, std::string_view name) {
    return !IsReserved(name) && name != "Scan_Pri_Current"sv && name != "GroupCallS_Ext"sv && name != "Contact_Compression"sv &&
           name != "RX_Contact_Compression"sv && name != "File_Optimization"sv;
  }
  static std::size_t Places(const option&, std::string_view, std::size_t n) { return n; }
};
template <>
struct DataRules<QuickCallEntry> {
  // A quick call of no kind calls no number.
  static bool Counts(const QuickCallEntry& q, std::string_view name) { return name != "Call_ID"sv || q.Kind != 0; }
  static std::size_t Places(const QuickCallEntry&, std::string_view, std::size_t n) { return n; }
};
template <>
struct DataRules<DTMFCodeEntry> {
  // A DTMF code of no symbols has no code text.
  static bool Counts(const DTMFCodeEntry& c, std::string_view name) { return name != "Code"sv || c.Length > 0; }
  static std::size_t Places(const DTMFCodeEntry&, std::string_view, std::size_t n) { return n; }
};
template <>
struct DataRules<zones> {
  static bool Counts(const zones&, std::string_view name) { return !IsReserved(name); }
  static std::size_t Places(const zones& z, std::string_view name, std::size_t n) {
    return name == "CH_Index"sv ? UpTo(z.CH_Count, n) : n;
  }
};
template <>
struct DataRules<ScanList> {
  static bool Counts(const ScanList&, std::string_view name) { return !IsReserved(name); }
  static std::size_t Places(const ScanList& l, std::string_view name, std::size_t n) {
    return name == "CH_Index"sv || name == "Zone_Index"sv ? UpTo(l.CH_Count, n) : n;
  }
};
template <>
struct DataRules<GroupCallS_64> {
  static bool Counts(const GroupCallS_64&, std::string_view name) { return !IsReserved(name); }
  static std::size_t Places(const GroupCallS_64& g, std::string_view name, std::size_t n) {
    return name == "G_Call"sv ? UpTo(g.G_Count, n) : n;
  }
};
template <>
struct DataRules<Cur_RomaZones> {
  static bool Counts(const Cur_RomaZones&, std::string_view name) { return !IsReserved(name); }
  static std::size_t Places(const Cur_RomaZones& z, std::string_view name, std::size_t n) {
    return name == "RomaCH_Index"sv ? UpTo(z.RomaCH_Count, n) : n;
  }
};
template <>
struct DataRules<Tone5Data> {
  // The start and end codes are compared by their own rule (EdgeCode).
  static bool Counts(const Tone5Data&, std::string_view name) {
    return !IsReserved(name) && name != "Tone5InfoStart"sv && name != "Tone5InfoEnd"sv;
  }
  static std::size_t Places(const Tone5Data&, std::string_view, std::size_t n) { return n; }
};
template <>
struct DataRules<alert_Information> {
  // The alarm's call target is compared by its own rule (AlarmTarget).
  static bool Counts(const alert_Information&, std::string_view name) {
    return !IsReserved(name) && name != "AlarmContact"sv;
  }
  static std::size_t Places(const alert_Information&, std::string_view, std::size_t n) { return n; }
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

// A digital contact's numbers as its packed record and its slot keep them: in use as 1, its
// record number its slot's (a record names the slot it is read into), the call type and ring
// in two bits each (the radio ID and record number past their bits refuse the save).
bool KeepsNumbers(const Contacts& c, std::size_t slot) {
  return c.Valid == 1 && c.ID == static_cast<std::int64_t>(slot) + 1 && (c.Call_Type & ~3) == 0 && (c.Ring & ~3) == 0;
}

void DigitContactChanges(const Contacts& c, std::size_t slot, const std::function<void(TakenValue&&)>& each) {
  if (c.Valid != 1) each(TakenNumber(c.Valid, std::int16_t{1}));
  if (const auto number = static_cast<std::int32_t>(slot + 1); c.ID != number) each(TakenNumber(c.ID, number));
  if ((c.Call_Type & ~3) != 0) each(TakenNumber(c.Call_Type, static_cast<std::int16_t>(c.Call_Type & 3)));
  if ((c.Ring & ~3) != 0) each(TakenNumber(c.Ring, static_cast<std::int16_t>(c.Ring & 3)));
  if (!SevenBitTexts(c))
    ForEachTextPackingChanges(c, [&](const auto& text, CpText asPacked) { each(TakenText(text, asPacked)); });
  if (const std::uint8_t mark = FriendMarkAsStored(c); c.MyFriend != mark) each(TakenNumber(c.MyFriend, mark));
}

// Every digital contact in use that its packed record and the friend marks give back
// otherwise: texts past 7 bits (as "?"), friend marks the file does not store, numbers past
// their packed bits.
void DigitContactsChanges(const Codeplug& cp, const std::function<void(TakenValue&&)>& each) {
  // The digital contacts last found keeping all, by their content stamp (never reused, and
  // dropped by any change): a save after edits elsewhere does not look at half a million
  // records again.
  static std::uint64_t keptStamp = 0;
  const std::uint64_t stamp = cp.DigitContacts.ContentStamp();
  if (stamp == keptStamp) return;
  bool any = false;
  // Past the made slots every digital contact is fresh: not in use.
  const std::span<const Contacts> head = cp.DigitContacts.Head();
  for (std::size_t i = 0; i < head.size(); ++i) {
    const Contacts& c = head[i];
    // Nearly every record keeps all: its texts of 7-bit characters, its numbers and mark as stored.
    if (c.Valid <= 0 || (KeepsNumbers(c, i) && c.MyFriend == FriendMarkAsStored(c) && SevenBitTexts(c))) continue;
    any = true;
    DigitContactChanges(c, i, each);
  }
  if (!any) keptStamp = stamp;
}

// ---- The check's codeplug ----------------------------------------------------------------------

std::unique_ptr<Codeplug>& CheckCodeplug() {
  static std::unique_ptr<Codeplug> back;
  return back;
}

void GiveBackCheckCodeplug(bool all) {
  if (all) CheckCodeplug().reset();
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

}  // namespace

std::uint8_t FriendMarkAsStored(const Contacts& c) { return CarriesFriendMark(c) ? 1 : 0; }

void ForEachValueTheFileChanges(const Codeplug& cp, const std::function<void(TakenValue&&)>& each) {
  CodeplugStream stream;
  stream.LeaveOutDigitContacts = true;
  try {
    WriteCodeplugStream(stream, cp);
  } catch (const SubscriptError&) {
    return;
  } catch (const OverflowError&) {
    return;
  } catch (const ConversionError&) {
    return;
  }
  Codeplug& back = ReadBackRoom();
  // The file's reader takes whatever its writer wrote.
  if (!ReadCodeplugStream(stream, back)) throw std::logic_error("the file's own stream could not be read back");

  // In the file's order.
  Walk walk(each);
  walk.Value(cp.RadioData, back.RadioData);
  walk.List(cp.Channels, back.Channels);
  walk.List(cp.SelfCode, back.SelfCode);
  walk.List(cp.Zones, back.Zones);
  walk.List(cp.ScanLists, back.ScanLists);
  walk.List(cp.CBs, back.CBs);
  walk.List(cp.Contacts, back.Contacts);
  DigitContactsChanges(cp, each);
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
}

}  // namespace tz
