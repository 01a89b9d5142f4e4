/*
 * Drives the roaming channel and roaming zone editors against the live codeplug. Each test fills
 * records through the fixture's helpers, names the row to edit in the shared edit state, opens an
 * editor on it, works its widgets and calls Store, then reads the live records and the messages
 * shown. Editors and helpers speak in numbers from 1 while the record arrays are indexed from 0,
 * so most checks cross that step of one.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "core/model_identity.h"
#include "editors/channels/member_panel.h"
#include "editors/channels/roam_channel_editor.h"
#include "editors/channels/roam_zone_editor.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class RoamEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ClearChannelSide();
    ModelIdentity& m = Model();
    // The transmit band starts at 130 and the receive band at 136, so 131.0 lies in the transmit
    // range alone. The band case of the store test depends on that gap.
    m.BandRxLow = {136.0, 400.0, 220.0};
    m.BandRxHigh = {174.0, 480.0, 225.0};
    m.BandTxLow = {130.0, 400.0, 220.0};
    m.BandTxHigh = {174.0, 480.0, 225.0};
  }
  // The editors go before the base fixture is torn down, so no window outlives the state it was
  // opened on.
  void TearDown() override {
    channel_.reset();
    zone_.reset();
    EditorTest::TearDown();
  }
  // The row has to be set before the editor loads, as that is how it learns which record to show.
  // The new editor replaces the one held, so a reference from an earlier call must not be used
  // afterwards.
  RoamChannelEditor& OpenChannel(int number) {
    Edit().CurRow[list_kind::kRoamChannels] = number;
    channel_ = std::make_unique<RoamChannelEditor>();
    channel_->Form_Load();
    channel_->show();
    QApplication::processEvents();
    return *channel_;
  }
  RoamZoneEditor& OpenZone(int number) {
    Edit().CurRow[list_kind::kRoamZones] = number;
    zone_ = std::make_unique<RoamZoneEditor>();
    zone_->Form_Load();
    zone_->show();
    QApplication::processEvents();
    return *zone_;
  }
  // Fills the record of a channel number from 1: number 2 is written to RoamChannels[1].
  static Wander_Channel& Roam(int number, const std::string& name, double rx = 438.5, double tx = 430.5) {
    Wander_Channel& w = Live().RoamChannels[static_cast<std::size_t>(number - 1)];
    w.Valid = 1;
    w.WCName.AssignEnded(CpBytes(name));
    w.RX_Freq = rx;
    w.TX_Freq = tx;
    w.CC = 1;
    w.Slot = 0;
    return w;
  }
  // Takes the zone by index from 0 but its members by number from 1: members {1, 2} are stored as
  // 0 and 1 with a count of 2, and the remaining places hold -1. The caller must not pass more
  // members than the array has places.
  static Cur_RomaZones& RoamZone(int index, const std::string& name, std::vector<int> members) {
    Cur_RomaZones& z = Live().RoamZones[static_cast<std::size_t>(index)];
    z.Valid = 1;
    z.Name.AssignEnded(CpBytes(name));
    z.RomaCH_Count = static_cast<std::int16_t>(members.size());
    z.RomaCH_Index.fill(-1);
    for (std::size_t i = 0; i < members.size(); ++i) z.RomaCH_Index[i] = static_cast<std::int16_t>(members[i] - 1);
    return z;
  }
  // Goes by the stored count and does not stop at -1, giving back numbers from 1 so that they
  // compare directly with what RoamZone was given.
  static std::vector<int> Members(const Cur_RomaZones& z) {
    std::vector<int> out;
    for (int i = 0; i < z.RomaCH_Count; ++i) out.push_back(z.RomaCH_Index[static_cast<std::size_t>(i)] + 1);
    return out;
  }
  std::unique_ptr<RoamChannelEditor> channel_;
  std::unique_ptr<RoamZoneEditor> zone_;
};

TEST_F(RoamEditorTest, TheStoreChecksInItsOrder) {
  Roam(2, "Taken");
  const std::string rxWrong = GetLangText(99122), txWrong = GetLangText(99123), named = GetLangText(99000),
                    band = GetLangText(2001), equal = GetLangText(99124);
  struct Case {
    const char* rx;
    const char* tx;
    const char* name;
    std::vector<std::string> messages;
    bool stored;
  };
  // The first three rows leave later fields wrong as well, so a single message proves the order:
  // receive frequency, transmit frequency, then name. The band message alone does not refuse the
  // store, as the fourth row shows; equal frequencies do.
  const Case cases[] = {
      {"abc", "x", "Taken", {rxWrong}, false},
      {"145.5", "", "Taken", {txWrong}, false},
      {"145.5", "145.0", "Taken", {named}, false},
      {"145.5", "131.0", "Mine", {band}, true},          // a transmit-only frequency is out of band
      {"1", "2", "Mine", {band, band, equal}, false},     // both fall back to the same edge
      {"145.50001", "145.5", "Mine", {equal}, false},     // equal on the raster
      {"145.52", "145.0", "", {}, true},                  // nameless is allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rx) + " " + c.tx + " " + c.name);
    // Record and prompt start afresh for each case; otherwise a record stored by the case before
    // would still be in use when a refusal is checked, and old messages would be counted again.
    Live().RoamChannels[0] = Wander_Channel{};
    TestPrompt().Reset();
    RoamChannelEditor& ed = OpenChannel(1);
    Type(ed.Box(0), c.rx);
    Type(ed.Box(1), c.tx);
    Type(ed.Box(2), c.name);
    EXPECT_EQ(ed.Store(Direction::Ok), c.stored);
    EXPECT_EQ(Shown(), c.messages);
    EXPECT_EQ(Live().RoamChannels[0].Valid, c.stored ? 1 : 0);
  }
  // The record still holds the last case, the nameless one, with the frequencies as typed.
  EXPECT_EQ(Live().RoamChannels[0].RX_Freq, 145.52);
  EXPECT_EQ(Live().RoamChannels[0].TX_Freq, 145.0);
}

TEST_F(RoamEditorTest, AFreeRecordOpensEmptyWithTheNextName) {
  Roam(1, "Roam Channel 1");
  RoamChannelEditor& ed = OpenChannel(2);
  EXPECT_EQ(Text(ed.Box(0)), "");
  EXPECT_EQ(Text(ed.Box(1)), "");
  EXPECT_EQ(Text(ed.Box(2)), "Roam Channel 2");
  EXPECT_EQ(Text(ed.Choice(0)), GetLangText(11912));
  EXPECT_EQ(Text(ed.Choice(1)), GetLangText(11912));
  // Typed non-ASCII characters are dropped from the name.
  ed.Box(2)->setFocus();
  // The cursor goes to the end with nothing selected, so the typed letter is added to the name and
  // does not replace it.
  ed.Box(2)->end(false);
  QTest::keyClicks(ed.Box(2), "x");
  QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("é"));
  QApplication::sendEvent(ed.Box(2), &accented);
  EXPECT_EQ(Text(ed.Box(2)), "Roam Channel 2x");
}

TEST_F(RoamEditorTest, TheQuickChoiceOffersChannelsWithAnOffsetAndTakesTheirValues) {
  UseChannel(1, 145.5);  // simplex
  ChannelData& rep = UseChannel(2, 439.0);
  rep.Dup = 2;
  rep.Offset_Fre = 7.6;
  rep.CC = 5;
  rep.Slot = 1;
  // Channel 3 has a shift and an offset like the others, so being out of use is all that keeps it
  // off the list.
  UseChannel(3, 440.0).Dup = 1;
  Live().Channels[2].Offset_Fre = 5;
  Live().Channels[2].Valid = 0;  // not in use
  ChannelData& piped = UseChannel(4, 440.0);
  piped.Dup = 1;
  piped.Offset_Fre = 5;
  piped.Name.AssignEnded("A|B");
  for (int v : {kVfoA, kVfoB}) {
    Live().Channels[static_cast<std::size_t>(v)].Valid = 1;
    Live().Channels[static_cast<std::size_t>(v)].Dup = 1;
    Live().Channels[static_cast<std::size_t>(v)].Offset_Fre = 0.6;
    Live().Channels[static_cast<std::size_t>(v)].Name.AssignEnded("VFO");
  }
  Roam(1, "Kept", 145.0, 145.6);
  RoamChannelEditor& ed = OpenChannel(1);
  QComboBox* quick = ed.Choice(2);
  std::vector<std::string> entries;
  for (int i = 0; i < quick->count(); ++i) entries.push_back(quick->itemText(i).toStdString());
  // An entry is the channel's name, a bar and its number from 1. The simplex channel 1 and the
  // unused channel 3 are missing, and the two VFO records come last.
  EXPECT_EQ(entries, (std::vector<std::string>{"Ch2|2", "A|B|4", "VFO|4001", "VFO|4002"}));

  quick->setCurrentIndex(1);  // a name with "|": nothing changes
  EXPECT_EQ(Text(ed.Box(0)), "145.00000");
  quick->setCurrentIndex(0);
  EXPECT_EQ(Text(ed.Box(0)), "439.00000");
  // Receive 439.0 less the offset 7.6 gives transmit 431.4.
  EXPECT_EQ(Text(ed.Box(1)), "431.40000");
  EXPECT_EQ(ed.Choice(0)->currentIndex(), 5);
  EXPECT_EQ(ed.Choice(1)->currentIndex(), 1);
  EXPECT_EQ(Text(ed.Box(2)), "Kept");
  ASSERT_TRUE(ed.Store(Direction::Ok));
  const Wander_Channel& w = Live().RoamChannels[0];
  EXPECT_EQ(w.RX_Freq, 439.0);
  EXPECT_EQ(w.TX_Freq, 431.4);
  EXPECT_EQ(w.CC, 5);
  EXPECT_EQ(w.Slot, 1);
  EXPECT_EQ(w.WCName.Text(), "Kept"_cp);
}

TEST_F(RoamEditorTest, DeletingAChannelTakesItOutOfTheRoamingZones) {
  Roam(1, "One");
  Roam(2, "Two");
  RoamZone(0, "Zone", {1, 2});
  RoamChannelEditor& ed = OpenChannel(1);
  // Emptying all three boxes makes OK delete the record: it is marked not in use without a
  // message, its name stays in place, and zone members {1, 2} become {2}.
  for (int i = 0; i < 3; ++i) ed.Box(i)->clear();
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Live().RoamChannels[0].Valid, 0);
  EXPECT_EQ(Live().RoamChannels[0].WCName.Text(), "One"_cp);
  EXPECT_EQ(Members(Live().RoamZones[0]), (std::vector<int>{2}));
}

TEST_F(RoamEditorTest, ARoamingZoneOpensWithoutRepeatsInItsOrder) {
  for (int n = 1; n <= 5; ++n) Roam(n, "R" + std::to_string(n));
  RoamZone(0, "Zone", {1, 2, 1, 3, 4});
  RoamZoneEditor& ed = OpenZone(1);
  // The second 1 is dropped from the view, and the first keeps its place.
  EXPECT_EQ(Numbers(ed.Panel()->Members()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{5}));
  ed.CancelButton()->click();
  // Cancel leaves the stored list as it was; OK would store the list shown.
  EXPECT_EQ(Members(Live().RoamZones[0]), (std::vector<int>{1, 2, 1, 3, 4}));

  // Sorting by name and moving down change the stored order; a channel deleted since stays
  // a member by its number, as the radio keeps it.
  Live().RoamChannels[2].Valid = 0;
  RoamZoneEditor& again = OpenZone(1);
  SetCurrent(again.Panel()->Members(), 1);
  // Moves member 1 one place down, so 1, 2, 3, 4 becomes 2, 1, 3, 4. The stored list shrinks from
  // five to four, and the place left over must read -1.
  again.Panel()->OrderButton(3)->click();
  ASSERT_TRUE(again.Store(Direction::Ok));
  EXPECT_EQ(Members(Live().RoamZones[0]), (std::vector<int>{2, 1, 3, 4}));
  EXPECT_EQ(Live().RoamZones[0].RomaCH_Index[4], -1);
}

TEST_F(RoamEditorTest, InTakesWhatFitsInSixtyFour) {
  for (int n = 1; n <= 70; ++n) Roam(n, "R" + std::to_string(n));
  std::vector<int> sixty;
  for (int n = 1; n <= 60; ++n) sixty.push_back(n);
  RoamZone(0, "Zone", sixty);
  RoamZoneEditor& ed = OpenZone(1);
  // Sixty members leave room for four of the six selected: 61 to 64 move in, 65 and 66 stay
  // available. A further move into the full list does nothing and shows no message.
  SelectNumbers(ed.Panel()->Available(), {61, 62, 63, 64, 65, 66});
  ed.Panel()->InButton()->click();
  EXPECT_EQ(ed.Panel()->Members()->topLevelItemCount(), 64);
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{65, 66, 67, 68, 69, 70}));
  SelectNumbers(ed.Panel()->Available(), {67});
  ed.Panel()->InButton()->click();
  EXPECT_EQ(ed.Panel()->Members()->topLevelItemCount(), 64);
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Live().RoamZones[0].RomaCH_Count, 64);
}

TEST_F(RoamEditorTest, ANewRoamingZoneIsNamedAndAnEmptyOneIsDeleted) {
  Roam(1, "R1");
  RoamZone(0, "Roam Zone 1", {1});
  RoamZone(1, "Other", {1});
  RoamZoneEditor& ed = OpenZone(3);
  // The proposed name is the next one free, not the record's number: record 3 gets "Roam Zone 2"
  // because only "Roam Zone 1" is taken.
  EXPECT_EQ(Text(ed.NameBox()), "Roam Zone 2");
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{1}));
  Type(ed.NameBox(), "Other");
  SelectNumbers(ed.Panel()->Available(), {1});
  // With a member moved in the zone is not empty, which leaves the name shared with record 2 as
  // the reason for the refusal.
  ed.Panel()->InButton()->click();
  EXPECT_FALSE(ed.Store(Direction::Ok));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99000)}));
  EXPECT_EQ(Live().RoamZones[2].Valid, 0);

  RoamZoneEditor& second = OpenZone(2);
  // The zone still has its member, so the empty name alone deletes it.
  second.NameBox()->clear();
  ASSERT_TRUE(second.Store(Direction::Ok));
  EXPECT_EQ(Live().RoamZones[1].Valid, 0);
}

TEST_F(RoamEditorTest, TheGridOpensBothEditors) {
  RegisterEditors();
  // The driver must stand before the editors are opened: it rejects each dialog as it appears,
  // which lets the modal call return. Open reports true even for a rejected dialog.
  ScopedModalDriver driver([](QDialog& d) {
    EXPECT_TRUE(dynamic_cast<RoamChannelEditor*>(&d) || dynamic_cast<RoamZoneEditor*>(&d));
    d.reject();
  });
  Edit().CurRow[list_kind::kRoamChannels] = 1;
  Edit().CurRow[list_kind::kRoamZones] = 1;
  EXPECT_TRUE(Editors().Open(list_kind::kRoamChannels));
  EXPECT_TRUE(Editors().Open(list_kind::kRoamZones));
  EXPECT_EQ(driver.shown, 2);
}

}  // namespace
}  // namespace tz::test
