// What the related families' bodies have in common: every setting a body carries reaches the
// member the format names (each with a value of its own, so a swap shows); values a save or
// a radio write would refuse are refused at the import; and the notice of the digital
// contacts an import leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/field_values.h"
#include "core/file_image.h"
#include "core/value_place.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/file_form.h"
#include "import/g437ht2_family.h"
#include "import/g606ht_container.h"
#include "import/g606ht_import.h"
#include "import/g929ht2_family.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "platform/codepage.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g606ht_builder.h"
#include "tests/export/distinct_values.h"
#include "tests/import/dcf_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"
#include "tests/import/tz306_builder.h"
#include "tests/import/wp_rz3_builder.h"
#include "tests/import/wprz3x_builder.h"

namespace tz {
namespace {

using test::Tag;
using test::RelatedLists;

constexpr std::int32_t kSlots = 40;

// What a case changes in a body whose settings all have values of their own.
enum class Edit { None, AlarmCodeOf2To31, DoubleByteGpsText, DtmfLengthPastItsSymbols, PttIdPastItsBits };
constexpr Edit kRefusedEdits[] = {Edit::AlarmCodeOf2To31, Edit::DoubleByteGpsText, Edit::DtmfLengthPastItsSymbols,
                                  Edit::PttIdPastItsBits};
const char* EditName(Edit e) {
  switch (e) {
    case Edit::AlarmCodeOf2To31: return " alarm code";
    case Edit::DoubleByteGpsText: return " GPS text";
    case Edit::DtmfLengthPastItsSymbols: return " DTMF length";
    case Edit::PttIdPastItsBits: return " push-to-talk ID";
    case Edit::None: break;
  }
  return "";
}

// The line the user reads in the list of changes for an edit's value: its place as the radio's
// encoder or this model's file names it, the value in the file and the nearest value taken.
std::string TakenLine(Edit e) {
  switch (e) {
    case Edit::AlarmCodeOf2To31: return "Alarm Settings, field AlarmContact.Code: -2147483648 -> 0";
    case Edit::DoubleByteGpsText: return "Optional Settings, field GpsExampleText: GPS 啊 -> GPS ?";
    case Edit::DtmfLengthPastItsSymbols: return "DTMF, field DTMFEncStart.Length: 5 -> 2";
    case Edit::PttIdPastItsBits: return "Channel List, record 10, field Ptt_ID: 162 -> 3";
    case Edit::None: break;
  }
  return "";
}

// What the working data hold after the import of an edit.
void ExpectTaken(Edit e) {
  const RadioData& r = Live().RadioData;
  switch (e) {
    case Edit::AlarmCodeOf2To31: EXPECT_EQ(r.alert_Information.AlarmContact.Code, 0); break;
    case Edit::DoubleByteGpsText: EXPECT_EQ(Live().GpsExampleText.Text(), CpBytes("GPS ?")); break;
    case Edit::DtmfLengthPastItsSymbols: EXPECT_EQ(r.DTMFData.DTMFEncStart.Length, 2); break;
    case Edit::PttIdPastItsBits:
      EXPECT_EQ(Live().Channels[9].Ptt_ID, 3);
      EXPECT_EQ(Live().Channels[9].SQLCON, 4);
      break;
    case Edit::None: break;
  }
}

template <class F>
void Apply(F& f, Edit e) {
  if (e == Edit::AlarmCodeOf2To31) f.RadioData.alert_Information.AlarmContact.Code = INT32_MIN;  // 0x80000000
  if (e == Edit::DoubleByteGpsText) f.GpsExampleText.AssignEnded(CpBytes("GPS \xB0\xA1"));  // one double-byte character
  if (e == Edit::DtmfLengthPastItsSymbols) {
    // Five symbols to send, two to send them from.
    f.RadioData.DTMFData.DTMFEncStart.Length = 5;
    f.RadioData.DTMFData.DTMFEncStart.Code.AssignEnded(CpBytes("47"));
  }
  if (e == Edit::PttIdPastItsBits) {
    // The radio packs the push-to-talk ID and the squelch into one byte, four bits each: 162
    // beside 4 would make 226, which the radio reads as ID 2 with squelch 14.
    auto& c = f.Channels[9];
    c.Valid = 1;
    c.RX_Fre = 439.125;
    c.Ptt_ID = 162;
    c.SQLCON = 4;
  }
}

// One related family: how its builder fills and writes a family, and its importer.
struct Family {
  const char* model;
  const char* dataVersion;
  std::vector<int> versions;  // the first, one between, the last of the family's versions
  // A body whose settings all have values of their own (texts too), with `edit` applied, and
  // the lists given.
  std::function<std::vector<std::uint8_t>(int v, Edit edit, const RelatedLists& lists)> listed;
  std::vector<std::uint8_t> body(int v, Edit edit) const { return listed(v, edit, {}); }
  // Parses into the importer's family, then writes that family again.
  std::function<bool(const std::vector<std::uint8_t>&, int v)> parse;
  std::function<std::vector<std::uint8_t>(int v)> rebuild;
  void (*registerRoad)();
};

template <class F>
Family Make(const char* model, const char* dataVersion, std::vector<int> versions, void (*fill)(F&, int, bool),
            std::vector<std::uint8_t> (*build)(const F&, const RelatedLists&, int),
            bool (*parse)(std::span<const std::uint8_t>, std::string_view), F& (*family)(),
            void (*size)(std::int32_t), void (*registerRoad)()) {
  Family r{model, dataVersion, std::move(versions), {}, {}, {}, registerRoad};
  r.listed = [=](int v, Edit edit, const RelatedLists& lists) {
    auto f = std::make_unique<F>();
    test::PresetTables(*f);
    fill(*f, v, true);
    f->RadioData.Model.AssignEnded(CpBytes(model));
    f->RadioData.Band = 3;
    f->RadioData.Version.AssignEnded(CpBytes(dataVersion));
    Apply(*f, edit);
    return build(*f, lists, v);
  };
  r.parse = [=](const std::vector<std::uint8_t>& body, int v) {
    size(kSlots);
    return parse(body, Tag(v));
  };
  r.rebuild = [=](int v) { return build(family(), test::ListsOf(family()), v); };
  return r;
}

std::vector<Family> Families() {
  using namespace test;
  return {
      Make<G929HTFamily>("G929HT", "V101", {1231, 1253, 1298}, FillG929HTSettings, BuildG929HTBody,
                         G929HT_Get_FileData_Ver, G929HT, SizeG929HTDigitContacts, RegisterG929HTImporter),
      Make<WPRZ3XFamily>("WPRZ3X", "V101", {1231, 1253, 1274}, FillWPRZ3XSettings, BuildWPRZ3XBody,
                         WPRZ3X_Get_FileData_Ver, WPRZ3X, SizeWPRZ3XDigitContacts, RegisterWPRZ3XImporter),
      Make<WP_RZ3Family>("WP-RZ3", "V101", {1231, 1237, 1243}, FillWP_RZ3Settings, BuildWP_RZ3Body,
                         WP_RZ3_Get_FileData_Ver, WP_RZ3, SizeWP_RZ3DigitContacts, RegisterWP_RZ3Importer),
      Make<G315HTFamily>(
          "G315HT", "V101", {1231, 1253, 1280}, [](G315HTFamily& f, int v, bool t) { FillG315HTSettings(f, v, false, t); },
          [](const G315HTFamily& f, const RelatedLists& l, int v) { return BuildG315HTBody(f, l, v, false); },
          G315HT_Get_FileData_Ver, G315HT, SizeG315HTDigitContacts, RegisterG315HTImporter),
      Make<G315HTFamily>(
          "G929HTII", "V101", {1231, 1287, 1299}, [](G315HTFamily& f, int v, bool t) { FillG315HTSettings(f, v, true, t); },
          [](const G315HTFamily& f, const RelatedLists& l, int v) { return BuildG315HTBody(f, l, v, true); },
          G929HTII_Get_FileData_Ver, G929HTII, SizeG929HTIIDigitContacts, RegisterG929HTIIImporter),
      Make<TZ306Family>(
          "TZ306", "V101", {1000, 1013, 1028}, [](TZ306Family& f, int v, bool t) { FillTZ306Settings(f, v, false, t); },
          [](const TZ306Family& f, const RelatedLists& l, int v) { return BuildTZ306Body(f, l, v, false); },
          TZ306_Get_FileData_Ver, TZ306, SizeTZ306DigitContacts, RegisterTZ306Importer),
      Make<TZ306Family>(
          "G437HT2", "V110", {1000, 1030, 1035}, [](TZ306Family& f, int v, bool t) { FillTZ306Settings(f, v, true, t); },
          [](const TZ306Family& f, const RelatedLists& l, int v) { return BuildTZ306Body(f, l, v, true); },
          G437HTII_Get_FileData_Ver, G437HTII, SizeG437HTIIDigitContacts, RegisterG437HTIIImporter),
  };
}

TEST(RelatedStreams, EverySettingArrivesWhereTheFormatPutsIt) {
  // Each setting is filled with a value of its own; the family parsed from the body writes
  // the same body again only when every field reached the member it was written from. At
  // every version of the family, so that a gate moved by one version shows: a body that
  // merely parses to its last byte proves nothing (a bounded text realigns the stream).
  for (const Family& family : Families())
    for (int v = family.versions.front(); v <= family.versions.back(); ++v) {
      SCOPED_TRACE(testing::Message() << family.model << " V" << v);
      test::TestPrompt().Reset();
      const std::vector<std::uint8_t> body = family.body(v, Edit::None);
      ASSERT_TRUE(family.parse(body, v));
      EXPECT_EQ(family.rebuild(v), body);
      EXPECT_TRUE(test::ShownTexts().empty());
    }
}

class RelatedOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    GetCurAllData();
    openName_ = "other.dat";
  }
};

