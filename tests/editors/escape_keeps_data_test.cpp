// Opening any window of the program and closing it with Escape, or pressing OK with nothing
// touched, leaves the codeplug as it was.
//
// The windows are found as the user finds them: the editor of every list by its kind (a double
// click on a grid row: the first rows and the last), every command of the tree and the menus
// that the running program registers, and the windows some windows open from a button. A
// window added later is covered without a line here. After each window, every table and record
// of the working data holds the bytes it held before, the data count as unchanged, and at the
// end a save writes the bytes it wrote before. This holds on a new codeplug and on codeplugs
// opened from a file whose settings, signalling and list fields stand at the lowest values
// they hold, or at the highest and past them: values an older file or another model's file
// carries, which no choice list of a window can show; and on another model's file (G315HT)
// whose settings bytes all hold 255 (its two-byte settings 0xFFFF), or all 0, opened as the
// program opens it. A window shows
// what the data hold, so OK with nothing touched stores the bytes it found: a record editor's
// Next and Previous store as its OK does. Every list a window cut to its field's statement
// offers, as the window opens, no value outside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/extended_flags.h"
#include "core/field_values.h"
#include "core/fields.h"
#include "core/file_image.h"
#include "core/list_desc.h"
#include "core/model_identity.h"
#include "editors/common/value_lists.h"
#include "files/container.h"
#include "shell/command_registry.h"
#include "tests/editors/every_window.h"
#include "tests/editors/fields_apart.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/stream_builder.h"
#include "tests/import/g315ht_builder.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

const std::set<std::string>& kNoWindow = kCommandsWithoutWindow;

std::string LinesText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// The codeplugs the windows are opened on.
enum class StartData { New, Lowest, Highest, G315HTAt255, G315HTAt0 };
// How each window is closed.
enum class Close { Escape, Ok };

struct WalkCase {
  StartData data;
  Close close;
};

// Windows whose OK changes the data on purpose, with the reason.
const std::map<std::string, std::string> kOkChanges = {
    {"MnuToolZoneHide", "the bulk tool's OK sets the hide flag of every zone in use to the state chosen"},
    {"MnuToolChannelalias", "the bulk tool's OK sets the alias flag of every channel in use to the state chosen"},
};
// Windows opened from a button of another whose OK builds something into the window that
// opened them, with what: closed with Escape in the OK walk, so that the window that opened
// them is judged with nothing touched.
const std::map<std::string, std::string> kOkBuilds = {
    {"FrmDTMFSpecial", "the DTMF special call window: OK writes a code made of the IDs into the code box that "
                       "opened it"},
    {"FrmSpecial", "the 5-tone special call window: OK writes a code made of the IDs typed into the code box that "
                   "opened it, and refuses while an ID has too few digits"},
};

// The values of a codeplug opened from a file whose fields stand at an edge: every number at 0
// (Lowest) or past the highest value its field holds, each apart from the others (Highest);
// every text empty, or at its full length without an end, of letters that differ from field to
// field. Records are in use; the model, band and version of the head are this model's.
class EdgeFill {
 public:
  explicit EdgeFill(StartData edge) : high_(edge == StartData::Highest) {}

  template <class R>
  void Record(R& r) {
    ForEachField(r, [this](const char* name, auto& f) { Field(name, f); });
  }

