/*
 * Checks how contacts become sorted picker entries, which entry is marked when the picker opens,
 * and what a choice or a cancel hands back. The tests fill the live contact list, and most of the
 * picker tests also write the caller's present contact into the shared Edit().ContactSel before
 * constructing a ContactPicker, because the preselection is made by then. Results are read back
 * from that same ContactSel, so it serves as both input and output. The last test goes through
 * PickContactFor instead, where a button supplies the present contact and receives the new one.
 */
#include "editors/contacts/contact_picker.h"

#include <QPushButton>
#include <QTableView>

#include "core/lookups.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class ContactPickerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Must follow the base SetUp: it empties the list, so entry counts and positions depend only
    // on the contacts a test adds.
    Live().Contacts.Fill(Contacts{});
  }
  static void Contact(int i, const char* name, std::int32_t code, std::int16_t type = 0) {
    Contacts& c = Live().Contacts[i];
    c.Valid = 1;
    c.Name.AssignEnded(CpBytes(name));
    c.Code = code;
    c.Call_Type = type;
  }
  static std::vector<std::int32_t> Ids(const std::vector<PickerEntry>& entries) {
    std::vector<std::int32_t> ids;
    for (const PickerEntry& e : entries) ids.push_back(e.Id);
    return ids;
  }
  // Flags in the hand-over use -1 for true and 0 for false. ContactSelIndex is left as it was, so
  // a test that relies on it sets it after this call.
  static void Hand(const std::string& name, std::int32_t id, const std::string& type, bool offerNone = false) {
    ContactHandOver& h = Edit().ContactSel;
    h.ContactSelOfferNone = offerNone ? -1 : 0;
    h.ContactSelName = name;
    h.ContactSelId = id;
    h.ContactSelTypeText = type;
  }
};

TEST_F(ContactPickerTest, EntriesSortByCharacterCodesWithNoneKeptFirst) {
  // Traced by ID, comparing each position with all later ones: 1 2 3 4 becomes 4 1 3 2 after the
  // first pass, 4 3 1 2 after the second and 4 3 2 1 after the third.
  Contact(0, "b", 1);
  Contact(1, "B", 2);
  Contact(2, "B", 3);
  Contact(3, "A", 4);
  Contact(4, "", 5);  // no name: not offered
  Live().Contacts[5] = Live().Contacts[3];
  Live().Contacts[5].Valid = 0;  // not in use
  // The exchange sort leaves the equal names B (2) and B (3) as A, B (3), B (2).
  EXPECT_EQ(Ids(ContactPickerEntries(false)), (std::vector<std::int32_t>{4, 3, 2, 1}));
  const auto withNone = ContactPickerEntries(true);
  EXPECT_EQ(Ids(withNone), (std::vector<std::int32_t>{-1, 4, 3, 2, 1}));
  EXPECT_EQ(withNone.front().Name, GetLangText(30350));
  EXPECT_EQ(withNone.front().TypeText, "");
}

TEST_F(ContactPickerTest, PreselectionNeedsNameIdAndType) {
  Contact(0, "Same", 10, 0);
  Contact(1, "Same", 20, 1);
  const std::string group = CallTypeText(1);
  struct Case {
    const char* name;
    std::int32_t id;
    std::string type;
    int detail;
  };
  // Only the first case matches fully; the others change the type, the ID or the name alone, and
  // each must give -1. The match is entry 1, since the equal names stay in list order here.
  for (const Case& c : {Case{"Same", 20, group, 1}, Case{"Same", 20, CallTypeText(0), -1}, Case{"Same", 30, group, -1},
                        Case{"Other", 20, group, -1}}) {
    Hand(c.name, c.id, c.type);
    ContactPicker picker;
    EXPECT_EQ(picker.DetailEntry(), c.detail) << c.name << c.id << c.type;
    if (c.detail >= 0) {
      EXPECT_EQ(picker.CellText(0, c.detail).toStdString(), "Same(20)(" + group + ")");
      EXPECT_EQ(picker.Grid()->currentIndex().column(), c.detail);
    }
  }
}

