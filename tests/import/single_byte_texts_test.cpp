// The radio keeps some texts one byte per character (the power-on texts and password, the GPS
// text, the signalling codes' names, the APRS call signs and texts): in code page 936 a
// double-byte character there becomes "?". Every road of Open takes such a text as the radio
// would, lists it with the value as the file holds it and the value taken, and the first save
// then asks nothing. In code pages 1252 and 1251 every byte is a character of its own, so a text
// of another code page's characters, which a file carries as bytes, is one the radio holds: the
// open keeps it and lists nothing, unless a character's byte is the one the radio ends its
// texts at ("я" of 1251, "ÿ" of 1252), which every open takes as the capital of its letter.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/lang.h"
#include "files/container.h"
#include "import/register_importers.h"
#include "platform/codepage.h"
#include "tests/files/file_test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/import/dcf_builder.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g606ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/related_builder.h"
#include "tests/import/tz306_builder.h"
#include "tests/import/wp_rz3_builder.h"
#include "tests/import/wprz3x_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::DcfRecord;
namespace dcf = test::dcf;

// The texts, each with the entry it lies in where it is one of a list.
enum class Text {
  StartChar,
  StartChar2,
  Password,
  GpsText,
  FiveToneName,     // 5-tone code 12
  InfoCodeName,     // 5-tone information code 3
  TwoToneName,      // 2-tone code 5
  TwoToneDecodeName,  // 2-tone decode 7 (numbered from 0)
  AprsDestination,
  AprsSource,
  AprsPath,
  AprsPathRest,
  AprsText,
  AprsFilterCall,  // receive filter row 4
};
constexpr std::size_t kFive = 11, kInfo = 2, kTwo = 4, kDecode = 7, kFilter = 3;

struct TextRow {
  Text text;
  const char* name;
  // Where the open's list names it: "<list>, field <name>" or "<list>, record <n>, field <name>".
  const char* place;
};
const TextRow kTexts[] = {
    {Text::StartChar, "power-on text", "Optional Settings, field Start_Char"},
    {Text::StartChar2, "second power-on text", "Optional Settings, field Start_Char2"},
    {Text::Password, "power-on password", "Optional Settings, field Password_Char"},
    {Text::GpsText, "GPS text", "Optional Settings, field GpsExampleText"},
    {Text::FiveToneName, "5-tone code name", "5-Tone, field Tone5Info[12].ToneShow"},
    {Text::InfoCodeName, "5-tone information code name", "5-Tone, field Tone5Infomation2[3].ToneShow"},
    {Text::TwoToneName, "2-tone code name", "2-Tone, field tone2inf[5].ToneShow"},
    {Text::TwoToneDecodeName, "2-tone decode name", "2-Tone, record 8, field ToneShow"},
    {Text::AprsDestination, "APRS destination", "APRS, field DestAdd"},
    {Text::AprsSource, "APRS source", "APRS, field SourceAdd"},
    {Text::AprsPath, "APRS path", "APRS, field GateAdd"},
    {Text::AprsPathRest, "APRS path after 20 characters", "APRS, field GateAddEx"},
    {Text::AprsText, "APRS text", "APRS, field AprsTxText"},
    {Text::AprsFilterCall, "APRS receive filter call sign", "APRS, field AprsCallFilter[4].CallSign"},
};

