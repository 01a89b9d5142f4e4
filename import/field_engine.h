#pragma once
// The field-stream engine of the other-model importers. A related model's container holds
// a stream of fields in that model's own order and encodings, versioned by the container
// tag. Each family states its stream once, as a layout table of steps; this engine walks
// the table over a bounds-checked cursor. Nothing here knows a family: the eight families'
// readers are tables on it.
//
// Step kinds:
//   Field    one encoded value, stored by the step; `then` steps follow only when the value
//            is not 0 (a dependent field: a zero count or kind takes its one byte alone)
//   Table    a count, the table reset, then count entries each opened by its position
//            (checked against the table's capacity) and read by the `then` steps; a table
//            that names its records (Listed, Fixed) says of an entry whose position an earlier
//            entry of the file gave: a list keeps it at the first free place after the entry
//            before it, a table of fixed places lets it replace the earlier entry
//   Members  a member count (checked against the capacity), then count members
//   Repeat   a fixed number of entries (a whole table without count or positions)
//   Packed   a block of a 3- or 4-byte length and that many bytes, handed on whole; the stream
//            goes on after the block whatever the handler consumed
//   Call     a family's own reader for what fits no other kind
// Every step may carry a version gate (strict v > n or inclusive v >= n, with an optional
// upper bound) with a default for files that do not carry it, and a condition on what the
// stream read before.
//
// Failures: a read past the end, a position or count outside its table, an int16 (a position,
// count or reference) whose second byte is 128 or more: StreamError. A setting's value is
// no failure, whatever it holds: the open takes it into what its field may hold. The caller parses into a fresh family, so a
// failed parse changes nothing else.
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/fields.h"
#include "core/free_slots.h"
#include "core/record_words.h"
#include "files/field_stream.h"
#include "platform/fixed_text.h"

namespace tz {

struct StreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A read cursor over one byte buffer, owned by the reader that walks it. It reads through
// the codeplug stream's own cursor (files/field_stream.h), whose bounds-checked primitives
// serve both; their failures come out as StreamError.
class StreamCursor {
 public:
  // Reads `data` where it lies: it must outlive the cursor.
  StreamCursor(std::span<const std::uint8_t> data, int version = 0) : version_(version) { cur_.Borrow(data); }

  std::uint8_t Byte();
  // 0 .. 32767, little-endian; a second byte of 128 or more fails.
  std::int16_t Int16();
  // n = 1 .. 4 bytes unsigned, little-endian; with n = 4 taken as signed 32-bit.
  std::int64_t Unsigned(int n);
  // Unsigned(n) divided by 10^d.
  double Scaled(int n, int d);
  // Exactly n bytes; the text is the bytes before the first 0.
  CpText Text(int n);
  // The bytes up to a 0 byte (consumed too), or n bytes when no 0 comes within them.
  CpText Bounded(int n);
  // A text whose length the field before gave: Text(length), or for a length of 0 or less
  // the message "File_Get_Byte_Data_Str Error" and Bounded(1).
  CpText Counted(std::int64_t length);
  // The next n bytes.
  std::span<const std::uint8_t> Block(std::size_t n);
  // A record in the packed form of core/fields.h.
  template <class T>
  void Record(T& out) {
    const std::size_t n = PackedSize<T>();
    PackedReader r(Block(n).data(), n);
    r.Get(out);
  }

  std::size_t Pos() const { return static_cast<std::size_t>(cur_.FilePos); }
  std::size_t Size() const { return cur_.Bytes().size(); }
  std::size_t Left() const { return Size() - Pos(); }
  bool AtEnd() const { return Pos() == Size(); }
  int Version() const { return version_; }

 private:
  FieldCursor cur_;
  int version_ = 0;
};

// The rows this model's stream shares with the related ones (files/signalling_rows.h) read
// over a cursor, each in the encoding the engine's tables give it: U8 a Byte, Txt a Bounded
// text, Fix a Text, Dec a Scaled value.
class RowReader {
 public:
  explicit RowReader(StreamCursor& in) : in_(in) {}
  template <class F>
  std::uint8_t U8(F& v) {
    const std::uint8_t b = in_.Byte();
    v = static_cast<F>(b);
    return b;
  }
  template <std::size_t N>
  void NotCarried(FixedText<N>&) {}
  template <std::size_t N>
  void Txt(FixedText<N>& t, int maxLen) {
    t.AssignEnded(in_.Bounded(maxLen));
  }
  template <std::size_t N>
  void Fix(FixedText<N>& t, int fixedLen) {
    t.AssignEnded(in_.Text(fixedLen));
  }
  template <class F>
  void Dec(F& v, int decimals, int bytes) {
    v = static_cast<F>(in_.Scaled(bytes, decimals));
  }

