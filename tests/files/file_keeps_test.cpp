// Every field of every record a codeplug holds, given a value of its own, saved and opened
// again: the value comes back, or the save's question named it with the value the file gives
// back. A field the save drops without asking loses the user's value on the next open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/fields.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/record_in_use.h"
#include "core/run_settings.h"
#include "core/value_place.h"
#include "files/container.h"
#include "files/file_form.h"
#include "files/file_keeps.h"
#include "platform/numbers.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"
#include "tests/files/file_test_support.h"

namespace tz {
namespace {

using namespace std::string_view_literals;

// ---- What holds no value of the user's ---------------------------------------------------
//
// Written from the records' descriptions, apart from the program's own rules: a field named
// here is passed over by the walk, since no way in gives it a value a user could lose.

// Reserved bytes: never used.
bool IsReservedField(std::string_view name) { return name.starts_with("Reserved"); }

// Fields of one record type that are no one's value, by the record's type.
bool NoOnesValue(std::string_view record, std::string_view name) {
  struct Row {
    std::string_view record, field;
  };
  static constexpr Row rows[] = {
      // The channels' contact and group bindings: worked out by the radio's read and write.
      {"ChannelData", "Call_ID_Index"},
      {"ChannelData", "GroupID_Index"},
      // The one-touch editor's working values.
      {"OneKeyEntry", "Call_ID_Index"},
      {"OneKeyEntry", "Content_Index"},
      // The layout flags of the other model's raw record files, which their writer sets.
      {"option", "Scan_Pri_Current"},
      {"option", "GroupCallS_Ext"},
      {"option", "Contact_Compression"},
      {"option", "RX_Contact_Compression"},
      {"option", "File_Optimization"},
      // A 5-tone start or end code is its tones, their standard and tone time; the rest of
      // its record is the record type's.
      {"Tone5Edge", "ID"},
      {"Tone5Edge", "Valid"},
      {"Tone5Edge", "CodeType"},
      {"Tone5Edge", "ToneShow"},
      // The alarm's call target is a call type, an ID, a name, a city and a ring; the rest of
      // its record is the contact record type's.
      {"AlarmContact", "ID"},
      {"AlarmContact", "Valid"},
      {"AlarmContact", "CallSign"},
      {"AlarmContact", "Prov"},
      {"AlarmContact", "Country"},
      {"AlarmContact", "Remarks"},
      {"AlarmContact", "MyFriend"},
  };
  for (const Row& r : rows)
    if (r.record == record && r.field == name) return true;
  return false;
}

// ---- The fields ----------------------------------------------------------------------------

// One field of one record of a codeplug: where it lies, how to give it a value of its own, how
// to compare it and write it as a line of the save's question writes it.
struct Field {
  std::string path;
  std::function<void*(Codeplug&)> record;
  std::size_t offset = 0;
  std::size_t size = 0;
  void (*give)(void*) = nullptr;
  bool (*same)(const void*, const void*) = nullptr;
  std::string (*text)(const void*) = nullptr;
  void* At(Codeplug& cp) const { return static_cast<std::byte*>(record(cp)) + offset; }
};

template <class T>
void GiveOwnValue(void* at) {
  T& v = *static_cast<T*>(at);
  if constexpr (std::is_floating_point_v<T>) {
    v = static_cast<T>(v + 1.5);
  } else if constexpr (std::is_integral_v<T>) {
    v = v < std::numeric_limits<T>::max() ? static_cast<T>(v + 1) : static_cast<T>(v - 1);
  } else {
    // A text of its own: its first characters moved on by one (an empty one as "Q").
    std::string s(v.View().Bytes());
    if (s.empty()) s = "Q";
    else s[0] = static_cast<char>(s[0] == 'Z' ? 'Y' : (s[0] < 'A' || s[0] > 'Y' ? 'Q' : s[0] + 1));
    v.AssignEnded(CpText::OfBytes(s.substr(0, T::kSize)));
  }
}
template <class T>
bool SameAsGiven(const void* a, const void* b) {
  const T& x = *static_cast<const T*>(a);
  const T& y = *static_cast<const T*>(b);
  if constexpr (IsFixedText<T>::value)
    return x.View().Bytes() == y.View().Bytes();
  else
    return x == y;
}
template <class T>
std::string ValueWords(const void* at) {
  const T& v = *static_cast<const T*>(at);
  if constexpr (std::is_floating_point_v<T>)
    return DoubleText(static_cast<double>(v));
  else if constexpr (std::is_integral_v<T>)
    return std::to_string(static_cast<std::int64_t>(v));
  else
    return ToUtf8(v.View());
}

class FieldWalk {
 public:
  explicit FieldWalk(const Codeplug& base) : base_(base) {}
  std::vector<Field> fields;

