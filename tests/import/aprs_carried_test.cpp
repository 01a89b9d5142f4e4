// The APRS settings of the related models' files, as an open carries them into this radio's:
// the head of the record, the transmit power, the digital reports and the settings the later
// files hold past the reports' slots (the report IDs and call types, the receive filters with
// their switch, call signs and SSIDs, the rest of the path past its first 20 characters, the
// display time, the altitude, the packet-type filters, the switches and the transmit
// frequencies). This radio holds them all, so an open carries every one a file's version holds
// into the data and lists none, but for a value the radio cannot hold; what a version does not
// hold takes the value the family gives older files, and past the analog busy check a fresh
// start's value (no SSID: 16). The other models' settings this radio does not have (the analog
// busy check, an ID and its call type) are listed as left out when they hold anything. A save
// right after asks nothing, and what it wrote opens to the same settings.
//
// The files' APRS fields are laid down from tests/import/aprs_streams.h, the statement of each
// family's stream apart from the importer, in place of the family builder's; the rest of each
// body is the builder's. Every place holds a value of its own beside its neighbours in each
// file (switches by patterns that tell the places apart over the files, one packet-type filter
// a byte past the switch's, which the open takes and lists), and every family is opened at the
// versions on both sides of each of its gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/defaults.h"
#include "import/register_importers.h"
#include "platform/codepage.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/import/aprs_streams.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/related_builder.h"
#include "tests/import/tz306_builder.h"
#include "tests/import/wp_rz3_builder.h"
#include "tests/import/wprz3x_builder.h"

