// Read and Write of the Radio menu against the radio emulator, with the real codecs, the
// modal progress window and the questions of the commands.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "editors/contacts/key_editors.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "shell/grid_model.h"
#include "shell/grid_view.h"
#include "tests/emulator/radio_emulator.h"
#include "tests/files/codeplug_compare.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

class RadioCommandsTest : public SessionTest {
 protected:
  RadioCommandsTest() = default;
  // The real language files (an empty `language`), for files written in the words users see.
  explicit RadioCommandsTest(const std::string& language) : SessionTest(language) {}
  void SetUp() override {
    SessionTest::SetUp();
    Start();
    SetSerialLinePeer(&radio);
    Port().ComPort = radio.Start();
    TestPrompt().Reset();
  }
  void TearDown() override {
    SetSerialLinePeer(nullptr);
    radio.Stop();
    SessionTest::TearDown();
  }

  // Records of most lists beyond the defaults, as a user would have entered them.
  static void Seed() {
    Codeplug& cp = Live();
    NewChannelFromTemplate(5, 145.5, 0, 0);
    cp.Channels[4].Name.AssignEnded("Seeded");
    NewChannelFromTemplate(6, 438.1, 2, 7.6);
    cp.Channels[5].Name.AssignEnded("Repeater");
    SelfCodeData& id = cp.SelfCode[0];
    id.Valid = 1;
    id.Code = 1234567;
    id.CC = 3;
    id.Name.AssignEnded("Mine");
    Contacts& c = cp.Contacts[1];
    c = cp.Contacts[0];
    c.ID = 2;
    c.Code = 2620;
    c.Call_Type = 1;
    c.Name.AssignEnded("Talk group");
    zones& z = cp.Zones[0];
    z.Valid = 1;
    z.ZoneName.AssignEnded("Home zone");
    z.CH_Count = 2;
    z.CH_Index[0] = 4;
    z.CH_Index[1] = 5;
    z.CurWorkCH = 4;
    z.CurWorkCH_Sub = 5;
  }

  // The seeded records, as the lists show them.
  static void ExpectSeededRecords() {
    const Codeplug& cp = Live();
    EXPECT_EQ(cp.Channels[4].Name.Text(), "Seeded"_cp);
    EXPECT_EQ(cp.Channels[5].Name.Text(), "Repeater"_cp);
    EXPECT_EQ(cp.Channels[5].Dup, 2);
    EXPECT_EQ(cp.SelfCode[0].Code, 1234567);
    EXPECT_EQ(cp.Contacts[1].Name.Text(), "Talk group"_cp);
    EXPECT_EQ(cp.Zones[0].ZoneName.Text(), "Home zone"_cp);
    EXPECT_EQ(cp.Zones[0].CH_Count, 2);
  }

  // What the real codecs make of the working tables on their way through a radio: encoded
  // into a cleared image, then decoded into fresh default tables.
  static std::unique_ptr<Codeplug> ThroughTheCodecs() {
    ClearCommData();
    EXPECT_TRUE(EncodeAll({0, 1}));
    EXPECT_TRUE(InitAllData());
    EXPECT_TRUE(DecodeAll({0, 1}));
    return std::make_unique<Codeplug>(Live());
  }

  // The image the real encoders make of the working data, put into the radio's memory.
  void SeedRadio(const CodecDataKinds& kinds = {0, 1}) {
    ClearCommData();
    auto& map = TransferMap();
    std::fill(map.begin(), map.end(), std::uint8_t{0});
    ASSERT_TRUE(EncodeAll(kinds));
    for (std::size_t b = 0; b < map.size(); ++b)
      if (map[b]) radio.Poke(static_cast<std::uint32_t>(b * 16), std::span(CommData().Span(b * 16, 16), 16));
  }

  // Decodes the radio's memory into fresh working tables.
  void DecodeRadioMemory() {
    ClearCommData();
    for (std::uint32_t block : radio.UsedBlocks()) {
      const std::vector<std::uint8_t> bytes = radio.Bytes(block, 16);
      std::copy(bytes.begin(), bytes.end(), CommData().Span(block, 16));
    }
    ASSERT_TRUE(InitAllData());
    ASSERT_TRUE(DecodeAll({0, 1}));
  }