  // Every field of the record of type R at `record` in a codeplug, the record in `base_` being
  // `sample`; `kind` names the record for the rows above.
  template <class R>
  void Record(const R& sample, std::string_view kind, const std::string& path,
              const std::function<void*(Codeplug&)>& record, std::size_t offset) {
    ForEachField(sample, [&](const char* name, const auto& f) {
      using F = std::remove_cvref_t<decltype(f)>;
      if (IsReservedField(name) || NoOnesValue(kind, name)) return;
      const std::size_t at = offset + static_cast<std::size_t>(reinterpret_cast<const std::byte*>(&f) -
                                                               reinterpret_cast<const std::byte*>(&sample));
      const std::string here = path + "." + name;
      if constexpr (std::is_same_v<R, Tone5Data> && std::is_same_v<F, Tone5Info>)
        if (name == "Tone5InfoStart"sv || name == "Tone5InfoEnd"sv) return Record(f, "Tone5Edge", here, record, at);
      if constexpr (std::is_same_v<R, alert_Information> && std::is_same_v<F, Contacts>)
        if (name == "AlarmContact"sv) return Record(f, "AlarmContact", here, record, at);
      if constexpr (std::is_same_v<R, QuickCallEntry>)
        if (name == "Call_ID"sv && sample.Kind == 0) return;  // a quick call of no kind calls no number
      if constexpr (std::is_same_v<R, DTMFCodeEntry>)
        if (name == "Code"sv && sample.Length <= 0) return;  // a code of no symbols has no text
      if constexpr (IsStdArray<F>::value) {
        Array(f, Places(sample, name, f.size()), here, record, at);
      } else if constexpr (HasFieldList<F>) {
        Record(f, TypeName<F>(), here, record, at);
      } else {
        Leaf<F>(f, here, record, at);
      }
    });
  }

 private:
  // The places of a member list that hold members: up to its count.
  template <class R>
  static std::size_t Places(const R& r, std::string_view name, std::size_t n) {
    const auto upTo = [n](std::int64_t count) { return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, n)); };
    if constexpr (std::is_same_v<R, zones>)
      if (name == "CH_Index") return upTo(r.CH_Count);
    if constexpr (std::is_same_v<R, ScanList>)
      if (name == "CH_Index" || name == "Zone_Index") return upTo(r.CH_Count);
    if constexpr (std::is_same_v<R, GroupCallS_64>)
      if (name == "G_Call") return upTo(r.G_Count);
    if constexpr (std::is_same_v<R, Cur_RomaZones>)
      if (name == "RomaCH_Index") return upTo(r.RomaCH_Count);
    return n;
  }

  // The first and the last place of an array; of records in use only (Valid above 0, a DTMF
  // code with symbols).
  template <class A>
  void Array(const A& a, std::size_t places, const std::string& path, const std::function<void*(Codeplug&)>& record,
             std::size_t offset) {
    using E = typename A::value_type;
    std::vector<std::size_t> picked;
    if (places > 0) picked.push_back(0);
    if (places > 1) picked.push_back(places - 1);
    for (std::size_t i : picked) {
      const E& e = a[i];
      if constexpr (requires { e.Valid; })
        if (e.Valid <= 0) continue;
      if constexpr (std::is_same_v<E, DTMFCodeEntry>)
        if (e.Length <= 0) continue;
      const std::size_t at = offset + i * sizeof(E);
      const std::string here = path + "[" + std::to_string(i) + "]";
      if constexpr (HasFieldList<E>)
        Record(e, TypeName<E>(), here, record, at);
      else
        Leaf<E>(e, here, record, at);
    }
  }

