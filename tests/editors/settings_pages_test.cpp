// The pages of the general settings window whose lists follow the live tables or each other:
// priority and start-up zones, offsets, roaming zones, the receivers, the FM band, the
// language by edition and the GPS area squelch.
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include "core/general_settings.h"
#include "editors/settings/frm_opt.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

class SettingsPagesTest : public SettingsTest {
 protected:
  static option& Opt() { return Live().RadioData.option; }
  static Optional_Ex& Ex() { return Live().OptionalEx; }
  static void NoZones() {
    for (zones& z : Live().Zones) z.Valid = 0;
  }
  static void Zone(int i, const char* name, std::initializer_list<std::int16_t> members = {}) {
    zones& z = Live().Zones[i];
    z.Valid = 1;
    z.ZoneName.AssignEnded(CpBytes(name));
    z.CH_Index.fill(-1);
    z.CH_Count = static_cast<std::int16_t>(members.size());
    int j = 0;
    for (std::int16_t m : members) z.CH_Index[static_cast<std::size_t>(j++)] = m;
  }
  static void Channel(int i, const char* name, bool valid = true) {
    Live().Channels[i].Valid = valid ? 1 : 0;
    Live().Channels[i].Name.AssignEnded(CpBytes(name));
  }
  static std::vector<std::string> Items(const QComboBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
    return out;
  }
  static void Show(FrmOpt& w) {
    w.show();
    QCoreApplication::processEvents();
  }
};

TEST_F(SettingsPagesTest, PriorityZonesStoreTheZoneIndexPlusOne) {
  NoZones();
  Zone(0, "One");
  Zone(1, "Two");
  Zone(3, "Four");
  Opt().PriZoneA = 4;
  Opt().PriZoneB = 3;  // zone index 2 is not valid: shown as itself, kept until chosen
  {
    FrmOpt w;
    EXPECT_EQ(Items(w.List(80)), (std::vector<std::string>{"K39006", "One", "Two", "Four"}));
    EXPECT_EQ(w.Position(80), 3);
    EXPECT_EQ(Shown(w.List(81)), "3");
    w.CommandOK->click();
  }
  EXPECT_EQ(Opt().PriZoneB, 3);
  FrmOpt w;
  w.List(81)->setCurrentIndex(2);
  w.CommandOK->click();
  EXPECT_EQ(Opt().PriZoneA, 4);
  EXPECT_EQ(Opt().PriZoneB, 2);
}

TEST_F(SettingsPagesTest, StartUpChannelsListTheZonesMembersWithGapsAndVfo) {
  NoZones();
  Channel(10, "Alpha");
  Channel(11, "Bravo", false);
  Channel(12, "Charlie");
  Channel(13, "Delta");
  Zone(2, "North", {10, 11, 12});
  Zone(5, "South", {13, 12});
  Zone(6, "Empty");
  Ex().StartChUse = 0;
  Ex().StartZone1 = 2;
  Ex().StartCurChan1 = 2;  // the invalid member: shown as its place, kept
  Ex().StartZone2 = 9;     // not a zone: shown as its number from 1, kept
  Ex().StartCurChan2 = 3;  // no member list of zone 9 is shown: kept too
  FrmOpt w;
  Show(w);
  EXPECT_EQ(Items(w.List(119)), (std::vector<std::string>{"VFO", "Alpha", "Charlie", "2"}));
  EXPECT_EQ(w.List(119)->itemData(2).toInt(), 3);
  EXPECT_EQ(Shown(w.List(119)), "2");
  EXPECT_EQ(EditCopies().EditOptionalEx.StartCurChan1, 2);
  EXPECT_EQ(Shown(w.List(120)), "10");
  EXPECT_EQ(EditCopies().EditOptionalEx.StartZone2, 9);
  EXPECT_EQ(Shown(w.List(121)), "3");
  EXPECT_EQ(EditCopies().EditOptionalEx.StartCurChan2, 3);

  // Switched off: the four lists are disabled on their page; switching on enables them.
  w.SSTab1->setCurrentIndex(8);
  for (int k = 118; k <= 121; ++k) EXPECT_FALSE(w.List(k)->isEnabled()) << k;
  w.List(117)->setCurrentIndex(1);
  for (int k = 118; k <= 121; ++k) EXPECT_TRUE(w.List(k)->isEnabled()) << k;

  // A new zone keeps the member's place when it holds a valid channel there.
  w.List(119)->setCurrentIndex(1);  // Alpha, place 1
  w.List(118)->setCurrentIndex(w.List(118)->findText("South"));
  EXPECT_EQ(Shown(w.List(119)), "Delta");
  EXPECT_EQ(EditCopies().EditOptionalEx.StartZone1, 5);
  EXPECT_EQ(EditCopies().EditOptionalEx.StartCurChan1, 1);
  w.List(119)->setCurrentIndex(2);  // Charlie, place 2
  w.List(118)->setCurrentIndex(w.List(118)->findText("North"));
  EXPECT_EQ(Shown(w.List(119)), "VFO");  // North's place 2 is the invalid channel
  EXPECT_EQ(EditCopies().EditOptionalEx.StartCurChan1, 0);
  w.List(118)->setCurrentIndex(w.List(118)->findText("Empty"));
  EXPECT_EQ(Items(w.List(119)), (std::vector<std::string>{"VFO"}));
}

