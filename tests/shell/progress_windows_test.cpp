// The modal progress window of a transfer (against the radio emulator) and the two-bar
// progress window of long work.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <functional>

#include "core/progress.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/show_progress.h"
#include "tests/link/link_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

// Checks two separate progress displays: the modal window that a codeplug transfer opens through
// the link hooks, and the two-bar window that free functions drive through the object given to
// SetProgress. A transfer blocks its caller, so the tests watch it from an event filter and a
// sampling timer, which run while the transfer processes events. The two-bar tests step the work
// by hand and read the bars between the steps. This search returns null once no progress window is
// visible, which is how the tests see that it has closed.
FrmProgress* OpenProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<FrmProgress*>(w); p && p->isVisible()) return p;
  return nullptr;
}

// Calls back when a progress window is shown.
class ShowWatch : public QObject {
 public:
  explicit ShowWatch(std::function<void(FrmProgress*)> shown) : shown_(std::move(shown)) {
    // A filter on the application sees the events of its widgets, so the window is caught without
    // knowing it beforehand. The destructor removes the filter because the callback refers to
    // locals of the test.
    qApp->installEventFilter(this);
  }
  ~ShowWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* p = qobject_cast<FrmProgress*>(o)) shown_(p);
    // False passes the event on; true would swallow it and disturb the window being shown.
    return false;
  }

 private:
  std::function<void(FrmProgress*)> shown_;
};

class ProgressWindowTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Hooks().progress = &window;
    // Without this the window's timer, its painting and the sampler would get no turn during the
    // blocking transfer.
    Port().ProcessEvents = [] { QCoreApplication::processEvents(); };
  }
  void TearDown() override {
    Port().ProcessEvents = nullptr;
    LinkTest::TearDown();
  }
  ProgressWindowTransfer window;
};

