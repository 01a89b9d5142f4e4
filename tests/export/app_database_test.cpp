/*
 * Exports a radio's codeplug to SQLite files and reads those files back with SQL to check schema,
 * values, row order, progress and failure handling. The usual path is to set fields in the shared
 * Live() codeplug, run ExportAppDatabase or ExportDigitContactDatabase with a RecordingView, then
 * open the result through Db. One test skips the codeplug and compares a saved in-memory database
 * with SQLite's own backup byte for byte. The codeplug, the prompt service and the write-failure
 * switch are shared state, so a test that needs a known start clears or restores them itself.
 */
#include "export/app_database.h"

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>

#include <cctype>
#include <functional>
#include <map>
#include <sstream>

#include "core/file_image.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "export/sqlite_db.h"
#include "files/container.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "tests/export/distinct_values.h"
#include "tests/export/export_fixture.h"

namespace tz::test {
namespace {

// Stands in for the export window and keeps the bar values in call order, so a test can compare
// the whole progress sequence. The onPump hook runs inside the export, which lets a test act while
// one is under way. An empty std::function throws when called, hence the check before the call.
class RecordingView : public AppExportView {
 public:
  void SetBar(float value) override { bars.push_back(value); }
  void LetMessagesThrough() override {
    ++pumps;
    if (onPump) onPump();
  }
  std::vector<float> bars;
  int pumps = 0;
  std::function<void()> onPump;
};

// Checks at the moment the success message is shown that the file is already there.
class FileAtMessage : public PromptService {
 public:
  explicit FileAtMessage(std::filesystem::path file) : file_(std::move(file)) {}
  // Answers Ok at once, so the export never waits for a user. Other texts leave the flag alone.
  Answer Message(const std::string& text, Buttons, Icon) override {
    if (text == kAppExportOk) existed = std::filesystem::exists(file_);
    return Answer::Ok;
  }
  // Stays false when the success message never comes, so one check on it covers both a missing
  // message and a message shown before the file was in place.
  bool existed = false;

