// Every value a column writes comes back: each stated field of a record in use, at every value
// its statement holds (all of them where they are few, else the ends and a few between), is
// written by every list whose file shows it, and that file read back gives the field that
// value again, with nothing said. A value written as another value's text (a flag of 2 written
// as the off word) comes back as that other value, which this walk finds where a walk of the
// ends alone passes it by (the file of 2 is the file of the value held).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/field_values.h"
#include "core/frequency.h"
#include "core/model_identity.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "platform/numbers.h"
#include "tests/common/statement_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
// Named apart from the other test files, which a batched build compiles with this one.
namespace csv_every_value {

// A value to walk: what to store in the field and what the program reads it as.
struct Walked {
  std::string Shown;
  std::int64_t Whole = 0;
  double Decimal = 0;
  std::string Text;
};

// At most this many values of a whole-number field are walked one by one; a wider one is
// walked at its ends, beside them and in its middle.
constexpr std::int64_t kFew = 64;

std::vector<Walked> WalkedValues(const StatedPlace& p) {
  const FieldValues& f = p.Row->Values;
  std::vector<Walked> out;
  const auto whole = [&](std::int64_t v) {
    if (!f.Holds(v) || v < StorageLeast(p.Row->Spot.Kind) || (v > StorageMost(p.Row->Spot.Kind))) return;
    if (std::none_of(out.begin(), out.end(), [v](const Walked& w) { return w.Whole == v; }))
      out.push_back({std::to_string(v), v, 0, {}});
  };
  const auto decimal = [&](double v) {
    v = std::round(v * 10) / 10;  // a tenth: every decimal column writes as many places
    if (std::none_of(out.begin(), out.end(), [v](const Walked& w) { return w.Decimal == v; }))
      out.push_back({DoubleText(v), 0, v, {}});
  };
  switch (f.Kind) {
    case FieldValues::Form::Whole: {
      if (f.HasFresh) whole(f.Fresh);
      if (f.ListSize > 0) {
        for (std::uint16_t i = 0; i < f.ListSize; ++i)
          if (f.ListSize <= kFew || i < 3 || i + 3 >= f.ListSize || i == f.ListSize / 2) whole(f.List[i]);
        break;
      }
      if (f.Hi - f.Lo < kFew) {
        for (std::int64_t v = f.Lo; v <= f.Hi; ++v) whole(v);
        break;
      }
      for (const std::int64_t v : {f.Lo, f.Lo + 1, f.Lo + 2, f.Lo + (f.Hi - f.Lo) / 2, f.Hi - 2, f.Hi - 1, f.Hi}) whole(v);
      break;
    }
    case FieldValues::Form::Decimal: {
      std::vector<std::pair<double, double>> bands;
      if (!ReceiveBandsOf(p.Where, bands)) bands.emplace_back(f.DecimalLo, f.DecimalHi);
      if (f.HasFresh) decimal(static_cast<double>(f.Fresh));
      for (const auto& [lo, hi] : bands) {
        decimal(std::ceil(lo * 10) / 10);
        decimal((lo + hi) / 2);
        decimal(std::floor(hi * 10) / 10);
      }
      break;
    }
    case FieldValues::Form::Text: {
      // Texts of the characters the field takes, none at an end a cell's cleaning drops.
      std::string chars;
      for (int c = 0x21; c < 0x7F; ++c)
        if (CharAdmitted(f.Chars, static_cast<unsigned char>(c))) chars.push_back(static_cast<char>(c));
      const std::size_t longest = std::min<std::size_t>(f.MaxLength ? f.MaxLength : p.Row->Spot.Size, p.Row->Spot.Size);
      for (std::size_t from = 0; from < chars.size(); from += longest) {
        std::string t = chars.substr(from, longest);
        out.push_back({"\"" + t + "\"", 0, 0, t});
      }
      if (longest > 2) out.push_back({"\"" + chars.substr(chars.size() - 2) + "\"", 0, 0, chars.substr(chars.size() - 2)});
      break;
    }
  }
  return out;
}

// Stores the value into the field's bytes at `at`.
void PutAt(const StatedField& row, void* at, const Walked& v) {
  switch (row.Values.Kind) {
    case FieldValues::Form::Whole: return PutWholeAt(row, at, v.Whole);
    case FieldValues::Form::Decimal: return PutDecimalAt(row, at, v.Decimal);
    case FieldValues::Form::Text: return PutTextAt(row, at, v.Text);
  }
}
void Put(const StatedPlace& p, Codeplug& cp, const Walked& v) { PutAt(*p.Row, p.At(cp), v); }

std::string Held(const StatedPlace& p, const Codeplug& cp) { return HeldAt(*p.Row, p.At(cp)); }
// The same of a value stored.
std::string Held(const StatedPlace& p, const Walked& v) {
  std::vector<std::byte> bytes(p.Row->Spot.Size);
  PutAt(*p.Row, bytes.data(), v);
  return HeldAt(*p.Row, bytes.data());
}

template <std::size_t N>
FixedText<N> Named(const std::string& text) {
  FixedText<N> t;
  t.AssignEnded(CpText::OfBytes(text));
  return t;
}

// The records the walked values of a reference name, in use: a reference to a record in use
// is a value that must come back as itself (what becomes of one to a record not in use is the
// reference walk's). Every signalling code; the channels and contacts the walked numbers of
// the priority channels and the one-touch keys name (each key calling a contact, whose
// numbers run as far as the contacts do; a quick call's run to four).
void TargetsInUse(Codeplug& cp) {
  for (OneKeyEntry& k : cp.RadioData.OneKeyData.OneKeys) {
    k.CallAttr = 2;
    k.CallList = 1;
  }
  for (DTMFCodeEntry& e : cp.RadioData.DTMFData.DTMFEncInfo) e.Length = 16;
  for (std::size_t i = 0; i < cp.RadioData.Tone2Data.tone2inf.size(); ++i) {
    tone2inf& t = cp.RadioData.Tone2Data.tone2inf[i];
    t.Valid = 1;
    t.FirstTone = 300.0 + static_cast<double>(i);
    t.SecondTone = 400.0 + static_cast<double>(i);
  }
  for (const StatedPlace& p : StatedPlaces()) {
    const bool priority = p.Where.ends_with("Scn_PriorityCH1") || p.Where.ends_with("Scn_PriorityCH2");
    const bool call = p.Where.starts_with("RadioData.OneKeyData.OneKeys.CallList");
    if (!priority && !call) continue;
    for (const Walked& v : WalkedValues(p)) {
      // A priority channel v is channel v - 2 (0 and 1 are its two fixed choices); a key's
      // call target v is contact v - 1 (0 none).
      const std::int64_t i = v.Whole - (priority ? 2 : 1);
      if (i < 0) continue;
      if (priority) {
        ChannelData& c = cp.Channels[static_cast<std::size_t>(i)];
        if (c.Valid > 0) continue;
        c.Valid = 1;
        c.RX_Fre = 146.0;
        c.Name = Named<16>("Priority " + std::to_string(i));
      } else {
        Contacts& c = cp.Contacts[static_cast<std::size_t>(i)];
        if (c.Valid > 0) continue;
        c.Valid = 1;
        c.Code = static_cast<std::int32_t>(1000 + i);
        c.Name = Named<16>("Target " + std::to_string(i));
      }
    }
  }
}

// The codes of digits of any length (a DTMF or 5-tone code and its count, an address book's
// number): a spreadsheet reads a code of digits as a number and drops its leading zeros, and
// nothing in the file says how many there were, so no reader can give them back. (A key has
// a length of its own, which its reader fills again.) They are not walked through a
// spreadsheet.
bool DigitCode(const StatedPlace& p) {
  for (const std::string_view name : {"DTMFEncInfo.Code", "DTMFEncInfo.Length", "Tone5Info.Tones", "Tone5Info.ToneCount",
                                      "CBs[0].CallID", "CBs[0].Num"})
    if (p.Where.find(name) != std::string::npos) return true;
  return false;
}

// The walk in both same-name modes, each in parts of the stated fields (every kParts-th from
// a part's own), so that the parts run beside each other.
constexpr int kParts = 4;

class CsvEveryValueTest : public ListsTest, public testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // Every column present: the same-name mode as the parameter says.
    Settings().SameNameMode = std::get<0>(GetParam()) ? 1 : 0;
    ASSERT_TRUE(InitAllData());
    MakeSweepBase(Live());
    TargetsInUse(Live());
    base_ = std::make_unique<Codeplug>(Live());
  }
  std::unique_ptr<Codeplug> base_;
};

