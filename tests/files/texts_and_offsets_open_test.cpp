// What a file opens with is what its statement holds, texts and auto-repeater offsets alike:
// - a text holding a byte FF ("я" of code page 1251, "ÿ" of 1252, erased memory's byte) opens in
//   the radio's form and listed, whichever text it is: the SMS texts of this model's file, and
//   the texts only the older raw files bring (the alarm contact's further texts, the alarm's
//   four texts, the 5-tone start and end codes' names);
// - an auto-repeater offset opens as 0 or within what the offset window stores, 0.001 to 90
//   MHz: one past 90 MHz, which this model's file holds up to 167.77215 MHz and an older raw
//   file as any number, opens at 90 MHz, listed;
// and the first save asks nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_values.h"
#include "core/lang.h"
#include "platform/codepage.h"
#include "tests/common/ref_walk.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"

namespace tz::test::texts_and_offsets_open {
namespace {

// The byte FF of a code page as its UTF-8 text, and the radio's form of it.
struct Page {
  int CodePage;
  const char* Ff;
  const char* Form;
};
constexpr Page kPages[] = {{1251, "я", "Я"}, {1252, "ÿ", "Ÿ"}};

class TextsAndOffsetsOpen : public OpenOverSample {
 protected:
  void TearDown() override {
    SetDataCodePage(936);
    OpenOverSample::TearDown();
  }
  // The lines of the open's lists that name `field` (its place's last words).
  static std::vector<std::string> LinesNaming(const std::vector<std::string>& lines, std::string_view field) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.find(field) != std::string::npos) out.push_back(line);
    return out;
  }
};

// A hex-edited file of this model: a byte FF in an SMS text in use and at the end of another.
TEST_F(TextsAndOffsetsOpen, AnSmsTextHoldingByteFfOpensInTheRadiosFormListed) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.CodePage);
    ASSERT_TRUE(SetDataCodePage(page.CodePage));
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    for (const int i : {4, 99}) {
      cp.PreSMS[i].Valid = 1;
      cp.PreSMS[i].Context.AssignEnded(CpText::OfBytes(std::string_view(i == 4 ? "Meet at Q gate" : "Last word Q")));
    }
    GetCurAllData();
    CurrentFile().CurFileName = (dir_ / "sms.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    std::string file = ReadText(dir_ / "sms.rdt");
    HexEdit(file, "Meet at Q gate", "Meet at \xFF gate");
    HexEdit(file, "Last word Q", "Last word \xFF");
    if (HasFatalFailure()) return;

    ASSERT_TRUE(InitAllData());
    TestPrompt().Reset();
    openName_ = "sms-edited.rdt";
    ASSERT_TRUE(Open({file.begin(), file.end()})) << testing::PrintToString(Shown());
    const std::string sms = GetLangText(12012);
    EXPECT_EQ(ShownChangeLines(),
              (std::vector<std::string>{sms + ", record 5, field Context: Meet at " + page.Ff + " gate -> Meet at " +
                                            page.Form + " gate",
                                        sms + ", record 100, field Context: Last word " + page.Ff + " -> Last word " +
                                            page.Form}));
    EXPECT_EQ(ToUtf8(Live().PreSMS[4].Context.View()), std::string("Meet at ") + page.Form + " gate");
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
    EXPECT_TRUE(SavesWithoutAsking(dir_ / "saved.rdt"));
  }
}

