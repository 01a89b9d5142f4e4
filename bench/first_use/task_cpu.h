#pragma once
// What a child spent on its one task, printed for the parent as "<seconds> <page faults> <peak
// KiB>": its CPU time, the pages the system had to give it (the first touch of memory new to
// the process, which weighs on a fresh process more than the instructions do), and the most
// the process was resident; a task of steps adds the CPU time and page faults of its last step
// ("<seconds> <page faults>" after the peak: the import's apply). The peak is the child's own: the kernel's account of a child
// (wait4) holds the most its parent was resident when it started the child too, since the
// memory the child ran in until its program was loaded was the parent's.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tz::bench {

inline double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The page faults of the process so far, minor (a page first touched) and major.
inline long PageFaults() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_minflt + use.ru_majflt;
}

// The most the process was resident, in KiB (the system's "VmHWM"); 0 when it cannot be read.
inline long PeakResidentKiB() {
  long kib = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
  }
  return kib;
}

inline void ReportTask(double cpuSeconds, long pageFaults) {
  std::printf("%.6f %ld %ld\n", cpuSeconds, pageFaults, PeakResidentKiB());
  std::fflush(stdout);
}
inline void ReportTask(double cpuSeconds, long pageFaults, double lastStepSeconds, long lastStepFaults) {
  std::printf("%.6f %ld %ld %.6f %ld\n", cpuSeconds, pageFaults, PeakResidentKiB(), lastStepSeconds, lastStepFaults);
  std::fflush(stdout);
}

}  // namespace tz::bench
