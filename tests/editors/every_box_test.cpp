// Every text box of every window shows what is kept, in every session the program has: the
// English, Simplified and Traditional Chinese sessions (data code page 936), the German (1252)
// and the Russian (1251).
//
// The boxes are found in the windows themselves, as the user finds them: the editor of every
// list, every window of the tree and the menus that the running program registers, and the
// windows those open from their buttons; a box added later is walked without a line here. Each
// box is given, one at a time, characters of every kind (letters and digits, the characters
// whose byte ends the radio's texts in one page, characters some pages lack), typed, pasted,
// dropped and committed by an input method, and then left, so that its leave rule runs:
// - whichever way a character came, the box keeps the same of it: a box whose rule takes only
//   some characters applies it to a paste, a drop and an input method's text as to a key;
// - what the box shows is what the data can keep: every character in the data code page, none
//   whose byte ends the radio's texts;
// - a character the page lacks, given to a box that takes free text, is refused with one
//   message that names the window, the box and the character; a box of a narrower rule
//   refuses it without a word, as it refuses any key outside its rule.
// Then the name, "Jÿrgen я", is pasted whole into each box that keeps any of it, and
// OK: the window opened again shows in that box what it showed before OK.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <ostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/list_desc.h"
#include "editors/common/record_editor.h"
#include "shell/ui/text_rules.h"
#include "platform/codepage.h"
#include "shell/command_registry.h"
#include "tests/editors/every_window.h"
#include "tests/editors/member_test_support.h"
#include "tests/editors/text_ways.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
// Named: the test files of a unity batch share one translation unit.
namespace every_box {

using text_ways::Box;
using text_ways::kWays;
using text_ways::Way;
using text_ways::WayName;

// A session: its interface language and the data code page its locale gives.
struct Session {
  const char* name;
  int language;
  int codePage;
};
void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }
const Session kSessions[] = {
    {"English", 1, 936}, {"Chinese", 2, 936}, {"TChinese", 3, 936}, {"German", 4, 1252}, {"Russian", 5, 1251},
};

// The characters each box is given one at a time. By the pages' tables: "ÿ" is FF in 1252 and
// missing from 936 and 1251; "я" is FF in 1251, A7 F1 in 936 and missing from 1252; "北" is in
// 936 only; "é" is in 936 and 1252, not in 1251.
const char16_t kCharacters[] = {u'J', u'e', u'7', u' ', u'\u00FF', u'\u044F', u'\u5317', u'\u00E9'};
// The name, pasted whole.
const char16_t kWhole[] = u"J\u00FFrgen \u044F";

// Boxes whose text is never kept, with the reason: OK keeps nothing of them.
const std::map<std::string, std::string> kNotKept = {
    {"Frm_Friend", "the texts to find among the digital contacts"},
};

// Windows whose boxes hold no text of the data, with the reason.
const std::map<std::string, std::string> kNoDataText = {
    {"Frm_Import", "the paths of the list files: file names of the system, not data"},
    {"Frm_Export", "the paths of the list files: file names of the system, not data"},
    {"FrmModel", "the band mode's access code: compared with the program's code, never stored"},
};

bool Lacking(QStringView c) { return !FromUtf8Exact(c.toUtf8().toStdString()); }

// Whether the data can keep a text as it stands: every character in the data code page, none
// whose byte ends the radio's texts.
bool KeptAsShown(const QString& text) {
  const std::optional<CpText> bytes = FromUtf8Exact(text.toStdString());
  return bytes && RadioTextForm(*bytes) == *bytes;
}

// The boxes of a window the user can type into, in the window's order: not a list's or a number
// field's own edit line, not a read-only box, not a box of another window.
std::vector<QWidget*> TextBoxes(const QDialog& d) {
  std::vector<QWidget*> out;
  for (QWidget* w : d.findChildren<QWidget*>()) {
    if (w->window() != &d) continue;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      const QWidget* parent = line->parentWidget();
      if (line->isReadOnly() || qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        continue;
      out.push_back(w);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(w); lines && !lines->isReadOnly()) {
      out.push_back(w);
    }
  }
  return out;
}