 private:
  std::filesystem::path file_;
};

// Marks exactly the given zero-based slots as used among the first kMemoryChannelCount channels.
// With {0, 7}, ChannelData gets the memory channel rows with IDs 1 and 8, followed by the two VFO
// rows. The slots are not range-checked.
void UseOnly(std::initializer_list<int> slots) {
  Codeplug& cp = Live();
  for (int i = 0; i < kMemoryChannelCount; ++i) cp.Channels[static_cast<std::size_t>(i)].Valid = 0;
  for (int i : slots) cp.Channels[static_cast<std::size_t>(i)].Valid = 1;
}

using AppExport = ExportTest;

TEST_F(AppExport, WritesEveryTableOfTheSchemaWithItsRows) {
  // The 3 must come back as the id in the machine table, next to the type text G437HT.
  Model().CurBandCode = 3;
  UseOnly({0, 7});
  const auto file = dir_ / "app.db3";
  // The target already exists and is no database, so the export has to replace its content as a
  // whole. The mode set next is 0640, which differs from the 0600 expected of a new file, so the
  // two cases can be told apart.
  WriteText(file, "an older file");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  RecordingView view;
  FileAtMessage prompt(file);
  SetPrompt(&prompt);
  // The result is kept in a variable because the prompt is a local object: SetPrompt must point
  // back to the fixture's prompt before an ASSERT can leave the function, or later code would use
  // a dead object.
  const bool ok = ExportAppDatabase(file, {0, 1}, view);
  SetPrompt(&TestPrompt());
  ASSERT_TRUE(ok);
  EXPECT_TRUE(prompt.existed);

  // The exact sequence matters, gaps included. The values are whole numbers, which a float holds
  // exactly, so comparing with equality is sound. Adding, removing or reordering a progress step
  // in the export means changing this list.
  const std::vector<float> bars = {20, 21, 22, 23, 24, 25, 26, 28, 29, 59, 60, 61, 62,
                                   63, 64, 65, 70, 72, 74, 76, 78, 81, 86, 91, 96};
  EXPECT_EQ(view.bars, bars);

  Db db(file);
  const std::vector<std::string> names = {
      "ChannelData", "zones", "zoness", "option", "option_key", "Optional_Ex", "ToneTip_S", "ToneTip_E", "ToneTip_O",
      "Talk_Alias", "APRS_Information", "APRS_Information_DigiAprsSlot", "APRS_Information_DigiUpChan",
      "APRS_Information_DigiUpId1", "APRS_Information_DigiUpAttr1", "ScanList", "ScanList_ScanSetting",
      "ScanList_ChannelList2", "ScanList_ChannelList2_Zone_Index", "ScanList_ChannelList2_CH_Index", "Fmdata",
      "Contacts", "GCall_List", "GCall_List_G_Call", "Order_Code", "Wander_Channel", "Cur_RomaZones",
      "Cur_RomaZonesList", "EMG_Code32s", "emg_codes", "QiuckCall", "StatusInformation", "OneKeys", "SelfCodeData",
      "SMSData", "GroupCallS_64", "GroupCallS_64_list", "CommunicationUnit", "Tone2Data", "tone2inf", "Tone2_Decode",
      "Tone5Data", "Tone5Infomation2", "Tone5InfoStart", "Tone5InfoEnd", "Tone5Info", "CurTone5DefineTS", "DTMFData",
      "DTMFEncInfo", "DTMFEncStart", "DTMFEncEnd", "DTMFKill", "DTMFStun", "alert_Information",
      "alert_Information_contact", "machine", "android_metadata"};
  std::vector<std::string> stored;
  // Rows of sqlite_master in rowid order follow the order of creation here, so the comparison
  // checks the sequence of the tables as well as their names.
  for (const auto& row : db.Rows("select name from sqlite_master where type = 'table' order by rowid"))
    stored.push_back(row[0]);
  EXPECT_EQ(stored, names);
  // The statement texts stand as written; their type words set the affinities.
  // (The library keeps its own spelling of the two leading words.)
  EXPECT_EQ(db.One("select sql from sqlite_master where name = 'machine'"), "CREATE TABLE machine(id int,type varchar(50))");
  // The odd spelling matters: SQLite picks TEXT affinity when a type contains CHAR, and varcahr
  // does not, so the column gets NUMERIC affinity. Correcting the word would change how values are
  // stored.
  EXPECT_NE(db.One("select sql from sqlite_master where name = 'APRS_Information'").find("DestAdd varcahr(6)"),
            std::string::npos);
  // A column declared without a type has BLOB affinity, so SQLite stores its values without
  // converting them.
  EXPECT_EQ(db.One("select type from pragma_table_info('Optional_Ex') where name = 'comVersion'"), "");
  EXPECT_EQ(db.One("select type from pragma_table_info('ChannelData') where name = 'Call_ID'"), "Long");

  // The larger counts are products of a parent count and a fixed list length: 250 x 250 = 62500
  // for zoness, 250 x 50 = 12500 for the two scan list index tables, and 250 x 64 = 16000 for the
  // group call members. Changing a list length has to change its product here too.
  const std::vector<std::pair<std::string, long long>> counts = {
      {"zones", 250}, {"zoness", 62500}, {"ScanList", 250}, {"ScanList_ScanSetting", 250},
      {"ScanList_ChannelList2", 250}, {"ScanList_ChannelList2_Zone_Index", 12500},
      {"ScanList_ChannelList2_CH_Index", 12500}, {"option", 1}, {"option_key", 20}, {"Optional_Ex", 1},
      {"ToneTip_S", 5}, {"ToneTip_O", 5}, {"APRS_Information_DigiUpId1", 8}, {"Contacts", 10000}, {"Fmdata", 101},
      {"GCall_List", 250}, {"GCall_List_G_Call", 16000}, {"GroupCallS_64_list", 16000},
      {"Wander_Channel", 250}, {"Cur_RomaZonesList", 4096}, {"EMG_Code32s", 255}, {"emg_codes", 32}, {"OneKeys", 24},
      {"SMSData", 100}, {"CommunicationUnit", 128}, {"tone2inf", 24}, {"Tone2_Decode", 16}, {"Tone5Info", 100},
      {"CurTone5DefineTS", 16}, {"DTMFEncInfo", 16}, {"DTMFStun", 1}, {"alert_Information", 1},
      {"alert_Information_contact", 1}, {"machine", 1}, {"android_metadata", 1}};
  for (const auto& [table, n] : counts) EXPECT_EQ(db.Count(table), n) << table;
  // One row per used channel, the VFO channels last.
  const auto ids = db.Rows("select ID from ChannelData order by rowid");
  // Must be an ASSERT, since the lines below index up to ids[3] and would read past the end of a
  // shorter result.
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids[0][0], "1");
  EXPECT_EQ(ids[1][0], "8");
  EXPECT_EQ(ids[2][0], std::to_string(Live().Channels[kVfoA].ID));
  EXPECT_EQ(ids[3][0], std::to_string(Live().Channels[kVfoB].ID));
  EXPECT_EQ(db.Rows("select id, type from machine"), (std::vector<std::vector<std::string>>{{"3", "G437HT"}}));
  EXPECT_EQ(db.One("select locale from android_metadata"), "en_US");

