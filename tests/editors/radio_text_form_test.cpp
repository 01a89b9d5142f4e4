// What a box shows is what is kept. The radio reads a text up to its first byte 00 or FF, so a
// character of such a byte ("я" of code page 1251, "ÿ" of 1252) cannot stand inside a text it
// holds; and the data keep texts in the data code page, which lacks most characters of the
// others ("ÿ" in 936 and 1251, "я" in 1252). Typed, pasted, dropped or committed by an input
// method into a box whose text goes to the data, a character of the end byte shows at once as
// the radio keeps it, the capital of its letter, with the cursor where the user put it; a
// character the page lacks is refused, as the list import refuses a text that holds one, and a
// message names the window, the box and the character. OK stores what the box showed, the grid
// shows it, and a save and a reopen give it back. A box whose field keeps one byte per
// character takes a double-byte character as "?"; a Chinese session's names are left as they
// are.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/codeplug.h"
#include "core/extended_flags.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/list_desc.h"
#include "editors/aprs/aprs_editor.h"
#include "editors/channels/channel_editor.h"
#include "editors/channels/roam_channel_editor.h"
#include "editors/channels/scan_list_editor.h"
#include "editors/channels/zone_editor.h"
#include "shell/ui/text_rules.h"
#include "editors/contacts/contact_editor.h"
#include "editors/contacts/group_list_editor.h"
#include "editors/contacts/one_touch_editor.h"
#include "editors/contacts/radio_id_editor.h"
#include "editors/contacts/sms_editor.h"
#include "editors/settings/frm_opt.h"
#include "files/container.h"
#include "platform/codepage.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/editors/text_ways.h"

