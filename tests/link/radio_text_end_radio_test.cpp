// A Russian user imports lists whose texts hold "я" (code page 1251, byte 0xFF), a German one
// "ÿ" (1252, 0xFF): the radio reads every text up to its first 0x00 or 0xFF, and a packed digital
// contact's texts are ended by 00 and read so. The import takes each such text as the radio holds
// it (the capital of the letter) and lists it with its file, line and column; written to the
// radio and read back, every text is the one the program showed, and every digital contact after
// one with such a text reads back exact.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "tests/common/statement_walk.h"
#include "tests/link/link_fixture.h"

namespace tz::test::radio_text_end_radio {
namespace {

class ProgramCodecForTexts : public TransferCodec {
 public:
  bool EncodeAll(const DataKindFlags& kinds) override { return tz::EncodeAll(kinds); }
  bool DecodeAll(const DataKindFlags& kinds) override { return tz::DecodeAll(kinds); }
  bool IndexBlocksInRange(const DataKindFlags& kinds) override { return kinds[0] < 1 || DigitContactHeadInRange(); }
};

// The files as a user has them (a byte-order mark, CR LF, the texts in UTF-8), and what the
// radio holds of their texts, per session: texts with the character, as typed and as the radio
// holds them, and texts of the session's code page without it.
struct Session {
  int codePage;
  std::string name, held;      // "Заря Р1" -> "ЗарЯ Р1"
  std::string twice, twiceHeld;  // "яя" -> "ЯЯ"
  std::string person, personHeld;  // "Илья" -> "ИльЯ"
  std::string other, city, state, country;  // none of them with the character
};
const Session kSessions[] = {
    {1251, "Заря Р1", "ЗарЯ Р1", "яя", "ЯЯ", "Илья", "ИльЯ", "Пётр", "Тверь", "Тверь обл", "РФ"},
    {1252, "Maÿer K", "MaŸer K", "ÿÿ", "ŸŸ", "Maÿer", "MaŸer", "Jürgen", "Köln", "NRW", "Deutschland"},
};

// The fields a contact's record and its packed form carry.
void ExpectSameContact(const Contacts& shown, const Contacts& read, bool digital, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(read.Valid, 1);
  EXPECT_EQ(read.Code, shown.Code);
  EXPECT_EQ(read.Call_Type, shown.Call_Type);
  EXPECT_EQ(read.Ring, shown.Ring);
  if (digital) EXPECT_EQ(read.MyFriend, shown.MyFriend);
  EXPECT_EQ(read.Name.Text(), shown.Name.Text());
  EXPECT_EQ(read.City.Text(), shown.City.Text());
  EXPECT_EQ(read.CallSign.Text(), shown.CallSign.Text());
  EXPECT_EQ(read.Prov.Text(), shown.Prov.Text());
  EXPECT_EQ(read.Country.Text(), shown.Country.Text());
  EXPECT_EQ(read.Remarks.Text(), shown.Remarks.Text());
}

constexpr const char* kBom = "\xEF\xBB\xBF";

class TextsEndedThroughTheRadio : public test::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Hooks().codec = &programCodec_;
    transferDir_ = DataDir();
  }
  void TearDown() override {
    SetDataDir(transferDir_);
    SetLanguage(1);
    SetDataCodePage(936);
    LinkTest::TearDown();
  }
  // The lists read in the real English words, as a user's files have their titles.
  void InRealWords(bool on) {
    SetDataDir(on ? std::filesystem::path(TZ_SOURCE_DATA_DIR) : transferDir_);
    SetLanguage(1);
  }

  ProgramCodecForTexts programCodec_;
  std::filesystem::path transferDir_;
};

