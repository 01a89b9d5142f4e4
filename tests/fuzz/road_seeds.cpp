// The seeds of the targets that open files as the user does (open_roads, open_save_reopen),
// of the standard-tree target and of the received-APRS file: files of every road of Open
// laid down by the test builders (each other model at the first and last version its
// importer reads, this model's containers and headerless files, compact and full-size .dcf
// files), the trees the writers make of the other models' files, and received-APRS files.
// Every open seed is opened once here: a seed that its road refuses stops the writer, so
// each road keeps an input that reaches the end of its reader.
#include "tests/fuzz/road_seeds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aprs/aprs_dat.h"
#include "core/codeplug.h"
#include "files/container.h"
#include "import/g606ht_container.h"
#include "import/g606ht_family.h"
#include "import/model_road.h"
#include "import/register_importers.h"
#include "import/standard_writers.h"
#include "link/aprs_records.h"
#include "tests/common/run_state.h"
#include "tests/common/test_support.h"
#include "tests/files/stream_builder.h"
#include "tests/fuzz/open_roads.h"
#include "tests/fuzz/tree_text.h"
#include "tests/import/dcf_builder.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g606ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/related_builder.h"
#include "tests/import/tz306_builder.h"
#include "tests/import/wp_rz3_builder.h"
#include "tests/import/wprz3x_builder.h"

namespace tz::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void Put(const fs::path& root, const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(root / target);
  test::WriteText(root / target / name, std::string(bytes.begin(), bytes.end()));
}

Contacts Contact(std::int32_t id, std::int32_t code, const char* name) {
  Contacts c{};
  c.ID = id;
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = 1;
  c.Name.AssignEnded(CpBytes(name));
  c.City.AssignEnded("Town");
  return c;
}

// A few entries of the lists every related model's content names alike.
template <class C>
C WithLists(C c) {
  c.channels.push_back({0, 430.125, "first"});
  c.channels.push_back({1, 145.5, "second"});
  c.contacts = {Contact(1, 1001, "Talk"), Contact(2, 1002, "Group")};
  c.digitContacts = {Contact(1, 2001, "Anna"), Contact(7, 2007, "Bert")};
  c.friends = {0};
  c.gpsText = "GPS $POS";
  return c;
}

// One other model's file: its name, the first and last container versions its importer reads,
// the container of a version, and the tree road of the row (Parse, Write) where it has one.
struct Family {
  std::string name;
  int first, last;
  std::function<Bytes(int version)> container;
  std::function<bool(std::span<const std::uint8_t>, std::string_view)> parse;
  std::function<void()> write;
  std::function<void()> size;
};

Family FromRow(const ModelRoadRow& row, std::function<Bytes(int)> body) {
  return {std::string(row.Family), row.FirstTag, row.LastTag,
          [body](int v) { return test::RelatedContainer(body(v), v); }, row.Parse, row.Write,
          [&row] { row.SizeDigitContacts(row.DigitContacts); }};
}

std::vector<Family> Families() {
  test::G315HTContent g929ht2;
  g929ht2.g929ht2 = true;
  g929ht2.model = "G929HTII";
  test::TZ306Content g437;
  g437.g437 = true;
  g437.model = "G437HT2";
  g437.dataVersion = "V110";
  return {
      {"G606HT", 1231, 1244,
       [](int v) {
         // The sample's channels call contact 65535, past the 16-bit number this model's
         // import takes: a file that opens calls a contact it can hold.
         auto f = test::G606HTSample(v, kG606HTContainerDigitContacts);
         for (auto& c : f->Channels) c.Call_ID = std::min(c.Call_ID, 9999);
         return test::RelatedContainer(test::BuildG606HTStream(*f, v), v);
       },
       G606HT_Get_FileData_Ver, [] { G606HT_DataToStandard(G606HT()); },
       [] { SizeG606HTDigitContacts(kG606HTContainerDigitContacts); }},
      FromRow(WP_RZ3Road(), [](int v) { return test::BuildWP_RZ3Body(WithLists(test::WP_RZ3Content{}), v); }),
      FromRow(G315HTRoad(), [](int v) { return test::BuildG315HTBody(WithLists(test::G315HTContent{}), v).bytes; }),
      FromRow(G929HTRoad(), [](int v) { return test::BuildG929HTBody(WithLists(test::G929HTContent{}), v); }),
      FromRow(WPRZ3XRoad(), [](int v) { return test::BuildWPRZ3XBody(WithLists(test::WPRZ3XContent{}), v); }),
      FromRow(TZ306Road(), [](int v) { return test::BuildTZ306Body(WithLists(test::TZ306Content{}), v); }),
      FromRow(G929HTIIRoad(), [g929ht2](int v) { return test::BuildG315HTBody(WithLists(g929ht2), v).bytes; }),
      FromRow(G437HTIIRoad(), [g437](int v) { return test::BuildTZ306Body(WithLists(g437), v); }),
  };
}

