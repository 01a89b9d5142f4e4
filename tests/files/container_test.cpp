// The codeplug file container: save, open of every version, the open dispatch, the other
// models' families, and failures that must leave the open codeplug and the old file alone.
#include "files/container.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_values.h"
#include "core/file_failure.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "files/field_stream.h"
#include "files/importers.h"
#include "platform/files.h"
#include "tests/common/ref_walk.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::FileError;
using test::T;

Bytes ReadBytes(const std::filesystem::path& p) {
  Bytes b;
  EXPECT_TRUE(ReadWholeFile(p, b));
  return b;
}

// A sample codeplug in the working tables; tests open files over it and check that a
// failure leaves it alone.
class Container : public test::OpenOverSample {
 protected:
  void AddToSample(Codeplug& cp) override {
    cp.Channels[9].Valid = 1;
    cp.Channels[9].RX_Fre = 439.1;
    cp.Channels[9].Name = T<16>("nine");
    cp.DigitContacts[499999] = cp.Contacts[0];
    cp.DigitContacts[499999].ID = 500000;
    cp.Arc4Keys[3].KeyNum = 7;
  }
  static Bytes FileOf(const Codeplug& cp, int version = 1054, std::string_view tag = {}) {
    return test::BuildContainer(test::BuildStream(cp, {version, 0}), version, tag);
  }
};

TEST(ContainerStream, TakesTheStreamOfAFileAsLongAsItSays) {
  const Bytes stream = {1, 2, 3};
  const Bytes file = test::BuildContainer(stream, 1031, {});
  FieldCursor c(Bytes{9}, "V1000");
  c.FilePos = 1;
  ASSERT_TRUE(ContainerStream(file, c));
  EXPECT_TRUE(std::ranges::equal(c.Bytes(), stream));
  // Read where the file's bytes lie.
  EXPECT_EQ(c.Bytes().data(), file.data() + 9);
  EXPECT_EQ(c.FilePos, 0);
  EXPECT_EQ(c.FileVersion, "V1031");

  // A cut or lengthened file, or one without a stream, leaves the cursor as it was.
  for (const Bytes& bad : {Bytes(file.begin(), file.end() - 1), [&] {
                             Bytes longer = file;
                             longer.push_back(0);
                             return longer;
                           }(),
                           test::BuildContainer({}, 1031, {})}) {
    EXPECT_FALSE(ContainerStream(bad, c));
    EXPECT_TRUE(std::ranges::equal(c.Bytes(), stream));
    EXPECT_EQ(c.FileVersion, "V1031");
  }
}

TEST_F(Container, SaveThenOpenGivesTheTablesBack) {
  ASSERT_TRUE(SaveCurrentFile());
  EXPECT_EQ(Shown(), std::vector<std::string>{kSaveOk});
  EXPECT_FALSE(CurrentFile().IsUntitled);
  const Codeplug saved = Live();
  const Bytes file = ReadBytes(CurrentFile().CurFileName);
  const std::size_t n = file.size() - 14;
  EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "V1054");
  EXPECT_EQ(std::string(file.end() - 5, file.end()), "V1054");
  EXPECT_EQ(file[5] | file[6] << 8 | file[7] << 16 | file[8] << 24, static_cast<int>(n));
  EXPECT_TRUE(Bytes(file.begin() + 9, file.end() - 5) == test::BuildStream(saved));
  struct stat st{};
  ASSERT_EQ(stat(CurrentFile().CurFileName.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);

  // Over another codeplug, the file gives the saved one back and counts as unchanged.
  const std::string path = CurrentFile().CurFileName;
  InitAllData();
  CurrentFile().CurFileName = path;
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open_FileData(LoadNotice::Show));
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
  test::ExpectSameCodeplug(Live(), saved);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_FALSE(CurrentFile().IsUntitled);
  EXPECT_EQ(CurrentFile().CurFileName, path);

  // Saving over the file replaces it.
  Live().Channels[9].Name = T<16>("renamed");
  test::TestPrompt().Reset();
  ASSERT_TRUE(SaveCurrentFile());
  const Bytes again = ReadBytes(path);
  EXPECT_EQ(again.size(), file.size() + 3);
  EXPECT_TRUE(Bytes(again.begin() + 9, again.end() - 5) == test::BuildStream(Live()));
}

