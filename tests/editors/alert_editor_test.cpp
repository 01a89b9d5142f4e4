/*
 * Checks how the alarm settings window shows one alert_Information record and what OK or Cancel
 * does to it. Each test writes raw values into the live record, opens the window, works its lists
 * and boxes, then reads the record again. The central rule is that a value no list can show must
 * survive OK unless the user changes it. SetUp() empties the channel and code tables, so the lists
 * built from them hold just what a test defines. Those tables and the record must be filled before
 * Open(), since the window loads from them there.
 */
#include "editors/signalling/alert_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/default_channel.h"
#include "core/field_values.h"
#include "editors/common/value_lists.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class AlertEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The three tables mark an unused record differently: channels and five-tone codes by Valid,
    // DTMF codes by a Length of 0.
    for (auto& ch : Live().Channels) ch.Valid = 0;
    for (auto& code : Live().RadioData.DTMFData.DTMFEncInfo) code.Length = 0;
    for (auto& code : Live().RadioData.Tone5Data.Tone5Info) code.Valid = 0;
  }
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  static alert_Information& Alert() { return Live().RadioData.alert_Information; }
  static void Channel(int index, const std::string& name, std::int16_t type) {
    ChannelData& ch = Live().Channels[index];
    // The whole record is overwritten from the default template first, so ID, Valid, Type and Name
    // have to be set after it. The index counts from 0 and the ID from 1: index 5 gets ID 6.
    ch = DefaultChannelTemplate().DefaultChannel;
    ch.ID = static_cast<std::int16_t>(index + 1);
    ch.Valid = 1;
    ch.Type = type;
    ch.Name.AssignEnded(CpBytes(name));
  }
  static std::vector<std::string> Entries(const QComboBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
    return out;
  }
  AlertEditor& Open() {
    // The new window is built before the assignment destroys the old one, so two exist for a
    // moment. References returned earlier are invalid from here on.
    editor_ = std::make_unique<AlertEditor>();
    editor_->Form_Load();
    editor_->show();
    QApplication::processEvents();
    return *editor_;
  }
  std::unique_ptr<AlertEditor> editor_;
};

TEST_F(AlertEditorTest, CodeListOffersTheDefinedCodesOfTheChosenType) {
  for (int i : {0, 2, 15}) Live().RadioData.DTMFData.DTMFEncInfo[static_cast<std::size_t>(i)].Length = 3;
  for (int i : {1, 4}) Live().RadioData.Tone5Data.Tone5Info[static_cast<std::size_t>(i)].Valid = 1;
  Alert().AnaKind = 1;
  Alert().ToneType = 1;
  // Codes are stored from 0 and shown from 1: the stored 2 reads "3", and the defined indexes 0, 2
  // and 15 are listed as 1, 3 and 16.
  Alert().Tone_ID = 2;
  AlertEditor& e = Open();
  EXPECT_EQ(Entries(e.Analog(2)), (std::vector<std::string>{"1", "3", "16"}));
  EXPECT_EQ(Text(e.Analog(2)), "3");
  // Another type offers its own codes and keeps the stored code where it has one.
  e.Analog(1)->setCurrentIndex(2);
  EXPECT_EQ(Entries(e.Analog(2)), (std::vector<std::string>{"2", "5"}));
  // Index 2 has no five-tone code, so the list falls to its first entry, "2". The stored code is
  // not lost by this: going back to the DTMF type picks "3" again.
  EXPECT_EQ(Text(e.Analog(2)), "2");
  e.Analog(1)->setCurrentIndex(1);
  EXPECT_EQ(Text(e.Analog(2)), "3");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Alert().Tone_ID, 2);

  struct Case {
    std::int16_t type, id, stored;
  };
  // A code the type does not define is kept by OK with nothing touched.
  for (Case c : {Case{1, 5, 5}, Case{0, 7, 7}, Case{2, 4, 4}}) {
    // Type 1 has no code at index 5, and type 0 is given no codes here. Type 2 does define index
    // 4, so the last case is an ordinary round trip beside the two that cannot be shown.
    Alert().ToneType = c.type;
    Alert().Tone_ID = c.id;
    AlertEditor& again = Open();
    ASSERT_TRUE(again.Store(Direction::Ok));
    EXPECT_EQ(Alert().Tone_ID, c.stored) << c.type << " " << c.id;
  }
}