// Calls `f` with the text of a codeplug or of a family; false when the record has no such text.
template <class R, class F>
bool VisitText(R& r, Text text, F&& f) {
  auto& o = r.RadioData.option;
  auto& five = r.RadioData.Tone5Data;
  switch (text) {
    case Text::StartChar: return f(o.Start_Char), true;
    case Text::StartChar2: return f(o.Start_Char2), true;
    case Text::Password: return f(o.Password_Char), true;
    case Text::GpsText: return f(r.GpsExampleText), true;
    case Text::FiveToneName: return f(five.Tone5Info[kFive].ToneShow), true;
    case Text::InfoCodeName: return f(five.Tone5Infomation2[kInfo].ToneShow), true;
    case Text::TwoToneName: return f(r.RadioData.Tone2Data.tone2inf[kTwo].ToneShow), true;
    case Text::TwoToneDecodeName: return f(r.Tone2Decodes[kDecode].ToneShow), true;
    default: break;
  }
  if constexpr (requires { r.Aprs.DestAdd; }) {
    auto& a = r.Aprs;
    switch (text) {
      case Text::AprsDestination: return f(a.DestAdd), true;
      case Text::AprsSource: return f(a.SourceAdd), true;
      case Text::AprsPath: return f(a.GateAdd), true;
      case Text::AprsText: return f(a.AprsTxText), true;
      case Text::AprsPathRest:
        if constexpr (requires { a.GateAddEx; }) return f(a.GateAddEx), true;
        return false;
      case Text::AprsFilterCall:
        if constexpr (requires { a.AprsCallFilter; }) return f(a.AprsCallFilter[kFilter].CallSign), true;
        else if constexpr (requires { a.RxFilter; }) return f(a.RxFilter[kFilter].FilterCall), true;
        return false;
      default: break;
    }
  }
  return false;
}

// An entry in use under its number.
template <class E>
E& EntryInUse(E& e, std::size_t id) {
  e.ID = static_cast<std::int16_t>(id);
  e.Valid = 1;
  return e;
}

// Puts the entry a text lies in into use, with values the radio takes.
template <class R>
void PutInUse(R& r, Text text) {
  switch (text) {
    case Text::FiveToneName: {
      auto& c = EntryInUse(r.RadioData.Tone5Data.Tone5Info[kFive], kFive + 1);
      c.ToneCount = 3;
      c.ToneLong = 40;
      c.Tones.AssignEnded(CpBytes("1A3"));
      break;
    }
    case Text::InfoCodeName: {
      auto& c = r.RadioData.Tone5Data.Tone5Infomation2[kInfo];
      c.ToneCount = 4;
      c.Tones.AssignEnded(CpBytes("2B45"));
      break;
    }
    case Text::TwoToneName: {
      auto& c = EntryInUse(r.RadioData.Tone2Data.tone2inf[kTwo], kTwo + 1);
      c.FirstTone = 1012.5;
      c.SecondTone = 1590.3;
      break;
    }
    case Text::TwoToneDecodeName: {
      auto& c = EntryInUse(r.Tone2Decodes[kDecode], kDecode);
      c.FirstTone = 843.2;
      c.SecondTone = 2011.7;
      c.Decode_ACK = 1;
      break;
    }
    case Text::AprsPathRest:
      // The rest of the path follows a first part of all 20 characters.
      if constexpr (requires { r.Aprs.GateAdd; }) r.Aprs.GateAdd.AssignEnded("WIDE1-1,WIDE2-2,RELA");
      break;
    case Text::AprsFilterCall:
      if constexpr (requires { r.Aprs.AprsCallFilter; }) {
        r.Aprs.AprsCallFilter[kFilter].CallEn = 1;
        r.Aprs.AprsCallFilter[kFilter].CallSsid = 9;
      } else if constexpr (requires { r.Aprs.RxFilter; }) {
        r.Aprs.RxFilter[kFilter].FilterEn = 1;
        r.Aprs.RxFilter[kFilter].FilterSsid = 9;
      }
      break;
    default:
      break;
  }
}

// Puts `bytes` into the text, its entry in use; false when the record has no such text.
template <class R>
bool PutText(R& r, Text text, std::string_view bytes) {
  if (!VisitText(r, text, [&](auto& field) { field.AssignEnded(CpText::OfBytes(bytes)); })) return false;
  PutInUse(r, text);
  return true;
}

// The text as the working data hold it.
CpText TextOf(const Codeplug& cp, Text text) {
  CpText out;
  VisitText(cp, text, [&](const auto& field) { out = field.Text(); });
  return out;
}

// ---- The files, each built apart from the program's writers. `nullopt`: the kind of file
// carries no such text.
using Build = std::optional<Bytes> (*)(Text text, std::string_view bytes);

std::unique_ptr<Codeplug> OwnCodeplugTexts() {
  auto cp = std::make_unique<Codeplug>();
  ResetToFreshStart(*cp);
  test::LikeReaderGives(*cp);
  cp->Channels[9].Valid = 1;
  cp->Channels[9].RX_Fre = 439.1;
  return cp;
}