 private:
  template <class T>
  void Field(std::string_view name, T& f) {
    ++n_;
    if (name == "Model" || name == "Band" || name == "Version") return;
    if constexpr (IsFixedText<T>::value) {
      f = T{};
      if (high_) {
        // Codes of tones and numbers hold digits; names and texts letters.
        const bool digits = kDigitTexts.count(std::string(name)) != 0;
        std::string text(T::kSize, ' ');
        for (std::size_t i = 0; i < text.size(); ++i)
          text[i] = digits ? static_cast<char>('0' + (n_ + i) % 10) : static_cast<char>('A' + (n_ + i) % 26);
        f.SetRaw(text.data());
      }
    } else if constexpr (IsStdArray<T>::value) {
      for (auto& e : f) Field(name, e);
    } else if constexpr (std::is_integral_v<T>) {
      if (name == "Valid") {
        f = 1;
      } else if (!high_) {
        f = 0;
      } else {
        // The highest value of the type less a little: the low byte of a byte field, the two
        // low bytes of a 16-bit field, stand at 255 or 65535 less the same little.
        f = static_cast<T>(std::numeric_limits<T>::max() - static_cast<T>(n_ % 64));
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      f = high_ ? static_cast<T>(999.99875 - 0.0125 * (n_ % 64)) : T{0};
    } else {
      Record(f);
    }
  }

  inline static const std::set<std::string> kDigitTexts = {"Tones", "UncodeTones2", "Code", "DTMFID", "CallID"};
  bool high_;
  int n_ = 0;
};

// The members of a list: one (the first slot), or as many as it holds, each slot once.
template <class C, class A>
void Members(C& count, A& members, StartData edge) {
  count = static_cast<C>(edge == StartData::Highest ? members.size() : 1);
  for (std::size_t k = 0; k < members.size(); ++k)
    members[k] = static_cast<typename A::value_type>(k < static_cast<std::size_t>(count) ? static_cast<int>(k) : -1);
}

void FillEdges(Codeplug& cp, StartData edge) {
  EdgeFill fill(edge);
  fill.Record(cp.RadioData);
  fill.Record(cp.OptionalEx);
  fill.Record(cp.ToneTip);
  fill.Record(cp.TalkAlias);
  fill.Record(cp.Aprs);
  if (edge == StartData::Highest) {
    std::string text(GpsExampleText::kSize, 'G');
    cp.GpsExampleText.SetRaw(text.data());
  }
  // The first two records of the lists (those with members: one, or as many as they hold), and
  // the VFO records.
  for (std::size_t i : {0, 1, kChannelCount - 2, kChannelCount - 1}) fill.Record(cp.Channels[i]);
  for (std::size_t i : {0, 1}) {
    fill.Record(cp.SelfCode[i]);
    fill.Record(cp.CBs[i]);
    fill.Record(cp.Contacts[i]);
    fill.Record(cp.DigitContacts[i]);
    fill.Record(cp.PreSMS[i]);
    fill.Record(cp.FmChannels[i]);
    fill.Record(cp.AmChannels[i]);
    fill.Record(cp.EMGCodes[i]);
    fill.Record(cp.EMGCode32[i]);
    fill.Record(cp.Arc4Keys[i]);
    fill.Record(cp.ZoneBars[i]);
    fill.Record(cp.RoamChannels[i]);
    fill.Record(cp.Tone2Decodes[i]);
    fill.Record(cp.Zones[i]);
    Members(cp.Zones[i].CH_Count, cp.Zones[i].CH_Index, edge);
    fill.Record(cp.ScanLists[i]);
    Members(cp.ScanLists[i].CH_Count, cp.ScanLists[i].CH_Index, edge);
    fill.Record(cp.GCallList[i]);
    Members(cp.GCallList[i].G_Count, cp.GCallList[i].G_Call, edge);
    fill.Record(cp.RoamZones[i]);
    Members(cp.RoamZones[i].RomaCH_Count, cp.RoamZones[i].RomaCH_Index, edge);
    cp.AutoRepFreqs[i] = edge == StartData::Highest ? 9999.5 - static_cast<double>(i) : 0.00001;
    // What a file keeps of an address-book entry and a digital contact: 1 to 14 digits, an ID
    // of 1 or more.
    CommunicationUnit& book = cp.CBs[i];
    book.Num = edge == StartData::Highest ? 14 : 1;
    book.CallID.Assign(CpBytes(std::string("98765432109876").substr(0, static_cast<std::size_t>(book.Num))));
    for (Contacts* c : {&cp.Contacts[i], &cp.DigitContacts[i]}) {
      c->ID = static_cast<std::int32_t>(i) + 1;
      c->Code = edge == StartData::Highest ? 16777215 - static_cast<std::int32_t>(i) : 1 + static_cast<std::int32_t>(i);
    }
  }
}

// A G315HT file whose settings bytes all hold `every`, and its two-byte settings that byte
// twice (an alarm channel or quick-call ID of 0xFFFF opens, taken into what the field may
// hold), with two channels whose codes, flags and tone words stand at that edge too (the
// second a digital one).
std::vector<std::uint8_t> G315HTEdgeFile(std::uint8_t every) {
  constexpr int kVersion = 1280;
  G315HTContent content;
  content.channels = {{0, 145.5125, "EDGE ANALOG"}, {1, 435.0375, "EDGE DIGITAL"}};
  content.zones = {{0, "EDGE ZONE"}};
  RelatedLists lists;
  auto f = FamilyOf<G315HTFamily>(
      content, [&](G315HTFamily& x) { FillG315HTSettings(x, kVersion, false, false, every); }, lists);
  // The start and end codes' tone counts are lengths of the stream, not settings.
  f->RadioData.Tone5Data.Tone5InfoStart = Tone5Info{};
  f->RadioData.Tone5Data.Tone5InfoEnd = Tone5Info{};
  for (std::size_t i : {0, 1}) {
    G929HT_ChannelData& c = f->Channels[i];
    c.Type = static_cast<std::int16_t>(i);
    const auto edge = [every](auto&... f) { ((f = static_cast<std::remove_reference_t<decltype(f)>>(every)), ...); };
    edge(c.Power, c.WN, c.Invert, c.OVIE, c.OacsuSet, c.TalkAround, c.Dec_Type, c.Dec_CTCSS, c.Enc_Type, c.Enc_CTCSS,
         c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T, c.RPGRCODE_5T,
         c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone, c.EMG_Kind, c.R2ToneDecGroup,
         c.link_measure, c.simplex, c.AprsUpKind, c.AprsUpDate, c.DigiAprsUpDate, c.DigiAprsUpNum, c.CurRoamZone,
         c.Response, c.roam_forbid, c.NormalEmgCode, c.mul_emg, c.random_emg);
    const auto word = [every](auto&... f) { ((f = static_cast<std::remove_reference_t<decltype(f)>>(every * 257)), ...); };
    word(c.Dec_DCS, c.Enc_DCS, c.Define_CTCSS);
  }
  return G315HTContainer(BuildG315HTBody(*f, lists, kVersion, false), kVersion);
}

// Every list of a window that was cut to its field's statement offers only values the statement
// gives a meaning to (a value held outside them shows as an entry of its own): names the lists
// that offer another, with the value.
std::string ListsOfferingOutside(const QDialog& d) {
  std::string out;
  for (const QComboBox* list : d.findChildren<QComboBox*>()) {
    const FieldValues* stated = StatementOfList(list);
    if (!stated) continue;
    for (int i = 0; i < list->count(); ++i) {
      bool number = false;
      const int v = list->itemData(i).toInt(&number);
      if (number && !IsKeptValue(list, i) && !OfferedByStatement(*stated, v))
        out += list->objectName().toStdString() + " offers " + std::to_string(v) + "\n";
    }
  }
  return out;
}

// Whether two records hold the same bytes in their fields (a text's every byte, a number's),
// whatever the padding between the fields holds.
template <class R>
bool SameFieldBytes(const R& a, const R& b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return true;
  if constexpr (HasFieldList<R> || IsFixedText<R>::value || std::is_arithmetic_v<R>) {
    std::vector<std::uint8_t> x;
    std::vector<std::uint8_t> y;
    PackedWriter(x).Put(a);
    PackedWriter(y).Put(b);
    return x == y;
  } else {
    return Same(a, b);  // the spare records, which hold lists
  }
}

// The first part of `now` whose fields hold other bytes than in `kept`, with the entry of a
// table: empty when every table and record holds the bytes it held. (The spare records of the
// older files carry lists of their own and are compared field by field.)
std::string ChangedBytes(const Codeplug& now, const Codeplug& kept) {
  std::string changed;
  ForEachPart(now, kept, false, [&](const char* name, const auto& a, const auto& b) {
    if (!changed.empty()) return;
    using P = std::remove_cvref_t<decltype(a)>;
    if constexpr (IsTable<P>::value) {
      // The slots either table has made; past them both hold their fresh-start records.
      const std::size_t made = std::max(a.FreshFrom(), b.FreshFrom());
      for (std::size_t i = 0; i < made; ++i)
        if (!SameFieldBytes(a[i], b[i])) {
          changed = std::string(name) + " entry " + std::to_string(i + 1) + FieldsApart(a[i], b[i]);
          return;
        }
    } else if (!SameFieldBytes(a, b)) {
      changed = name;
    }
  });
  if (changed.empty()) {
    if (const char* spare = FirstDifference(now, kept, true)) changed = spare;
  }
  return changed;
}

class EscapeKeepsDataTest : public EveryWindowSession, public ::testing::WithParamInterface<WalkCase> {
 protected:
  void SetUp() override {
    EveryWindowSession::SetUp();
    // The edition offers the CSV lists and their windows.
    WriteText(Config("CountryData.ini"), "Soft_Full\n");
    StartEveryWindow();
  }

