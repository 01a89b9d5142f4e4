#include "editors/contacts/one_touch_editor.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "core/fields.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "editors/contacts/contact_picker.h"
#include "editors/register.h"
#include "platform/codepage.h"
#include "shell/command_registry.h"
#include "shell/ui/ui_language.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class OneTouchEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Live().Contacts.Fill(Contacts{});
  }
  static OneKeyData& Record() { return Live().RadioData.OneKeyData; }
  static QString L(std::int32_t key) { return QString::fromStdString(GetLangText(key)); }
  static void Contact(int i, std::int32_t id, std::int16_t type, const char* name) {
    Contacts& c = Live().Contacts[static_cast<std::size_t>(i)];
    c.Valid = 1;
    c.Call_Type = type;
    c.Code = id;
    c.Name.AssignEnded(CpBytes(name));
  }
  static void CallKey(int i, std::int16_t attr, std::int32_t list, std::int16_t kind, std::int16_t content = 0) {
    OneKeyEntry& k = Record().OneKeys[static_cast<std::size_t>(i)];
    k.Kind = 0;
    k.CallAttr = attr;
    k.CallList = list;
    k.CallKind = kind;
    k.Content_ID = content;
  }
  static void FocusTabs(OneTouchEditor& e) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(e.Tabs()->tabBar(), &in);
  }
  // Opens the cell's editor, chooses the entry with the text and commits through the tab strip.
  static void ChooseInCell(OneTouchEditor& e, int g, int row, int column, QComboBox* list, const QString& text) {
    e.MSHFlexGrid1_DblClick(g, row, column);
    ASSERT_NE(e.ShownEditor(), nullptr);
    const int at = list->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    list->setCurrentIndex(at);
    FocusTabs(e);
    EXPECT_EQ(e.ShownEditor(), nullptr);
  }
  static std::vector<std::string> Entries(const QComboBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
    return out;
  }
  void Open(OneTouchEditor& e) {
    e.Form_Load();
    e.show();
  }
};

TEST_F(OneTouchEditorTest, DefaultRecordShowsNoneAndMenuKeys) {
  OneTouchEditor e;
  Open(e);
  EXPECT_EQ(e.windowTitle(), L(30300));
  for (int t = 0; t < 3; ++t) EXPECT_EQ(WithoutAccelerator(e.Tabs()->tabText(t)), WithoutAccelerator(L(30301 + t)));
  EXPECT_TRUE(e.PrevButton()->isHidden());
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(e.CellText(kQuickCallGrid, r, 1), L(30350));
    EXPECT_EQ(e.CellText(kQuickCallGrid, r, 2), L(30350));
  }
  for (int r = 1; r <= 32; ++r) EXPECT_EQ(e.CellText(kStatusGrid, r, 1), "");
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e.CellText(kHotKeyGrid, i + 1, 0).toStdString(), KeyNameText(i + 1));
    EXPECT_EQ(e.CellText(kHotKeyGrid, i + 1, 1), L(30355));
    EXPECT_EQ(e.CellText(kHotKeyGrid, i + 1, 2), e.Choice(3)->itemText(i % 13 + 1));
    EXPECT_TRUE(e.CellEnabled(kHotKeyGrid, i + 1, 2));
    for (int c = 3; c <= 6; ++c) EXPECT_FALSE(e.CellEnabled(kHotKeyGrid, i + 1, c)) << c;
  }
  // Header cells and disabled cells open nothing; nor does the code of a quick call without kind.
  for (auto [g, r, c] : {std::tuple{2, 0, 1}, {2, 1, 0}, {2, 1, 4}, {0, 1, 2}}) {
    e.MSHFlexGrid1_DblClick(g, r, c);
    EXPECT_EQ(e.ShownEditor(), nullptr) << g << r << c;
  }
}

TEST_F(OneTouchEditorTest, QuickCallKindKeepsItsNumberOnlyWhenTheNewCodeIsInUse) {
  struct Case {
    bool twoTone5InUse;
    QString kind;  // text chosen
    std::int16_t number;
  } cases[] = {{true, L(30352), 5}, {false, L(30352), 0}, {true, L(30350), 0}};
  for (const Case& c : cases) {
    Record().QiuckCall[0] = QuickCallEntry{1, 5};
    Live().RadioData.Tone2Data.tone2inf[4].Valid = c.twoTone5InUse ? 1 : 0;
    OneTouchEditor e;
    Open(e);
    ChooseInCell(e, kQuickCallGrid, 1, 1, e.Choice(0), c.kind);
    EXPECT_EQ(e.Copy().QiuckCall[0].Call_ID, c.number);
    EXPECT_EQ(e.CellText(kQuickCallGrid, 1, 2), c.number ? QString::number(c.number) : L(30350));
  }
}