// Saves the working data as this model's file and reads that file back into the file image.
void SaveAndReadBack(const test::TempDir& dir) {
  CurrentFile().CurFileName = (dir / "saved.rdt").string();
  ASSERT_TRUE(SaveCurrentFile());
  ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent));
  test::TakeFieldsTheFileDoesNotCarry(File(), Live());
}

TEST_F(RelatedOpen, ValuesASaveOrTheRadioWouldRefuseAreTakenAtTheNearestAndListed) {
  // An alarm code of 2^31 or more (this model's file keeps 0 .. 2^31 - 1), a GPS template text
  // with a double-byte character, a DTMF code whose length passes its symbols and a channel's
  // push-to-talk ID past the four bits the radio gives it (beside a squelch that leaves the
  // byte's sum below 256): the import opens the file with each put
  // to the nearest value this radio and its file take, lists each change once the file has
  // opened, and what opened saves and reads back equal. The WP_RZ3 body refuses the code itself,
  // as its format says: that file cannot be read, and nothing changes.
  ASSERT_TRUE(SetDataCodePage(936));
  for (const Family& family : Families())
    for (Edit edit : kRefusedEdits) {
      const int v = family.versions.back();
      SCOPED_TRACE(testing::Message() << family.model << EditName(edit));
      family.registerRoad();
      GetCurAllData();
      test::TestPrompt().Reset();
      Keep();
      const bool inTheBody = std::string(family.model) == "WP-RZ3" && edit == Edit::AlarmCodeOf2To31;
      if (inTheBody) {
        EXPECT_FALSE(Open(test::RelatedContainer(family.body(v, edit), v)));
        EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + family.body(v, edit).size(), test::kStreamRefusal));
        ExpectKept();
        continue;
      }
      ASSERT_TRUE(Open(test::RelatedContainer(family.body(v, edit), v))) << testing::PrintToString(Shown());
      // The filler's settings outside their fields' statements are listed beside the edit.
      EXPECT_TRUE(test::ChangesListed(TakenLine(edit)));
      EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
      ExpectTaken(edit);
      SaveAndReadBack(dir_);
      EXPECT_FALSE(IsDataChanged()) << test::FirstDifference(File(), Live());
      GetCurAllData();
    }
}