std::optional<Bytes> OwnFileTexts(Text text, std::string_view bytes) {
  auto cp = OwnCodeplugTexts();
  if (!PutText(*cp, text, bytes)) return std::nullopt;
  return test::BuildContainer(test::BuildStream(*cp), 1054);
}

bool IsAprs(Text text) { return text >= Text::AprsDestination; }

// The compact body, which carries the GPS text; no headerless file carries the APRS settings.
std::optional<Bytes> OwnHeaderlessTexts(Text text, std::string_view bytes) {
  if (IsAprs(text)) return std::nullopt;
  auto cp = OwnCodeplugTexts();
  cp->RadioData.option.File_Optimization = 1;
  if (!PutText(*cp, text, bytes)) return std::nullopt;
  return test::BuildHeaderless(*cp);
}

// A compact .dcf of no records whose header holds a new codeplug's signalling settings, laid down
// at the offsets of its layout.
std::optional<Bytes> DcfTexts(Text text, std::string_view bytes) {
  test::DcfParts p;
  p.header = DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, 5).Text(10, "V102", 4);
  for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
  test::DcfSignallingAsNew(p.header);
  p.aprs = DcfRecord::Zeros(dcf::kAprs);
  p.optionalEx = DcfRecord::Zeros(dcf::kOptionalEx);
  p.codePairs = DcfRecord::Zeros(dcf::kCodePairs);
  p.tone2Decodes = DcfRecord::Zeros(dcf::kTone2Decodes);
  p.toneTip = DcfRecord::Zeros(dcf::kToneTip);
  DcfRecord& h = p.header;
  switch (text) {
    case Text::StartChar:
      h.Text(dcf::kOption + 112, bytes, 14);
      break;
    case Text::StartChar2:
      h.Text(dcf::kOption + 157, bytes, 14);
      break;
    case Text::Password:
      h.Text(dcf::kOption + 128, bytes, 8);
      break;
    case Text::GpsText:
      p.gpsText = std::string(bytes);
      break;
    case Text::FiveToneName: {
      // ID, Valid, code type, standard, count, tone time, 40 symbols, 8 of name.
      const std::size_t at = dcf::kTone5 + 957 + kFive * 72;
      h.I16(at, kFive + 1).I16(at + 2, 1).U8(at + 6, 3).U8(at + 7, 40).Text(at + 8, "1A3", 40).Text(at + 48, bytes, 8);
      break;
    }
    case Text::InfoCodeName: {
      // Code type, answer, count, 13 symbols, 16 of name.
      const std::size_t at = dcf::kTone5 + 45 + kInfo * 48;
      h.U8(at + 2, 4).Text(at + 3, "2B45", 13).Text(at + 16, bytes, 16);
      break;
    }
    case Text::TwoToneName: {
      // ID, Valid, the two tones, 8 of name.
      const std::size_t at = dcf::kTone2 + 40 + kTwo * 44;
      h.I16(at, kTwo + 1).I16(at + 2, 1).F64(at + 4, 1012.5).F64(at + 12, 1590.3).Text(at + 20, bytes, 8);
      break;
    }
    case Text::TwoToneDecodeName: {
      // ID, Valid, the two tones, the answer, 16 of name.
      const std::size_t at = kDecode * 53;
      p.tone2Decodes.I16(at, kDecode).I16(at + 2, 1).F64(at + 4, 843.2).F64(at + 12, 2011.7).U8(at + 20, 1);
      p.tone2Decodes.Text(at + 21, bytes, 16);
      break;
    }
    default:
      return std::nullopt;  // its APRS record holds no text
  }
  return test::BuildCompactDcf(p);
}

// Another model's container of `version`: its family with every setting a value of its own
// (`fill`), the text put in, laid down by the family's test-side body builder (`body`).
// `filters`: the file's version holds the receive filters' call signs and the rest of the path.
template <class Family, class Content>
std::optional<Bytes> RelatedFile(const Content& content, int version, bool filters, Text text, std::string_view bytes,
                                 auto fill, auto body) {
  if (!filters && (text == Text::AprsPathRest || text == Text::AprsFilterCall)) return std::nullopt;
  test::RelatedLists lists;
  auto f = test::FamilyOf<Family>(content, [&](Family& x) { fill(x, version); }, lists);
  if (!PutText(*f, text, bytes)) return std::nullopt;
  return test::RelatedContainer(body(*f, lists, version), version);
}

