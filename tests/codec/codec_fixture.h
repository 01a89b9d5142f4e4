#pragma once
// Shared set-up of the codec tests: empty working tables, a cleared radio image and
// transfer map, normal write marking, both data kinds, the scripted prompt emptied. Image
// fixtures are written byte by byte from the radio's layout, never by the encoder under
// test.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/fields.h"
#include "core/transfer_map.h"
#include "platform/codepage.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"

namespace tz::test {

using Bytes = std::vector<std::uint8_t>;

inline void PutBytes(std::int64_t address, const Bytes& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) CommData().Set(address + static_cast<std::int64_t>(i), bytes[i]);
}

inline Bytes ReadBytes(std::int64_t address, std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = CommData().Get(address + static_cast<std::int64_t>(i));
  return out;
}

inline Bytes Repeat(std::uint8_t b, std::size_t n) { return Bytes(n, b); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The text's bytes followed by 0x00 up to `size`.
inline Bytes Field(const std::string& text, std::size_t size) {
  Bytes out(text.begin(), text.end());
  out.resize(size, 0x00);
  return out;
}

// The blocks the factory test's own map received: tests that install
// Marking().TestBlockMark clear it and collect into it.
inline std::vector<std::int32_t>& TestMarks() {
  static std::vector<std::int32_t> marks;
  return marks;
}

// Where the radio keeps the packed digital contacts.
inline constexpr std::int32_t kPacked = 0x05500000;

inline bool BlockMarked(std::int64_t address) { return TransferMap()[static_cast<std::size_t>(address / 16)] == 1; }

// Whether any byte of the image in [from, to) is not 0.
inline bool AnyByteSet(std::int64_t from, std::int64_t to) {
  for (std::int64_t a = from; a < to; ++a)
    if (CommData().Get(a)) return true;
  return false;
}

// Every field of `actual` equals the one of `expected` (texts as RTrimNull gives them), except the fields named in `skip`
// (those the radio does not carry).
template <class R>
void ExpectSameFields(const R& expected, const R& actual, const std::vector<std::string_view>& skip = {},
                      const std::string& what = "") {
  ForEachFieldPair(expected, actual, [&](const char* name, const auto& e, const auto& a) {
    for (std::string_view s : skip)
      if (s == name) return;
    // A name read from the radio ends with a NUL before its padding; compare the texts.
    if constexpr (IsFixedText<std::remove_cvref_t<decltype(e)>>::value)
      EXPECT_EQ(e.Text(), a.Text()) << what << " field " << name;
    else
      EXPECT_TRUE(FieldsEqual(e, a)) << what << " field " << name;
  });
}

// Where `a` first differs from `e` (".Field[3]: 1 read as 2"), or "" when it does not,
// through nested records and arrays: texts compared as RTrimNull gives them, the fields
// named in `skip` left out at any depth.
template <class T>
std::string FirstDifference(const T& e, const T& a, const std::vector<std::string_view>& skip = {}) {
  if constexpr (IsFixedText<T>::value) {
    return e.Text() == a.Text() ? "" : ": \"" + ToUtf8(e.View()) + "\" read as \"" + ToUtf8(a.View()) + "\"";
  } else if constexpr (HasFieldList<T>) {
    std::string found;
    ForEachFieldPair(e, a, [&](const char* name, const auto& x, const auto& y) {
      if (!found.empty()) return;
      for (std::string_view s : skip)
        if (s == name) return;
      const std::string d = FirstDifference(x, y, skip);
      if (!d.empty()) found = "." + std::string(name) + d;
    });
    return found;
  } else if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < e.size(); ++i) {
      const std::string d = FirstDifference(e[i], a[i], skip);
      if (!d.empty()) return "[" + std::to_string(i) + "]" + d;
    }
    return "";
  } else {
    if (e == a) return "";
    std::ostringstream s;
    s << ": " << +e << " read as " << +a;
    return s.str();
  }
}

// Compiled once, in codec_fixture.cpp, for the tables' entries and the single records of a
// codeplug: the whole-codeplug comparison calls them instead of compiling them again.
extern template std::string FirstDifference(const ChannelData&, const ChannelData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const SelfCodeData&, const SelfCodeData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const zones&, const zones&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const ScanList&, const ScanList&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const CommunicationUnit&, const CommunicationUnit&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Contacts&, const Contacts&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Cur_RomaZones&, const Cur_RomaZones&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const emg_codes&, const emg_codes&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const ZoneBarData&, const ZoneBarData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const AmChannelData&, const AmChannelData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Arc4KeyData&, const Arc4KeyData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const SMSData&, const SMSData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Fmdata&, const Fmdata&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const GroupCallS_64&, const GroupCallS_64&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const EMG_Code32s&, const EMG_Code32s&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Wander_Channel&, const Wander_Channel&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Tone2_Decode&, const Tone2_Decode&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Tone5Data&, const Tone5Data&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const DTMFData&, const DTMFData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Tone2Data&, const Tone2Data&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const option&, const option&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const alert_Information&, const alert_Information&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const OneKeyData&, const OneKeyData&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Opt_ToneTip&, const Opt_ToneTip&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const APRS_Information&, const APRS_Information&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Optional_Ex&, const Optional_Ex&, const std::vector<std::string_view>&);
extern template std::string FirstDifference(const Talk_Alias&, const Talk_Alias&, const std::vector<std::string_view>&);

// The radio's bits of each stated field (tests/common/statement_walk.h): `base` written with
// every field at its least value, then each field alone at its most, the blocks sent compared.
// Every bit that differs is the field's (address -> bits); a field whose two values reach the
// radio alike gets none. The image and the transfer map are left cleared.
using Footprint = std::map<std::int64_t, std::uint8_t>;
std::vector<Footprint> FootprintsOf(const std::vector<StatedPlace>& places, const Codeplug& base);

class CodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPage_ = DataCodePage();
    SetDataCodePage(1252);
    Live() = Blank();
    ClearCommData();
    std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
    Marking() = BlockMarking{};
    CodecState() = CodecRunState{};
    CodecState().DataKinds = {1, 1};
    TestPrompt().Reset();
  }
  void TearDown() override {
    SetCodecEvents(nullptr);
    Marking() = BlockMarking{};
    SetDataCodePage(savedPage_);
  }
  static const Codeplug& Blank() {
    static const auto blank = std::make_unique<Codeplug>();
    return *blank;
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : TestPrompt().shown) out.push_back(m.text);
    return out;
  }
  int savedPage_ = 936;
};

}  // namespace tz::test
