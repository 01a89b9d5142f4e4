#include "lists/csv_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/text_scans.h"

namespace tz {

std::size_t FirstHighByte(std::string_view bytes) {
  const char* p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
  return i;
}

namespace {

// The scripts MisreadMarks tells apart. Each other alphabet is its block of 128 code points.
enum : std::uint16_t {
  kSeparator,  // ends a word: ASCII other than letters, spaces, quotes, dashes
  kAsciiLetter,
  kLatin,
  kGreek,
  kCyrillic,
  kCjk,
  kHangul,
  kSign,     // a sign or symbol that stands inside no word (÷, ¼, €, ™)
  kNoText,   // no text holds it: a control, private use, the replacement character
  kCombining,  // a combining mark: belongs to the letter before it
  kOtherScripts = 0x100  // + the block (code point >> 7)
};

struct CharKind {
  std::uint16_t Script;
  std::int8_t Case;  // 1 capital, -1 small, 0 neither
};

// Capital where the code point is even, small where odd (most of Latin Extended-A and of the
// Cyrillic supplement).
std::int8_t PairCase(char32_t c) { return c % 2 == 0 ? 1 : -1; }

CharKind KindOf(char32_t c) {
  if (c < 0x80) {
    if (c >= 'A' && c <= 'Z') return {kAsciiLetter, 1};
    if (c >= 'a' && c <= 'z') return {kAsciiLetter, -1};
    return {kSeparator, 0};
  }
  if (c < 0xA0) return {kNoText, 0};
  if (c == 0xA0 || c == 0xAB || c == 0xBB || c == 0xAD) return {kSeparator, 0};  // no-break space, guillemets, soft hyphen
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return {kSign, 0};
  if (c < 0x100) return {kLatin, static_cast<std::int8_t>(c < 0xDF ? 1 : -1)};
  if (c < 0x180) {
    if (c == 0x138 || c == 0x149 || c == 0x17F) return {kLatin, -1};
    if (c == 0x178) return {kLatin, 1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
      return {kLatin, static_cast<std::int8_t>(-PairCase(c))};
    return {kLatin, PairCase(c)};
  }
  if (c < 0x250) return {kLatin, 0};
  if (c < 0x2B0) return {static_cast<std::uint16_t>(kOtherScripts + (c >> 7)), 0};  // phonetic letters
  if (c < 0x300) return {kSign, 0};  // modifier letters (ˆ, ˜)
  if (c < 0x370) return {kCombining, 0};
  if (c < 0x400) {
    if (c == 0x386 || (c >= 0x388 && c <= 0x3AB)) return {kGreek, 1};
    if (c >= 0x3AC && c <= 0x3CE) return {kGreek, -1};
    return {kGreek, 0};
  }
  if (c < 0x530) {
    if (c < 0x430) return {kCyrillic, 1};
    if (c < 0x460) return {kCyrillic, -1};
    return {kCyrillic, PairCase(c)};
  }
  if (c >= 0x1E00 && c < 0x1F00) return {kLatin, PairCase(c)};
  if (c >= 0x1F00 && c < 0x2000) return {kGreek, 0};
  if (c >= 0x2000 && c < 0x2E80) {
    // Quotes, dashes, the ellipsis and spaces stand beside words in any text.
    if (c <= 0x200B || (c >= 0x2010 && c <= 0x201F) || c == 0x2026 || c == 0x2039 || c == 0x203A || c == 0x202F)
      return {kSeparator, 0};
    return {kSign, 0};
  }
  if (c < 0x2E80) return {static_cast<std::uint16_t>(kOtherScripts + (c >> 7)), 0};
  if (c < 0xA000) return {kCjk, 0};
  if (c >= 0xAC00 && c < 0xD800) return {kHangul, 0};
  if (c >= 0xE000 && c < 0xF900) return {kNoText, 0};
  if (c >= 0xF900 && c < 0xFB00) return {kCjk, 0};
  if ((c >= 0xFE30 && c < 0xFE50) || (c >= 0xFF00 && c < 0xFFF0)) return {kCjk, 0};
  if (c >= 0xFFF0 && c < 0x10000) return {kNoText, 0};
  if (c >= 0x1F000 && c < 0x1FB00) return {kSign, 0};
  if (c >= 0x20000 && c < 0x40000) return {kCjk, 0};
  if (c >= 0xF0000) return {kNoText, 0};
  return {static_cast<std::uint16_t>(kOtherScripts + (c >> 7)), 0};
}

// Two neighbours within a word that a text of one script gives: the same script, or an ASCII
// letter beside a Latin or CJK one (a name of Latin letters with accents, "A组").
bool OneScript(std::uint16_t a, std::uint16_t b) {
  if (a == b) return true;
  const auto latinOrCjk = [](std::uint16_t s) { return s == kLatin || s == kCjk || s == kHangul; };
  return (a == kAsciiLetter && latinOrCjk(b)) || (b == kAsciiLetter && latinOrCjk(a));
}

// The next code point of valid UTF-8 at `i` (past it afterwards); a byte that begins no
// character of UTF-8 gives the replacement character.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(k < s.size() ? s[k] : 0); };
  const unsigned char c = b(i);
  int n = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  }
  if (c >= 0xF0) {
    n = 3;
    cp = c & 0x07;
  } else if (c >= 0xE0) {
    n = 2;
    cp = c & 0x0F;
  } else if (c >= 0xC0) {
    n = 1;
    cp = c & 0x1F;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= n; ++k) cp = (cp << 6) | (b(i + static_cast<std::size_t>(k)) & 0x3F);
  i += static_cast<std::size_t>(n) + 1;
  return cp;
}

}  // namespace