std::optional<Bytes> G929HTTexts(Text text, std::string_view bytes) {
  return RelatedFile<G929HTFamily>(
      test::G929HTContent{}, 1298, true, text, bytes, [](auto& f, int v) { test::FillG929HTSettings(f, v); },
      [](const auto& f, const auto& l, int v) { return test::BuildG929HTBody(f, l, v); });
}

// The two builders that each write two models: the G315HT one a G929HTII file too, the TZ306 one
// a G437HTII file (`Second`). The receive filters are in G929HTII files from 1284 and in
// G437HTII files past 1029; G315HT files end at 1280 and TZ306 files at 1028, before them.
template <class Family, bool Second>
std::optional<Bytes> SharedBuilderTexts(Text text, std::string_view bytes) {
  constexpr bool g315 = std::is_same_v<Family, G315HTFamily>;
  std::conditional_t<g315, test::G315HTContent, test::TZ306Content> content;
  if constexpr (g315) content.g929ht2 = Second;
  else content.g437 = Second;
  if (Second) content.model = g315 ? "G929HTII" : "G437HT2";
  const int version = g315 ? (Second ? 1299 : 1280) : (Second ? 1035 : 1028);
  const auto fill = [](Family& f, int v) {
    if constexpr (g315) test::FillG315HTSettings(f, v, Second);
    else test::FillTZ306Settings(f, v, Second);
  };
  const auto body = [](const Family& f, const test::RelatedLists& l, int v) {
    if constexpr (g315) return test::BuildG315HTBody(f, l, v, Second);
    else return test::BuildTZ306Body(f, l, v, Second);
  };
  return RelatedFile<Family>(content, version, Second, text, bytes, fill, body);
}

std::optional<Bytes> WP_RZ3Texts(Text text, std::string_view bytes) {
  return RelatedFile<WP_RZ3Family>(
      test::WP_RZ3Content{}, 1243, false, text, bytes, [](auto& f, int v) { test::FillWP_RZ3Settings(f, v); },
      [](const auto& f, const auto& l, int v) { return test::BuildWP_RZ3Body(f, l, v); });
}

// Its records have the receive filters, its files never hold them.
std::optional<Bytes> WPRZ3XTexts(Text text, std::string_view bytes) {
  return RelatedFile<WPRZ3XFamily>(
      test::WPRZ3XContent{}, 1274, false, text, bytes, [](auto& f, int v) { test::FillWPRZ3XSettings(f, v); },
      [](const auto& f, const auto& l, int v) { return test::BuildWPRZ3XBody(f, l, v); });
}

// A G606HT container: the family a parse gives before any entry, headed, with the text.
std::optional<Bytes> G606HTTexts(Text text, std::string_view bytes) {
  constexpr int v = 1244;
  auto f = test::ExpectedFresh(v, 1000);
  f->RadioData.Model.AssignEnded(CpBytes("G606HTE"));
  f->RadioData.Band = 5;
  f->RadioData.Version.AssignEnded(CpBytes("V102"));
  if (!PutText(*f, text, bytes)) return std::nullopt;
  return test::RelatedContainer(test::BuildG606HTStream(*f, v), v);
}

struct Road {
  const char* name;
  const char* file;
  Build build;
};
const Road kRoads[] = {
    {"this model's file", "own.rdt", OwnFileTexts},
    {"this model's file without a header", "old.dat", OwnHeaderlessTexts},
    {"a .dcf", "radio.dcf", DcfTexts},
    {"a G606HT file", "g606.rdt", G606HTTexts},
    {"a G929HT file", "g929.rdt", G929HTTexts},
    {"a G315HT file", "g315.rdt", SharedBuilderTexts<G315HTFamily, false>},
    {"a G929HTII file", "g929ii.rdt", SharedBuilderTexts<G315HTFamily, true>},
    {"a TZ306 file", "tz306.rdt", SharedBuilderTexts<TZ306Family, false>},
    {"a G437HTII file", "g437.rdt", SharedBuilderTexts<TZ306Family, true>},
    {"a WP-RZ3 file", "wprz3.rdt", WP_RZ3Texts},
    {"a WPRZ3X file", "wprz3x.rdt", WPRZ3XTexts},
};

