// Every road of Open ends by asking the radio's encoders whether the write would take what
// opened: a value the codeplug files hold but the radio refuses refuses the file on every road,
// named as the encoder names it, and the data stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/field_values.h"
#include "core/lang.h"
#include "files/container.h"
#include "platform/codepage.h"
#include "import/register_importers.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/import/dcf_builder.h"
#include "tests/import/g929ht_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::DcfRecord;
namespace dcf = test::dcf;

// 5-tone code 84 sends three symbols; "1G3" holds one ("G") that is no hexadecimal digit. Every
// file below holds such a code as text, which this model's file keeps as it is: only the
// radio, which sends the symbols as digits, refuses it.
constexpr int kCode = 83;
constexpr const char* kSymbols[] = {"1F3", "1G3"};  // 5-tone symbols only, and one that is none

// The power-on text of a related model's file: "欢迎TZ306" in code page 936, two double-byte
// characters the radio, which keeps the text one byte per character, takes as "?".
constexpr const char* kWelcome = "\xBB\xB6\xD3\xADTZ306";
constexpr const char* kWelcomeTaken = "Optional Settings, field Start_Char: 欢迎TZ306 -> ??TZ306";

template <class Tone5>
void SetCode(Tone5& t, bool refused) {
  auto& code = t.Tone5Info[kCode];
  code.Valid = 1;
  code.ToneCount = 3;
  code.Tones.AssignEnded(CpBytes(kSymbols[refused]));
}

// This model's own codeplug with the code, for its own file kinds.
std::unique_ptr<Codeplug> OwnCodeplug(bool refused) {
  auto cp = std::make_unique<Codeplug>();
  ResetToFreshStart(*cp);
  test::LikeReaderGives(*cp);
  cp->Channels[9].Valid = 1;
  cp->Channels[9].RX_Fre = 439.1;
  SetCode(cp->RadioData.Tone5Data, refused);
  return cp;
}

Bytes OwnContainer(bool refused) { return test::BuildContainer(test::BuildStream(*OwnCodeplug(refused)), 1054); }

Bytes OlderHeaderless(bool refused) { return test::BuildHeaderless(*OwnCodeplug(refused)); }

// A G929HT container with the code, and the power-on text above when asked.
Bytes G929HTFile(bool refused, bool welcome) {
  constexpr int v = 1298;
  auto f = std::make_unique<G929HTFamily>();
  test::PresetTables(*f);
  test::FillG929HTSettings(*f, v, true);
  f->RadioData.Model.AssignEnded(CpBytes("G929HT"));
  f->RadioData.Band = 3;
  f->RadioData.Version.AssignEnded(CpBytes("V101"));
  SetCode(f->RadioData.Tone5Data, refused);
  if (welcome) f->RadioData.option.Start_Char.AssignEnded(CpBytes(kWelcome));
  return test::G929HTContainer(test::BuildG929HTBody(*f, test::ListsOf(*f), v), v);
}

Bytes G929HTContainer(bool refused) { return G929HTFile(refused, false); }

// A compact .dcf whose header settings are all 0 but the code (a 72-byte record from 957
// bytes into the header's 5-tone part: ID, Valid, four bytes, the 40 symbols).
Bytes Dcf(bool refused) {
  test::DcfParts p;
  p.header = DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, 5).Text(10, "V102", 4);
  for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
  const std::size_t code = dcf::kTone5 + 957 + kCode * 72;
  p.header.I16(code, kCode + 1).I16(code + 2, 1).U8(code + 6, 3).Text(code + 8, kSymbols[refused], 40);
  p.aprs = DcfRecord::Zeros(dcf::kAprs);
  p.optionalEx = DcfRecord::Zeros(dcf::kOptionalEx);
  p.codePairs = DcfRecord::Zeros(dcf::kCodePairs);
  p.tone2Decodes = DcfRecord::Zeros(dcf::kTone2Decodes);
  p.toneTip = DcfRecord::Zeros(dcf::kToneTip);
  return test::BuildCompactDcf(p);
}

