#pragma once
// The two directions of the codeplug field stream. A section states its rows once, as a
// function template over the direction: StreamWriter stores each field at the cursor it
// was given, StreamReader fills it from there. A row gated at n is in files whose version number
// exceeds n; the reader gives older files the row's absent value (0, or an empty text) and
// the writer, which always writes the newest version, writes every row.
//
// Where a later row depends on an earlier value (a length, a count, a kind), the sections
// test the byte that U8 returns, which is the byte in the stream for both directions, so
// the writer never writes what the reader would not read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "files/field_stream.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

inline constexpr std::int32_t kAllVersions = -1;

// The version number of a container tag, its characters after the "V"; ConversionError
// when they are not a number.
std::int32_t FileVersionNumber(std::string_view tag);

class StreamWriter {
 public:
  static constexpr bool kReading = false;

  explicit StreamWriter(FieldCursor& cursor) : c_(cursor) {}
  FieldCursor& Cursor() { return c_; }

  // The writer writes the newest version, which holds every row.
  static bool Holds(std::int32_t) { return true; }

  template <class F>
  std::uint8_t U8(const F& v, std::int32_t = kAllVersions) {
    const std::uint8_t b = File_Byte_Value(Nearest(v, 0, 255));
    Of(v, [&] { File_Set_Byte(c_, b); });
    return b;
  }
  // u16 of a 16-bit field (Integer rule) or of a 32-bit field (Long rule).
  void U16(const std::int16_t& v, std::int32_t = kAllVersions) {
    Of(v, [&] { File_Set_Int(c_, static_cast<std::int32_t>(Nearest(v, 0, 0xFFFF)), 2); });
  }
  void U16(const std::int32_t& v, std::int32_t = kAllVersions) { Of(v, [&] { File_Set_Long(c_, Nearest(v, 0, 0xFFFF), 2); }); }
  void U24(const std::int32_t& v, std::int32_t = kAllVersions) { Of(v, [&] { File_Set_Long(c_, Fitting(v, 0, 0xFFFFFF), 3); }); }
  void U32(const std::int32_t& v, std::int32_t = kAllVersions) { Of(v, [&] { File_Set_Long(c_, Nearest(v, 0, 0x7FFFFFFF), 4); }); }
  void S16(const std::int16_t& v, std::int32_t = kAllVersions) { Of(v, [&] { File_Set_UInt(c_, v, 2); }); }
  template <class F>
  void Dec(const F& v, std::int16_t k, std::int32_t n, std::int32_t = kAllVersions) {
    Of(v, [&] { File_Set_Double(c_, NearestScaled(v, k, n), k, n); });
  }
  template <std::size_t N>
  void Txt(const FixedText<N>& t, std::int32_t maxLen, std::int32_t = kAllVersions) {
    Of(t, [&] { File_Set_Byte_Data_Str(c_, t.Raw(), 0, maxLen); });
  }
  template <std::size_t N>
  void Fix(const FixedText<N>& t, std::int32_t fixedLen, std::int32_t = kAllVersions) {
    Of(t, [&] { File_Set_Byte_Data_Str(c_, t.Raw(), fixedLen, 0); });
  }
  // dec(n,k) of a value whose scaled form may not fit n bytes: the largest value n bytes
  // hold is stored instead and the user is told (LimitForFile); a negative value fails.
  template <class F>
  void DecMax(const F& v, std::int16_t k, std::int32_t n, LimitName what, std::int32_t = kAllVersions) {
    Of(v, [&] {
      const double w = RoundHalfEven(static_cast<double>(v) * GetValid_Ddl(k));
      if (!(w >= 0)) throw OverflowError("Overflow");
      const std::int64_t scaled = w < 9.0e18 ? static_cast<std::int64_t>(w) : std::numeric_limits<std::int64_t>::max();
      File_Set_Long(c_, LimitForFile(c_, scaled, (std::int64_t{1} << (8 * n)) - 1, what), n);
    });
  }
  // u16 of a 32-bit field that may exceed it, limited the same way.
  void U16Max(const std::int32_t& v, LimitName what, std::int32_t = kAllVersions) {
    Of(v, [&] { File_Set_Long(c_, LimitForFile(c_, v, 0xFFFF, what), 2); });
  }
  // An entry number of a sparse table.
  void Index8(std::int32_t i) { File_Set_Byte(c_, File_Byte_Value(i)); }
  // A member count of a list whose member array has `capacity` slots: a count beyond the
  // array fails the write, as writing its members would.
  std::int32_t MemberCount(const std::int16_t& count, std::int32_t capacity) {
    if (c_.TakeNearest && (count < 0 || count > capacity)) {
      const auto n = static_cast<std::uint8_t>(Nearest(count, 0, std::min(capacity, 255)));
      File_Set_Byte(c_, n);
      return n;
    }
    if (count > capacity) {
      Refuse(count);
      throw SubscriptError("Subscript out of range");
    }
    return U8(count);
  }