TEST_F(Container, FilesOfEveryVersionOpen) {
  Keep();
  const Codeplug& src = *kept_;
  for (int v = 1000; v <= 1054; ++v) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Open(FileOf(src, v), LoadNotice::Silent));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(Live().Channels[9].Name.Text(), "nine"_cp);
    EXPECT_EQ(Live().DigitContacts[499999].Name.Text(), src.Contacts[0].Name.Text());
    EXPECT_EQ(Live().ZoneBars[0].ZoneIndex, v > 1040 ? 0 : 255);
    EXPECT_EQ(Live().Arc4Keys[3].KeyNum, v > 1052 ? 7 : 0);
    EXPECT_EQ(Live().OptionalEx.OptEx(44), v > 1053 ? src.OptionalEx.OptEx(44) : 0);
  }
  // The whole of the newest version.
  test::ExpectSameCodeplug(Live(), src);
}

TEST_F(Container, TheHeadDecidesWhereAFileGoes) {
  Keep();
  Codeplug& cp = *kept_;
  const auto withHead = [&](const char* model, const char* version) {
    Codeplug other = cp;
    other.RadioData.Model.Assign(CpBytes(model));
    other.RadioData.Version.Assign(CpBytes(version));
    return FileOf(other);
  };
  Bytes badClose = FileOf(cp);
  badClose.back() = '3';
  Bytes longer = FileOf(cp);
  longer.push_back(0);
  const std::string versionMessage = std::string("IsFileData_Ver_Error!\nSoft FileVersion:V1054\nOpen FileVersion:");
  struct Case {
    const char* name;
    Bytes file;
    std::vector<std::string> shown;
  };
  // A refusal says what could not be read and where: the part and its byte offset.
  const Case cases[] = {
      {"no tag: the headerless loader", Bytes{'N', 'O', 'T', 'A', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {FileError() + "\nModel \"NOTAG\", data version \"\", byte 0"}},
      {"version 999", FileOf(cp, 1054, "V0999"), {versionMessage + "V0999"}},
      {"version 1055", FileOf(cp, 1055), {versionMessage + "V1055"}},
      {"closing tag differs", badClose, {FileError() + "\nClosing tag, byte " + std::to_string(badClose.size() - 5)}},
      {"one byte added", longer, {FileError() + "\nContainer length, byte 5"}},
      {"another model", withHead("G929HT", "V100"), {FileError() + "\nModel \"G929HT\", data version \"V100\", byte 9"}},
      {"this model, another data version", withHead("TZ741", "V300"),
       {FileError() + "\nModel \"TZ741\", data version \"V300\", byte 9"}},
  };
  const std::string saved = SavedBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Open(c.file));
    EXPECT_EQ(Shown(), c.shown);
    ExpectKept();
    // A save after the refused file is the save before it, byte for byte.
    EXPECT_EQ(SavedBytes(), saved);
  }
  // A tag that is no number leaves a file without a container: its first bytes are read as the
  // head of an older layout, whose model names none this program reads (a byte it cannot show
  // as "?").
  EXPECT_FALSE(Open(FileOf(cp, 1054, "V10x4")));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind(FileError() + "\nModel \"V10x4", 0), 0u) << Shown()[0];
  const std::string end = "\", byte 0";
  EXPECT_EQ(Shown()[0].substr(Shown()[0].size() - end.size()), end) << Shown()[0];
  ExpectKept();
}

