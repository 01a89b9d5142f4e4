#include "core/value_place.h"

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/fields.h"
#include "core/lang.h"

namespace tz {
namespace {

// Window texts of the lists and settings parts.
constexpr std::int32_t kListTexts = 12000;  // + the list's number
constexpr std::int32_t kModelText = 12020;
constexpr std::int32_t kSettingsText = 12021;
constexpr std::int32_t kFiveToneText = 12022;
constexpr std::int32_t kTwoToneText = 12023;
constexpr std::int32_t kDtmfText = 12024;
constexpr std::int32_t kAlarmText = 12026;
constexpr std::int32_t kOneTouchText = 12028;
constexpr std::int32_t kAprsText = 12029;
constexpr std::int32_t kTalkerAliasText = 12031;
constexpr std::int32_t kZoneBarText = 12033;
constexpr std::int32_t kWithRecordText = 99550;
constexpr std::int32_t kSingleRecordText = 99551;
constexpr std::int32_t kValueRecordText = 99552;

// True when the `size` bytes at `at` lie within the object.
bool Holds(const void* object, std::size_t objectSize, const void* at, std::size_t size) {
  const auto* base = static_cast<const std::byte*>(object);
  const auto* p = static_cast<const std::byte*>(at);
  return p >= base && p + size <= base + objectSize;
}

std::string Joined(std::string_view head, const std::string& tail) {
  if (tail.empty()) return std::string(head);
  return std::string(head) + (tail.front() == '[' ? "" : ".") + tail;
}

// The path from `v` down to the noted bytes: "" when they are `v` itself (or `v` has no
// fields); false when `v` does not hold them.
template <class T>
bool FieldPath(const T& v, RefusedField field, std::string& path) {
  if (!Holds(&v, sizeof(T), field.At, field.Size)) return false;
  path.clear();
  if (field.At == static_cast<const void*>(&v) && field.Size == sizeof(T)) return true;
  if constexpr (HasFieldList<T>) {
    bool found = false;
    ForEachField(v, [&](const char* name, const auto& f) {
      std::string sub;
      if (!found && FieldPath(f, field, sub)) {
        found = true;
        path = Joined(name, sub);
      }
    });
  } else if constexpr (IsStdArray<T>::value) {
    using E = typename T::value_type;
    const auto i = static_cast<std::size_t>(static_cast<const std::byte*>(field.At) -
                                            reinterpret_cast<const std::byte*>(v.data())) / sizeof(E);
    std::string sub;
    if (FieldPath(v[i], field, sub)) path = Joined("[" + std::to_string(i + 1) + "]", sub);  // from 1, as records
  }
  return true;
}

class Finder {
 public:
  explicit Finder(RefusedField field) : field_(field) {}

  template <class T, std::size_t N>
  void List(const Table<T, N>& table, std::int32_t key, std::string_view name = {}) {
    // The table's room is asked where it lies, without making its slots: asking a place must
    // not cost the half a million digital contacts.
    const T* first = table.Head().data();
    if (found_ || !Holds(first, N * sizeof(T), field_.At, field_.Size)) return;
    const auto i = static_cast<std::size_t>(static_cast<const std::byte*>(field_.At) -
                                            reinterpret_cast<const std::byte*>(first)) / sizeof(T);
    place_ = {Text(key, name), static_cast<std::int64_t>(i) + 1, {}};
    if constexpr (HasFieldList<T>) FieldPath(table[i], field_, place_.Field);
    found_ = true;
  }
  // A single record; its field path, or `name` for the record as a whole.
  template <class T>
  void Single(const T& record, std::int32_t key, std::string_view name) {
    if (found_ || !FieldPath(record, field_, place_.Field)) return;
    place_.List = Text(key, name);
    if (place_.Field.empty()) place_.Field = std::string(name);
    found_ = true;
  }

  std::optional<ValuePlace> Result() const { return found_ ? std::optional(place_) : std::nullopt; }

 private:
  static std::string Text(std::int32_t key, std::string_view name) {
    std::string text = key ? GetLangText(key) : std::string();
    return text.empty() ? std::string(name) : text;
  }

  RefusedField field_;
  bool found_ = false;
  ValuePlace place_;
};

// The noted bytes made writable: a list's record through its table's writing access.
class Writer {
 public:
  explicit Writer(RefusedField field) : field_(field) {}

  template <class T, std::size_t N>
  void List(Table<T, N>& table, std::int32_t, std::string_view = {}) {
    const T* first = std::as_const(table).Head().data();
    if (at_ || !Holds(first, N * sizeof(T), field_.At, field_.Size)) return;
    const auto offset = static_cast<std::size_t>(static_cast<const std::byte*>(field_.At) -
                                                 reinterpret_cast<const std::byte*>(first));
    T& record = table[offset / sizeof(T)];
    at_ = reinterpret_cast<std::byte*>(&record) + offset % sizeof(T);
  }
  template <class T>
  void Single(T& record, std::int32_t, std::string_view) {
    if (at_ || !Holds(&record, sizeof(T), field_.At, field_.Size)) return;
    at_ = reinterpret_cast<std::byte*>(&record) +
          (static_cast<const std::byte*>(field_.At) - reinterpret_cast<const std::byte*>(&record));
  }

