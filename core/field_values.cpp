#include "core/field_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/record_in_use.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// "The write to the radio was refused: %1 is not a value this field holds. ..."
constexpr std::int32_t kOutsideStatementText = 99501;

}  // namespace

std::int64_t FieldValues::Nearest(std::int64_t v) const {
  if (Holds(v)) return v;
  std::int64_t best = 0;
  std::uint64_t bestDistance = std::numeric_limits<std::uint64_t>::max();
  const auto consider = [&](std::int64_t c) {
    const std::uint64_t d = c > v ? static_cast<std::uint64_t>(c) - static_cast<std::uint64_t>(v)
                                  : static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(c);
    if (d < bestDistance || (d == bestDistance && c < best)) {
      best = c;
      bestDistance = d;
    }
  };
  if (ListSize == 0) {
    consider(std::clamp(v, Lo, Hi));
  } else {
    for (std::uint16_t i = 0; i < ListSize; ++i) consider(List[i]);
  }
  if (HasFresh) consider(Fresh);
  return best;
}

bool CharAdmitted(TextChars chars, unsigned char c) {
  const bool digit = c >= '0' && c <= '9';
  switch (chars) {
    case TextChars::Any:
      return true;
    case TextChars::SingleByte:
      return !IsLeadByte(c);
    case TextChars::Digits:
      return digit;
    case TextChars::Dtmf:
      return digit || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
    case TextChars::Hex:
    case TextChars::FiveTone:
      return digit || (c >= 'A' && c <= 'F');
  }
  return false;
}

namespace {

template <class T>
T Load(const void* at) {
  T v;
  std::memcpy(&v, at, sizeof(T));
  return v;
}

double DecimalAt(const FieldSpot& spot, const void* at) {
  return spot.Kind == Storage::F32 ? static_cast<double>(Load<float>(at)) : Load<double>(at);
}

// The text of a text field as readers take it.
CpView TextAt(const FieldSpot& spot, const void* at) {
  return CpView::OfBytes(RTrimNullView(std::string_view(static_cast<const char*>(at), spot.Size)));
}

// The text inside its statement nearest to `text`: a character outside the set dropped (a
// lower-case letter of a set of capitals taken as its capital; a double-byte character of a
// single-byte text as "?", as the radio's texts take it), then cut to the length.
CpText TextInside(const FieldValues& values, CpView text) {
  const std::string_view bytes = text.Bytes();
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    const bool lead = IsLeadByte(c);
    if (values.Chars == TextChars::Any) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (values.Chars == TextChars::SingleByte) {
      out.push_back(lead ? '?' : static_cast<char>(c));
      if (lead && i + 1 < bytes.size()) ++i;
      continue;
    }
    if (lead) {
      if (i + 1 < bytes.size()) ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z' && CharAdmitted(values.Chars, static_cast<unsigned char>(c - 'a' + 'A'))) c = static_cast<unsigned char>(c - 'a' + 'A');
    if (CharAdmitted(values.Chars, c)) out.push_back(static_cast<char>(c));
  }
  if (values.MaxLength && out.size() > values.MaxLength)
    out = std::string(CutBytes(std::string_view(out), values.MaxLength));
  return CpText::OfBytes(std::move(out));
}

bool TextInsideAlready(const FieldValues& values, CpView text) {
  const std::string_view bytes = text.Bytes();
  if (values.MaxLength && bytes.size() > values.MaxLength) return false;
  if (values.Chars == TextChars::Any) return true;
  for (const char c : bytes)
    if (!CharAdmitted(values.Chars, static_cast<unsigned char>(c))) return false;
  return true;
}

std::string NumberShown(std::int64_t v) { return std::to_string(v); }

template <class T>
void StoreWhole(void* at, std::int64_t v) {
  const T t = static_cast<T>(v);
  std::memcpy(at, &t, sizeof(T));
}

void StoreWholeAt(Storage kind, void* at, std::int64_t v) {
  switch (kind) {
    case Storage::I8: return StoreWhole<std::int8_t>(at, v);
    case Storage::U8: return StoreWhole<std::uint8_t>(at, v);
    case Storage::I16: return StoreWhole<std::int16_t>(at, v);
    case Storage::U16: return StoreWhole<std::uint16_t>(at, v);
    case Storage::I32: return StoreWhole<std::int32_t>(at, v);
    case Storage::U32: return StoreWhole<std::uint32_t>(at, v);
    default: return;
  }
}

}  // namespace

std::int64_t WholeAt(const FieldSpot& spot, const void* at) {
  switch (spot.Kind) {
    case Storage::I8: return Load<std::int8_t>(at);
    case Storage::U8: return Load<std::uint8_t>(at);
    case Storage::I16: return Load<std::int16_t>(at);
    case Storage::U16: return Load<std::uint16_t>(at);
    case Storage::I32: return Load<std::int32_t>(at);
    case Storage::U32: return Load<std::uint32_t>(at);
    default: return 0;
  }
}

bool Inside(const StatedField& row, const void* at) {
  const FieldValues& v = row.Values;
  switch (v.Kind) {
    case FieldValues::Form::Whole:
      return v.Holds(WholeAt(row.Spot, at));
    case FieldValues::Form::Decimal: {
      const double d = DecimalAt(row.Spot, at);
      return (d >= v.DecimalLo && d <= v.DecimalHi) || (v.HasFresh && d == static_cast<double>(v.Fresh));
    }
    case FieldValues::Form::Text:
      return TextInsideAlready(v, TextAt(row.Spot, at));
  }
  return true;
}