TEST_F(Container, EveryProperPrefixFailsAndChangesNothing) {
  Keep();
  const Bytes file = FileOf(*kept_);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n < 40; ++n) lengths.push_back(n);
  for (std::size_t n = 40; n < file.size(); n += 997) lengths.push_back(n);
  for (std::size_t n = file.size() - 20; n < file.size(); ++n) lengths.push_back(n);
  for (std::size_t n : lengths) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(Open(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n))));
    // Up to "V" no tag: an older layout's head cut short. From "V1" on a tag whose length field
    // disagrees with what the file holds.
    EXPECT_EQ(Shown(), std::vector<std::string>{n < 2 ? FileError() + "\nEnd of the file, byte " + std::to_string(n)
                                                       : FileError() + "\nContainer length, byte 5"});
  }
  ExpectKept();
}

TEST_F(Container, AStreamTheReaderRejectsShowsOnlyItsMessage) {
  Keep();
  Bytes stream = test::BuildStream(*kept_);
  stream.push_back(0);
  EXPECT_FALSE(Open(test::BuildContainer(stream, 1054)));
  // Read whole, with a byte left after it: the file should have ended there.
  EXPECT_EQ(Shown(), std::vector<std::string>{test::StreamLeftOver(stream.size() - 1)});
  ExpectKept();
}

TEST_F(Container, ABandCodeTheProgramDoesNotKnowIsRefused) {
  Keep();
  for (int band : {19, 255}) {
    SCOPED_TRACE(band);
    Codeplug other = *kept_;
    other.RadioData.Band = static_cast<std::int16_t>(band);
    EXPECT_FALSE(Open(FileOf(other)));
    // The head's band follows the tag, the length and the model's 8 bytes.
    EXPECT_EQ(Shown(), std::vector<std::string>{FileError() + "\nBand code " + std::to_string(band) + ", byte 17"});
    ExpectKept();
  }
}

TEST_F(Container, OpenTakesTheRingSwitchesToTheNearestSettingAndListsThem) {
  Codeplug other = Live();
  other.RadioData.option.MsgRing = 3;
  other.RadioData.option.CallRing = 2;
  ASSERT_TRUE(Open(FileOf(other)));
  const std::string settings = GetLangText(12021);
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\n" + settings + ", field MsgRing: 3 -> 1\n" +
                                                   settings + ", field CallRing: 2 -> 1",
                                               "Load File OK"}));
  EXPECT_EQ(Live().RadioData.option.MsgRing, 1);
  EXPECT_EQ(Live().RadioData.option.CallRing, 1);
  // What the open took is the baseline of the change test, so nothing counts as changed.
  EXPECT_EQ(File().RadioData.option.MsgRing, 1);
  EXPECT_EQ(File().RadioData.option.CallRing, 1);
  EXPECT_FALSE(IsDataChanged());
}

