#pragma once
// What a child spent on its one task, printed for the parent as "<seconds> <page faults>":
// its CPU time, and the pages the system had to give it (the first touch of memory new to
// the process, which weighs on a fresh process more than the instructions do).
#include <sys/resource.h>

#include <cstdio>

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

inline void ReportTask(double cpuSeconds, long pageFaults) {
  std::printf("%.6f %ld\n", cpuSeconds, pageFaults);
  std::fflush(stdout);
}

}  // namespace tz::bench