TEST_F(RelatedOpen, TheG606HTContainerTakesThemAlike) {
  ASSERT_TRUE(SetDataCodePage(936));
  RegisterG606HTImporter();
  openName_ = "g606.rdt";
  const int v = 1244;
  for (Edit edit : kRefusedEdits) {
    SCOPED_TRACE(EditName(edit));
    auto f = test::G606HTSample(v, kG606HTContainerDigitContacts);
    // The sample's channels call contact 65535, past the number this model takes.
    for (auto& c : f->Channels) c.Call_ID = std::min(c.Call_ID, 9999);
    Apply(*f, edit);
    GetCurAllData();
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildContainer(test::BuildG606HTStream(*f, v), v))) << testing::PrintToString(Shown());
    EXPECT_TRUE(test::ChangesListed(TakenLine(edit)));
    // The sample's last group list, in use without a member, which the radio does not take.
    const std::string left = GetLangText(99652) +
                             "\nno member, Receive Group Lists, record 250: left out, as the radio takes no receive "
                             "group list without a member";
    EXPECT_EQ(test::ShownBesideChanges(), (std::vector<std::string>{left, "Load File OK"}));
    ExpectTaken(edit);
    GetCurAllData();
  }
}

// The tree reader passes over the own 5-tone decode ID (under either node a family's writer
// gives it), its digit count and the decode tone length: every family's import gives them a
// fresh start's values (no ID, no digits, 70), whatever the data before held and whatever the
// file says, and lists no change of them.
TEST_F(RelatedOpen, TheOwnDecodeIdItsCountAndToneLengthTakeAFreshStartsValues) {
  struct Road {
    std::string name;
    std::string file;
    std::function<void()> registerRoad;
    std::function<std::vector<std::uint8_t>()> bytes;
  };
  std::vector<Road> roads;
  const std::vector<Family> families = Families();
  for (const Family& family : families) {
    const int v = family.versions.back();
    roads.push_back({family.model, "other.dat", family.registerRoad,
                     [&family, v] { return test::RelatedContainer(family.body(v, Edit::None), v); }});
  }
  roads.push_back({"G606HT", "g606.rdt", RegisterG606HTImporter, [] {
                     auto f = test::G606HTSample(1244, kG606HTContainerDigitContacts);
                     for (auto& c : f->Channels) c.Call_ID = std::min(c.Call_ID, 9999);
                     return test::BuildContainer(test::BuildG606HTStream(*f, 1244), 1244);
                   }});
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    road.registerRoad();
    openName_ = road.file;
    for (const char* id : {"2468013", ""}) {
      SCOPED_TRACE(id);
      Tone5Data& t = Live().RadioData.Tone5Data;
      t.UncodeTones2.AssignEnded(CpBytes(id));
      t.UncodeToneCount = static_cast<std::uint8_t>(std::string(id).size() / 2);
      t.UncodeToneLong = 55;
      GetCurAllData();
      test::TestPrompt().Reset();
      ASSERT_TRUE(Open(road.bytes())) << testing::PrintToString(Shown());
      const Tone5Data& after = Live().RadioData.Tone5Data;
      EXPECT_EQ(after.UncodeTones2.Text(), CpBytes(""));
      EXPECT_EQ(after.UncodeToneCount, 0);
      EXPECT_EQ(after.UncodeToneLong, 70);
      for (const auto& shown : test::TestPrompt().shown)
        for (const std::string& line : shown.lines) EXPECT_EQ(line.find("UncodeTone"), std::string::npos) << line;
      GetCurAllData();
    }
  }
}