// A field the radio takes in one round and again in a later one is one line of the list, from
// the value in the file to the value taken last, at the place it was first taken; a field
// taken back to the file's value is no line. Asked by a radio that answers round by round.
TEST_F(Container, AFieldTakenInSeveralRoundsIsOneLineFromTheFileToTheLastValue) {
  auto cp = std::make_unique<Codeplug>(Live());
  for (std::size_t i : {1, 3, 5, 6}) {
    cp->Channels[i] = cp->Channels[9];
    cp->Channels[i].ID = static_cast<std::int16_t>(i + 1);
  }
  cp->Channels[3].SQLCON = 9;
  cp->Channels[5].TDMA = 1;
  cp->Channels[1].TDMA = 4;
  cp->Channels[6].Dup = 3;
  cp->DigitContacts[4] = cp->Contacts[0];
  cp->DigitContacts[4].ID = 5;
  cp->DigitContacts[4].Ring = 3;
  int round = 0;
  SetRadioCheck([&round](Codeplug& image) {
    const Codeplug& c = image;
    RadioAnswer a;
    const auto take = [&a](const std::int16_t& field, std::int16_t to) { a.Taken.push_back(TakenNumber(field, to)); };
    switch (round++) {
      case 0:
        take(c.Channels[3].SQLCON, 6);
        take(c.DigitContacts[4].Ring, 2);
        take(c.Channels[5].TDMA, 2);
        break;
      case 1:
        take(c.Channels[1].TDMA, 2);
        take(c.Channels[3].SQLCON, 4);
        take(c.Channels[5].TDMA, 1);  // back to the file's value
        take(c.Channels[6].Dup, 2);
        take(c.Channels[6].Dup, 1);   // twice in one round
        break;
      default:
        break;
    }
    return a;
  });
  ASSERT_TRUE(Open(FileOf(*cp))) << testing::PrintToString(Shown());
  EXPECT_EQ(round, 3);
  ASSERT_EQ(test::TestPrompt().shown.size(), 2u) << testing::PrintToString(Shown());
  EXPECT_EQ(test::TestPrompt().shown[0].lines, (std::vector<std::string>{
                                                   "Channel List, record 4, field SQLCON: 9 -> 4",
                                                   "Digital Contact List, record 5, field Ring: 3 -> 2",
                                                   "Channel List, record 2, field TDMA: 4 -> 2",
                                                   "Channel List, record 7, field Dup: 3 -> 1",
                                               }));
  EXPECT_EQ(Shown()[1], "Load File OK");
  EXPECT_EQ(Live().Channels[3].SQLCON, 4);
  EXPECT_EQ(Live().Channels[5].TDMA, 1);
  EXPECT_EQ(Live().Channels[1].TDMA, 2);
  EXPECT_EQ(Live().Channels[6].Dup, 1);
  EXPECT_EQ(Live().DigitContacts[4].Ring, 2);
}

TEST_F(Container, AFailedSaveKeepsTheOldFileAndSaysSo) {
  ASSERT_TRUE(SaveCurrentFile());
  const std::string path = CurrentFile().CurFileName;
  const Bytes old = ReadBytes(path);
  CurrentFile().IsUntitled = true;
  Live().Channels[9].Name = T<16>("changed");

  test::TestPrompt().Reset();
  InjectWriteFailures(1);
  EXPECT_FALSE(SaveCurrentFile());
  EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(path, EIO)});
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_TRUE(IsDataChanged());  // the change is still unsaved

  // A value the stream cannot hold: nothing is written, and the message names it.
  Live().RadioData.alert_Information.AlarmContact.Code = -1;
  test::TestPrompt().Reset();
  EXPECT_FALSE(SaveCurrentFile());
  EXPECT_EQ(Shown(), std::vector<std::string>{FileError() + "\nAlarm Settings, field AlarmContact.Code"});
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_TRUE(IsDataChanged());

  Live().RadioData.alert_Information.AlarmContact.Code = 0;
  ASSERT_TRUE(SaveCurrentFile());
  EXPECT_FALSE(IsDataChanged());
}

// The disk fails on the way. Before the rename (the new file's sync reports writes it lost)
// the save fails, says why and keeps the old file byte for byte; after it (the folder's sync)
// the new file is in place, and the message says so and that a power cut may still take it.
// Either way the data still count as changed, so closing still asks, and nothing is left
// beside the file, by either kind of temporary.
TEST_F(Container, ADiskThatFailsOnTheWayIsSaidAsItIs) {
  ASSERT_TRUE(SaveCurrentFile());
  const std::filesystem::path path = CurrentFile().CurFileName;
  const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(path.parent_path()), {}); };
  const auto before = entries();
  struct Case {
    const char* what;
    SyncOf sync;
    int error;      // the system's answer
    int reason;     // the reason the message gives
    bool oldKept;
  };
  const Case cases[] = {
      {"the new file's sync reports a lost write", SyncOf::NewFile, EIO, EIO, true},
      {"the new file's sync finds the disk full", SyncOf::NewFile, ENOSPC, ENOSPC, true},
      {"the folder's sync after the rename fails", SyncOf::Folder, EIO, kFolderNotSynced, false},
  };
  int round = 0;
  for (const bool named : {false, true}) {
    RefuseUnnamedFiles(named);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ", unnamed temporary"));
      const Bytes old = ReadBytes(path);
      Live().Channels[9].Name = T<16>("round " + std::to_string(++round));
      test::TestPrompt().Reset();
      InjectSyncFailures(c.sync, 1, c.error);
      EXPECT_FALSE(SaveCurrentFile());
      EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(path, c.reason)});
      EXPECT_TRUE(IsDataChanged());
      EXPECT_EQ(entries(), before);
      const Bytes left = ReadBytes(path);
      ASSERT_TRUE(SaveCurrentFile());
      EXPECT_FALSE(IsDataChanged());
      if (c.oldKept) EXPECT_EQ(left, old);
      else EXPECT_EQ(left, ReadBytes(path));  // the new file was in place
      EXPECT_NE(ReadBytes(path), old);
    }
  }
}