  // Waits until the radio has taken the last frame a transfer sent (at most a generous
  // minute: the radio thread may be slow to run on a loaded machine).
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      auto j = radio.Journal();
      if (!j.empty() && j.back().kind == FrameKind::End) return;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the radio never took the end frame";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  int Frames(FrameKind kind) const {
    int n = 0;
    for (const SeenFrame& f : radio.Journal()) n += f.kind == kind;
    return n;
  }

  RadioEmulator radio;
};

TEST_F(RadioCommandsTest, AReadBringsTheSeededTablesAndCountsAsUnchanged) {
  Seed();
  SeedRadio();
  const auto want = ThroughTheCodecs();
  ASSERT_TRUE(InitAllData());
  ChangeData("Before the read");
  CurrentFile().CurFileName = (config_ / "old.rdt").string();
  CurrentFile().IsUntitled = false;

  // Changed data: the save question, whose No goes on; then the confirmation.
  TestPrompt().Script({Answer::No, Answer::Ok});
  Commands().Run("mnuProRead");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Save changes?", "K99105", "K2004"}));
  ExpectSeededRecords();
  ExpectSameCodeplug(Live(), *want);
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_NE(Window().windowTitle().toStdString().find("new.rdt"), std::string::npos);
  // The grid shows what was read.
  const GridModel& cells = Window().Grid(0).Cells();
  bool shown = false;
  for (int column = 0; column < 20; ++column) shown = shown || cells.Text(5, column) == "Seeded";
  EXPECT_TRUE(shown);
}

// A number of the radio outside what its table and area hold fails the read with the
// decoder's message: the data stay as they were and nothing it names beyond the table is
// requested. The digital-contact count block is known after the first pass, so such a read
// requests nothing after it.
TEST_F(RadioCommandsTest, ARadioValueBeyondItsTableFailsTheReadAndRequestsNothingBeyond) {
  struct Case {
    const char* name;
    std::uint32_t address;
    std::uint32_t value;
    std::size_t bytes;
    std::string message;   // the start of the decoder's message
    bool firstPassOnly;    // the read ends after the first pass
    bool digital = false;  // the radio holds 20 digital contacts
    std::uint32_t endPast = 0;  // the end address moved on by so many bytes after the poke
  };
  const Case cases[] = {
      {"digital-contact count", 0x04840000, 600000, 4, "GetContactFromCommData_Error:0---", true},
      {"digital-contact end", 0x04840004, 0x7FFFFFFF, 4, "GetContactFromCommData_Error:0---", true},
      // More digital contacts counted than the radio holds before the end address it names,
      // or a count with no end address or no record before it: no contact with ID 0 is
      // added, the read fails.
      {"30 counted, 20 held", 0x04840000, 30, 4, "GetContactFromCommData_Error:20---", false, true},
      {"500000 counted, 20 held", 0x04840000, 500000, 4, "GetContactFromCommData_Error:20---", false, true},
      {"20 counted, no end address", 0x04840004, 0x80000000, 4, "GetContactFromCommData_Error:0---", true, true},
      {"30 counted, no record", 0x04840000, 30, 4, "GetContactFromCommData_Error:0---", true},
      // The end address inside the zero bytes the write left after the last record: they
      // would read as two contacts of ID 0 without a name.
      {"22 counted, 20 held, the end address in the zeros after them", 0x04840000, 22, 4,
       "GetContactFromCommData_Error:20---", false, true, 24},
      {"address-book entry", 0x02900000, 200, 1, "GetCBFromCommData_Error:0---", false},
  };
  // The blocks of the first pass: the password block, the contact bitmap and the count block.
  const auto firstPass = [](std::uint32_t a) {
    return a == 0x02FA0020 || (a >= 0x02640000 && a < 0x02640000 + 1250) || a == 0x04840000;
  };
  // Both data kinds, so that the digital-contact count block is read.
  Settings().EditionFlag = false;
  ScopedModalDriver driver([](QDialog& d) {
    if (d.objectName() != "Frm_Comm_Obj") return;
    for (QCheckBox* box : d.findChildren<QCheckBox*>()) box->setChecked(true);
    d.findChild<QPushButton*>("CommandOK")->click();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(InitAllData());
    Seed();
    for (int i = 0; c.digital && i < 20; ++i) {
      Contacts& d = Live().DigitContacts[i];
      d.Valid = 1;
      d.Code = 3100 + i;
      d.Name.AssignEnded(CpBytes("Digital " + std::to_string(i)));
    }
    radio.ClearMemory();
    SeedRadio({1, 1});
    if (c.bytes == 1) radio.PokeByte(0x02900100, 0x00);  // the position is used
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < c.bytes; ++k) bytes.push_back(static_cast<std::uint8_t>(c.value >> (8 * k)));
    radio.Poke(c.address, bytes);
    if (c.endPast > 0) {
      const std::vector<std::uint8_t> e = radio.Bytes(0x04840004, 4);
      const std::uint32_t end = (e[0] | e[1] << 8 | e[2] << 16 | static_cast<std::uint32_t>(e[3]) << 24) + c.endPast;
      ASSERT_EQ(radio.Bytes(end - c.endPast, c.endPast), std::vector<std::uint8_t>(c.endPast, 0));
      radio.Poke(0x04840004, std::vector<std::uint8_t>{static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                                                       static_cast<std::uint8_t>(end >> 16),
                                                       static_cast<std::uint8_t>(end >> 24)});
    }
    ASSERT_TRUE(InitAllData());
    ChangeData("Before the read");
    const auto before = std::make_unique<Codeplug>(Live());
    radio.ClearJournal();
    TestPrompt().Reset();
    TestPrompt().Script({Answer::No, Answer::Ok});
    Commands().Run("mnuProRead");
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].rfind(c.message, 0), 0u) << shown[2];
    EXPECT_EQ(shown[3], "K2006");
    ExpectSameCodeplug(Live(), *before);
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
    Settle();
    int reads = 0;
    for (const SeenFrame& f : radio.Journal()) {
      if (f.kind != FrameKind::Read) continue;
      ++reads;
      if (c.firstPassOnly)
        EXPECT_TRUE(firstPass(f.address)) << std::hex << f.address;
      else
        EXPECT_FALSE(f.address >= 0x029412C0 && f.address < 0x029412E0) << std::hex << f.address;  // entry 200
    }
    EXPECT_GT(reads, 0);
  }
}

