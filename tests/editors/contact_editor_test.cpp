#include "editors/contacts/contact_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/codeplug.h"
#include "core/extended_flags.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class ContactEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  ContactEditor& Open(int row, ListKind kind = ListKind::Contacts) {
    editor_ = OpenEditorAt<ContactEditor>(kind, row, kind);
    return *editor_;
  }
  static Contacts& Put(int index, std::int16_t type, std::int32_t code, const std::string& name,
                       ListKind kind = ListKind::Contacts) {
    Contacts& c = kind == ListKind::Contacts ? Live().Contacts[index] : Live().DigitContacts[index];
    c.Valid = 1;
    c.Call_Type = type;
    c.Code = code;
    c.Name.AssignEnded(CpBytes(name));
    return c;
  }
  static int CallType(ContactEditor& e) { return ChosenValue(e.CallTypeList(), -1); }

  std::unique_ptr<ContactEditor> editor_;
};

TEST_F(ContactEditorTest, TypedIdsAreStoredAsPlainNumbers) {
  struct Case {
    const char* typed;
    std::int32_t stored;
  } cases[] = {{"00123", 123}, {"0", 0}};
  for (const Case& c : cases) {
    ContactEditor& e = Open(3);
    Type(e.IdBox(), c.typed);
    ASSERT_TRUE(e.Store(Direction::Ok)) << c.typed;
    EXPECT_EQ(Live().Contacts[2].Valid, 1);
    EXPECT_EQ(Live().Contacts[2].Code, c.stored) << c.typed;
    EXPECT_EQ(Live().Contacts[2].Call_Type, 1);  // a new contact of the contact list: group call
  }
}

TEST_F(ContactEditorTest, TheAllCallIdFollowsTheAllCallType) {
  ContactEditor& e = Open(2);
  Type(e.IdBox(), "20000000");
  e.FlushLeaveRules();
  EXPECT_EQ(Text(e.IdBox()), "16777215");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().Contacts[1].Code, 16777215);
  EXPECT_EQ(Live().Contacts[1].Call_Type, 2);

  // Taken now: typing it again elsewhere gives group call and an empty box, and choosing
  // all call falls back to group call.
  ContactEditor& f = Open(3);
  Type(f.IdBox(), "16777215");
  f.FlushLeaveRules();
  EXPECT_EQ(CallType(f), 1);
  EXPECT_EQ(Text(f.IdBox()), "");
  f.CallTypeList()->setCurrentIndex(2);
  EXPECT_EQ(CallType(f), 1);
  EXPECT_TRUE(f.IdBox()->isEnabled());

  // The all-call contact itself shows its ID locked.
  ContactEditor& g = Open(2);
  EXPECT_EQ(CallType(g), 2);
  EXPECT_FALSE(g.IdBox()->isEnabled());
  EXPECT_FALSE(g.RingList()->isEnabled());
}

TEST_F(ContactEditorTest, TheOnlyGroupContactKeepsItsTypeIdAndName) {
  ASSERT_EQ(Live().Contacts[0].Call_Type, 1);
  const Contacts before = Live().Contacts[0];
  for (int change = 0; change < 3; ++change) {
    ContactEditor& e = Open(1);
    TestPrompt().Reset();
    if (change == 0) e.CallTypeList()->setCurrentIndex(0);
    if (change == 1) Type(e.IdBox(), "");
    if (change == 2) Type(e.NameBox(), "");
    EXPECT_FALSE(e.Store(Direction::Ok)) << change;
    EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(99006)}) << change;
    EXPECT_EQ(Live().Contacts[0].Valid, before.Valid);
    EXPECT_EQ(Live().Contacts[0].Call_Type, 1);
  }
}

TEST_F(ContactEditorTest, IdsRepeatOnlyAcrossCallTypes) {
  Put(0, 1, 100, "Group A");
  Put(1, 1, 200, "Group B");
  Put(2, 0, 300, "Person");
  // A private contact may have a group's ID.
  ContactEditor& e = Open(3);
  Type(e.IdBox(), "100");
  EXPECT_TRUE(e.Store(Direction::Ok));
  // Two group contacts may not.
  ContactEditor& f = Open(2);
  Type(f.IdBox(), "100");
  EXPECT_FALSE(f.Store(Direction::Ok));
  EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(99001)});
  EXPECT_EQ(Live().Contacts[1].Code, 200);
}