  template <class F>
  void Leaf(const F&, const std::string& path, const std::function<void*(Codeplug&)>& record, std::size_t offset) {
    fields.push_back({path, record, offset, sizeof(F), &GiveOwnValue<F>, &SameAsGiven<F>, &ValueWords<F>});
  }

  template <class E>
  static std::string_view TypeName() {
    if constexpr (std::is_same_v<E, OneKeyEntry>) return "OneKeyEntry";
    if constexpr (std::is_same_v<E, option>) return "option";
    return "";
  }

  const Codeplug& base_;
};

// The first record in use of a table.
template <class T, std::size_t N>
std::size_t FirstRecordInUse(const Table<T, N>& table) {
  for (std::size_t i = 0; i < table.Head().size(); ++i)
    if (InUse(table.Head()[i])) return i;
  return N;
}

// Every field of the single records and of the first record in use of every list a user has.
std::vector<Field> EveryFieldOf(const Codeplug& base) {
  FieldWalk walk(base);
  const auto single = [&](const auto& r, std::string_view name, auto Codeplug::*member) {
    walk.Record(r, name, std::string(name), [member](Codeplug& cp) -> void* { return &(cp.*member); }, 0);
  };
  single(base.RadioData, "RadioData", &Codeplug::RadioData);
  walk.Record(base.ToneTip, "ToneTip", "ToneTip", [](Codeplug& cp) -> void* { return &cp.ToneTip; }, 0);
  walk.Record(base.Aprs, "Aprs", "Aprs", [](Codeplug& cp) -> void* { return &cp.Aprs; }, 0);
  walk.Record(base.OptionalEx, "OptionalEx", "OptionalEx", [](Codeplug& cp) -> void* { return &cp.OptionalEx; }, 0);
  walk.Record(base.TalkAlias, "TalkAlias", "TalkAlias", [](Codeplug& cp) -> void* { return &cp.TalkAlias; }, 0);
  walk.fields.push_back({"GpsExampleText", [](Codeplug& cp) -> void* { return &cp.GpsExampleText; }, 0,
                         sizeof(GpsExampleText), &GiveOwnValue<GpsExampleText>, &SameAsGiven<GpsExampleText>, &ValueWords<GpsExampleText>});
  const auto list = [&](auto Codeplug::*member, const char* name, std::string_view kind) {
    const auto& table = base.*member;
    using T = typename std::remove_cvref_t<decltype(table)>::value_type;
    const std::size_t slot = FirstRecordInUse(table);
    ASSERT_LT(slot, table.size()) << name << ": no record in use";
    const auto record = [member, slot](Codeplug& cp) -> void* { return &(cp.*member)[slot]; };
    const std::string path = std::string(name) + "[" + std::to_string(slot) + "]";
    if constexpr (HasFieldList<T>)
      walk.Record(table.Head()[slot], kind, path, record, 0);
    else
      walk.fields.push_back({path, record, 0, sizeof(T), &GiveOwnValue<T>, &SameAsGiven<T>, &ValueWords<T>});
  };
  list(&Codeplug::Channels, "Channels", "ChannelData");
  list(&Codeplug::SelfCode, "SelfCode", "SelfCodeData");
  list(&Codeplug::Zones, "Zones", "zones");
  list(&Codeplug::ScanLists, "ScanLists", "ScanList");
  list(&Codeplug::CBs, "CBs", "CommunicationUnit");
  list(&Codeplug::Contacts, "Contacts", "Contacts");
  list(&Codeplug::DigitContacts, "DigitContacts", "Contacts");
  list(&Codeplug::RoamZones, "RoamZones", "Cur_RomaZones");
  list(&Codeplug::EMGCodes, "EMGCodes", "emg_codes");
  list(&Codeplug::ZoneBars, "ZoneBars", "ZoneBarData");
  list(&Codeplug::AmChannels, "AmChannels", "AmChannelData");
  list(&Codeplug::Arc4Keys, "Arc4Keys", "Arc4KeyData");
  list(&Codeplug::PreSMS, "PreSMS", "SMSData");
  list(&Codeplug::FmChannels, "FmChannels", "Fmdata");
  list(&Codeplug::GCallList, "GCallList", "GroupCallS_64");
  list(&Codeplug::EMGCode32, "EMGCode32", "EMG_Code32s");
  list(&Codeplug::AutoRepFreqs, "AutoRepFreqs", "double");
  list(&Codeplug::RoamChannels, "RoamChannels", "Wander_Channel");
  list(&Codeplug::Tone2Decodes, "Tone2Decodes", "Tone2_Decode");
  return walk.fields;
}