// This model's data with an entry in a few lists, as a user's file holds them.
void SomeOwnData() {
  Codeplug& cp = Live();
  cp.Channels[0].Name.AssignEnded("seed");
  cp.Channels[1] = cp.Channels[0];
  cp.Channels[1].Valid = 1;
  cp.Channels[1].Name.AssignEnded("second");
  cp.Contacts[0] = Contact(1, 100, "Talk1");
  cp.DigitContacts[4] = Contact(5, 3005, "Carl");
}

}  // namespace

test::DcfParts PlainDcfParts() {
  using test::DcfRecord;
  namespace dcf = test::dcf;
  test::DcfParts p;
  p.header = DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, 5).Text(10, "V102", 4);
  for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
  p.codePairs = DcfRecord::Zeros(dcf::kCodePairs);
  p.tone2Decodes = DcfRecord::Zeros(dcf::kTone2Decodes);
  p.toneTip = DcfRecord::Zeros(dcf::kToneTip);
  p.aprs = DcfRecord::Zeros(dcf::kAprs);
  p.optionalEx = DcfRecord::Zeros(dcf::kOptionalEx);
  return p;
}

namespace {

// A compact .dcf with two digital contacts, one a friend, and a contact.
Bytes CompactDcf() {
  test::DcfParts p = PlainDcfParts();
  p.contactsPacked = p.digitPacked = true;
  p.contacts = {{.id = 1, .callType = 1, .name = "Talk", .code = 1001}};
  p.digitContacts = {{.id = 3, .callType = 1, .name = "three", .code = 3003}, {.id = 9, .name = "nine", .code = 3009}};
  p.friends = {2};
  return test::BuildCompactDcf(p);
}

// The same at the full size: the full header holds 400 bytes of counts after the model, band
// and version, and the old alarm record of 1,149 bytes; its compact flag then reads the
// compact body.
Bytes FullSizeDcf() {
  namespace dcf = test::dcf;
  constexpr std::size_t kOldAlert = 1149;
  const Bytes compact = CompactDcf();
  const auto at = [&](std::size_t i) { return compact.begin() + static_cast<std::ptrdiff_t>(i); };
  Bytes full(at(0), at(dcf::kTone5));
  full.insert(full.end(), dcf::kCounts, 0);
  full.insert(full.end(), at(dcf::kTone5), at(dcf::kAlert));
  full.insert(full.end(), kOldAlert + (dcf::kHeader - dcf::kOneKey), 0);
  full.insert(full.end(), at(dcf::kHeader), compact.end());
  full.resize(kOldFullFileSize);
  return full;
}

class Seeds {
 public:
  explicit Seeds(fs::path root) : root_(std::move(root)) {}

