#pragma once
// Checks that log lines or messages hold no trace of a programming password: neither its
// text nor its bytes as hex, in any spelling, nor one of its bytes in a frame line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace tz::test {

// The radio's programming password in the tests of the traffic log. None of its bytes is in
// any other frame of their transfers (checksums included), so such a byte in a frame line is
// the password shown.
inline constexpr const char* kPassword = "kq#~";
// A password typed wrong first; none of its bytes is in any frame either.
inline constexpr const char* kWrongPassword = "m9!z";

// A frame line's text of `n` hidden bytes.
inline std::string HiddenBytes(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "** ";
  return s;
}

// The bytes of `text` as two-digit hex tokens.
inline std::vector<std::string> HexTokens(const std::string& text, bool lower) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    char buf[3];
    std::snprintf(buf, sizeof buf, lower ? "%02x" : "%02X", c);
    out.push_back(buf);
  }
  return out;
}

// The ways a line could spell `password`: as text, and as hex in either byte order, either
// case, with and without blanks.
inline std::vector<std::string> Spellings(const std::string& password) {
  std::vector<std::string> out = {password};
  for (bool lower : {false, true}) {
    std::vector<std::string> hex = HexTokens(password, lower);
    for (int order = 0; order < 2; ++order) {
      std::string spaced, joined;
      for (const std::string& h : hex) {
        spaced += (spaced.empty() ? "" : " ") + h;
        joined += h;
      }
      out.push_back(spaced);
      out.push_back(joined);
      std::reverse(hex.begin(), hex.end());
    }
  }
  return out;
}

// Fails for each line that spells one of the passwords or shows one of their bytes in a frame.
inline void ExpectNoPassword(const std::vector<std::string>& lines, const char* where) {
  for (const char* password : {kPassword, kWrongPassword}) {
    const std::vector<std::string> bytes = HexTokens(password, false);
    for (const std::string& line : lines) {
      for (const std::string& s : Spellings(password))
        EXPECT_EQ(line.find(s), std::string::npos) << where << " spells " << s << ": " << line;
      if (line.rfind("PC Rx:", 0) != 0 && line.rfind("PC Tx:", 0) != 0) continue;
      std::istringstream tokens(line.substr(6));
      for (std::string t; tokens >> t;)
        EXPECT_EQ(std::find(bytes.begin(), bytes.end(), t), bytes.end()) << where << " shows " << t << ": " << line;
    }
  }
}

}  // namespace tz::test
