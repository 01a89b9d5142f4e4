#pragma once
// The two-bar progress display of long work outside the radio transfers (filling the grids,
// loading older files, CSV import and export, packing contacts). The logic only reports
// parts and steps; the progress window installs an implementation that draws them. Until
// one is installed every report does nothing.
#include <cstdint>
#include <string>

namespace tz {

class ProgressReport {
 public:
  virtual ~ProgressReport() = default;
  // Empties the model of parts and steps; does not show or hide the window.
  virtual void ResetProgress() {}
  // Appends a part of `steps` steps (below 1 adds nothing).
  virtual void AddProgressPart(std::int32_t steps) {}
  // Shows the window with `title` (UTF-8) in its label.
  virtual void ShowProgress(const std::string& title) {}
  // One step of the current part is done; after the last step of the last part the window
  // closes by itself.
  virtual void StepProgress() {}
  // The current part is done.
  virtual void NextProgressPart() {}
  // Closes the window when it is shown.
  virtual void EndShow_Progress() {}
};

namespace detail {
inline ProgressReport*& InstalledProgress() {
  static ProgressReport* installed = nullptr;
  return installed;
}
inline ProgressReport& SilentProgress() {
  static ProgressReport silent;
  return silent;
}
}  // namespace detail

// The installed implementation, or one that does nothing.
inline ProgressReport& Progress() {
  ProgressReport* p = detail::InstalledProgress();
  return p ? *p : detail::SilentProgress();
}
// Installs `report` (not owned); nullptr restores the silent default.
inline void SetProgress(ProgressReport* report) { detail::InstalledProgress() = report; }

inline void ResetProgress() { Progress().ResetProgress(); }
inline void AddProgressPart(std::int32_t steps) { Progress().AddProgressPart(steps); }
inline void ShowProgress(const std::string& title) { Progress().ShowProgress(title); }
inline void StepProgress() { Progress().StepProgress(); }
inline void NextProgressPart() { Progress().NextProgressPart(); }
inline void EndShow_Progress() { Progress().EndShow_Progress(); }

}  // namespace tz