TEST_F(SettingsPagesTest, WithoutZonesTheChannelsFallBackToVfoAndTheZonesStay) {
  NoZones();
  Ex().StartZone1 = 7;
  Ex().StartCurChan1 = 4;
  FrmOpt w;
  EXPECT_EQ(w.List(118)->count(), 0);
  EXPECT_EQ(Items(w.List(119)), (std::vector<std::string>{"VFO", "4"}));
  w.CommandOK->click();
  EXPECT_EQ(Ex().StartZone1, 7);
  EXPECT_EQ(Ex().StartCurChan1, 4);
}

TEST_F(SettingsPagesTest, OffsetsShowTheirEntryAndStoreTheirEntryNumber) {
  Live().AutoRepFreqs[0] = 0.6;
  Live().AutoRepFreqs[1] = 0;
  Live().AutoRepFreqs[2] = 5;
  Live().AutoRepFreqs[3] = 0.6;
  Opt().UhfAutoRep = 2;  // an empty entry: shown as its number, kept
  Opt().VhfAutoRep = 4;  // the same text as entry 1: its own entry is chosen
  {
    FrmOpt w;
    EXPECT_EQ(Items(w.List(77)), (std::vector<std::string>{"K39006", "600.00 KHz", "5.00000 MHz", "600.00 KHz", "2"}));
    EXPECT_EQ(w.List(77)->itemData(2).toInt(), 3);
    EXPECT_EQ(Shown(w.List(77)), "2");
    EXPECT_EQ(w.Position(78), 3);
    w.CommandOK->click();
  }
  EXPECT_EQ(Opt().UhfAutoRep, 2);
  EXPECT_EQ(Opt().VhfAutoRep, 4);
  FrmOpt w;
  w.List(77)->setCurrentIndex(2);
  w.List(78)->setCurrentIndex(1);
  w.CommandOK->click();
  EXPECT_EQ(Opt().UhfAutoRep, 3);
  EXPECT_EQ(Opt().VhfAutoRep, 1);
}

// Two roaming zones of one name stay apart: each entry keeps its zone's index.
TEST_F(SettingsPagesTest, RoamingZonesOfOneNameStayApart) {
  for (Cur_RomaZones& z : Live().RoamZones) z.Valid = 0;
  auto zone = [](int i, const char* name) {
    Live().RoamZones[i].Valid = 1;
    Live().RoamZones[i].Name.AssignEnded(CpBytes(name));
  };
  zone(1, "Hills");
  zone(4, "Coast");
  zone(9, "Coast");
  Ex().CurRoamZone = 3;  // not valid: shown as its number from 1, kept
  {
    FrmOpt w;
    EXPECT_EQ(Shown(w.List(134)), "4");
    EXPECT_EQ(EditCopies().EditOptionalEx.CurRoamZone, 3);
    w.List(134)->setCurrentIndex(1);
    EXPECT_EQ(EditCopies().EditOptionalEx.CurRoamZone, 4);
    w.List(134)->setCurrentIndex(2);
    EXPECT_EQ(EditCopies().EditOptionalEx.CurRoamZone, 9);
    w.CommandOK->click();
  }
  EXPECT_EQ(Ex().CurRoamZone, 9);
  {
    FrmOpt w;  // the second of the name shows as itself
    EXPECT_EQ(w.Position(134), 2);
    Ex().CurRoamZone = 4;
  }
  {
    FrmOpt w;
    EXPECT_EQ(w.Position(134), 1);
  }
  for (Cur_RomaZones& z : Live().RoamZones) z.Valid = 0;
  FrmOpt empty;
  EXPECT_EQ(empty.List(134)->count(), 0);
  EXPECT_EQ(empty.Position(134), -1);
}

