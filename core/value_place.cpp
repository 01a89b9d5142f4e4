#include "core/value_place.h"

#include <charconv>
#include <cstddef>
#include <cstring>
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

// Where a table's slots begin, making none of them: the whole table's data() would make every
// slot, half a million digital contacts for each value looked for. A noted field lies in a slot
// that was reached, so it is made already; the access that follows makes up to it all the same.
template <class T, std::size_t N>
const T* FirstSlot(const Table<T, N>& table) {
  return table.Head().data();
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

// The language texts of places by key, each looked up once.
using PlaceTexts = std::vector<std::pair<std::int32_t, std::string>>;
const std::string& KnownText(PlaceTexts& texts, std::int32_t key) {
  for (const auto& [k, text] : texts)
    if (k == key) return text;
  return texts.emplace_back(key, GetLangText(key)).second;
}

class Finder {
 public:
  Finder(RefusedField field, PlaceTexts& texts) : field_(field), texts_(texts) {}

  template <class T, std::size_t N>
  void List(const Table<T, N>& table, std::int32_t key, std::string_view name = {}) {
    const T* first = FirstSlot(table);
    if (found_ || !Holds(first, N * sizeof(T), field_.At, field_.Size)) return;
    const auto i = static_cast<std::size_t>(static_cast<const std::byte*>(field_.At) -
                                            reinterpret_cast<const std::byte*>(first)) / sizeof(T);
    place_ = {Text(key, name), static_cast<std::int64_t>(i) + 1, {}};
    if constexpr (HasFieldList<T>) FieldPath(table[i], field_, place_.Field);
    found_ = true;
    list_ = {reinterpret_cast<const std::byte*>(first), N * sizeof(T), sizeof(T)};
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
  // The table the field was found in (its bytes and its records' size); none for a single record.
  struct ListBytes {
    const std::byte* Begin = nullptr;
    std::size_t Bytes = 0, RecordSize = 0;
  };
  const ListBytes& List() const { return list_; }

 private:
  std::string Text(std::int32_t key, std::string_view name) {
    const std::string& text = key ? KnownText(texts_, key) : std::string();
    return text.empty() ? std::string(name) : text;
  }

  RefusedField field_;
  PlaceTexts& texts_;
  bool found_ = false;
  ValuePlace place_;
  ListBytes list_;
};

// A list's table as a writer reaches it: where its slots lie, and its writing access to a
// record, so that the next field in the same table is reached without looking for it.
struct ListWriting {
  const std::byte* Begin = nullptr;
  std::size_t Bytes = 0, RecordSize = 1;
  void* Table = nullptr;
  std::byte* (*Record)(void* table, std::size_t index) = nullptr;

  // The field's bytes, writable, when they lie in this table.
  void* At(RefusedField field) const {
    if (!Begin || !Holds(Begin, Bytes, field.At, field.Size)) return nullptr;
    const auto offset = static_cast<std::size_t>(static_cast<const std::byte*>(field.At) - Begin);
    return Record(Table, offset / RecordSize) + offset % RecordSize;
  }
};

// The noted bytes made writable: a list's record through its table's writing access.
class Writer {
 public:
  explicit Writer(RefusedField field) : field_(field) {}

  template <class T, std::size_t N>
  void List(Table<T, N>& table, std::int32_t, std::string_view = {}) {
    if (at_) return;
    const ListWriting list{reinterpret_cast<const std::byte*>(FirstSlot(table)), N * sizeof(T), sizeof(T), &table,
                           [](void* t, std::size_t i) { return reinterpret_cast<std::byte*>(&(*static_cast<Table<T, N>*>(t))[i]); }};
    if ((at_ = list.At(field_))) list_ = list;
  }
  template <class T>
  void Single(T& record, std::int32_t, std::string_view) {
    if (at_ || !Holds(&record, sizeof(T), field_.At, field_.Size)) return;
    at_ = reinterpret_cast<std::byte*>(&record) +
          (static_cast<const std::byte*>(field_.At) - reinterpret_cast<const std::byte*>(&record));
  }

  void* Result() const { return at_; }
  // The table the field was found in; none for a single record.
  const ListWriting& List() const { return list_; }

 private:
  RefusedField field_;
  void* at_ = nullptr;
  ListWriting list_;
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

std::optional<ValuePlace> PlaceOfWith(const Codeplug& cp, RefusedField field, PlaceTexts& texts) {
  if (!field) return std::nullopt;
  Finder f(field, texts);
  VisitPlaces(cp, f);
  return f.Result();
}

std::int32_t PlaceKey(const ValuePlace& place) {
  return place.Record <= 0 ? kSingleRecordText : place.Field.empty() ? kValueRecordText : kWithRecordText;
}

std::string PlaceTextWith(const ValuePlace& place, PlaceTexts& texts) {
  const bool inList = place.Record > 0;
  const std::string second = inList ? std::to_string(place.Record) : place.Field;
  return FillMarks(KnownText(texts, PlaceKey(place)), {place.List, second, place.Field});
}

// The words of a list's place as PlaceTextWith gives them, cut where the record's number
// (mark %2) stands: the same for every record of the list, so a place is the pieces joined
// by its number. The marks are filled as FillMarks fills them, the number by a byte no list
// or field name holds, which is then cut out.
std::vector<std::string> RecordPlacePieces(const ValuePlace& place, PlaceTexts& texts) {
  constexpr char kNumber = '\x1F';
  const std::string filled =
      FillMarks(KnownText(texts, PlaceKey(place)), {place.List, std::string_view(&kNumber, 1), place.Field});
  std::vector<std::string> pieces(1);
  for (const char c : filled) {
    if (c == kNumber)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

}  // namespace

std::optional<ValuePlace> PlaceOf(const Codeplug& cp, RefusedField field) {
  PlaceTexts texts;
  return PlaceOfWith(cp, field, texts);
}

void* WritableAt(Codeplug& cp, RefusedField field) {
  if (!field) return nullptr;
  Writer w(field);
  VisitPlaces(cp, w);
  return w.Result();
}

bool TakeValues(Codeplug& cp, std::span<const TakenValue> values, RefusedField* unplaced) {
  return TakeValues(cp, values, unplaced, nullptr);
}

bool TakeValues(Codeplug& cp, std::span<const TakenValue> values, RefusedField* unplaced,
                const std::function<void(std::size_t, const void*)>& afterEach) {
  std::vector<void*> at(values.size());
  // Values come mostly by the thousand from one list: the table found last is asked first.
  ListWriting last;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const RefusedField field = values[i].Field;
    if (field && (at[i] = last.At(field))) continue;
    if (field) {
      Writer w(field);
      VisitPlaces(cp, w);
      at[i] = w.Result();
      if (w.List().Begin) last = w.List();
    }
    if (at[i]) continue;
    if (unplaced) *unplaced = field;
    return false;
  }
  // The fields ahead are asked of the memory while this one is written: values taken by the
  // thousand lie in records far apart.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i + kAhead < values.size()) __builtin_prefetch(at[i + kAhead], 1, 1);
    values[i].Take(at[i]);
    if (afterEach) afterEach(i, at[i]);
  }
  return true;
}

std::string PlaceText(const ValuePlace& place) {
  PlaceTexts texts;
  return PlaceTextWith(place, texts);
}

std::string ListFieldText(const ValuePlace& place) {
  std::string field;
  for (std::size_t k = 0; k < place.Field.size(); ++k) {
    if (place.Field[k] != '[') {
      field += place.Field[k];
      continue;
    }
    while (k < place.Field.size() && place.Field[k] != ']') ++k;
  }
  return field.empty() ? place.List : GetLangTextWith(99551, {place.List, field});
}

std::string TakenValueLine(const Codeplug& cp, const TakenValue& value) { return TakenLineMaker(cp).Line(value); }

std::string TakenLineMaker::Line(const TakenValue& value) {
  // Values taken come mostly by the thousand from one field of one list (a ring of every
  // fourth digital contact): a field at the same place in a record of the list found last has
  // the same words, so only its record number is worked out and put between them.
  const auto* at = static_cast<const std::byte*>(value.Field.At);
  const bool sameField = last_.Begin && Holds(last_.Begin, last_.Bytes, at, value.Field.Size) &&
                         value.Field.Size == last_.Size &&
                         static_cast<std::size_t>(at - last_.Begin) % last_.RecordSize == last_.Offset;
  std::string place;
  if (!sameField && value.Field) {
    Finder f(value.Field, texts_);
    VisitPlaces(cp_, f);
    if (const std::optional<ValuePlace> found = f.Result()) {
      if (const auto& list = f.List(); list.Begin)
        last_ = {list.Begin, list.Bytes, list.RecordSize, static_cast<std::size_t>(at - list.Begin) % list.RecordSize,
                 value.Field.Size, RecordPlacePieces(*found, texts_)};
      else
        place = PlaceTextWith(*found, texts_);
    }
  }
  // A place in a list: its pieces joined by the record's number.
  const bool inList = sameField || (value.Field && place.empty() && last_.Begin && Holds(last_.Begin, last_.Bytes, at, value.Field.Size));
  char number[24];
  std::size_t digits = 0;
  std::size_t size = place.size() + value.From.size() + value.To.size() + 6;
  if (inList) {
    const auto record = static_cast<std::int64_t>(static_cast<std::size_t>(at - last_.Begin) / last_.RecordSize) + 1;
    digits = static_cast<std::size_t>(std::to_chars(number, number + sizeof number, record).ptr - number);
    // The number stands between each two pieces.
    for (const std::string& piece : last_.AroundRecord) size += piece.size();
    size += (last_.AroundRecord.size() - 1) * digits;
  }
  // Made at its length and written piece by piece: a list of changes runs to a hundred
  // thousand lines.
  std::string line(size, ' ');
  char* out = line.data();
  const auto put = [&out](std::string_view piece) {
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  };
  if (inList) {
    for (std::size_t i = 0; i < last_.AroundRecord.size(); ++i) {
      if (i > 0) put({number, digits});
      put(last_.AroundRecord[i]);
    }
  } else {
    put(place);
  }
  put(": ");
  put(value.From);
  put(" -> ");
  put(value.To);
  return line;
}

std::vector<std::string> TakenLines(const Codeplug& cp, std::span<const TakenValue> taken) {
  std::vector<std::string> lines;
  lines.reserve(taken.size());
  TakenLineMaker maker(cp);
  for (const TakenValue& v : taken)
    if (v.From != v.To) lines.push_back(maker.Line(v));
  return lines;
}

std::string WithValuePlace(std::string text, const Codeplug& cp, std::span<const RefusedField> noted) {
  std::optional<ValuePlace> place;
  for (std::size_t i = 0; i < noted.size() && !place; ++i) place = PlaceOf(cp, noted[i]);
  if (!place) return text;
  return text + "\n" + PlaceText(*place);
}

}  // namespace tz
