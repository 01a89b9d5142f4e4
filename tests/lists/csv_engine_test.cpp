// The column-table engine with parts of the tests' own: a list over an array inside a record
// (the 5-tone codes of the radio record) with byte and 16-bit number columns, and parts that
// record the apply passes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

using Code = Tone5Info;

// Record n is code n of the 5-tone codes: the tones, the tone length (a byte) and the ID (a
// 16-bit number).
std::vector<CsvColumn<Code>> CodeColumns() {
  std::vector<CsvColumn<Code>> c(4);
  c[0].Fixed = "No";
  c[0].Field = 0;
  c[1].Fixed = "Code";
  c[1].Field = 1;
  c[1].Text = [](const Code& r) { return FieldText(r.Tones); };
  c[1].Read = [](Code& r, std::string_view cell) {
    r.Valid = 1;
    return ReadPaddedText(r.Tones, cell);
  };
  c[2].Fixed = "Long";
  c[2].Field = 2;
  c[2].Text = [](const Code& r) { return NumberText(r.ToneLong); };
  c[2].Read = [](Code& r, std::string_view cell) { return ReadNumberField(r.ToneLong, cell); };
  c[3].Fixed = "Id";
  c[3].Field = 3;
  c[3].Text = [](const Code& r) { return NumberText(r.ID); };
  c[3].Read = [](Code& r, std::string_view cell) { return ReadNumberField(r.ID, cell); };
  return c;
}
CsvRecordsPart<Code>::Rules CodeRules() {
  RecordAccess<Code> codes{[](const Codeplug& p) { return std::span<const Code>(p.RadioData.Tone5Data.Tone5Info); },
                           [](Codeplug& p) { return std::span<Code>(p.RadioData.Tone5Data.Tone5Info); },
                           [](KeptTables& k) { k.Keep<&Codeplug::RadioData>(); }};
  return {CodeColumns(), codes, kTone5CodeCount, 1, [](const Code& r) { return r.Valid > 0; },
          [](std::span<Code> t) { std::fill(t.begin(), t.end(), Code{}); }};
}
std::unique_ptr<CsvListPart> CodePart() { return std::make_unique<CsvRecordsPart<Code>>(CodeRules()); }

// The same with the statement of their entries (a tone length of 30 to 100 ms, tones of the
// 5-tone symbols), every temporary's tone length `fresh` after the reset (outside above 100),
// and the record checked once after its line when `atOnce` (the columns set fields of their
// own), else after each cell.
std::uint8_t g_freshLong = 0;
std::unique_ptr<CsvListPart> StatedCodePart(bool atOnce, std::uint8_t fresh) {
  CsvRecordsPart<Code>::Rules rules = CodeRules();
  g_freshLong = fresh;
  rules.InitAll = [](std::span<Code> t) {
    Code r{};
    r.ToneLong = g_freshLong;
    std::fill(t.begin(), t.end(), r);
  };
  rules.Statement = [] { return EntryStatement<Tone5Data, Code>("Tone5Info"); };
  rules.OwnFieldsPerColumn = atOnce;
  return std::make_unique<CsvRecordsPart<Code>>(std::move(rules));
}

// Notes every apply step it is asked for; its finish step throws when told to. Its copy
// writes the first radio ID, which it keeps; with `settles` its entries' use follows their
// members.
class RecordingPart : public CsvListPart {
 public:
  RecordingPart(int k, std::vector<std::string>& log, bool settles = false) : k_(k), log_(log), settles_(settles) {}
  std::size_t ColumnCount() const override { return 0; }
  const CsvHeader& Header(std::size_t) const override { return header_; }
  bool RecordLine(std::int32_t, std::string&) const override { return false; }
  void InitListTemp() override {}
  bool NamesRecord(std::int32_t) const override { return true; }
  ValueError ParseListLine(std::int32_t, std::int16_t, std::string_view) override { return ValueError::None; }
  void KeepWritten(KeptTables& kept) override {
    Note("keep");
    kept.Keep<&Codeplug::SelfCode>();
  }
  bool UseFollowsMembers() const override { return settles_; }
  void CopyImportTemp(Codeplug& target, KeptTables&) override {
    Note("copy");
    target.SelfCode[0].Code = 999;
  }
  void FinishImportedList(Codeplug&) override {
    Note("finish");
    if (failFinish) throw std::runtime_error("no room");
  }
  void ResolveListRefs(Codeplug&) override { Note("resolve"); }
  bool failFinish = false;

 private:
  void Note(const char* step) { log_.push_back(std::string(step) + " " + std::to_string(k_)); }
  int k_;
  std::vector<std::string>& log_;
  bool settles_;
  CsvHeader header_;
};

class EngineTest : public ListsTest {
 protected:
  void TearDown() override {
    // Put back last first: a list replaced twice gets its own part back.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) SwapCsvListPart(it->first, std::move(it->second));
    saved_.clear();
    ListsTest::TearDown();
  }
  void Use(int k, std::unique_ptr<CsvListPart> part) { saved_.emplace_back(k, SwapCsvListPart(k, std::move(part))); }
  std::vector<std::pair<int, std::unique_ptr<CsvListPart>>> saved_;
};