// Shows the page of every tab holding the box, as the user reaches it.
void ShowPageOf(QWidget* box) {
  for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
    const int i = tabs ? tabs->indexOf(w) : -1;
    if (i >= 0 && tabs->isTabEnabled(i) && tabs->isTabVisible(i)) tabs->setCurrentIndex(i);
  }
  QApplication::processEvents();
}

std::string Where(const QDialog& d, const QWidget* box, std::size_t index) {
  return d.objectName().toStdString() + " box " + std::to_string(index) + " (" + box->objectName().toStdString() + ")";
}

// What a box showed of a character at once and once left, and what it said.
struct Outcome {
  QString atOnce;
  QString text;
  int refusals = 0;  // messages that the box did not take the character
  std::vector<std::string> messages;
};

// Empties the box, puts `text` in the way given and leaves the box, as the user does.
Outcome Put(const Box& box, const QString& text, Way way) {
  box.Widget()->setFocus();
  box.Clear();
  TestPrompt().Reset();
  text_ways::PutIn(box, text, way);
  Outcome o;
  o.atOnce = box.Text();
  box.Widget()->clearFocus();
  QCoreApplication::sendPostedEvents();  // the message of a refusal comes once the event is over
  o.text = box.Text();
  const std::string quoted = "\"" + text.toStdString() + "\"";
  for (const auto& m : TestPrompt().shown) {
    if (m.text.find(quoted) != std::string::npos && m.text.find(std::to_string(DataCodePage())) != std::string::npos)
      ++o.refusals;
    o.messages.push_back(m.text);
  }
  TestPrompt().Reset();
  return o;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class EveryBoxTest : public EveryWindowSession, public ::testing::WithParamInterface<Session> {
 protected:
  void SetUp() override {
    EveryWindowSession::SetUp();
    WriteText(Config("CountryData.ini"), "Soft_Full\n");  // the edition with every window
    MainWindow& w = StartEveryWindow();
    SetLanguage(GetParam().language);
    w.Form_ReLoad();
    ASSERT_TRUE(SetDataCodePage(GetParam().codePage));
    UseFirstRecords();
    QApplication::processEvents();
    TestPrompt().Reset();
  }

  // The first record of the lists a new codeplug leaves free is in use, with what a store
  // asks beside its name (members, an ID, a number), so that OK keeps the name.
  static void UseFirstRecords() {
    Codeplug& c = Live();
    UseChannel(1).Type = 0;
    UseChannel(2).Type = 1;
    c.SelfCode[0].Valid = 1;
    c.SelfCode[0].Code = 12345;
    c.SelfCode[0].Name.AssignEnded("Me"_cp);
    zones& z = c.Zones[0];
    z.Valid = 1;
    z.ZoneName.AssignEnded("Zone"_cp);
    z.CH_Count = 1;
    z.CH_Index[0] = 0;
    ScanList& scan = c.ScanLists[0];
    scan.Valid = 1;
    scan.Name.AssignEnded("Scan"_cp);
    scan.CH_Count = 1;
    scan.CH_Index[0] = 0;
    CommunicationUnit& book = c.CBs[0];
    book.Valid = 1;
    book.Num = 3;
    book.CallID.Assign("123"_cp);
    book.CBName.AssignEnded("Book"_cp);
    c.Contacts[0].Valid = 1;
    c.Contacts[0].Call_Type = 1;
    c.Contacts[0].Code = 100;
    c.Contacts[0].Name.AssignEnded("Team"_cp);
    Contacts& digital = c.DigitContacts[0];
    digital.Valid = 1;
    digital.Call_Type = 0;
    digital.Code = 2345678;
    digital.Name.AssignEnded("Friend"_cp);
    c.GCallList[0].Valid = 1;
    c.GCallList[0].G_Name.AssignEnded("Groups"_cp);
    c.GCallList[0].G_Count = 1;
    c.GCallList[0].G_Call[0] = 0;
  }
  void TearDown() override {
    SetDataCodePage(936);
    EveryWindowSession::TearDown();
  }

  // The windows as the user opens them: the editor of every list on its first record, every
  // command of the tree and the menus that opens a window.
  static std::vector<std::pair<std::string, std::function<void()>>> Openers() {
    std::vector<std::pair<std::string, std::function<void()>>> out;
    for (std::int16_t kind = 0; kind < kListKindCount; ++kind) {
      if (!Editors().Has(kind)) continue;
      // The channel editor shows other boxes for an analog channel (1) and a digital one (2).
      for (const std::int32_t row : {1, 2}) {
        if (row == 2 && kind != list_kind::kChannels) break;
        out.emplace_back("the editor of list " + std::to_string(kind) + " on row " + std::to_string(row), [kind, row] {
          Edit().ListKind = kind;
          Edit().CurRow[static_cast<std::size_t>(kind)] = row;
          EXPECT_TRUE(Editors().Open(kind));
        });
      }
    }
    for (const std::string& command : Commands().Names())
      if (!kCommandsWithoutWindow.count(command)) out.emplace_back(command, [command] { Commands().Run(command); });
    return out;
  }

  // Gives every box of the window each character every way; the windows it opens from its
  // buttons are walked as they open. Notes the boxes the whole name is pasted into, by the
  // window's opener.
  void WalkBoxes(QDialog& d, const std::string& opener, bool opensAgain) {
    const std::string window = d.objectName().toStdString();
    // A window is walked once, an editor once per record it shows other boxes for.
    const bool recordEditor = qobject_cast<RecordEditor*>(&d) && !static_cast<RecordEditor&>(d).Info().SingleRecord;
    if (!walked_.insert(window + (recordEditor ? d.windowTitle().toStdString() : std::string())).second) return;
    const std::vector<QWidget*> boxes = TextBoxes(d);
    // Nothing of the walk needs the window drawn after each character.
    d.setUpdatesEnabled(false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (kNoDataText.count(window)) break;
      QWidget* widget = boxes[i];
      ShowPageOf(widget);
      const std::string where = Where(d, widget, i);
      // A box the window disables for the data it shows is enabled for its turn: its rules are
      // those the user meets once other data enable it.
      const bool enabled = widget->isEnabled();
      std::vector<QWidget*> disabled;
      for (QWidget* w = widget; !enabled && w != &d; w = w->parentWidget())
        if (!w->isEnabledTo(w->parentWidget())) disabled.push_back(w);
      for (QWidget* w : disabled) w->setEnabled(true);
      ++boxes_;
      const Box box = Box::Of(widget);
      std::map<char16_t, std::map<Way, Outcome>> outcomes;
      for (const char16_t c : kCharacters)
        for (const Way way : kWays) outcomes[c][way] = Put(box, QString(QChar(c)), way);
      // A box takes free text when it shows a character outside 7-bit ASCII that the page
      // holds (or what the form makes of it); such a box names itself when it refuses one.
      bool free = false;
      for (const char16_t c : kCharacters)
        if (c > 127 && !Lacking(QString(QChar(c))) && !outcomes[c][Way::Pasted].atOnce.isEmpty()) free = true;
      if (free) EXPECT_FALSE(BoxCaption(widget).isEmpty()) << where << " has no caption to be named by";
      for (const char16_t c : kCharacters) {
        const QString character = QString(QChar(c));
        const Outcome& pasted = outcomes[c][Way::Pasted];
        const std::string what = where + ", \"" + character.toStdString() + "\"";
        EXPECT_TRUE(KeptAsShown(pasted.atOnce)) << what << " shows \"" << pasted.atOnce.toStdString() << "\"";
        EXPECT_TRUE(KeptAsShown(pasted.text)) << what << " shows \"" << pasted.text.toStdString() << "\" once left";
        EXPECT_EQ(pasted.refusals, Lacking(character) && free ? 1 : 0) << what << ":\n" << Lines(pasted.messages);
        // A box hidden until the user opens it over a grid's cell takes no key and no drop
        // while hidden: its pasted text and an input method's tell its rules.
        for (const Way way : kWays) {
          if (!widget->isVisibleTo(&d) && (way == Way::Typed || way == Way::Dropped)) continue;
          const Outcome& o = outcomes[c][way];
          EXPECT_TRUE(KeptAsShown(o.atOnce)) << what << " " << WayName(way) << " shows \"" << o.atOnce.toStdString() << "\"";
          EXPECT_EQ(o.atOnce, pasted.atOnce) << what << " " << WayName(way) << " against pasted";
          EXPECT_EQ(o.text, pasted.text) << what << " " << WayName(way) << " once left";
          EXPECT_EQ(o.refusals, pasted.refusals) << what << " " << WayName(way) << ":\n" << Lines(o.messages);
        }
        if (pasted.refusals == 1) {
          const std::string& message = pasted.messages.front();
          EXPECT_NE(message.find(d.windowTitle().toStdString()), std::string::npos) << what << ": " << message;
          EXPECT_NE(message.find(BoxCaption(widget).toStdString()), std::string::npos) << what << ": " << message;
        }
      }
      // The whole name goes into the boxes of free text that keep it.
      if (opensAgain && free && enabled && widget->isVisibleTo(&d) && !kNotKept.count(window))
        pasteWhole_[opener].push_back({window, i});
      box.Clear();
      for (QWidget* w : disabled) w->setEnabled(false);
    }
    d.setUpdatesEnabled(true);
    OpenWindowsFromButtons(d);
  }

  // Pastes the whole name into box `index` of the window, leaves the box and presses OK; the
  // window opened again shows in that box what it showed.
  void PasteWholeAndStore(const std::string& opener, const std::function<void()>& open, const std::string& window,
                          std::size_t index) {
    std::optional<QString> shown;
    std::string where;
    std::vector<std::string> refused;
    WorkEachWindow(open, [&](QDialog& d) {
      if (d.objectName().toStdString() != window) return d.reject();
      QWidget* widget = TextBoxes(d).at(index);
      where = Where(d, widget, index) + " of " + opener;
      ShowPageOf(widget);
      const Outcome o = Put(Box::Of(widget), QString::fromUtf16(kWhole), Way::Pasted);
      const QString text = o.text;
      auto* ok = d.findChild<QPushButton*>("CommandOK");
      if (!ok) ok = d.findChild<QPushButton*>("cmdOk");
      ASSERT_NE(ok, nullptr) << where;
      ok->click();
      QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000);
      if (d.isVisible()) {
        // The store refused the record with a message: nothing was kept.
        for (const auto& m : TestPrompt().shown) refused.push_back(m.text);
        d.reject();
        return;
      }
      shown = text;
    });
    TestPrompt().Reset();
    if (!shown) {
      refusedStores_.push_back(where + ": " + Lines(refused));
      return;
    }
    ++stored_;
    WorkEachWindow(open, [&](QDialog& d) {
      if (d.objectName().toStdString() != window) return d.reject();
      QWidget* widget = TextBoxes(d).at(index);
      // A name keeps no blanks after it: the readers take texts without them.
      QString kept = *shown;
      while (kept.endsWith(QLatin1Char(' '))) kept.chop(1);
      EXPECT_EQ(Box::Of(widget).Text(), kept) << where << " showed \"" << shown->toStdString() << "\" before OK";
      d.reject();
    });
    TestPrompt().Reset();
  }

  std::set<std::string> walked_;
  std::map<std::string, std::vector<std::pair<std::string, std::size_t>>> pasteWhole_;
  std::vector<std::string> refusedStores_;
  int boxes_ = 0;
  int stored_ = 0;
};

TEST_P(EveryBoxTest, EveryBoxKeepsWhatItShowsHoweverTheTextArrives) {
  const auto openers = Openers();
  for (const auto& [what, open] : openers) {
    SCOPED_TRACE(what);
    WorkEachWindow(open, [&, what = what](QDialog& d) {
      // A window opened from another's button cannot be opened again alone.
      const bool top = d.parentWidget() == nullptr || qobject_cast<MainWindow*>(d.parentWidget()->window());
      WalkBoxes(d, what, top);
      d.reject();
    });
    TestPrompt().Reset();
  }
  for (const auto& [what, open] : openers) {
    const auto it = pasteWhole_.find(what);
    if (it == pasteWhole_.end()) continue;
    for (const auto& [window, index] : it->second) PasteWholeAndStore(what, open, window, index);
  }
  // The walk reached the windows' boxes, and OK kept names in them.
  EXPECT_GT(boxes_, 0);
  EXPECT_GT(stored_, 0);
  RecordProperty("Boxes", boxes_);
  RecordProperty("Stored", stored_);
  RecordProperty("RefusedStores", Lines(refusedStores_));
}

INSTANTIATE_TEST_SUITE_P(Sessions, EveryBoxTest, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace every_box
}  // namespace tz::test