TEST_F(RadioCommandsTest, CancellingTheReadConfirmationReadsNothing) {
  Commands().Run("mnuProRead");
  EXPECT_EQ(Shown(), std::vector<std::string>{"K99105"});
  EXPECT_TRUE(radio.Journal().empty());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

// The data-kind dialog closed without OK ends Read and Write before anything is sent.
TEST_F(RadioCommandsTest, EscapeInTheDataKindDialogSendsNothing) {
  Settings().EditionFlag = false;
  int dialogs = 0;
  ScopedModalDriver driver([&](QDialog& d) {
    dialogs += d.objectName() == "Frm_Comm_Obj";
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &key);
  });
  for (const char* command : {"mnuProRead", "MnuProWrite"}) {
    SCOPED_TRACE(command);
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok});
    Commands().Run(command);
    EXPECT_EQ(Shown().size(), 1u);  // the confirmation only
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
  }
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(radio.Journal().empty());
}

TEST_F(RadioCommandsTest, AWriteLeavesTheWorkingTablesInTheRadio) {
  Seed();
  ChangeData();
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K2005"}));
  EXPECT_GT(Frames(FrameKind::Write), 0);
  // A write changes neither the file name nor the changed-data state.
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(IsDataChanged());
  const auto want = ThroughTheCodecs();
  Settle();
  DecodeRadioMemory();
  ExpectSeededRecords();
  ExpectSameCodeplug(Live(), *want);
}

