// Every refusal of a damaged file says what could not be read and where: text 99113 always
// comes with the line naming the place (a value by its list, record and field; anything else
// by the part of the file and its byte offset), never alone; and a damaged file that opens
// can be kept: it saves as this model's file, which reads back as what opened. A sweep damages
// each byte of the program's own .dcf export of a rich codeplug, of a small .dcf and of an
// older headerless file of this model to several values, opens each and checks the outcome;
// the damages it found once are kept as a table, each with the message it must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/band_modes.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/record_in_use.h"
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

// The program's own .dcf export of a rich codeplug (records in use in the lists the file
// carries, both contact lists packed), kept as the export wrote it.
Bytes RichExport() {
  const std::string b = test::ReadText(std::filesystem::path(TZ_SOURCE_DIR) / "tests/import/fixtures/rich_export.dcf");
  return Bytes(b.begin(), b.end());
}

// The values a damaged byte is given besides its complement: they turn a count, a length, a
// flag or a sign into another that a reader may take.
constexpr std::uint8_t kDamageValues[] = {0x00, 0x01, 0x1C, 0x80, 0xFF};

// Where a refusal names what it could not read, the line under text 99113: a part of the file
// and its byte, or a value's list, record and field.
bool NamesAPlace(const std::string& line) {
  std::vector<std::string> forms;
  for (int key : {99553, 99550, 99551, 99552}) {
    // The text's marks stand for any words: %1, record %2, field %3.
    std::string form = GetLangText(key);
    std::string pattern;
    for (std::size_t i = 0; i < form.size(); ++i) {
      if (form[i] == '%' && i + 1 < form.size() && std::isdigit(static_cast<unsigned char>(form[i + 1]))) {
        pattern += ".+";
        ++i;
      } else {
        if (std::string_view("\\^$.|?*+()[]{}").find(form[i]) != std::string_view::npos) pattern += '\\';
        pattern += form[i];
      }
    }
    if (std::regex_match(line, std::regex(pattern))) return true;
  }
  return false;
}

// The records in use of each list a damaged file could lose one of: the lists the file carries
// as its records in use (the 2-tone decodes, stored whole, hold their use flags as any value:
// one damaged to 0 is a record the file says is not in use).
std::vector<std::size_t> InUseCounts(const Codeplug& c) {
  std::vector<std::size_t> n;
  const auto count = [&](const auto& table) {
    std::size_t k = 0;
    for (const auto& r : table.Head())
      if (InUse(r)) ++k;
    n.push_back(k);
  };
  count(c.Channels), count(c.SelfCode), count(c.Zones), count(c.ScanLists), count(c.CBs), count(c.Contacts);
  count(c.DigitContacts), count(c.SpareTable1), count(c.SpareTable2), count(c.SpareTable3), count(c.SmsBox1);
  count(c.SmsBox2), count(c.SmsBox3), count(c.PreSMS), count(c.FmChannels), count(c.SpareRecords);
  count(c.GCallList);
  return n;
}

class DamagedExport : public DamagedFile {
 protected:
  void SetUp() override {
    DamagedFile::SetUp();
    sample_ = std::make_unique<Codeplug>(Live());
  }

