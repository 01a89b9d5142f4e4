// Every window of the program on a small laptop's screen, in every interface language: the
// window, title bar included, lies inside the screen's free area once the window manager has
// framed it; it is as wide as its title, which shows no menu accelerator; its buttons are in
// reach on every page of its tabs (inside the screen and never scrolled away with the
// content); it opens with the focus on a field the user sees; and none of its texts is cut.
//
// CTest runs this program once per screen (1024 x 600, and 1366 x 768 at scale factors 1.25
// and 1.5, see tests/screens/CMakeLists.txt), each on a desktop of its own: a virtual X
// screen with a window manager that draws title bars and keeps a panel's height free
// (tests/screens/on_desktop.sh). The windows open as the user opens them: from the commands
// and grids of the running program over its main window, with every feature switch on so
// that every optional control shows.
//
// With TZ_SCREENSHOT set to a file name ("/tmp/win.png"), each window is also saved as a
// picture of the whole screen beside it ("/tmp/win-Frm_X_CH-de.png").
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/extended_flags.h"
#include "core/lang.h"
#include "core/list_kinds.h"
#include "core/value_place.h"
#include "lists/import_conflicts.h"
#include "link/protocol.h"
#include "link/transfer.h"
#include "lists/list_numbers.h"
#include "platform/gui/qt_prompt.h"
#include "shell/command_registry.h"
#include "shell/csv/conflict_window.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/show_progress.h"
#include "shell/dialogs/window_services.h"
#include "shell/main_window.h"
#include "shell/ui/screen.h"
#include "tests/editors/every_window.h"
#include "tests/shell/cut_texts.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

const char* const kLanguageNames[] = {"en", "zh", "tw", "de", "ru"};

// The screen CTest set up for the run ("1366x768", in the screen's own pixels); empty when
// run by hand on another screen.
QSize ScreenOfRun() {
  const char* size = std::getenv("TZ_SCREEN");
  int w = 0;
  int h = 0;
  if (!size || std::sscanf(size, "%dx%d", &w, &h) != 2) return {};
  return {w, h};
}
double ScaleOfRun() {
  const char* scale = std::getenv("TZ_SCALE");
  return scale ? std::atof(scale) : 1.0;
}

// Lets layouts, fits and posted resizes run.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Lets events through until `done` holds, for at most `seconds`; true when it held. The window
// manager answers in its own time, more slowly on a loaded machine.
bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
  QDeadlineTimer deadline(std::chrono::seconds{seconds});
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::yieldCurrentThread();
  }
  return true;
}

// True once the window manager has put its frame around the window.
// (While the frame is being put in place, the margins read can be out of all proportion.)
bool Framed(const QWidget& w) {
  if (!w.windowHandle()) return false;
  const QMargins m = w.windowHandle()->frameMargins();
  return m.top() > 0 && m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() < 200 && m.left() < 200 &&
         m.right() < 200 && m.bottom() < 200;
}

// The window with the frame the window manager put around it.
QRect FrameOf(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->frameGeometry() : w.frameGeometry(); }

// A title that carries a menu's accelerator: "&Default Channel", "默认信道(&D)", "默认信道(D)".
bool ShowsAccelerator(const QString& title) {
  static const QRegularExpression bracket(QString::fromUtf8("[(（]&?[A-Za-z][)）]"));
  return title.contains('&') || title.contains(bracket);
}