TEST_F(SettingsPagesTest, TheReceiverEnablesTheFmOrTheAmSettings) {
  ExtendedFlags()[static_cast<std::size_t>(Feature::AmReceiver)] = 1;
  struct Case {
    int fmEn, fmVfo, amVfo;
    bool fm, fmChannel, am, amChannel;
  };
  const Case cases[] = {
      {0, 0, 0, false, false, false, false}, {1, 0, 0, true, true, false, false}, {1, 1, 0, true, false, false, false},
      {2, 0, 0, false, false, true, true},   {3, 0, 1, false, false, true, false},
  };
  for (const Case& c : cases) {
    Opt().FM_En = static_cast<std::int16_t>(c.fmEn);
    Opt().FM_VFO = static_cast<std::int16_t>(c.fmVfo);
    Ex().OptEx(OptExName::AmVfoMem) = static_cast<std::uint8_t>(c.amVfo);
    FrmOpt w;
    Show(w);
    w.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w.List(8)->isEnabled(), c.fm) << c.fmEn;
    EXPECT_EQ(w.List(40)->isEnabled(), c.fm) << c.fmEn;
    EXPECT_EQ(w.List(9)->isEnabled(), c.fmChannel) << c.fmEn;
    EXPECT_EQ(w.AM->isEnabled(), c.am) << c.fmEn;
    EXPECT_EQ(w.List(176)->isEnabled(), c.am) << c.fmEn;
    EXPECT_EQ(w.List(175)->isEnabled(), c.amChannel) << c.fmEn;
    EXPECT_TRUE(w.List(213)->isEnabled());
  }
  // Without the AM receiver the list offers off and FM only; a stored AM choice is shown as its
  // number and kept.
  ExtendedFlags()[static_cast<std::size_t>(Feature::AmReceiver)] = 0;
  Opt().FM_En = 2;
  FrmOpt w;
  EXPECT_EQ(Items(w.List(7)), (std::vector<std::string>{"K39006", "K39007", "2"}));
  EXPECT_EQ(Shown(w.List(7)), "2");
  EXPECT_EQ(EditCopies().EditOption.FM_En, 2);
}

TEST_F(SettingsPagesTest, FmChannelListsShowValidChannelsAndStoreTheRecordIndex) {
  for (Fmdata& f : Live().FmChannels) f.Valid = 0;
  Live().FmChannels[4].Valid = 1;
  Live().FmChannels[7].Valid = 1;
  Opt().Work_FMCH = 5;  // not valid: shown as its number, kept
  FrmOpt w;
  EXPECT_EQ(Shown(w.List(9)), "6");
  EXPECT_EQ(EditCopies().EditOption.Work_FMCH, 5);
  w.List(9)->setCurrentIndex(1);
  EXPECT_EQ(EditCopies().EditOption.Work_FMCH, 7);
}

