// The G606HT import on both roads, driven through the Open command: the family, the tree
// handed to StandardToData, the digital contacts, and failures that leave everything as
// it was. The .dcf files come from this program's own export.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/contact_packing.h"
#include "core/model_identity.h"
#include "export/dcf_export.h"
#include "import/g606ht_container.h"
#include "import/g606ht_dcf.h"
#include "import/g606ht_family.h"
#include "import/g606ht_import.h"
#include "import/standard_reader.h"
#include "import/standard_tree.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g606ht_builder.h"

namespace tz {
namespace {

// Every table the .dcf counts holds records in use; the digital contacts have gaps and
// friends among them.
void FillCountedTables(Codeplug& cp) {
  for (std::size_t p : {0, 4, 8}) {
    cp.Channels[p].Valid = 1;
    cp.Channels[p].RX_Fre = 438.5;
    cp.Channels[p].Name.AssignEnded(CpBytes("ch" + std::to_string(p)));
  }
  cp.SelfCode[1].Valid = 1;
  cp.SelfCode[1].Code = 7654321;
  cp.SelfCode[1].Name.AssignEnded("me");
  cp.Zones[2].Valid = 1;
  cp.Zones[2].CH_Count = 1;
  cp.Zones[2].CH_Index[0] = 4;
  cp.ScanLists[3].Valid = 1;
  cp.ScanLists[3].ScanSet.Scn_PriorityCH1 = 7;
  cp.CBs[5].Valid = 1;
  cp.CBs[5].CallID.AssignEnded("123");
  cp.CBs[5].Num = 3;
  for (std::size_t p : {6, 9999}) {
    cp.Contacts[p].Valid = 1;
    cp.Contacts[p].Code = 1000 + static_cast<std::int32_t>(p);
    cp.Contacts[p].Name.AssignEnded(CpBytes("c" + std::to_string(p)));
  }
  for (std::size_t p : {3, 100, 70000}) {
    Contacts& c = cp.DigitContacts[p];
    c.Valid = 1;
    c.Call_Type = p == 70000 ? 1 : 0;
    c.Code = 2000 + static_cast<std::int32_t>(p);
    c.Name.AssignEnded(CpBytes("d" + std::to_string(p)));
    c.Country.AssignEnded("Land");
    c.Remarks.AssignEnded("note");
    c.MyFriend = p == 3 ? 0 : 1;  // 100 is a friend; 70000 is a group, never one
  }
  cp.SpareTable1[1].Valid = cp.SpareTable2[2].Valid = cp.SpareTable3[3].Valid = 1;
  cp.SmsBox1[1].Valid = cp.SmsBox2[2].Valid = cp.SmsBox3[3].Valid = 1;
  cp.SpareRecords[10].Valid = 1;
  cp.SpareBlobs[10] = SpareBlob{1, {1, 2, 3}};
  cp.Aprs.LatiDegree = 51;
  cp.Aprs.DigiUpId = 99;
  cp.OptionalEx.StartZone1 = 3;
  cp.RadioData.option.Beep = 1;
  cp.RadioData.option.SQL1 = 4;
  cp.RadioData.Tone2Data.Tone1 = 7;
  cp.RadioData.alert_Information.AloneTime = 12;
  // The working tables number every record by its position.
  const auto number = [](auto& table) {
    for (std::size_t p = 0; p < table.size(); ++p) table[p].ID = static_cast<decltype(table[p].ID)>(p + 1);
  };
  number(cp.Channels);
  number(cp.SelfCode);
  number(cp.Zones);
  number(cp.ScanLists);
  number(cp.CBs);
  number(cp.Contacts);
  number(cp.DigitContacts);
  number(cp.PreSMS);
  number(cp.FmChannels);
  number(cp.GCallList);
}

class G606HTImport : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG606HTImporter();
    previous_ = SetStandardReader([this](std::string_view model) {
      calls_.emplace_back(model);
      roots_.clear();
      for (std::int32_t r : Standard().Roots()) roots_.emplace_back(Standard().Node(r).Name);
    });
  }
  void TearDown() override {
    SetStandardReader(previous_);
    OpenOverSample::TearDown();
  }
  void AddToSample(Codeplug& cp) override { FillCountedTables(cp); }

