#include "import/field_engine.h"

#include <cctype>

#include "platform/prompt.h"

namespace tz {

void StreamCursor::Need(std::size_t n) const {
  if (n > data_.size() - pos_) throw StreamError("the stream ends early");
}

std::uint8_t StreamCursor::Byte() {
  Need(1);
  return data_[pos_++];
}

std::int16_t StreamCursor::Int16() {
  Need(2);
  if (data_[pos_ + 1] >= 0x80) throw StreamError("a 16-bit value out of range");
  const auto v = static_cast<std::int16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

std::int64_t StreamCursor::Unsigned(int n) {
  if (n < 1 || n > 4) throw StreamError("a bad field width");
  Need(static_cast<std::size_t>(n));
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
  pos_ += static_cast<std::size_t>(n);
  return n == 4 ? std::int64_t{static_cast<std::int32_t>(v)} : std::int64_t{v};
}

double StreamCursor::Scaled(int n, int d) {
  double scale = 1;
  for (int i = 0; i < d; ++i) scale *= 10;
  return static_cast<double>(Unsigned(n)) / scale;
}

std::string StreamCursor::Text(int n) {
  const auto b = Block(static_cast<std::size_t>(n));
  std::string s(b.begin(), b.end());
  if (const auto z = s.find('\0'); z != std::string::npos) s.resize(z);
  return s;
}

std::string StreamCursor::Bounded(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = Byte();
    if (b == 0) return s;
    s.push_back(static_cast<char>(b));
  }
  return s;
}

std::span<const std::uint8_t> StreamCursor::Block(std::size_t n) {
  Need(n);
  const auto b = data_.subspan(pos_, n);
  pos_ += n;
  return b;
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
    case Enc::U:
      v.i = in.Unsigned(e.n);
      break;
    case Enc::Scaled:
      v.d = in.Scaled(e.n, e.d);
      return v;
    case Enc::Text:
      v.s = in.Text(e.n);
      return v;
    case Enc::Bounded:
      v.s = in.Bounded(e.n);
      return v;
    case Enc::Counted:
      if (previous.i <= 0) {
        MsgBox("File_Get_Byte_Data_Str Error");
        v.s = in.Bounded(1);
      } else {
        v.s = in.Text(static_cast<int>(previous.i));
      }
      return v;
  }
  v.d = static_cast<double>(v.i);
  return v;
}

int TagVersion(std::string_view tag) {
  if (tag.size() != 5 || tag[0] != 'V') return -1;
  int v = 0;
  for (char c : tag.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace tz