TEST_F(SettingsPagesTest, AnFmBandChangeMovesTheChannelsAtOkOnly) {
  auto& fm = Live().FmChannels;
  for (Fmdata& f : fm) f.Valid = 0;
  fm[0] = {.ID = 0, .Valid = 1, .Scan = 0, .RxFre = 80.0, .Reserved = {}};
  fm[1] = {.ID = 1, .Valid = 1, .Scan = 0, .RxFre = 87.5, .Reserved = {}};
  fm[2] = {.ID = 2, .Valid = 0, .Scan = 0, .RxFre = 70.0, .Reserved = {}};
  fm[3] = {.ID = 3, .Valid = 1, .Scan = 0, .RxFre = 109.0, .Reserved = {}};
  Ex().OptEx(OptExName::FmBandRange) = 1;
  FollowFmBandRange();
  {
    FrmOpt w;
    w.List(213)->setCurrentIndex(0);
    w.CommandCancel->click();
  }
  EXPECT_EQ(Ex().OptEx(OptExName::FmBandRange), 1);
  EXPECT_EQ(Model().FmBandLow, 76.0);
  EXPECT_EQ(fm[0].RxFre, 80.0);
  {
    FrmOpt w;
    w.List(213)->setCurrentIndex(0);
    EXPECT_EQ(fm[0].RxFre, 80.0);
    w.CommandOK->click();
  }
  EXPECT_EQ(Ex().OptEx(OptExName::FmBandRange), 0);
  EXPECT_EQ(Model().FmBandLow, 87.5);
  EXPECT_EQ(fm[0].RxFre, 87.5);
  EXPECT_EQ(fm[1].RxFre, 87.5);
  EXPECT_EQ(fm[2].RxFre, 70.0);
  EXPECT_EQ(fm[3].RxFre, 87.5);

  // The same band changes nothing; a stored 2 is shown as itself and kept: no band change.
  fm[0].RxFre = 80.0;
  {
    FrmOpt w;
    w.CommandOK->click();
  }
  EXPECT_EQ(fm[0].RxFre, 80.0);
  Ex().OptEx(OptExName::FmBandRange) = 2;
  FrmOpt w;
  EXPECT_EQ(Shown(w.List(213)), "2");
  w.CommandOK->click();
  EXPECT_EQ(Ex().OptEx(OptExName::FmBandRange), 2);
  EXPECT_EQ(fm[0].RxFre, 80.0);
}

TEST_F(SettingsPagesTest, TheLanguageListFollowsTheEdition) {
  Settings().EditionFlag = false;
  Settings().EditionName = "Soft_TChina";
  Opt().Language = 1;
  {
    FrmOpt w;
    EXPECT_EQ(Items(w.List(25)), (std::vector<std::string>{"K39018", "K39019"}));
    EXPECT_EQ(Shown(w.List(25)), "K39019");
    w.List(25)->setCurrentIndex(0);
    w.CommandOK->click();
  }
  EXPECT_EQ(Opt().Language, 0);
  // A language the edition does not offer is shown as its number and kept.
  Settings().EditionName = "Other";
  Opt().Language = 1;
  FrmOpt w;
  EXPECT_EQ(Items(w.List(25)), (std::vector<std::string>{"K39018", "1"}));
  w.CommandOK->click();
  EXPECT_EQ(Opt().Language, 1);
}

TEST_F(SettingsPagesTest, AreaSquelchFollowsGpsAndTheInfoBitsAreRebuilt) {
  Opt().Gps = 1;
  Ex().OptEx(OptExName::ChanInfoDis) = 13;
  {
    FrmOpt w;
    Show(w);
    EXPECT_TRUE(w.List(37)->isHidden());
    EXPECT_TRUE(w.List(194)->isEnabled());
    EXPECT_EQ(Shown(w.List(178)), "K39007");
    EXPECT_EQ(Shown(w.List(179)), "K39006");
    // Bits 0 to 2 are the three lists; bit 3 keeps what the byte holds.
    EXPECT_EQ(EditCopies().EditOptionalEx.OptEx(OptExName::ChanInfoDis), 13);
    w.List(179)->setCurrentIndex(1);
    EXPECT_EQ(EditCopies().EditOptionalEx.OptEx(OptExName::ChanInfoDis), 15);
    w.List(37)->setCurrentIndex(0);
    EXPECT_FALSE(w.List(194)->isEnabled());
  }
  Opt().Gps = 2;
  Opt().Ext_Opt2 = 6;
  FrmOpt w;
  EXPECT_FALSE(w.List(194)->isEnabled());
  w.List(111)->setCurrentIndex(1);
  EXPECT_EQ(EditCopies().EditOption.Ext_Opt2, 7);
}

}  // namespace
}  // namespace tz::test
