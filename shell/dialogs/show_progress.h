#pragma once
// The modeless two-bar progress window of long work outside the radio transfers: the upper
// bar shows the share of finished parts, the lower one the steps of the current part.
#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>

#include "core/progress.h"

class QLabel;
class QProgressBar;

namespace tz {

class Frm_ShowProgress : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_ShowProgress(QWidget* parent = nullptr);
  QLabel* Label1;
  std::array<QProgressBar*, 2> ProgressBar1;
};

// `value` limited to low .. high.
std::int32_t ClampValue(std::int32_t value, std::int32_t low, std::int32_t high);

class TwoBarProgress : public ProgressReport {
 public:
  static constexpr int kMaxParts = 101;

  explicit TwoBarProgress(QWidget* parent = nullptr) : parent_(parent) {}
  ~TwoBarProgress() override;

  void ResetProgress() override;
  // Parts past the 101st are not counted; their steps then find the window closed.
  void AddProgressPart(std::int32_t steps) override;
  void ShowProgress(const std::string& title) override;
  void StepProgress() override;
  void NextProgressPart() override;
  void EndShow_Progress() override;
  // Redraws bar 0 (parts) or bar 1 (steps of the current part).
  void UpdateProgressBars(std::int32_t level);

  Frm_ShowProgress* Window() const { return window_; }

  std::int32_t PartCount = 0;
  std::array<std::int32_t, kMaxParts> PartSteps{};
  std::int32_t PartIndex = 0;
  std::int32_t StepIndex = 0;
  bool ProgressShown = false;

 private:
  QWidget* parent_;
  QPointer<Frm_ShowProgress> window_;
};

}  // namespace tz