// An older raw file keeps the main record whole: every text of the alarm and the 5-tone start
// and end names. Each holding a byte FF opens without it: the texts this model's file does not
// keep as the file held them (the alarm's four texts) as a save gives them, listed among those;
// the others in the radio's form, listed with the values taken.
TEST_F(TextsAndOffsetsOpen, TheTextsOnlyTheRawFilesBringOpenWithoutTheRadiosTextEnd) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.CodePage);
    ASSERT_TRUE(SetDataCodePage(page.CodePage));
    auto src = std::make_unique<Codeplug>();
    ResetToFreshStart(*src);
    LikeReaderGives(*src);
    alert_Information& a = src->RadioData.alert_Information;
    a.AlarmContact.CallSign.AssignEnded(CpText::OfBytes(std::string_view("CALL\xFF")));
    a.AlarmContact.Prov.AssignEnded(CpText::OfBytes(std::string_view("Prov \xFF")));
    a.AlarmContact.Country.AssignEnded(CpText::OfBytes(std::string_view("\xFF" "Land")));
    a.AlarmContact.Remarks.AssignEnded(CpText::OfBytes(std::string_view("Rem\xFF" "arks")));
    a.SMS_Str.AssignEnded(CpText::OfBytes(std::string_view("Help \xFF")));
    a.D_Stun_Str.AssignEnded(CpText::OfBytes(std::string_view("Stun \xFF")));
    a.D_Kill_Str.AssignEnded(CpText::OfBytes(std::string_view("Kill \xFF")));
    a.D_Awake_Str.AssignEnded(CpText::OfBytes(std::string_view("Wake \xFF")));
    Tone5Data& t5 = src->RadioData.Tone5Data;
    t5.Tone5InfoStart.ToneShow.AssignEnded(CpText::OfBytes(std::string_view("Beg\xFF")));
    t5.Tone5InfoEnd.ToneShow.AssignEnded(CpText::OfBytes(std::string_view("End\xFF")));
    SettleEveryReference(*src);
    src->RadioData.option.File_Optimization = 1;  // the compact body: the records in use alone

    TestPrompt().Reset();
    openName_ = "old.dcf";
    ASSERT_TRUE(Open(BuildHeaderless(*src))) << testing::PrintToString(Shown());
    const std::string ff = page.Ff, form = page.Form;
    const std::string alarm = GetLangText(12026) + ", field ", tone5 = GetLangText(12022) + ", field ";
    const std::vector<std::string> taken = ShownChangeLines();
    for (const auto& [field, from, to] : std::vector<std::array<std::string, 3>>{
             {"AlarmContact.CallSign", "CALL" + ff, "CALL" + form},
             {"AlarmContact.Prov", "Prov " + ff, "Prov " + form},
             {"AlarmContact.Country", ff + "Land", form + "Land"},
             {"AlarmContact.Remarks", "Rem" + ff + "arks", "Rem" + form + "arks"}})
      EXPECT_EQ(LinesNaming(taken, field + ":"), std::vector<std::string>{alarm + field + ": " + from + " -> " + to});
    EXPECT_EQ(LinesNaming(taken, "Tone5InfoStart.ToneShow"),
              std::vector<std::string>{tone5 + "Tone5InfoStart.ToneShow: Beg" + ff + " -> Beg" + form});
    EXPECT_EQ(LinesNaming(taken, "Tone5InfoEnd.ToneShow"),
              std::vector<std::string>{tone5 + "Tone5InfoEnd.ToneShow: End" + ff + " -> End" + form});
    // This model's file does not keep the alarm's texts: they open as a save leaves them, empty.
    const std::vector<std::string> kept = ShownFormLines();
    for (const auto& [field, from] : std::vector<std::array<std::string, 2>>{
             {"SMS_Str", "Help " + ff}, {"D_Stun_Str", "Stun " + ff}, {"D_Kill_Str", "Kill " + ff}, {"D_Awake_Str", "Wake " + ff}})
      EXPECT_EQ(LinesNaming(kept, field + ":"), std::vector<std::string>{alarm + field + ": " + from + " -> "});
    EXPECT_EQ(ToUtf8(Live().RadioData.alert_Information.AlarmContact.Remarks.View()), "Rem" + form + "arks");
    EXPECT_EQ(Live().RadioData.alert_Information.SMS_Str.Text(), CpText());
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
    EXPECT_TRUE(SavesWithoutAsking(dir_ / "saved.rdt"));
  }
}

// The offsets a file of this model holds, in three bytes of 10 Hz: up to 90 MHz as they are,
// past it at 90 MHz, listed; an older raw file's, any double: past 90 MHz at 90, listed, and an
// entry below 0.001 MHz (below 0, a NaN) as one not set, 0, as a save of this model's file
// leaves it.
TEST_F(TextsAndOffsetsOpen, AnOffsetPastWhatAnEntryHoldsOpensAtTheMostListed) {
  const std::string offsets = GetLangText(12018) + ", record ";
  {
    auto src = std::make_unique<Codeplug>(Live());
    src->AutoRepFreqs.Reset();
    const double held[] = {90.0, 90.00001, 167.77215, 0.001, 45.5};
    for (std::size_t i = 0; i < std::size(held); ++i) src->AutoRepFreqs[i * 10] = held[i];
    const int version = 1054;
    TestPrompt().Reset();
    ASSERT_TRUE(Open(BuildContainer(BuildStream(*src, {.version = version}), version))) << testing::PrintToString(Shown());
    EXPECT_EQ(ShownChangeLines(), (std::vector<std::string>{offsets + "11: 90.00001 -> 90", offsets + "21: 167.77215 -> 90"}));
    const double opened[] = {90.0, 90.0, 90.0, 0.001, 45.5};
    for (std::size_t i = 0; i < std::size(opened); ++i) EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[i * 10], opened[i]) << i;
    EXPECT_TRUE(SavesWithoutAsking(dir_ / "saved.rdt"));
  }
  auto src = std::make_unique<Codeplug>();
  ResetToFreshStart(*src);
  LikeReaderGives(*src);
  const double held[] = {260.0, 1e9, std::numeric_limits<double>::quiet_NaN(), -3.0, 0.0005, 90.0, 0.001};
  for (std::size_t i = 0; i < std::size(held); ++i) src->AutoRepFreqs[i] = held[i];
  SettleEveryReference(*src);
  src->RadioData.option.File_Optimization = 1;
  TestPrompt().Reset();
  openName_ = "old.dcf";
  ASSERT_TRUE(Open(BuildHeaderless(*src))) << testing::PrintToString(Shown());
  const double opened[] = {90.0, 90.0, 0.0, 0.0, 0.0, 90.0, 0.001};
  for (std::size_t i = 0; i < std::size(opened); ++i) EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[i], opened[i]) << i;
  // Past the three bytes this model's file gives an offset, the file's limit and then the
  // statement's, each listed; an entry below 0.001 MHz (a NaN, one below 0) is one not set,
  // which this model's file does not carry: it opens as 0, as a save and a reopen give it.
  std::string limit = GetLangText(99670);
  limit.replace(limit.find("%1"), 2, "{}");
  const auto limited = [&](const char* n) { return std::string(limit).replace(limit.find("{}"), 2, n) + ": "; };
  EXPECT_EQ(ShownChangeLines(), (std::vector<std::string>{offsets + "1: 167.77215 -> 90", offsets + "2: 167.77215 -> 90",
                                                          limited("1") + "26000000 -> 16777215",
                                                          limited("2") + "100000000000000 -> 16777215"}));
  EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  EXPECT_TRUE(SavesWithoutAsking(dir_ / "saved.rdt"));
}

}  // namespace
}  // namespace tz::test::texts_and_offsets_open
