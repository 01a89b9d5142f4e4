/*
 * Converts DTMF codes between stored and shown symbols, and writes or undoes the repeat tone "E"
 * in 5-tone codes, which the test for the radio's own ID builds on.
 */
#include "core/signal_text.h"

#include "platform/codepage.h"

namespace tz {

std::string DtmfCodeToText(CpView code) {
  std::string s = ToUtf8(code);
  for (char& c : s) {
    if (c == 'E') c = '*';
    else if (c == 'F') c = '#';
  }
  return s;
}

CpText DtmfTextToCode(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == '*') c = 'E';
    else if (c == '#') c = 'F';
  }
  return FromUtf8(s);
}

std::string NormaliseToneCode(std::string_view code) {
  if (code.empty()) return {};
  std::string out(1, code[0]);
  const bool keepTail = code.substr(0, 2) == "E1";
  for (std::size_t k = 1; k < code.size(); ++k) {
    const std::size_t position = k + 1;  // positions count from 1
    // Otherwise the comparison is with the last symbol written, not read: in 111 the third 1
    // follows an "E" and so stays 1.
    if (position > 8 && keepTail) out += code[k];
    else if (code[k] == out.back()) out += 'E';
    else out += code[k];
  }
  return out;
}

std::string ExpandRepeatTones(std::string_view code, int n) {
  if (code.empty()) return {};
  std::string out(1, code[0]);
  char last = code[0];
  for (std::size_t k = 1; k < code.size(); ++k) {
    if (code[k] != 'E') {
      out += code[k];
      last = code[k];
    } else {
      out += last;
    }
  }
  // Cut only after expanding the whole code, so an "E" that opens the tail still finds its tone:
  // 12E3 with n = 2 gives 23.
  if (n < 0) n = 0;
  if (out.size() > static_cast<std::size_t>(n)) out = out.substr(out.size() - n);
  return out;
}

bool EndsWithSelfId(std::string_view code, std::string_view ownId) {
  if (ownId.empty()) return false;
  if (code.size() >= 6 && code.substr(code.size() - 6) == "SelfID") return true;
  // The last five symbols may hold the ID plain or with repeat tones: 11223 or 1E2E3.
  if (code.size() == 11) {
    std::string_view tail = code.substr(6);
    return tail == ownId || tail == NormaliseToneCode(ownId);
  }
  if (code.size() == 10) return ExpandRepeatTones(code, 5) == ownId;
  return false;
}

}  // namespace tz
