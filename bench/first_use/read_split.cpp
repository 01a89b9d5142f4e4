// The floor of the first import: a plain program that reads the file and splits it into
// lines and comma-separated fields, and nothing of ours. The file is read as the import
// reads it, by the system's open and read: a stream's first use in a fresh process costs
// more than the whole read and split, and would stand in the floor for nothing the import
// does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/first_use/task_cpu.h"

int main(int argc, char** argv) {
  // A second argument (the list an import reads the file into) is the import's alone.
  if (argc != 2 && argc != 3) return 2;
  const long faults = tz::bench::PageFaults();
  const double start = tz::bench::CpuSeconds();
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) return 1;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  // Each line's fields in one vector used again, as a reader that hands each line on would.
  std::vector<std::string> fields;
  std::size_t lines = 0, cells = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    fields.clear();
    for (std::size_t f = 0;;) {
      const std::size_t comma = line.find(',', f);
      fields.push_back(line.substr(f, comma == std::string::npos ? std::string::npos : comma - f));
      if (comma == std::string::npos) break;
      f = comma + 1;
    }
    ++lines;
    cells += fields.size();
    at = end + 1;
  }
  if (lines == 0 || cells == 0) return 1;
  tz::bench::ReportTask(tz::bench::CpuSeconds() - start, tz::bench::PageFaults() - faults);
  return 0;
}