namespace tz::test {
// Named: the test files of a unity batch share one translation unit.
namespace radio_text_form {

using text_ways::Box;
using text_ways::kWays;
using text_ways::Press;
using text_ways::Way;
using text_ways::WayName;

// Puts `text` into the emptied box the way given; the box keeps the focus. A typed text is
// checked key by key: what each key leaves shows at once, the start of what the whole text
// shows.
void Put(const Box& box, const QString& text, Way way, const QString& shown) {
  box.Widget()->setFocus();
  box.Clear();
  text_ways::PutIn(box, text, way, [&](qsizetype i) {
    EXPECT_TRUE(shown.startsWith(box.Text())) << "after key " << i + 1 << ": " << box.Text().toStdString();
  });
}

// An editor opened on record 1 of its list, and the box that the row drives.
struct Opened {
  std::unique_ptr<RecordEditor> editor;
  Box box;
};

// A box whose text goes to the data and the radio: what is put in, what it shows (by the rule:
// the capital of a letter whose byte ends the radio's texts, no character the code page lacks),
// the bytes of the data code page OK stores (from the code page's table), and the characters
// the message says the box did not take.
struct BoxCase {
  const char* what;
  int codePage;
  const char* put;
  const char* shown;
  std::string_view stored;
  std::function<Opened()> open;
  std::function<CpText()> field;
  const char* refused = "";
  // The cell of the main window's grid that shows the field, where the case looks at it.
  std::function<std::string()> grid = {};
};

std::string ChannelNameCell() { return Describe(ListKind::Channels).GridCell(Live(), 0, 8); }

template <class E, class... A>
std::unique_ptr<RecordEditor> OpenOn(std::int16_t listKind, int row, A... args) {
  Edit().ListKind = listKind;
  Edit().CurRow[static_cast<std::size_t>(listKind)] = row;
  auto e = std::make_unique<E>(args...);
  e->Form_Load();
  e->show();
  QApplication::processEvents();
  return e;
}

template <class E>
E& As(const Opened& o) {
  return static_cast<E&>(*o.editor);
}

Opened Channel() {
  Opened o{OpenOn<ChannelEditor>(list_kind::kChannels, 1), {}};
  o.box.line = As<ChannelEditor>(o).NameBox();
  return o;
}
Opened Zone() {
  Opened o{OpenOn<ZoneEditor>(list_kind::kZones, 1), {}};
  o.box.line = As<ZoneEditor>(o).NameBox();
  return o;
}
Opened Scan() {
  Opened o{OpenOn<ScanListEditor>(list_kind::kScanLists, 1), {}};
  o.box.line = As<ScanListEditor>(o).NameBox();
  return o;
}
Opened Contact() {
  Opened o{OpenOn<ContactEditor>(list_kind::kContacts, 1, ListKind::Contacts), {}};
  o.box.line = As<ContactEditor>(o).NameBox();
  return o;
}
Opened Group() {
  Opened o{OpenOn<GroupListEditor>(list_kind::kGroupLists, 1), {}};
  o.box.line = As<GroupListEditor>(o).NameBox();
  return o;
}
Opened RadioId() {
  Opened o{OpenOn<RadioIdEditor>(list_kind::kRadioIds, 1), {}};
  o.box.line = As<RadioIdEditor>(o).NameBox();
  return o;
}
Opened Sms() {
  Opened o{OpenOn<SmsEditor>(list_kind::kPrefabSms, 1), {}};
  o.box.lines = As<SmsEditor>(o).TextBox();
  return o;
}
Opened StatusText() {
  auto e = std::make_unique<OneTouchEditor>();
  e->Form_Load();
  e->show();
  QApplication::processEvents();
  e->Tabs()->setCurrentIndex(kStatusGrid);
  e->MSHFlexGrid1_DblClick(kStatusGrid, 1, 1);
  Opened o{std::move(e), {}};
  o.box.line = As<OneTouchEditor>(o).StatusBox();
  return o;
}
Opened Aprs() {
  auto e = std::make_unique<AprsEditor>();
  e->Form_Load();
  e->show();
  QApplication::processEvents();
  Opened o{std::move(e), {}};
  o.box.line = As<AprsEditor>(o).TextBox1[6];
  return o;
}
Opened AprsPath() {
  Opened o = Aprs();
  o.box.line = As<AprsEditor>(o).TextBox1[3];
  return o;
}
// The receive call-sign grid's cell editor of row 1.
Opened AprsCallSign() {
  Opened o = Aprs();
  As<AprsEditor>(o).ClickCell(1, 2);
  o.box.line = As<AprsEditor>(o).Text3;
  return o;
}

// The texts each code page's table gives: "я" is FF in 1251 and "Я" DF; "ÿ" is FF in 1252 and
// "Ÿ" 9F; "北" is B1 B1, "京" BE A9 and "я" A7 F1 in 936; 936 and 1251 hold no "ÿ", 1252 no "я",
// 1251 and 1252 no "北".
const BoxCase kCases[] = {
    // The name of the issue in each session: English (936), Russian (1251), German (1252).
    {"channel name", 936, "Jÿrgen я", "Jrgen я", "Jrgen \xA7\xF1", Channel, [] { return Live().Channels[0].Name.Text(); },
     "ÿ", ChannelNameCell},
    {"channel name", 1251, "Jÿrgen я", "Jrgen Я", "Jrgen \xDF", Channel, [] { return Live().Channels[0].Name.Text(); },
     "ÿ", ChannelNameCell},
    {"channel name", 1252, "Jÿrgen я.", "JŸrgen .", "J\x9Frgen .", Channel,
     [] { return Live().Channels[0].Name.Text(); }, "я", ChannelNameCell},
    {"contact name", 936, "Jÿrgen я", "Jrgen я", "Jrgen \xA7\xF1", Contact, [] { return Live().Contacts[0].Name.Text(); },
     "ÿ"},
    {"zone name", 1252, "北 Zone", " Zone", " Zone", Zone, [] { return Live().Zones[0].ZoneName.Text(); }, "北"},
    {"SMS text", 1251, "Где 北я?", "Где Я?", "\xC3\xE4\xE5\x20\xDF\x3F", Sms, [] { return Live().PreSMS[0].Context.Text(); },
     "北"},
    {"SMS text", 936, "Jÿrgen я", "Jrgen я", "Jrgen \xA7\xF1", Sms, [] { return Live().PreSMS[0].Context.Text(); }, "ÿ"},
    {"status text", 1252, "Maÿer я!", "MaŸer !", "Ma\x9F" "er !", StatusText,
     [] { return Live().RadioData.OneKeyData.StatusInformation[0].Content.Text(); }, "я"},
    // One byte per character: "я" is a double-byte character of 936, "?".
    {"APRS beacon text", 936, "Jÿrgen я", "Jrgen ?", "Jrgen ?", Aprs, [] { return Live().Aprs.AprsTxText.Text(); }, "ÿ"},
    {"APRS receive call sign", 1251, "Jÿrgen", "Jrgen", "Jrgen", AprsCallSign,
     [] { return Live().Aprs.AprsCallFilter[0].CallSign.Text(); }, "ÿ"},
    {"channel name", 1251, "Заря Р1", "ЗарЯ Р1", "\xC7\xE0\xF0\xDF\x20\xD0\x31", Channel,
     [] { return Live().Channels[0].Name.Text(); }},
    {"zone name", 1251, "Моя зона", "МоЯ зона", "\xCC\xEE\xDF\x20\xE7\xEE\xED\xE0", Zone,
     [] { return Live().Zones[0].ZoneName.Text(); }},
    {"scan list name", 1251, "Своя", "СвоЯ", "\xD1\xE2\xEE\xDF", Scan, [] { return Live().ScanLists[0].Name.Text(); }},
    {"contact name", 1251, "Ваня", "ВанЯ", "\xC2\xE0\xED\xDF", Contact, [] { return Live().Contacts[0].Name.Text(); }},
    {"group list name", 1251, "Семья", "СемьЯ", "\xD1\xE5\xEC\xFC\xDF", Group,
     [] { return Live().GCallList[0].G_Name.Text(); }},
    {"radio ID name", 1251, "Илья", "ИльЯ", "\xC8\xEB\xFC\xDF", RadioId, [] { return Live().SelfCode[0].Name.Text(); }},
    {"SMS text", 1251, "Где я?", "Где Я?", "\xC3\xE4\xE5\x20\xDF\x3F", Sms, [] { return Live().PreSMS[0].Context.Text(); }},
    {"status text", 1251, "Моя смена", "МоЯ смена", "\xCC\xEE\xDF\x20\xF1\xEC\xE5\xED\xE0", StatusText,
     [] { return Live().RadioData.OneKeyData.StatusInformation[0].Content.Text(); }},
    {"APRS beacon text", 1251, "Моя станция", "МоЯ станциЯ", "\xCC\xEE\xDF\x20\xF1\xF2\xE0\xED\xF6\xE8\xDF", Aprs,
     [] { return Live().Aprs.AprsTxText.Text(); }},
    {"APRS receive call sign", 1251, "Ваня", "ВанЯ", "\xC2\xE0\xED\xDF", AprsCallSign,
     [] { return Live().Aprs.AprsCallFilter[0].CallSign.Text(); }},
    {"channel name", 1252, "Maÿer K", "MaŸer K", "\x4D\x61\x9F\x65\x72\x20\x4B", Channel,
     [] { return Live().Channels[0].Name.Text(); }},
    {"contact name", 1252, "Maÿer K", "MaŸer K", "\x4D\x61\x9F\x65\x72\x20\x4B", Contact,
     [] { return Live().Contacts[0].Name.Text(); }},
    {"SMS text", 1252, "Grüß Maÿer", "Grüß MaŸer", "\x47\x72\xFC\xDF\x20\x4D\x61\x9F\x65\x72", Sms,
     [] { return Live().PreSMS[0].Context.Text(); }},
    {"APRS beacon text", 1252, "Maÿer K", "MaŸer K", "\x4D\x61\x9F\x65\x72\x20\x4B", Aprs,
     [] { return Live().Aprs.AprsTxText.Text(); }},
    {"APRS path", 1252, "wide1-1,ÿ", "WIDE1-1,Ÿ", "WIDE1-1,\x9F", AprsPath, [] { return Live().Aprs.GateAdd.Text(); }},
    // GBK holds no such character: a Chinese name stands as typed.
    {"channel name", 936, "北京 1", "北京 1", "\xB1\xB1\xBE\xA9\x20\x31", Channel,
     [] { return Live().Channels[0].Name.Text(); }},
    {"SMS text", 936, "北京 1", "北京 1", "\xB1\xB1\xBE\xA9\x20\x31", Sms, [] { return Live().PreSMS[0].Context.Text(); }},
    // The APRS texts keep one byte per character: a double-byte character is "?".
    {"APRS beacon text", 936, "北京 1", "?? 1", "\x3F\x3F\x20\x31", Aprs, [] { return Live().Aprs.AprsTxText.Text(); }},
    {"APRS path", 936, "wide1-1,北", "WIDE1-1,?", "WIDE1-1,?", AprsPath, [] { return Live().Aprs.GateAdd.Text(); }},
};

class RadioTextFormTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    savedPage_ = DataCodePage();
    ClearChannelSide();
    Codeplug& c = Live();
    UseChannel(1);
    zones& z = c.Zones[0];
    z.Valid = 1;
    z.ZoneName.AssignEnded("Zone"_cp);
    z.CH_Count = 1;
    z.CH_Index[0] = 0;
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 0;
    ScanList& s = c.ScanLists[0];
    s.Valid = 1;
    s.Name.AssignEnded("Scan"_cp);
    s.CH_Count = 1;
    s.CH_Index[0] = 0;
    c.Contacts.Fill(Contacts{});
    c.Contacts[0].Valid = 1;
    c.Contacts[0].Call_Type = 1;
    c.Contacts[0].Code = 100;
    c.Contacts[0].Name.AssignEnded("Team"_cp);
    c.GCallList.Fill(GroupCallS_64{});
    c.GCallList[0].Valid = 1;
    c.GCallList[0].G_Name.AssignEnded("Groups"_cp);
    c.GCallList[0].G_Count = 1;
    c.GCallList[0].G_Call[0] = 0;
    c.SelfCode[0].Valid = 1;
    c.SelfCode[0].Code = 12345;
    c.SelfCode[0].Name.AssignEnded("Me"_cp);
    ExtendedFlags()[9] = 1;  // the APRS receive call-sign grid
  }
  void TearDown() override {
    SetDataCodePage(savedPage_);
    EditorTest::TearDown();
  }