  // The codeplug of the test's parameter, open in the program as the user opens it.
  void OpenStartCodeplug() {
    const StartData data = GetParam().data;
    if (data == StartData::New) return;
    if (data == StartData::G315HTAt255 || data == StartData::G315HTAt0) {
      // Another model's file opens untitled; what the open changed it lists.
      WriteBytes(dir_ / "g315ht.rdt", G315HTEdgeFile(data == StartData::G315HTAt255 ? 255 : 0));
      chooser.answers = {(dir_ / "g315ht.rdt").string()};
      ASSERT_TRUE(Commands().Run("mnuFileOpen"));
      ASSERT_EQ(Live().Channels[1].Name.Text(), "EDGE DIGITAL"_cp) << LinesText(Shown());
      TestPrompt().Reset();
      chooser.shown.clear();
      return;
    }
    auto cp = std::make_unique<Codeplug>(Live());
    FillEdges(*cp, data);
    const std::vector<std::uint8_t> file = BuildContainer(BuildStream(*cp), 1054);
    cp.reset();
    WriteBytes(dir_ / "edges.rdt", file);
    chooser.answers = {(dir_ / "edges.rdt").string()};
    ASSERT_TRUE(Commands().Run("mnuFileOpen"));
    ASSERT_EQ(CurrentFile().CurFileName, (dir_ / "edges.rdt").string()) << LinesText(Shown());
    EXPECT_FALSE(IsDataChanged());
    // The file's values stand where no window's list reaches: the 5-tone start code's tone
    // time below its list or the DTMF PTT ID switch past it; a channel's name empty, or
    // without an end.
    const DTMFData& dtmf = Live().RadioData.DTMFData;
    const std::string name(Live().Channels[0].Name.Raw().Bytes());
    if (data == StartData::Lowest) {
      EXPECT_EQ(Live().RadioData.Tone5Data.Tone5InfoStart.ToneLong, 0);
      EXPECT_TRUE(Live().Channels[0].Name.Text().empty()) << name;
    } else {
      EXPECT_GT(dtmf.PTTID, 1);
      EXPECT_EQ(name.find_first_of(std::string(" \0", 2)), std::string::npos) << name;
    }
    TestPrompt().Reset();
    chooser.shown.clear();
  }