// True for a control inside a scrolling part (the content of a window, a grid): it may be
// scrolled out of view, the window's own buttons may not.
bool InScrollingPart(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

// The whole screen with the main window and the dialog where they stand, each under a strip
// with its title.
QImage ScreenPicture(const QDialog& d) {
  const QRect screen = d.screen()->geometry();
  QImage shot(screen.size(), QImage::Format_ARGB32);
  shot.fill(QColor(40, 40, 40));
  QPainter p(&shot);
  auto draw = [&p](QWidget& w) {
    const QRect frame = w.frameGeometry();
    const QRect inside = w.geometry();
    p.fillRect(frame, QColor(60, 90, 140));
    p.setPen(Qt::white);
    p.drawText(QRect(frame.left() + 8, frame.top(), frame.width() - 16, inside.top() - frame.top()),
               Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
    p.drawImage(inside.topLeft(), w.grab().toImage());
  };
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<MainWindow*>(top) && top->isVisible()) draw(*top);
  draw(const_cast<QDialog&>(d));
  return shot;
}

class ScreenFitTest : public EveryWindowSession, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EveryWindowSession::SetUp();
    MainWindow& w = StartEveryWindow();
    if (ScreenOfRun().isValid()) {
      // The desktop of the run: its window manager frames the main window, and its panel
      // leaves less than the screen to the windows.
      ASSERT_TRUE(WaitFor([&w] { return w.isVisible() && Framed(w); })) << "no window manager frames the windows";
      const QScreen* screen = w.screen();
      const QSize pixels = screen->size() * screen->devicePixelRatio();
      ASSERT_LE(std::abs(pixels.width() - ScreenOfRun().width()), 1) << "the screen of the run was not set up";
      ASSERT_LE(std::abs(pixels.height() - ScreenOfRun().height()), 1) << "the screen of the run was not set up";
      ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), ScaleOfRun());
      // The window manager tells its free area once it has started.
      ASSERT_TRUE(WaitFor([screen] { return screen->availableGeometry().height() < screen->geometry().height(); }))
          << "the desktop has no panel";
    }
    // The windows open over the main window, as they do for the user.
    QApplication::setActiveWindow(&w);
    SetLanguage(GetParam());
    w.Form_ReLoad();
    Settle();
    // An analog and a digital channel: the channel editor shows other fields for each.
    Live().Channels[0].Type = 0;
    Live().Channels[1].Type = 1;
    // Contacts of one name, as long as a name may be: the contact picker shows each with what
    // it holds, the digital channel's own contact among them.
    for (const int i : {1, 2, 3}) {
      Contacts& c = Live().Contacts[static_cast<std::size_t>(i)];
      c.Valid = 1;
      c.Call_Type = static_cast<std::int16_t>(i - 1);
      c.Code = 16777216 - i;
      c.Name.AssignEnded("Regional Relay 1");
    }
    Live().Channels[1].Call_ID = 1;
  }

  // Opens a window as `open` does and checks it, and every page of its tabs, when it shows;
  // a window shown without waiting (the CSV import) is checked and closed after `open`.
  void Check(const std::string& what, const std::function<void()>& open) {
    EXPECT_GT(WorkEachWindow(open, [&](QDialog& d) { CheckWindow(what, d); }), 0) << what << " did not open";
  }

  void CheckWindow(const std::string& what, QDialog& d) {
    Settle();
    const std::string name = what + " (" + d.objectName().toStdString() + ", " + kLanguageNames[GetParam() - 1] + ")";
    const QRect area = d.screen()->availableGeometry();
    if (ScreenOfRun().isValid()) {
      // Framed and shown, the window with its title bar lies inside the free area of the
      // screen: the window manager places it in its own time, the program then keeps it.
      EXPECT_TRUE(WaitFor([&d] { return Framed(d) && d.windowHandle()->isExposed(); }))
          << name << " got no frame";
      WaitFor([&] { return area.contains(FrameOf(d)); });
    }
    EXPECT_TRUE(area.contains(FrameOf(d))) << name << " at " << Text(FrameOf(d)) << " on " << Text(area);

    // It opens centred over the window it belongs to (the main window, the window that
    // opened it), unless that would put it out of the area: fitting it keeps it there.
    if (ScreenOfRun().isValid()) {
      const QWidget* parent = d.parentWidget() ? d.parentWidget()->window() : nullptr;
      const QRect over = parent ? FrameOf(*parent) : area;
      const QRect frame = FrameOf(d);
      QRect centred(QPoint(0, 0), frame.size());
      centred.moveCenter(over.center());
      const QPoint off = frame.center() - over.center();
      // (Frames are estimated before they come; a window that wraps its text grows down.)
      const int slack = 2 * d.windowHandle()->frameMargins().top();
      if (centred.left() >= area.left() && centred.right() <= area.right()) {
        EXPECT_LE(std::abs(off.x()), slack) << name << " at " << Text(frame) << " is not centred over " << Text(over);
      }
      if (centred.top() >= area.top() && centred.bottom() <= area.bottom()) {
        EXPECT_LE(std::abs(off.y()), slack + frame.height() / 4)
            << name << " at " << Text(frame) << " is not centred over " << Text(over);
      }
    }

    // The title names the window in full: no accelerator, and room for all of it beside the
    // title bar's buttons (about three as wide as the bar is high).
    const QString title = d.windowTitle();
    EXPECT_FALSE(ShowsAccelerator(title)) << name << ": title '" << title.toStdString() << "'";
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = std::max(d.windowHandle()->frameMargins().top(), QFontMetrics(bold).height());
    const int titleNeeds = QFontMetrics(bold).horizontalAdvance(title) + 3 * bar;
    EXPECT_GE(FrameOf(d).width(), std::min(titleNeeds, area.width()))
        << name << ": title '" << title.toStdString() << "' in " << FrameOf(d).width() << " px; inside " << Text(d.geometry())
        << ", window " << Text(d.windowHandle()->geometry());

    // The window opens with the focus on a control the user sees, and not on a tab bar, which
    // the style draws without a mark.
    if (const QWidget* f = d.focusWidget()) {
      EXPECT_TRUE(f->isVisibleTo(&d)) << name << ": the focus is on the hidden " << ControlPath(f, &d);
      EXPECT_FALSE(qobject_cast<const QTabBar*>(f)) << name << ": the focus is on the tab bar " << ControlPath(f, &d);
    }

    // The window's buttons stand outside the scrolling content, whole and inside the screen,
    // and none of its texts is cut: on every page of its tabs, each as the user sees it.
    std::vector<std::string> cut;
    auto checkPage = [&](const std::string& page) {
      Settle();
      for (const char* button : {"CommandOK", "CommandCancel", "Command_Prev", "Command_Next"})
        if (const auto* b = d.findChild<QPushButton*>(button); b && b->isVisibleTo(&d)) {
          EXPECT_FALSE(InScrollingPart(b, &d)) << name << page << ": " << button << " scrolls with the content";
        }
      for (const QPushButton* b : d.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&d) || InScrollingPart(b, &d)) continue;
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(area.contains(global)) << name << page << ": button " << ControlPath(b, &d) << " at " << Text(global);
        EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << name << page << ": button " << ControlPath(b, &d) << " hidden";
      }
      for (const std::string& c : CutTextsIn(&d)) cut.push_back(page + c);
    };
    checkPage("");
    for (QTabWidget* t : d.findChildren<QTabWidget*>()) {
      if (!t->isVisibleTo(&d)) continue;
      const int shown = t->currentIndex();
      for (int i = 0; i < t->count(); ++i) {
        if (i == shown || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
        t->setCurrentIndex(i);
        checkPage(" " + t->objectName().toStdString() + " page " + std::to_string(i) + ": ");
      }
      t->setCurrentIndex(shown);
    }
    // Still inside once every page has been shown: no late placement of the window manager
    // or growth of the window has put it out.
    if (ScreenOfRun().isValid()) WaitFor([&] { return area.contains(FrameOf(d)); });
    EXPECT_TRUE(area.contains(FrameOf(d))) << name << " after its pages at " << Text(FrameOf(d)) << " on " << Text(area);
    std::sort(cut.begin(), cut.end());
    cut.erase(std::unique(cut.begin(), cut.end()), cut.end());
    EXPECT_TRUE(cut.empty()) << name << " cuts:\n" << Lines(cut);

    // The small windows this one opens: each is checked as it opens (the driver is called
    // again) and closed, then this one goes on.
    OpenWindowsFromButtons(d);

    if (const char* path = std::getenv("TZ_SCREENSHOT")) {
      // A window opened again (the channel editor on other records) gets a number.
      const std::filesystem::path file(path);
      const std::string window = d.objectName().toStdString();
      const int seen = ++shots_[window];
      const std::string shot = file.stem().string() + "-" + window + (seen > 1 ? std::to_string(seen) : "") + "-" +
                               kLanguageNames[GetParam() - 1] + file.extension().string();
      EXPECT_TRUE(ScreenPicture(d).save(QString::fromStdString((file.parent_path() / shot).string()), "PNG"));
    }
  }

  static std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  }

  // Opens the editor of a list on one of its records, as a double click on its grid does.
  void CheckEditor(std::int16_t kind, std::int32_t row) {
    Edit().ListKind = kind;
    Edit().CurRow[static_cast<std::size_t>(kind)] = row;
    Check("editor of list " + std::to_string(kind) + " row " + std::to_string(row),
          [kind] { EXPECT_TRUE(Editors().Open(kind)); });
  }

  std::map<std::string, int> shots_;
};