  // An input of both open targets that must open on its road.
  bool Open(const std::string& name, Road road, const Bytes& file) {
    const auto input = RoadInput(road, file);
    if (!input) return Fail(name, "does not fit its road");
    test::ResetRunState();
    RegisterOtherModelImporters();
    const test::TempDir dir;
    CurrentFile().CurFileName = (dir / "seed").string();
    WriteRoadFile(*input, CurrentFile().CurFileName);
    if (!Open_FileData(LoadNotice::Silent)) {
      for (const auto& m : test::TestPrompt().shown) std::fprintf(stderr, "  shown: %s\n", m.text.c_str());
      return Fail(name, "is refused");
    }
    Put(root_, "open_roads", name, *input);
    Put(root_, "open_save_reopen", name, *input);
    inputs_[name] = *input;
    return true;
  }
  // An input of files opened in turn, of the inputs written so far (a name not among them is
  // the input given beside it); each must open or be refused as `opens` says, over what the
  // ones before it left.
  bool OpenInTurn(const std::string& name, const std::vector<std::string>& files, const std::vector<bool>& opens,
              const std::map<std::string, Bytes>& others = {}) {
    std::vector<Bytes> parts;
    for (const std::string& f : files) {
      const auto own = inputs_.find(f);
      const auto other = others.find(f);
      if (own == inputs_.end() && other == others.end()) return Fail(name, ("names no input " + f).c_str());
      parts.push_back(own != inputs_.end() ? own->second : other->second);
    }
    test::ResetRunState();
    RegisterOtherModelImporters();
    const test::TempDir dir;
    CurrentFile().CurFileName = (dir / "seed").string();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      WriteRoadFile(parts[i], CurrentFile().CurFileName);
      if (Open_FileData(LoadNotice::Silent) != opens[i]) return Fail(name, (files[i] + " does not open as it must").c_str());
    }
    Put(root_, "open_in_turn", name, InTurn(parts));
    return true;
  }
  // The tree the family's writer makes of its container of `version`.
  bool Tree(const Family& f, int version) {
    test::ResetRunState();
    const Bytes file = f.container(version);
    f.size();
    const std::string tag = "V" + std::to_string(version);
    if (!f.parse(std::span(file).subspan(9, file.size() - 14), tag)) return Fail(f.name, "tree: body refused");
    f.write();
    const std::string text = TreeText();
    Put(root_, "standard_tree", f.name + "_" + tag, Bytes(text.begin(), text.end()));
    return true;
  }

 private:
  bool Fail(const std::string& name, const char* what) {
    std::fprintf(stderr, "seed %s %s\n", name.c_str(), what);
    return false;
  }
  fs::path root_;
  std::map<std::string, Bytes> inputs_;
};

Bytes Frame(const Bytes& counts, const Bytes& packets, const Bytes& stations) {
  Bytes in{1};
  in.insert(in.end(), counts.begin(), counts.end());
  in.push_back(static_cast<std::uint8_t>(packets.size()));
  in.push_back(static_cast<std::uint8_t>(packets.size() >> 8));
  in.insert(in.end(), packets.begin(), packets.end());
  in.insert(in.end(), stations.begin(), stations.end());
  return in;
}

// Received-APRS files: a message, a position report with its symbol, course and speed, a
// digital report and a weather report, laid into a file of the exact size; an empty one as it
// stands.
bool AprsSeeds(const fs::path& root) {
  test::ResetRunState();
  ReceivedAprsState& s = ReceivedAprs();
  AprsPacketData& message = s.AprsPacketList[0];
  message.Valid = 1;
  message.CallSign.AssignEnded("AB1CD");
  message.Ssid = 9;
  message.Type = 4;
  message.Text.AssignEnded(":CQ      :hello{01");
  message.DateTime.AssignEnded("2026-12-13 02:51:00");
  AprsPacketData& position = s.AprsPacketList[1];
  position = message;
  position.Type = 3;
  position.SymbolTable = '/';
  position.SymbolCode = '>';
  position.Course.AssignEnded("088");
  position.Speed.AssignEnded("036");
  position.Altitude.AssignEnded("001234");
  position.Latitude.AssignEnded("4903.50N");
  position.Longitude.AssignEnded("07201.75W");
  AprsPacketData& digital = s.AprsPacketList[2];
  digital = position;
  digital.Type = 0;
  AprsStationData& wx = s.AprsStationList[0];
  wx.Valid = 1;
  wx.CallSign.AssignEnded("WX1");
  wx.Temperature.AssignEnded("077");
  wx.Pressure.AssignEnded("10135");
  wx.Humidity.AssignEnded("50");
  s.AprsPacketCount = 3;
  s.AprsStationCount = 1;
  const Bytes file = AprsDatBytes(s);
  const auto at = [&](std::size_t from, std::size_t n) {
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(from + n));
  };
  const std::size_t stations = 8 + kAprsListCapacity * kAprsPacketRecordBytes;
  Put(root, "aprs_dat", "three_packets_one_report",
      Frame(at(0, 8), at(8, 3 * kAprsPacketRecordBytes), at(stations, kAprsStationRecordBytes)));
  Bytes empty{0};
  empty.resize(1 + kAprsDatSize, 0);
  Put(root, "aprs_dat", "empty_lists", empty);
  Put(root, "aprs_dat", "short", Bytes{0, 1, 2, 3, 4});
  return true;
}

}  // namespace