TEST_F(Container, ARefusedValueIsNamedByListRecordAndField) {
  ASSERT_TRUE(SaveCurrentFile());
  const std::string path = CurrentFile().CurFileName;
  const Bytes old = ReadBytes(path);
  struct Case {
    std::function<void(Codeplug&)> set;
    const char* named;  // the line under the message
  } cases[] = {
      // An alarm code of 2^31 or more, as a 32-bit field holds it.
      {[](Codeplug& cp) { cp.RadioData.alert_Information.AlarmContact.Code = INT32_MIN; },
       "Alarm Settings, field AlarmContact.Code"},
      {[](Codeplug& cp) { cp.Channels[9].RX_Fre = -145.0; }, "Channel List, record 10, field RX_Fre"},
      {[](Codeplug& cp) {
         cp.Zones[1].Valid = 1;
         cp.Zones[1].CH_Count = 251;
       },
       "Zone List, record 2, field CH_Count"},
      {[](Codeplug& cp) {
         cp.FmChannels[3].Valid = 1;
         cp.FmChannels[3].RxFre = -88.0;
       },
       "FM Channel List, record 4, field RxFre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const auto before = std::make_unique<Codeplug>(Live());
    c.set(Live());
    test::TestPrompt().Reset();
    EXPECT_FALSE(SaveCurrentFile());
    EXPECT_EQ(Shown(), std::vector<std::string>{FileError() + "\n" + c.named});
    EXPECT_EQ(ReadBytes(path), old);
    Live() = *before;
  }
  // In another interface language the place is in its words.
  SetLanguage(5);  // Russian
  Live().RadioData.alert_Information.AlarmContact.Code = INT32_MIN;
  test::TestPrompt().Reset();
  EXPECT_FALSE(SaveCurrentFile());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], GetLangText(kFileErrorText) + "\n" + GetLangText(12026) + ", поле AlarmContact.Code");
}