  // Saves the data as a codeplug file, puts other data in their place and opens the file.
  void SaveAndReopen(const std::string& name) {
    const std::string path = (dir_.path() / (name + ".rdt")).string();
    CurrentFile().CurFileName = path;
    ASSERT_TRUE(SaveCurrentFile()) << LinesOf(Shown());
    ASSERT_TRUE(InitAllData());
    TestPrompt().Reset();
    CurrentFile().CurFileName = path;
    ASSERT_TRUE(Open_FileData(LoadNotice::Silent)) << LinesOf(Shown());
    TestPrompt().Reset();  // what the open put right of the set-up's data, if anything
  }
  static std::string LinesOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  TempDir dir_;
  int savedPage_ = 0;
};

TEST_F(RadioTextFormTest, EveryWayInShowsTheRadiosFormAtOnceAndOkSaveAndReopenKeepIt) {
  for (const BoxCase& c : kCases) {
    SCOPED_TRACE(std::string(c.what) + ", code page " + std::to_string(c.codePage));
    ASSERT_TRUE(SetDataCodePage(c.codePage));
    const QString put = QString::fromUtf8(c.put);
    const QString shown = QString::fromUtf8(c.shown);
    const CpText stored = CpText::OfBytes(c.stored);
    for (const Way way : kWays) {
      SCOPED_TRACE(WayName(way));
      Opened o = c.open();
      ASSERT_NE(o.box.Widget(), nullptr);
      ASSERT_TRUE(o.box.Widget()->isVisible());
      Put(o.box, put, way, shown);
      // Shown at once, while the box still has the focus: no leave rule has run.
      EXPECT_EQ(o.box.Text(), shown);
      EXPECT_EQ(o.box.Cursor(), shown.size());
      // A refusal is told once the event is over, in one message however many keys it took.
      QApplication::processEvents();
      if (*c.refused) {
        ASSERT_EQ(Shown().size(), 1u) << LinesOf(Shown());
        const std::string message = Shown().front();
        EXPECT_NE(message.find("\"" + std::string(c.refused) + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(c.codePage)), std::string::npos) << message;
        EXPECT_NE(message.find(o.editor->windowTitle().toStdString()), std::string::npos) << message;
        TestPrompt().Reset();
      }
      EXPECT_TRUE(Shown().empty()) << LinesOf(Shown());
      ASSERT_TRUE(o.editor->Store(Direction::Ok)) << LinesOf(Shown());
      EXPECT_TRUE(Shown().empty()) << LinesOf(Shown());
      EXPECT_EQ(c.field(), stored) << ToUtf8(c.field());
      if (c.grid) EXPECT_EQ(c.grid(), shown.toStdString());
      o.editor.reset();
    }
    SaveAndReopen("form");
    EXPECT_EQ(c.field(), stored) << ToUtf8(c.field());
    if (c.grid) EXPECT_EQ(c.grid(), shown.toStdString());
    // The window shows it as it showed it before.
    Opened again = c.open();
    EXPECT_EQ(again.box.Text(), shown);
  }
}