bool WriteRoadSeeds(const std::filesystem::path& root) {
  Seeds seeds(root);
  bool ok = true;

  // This model's container at the last and the first version, and as it stands.
  test::ResetRunState();
  SomeOwnData();
  const Bytes own1054 = test::BuildContainer(test::BuildStream(Live(), {.version = 1054}), 1054);
  const Bytes own1000 = test::BuildContainer(test::BuildStream(Live(), {.version = 1000}), 1000);
  ok &= seeds.Open("tz741_v1054", Road::Container, own1054);
  ok &= seeds.Open("tz741_v1000", Road::Container, own1000);
  ok &= seeds.Open("tz741_v1054_as_it_stands", Road::AsItStands, own1054);

  // The older headerless file: compact; and the old header at the full size.
  test::ResetRunState();
  SomeOwnData();
  Live().RadioData.option.File_Optimization = 1;
  const Bytes compact = test::BuildHeaderless(Live());
  Bytes oldFull = test::BuildHeaderless(Live(), true);
  oldFull.resize(kOldFullFileSize);
  ok &= seeds.Open("headerless_compact", Road::AsItStands, compact);
  ok &= seeds.Open("headerless_old_full_size", Road::FullSize, oldFull);

  // The G606HT raw file: compact, and the full size with its header's model and version.
  ok &= seeds.Open("dcf_compact", Road::AsItStands, CompactDcf());
  ok &= seeds.Open("dcf_full_size", Road::FullSize, FullSizeDcf());

  // Every other model at the first and last version its importer reads.
  for (const Family& f : Families())
    for (const int v : {f.first, f.last}) {
      const std::string name = f.name + "_V" + std::to_string(v);
      ok &= seeds.Open(name, Road::Container, f.container(v));
      ok &= seeds.Tree(f, v);
    }
  ok &= seeds.Open("G929HT_as_it_stands", Road::AsItStands, Families()[3].container(1298));

  // Files opened one after another in one run: every kind of file, every other model at its
  // last version, and refused files between those that open (this model's container cut short
  // after its head, and a large file on the full-size road).
  ok &= seeds.OpenInTurn("every_kind", {"tz741_v1054", "headerless_compact", "dcf_compact", "WP_RZ3_V1243", "G315HT_V1280", "tz741_v1000"},
                     {true, true, true, true, true, true});
  ok &= seeds.OpenInTurn("every_other_model",
                     {"G606HT_V1244", "WP_RZ3_V1243", "G315HT_V1280", "G929HT_V1298", "WPRZ3X_V1274", "TZ306_V1028",
                      "G929HTII_V1299", "G437HTII_V1035"},
                     std::vector<bool>(8, true));
  const Bytes cutShort(own1054.begin(), own1054.begin() + 40);
  ok &= seeds.OpenInTurn("refused_between", {"cut_short", "WP_RZ3_V1231", "cut_short", "dcf_full_size", "tz741_v1054"},
                     {false, true, false, true, true}, {{"cut_short", *RoadInput(Road::AsItStands, cutShort)}});

  ok &= AprsSeeds(root);
  return ok;
}

}  // namespace tz::fuzz