// A codeplug with a record in use in every list and in every table of codes, and every
// setting that gates others on: a quick call of each kind's number, a DTMF code's text, the
// 5-tone start and end codes' tones.
std::unique_ptr<Codeplug> KeepsBase() {
  InitAllData();
  test::MakeSweepBase(Live());
  Codeplug& cp = Live();
  RadioData& r = cp.RadioData;
  r.Tone2Data.tone2inf[0] = {1, 1, 1000.0, 1500.0, test::T<8>("Fire"), {}};
  r.Tone2Data.tone2inf[23] = {24, 1, 2000.0, 0.0, test::T<8>("Last"), {}};
  r.OneKeyData.StatusInformation[0] = {1, 1, test::T<32>("On my way")};
  r.OneKeyData.StatusInformation[31] = {1, 32, test::T<32>("Home")};
  for (auto& q : r.OneKeyData.QiuckCall) {
    q.Kind = 1;
    q.Call_ID = 3;
  }
  for (DTMFCodeEntry* e : {&r.DTMFData.DTMFEncInfo[0], &r.DTMFData.DTMFEncInfo[15], &r.DTMFData.DTMFEncStart,
                           &r.DTMFData.DTMFEncEnd, &r.DTMFData.DTMFKill, &r.DTMFData.DTMFStun})
    e->Length = 3;
  for (Tone5Info* e : {&r.Tone5Data.Tone5InfoStart, &r.Tone5Data.Tone5InfoEnd}) {
    e->ToneCount = 3;
    e->Tones = test::T<40>("123");
    e->ToneSet = 1;
    e->ToneLong = 70;
  }
  cp.AutoRepFreqs[0] = 0.6;
  return std::make_unique<Codeplug>(cp);
}

class FileKeeps : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    Settings().EditionName.clear();
  }
  void TearDown() override { Settings().EditionName.clear(); }
  test::TempDir dir_;
};

// Each field's value is given, the data saved with the question answered Yes and opened again;
// the question is the one the File commands ask, with every line it lists.
TEST_F(FileKeeps, EveryFieldComesBackOrTheSaveAskedOfIt) {
  for (const char* edition : {"", "Soft_English"}) {
    SCOPED_TRACE(edition);
    Settings().EditionName = edition;
    const std::unique_ptr<Codeplug> base = KeepsBase();
    CurrentFile().CurFileName = (dir_ / "keeps.rdt").string();
    const std::vector<Field> fields = EveryFieldOf(*base);
    ASSERT_GT(fields.size(), 500u);
    int asked = 0, kept = 0;
    for (const Field& f : fields) {
      // The edition changes only how the contact list is kept (packed in the English one).
      if (*edition != 0 && !f.path.starts_with("Contacts[")) continue;
      SCOPED_TRACE(f.path);
      Live() = *base;
      f.give(f.At(Live()));
      std::vector<std::string> lines;
      const SaveChangesQuestion question = [&](const FileChanges& changes) {
        lines = changes.Lines();
        return true;
      };
      const std::string given = f.text(f.At(Live()));
      // The place as the question names it, found for the field it lies in.
      const std::optional<ValuePlace> place = PlaceOf(Live(), {f.At(Live()), f.size});
      ASSERT_TRUE(place);
      ASSERT_TRUE(SaveCurrentFile(question));
      ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent));
      if (f.same(f.At(File()), f.At(Live()))) {
        ++kept;
        continue;
      }
      ++asked;
      const std::string line = PlaceText(*place) + ": " + given + " -> " + f.text(f.At(File()));
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << "lost without a word: " << line << "\nasked: " << testing::PrintToString(lines);
    }
    // Most of what a codeplug holds the file keeps; the rest it asks of.
    EXPECT_GT(kept, asked);
    EXPECT_GT(asked, 0);
  }
}

// ---- A check that fails says so ------------------------------------------------------------