  void* Result() const { return at_; }

 private:
  RefusedField field_;
  void* at_ = nullptr;
};

// Every list and single record of a codeplug that a noted field can lie in, with its window
// text (or its own name where no window shows it).
template <class Cp, class V>
void VisitPlaces(Cp& cp, V& f) {
  auto& r = cp.RadioData;
  f.Single(r.Model, kModelText, "Model");
  f.Single(r.Band, kModelText, "Band");
  f.Single(r.Version, kModelText, "Version");
  f.Single(r.Tone5Data, kFiveToneText, "Tone5Data");
  f.Single(r.DTMFData, kDtmfText, "DTMFData");
  f.Single(r.Tone2Data, kTwoToneText, "Tone2Data");
  f.Single(r.option, kSettingsText, "option");
  f.Single(r.alert_Information, kAlarmText, "alert_Information");
  f.Single(r.OneKeyData, kOneTouchText, "OneKeyData");
  f.Single(cp.ToneTip, kSettingsText, "ToneTip");
  f.Single(cp.GpsExampleText, kSettingsText, "GpsExampleText");
  f.Single(cp.Aprs, kAprsText, "APRS_Information");
  f.Single(cp.OptionalEx, kSettingsText, "Optional_Ex");
  f.Single(cp.TalkAlias, kTalkerAliasText, "Talk_Alias");
  f.List(cp.Channels, kListTexts + 0);
  f.List(cp.SelfCode, kListTexts + 1);
  f.List(cp.Zones, kListTexts + 2);
  f.List(cp.ScanLists, kListTexts + 3);
  f.List(cp.CBs, kListTexts + 4);
  f.List(cp.Contacts, kListTexts + 5);
  f.List(cp.RoamZones, kListTexts + 6);
  f.List(cp.EMGCodes, kListTexts + 7);
  f.List(cp.ZoneBars, kZoneBarText);
  f.List(cp.AmChannels, kListTexts + 9);
  f.List(cp.Arc4Keys, kListTexts + 10);
  f.List(cp.PreSMS, kListTexts + 12);
  f.List(cp.FmChannels, kListTexts + 13);
  f.List(cp.GCallList, kListTexts + 15);
  f.List(cp.EMGCode32, kListTexts + 16);
  f.List(cp.DigitContacts, kListTexts + 17);
  f.List(cp.AutoRepFreqs, kListTexts + 18);
  f.List(cp.RoamChannels, kListTexts + 19);
  f.List(cp.Tone2Decodes, kTwoToneText);
  // Tables no window shows: their own names.
  f.List(cp.SmsBox1, 0, "SmsBox1");
  f.List(cp.SmsBox2, 0, "SmsBox2");
  f.List(cp.SmsBox3, 0, "SmsBox3");
  f.List(cp.SpareTable1, 0, "SpareTable1");
  f.List(cp.SpareTable2, 0, "SpareTable2");
  f.List(cp.SpareTable3, 0, "SpareTable3");
  f.List(cp.SpareRecords, 0, "SpareRecords");
}

}  // namespace

std::optional<ValuePlace> PlaceOf(const Codeplug& cp, RefusedField field) {
  if (!field) return std::nullopt;
  Finder f(field);
  VisitPlaces(cp, f);
  return f.Result();
}

void* WritableAt(Codeplug& cp, RefusedField field) {
  if (!field) return nullptr;
  Writer w(field);
  VisitPlaces(cp, w);
  return w.Result();
}

bool TakeValues(Codeplug& cp, std::span<const TakenValue> values) {
  for (const TakenValue& v : values) {
    void* at = WritableAt(cp, v.Field);
    if (!at) return false;
    v.Take(at);
  }
  return true;
}

std::string PlaceText(const ValuePlace& place) {
  const bool inList = place.Record > 0;
  const std::int32_t key = !inList ? kSingleRecordText : place.Field.empty() ? kValueRecordText : kWithRecordText;
  const std::string second = inList ? std::to_string(place.Record) : place.Field;
  return GetLangTextWith(key, {place.List, second, place.Field});
}

std::string TakenValueLine(const Codeplug& cp, const TakenValue& value) {
  const std::optional<ValuePlace> place = PlaceOf(cp, value.Field);
  return (place ? PlaceText(*place) : std::string()) + ": " + value.From + " -> " + value.To;
}

std::string WithValuePlace(std::string text, const Codeplug& cp, std::span<const RefusedField> noted) {
  std::optional<ValuePlace> place;
  for (std::size_t i = 0; i < noted.size() && !place; ++i) place = PlaceOf(cp, noted[i]);
  if (!place) return text;
  return text + "\n" + PlaceText(*place);
}

}  // namespace tz