// A character put in the middle leaves the cursor after it, as it would stand without the form.
TEST_F(RadioTextFormTest, TheCursorStaysWhereTheUserPutTheText) {
  ASSERT_TRUE(SetDataCodePage(1251));
  for (auto open : {Channel, Sms}) {
    Opened o = open();
    Put(o.box, "AB", Way::Typed, "AB");
    if (o.box.line) {
      o.box.line->setCursorPosition(1);
    } else {
      QTextCursor at = o.box.lines->textCursor();
      at.setPosition(1);
      o.box.lines->setTextCursor(at);
    }
    QApplication::clipboard()->setText(QString::fromUtf8("я1"));
    o.box.Paste();
    EXPECT_EQ(o.box.Text(), QString::fromUtf8("AЯ1B"));
    EXPECT_EQ(o.box.Cursor(), 3);
    Press(o.box.Widget(), QChar(u'я'));
    EXPECT_EQ(o.box.Text(), QString::fromUtf8("AЯ1ЯB"));
    EXPECT_EQ(o.box.Cursor(), 4);
    // Undo never brings the small letter back: a multi-line box takes back what the user put
    // in, a one-line box (whose history a changed text ends, as every filtered box's) nothing.
    if (o.box.line) {
      o.box.line->undo();
      EXPECT_EQ(o.box.Text(), QString::fromUtf8("AЯ1ЯB"));
    } else {
      o.box.lines->undo();
      EXPECT_NE(o.box.Text(), QString::fromUtf8("AЯ1ЯB"));
      EXPECT_FALSE(o.box.Text().contains(QChar(u'я'))) << o.box.Text().toStdString();
    }
  }
}