  // The file it replaced kept its permissions; a new one is its owner's alone.
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const auto made = dir_ / "new.db3";
  TestPrompt().Reset();
  ASSERT_TRUE(ExportAppDatabase(made, {0, 1}, view));
  ASSERT_EQ(stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AppExport, StoresValuesInTheFormsOfTheirTexts) {
  Codeplug& cp = Live();
  // Makes channels 0 and 1 the first two rows of ChannelData, so the queries below can pick them
  // by rowid 1 and 2.
  UseOnly({0, 1});
  cp.Channels[0].RX_Fre = 438.5;
  cp.Channels[0].Offset_Fre = 0.6;
  cp.Channels[1].Offset_Fre = 0.1 + 0.2;  // 0.30000000000000004: its text is 0.3
  // Raw bytes with a zero in the middle: the stored name must be "AB" plus its two spaces. The
  // text ends at the zero, so the x and y behind it are dropped, while the spaces before it are
  // kept.
  const char name[16] = {'A', 'B', ' ', ' ', '\0', 'x', 'y', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  cp.Channels[0].Name.SetRaw(name);
  cp.Channels[1].RX_Fre = 146;
  cp.RadioData.option.VfoScanFreq0 = 146.52f;
  cp.Contacts[0].Name.AssignEnded("Say \"hi\"");
  // 200 here and 255 in key_id below lie above 127, so reading them as signed bytes would give -56
  // and -1. The -1 in Code checks the opposite case, a value that has to keep its sign.
  cp.Contacts[0].MyFriend = 200;
  cp.EMGCode32[0].key_id = 255;
  cp.SelfCode[0].Code = -1;
  const auto file = dir_ / "values.db3";
  RecordingView view;
  ASSERT_TRUE(ExportAppDatabase(file, {0, 1}, view));

  Db db(file);
  // The comparisons run inside SQLite and return 1 on an exact match, which tests the stored
  // number itself and not how a query result prints it.
  EXPECT_EQ(db.Rows("select typeof(RX_Fre), RX_Fre = 438.5, Offset_Fre = 0.6, Name, typeof(ID), typeof(Call_ID) "
                    "from ChannelData where rowid = 1"),
            (std::vector<std::vector<std::string>>{{"real", "1", "1", "AB  ", "integer", "integer"}}));
  EXPECT_EQ(db.One("select RX_Fre = 146 from ChannelData where rowid = 2"), "1");
  // SQLite parses 0.3 to the nearest double, which differs from 0.1 + 0.2. The match therefore
  // shows that the value went through its short text on the way in.
  EXPECT_EQ(db.One("select Offset_Fre = 0.3 from ChannelData where rowid = 2"), "1");
  // A single keeps the 7 digits of its text, not the digits of its binary value.
  EXPECT_EQ(db.One("select VfoScanFreq0 = 146.52 from option"), "1");
  EXPECT_EQ(db.Rows("select Name, typeof(Name), MyFriend from Contacts where rowid = 1"),
            (std::vector<std::vector<std::string>>{{"Say \"hi\"", "text", "200"}}));
  EXPECT_EQ(db.One("select key_id from EMG_Code32s where rowid = 1"), "255");
  EXPECT_EQ(db.One("select Code from SelfCodeData where rowid = 1"), "-1");
  EXPECT_EQ(db.One("select CH_Index from zoness where rowid = 1"), "-1");
  // Joining the storage class and the value checks both in one string: a code kept as text would
  // begin with "text" instead of "integer".
  EXPECT_EQ(db.One("select typeof(Code_N) || Code_N from emg_codes where rowid = 1"),
            "integer" + std::to_string(cp.EMGCodes[0].Code_N));
}

// Each number and text field of a record as the database shows it, by its name in lower case
// (the column lists spell some names in another case).
template <class R>
std::map<std::string, std::string> FieldTexts(const R& r) {
  std::map<std::string, std::string> texts;
  ForEachField(r, [&](const char* name, const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    std::string key(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if constexpr (IsFixedText<F>::value) {
      texts[key] = ToUtf8(f.View());
    } else if constexpr (std::is_floating_point_v<F>) {
      // Default stream formatting keeps six significant digits and drops trailing zeros, so 438.5
      // gives "438.5" and 2.0 gives "2".
      std::ostringstream o;
      o << static_cast<double>(f);
      texts[key] = o.str();
    } else if constexpr (std::is_integral_v<F>) {
      texts[key] = std::to_string(static_cast<long long>(f));
    }
  });
  return texts;
}

// One row of a table against a record: every column named as one of the record's number or
// text fields holds that field's value. Returns how many columns were compared.
template <class R>
int ExpectRowHolds(const Db& db, const std::string& table, int rowid, const R& r) {
  const std::map<std::string, std::string> fields = FieldTexts(r);
  // Ordering by cid gives the declared column order, the same order select * uses, so index c
  // means the same column in both results.
  const auto columns = db.Rows("select lower(name) from pragma_table_info('" + table + "') order by cid");
  const auto rows = db.Rows("select * from " + table + " where rowid = " + std::to_string(rowid));
  EXPECT_EQ(rows.size(), 1u) << table << " row " << rowid;
  if (rows.size() != 1 || rows[0].size() != columns.size()) return 0;
  int compared = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const auto field = fields.find(columns[c][0]);
    if (field == fields.end()) continue;
    EXPECT_EQ(rows[0][c], field->second) << table << " row " << rowid << " column " << columns[c][0];
    ++compared;
  }
  return compared;
}

// Every record the database takes holds its own value in every field, so a value written
// under its neighbour's column, or a row taken from another record, shows.
TEST_F(AppExport, EveryColumnHoldsTheFieldOfItsName) {
  Codeplug& cp = Live();
  int start = 1;
  // The start is captured by reference and moves on by 7 with each call, so two records of one
  // type begin from different values and a swapped row can be seen.
  auto fill = [&start](auto& r) {
    r = Distinct<std::remove_cvref_t<decltype(r)>>(start);
    start += 7;
  };
  // Clears the flag everywhere first, so that rows 1 and 2 of ChannelData can be checked against
  // channels 0 and 1, which are filled next.
  for (ChannelData& c : cp.Channels) c.Valid = 0;
  fill(cp.Channels[0]);
  fill(cp.Channels[1]);
  RadioData& rd = cp.RadioData;
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    fill(cp.Zones[k]);
    fill(cp.ScanLists[k]);
    fill(cp.FmChannels[k]);
    fill(cp.Contacts[k]);
    fill(cp.GCallList[k]);
    fill(cp.RoamChannels[k]);
    fill(cp.RoamZones[k]);
    fill(cp.EMGCode32[k]);
    fill(cp.EMGCodes[k]);
    fill(cp.SelfCode[k]);
    fill(cp.PreSMS[k]);
    fill(cp.CBs[k]);
    fill(cp.Tone2Decodes[k]);
    fill(cp.ToneTip.S[k]);
    fill(cp.ToneTip.E[k]);
    fill(cp.ToneTip.O[k]);
    fill(rd.OneKeyData.QiuckCall[k]);
    fill(rd.OneKeyData.StatusInformation[k]);
    fill(rd.OneKeyData.OneKeys[k]);
    fill(rd.Tone2Data.tone2inf[k]);
    fill(rd.Tone5Data.Tone5Infomation2[k]);
    fill(rd.Tone5Data.Tone5Info[k]);
    fill(rd.DTMFData.DTMFEncInfo[k]);
  }
  fill(rd.option);
  fill(cp.OptionalEx);
  fill(cp.TalkAlias);
  fill(cp.Aprs);
  fill(rd.Tone5Data);
  fill(rd.Tone2Data);
  fill(rd.DTMFData);
  fill(rd.alert_Information);
  // The contact index step compacts the contacts; none is used, so nothing moves.
  const auto file = dir_ / "distinct.db3";
  RecordingView view;
  ASSERT_TRUE(ExportAppDatabase(file, {0, 0}, view));

  Db db(file);
  struct Check {
    std::string table;
    int compared;
  };
  std::vector<Check> checks;
  // Checks the first two records of a table. The comparison count is kept for row 1 alone, since
  // both rows have the same columns; the values of row 2 are still compared inside ExpectRowHolds.
  auto rows = [&](const std::string& table, const auto& first, const auto& second) {
    checks.push_back({table, ExpectRowHolds(db, table, 1, first)});
    ExpectRowHolds(db, table, 2, second);
  };
  auto row = [&](const std::string& table, const auto& r) { checks.push_back({table, ExpectRowHolds(db, table, 1, r)}); };
  rows("ChannelData", cp.Channels[0], cp.Channels[1]);
  rows("zones", cp.Zones[0], cp.Zones[1]);
  row("option", rd.option);
  row("Optional_Ex", cp.OptionalEx);
  rows("ToneTip_S", cp.ToneTip.S[0], cp.ToneTip.S[1]);
  rows("ToneTip_E", cp.ToneTip.E[0], cp.ToneTip.E[1]);
  rows("ToneTip_O", cp.ToneTip.O[0], cp.ToneTip.O[1]);
  row("Talk_Alias", cp.TalkAlias);
  row("APRS_Information", cp.Aprs);
  rows("ScanList", cp.ScanLists[0], cp.ScanLists[1]);
  rows("ScanList_ScanSetting", cp.ScanLists[0].ScanSet, cp.ScanLists[1].ScanSet);
  rows("Fmdata", cp.FmChannels[0], cp.FmChannels[1]);
  rows("Contacts", cp.Contacts[0], cp.Contacts[1]);
  rows("GCall_List", cp.GCallList[0], cp.GCallList[1]);
  rows("GroupCallS_64", cp.GCallList[0], cp.GCallList[1]);
  rows("Wander_Channel", cp.RoamChannels[0], cp.RoamChannels[1]);
  rows("Cur_RomaZones", cp.RoamZones[0], cp.RoamZones[1]);
  rows("EMG_Code32s", cp.EMGCode32[0], cp.EMGCode32[1]);
  rows("emg_codes", cp.EMGCodes[0], cp.EMGCodes[1]);
  rows("QiuckCall", rd.OneKeyData.QiuckCall[0], rd.OneKeyData.QiuckCall[1]);
  rows("StatusInformation", rd.OneKeyData.StatusInformation[0], rd.OneKeyData.StatusInformation[1]);
  rows("OneKeys", rd.OneKeyData.OneKeys[0], rd.OneKeyData.OneKeys[1]);
  rows("SelfCodeData", cp.SelfCode[0], cp.SelfCode[1]);
  rows("SMSData", cp.PreSMS[0], cp.PreSMS[1]);
  rows("CommunicationUnit", cp.CBs[0], cp.CBs[1]);
  row("Tone2Data", rd.Tone2Data);
  rows("tone2inf", rd.Tone2Data.tone2inf[0], rd.Tone2Data.tone2inf[1]);
  rows("Tone2_Decode", cp.Tone2Decodes[0], cp.Tone2Decodes[1]);
  row("Tone5Data", rd.Tone5Data);
  rows("Tone5Infomation2", rd.Tone5Data.Tone5Infomation2[0], rd.Tone5Data.Tone5Infomation2[1]);
  row("Tone5InfoStart", rd.Tone5Data.Tone5InfoStart);
  row("Tone5InfoEnd", rd.Tone5Data.Tone5InfoEnd);
  rows("Tone5Info", rd.Tone5Data.Tone5Info[0], rd.Tone5Data.Tone5Info[1]);
  row("DTMFData", rd.DTMFData);
  rows("DTMFEncInfo", rd.DTMFData.DTMFEncInfo[0], rd.DTMFData.DTMFEncInfo[1]);
  row("DTMFEncStart", rd.DTMFData.DTMFEncStart);
  row("DTMFEncEnd", rd.DTMFData.DTMFEncEnd);
  row("DTMFKill", rd.DTMFData.DTMFKill);
  row("DTMFStun", rd.DTMFData.DTMFStun);
  row("alert_Information", rd.alert_Information);
  row("alert_Information_contact", rd.alert_Information.AlarmContact);
  // Every column but the few that name no field of their record was compared.
  for (const Check& c : checks) {
    const long long columns = std::stoll(db.One("select count(*) from pragma_table_info('" + c.table + "')"));
    // Allows one column per table without a matching field. A table of ten columns passes with
    // nine comparisons and fails with eight, which catches columns that were silently skipped.
    EXPECT_GE(c.compared, columns - 1) << c.table;
  }
}

// Builds a used contact from its number and call type. The ID is not set here, so a test that
// expects a certain ID has to set it or rely on the compaction to number the contact.
Contacts Contact(std::int32_t code, std::int16_t callType) {
  Contacts c{};
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = callType;
  return c;
}

TEST_F(AppExport, ContactIndexCompactsTheContactsAndListsTheirKeysInOrder) {
  Codeplug& cp = Live();
  // The used slots 0, 5 and 9 move to 0, 1 and 2. Two contacts share a number but differ in call
  // type, so their keys must differ as well.
  cp.Contacts[0] = Contact(1234567, 1);
  cp.Contacts[5] = Contact(1234567, 0);
  cp.Contacts[9] = Contact(7, 0);
  UseOnly({3});
  // Refers to the contact in slot 5, and the group member below to slot 9. Compaction has to
  // rewrite such references along with the contacts: 5 becomes 1 and 9 becomes 2.
  cp.Channels[3].Call_ID = 5;
  cp.GCallList[0].Valid = 1;
  cp.GCallList[0].G_Count = 1;
  cp.GCallList[0].G_Call[0] = 9;
  const auto file = dir_ / "index.db3";
  RecordingView view;
  ASSERT_TRUE(ExportAppDatabase(file, {0, 1}, view));

  Db db(file);
  // A key is the decimal digits of the number read as hexadecimal, doubled, with 1 added for call
  // type 1. For 7 that is 14; for 1234567 it is 0x1234567 = 19088743, doubled 38177486, and
  // 38177487 for the contact of type 1. The second column is the slot after compaction.
  EXPECT_EQ(db.Rows("select Order_Code, Order_Code_Index from Order_Code order by rowid"),
            (std::vector<std::vector<std::string>>{{"14", "2"}, {"38177486", "1"}, {"38177487", "0"}}));
  // Tables written before the index show the numbering before it, the later ones after.
  EXPECT_EQ(db.One("select Call_ID from ChannelData where rowid = 1"), "5");
  EXPECT_EQ(db.One("select G_Call from GCall_List_G_Call where rowid = 1"), "9");
  EXPECT_EQ(db.One("select G_Call from GroupCallS_64_list where rowid = 1"), "2");
  // The compaction stays.
  EXPECT_EQ(Live().Channels[3].Call_ID, 1);
  EXPECT_EQ(Live().Contacts[1].Code, 1234567);
  // Compaction also renumbers: the contact now in slot 1 carries ID 2, its slot plus one.
  EXPECT_EQ(Live().Contacts[1].ID, 2);
}

// Contacts of one ID keep the order of the radio's index: with IDs 500, 500 and 100 the
// smaller ID is exchanged to the front, and the two 500 rows follow in that exchanged order.
TEST_F(AppExport, ContactIndexRowsOfEqualKeysFollowTheRadiosIndexOrder) {
  Codeplug& cp = Live();
  cp.Contacts.Fill(Contacts{});
  cp.Contacts[0] = Contact(500, 0);
  cp.Contacts[1] = Contact(500, 0);
  cp.Contacts[2] = Contact(100, 0);
  const auto file = dir_ / "equal.db3";
  RecordingView view;
  ASSERT_TRUE(ExportAppDatabase(file, {0, 1}, view));
  // Exchanging the smallest with the front turns the slots 0, 1, 2 into 2, 1, 0. The keys are
  // 0x100 doubled = 512 and 0x500 doubled = 2560. A stable sort would give 2, 0, 1 and fail here.
  EXPECT_EQ(Db(file).Rows("select Order_Code, Order_Code_Index from Order_Code order by rowid"),
            (std::vector<std::vector<std::string>>{{"512", "2"}, {"2560", "1"}, {"2560", "0"}}));
}

TEST_F(AppExport, NoContactIndexRowsWithoutUsedContactsOrWithoutTheOtherData) {
  Live().Contacts.Fill(Contacts{});
  const auto none = dir_ / "none.db3";
  RecordingView view;
  ASSERT_TRUE(ExportAppDatabase(none, {0, 1}, view));
  EXPECT_EQ(Db(none).Count("Order_Code"), 0);

  Live().Contacts[4] = Contact(99, 0);
  const auto digitalOnly = dir_ / "digital.db3";
  // With {1, 0} the index step does not run at all. Under {0, 1} the contact would get an index
  // row and move from slot 4 to slot 0.
  ASSERT_TRUE(ExportAppDatabase(digitalOnly, {1, 0}, view));
  EXPECT_EQ(Db(digitalOnly).Count("Order_Code"), 0);
  EXPECT_EQ(Live().Contacts[4].Valid, 1);  // not compacted either
}

TEST_F(AppExport, AFailedCopyKeepsTheOldFileAndReportsNoSuccess) {
  const auto file = dir_ / "kept.db3";
  WriteText(file, "the old file");
  RecordingView view;
  // Armed after the old file is written and switched off again before the remaining steps, so the
  // failure falls on the export.
  InjectWriteFailures(1);
  EXPECT_FALSE(ExportAppDatabase(file, {0, 1}, view));
  InjectWriteFailures(0);
  EXPECT_EQ(ReadText(file), "the old file");
  EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(file, EIO)});
  // The kept file must be the single entry in the folder: a failed export may leave no partial or
  // temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()), 1);