  std::vector<std::uint8_t> Dcf(const std::string& edition) {
    const DcfHeader h = MakeG606HTHeader(Live(), edition);
    return BuildDcfFile(Live(), h);
  }

  StandardReader previous_;
  std::vector<std::string> calls_;
  std::vector<std::string> roots_;
};

TEST_F(G606HTImport, ExportedDcfReadsBackAsWritten) {
  const Codeplug& cp = Live();
  for (const std::string edition : {"", kPackedContactEdition}) {
    SCOPED_TRACE(edition);
    const DcfHeader header = MakeG606HTHeader(cp, edition);
    SizeG606HTDigitContacts(kG606HTRawDigitContacts);
    test::TestPrompt().Reset();
    ASSERT_TRUE(G606HT_LoadDcfFile(BuildDcfFile(cp, header)));
    EXPECT_TRUE(test::TestPrompt().shown.empty());
    const G606HTFamily& f = G606HT();
    // Records at their own positions, numbered by them; nothing else in use.
    for (std::size_t p = 0; p < f.Channels.size(); ++p) {
      if (cp.Channels[p].Valid > 0) {
        EXPECT_EQ(PackRecord(f.Channels[p]), PackRecord(MakeG606HTChannel(cp.Channels[p]))) << p;
      } else if (f.Channels[p].Valid != 0) {
        ADD_FAILURE() << "channel " << p << " in use";
      }
      if (f.Channels[p].ID != static_cast<std::int16_t>(p + 1)) ADD_FAILURE() << "channel ID at " << p;
    }
    EXPECT_EQ(PackRecord(f.SelfCode[1]), PackRecord(MakeG606HTSelfCode(cp.SelfCode[1])));
    EXPECT_EQ(PackRecord(f.Zones[2]), PackRecord(MakeG606HTZone(cp.Zones[2])));
    EXPECT_EQ(PackRecord(f.ScanLists[3]), PackRecord(MakeG606HTScanList(cp.ScanLists[3])));
    EXPECT_EQ(PackRecord(f.CBs[5]), PackRecord(cp.CBs[5]));
    EXPECT_EQ(f.Contacts[9999].Name.Text(), "c9999"_cp);
    EXPECT_EQ(f.Contacts[9999].Code, 10999);
    for (std::size_t p : {3, 100, 70000}) {
      EXPECT_EQ(f.DigitContacts[p].Valid, 1) << p;
      EXPECT_EQ(f.DigitContacts[p].Code, cp.DigitContacts[p].Code) << p;
      EXPECT_EQ(f.DigitContacts[p].Country.Text(), "Land"_cp) << p;
      // Whole records keep their own mark; packed ones take the friend list's.
      const int mark = edition.empty() ? cp.DigitContacts[p].MyFriend : p == 100;
      EXPECT_EQ(f.DigitContacts[p].MyFriend, mark) << p;
    }
    EXPECT_EQ(f.DigitContacts[4].Valid, 0);
    EXPECT_EQ(PackRecord(f.PreSMS[99]), PackRecord(cp.PreSMS[99]));
    EXPECT_EQ(PackRecord(f.FmChannels[100]), PackRecord(cp.FmChannels[100]));
    for (std::size_t p = 0; p < f.GCallList.size(); ++p) {
      const bool same = cp.GCallList[p].Valid > 0 ? PackRecord(f.GCallList[p]) == PackRecord(cp.GCallList[p])
                                                  : f.GCallList[p].Valid == 0;
      if (!same) ADD_FAILURE() << "group list " << p;
    }
    EXPECT_EQ(PackRecord(f.Aprs), PackRecord(MakeG606HTAprs(cp.Aprs)));
    EXPECT_EQ(PackRecord(f.OptionalEx), PackRecord(MakeG606HTOptionalEx(cp.OptionalEx)));
    const ModelIdentity& m = Model();
    EXPECT_EQ(f.AutoRepFreq, (std::array<double, 4>{m.BandRxLow[1], m.BandRxHigh[1], m.BandRxLow[0], m.BandRxHigh[0]}));
    // The header's settings are the family's.
    EXPECT_EQ(PackRecord(f.RadioData), PackRecord(header));
  }
}