TEST_F(ContactEditorTest, RingChoicesFollowTheCallType) {
  Put(1, 1, 500, "Group").Ring = 1;
  // A group call offers no ring of its own: the stored ring is shown as itself, by its
  // words, and kept when the user changes something else.
  ContactEditor& e = Open(2);
  EXPECT_EQ(e.RingList()->count(), 3);
  EXPECT_EQ(ChosenValue(e.RingList(), -1), 1);
  EXPECT_EQ(Text(e.RingList()), GetLangText(20554));
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().Contacts[1].Ring, 1);  // nothing touched: kept
  ContactEditor& renamed = Open(2);
  Type(renamed.NameBox(), "Group Two");
  ASSERT_TRUE(renamed.Store(Direction::Ok));
  EXPECT_EQ(Live().Contacts[1].Name.Text(), "Group Two"_cp);
  EXPECT_EQ(Live().Contacts[1].Ring, 1);

  // A private friend shows ring 2 in the friend's words; stored as a group call it is no
  // friend any more.
  Contacts& friendly = Put(2, 0, 600, "Friend", ListKind::DigitContacts);
  friendly.Ring = 2;
  friendly.MyFriend = 1;
  ContactEditor& f = Open(3, ListKind::DigitContacts);
  EXPECT_EQ(f.RingList()->count(), 3);
  EXPECT_EQ(Text(f.RingList()), GetLangText(20558));
  f.CallTypeList()->setCurrentIndex(1);
  EXPECT_EQ(Text(f.RingList()), GetLangText(20557));
  ASSERT_TRUE(f.Store(Direction::Ok));
  EXPECT_EQ(Live().DigitContacts[2].Call_Type, 1);
  EXPECT_EQ(Live().DigitContacts[2].Ring, 2);
  EXPECT_EQ(Live().DigitContacts[2].MyFriend, 0);
}

TEST_F(ContactEditorTest, DigitalContactsWorkOnThePageShown) {
  Edit().ListPage = 3;
  Put(60000, 0, 777, "Far", ListKind::DigitContacts);
  ContactEditor& e = Open(1, ListKind::DigitContacts);
  EXPECT_TRUE(e.windowTitle().endsWith("---60001"));
  EXPECT_FALSE(e.PrevButton()->isEnabled());
  EXPECT_EQ(Text(e.NameBox()), "Far");
  // Every optional text is offered, whatever the switches.
  for (int i = 0; i < kContactOptionalCount; ++i) EXPECT_FALSE(e.OptionalBox(i)->isHidden());
  Type(e.OptionalBox(0), "Town");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().DigitContacts[60000].City.Text(), "Town"_cp);
  EXPECT_EQ(Live().Contacts[0].City.Text(), "Unknown"_cp);

  ContactEditor& f = Open(20000, ListKind::DigitContacts);
  EXPECT_FALSE(f.NextButton()->isEnabled());
}

TEST_F(ContactEditorTest, OptionalTextsCarryOverOnlyWhereTheyAreShown) {
  ExtendedFlags()[1] = 1;  // call sign shown, city hidden
  Contacts& c = Put(1, 0, 42, "Shown");
  c.City.AssignEnded("Hidden town");
  c.CallSign.AssignEnded("CALL");
  ContactEditor& e = Open(2);
  EXPECT_TRUE(e.OptionalBox(0)->isHidden());
  EXPECT_FALSE(e.OptionalBox(1)->isHidden());
  // Storing keeps the hidden city as it was.
  ASSERT_TRUE(e.Store(Direction::Next));
  EXPECT_EQ(Live().Contacts[1].City.Text(), "Hidden town"_cp);
  // The next record is not in use: the shown call sign stays, the hidden city does not.
  EXPECT_EQ(Text(e.OptionalBox(1)), "CALL");
  EXPECT_EQ(Text(e.OptionalBox(0)), "");
  Type(e.IdBox(), "43");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().Contacts[2].CallSign.Text(), "CALL"_cp);
  EXPECT_EQ(Live().Contacts[2].City.Text(), ""_cp);
}

}  // namespace
}  // namespace tz::test
