// An older headerless file of this model leaves out whole tables (the compact body: the APRS
// settings, the roaming lists, the talker alias, the keys, ...; the full body more), and so does
// our own file of an early version. What a file leaves out takes the values a fresh start gives
// a codeplug of the band its head names, never the band of the file opened before it: opened
// fresh, after another model's file, after our own file, after an older file of another band or
// after a new codeplug of another band, it opens and saves to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/band_modes.h"
#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "import/register_importers.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/files/tail_sample.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"
#include "tests/import/tz306_builder.h"

namespace tz::test::headerless_after_others {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A codeplug of this model as a fresh start of band `band` gives it, with a channel of its own
// in use, in the compact body or the full one.
Bytes HeaderlessOfBand(std::int16_t band, bool compact) {
  auto cp = std::make_unique<Codeplug>();
  ResetToFreshStart(*cp, band);
  LikeReaderGives(*cp);
  cp->RadioData.Band = band;
  cp->RadioData.option.File_Optimization = compact ? 1 : 0;
  cp->Channels[9].Valid = 1;
  cp->Channels[9].RX_Fre = 145.5;
  cp->Channels[9].Name.AssignEnded("Old file");
  return BuildHeaderless(*cp);
}

// Our own file of band `band`, of the stream's version `version`; roaming channel 1 its own
// where the stream carries it.
Bytes ContainerOfBand(std::int16_t band, int version = 1054) {
  auto cp = std::make_unique<Codeplug>();
  ResetToFreshStart(*cp, band);
  LikeReaderGives(*cp);
  cp->RadioData.Band = band;
  if (version == 1054) {
    cp->RoamChannels[0].RX_Freq = 222.5;
    cp->RoamChannels[0].TX_Freq = 223.5;
  }
  return BuildContainer(BuildStream(*cp, {.version = version}), version);
}

class HeaderlessAfterOthers : public OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterOtherModelImporters();
  }

  // The program as it starts: band 0, a new codeplug.
  static void FreshStart() {
    ResetModelIdentity();
    ASSERT_TRUE(InitAllData());
  }

  struct Before {
    const char* what;
    std::function<void()> make;
    std::int16_t band;  // the band it leaves current
  };
  std::vector<Before> Befores() {
    G929HTContent g929;
    g929.band = 11;  // UHF 400 - 520 MHz
    G315HTContent g315;
    g315.band = 16;  // UHF 430 - 440 MHz
    TZ306Content tz306;
    const auto opens = [this](const char* name, Bytes bytes) {
      return [this, name, bytes] {
        openName_ = name;
        ASSERT_TRUE(Open(bytes, LoadNotice::Silent)) << name << ": " << testing::PrintToString(Shown());
      };
    };
    return {
        {"a G929HT file", opens("g929.rdt", G929HTContainer(BuildG929HTBody(g929, 1298), 1298)), 11},
        {"a G315HT file", opens("g315.rdt", G315HTContainer(BuildG315HTBody(g315, 1280).bytes, 1280)), 16},
        // A TZ306 file opens on the band of the data before it.
        {"a TZ306 file opened on band 12",
         [open = opens("tz306.rdt", RelatedContainer(BuildTZ306Body(tz306, 1028), 1028))] {
           ApplyBandMode(12);  // UHF 400 - 490 MHz
           open();
         },
         12},
        {"our own file of band 5", opens("own.rdt", ContainerOfBand(5)), 5},  // UHF 434 - 447 MHz
        {"an older file of band 17", opens("older.dat", HeaderlessOfBand(17, true)), 17},
        {"a new codeplug of band 4", [] { ApplyBandMode(4); }, 4},  // UHF 434 - 438 MHz
    };
  }

  // Opens `file` after each state and expects the save of what opened to be the save of the
  // same file opened fresh.
  void OpensAsFresh(const Bytes& file, bool everyState) {
    FreshStart();
    openName_ = "headerless.dat";
    ASSERT_TRUE(Open(file, LoadNotice::Silent)) << testing::PrintToString(Shown());
    // A fresh start of band 0 (400 - 480 MHz): roaming channel 1 in the middle of the band,
    // transmitting 0.1 MHz below it.
    EXPECT_EQ(Live().RoamChannels[0].RX_Freq, 440.0);
    EXPECT_EQ(Live().RoamChannels[0].TX_Freq, 439.9);
    const std::string fresh = SavedBytes();
    ASSERT_FALSE(fresh.empty());
    for (const Before& before : Befores()) {
      if (!everyState && before.band != 11) continue;
      SCOPED_TRACE(std::string("opened after ") + before.what);
      FreshStart();
      before.make();
      if (HasFatalFailure()) return;
      ASSERT_EQ(Model().CurBandCode, before.band);
      TestPrompt().Reset();
      openName_ = "headerless.dat";
      ASSERT_TRUE(Open(file, LoadNotice::Silent)) << testing::PrintToString(Shown());
      EXPECT_EQ(Model().CurBandCode, 0);
      EXPECT_EQ(Live().RoamChannels[0].RX_Freq, 440.0);
      EXPECT_EQ(Live().RoamChannels[0].TX_Freq, 439.9);
      EXPECT_TRUE(SavedBytes() == fresh) << "the save differs from the save of the file opened fresh";
    }
  }
};