TEST_F(G606HTImport, CompactLayoutNormalisesAndRaisesOldPriorities) {
  DcfHeader header = MakeG606HTHeader(Live(), "");
  header.option.Scan_Pri_Current = 0;  // scan lists in the old form
  SizeG606HTDigitContacts(kG606HTRawDigitContacts);
  ASSERT_TRUE(G606HT_LoadDcfFile(BuildDcfFile(Live(), header)));
  const G606HTFamily& f = G606HT();
  EXPECT_EQ(f.Channels[4].Name.Text(), "ch4"_cp);
  EXPECT_EQ(f.Channels[8].Name.Text(), "ch8"_cp);
  EXPECT_EQ(f.Channels[1].Valid > 0, Live().Channels[1].Valid > 0);
  EXPECT_EQ(f.ScanLists[3].ScanSet.Scn_PriorityCH1, 8);
  EXPECT_EQ(f.ScanLists[3].ScanSet.Scn_PriorityCH2, 0);
}

TEST_F(G606HTImport, PackedStreamShorterThanItsCountSaysSoOnce) {
  auto bytes = Dcf(kPackedContactEdition);
  // Digital-contact count (count 6) two higher than the block holds.
  const std::size_t at = PackedSize<DcfHeader>() + 6 * 4;
  bytes[at] = static_cast<std::uint8_t>(bytes[at] + 2);
  SizeG606HTDigitContacts(kG606HTRawDigitContacts);
  test::TestPrompt().Reset();
  ASSERT_TRUE(G606HT_LoadDcfFile(bytes));
  // The message, and the records of the count the block does not hold, left out.
  const std::string left = "Digital Contact List, records 4 to 5 in the file: the packed contacts end before them; left out";
  EXPECT_EQ(test::ShownTexts(), (std::vector<std::string>{kPackedContactsShort, GetLangText(99652) + "\n" + left}));
  EXPECT_EQ(G606HT().DigitContacts[100].Valid, 1);
}

TEST_F(G606HTImport, FullSizeFileTakesTheFullHeader) {
  G606HT_FullHeader h{};
  h.Model.AssignEnded("G606HTE");
  h.Version.AssignEnded("V100");
  h.Tone5Data.UncodeAck = 9;
  h.alert_Information.AloneTime = 33;
  h.option.File_Optimization = 1;
  h.option.Beep = 1;
  std::vector<std::uint8_t> bytes = PackRecord(h);
  bytes.resize(kG606HTFullFileSize);  // an empty compact body, then nothing used
  SizeG606HTDigitContacts(kG606HTRawDigitContacts);
  ASSERT_TRUE(G606HT_LoadDcfFile(bytes));
  EXPECT_EQ(G606HT().RadioData.Tone5Data.UncodeAck, 9);
  EXPECT_EQ(G606HT().RadioData.alert_Information.AloneTime, 33);
  EXPECT_EQ(G606HT().RadioData.option.Beep, 1);
  // One byte less: the same bytes open with the compact header, which does not fit them.
  bytes.pop_back();
  EXPECT_FALSE(G606HT_LoadDcfFile(bytes) && G606HT().RadioData.Tone5Data.UncodeAck == 9);
}

TEST_F(G606HTImport, RawRoadHandsTheTreeOnAndCopiesDigitalContacts) {
  openName_ = "g606.dcf";
  ASSERT_TRUE(Open(Dcf("")));
  EXPECT_EQ(calls_, std::vector<std::string>{"TZ741"});
  ASSERT_EQ(roots_.size(), 25u);
  EXPECT_EQ(roots_.front(), "Model");
  EXPECT_EQ(roots_.back(), "APRS");
  const Contacts& c = Live().DigitContacts[100];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.Name.Text(), "d100"_cp);
  EXPECT_EQ(c.Country.Text(), "Land"_cp);
  EXPECT_EQ(c.Remarks.Text(), "note"_cp);
  EXPECT_EQ(c.MyFriend, 1);
  EXPECT_EQ(Live().DigitContacts[4].Valid, 0);
}