 private:
  StreamCursor& in_;
};

// ---- Layout tables.

enum class Enc : std::uint8_t { Byte, Int16, Word, U, Below31, Scaled, Text, Bounded, Counted };
// An encoding: Byte; Int16 (a position, a count or a reference into a table: a second byte of
// 128 or more fails); Word (a two-byte setting: the whole word, 0 to 65535, stored in the
// field's own width; a value the field may not hold is the open's to take and list, not a
// reason to refuse the file); U n (with n = 4 the 32-bit pattern, 2^31 and above negative);
// Below31 n (U n, where 2^31 and above fail); Scaled n, d; Text n; Bounded n; Counted (a text
// whose length the field before gave: a length of 0 reads as Bounded 1 after the message
// "File_Get_Byte_Data_Str Error").
struct Encoding {
  Enc enc = Enc::Byte;
  std::int16_t n = 0;
  std::int16_t d = 0;
};
inline constexpr Encoding kByte{Enc::Byte};
inline constexpr Encoding kInt16{Enc::Int16};
inline constexpr Encoding kWord{Enc::Word};
inline constexpr Encoding kCounted{Enc::Counted};
constexpr Encoding U(int n) { return {Enc::U, static_cast<std::int16_t>(n)}; }
constexpr Encoding UBelow31(int n) { return {Enc::Below31, static_cast<std::int16_t>(n)}; }
constexpr Encoding Scaled(int n, int d) { return {Enc::Scaled, static_cast<std::int16_t>(n), static_cast<std::int16_t>(d)}; }
constexpr Encoding Text(int n) { return {Enc::Text, static_cast<std::int16_t>(n)}; }
constexpr Encoding Bounded(int n) { return {Enc::Bounded, static_cast<std::int16_t>(n)}; }

// A value as read: whole numbers in `i` (and `d`), scaled numbers in `d`, texts in `s`.
struct FieldValue {
  std::int64_t i = 0;
  double d = 0;
  CpText s;
};

// Stores a value into a record member of any width, as a fixed text is assigned for texts
// (the text, one NUL, then spaces).
template <class T>
void Put(T& member, const FieldValue& v) {
  if constexpr (IsFixedText<T>::value) {
    member.AssignEnded(v.s);
  } else if constexpr (std::is_floating_point_v<T>) {
    member = static_cast<T>(v.d);
  } else {
    member = static_cast<T>(v.i);
  }
}

// Fields present when the version is past `after` (strict) or at it (inclusive), and not
// past `upto`. The empty gate lets every version through.
struct Gate {
  // The lowest int as a constant, not INT_MIN: the macro is "-2147483647 - 1", a subtraction
  // that GCC's overflow check (-fsanitize=undefined) instruments, and an instrumented operation
  // is no longer a constant expression, which the compile-time gate tables need.
  static constexpr int kBelowAll = std::numeric_limits<int>::min();
  int after = kBelowAll;
  bool inclusive = false;
  int upto = INT_MAX;
  constexpr bool Open(int v) const { return (inclusive ? v >= after : v > after) && v <= upto; }
  constexpr bool operator==(const Gate&) const = default;
};
constexpr Gate Since(int n) { return {n, false}; }      // v > n
constexpr Gate From(int n) { return {n, true}; }        // v >= n
constexpr Gate Until(int n) { return {Gate::kBelowAll, false, n}; }  // v <= n

enum class StepKind : std::uint8_t { Field, Table, Members, Repeat, Packed, Call };

template <class Ctx>
struct Step {
  StepKind kind = StepKind::Field;
  Encoding enc{};                                  // Field: the value; Table, Members: the count
  void (*store)(Ctx&, const FieldValue&) = nullptr;  // Field: the member; Members: the count
  std::span<const Step> then{};                    // dependent fields, or the steps of each entry
  Gate gate{};
  void (*otherwise)(Ctx&) = nullptr;               // default when the gate is closed
  bool (*when)(const Ctx&) = nullptr;              // the step is read only when this holds
  void (*reset)(Ctx&) = nullptr;                   // Table, Packed: reset before the entries
  Encoding position{};                             // Table: the position's encoding
  int base = 0;                                    // Table: the first position's number (0 or 1)
  int (*capacity)(const Ctx&) = nullptr;           // Table, Members: positions or places
  void (*select)(Ctx&, int) = nullptr;             // Table, Members, Repeat: entry i is next
  int times = 0;                                   // Repeat
  void (*block)(Ctx&, std::span<const std::uint8_t>) = nullptr;  // Packed
  void (*call)(Ctx&, StreamCursor&) = nullptr;     // Call
  // Table: the words of the record at a place (its name and what it holds, then `place`),
  // the language key of its list, and whether its places are fixed (a code's number, a key).
  std::string (*words)(const Ctx&, int, std::string_view) = nullptr;
  std::int32_t listKey = 0;
  bool fixedPlaces = false;