// A file of this model saved by another program may hold what the radio cannot: a channel
// field past what it holds opens at the nearest value it holds (a frequency past the radio's
// digits at the largest they give), a GPS text's double-byte character as "?", each listed
// with its place once the file has opened. At the largest value of every field the file opens
// as it is.
TEST_F(Container, WhatTheRadioCannotHoldOpensAtTheNearestValueOrRefusesTheFile) {
  struct Case {
    int slot;
    void (*set)(ChannelData&);
    std::vector<std::string> taken;  // empty: refused
    const char* refused;
  } cases[] = {
      // A damaged file's VFO channel: a push-to-talk ID of 54 beside a squelch of 84, which
      // share one byte of the radio.
      {kVfoA,
       [](ChannelData& c) {
         c.Ptt_ID = 54;
         c.SQLCON = 84;
       },
       {"Channel List, record 4001, field Ptt_ID: 54 -> 3", "Channel List, record 4001, field SQLCON: 84 -> 4"},
       nullptr},
      {9, [](ChannelData& c) { c.SQLCON = 16; }, {"Channel List, record 10, field SQLCON: 16 -> 4"}, nullptr},
      // Past its own bits though the byte's sum fits: 162 + 4 x 16 is 226, which the radio would
      // read as push-to-talk ID 2 with squelch 14.
      {9,
       [](ChannelData& c) {
         c.Ptt_ID = 162;
         c.SQLCON = 4;
       },
       {"Channel List, record 10, field Ptt_ID: 162 -> 3"},
       nullptr},
      {9,
       [](ChannelData& c) {
         c.RepLock = 20;
         c.RPGA = 1;
       },
       {"Channel List, record 10, field RepLock: 20 -> 3"},
       nullptr},
      {9, [](ChannelData& c) { c.TDMA = 4; }, {"Channel List, record 10, field TDMA: 4 -> 2"}, nullptr},
      {kVfoB, [](ChannelData& c) { c.Alone = 2; }, {"Channel List, record 4002, field Alone: 2 -> 1"}, nullptr},
      {9, [](ChannelData& c) { c.RX_Fre = 1000.0; }, {"Channel List, record 10, field RX_Fre: 1000 -> 999.99999"}, nullptr},
      {9, [](ChannelData& c) { c.Offset_Fre = 1234.5; }, {"Channel List, record 10, field Offset_Fre: 1234.5 -> 999.99999"}, nullptr},
  };
  const std::string heading = GetLangText(99161);
  // The file's codeplug and what opened, copied into the same memory each time round: the sample
  // holds a digital contact in its last slot, and a fresh copy of half a million records costs
  // their pages anew.
  const auto cp = std::make_unique<Codeplug>();
  const auto opened = std::make_unique<Codeplug>();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.taken.empty() ? k.refused : k.taken[0]);
    *cp = Live();
    k.set(cp->Channels[static_cast<std::size_t>(k.slot)]);
    Keep();
    test::TestPrompt().Reset();
    if (k.refused) {
      EXPECT_FALSE(Open(FileOf(*cp)));
      EXPECT_EQ(Shown(), std::vector<std::string>{FileError() + "\n" + k.refused});
      ExpectKept();
      continue;
    }
    ASSERT_TRUE(Open(FileOf(*cp)));
    ASSERT_EQ(test::TestPrompt().shown.size(), 2u) << testing::PrintToString(Shown());
    EXPECT_TRUE(test::TestPrompt().shown[0].list);
    EXPECT_EQ(test::TestPrompt().shown[0].lines, k.taken);
    EXPECT_EQ(Shown()[1], "Load File OK");
    // Saved and opened again, the file holds what opened.
    *opened = Live();
    CurrentFile().CurFileName = (dir_ / "taken.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(ReadBytes(dir_ / "taken.rdt")));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
    test::ExpectSameCodeplug(Live(), *opened, true);
    Live() = *kept_;
    GetCurAllData();
  }

  // The radio keeps the GPS text one byte per character.
  *cp = Live();
  cp->GpsExampleText = T<32>("GPS \xB0\xA1");
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(FileOf(*cp)));
  EXPECT_EQ(Shown(), (std::vector<std::string>{heading + "\nOptional Settings, field GpsExampleText: GPS 啊 -> GPS ?",
                                               "Load File OK"}));
  EXPECT_EQ(Live().GpsExampleText.Text(), CpBytes("GPS ?"));

  // And the APRS path, which it sends from two fields.
  *cp = Live();
  cp->Aprs.GateAdd = T<20>("WIDE1-1,\xB0\xA1");
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(FileOf(*cp)));
  EXPECT_EQ(Shown(), (std::vector<std::string>{heading + "\nAPRS, field GateAdd: WIDE1-1,啊 -> WIDE1-1,?", "Load File OK"}));

  *cp = Live();
  ChannelData& c = cp->Channels[9];
  c.RX_Fre = 999.99999;
  c.Type = c.Power = 3;
  c.WN = 1;
  c.Dup = 2;
  c.Ptt_ID = 3;
  c.SQLCON = 4;
  c.TDMA = 2;
  c.Alone = 1;
  // A transmit frequency off the receive bands (399.4 MHz beside 400.0 MHz) is the radio's too.
  ChannelData& off = cp->Channels[10];
  off = c;
  off.Name = T<16>("off band");
  off.RX_Fre = 400.0;
  off.Dup = 2;
  off.Offset_Fre = 0.6;
  // A channel turned digital is no alarm's analog channel.
  test::SettleEveryReference(*cp);
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(FileOf(*cp)));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
  EXPECT_DOUBLE_EQ(Live().Channels[9].RX_Fre, 999.99999);
  EXPECT_EQ(Live().Channels[9].SQLCON, 4);
  EXPECT_DOUBLE_EQ(Live().Channels[10].RX_Fre, 400.0);
  EXPECT_DOUBLE_EQ(Live().Channels[10].Offset_Fre, 0.6);
  EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
}

