// Every refusal of a damaged file says what could not be read and where: text 99113 always
// comes with the line naming the place (a value by its list, record and field; anything else
// by the part of the file and its byte offset), never alone. A sweep damages each byte of an
// older headerless file of this model and of a .dcf, opens each, and checks the messages; the
// damages it found once are kept as a table, each with the message it must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "import/g606ht_import.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/files/tail_sample.h"
#include "tests/import/dcf_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::T;
namespace dcf = test::dcf;

// A small compact headerless file of this model: a record in use in the lists the compact body
// carries, both contact lists packed, so that every reader of the body has bytes to damage.
Bytes SmallHeaderless(void (*damage)(Codeplug&) = nullptr) {
  const auto cp = std::make_unique<Codeplug>();
  Codeplug& s = *cp;
  ResetToFreshStart(s);
  test::LikeReaderGives(s);
  s.RadioData.option.File_Optimization = 1;
  s.RadioData.option.Contact_Compression = 1;
  s.RadioData.option.RX_Contact_Compression = 1;
  s.RadioData.option.GroupCallS_Ext = 1;
  s.RadioData.option.Scan_Pri_Current = 1;
  s.Channels[2].Valid = 1;
  s.Channels[2].RX_Fre = 439.1;
  s.Channels[2].Name = T<16>("two");
  s.SelfCode[1] = {2, 1, 1234567, 3, T<26>("radio"), {}};
  s.Zones[0].Valid = 1;
  s.Zones[0].ZoneName = T<16>("zone");
  s.Zones[0].CH_Count = 1;
  s.Zones[0].CH_Index[0] = 2;
  s.ScanLists[0].Valid = 1;
  s.ScanLists[0].Name = T<16>("scan");
  s.CBs[3].Valid = 1;
  s.CBs[3].CallID = T<14>("123");
  s.CBs[3].Num = 3;
  Contacts& c = s.Contacts[1];
  c.Valid = 1;
  c.Name = T<16>("contact");
  c.Call_Type = 1;
  c.Code = 77;
  for (int i : {0, 4}) {
    Contacts& d = s.DigitContacts[static_cast<std::size_t>(i)];
    d.Valid = 1;
    d.Name = T<16>("digital " + std::to_string(i));
    d.City = T<15>("City");
    d.Code = 3000 + i;
    d.Ring = 1;
  }
  s.SmsBox1[0].Valid = 1;
  s.SmsBox1[0].Context = T<200>("box");
  s.FmChannels[1].Valid = 1;
  s.FmChannels[1].RxFre = 99.9;
  s.SpareRecords[2].Valid = 1;
  s.SpareRecords[2].BlobLength = 3;
  s.SpareBlobs[2] = {1, {7, 8, 9}};
  s.GCallList[0].Valid = 1;
  s.GCallList[0].G_Name = T<35>("group");
  s.GCallList[0].G_Count = 1;
  s.GCallList[0].G_Call[0] = 1;
  if (damage) damage(s);
  return test::BuildHeaderless(s);
}

// A small .dcf: settings of zeros, a channel, both contact lists packed, a friend.
Bytes SmallDcf(void (*damage)(test::DcfParts&) = nullptr) {
  test::DcfParts p;
  p.header = test::DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, 5).Text(10, "V102", 4);
  for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
  p.channels = {test::DcfRecord::Zeros(dcf::kChannel).I16(0, 3).I16(2, 1).F64(4, 439.125).Text(92, "three", 16)};
  p.contactsPacked = true;
  p.digitPacked = true;
  test::DcfContact c;
  c.id = 2;
  c.callType = 1;
  c.name = "group";
  c.code = 9;
  p.contacts = {c};
  c.id = 5;
  c.callType = 0;
  c.name = "digital";
  c.city = "City";
  c.code = 4005;
  p.digitContacts = {c};
  p.friends = {4};
  p.aprs = test::DcfRecord::Zeros(dcf::kAprs);
  p.optionalEx = test::DcfRecord::Zeros(dcf::kOptionalEx);
  p.codePairs = test::DcfRecord::Zeros(dcf::kCodePairs);
  p.tone2Decodes = test::DcfRecord::Zeros(dcf::kTone2Decodes);
  p.toneTip = test::DcfRecord::Zeros(dcf::kToneTip);
  if (damage) damage(p);
  return test::BuildCompactDcf(p);
}

class DamagedFile : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG606HTImporter();
    openName_ = "old.dcf";
  }

  // The messages of an open refused without its place: text 99113 alone, or with an empty
  // line under it.
  static std::vector<std::string> BareRefusals() {
    std::vector<std::string> bare;
    for (const std::string& text : Shown()) {
      const std::string error = test::FileError();
      if (text == error || text == error + "\n" || text.rfind(error + "\n\n", 0) == 0) bare.push_back(text);
    }
    return bare;
  }
};