std::size_t MisreadMarks(std::string_view utf8) {
  std::size_t marks = 0;
  // The word's last two characters; a separator ends the word.
  CharKind prev{kSeparator, 0}, before{kSeparator, 0};
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    const CharKind k = KindOf(c);
    if (k.Script == kCombining) continue;
    if (k.Script == kNoText) {
      ++marks;
      prev = before = {kSeparator, 0};
      continue;
    }
    if (k.Script == kSeparator) {
      prev = before = {kSeparator, 0};
      continue;
    }
    if (prev.Script != kSeparator) {
      const bool ascii = prev.Script == kAsciiLetter && k.Script == kAsciiLetter;
      if (!OneScript(prev.Script, k.Script)) {
        ++marks;
      } else if (!ascii && prev.Case < 0 && k.Case > 0) {
        ++marks;  // a capital after a small letter ("РёР", "aÃŸe")
      } else if (k.Script == kAsciiLetter && prev.Script == kCjk && before.Script == kAsciiLetter) {
        ++marks;  // "M眉ller": one CJK character inside a word of Latin letters
      }
    }
    before = prev;
    prev = k;
  }
  return marks;
}

std::size_t RareGbkCharacters(std::string_view bytes) {
  std::size_t rare = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead == 0xFF) continue;
    if (i + 1 >= bytes.size()) break;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    // GB2312: signs in rows 0xA1 to 0xA9, characters in rows 0xB0 to 0xF7, each with a
    // second byte from 0xA1 to 0xFE.
    const bool common = ((lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xF7)) && trail >= 0xA1 && trail <= 0xFE;
    if (!common) ++rare;
  }
  return rare;
}