TEST_F(OneTouchEditorTest, StatusTextsStoreTrimmedAtTheEndOnly) {
  StatusTextEntry& s = Record().StatusInformation[0];
  s.Valid = 1;
  s.Content.AssignEnded("Old");
  const std::string full(32, 'x');
  OneTouchEditor e;
  Open(e);
  e.MSHFlexGrid1_DblClick(kStatusGrid, 1, 1);
  EXPECT_EQ(e.StatusBox()->text(), "Old");
  Type(e.StatusBox(), "   ");
  FocusTabs(e);
  EXPECT_EQ(e.Copy().StatusInformation[0].Valid, 0);
  EXPECT_EQ(e.Copy().StatusInformation[0].Content.Text(), "Old"_cp);
  EXPECT_EQ(e.CellText(kStatusGrid, 1, 1), "");

  e.MSHFlexGrid1_DblClick(kStatusGrid, 2, 1);
  Type(e.StatusBox(), QString::fromStdString(full + "yz"));
  EXPECT_EQ(e.StatusBox()->text().toStdString(), full);
  FocusTabs(e);
  EXPECT_EQ(std::string(e.Copy().StatusInformation[1].Content.Raw().Bytes()), full);

  // OK takes a pending edit itself: a button's accelerator moves no focus.
  e.MSHFlexGrid1_DblClick(kStatusGrid, 3, 1);
  Type(e.StatusBox(), "  lead  ");
  e.OkButton()->click();
  EXPECT_EQ(std::string(Record().StatusInformation[2].Content.Raw().Bytes().substr(0, 7)), std::string("  lead\0", 7));
  EXPECT_EQ(Record().StatusInformation[2].Valid, 1);
  EXPECT_EQ(Record().StatusInformation[0].Valid, 0);
}

// A quick call or status text the store takes out of use takes the hot keys that named it to
// none; a hot key naming one that was not in use, or one still in use, keeps it.
TEST_F(OneTouchEditorTest, HotKeysFollowOnlyWhatTheStoreTookOutOfUse) {
  Record().QiuckCall[1] = QuickCallEntry{1, 0};
  Record().QiuckCall[2] = QuickCallEntry{1, 0};
  Record().QiuckCall[3] = QuickCallEntry{0, 0};
  Record().StatusInformation[4].Valid = 1;
  Record().StatusInformation[4].Content.AssignEnded("Away");
  Record().StatusInformation[5].Valid = 0;
  CallKey(0, 1, 2, 0);     // quick call 2, emptied below
  CallKey(1, 1, 3, 0);     // quick call 3, in use
  CallKey(2, 1, 4, 0);     // quick call 4, not in use
  CallKey(3, 0, 0, 6, 5);  // status text 5, emptied below
  CallKey(4, 0, 0, 6, 6);  // status text 6, not in use
  OneTouchEditor e;
  Open(e);
  ChooseInCell(e, kQuickCallGrid, 2, 1, e.Choice(0), L(30350));
  e.MSHFlexGrid1_DblClick(kStatusGrid, 5, 1);
  Type(e.StatusBox(), "");
  FocusTabs(e);
  ASSERT_TRUE(e.Store(Direction::Ok));
  const auto& keys = Record().OneKeys;
  EXPECT_EQ(keys[0].CallList, 0);
  EXPECT_EQ(keys[1].CallList, 3);
  EXPECT_EQ(keys[2].CallList, 4);
  EXPECT_EQ(keys[3].Content_ID, 0);
  EXPECT_EQ(keys[4].Content_ID, 6);
}

TEST_F(OneTouchEditorTest, CancelLeavesTheRecordUnchanged) {
  const OneKeyData before = Record();
  OneTouchEditor e;
  Open(e);
  ChooseInCell(e, kHotKeyGrid, 1, 1, e.Choice(2), L(30354));
  e.MSHFlexGrid1_DblClick(kStatusGrid, 1, 1);
  Type(e.StatusBox(), "abc");
  e.CancelButton()->click();
  EXPECT_TRUE(FieldsEqual(Record(), before));
}