  // Opens `bytes` over the sample, as the Open command does, and gives what is wrong with the
  // outcome ("" when nothing is). A refusal shows text 99113 with the place on the line under
  // it, and leaves the data open before, its file name and its band; a file that opens stays
  // untitled (Save asks for a name), and what opened saves as this model's file, which reads
  // back as the data that opened. With the records in use of each list the undamaged file
  // opens to (`whole`, of InUseCounts), an open that keeps fewer says each record it lost: a
  // record is never lost under "Load File OK" alone.
  std::string Fault(const Bytes& bytes, const std::vector<std::size_t>* whole = nullptr) {
    // The sample open again, its band with it.
    File() = *sample_;
    if (!FileImageToData()) return "the sample cannot be put back";
    GetCurAllData();
    CurrentFile().CurFileName = (dir_ / "before.rdt").string();
    CurrentFile().IsUntitled = false;
    const int band = Model().CurBandCode;
    test::TestPrompt().Reset();
    if (!Open(bytes, LoadNotice::Silent)) {
      const std::string head = test::FileError() + "\n";
      const auto& shown = test::TestPrompt().shown;
      if (shown.empty() || shown.back().text.rfind(head, 0) != 0)
        return "refused with " + testing::PrintToString(Shown());
      const std::string place = shown.back().text.substr(head.size());
      if (!NamesAPlace(place)) return "refused naming no place: " + testing::PrintToString(Shown());
      if (const char* changed = test::FirstDifference(Live(), *sample_)) return std::string("refused, changed ") + changed;
      if (CurrentFile().CurFileName != (dir_ / "before.rdt").string() || CurrentFile().IsUntitled ||
          Model().CurBandCode != band)
        return "refused, the file or band changed";
      return "";
    }
    if (!CurrentFile().IsUntitled) return "opened with a name";
    if (whole) {
      // Each record lost is said: among the records, or as its use flag taken to 0.
      const std::vector<std::size_t> kept = InUseCounts(Live());
      std::size_t lost = 0;
      for (std::size_t k = 0; k < kept.size(); ++k) lost += kept[k] < (*whole)[k] ? (*whole)[k] - kept[k] : 0;
      std::size_t said = test::ShownRecordLines().size();
      static const std::regex kLeftUse(".*, field Valid: [0-9]+ -> 0");
      for (const std::string& line : test::ShownChangeLines()) said += std::regex_match(line, kLeftUse) ? 1 : 0;
      if (said < lost)
        return "opened with " + std::to_string(lost) + " records fewer, saying " + std::to_string(said) + ": " +
               testing::PrintToString(Shown());
    }
    CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
    if (!SaveCurrentFile()) return "opened, cannot be saved: " + testing::PrintToString(Shown());
    if (!Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent))
      return "opened, its save cannot be read back";
    test::TakeFieldsTheFileDoesNotCarry(File(), Live());
    if (IsDataChanged()) return std::string("opened, read back differs in ") + test::FirstDifference(File(), Live());
    return "";
  }

  // Damages each byte of `whole` at the offsets `at` to every value of kDamageValues and to its
  // complement, opens each, and fails for each whose outcome is wrong.
  void Sweep(const char* name, const Bytes& whole, const std::vector<std::size_t>& at) {
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(whole, LoadNotice::Silent)) << testing::PrintToString(Shown());
    const std::vector<std::size_t> inUse = InUseCounts(Live());
    Bytes bytes = whole;
    for (std::size_t i : at) {
      if (i >= whole.size()) continue;
      std::vector<std::uint8_t> values(std::begin(kDamageValues), std::end(kDamageValues));
      values.push_back(static_cast<std::uint8_t>(~whole[i]));
      for (std::size_t v = 0; v < values.size(); ++v) {
        if (values[v] == whole[i] || std::find(values.begin(), values.begin() + v, values[v]) != values.begin() + v)
          continue;
        bytes[i] = values[v];
        if (const std::string fault = Fault(bytes, &inUse); !fault.empty()) {
          ADD_FAILURE() << name << " byte " << i << " -> " << static_cast<int>(values[v]) << ": " << fault;
          std::fprintf(stderr, "%s byte %zu -> %d: %s\n", name, i, static_cast<int>(values[v]), fault.c_str());
        }
      }
      bytes[i] = whole[i];
    }
  }

  std::unique_ptr<Codeplug> sample_;
};