 private:
  // Runs the write of field `v`; a value its encoding cannot hold notes the field for the
  // save's message (a stream that outgrows its buffer is no fault of the field).
  template <class F, class Write>
  void Of(const F& v, Write write) {
    try {
      write();
    } catch (const OverflowError&) {
      Refuse(v);
      throw;
    } catch (const ConversionError&) {
      Refuse(v);
      throw;
    }
  }
  void Refuse(const auto& v) {
    if (!c_.RefusedValue) c_.RefusedValue = RefusedField::Of(v);
  }
  // The value of field `v` to write: as it is, or for a write that takes the nearest value
  // (TakeNearest) one outside lo .. hi as the nearest bound, noted in the cursor's Taken.
  template <class F>
  std::int64_t Nearest(const F& v, std::int64_t lo, std::int64_t hi) {
    const auto x = static_cast<std::int64_t>(v);
    if (!c_.TakeNearest || (x >= lo && x <= hi)) return x;
    const std::int64_t n = std::clamp(x, lo, hi);
    c_.Taken.push_back(TakenNumber(v, static_cast<F>(n)));
    return n;
  }
  // The same where the encoding would keep only the value's low bytes: a write that does not
  // take the nearest value refuses one outside lo .. hi (the file would give back another).
  template <class F>
  std::int64_t Fitting(const F& v, std::int64_t lo, std::int64_t hi) {
    const std::int64_t x = Nearest(v, lo, hi);
    if (x < lo || x > hi) throw OverflowError("Overflow");
    return x;
  }
  // The same of a dec(n,k) value: its scaled form must lie in 0 .. 2^(8n) - 1 and below 2^31
  // (a NaN is taken as 0).
  template <class F>
  double NearestScaled(const F& v, std::int16_t k, std::int32_t n) {
    const auto d = static_cast<double>(v);
    const double scale = GetValid_Ddl(k);
    if (!c_.TakeNearest || scale == 0) return d;
    const double largest = std::min(std::ldexp(1.0, 8 * n) - 1, 2147483647.0);
    const double w = RoundHalfEven(d * scale);
    if (w >= 0 && w <= largest) return d;
    F to = static_cast<F>(w > 0 ? largest / scale : 0.0);
    // A single-precision bound may round past the largest value; the next value below it does not.
    while (RoundHalfEven(static_cast<double>(to) * scale) > largest) to = static_cast<F>(std::nextafter(to, F{0}));
    c_.Taken.push_back(TakenNumber(v, to));
    return static_cast<double>(to);
  }

  FieldCursor& c_;
};

class StreamReader {
 public:
  static constexpr bool kReading = true;

  // The stream's version number is taken from its tag once: every gated row asks for it.
  explicit StreamReader(FieldCursor& cursor) : c_(cursor), version_(FileVersionNumber(cursor.FileVersion)) {}
  FieldCursor& Cursor() { return c_; }

  bool Holds(std::int32_t gate) const { return gate < 0 || version_ > gate; }

  template <class F>
  std::uint8_t U8(F& v, std::int32_t gate = kAllVersions) {
    if (!Holds(gate)) {
      v = 0;
      return 0;
    }
    const std::uint8_t b = File_Get_Byte(c_);
    v = static_cast<F>(b);
    return b;
  }
  void U16(std::int16_t& v, std::int32_t gate = kAllVersions) {
    if (Holds(gate)) File_Get_Int(c_, v, 2);
    else v = 0;
  }
  void U16(std::int32_t& v, std::int32_t gate = kAllVersions) { Long(v, 2, gate); }
  void U24(std::int32_t& v, std::int32_t gate = kAllVersions) { Long(v, 3, gate); }
  void U32(std::int32_t& v, std::int32_t gate = kAllVersions) { Long(v, 4, gate); }
  void S16(std::int16_t& v, std::int32_t gate = kAllVersions) {
    if (Holds(gate)) File_Get_SInt(c_, v, 2);
    else v = 0;
  }
  template <class F>
  void Dec(F& v, std::int16_t k, std::int32_t n, std::int32_t gate = kAllVersions) {
    double d = 0;
    if (Holds(gate)) File_Get_Double(c_, d, k, n);
    v = static_cast<F>(d);
  }
  template <class F>
  void DecMax(F& v, std::int16_t k, std::int32_t n, LimitName, std::int32_t gate = kAllVersions) {
    Dec(v, k, n, gate);
  }
  void U16Max(std::int32_t& v, LimitName, std::int32_t gate = kAllVersions) { U16(v, gate); }
  template <std::size_t N>
  void Txt(FixedText<N>& t, std::int32_t maxLen, std::int32_t gate = kAllVersions) {
    t.AssignEnded(Holds(gate) ? File_Get_Byte_Data_View(c_, 0, maxLen) : CpView());
  }
  template <std::size_t N>
  void Fix(FixedText<N>& t, std::int32_t fixedLen, std::int32_t gate = kAllVersions) {
    t.AssignEnded(Holds(gate) ? File_Get_Byte_Data_View(c_, fixedLen, 0) : CpView());
  }
  // A one-byte count of the entries that follow.
  std::int32_t Count8() { return File_Get_Byte(c_); }
  // An entry number of a sparse table: `first` .. `last`, else the parse fails.
  std::int32_t Index8(std::int32_t first, std::int32_t last) {
    const std::int32_t i = File_Get_Byte(c_);
    if (i < first || i > last) throw SubscriptError("Subscript out of range");
    return i;
  }
  std::int32_t MemberCount(std::int16_t& count, std::int32_t capacity) {
    const std::int32_t n = U8(count);
    if (n > capacity) throw SubscriptError("Subscript out of range");
    return n;
  }

 private:
  void Long(std::int32_t& v, std::int32_t n, std::int32_t gate) {
    if (Holds(gate)) File_Get_Long(c_, v, n);
    else v = 0;
  }

  FieldCursor& c_;
  const std::int32_t version_;
};

}  // namespace tz
