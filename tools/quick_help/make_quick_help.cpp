// Writes the quick-help files (.HPT) from their readable sources in data/help/.
//
// A source is a UTF-8 text of one section per window:
//   # a comment
//   [FrmZone]                 the window's tag; the first section is the main window
//   = text                    the window's own text
//   ZoneName = text           the tip of a control with that tag
//   Frame > Control = text    the tip of a control inside a container with a tag
// A container's own line must come before the lines of the controls inside it.
//
// Usage: make_quick_help <source> <output> [<source> <output> ...]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Node {
  std::string name;
  std::string text;
  int parent = -1;
  std::vector<int> children;
};

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> SplitPath(const std::string& key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto p = key.find('>', start);
    parts.push_back(Trim(key.substr(start, p == std::string::npos ? std::string::npos : p - start)));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return parts;
}

class Tree {
 public:
  int AddRoot(const std::string& name, int line) {
    for (int r : roots_)
      if (nodes_[static_cast<std::size_t>(r)].name == name) Fail(line, "window \"" + name + "\" twice");
    roots_.push_back(Add(name, -1));
    return roots_.back();
  }
  void AddTip(int window, const std::string& key, const std::string& text, int line) {
    const std::vector<std::string> path = SplitPath(key);
    if (path.size() > 6) Fail(line, "more than six tags in a path");
    int n = window;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      n = Child(n, path[i]);
      if (n < 0) Fail(line, "container \"" + path[i] + "\" has no line of its own before this one");
    }
    const std::string& name = path.back();
    if (name.empty()) Fail(line, "empty tag");
    if (Child(n, name) >= 0) Fail(line, "tag \"" + name + "\" twice");
    nodes_[static_cast<std::size_t>(Add(name, n))].text = text;
  }
  void SetText(int node, const std::string& text, int line) {
    Node& n = nodes_[static_cast<std::size_t>(node)];
    if (!n.text.empty()) Fail(line, "second text for window \"" + n.name + "\"");
    n.text = text;
  }
  void CheckTexts() const {
    for (const Node& n : nodes_)
      if (n.text.empty()) throw SourceError("\"" + n.name + "\" has no text");
    if (roots_.empty()) throw SourceError("no window");
  }

  // Nodes are numbered in the order they are written: each window, then its controls
  // depth first, so that the main window is node 0.
  std::string Hpt() const {
    std::vector<int> order;
    for (int r : roots_) Walk(r, order);
    std::vector<int> number(nodes_.size());
    for (std::size_t i = 0; i < order.size(); ++i) number[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    auto num = [&](int n) { return n < 0 ? -1 : number[static_cast<std::size_t>(n)]; };
    std::ostringstream out;
    out << order.size() << ',' << order.size() << "\r\n";
    for (int n : order) {
      const Node& node = nodes_[static_cast<std::size_t>(n)];
      const std::vector<int>& siblings = node.parent < 0 ? roots_ : nodes_[static_cast<std::size_t>(node.parent)].children;
      std::size_t at = 0;
      while (siblings[at] != n) ++at;
      const int prev = at > 0 ? siblings[at - 1] : -1;
      const int next = at + 1 < siblings.size() ? siblings[at + 1] : -1;
      const int first = node.children.empty() ? -1 : node.children.front();
      const int last = node.children.empty() ? -1 : node.children.back();
      out << num(n) << ",\"" << node.name << "\",\"" << node.text << "\"," << num(prev) << ',' << num(next) << ','
          << num(node.parent) << ',' << num(first) << ',' << num(last) << "\r\n";
    }
    return out.str();
  }

  [[noreturn]] static void Fail(int line, const std::string& what) {
    throw SourceError("line " + std::to_string(line) + ": " + what);
  }

 private:
  int Add(const std::string& name, int parent) {
    nodes_.push_back({name, {}, parent, {}});
    const int n = static_cast<int>(nodes_.size()) - 1;
    if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(n);
    return n;
  }
  int Child(int node, const std::string& name) const {
    for (int c : nodes_[static_cast<std::size_t>(node)].children)
      if (nodes_[static_cast<std::size_t>(c)].name == name) return c;
    return -1;
  }
  void Walk(int n, std::vector<int>& order) const {
    order.push_back(n);
    for (int c : nodes_[static_cast<std::size_t>(n)].children) Walk(c, order);
  }

  std::vector<Node> nodes_;
  std::vector<int> roots_;
};

Tree Parse(std::istream& in) {
  Tree tree;
  int window = -1;
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    // An editor may have put a byte-order mark before the first line.
    if (line == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.erase(0, 3);
    const std::string s = Trim(raw);
    if (s.empty() || s[0] == '#') continue;
    // The reader of the help files has no escape for a double quote inside a text.
    if (s.find('"') != std::string::npos) Tree::Fail(line, "double quote");
    if (s.front() == '[') {
      if (s.back() != ']' || s.size() < 3) Tree::Fail(line, "bad window line");
      window = tree.AddRoot(Trim(s.substr(1, s.size() - 2)), line);
      continue;
    }
    const auto eq = s.find('=');
    if (eq == std::string::npos) Tree::Fail(line, "no '='");
    if (window < 0) Tree::Fail(line, "text before the first window");
    const std::string key = Trim(s.substr(0, eq));
    const std::string text = Trim(s.substr(eq + 1));
    if (text.empty()) Tree::Fail(line, "empty text");
    if (key.empty())
      tree.SetText(window, text, line);
    else
      tree.AddTip(window, key, text, line);
  }
  tree.CheckTexts();
  return tree;
}

void Compile(const std::filesystem::path& source, const std::filesystem::path& output) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw SourceError("cannot read");
  const std::string hpt = Parse(in).Hpt();
  std::filesystem::create_directories(output.parent_path());
  // Written beside and renamed, so that a reader never sees half a file.
  const std::filesystem::path tmp = output.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << hpt;
    if (!out.flush()) throw SourceError("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: make_quick_help <source> <output> [<source> <output> ...]\n";
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    try {
      Compile(argv[i], argv[i + 1]);
    } catch (const std::exception& e) {
      std::cerr << argv[i] << ": " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}