TEST_F(OneTouchEditorTest, CallKindsFollowTheContact) {
  Contact(0, 100, 1, "Group");
  Contact(1, 200, 0, "Person");
  CallKey(0, 2, 1, 0);  // group contact
  CallKey(1, 2, 9, 0);  // no contact in use
  CallKey(2, 2, 2, 1);  // private contact stored as a group call
  CallKey(3, 2, 9, 3);  // a contact slot not in use: shown as itself, the call kind kept
  OneTouchEditor e;
  Open(e);
  e.MSHFlexGrid1_DblClick(kHotKeyGrid, 1, 5);
  EXPECT_EQ(Entries(e.OfferedCallKinds()),
            (std::vector<std::string>{GetLangText(30350), GetLangText(30358), GetLangText(30360), GetLangText(30361),
                                      GetLangText(30362)}));
  e.MSHFlexGrid1_DblClick(kHotKeyGrid, 2, 5);
  EXPECT_EQ(Entries(e.OfferedCallKinds()), (std::vector<std::string>{GetLangText(30350), GetLangText(30360),
                                                                     GetLangText(30361), GetLangText(30362)}));
  FocusTabs(e);
  EXPECT_EQ(e.CellText(kHotKeyGrid, 3, 5), L(30359));
  EXPECT_EQ(e.CellText(kHotKeyGrid, 4, 4), "9");
  EXPECT_EQ(e.CellText(kHotKeyGrid, 4, 5), L(30383));
  // The offered entry stores its place in the full list.
  ChooseInCell(e, kHotKeyGrid, 1, 5, e.OfferedCallKinds(), L(30361));
  EXPECT_EQ(e.Copy().OneKeys[0].CallKind, 5);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Record().OneKeys[2].CallKind, 2);
  EXPECT_EQ(Record().OneKeys[3].CallKind, 3);
  EXPECT_EQ(Record().OneKeys[3].CallList, 9);
}

TEST_F(OneTouchEditorTest, ContactButtonStoresThePickedContact) {
  Contact(4, 300, 0, "Zed");
  CallKey(0, 2, 0, 0);
  OneTouchEditor e;
  Open(e);
  auto pick = [&](int cell) {
    ScopedModalDriver driver([cell](QDialog& d) {
      auto* picker = dynamic_cast<ContactPicker*>(&d);
      ASSERT_NE(picker, nullptr);
      picker->Grid()->setCurrentIndex(picker->Grid()->model()->index(0, cell));
      picker->ChooseCurrent();
    });
    e.MSHFlexGrid1_DblClick(kHotKeyGrid, 1, 4);
    ASSERT_FALSE(e.ContactButton()->parentWidget()->isHidden());
    e.ContactButton()->click();
    FocusTabs(e);
  };
  pick(1);  // the contact after the none entry
  EXPECT_EQ(e.Copy().OneKeys[0].CallList, 5);
  EXPECT_EQ(e.CellText(kHotKeyGrid, 1, 4), "Zed");
  pick(0);  // none
  EXPECT_EQ(e.Copy().OneKeys[0].CallList, 0);
}

// The contact cell stands for its key's contact by its index: opened and left without a pick it
// keeps a contact slot not in use and the second of two contacts alike in every text; a pick
// stores the contact picked, whichever of the two.
TEST_F(OneTouchEditorTest, TheContactCellKeepsItsContactByItsIndex) {
  Contact(6, 500, 0, "Twin");
  Contact(8, 500, 0, "Twin");
  CallKey(0, 2, 42, 0);  // contact slot 41, not in use
  CallKey(1, 2, 9, 0);   // the second "Twin"
  OneTouchEditor e;
  Open(e);
  for (const int row : {1, 2}) {
    e.MSHFlexGrid1_DblClick(kHotKeyGrid, row, 4);
    ASSERT_FALSE(e.ContactButton()->parentWidget()->isHidden());
    FocusTabs(e);
  }
  EXPECT_EQ(e.Copy().OneKeys[0].CallList, 42);
  EXPECT_EQ(e.Copy().OneKeys[1].CallList, 9);
  for (const std::int32_t index : {6, 8}) {
    ScopedModalDriver driver([index](QDialog& d) {
      auto* picker = dynamic_cast<ContactPicker*>(&d);
      ASSERT_NE(picker, nullptr);
      ChooseContactAt(*picker, index);
    });
    e.MSHFlexGrid1_DblClick(kHotKeyGrid, 1, 4);
    e.ContactButton()->click();
    FocusTabs(e);
    EXPECT_EQ(e.Copy().OneKeys[0].CallList, index + 1);
  }
}

