// The APRS settings the related models' files hold past the eight reports' slots: the report
// IDs and call types, the receive filters (switch, call sign, SSID), the rest of the path past
// its first 20 characters, the display time, the altitude, the packet-type filters, the
// switches and the transmit frequencies. This radio holds them all, so an open carries every
// one a file's version holds into the data and lists none, but for a value the radio cannot
// hold; what a version does not hold keeps a fresh start's value (no SSID: 16). The other
// models' settings this radio does not have (the analog busy check, an ID and its call type)
// are listed as left out when they hold anything. A save right after asks nothing, and what it
// wrote opens to the same settings.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/defaults.h"
#include "core/lang.h"
#include "import/register_importers.h"
#include "platform/codepage.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/related_builder.h"
#include "tests/import/tz306_builder.h"
#include "tests/import/wprz3x_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a file's version holds of the APRS settings past the slots, in file order.
struct AprsHeld {
  bool busy = false;         // the analog busy check (before the others)
  bool extId = false;        // an ID and its call type
  bool reportIds = false;    // the eight report IDs and call types
  bool filters = false;      // the filters' switch, each filter's switch and call sign
  bool ssids = false;        // each filter's SSID and the rest of the path
  bool altitude = false;     // the display time and the altitude
  bool typeFilters = false;  // the nine packet-type filters
  bool analogTx = false;
  bool unit = false;         // the altitude unit
  bool freqs = false;
  bool passAll = false;
};

// The values a row's file holds, each of its own in the row and beside the other rows': the
// call signs full (6 characters) and short by turns, SSIDs of every value 0 to 15.
struct AprsValues {
  std::uint8_t busy, extAttr;
  std::int32_t extId;
  std::array<std::int32_t, 8> reportIds;
  std::array<std::uint8_t, 8> reportAttrs;
  std::uint8_t filtersOn;
  struct Filter {
    std::uint8_t en;
    std::string call;
    std::uint8_t ssid;
  };
  std::array<Filter, 32> filters;
  std::string pathRest;
  std::uint8_t displayTime;
  std::int32_t altitude;
  std::array<std::uint8_t, 9> typeFilters;
  std::uint8_t analogTx, unit, passAll;
  std::array<double, 8> freqs;
};

AprsValues AprsValuesOf(int row) {
  AprsValues v{};
  const char letter = static_cast<char>('A' + row);
  // Every third row gives the settings this radio does not have nothing (0): nothing to list.
  const bool none = row % 3 == 2;
  v.busy = none ? 0 : static_cast<std::uint8_t>(1 + row);
  v.extId = none ? 0 : 7000000 + 11 * row;
  v.extAttr = none ? 0 : static_cast<std::uint8_t>(2 + row);
  for (int k = 0; k < 8; ++k) {
    v.reportIds[static_cast<std::size_t>(k)] = 1000000 * (row + 1) + 4321 * k + 7;
    v.reportAttrs[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((k + row) % 3);
  }
  v.filtersOn = static_cast<std::uint8_t>(row % 2 == 0);
  for (int k = 0; k < 32; ++k) {
    AprsValues::Filter& f = v.filters[static_cast<std::size_t>(k)];
    f.en = static_cast<std::uint8_t>((k + row) % 3 != 0);
    f.call = std::string(1, letter) + (k % 2 == 0 ? "B" + std::to_string(1000 + k) : std::to_string(10 + k));
    f.ssid = static_cast<std::uint8_t>((k + row) % 16);
  }
  v.pathRest = std::string("1,TRACE3-3,WIDE") + letter + "-2,DB0" + letter + letter + "-10";
  v.displayTime = static_cast<std::uint8_t>((row + 5) % 14);
  v.altitude = 1200 + 37 * row;
  for (int i = 0; i < 9; ++i) v.typeFilters[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i + row) % 2);
  v.analogTx = static_cast<std::uint8_t>(row % 2);
  v.unit = static_cast<std::uint8_t>((row + 1) % 2);
  v.passAll = static_cast<std::uint8_t>(row % 3 == 0);
  for (int k = 0; k < 8; ++k) v.freqs[static_cast<std::size_t>(k)] = 144.39 + 0.5 * k + 0.0125 * row;
  return v;
}