// The damages the sweep found, each a byte of a file turned so that a field holds a value
// this model's file cannot: the open takes it at the nearest value the file holds and lists
// it by its place (it was refused with text 99113 alone, the value taken in a copy of the
// record that no place names). A one-touch key's 16-bit field whose high byte went from 0x00
// to 0xFF holds a negative number that its byte in the stream cannot.
TEST_F(DamagedFile, AValueTheFileCannotHoldOpensTakenAndNamed) {
  constexpr std::size_t kKey = dcf::kOneKey + 4 * 4 + 32 * 36;  // the keys after the quick calls and texts
  struct Case {
    const char* what;
    Bytes file;
    const char* field;  // the start of the listed line's field part
  };
  const auto flipped = [](Bytes file, std::size_t at) {
    file.at(at) = static_cast<std::uint8_t>(~file.at(at));
    return file;
  };
  const Bytes headerless = SmallHeaderless();
  const Case cases[] = {
      // The bytes the sweep found: the high bytes of a key's kind, menu and call attribute,
      // and the third byte of its call list.
      {"headerless byte 12258", flipped(headerless, 12258), "OneKeys["},
      {"headerless byte 12260", flipped(headerless, 12260), "OneKeys["},
      {"headerless byte 12262", flipped(headerless, 12262), "OneKeys["},
      {"headerless byte 12265", flipped(headerless, 12265), "OneKeys["},
      {"headerless, key kind", SmallHeaderless([](Codeplug& s) { s.RadioData.OneKeyData.OneKeys[20].Kind = -255; }),
       "OneKeys[21].Kind: -255 -> "},
      {"headerless, key call list",
       SmallHeaderless([](Codeplug& s) { s.RadioData.OneKeyData.OneKeys[3].CallList = -16777216; }),
       "OneKeys[4].CallList: -16777216 -> "},
      {"dcf, key menu", SmallDcf([](test::DcfParts& p) { p.header.I16(kKey + 10 * 18 + 2, -255); }),
       "OneKeys[11].MenuType: -255 -> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestPrompt().Reset();
    EXPECT_TRUE(Open(c.file, LoadNotice::Silent)) << testing::PrintToString(Shown());
    EXPECT_TRUE(BareRefusals().empty());
    const std::vector<std::string> lines = test::ShownChangeLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.field) != std::string::npos; }))
        << testing::PrintToString(Shown());
  }
}

// Opens damages of `whole` at the offsets from .. to (each byte turned to its complement, so
// that a 0x00 becomes 0xFF) and fails for each whose refusal names no place.
void SweepBareRefusals(const char* name, const Bytes& whole, std::size_t from, std::size_t to,
                       const std::function<bool(const Bytes&)>& open, const std::function<bool()>& bare) {
  Bytes bytes = whole;
  for (std::size_t i = from; i < std::min(to, whole.size()); ++i) {
    const auto value = static_cast<std::uint8_t>(~whole[i]);
    bytes[i] = value;
    if (!open(bytes) && bare()) {
      ADD_FAILURE() << name << " byte " << i << " -> " << static_cast<int>(value);
      std::fprintf(stderr, "bare refusal: %s byte %zu -> %d\n", name, i, static_cast<int>(value));
    }
    bytes[i] = whole[i];
  }
}

// The sweep opens tens of thousands of files: it runs when TZ_DAMAGE_SWEEP names the file
// ("headerless" or "dcf") and the offsets to sweep ("dcf:0:5000"); what it finds joins the
// table below.
TEST_F(DamagedFile, NoSingleByteDamageGivesABareRefusal) {
  const char* sweep = std::getenv("TZ_DAMAGE_SWEEP");
  if (!sweep) GTEST_SKIP() << "set TZ_DAMAGE_SWEEP to <file>:<from>:<to> to sweep";
  const std::string range = sweep;
  const std::size_t a = range.find(':'), b = range.find(':', a + 1);
  const std::string file = range.substr(0, a);
  const std::size_t from = std::stoul(range.substr(a + 1, b - a - 1)), to = std::stoul(range.substr(b + 1));
  const auto open = [this](const Bytes& bytes) { return Open(bytes, LoadNotice::Silent); };
  const auto bare = [] { return !BareRefusals().empty(); };
  SweepBareRefusals(file.c_str(), file == "dcf" ? SmallDcf() : SmallHeaderless(), from, to, open, bare);
}

}  // namespace
}  // namespace tz