// A record's text that still holds the end byte (a file of an older version read as "я") shows
// in the radio's form as well. OK with the box untouched changes nothing; once the user edits
// the text, what the box shows is stored.
TEST_F(RadioTextFormTest, AStoredTextShowsInTheFormAndIsStoredSoOnceEdited) {
  ASSERT_TRUE(SetDataCodePage(1251));
  const CpText held = CpText::OfBytes(std::string_view("\xC0\xFF"));  // "Ая"
  Live().PreSMS[0].Valid = 1;
  Live().PreSMS[0].Context.AssignEnded(held);
  Live().Channels[0].Name.AssignEnded(held);
  const std::function<CpText()> fields[] = {[] { return Live().PreSMS[0].Context.Text(); },
                                            [] { return Live().Channels[0].Name.Text(); }};
  const std::function<Opened()> opens[] = {Sms, Channel};
  for (int i = 0; i < 2; ++i) {
    Opened o = opens[i]();
    EXPECT_EQ(o.box.Text(), QString::fromUtf8("АЯ"));
    ASSERT_TRUE(o.editor->Store(Direction::Ok));
    EXPECT_EQ(fields[i](), held);
    o = opens[i]();
    o.box.ToEnd();
    Press(o.box.Widget(), QChar(u'!'));
    ASSERT_TRUE(o.editor->Store(Direction::Ok));
    EXPECT_EQ(fields[i](), CpText::OfBytes(std::string_view("\xC0\xDF!")));
  }
}