// Two contacts of one name, ID and call type: the caller's contact is found by its index, and
// a choice hands over the index of the contact chosen.
TEST_F(ContactPickerTest, ContactsAlikeStayApartByTheirIndex) {
  Contact(3, "Twin", 500, 0);
  Contact(8, "Twin", 500, 0);
  for (const std::int32_t index : {3, 8}) {
    Hand("Twin", 500, CallTypeText(0));
    Edit().ContactSel.ContactSelIndex = index;
    ContactPicker picker;
    // Stops before the cast below, which would turn -1 into a huge subscript.
    ASSERT_GE(picker.DetailEntry(), 0);
    EXPECT_EQ(picker.Entries()[static_cast<std::size_t>(picker.DetailEntry())].Index, index);
    picker.ChooseCurrent();
    EXPECT_EQ(Edit().ContactSel.ContactSelIndex, index);
  }
}

TEST_F(ContactPickerTest, GridRowsEmptyCellsAndTheNoneChoice) {
  // Two-digit suffixes keep character order equal to numeric order; "C9" would sort after "C10".
  for (int i = 0; i < 12; ++i) Contact(i, ("C" + std::to_string(10 + i)).c_str(), 100 + i);
  Hand("", 0, "", true);
  ContactPicker picker;
  // Twelve contacts plus the "none" entry fill 6 + 6 + 1 cells in three rows. Row 2, column 3
  // would be entry 2 * 6 + 3 = 15, past the last entry, 12.
  ASSERT_EQ(picker.Entries().size(), 13u);
  EXPECT_EQ(picker.Grid()->model()->rowCount(), 3);
  EXPECT_EQ(picker.Grid()->model()->columnCount(), 6);
  // An empty cell chooses nothing.
  picker.Grid()->setCurrentIndex(picker.Grid()->model()->index(2, 3));
  EXPECT_EQ(picker.DetailEntry(), -1);
  picker.ChooseCurrent();
  EXPECT_EQ(Edit().ContactSel.ContactSelChosen, 0);
  // Moving shows the detail of the new cell only.
  picker.Grid()->setCurrentIndex(picker.Grid()->model()->index(0, 1));
  EXPECT_EQ(picker.DetailEntry(), 1);
  EXPECT_EQ(picker.CellText(0, 1).toStdString(), "C10(100)(" + CallTypeText(0) + ")");
  picker.Grid()->setCurrentIndex(picker.Grid()->model()->index(0, 0));
  EXPECT_EQ(picker.CellText(0, 1).toStdString(), "C10");
  QTest::keyClick(picker.Grid(), Qt::Key_Return);
  const ContactHandOver& h = Edit().ContactSel;
  EXPECT_EQ(h.ContactSelChosen, -1);
  EXPECT_EQ(h.ContactSelName, GetLangText(30350));
  EXPECT_EQ(h.ContactSelId, -1);
  EXPECT_EQ(h.ContactSelTypeText, "");
}

TEST_F(ContactPickerTest, EscapeChoosesNothingAndTheCallerKeepsItsButton) {
  Contact(0, "Alpha", 100);
  QPushButton button;
  // The hand-over is not filled here, so the preselection of entry 0 has to come from the button's
  // name and its tip, the ID and call type separated by a space.
  SetContactButton(&button, "Alpha", "100 " + CallTypeText(0));
  Edit().ContactSel.ContactSelChosen = -1;  // left from an earlier choice
  {
    // The driver must exist before PickContactFor, which returns only once the dialog has closed.
    // The enclosing block ends it before the second driver is made.
    ScopedModalDriver driver([](QDialog& d) {
      auto* picker = dynamic_cast<ContactPicker*>(&d);
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->DetailEntry(), 0);
      QTest::keyClick(picker->Grid(), Qt::Key_Escape);
    });
    EXPECT_FALSE(PickContactFor(&button, false, nullptr));
  }
  EXPECT_EQ(Edit().ContactSel.ContactSelChosen, 0);
  EXPECT_EQ(ContactButtonName(&button), "Alpha");

  // Choosing the "none" entry leaves "-1 " on the button's tip.
  {
    ScopedModalDriver driver([](QDialog& d) {
      auto* picker = dynamic_cast<ContactPicker*>(&d);
      picker->Grid()->setCurrentIndex(picker->Grid()->model()->index(0, 0));
      picker->ChooseCurrent();
    });
    EXPECT_TRUE(PickContactFor(&button, true, nullptr));
  }
  EXPECT_EQ(ContactButtonName(&button), GetLangText(30350));
  // The tip is again ID, space, type text; "none" has ID -1 and an empty type, which leaves the
  // trailing space.
  EXPECT_EQ(ContactButtonTip(&button), "-1 ");
}

}  // namespace
}  // namespace tz::test