TEST_F(TextsEndedThroughTheRadio, ImportedTextsAreListedTakenAndComeBackFromTheRadioAsShown) {
  for (const Session& s : kSessions) {
    SCOPED_TRACE("code page " + std::to_string(s.codePage));
    ASSERT_TRUE(SetDataCodePage(s.codePage));
    ASSERT_TRUE(InitAllData());
    test::MakeSweepBase(Live());

    const std::string channels = std::string(kBom) +
                                 "No.,Channel Name,Receive Frequency,Transmit Frequency,Channel Type\r\n"
                                 "1," + s.name + ",438.50000,430.90000,Analog\r\n"
                                 "2,Simplex,145.50000,145.50000,Analog\r\n"
                                 "3," + s.twice + ",439.10000,439.10000,Analog\r\n";
    const std::string zones = std::string(kBom) +
                              "No.,Zone Name,Zone Members,A Channel,B Channel\r\n"
                              "1,Zone " + s.twice + ",Simplex|" + s.name + ",Simplex," + s.name + "\r\n";
    const std::string contacts =
        std::string(kBom) +
        "No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call Alert\r\n"
        "1,2500101,R1ABC," + s.person + "," + s.city + "," + s.state + "," + s.country + ",,Private Call,None\r\n"
        "2,2620,," + s.name + ",,,,,Group Call,Ring\r\n";
    const std::string sms = std::string(kBom) + "No.,Message Text\r\n1," + s.other + ": " + s.name + "\r\n";
    const std::string dmrIds =
        std::string(kBom) +
        "No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call Alert\r\n"
        "1,1000001,DL1AA,Anna,Berlin,BE,Germany,,Private Call,None\r\n"
        "2,2500102,R2ILY," + s.person + ",Moscow,Moskva,Russia," + s.twice + ",Private Call,Ring\r\n"
        "3,3100100,W1BOB,Bob,Boston,MA,USA,club,Group Call,None\r\n"
        "4,2501234,UA3XYZ," + s.other + "," + s.city + "," + s.state + "," + s.country + ",QRP,Private Call,Ring\r\n";

    InRealWords(true);
    StartImport();
    ResetImportState();
    test::TestPrompt().Reset();
    const struct {
      int list;
      const char* file;
      const std::string& text;
    } files[] = {{kListChannels, "channels.csv", channels}, {kListZones, "zones.csv", zones},
                 {kListContacts, "contacts.csv", contacts}, {kListSms, "sms.csv", sms},
                 {kListDmrIds, "dmr_ids.csv", dmrIds}};
    for (const auto& f : files) ASSERT_TRUE(ImportFromText(f.list, f.text, f.file)) << f.file;
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(test::TestPrompt().shown.size(), 0u);
    // Listed where they entered: file, line, column and its title, the text before and after.
    const std::vector<std::string> expected = {
        "channels.csv, line 2, column 2 (Channel Name): " + s.name + " -> " + s.held,
        "channels.csv, line 4, column 2 (Channel Name): " + s.twice + " -> " + s.twiceHeld,
        "zones.csv, line 2, column 2 (Zone Name): Zone " + s.twice + " -> Zone " + s.twiceHeld,
        "contacts.csv, line 2, column 4 (Name): " + s.person + " -> " + s.personHeld,
        "contacts.csv, line 3, column 4 (Name): " + s.name + " -> " + s.held,
        "sms.csv, line 2, column 2 (Message Text): " + s.other + ": " + s.name + " -> " + s.other + ": " + s.held,
        "dmr_ids.csv, line 3, column 4 (Name): " + s.person + " -> " + s.personHeld,
        "dmr_ids.csv, line 3, column 8 (Remarks): " + s.twice + " -> " + s.twiceHeld,
    };
    EXPECT_EQ(TakenTextLines(), expected);
    InRealWords(false);

    // What the program shows after the import, written to the radio and read back.
    const auto shown = std::make_unique<Codeplug>(Live());
    EXPECT_EQ(ToUtf8(shown->Channels[0].Name.Text()), s.held);
    EXPECT_EQ(ToUtf8(shown->Channels[2].Name.Text()), s.twiceHeld);
    Transfer().DataKinds = {1, 1};
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});
    ASSERT_TRUE(InitAllData());
    test::TestPrompt().Reset();
    ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(CodecState().ReadTaken, std::vector<std::string>{});
    const Codeplug& read = Live();
    EXPECT_EQ(read.Channels[0].Name.Text(), shown->Channels[0].Name.Text());
    EXPECT_EQ(read.Channels[2].Name.Text(), shown->Channels[2].Name.Text());
    EXPECT_EQ(read.Zones[0].ZoneName.Text(), shown->Zones[0].ZoneName.Text());
    for (std::size_t i = 0; i < 2; ++i)
      ExpectSameContact(shown->Contacts[i], read.Contacts[i], false, "contact " + std::to_string(i));
    EXPECT_EQ(read.PreSMS[0].Context.Text(), shown->PreSMS[0].Context.Text());
    for (std::size_t i = 0; i < 4; ++i)
      ExpectSameContact(shown->DigitContacts[i], read.DigitContacts[i], true, "digital contact " + std::to_string(i));
    EXPECT_EQ(read.DigitContacts[4].Valid, 0);
  }
}

}  // namespace
}  // namespace tz::test::radio_text_end_radio
