// Runs a fuzz target's inputs as an ordinary test: `tz_fuzz_inputs <target> <folder or file>...`
// puts every file of the folders (or the files) named after the target through that target's
// entry once, in name order. Every target is built into this one program (tests/fuzz/
// fuzz_target.h); CTest runs it once per target. A fault ends the run as it would end the
// fuzzer, after the line naming the target and the input; no input at all fails, so a lost
// corpus is seen, and so does a target of no known name.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace tz::fuzz {
namespace {

std::map<std::string, TargetEntry>& Targets() {
  static std::map<std::string, TargetEntry> targets;
  return targets;
}

}  // namespace

bool AddTarget(const char* name, TargetEntry entry) {
  if (!Targets().emplace(name, entry).second) {
    std::fprintf(stderr, "two fuzz targets named %s\n", name);
    std::abort();
  }
  return true;
}

}  // namespace tz::fuzz

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using tz::fuzz::Targets;
  const auto target = argc > 1 ? Targets().find(argv[1]) : Targets().end();
  if (target == Targets().end()) {
    std::fprintf(stderr, "usage: %s <target> <folder or file>...; targets:", argv[0]);
    for (const auto& [name, entry] : Targets()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 1;
  }
  std::vector<fs::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const fs::path p = argv[i];
    if (fs::is_directory(p)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else if (fs::is_regular_file(p)) {
      inputs.push_back(p);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs found\n");
    return 1;
  }
  const char* name = target->first.c_str();
  for (const fs::path& p : inputs) {
    std::printf("%s: input %s\n", name, p.c_str());
    std::fflush(stdout);
    std::ifstream in(p, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    target->second(bytes.data(), bytes.size());
  }
  std::printf("%s: %zu inputs passed\n", name, inputs.size());
  return 0;
}