Contacts DigitalAt(std::int32_t slot, std::int16_t callType, std::int32_t code, const char* name) {
  Contacts c{};
  c.ID = slot + 1;
  c.Valid = 1;
  c.Call_Type = callType;
  c.Code = code;
  c.Name.AssignEnded(CpBytes(name));
  return c;
}

TEST_F(RelatedOpen, AnImportLeavesWhatThisModelsFileGivesBack) {
  // This model keeps a friend mark only on a private digital contact in use, and its file
  // stores only those: the import drops the mark of a group-call contact. The FM channel the
  // import leaves unused reads back as the file's reader gives an unlisted one (not in the
  // scan). Saved and read back, the data are what the import left.
  RelatedLists lists;
  lists.digitContacts = {DigitalAt(0, 0, 4101, "Dora"), DigitalAt(1, 1, 4102, "Team"), DigitalAt(2, 0, 4103, "Emil")};
  lists.friends = {0, 1};
  for (const Family& family : Families()) {
    const int v = family.versions.back();
    SCOPED_TRACE(family.model);
    family.registerRoad();
    Fmdata& fm = Live().FmChannels[7];
    fm.Valid = 1;
    fm.Scan = 1;
    fm.RxFre = 99.5;
    // Settings these files do not carry, as a file opened before left them: the import gives
    // them their fresh-start values, not these.
    Tone2Data& two = Live().RadioData.Tone2Data;
    two.Decode_FirstTone = 500.0;
    two.Decode_SecondTone = 600.0;
    two.Decode_ACK = 1;
    two.DecodeType = 1;
    Live().RadioData.Tone5Data.CurTone5DefineTS[0] = 3000;
    // The own decode ID the import keeps has as many digits as any count of the file asks.
    GetCurAllData();
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::RelatedContainer(family.listed(v, Edit::None, lists), v)));
    EXPECT_EQ(Live().RadioData.Tone2Data.Decode_FirstTone, 321.7);
    EXPECT_EQ(Live().RadioData.Tone2Data.Decode_SecondTone, 928.1);
    EXPECT_EQ(Live().RadioData.Tone2Data.Decode_ACK, 0);
    EXPECT_EQ(Live().RadioData.Tone2Data.DecodeType, 0);
    EXPECT_EQ(Live().RadioData.Tone5Data.CurTone5DefineTS[0], 24000);
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    // The group contact's friend mark, which this model's file does not keep, is said.
    EXPECT_EQ(test::ShownFormLines(), std::vector<std::string>{"Digital Contact List, record 2, field MyFriend: 1 -> 0"});
    // What opened is what this model's file keeps: the first save has nothing to ask about
    // (the settings these files never carry, such as the 2-tone decode tones, stand as a
    // reopen gives them).
    EXPECT_TRUE(ValuesTheFileChanges(Live()).empty()) << TakenLines(Live(), ValuesTheFileChanges(Live())).front();
    const auto& digital = Live().DigitContacts;
    EXPECT_EQ(digital[0].MyFriend, 1);
    EXPECT_EQ(digital[1].MyFriend, 0);
    EXPECT_EQ(digital[1].Code, 4102);
    EXPECT_EQ(digital[2].MyFriend, 0);
    EXPECT_EQ(Live().FmChannels[7].Valid, 0);
    EXPECT_EQ(Live().FmChannels[7].Scan, 0);
    SaveAndReadBack(dir_);
    EXPECT_FALSE(IsDataChanged()) << test::FirstDifference(File(), Live());
    GetCurAllData();
  }
}

