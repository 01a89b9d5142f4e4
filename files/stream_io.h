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
#include <cstring>
#include <limits>
#include <span>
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
  // A text the stream does not carry (a DTMF code after a length of 0): a reading leaves it
  // blank. A write that takes the nearest value (an open's) takes a text that is not blank to
  // that blank form and notes it, so that what opened is what a save and a reopen give.
  template <std::size_t N>
  void NotCarried(const FixedText<N>& t) {
    if (!c_.TakeNearest || t.Empty()) return;
    c_.Taken.push_back({RefusedField::Of(t), ToUtf8(t.View()), std::string(),
                        [](void* at) { static_cast<FixedText<N>*>(at)->Assign(CpView::OfBytes(std::string_view())); }});
  }
  // The count of the characters of `text` (at most `most`) that the row after it keeps. A count
  // below 1 gives the text no form the stream holds (the reader would take one character) and
  // one past `most` none the field holds; a write that takes the nearest value (an open's) takes
  // the first as the length of the text, 1 at the least, the second as `most`, and notes it, so
  // that the text comes back whole.
  template <std::size_t N>
  std::uint8_t TextCount(const std::int16_t& count, const FixedText<N>& text, std::int32_t most) {
    if (!c_.TakeNearest || (count >= 1 && count <= most)) return U8(count);
    const std::size_t length = count < 1 ? std::clamp<std::size_t>(text.Text().size(), 1, static_cast<std::size_t>(most))
                                         : static_cast<std::size_t>(most);
    const auto to = static_cast<std::int16_t>(length);
    c_.Taken.push_back(TakenNumber(count, to));
    File_Set_Byte(c_, static_cast<std::uint8_t>(to));
    return static_cast<std::uint8_t>(to);
  }
  // An entry number of a sparse table.
  void Index8(std::int32_t i) { File_Set_Byte(c_, File_Byte_Value(i)); }
  // A member count of a list whose member array `members` has `capacity` slots: a count beyond
  // the array fails the write, as writing its members would. Taking the nearest, a count past
  // the array ends at the last member the record holds: the empty places after it are no
  // members, and none is made of them.
  template <class Members>
  std::int32_t MemberCount(const std::int16_t& count, std::int32_t capacity, const Members& members) {
    if (c_.TakeNearest && (count < 0 || count > capacity)) {
      std::int32_t held = 0;
      if (count > capacity)
        for (std::int32_t k = 0; k < std::min(capacity, 255); ++k)
          if (members[static_cast<std::size_t>(k)] >= 0) held = k + 1;
      const auto n = static_cast<std::uint8_t>(held);
      c_.Taken.push_back(TakenNumber(count, static_cast<std::int16_t>(n)));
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
  // save's message (a stream that outgrows its buffer is no fault of the field, unless the
  // write was stopped there to learn which field reaches that byte: NoteFieldAtLimit).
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
    } catch (const SubscriptError&) {
      if (c_.NoteFieldAtLimit) Refuse(v);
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
  // The cursor's bytes stay as they are while it reads (only its position moves).
  explicit StreamReader(FieldCursor& cursor)
      : c_(cursor),
        version_(FileVersionNumber(cursor.FileVersion)),
        data_(cursor.Bytes().data()),
        size_(static_cast<std::uint32_t>(std::min<std::size_t>(cursor.Bytes().size(), kLargestEnd))) {}
  FieldCursor& Cursor() { return c_; }

  bool Holds(std::int32_t gate) const { return gate < 0 || version_ > gate; }

  // Each row is read in place where its bytes lie whole in the stream: its checks are the
  // primitives' own (field_stream.h), which read it wherever they do not, so that a row the
  // stream ends inside or whose value its field cannot hold fails as they fail it, at the same
  // place.
  template <class F>
  [[gnu::always_inline]] std::uint8_t U8(F& v, std::int32_t gate = kAllVersions) {
    if (!Holds(gate)) {
      v = 0;
      return 0;
    }
    const std::uint8_t b = NextByte();
    v = static_cast<F>(b);
    return b;
  }
  void U16(std::int16_t& v, std::int32_t gate = kAllVersions) {
    if (!Holds(gate)) {
      v = 0;
      return;
    }
    const std::uint8_t* p = Whole(2);
    if (!p || p[1] >= 0x80) return File_Get_Int(c_, v, 2);
    v = static_cast<std::int16_t>(p[1] * 256 + p[0]);
    c_.FilePos += 2;
  }
  void U16(std::int32_t& v, std::int32_t gate = kAllVersions) { Long(v, 2, gate); }
  void U24(std::int32_t& v, std::int32_t gate = kAllVersions) { Long(v, 3, gate); }
  void U32(std::int32_t& v, std::int32_t gate = kAllVersions) { Long(v, 4, gate); }
  void S16(std::int16_t& v, std::int32_t gate = kAllVersions) {
    if (!Holds(gate)) {
      v = 0;
      return;
    }
    const std::uint8_t* p = Whole(2);
    if (!p) return File_Get_SInt(c_, v, 2);
    v = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    c_.FilePos += 2;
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
    if (!Holds(gate)) return t.AssignEnded(CpView());
    // Up to and with the first 0 within maxLen bytes, else maxLen bytes.
    const std::uint8_t* p = maxLen >= 1 ? Whole(maxLen) : nullptr;
    if (!p) return StoreEnded(t, File_Get_Byte_Data_View(c_, 0, maxLen).Bytes());
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(p, 0, static_cast<std::size_t>(maxLen)));
    const auto n = static_cast<std::int32_t>(end ? end - p : maxLen);
    c_.FilePos += end ? n + 1 : n;
    StoreEnded(t, std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
  }
  template <std::size_t N>
  void Fix(FixedText<N>& t, std::int32_t fixedLen, std::int32_t gate = kAllVersions) {
    t.AssignEnded(Holds(gate) ? File_Get_Byte_Data_View(c_, fixedLen, 0) : CpView());
  }
  // A one-byte count of the entries that follow.
  std::int32_t Count8() { return NextByte(); }
  template <std::size_t N>
  std::uint8_t TextCount(std::int16_t& count, const FixedText<N>&, std::int32_t) {
    return U8(count);
  }
  template <std::size_t N>
  void NotCarried(FixedText<N>&) {}
  // An entry number of a sparse table: `first` .. `last`, else the parse fails.
  std::int32_t Index8(std::int32_t first, std::int32_t last) {
    const std::int32_t i = NextByte();
    if (i < first || i > last) throw SubscriptError("Subscript out of range");
    return i;
  }
  template <class Members>
  std::int32_t MemberCount(std::int16_t& count, std::int32_t capacity, const Members&) {
    const std::int32_t n = U8(count);
    if (n > capacity) throw SubscriptError("Subscript out of range");
    return n;
  }

 private:
  // The `n` bytes at the cursor when they all lie in the stream, else nullptr (the primitive
  // then reads them and fails as it does). A position below 0 is past every size as unsigned.
  [[gnu::always_inline]] const std::uint8_t* Whole(std::int32_t n) const {
    const auto pos = static_cast<std::uint32_t>(c_.FilePos);
    return std::uint64_t{pos} + static_cast<std::uint64_t>(n) <= size_ ? data_ + pos : nullptr;
  }
  [[gnu::always_inline]] std::uint8_t NextByte() {
    const auto pos = static_cast<std::uint32_t>(c_.FilePos);
    if (pos >= size_) return File_Get_Byte(c_);
    c_.FilePos = static_cast<std::int32_t>(pos + 1);
    return data_[pos];
  }
  // A text read as it lies stored as a built text (AssignEnded): a text shorter than the field
  // is its bytes, one NUL and blanks, without the cut a longer one needs.
  template <std::size_t N>
  static void StoreEnded(FixedText<N>& t, std::string_view text) {
    if (text.size() >= N) return t.AssignEnded(CpView::OfBytes(text));
    std::memcpy(t.bytes.data(), text.data(), text.size());
    t.bytes[text.size()] = '\0';
    std::memset(t.bytes.data() + text.size() + 1, ' ', N - text.size() - 1);
  }
  void Long(std::int32_t& v, std::int32_t n, std::int32_t gate) {
    if (!Holds(gate)) {
      v = 0;
      return;
    }
    const std::uint8_t* p = Whole(n);
    if (!p || n < 1 || n > 4) return File_Get_Long(c_, v, n);
    std::uint32_t u = 0;
    for (std::int32_t i = n - 1; i >= 0; --i) u = (u << 8) | p[i];
    if (u > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return File_Get_Long(c_, v, n);
    v = static_cast<std::int32_t>(u);
    c_.FilePos += n;
  }

  // The cursor is a signed 32-bit position: a row ends at most there.
  static constexpr std::int64_t kLargestEnd = std::numeric_limits<std::int32_t>::max();

  FieldCursor& c_;
  const std::int32_t version_;
  // The cursor's bytes, up to where a row may end.
  const std::uint8_t* const data_;
  const std::uint32_t size_;
};

}  // namespace tz
