// The G606HT records the .dcf export writes: every field of the same name as this model's
// record carries the source's value (each source field holds a value of its own, so a swap
// or a field left out shows), but for the fields the other model's file takes otherwise.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/fields.h"
#include "core/record_copy.h"
#include "export/dcf_export.h"
#include "files/g606ht_records.h"
#include "platform/codepage.h"
#include "tests/export/distinct_values.h"

namespace tz {
namespace {

// Every field of `to` named as a field of `from` of the same type has its value, but for the
// spare bytes and the names in `otherwise` (given as "Record.field" paths from the top).
template <class From, class To>
void ExpectCopied(const From& from, const To& to, const std::set<std::string>& otherwise, const std::string& path = "");

// The field of `from` named `name` against `t`, the copy's field of that name (at `at`), as
// ExpectCopied says. Out of line, once per type of the copy's fields: the walk over `from`
// written inside the walk over `to` made a piece of code of every pair of fields (22,500 for a
// record of 150), which took longer to compile than any other file.
template <class From, class B>
[[gnu::noinline]] void ExpectFieldCopied(const From& from, const char* name, const B& t,
                                         const std::set<std::string>& otherwise, const std::string& at) {
  ForEachField(from, [&](const char* fromName, const auto& f) {
    if (std::string_view(fromName) != name) return;
    using A = std::remove_cvref_t<decltype(f)>;
    if constexpr (HasFieldList<A> && HasFieldList<B>) {
      ExpectCopied(f, t, otherwise, at + ".");
    } else if constexpr (IsStdArray<A>::value && IsStdArray<B>::value) {
      if constexpr (std::is_same_v<A, B> && HasFieldList<typename A::value_type>) {
        const A& copy = t;  // of the field's type, so that clang too looks at it only here
        for (std::size_t i = 0; i < f.size(); ++i) ExpectCopied(f[i], copy[i], otherwise, at + "[].");
      } else if constexpr (std::is_same_v<A, B>) {
        if (!IsSpareField(name) && !otherwise.contains(at)) EXPECT_TRUE(FieldsEqual(f, t)) << at;
      }
    } else if constexpr (std::is_same_v<A, B>) {
      if (!IsSpareField(name) && !otherwise.contains(at)) EXPECT_TRUE(FieldsEqual(f, t)) << at;
    }
  });
}

template <class From, class To>
void ExpectCopied(const From& from, const To& to, const std::set<std::string>& otherwise, const std::string& path) {
  ForEachField(to, [&](const char* name, const auto& t) { ExpectFieldCopied(from, name, t, otherwise, path + name); });
}

TEST(G606HTRecordCopy, EverySameNamedFieldCarriesItsValue) {
  // The exceptions are the file's own: the codes' ID, Valid, ToneSet and ToneLong, the key
  // functions, the constant settings, the fixed APRS slot and the hot keys past the 18th.
  ExpectCopied(Distinct<ChannelData>(1), MakeG606HTChannel(Distinct<ChannelData>(1)), {});
  ExpectCopied(Distinct<SelfCodeData>(1), MakeG606HTSelfCode(Distinct<SelfCodeData>(1)), {});
  ExpectCopied(Distinct<zones>(1), MakeG606HTZone(Distinct<zones>(1)), {});
  ExpectCopied(Distinct<ScanList>(1), MakeG606HTScanList(Distinct<ScanList>(1)), {});
  ExpectCopied(Distinct<Tone5Data>(1), MakeG606HTTone5(Distinct<Tone5Data>(1)),
               {"Tone5InfoStart.ID", "Tone5InfoStart.Valid", "Tone5InfoStart.ToneSet", "Tone5InfoStart.ToneLong",
                "Tone5InfoEnd.ID", "Tone5InfoEnd.Valid", "Tone5InfoEnd.ToneSet", "Tone5InfoEnd.ToneLong",
                "Tone5Info[].ID", "Tone5Info[].Valid", "Tone5Info[].ToneSet", "Tone5Info[].ToneLong"});
  ExpectCopied(Distinct<DTMFData>(1), MakeG606HTDTMF(Distinct<DTMFData>(1)), {});
  ExpectCopied(Distinct<Tone2Data>(1), MakeG606HTTone2(Distinct<Tone2Data>(1)), {});
  ExpectCopied(Distinct<option>(1), MakeG606HTOption(Distinct<option>(1)), {"ContactOutSetEn", "AprsTxFreq", "AnaHoldTime"});
  ExpectCopied(Distinct<alert_Information>(1), MakeG606HTAlert(Distinct<alert_Information>(1)), {});
  ExpectCopied(Distinct<APRS_Information>(1), MakeG606HTAprs(Distinct<APRS_Information>(1)), {"DigiAprsSlot"});
  ExpectCopied(Distinct<Optional_Ex>(1), MakeG606HTOptionalEx(Distinct<Optional_Ex>(1)), {});
  ExpectCopied(Distinct<Opt_ToneTip>(1), MakeG606HTToneTip(Distinct<Opt_ToneTip>(1)), {});
}

TEST(G606HTRecordCopy, TheFieldsTheOtherModelTakesOtherwise) {
  // What the conversions write out beside the copy, each from a source of distinct values.
  const ChannelData ch = Distinct<ChannelData>(1);
  EXPECT_EQ(MakeG606HTChannel(ch).Reserved_EMG_Code, ch.Reserved_EMG_Code);

  const SelfCodeData id = Distinct<SelfCodeData>(1);
  const G606HT_SelfCodeData gid = MakeG606HTSelfCode(id);
  EXPECT_EQ(gid.Name.View().Bytes(), RTrimNullView(CutBytes(id.Name.Raw(), decltype(gid.Name)::kSize)).Bytes());
  EXPECT_EQ(gid.Reserved_Name, id.Reserved_Name);

  const option o = Distinct<option>(1);
  const G606HT_Option go = MakeG606HTOption(o);
  EXPECT_EQ(go.VfoScanFreq, (std::array<float, 4>{o.VfoScanFreq0, o.VfoScanFreq1, o.VfoScanFreq2, o.VfoScanFreq3}));
  for (std::size_t k = 0; k < go.KeyFunction.size(); ++k) EXPECT_EQ(go.KeyFunction[k], static_cast<std::int16_t>(k)) << k;
  EXPECT_EQ(go.Reserved_Char.Raw().Bytes(), "  ");
  EXPECT_EQ(go.ContactOutSetEn, 1);
  EXPECT_EQ(go.AprsTxFreq, 445.0);
  EXPECT_EQ(go.AnaHoldTime, 0);

  const Tone5Data t = Distinct<Tone5Data>(1);
  const G606HT_Tone5Data gt = MakeG606HTTone5(t);
  for (const Tone5Info* c : {&gt.Tone5InfoStart, &gt.Tone5InfoEnd, &gt.Tone5Info[0], &gt.Tone5Info.back()}) {
    EXPECT_EQ(c->ID, 0);
    EXPECT_EQ(c->Valid, 0);
    EXPECT_EQ(c->ToneSet, 0);
    EXPECT_EQ(c->ToneLong, 0);
  }

  EXPECT_EQ(MakeG606HTAprs(Distinct<APRS_Information>(1)).DigiAprsSlot, 17);

  const OneKeyData k = Distinct<OneKeyData>(1);
  const G606HT_OneKeyData gk = MakeG606HTOneKey(k);
  EXPECT_TRUE(FieldsEqual(gk.QiuckCall, k.QiuckCall));
  EXPECT_TRUE(FieldsEqual(gk.StatusInformation, k.StatusInformation));
  for (std::size_t i = 0; i < gk.OneKeys.size(); ++i) EXPECT_TRUE(FieldsEqual(gk.OneKeys[i], k.OneKeys[i])) << i;
}

}  // namespace
}  // namespace tz