// The first row's file holds two values the radio cannot hold, which the open takes and lists.
constexpr std::size_t kWideCall = 6, kWideSsid = 9;
constexpr char kWideCallBytes[] = "\xBB\xB6K1";  // "欢K1": a double-byte character in code page 936
constexpr std::uint8_t kWideSsidValue = 23;

// The values put into a family of the G929HT records, laid down by its test-side builder.
void PutAprs(G929HT_Aprs& a, const AprsValues& v) {
  a.AnaAprsBusy = v.busy;
  a.AprsExtId = v.extId;
  a.AprsExtAttr = v.extAttr;
  a.DigiUpId1 = v.reportIds;
  a.DigiUpAttr1 = v.reportAttrs;
  a.RxFilterOn = v.filtersOn;
  for (std::size_t k = 0; k < 32; ++k) {
    a.RxFilter[k].FilterEn = v.filters[k].en;
    a.RxFilter[k].FilterCall.AssignEnded(CpText::OfBytes(v.filters[k].call));
    a.RxFilter[k].FilterSsid = v.filters[k].ssid;
  }
  a.GateAddEx.AssignEnded(CpText::OfBytes(v.pathRest));
  a.AprsExtWord = v.displayTime;
  a.AprsExtLong = v.altitude;
  a.AprsExtFlags = v.typeFilters;
  a.AprsExtB = v.analogTx;
  a.AprsExtC = v.unit;
  a.AprsFreqs = v.freqs;
  a.AprsExtD = v.passAll;
}

// The settings past the slots this radio holds after the open: what the file holds where its
// version holds it, a fresh start's value elsewhere.
void ExpectAprs(APRS_Information& want, const APRS_Information& fresh, const AprsValues& v, const AprsHeld& h) {
  want.DigiUpId1 = h.reportIds ? v.reportIds : fresh.DigiUpId1;
  want.DigiUpAttr1 = h.reportIds ? v.reportAttrs : fresh.DigiUpAttr1;
  want.AprsSet316 = h.filters ? v.filtersOn : fresh.AprsSet316;
  for (std::size_t k = 0; k < 32; ++k) {
    AprsCallEntry& e = want.AprsCallFilter[k];
    e.CallEn = h.filters ? v.filters[k].en : fresh.AprsCallFilter[k].CallEn;
    if (h.filters) e.CallSign.AssignEnded(CpText::OfBytes(v.filters[k].call));
    else e.CallSign = fresh.AprsCallFilter[k].CallSign;
    e.CallSsid = h.ssids ? v.filters[k].ssid : fresh.AprsCallFilter[k].CallSsid;
  }
  if (h.ssids) want.GateAddEx.AssignEnded(CpText::OfBytes(v.pathRest));
  else want.GateAddEx = fresh.GateAddEx;
  want.AprsSet902 = h.altitude ? v.displayTime : fresh.AprsSet902;
  want.FixAltitude = h.altitude ? v.altitude : fresh.FixAltitude;
  for (int i = 0; i < 9; ++i)
    want.AprsRxTypeFilter(i) = h.typeFilters ? v.typeFilters[static_cast<std::size_t>(i)] : fresh.AprsRxTypeFilter(i);
  want.AprsSet917 = h.analogTx ? v.analogTx : fresh.AprsSet917;
  want.AprsSet918 = h.unit ? v.unit : fresh.AprsSet918;
  want.AprsSet919 = h.passAll ? v.passAll : fresh.AprsSet919;
  want.AprsFreq = h.freqs ? v.freqs : fresh.AprsFreq;
}

// The lines of the open's lists that name a setting past the slots.
std::vector<std::string> AprsTailLines() {
  static const std::string_view kFields[] = {"DigiUpId1", "DigiUpAttr1", "AprsSet316", "AprsCallFilter",
                                             "GateAddEx", "AprsSet902",  "FixAltitude", "Filter",
                                             "AprsSet91", "AprsFreq"};
  std::vector<std::string> out;
  for (const std::vector<std::string>& lines :
       {test::ShownChangeLines(), test::ShownFormLines(), test::ShownRecordLines()})
    for (const std::string& line : lines)
      for (std::string_view f : kFields)
        if (line.rfind("APRS, field " + std::string(f), 0) == 0) out.push_back(line);
  return out;
}