TEST_P(ScreenFitTest, EveryRecordEditorFitsAndCutsNoText) {
  for (std::int16_t kind = 0; kind < kListKindCount; ++kind)
    if (Editors().Has(kind)) CheckEditor(kind, 1);
  // The channel editor on a digital channel and on a VFO record, which show other fields.
  CheckEditor(list_kind::kChannels, 2);
  CheckEditor(list_kind::kChannels, 4002);
}

TEST_P(ScreenFitTest, EverySettingsWindowFitsAndCutsNoTextOnAnyPage) {
  for (const char* command : {"Frm_Opt", "FrmDTMF", "Frm2Tone", "Frm5Tone", "FrmAlert", "Frm_APRS", "Frm_OneKey",
                              "Frm_Friend", "Frm_TxAlias", "MnuToolDefaultCH"})
    Check(command, [command] { EXPECT_TRUE(Commands().Run(command)); });
}

TEST_P(ScreenFitTest, EveryToolWindowFitsAndCutsNoText) {
  TestPrompt().Script({Answer::Ok});  // the note before the CSV import
  for (const char* command :
       {"MnuToolIn", "MnuToolOut", "MnuToolAprs", "MnuToolBootImage", "MnuToolCHPic", "MnuToolCHPic1", "MnuToolZoneHide",
        "MnuToolChannelalias", "MnuToolExtended", "MnuToolAnnex", "MnuModelInfo", "MnuToolMode", "MnuToolFont",
        "MnuHelpAbout", "MnuSetCom", "MnuSetLanguage", "MnuToolExportApp", "MnuToolExportApp1", "MnuHelpAutoTest"})
    Check(command, [command] { EXPECT_TRUE(Commands().Run(command)); });
  // The conflicts of an import, as the import dialog offers them after a kept duplicate.
  ConflictList() = {ConflictLineText(2, kListContacts, 3, 0, "Contact of a long name"),
                    ConflictLineText(1, kListChannels, 4000, 3998, "Channel 4000 of the repeater")};
  Check("Frm_Conflict", [this] { ShowConflictWindow(&Window()); });
  ConflictList().clear();
}

