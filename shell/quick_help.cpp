/*
 * Loads the help tree of the interface language and hands the text of a chosen node to the
 * callbacks in QuickHelp(), the state that the functions here share. LoadHelpTips finds the file,
 * and LoadTreeFile checks all of it before the nodes are replaced. SetHelpTipForm makes a window's
 * root the current node; ShowHelpTipByKey and ShowHelpTipByControl search below that node and end
 * in ShowHelpTipNode. A window's root therefore has to be set before its keys and controls can be
 * found.
 */
#include "shell/quick_help.h"

#include <QVariant>
#include <QWidget>
#include <exception>

#include "core/lang.h"
#include "platform/files.h"
#include "platform/fixed_text.h"
#include "platform/folders.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The most help tags that a control and its containers may carry together; with a seventh,
// ShowHelpTipByControl shows nothing.
constexpr std::size_t kMaxPath = 6;
constexpr std::size_t kRecordFields = 8;

struct BadHelpFile : std::exception {};

// The fields of a comma-separated text: a field ends at a comma or a line end; a quoted
// field keeps what stands between its quotes; blank lines between fields are skipped.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t p = 0;
  const std::size_t n = text.size();
  bool lineStart = true;
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (p < n) {
    while (p < n && (isBlank(text[p]) || (lineStart && (text[p] == '\r' || text[p] == '\n')))) ++p;
    if (p >= n) break;
    std::string field;
    if (text[p] == '"') {
      const std::size_t end = text.find('"', p + 1);
      // A quote that is never closed refuses the whole file.
      if (end == std::string::npos) throw BadHelpFile{};
      field = text.substr(p + 1, end - p - 1);
      // What stands between the closing quote and the next comma or line end is dropped. A doubled
      // quote is no escape: "a""b" gives a.
      p = end + 1;
      while (p < n && text[p] != ',' && text[p] != '\r' && text[p] != '\n') ++p;
    } else {
      const std::size_t start = p;
      while (p < n && text[p] != ',' && text[p] != '\r' && text[p] != '\n') ++p;
      field = text.substr(start, p - start);
      while (!field.empty() && isBlank(field.back())) field.pop_back();
    }
    fields.push_back(std::move(field));
    if (p < n && text[p] == ',') {
      ++p;
      // After a comma a line end is not skipped as a blank line but closes an empty field. A comma
      // at the very end of the text adds no field.
      lineStart = false;
    } else {
      // CR LF, a lone CR and a lone LF each count as one line end.
      if (p < n && text[p] == '\r') ++p;
      if (p < n && text[p] == '\n') ++p;
      lineStart = true;
    }
  }
  return fields;
}

// Text that is no number and a failed conversion both become BadHelpFile, the one exception type
// that LoadTreeFile catches.
std::int32_t NumberField(const std::string& field) {
  if (!IsNumber(field)) throw BadHelpFile{};
  try {
    return ToInt32(ValueOfText(field));
  } catch (const std::exception&) {
    throw BadHelpFile{};
  }
}

// Every sibling chain must end: following NextSibling from any node never comes back.
bool SiblingChainsEnd(const std::vector<TreeNode>& nodes) {
  enum : std::uint8_t { Unseen, OnPath, Done };
  std::vector<std::uint8_t> state(nodes.size(), Unseen);
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    std::vector<std::size_t> path;
    std::int32_t c = static_cast<std::int32_t>(start);
    // Example: with the links 0 to 1, 1 to 2 and 2 to 1, the walk from 0 marks all three OnPath
    // and comes back to 1, which is a circle. Meeting a Done node is fine, since its chain is
    // known to end; so each node is walked only once. The links must already lie within the node
    // count.
    while (c >= 0 && state[static_cast<std::size_t>(c)] == Unseen) {
      state[static_cast<std::size_t>(c)] = OnPath;
      path.push_back(static_cast<std::size_t>(c));
      c = nodes[static_cast<std::size_t>(c)].NextSibling;
    }
    if (c >= 0 && state[static_cast<std::size_t>(c)] == OnPath) return false;
    for (std::size_t i : path) state[i] = Done;
  }
  return true;
}

bool Available() { return Language().QuickHelpAvailable; }

}  // namespace

QuickHelpState& QuickHelp() {
  static QuickHelpState state;
  return state;
}