// The alarm contact's call type and ring and the code list are bound by their fields' names (the
// contact's nested), so each is cut to what its field may hold; a ring the list does not offer
// is shown as itself and kept by OK after another change.
TEST_F(AlertEditorTest, NestedAndDependentListsAreCutToTheirFieldsAndKeepWhatTheyCannotShow) {
  for (int i : {0, 2}) Live().RadioData.DTMFData.DTMFEncInfo[static_cast<std::size_t>(i)].Length = 3;
  Alert().ToneType = 1;
  Alert().Tone_ID = 0;
  Alert().AlarmContact.Call_Type = 0;
  Alert().AlarmContact.Ring = 9;
  AlertEditor& e = Open();
  const struct {
    QComboBox* list;
    const char* field;
  } lists[] = {{e.Digital(3), "AlarmContact.Call_Type"}, {e.Digital(2), "AlarmContact.Ring"}, {e.Analog(2), "Tone_ID"}};
  for (const auto& l : lists) {
    // Without this check two null pointers would compare equal below, and a misspelt field name
    // would pass.
    ASSERT_NE(StatedValues<alert_Information>(l.field), nullptr) << l.field;
    EXPECT_EQ(StatementOfList(l.list), StatedValues<alert_Information>(l.field)) << l.field;
  }
  EXPECT_EQ(Text(e.Digital(2)), "9");
  e.Analog(3)->setCurrentIndex(4);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Alert().AlarmContact.Ring, 9);
  // The alarm time list starts at 1, so entry 4 stores 5.
  EXPECT_EQ(Alert().Time, 5);
}

// A value no entry of its list holds is shown as itself and stored as it is.
TEST_F(AlertEditorTest, ValuesOutsideTheirListsAreShownAsThemselvesAndKept) {
  // The higher channel is set up first on purpose: the list must follow channel order, not the
  // order of creation, and so show "Digital A" before "Digital B".
  Channel(5, "Digital B", 1);
  Channel(2, "Digital A", 1);
  Alert().Time = 0;
  Alert().Cycle = 300;
  Alert().AnaChan = 40;
  Alert().DigiChan = 5;
  // The list shows one more than is stored, so 255 has to read 256 and still be written back as
  // 255.
  Alert().AloneTime = 255;
  Alert().AlarmContact.Name.Clear();
  std::memcpy(Alert().AlarmContact.Name.bytes.data(), "Boss", 4);
  AlertEditor& e = Open();
  EXPECT_EQ(Text(e.Analog(3)), "0");
  // No analog channel in use: channel 41 as itself.
  EXPECT_EQ(Entries(e.Analog(7)), std::vector<std::string>{"41"});
  EXPECT_EQ(Entries(e.Digital(1)), (std::vector<std::string>{"Digital A", "Digital B"}));
  EXPECT_EQ(Text(e.Digital(1)), "Digital B");
  EXPECT_EQ(Text(e.Alone(0)), "256" + GetLangText(30230));
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Alert().Time, 0);
  EXPECT_EQ(Alert().Cycle, 300);
  EXPECT_EQ(Alert().AnaChan, 40);
  EXPECT_EQ(Alert().DigiChan, 5);
  EXPECT_EQ(Alert().AloneTime, 255);
  // The raw field is compared over its full 16 bytes, four of text and twelve NULs. A rewrite that
  // padded the name with blanks would show the same text and fail here.
  EXPECT_EQ(std::string(Alert().AlarmContact.Name.Raw().Bytes()), std::string("Boss") + std::string(12, '\0'));
}