  // Forgets the first failure's message, so the check below sees what the second export reported
  // and nothing else.
  TestPrompt().Reset();
  EXPECT_FALSE(ExportDigitContactDatabase(dir_ / "no such folder" / "x.db3", view));
  EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(dir_ / "no such folder" / "x.db3", ENOENT)});
}

// The file holds the bytes the library's own copy of the database into a new file writes, to
// the header: phone apps and earlier exports saw those files. Several tables made in memory
// count schema changes that a copy does not carry.
TEST_F(AppExport, TheFileIsTheLibrarysCopyOfTheDatabaseIntoANewFile) {
  MemoryDb db;
  db.Exec("create table First(Id integer, Name text)");
  db.Exec("create table Second(Code integer)");
  db.Exec("create index SecondCode on Second(Code)");
  // One transaction around the inserts spares a commit per row. The 500 rows take more than one
  // page at SQLite's default page size, so the comparison covers a table spread over several
  // pages.
  db.Begin();
  for (int i = 0; i < 500; ++i)
    db.Exec("insert into First values(" + std::to_string(i) + ", 'name " + std::to_string(i) + "')");
  db.Exec("insert into Second values(4711)");
  db.Commit();
  const auto saved = dir_ / "saved.db3";
  db.SaveTo(saved);

  const auto copied = dir_ / "copied.db3";
  sqlite3* to = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copied.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  sqlite3_exec(to, "pragma journal_mode=off", nullptr, nullptr, nullptr);
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", db.Handle(), "main");
  ASSERT_NE(backup, nullptr);
  // A step of -1 copies all remaining pages in one call and returns SQLITE_DONE on success. The
  // backup must be finished before the close below, since sqlite3_close refuses a connection with
  // an unfinished backup.
  EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
  EXPECT_EQ(sqlite3_backup_finish(backup), SQLITE_OK);
  ASSERT_EQ(sqlite3_close(to), SQLITE_OK);

  const std::string want = ReadText(copied);
  const std::string got = ReadText(saved);
  // Equal sizes are asserted first so that the loop cannot index past the end of the shorter
  // string. The ASSERT inside the loop stops at the first differing byte instead of reporting each
  // one.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "byte " << i;
}