namespace tz::test::aprs_carried {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::aprs::Field;
using test::aprs::Row;

// What a file holds in one place: a number (a frequency as its count of 10 Hz; a receive
// filter's switch), or a text's bytes (a receive filter's call sign).
struct Value {
  std::int64_t n = 0;
  std::string s;
};
Value Number(std::int64_t n) { return {n, {}}; }
Value Chars(std::string s) { return {0, std::move(s)}; }

// The value of place `e` of a field in file number `k`: each of its own beside its neighbours
// in the file (disjoint ranges for the bytes side by side), moving from file to file. Two files
// k = 2i and 2i + 1 together give every place a value other than the one it takes where the file
// does not hold it (0, or the family's value for older files): a switch is on in one of them.
Value ValueOf(int k, Field f, int e) {
  const char letter = static_cast<char>('A' + k % 26);
  const std::string number = std::to_string(100 + k % 900);
  switch (f) {
    case Field::UpDate: return Number(1 + k % 200);
    case Field::TxFreq: return Number(14439000 + 2500 * (k % 40));  // 144.390 MHz on
    case Field::TxDelay: return Number(20 + k % 100);
    case Field::TxCdt: return Number(k % 3);
    case Field::Ctc: return Number(3 + 7 * k % 48);
    case Field::Dcs: return Number(100 + 3 * k % 400);
    case Field::TxSpace: return Number(60 + k % 100);
    case Field::FixTime: return Number(160 + k % 90);
    case Field::Beep: return Number(k % 2);
    case Field::FixPosition: return Number(1 - k % 2);
    case Field::LatDegree: return Number(60 + k % 31);
    case Field::LatMinute: return Number(2 + k % 50);
    case Field::LatMinuteMark: return Number(52 + k % 48);
    case Field::LatKind: return Number(k % 2);
    case Field::LonDegree: return Number(100 + k % 81);
    case Field::LonMinute: return Number(2 + k % 58);
    case Field::LonMinuteMark: return Number(60 + k % 40);
    case Field::LonKind: return Number(1 - k % 2);
    // texts of their whole length and shorter by turns
    case Field::Dest: return Chars(k % 2 == 0 ? "APZ" + number : std::string("APX") + letter);
    case Field::DestId: return Number(k % 16);
    case Field::Source: return Chars(k % 2 == 1 ? "DL" + number + letter : std::string("N0") + letter);
    case Field::SourceId: return Number((k + 7) % 16);
    case Field::Path: return Chars(k % 2 == 0 ? "WIDE1-1,WIDE2-2,TRAC" : std::string("WIDE") + letter + "-1");
    case Field::SymbolTable: return Chars(k % 2 == 0 ? "/" : "\\");
    case Field::Symbol: return Chars(std::string(1, ">k-[Y"[k % 5]));
    case Field::Text: {
      std::string t = "Beacon " + number + " of file " + letter;
      if (k % 3 == 0) t.resize(60, static_cast<char>('a' + k % 26));
      return Chars(t);
    }
    case Field::TxPower: return Number(k % 4);
    case Field::Prewave: return Number(10 + k % 200);
    case Field::RoamChannelCount:
    case Field::RoamZoneCount: return Number(0);
    case Field::UpKind: return Number(k % 2);
    case Field::DigiUpDate: return Number(2 + k % 2);
    case Field::UpNum: return Number(4 + k % 5);
    case Field::UpAttr: return Number(10 + k % 100);
    case Field::UpId: return Number(123456 + 101 * k);
    case Field::UpChan: return Number(1 + 97 * e + 13 * (k % 40));
    case Field::RoamSet: return Number((k + 1) % 2);
    case Field::Slot: return Number((e + k + 1) % 3);
    case Field::BsEnWait: return Number(3 + k % 8);
    // every third file gives the settings this radio does not have nothing: nothing to list
    case Field::AnalogBusy: return Number(k % 3 == 2 ? 0 : 20 + k % 200);
    case Field::ExtId: return Number(k % 3 == 2 ? 0 : 7000000 + 11 * k);
    case Field::ExtAttr: return Number(k % 3 == 2 ? 0 : 30 + k % 100);
    case Field::ReportId: return Number(1000000 * (e + 1) + 4321 * (k % 100) + 7 * e);
    case Field::ReportAttr: return Number((e + k) % 3);
    case Field::FiltersOn: return Number(k % 2);
    case Field::FilterEnCall: {  // the switch, then the call sign: its whole 6 characters by turns
      const std::string call = e % 3 == 0   ? std::string(1, letter) + "B" + std::to_string(1000 + e)
                               : e % 3 == 1 ? std::string(1, letter) + std::to_string(10 + e)
                                            : std::string(1, letter) + "Q" + std::to_string(e);
      return {(e + k + 1) % 2, call};
    }
    case Field::FilterSsid: return Number((7 * e + k) % 17);  // an SSID, or 16 for none
    case Field::PathRest: return Chars(std::string("E3-3,WIDE") + letter + "-2,DB0" + letter + letter + "-10");
    case Field::DisplayTime: return Number(1 + k % 13);
    case Field::Altitude: return Number(1200 + 37 * k);
    // one packet type on, another a byte past the switch's, the others off
    case Field::TypeFilter: return Number(e == k % 9 ? 1 : e == (k + 2) % 9 ? 2 + k % 250 : 0);
    case Field::AnalogTx: return Number(k % 2);
    case Field::AltitudeUnit: return Number(1 - k % 2);
    case Field::Freq: return Number(14439000 + 50000 * e + 1250 * (k % 40));
    case Field::PassAll: return Number((k + 1) % 2);
  }
  return {};
}

// A file's values: file number `k`'s, but where `changed` names a place; `takenAs` names the
// value the radio holds of a place whose file value it cannot hold, where the rules below do
// not give it.
struct FileValues {
  explicit FileValues(int number) : k(number) {}
  int k;
  std::map<std::pair<Field, int>, Value> changed, takenAs;
  Value At(Field f, int e) const {
    const auto it = changed.find({f, e});
    return it != changed.end() ? it->second : ValueOf(k, f, e);
  }
};

// The stretch a file of `version` holds: the rows its version holds, in file order.
Bytes Stretch(std::span<const Row> rows, int version, const FileValues& values) {
  test::StreamBytes b;
  for (const Row& r : rows) {
    if (!r.held.Has(version)) continue;
    for (int e = r.first; e < r.first + r.count; ++e) {
      const Value v = values.At(r.field, e);
      switch (r.code) {
        case test::aprs::Code::U8: b.U8(v.n); break;
        case test::aprs::Code::U16: b.U16(v.n); break;
        case test::aprs::Code::U24: b.U24(v.n); break;
        case test::aprs::Code::U32:
        case test::aprs::Code::TenHz: b.U32(v.n); break;
        case test::aprs::Code::Bounded: b.Txt(v.s, r.n); break;
        case test::aprs::Code::Fixed: b.Fix(v.s, r.n); break;
        case test::aprs::Code::EnAndCall: b.U8(v.n), b.Fix(v.s, 6); break;
      }
    }
  }
  return std::move(b.bytes);
}

template <std::size_t M>
void AssignText(FixedText<M>& t, const std::string& s) {
  t.AssignEnded(CpText::OfBytes(s));
}

// The packet-type filters of this radio's record, in the order of the files' places: position,
// Mic-E, object, item, message, weather report, NMEA report, status report, other.
constexpr std::pair<std::uint8_t APRS_Information::*, const char*> kTypeFilters[] = {
    {&APRS_Information::FilterPosition, "FilterPosition"}, {&APRS_Information::FilterMicE, "FilterMicE"},
    {&APRS_Information::FilterObject, "FilterObject"},     {&APRS_Information::FilterItem, "FilterItem"},
    {&APRS_Information::FilterMessage, "FilterMessage"},   {&APRS_Information::FilterWx, "FilterWx"},
    {&APRS_Information::FilterNmea, "FilterNmea"},         {&APRS_Information::FilterStatus, "FilterStatus"},
    {&APRS_Information::FilterOther, "FilterOther"}};

// Where this radio keeps place `e` of a file's field, which then holds `v`.
void Place(APRS_Information& a, Field f, int e, const Value& v) {
  const auto at = static_cast<std::size_t>(e);
  const auto n16 = static_cast<std::int16_t>(v.n);
  const auto n8 = static_cast<std::uint8_t>(v.n);
  switch (f) {
    case Field::UpDate: a.AprsUpDate = n16; break;
    case Field::TxFreq: a.AprsTxFreq = static_cast<double>(v.n) / 100000; break;
    case Field::TxDelay: a.AprsTxDelay = n16; break;
    case Field::TxCdt: a.AprsTxCdt = n16; break;
    case Field::Ctc: a.AprsCtc = n16; break;
    case Field::Dcs: a.AprsDcs = n16; break;
    case Field::TxSpace: a.AprsTxSpace = n16; break;
    case Field::FixTime: a.AprsFixTime = n16; break;
    case Field::Beep: a.AprsBeep = n16; break;
    case Field::FixPosition: a.FixPoinsion = n16; break;
    case Field::LatDegree: a.LatiDegree = n16; break;
    case Field::LatMinute: a.LatiMinInt = n16; break;
    case Field::LatMinuteMark: a.LatiMinMark = n16; break;
    case Field::LatKind: a.LatiKind = n16; break;
    case Field::LonDegree: a.LongtiDegree = n16; break;
    case Field::LonMinute: a.LongtiMinInt = n16; break;
    case Field::LonMinuteMark: a.LongtiMinMark = n16; break;
    case Field::LonKind: a.LongtiKind = n16; break;
    case Field::Dest: AssignText(a.DestAdd, v.s); break;
    case Field::DestId: a.DestId = n16; break;
    case Field::Source: AssignText(a.SourceAdd, v.s); break;
    case Field::SourceId: a.SourceId = n16; break;
    case Field::Path: AssignText(a.GateAdd, v.s); break;
    case Field::SymbolTable: AssignText(a.GpsTable, v.s); break;
    case Field::Symbol: AssignText(a.GpsIcon, v.s); break;
    case Field::Text: AssignText(a.AprsTxText, v.s); break;
    case Field::TxPower: a.AprsTxPower = n8; break;
    case Field::Prewave: a.AprsPrewave = n8; break;
    case Field::UpKind: a.AprsUpKind = n8; break;
    case Field::DigiUpDate: a.DigiAprsUpDate = n8; break;
    case Field::UpNum: a.DigiUpNum = n8; break;
    case Field::UpAttr: a.DigiUpAttr = n8; break;
    case Field::UpId: a.DigiUpId = static_cast<std::int32_t>(v.n); break;
    case Field::UpChan: a.DigiUpChan[at] = n16; break;
    case Field::RoamSet: a.AprsRoamSet = n8; break;
    case Field::Slot: a.DigiAprsSlot[at] = n8; break;
    case Field::BsEnWait: a.AprsBsEnWait = n8; break;
    case Field::ReportId: a.DigiUpId1[at] = static_cast<std::int32_t>(v.n); break;
    case Field::ReportAttr: a.DigiUpAttr1[at] = n8; break;
    case Field::FiltersOn: a.AprsSet316 = n8; break;
    case Field::FilterEnCall:
      a.AprsCallFilter[at].CallEn = n16;
      AssignText(a.AprsCallFilter[at].CallSign, v.s);
      break;
    case Field::FilterSsid: a.AprsCallFilter[at].CallSsid = n16; break;
    case Field::PathRest: AssignText(a.GateAddEx, v.s); break;
    case Field::DisplayTime: a.AprsSet902 = n16; break;
    case Field::Altitude: a.FixAltitude = static_cast<std::int32_t>(v.n); break;
    case Field::TypeFilter: a.*kTypeFilters[at].first = n8; break;
    case Field::AnalogTx: a.AprsSet917 = n8; break;
    case Field::AltitudeUnit: a.AprsSet918 = n8; break;
    case Field::Freq: a.AprsFreq[at] = static_cast<double>(v.n) / 100000; break;
    case Field::PassAll: a.AprsSet919 = n8; break;
    // the roaming lists are not APRS settings; the other models' settings this radio does not
    // have are listed, not kept
    case Field::RoamChannelCount:
    case Field::RoamZoneCount:
    case Field::AnalogBusy:
    case Field::ExtId:
    case Field::ExtAttr: break;
  }
}

// The settings this radio does not have, by the name the open lists them under.
constexpr std::pair<Field, const char*> kLeftOut[] = {
    {Field::AnalogBusy, "AnaAprsBusy"}, {Field::ExtId, "AprsExtId"}, {Field::ExtAttr, "AprsExtAttr"}};

// What an open of the file gives this radio's APRS settings, over a fresh start's (`fresh`):
// the value of every place the version holds, the family's value for older files of those it
// does not (a place another row of the version holds keeps the file's), and the values the
// radio cannot hold taken as it takes them, each with the line that lists it (`taken`).
APRS_Information AprsOpenedTo(const APRS_Information& fresh, std::span<const Row> rows, int version,
                          const FileValues& values, std::vector<std::string>& lines) {
  APRS_Information want = fresh;
  for (const Row& r : rows)
    if (!r.held.Has(version) && r.absent)
      for (int e = r.first; e < r.first + r.count; ++e) Place(want, r.field, e, Number(*r.absent));
  for (const Row& r : rows) {
    if (!r.held.Has(version)) continue;
    for (int e = r.first; e < r.first + r.count; ++e) {
      const Value v = values.At(r.field, e);
      const auto taken = values.takenAs.find({r.field, e});
      Place(want, r.field, e, taken != values.takenAs.end() ? taken->second : v);
      // a packet-type filter is a switch, 0 or 1; an SSID 0 to 15, or 16 for none
      if (r.field == Field::TypeFilter && v.n > 1) {
        Place(want, r.field, e, Number(1));
        lines.push_back(std::string("APRS, field ") + kTypeFilters[static_cast<std::size_t>(e)].second + ": " +
                        std::to_string(v.n) + " -> 1");
      }
      if (r.field == Field::FilterSsid && v.n > 16) {
        Place(want, r.field, e, Number(16));
        lines.push_back("APRS, field AprsCallFilter[" + std::to_string(e + 1) + "].CallSsid: " + std::to_string(v.n) +
                        " -> 16");
      }
    }
  }
  return want;
}

// The lines of the left-out list the file's settings this radio does not have give.
std::vector<std::string> LeftOutLines(std::span<const Row> rows, int version, const FileValues& values) {
  std::vector<std::string> out;
  for (const Row& r : rows)
    for (const auto& [field, name] : kLeftOut)
      if (r.field == field && r.held.Has(version) && values.At(field, 0).n != 0)
        out.push_back(std::string("APRS, field ") + name + ": " + std::to_string(values.At(field, 0).n));
  return out;
}

// The lines of the open's lists of values taken or kept otherwise, and of records, that name
// an APRS setting.
std::vector<std::string> AprsLines() {
  std::vector<std::string> out;
  for (const std::vector<std::string>& lines :
       {test::ShownChangeLines(), test::ShownFormLines(), test::ShownRecordLines()})
    for (const std::string& line : lines)
      if (line.rfind("APRS, ", 0) == 0) out.push_back(line);
  return out;
}

// A file of another model at a version, its APRS stretch `stretch`: the family's builder lays
// the body down with every other setting a value of its own (`fill`), and the stretch takes
// the place of the builder's, from the APRS record to the extended settings.
using FileMaker = std::function<Bytes(int version, const Bytes& stretch)>;
template <class Family, class Content>
FileMaker Files(Content content, void (*fill)(Family&, int),
                Bytes (*body)(const Family&, const test::RelatedLists&, int, test::RelatedMarks*)) {
  return [=](int version, const Bytes& stretch) {
    test::RelatedLists lists;
    auto f = test::FamilyOf<Family>(content, [&](Family& x) { fill(x, version); }, lists);
    test::RelatedMarks marks;
    Bytes b = body(*f, lists, version, &marks);
    const auto at = b.begin() + static_cast<std::ptrdiff_t>(marks.aprsAt);
    b.insert(b.erase(at, b.begin() + static_cast<std::ptrdiff_t>(marks.aprsEnd)), stretch.begin(), stretch.end());
    return test::RelatedContainer(b, version);
  };
}

// The G315HT builder writes G929HTII files too, the TZ306 builder G437HTII files.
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
template <bool Second>
FileMaker G315HTStreamFiles() {
  return Files<G315HTFamily>(
      G315HTStreamContent(Second), [](G315HTFamily& f, int v) { test::FillG315HTSettings(f, v, Second); },
      [](const G315HTFamily& f, const test::RelatedLists& l, int v, test::RelatedMarks* m) {
        return test::BuildG315HTBody(f, l, v, Second, m);
      });
}
template <bool Second>
FileMaker TZ306StreamFiles() {
  return Files<TZ306Family>(
      TZ306StreamContent(Second), [](TZ306Family& f, int v) { test::FillTZ306Settings(f, v, Second); },
      [](const TZ306Family& f, const test::RelatedLists& l, int v, test::RelatedMarks* m) {
        return test::BuildTZ306Body(f, l, v, Second, m);
      });
}

// A family whose files hold APRS settings: its stream, its files, and the versions they have.
struct AprsFamily {
  const char* name;
  std::span<const Row> rows;
  FileMaker (*files)();
  int first, last;
  int skipped = 0;  // a version within them no file has
};

void PrintTo(const AprsFamily& family, std::ostream* out) { *out << family.name; }

const AprsFamily kFamilies[] = {
    {"G929HT", test::aprs::kG929HT,
     [] {
       return Files<G929HTFamily>(test::G929HTContent{}, [](G929HTFamily& f, int v) { test::FillG929HTSettings(f, v); },
                                  [](const G929HTFamily& f, const test::RelatedLists& l, int v, test::RelatedMarks* m) {
                                    return test::BuildG929HTBody(f, l, v, m);
                                  });
     },
     1231, 1298},
    {"WPRZ3X", test::aprs::kWPRZ3X,
     [] {
       return Files<WPRZ3XFamily>(test::WPRZ3XContent{}, [](WPRZ3XFamily& f, int v) { test::FillWPRZ3XSettings(f, v); },
                                  [](const WPRZ3XFamily& f, const test::RelatedLists& l, int v, test::RelatedMarks* m) {
                                    return test::BuildWPRZ3XBody(f, l, v, m);
                                  });
     },
     1231, 1274},
    {"WP_RZ3", test::aprs::kWP_RZ3,
     [] {
       return Files<WP_RZ3Family>(test::WP_RZ3Content{}, [](WP_RZ3Family& f, int v) { test::FillWP_RZ3Settings(f, v); },
                                  [](const WP_RZ3Family& f, const test::RelatedLists& l, int v, test::RelatedMarks* m) {
                                    return test::BuildWP_RZ3Body(f, l, v, m);
                                  });
     },
     1231, 1243},
    {"G315HT", test::aprs::kG315HT, G315HTStreamFiles<false>, 1231, 1280},
    {"G929HTII", test::aprs::kG315HT, G315HTStreamFiles<true>, 1231, 1299},
    {"TZ306", test::aprs::kTZ306, TZ306StreamFiles<false>, 1000, 1028, 1007},
    {"G437HTII", test::aprs::kTZ306, TZ306StreamFiles<true>, 1000, 1035, 1007},
};

// The versions to open a family's files at: its first and last, and the two on either side of
// each edge of a row's versions, where its files have them.
std::vector<int> VersionsAtGates(const AprsFamily& family) {
  std::set<int> at{family.first, family.last};
  for (const Row& r : family.rows) {
    if (r.held.first != test::aprs::kAlways.first) at.insert({r.held.first - 1, r.held.first});
    if (r.held.last != test::aprs::kAlways.last) at.insert({r.held.last, r.held.last + 1});
  }
  std::vector<int> out;
  for (int v : at)
    if (v >= family.first && v <= family.last && v != family.skipped) out.push_back(v);
  return out;
}

class AprsCarried : public test::OpenOverSample, public ::testing::WithParamInterface<AprsFamily> {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterOtherModelImporters();
    ASSERT_TRUE(SetDataCodePage(936));
    fresh_ = std::make_unique<Codeplug>();
    ResetToFreshStart(*fresh_);
  }