// The export of a rich codeplug with a byte damaged: refused with its place, or opened and
// kept. A scan list's member count (bytes 30,656 and 30,657) past the 50 places its record has
// opens at the members the file names for it, listed, as a count below 0 opens at 0; the count
// of a file this model reads whole is a value like any other. The rest of the file is sampled: a byte in every 211, from
// an offset the run's random seed picks (a failure names the byte; the seed repeats the
// run), and the whole file is walked by NoSingleByteDamageGivesABareRefusal.
TEST_F(DamagedExport, TheOwnExportDamagedIsRefusedWithItsPlaceOrOpensAndKeeps) {
  const Bytes whole = RichExport();
  ASSERT_EQ(whole.size(), 37221u);
  ASSERT_TRUE(Open(whole, LoadNotice::Silent)) << testing::PrintToString(Shown());
  test::TestPrompt().Reset();
  // The list the count belongs to: in use, without members.
  const ScanList undamaged = Live().ScanLists[5];
  ASSERT_EQ(undamaged.CH_Count, 0);
  ASSERT_EQ(undamaged.Valid, 1);
  for (const auto& [at, value, count] : {std::tuple{30656, 0x80, 128}, {30656, 0xFF, 255}, {30657, 0x01, 256},
                                         {30657, 0x1C, 7168}}) {
    SCOPED_TRACE(at);
    Bytes damaged = whole;
    damaged[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
    EXPECT_EQ(Fault(damaged), "");
    // The file names no member for the list, so it opens without any, still in use: no place
    // past its members becomes one.
    EXPECT_TRUE(test::ChangesListed("Scan List, record 6, field CH_Count: " + std::to_string(count) + " -> 0"));
    EXPECT_EQ(Live().ScanLists[5].CH_Count, undamaged.CH_Count);
    EXPECT_EQ(Live().ScanLists[5].Valid, undamaged.Valid);
    EXPECT_EQ(Live().ScanLists[5].Name.View(), undamaged.Name.View());
    for (const std::string& line : test::ShownChangeLines())
      EXPECT_EQ(line.find("Scan List, record 6, field CH_Index"), std::string::npos) << line;
  }
  // A radio ID's colour code (bytes 27,816 and 27,853 of its first and second records),
  // which the .dcf carries and this model's file does not, opens as a save and a reopen give
  // it, listed among the values this model's file keeps otherwise.
  std::vector<std::size_t> ids;
  for (std::size_t i = 0; i < Live().SelfCode.Head().size(); ++i)
    if (Live().SelfCode.Head()[i].Valid > 0) ids.push_back(i);
  ASSERT_GE(ids.size(), 2u);
  for (const auto& [at, record] : {std::pair{27816, 0}, {27853, 1}}) {
    SCOPED_TRACE(at);
    Bytes damaged = whole;
    damaged[static_cast<std::size_t>(at)] = 0x01;
    EXPECT_EQ(Fault(damaged), "");
    const std::size_t slot = ids[static_cast<std::size_t>(record)];
    EXPECT_EQ(Live().SelfCode[slot].CC, 0);
    const std::vector<std::string> kept = test::ShownFormLines();
    EXPECT_NE(std::find(kept.begin(), kept.end(), "Radio ID List, record " + std::to_string(slot + 1) + ", field CC: 1 -> 0"),
              kept.end())
        << testing::PrintToString(kept);
  }
  constexpr std::size_t kStride = 211;
  std::vector<std::size_t> at = {30656, 30657, 27816, 27817, 27853, 27854};
  for (std::size_t i = static_cast<std::size_t>(testing::UnitTest::GetInstance()->random_seed()) % kStride;
       i < whole.size(); i += kStride)
    at.push_back(i);
  Sweep("rich export", whole, at);
}

// The rich export as another program leaves it (the 5-tone user standard and the 2-tone decode
// tones 0, the two radio IDs' colour codes 7 and 15), opened as a user opens it, its lists
// accepted: those values, which this model's file keeps otherwise, are listed at the open as a
// save and a reopen give them, and the first Save As asks nothing.
TEST_F(DamagedExport, TheRichExportOpensAndItsFirstSaveAsksNothing) {
  Bytes file = RichExport();
  const auto put16 = [&](std::size_t at, int v) {
    file[at] = static_cast<std::uint8_t>(v & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  for (std::size_t s = 0; s < 16; ++s) put16(dcf::kTone5 + 8157 + 2 * s, 0);
  std::fill(file.begin() + dcf::kTone2, file.begin() + dcf::kTone2 + 16, 0);
  // The radio IDs follow the channels (the first count) after the header and the counts.
  const std::size_t channels = file[dcf::kHeader] | file[dcf::kHeader + 1] << 8;
  const std::size_t ids = dcf::kHeader + dcf::kCounts + channels * dcf::kChannel;
  put16(ids + 8, 7);
  put16(ids + dcf::kSelfCode + 8, 15);
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(file)) << testing::PrintToString(Shown());
  constexpr int kNew[16] = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                            20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
  std::vector<std::string> expected;
  for (std::size_t s = 0; s < 16; ++s)
    expected.push_back("5-Tone, field CurTone5DefineTS[" + std::to_string(s + 1) + "]: 0 -> " + std::to_string(kNew[s]));
  expected.push_back("2-Tone, field Decode_FirstTone: 0 -> 321.7");
  expected.push_back("2-Tone, field Decode_SecondTone: 0 -> 928.1");
  expected.push_back("Radio ID List, record 1, field CC: 7 -> 0");
  expected.push_back("Radio ID List, record 6, field CC: 15 -> 0");
  EXPECT_EQ(test::ShownFormLines(), expected);
  EXPECT_TRUE(test::SavesWithoutAsking(dir_ / "saved.rdt"));
}

// Where the digital contacts of the rich export lie, as the layout describes the compact file:
// the header, the 100 counts, the channels, radio IDs, zones, scan lists and address book, then
// the contacts and the digital contacts, each a plain record here (the header's flags 0).
std::size_t DigitalContactsAt(const Bytes& file) {
  // Count k: a little-endian Long.
  const auto count = [&](std::size_t k) {
    const std::size_t c = dcf::kHeader + 4 * k;
    return static_cast<std::size_t>(file[c]) | static_cast<std::size_t>(file[c + 1]) << 8 |
           static_cast<std::size_t>(file[c + 2]) << 16 | static_cast<std::size_t>(file[c + 3]) << 24;
  };
  return dcf::kHeader + dcf::kCounts + count(0) * dcf::kChannel + count(1) * dcf::kSelfCode + count(2) * dcf::kZone +
         count(3) * dcf::kScanList + count(4) * dcf::kBook + count(5) * dcf::kContact;
}

// A byte of a digital contact's number damaged: the contact that two records name, or that names
// no slot of the 500,000, or that the file says is not in use. The export keeps its contacts in
// rising order of their slots (records 1, 4 and 8: "bd0", "bd3" and "bd7"), so the one out of
// that order is the damaged one: it is kept at a free slot after the contact before it in the
// file, or at its place in the file, and said by its name, radio ID, where it stood in the file
// and the slot it named and took; no other contact is lost. One not in use is left out, said.
// The same file opened over other data (the sample; the undamaged file and a fresh start of
// another band) gives the same codeplug and the same lines.
TEST_F(DamagedExport, ADigitalContactOfADamagedNumberIsKeptAndSaidNothingElseLost) {
  const Bytes whole = RichExport();
  ASSERT_EQ(whole[dcf::kFlags + 3], 0);  // the digital contacts are plain records
  const std::size_t at = DigitalContactsAt(whole);
  const auto contact = [](const char* name, int place) {
    const int n = name[2] - '0';
    return "\"" + std::string(name) + "\", ID " + std::to_string(80000 + n) + ", Digital Contact List, record " +
           std::to_string(place) + " in the file";
  };
  struct Case {
    const char* what;
    std::size_t byte;  // within the digital contacts
    std::uint8_t value;
    std::vector<std::pair<int, const char*>> slots;  // the contacts in use (from 1)
    std::string line;
  };
  const Case cases[] = {
      {"the last number lowered onto the one before", 2 * dcf::kContact, 4, {{1, "bd0"}, {4, "bd3"}, {5, "bd7"}},
       contact("bd7", 3) + ": it names record 4, which " + contact("bd3", 2) + " holds; kept as record 5"},
      {"the first number raised onto the last", 0, 8, {{1, "bd0"}, {4, "bd3"}, {8, "bd7"}},
       contact("bd0", 1) + ": it names record 8, which " + contact("bd7", 3) + " holds; kept as record 1"},
      {"a number past the table", dcf::kContact + 2, 0x1C, {{1, "bd0"}, {2, "bd3"}, {8, "bd7"}},
       contact("bd3", 2) + ": its number 1835012 names no record of the list; kept as record 2"},
      {"not in use", dcf::kContact + 4, 0, {{1, "bd0"}, {8, "bd7"}},
       contact("bd3", 2) + ": not in use in the file, which keeps only records in use here; left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = whole;
    damaged[at + c.byte] = c.value;
    std::unique_ptr<Codeplug> first;
    std::vector<std::string> firstShown;
    for (int open = 0; open < 2; ++open) {
      if (open == 0) {
        EXPECT_EQ(Fault(damaged), "");  // over the sample
      } else {
        // Over other data: the undamaged file, then a fresh start of another band.
        ASSERT_TRUE(Open(whole, LoadNotice::Silent)) << testing::PrintToString(Shown());
        ApplyBandMode(14);
      }
      test::TestPrompt().Reset();
      ASSERT_TRUE(Open(damaged, LoadNotice::Silent)) << testing::PrintToString(Shown());
      EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{c.line});
      std::vector<std::pair<int, std::string>> got;
      const auto digital = std::as_const(Live()).DigitContacts.Head();
      for (std::size_t p = 0; p < digital.size(); ++p)
        if (digital[p].Valid > 0) {
          got.emplace_back(static_cast<int>(p) + 1, ToUtf8(digital[p].Name.View()));
          const int n = got.back().second.back() - '0';
          EXPECT_EQ(digital[p].Code, 80000 + n) << p;
        }
      std::vector<std::pair<int, std::string>> expected;
      for (const auto& [slot, name] : c.slots) expected.emplace_back(slot, name);
      EXPECT_EQ(got, expected);
      if (open == 0) {
        first = std::make_unique<Codeplug>(Live());
        firstShown = Shown();
      } else {
        if (const char* differs = test::FirstDifference(Live(), *first)) ADD_FAILURE() << "opened again: " << differs;
        EXPECT_EQ(Shown(), firstShown);
      }
    }
  }
}

// Every one-byte change of a digital contact's number (the export's three, "bd0", "bd3" and
// "bd7" at records 1, 4 and 8, in that order in the file): the file opens, every contact stays
// in use with its radio ID, each at a slot of its own. A number that names another contact's
// slot moves no contact onto another: the open names both, each by its place in the file, the
// slot named and the slot the one moved is kept at; a number that names no slot keeps its
// contact at its place in the file, and says so. Any number that leaves a contact off the slot it
// names is said. The low byte takes every value (the only byte that reaches another contact's
// slot); the three others every value that turns a sign, a count or a flag.
TEST_F(DamagedExport, EveryChangeOfADigitalContactsNumberKeepsEveryContactAndSaysAMove) {
  const Bytes whole = RichExport();
  const std::size_t at = DigitalContactsAt(whole);
  const std::vector<std::string> names = {"bd0", "bd3", "bd7"};
  const std::vector<std::int64_t> numbers = {1, 4, 8};
  for (std::size_t c = 0; c < names.size(); ++c)
    ASSERT_EQ(whole[at + c * dcf::kContact], numbers[c]) << names[c];
  const auto words = [&](std::size_t c) {
    return "\"" + names[c] + "\", ID " + std::to_string(80000 + (names[c][2] - '0')) +
           ", Digital Contact List, record " + std::to_string(c + 1) + " in the file";
  };
  int moved = 0;
  for (std::size_t c = 0; c < names.size(); ++c)
    for (std::size_t b = 0; b < 4; ++b) {
      std::vector<std::uint8_t> values;
      if (b == 0) {
        for (int v = 0; v < 256; ++v) values.push_back(static_cast<std::uint8_t>(v));
      } else {
        values.assign(std::begin(kDamageValues), std::end(kDamageValues));
        values.push_back(0x7F);
      }
      for (const std::uint8_t v : values) {
        const std::size_t byte = at + c * dcf::kContact + b;
        if (v == whole[byte]) continue;
        Bytes damaged = whole;
        damaged[byte] = v;
        // The number the record holds now, a signed 32-bit value.
        std::uint32_t raw = 0;
        for (std::size_t k = 0; k < 4; ++k) raw |= static_cast<std::uint32_t>(damaged[at + c * dcf::kContact + k]) << 8 * k;
        const auto number = static_cast<std::int64_t>(static_cast<std::int32_t>(raw));
        SCOPED_TRACE(names[c] + " numbered " + std::to_string(number));
        test::TestPrompt().Reset();
        ASSERT_TRUE(Open(damaged, LoadNotice::Silent)) << testing::PrintToString(Shown());
        // Every contact, once, each at the slot it is kept at.
        std::vector<std::int64_t> slotOf(names.size(), -1);
        const auto digital = std::as_const(Live()).DigitContacts.Head();
        std::size_t inUse = 0;
        for (std::size_t p = 0; p < digital.size(); ++p) {
          if (digital[p].Valid <= 0) continue;
          ++inUse;
          const std::string name = ToUtf8(digital[p].Name.View());
          const auto n = std::find(names.begin(), names.end(), name);
          ASSERT_NE(n, names.end()) << name;
          const auto k = static_cast<std::size_t>(n - names.begin());
          EXPECT_EQ(slotOf[k], -1) << name << " twice";
          slotOf[k] = static_cast<std::int64_t>(p);
          EXPECT_EQ(digital[p].Code, 80000 + (name[2] - '0'));
        }
        ASSERT_EQ(inUse, names.size());
        const std::vector<std::string> lines = test::ShownRecordLines();
        const auto holder = std::find(numbers.begin(), numbers.end(), number);
        std::size_t movedOne = names.size();  // the contact a shared slot moved
        if (holder != numbers.end()) {
          // Two records name one slot: one keeps it, the other is kept at a free slot, and the
          // line names both by their places and says where the other went.
          ++moved;
          const auto other = static_cast<std::size_t>(holder - numbers.begin());
          ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
          const std::size_t kept = slotOf[c] == number - 1 ? other : c;
          const std::size_t keeps = kept == c ? other : c;
          EXPECT_EQ(slotOf[keeps], number - 1);
          movedOne = kept;
          EXPECT_EQ(lines[0], words(kept) + ": it names record " + std::to_string(number) + ", which " + words(keeps) +
                                  " holds; kept as record " + std::to_string(slotOf[kept] + 1));
        } else if (number < 1 || number > 500000) {
          EXPECT_EQ(slotOf[c], static_cast<std::int64_t>(c));
          EXPECT_EQ(lines, std::vector<std::string>{words(c) + ": its number " + std::to_string(number) +
                                                    " names no record of the list; kept as record " +
                                                    std::to_string(c + 1)});
        } else {
          // A slot no other names: the contact takes it. A number that breaks the file's rising
          // order is said, of the one contact the order leaves out, which keeps its slot too.
          std::vector<std::int64_t> now = numbers;
          now[c] = number;
          EXPECT_EQ(slotOf[c], number - 1);
          const bool rising = std::is_sorted(now.begin(), now.end(), std::less_equal<>()) &&
                              std::adjacent_find(now.begin(), now.end()) == now.end();
          ASSERT_EQ(lines.size(), rising ? 0u : 1u) << testing::PrintToString(lines);
          if (!rising) {
            const auto said = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
              const auto k = static_cast<std::size_t>(&n - names.data());
              return lines[0] == words(k) + ": its number " + std::to_string(now[k]) +
                                     " is out of the order of the file's records; kept as record " +
                                     std::to_string(now[k]);
            });
            EXPECT_NE(said, names.end()) << lines[0];
          }
        }
        // Every other contact at the slot it names, but the one a shared slot moved.
        for (std::size_t k = 0; k < names.size(); ++k)
          if (k != c && k != movedOne) {
            EXPECT_EQ(slotOf[k], numbers[k] - 1) << names[k];
          }
      }
    }
  EXPECT_EQ(moved, 6);  // each contact onto each other's slot
}

// The sweep opens tens of thousands of files: it runs when TZ_DAMAGE_SWEEP names the file
// ("headerless", "dcf" or "rich", the program's own export above) and the offsets to sweep
// ("rich:0:37221").
TEST_F(DamagedExport, NoSingleByteDamageGivesABareRefusal) {
  const char* sweep = std::getenv("TZ_DAMAGE_SWEEP");
  if (!sweep) GTEST_SKIP() << "set TZ_DAMAGE_SWEEP to <file>:<from>:<to> to sweep";
  const std::string range = sweep;
  const std::size_t a = range.find(':'), b = range.find(':', a + 1);
  const std::string file = range.substr(0, a);
  const std::size_t from = std::stoul(range.substr(a + 1, b - a - 1)), to = std::stoul(range.substr(b + 1));
  std::vector<std::size_t> at;
  for (std::size_t i = from; i < to; ++i) at.push_back(i);
  Sweep(file.c_str(), file == "rich" ? RichExport() : file == "dcf" ? SmallDcf() : SmallHeaderless(), at);
}

}  // namespace
}  // namespace tz