// A window the user changed keeps every value it cannot show: each case sets one field the
// lists have no entry for, the user changes the alarm count, and OK stores that alone.
TEST_F(AlertEditorTest, AChangedWindowKeepsTheValuesItCannotShow) {
  // With one real channel in each list, an unknown channel number that fell back to the first
  // entry would change the record and be noticed.
  Channel(3, "Analog", 0);
  Channel(4, "Digital", 1);
  Live().RadioData.DTMFData.DTMFEncInfo[0].Length = 3;
  const struct {
    const char* name;
    std::function<void(alert_Information&)> set;
  } cases[] = {
      {"code not defined", [](alert_Information& a) { a.ToneType = 1, a.Tone_ID = 9; }},
      {"no code type", [](alert_Information& a) { a.ToneType = 0, a.Tone_ID = 12; }},
      {"analog channel 0xFFFF", [](alert_Information& a) { a.AnaChan = -1; }},
      {"digital channel 0xFFFF", [](alert_Information& a) { a.DigiChan = -1; }},
      {"ring of a group call", [](alert_Information& a) { a.AlarmContact.Call_Type = 1, a.AlarmContact.Ring = 3; }},
      {"call type 7", [](alert_Information& a) { a.AlarmContact.Call_Type = 7; }},
      {"ring 9", [](alert_Information& a) { a.AlarmContact.Call_Type = 0, a.AlarmContact.Ring = 9; }},
      {"contact code", [](alert_Information& a) { a.AlarmContact.Code = 16777215; }},
      {"texts ended by NULs", [](alert_Information& a) {
         a.AlarmContact.City.Clear();
         std::memcpy(a.AlarmContact.City.bytes.data(), "Town", 4);
         a.D_Kill_Str.Clear();
         std::memcpy(a.D_Kill_Str.bytes.data(), "Kill", 4);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(Alert());
    Alert().Time = 3;
    // The copy is taken after the case has set its values, because the record is not reset between
    // cases: the channel number -1 from the third case, for example, is still there in the later
    // ones. Time is the one field allowed to differ, going from 3 to 4.
    alert_Information expected = Alert();
    expected.Time = 4;
    AlertEditor& e = Open();
    e.Analog(3)->setCurrentIndex(PositionOfValue(e.Analog(3), 4));
    ASSERT_TRUE(e.Store(Direction::Ok));
    std::string apart;
    // Comparing field by field gathers the names of all that differ, so a failure says which
    // values were lost instead of just that the records are unequal.
    ForEachFieldPair(Alert(), expected, [&](const char* field, const auto& x, const auto& y) {
      if (!FieldsEqual(x, y)) apart += std::string(field) + " ";
    });
    EXPECT_EQ(apart, "");
  }
}

TEST_F(AlertEditorTest, RulesEnableTheListsTheirChoiceUses) {
  Alert().AnaKind = 0;
  Alert().Set1 = 1;
  Alert().AlarmContact.Call_Type = 1;
  Alert().AlarmContact.Ring = 3;
  AlertEditor& e = Open();
  EXPECT_TRUE(e.Analog(3)->isEnabled());
  // With kind 0 the time list stays open and the other analog lists checked here are locked.
  // Choosing kind 2 then swaps lists 3 and 4.
  for (int i : {1, 2, 4, 5}) EXPECT_FALSE(e.Analog(i)->isEnabled()) << i;
  EXPECT_FALSE(e.Analog(7)->isEnabled());
  EXPECT_FALSE(e.Digital(2)->isEnabled());
  e.Analog(0)->setCurrentIndex(2);
  EXPECT_FALSE(e.Analog(3)->isEnabled());
  EXPECT_TRUE(e.Analog(4)->isEnabled());
  e.Digital(3)->setCurrentIndex(0);
  EXPECT_TRUE(e.Digital(2)->isEnabled());
  // A ring is chosen while the call type allows one, then the type moves to all call. OK must
  // store ring 0, not the choice left in the locked list. This differs from a group call the user
  // never touched, whose ring of 3 is kept.
  e.Digital(2)->setCurrentIndex(2);
  e.Digital(3)->setCurrentIndex(2);  // all call
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Alert().AlarmContact.Call_Type, 2);
  EXPECT_EQ(Alert().AlarmContact.Ring, 0);
  EXPECT_EQ(Alert().AnaKind, 2);
}

TEST_F(AlertEditorTest, ContactNumberTakesDigitsOnly) {
  Alert().AlarmContact.Code = 1234;
  AlertEditor& e = Open();
  QLineEdit* number = e.Text(0);
  EXPECT_EQ(Text(number), "1234");
  // One window serves all four rounds. The box drops signs and letters as they are typed and stops
  // at eight digits, so ten digits keep the first eight; an empty box is stored as 0.
  for (auto [typed, kept, stored] : {std::tuple{"-5", "5", 5}, {"12a3", "123", 123}, {"", "", 0},
                                     {"1234567890", "12345678", 12345678}}) {
    Type(number, typed);
    EXPECT_EQ(Text(number), kept) << typed;
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_EQ(Alert().AlarmContact.Code, stored) << typed;
  }
}

TEST_F(AlertEditorTest, CancelKeepsTheRecord) {
  Alert().AnaKind = 1;
  // A time of 0 has no entry in its list, so Cancel is also tested with a value the window could
  // not write back by choice.
  Alert().Time = 0;
  const alert_Information before = Alert();
  RegisterEditors();
  // The driver must exist before the command runs, since the modal window holds Run() until the
  // Cancel click closes it.
  ScopedModalDriver driver([](QDialog& d) {
    auto& e = static_cast<AlertEditor&>(d);
    EXPECT_EQ(e.windowTitle().toStdString(), GetLangText(2600));
    e.Analog(0)->setCurrentIndex(3);
    Type(e.Text(0), "99");
    e.CancelButton()->click();
  });
  ASSERT_TRUE(Commands().Run("FrmAlert"));
  // The checks inside the driver run only if a dialog appears; this count proves that one did.
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(std::memcmp(&before, &Alert(), sizeof before), 0);
}

}  // namespace
}  // namespace tz::test
