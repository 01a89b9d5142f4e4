#pragma once
// The set-up of the CSV list tests: a new default codeplug, the English texts, the same-name
// mode and the feature switches off, and an import state as an import starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/extended_flags.h"
#include "core/field_values.h"
#include "core/fields.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_text.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"
#include "tests/core/codeplug_fixture.h"

namespace tz::test {

class ListsTest : public NewCodeplug {
 protected:
  void SetUp() override {
    NewCodeplug::SetUp();
    SetLanguage(1);
    SetDataCodePage(936);
    Settings().SameNameMode = 0;
    Features() = FeatureSwitches{};
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
  }
  void TearDown() override {
    Settings().SameNameMode = 0;
    Features() = FeatureSwitches{};
    TestPrompt().Reset();
    NewCodeplug::TearDown();
  }
  // The texts shown since the last reset.
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& s : TestPrompt().shown) texts.push_back(s.text);
    return texts;
  }
  static bool Flagged(int k) { return Import().ListHeaderOK[static_cast<std::size_t>(k)]; }
  // One import of every file (list number, bytes), as a user imports the lists of a list
  // file, applied: every file taken, nothing said.
  static void ImportEveryFile(const std::map<int, std::string>& files) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    for (const auto& [k, text] : files) ASSERT_TRUE(ImportFromText(k, text, "list" + std::to_string(k) + ".csv"));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    ASSERT_TRUE(ApplyImport());
  }
  // One import of list k from `text` under the name "values.csv", applied when accepted.
  static void ImportTextAndApply(int k, const std::string& text) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportFromText(k, text, "values.csv"));
    if (Flagged(k)) {
      ASSERT_TRUE(ApplyImport());
    }
  }
};

// The text of a language key.
inline std::string T(std::int32_t key) { return GetLangText(key); }
// A line of cells as a user's file writes it: every cell quoted, its quotes doubled.
inline std::string QuotedCsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) line.push_back(',');
    line.push_back('"');
    for (const char ch : cells[c]) {
      if (ch == '"') line.push_back('"');
      line.push_back(ch);
    }
    line.push_back('"');
  }
  return line;
}
// The line an import lists for a list it left without members: its place ("<list>, record
// <n>") and name.
inline std::string EmptiedLine(const std::string& place, const std::string& name) {
  return GetLangTextWith(99164, {place, name});
}

// The two duplicate-name questions of an import (go on, then make unique), each naming the
// records it asks about: the list, the file, the earlier record's line and name as written, the
// later one's, and the name as the radio holds both.
inline std::vector<std::string> DuplicateQuestions(int k, const std::string& file, std::int64_t otherLine,
                                                   const std::string& otherName, std::int64_t line,
                                                   const std::string& name, const std::string& held) {
  const std::string records = GetLangTextWith(
      99697, {ListCaption(k), file, std::to_string(otherLine), otherName, std::to_string(line), name, held});
  return {T(99008) + "\r\n" + records + "\r\n" + T(99010), T(99008) + "\r\n" + records + "\r\n" + T(99009)};
}

// A quoted CSV line of the cells.
inline std::string Line(std::initializer_list<std::string> cells) {
  std::string line;
  for (const std::string& c : cells) {
    if (!line.empty()) line += ",";
    line += "\"" + c + "\"";
  }
  return line;
}

// A file as users bring them: UTF-8 with its byte-order mark, CR LF line ends.
inline std::string UserFile(const std::vector<std::string>& lines) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The names of the fields in which two records differ.
template <class R>
std::vector<std::string> Differing(const R& a, const R& b) {
  std::vector<std::string> names;
  ForEachFieldPair(a, b, [&](const char* name, const auto& x, const auto& y) {
    if (!FieldsEqual(x, y)) names.push_back(name);
  });
  return names;
}

// A channel without what a channel file does not carry: the working indexes that every
// import resets, the offset of a channel that sends on its receive frequency and the DCS
// code of a direction without a DCS tone.
inline ChannelData Carried(ChannelData c) {
  c.Call_ID_Index = -1;
  c.GroupID_Index = -1;
  if (c.Dup == 0) c.Offset_Fre = 0;
  if (c.Dec_Type != 2) c.Dec_DCS = 0;
  if (c.Enc_Type != 2) c.Enc_DCS = 0;
  return c;
}