  // Opens the family's file of `version` with `values` in its APRS stretch; checks the APRS
  // settings it opens to and what it lists (`taken`: lines besides those `AprsOpenedTo` gives), and
  // returns what it opened to, nothing when the file was refused.
  std::optional<APRS_Information> OpensTo(int version, const FileValues& values,
                                          std::vector<std::string> taken = {}) {
    const AprsFamily& family = GetParam();
    openName_ = "other.rdt";
    GetCurAllData();
    test::TestPrompt().Reset();
    const Bytes file = family.files()(version, Stretch(family.rows, version, values));
    if (!Open(file)) {
      ADD_FAILURE() << "refused: " << testing::PrintToString(Shown());
      return std::nullopt;
    }
    APRS_Information want = AprsOpenedTo(fresh_->Aprs, family.rows, version, values, taken);
    EXPECT_EQ(test::Differences(want, Live().Aprs), "");
    std::sort(taken.begin(), taken.end());
    std::vector<std::string> lines = AprsLines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, taken);
    EXPECT_EQ(test::ShownLeftOutLines(), LeftOutLines(family.rows, version, values));
    return want;
  }

  std::unique_ptr<Codeplug> fresh_;
};

Bytes FileBytesAt(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two files at each version, whose values together tell a field read from its place from one
// left to the value of a file that does not hold it.
TEST_P(AprsCarried, EveryVersionCarriesWhatItHoldsAndTheFamilysOlderValuesAtEachGate) {
  const AprsFamily& family = GetParam();
  const std::vector<int> versions = VersionsAtGates(family);
  for (std::size_t i = 0; i < versions.size(); ++i)
    for (int k : {2 * static_cast<int>(i), 2 * static_cast<int>(i) + 1}) {
      SCOPED_TRACE(std::string(family.name) + " V" + std::to_string(versions[i]) + ", file " + std::to_string(k));
      OpensTo(versions[i], FileValues(k));
    }
}

// At the family's last version: values the radio cannot hold (a call sign of a double-byte
// character in code page 936, an SSID past 16) are taken and listed; a save keeps every setting
// as it stands and asks nothing, and what it wrote opens to them again.
TEST_P(AprsCarried, TheLastVersionSavesAndOpensAgainToTheSameSettings) {
  const AprsFamily& family = GetParam();
  FileValues values(7);
  std::vector<std::string> taken;
  const bool filters = std::ranges::any_of(family.rows, [&](const Row& r) {
    return r.field == Field::FilterSsid && r.held.Has(family.last);
  });
  constexpr int kWideCall = 6, kWideSsid = 9;
  const std::string wide = "\xBB\xB6K1";  // "欢K1"
  if (filters) {
    values.changed[{Field::FilterEnCall, kWideCall}] = {1, wide};
    values.takenAs[{Field::FilterEnCall, kWideCall}] = {1, "?K1"};
    values.changed[{Field::FilterSsid, kWideSsid}] = Number(23);
    taken.push_back("APRS, field AprsCallFilter[7].CallSign: " + ToUtf8(CpText::OfBytes(wide)) + " -> ?K1");
  }
  SCOPED_TRACE(std::string(family.name) + " V" + std::to_string(family.last));
  const std::optional<APRS_Information> want = OpensTo(family.last, values, taken);
  ASSERT_TRUE(want);

  const std::filesystem::path saved = dir_ / "saved.rdt";
  EXPECT_TRUE(test::SavesWithoutAsking(saved));
  openName_ = "saved.rdt";
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(FileBytesAt(saved))) << testing::PrintToString(Shown());
  EXPECT_EQ(test::Differences(*want, Live().Aprs), "");
  EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{"Load File OK"});
  GetCurAllData();
}

INSTANTIATE_TEST_SUITE_P(Families, AprsCarried, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<AprsFamily>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tz::test::aprs_carried