// The check's stream made to fail by `fault` for as long as it lives.
class CheckFaultScope {
 public:
  explicit CheckFaultScope(std::function<void(CodeplugStream&, const Codeplug&)> fault) {
    InjectCheckStreamFault(std::move(fault));
  }
  ~CheckFaultScope() { InjectCheckStreamFault({}); }
  CheckFaultScope(const CheckFaultScope&) = delete;
  CheckFaultScope& operator=(const CheckFaultScope&) = delete;
};

// How the check fails: the file's writer refuses the name of the third channel (as it refuses
// a value its field cannot hold: noted, thrown), or the stream comes back one byte short, so
// that the file's reader stops at its last value, the text of the last of the 255 ARC4 keys.
struct CheckFailure {
  const char* what;
  std::function<void(CodeplugStream&, const Codeplug&)> fault;
  std::string place;  // the value named, in words
};
std::vector<CheckFailure> CheckFailures() {
  return {
      {"the writer refuses a value",
       [](CodeplugStream& s, const Codeplug& cp) {
         s.RefusedValue = RefusedField::Of(cp.Channels[2].Name);
         throw OverflowError("Overflow");
       },
       GetLangTextWith(99550, {GetLangText(12000), "3", "Name"})},
      {"the reading back stops short", [](CodeplugStream& s, const Codeplug&) { s.FileData.pop_back(); },
       GetLangTextWith(99550, {GetLangText(12010), "255", "KeyText"})},
  };
}

