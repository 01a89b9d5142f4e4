#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tz {
namespace {

int g_codePage = 936;

const char* IconvName(int cp) {
  switch (cp) {
    case 936: return "CP936";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    default: return nullptr;
  }
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One converter per direction and code page, opened on first use and kept for the run: a
// list file converts a name per record, and opening a converter costs more than using it.
// Each use starts from the initial shift state.
iconv_t Converter(const char* from, const char* to) {
  struct Entry {
    std::string from, to;
    iconv_t cd;
  };
  // Closed when the run ends, so nothing opened here outlives the list that holds it.
  struct Open {
    std::vector<Entry> entries;
    ~Open() {
      for (Entry& e : entries) iconv_close(e.cd);
    }
  };
  static Open open;
  for (Entry& e : open.entries)
    if (e.from == from && e.to == to) {
      iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
      return e.cd;
    }
  iconv_t cd = iconv_open(to, from);
  if (cd != kNoConverter) open.entries.push_back({from, to, cd});
  return cd;
}

// Converts with iconv; characters that cannot be converted are replaced, never dropped
// silently and never ending the conversion.
std::string Convert(std::string_view in, const char* from, const char* to, std::string_view replacement,
                    bool inputIsDoubleByte) {
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = Converter(from, to);
  if (cd == kNoConverter) return std::string(in);
  out.reserve(in.size() * 2);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char buf[4096];
  while (inLeft > 0) {
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buf, outPtr - buf);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one input unit and put the replacement in its place.
      out.append(replacement);
      size_t skip = 1;
      if (!inputIsDoubleByte) {
        // UTF-8 input: skip the whole (possibly broken) sequence.
        unsigned char c = static_cast<unsigned char>(*inPtr);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > inLeft) skip = inLeft;
        for (size_t k = 1; k < skip; ++k) {
          if ((static_cast<unsigned char>(inPtr[k]) & 0xC0) != 0x80) { skip = k; break; }
        }
      } else if (IsLeadByte(static_cast<unsigned char>(*inPtr)) && inLeft >= 2) {
        skip = 2;
      }
      inPtr += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

int DataCodePage() { return g_codePage; }

bool SetDataCodePage(int codePage) {
  if (!IconvName(codePage)) return false;
  g_codePage = codePage;
  return true;
}

int CodePageForLocale(std::string_view localeName) {
  std::string name(localeName);
  if (name.empty()) {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v) { name = v; break; }
    }
  }
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  if (starts("ru")) return 1251;
  if (starts("de")) return 1252;
  return 936;
}

bool IsLeadByte(unsigned char b) { return g_codePage == 936 && b >= 0x81 && b <= 0xFE; }

unsigned char InPlaceOfTextEnd(unsigned char b) {
  if (b == 0xFF) {
    if (g_codePage == 1251) return 0xDF;  // я -> Я
    if (g_codePage == 1252) return 0x9F;  // ÿ -> Ÿ
  }
  return '?';
}

namespace {

// Walks `bytes` a character at a time and writes the radio's form of it: `singleByte` takes
// a double-byte character as "?" too. Returns the bytes unchanged (and makes nothing) when
// no character needs another form, which is nearly always.
template <bool singleByte>
std::optional<std::string> RadioForm(std::string_view bytes) {
  std::optional<std::string> out;
  auto start = [&](std::size_t upTo) {
    if (!out) {
      out.emplace();
      out->reserve(bytes.size());
      out->append(bytes.substr(0, upTo));
    }
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (IsLeadByte(c)) {
      const bool whole = i + 1 < bytes.size();
      const bool endsInside = whole && RadioEndsTextAt(static_cast<unsigned char>(bytes[i + 1]));
      if (singleByte || endsInside) {
        start(i);
        out->push_back('?');
      } else if (out) {
        out->append(bytes.substr(i, whole ? 2 : 1));
      }
      if (whole) ++i;
    } else if (RadioEndsTextAt(c)) {
      start(i);
      out->push_back(static_cast<char>(InPlaceOfTextEnd(c)));
    } else if (out) {
      out->push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace

bool HasTextEnd(CpView text) { return RadioForm<false>(text.Bytes()).has_value(); }

CpText RadioTextForm(CpView text) {
  std::optional<std::string> form = RadioForm<false>(text.Bytes());
  return form ? CpText::OfBytes(std::move(*form)) : CpText::OfBytes(text.Bytes());
}

CpText SingleByteForm(CpView text) {
  std::optional<std::string> form = RadioForm<true>(text.Bytes());
  return form ? CpText::OfBytes(std::move(*form)) : CpText::OfBytes(text.Bytes());
}

bool HasDoubleByte(CpView text) {
  for (const char ch : text.Bytes())
    if (IsLeadByte(static_cast<unsigned char>(ch))) return true;
  return false;
}

std::string ToUtf8(CpView text) {
  const std::string_view bytes = text.Bytes();
  bool ascii = true;
  for (unsigned char c : bytes) if (c >= 0x80) { ascii = false; break; }
  if (ascii) return std::string(bytes);
  return Convert(bytes, IconvName(g_codePage), "UTF-8", "\xEF\xBF\xBD", true);
}

CpText FromUtf8(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char c : utf8) if (c >= 0x80) { ascii = false; break; }
  if (ascii) return CpText::OfBytes(utf8);
  return CpText::OfBytes(Convert(utf8, "UTF-8", IconvName(g_codePage), "?", false));
}

std::optional<CpText> FromUtf8Exact(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
  if (i == utf8.size()) return CpText::OfBytes(utf8);
  iconv_t cd = Converter("UTF-8", IconvName(g_codePage));
  if (cd == kNoConverter) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  char* inPtr = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buf[4096];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buf, outPtr - buf);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
    // Some converters count a character they replaced by their own in the result.
    if (r != static_cast<size_t>(-1) && r > 0) {
      ok = false;
      break;
    }
  }
  if (!ok) return std::nullopt;
  return CpText::OfBytes(std::move(out));
}

std::string_view CutBytes(std::string_view bytes, std::size_t maxBytes) {
  if (bytes.size() <= maxBytes) return bytes;
  std::size_t i = 0;
  while (i < maxBytes) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    std::size_t w = (IsLeadByte(c) && i + 1 < bytes.size()) ? 2 : 1;
    if (i + w > maxBytes) break;
    i += w;
  }
  return bytes.substr(0, i);
}

std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes) return utf8;
  std::size_t i = maxBytes;
  // Step back over continuation bytes so that the cut lands on a character start.
  while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) --i;
  return utf8.substr(0, i);
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    unsigned int cp;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
    else return false;
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

}  // namespace tz