namespace {

// How plausible each reading of a file valid both ways is, read a piece at a time: a file of
// tens of megabytes is judged on its first pieces once one reading is plainly the better.
enum class Reading { Utf8, DataCodePage, Either };
Reading JudgeReadings(std::string_view bytes) {
  constexpr std::size_t kPiece = 64 * 1024;
  constexpr std::size_t kPlain = 16;  // marks by which one reading is plainly the better
  std::size_t utf8Marks = 0, cpMarks = 0;
  // From the start of the line of the first byte above 127: its word is judged whole.
  std::size_t at = FirstHighByte(bytes);
  while (at > 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r') --at;
  while (at < bytes.size()) {
    // A piece ends at a line end, which is never the second byte of a character in any of
    // the code pages.
    std::size_t end = std::min(bytes.size(), at + kPiece);
    while (end < bytes.size() && bytes[end - 1] != '\n' && bytes[end - 1] != '\r') ++end;
    const std::string_view piece = bytes.substr(at, end - at);
    const std::string cp = ToUtf8(CpView::OfBytes(piece));
    // A byte the code page does not define: the file is not in it.
    if (cp.find("\xEF\xBF\xBD") != std::string::npos) return Reading::Utf8;
    utf8Marks += MisreadMarks(piece);
    // GBK characters outside GB2312 are the footprint of UTF-8's three-byte characters (Chinese
    // text) split across GBK's pairs; a piece without them gives rare characters no such cause,
    // and they are text of the code page like any other.
    const bool threeByteUtf8 = std::any_of(piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
    cpMarks += MisreadMarks(cp) + (DataCodePage() == 936 && threeByteUtf8 ? RareGbkCharacters(piece) : 0);
    if (utf8Marks + kPlain <= cpMarks) return Reading::Utf8;
    if (cpMarks + kPlain <= utf8Marks) return Reading::DataCodePage;
    at = end;
  }
  // A reading that gives clean text wins over one that does not. Where neither does (a name
  // of rare characters read one way, of two scripts in one word the other), a few marks more
  // or less tell nothing: the file is in doubt, as when both are equal.
  if (utf8Marks != cpMarks && std::min(utf8Marks, cpMarks) == 0)
    return utf8Marks < cpMarks ? Reading::Utf8 : Reading::DataCodePage;
  // As plausible either way: the reading whose text the data code page holds.
  return FromUtf8Exact(bytes) ? Reading::Either : Reading::DataCodePage;
}

void ReadInDataCodePage(std::string_view bytes, ListFileText& out) {
  out.Utf8 = false;
  out.BrokenCharacter = FirstBrokenCharacter(bytes);
  out.Converted = ToUtf8(CpView::OfBytes(bytes));
  out.Text = out.Converted;
}

}  // namespace

void DecodeListFile(std::string_view bytes, ListFileText& out, ListFileCode code) {
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  out.Converted.clear();
  out.Text = {};
  out.Utf8 = false;
  out.Utf16 = false;
  out.Ambiguous = false;
  out.BrokenCharacter = std::string_view::npos;
  if (bytes.starts_with(kMark)) {
    out.Text = bytes.substr(kMark.size());
    out.Utf8 = true;
    return;
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    out.Utf16 = true;
    return;
  }
  const std::size_t high = FirstHighByte(bytes);
  if (high == bytes.size()) {
    out.Text = bytes;
    return;
  }
  if (code == ListFileCode::DataCodePage || !IsValidUtf8(bytes.substr(high))) {
    ReadInDataCodePage(bytes, out);
    return;
  }
  out.Text = bytes;
  out.Utf8 = true;
  if (code == ListFileCode::Utf8) return;
  // Valid UTF-8: whether it is also whole in the data code page, and then which reading
  // gives text.
  if (DataCodePage() == 936 && FirstBrokenCharacter(bytes) != std::string_view::npos) return;
  switch (JudgeReadings(bytes)) {
    case Reading::Utf8:
      return;
    case Reading::DataCodePage:
      ReadInDataCodePage(bytes, out);
      return;
    case Reading::Either:
      out.Ambiguous = true;
      return;
  }
}

namespace {

struct CodePageColumn {
  int CodePage;
  std::string_view Title;
};
// Each page's name in its own letters: a Chinese, a Russian and a German title.
constexpr CodePageColumn kCodePageColumns[] = {
    {936, "\xE5\xAD\x97\xE7\xAC\xA6\xE7\xBC\x96\xE7\xA0\x81 GBK"},  // 字符编码 GBK
    {1251, "\xD0\x9A\xD0\xBE\xD0\xB4\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB0 Windows-1251"},  // Кодировка
    {1252, "Zeichensatz Windows-1252 (Westeurop\xC3\xA4isch)"},
};

}  // namespace

std::string_view CodePageColumnTitle(int codePage) {
  for (const CodePageColumn& c : kCodePageColumns)
    if (c.CodePage == codePage) return c.Title;
  return {};
}

bool IsCodePageColumnTitle(std::string_view title) {
  return std::any_of(std::begin(kCodePageColumns), std::end(kCodePageColumns),
                     [&](const CodePageColumn& c) { return c.Title == title; });
}

std::size_t FirstBrokenCharacter(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!IsLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
    // The second byte of a two-byte character of code page 936: 0x40 to 0xFE but 0x7F.
    const auto second = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    if (second < 0x40 || second == 0x7F || second == 0xFF) return i;
    ++i;
  }
  return std::string_view::npos;
}

namespace {

// The text of one cell as the splitter finds it: a span of the line while its pieces follow
// each other, the split's own buffer once they do not.
class CellText {
 public:
  explicit CellText(std::string& own) : own_(own) {}
  void Append(const char* p, std::size_t n) {
    if (n == 0) return;
    if (owned_) {
      own_.append(p, n);
    } else if (!start_) {
      start_ = p;
      size_ = n;
    } else if (start_ + size_ == p) {
      size_ += n;
    } else {
      Own();
      own_.append(p, n);
    }
  }
  void Quote() {
    if (!owned_) Own();
    own_.push_back('"');
  }
  std::string_view View() const { return owned_ ? std::string_view(own_) : std::string_view(start_, size_); }
  std::size_t Size() const { return owned_ ? own_.size() : size_; }

