#pragma once
// The standard tree as text, one node a line: as many dots as the node is deep, its name, "="
// and its value. A line one level deeper than the line before adds a child of it; a line at a
// level already open adds the next child of that level's parent (a root at level 0). The
// tree target reads this form and the seed writer writes the writers' trees in it, so the
// fuzzer changes names, values and shapes with text it can read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/standard_tree.h"

namespace tz::fuzz {

// The tree of `text`, replacing the one tree of the run. Lines without "=" add nothing; a
// line deeper than one level past the line before is taken one level past it.
inline void TreeFromText(std::span<const std::uint8_t> text) {
  ClearStandard();
  std::vector<std::int32_t> open;  // the last node added at each level
  std::string_view rest(reinterpret_cast<const char*>(text.data()), text.size());
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    std::size_t depth = 0;
    while (depth < line.size() && line[depth] == '.') ++depth;
    line.remove_prefix(depth);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    depth = std::min(depth, open.size());
    if (depth > 0 && open[depth - 1] < 0) continue;  // its parent was not added
    const std::int32_t node =
        AddStandardNode(line.substr(0, eq), line.substr(eq + 1), depth == 0 ? "" : "Child", depth == 0 ? -1 : open[depth - 1]);
    open.resize(depth);
    open.push_back(node);
  }
}

// The run's tree in that form.
inline std::string TreeText() {
  std::string out;
  const StandardTree& t = Standard();
  const auto walk = [&](auto& self, std::int32_t node, std::size_t depth) -> void {
    for (; node != -1;) {
      const TreeNodeView n = t.Node(node);
      out.append(depth, '.');
      out.append(n.Name);
      out += '=';
      out.append(n.Value);
      out += '\n';
      self(self, n.FirstChild, depth + 1);
      node = n.NextSibling;
    }
  };
  if (t.Count() > 0) walk(walk, 0, 0);
  return out;
}

}  // namespace tz::fuzz