TEST_F(RelatedOpen, AG606HTImportLeavesWhatThisModelsFileGivesBack) {
  // The sample's group list 250 is in use with no member: the file's writer cuts every list
  // at its first empty member, so the import does too and the list is not in use. The
  // digital-contact slots past the container's 200,000 are unused slots numbered by their
  // position, as the file's reader resets them. A friend mark on a group-call contact goes.
  RegisterG606HTImporter();
  openName_ = "g606.rdt";
  const int v = 1244;
  auto f = test::G606HTSample(v, kG606HTContainerDigitContacts);
  ASSERT_EQ(f->GCallList[249].Valid, 1);
  ASSERT_EQ(f->GCallList[249].G_Count, 0);
  Contacts& group = f->DigitContacts[6];
  group = DigitalAt(6, 1, 4106, "Crew");
  group.MyFriend = 1;
  // The sample's channels call contact 65535, past the number this model takes.
  for (auto& c : f->Channels) c.Call_ID = std::min(c.Call_ID, 9999);
  ASSERT_TRUE(Open(test::BuildContainer(test::BuildG606HTStream(*f, v), v))) << testing::PrintToString(Shown());
  EXPECT_EQ(Live().GCallList[249].Valid, 0);
  EXPECT_EQ(Live().GCallList[0].Valid, 1);
  EXPECT_EQ(Live().GCallList[0].G_Count, 2);
  EXPECT_EQ(Live().DigitContacts[6].Code, 4106);
  EXPECT_EQ(Live().DigitContacts[6].MyFriend, 0);
  for (std::int32_t slot : {200000, 200001, 499999}) {
    EXPECT_EQ(Live().DigitContacts[static_cast<std::size_t>(slot)].ID, slot + 1);
    EXPECT_EQ(Live().DigitContacts[static_cast<std::size_t>(slot)].Code, slot + 1);
  }
  SaveAndReadBack(dir_);
  EXPECT_FALSE(IsDataChanged()) << test::FirstDifference(File(), Live());
}

Contacts Digital(std::int32_t slot) {
  Contacts c{};
  c.ID = slot + 1;
  c.Valid = 1;
  c.Code = 1000 + slot;
  return c;
}

TEST(RelatedStreams, TheNoticeOfDigitalContactsLeftOut) {
  // G929HTII announces any used contact beyond the 200,000 written slots; G437HTII, as its
  // loader has it, when the last record its block stored lies there.
  struct Case {
    bool g437;
    std::vector<std::int32_t> slots;  // in block order
    bool notice;
  };
  const Case cases[] = {
      {false, {199999}, false},      {false, {250000, 4}, true}, {false, {4, 250000}, true},
      {true, {199999}, false},       {true, {200000}, true},     {true, {250000, 4}, false},
      {true, {4, 250000}, true},     {true, {199999, 4}, false},
  };
  const std::string notice = GetLangText(kDigitContactsLeftOutText);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.g437 ? "G437HTII" : "G929HTII") << " ending at slot " << k.slots.back());
    test::TestPrompt().Reset();
    std::vector<Contacts> digits;
    for (std::int32_t s : k.slots) digits.push_back(Digital(s));
    if (k.g437) {
      test::TZ306Content c;
      c.g437 = true;
      c.digitContacts = digits;
      SizeG437HTIIDigitContacts(kG437HTIIDigitContacts);
      ASSERT_TRUE(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, 1035), Tag(1035)));
      G437HTII_DataToStandard(G437HTII());
    } else {
      test::G315HTContent c;
      c.g929ht2 = true;
      c.digitContacts = digits;
      SizeG929HTIIDigitContacts(kG929HTIIDigitContacts);
      ASSERT_TRUE(G929HTII_Get_FileData_Ver(test::BuildG315HTBody(c, 1299).bytes, Tag(1299)));
      G929HTII_DataToStandard(G929HTII());
    }
    EXPECT_EQ(test::ShownTexts(), k.notice ? std::vector<std::string>{notice} : std::vector<std::string>{});
    // Either way the tree holds the written slots alone.
    const StandardTree& t = Standard();
    for (std::int32_t d : t.Children(t.Find(-1, "RX_Contacts"))) EXPECT_LT(std::stoi(std::string(t.Node(d).Value)), 200000);
  }
}