// The power-on text takes the digits, A to Z and the blank only: a character of the end byte
// never reaches its box, however it arrives, and OK by its key (which moves no focus) stores
// no such byte.
TEST_F(RadioTextFormTest, ThePowerOnTextRefusesTheEndByteCharacterAnyWay) {
  for (const auto& [page, character] : {std::pair{1251, "я"}, std::pair{1252, "ÿ"}}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(SetDataCodePage(page));
    Live().RadioData.option.Start_Char.AssignEnded("AB"_cp);
    for (const Way way : kWays) {
      SCOPED_TRACE(WayName(way));
      FrmOpt w;
      w.show();
      QApplication::processEvents();
      w.SSTab1->setCurrentIndex(8);
      const Box box{w.TextBox1[0], nullptr};
      Put(box, QString::fromUtf8(character), way, "");
      EXPECT_EQ(box.Text(), "");
      w.CommandOK->click();
      EXPECT_EQ(Live().RadioData.option.Start_Char.Raw().Bytes(), " B" + std::string(12, ' '));
    }
  }
}

// A box whose rule takes only some characters of a free text applies it however the text
// arrives, silently as its key rule always did: the roaming channel name takes 7-bit characters
// only, the channel name no "|". A name the data hold shows whole, keeps what the rule would
// refuse while the user edits around it, and OK with the box untouched keeps its bytes.
TEST_F(RadioTextFormTest, ANameRuleTakesWhatItsKeysTakeHoweverTheTextArrives) {
  ASSERT_TRUE(SetDataCodePage(1251));
  const auto roam = [] {
    Opened o{OpenOn<RoamChannelEditor>(list_kind::kRoamChannels, 1), {}};
    o.box.line = As<RoamChannelEditor>(o).Box(2);
    return o;
  };
  struct RuleCase {
    const char* what;
    std::function<Opened()> open;
    const char* put;
    const char* shown;
  } cases[] = {
      {"roaming channel name", roam, "Ivan Иванов 7", "Ivan  7"},
      {"roaming channel name", roam, "Иван", ""},
      {"channel name", Channel, "A|B||C", "ABC"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Way way : kWays) {
      SCOPED_TRACE(WayName(way));
      Opened o = c.open();
      Put(o.box, QString::fromUtf8(c.put), way, QString::fromUtf8(c.shown));
      EXPECT_EQ(o.box.Text(), QString::fromUtf8(c.shown));
      QApplication::processEvents();
      EXPECT_TRUE(Shown().empty()) << LinesOf(Shown());
    }
  }
  // Names the data hold (a list import takes both).
  Wander_Channel& r = Live().RoamChannels[0];
  r.Valid = 1;
  r.RX_Freq = 438.5;
  r.TX_Freq = 430.5;
  r.WCName.AssignEnded(FromUtf8("Иван 1"));
  Live().Channels[0].Name.AssignEnded("A|B"_cp);
  const std::function<CpText()> fields[] = {[] { return Live().RoamChannels[0].WCName.Text(); },
                                            [] { return Live().Channels[0].Name.Text(); }};
  const std::function<Opened()> opens[] = {roam, Channel};
  const char* shown[] = {"Иван 1", "A|B"};
  const char* typed[] = {"Иван 1x", "A|Bx"};
  for (int i = 0; i < 2; ++i) {
    Opened o = opens[i]();
    EXPECT_EQ(o.box.Text(), QString::fromUtf8(shown[i]));
    const CpText held = fields[i]();
    ASSERT_TRUE(o.editor->Store(Direction::Ok));
    EXPECT_EQ(fields[i](), held);
    o = opens[i]();
    o.box.ToEnd();
    Press(o.box.Widget(), QChar(u'x'));
    Press(o.box.Widget(), QChar(u'|'));
    Press(o.box.Widget(), QChar(u'ж'));
    EXPECT_EQ(o.box.Text(), QString::fromUtf8(i == 0 ? "Иван 1x|" : "A|Bxж"));
    o.box.line->backspace();
    EXPECT_EQ(o.box.Text(), QString::fromUtf8(typed[i]));
    ASSERT_TRUE(o.editor->Store(Direction::Ok));
    EXPECT_EQ(ToUtf8(fields[i]()), typed[i]);
  }
}

