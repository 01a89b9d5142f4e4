#pragma once
// The CPU time a child spent on its one task, printed for the parent as "<seconds>".
#include <sys/resource.h>

#include <cstdio>

namespace tz::bench {

inline double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

inline void ReportTask(double cpuSeconds) {
  std::printf("%.6f\n", cpuSeconds);
  std::fflush(stdout);
}

}  // namespace tz::bench