  // The bytes a save of the working data writes now, to a file of its own; the file state stays.
  std::string SavedBytes() {
    const FileState file = CurrentFile();
    CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
    EXPECT_TRUE(SaveCurrentFile());
    CurrentFile() = file;
    TestPrompt().Reset();
    return ReadText(dir_ / "saved.rdt");
  }

  void Keep() {
    kept_ = std::make_unique<Codeplug>(Live());
    keptFlags_ = ExtendedFlags();
    keptBand_ = Model().CurBandCode;
  }

  // After `what` closed: the data as they were kept. A change found is put back, so that the
  // next window is judged on its own.
  void ExpectKept(const std::string& what) {
    const std::string changed = ChangedBytes(Live(), *kept_);
    if (GetParam().close == Close::Ok && kOkChanges.count(what)) {
      Live() = *kept_;  // its change is its purpose; the next window starts from the kept data
      return;
    }
    // An other model's file opens as changed data: it has not been saved as this model's.
    if (!untitledChanged_) EXPECT_FALSE(IsDataChanged()) << what << " left the data changed";
    EXPECT_EQ(changed, "") << what << " changed the bytes of the " << changed;
    if (!changed.empty()) {
      ExpectSameCodeplug(Live(), *kept_, true);
      Live() = *kept_;
    }
    EXPECT_EQ(ExtendedFlags(), keptFlags_) << what << " changed the feature switches";
    EXPECT_EQ(Model().CurBandCode, keptBand_) << what << " changed the band";
  }