// The three container-shaped roads with the power-on text above (and no code the radio refuses).
Bytes OwnWelcome() {
  auto cp = OwnCodeplug(false);
  cp->RadioData.option.Start_Char.AssignEnded(CpBytes(kWelcome));
  return test::BuildContainer(test::BuildStream(*cp), 1054);
}
Bytes HeaderlessWelcome() {
  auto cp = OwnCodeplug(false);
  cp->RadioData.option.Start_Char.AssignEnded(CpBytes(kWelcome));
  return test::BuildHeaderless(*cp);
}
Bytes G929HTWelcome() { return G929HTFile(false, true); }

class OpenAsksTheRadio : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterOtherModelImporters();
  }
};

// A 5-tone code holding a symbol that is no 5-tone symbol (the files hold the code as text,
// the radio as digits) opens on every road with the symbols the radio can send, and lists the
// change; the code the file gave stays nowhere in the data.
TEST_F(OpenAsksTheRadio, ACodeSymbolTheRadioCannotSendOpensTakenAndListedOnEveryRoad) {
  struct Road {
    const char* name;
    const char* file;
    Bytes (*build)(bool refused);
  };
  const Road roads[] = {
      {"this model's file", "own.rdt", OwnContainer},
      {"an older headerless file", "old.dat", OlderHeaderless},
      {"another model's container", "g929.rdt", G929HTContainer},
      {"a .dcf file", "radio.dcf", Dcf},
  };
  const std::string taken = "5-Tone, field Tone5Info[84].Tones: 1G3 -> 13";
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    openName_ = road.file;
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(road.build(true))) << testing::PrintToString(Shown());
    // The code's line among what the road's file takes (a .dcf lists besides the settings
    // this model's file keeps otherwise).
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    EXPECT_TRUE(test::ChangesListed(taken));
    EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[kCode].Tones.Text(), CpText::OfBytes(std::string_view("13")));
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
    GetCurAllData();

    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(road.build(false))) << testing::PrintToString(Shown());
    EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[kCode].Tones.Text(), CpText::OfBytes(std::string_view(kSymbols[false])));
    // The next road starts from data that count as unchanged (an import's rings keep one bit
    // of the file's value in the working copy).
    GetCurAllData();
  }
}

TEST_F(OpenAsksTheRadio, APowerOnTextTheRadioCannotHoldOpensTakenAndListedOnEveryRoad) {
  // A file of this model saved by another program, an older headerless file and a related
  // model's file, each with a Chinese power-on text: every road opens the file, the radio's
  // "?" in place of each double-byte character, and lists the change once the file has opened,
  // before "Load File OK".
  struct Road {
    const char* name;
    const char* file;
    Bytes (*build)();
  };
  const Road roads[] = {
      {"this model's file", "own.rdt", OwnWelcome},
      {"an older headerless file", "old.dat", HeaderlessWelcome},
      {"another model's container", "g929.rdt", G929HTWelcome},
  };
  ASSERT_TRUE(SetDataCodePage(936));
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    openName_ = road.file;
    // The own decode ID the import keeps has as many digits as any count of the file asks.
    Live().RadioData.Tone5Data.UncodeTones2.AssignEnded(CpBytes("2468013"));
    GetCurAllData();
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(road.build())) << testing::PrintToString(Shown());
    // Other values the roads' files hold outside their fields' statements are listed too.
    EXPECT_TRUE(test::ChangesListed(kWelcomeTaken));
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(Live().RadioData.option.Start_Char.Text(), CpBytes("??TZ306"));
    GetCurAllData();
  }
}

// A .dcf carries the own 5-tone decode ID (empty here) as every family does: the import gives
// the ID and its tone length a fresh start's values, not those of the data open before.
TEST_F(OpenAsksTheRadio, ADcfLeavesNoOwnDecodeIdOfTheDataBefore) {
  openName_ = "radio.dcf";
  Tone5Data& t = Live().RadioData.Tone5Data;
  t.UncodeTones2.AssignEnded(CpBytes("2468013"));
  t.UncodeToneLong = 55;
  GetCurAllData();
  ASSERT_TRUE(Open(Dcf(false))) << testing::PrintToString(Shown());
  EXPECT_EQ(Live().RadioData.Tone5Data.UncodeTones2.Text(), CpBytes(""));
  EXPECT_EQ(Live().RadioData.Tone5Data.UncodeToneLong, 70);
}

}  // namespace
}  // namespace tz