TEST_F(EngineTest, AListOverAnArrayInsideARecordRoundTrips) {
  Use(kListTone5Codes, CodePart());
  auto& codes = Live().RadioData.Tone5Data.Tone5Info;
  for (Code& r : codes) r = Code{};
  codes[0].Valid = 1;
  codes[0].Tones.Assign("12345");
  codes[0].ToneLong = 70;
  codes[0].ID = -2;
  codes[99].Valid = 1;
  codes[99].Tones.Assign("E1A");
  codes[99].ToneLong = 255;
  codes[99].ID = 32767;
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListTone5Codes, (dir / "codes.csv").string()));
  EXPECT_EQ(ReadText(dir / "codes.csv"),
            "\"No\",\"Code\",\"Long\",\"Id\"\r\n\"1\",\"12345\",\"70\",\"-2\"\r\n"
            "\"100\",\"E1A\",\"255\",\"32767\"\r\n");
  const auto before = codes;
  for (Code& r : codes) r = Code{};
  ASSERT_TRUE(ImportFromFile(kListTone5Codes, (dir / "codes.csv").string()));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(codes[0].Tones.Text(), "12345"_cp);
  EXPECT_EQ(codes[99].ToneLong, 255);
  EXPECT_EQ(codes[99].ID, 32767);
  EXPECT_EQ(codes[0].ID, before[0].ID);
  EXPECT_EQ(codes[50].Valid, 0);
}

TEST_F(EngineTest, AValueOutsideItsFieldEndsTheFile) {
  Use(kListTone5Codes, CodePart());
  for (const std::string bad :
       {"\"2\",\"9\",\"256\",\"1\"", "\"2\",\"9\",\"1\",\"40000\"", "\"0\",\"9\",\"1\",\"1\""}) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    const std::string file = "\"No\",\"Code\",\"Long\",\"Id\"\r\n\"1\",\"7\",\"2.5\",\"3\"\r\n" + bad + "\r\n";
    ASSERT_TRUE(ImportFromText(kListTone5Codes, file, "f.csv"));
    ASSERT_EQ(Shown().size(), 1u) << bad;
    EXPECT_EQ(Shown()[0].rfind("ImportFromFileErrorr---9--f.csv\r\n", 0), 0u) << bad;
    EXPECT_NE(Shown()[0].find(", line 3: "), std::string::npos) << bad;
    EXPECT_FALSE(Flagged(kListTone5Codes));
  }
}

// A list whose columns set fields of their own is checked once per record, and refuses
// exactly what a check after each cell refuses, at the same cell: the first cell that set a
// field outside, before a later cell's own error; a field given twice, at the cell that set
// it outside; a field outside as the line found it (the reset's) at the cell that stores
// that value again, and when no cell sets it, not at all.
TEST_F(EngineTest, ARecordCheckedOnceRefusesWhatEachCellsCheckRefuses) {
  struct Case {
    const char* name;
    std::uint8_t fresh;  // the tone length of every temporary after the reset
    std::string header, line;
    int column;  // the column refused (from 1); 0 when the line is taken
  };
  const std::string plain = "\"No\",\"Code\",\"Long\",\"Id\"";
  const std::string twice = "\"No\",\"Long\",\"Code\",\"Long\"";
  const Case cases[] = {
      {"inside", 0, plain, R"("1","12","50","7")", 0},
      {"long outside", 0, plain, R"("1","12","20","7")", 3},
      {"long outside before a bad id", 0, plain, R"("1","12","20","x")", 3},
      {"tone outside", 0, plain, R"("1","G","50","7")", 2},
      {"tone outside before a long outside", 0, plain, R"("1","G","20","7")", 2},
      {"bad id alone", 0, plain, R"("1","12","50","x")", 4},
      {"given twice, first outside", 0, twice, R"("1","20","12","50")", 2},
      {"given twice, second outside", 0, twice, R"("1","50","12","20")", 4},
      {"outside as found and left", 200, "\"No\",\"Code\",\"Id\"", R"("1","12","7")", 0},
      {"outside as found and set again", 200, plain, R"("1","12","200","7")", 3},
      {"outside as found and set inside", 200, plain, R"("1","12","60","7")", 0},
      {"outside as found, another outside", 200, twice, R"("1","200","12","10")", 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown[2];
    std::vector<Code> read[2];
    for (const bool atOnce : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (atOnce ? ", at once" : ", each cell"));
      Use(kListTone5Codes, StatedCodePart(atOnce, c.fresh));
      StartImport();
      ResetImportState();
      TestPrompt().Reset();
      ASSERT_TRUE(ImportFromText(kListTone5Codes, c.header + "\r\n" + c.line + "\r\n", "f.csv"));
      shown[atOnce] = Shown();
      const auto* part = dynamic_cast<const CsvRecordsPart<Code>*>(CsvListOf(kListTone5Codes));
      read[atOnce].assign(part->Temp().begin(), part->Temp().begin() + 2);
      EXPECT_EQ(Flagged(kListTone5Codes), c.column == 0);
      if (c.column == 0) continue;
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_NE(Shown()[0].find(", line 2: Column " + std::to_string(c.column) + " "), std::string::npos)
          << Shown()[0];
    }
    EXPECT_EQ(shown[0], shown[1]) << c.name;
    if (c.column != 0) continue;
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(std::memcmp(&read[0][i], &read[1][i], sizeof(Code)), 0) << c.name << " record " << i + 1;
  }
}