  // Builders; the optional parts are set on the result.
  constexpr Step If(bool (*w)(const Ctx&)) const {
    Step s = *this;
    s.when = w;
    return s;
  }
  constexpr Step Gated(Gate g, void (*dflt)(Ctx&) = nullptr) const {
    Step s = *this;
    s.gate = g;
    s.otherwise = dflt;
    return s;
  }
  constexpr Step Then(std::span<const Step> steps) const {
    Step s = *this;
    s.then = steps;
    return s;
  }
  // A table of records, and one of fixed places, that say of an entry whose place an earlier
  // entry gave.
  constexpr Step Listed(std::int32_t key, std::string (*w)(const Ctx&, int, std::string_view)) const {
    Step s = *this;
    s.listKey = key;
    s.words = w;
    return s;
  }
  constexpr Step Fixed(std::int32_t key, std::string (*w)(const Ctx&, int, std::string_view)) const {
    Step s = Listed(key, w);
    s.fixedPlaces = true;
    return s;
  }
};

template <class Ctx>
constexpr Step<Ctx> FieldStep(Encoding e, void (*store)(Ctx&, const FieldValue&)) {
  Step<Ctx> s;
  s.kind = StepKind::Field;
  s.enc = e;
  s.store = store;
  return s;
}
template <class Ctx>
constexpr Step<Ctx> TableStep(Encoding count, void (*reset)(Ctx&), Encoding position, int base,
                              int (*capacity)(const Ctx&), void (*select)(Ctx&, int),
                              std::span<const Step<Ctx>> entry) {
  Step<Ctx> s;
  s.kind = StepKind::Table;
  s.enc = count;
  s.reset = reset;
  s.position = position;
  s.base = base;
  s.capacity = capacity;
  s.select = select;
  s.then = entry;
  return s;
}
template <class Ctx>
constexpr Step<Ctx> MembersStep(Encoding count, int (*capacity)(const Ctx&), void (*storeCount)(Ctx&, const FieldValue&),
                                void (*select)(Ctx&, int), std::span<const Step<Ctx>> member) {
  Step<Ctx> s;
  s.kind = StepKind::Members;
  s.enc = count;
  s.capacity = capacity;
  s.store = storeCount;
  s.select = select;
  s.then = member;
  return s;
}
template <class Ctx>
constexpr Step<Ctx> RepeatStep(int times, void (*select)(Ctx&, int), std::span<const Step<Ctx>> each) {
  Step<Ctx> s;
  s.kind = StepKind::Repeat;
  s.times = times;
  s.select = select;
  s.then = each;
  return s;
}
// `length`: the block length's encoding, U(3) or U(4).
template <class Ctx>
constexpr Step<Ctx> PackedStep(void (*reset)(Ctx&), void (*block)(Ctx&, std::span<const std::uint8_t>),
                               Encoding length = U(3)) {
  Step<Ctx> s;
  s.kind = StepKind::Packed;
  s.enc = length;
  s.reset = reset;
  s.block = block;
  return s;
}
template <class Ctx>
constexpr Step<Ctx> CallStep(void (*call)(Ctx&, StreamCursor&)) {
  Step<Ctx> s;
  s.kind = StepKind::Call;
  s.call = call;
  return s;
}

// Reads one value of encoding `e`; `previous` is the field read before (for Counted).
FieldValue ReadField(StreamCursor& in, Encoding e, const FieldValue& previous);

namespace engine_detail {
// The line of an entry (the k-th of its list in the file) whose place `p` the j-th gave: kept
// at place q of a list, or replacing the earlier entry (q < 0).
std::string RepeatedPlaceLine(int k, int p, int j, int q, const std::string& entry, const std::string& earlier);
}  // namespace engine_detail

// Walks `steps` over `in` into `ctx`. StreamError on any failure.
template <class Ctx>
void RunSteps(Ctx& ctx, StreamCursor& in, std::span<const Step<Ctx>> steps) {
  FieldValue last;
  for (const Step<Ctx>& s : steps) {
    if (s.when && !s.when(ctx)) continue;
    if (!s.gate.Open(in.Version())) {
      if (s.otherwise) s.otherwise(ctx);
      continue;
    }
    switch (s.kind) {
      case StepKind::Field: {
        FieldValue v = ReadField(in, s.enc, last);
        s.store(ctx, v);
        if (!s.then.empty() && v.i != 0) RunSteps(ctx, in, s.then);
        last = std::move(v);
        break;
      }
      case StepKind::Table: {
        const std::int64_t count = ReadField(in, s.enc, last).i;
        if (s.reset) s.reset(ctx);
        const int capacity = s.capacity(ctx);
        // The entry of the file that filled each place (-1: none), for a table that says of an
        // entry whose place an earlier one gave.
        std::vector<std::int32_t> filledBy;
        std::optional<FreeSlots> free;  // the places no entry filled, known from the first repeat on
        if (s.words) filledBy.assign(static_cast<std::size_t>(capacity), -1);
        std::int64_t after = 0;  // the place after the one the entry before took
        for (std::int64_t k = 0; k < count; ++k) {
          const std::int64_t p = ReadField(in, s.position, last).i - s.base;
          if (p < 0 || p >= capacity) throw StreamError("position outside its table");
          int to = static_cast<int>(p);
          std::string line;
          if (s.words && filledBy[static_cast<std::size_t>(p)] >= 0) {
            const int j = filledBy[static_cast<std::size_t>(p)];
            if (!s.fixedPlaces && !free) {
              free.emplace(filledBy.size());
              for (std::size_t f = 0; f < filledBy.size(); ++f)
                if (filledBy[f] >= 0) free->Take(f);
            }
            // A list keeps the entry at the first free place after the one the entry before took;
            // a table of fixed places, or a list with no place left, lets it replace the earlier.
            int q = -1;
            if (free) {
              const std::size_t found = free->From(static_cast<std::size_t>(after));
              if (found < free->size()) q = static_cast<int>(found);
            }
            const auto place = [&](int entry) { return InTheFile(s.listKey, {}, entry + 1); };
            // The earlier entry's words before a later one replaces it.
            const std::string earlier = s.words(ctx, static_cast<int>(p), place(j));
            if (q >= 0) to = q;
            s.select(ctx, to);
            RunSteps(ctx, in, s.then);
            line = engine_detail::RepeatedPlaceLine(static_cast<int>(k), static_cast<int>(p), j, q,
                                                     s.words(ctx, to, place(static_cast<int>(k))), earlier);
          } else {
            s.select(ctx, to);
            RunSteps(ctx, in, s.then);
          }
          if (s.words) filledBy[static_cast<std::size_t>(to)] = static_cast<std::int32_t>(k);
          if (free) free->Take(static_cast<std::size_t>(to));
          after = to + 1;
          if (!line.empty()) {
            if constexpr (requires { ctx.said.push_back(std::move(line)); }) ctx.said.push_back(std::move(line));
          }
        }
        break;
      }
      case StepKind::Members: {
        FieldValue count = ReadField(in, s.enc, last);
        if (count.i < 0 || count.i > s.capacity(ctx)) throw StreamError("more members than places");
        s.store(ctx, count);
        for (std::int64_t j = 0; j < count.i; ++j) {
          s.select(ctx, static_cast<int>(j));
          RunSteps(ctx, in, s.then);
        }
        last = std::move(count);
        break;
      }
      case StepKind::Repeat:
        for (int j = 0; j < s.times; ++j) {
          if (s.select) s.select(ctx, j);
          RunSteps(ctx, in, s.then);
        }
        break;
      case StepKind::Packed: {
        // A negative length (a 4-byte one read as signed) or one past the body fails.
        const std::int64_t length = in.Unsigned(s.enc.enc == Enc::U ? s.enc.n : 3);
        if (length < 0 || static_cast<std::uint64_t>(length) > in.Left()) throw StreamError("block outside the body");
        const auto block = in.Block(static_cast<std::size_t>(length));
        if (s.reset) s.reset(ctx);
        s.block(ctx, block);
        break;
      }
      case StepKind::Call:
        s.call(ctx, in);
        break;
    }
  }
}

// The number of a "V"-and-four-digits tag, or -1.
int TagVersion(std::string_view tag);

}  // namespace tz