  // Presses Escape in a window as the user does: in the field that has the focus.
  static void PressEscape(QDialog& d) {
    QWidget* focus = d.focusWidget();
    QTest::keyClick(focus && d.isAncestorOf(focus) ? focus : &d, Qt::Key_Escape);
  }

  // Closes a window as the test's case says. With OK, a record editor first goes to the next
  // record and back (each stores the record it leaves), then OK stores; a window without an OK
  // of its own (a message list, a progress window) is closed with Escape.
  void CloseWindow(QDialog& d) {
    if (GetParam().close == Close::Escape || kOkBuilds.count(d.objectName().toStdString())) return PressEscape(d);
    const auto button = [&d](const char* name) {
      auto* b = d.findChild<QPushButton*>(name);
      return b && b->isVisibleTo(&d) && b->isEnabled() ? b : nullptr;
    };
    if (QPushButton* next = button("Command_Next"); next && button("Command_Prev") == nullptr) {
      next->click();
      if (QPushButton* prev = button("Command_Prev"); prev && d.isVisible()) prev->click();
    }
    QPushButton* ok = button("CommandOK");
    if (!ok) ok = button("cmdOk");  // the bulk flag tools
    if (ok && d.isVisible()) {
      ok->click();
      ++okPressed_;
      // A window may store a moment after OK (the DTMF window, from its timer) and closes then.
      QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000);
      if (d.isVisible()) {
        // OK was refused with a message: nothing stored; the window is closed as Cancel does.
        const auto& shown = TestPrompt().shown;
        refused_.insert(d.objectName().toStdString() + (shown.empty() ? std::string() : " (" + shown.back().text + ")"));
        PressEscape(d);
      }
    } else if (d.isVisible()) {
      withoutOk_.insert(d.objectName().toStdString());
      PressEscape(d);
    }
  }

  // Runs `open`; every window it shows, and every window those open from their buttons, is
  // closed with Escape. True when the user saw something: a window, a message or a file dialog.
  bool OpenAndClose(const std::string& what, const std::function<void()>& open) {
    std::vector<std::string> stayed;
    const std::size_t messages = TestPrompt().shown.size();
    const std::size_t fileDialogs = chooser.shown.size();
    const int shown = WorkEachWindow(open, [this, &stayed, &what](QDialog& d) {
      EXPECT_EQ(ListsOfferingOutside(d), "") << what << ": " << d.objectName().toStdString();
      OpenWindowsFromButtons(d);
      CloseWindow(d);
      if (d.isVisible()) stayed.push_back(d.objectName().toStdString());
    });
    QApplication::processEvents();
    EXPECT_TRUE(stayed.empty()) << what << ": closing did not close " << LinesText(stayed);
    return shown > 0 || TestPrompt().shown.size() > messages || chooser.shown.size() > fileDialogs;
  }