using DigitContactExport = ExportTest;

TEST_F(DigitContactExport, WritesTheContactsWhoseValidIsOneAndMovesTheBarPerCent) {
  Codeplug& cp = Live();
  cp.DigitContacts[2] = Contact(3001, 0);
  cp.DigitContacts[2].ID = 3;
  cp.DigitContacts[2].City.AssignEnded("Berlin");
  cp.DigitContacts[10] = Contact(3002, 1);
  cp.DigitContacts[11] = Contact(3003, 0);
  // A Valid of 2 must be left out: the export takes the value 1 and not just any nonzero value.
  // The contact in slot 400000 shows that a late slot is still reached after a long unused gap.
  cp.DigitContacts[11].Valid = 2;
  cp.DigitContacts[400000] = Contact(3004, 2);
  const auto file = dir_ / "digital.db3";
  RecordingView view;
  ASSERT_TRUE(ExportDigitContactDatabase(file, view));
  // Progress counts exported contacts, not slots scanned: three contacts give steps of a third
  // each, ending at 100, with one pump per step.
  EXPECT_EQ(view.bars, (std::vector<float>{100.0f / 3, 200.0f / 3, 100.0f}));
  EXPECT_EQ(view.pumps, 3);
  EXPECT_EQ(Shown(), std::vector<std::string>{kAppExportOk});

  Db db(file);
  // No filter on the type here, so the result also shows that the file has no indexes.
  EXPECT_EQ(db.Rows("select name from sqlite_master order by rowid"),
            (std::vector<std::vector<std::string>>{{"DigitContacts"}, {"android_metadata"}}));
  EXPECT_EQ(db.Rows("select Code, Call_Type, Valid from DigitContacts order by rowid"),
            (std::vector<std::vector<std::string>>{{"3001", "0", "1"}, {"3002", "1", "1"}, {"3004", "2", "1"}}));
  EXPECT_EQ(db.Rows("select ID, City, Remarks from DigitContacts where rowid = 1"),
            (std::vector<std::vector<std::string>>{{"3", "Berlin", ""}}));
  EXPECT_EQ(db.One("select locale from android_metadata"), "en_US");
}

