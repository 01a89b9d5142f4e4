/*
 * Counts the steps of long work in parts and shows them in a two-bar window. The caller resets the
 * counters, adds the parts with their step counts, shows the window and then reports each step;
 * the step that completes the last part closes the window.
 */
#include "shell/dialogs/show_progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/numbers.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/screen.h"

namespace tz {

Frm_ShowProgress::Frm_ShowProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_ShowProgress");
  setWindowTitle(LangQText(99460));
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  // A long title of the work wraps rather than widen the window past the screen.
  Label1->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  for (int i = 0; i < 2; ++i) {
    ProgressBar1[i] = new QProgressBar(this);
    ProgressBar1[i]->setObjectName(QString("ProgressBar1_%1").arg(i));
    ProgressBar1[i]->setRange(0, 100);
    ProgressBar1[i]->setValue(0);
    layout->addWidget(ProgressBar1[i]);
  }
  setMinimumWidth(360);
  Set_Form_Font(this);
}

std::int32_t ClampValue(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// The QPointer turns null when a parent has already deleted the window, and deleting null does
// nothing.
TwoBarProgress::~TwoBarProgress() { delete window_.data(); }

void TwoBarProgress::ResetProgress() {
  PartIndex = 0;
  PartCount = 0;
  StepIndex = 0;
}

void TwoBarProgress::AddProgressPart(std::int32_t steps) {
  // Parts without steps are dropped, which also keeps the division by PartSteps in
  // UpdateProgressBars from meeting a zero.
  if (steps < 1 || PartCount >= kMaxParts) return;
  PartSteps[PartCount] = steps;
  ++PartCount;
}

void TwoBarProgress::ShowProgress(const std::string& title) {
  if (!window_) window_ = new Frm_ShowProgress(parent_);
  window_->Label1->setText(QString::fromStdString(title));
  FitToScreen(window_);
  window_->show();
  ProgressShown = true;
}

void TwoBarProgress::StepProgress() {
  if (PartIndex >= PartCount) return;  // every part is done: the window has closed
  ++StepIndex;
  // With parts of 4 and 2 steps, the fourth call moves on to part 1 and sets the bars to 50 and 0,
  // the fifth sets the lower bar to 50, and the sixth closes the window.
  if (StepIndex < PartSteps[PartIndex])
    UpdateProgressBars(1);
  else
    NextProgressPart();
}

void TwoBarProgress::NextProgressPart() {
  ++PartIndex;
  if (PartIndex < PartCount)
    UpdateProgressBars(0);
  else
    EndShow_Progress();
}

void TwoBarProgress::UpdateProgressBars(std::int32_t level) {
  if (level == 0) {
    if (PartCount < 1) return;
    // Halves go to the even number: one part of eight is 12.5 and shows as 12.
    const auto p = ClampValue(static_cast<std::int32_t>(RoundHalfEven(PartIndex * 100.0 / PartCount)), 0, 100);
    if (window_ && window_->ProgressBar1[0]->value() != p) window_->ProgressBar1[0]->setValue(p);
    StepIndex = 0;
    UpdateProgressBars(1);
  } else if (level == 1) {
    if (PartIndex < 0 || PartIndex >= PartCount) return;
    const auto p =
        ClampValue(static_cast<std::int32_t>(RoundHalfEven(StepIndex * 100.0 / PartSteps[PartIndex])), 0, 100);
    if (window_ && window_->ProgressBar1[1]->value() != p) {
      window_->ProgressBar1[1]->setValue(p);
      // Lets the modeless window repaint while the work holds the thread. It runs only on a
      // changed percentage, so thousands of small steps cost at most about a hundred such calls
      // per part.
      QCoreApplication::processEvents();
    }
  }
}

void TwoBarProgress::EndShow_Progress() {
  if (!ProgressShown) return;
  // This also nulls window_, so the next ShowProgress builds a new window.
  delete window_.data();
  ProgressShown = false;
}

}  // namespace tz
