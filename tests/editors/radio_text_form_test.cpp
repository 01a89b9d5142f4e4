// The radio reads a text up to its first byte 00 or FF, so a character of such a byte ("я" of
// code page 1251, "ÿ" of 1252) cannot stand inside a text it holds. Typed, pasted, dropped or
// committed by an input method into a box whose text goes to the radio, such a character shows
// at once as the radio keeps it, the capital of its letter, with the cursor where the user put
// it; OK stores what the box showed, and a save and a reopen give it back. A box whose field
// keeps one byte per character takes a double-byte character as "?"; a Chinese session's
// names are left as they are.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/codeplug.h"
#include "core/extended_flags.h"
#include "core/file_image.h"
#include "editors/aprs/aprs_editor.h"
#include "editors/channels/channel_editor.h"
#include "editors/channels/scan_list_editor.h"
#include "editors/channels/zone_editor.h"
#include "editors/common/text_rules.h"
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

namespace tz::test {
// Named: the test files of a unity batch share one translation unit.
namespace radio_text_form {

// How a text reaches a box.
enum class Way { Typed, Pasted, Dropped, Composed };
constexpr Way kWays[] = {Way::Typed, Way::Pasted, Way::Dropped, Way::Composed};
const char* WayName(Way w) {
  switch (w) {
    case Way::Typed: return "typed";
    case Way::Pasted: return "pasted";
    case Way::Dropped: return "dropped";
    default: return "composed";
  }
}

// A one-line or a multi-line box, driven as a user drives it.
struct Box {
  QLineEdit* line = nullptr;
  QPlainTextEdit* lines = nullptr;

  QWidget* Widget() const { return line ? static_cast<QWidget*>(line) : lines; }
  QString Text() const { return line ? line->text() : lines->toPlainText(); }
  int Cursor() const { return line ? line->cursorPosition() : lines->textCursor().position(); }
  void Clear() const {
    if (line) line->clear();
    else lines->clear();
  }
  void ToEnd() const {
    Widget()->setFocus();
    if (line) line->end(false);
    else lines->moveCursor(QTextCursor::End);
  }
  void Paste() const {
    if (line) line->paste();
    else lines->paste();
  }
  // A text dragged from another program onto the end of the box.
  void Drop(const QString& text) const {
    QWidget* target = line ? static_cast<QWidget*>(line) : lines->viewport();
    QMimeData mime;
    mime.setText(text);
    const QPoint at(target->width() - 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
};

// A key of a keyboard of the session's language: the key event carries the character.
void Press(QWidget* w, QChar c) {
  QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Puts `text` into the emptied box the way given; the box keeps the focus. A typed text is
// checked key by key: each character shows in its form as it arrives, before the next.
void Put(const Box& box, const QString& text, Way way, const QString& shown) {
  box.Widget()->setFocus();
  box.Clear();
  switch (way) {
    case Way::Typed:
      for (qsizetype i = 0; i < text.size(); ++i) {
        Press(box.Widget(), text[i]);
        EXPECT_EQ(box.Text(), shown.left(i + 1)) << "after key " << i + 1;
      }
      break;
    case Way::Pasted:
      QApplication::clipboard()->setText(text);
      box.Paste();
      break;
    case Way::Dropped:
      box.Drop(text);
      break;
    case Way::Composed: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(box.Widget(), &commit);
      break;
    }
  }
}

// An editor opened on record 1 of its list, and the box that the row drives.
struct Opened {
  std::unique_ptr<RecordEditor> editor;
  Box box;
};

// A box whose text goes to the radio: what is put in, what it shows (by the rule: the capital
// of a letter whose byte ends the radio's texts), and the bytes of the data code page OK
// stores (from the code page's table).
struct BoxCase {
  const char* what;
  int codePage;
  const char* put;
  const char* shown;
  std::string_view stored;
  std::function<Opened()> open;
  std::function<CpText()> field;
};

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
// "Ÿ" 9F; "北" is B1 B1 and "京" BE A9 in 936.
const BoxCase kCases[] = {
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
      ASSERT_TRUE(o.editor->Store(Direction::Ok)) << LinesOf(Shown());
      EXPECT_TRUE(Shown().empty()) << LinesOf(Shown());
      EXPECT_EQ(c.field(), stored) << ToUtf8(c.field());
      o.editor.reset();
    }
    SaveAndReopen("form");
    EXPECT_EQ(c.field(), stored) << ToUtf8(c.field());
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

// The form itself: each character whose byte ends the radio's texts as the rule gives it,
// every other character, one the page lacks included, as it is.
TEST(RadioFormOfTest, TakesOnlyTheCharactersTheRadioEndsItsTextsAt) {
  using namespace std::literals;
  const int saved = DataCodePage();
  struct Case {
    int page;
    bool singleByte;
    std::u16string_view text;
    std::u16string_view form;
  } cases[] = {
      {1251, false, u"Заря"sv, u"ЗарЯ"sv},
      {1251, false, u"ÿ€я"sv, u"ÿ€Я"sv},  // "ÿ" is not in 1251: left to the store
      {1251, true, u"яЯ"sv, u"ЯЯ"sv},
      {1252, false, u"Maÿer я"sv, u"MaŸer я"sv},  // "я" is not in 1252
      {1252, false, u"A\0B"sv, u"A?B"sv},        // the other end byte: no letter stands for it
      {936, false, u"北京"sv, u"北京"sv},
      {936, true, u"北京1"sv, u"??1"sv},
      {1251, false, u"я😀"sv, u"Я😀"sv},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetDataCodePage(c.page));
    const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
    const QString form = QString::fromUtf16(c.form.data(), static_cast<qsizetype>(c.form.size()));
    EXPECT_EQ(RadioFormOf(text, c.singleByte), form) << c.page << " " << text.toStdString();
  }
  SetDataCodePage(saved);
}

}  // namespace radio_text_form
}  // namespace tz::test