 private:
  void Own() {
    own_.assign(start_ ? start_ : "", size_);
    owned_ = true;
  }
  std::string& own_;
  const char* start_ = nullptr;
  std::size_t size_ = 0;
  bool owned_ = false;
};

}  // namespace

namespace {

// Past the line end at `e` (CR LF is one line end).
const char* PastLineEnd(const char* e, const char* end) {
  return e + ((*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1);
}

// The bytes that cut a text into cells and lines: the double quote, the comma and the two
// line-end bytes. The text is looked at a block at a time, and each block gives a mask of
// where those bytes stand, so that a line of ten short cells costs a few blocks and one step
// per such byte, not a search per cell and quote. Bit k of the mask (k >> Shift) marks byte
// k >> Shift of the block. A block is 16 bytes with SSE2 (`Sixteen`: SixteenByteScans(),
// asked once per line), else 8 bytes in a word.
template <bool Sixteen>
struct BlockScan {
  static constexpr std::size_t kBlock = 8;
  static constexpr int kShift = 3;
  // The high bit of each byte that is one of the four.
  static std::uint64_t Mask(const char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kLows = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // byte 0 lowest
    // A byte of x is zero exactly where the high bit of ((x & 0x7F) + 0x7F) | x is clear.
    const auto nonZero = [](std::uint64_t x) { return ((x & kLows) + kLows) | x; };
    const std::uint64_t all = nonZero(word ^ (kOnes * '"')) & nonZero(word ^ (kOnes * ',')) &
                              nonZero(word ^ (kOnes * '\r')) & nonZero(word ^ (kOnes * '\n'));
    return ~all & ~kLows;
  }
};
#if defined(__SSE2__)
template <>
struct BlockScan<true> {
  static constexpr std::size_t kBlock = 16;
  static constexpr int kShift = 0;
  static std::uint64_t Mask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i quotes = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
    const __m128i commas = _mm_cmpeq_epi8(v, _mm_set1_epi8(','));
    const __m128i crs = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
    const __m128i lfs = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quotes, commas), _mm_or_si128(crs, lfs))));
  }
};
#endif

// The cutting bytes of a text from a start, in order.
template <bool Sixteen>
class Stops {
  using Scan = BlockScan<Sixteen>;

 public:
  Stops(const char* p, const char* end) : next_(p), end_(end) {}
  // The next cutting byte after the last one given; `end` when there is none.
  const char* Next() {
    while (mask_ == 0) {
      if (next_ >= end_) return end_;
      base_ = next_;
      if (static_cast<std::size_t>(end_ - next_) >= Scan::kBlock) {
        mask_ = Scan::Mask(next_);
      } else {
        // The text's last bytes, in a block of their own: a NUL cuts nothing.
        char tail[Scan::kBlock] = {};
        std::memcpy(tail, next_, static_cast<std::size_t>(end_ - next_));
        mask_ = Scan::Mask(tail);
      }
      next_ += Scan::kBlock;
    }
    const char* q = base_ + (std::countr_zero(mask_) >> Scan::kShift);
    mask_ &= mask_ - 1;
    return q;
  }

 private:
  const char* base_ = nullptr;  // the block the mask marks
  const char* next_;            // the next block
  const char* end_;
  std::uint64_t mask_ = 0;
};

// Inside quotes: a line end counted in `inner` (CR LF is one: its LF follows a CR).
bool IsLineEnd(const char* q) { return *q == '\r' || *q == '\n'; }
void CountInnerLineEnd(const char* q, std::int64_t& inner) {
  if (*q == '\r' || q[-1] != '\r') ++inner;
}