// The notice of digital contacts left out belongs to an import that happens: opened, the file
// tells of them before "Load File OK", also beside the values it took (a channel at 1,000 MHz,
// past the radio's eight digits, opens at the largest they give).
TEST_F(RelatedOpen, TheNoticeOfDigitalContactsLeftOutComesOnlyWithAnImportThatHappens) {
  RegisterG929HTIIImporter();
  const std::string notice = GetLangText(kDigitContactsLeftOutText);
  for (const double rx : {438.5, 1000.0}) {
    SCOPED_TRACE(rx);
    test::G315HTContent c;
    c.g929ht2 = true;
    c.model = "G929HTII";
    c.digitContacts = {Digital(250000), Digital(4)};
    c.channels = {{0, rx, "far"}};
    GetCurAllData();
    test::TestPrompt().Reset();
    // A frequency past the radio's digits opens at the largest they give, listed.
    EXPECT_TRUE(Open(test::RelatedContainer(test::BuildG315HTBody(c, 1299).bytes, 1299)));
    EXPECT_EQ(test::ShownBesideChanges(), (std::vector<std::string>{notice, "Load File OK"}));
    if (rx >= 1000) {
      EXPECT_TRUE(test::ChangesListed("Channel List, record 1, field RX_Fre: 1000 -> 999.99999"));
    }
    GetCurAllData();
  }
}

