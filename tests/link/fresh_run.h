#pragma once
// A transfer as a fresh run of the program makes it: in a child process that starts from the
// state of the test, in which no transfer has run, with logging on. It reports whether the
// transfer succeeded, the messages it showed and its log window's lines.
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/child_process.h"
#include "tests/link/link_fixture.h"

namespace tz::test {

struct ProgramRun {
  bool ok = false;
  std::vector<std::string> shown;
  std::vector<std::string> log;
};

inline ProgramRun TransferInAFreshRun(std::int32_t mode) {
  constexpr char kRunSeparator = '\x1e';
  const ChildEnd end = InChild([mode] {
    TrafficLog().LogEnabled = true;
    const bool ok = RunCodeplugTransfer(mode);
    std::string said = ok ? "1" : "0";
    for (const auto& s : TestPrompt().shown) {
      said += kRunSeparator;
      // A message of two lines comes back as one line.
      for (char ch : s.text) said += ch == '\n' ? '\x1f' : ch;
    }
    said += '\n';
    for (const std::string& line : TrafficLog().LogLines) said += line + '\n';
    return said;
  });
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  ProgramRun run;
  std::istringstream in(end.said);
  std::string head;
  std::getline(in, head);
  std::istringstream fields(head);
  std::string field;
  std::getline(fields, field, kRunSeparator);
  run.ok = field == "1";
  while (std::getline(fields, field, kRunSeparator)) {
    for (char& ch : field)
      if (ch == '\x1f') ch = '\n';
    run.shown.push_back(field);
  }
  for (std::string line; std::getline(in, line);) run.log.push_back(line);
  return run;
}

}  // namespace tz::test