TakenValue TakenInside(const StatedField& row, const void* at) {
  const FieldValues& v = row.Values;
  const RefusedField field{at, row.Spot.Size};
  switch (v.Kind) {
    case FieldValues::Form::Whole: {
      const std::int64_t from = WholeAt(row.Spot, at);
      const std::int64_t to = v.Nearest(from);
      const Storage kind = row.Spot.Kind;
      return {field, NumberShown(from), NumberShown(to), [kind, to](void* p) { StoreWholeAt(kind, p, to); }};
    }
    case FieldValues::Form::Decimal: {
      const double from = DecimalAt(row.Spot, at);
      double to = std::isnan(from) ? v.DecimalLo : std::clamp(from, v.DecimalLo, v.DecimalHi);
      // A fresh-start value outside the range (0 for "no tone") is a value inside as well.
      if (v.HasFresh && !std::isnan(from) &&
          std::abs(from - static_cast<double>(v.Fresh)) < std::abs(from - to))
        to = static_cast<double>(v.Fresh);
      const bool single = row.Spot.Kind == Storage::F32;
      const auto shown = [](double d) {
        if (std::isinf(d)) return std::string(d < 0 ? "-Infinity" : "Infinity");
        return DoubleText(d);
      };
      return {field, shown(from), shown(to), [single, to](void* p) {
                if (single) {
                  const auto f = static_cast<float>(to);
                  std::memcpy(p, &f, sizeof f);
                } else {
                  std::memcpy(p, &to, sizeof to);
                }
              }};
    }
    case FieldValues::Form::Text: {
      const CpView from = TextAt(row.Spot, at);
      CpText to = TextInside(v, from);
      const std::size_t size = row.Spot.Size;
      std::string shown = ToUtf8(to);
      return {field, ToUtf8(from), std::move(shown), [size, to = std::move(to)](void* p) {
                // The text, one NUL when shorter than the field, then blanks: a built text.
                auto* bytes = static_cast<char*>(p);
                const std::string_view cut = CutBytes(to.Bytes(), size);
                std::fill(bytes, bytes + size, ' ');
                std::copy(cut.begin(), cut.end(), bytes);
                if (cut.size() < size) bytes[cut.size()] = '\0';
              }};
    }
  }
  return {};
}

namespace {

// Calls f(record) for every record the statement asks about: every single record and the
// records in use of every list the radio carries.
template <class F>
void ForEachStatedRecord(const Codeplug& cp, StatedParts parts, F&& f) {
  const auto list = [&f](const auto& table) {
    for (const auto& record : table.Head()) {
      if constexpr (requires { InUse(record); }) {
        if (!InUse(record)) continue;
      }
      f(record);
    }
  };
  if (parts.DigitContacts) list(cp.DigitContacts);
  if (!parts.Others) return;
  const RadioData& r = cp.RadioData;
  f(r.Tone5Data);
  f(r.DTMFData);
  f(r.Tone2Data);
  f(r.option);
  f(r.alert_Information);
  f(r.OneKeyData);
  f(cp.ToneTip);
  f(cp.Aprs);
  f(cp.OptionalEx);
  f(cp.TalkAlias);
  list(cp.Channels);
  list(cp.SelfCode);
  list(cp.Zones);
  list(cp.ScanLists);
  list(cp.CBs);
  list(cp.Contacts);
  list(cp.RoamZones);
  list(cp.EMGCodes);
  list(cp.ZoneBars);
  list(cp.AmChannels);
  list(cp.Arc4Keys);
  list(cp.PreSMS);
  list(cp.FmChannels);
  list(cp.GCallList);
  list(cp.EMGCode32);
  list(cp.RoamChannels);
  list(cp.Tone2Decodes);
}

// Calls f(row, at) for every stated field of `record` outside its statement; stops when f
// returns false.
template <class R, class F>
bool EachOutside(const R& record, F&& f) {
  for (const StatedField& row : StatementOf<R>())
    for (std::uint16_t e = 0; e < row.Spot.Count; ++e) {
      const void* at = reinterpret_cast<const std::byte*>(&record) + row.Spot.Offset + e * row.Spot.Stride;
      if (!Inside(row, at) && !f(row, at)) return false;
    }
  return true;
}

}  // namespace

std::vector<TakenValue> TakeOutsideStatement(const Codeplug& cp, StatedParts parts) {
  std::vector<TakenValue> taken;
  ForEachStatedRecord(cp, parts, [&](const auto& record) {
    EachOutside(record, [&](const StatedField& row, const void* at) {
      taken.push_back(TakenInside(row, at));
      return true;
    });
  });
  return taken;
}

std::optional<RefusedField> FirstOutsideStatement(const Codeplug& cp, StatedParts parts) {
  std::optional<RefusedField> first;
  ForEachStatedRecord(cp, parts, [&](const auto& record) {
    if (first) return;
    EachOutside(record, [&](const StatedField& row, const void* at) {
      first = RefusedField{at, row.Spot.Size};
      return false;
    });
  });
  return first;
}

std::string OutsideStatementText(const Codeplug& cp, RefusedField field) {
  std::string value;
  ForEachStatedRecord(cp, {}, [&](const auto& record) {
    if (!value.empty()) return;
    EachOutside(record, [&](const StatedField& row, const void* at) {
      if (at != field.At) return true;
      value = TakenInside(row, at).From;
      return false;
    });
  });
  return GetLangTextWith(kOutsideStatementText, {value});
}

std::vector<std::string> TakenLines(const Codeplug& cp, std::span<const TakenValue> taken) {
  std::vector<std::string> lines;
  lines.reserve(taken.size());
  for (const TakenValue& v : taken)
    if (v.From != v.To) lines.push_back(TakenValueLine(cp, v));
  return lines;
}

}  // namespace tz