// Every other model's file opens with each stated field inside its statement: what the import
// gives a field (the file as read, before the radio is asked) opens as the nearest value
// inside, listed where that is another value. The builders' fillers give every setting a value
// of its own, so bytes from 1 to 250 and words from 1000 reach every field the files carry.
TEST_F(RelatedOpen, EveryStatedFieldOpensAtTheNearestValueInsideAndIsListedWhereTaken) {
  ASSERT_TRUE(SetDataCodePage(936));
  const std::vector<test::StatedPlace> places = test::StatedPlaces();
  const auto base = std::make_unique<Codeplug>(Live());
  const auto imported = std::make_unique<Codeplug>();
  for (const Family& family : Families()) {
    const int v = family.versions.back();
    SCOPED_TRACE(family.model);
    family.registerRoad();
    const std::vector<std::uint8_t> file = test::RelatedContainer(family.body(v, Edit::None), v);
    // What the file holds with no radio asked (no value taken into a statement), then as opened.
    ASSERT_NO_FATAL_FAILURE(OpenAsReadThenChecked(file, *base, *imported, &DryRun));
    const std::vector<std::string> lines = test::ShownChangeLines();
    for (const test::StatedPlace& p : places) {
      if (!p.Whole() || !p.InUseIn(*imported) || !p.InUseIn(Live())) continue;
      const std::int64_t read = test::WholeOf(p, *imported);
      const std::int64_t taken = p.Row->Values.Nearest(read);
      EXPECT_EQ(test::WholeOf(p, Live()), taken) << p.Where << " imported as " << read;
      if (read == taken) continue;
      const auto place = PlaceOf(Live(), {p.At(Live()), p.Row->Spot.Size});
      ASSERT_TRUE(place.has_value()) << p.Where;
      EXPECT_TRUE(test::ChangesListed(PlaceText(*place) + ": " + std::to_string(read) + " -> " + std::to_string(taken)));
    }
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

// The working data as a user may have them open before: every number and text of every
// record a value of its own (the digital contacts as far as a large list reaches), none a
// fresh start's.
void EveryValueOfItsOwn(Codeplug& cp) {
  int next = 7;
  FillDistinct(cp.RadioData, next);
  FillDistinct(cp.ToneTip, next);
  FillDistinct(cp.GpsExampleText, next);
  FillDistinct(cp.Aprs, next);
  FillDistinct(cp.OptionalEx, next);
  FillDistinct(cp.TalkAlias, next);
  ForEachTable(cp, [&](auto& table) {
    using T = typename std::remove_reference_t<decltype(table)>::value_type;
    if constexpr (HasFieldList<T> || std::is_arithmetic_v<T>) {
      const std::size_t n = std::min<std::size_t>(table.size(), 3000);
      for (std::size_t i = 0; i < n; ++i) FillDistinct(table[i], next);
    }
  });
}

// One file of another model as the user opens it.
struct OtherFile {
  std::string what;
  std::string name;
  std::function<std::vector<std::uint8_t>()> bytes;
};

// A .dcf built from its layout: values of its own in what only its whole records carry (the
// 5-tone push-to-talk ID, the alarm contact's name, city and ring and the alarm texts, a
// prefab text's number), in its start channels, the APRS reports and a channel's APRS bytes.
std::vector<std::uint8_t> BuiltDcf() {
  namespace dcf = test::dcf;
  using test::DcfRecord;
  test::DcfParts p;
  p.header = DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, 5).Text(10, "V102", 4);
  for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
  test::DcfSignallingAsNew(p.header);
  p.header.U8(dcf::kTone5, 1);  // the 5-tone push-to-talk ID
  // The alarm part: 20 settings, the alarm contact (its name at 8, city at 26, ring at 46 of
  // the contact's 109 bytes), 63 reserved bytes, then the four texts of 250 bytes.
  constexpr std::size_t kContact = dcf::kAlert + 40, kTexts = kContact + 109 + 63;
  p.header.Text(kContact + 8, "Base", 16).Text(kContact + 26, "Ulm", 15).I16(kContact + 46, 1);
  p.header.Text(kTexts, "help", 250).Text(kTexts + 250, "stun", 250).Text(kTexts + 500, "kill", 250);
  p.header.Text(kTexts + 750, "awake", 250);
  // A channel in use, its APRS report mark and count at 118 and 119.
  p.channels = {DcfRecord::Zeros(dcf::kChannel).I16(0, 3).I16(2, 1).F64(4, 439.125).Text(92, "three", 16).U8(118, 1).U8(119, 3)};
  p.digitPacked = true;
  test::DcfContact c;
  c.id = 5;
  c.name = "digital";
  c.city = "City";
  c.country = "Land";
  c.remarks = "Note";
  c.code = 4005;
  p.digitContacts = {c};
  // A prefab text with its number at 30.
  p.sms[3] = {DcfRecord::Zeros(dcf::kSms).I16(0, 2).I16(2, 1).I32(30, 12345678).Text(50, "prefab", 200)};
  // The APRS reports: channels at 23, the ID at 39, the call type at 43.
  p.aprs = DcfRecord::Zeros(dcf::kAprs);
  for (std::size_t k = 0; k < 8; ++k) p.aprs.I16(23 + 2 * k, static_cast<int>(k + 1));
  p.aprs.I32(39, 1234567).U8(43, 1);
  // The start channels: use, zones A and B, channels A and B, the last heard.
  p.optionalEx = DcfRecord::Zeros(dcf::kOptionalEx).U8(0, 1).U8(1, 3).U8(2, 4).U8(3, 5).U8(4, 6).U8(5, 1);
  p.codePairs = DcfRecord::Zeros(dcf::kCodePairs);
  p.tone2Decodes = DcfRecord::Zeros(dcf::kTone2Decodes);
  p.toneTip = DcfRecord::Zeros(dcf::kToneTip);
  return test::BuildCompactDcf(p);
}

std::vector<OtherFile> OtherFiles(const std::vector<Family>& families) {
  std::vector<OtherFile> files;
  for (const Family& family : families) {
    const int v = family.versions.back();
    RelatedLists lists;
    lists.digitContacts = {DigitalAt(0, 0, 4101, "Dora"), DigitalAt(2, 0, 4103, "Emil")};
    lists.friends = {0};
    files.push_back({family.model, "other.dat", [&family, v, lists] {
                       return test::RelatedContainer(family.listed(v, Edit::None, lists), v);
                     }});
  }
  files.push_back({"G606HT", "g606.rdt", [] {
                     auto f = test::G606HTSample(1244, kG606HTContainerDigitContacts);
                     for (auto& c : f->Channels) c.Call_ID = std::min(c.Call_ID, 9999);
                     return test::BuildContainer(test::BuildG606HTStream(*f, 1244), 1244);
                   }});
  files.push_back({"G606HT .dcf", "radio.dcf", BuiltDcf});
  files.push_back({"the program's own .dcf", "rich.dcf", [] {
                     const std::string b = test::ReadText(std::filesystem::path(TZ_SOURCE_DIR) /
                                                          "tests/import/fixtures/rich_export.dcf");
                     return std::vector<std::uint8_t>(b.begin(), b.end());
                   }});
  return files;
}

// Another model's file opens to the same data whatever was open before: alone on a fresh
// program, over data whose every value is its own, and right after another model's file. The
// open says the same, and nothing of the data before stays (a setting the file does not carry
// takes its fresh-start value).
TEST_F(RelatedOpen, AnotherModelsFileOpensTheSameWhateverWasOpenBefore) {
  const std::vector<Family> families = Families();
  for (const Family& family : families) family.registerRoad();
  RegisterG606HTImporter();
  const std::vector<OtherFile> files = OtherFiles(families);
  const auto open = [&](const OtherFile& file) {
    openName_ = file.name;
    test::TestPrompt().Reset();
    const bool opened = Open(file.bytes());
    return std::pair{opened, test::ShownTexts()};
  };
  // The band of the data open before, its limits with it.
  const auto useBand = [](std::int16_t code) {
    Model().CurBandCode = code;
    Model().CurBandText = GetBandText(code);
    ParseModelBands();
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const OtherFile& file = files[i];
    SCOPED_TRACE(file.what);
    useBand(0);  // a fresh program's
    ASSERT_TRUE(InitAllData());
    const auto [alone, told] = open(file);
    ASSERT_TRUE(alone) << testing::PrintToString(told);
    const auto once = std::make_unique<Codeplug>(Live());
    const int openedBand = Model().CurBandCode;
    // A file that names its band opens on it whatever the band before; a file that does not
    // keeps the band of the data before, so those data share the fresh program's.
    const std::int16_t bandBefore = openedBand != 0 ? 9 : 0;

    const OtherFile& before = files[(i + 1) % files.size()];
    for (const bool afterAFile : {false, true}) {
      SCOPED_TRACE(afterAFile ? "after " + before.what : "over data of values of their own");
      useBand(0);
      ASSERT_TRUE(InitAllData());
      if (afterAFile)
        ASSERT_TRUE(open(before).first);
      else
        EveryValueOfItsOwn(Live());
      useBand(bandBefore);
      GetCurAllData();
      const auto [again, toldAgain] = open(file);
      ASSERT_TRUE(again) << testing::PrintToString(toldAgain);
      EXPECT_EQ(toldAgain, told);
      EXPECT_EQ(Model().CurBandCode, openedBand);
      test::ExpectSameCodeplug(Live(), *once, true);
    }
  }
}

// The .dcf's settings that only its whole records carry and this model's file does not keep
// (the 5-tone PTT ID, the alarm's target name, city and ring and its texts, a preset text's
// number) open as a save and a reopen give them, each listed among the values this model's
// file keeps otherwise; its start channels and its APRS reports open as the file holds them,
// over data whose every value is its own.
TEST_F(RelatedOpen, ADcfsOwnSettingsOpenAsThisModelsFileKeepsThemListed) {
  RegisterG606HTImporter();
  EveryValueOfItsOwn(Live());
  GetCurAllData();
  openName_ = "radio.dcf";
  ASSERT_TRUE(Open(BuiltDcf())) << testing::PrintToString(Shown());
  EXPECT_EQ(test::ShownFormLines(),
            (std::vector<std::string>{"5-Tone, field Ptt_ID: 1 -> 0", "Alarm Settings, field SMS_Str: help -> ",
                                      "Alarm Settings, field D_Stun_Str: stun -> ", "Alarm Settings, field D_Kill_Str: kill -> ",
                                      "Alarm Settings, field D_Awake_Str: awake -> ",
                                      "Alarm Settings, field AlarmContact.Name: Base -> ",
                                      "Alarm Settings, field AlarmContact.City: Ulm -> ",
                                      "Alarm Settings, field AlarmContact.Ring: 1 -> 0",
                                      "Preset SMS, record 2, field Code: 12345678 -> 0"}));
  const Codeplug& d = Live();
  const alert_Information& alarm = d.RadioData.alert_Information;
  EXPECT_EQ(d.RadioData.Tone5Data.Ptt_ID, 0);
  EXPECT_EQ(alarm.AlarmContact.Name.Text(), CpBytes(""));
  EXPECT_EQ(alarm.AlarmContact.City.Text(), CpBytes(""));
  EXPECT_EQ(alarm.AlarmContact.Ring, 0);
  EXPECT_EQ(alarm.SMS_Str.Text(), CpBytes(""));
  EXPECT_EQ(alarm.D_Stun_Str.Text(), CpBytes(""));
  EXPECT_EQ(alarm.D_Kill_Str.Text(), CpBytes(""));
  EXPECT_EQ(alarm.D_Awake_Str.Text(), CpBytes(""));
  EXPECT_EQ(d.PreSMS[1].Code, 0);
  EXPECT_EQ(d.PreSMS[1].Context.Text(), CpBytes("prefab"));
  EXPECT_EQ(d.Channels[2].DigiAprsUpDate, 1);
  EXPECT_EQ(d.Channels[2].DigiAprsUpNum, 3);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(d.Aprs.DigiUpChan[k], static_cast<int>(k + 1)) << k;
  EXPECT_EQ(d.Aprs.DigiUpId, 1234567);
  EXPECT_EQ(d.Aprs.DigiUpAttr, 1);
  EXPECT_EQ(d.OptionalEx.StartChUse, 1);
  EXPECT_EQ(d.OptionalEx.StartZone1, 3);
  EXPECT_EQ(d.OptionalEx.StartZone2, 4);
  EXPECT_EQ(d.OptionalEx.StartCurChan1, 5);
  EXPECT_EQ(d.OptionalEx.StartCurChan2, 6);
  EXPECT_EQ(d.OptionalEx.LastHeardChanSet, 1);
  // What the file does not carry is a fresh start's: its single APRS slot byte is none of this
  // model's report slots, and it carries no roaming channels.
  auto fresh = std::make_unique<Codeplug>();
  ResetToFreshStart(*fresh);
  EXPECT_EQ(d.Aprs.DigiAprsSlot, fresh->Aprs.DigiAprsSlot);
  test::ExpectSameTable(d.RoamChannels, fresh->RoamChannels, "roaming channel");
  EXPECT_EQ(d.DigitContacts[4].Country.Text(), CpBytes("Land"));
  EXPECT_EQ(d.DigitContacts[4].Remarks.Text(), CpBytes("Note"));
}

}  // namespace
}  // namespace tz