TEST_F(RadioCommandsTest, AWriteIsRefusedByARadioOfAnotherBandAndForEmptyLists) {
  Seed();
  RadioConfig other;
  other.band = 3;
  radio.Configure(other);
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K99111", "K99500"}));
  // A refused write ends without an end frame; every frame it sent awaited its answer, so the
  // radio has taken them all when the command returns.
  EXPECT_EQ(Frames(FrameKind::Write), 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);

  // Without a radio ID the port is never opened.
  radio.ClearJournal();
  TestPrompt().Reset();
  Live().SelfCode[0].Valid = 0;
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K12001 K99125"}));
  EXPECT_TRUE(radio.Journal().empty());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(RadioCommandsTest, TheEmbeddedInformationReadAsksNothingAndLeavesTheDataAlone) {
  ChangeData();
  int windows = 0;
  {
    ScopedModalDriver driver([&](QDialog& d) {
      windows += d.objectName() == "FrmEMG";
      d.close();
    });
    Window().NodeClick("N27");
  }
  EXPECT_EQ(windows, 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Transfer().LastTransferOk);
  EXPECT_TRUE(IsDataChanged());
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_FALSE(Commands().Busy());
}

// A key typed shorter than 64 digits in the key editor is stored right-aligned; written,
// read back, saved and opened again it still shows the digits typed, and the radio gets
// the same 32 key bytes the next time. So does a key of a key list file that begins with
// zeros (it once came back with its zeros at the end).
TEST_F(RadioCommandsTest, AesKeysComeBackFromTheRadioAndTheFileAsEntered) {
  Start();
  Seed();  // a radio ID, without which nothing is written
  constexpr std::uint32_t kKeyBytes = 0x024C4000 + 1;
  constexpr std::uint32_t kFileKeyBytes = 0x024C4000 + 64 + 1;
  const std::string fileKey = std::string(24, '0') + "1234567890ABCDEF";
  WriteText(Config("keys.csv"), "id,num,aeskey\r\n0,0,\r\n2,40," + fileKey + "\r\n");
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromFile(kListAesKeys, Config("keys.csv").string()));
  ASSERT_TRUE(ApplyImport());
  auto showKey = [](int row) {
    Edit().CurRow[ListNumber(ListKind::AesKeys)] = row;
    AesKeyEditor editor;
    editor.Form_Load();
    return editor.KeyBox()->text().toStdString();
  };
  ASSERT_EQ(showKey(2), fileKey);
  Edit().CurRow[ListNumber(ListKind::AesKeys)] = 1;
  {
    AesKeyEditor editor;
    editor.Form_Load();
    editor.show();
    editor.KeyBox()->setFocus();
    editor.KeyBox()->clear();
    editor.KeyBox()->insert("abc");  // as typed: the box admits hexadecimal digits in capitals
    editor.KeyIdList()->setCurrentIndex(1);
    ASSERT_TRUE(editor.Store(Direction::Ok));
  }
  ASSERT_EQ(Live().EMGCode32[0].aes_key_num, 3);
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K99106", "K2005"}));
  std::vector<std::uint8_t> want(32, 0);
  want[30] = 0x0A;
  want[31] = 0xBC;
  EXPECT_EQ(radio.Bytes(kKeyBytes, 32), want);
  const std::vector<std::uint8_t> fileKeyBytes = radio.Bytes(kFileKeyBytes, 32);

  TestPrompt().Reset();
  TestPrompt().Script({Answer::No, Answer::Ok});
  Commands().Run("mnuProRead");
  Settle();
  EXPECT_EQ(showKey(1), "ABC");
  EXPECT_EQ(showKey(2), fileKey);
  const auto file = Config("keys.rdt");
  SaveCodeplug(file);
  ASSERT_TRUE(InitAllData());
  chooser.answers = {file.string()};
  TestPrompt().Script({Answer::No});
  Commands().Run("mnuFileOpen");
  ASSERT_EQ(CurrentFile().CurFileName, file.string());
  EXPECT_EQ(showKey(1), "ABC");
  EXPECT_EQ(showKey(2), fileKey);
  EXPECT_EQ(Live().EMGCode32[0].aes_key_num, 3);
  EXPECT_EQ(Live().EMGCode32[1].aes_key_num, 40);

  radio.ClearJournal();
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  Settle();
  EXPECT_EQ(radio.Bytes(kKeyBytes, 32), want);
  EXPECT_EQ(radio.Bytes(kFileKeyBytes, 32), fileKeyBytes);
}

class RadioInRealWordsTest : public RadioCommandsTest {
 protected:
  RadioInRealWordsTest() : RadioCommandsTest("") {}
};

