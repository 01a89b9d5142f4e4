// Opening an editor only reads the working tables: no table notes a change, so the next copy
// into the file image and the next change test can still skip every table by its stamp.
#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "core/file_image.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

using EditorOpenReadsTest = EditorTest;

// Every table of the working copy with the number of changes it has noted.
std::vector<std::pair<std::string, std::uint64_t>> Journals() {
  // The const reference limits this helper to const members, so taking the counts cannot itself go
  // through a writing access.
  const Codeplug& c = Live();
  // Each count travels with its table's name, so a failed comparison prints which table moved. The
  // order is fixed, which lets two snapshots be compared as whole vectors.
  return {{"Channels", c.Channels.ChangeCount()},         {"SelfCode", c.SelfCode.ChangeCount()},
          {"Zones", c.Zones.ChangeCount()},               {"ScanLists", c.ScanLists.ChangeCount()},
          {"CBs", c.CBs.ChangeCount()},                   {"Contacts", c.Contacts.ChangeCount()},
          {"RoamZones", c.RoamZones.ChangeCount()},       {"EMGCodes", c.EMGCodes.ChangeCount()},
          {"ZoneBars", c.ZoneBars.ChangeCount()},         {"AmChannels", c.AmChannels.ChangeCount()},
          {"Arc4Keys", c.Arc4Keys.ChangeCount()},         {"SmsBox3", c.SmsBox3.ChangeCount()},
          {"PreSMS", c.PreSMS.ChangeCount()},             {"FmChannels", c.FmChannels.ChangeCount()},
          {"GCallList", c.GCallList.ChangeCount()},       {"EMGCode32", c.EMGCode32.ChangeCount()},
          {"DigitContacts", c.DigitContacts.ChangeCount()}, {"AutoRepFreqs", c.AutoRepFreqs.ChangeCount()},
          {"RoamChannels", c.RoamChannels.ChangeCount()}, {"Tone2Decodes", c.Tone2Decodes.ChangeCount()},
          {"SmsBox1", c.SmsBox1.ChangeCount()},           {"SmsBox2", c.SmsBox2.ChangeCount()},
          {"SpareTable1", c.SpareTable1.ChangeCount()},   {"SpareTable2", c.SpareTable2.ChangeCount()},
          {"SpareTable3", c.SpareTable3.ChangeCount()},   {"SpareRecords", c.SpareRecords.ChangeCount()},
          {"SpareBlobs", c.SpareBlobs.ChangeCount()}};
}

// Row 2 of every list in use (with members, keys and decode codes the channel editor's lists
// offer), row 3 free.
void SecondRowsInUse() {
  // Slots count from 0 and grid rows from 1, so index 1 below is the row 2 that the tests open.
  Codeplug& c = Live();
  c.Channels[1].Valid = 1;
  c.Channels[1].RX_Fre = 430.125;
  c.Channels[1].Name.AssignEnded("Second");
  c.SelfCode[1].Valid = 1;
  c.SelfCode[1].Code = 2345;
  c.SelfCode[1].Name.AssignEnded("Own 2");
  c.Zones[1].Valid = 1;
  c.Zones[1].ZoneName.AssignEnded("Zone 2");
  // The count and the member slots go together: one member, and its value 1 names Channels[1], the
  // channel put in use above.
  c.Zones[1].CH_Count = 1;
  c.Zones[1].CH_Index[0] = 1;
  c.ScanLists[1].Valid = 1;
  c.ScanLists[1].Name.AssignEnded("Scan 2");
  c.CBs[1].Valid = 1;
  c.CBs[1].CallID.AssignEnded("12345");
  // Num is the digit count of the CallID, 5 for "12345"; change both together.
  c.CBs[1].Num = 5;
  c.CBs[1].CBName.AssignEnded("Book 2");
  // Both contact tables hold the same record type, so one loop fills slot 1 of each.
  for (Contacts* k : {&c.Contacts[1], &c.DigitContacts[1]}) {
    k->Valid = 1;
    k->Code = 3456;
    k->Name.AssignEnded("Contact 2");
  }
  c.RoamZones[1].Valid = 1;
  c.RoamZones[1].Name.AssignEnded("Roam zone 2");
  c.RoamChannels[1].Valid = 1;
  c.RoamChannels[1].RX_Freq = 431.5;
  c.RoamChannels[1].TX_Freq = 431.5;
  c.RoamChannels[1].WCName.AssignEnded("Roam 2");
  // The code, key and offset tables are filled by value alone; no Valid flag is set for them here.
  c.EMGCodes[1].Code_N = 11;
  c.EMGCodes[1].Code_E = 22;
  c.AmChannels[1].Valid = 1;
  c.AmChannels[1].RxFre = 120.5;
  c.AmChannels[1].Name.AssignEnded("Air 2");
  c.FmChannels[1].Valid = 1;
  c.FmChannels[1].RxFre = 98.5;
  c.Arc4Keys[1].KeyNum = 7;
  c.EMGCode32[1].aes_key_num = 4;
  c.EMGCode32[1].key_id = 9;
  c.PreSMS[1].Valid = 1;
  c.PreSMS[1].Context.AssignEnded("Prefab 2");
  c.GCallList[1].Valid = 1;
  c.GCallList[1].G_Name.AssignEnded("Group list 2");
  c.AutoRepFreqs[1] = 0.6;
  c.Tone2Decodes[1].Valid = 1;
}