// The passes run over the lists imported, in list order, except that the lists whose entries'
// use follows their members find their references before the others; a list not imported
// takes no step.
TEST_F(EngineTest, ApplyRunsItsPassesOverTheImportedListsInListOrder) {
  std::vector<std::string> log;
  Use(kListZones, std::make_unique<RecordingPart>(kListZones, log));
  Use(kListScanLists, std::make_unique<RecordingPart>(kListScanLists, log, true));
  Use(kListSms, std::make_unique<RecordingPart>(kListSms, log));
  Use(kListFmChannels, std::make_unique<RecordingPart>(kListFmChannels, log, true));
  Import().ListHeaderOK[kListZones] = true;
  Import().ListHeaderOK[kListScanLists] = true;
  Import().ListHeaderOK[kListSms] = true;
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(log, (std::vector<std::string>{"keep 2", "keep 3", "keep 6", "copy 2", "copy 3", "copy 6", "finish 2",
                                           "finish 3", "finish 6", "resolve 3", "resolve 2", "resolve 6"}));
  EXPECT_EQ(Live().SelfCode[0].Code, 999);
}

TEST_F(EngineTest, AFailingStepLeavesTheCodeplugAsItWas) {
  std::vector<std::string> log;
  auto part = std::make_unique<RecordingPart>(kListZones, log);
  part->failFinish = true;
  Use(kListZones, std::move(part));
  Import().ListHeaderOK[kListZones] = true;
  const std::int32_t before = Live().SelfCode[0].Code;
  EXPECT_FALSE(ApplyImport());
  EXPECT_EQ(Live().SelfCode[0].Code, before);
  ASSERT_EQ(Shown().size(), 1u);
}

// The DMR ID list is built aside and swapped in: a step after it that fails swaps the old
// list back, which is then the very table it was (a copy of it, unchanged against the file
// image); once the apply goes through the file's list stays.
TEST_F(EngineTest, AFailedApplySwapsTheDmrIdsBack) {
  Contacts& old = Live().DigitContacts[1];
  old.Valid = 1;
  old.Code = 42;
  const auto before = std::as_const(Live()).DigitContacts;
  std::vector<std::string> log;
  auto part = std::make_unique<RecordingPart>(kListAutoRepOffsets, log);
  RecordingPart* failing = part.get();
  failing->failFinish = true;
  Use(kListAutoRepOffsets, std::move(part));
  ASSERT_TRUE(ImportFromText(kListDmrIds, "No.,Radio ID,Name\r\n1,3100001,Anna\r\n2,3100002,Bert\r\n", "dmr.csv"));
  Import().ListHeaderOK[kListAutoRepOffsets] = true;
  EXPECT_FALSE(ApplyImport());
  EXPECT_TRUE(std::as_const(Live()).DigitContacts.EqualByCopy(before));
  EXPECT_EQ(std::as_const(Live()).DigitContacts[1].Code, 42);
  EXPECT_EQ(std::as_const(Live()).DigitContacts[0].Valid, before[0].Valid);

  failing->failFinish = false;
  TestPrompt().Reset();
  EXPECT_TRUE(ApplyImport());
  EXPECT_EQ(std::as_const(Live()).DigitContacts[1].Code, 3100002);
  EXPECT_EQ(std::as_const(Live()).DigitContacts[0].Name.Text(), "Anna"_cp);
  EXPECT_FALSE(std::as_const(Live()).DigitContacts.EqualByCopy(before));
}

// The DMR ID list read stands in a table of its own, which the apply swaps in whole: the list it
// replaced stays in that table, kept for the next import to read into, until New gives it back
// with the codeplug it belonged to.
TEST_F(EngineTest, NewGivesBackTheDmrIdListAnImportReplaced) {
  constexpr std::size_t kRoom = Table<Contacts, kDigitContactCount>::kRoomBytes;
  const auto room = [] { return static_cast<const void*>(std::as_const(Live()).DigitContacts.Head().data()); };
  for (std::size_t p = 0; p < 60000; ++p) Live().DigitContacts[p].Valid = 1;
  const void* replaced = room();
  ASSERT_TRUE(ImportFromText(kListDmrIds, "No.,Radio ID,Name\r\n1,3100001,Anna\r\n", "dmr.csv"));
  ASSERT_TRUE(ApplyImport());
  ASSERT_NE(room(), replaced);
  ASSERT_GT(ResidentPages(replaced, kRoom), 0u);  // the list replaced, kept
  ASSERT_TRUE(NewFile());
  EXPECT_EQ(ResidentPages(replaced, kRoom), 0u);
}

}  // namespace
}  // namespace tz::test
