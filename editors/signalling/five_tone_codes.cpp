/*
 * Turns stored 5-tone codes into display text, composes the special calls into codes, and checks
 * the info codes before they are stored. A special code is recognised by its head ("E1", "E6") or
 * by an own-ID tail; anything else is shown as plain symbols. ComposeSpecialCode builds what
 * EncodeRowText later takes apart, so the symbol positions in the two must change together.
 * RewriteEncodeCode is the step in between that swaps a placeholder tail for the own ID. The
 * functions share no state; RewriteEncodeCode changes the entry it is given.
 */
#include "editors/signalling/five_tone_codes.h"

#include <algorithm>

#include "core/signal_text.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strips the spaces at both ends. A text of nothing but spaces gives an empty view, which keeps
// npos out of the substr below.
std::string_view TrimmedCode(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string Mid5ToneNoE(std::string_view code, int start, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const int pos = start + i;  // 1-based
    if (pos < 1 || pos > static_cast<int>(code.size())) continue;
    char c = code[static_cast<std::size_t>(pos - 1)];
    if (c == 'E' && pos > 1) c = code[static_cast<std::size_t>(pos - 2)];
    out += c;
  }
  return out;
}

std::string PlainCodeText(std::string_view code, int count) {
  // A negative count is taken as 0, so that the conversion to an unsigned size cannot make it
  // huge.
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  if (code.size() >= n) return std::string(code.substr(0, n));
  return std::string(code) + std::string(n - code.size(), 'E');
}

CodeRowText EncodeRowText(const Tone5Info& entry, std::string_view ownId, std::string_view dataLabel,
                          std::string_view dataWord) {
  // The symbols as they are stored.
  const std::string u(entry.Tones.View().Bytes());
  const std::string_view t = TrimmedCode(u);
  CodeRowText row;
  bool special = false;
  if (t.size() > 1) {
    if (StartsWith(t, "E1") && t.size() >= 8) {
      row.Kind = std::string(dataLabel);
      row.Code = Mid5ToneNoE(u, 3, 5) + std::string(8, ' ') + std::string(dataWord);
      std::string data;
      // The data starts at index 8, after "E1", five side symbols and "E". "E112345E4142" has 12
      // symbols, so k runs from 1 to 2 and reads "41" and "42", which gives "AB". An odd last
      // symbol is left out, and so is a pair that is not hexadecimal.
      for (std::size_t k = 1; k <= (t.size() - 8) / 2; ++k) {
        const int hi = HexDigit(t[2 * k + 6]), lo = HexDigit(t[2 * k + 7]);
        if (hi >= 0 && lo >= 0) data += static_cast<char>(hi * 16 + lo);
      }
      row.Code += ToUtf8(CpView::OfBytes(data));
      special = true;
    } else if (StartsWith(t, "E6") && t.size() >= 6) {
      row.Kind = "PTTID";
      row.Code.clear();
      special = true;
    }
    // An ANI code that also has one of those heads is shown as ANI.
    if (EndsWithSelfId(u, ownId)) {
      row.Kind = "ANI";
      row.Code = Mid5ToneNoE(u, 1, 5);
      // With five side symbols and an own ID of five, a code of 11 symbols has its separator at
      // index 5. "12345SelfID" has 11 symbols too but no separator, which is why the placeholder
      // is excluded.
      if (!EndsWith(u, kSelfIdPlaceholder) && (u.size() == 11 || u.size() == 12)) row.Code += u[5];
      special = true;
    }
  }
  if (!special) {
    row.Kind.clear();
    row.Code = PlainCodeText(t, entry.ToneCount);
  }
  return row;
}

void RewriteEncodeCode(Tone5Info& entry, CpView own7, std::string_view ownId) {
  // The symbols as they are stored.
  const auto symbols = [&] { return std::string(entry.Tones.View().Bytes()); };
  const auto store = [&](const std::string& s) { entry.Tones.Assign(CpView::OfBytes(s)); };
  std::string u = symbols();
  if (u.size() > 2) {
    if (StartsWith(u, "E2") || StartsWith(u, "E6")) store(u.substr(0, 2) + std::string(own7.Bytes()));
    // Read again, because the head rule may just have replaced everything after the first two
    // symbols.
    u = symbols();
    if (EndsWithSelfId(u, ownId)) {
      const std::size_t cut = EndsWith(u, kSelfIdPlaceholder) ? kSelfIdPlaceholder.size() : 5;
      store(u.substr(0, u.size() - cut) + std::string(own7.Bytes()));
    }
    store(NormaliseToneCode(TrimmedCode(entry.Tones.Raw().Bytes())));
  }
  entry.ToneCount = static_cast<std::uint8_t>(entry.Tones.View().size());
}

std::string ComposeSpecialCode(SpecialKind kind, std::string_view side, int separator, std::string_view data,
                               std::string_view own) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  switch (kind) {
    case SpecialKind::Data: {
      std::string code = "E1" + std::string(side) + "E";
      for (unsigned char c : data) {
        if (c >= 16) code += kHex[c >> 4];
        code += kHex[c & 15];
      }
      return code;
    }
    case SpecialKind::Ani: {
      std::string code(side);
      // The separator is written as one hexadecimal symbol: 10 gives "A", 15 gives "F".
      if (separator >= 10 && separator <= 15) code += kHex[separator];
      return code + std::string(own);
    }
    case SpecialKind::PttId: return "E6" + std::string(own);
  }
  return {};
}

// "E1" and the "E" before the data take 3 of the 40 symbols, and a character takes two. A side ID
// of 5 gives (37 - 5) / 2 = 16 characters, one of 7 gives 15.
int SpecialDataLimit(int sideLength) { return std::min(16, (37 - sideLength) / 2); }

std::vector<std::int32_t> InfoCodeRefusals(const Tone5Data& data) {
  const std::string own(data.UncodeTones2.View().Bytes());
  auto codeOf = [&](int i) {
    const Tone5Infomation2& c = data.Tone5Infomation2[static_cast<std::size_t>(i)];
    // The count is cut to the size of the field, so a stored count that is too large cannot read
    // past it.
    return std::string(c.Tones.Raw().substr(0, std::min<std::size_t>(c.ToneCount, c.Tones.kSize)).Bytes());
  };
  bool killOrStun = false, wake = false, clash = false;
  for (int i = 0; i < kTone5InfoCodeCount; ++i) {
    const int f = data.Tone5Infomation2[static_cast<std::size_t>(i)].CodeType;
    if (f == 3 || f == 4) killOrStun = true;
    if (f == 5) wake = true;
    if (f < 3 || f > 5) continue;
    const std::string code = codeOf(i);
    // This answer stands alone: a clash noted for an earlier code is dropped with it.
    if (code == own) return {60350};
    // Two codes of the same function may be equal. Empty codes are compared like others, so an
    // empty kill code clashes with an empty code of another function.
    for (int j = 0; j < kTone5InfoCodeCount; ++j)
      if (data.Tone5Infomation2[static_cast<std::size_t>(j)].CodeType != f && codeOf(j) == code) clash = true;
  }
  std::vector<std::int32_t> refusals;
  if (killOrStun && !wake) refusals.push_back(60300);
  if (clash) refusals.push_back(60301);
  return refusals;
}

}  // namespace tz