// No failure of the check passes for a codeplug the file keeps whole: whichever way it fails,
// for a save and for another model's open, it names the value it failed on. The save then says
// so under text 99113 and writes nothing, asking nothing; the open's form is given to nothing.
TEST_F(FileKeeps, ACheckThatFailsNamesTheValueAndTheSaveWritesNothing) {
  for (const CheckFailure& failure : CheckFailures()) {
    SCOPED_TRACE(failure.what);
    InitAllData();
    Contacts& chinese = Live().DigitContacts[0];
    chinese.Valid = 1;
    chinese.Code = 4600001;
    chinese.Name.AssignEnded(FromUtf8("张三"));
    CurrentFile().CurFileName = (dir_ / "refused.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    const std::string kept = test::ReadText(dir_ / "refused.rdt");
    Live().Channels[2].Name.AssignEnded("Edited");

    const CheckFaultScope scope(failure.fault);
    for (const CheckedFor use : {CheckedFor::Save, CheckedFor::Open}) {
      try {
        (void)FindFileChanges(Live(), use);
        ADD_FAILURE() << "the check answered as if nothing failed";
      } catch (const FileCheckRefused& e) {
        EXPECT_EQ(std::string(e.what()), failure.place);
      }
    }
    // The open's form: the check fails before anything is put in it.
    EXPECT_THROW(ImageAsFileKeepsIt(Live()), FileCheckRefused);
    EXPECT_EQ(ToUtf8(std::as_const(Live()).DigitContacts[0].Name.View()), "张三");

    test::TestPrompt().Reset();
    int asked = 0;
    EXPECT_FALSE(SaveCurrentFile([&](const FileChanges&) {
      ++asked;
      return true;
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{GetLangText(kFileErrorText) + "\n" + failure.place});
    EXPECT_EQ(test::ReadText(dir_ / "refused.rdt"), kept);
    EXPECT_TRUE(IsDataChanged());
  }
  // Without the fault the same data save, asking of the name the file keeps otherwise.
  int asked = 0;
  EXPECT_TRUE(SaveCurrentFile([&](const FileChanges& changes) {
    asked += static_cast<int>(changes.Count());
    return true;
  }));
  EXPECT_EQ(asked, 1);
}

// The open of another kind of file writes what it opens as it will take it: a value the save's
// writer refuses, which the open takes at its nearest value (a zone counting more members than
// it has places), does not keep the open from listing the values this model's file keeps
// otherwise, here a digital contact named in Chinese. The values the open takes at their
// nearest (a contact's negative code, a digital contact's call type past its two bits) are the
// open's to list with the values it takes, not as what the file keeps of them.
TEST_F(FileKeeps, TheOpensFormListsWhatTheFileChangesBesideAValueItTakes) {
  InitAllData();
  Live().Zones[0].Valid = 1;
  Live().Zones[0].CH_Count = 300;
  Contacts& chinese = Live().DigitContacts[0];
  chinese.Valid = 1;
  chinese.Code = 4600001;
  chinese.Name.AssignEnded(FromUtf8("张三"));
  Contacts& talkGroup = Live().DigitContacts[1];
  talkGroup.Valid = 1;
  talkGroup.Code = 4600002;
  talkGroup.Call_Type = 6;
  Contacts& plain = Live().Contacts[0];
  plain.Valid = 1;
  plain.Code = -5;
  EXPECT_THROW((void)FindFileChanges(Live()), FileCheckRefused);  // a save refuses the count

  test::TestPrompt().Reset();
  ImageAsFileKeepsIt(Live());
  EXPECT_EQ(test::ShownFormLines(), std::vector<std::string>{GetLangText(12017) + ", record 1, field Name: 张三 -> ??"});
  EXPECT_EQ(ToUtf8(std::as_const(Live()).DigitContacts[0].Name.View()), "??");
}

// What the check finds of the digital contacts is kept from check to check and caught up by
// the slots their table's journal names since: after every kind of edit it is what a check of
// a copy of the same data finds afresh (a table of its own), line for line, with the counts
// of each field and, for a file whose values were agreed to, the values still to ask of.
TEST_F(FileKeeps, ACheckCaughtUpFindsWhatACheckAfreshFinds) {
  InitAllData();
  Codeplug& cp = Live();
  for (std::size_t i = 0; i < 2000; ++i) {
    Contacts& c = cp.DigitContacts[i];
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(4600000 + i);
    c.Call_Type = static_cast<std::int16_t>(i % 2);
    c.Name.AssignEnded(FromUtf8(i % 3 == 0 ? "张" + std::to_string(i) : "Name " + std::to_string(i)));
    c.MyFriend = i % 5 == 0 ? 1 : 0;
  }
  CurrentFile().CurFileName = (dir_ / "caught.rdt").string();
  FindFileChanges(cp).AgreeTo(CurrentFile());
  struct Asked {
    std::vector<std::string> lines, counts, notAgreed;
    bool operator==(const Asked&) const = default;
  };
  const auto asked = [](const Codeplug& data) {
    const FileChanges changes = FindFileChanges(data);
    return Asked{changes.Lines(), changes.CountLines(), changes.NotAgreed(CurrentFile()).Lines()};
  };
  const auto afresh = [&] {
    const auto copy = std::make_unique<Codeplug>(cp);
    // A copy carries its source's content stamp, under which the check would keep what it
    // found: noted as changed, it is found afresh.
    (void)copy->DigitContacts.MutableHead();
    return asked(*copy);
  };
  const std::function<void()> edits[] = {
      [&] { cp.DigitContacts[3].Name.AssignEnded(FromUtf8("Now ASCII")); },
      [&] { cp.DigitContacts[4].City.AssignEnded(FromUtf8("深圳")); },
      [&] { cp.DigitContacts[0].Valid = 0; },
      [&] {
        cp.DigitContacts[2500].Valid = 1;  // past the records made
        cp.DigitContacts[2500].Name.AssignEnded(FromUtf8("李四"));
      },
      [&] { cp.DigitContacts[7].MyFriend = 3; },
      [&] { cp.DigitContacts[1999].Call_Type = 6; },
      [&] {
        cp.DigitContacts[8].Name.AssignEnded(FromUtf8("王五"));
        cp.DigitContacts[8].Name.AssignEnded(FromUtf8("Back"));
      },
      [&] {
        for (std::size_t i = 100; i < 400; ++i) cp.DigitContacts[i].Remarks.AssignEnded(FromUtf8("备注"));
      },
      [&] { cp.DigitContacts[9].Name.AssignEnded(FromUtf8("赵六")); },
      [&] { cp.DigitContacts[9].Name.AssignEnded(FromUtf8("张9")); },  // back to the value agreed
  };
  for (std::size_t e = 0; e < std::size(edits); ++e) {
    SCOPED_TRACE(e);
    (void)asked(cp);  // the check before the edit, from which the next one catches up
    edits[e]();
    const Asked now = asked(cp);
    EXPECT_TRUE(now == afresh()) << testing::PrintToString(now.notAgreed);
  }
}

}  // namespace
}  // namespace tz