// Files of another model: its family with every setting a value of its own (`fill`), the
// values put in, laid down by the family's test-side builder (`body`) as a file of a version.
using AprsFile = std::function<Bytes(int version, const AprsValues&)>;
template <class Family, class Content>
AprsFile AprsFiles(Content content, void (*fill)(Family&, int),
                   Bytes (*body)(const Family&, const test::RelatedLists&, int)) {
  return [=](int version, const AprsValues& v) {
    test::RelatedLists lists;
    auto f = test::FamilyOf<Family>(content, [&](Family& x) { fill(x, version); }, lists);
    PutAprs(f->Aprs, v);
    return test::RelatedContainer(body(*f, lists, version), version);
  };
}

// The G315HT builder writes G929HTII files too (`Second`), the TZ306 builder G437HTII files.
test::G315HTContent G315HTStreamContent(bool second) {
  test::G315HTContent c;
  c.g929ht2 = second;
  if (second) c.model = "G929HTII";
  return c;
}
test::TZ306Content TZ306StreamContent(bool second) {
  test::TZ306Content c;
  c.g437 = second;
  if (second) c.model = "G437HT2";
  return c;
}

const AprsFile kG929HT = AprsFiles<G929HTFamily>(
    test::G929HTContent{}, [](G929HTFamily& f, int v) { test::FillG929HTSettings(f, v); },
    [](const G929HTFamily& f, const test::RelatedLists& l, int v) { return test::BuildG929HTBody(f, l, v); });
template <bool Second>
const AprsFile kG315HTStream = AprsFiles<G315HTFamily>(
    G315HTStreamContent(Second), [](G315HTFamily& f, int v) { test::FillG315HTSettings(f, v, Second); },
    [](const G315HTFamily& f, const test::RelatedLists& l, int v) { return test::BuildG315HTBody(f, l, v, Second); });
template <bool Second>
const AprsFile kTZ306Stream = AprsFiles<TZ306Family>(
    TZ306StreamContent(Second), [](TZ306Family& f, int v) { test::FillTZ306Settings(f, v, Second); },
    [](const TZ306Family& f, const test::RelatedLists& l, int v) { return test::BuildTZ306Body(f, l, v, Second); });
const AprsFile kWPRZ3X = AprsFiles<WPRZ3XFamily>(
    test::WPRZ3XContent{}, [](WPRZ3XFamily& f, int v) { test::FillWPRZ3XSettings(f, v); },
    [](const WPRZ3XFamily& f, const test::RelatedLists& l, int v) { return test::BuildWPRZ3XBody(f, l, v); });

struct AprsRow {
  const char* name;
  const AprsFile& build;
  int version;
  AprsHeld held;
};