// The end of the line from where `stops` stand, outside quotes: the first line end outside
// quotes, or `end`; the line ends inside quotes are counted in `inner`.
template <bool Sixteen>
const char* LineEnd(Stops<Sixteen>& stops, const char* end, std::int64_t& inner) {
  bool quoted = false;
  for (;;) {
    const char* q = stops.Next();
    if (q == end) return end;
    if (*q == '"') {
      quoted = !quoted;
    } else if (IsLineEnd(q)) {
      if (!quoted) return q;
      CountInnerLineEnd(q, inner);
    }
  }
}

// A blank a file puts outside quotes at a cell's ends: layout (a hand-written file's blank
// after a comma, a spreadsheet's padding), never the cell's text. Blanks inside quotes are the
// text's. The item reader (CsvItemReader) reads the same way.
// Most bytes are above the blank: one comparison tells them.
constexpr bool IsLayoutBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
}
const char* SkipLayoutBlanks(const char* p, const char* end) {
  while (p < end && IsLayoutBlank(*p)) ++p;
  return p;
}
[[gnu::noinline]] std::string_view TrimLayoutBlanksAtEnds(std::string_view s) {
  while (!s.empty() && IsLayoutBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsLayoutBlank(s.back())) s.remove_suffix(1);
  return s;
}
// A cell's text without its layout blanks: a cell of millions (a DMR ID file) has none at
// either end, which two comparisons tell.
[[gnu::always_inline]] inline std::string_view TrimLayoutBlanks(std::string_view s) {
  if (s.empty() || (!IsLayoutBlank(s.front()) && !IsLayoutBlank(s.back()))) return s;
  return TrimLayoutBlanksAtEnds(s);
}

// Cuts the text from `p` into cells, up to `end` or (with `kLines`) the first line end outside
// quotes, and returns where it stopped: the cells and the line end are found in one pass.
// Each cell starts outside quotes, so the quotes of a cell decide both where it ends and
// whether a line end belongs to it. Without `kLines` a line end is text like any other.
template <bool kLines, bool Sixteen>
const char* SplitCells(const char* p, const char* const end, CsvSplit& out, std::int64_t& inner) {
  out.Count = 0;
  out.Overflow = false;
  out.OpenAtEnd = false;
  Stops<Sixteen> stops(p, end);
  // The next byte that ends a cell's piece outside quotes: a comma, a quote or a line end.
  const auto outside = [&] {
    for (;;) {
      const char* q = stops.Next();
      if (kLines || q == end || !IsLineEnd(q)) return q;
    }
  };
  // Inside quotes only the closing quote ends the piece.
  const auto inside = [&] {
    for (;;) {
      const char* q = stops.Next();
      if (q == end || *q == '"') return q;
      if (kLines && IsLineEnd(q)) CountInnerLineEnd(q, inner);
    }
  };
  // Whether the byte at `at` ends a cell (a comma, or with `kLines` a line end).
  const auto endsCell = [&](const char* at) { return at == end || *at == ',' || (kLines && IsLineEnd(at)); };
  for (;;) {
    const std::size_t i = static_cast<std::size_t>(out.Count);
    // Most cells hold no quote: up to the comma the cell is the line's text as it stands, but
    // for the blanks at its ends.
    const char* q = outside();
    const char* close = nullptr;  // the quote that closed the quote opening the cell
    if (q == end || *q != '"') {
      out.Fields[i] = TrimLayoutBlanks(std::string_view(p, static_cast<std::size_t>(q - p)));
    } else if ((q == p || SkipLayoutBlanks(p, q) == q) && (close = inside()) != end &&
               (endsCell(close + 1) || endsCell(SkipLayoutBlanks(close + 1, end)))) {
      // Quoted from its first byte to where it ends, as writers quote (blanks around the quotes
      // allowed): the text between the two quotes as it stands in the line.
      out.Fields[i] = std::string_view(q + 1, static_cast<std::size_t>(close - q - 1));
      q = outside();
    } else {
      // A quote opens or closes quoting and is dropped, except that a quote after the
      // opening one gives one quote; a comma inside quotes is text. The blanks before the
      // first quote and after the last closing one are layout.
      CellText cell(out.Own[i]);
      int quotes = 0;
      std::size_t lastOutside = 0;  // where the text after the last closing quote starts
      if (close) {
        quotes = 1;
        cell.Append(q + 1, static_cast<std::size_t>(close - q - 1));
        q = close;
      } else {
        const char* from = SkipLayoutBlanks(p, q);
        cell.Append(from, static_cast<std::size_t>(q - from));
      }
      while (q < end && *q == '"') {
        ++quotes;
        if (quotes > 1 && quotes % 2 == 1) cell.Quote();
        p = q + 1;
        q = quotes % 2 == 1 ? inside() : outside();
        if (quotes % 2 == 0) lastOutside = cell.Size();
        cell.Append(p, static_cast<std::size_t>(q - p));
      }
      // An odd count of quotes leaves the cell open: only the end of the text ended it.
      out.OpenAtEnd = quotes % 2 == 1;
      std::string_view text = cell.View();
      if (!out.OpenAtEnd)
        while (text.size() > lastOutside && IsLayoutBlank(text.back())) text.remove_suffix(1);
      out.Fields[i] = text;
    }
    ++out.Count;
    if (q == end || *q != ',') {
      out.Overflow = out.Count == kMaxCsvFields;
      return q;
    }
    if (out.Count == kMaxCsvFields) {
      // The 300th cell ended and another follows: the rest of the line is not cut.
      out.Overflow = true;
      return kLines ? LineEnd(stops, end, inner) : end;
    }
    p = q + 1;
  }
}

}  // namespace