TEST_F(DigitContactExport, TextsOfTheDataCodePageArriveAsUtf8RowByRow) {
  // Rows one after another whose texts change between double-byte, longer, shorter and plain
  // ASCII, in two columns: each row must carry its own texts.
  struct Page {
    int codePage;
    std::vector<std::pair<std::string, std::string>> rows;  // name, city (UTF-8)
  };
  for (const Page& page : {Page{936, {{"北京站", "上海"}, {"A", "广州市天河区"}, {"深圳", "Berlin"}, {"Plain", "东"}}},
                           Page{1251, {{"Москва", "Пермь"}, {"B", "Новосибирск"}, {"Тула", "Oslo"}}}}) {
    SCOPED_TRACE(page.codePage);
    // Has to come before the FromUtf8 calls, which convert the sample texts into the current data
    // code page. The export converts them back to UTF-8.
    SetDataCodePage(page.codePage);
    Codeplug& cp = Live();
    // Clears the previous pass: page 936 fills four slots and page 1251 three, so without this the
    // fourth contact of the first page would appear as an extra row in the second file.
    cp.DigitContacts.Fill(Contacts{});
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
      cp.DigitContacts[i] = Contact(5000 + static_cast<std::int32_t>(i), 0);
      cp.DigitContacts[i].Name.AssignEnded(FromUtf8(page.rows[i].first));
      cp.DigitContacts[i].City.AssignEnded(FromUtf8(page.rows[i].second));
    }
    const auto file = dir_ / ("texts" + std::to_string(page.codePage) + ".db3");
    RecordingView view;
    ASSERT_TRUE(ExportDigitContactDatabase(file, view));
    std::vector<std::vector<std::string>> want;
    for (const auto& [name, city] : page.rows) want.push_back({name, city});
    EXPECT_EQ(Db(file).Rows("select Name, City from DigitContacts order by rowid"), want);
  }
}