// The families that hold these settings, at their last version and at the versions where the
// filters, then their SSIDs and the path begin; a family and versions that hold none of them.
const AprsRow kAprsRows[] = {
    {"G929HT", kG929HT, 1298,
     {.busy = true, .extId = true, .reportIds = true, .filters = true, .ssids = true, .altitude = true,
      .typeFilters = true, .analogTx = true, .unit = true, .freqs = true, .passAll = true}},
    {"G929HT", kG929HT, 1287,
     {.busy = true, .extId = true, .reportIds = true, .filters = true, .ssids = true, .altitude = true,
      .typeFilters = true}},
    {"G929HT", kG929HT, 1285, {.busy = true, .extId = true, .reportIds = true, .filters = true, .ssids = true}},
    {"G929HT", kG929HT, 1284, {.busy = true, .extId = true, .reportIds = true, .filters = true}},
    {"G929HT", kG929HT, 1268, {.busy = true, .extId = true}},
    {"G929HTII", kG315HTStream<true>, 1299,
     {.busy = true, .extId = true, .reportIds = true, .filters = true, .ssids = true, .altitude = true,
      .typeFilters = true, .analogTx = true, .unit = true, .freqs = true, .passAll = true}},
    // The G315HT stream's packet-type filters begin a version later than the G929HT ones.
    {"G929HTII", kG315HTStream<true>, 1287,
     {.busy = true, .extId = true, .reportIds = true, .filters = true, .ssids = true, .altitude = true}},
    {"G929HTII", kG315HTStream<true>, 1284, {.busy = true, .extId = true, .reportIds = true, .filters = true}},
    {"G315HT", kG315HTStream<false>, 1280, {.busy = true, .extId = true, .reportIds = true}},
    {"G437HTII", kTZ306Stream<true>, 1035, {.reportIds = true, .filters = true, .ssids = true, .altitude = true}},
    {"G437HTII", kTZ306Stream<true>, 1031, {.reportIds = true, .filters = true, .ssids = true}},
    {"G437HTII", kTZ306Stream<true>, 1030, {.reportIds = true, .filters = true}},
    {"G437HTII", kTZ306Stream<true>, 1013, {}},
    {"TZ306", kTZ306Stream<false>, 1028, {.reportIds = true}},
    {"WPRZ3X", kWPRZ3X, 1274, {.busy = true}},
};

class AprsCarried : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterOtherModelImporters();
    ASSERT_TRUE(SetDataCodePage(936));
    fresh_ = std::make_unique<Codeplug>();
    ResetToFreshStart(*fresh_);
  }
  std::unique_ptr<Codeplug> fresh_;
};

Bytes FileBytesAt(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AprsCarried, EveryFamilyCarriesTheSettingsItsVersionHoldsAndListsOnlyWhatTheRadioCannotHold) {
  for (std::size_t r = 0; r < std::size(kAprsRows); ++r) {
    const AprsRow& row = kAprsRows[r];
    SCOPED_TRACE(std::string(row.name) + " V" + std::to_string(row.version));
    AprsValues v = AprsValuesOf(static_cast<int>(r));
    std::vector<std::string> taken;
    if (r == 0) {
      v.filters[kWideCall].call = kWideCallBytes;
      v.filters[kWideSsid].ssid = kWideSsidValue;
      taken = {"APRS, field AprsCallFilter[7].CallSign: " + ToUtf8(CpText::OfBytes(std::string_view(kWideCallBytes))) +
                   " -> ?K1",
               "APRS, field AprsCallFilter[10].CallSsid: 23 -> 16"};
    }
    openName_ = "other.rdt";
    GetCurAllData();
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(row.build(row.version, v))) << testing::PrintToString(Shown());

    APRS_Information want = Live().Aprs;
    ExpectAprs(want, fresh_->Aprs, v, row.held);
    if (r == 0) {
      want.AprsCallFilter[kWideCall].CallSign.AssignEnded(CpBytes("?K1"));
      want.AprsCallFilter[kWideSsid].CallSsid = 16;
    }
    EXPECT_EQ(test::Differences(want, Live().Aprs), "");
    EXPECT_EQ(AprsTailLines(), taken);
    // The settings this radio does not have, where the file holds them and they hold anything.
    std::vector<std::string> leftOut;
    if (row.held.busy && v.busy != 0) leftOut.push_back("APRS, field AnaAprsBusy: " + std::to_string(v.busy));
    if (row.held.extId && v.extId != 0) leftOut.push_back("APRS, field AprsExtId: " + std::to_string(v.extId));
    if (row.held.extId && v.extAttr != 0) leftOut.push_back("APRS, field AprsExtAttr: " + std::to_string(v.extAttr));
    EXPECT_EQ(test::ShownLeftOutLines(), leftOut);

    // The save keeps every one of them as it stands, and what it wrote opens to them again.
    const std::filesystem::path saved = dir_ / "saved.rdt";
    EXPECT_TRUE(test::SavesWithoutAsking(saved));
    openName_ = "saved.rdt";
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(FileBytesAt(saved))) << testing::PrintToString(Shown());
    EXPECT_EQ(test::Differences(want, Live().Aprs), "");
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{"Load File OK"});
    GetCurAllData();
  }
}

}  // namespace
}  // namespace tz