  TempDir dir_;
  bool untitledChanged_ = false;
  int okPressed_ = 0;
  std::set<std::string> withoutOk_;
  std::set<std::string> refused_;
  std::unique_ptr<Codeplug> kept_;
  std::array<std::uint8_t, 100> keptFlags_{};
  int keptBand_ = 0;
};

TEST_P(EscapeKeepsDataTest, EveryWindowClosedLeavesTheDataAsTheyWere) {
  OpenStartCodeplug();
  untitledChanged_ = IsDataChanged();
  const std::string saved = SavedBytes();
  Keep();

  // The editor of every list, on its first two records and its last row.
  for (std::int16_t kind = 0; kind < kListKindCount; ++kind) {
    if (!Editors().Has(kind)) continue;
    const ListDesc& d = Describe(*ListKindOf(kind));
    for (const std::int32_t row : {1, 2, d.RowsPerPage > 0 ? d.RowsPerPage : d.Capacity}) {
      const std::string what = "the editor of list " + std::to_string(kind) + " on row " + std::to_string(row);
      Edit().ListKind = kind;
      Edit().CurRow[static_cast<std::size_t>(kind)] = row;
      // OK on a free row adds the record the window shows (a proposed name, the defaults).
      const bool free = !ListRecordInUse(*ListKindOf(kind), RecordIndexOfRow(*ListKindOf(kind), row, 0));
      EXPECT_TRUE(OpenAndClose(what, [kind] { EXPECT_TRUE(Editors().Open(kind)); })) << what << " showed nothing";
      if (GetParam().close == Close::Ok && free) Live() = *kept_;
      ExpectKept(what);
    }
  }

  // Every command of the tree and the menus but those that open no window (each of which the
  // program has).
  for (const std::string& command : kNoWindow) EXPECT_TRUE(Commands().Has(command)) << command;
  for (const std::string& command : Commands().Names()) {
    if (kNoWindow.count(command)) continue;
    EXPECT_TRUE(OpenAndClose(command, [&command] { Commands().Run(command); })) << command << " showed nothing";
    ExpectKept(command);
  }

  EXPECT_EQ(SavedBytes() == saved, true) << "a save after the windows writes other bytes";
  if (GetParam().close == Close::Ok) {
    EXPECT_GT(okPressed_, 0);
    std::string names;
    for (const std::string& n : withoutOk_) names += n + " ";
    RecordProperty("WindowsWithoutOk", names);
    // OK with nothing touched is not refused: what the window shows it can store.
    std::string refused;
    for (const std::string& n : refused_) refused += n + "\n";
    EXPECT_EQ(refused, "") << "OK with nothing touched was refused";
  }
}

std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info) {
  static const char* const data[] = {"New", "Lowest", "Highest", "G315HTAt255", "G315HTAt0"};
  return std::string(info.param.close == Close::Ok ? "Ok" : "Escape") + data[static_cast<int>(info.param.data)];
}

INSTANTIATE_TEST_SUITE_P(
    Codeplugs, EscapeKeepsDataTest,
    ::testing::Values(WalkCase{StartData::New, Close::Escape}, WalkCase{StartData::Lowest, Close::Escape},
                      WalkCase{StartData::Highest, Close::Escape}, WalkCase{StartData::G315HTAt255, Close::Escape},
                      WalkCase{StartData::New, Close::Ok}, WalkCase{StartData::Lowest, Close::Ok},
                      WalkCase{StartData::Highest, Close::Ok}, WalkCase{StartData::G315HTAt255, Close::Ok},
                      WalkCase{StartData::G315HTAt0, Close::Ok}),
    CaseName);

}  // namespace
}  // namespace tz::test