// This program's own .dcf, opened over data whose contact holds other texts, gives the
// contact every text the export wrote, Country and Remarks among them, in both editions (whole
// records, and the packed block of the English edition).
TEST_F(G606HTImport, AnExportOpenedAgainGivesEveryTextOfItsDigitalContacts) {
  openName_ = "g606.dcf";
  for (const std::string edition : {"", kPackedContactEdition}) {
    SCOPED_TRACE(edition);
    const std::vector<std::uint8_t> exported = Dcf(edition);
    Contacts& now = Live().DigitContacts[100];
    now.Name.AssignEnded("now");
    now.City.AssignEnded("Town");
    now.CallSign.AssignEnded("NOW1");
    now.Prov.AssignEnded("Shire");
    now.Country.AssignEnded("NO");
    now.Remarks.AssignEnded("other");
    GetCurAllData();
    ASSERT_TRUE(Open(exported));
    const Contacts& c = Live().DigitContacts[100];
    EXPECT_EQ(c.Name.Text(), "d100"_cp);
    EXPECT_EQ(c.City.Text(), ""_cp);
    EXPECT_EQ(c.CallSign.Text(), ""_cp);
    EXPECT_EQ(c.Prov.Text(), ""_cp);
    EXPECT_EQ(c.Country.Text(), "Land"_cp);
    EXPECT_EQ(c.Remarks.Text(), "note"_cp);
  }
}

TEST_F(G606HTImport, RawRoadFailureLeavesDataAndBand) {
  openName_ = "g606.dcf";
  auto bytes = Dcf("");
  Keep();
  for (const std::size_t cut : {PackedSize<DcfHeader>() + 10, bytes.size() - 200}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(Open(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut))));
    // The file is cut inside its records: the data where the reading ran out.
    EXPECT_TRUE(test::ShownDataRefusedUpTo(cut));
    ExpectKept();
  }
  // A count beyond its table.
  bytes[PackedSize<DcfHeader>()] = 0xFF;
  bytes[PackedSize<DcfHeader>() + 1] = 0x7F;
  EXPECT_FALSE(Open(bytes));
  EXPECT_TRUE(test::ShownDataRefusedUpTo(bytes.size()));
  ExpectKept();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(G606HTImport, ContainerRoadHandsTheTreeOnAndPassesDigitalContacts) {
  const int v = 1244;
  auto f = test::G606HTSample(v, kG606HTContainerDigitContacts);
  openName_ = "g606.rdt";
  // The marked contact a private call: this model keeps friend marks on no other.
  f->DigitContacts[4].Call_Type = 0;
  Live().DigitContacts[300000].Valid = 1;  // beyond the family's table: emptied
  GetCurAllData();
  ASSERT_TRUE(Open(test::BuildContainer(test::BuildG606HTStream(*f, v), v)));
  EXPECT_EQ(calls_, std::vector<std::string>{"TZ741"});
  EXPECT_EQ(roots_.size(), 25u);
  EXPECT_EQ(Live().DigitContacts[4].Valid, 1);
  EXPECT_EQ(Live().DigitContacts[4].MyFriend, 1);
  EXPECT_EQ(Live().DigitContacts[3].Valid, 0);
  EXPECT_EQ(Live().DigitContacts[300000].Valid, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
  // The same file again gives the same data.
  const Contacts again = Live().DigitContacts[4];
  ASSERT_TRUE(Open(test::BuildContainer(test::BuildG606HTStream(*f, v), v)));
  EXPECT_EQ(PackRecord(Live().DigitContacts[4]), PackRecord(again));
}

TEST_F(G606HTImport, ContainerRoadFailureLeavesDataAndBand) {
  const int v = 1240;
  const auto body = test::BuildG606HTStream(*test::G606HTSample(v, kG606HTContainerDigitContacts), v);
  openName_ = "g606.rdt";
  Keep();
  EXPECT_FALSE(Open(test::BuildContainer(std::vector<std::uint8_t>(body.begin(), body.end() - 1), v)));
  EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size() - 1, test::kStreamRefusal));
  ExpectKept();
  EXPECT_FALSE(Open(test::BuildContainer(body, 1245)));
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Open FileVersion:V1245"), std::string::npos);
  ExpectKept();
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace tz