TEST_F(ProgressWindowTest, StartsTheTransferAfterItOpensShowsProgressAndClosesAtTheEnd) {
  QElapsedTimer clock;
  qint64 openedAt = -1, firstFrameAt = -1;
  // Starts at a value other than 0, so the later check fails if the show event never came.
  std::size_t framesWhenOpened = 99;
  int highest = 0;
  QString caption;
  // The window's opening is taken from its show event, not from a sample, so that a late
  // sample on a loaded machine cannot shorten the wait measured before the first frame.
  ShowWatch opened([&](FrmProgress* p) {
    // Only the first showing counts; a later one must not move the start of the measured wait.
    if (openedAt >= 0) return;
    openedAt = clock.elapsed();
    framesWhenOpened = radio.Journal().size();
    caption = p->windowTitle();
  });
  QTimer sampler;
  sampler.setInterval(2);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    FrmProgress* p = OpenProgressWindow();
    const std::size_t frames = radio.Journal().size();
    if (frames > 0 && firstFrameAt < 0) firstFrameAt = clock.elapsed();
    if (p) highest = std::max(highest, p->findChild<QProgressBar*>("ProgressBar1")->value());
  });
  clock.start();
  sampler.start();

  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  sampler.stop();

  EXPECT_EQ(framesWhenOpened, 0u);  // nothing is sent before the window's timer fires
  ASSERT_GE(openedAt, 0);
  ASSERT_GE(firstFrameAt, 0);
  // The window's timer is set to 100 ms; 90 leaves room for an early tick and for rounding to
  // whole milliseconds.
  EXPECT_GE(firstFrameAt - openedAt, 90);
  EXPECT_GT(highest, 0);
  EXPECT_EQ(OpenProgressWindow(), nullptr);
  EXPECT_EQ(window.Window(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2004"}));
  EXPECT_EQ(codec.decodes, 1);
}

TEST_F(ProgressWindowTest, AFailedTransferClosesTheWindowToo) {
  // The radio stays silent, so the transfer ends on its error path, which must take the window
  // down as well.
  radio.Inject({FaultKind::Silence, FrameKind::Program, -1, -1});
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(OpenProgressWindow(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2003", "T2006"}));
}

TEST(FrmProgress, ShowsThePhasesOfTheContactEncoder) {
  LangFixture lang("[OTHER]\n99020=Packing\n99021=Ordering\n99104=Talking\n");
  // The window takes a callback; an empty one will do, as no transfer is run here.
  FrmProgress p([] {});
  auto* label = p.findChild<QLabel*>("Label1");
  auto* percent = p.findChild<QLabel*>("Label2");
  auto* bar = p.findChild<QProgressBar*>("ProgressBar1");
  EXPECT_EQ(label->text(), "Talking");
  EXPECT_EQ(percent->text(), "0%");
  p.SetProgressValue(42);
  EXPECT_EQ(percent->text(), "42%");
  p.ReadDataToWrite(false);
  EXPECT_EQ(label->text(), "Packing");
  EXPECT_EQ(bar->value(), 0);
  p.OrderDataToWrite(false);
  EXPECT_EQ(label->text(), "Ordering");
  // A value other than 0 is set first, so the zeros below prove that the change of phase resets
  // both the bar and the percentage.
  p.SetProgressValue(7);
  p.ReadDataToWrite(true);
  EXPECT_EQ(label->text(), "Talking");
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(percent->text(), "0%");
  auto* timer = p.findChild<QTimer*>("Timer_Comm");
  EXPECT_EQ(timer->interval(), 100);
}

class TwoBarTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgress(&progress); }
  // The object is a member of the fixture, so the global pointer must be cleared before it is
  // destroyed.
  void TearDown() override { SetProgress(nullptr); }
  // Valid only between ShowProgress and the last step, because outside that span there is no
  // window to read.
  int Bar(int i) const { return progress.Window()->ProgressBar1[i]->value(); }
  TwoBarProgress progress;
};

TEST_F(TwoBarTest, TwoPartsOfFourStepsThenTheWindowCloses) {
  ResetProgress();
  AddProgressPart(0);  // adds nothing
  AddProgressPart(4);
  AddProgressPart(4);
  EXPECT_EQ(progress.PartCount, 2);
  ShowProgress("Loading");
  ASSERT_NE(progress.Window(), nullptr);
  EXPECT_TRUE(progress.Window()->isVisible());
  EXPECT_EQ(progress.Window()->Label1->text(), "Loading");
  EXPECT_EQ(Bar(0), 0);
  EXPECT_EQ(Bar(1), 0);
  std::vector<int> steps;
  for (int i = 0; i < 3; ++i) {
    StepProgress();
    steps.push_back(Bar(1));
  }
  EXPECT_EQ(steps, (std::vector<int>{25, 50, 75}));
  StepProgress();
  // The fourth step finishes the first of two parts: the overall bar goes to 50, and the part's
  // bar starts again at 0 instead of staying at 100.
  EXPECT_EQ(Bar(0), 50);
  EXPECT_EQ(Bar(1), 0);
  // The last of these steps ends the second part, and the window closes without a call to
  // EndShow_Progress.
  for (int i = 0; i < 4; ++i) StepProgress();
  EXPECT_EQ(progress.Window(), nullptr);
  EXPECT_FALSE(progress.ProgressShown);
  StepProgress();  // past the end: nothing left to do
  EXPECT_EQ(progress.Window(), nullptr);
}

TEST_F(TwoBarTest, ALongPartRepaintsOnlyWhenItsPercentageChanges) {
  ResetProgress();
  AddProgressPart(20000);
  AddProgressPart(1);
  ShowProgress("Loading");
  ASSERT_NE(progress.Window(), nullptr);
  int changes = 0;
  QObject::connect(progress.Window()->ProgressBar1[1], &QProgressBar::valueChanged, [&changes] { ++changes; });
  // Stops one step short, since finishing the part would set the bar back to 0 and count as
  // another change. 19999 of 20000 is 99.995 percent, which already shows as 100 by rounding.
  for (int i = 0; i < 19999; ++i) StepProgress();
  EXPECT_EQ(Bar(1), 100);
  // One change for each value from 1 to 100, although 19999 steps were made.
  EXPECT_EQ(changes, 100);
}

TEST_F(TwoBarTest, EndWithoutAWindowDoesNothingAndPartsPastTheLastAreNotCounted) {
  EndShow_Progress();
  EXPECT_FALSE(progress.ProgressShown);
  ResetProgress();
  // More parts than the limit are offered; the surplus is dropped and the count stays at
  // kMaxParts.
  for (int i = 0; i < 120; ++i) AddProgressPart(1);
  EXPECT_EQ(progress.PartCount, TwoBarProgress::kMaxParts);
  EXPECT_EQ(ClampValue(-3, 0, 100), 0);
  EXPECT_EQ(ClampValue(130, 0, 100), 100);
  EXPECT_EQ(ClampValue(40, 0, 100), 40);
}

}  // namespace
}  // namespace tz::test
