// A digital contact's radio ID lives in 24 bits wherever this program keeps it (the packed
// record of every file, the radio's list): a larger one must never be cut to its low bits
// without a word. A file that brings one opens with the largest ID and lists the change; data
// that hold one anyway are refused by the save and by the radio write, named.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/field_values.h"
#include "core/lang.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "import/g606ht_import.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/files/tail_sample.h"
#include "tests/import/dcf_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::T;
namespace dcf = test::dcf;

constexpr std::int32_t kPastBits = 79'999'999;  // its low 24 bits are 12,891,135
constexpr std::int32_t kLargest = 16'777'215;

class DigitContactCode : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG606HTImporter();
  }
};

// An older compact file of this model whose digital contacts are whole records (not packed),
// the fifth holding `code`.
Bytes HeaderlessWithCode(std::int32_t code) {
  const auto cp = std::make_unique<Codeplug>();
  ResetToFreshStart(*cp);
  test::LikeReaderGives(*cp);
  cp->RadioData.option.File_Optimization = 1;
  cp->RadioData.option.RX_Contact_Compression = 0;
  Contacts& c = cp->DigitContacts[4];
  c.Valid = 1;
  c.Name = T<16>("far");
  c.Code = code;
  return test::BuildHeaderless(*cp);
}

// A .dcf whose digital contacts are whole 109-byte records, the fifth holding `code`.
Bytes DcfWithCode(std::int32_t code) {
  test::DcfParts p;
  p.header = test::DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, 5).Text(10, "V102", 4);
  for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
  p.header.U8(dcf::kFlags + 3, 0);  // digital contacts as whole records
  test::DcfSignallingAsNew(p.header);
  test::DcfContact c;
  c.id = 5;
  c.name = "far";
  c.code = code;
  p.digitContacts = {c};
  p.aprs = test::DcfRecord::Zeros(dcf::kAprs);
  p.optionalEx = test::DcfRecord::Zeros(dcf::kOptionalEx);
  p.codePairs = test::DcfRecord::Zeros(dcf::kCodePairs);
  p.tone2Decodes = test::DcfRecord::Zeros(dcf::kTone2Decodes);
  p.toneTip = test::DcfRecord::Zeros(dcf::kToneTip);
  return test::BuildCompactDcf(p);
}

TEST_F(DigitContactCode, AFileThatBringsAnIdPast24BitsOpensAtTheLargestListed) {
  struct Case {
    const char* what;
    Bytes (*file)(std::int32_t);
    const char* name;
  };
  for (const Case& k : {Case{"older file", &HeaderlessWithCode, "old.dat"}, Case{".dcf", &DcfWithCode, "radio.dcf"}}) {
    SCOPED_TRACE(k.what);
    openName_ = k.name;
    // The largest ID opens as it is, with nothing listed.
    ASSERT_TRUE(Open(k.file(kLargest))) << testing::PrintToString(Shown());
    EXPECT_EQ(Live().DigitContacts[4].Code, kLargest);
    EXPECT_TRUE(test::ShownChangeLines().empty()) << testing::PrintToString(Shown());

    ASSERT_TRUE(Open(k.file(kPastBits))) << testing::PrintToString(Shown());
    EXPECT_EQ(Live().DigitContacts[4].Code, kLargest);
    EXPECT_TRUE(test::ChangesListed("Digital Contact List, record 5, field Code: 79999999 -> 16777215"));
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

// Data that hold such an ID anyway (a fault elsewhere, or a future way in) are not stored as
// another contact: the save keeps the file on disk as it was and names the field; the radio
// write names it too.
TEST_F(DigitContactCode, TheSaveAndTheRadioWriteRefuseAnIdPast24BitsNamed) {
  const std::string path = (dir_ / "kept.rdt").string();
  CurrentFile().CurFileName = path;
  ASSERT_TRUE(SaveCurrentFile());
  const std::string before = test::ReadText(path);

  Contacts& c = Live().DigitContacts[2];
  c.Valid = 1;
  c.ID = 3;
  c.Name.AssignEnded("far");
  c.Code = kPastBits;
  const std::string place = "Digital Contact List, record 3, field Code";
  test::TestPrompt().Reset();
  EXPECT_FALSE(SaveCurrentFile());
  EXPECT_EQ(Shown(), std::vector<std::string>{test::FileError() + "\n" + place});
  EXPECT_TRUE(test::ReadText(path) == before) << "the file on disk changed";

  const std::optional<RefusedField> outside = FirstOutsideStatement(Live());
  ASSERT_TRUE(outside.has_value());
  EXPECT_EQ(PlaceText(*PlaceOf(Live(), *outside)), place);
  EXPECT_EQ(OutsideStatementText(Live(), *outside), GetLangTextWith(99501, {"79999999"}));
  // A write of the other data alone does not send the digital contacts.
  EXPECT_FALSE(FirstOutsideStatement(Live(), {.DigitContacts = false, .Others = true}).has_value());
}

}  // namespace
}  // namespace tz
