// A file may hold a text with a character whose byte the radio ends its texts at ("я" of code
// page 1251 and "ÿ" of 1252 are 0xFF): the radio would show "Заря" as "Зар". Every open of this
// model's file, with its header or without, takes such a text of a channel, a zone, a contact
// and an SMS as the capital of the letter, lists it with the text before and after, and the
// first save then asks nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/container.h"
#include "platform/codepage.h"
#include "tests/files/file_test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/files/tail_sample.h"

namespace tz::test::radio_text_end_open {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct TextRow {
  const char* name;
  const char* place;  // as the open's list names it
  // The text's field in a codeplug, its record put in use.
  std::function<void(Codeplug&, CpView)> put;
  std::function<CpText(const Codeplug&)> text;
};

const std::vector<TextRow>& Rows() {
  static const std::vector<TextRow> rows = {
      {"channel name", "Channel List, record 10, field Name",
       [](Codeplug& cp, CpView t) { cp.Channels[9].Name.AssignEnded(CpText(t)); },
       [](const Codeplug& cp) { return cp.Channels[9].Name.Text(); }},
      {"zone name", "Zone List, record 1, field ZoneName",
       [](Codeplug& cp, CpView t) {
         zones& z = cp.Zones[0];
         z.Valid = 1;
         z.CH_Count = 1;
         z.CH_Index.fill(-1);
         z.CH_Index[0] = 9;
         z.CurWorkCH = z.CurWorkCH_Sub = 9;
         z.ZoneName.AssignEnded(CpText(t));
       },
       [](const Codeplug& cp) { return cp.Zones[0].ZoneName.Text(); }},
      {"contact name", "Contact List, record 3, field Name",
       [](Codeplug& cp, CpView t) {
         Contacts& c = cp.Contacts[2];
         c.Valid = 1;
         c.Code = 2500101;
         c.Call_Type = 0;
         c.Name.AssignEnded(CpText(t));
       },
       [](const Codeplug& cp) { return cp.Contacts[2].Name.Text(); }},
      {"SMS text", "Preset SMS, record 2, field Context",
       [](Codeplug& cp, CpView t) {
         cp.PreSMS[1].Valid = 1;
         cp.PreSMS[1].Context.AssignEnded(CpText(t));
       },
       [](const Codeplug& cp) { return cp.PreSMS[1].Context.Text(); }},
  };
  return rows;
}

struct PageRow {
  int codePage;
  const char* bytes;
  const char* kept;
};
const PageRow kPages[] = {
    {1251, "\xC7\xE0\xF0\xFF \xD0\x31", "\xC7\xE0\xF0\xDF \xD0\x31"},  // "Заря Р1" -> "ЗарЯ Р1"
    {1251, "\xFF\xFF", "\xDF\xDF"},                                    // "яя" -> "ЯЯ"
    {1252, "Ma\xFF" "er K", "Ma\x9F" "er K"},                           // "Maÿer K" -> "MaŸer K"
};

std::unique_ptr<Codeplug> TextEndSample() {
  auto cp = std::make_unique<Codeplug>();
  ResetToFreshStart(*cp);
  test::LikeReaderGives(*cp);
  cp->Channels[9].Valid = 1;
  cp->Channels[9].RX_Fre = 439.1;
  cp->Channels[9].Name.AssignEnded("Repeater");
  return cp;
}

class RadioTextEndOpen : public test::OpenOverSample {
 protected:
  void TearDown() override {
    SetDataCodePage(936);
    OpenOverSample::TearDown();
  }
};

std::vector<std::string> TakenLinesNaming(const std::string& place) {
  std::vector<std::string> out;
  for (const std::vector<std::string>& lines : {test::ShownChangeLines(), test::ShownFormLines()})
    for (const std::string& line : lines)
      if (line.rfind(place + ":", 0) == 0) out.push_back(line);
  return out;
}

TEST_F(RadioTextEndOpen, EveryOpenOfThisModelsFileTakesATextTheRadioWouldCutAndListsIt) {
  for (const PageRow& page : kPages) {
    ASSERT_TRUE(SetDataCodePage(page.codePage));
    for (const bool header : {true, false}) {
      for (const TextRow& row : Rows()) {
        SCOPED_TRACE(std::string(row.name) + (header ? ", with header" : ", without header") + ", code page " +
                     std::to_string(page.codePage));
        auto cp = TextEndSample();
        if (!header) cp->RadioData.option.File_Optimization = 1;
        row.put(*cp, CpView::OfBytes(page.bytes));
        const Bytes file = header ? test::BuildContainer(test::BuildStream(*cp), 1054) : test::BuildHeaderless(*cp);
        openName_ = header ? "own.rdt" : "old.dat";
        GetCurAllData();
        test::TestPrompt().Reset();
        ASSERT_TRUE(Open(file)) << testing::PrintToString(Shown());
        EXPECT_EQ(row.text(Live()), CpText::OfBytes(std::string_view(page.kept)));
        EXPECT_EQ(TakenLinesNaming(row.place),
                  std::vector<std::string>{std::string(row.place) + ": " + ToUtf8(CpView::OfBytes(page.bytes)) +
                                           " -> " + ToUtf8(CpView::OfBytes(page.kept))});
        EXPECT_TRUE(test::SavesWithoutAsking(dir_ / "saved.rdt"));
      }
    }
  }
}

}  // namespace
}  // namespace tz::test::radio_text_end_open