// A radio ID is 24 bits wide: the packed form of the files carries no more, and the radio's
// index, which doubles the ID's BCD form in 32 bits, could not key 80,000,000 or more. A file
// holding a larger one opens with the largest ID, listed; that largest opens as it is.
TEST_F(Container, ARadioIdPastTwentyFourBitsOpensAtTheLargestOne) {
  struct Case {
    std::int32_t code;
    const char* taken;  // nullptr: opens as it is
  } cases[] = {
      {16'777'215, nullptr},
      {16'777'216, "Contact List, record 6, field Code: 16777216 -> 16777215"},
      {79'999'999, "Contact List, record 6, field Code: 79999999 -> 16777215"},
      {80'000'000, "Contact List, record 6, field Code: 80000000 -> 16777215"},
      {2'147'483'647, "Contact List, record 6, field Code: 2147483647 -> 16777215"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    auto cp = std::make_unique<Codeplug>(Live());
    Contacts& c = cp->Contacts[5];
    c = Contacts{};
    c.ID = 6;
    c.Valid = 1;
    c.Call_Type = 1;
    c.Code = k.code;
    c.Name = T<16>("far");
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(FileOf(*cp))) << testing::PrintToString(Shown());
    if (k.taken) {
      EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\n" + k.taken, "Load File OK"}));
    } else {
      EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
    }
    EXPECT_EQ(Live().Contacts[5].Code, std::clamp(k.code, 0, 16'777'215));
  }
}

// The radio's packed area holds a file's digital contacts to its last byte; one byte more
// refuses the file, naming the first contact past the area. Each record takes its head and
// each text with its end: 99 bytes when every text fills its field, 12 when all are empty.
TEST_F(Container, DigitalContactsFillingTheRadiosAreaToItsLastByteOpen) {
  Contacts full{};
  full.Valid = 1;
  full.Code = 5;
  full.Name = T<16>(std::string(16, 'N'));
  full.City = T<15>(std::string(15, 'C'));
  full.CallSign = T<8>(std::string(8, 'S'));
  full.Prov = T<16>(std::string(16, 'P'));
  full.Country = T<16>(std::string(16, 'O'));
  full.Remarks = T<16>(std::string(16, 'R'));
  Contacts empty = full;
  empty.Name = empty.Prov = empty.Country = empty.Remarks = T<16>("");
  empty.City = T<15>("");
  empty.CallSign = T<8>("");
  for (const bool oneMore : {false, true}) {
    SCOPED_TRACE(oneMore);
    auto cp = std::make_unique<Codeplug>(Live());
    for (std::size_t i = 0; i < cp->DigitContacts.size(); ++i) cp->DigitContacts[i].Valid = 0;
    // 310,100 records of 99 bytes, one of 88 (or 89) and one of 12: 30,700,000 bytes (or one more).
    constexpr std::int32_t kFull = 310'100;
    for (std::int32_t i = 0; i < kFull; ++i) {
      cp->DigitContacts[static_cast<std::size_t>(i)] = full;
      cp->DigitContacts[static_cast<std::size_t>(i)].ID = i + 1;
    }
    Contacts& shorter = cp->DigitContacts[kFull];
    shorter = full;
    shorter.ID = kFull + 1;
    shorter.Remarks = T<16>(std::string(oneMore ? 6 : 5, 'R'));
    cp->DigitContacts[kFull + 1] = empty;
    cp->DigitContacts[kFull + 1].ID = kFull + 2;
    Keep();
    test::TestPrompt().Reset();
    if (!oneMore) {
      ASSERT_TRUE(Open(FileOf(*cp)));
      EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
      EXPECT_EQ(Live().DigitContacts[kFull + 1].Valid, 1);
      Live() = *kept_;
      GetCurAllData();
      continue;
    }
    EXPECT_FALSE(Open(FileOf(*cp)));
    EXPECT_EQ(Shown(), std::vector<std::string>{FileError() + "\nDigital Contact List, record 310102"});
    ExpectKept();
  }
}