TEST_F(HeaderlessAfterOthers, ACompactFileSavesAsItDoesOpenedFreshWhateverWasOpenBefore) {
  OpensAsFresh(HeaderlessOfBand(0, true), true);
}

// The full body carries every slot of its tables (some fifty megabytes): opened fresh and once
// after a file of another band.
TEST_F(HeaderlessAfterOthers, AFullFileSavesAsItDoesOpenedFreshAfterAFileOfAnotherBand) {
  OpensAsFresh(HeaderlessOfBand(0, false), false);
}

// Our own file of the first version, whose stream leaves out what later versions added, the
// same way.
TEST_F(HeaderlessAfterOthers, OurOwnFileOfTheFirstVersionSavesAsItDoesOpenedFresh) {
  OpensAsFresh(ContainerOfBand(0, 1000), true);
}

// An older file of another band takes that band's fresh start, whatever was open before, and so
// does a channel added once it opened; one that cannot be read changes neither.
TEST_F(HeaderlessAfterOthers, AFileOfAnotherBandTakesTheFreshStartOfItsOwnBand) {
  const Bytes file = HeaderlessOfBand(16, true);  // UHF 430 - 440 MHz
  for (const bool after : {false, true}) {
    SCOPED_TRACE(after ? "after a G929HT file of band 11" : "fresh");
    FreshStart();
    if (after) Befores()[0].make();
    if (HasFatalFailure()) return;
    openName_ = "band16.dat";
    ASSERT_TRUE(Open(file, LoadNotice::Silent)) << testing::PrintToString(Shown());
    EXPECT_EQ(Model().CurBandCode, 16);
    EXPECT_EQ(Live().RoamChannels[0].RX_Freq, 435.0);
    EXPECT_EQ(Live().RoamChannels[0].TX_Freq, 434.9);
    // A channel added now starts in the middle of the file's band too.
    EXPECT_EQ(DefaultChannelRecord(5).RX_Fre, 435.0);
  }
  // A file of band 11 that cannot be read (cut short) leaves the band and a new channel's
  // default as they were.
  Bytes cut = HeaderlessOfBand(11, true);
  cut.resize(cut.size() / 2);
  openName_ = "cut.dat";
  TestPrompt().Reset();
  EXPECT_FALSE(Open(cut, LoadNotice::Silent));
  EXPECT_EQ(Model().CurBandCode, 16);
  EXPECT_EQ(DefaultChannelRecord(5).RX_Fre, 435.0);
}

}  // namespace
}  // namespace tz::test::headerless_after_others