// A text of characters of one code page as a file carries it, and what the radio keeps of it in
// the session's code page.
struct PageRow {
  int codePage;
  const char* bytes;
  const char* kept;  // nullptr: kept as it is, nothing listed
};
const PageRow kPages[] = {
    // "欢迎TZ": two double-byte characters, each taken as "?".
    {936, "\xBB\xB6\xD3\xADTZ", "??TZ"},
    // "МирTZ" of code page 1251: three characters of one byte each in 1252 too ("ÌèðTZ").
    {1252, "\xCC\xE8\xF0TZ", nullptr},
    // "欢迎TZ" of code page 936: four characters of one byte each in 1251 ("»¶УЋTZ"-like).
    {1251, "\xBB\xB6\xD3\xADTZ", nullptr},
    // "Заря" and "Maÿer": a character whose byte (FF) ends the radio's texts, which the radio
    // would read as "Зар" and "Ma", taken as the capital of its letter.
    {1251, "\xC7\xE0\xF0\xFF", "\xC7\xE0\xF0\xDF"},
    {1252, "Ma\xFF" "er", "Ma\x9F" "er"},
};

// The password keeps digits only, in every code page: a character of any other kind, of one
// byte or two, is left out.
const PageRow kPasswordPages[] = {
    {936, "12\xBB\xB6" "34", "1234"},
    {1252, "12\xCC\xE8" "34", "1234"},
    {1251, "12\xBB\xB6" "34", "1234"},
    {1251, "12\xFF" "34", "1234"},
    {1252, "12\xFF" "34", "1234"},
};

class SingleByteTexts : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterOtherModelImporters();
  }
  void TearDown() override {
    SetDataCodePage(936);
    OpenOverSample::TearDown();
  }
};

// The lines of the open's lists (values taken, values this model's file keeps otherwise) that
// name `place`.
std::vector<std::string> LinesNaming(const std::string& place) {
  std::vector<std::string> out;
  for (const std::vector<std::string>& lines : {test::ShownChangeLines(), test::ShownFormLines()})
    for (const std::string& line : lines)
      if (line.rfind(place + ":", 0) == 0) out.push_back(line);
  return out;
}

TEST_F(SingleByteTexts, EveryOpenListsEachTextTheRadioTakesOneBytePerCharacterAndTheSaveAsksNothing) {
  for (std::size_t p = 0; p < std::size(kPages); ++p) {
    ASSERT_TRUE(SetDataCodePage(kPages[p].codePage));
    for (const Road& road : kRoads) {
      for (const TextRow& row : kTexts) {
        const PageRow& page = row.text == Text::Password ? kPasswordPages[p] : kPages[p];
        const std::optional<Bytes> file = road.build(row.text, page.bytes);
        if (!file) continue;
        SCOPED_TRACE(std::string(road.name) + ", " + row.name + ", code page " + std::to_string(page.codePage));
        openName_ = road.file;
        // Every road starts from data that count as unchanged.
        GetCurAllData();
        test::TestPrompt().Reset();
        ASSERT_TRUE(Open(*file)) << testing::PrintToString(Shown());
        const CpText held = CpText::OfBytes(std::string_view(page.bytes));
        const CpText kept = page.kept ? CpText::OfBytes(std::string_view(page.kept)) : held;
        EXPECT_EQ(TextOf(Live(), row.text), kept);
        std::vector<std::string> expected;
        if (page.kept) expected.push_back(std::string(row.place) + ": " + ToUtf8(held) + " -> " + ToUtf8(kept));
        EXPECT_EQ(LinesNaming(row.place), expected);
        EXPECT_TRUE(test::SavesWithoutAsking(dir_ / "saved.rdt"));
      }
    }
  }
}

}  // namespace
}  // namespace tz
