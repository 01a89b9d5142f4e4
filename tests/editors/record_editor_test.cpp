#include "editors/common/record_editor.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <set>
#include <memory>

#include "editors/common/record_binder.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

// The smallest editor the frame allows: a radio ID stated as a table of bound controls.
class TinyEditor : public RecordEditor {
 public:
  explicit TinyEditor(ListKind kind = ListKind::RadioIds)
      : RecordEditor(EditorInfo{.Kind = kind, .Name = "Frm_Tiny", .TitleKey = 20100}), bind_(copy_, *this) {
    auto* layout = new QVBoxLayout(Content());
    name = bind_.Name(new QLineEdit(Content()), "Name", {.EnterMovesOn = true}, {});
    code = bind_.Number(new QLineEdit(Content()), "Code", {FieldKind::Number, 1, 16777215}, {admit::kDigits});
    colour = bind_.Choice(new QComboBox(Content()), "CC", values::Numbers(0, 15));
    for (QWidget* w : std::initializer_list<QWidget*>{name, code, colour}) layout->addWidget(w);
  }
  void FillLists() override { bind_.FillLists(); }
  void ShowRecord() override {
    if (Info().Kind != ListKind::RadioIds) return;  // the frame alone
    copy_ = Live().SelfCode.at(static_cast<std::size_t>(RecordIndex()));
    bind_.ShowAll();
  }
  bool StoreRecord() override {
    ++stores;
    if (refuse) return false;
    bind_.StoreAll();
    copy_.Name.AssignEnded(RecordBinder<SelfCodeData>::NameBytes(name));
    Live().SelfCode.at(static_cast<std::size_t>(RecordIndex())) = copy_;
    return true;
  }
  SelfCodeData copy_{};
  RecordBinder<SelfCodeData> bind_;
  QLineEdit* name;
  QLineEdit* code;
  QComboBox* colour;
  int stores = 0;
  bool refuse = false;
};

class RecordEditorTest : public EditorTest {};

TEST_F(RecordEditorTest, BoundControlsShowConvertAndStoreTheRecord) {
  SelfCodeData& id = Live().SelfCode[1];
  id.Valid = 1;
  id.Code = 1234;
  id.CC = 7;
  id.Name.AssignEnded("Radio Two");
  Edit().CurRow[1] = 2;
  TinyEditor e;
  e.Form_Load();
  EXPECT_EQ(e.windowTitle().toStdString(), GetLangText(20100) + "---2");
  EXPECT_EQ(Text(e.name), "Radio Two");
  EXPECT_EQ(Text(e.code), "1234");
  EXPECT_EQ(Text(e.colour), "7");

  // A refused number shows the field again; an accepted one is the field from then on.
  Type(e.code, "0");
  e.FlushLeaveRules();
  EXPECT_EQ(Text(e.code), "1234");
  Type(e.code, "4321");
  e.colour->setCurrentIndex(3);
  EXPECT_EQ(Live().SelfCode[1].Code, 1234);  // nothing reaches the table before the store
  EXPECT_TRUE(e.Store(Direction::Next));
  EXPECT_EQ(Live().SelfCode[1].Code, 4321);
  EXPECT_EQ(Live().SelfCode[1].CC, 3);
  EXPECT_EQ(rows_.rows, (std::vector<std::pair<std::int16_t, std::int32_t>>{{1, 2}}));
  EXPECT_EQ(Edit().CurRow[1], 3);

  // A refused store stays on its record and redraws nothing.
  e.refuse = true;
  rows_.rows.clear();
  EXPECT_FALSE(e.Store(Direction::Next));
  EXPECT_EQ(Edit().CurRow[1], 3);
  EXPECT_TRUE(rows_.rows.empty());
  EXPECT_EQ(e.result(), 0);

  // A value outside its list is shown as itself, an entry of its own, and stored as it is
  // until the user picks an entry of the list; a refill drops that entry.
  e.refuse = false;
  Live().SelfCode[2] = Live().SelfCode[1];
  Live().SelfCode[2].CC = 99;
  e.Form_Load();
  EXPECT_EQ(Text(e.colour), "99");
  EXPECT_EQ(e.colour->count(), 17);
  EXPECT_EQ(e.copy_.CC, 99);
  EXPECT_TRUE(e.Store(Direction::Previous));
  EXPECT_EQ(Live().SelfCode[2].CC, 99);
  EXPECT_EQ(e.colour->count(), 16);
  EXPECT_TRUE(e.Store(Direction::Next));
  e.colour->setCurrentIndex(2);
  EXPECT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().SelfCode[2].CC, 2);
  EXPECT_EQ(e.result(), QDialog::Accepted);
}

