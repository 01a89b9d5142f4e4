// The signalling and call-side texts of a file as the radio takes them: a code text with a
// character the radio's keys do not give, or a text longer than the radio keeps, opens as the
// nearest text inside (the characters it cannot hold dropped, cut to its length) and is
// listed; the write then sends what the data hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/defaults.h"
#include "core/field_values.h"
#include "core/file_image.h"
#include "tests/common/statement_walk.h"
#include "tests/files/open_fixture.h"

namespace tz {
namespace {

template <std::size_t N>
void SetSignalText(FixedText<N>& field, const char* text) {
  field.Assign(CpText::OfBytes(std::string_view(text)));
}

using CallSignalTexts = test::OpenOverSweepBase;

TEST_F(CallSignalTexts, ATextOutsideWhatTheRadioTakesOpensAsTheNearestTextInsideListed) {
  struct Row {
    const char* what;
    void (*put)(Codeplug&);
    std::string (*text)(const Codeplug&);
    std::vector<std::string> lines;  // the ends of the listed lines, the text's first
  };
  const std::vector<Row> rows = {
      {"5-tone code with a dash", [](Codeplug& c) { SetSignalText(c.RadioData.Tone5Data.Tone5Info[0].Tones, "12-45"); },
       [](const Codeplug& c) { return std::string(c.RadioData.Tone5Data.Tone5Info[0].Tones.View().Bytes()); },
       {": 12-45 -> 1245"}},
      {"DTMF code in the shown form",
       [](Codeplug& c) {
         SetSignalText(c.RadioData.DTMFData.DTMFEncInfo[4].Code, "12*4#");
         c.RadioData.DTMFData.DTMFEncInfo[4].Length = 5;
       },
       [](const Codeplug& c) { return std::string(c.RadioData.DTMFData.DTMFEncInfo[4].Code.View().Bytes()); },
       {": 12*4# -> 124", ".Length: 5 -> 3"}},  // the count follows the symbols there are
      {"ARC4 key with a letter past F", [](Codeplug& c) { SetSignalText(c.Arc4Keys[0].KeyText, "01234G6789"); },
       [](const Codeplug& c) { return std::string(c.Arc4Keys[0].KeyText.View().Bytes()); },
       {": 01234G6789 -> 012346789"}},
      {"receive group list name of 20 characters",
       [](Codeplug& c) { SetSignalText(c.GCallList[0].G_Name, "Group list of twenty"); },
       [](const Codeplug& c) { return std::string(c.GCallList[0].G_Name.View().Bytes()); },
       {": Group list of twenty -> Group list of tw"}},
  };
  const auto base = std::make_unique<Codeplug>(Live());
  const int version = 1054;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto file = std::make_unique<Codeplug>(*base);
    row.put(*file);
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildContainer(test::BuildStream(*file, {.version = version}), version)))
        << testing::PrintToString(Shown());
    const std::vector<std::string> lines = test::ShownChangeLines();
    ASSERT_EQ(lines.size(), row.lines.size()) << testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].ends_with(row.lines[i])) << lines[i];
    const std::string taken = row.lines[0].substr(row.lines[0].find("-> ") + 3);
    EXPECT_EQ(row.text(Live()), taken);
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

}  // namespace
}  // namespace tz