TEST_P(ScreenFitTest, EveryProgressWindowAndMessageBoxFitsAndCutsNoText) {
  // The transfer's window runs its own loop and starts the transfer from it: the window is
  // looked at while the transfer runs.
  Transfer().CommMode = kCommRead;
  ProgressWindowTransfer transfer(&Window());
  bool ran = false;
  transfer.Run([&] {
    ran = true;
    ASSERT_NE(transfer.Window(), nullptr);
    CheckWindow("transfer", *transfer.Window());
  });
  EXPECT_TRUE(ran);

  // The two-bar window of long work shows without waiting, with the title of the work.
  TwoBarProgress work(&Window());
  work.AddProgressPart(3);
  Check("two-bar progress", [&] { work.ShowProgress(GetLangText(99492)); });

  // Message boxes of the longest texts, over the main window as the program shows them.
  QtPrompt prompt(&Window());
  prompt.SetRunner(ExecModal);
  prompt.SetTitleRoom([](const QWidget& box) { return TitleWidth(&box); });
  Check("question", [&] { prompt.Message(GetLangText(99106), Buttons::OkCancel, Icon::Question); });
  Check("error", [&] { prompt.Message(GetLangText(2002), Buttons::Ok, Icon::Critical); });
  // A read whose cable was pulled at a block in its middle, as the transfer says it.
  Check("read failure", [&] {
    PromptService& before = Prompt();
    SetPrompt(&prompt);
    Transfer().CommMode = kCommRead;
    Frames().KeptFrame = BlockReadFrame(0x01640320);
    EndAfterFailedLine();
    SetPrompt(&before);
  });
  // That a box did not take characters the data code page lacks, of a window and a box of
  // long names.
  Check("refused characters", [&] {
    std::string caption;
    for (std::int32_t key = 20511; key <= 20516; ++key)
      if (GetLangText(key).size() > caption.size()) caption = GetLangText(key);
    prompt.Message(GetLangTextWith(99730, {GetLangText(20599) + "---500000", caption, "1251", "\"ÿ\" \"北\" \"é\""}),
                   Buttons::Ok, Icon::None);
  });
  // And of the shortest, whose title bar is wider than their text.
  Check("short note", [&] { prompt.Message("Export File OK", Buttons::Ok, Icon::None); });
  Check("titled note", [&] { prompt.TitledMessage(GetLangText(99458), GetLangText(99492), Buttons::YesNoCancel, Icon::Warning); });

  // The list of the values an open put to what the radio takes: hundreds of lines, each with
  // its place in the interface language.
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 400; ++i)
    lines.push_back(TakenValueLine(Live(), TakenNumber(Live().Channels[i].RX_Fre, 400.0)));
  Check("list of changes", [&] { prompt.ListMessage(GetLangText(99161), lines); });
  // The one question of the export of every list: the files it would replace, each list's.
  std::vector<std::string> names = {"all.LST"};
  for (int k = 0; k < kListNoCount; ++k) names.push_back(DefaultListFileName(k));
  const std::string folder = "/home/user/" + std::string(60, 'f') + "/codeplugs";
  Check("list question", [&] { prompt.ListQuestion(GetLangTextWith(99436, {folder}), names, Buttons::YesNo, Icon::Question); });
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenFitTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return kLanguageNames[info.param - 1]; });

}  // namespace
}  // namespace tz::test