TEST_F(RecordEditorTest, PreviousAndNextFollowTheListsCapacityAndPages) {
  struct Case {
    ListKind kind;
    std::int32_t row;
    bool prev, next;
  };
  for (Case c : {Case{ListKind::RadioIds, 1, false, true}, Case{ListKind::RadioIds, 250, true, false},
                 Case{ListKind::RadioIds, 249, true, true}, Case{ListKind::DigitContacts, 20000, true, false},
                 Case{ListKind::DigitContacts, 19999, true, true}}) {
    Edit().CurRow[static_cast<std::size_t>(ListNumber(c.kind))] = c.row;
    TinyEditor e(c.kind);
    e.Form_Load();
    EXPECT_EQ(e.PrevButton()->isEnabled(), c.prev) << c.row;
    EXPECT_EQ(e.NextButton()->isEnabled(), c.next) << c.row;
  }
  // A paged list ends Next at the last row of the page and titles the record by its number
  // in the whole list.
  Edit().ListPage = 2;
  Edit().CurRow[ListNumber(ListKind::DigitContacts)] = 5;
  TinyEditor e(ListKind::DigitContacts);
  e.Form_Load();
  EXPECT_EQ(e.windowTitle().toStdString(), GetLangText(20100) + "---40005");
  EXPECT_EQ(e.RecordIndex(), 40004);
}

// The window opens with the focus on the first field the user sees, and that field shows its
// focus mark from the start, before any key is pressed: a choice list as well as a text box.
TEST_F(RecordEditorTest, TheWindowOpensWithTheFocusOnTheFirstFieldTheUserSeesMarkedSo) {
  Edit().CurRow[1] = 1;
  struct Case {
    const char* what;
    bool nameShown;
    bool codeShown;
  };
  for (const Case c : {Case{"name box", true, true}, Case{"ID box", false, true}, Case{"choice list", false, false}}) {
    SCOPED_TRACE(c.what);
    TinyEditor e;
    e.name->setVisible(c.nameShown);
    e.code->setVisible(c.codeShown);
    e.Form_Load();
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    QWidget* first = c.nameShown ? static_cast<QWidget*>(e.name) : c.codeShown ? static_cast<QWidget*>(e.code) : e.colour;
    ASSERT_EQ(e.focusWidget(), first);
    const QImage marked = first->grab().toImage();
    e.CancelButton()->setFocus();
    EXPECT_NE(first->grab().toImage(), marked) << "the field looks the same with the focus and without";
  }
}

TEST_F(RecordEditorTest, PreviousAndNextAreCaptionedInEveryLanguage) {
  Edit().CurRow[1] = 2;
  std::set<std::string> previous;
  for (int language = 1; language <= 5; ++language) {
    SetLanguage(language);
    TinyEditor e;
    e.Form_Load();
    EXPECT_EQ(e.PrevButton()->text().toStdString(), GetLangText(99450)) << language;
    EXPECT_EQ(e.NextButton()->text().toStdString(), GetLangText(99451)) << language;
    EXPECT_EQ(e.OkButton()->text().toStdString(), GetLangText(90000)) << language;
    previous.insert(e.PrevButton()->text().toStdString());
  }
  SetLanguage(1);
  EXPECT_EQ(previous.size(), 5u);  // the five languages have their own words
}

TEST_F(RecordEditorTest, ContentTallerThanTheScreenScrollsAndTheButtonsStayInReach) {
  // Rows enough to be taller than any screen the test runs on.
  Edit().CurRow[1] = 2;
  TinyEditor e;
  auto* layout = static_cast<QVBoxLayout*>(e.findChild<QWidget*>("Frame23")->layout());
  QLineEdit* last = nullptr;
  for (int i = 0; i < 120; ++i) layout->addWidget(last = new QLineEdit(QString("row %1").arg(i)));
  e.Form_Load();
  ScopedModalDriver driver([&](QDialog& d) {
    const QRect area = d.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(d.frameGeometry()));
    auto* bar = d.findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    for (QPushButton* b : {e.OkButton(), e.CancelButton(), e.PrevButton(), e.NextButton()}) {
      EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
      EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect());
    }
    // The wheel over a choice list the user has not clicked into scrolls; the list keeps its
    // value.
    e.colour->setCurrentIndex(5);
    e.OkButton()->setFocus();
    QWheelEvent wheel(QPointF(5, 5), e.colour->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.colour, &wheel);
    EXPECT_EQ(e.colour->currentIndex(), 5);
    EXPECT_GT(bar->value(), 0);
    // The last row comes into view at the end of the bar; the buttons stay where they were.
    const QPoint okAt = e.OkButton()->mapToGlobal(QPoint(0, 0));
    EXPECT_TRUE(last->visibleRegion().isEmpty());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_FALSE(last->visibleRegion().isEmpty());
    EXPECT_EQ(e.OkButton()->mapToGlobal(QPoint(0, 0)), okAt);
  });
  ExecModal(e);
  EXPECT_EQ(driver.shown, 1);
}

TEST_F(RecordEditorTest, CancelAndTheCloseBoxStoreNothing) {
  Live().SelfCode[0].Valid = 1;
  Live().SelfCode[0].Code = 5;
  Edit().CurRow[1] = 1;
  TinyEditor e;
  e.Form_Load();
  Type(e.code, "77");
  e.CancelButton()->click();
  EXPECT_EQ(e.stores, 0);
  EXPECT_EQ(Live().SelfCode[0].Code, 5);
  EXPECT_EQ(e.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tz::test