// A channel file whose channels are all analog, imported into a new codeplug: the digital
// alarm channel has no channel of its kind left and names none (0, never a VFO channel), says
// so, and the codeplug saves and goes to the radio as it stands.
TEST_F(RadioInRealWordsTest, AnAnalogChannelFileImportedIntoANewCodeplugWritesToTheRadio) {
  // A radio ID and a zone, without which nothing is written; the zone's channels are named as
  // the file names them, so that it keeps them.
  Live().SelfCode[0].Valid = 1;
  Live().SelfCode[0].Code = 1234567;
  Live().Channels[0].Name.AssignEnded("Local Rpt");
  Live().Channels[1].Name.AssignEnded("Simplex");
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.ZoneName.AssignEnded("Home zone");
  z.CH_Count = 2;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 1;
  WriteText(Config("analog.csv"),
            "\xEF\xBB\xBFNo.,Channel Name,Receive Frequency,Transmit Frequency,Channel Type\r\n"
            "1,Local Rpt,438.50000,430.90000,Analog\r\n"
            "2,Simplex,145.50000,145.50000,Analog\r\n");
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromFile(kListChannels, Config("analog.csv").string()));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{"Alarm Settings, field DigiChan: 1 -> 0"});
  EXPECT_EQ(Live().RadioData.alert_Information.AnaChan, 0);
  EXPECT_EQ(Live().RadioData.alert_Information.DigiChan, 0);
  SaveCodeplug(Config("analog.rdt"));
  TestPrompt().Script({Answer::Ok});
  Commands().Run("MnuProWrite");
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99106), GetLangText(2005)}));
  DecodeRadioMemory();
  EXPECT_EQ(Live().Channels[1].Name.Text(), "Simplex"_cp);
  EXPECT_EQ(Live().RadioData.alert_Information.DigiChan, 0);
}

// A save after a read asks only of what the radio holds and this model's file cannot keep:
// after a read of a radio with nothing such, nothing (the settings the radio does not carry
// stand as the file gives them back); after a read of a radio whose 2-tone decode type is 1,
// that value, which the file gives back as 0. Every question of each step is checked.
TEST_F(RadioInRealWordsTest, ASaveAfterAReadAsksOnlyOfWhatTheRadioHoldsAndTheFileCannotKeep) {
  Seed();
  Live().SelfCode[0].CC = 0;  // a colour code, which the radio holds, would be asked of too
  SeedRadio();
  const std::string read = GetLangText(99105), readDone = GetLangText(2004), saved = "Save File OK";
  const auto readAndSave = [&](const std::filesystem::path& file, std::initializer_list<Answer> afterRead) {
    ASSERT_TRUE(InitAllData());
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok});
    Commands().Run("mnuProRead");
    Settle();
    ASSERT_EQ(Shown(), (std::vector<std::string>{read, readDone}));
    ASSERT_FALSE(IsDataChanged());
    TestPrompt().Reset();
    TestPrompt().Script(afterRead);
    chooser.answers = {file.string()};
    Commands().Run("mnuFileSave");  // untitled after the read: Save As
  };

  readAndSave(Config("quiet.rdt"), {});
  EXPECT_EQ(Shown(), std::vector<std::string>{saved});
  EXPECT_EQ(Live().RadioData.Tone2Data.Decode_FirstTone, 321.7);

  // The decode type, the last of the 2-tone settings bytes.
  radio.PokeByte(0x024C129F, 1);
  readAndSave(Config("asked.rdt"), {Answer::Yes});
  ASSERT_EQ(TestPrompt().shown.size(), 2u) << testing::PrintToString(Shown());
  const ScriptedPrompt::Shown& question = TestPrompt().shown[0];
  EXPECT_TRUE(question.list);
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_EQ(question.text.rfind(GetLangText(99610), 0), 0u) << question.text;
  EXPECT_EQ(question.lines, std::vector<std::string>{GetLangText(12023) + ", field DecodeType: 1 -> 0"});
  EXPECT_EQ(TestPrompt().shown[1].text, saved);
  ASSERT_TRUE(Load_FileData(Config("asked.rdt").string(), LoadMode::ImageOnly, LoadNotice::Silent));
  EXPECT_EQ(File().RadioData.Tone2Data.DecodeType, 0);
}

}  // namespace
}  // namespace tz::test