TEST_F(EditorOpenReadsTest, OpeningEveryListsEditorNotesNoChange) {
  RegisterEditors();
  SecondRowsInUse();
  // Must follow the filling: it takes the tables as they now stand for the unchanged state, which
  // the IsDataChanged checks below are measured against.
  GetCurAllData();
  const ListKind kinds[] = {ListKind::Channels,   ListKind::RadioIds,     ListKind::Zones,
                            ListKind::ScanLists,  ListKind::AddressBook,  ListKind::Contacts,
                            ListKind::RoamZones,  ListKind::EncryptionCodes, ListKind::ZoneBars,
                            ListKind::AmChannels, ListKind::Arc4Keys,     ListKind::PrefabSms,
                            ListKind::FmChannels, ListKind::GroupLists,   ListKind::AesKeys,
                            ListKind::DigitContacts, ListKind::AutoRepOffsets, ListKind::RoamChannels};
  for (const ListKind kind : kinds) {
    // Row 2 opens a record in use, row 3 a free one, where an editor has no stored record to show
    // and still must not write one.
    for (const int row : {2, 3}) {
      SCOPED_TRACE(::testing::Message() << "list " << ListNumber(kind) << " row " << row);
      Edit().ListKind = ListNumber(kind);
      // Open receives just the list number, so the row has to be set beforehand, in the entry of
      // that list.
      Edit().CurRow[static_cast<std::size_t>(ListNumber(kind))] = row;
      // Taken anew for each opening, so a change noted by one editor is not blamed on the next.
      const auto before = Journals();
      int shown = 0;
      {
        // The driver must stand before Open, because its callback is what closes the dialog;
        // rejecting keeps OK's storing out of the test.
        ScopedModalDriver driver([&](QDialog& d) {
          ++shown;
          d.reject();
        });
        ASSERT_TRUE(Editors().Open(ListNumber(kind)));
      }
      // An editor that showed no window would pass the two checks below without having been
      // tested.
      EXPECT_EQ(shown, 1);
      // Compares the counts of all the listed tables, so a write into a table other than the
      // opened one is caught too.
      EXPECT_EQ(Journals(), before);
      EXPECT_FALSE(IsDataChanged());
    }
  }
}

// The zone editors show a zone's members without repeats; the table keeps them until OK, so
// opening such a zone notes no change either.
TEST_F(EditorOpenReadsTest, ZoneEditorsLeaveRepeatedMembersToOk) {
  RegisterEditors();
  SecondRowsInUse();
  // With slot 0 already holding 1, the zone's members become 1, 1, 0: three stored, two without
  // the repeat.
  Live().Zones[1].CH_Count = 3;
  Live().Zones[1].CH_Index[1] = 1;
  Live().Zones[1].CH_Index[2] = 0;
  Live().RoamZones[1].RomaCH_Count = 2;
  // Both members name slot 4, so without repeats one of the two would remain.
  Live().RoamZones[1].RomaCH_Index[0] = 4;
  Live().RoamZones[1].RomaCH_Index[1] = 4;
  // Called after the repeats are in place, so that they belong to the unchanged state.
  GetCurAllData();
  for (const ListKind kind : {ListKind::Zones, ListKind::RoamZones}) {
    SCOPED_TRACE(::testing::Message() << "list " << ListNumber(kind));
    Edit().ListKind = ListNumber(kind);
    Edit().CurRow[static_cast<std::size_t>(ListNumber(kind))] = 2;
    const auto before = Journals();
    {
      ScopedModalDriver driver([](QDialog& d) { d.reject(); });
      ASSERT_TRUE(Editors().Open(ListNumber(kind)));
    }
    EXPECT_EQ(Journals(), before);
  }
  const Codeplug& c = Live();
  // Had opening written the shortened lists back, the counts would read 2 here and 1 for the
  // roaming zone.
  EXPECT_EQ(c.Zones[1].CH_Count, 3);
  EXPECT_EQ(c.RoamZones[1].RomaCH_Count, 2);
  EXPECT_FALSE(IsDataChanged());
}

}  // namespace
}  // namespace tz::test