TEST_F(Container, OtherModelsGoToTheirFamiliesInTheFixedOrder) {
  std::vector<std::string> asked;
  std::vector<std::int32_t> sized;
  std::vector<std::string> tags;
  bool loaded = false;
  std::vector<std::uint8_t> given;  // the bytes the family was given: the file's, read once
  const auto family = [&](const char* name, ModelCheck answer, std::int32_t entries) {
    ImporterFamily f;
    f.Name = name;
    f.DigitContactEntries = entries;
    f.CheckModel = [&asked, name, answer](const std::string& model, const std::string& version) {
      asked.push_back(std::string(name) + " " + RTrimNull(model) + " " + RTrimNull(version));
      return answer;
    };
    f.IsFileData_Ver = [&tags](std::string_view tag) {
      tags.emplace_back(tag);
      return VersionCheck::Readable;
    };
    f.LoadFile = [&loaded, &given, name](std::span<const std::uint8_t> file) {
      loaded = true;
      given.assign(file.begin(), file.end());
      Live().Channels[9].Name.AssignEnded(CpBytes(name));
      GetCurAllData();
      return true;
    };
    f.SizeDigitContacts = [&sized](std::int32_t n) { sized.push_back(n); };
    return f;
  };
  // Registered out of order; they are asked in the fixed one.
  RegisterImporter(family("G437HTII", ModelCheck::Known, 500000));
  RegisterImporter(family("G929HT", ModelCheck::Known, 200000));
  RegisterImporter(family("WP_RZ3", ModelCheck::OtherVersion, 160000));
  RegisterImporter(family("G606HT", ModelCheck::OtherModel, 200000));
  ASSERT_EQ(Importers().size(), 4u);
  EXPECT_THROW(RegisterImporter(family("NOPE", ModelCheck::Known, 1)), std::invalid_argument);

  Codeplug other = Live();
  other.RadioData.Model.Assign("G929HT");
  other.RadioData.Version.Assign("V100");
  const std::vector<std::uint8_t> otherFile = FileOf(other);
  ASSERT_TRUE(Open(otherFile, LoadNotice::Silent));
  EXPECT_TRUE(given == otherFile);
  EXPECT_EQ(asked, (std::vector<std::string>{"G606HT G929HT V100", "WP_RZ3 G929HT V100", "G929HT G929HT V100"}));
  EXPECT_EQ(sized, std::vector<std::int32_t>{200000});
  EXPECT_EQ(tags, std::vector<std::string>{"V1054"});  // the container's own tag
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Live().Channels[9].Name.Text(), "G929HT"_cp);
  // Shown even when silent; the data have no file of this model yet.
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
  EXPECT_TRUE(CurrentFile().IsUntitled);

  // A family that refuses the container's tag ends the open; its own message is enough.
  Keep();
  ImporterFamily refusing = family("G929HT", ModelCheck::Known, 200000);
  refusing.IsFileData_Ver = [](std::string_view) { return VersionCheck::Refused; };
  RegisterImporter(refusing);
  loaded = false;
  EXPECT_FALSE(Open(FileOf(other)));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(Shown().empty());
  ExpectKept();
}

}  // namespace
}  // namespace tz
