// A G315HT file whose every byte setting holds 255, or 0: the general settings, the alarm and
// the APRS settings it carries open at the nearest value this radio gives a meaning to, each
// change listed; what opened then goes to the radio as it stands. The
// values expected are worked out from the settings' choice lists, not from the statement.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/field_values.h"
#include "core/file_image.h"
#include "core/value_place.h"
#include "files/container.h"
#include "import/model_road.h"
#include "platform/codepage.h"
#include "tests/common/statement_walk.h"
#include "tests/files/file_test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/import_test_support.h"

namespace tz {
namespace {

constexpr int kVersion = 1280;

std::vector<std::uint8_t> G315HTFileAt(std::uint8_t every) {
  test::G315HTContent content;
  content.channels = {{0, 145.5125, "EDGE"}};
  content.zones = {{0, "EDGE ZONE"}};
  test::RelatedLists lists;
  auto f = test::FamilyOf<G315HTFamily>(
      content, [&](G315HTFamily& x) { test::FillG315HTSettings(x, kVersion, false, false, every); }, lists);
  // The start and end codes' tone counts are lengths of the stream, not settings.
  f->RadioData.Tone5Data.Tone5InfoStart = Tone5Info{};
  f->RadioData.Tone5Data.Tone5InfoEnd = Tone5Info{};
  return test::G315HTContainer(test::BuildG315HTBody(*f, lists, kVersion, false), kVersion);
}

struct Edge {
  const char* where;   // the walk's name of the place
  std::int64_t at255;  // what it opens as when its byte holds 255
  std::int64_t at0;    // ... and 0
};

// Each a setting whose list ends before 255, or begins after 0, or leaves gaps.
constexpr Edge kEdges[] = {
    {"RadioData.option.Beep", 10, 0},             // off, 1 .. 8, two more
    {"RadioData.option.TOT", 8, 0},               // off, 30 .. 240 s
    {"RadioData.option.MaxVol", 8, 0},            // the radio's low four bits would give 15
    {"RadioData.option.GroupTalkHold", 32, 0},    // stored as position + 1
    {"RadioData.option.IdleWait", 11, 0},         // 5 .. 60 s in steps of 5
    {"RadioData.option.MeasurePeriod", 255, 0},   // the number of seconds, 5 .. 255
    {"RadioData.option.Ext_Opt1", 57, 0},         // the four lock switches' bits only
    {"RadioData.option.PfKey[5]", 59, 0},         // a short press: no code 5
    {"RadioData.alert_Information.AnaKind", 3, 0},
    {"RadioData.alert_Information.Time", 255, 0},  // "1" .. "255"
    {"Aprs.AprsTxPower", 3, 0},
};

class SettingsEdgesOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    ASSERT_TRUE(SetDataCodePage(936));
    RegisterG315HTImporter();
    openName_ = "edges.dat";
  }
  void TearDown() override {
    SetRadioCheck(&DryRun);
    OpenOverSample::TearDown();
  }
};

TEST_F(SettingsEdgesOpen, EveryByteSettingAtItsEdgeOpensAtTheNearestValueTheRadioGivesAMeaningTo) {
  const std::vector<test::StatedPlace> places = test::StatedPlaces();
  const auto base = std::make_unique<Codeplug>(Live());
  const auto imported = std::make_unique<Codeplug>();
  for (const std::uint8_t every : {std::uint8_t{255}, std::uint8_t{0}}) {
    SCOPED_TRACE(static_cast<int>(every));
    const std::vector<std::uint8_t> file = G315HTFileAt(every);
    // What the file holds with no radio asked (no value taken into a statement), then as opened.
    ASSERT_NO_FATAL_FAILURE(OpenAsReadThenChecked(file, *base, *imported, &DryRun));
    for (const Edge& edge : kEdges) {
      SCOPED_TRACE(edge.where);
      const test::StatedPlace* p = nullptr;
      for (const test::StatedPlace& q : places)
        if (q.Where == edge.where) p = &q;
      ASSERT_NE(p, nullptr);
      const std::int64_t read = test::WholeOf(*p, *imported);
      ASSERT_EQ(read, every);  // the file carries the setting
      const std::int64_t expected = every == 255 ? edge.at255 : edge.at0;
      EXPECT_EQ(test::WholeOf(*p, Live()), expected);
      const auto place = PlaceOf(Live(), {p->At(Live()), p->Row->Spot.Size});
      ASSERT_TRUE(place.has_value());
      const std::string line = PlaceText(*place) + ": " + std::to_string(read) + " -> " + std::to_string(expected);
      if (read != expected) {
        EXPECT_TRUE(test::ChangesListed(line));
      }
    }
    // Nothing outside is left for the write to refuse: the data go to the radio as opened.
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

}  // namespace
}  // namespace tz