void LoadTreeFile(const std::filesystem::path& path) {
  QuickHelpState& q = QuickHelp();
  q.HelpTreeLoaded = false;
  std::string text;
  if (!ReadWholeFile(path, text)) return;
  try {
    const std::vector<std::string> f = SplitFields(text);
    if (f.size() < 2) throw BadHelpFile{};
    const std::int32_t count = NumberField(f[0]);
    const std::int32_t records = NumberField(f[1]);
    // The node count is held below the text size before memory is taken for it, so a short file
    // cannot ask for a huge vector. The records must fit the fields present: 18 fields allow (18 -
    // 2) / 8 = 2 records, 17 allow one.
    if (count < 1 || static_cast<std::size_t>(count) > text.size() || records < 0 ||
        static_cast<std::size_t>(records) > (f.size() - 2) / kRecordFields)
      throw BadHelpFile{};
    std::vector<TreeNode> nodes(static_cast<std::size_t>(count));
    // -1 stands for no node; any other link must be a valid index, because the searches follow
    // links without checking them again.
    auto link = [count](const std::string& field) {
      const std::int32_t v = NumberField(field);
      if (v < -1 || v >= count) throw BadHelpFile{};
      return v;
    };
    for (std::int32_t r = 0; r < records; ++r) {
      const std::size_t b = 2 + static_cast<std::size_t>(r) * kRecordFields;
      const std::int32_t i = NumberField(f[b]);
      if (i < 0 || i >= count) throw BadHelpFile{};
      // Records may come in any order; a second one for the same number overwrites the first.
      TreeNode& node = nodes[static_cast<std::size_t>(i)];
      node.Index = i;
      node.Name = f[b + 1];
      node.Value = f[b + 2];
      node.PrevSibling = link(f[b + 3]);
      node.NextSibling = link(f[b + 4]);
      node.Parent = link(f[b + 5]);
      node.FirstChild = link(f[b + 6]);
      node.LastChild = link(f[b + 7]);
    }
    if (!SiblingChainsEnd(nodes)) throw BadHelpFile{};
    // Nodes and count change together and only after every check, since the count serves as the
    // bound of the vector.
    q.HelpNodes = std::move(nodes);
    q.HelpNodeCount = count;
    q.HelpTreeLoaded = true;
  } catch (const BadHelpFile&) {
    q.HelpTreeLoaded = false;
  }
}

std::filesystem::path HelpFileOf(const std::string& langFileName) {
  std::string name = langFileName;
  // "abc.xyz" becomes "abc.HPT"; a name shorter than three characters is used unchanged.
  if (name.size() >= 3) name.replace(name.size() - 3, 3, "HPT");
  return DataDir() / "Help" / name;
}

bool LoadHelpTips() {
  const auto path = HelpFileOf(Language().LangFileName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    QuickHelp().HelpTreeLoaded = false;
    return false;
  }
  LoadTreeFile(path);
  return QuickHelp().HelpTreeLoaded;
}

std::int32_t FindChildByName(std::int32_t node, const std::string& name) {
  const QuickHelpState& q = QuickHelp();
  // An invalid parent gives -1, the same answer as a name that is not found. The loop below ends
  // because LoadTreeFile refuses circular chains.
  if (node < 0 || node >= q.HelpNodeCount) return -1;
  const std::string t = RTrimNull(name);
  for (std::int32_t c = q.HelpNodes[static_cast<std::size_t>(node)].FirstChild; c >= 0;
       c = q.HelpNodes[static_cast<std::size_t>(c)].NextSibling)
    if (RTrimNull(q.HelpNodes[static_cast<std::size_t>(c)].Name) == t) return c;
  return -1;
}

void SetHelpTipForm(const std::string& tag) {
  if (!Available()) return;
  QuickHelpState& q = QuickHelp();
  const std::string t = RTrimNull(tag);
  // Walks the roots from node 0; the test against the count covers a tree without nodes.
  for (std::int32_t c = 0; c >= 0 && c < q.HelpNodeCount; c = q.HelpNodes[static_cast<std::size_t>(c)].NextSibling) {
    if (RTrimNull(q.HelpNodes[static_cast<std::size_t>(c)].Name) == t) {
      q.CurHelpNode = c;
      ShowHelpTipNode(c, "");
      return;
    }
  }
  // Every later call for this window then does nothing.
  q.CurHelpNode = -1;
}

void ShowHelpTipByKey(const std::string& key) {
  if (!Available() || QuickHelp().CurHelpNode < 0) return;
  // An unknown key gives -1, which ShowHelpTipNode ignores, so the text shown before stays.
  ShowHelpTipNode(FindChildByName(QuickHelp().CurHelpNode, RTrimNull(key)), "");
}

void ShowHelpTipByControl(const QWidget* control) {
  if (!Available() || QuickHelp().CurHelpNode < 0 || !control) return;
  std::vector<std::string> path;  // the control first, its outermost container last
  // Stops short of the window itself, whose place in the tree is CurHelpNode. Containers without a
  // tag are passed over.
  for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
    const std::string t = RTrimNull(w->property(kHelpTipProperty).toString().toStdString());
    if (t.empty()) continue;
    if (path.size() == kMaxPath) return;
    path.push_back(t);
  }
  std::int32_t n = QuickHelp().CurHelpNode;
  // The tree is searched from the outside in: a control tagged B in a container tagged A is looked
  // up as A below the window's node, then B below A.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    n = FindChildByName(n, *it);
    if (n < 0) return;
  }
  ShowHelpTipNode(n, "");
}

void ShowHelpTipNode(std::int32_t node, const std::string& caption) {
  if (!Available() || node < 0) return;
  QuickHelpState& q = QuickHelp();
  // An empty caption leaves the pane's caption alone. The callbacks are tested because calling an
  // empty std::function throws.
  if (!caption.empty() && q.SetCaption) q.SetCaption(caption);
  if (node < q.HelpNodeCount && q.SetText) q.SetText(q.HelpNodes[static_cast<std::size_t>(node)].Value);
}

}  // namespace tz
