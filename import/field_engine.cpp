/*
 * Turns the bytes of a related model's stream into the values that the layout steps store.
 * ReadField picks the cursor call for a step's encoding, and each call moves the cursor past what
 * it read, so values must be asked for in stream order. Failures of the shared codeplug cursor
 * leave here as StreamError. The last two functions word the report on a repeated table place and
 * take the number out of a version tag.
 */
#include "import/field_engine.h"

#include <algorithm>
#include <cctype>

#include "core/lang.h"
#include "platform/numbers.h"

namespace tz {

namespace {
// "<entry>: it gives record <n> again, which <earlier entry> held; that record is replaced".
constexpr std::int32_t kReplacedLine = 99667;
// The stream cursor's failures (a read past the end, a value its field cannot hold) as the
// engine reports them.
template <class Fn>
auto Guarded(Fn fn) {
  // Just these three types are translated, their message kept; any other exception passes through
  // unchanged.
  try {
    return fn();
  } catch (const SubscriptError& e) {
    throw StreamError(e.what());
  } catch (const OverflowError& e) {
    throw StreamError(e.what());
  } catch (const ConversionError& e) {
    throw StreamError(e.what());
  }
}
}  // namespace

std::uint8_t StreamCursor::Byte() {
  return Guarded([&] { return File_Get_Byte(cur_); });
}

std::int16_t StreamCursor::Int16() {
  return Guarded([&] {
    std::int16_t v = 0;
    File_Get_Int(cur_, v, 2);
    return v;
  });
}

std::int64_t StreamCursor::Unsigned(int n) {
  if (n < 1 || n > 4) throw StreamError("a bad field width");
  // Four bytes are the 32-bit pattern (2^31 and above negative), which the stream writer's
  // unsigned reader refuses; so the bytes are taken as they are.
  const auto b = Block(static_cast<std::size_t>(n));
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
  // With n = 4 the bytes FF FF FF FF give -1; with n = 3, FF FF FF gives 16777215.
  return n == 4 ? std::int64_t{static_cast<std::int32_t>(v)} : std::int64_t{v};
}

double StreamCursor::Scaled(int n, int d) {
  // Bytes 39 30 with n = 2 and d = 1 are 12345, so 1234.5.
  double scale = 1;
  for (int i = 0; i < d; ++i) scale *= 10;
  return static_cast<double>(Unsigned(n)) / scale;
}

CpText StreamCursor::Text(int n) {
  return Guarded([&] { return File_Get_Byte_Data_Str(cur_, n, 0); });
}

CpText StreamCursor::Bounded(int n) {
  return Guarded([&] { return File_Get_Byte_Data_Str(cur_, 0, n); });
}

CpText StreamCursor::Counted(std::int64_t length) {
  // A negative length becomes 0, which the reader below takes as no fixed length.
  const auto fixed = static_cast<std::int32_t>(std::max<std::int64_t>(length, 0));
  return Guarded([&] { return File_Get_Byte_Data_Str(cur_, fixed, 0); });
}

std::span<const std::uint8_t> StreamCursor::Block(std::size_t n) {
  return Guarded([&] {
    // The pointer is taken before the cursor moves. The span views the buffer itself, so it is
    // valid only as long as those bytes are.
    const std::uint8_t* p = cur_.In(static_cast<std::int64_t>(n));
    cur_.Advance(static_cast<std::int64_t>(n));
    return std::span<const std::uint8_t>(p, n);
  });
}

FieldValue ReadField(StreamCursor& in, Encoding e, const FieldValue& previous) {
  FieldValue v;
  switch (e.enc) {
    case Enc::Byte:
      v.i = in.Byte();
      break;
    case Enc::Int16:
      v.i = in.Int16();
      break;
    case Enc::Word:
      v.i = in.Unsigned(2);
      break;
    case Enc::U:
      v.i = in.Unsigned(e.n);
      break;
    case Enc::Below31:
      v.i = in.Unsigned(e.n);
      // Only n = 4 can come out negative here.
      if (v.i < 0) throw StreamError("a number out of range");
      break;
    case Enc::Scaled:
      // Scaled and text values return with `i` still 0, so a step's `then` fields never follow
      // them and a Counted text after them sees length 0.
      v.d = in.Scaled(e.n, e.d);
      return v;
    case Enc::Text:
      v.s = in.Text(e.n);
      return v;
    case Enc::Bounded:
      v.s = in.Bounded(e.n);
      return v;
    case Enc::Counted:
      v.s = in.Counted(previous.i);
      return v;
  }
  // Whole numbers go into `d` too, because Put fills floating-point members from it.
  v.d = static_cast<double>(v.i);
  return v;
}

namespace engine_detail {

std::string RepeatedPlaceLine(int k, int p, int j, int q, const std::string& entry, const std::string& earlier) {
  // Places count from 0 in the code and from 1 in the message: p = 4 is named as record 5.
  if (q < 0) return GetLangTextWith(kReplacedLine, {entry, std::to_string(p + 1), earlier});
  return PlacedLine(PlacedElsewhere{PlacedElsewhere::Kind::SlotHeld, k, p + 1, j, q}, entry, earlier);
}

}  // namespace engine_detail

int TagVersion(std::string_view tag) {
  // "V0123" gives 123; "V123" is too short and gives -1.
  if (tag.size() != 5 || tag[0] != 'V') return -1;
  int v = 0;
  for (char c : tag.substr(1)) {
    // The cast matters: isdigit is undefined for a negative char.
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace tz