// Reads a file of list k made of the lines (UTF-8, CR LF line ends) into the temporaries.
inline bool ImportLines(int k, std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return ImportFromText(k, FromUtf8(text).Bytes(), "list.csv");
}

// The lines the writer makes of list k (UTF-8, without line ends).
inline std::vector<std::string> ExportLines(int k) {
  const std::string bytes = ListFileBytes(k);
  ListFileText file;
  DecodeListFile(bytes, file);
  const std::string text(file.Text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// ---- A stated field's bytes, written and read as the walks of the statement write and read
// them (a whole number: PutWholeAt of tests/common/statement_walk.h).

inline void PutDecimalAt(const StatedField& row, void* at, double v) {
  if (row.Spot.Kind == Storage::F32) {
    const auto f = static_cast<float>(v);
    std::memcpy(at, &f, sizeof f);
  } else {
    std::memcpy(at, &v, sizeof v);
  }
}
// A text as it is typed: its bytes, one NUL when shorter than the field, then blanks.
inline void PutTextAt(const StatedField& row, void* at, std::string_view text) {
  auto* bytes = static_cast<char*>(at);
  std::fill(bytes, bytes + row.Spot.Size, ' ');
  const std::size_t n = std::min<std::size_t>(text.size(), row.Spot.Size);
  std::memcpy(bytes, text.data(), n);
  if (n < row.Spot.Size) bytes[n] = '\0';
}
// What a field holds as the program reads it: a number, or a text without its padding.
inline std::string HeldAt(const StatedField& row, const void* at) {
  switch (row.Values.Kind) {
    case FieldValues::Form::Whole:
      return std::to_string(WholeAt(row.Spot, at));
    case FieldValues::Form::Decimal: {
      double d = 0;
      if (row.Spot.Kind == Storage::F32) {
        float f = 0;
        std::memcpy(&f, at, sizeof f);
        d = f;
      } else {
        std::memcpy(&d, at, sizeof d);
      }
      return DoubleText(d);
    }
    case FieldValues::Form::Text:
      return std::string(RTrimNullView(std::string_view(static_cast<const char*>(at), row.Spot.Size)));
  }
  return {};
}

// The receive frequencies of the stated fields a list carries ("Channels[0].RX_Fre", as the
// statement walk names them): the lists take only those inside the bands the radio receives
// on, which `bands` receives (the receive limits of the band mode, the FM band of the FM
// setting); false for any other field.
inline bool ReceiveBandsOf(const std::string& where, std::vector<std::pair<double, double>>& bands) {
  const ModelIdentity& m = Model();
  bands.clear();
  if (where == "Channels[0].RX_Fre" || where == "RoamChannels[0].RX_Freq") {
    for (std::size_t b = 0; b < m.BandRxLow.size(); ++b)
      if (m.BandRxLow[b] != 0 || m.BandRxHigh[b] != 0) bands.emplace_back(m.BandRxLow[b], m.BandRxHigh[b]);
    return true;
  }
  if (where == "FmChannels[0].RxFre") {
    bands.emplace_back(m.FmBandLow, m.FmBandHigh);
    return true;
  }
  return false;
}

// The text a list file gives a text field the program holds as `held` (RTrimNull): the text
// itself, except that an ARC4 key shorter than its ten digits comes back as the ten digits the
// radio gets of it: two to a byte in the key's order, an odd last digit alone the byte after
// the pairs ("ABCDE" goes as AB CD 0E), the bytes after the key 0.
inline std::string TextReadBack(const std::string& where, const std::string& held, std::size_t size) {
  if (where != "Arc4Keys[0].KeyText" || held.empty() || held.size() >= size) return held;
  std::string digits = held.substr(0, held.size() / 2 * 2);
  if (held.size() % 2 == 1) digits += std::string("0") + held.back();
  digits.resize(size, '0');
  return digits;
}

}  // namespace tz::test