// The message of a refusal says what and where: the window, the box by its caption and the
// characters, in the session's language.
TEST_F(RadioTextFormTest, TheRefusalNamesTheWindowTheBoxAndTheCharacters) {
  ASSERT_TRUE(SetDataCodePage(936));
  for (const int language : {1, 4, 5}) {
    SCOPED_TRACE(language);
    SetLanguage(language);
    Opened o = Channel();
    Put(o.box, QString::fromUtf8("Aÿ€😀ÿ"), Way::Pasted, "A€");
    QApplication::processEvents();
    const std::string title = GetLangText(20000) + "---1";
    EXPECT_EQ(o.editor->windowTitle().toStdString(), title);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().front(), GetLangTextWith(99730, {title, GetLangText(20001), "936", "\"ÿ\" \"😀\""}));
    TestPrompt().Reset();
  }
  SetLanguage(1);
}

// The kept form itself: each character whose byte ends the radio's texts as the rule gives it,
// each the page lacks left out and named, the sign of a byte the page reads as no character as
// the "?" a store makes of it, every other character as it is; the cursor moves with them.
TEST(KeptFormTest, TakesTheEndCharactersInFormAndLeavesOutWhatThePageLacks) {
  using namespace std::literals;
  const int saved = DataCodePage();
  struct Case {
    int page;
    bool singleByte;
    std::u16string_view text;
    std::u16string_view form;
    std::u16string_view refused;
    int pos;  // a place in the text, and where it stands in the form
    int movedTo;
  } cases[] = {
      {1251, false, u"Заря"sv, u"ЗарЯ"sv, u""sv, 4, 4},
      {1251, false, u"ÿ€я"sv, u"€Я"sv, u"ÿ"sv, 3, 2},
      {1251, true, u"яЯ"sv, u"ЯЯ"sv, u""sv, 1, 1},
      {1252, false, u"Maÿer я"sv, u"MaŸer "sv, u"я"sv, 7, 6},
      {1252, false, u"A\0B"sv, u"A?B"sv, u""sv, 3, 3},  // the other end byte: no letter stands for it
      {1252, false, u"\uFFFDB"sv, u"?B"sv, u""sv, 1, 1},
      {936, false, u"北京"sv, u"北京"sv, u""sv, 2, 2},
      {936, false, u"Jÿrgen я"sv, u"Jrgen я"sv, u"ÿ"sv, 2, 1},
      {936, true, u"北京1"sv, u"??1"sv, u""sv, 2, 2},
      {1251, false, u"я😀ÿ😀"sv, u"Я"sv, u"😀ÿ"sv, 6, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetDataCodePage(c.page));
    const auto q = [](std::u16string_view v) { return QString::fromUtf16(v.data(), static_cast<qsizetype>(v.size())); };
    QString refused;
    int pos = c.pos;
    EXPECT_EQ(KeptForm(q(c.text), c.singleByte, &pos, &refused), q(c.form)) << c.page << " " << q(c.text).toStdString();
    EXPECT_EQ(refused, q(c.refused)) << c.page << " " << q(c.text).toStdString();
    EXPECT_EQ(pos, c.movedTo) << c.page << " " << q(c.text).toStdString();
  }
  SetDataCodePage(saved);
}

}  // namespace radio_text_form
}  // namespace tz::test