void SplitCsvLine(std::string_view line, CsvSplit& out) {
  std::int64_t inner = 0;
  if (SixteenByteScans())
    SplitCells<false, true>(line.data(), line.data() + line.size(), out, inner);
  else
    SplitCells<false, false>(line.data(), line.data() + line.size(), out, inner);
}

bool CsvLineReader::Next(std::string_view& line, CsvSplit* split) {
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  const char* const base = text_.data();
  const char* const end = base + n;
  const char* const start = base + pos_;
  std::int64_t inner = 0;
  const char* e;
  if (split) {
    e = SixteenByteScans() ? SplitCells<true, true>(start, end, *split, inner)
                           : SplitCells<true, false>(start, end, *split, inner);
  } else if (SixteenByteScans()) {
    Stops<true> stops(start, end);
    e = LineEnd(stops, end, inner);
  } else {
    Stops<false> stops(start, end);
    e = LineEnd(stops, end, inner);
  }
  line = std::string_view(start, static_cast<std::size_t>(e - start));
  lineNo_ = nextLineNo_;
  nextLineNo_ += inner + (e < end ? 1 : 0);
  pos_ = e < end ? static_cast<std::size_t>(PastLineEnd(e, end) - base) : n;
  return true;
}

bool CsvItemReader::Next(std::string& item) {
  item.clear();
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  std::size_t i = pos_;
  while (i < n && IsLayoutBlank(text_[i])) ++i;
  bool quoted = false;
  if (i < n && text_[i] == '"') {
    quoted = true;
    const std::size_t close = text_.find('"', i + 1);
    const std::size_t end = close == std::string_view::npos ? n : close;
    item.assign(text_.substr(i + 1, end - i - 1));
    i = close == std::string_view::npos ? n : close + 1;
  }
  const std::size_t restStart = i;
  while (i < n && text_[i] != ',' && text_[i] != '\r' && text_[i] != '\n') ++i;
  std::string_view rest = text_.substr(restStart, i - restStart);
  if (!quoted) {
    while (!rest.empty() && IsLayoutBlank(rest.back())) rest.remove_suffix(1);
  }
  item.append(rest);
  if (i < n) {
    if (text_[i] == '\r' && i + 1 < n && text_[i + 1] == '\n') ++i;
    ++i;
  }
  pos_ = i;
  return true;
}

std::string HeaderCellTitle(std::string_view cell) {
  std::string title = TrimNull(cell);
  if (title.size() < 2 || title.front() != '"') return title;
  // A title is short: the split's own buffer is not worth keeping.
  const auto split = std::make_unique<CsvSplit>();
  SplitCsvLine(title, *split);
  if (split->Count != 1 || split->Overflow || split->OpenAtEnd) return title;
  return TrimNull(split->Fields[0]);
}

void AppendCsvField(std::string& line, std::string_view text) {
  line.push_back('"');
  for (char c : text) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

}  // namespace tz