// The hot key's picker, in every language: its none entry shows the none word alone, also as
// the key's current choice; contacts of one name show what they hold (radio ID and call type)
// wherever they stand, a contact named as the none word too, so no two cells look alike.
TEST_F(OneTouchEditorTest, ThePickerShowsNoneAsItsWordAndTellsNamesAlikeApart) {
  for (int language = 1; language <= 5; ++language) {
    SetLanguage(language);
    const std::string none = GetLangText(30350);
    const std::string privateCall = GetLangText(20550);
    const std::string groupCall = GetLangText(20551);
    SCOPED_TRACE(none);
    Live().Contacts.Fill(Contacts{});
    Contact(3, 500, 0, "Twin");
    Contact(5, 600, 1, "Twin");
    Contact(7, 700, 1, "Solo");
    Contact(9, 900, 0, "");
    Live().Contacts[9].Name.AssignEnded(FromUtf8(none));  // in the data code page
    CallKey(0, 2, 0, 0);  // a contact call to none
    OneTouchEditor e;
    Open(e);
    std::vector<std::string> cells;
    QString current;
    {
      ScopedModalDriver driver([&](QDialog& d) {
        auto* picker = dynamic_cast<ContactPicker*>(&d);
        ASSERT_NE(picker, nullptr);
        current = picker->Grid()->currentIndex().data().toString();
        for (std::size_t i = 0; i < picker->Entries().size(); ++i)
          cells.push_back(picker->CellText(static_cast<int>(i) / 6, static_cast<int>(i) % 6).toStdString());
        d.reject();
      });
      e.MSHFlexGrid1_DblClick(kHotKeyGrid, 1, 4);
      ASSERT_EQ(e.ContactButton()->text().toStdString(), none);
      e.ContactButton()->click();
    }
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(current.toStdString(), none);
    EXPECT_EQ(cells.front(), none);
    std::sort(cells.begin() + 1, cells.end());
    std::vector<std::string> expected = {"Twin(500)(" + privateCall + ")", "Twin(600)(" + groupCall + ")", "Solo",
                                         none + "(900)(" + privateCall + ")"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 1, cells.end()), expected);
  }
}

TEST_F(OneTouchEditorTest, NewTargetKindKeepsANumberInUse) {
  Record().QiuckCall[2].Kind = 1;
  for (bool contactInUse : {true, false}) {
    Live().Contacts[2].Valid = contactInUse ? 1 : 0;
    CallKey(0, 1, 3, 0);
    OneTouchEditor e;
    Open(e);
    EXPECT_EQ(e.CellText(kHotKeyGrid, 1, 4), "QuickCall 3");
    ChooseInCell(e, kHotKeyGrid, 1, 3, e.Choice(4), L(30357));
    EXPECT_EQ(e.Copy().OneKeys[0].CallList, contactInUse ? 3 : 0);
  }
}

TEST_F(OneTouchEditorTest, ContentShowsLineBreaksAsBars) {
  Contact(0, 1, 0, "P");
  SMSData& sms = Live().PreSMS[6];
  sms.Valid = 1;
  sms.ID = 7;
  sms.Context.AssignEnded("one\r\ntwo");
  CallKey(0, 2, 1, 4, 7);
  CallKey(1, 2, 1, 5, 7);  // without content: none shown, cell greyed
  OneTouchEditor e;
  Open(e);
  EXPECT_EQ(e.CellText(kHotKeyGrid, 1, 6), "one|two");
  EXPECT_TRUE(e.CellEnabled(kHotKeyGrid, 1, 6));
  EXPECT_EQ(e.CellText(kHotKeyGrid, 2, 6), L(30350));
  e.MSHFlexGrid1_DblClick(kHotKeyGrid, 2, 6);
  EXPECT_EQ(e.ShownEditor(), nullptr);
  ChooseInCell(e, kHotKeyGrid, 1, 6, e.Choice(7), L(30350));
  EXPECT_EQ(e.Copy().OneKeys[0].Content_ID, 0);
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

// The tree's items and the group-list grid reach their windows through the registries.
TEST_F(OneTouchEditorTest, OpenersReachTheirWindows) {
  RegisterEditors();
  std::vector<std::string> opened;
  ScopedModalDriver driver([&](QDialog& d) {
    opened.push_back(d.objectName().toStdString());
    d.reject();
  });
  EXPECT_TRUE(Commands().Run("Frm_OneKey"));
  EXPECT_TRUE(Commands().Run("Frm_Friend"));
  Edit().CurRow[list_kind::kGroupLists] = 1;
  EXPECT_TRUE(Editors().Open(list_kind::kGroupLists));
  EXPECT_EQ(opened, (std::vector<std::string>{"Frm_OneKey", "Frm_Friend", "Frm_X_GCall"}));
}

}  // namespace
}  // namespace tz::test