TEST_P(CsvEveryValueTest, EveryValueOfEveryColumnComesBack) {
  std::vector<std::string> lost;
  std::size_t walked = 0;
  const std::vector<StatedPlace> places = StatedPlaces();
  for (std::size_t at = static_cast<std::size_t>(std::get<1>(GetParam())); at < places.size(); at += kParts) {
    const StatedPlace& p = places[at];
    if (!p.InUseIn(*base_)) continue;
    std::vector<Walked> values = WalkedValues(p);
    // The DMR ID list writes half a million records a file: its fields, the contact list's
    // columns, are walked in full there and here at their ends.
    if (p.Digital && values.size() > 2) values = {values.front(), values.back()};
    if (values.size() < 2) continue;
    // The lists that show the field: those whose file differs between a few values far apart
    // (each value of a field of few), then the file of each value for each of them.
    std::vector<const Walked*> probes;
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values.size() <= 8 || i < 2 || i == values.size() / 2 || i + 2 >= values.size()) probes.push_back(&values[i]);
    std::map<int, std::vector<std::string>> files;
    for (const Walked* v : probes) {
      Live() = *base_;
      Put(p, Live(), *v);
      for (int k = 0; k < kListNoCount; ++k)
        if (CsvListOf(k) && (k == kListDmrIds) == p.Digital) files[k].push_back(ListFileBytes(k));
    }
    std::erase_if(files, [](const auto& f) {
      return std::all_of(f.second.begin(), f.second.end(), [&](const std::string& t) { return t == f.second[0]; });
    });
    if (files.empty()) continue;
    for (auto& [k, texts] : files) texts.clear();
    for (const Walked& v : values) {
      Live() = *base_;
      Put(p, Live(), v);
      for (auto& [k, texts] : files) texts.push_back(ListFileBytes(k));
    }
    for (const auto& [k, texts] : files) {
      // Each value's file read into a codeplug holding the next value, so that the file must
      // bring it. A list that only shows the field (a channel showing its contact's name)
      // leaves it as it was whichever file is read: it is not asked.
      bool gives = false;
      std::vector<std::string> found;
      // The program's own file, then the same file as a spreadsheet saves it.
      for (const bool spreadsheet : {false, true})
        for (std::size_t i = 0; i < values.size() && (!spreadsheet || !DigitCode(p)); ++i) {
          const Walked& next = values[(i + 1) % values.size()];
          Live() = *base_;
          Put(p, Live(), next);
          ImportTextAndApply(k, spreadsheet ? AsSavedBySpreadsheet(texts[i]) : texts[i]);
          const std::string where = p.Where + " = " + values[i].Shown + " in list " + std::to_string(k) +
                                    (spreadsheet ? " through a spreadsheet: " : ": ");
          if (!Shown().empty()) {
            gives = true;
            found.push_back(where + "refused: " + Shown()[0]);
            continue;
          }
          const std::string back = Held(p, Live());
          if (back != Held(p, next)) gives = true;
          if (back != TextReadBack(p.Where, Held(p, values[i]), p.Row->Spot.Size))
            found.push_back(where + "came back as " + back);
        }
      if (!gives) continue;
      walked += values.size();
      lost.insert(lost.end(), found.begin(), found.end());
    }
  }
  EXPECT_GT(walked, 0u);
  std::string all;
  for (const std::string& l : lost) all += l + "\n";
  EXPECT_TRUE(lost.empty()) << lost.size() << " values did not come back:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(SameNameModeAndPart, CsvEveryValueTest, testing::Combine(testing::Bool(), testing::Range(0, kParts)),
                         [](const testing::TestParamInfo<std::tuple<bool, int>>& i) {
                           return std::string(std::get<0>(i.param) ? "On" : "Off") + std::to_string(std::get<1>(i.param));
                         });

}  // namespace csv_every_value
}  // namespace tz::test