TEST_F(DigitContactExport, NoContactGivesTheTablesAloneAndLeavesTheBar) {
  const auto file = dir_ / "empty.db3";
  RecordingView view;
  ASSERT_TRUE(ExportDigitContactDatabase(file, view));
  // Without contacts there is no step to report, so the bar is not touched, yet the export still
  // counts as a success and shows its message.
  EXPECT_TRUE(view.bars.empty());
  EXPECT_EQ(Shown(), std::vector<std::string>{kAppExportOk});
  Db db(file);
  EXPECT_EQ(db.Count("DigitContacts"), 0);
  EXPECT_EQ(db.Count("android_metadata"), 1);
}

TEST_F(DigitContactExport, NoSecondExportStartsWhileOneRuns) {
  Live().DigitContacts[0] = Contact(1, 0);
  RecordingView view;
  // Starts as true so that the test also fails when the hook never runs.
  bool secondRan = true;
  const auto second = dir_ / "second.db3";
  view.onPump = [&] {
    // This runs in the middle of the first export. Both kinds of export must be refused, and ||
    // reaches the second call when the first returns false, as it should. The inner view has no
    // hook of its own, so nothing nests further.
    EXPECT_TRUE(AppExportRunning());
    RecordingView inner;
    secondRan = ExportDigitContactDatabase(second, inner) || ExportAppDatabase(second, {0, 1}, inner);
  };
  ASSERT_TRUE(ExportDigitContactDatabase(dir_ / "first.db3", view));
  EXPECT_FALSE(secondRan);
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_FALSE(AppExportRunning());
  // Exactly one message, from the first export: the refused attempts return false without showing
  // anything.
  EXPECT_EQ(Shown(), std::vector<std::string>{kAppExportOk});
}

}  // namespace
}  // namespace tz::test
