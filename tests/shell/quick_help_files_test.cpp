// The shipped quick-help files: every language loads through the program's loader and has
// a text for every window, menu command, grid and control tag that the program uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/lang.h"
#include "shell/grid_geometry.h"
#include "shell/quick_help.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

// The help tags written in the program's sources (tests, tools and data left aside).
struct UsedTags {
  std::set<std::string> windows;   // passed to SetHelpTipForm when a window opens
  std::set<std::string> mainKeys;  // passed to ShowHelpTipByKey by the main window's commands
  std::set<std::string> controls;  // put into a control's HelpTip property
};

UsedTags TagsInSources() {
  static const std::regex window(R"((?:ShowHelpTipForm|SetHelpTipForm)\(\s*"([^"]+)\"\s*\))");
  static const std::regex byKey(R"(ShowHelpTipByKey\(([^;]*)\);)");
  static const std::regex control(R"(setProperty\(\s*kHelpTipProperty\s*,\s*"([^"]+)\")");
  // A literal after "==" is what a conditional compares, not a key.
  static const std::regex literal(R"x((==\s*)?"([^"]*)")x");
  UsedTags used;
  const fs::path root = TZ_SOURCE_DIR;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if (name.starts_with('.') || name.starts_with("build") || name == "tests" || name == "tools" ||
          name == "data" || name == "bench" || name == "docs")
        it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(it->path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (std::sregex_iterator m(text.begin(), text.end(), window), e; m != e; ++m) used.windows.insert((*m)[1]);
    for (std::sregex_iterator m(text.begin(), text.end(), control), e; m != e; ++m) used.controls.insert((*m)[1]);
    for (std::sregex_iterator m(text.begin(), text.end(), byKey), e; m != e; ++m) {
      const std::string args = (*m)[1];
      for (std::sregex_iterator k(args.begin(), args.end(), literal), ke; k != ke; ++k)
        if (!(*k)[1].matched) used.mainKeys.insert((*k)[2]);
    }
  }
  return used;
}

// Every node of the loaded tree by its path of names, with its text.
void CollectPaths(std::int32_t first, const std::string& prefix, std::vector<std::pair<std::string, std::string>>& out) {
  const auto& nodes = QuickHelp().HelpNodes;
  for (std::int32_t c = first; c >= 0; c = nodes[static_cast<std::size_t>(c)].NextSibling) {
    const TreeNode& n = nodes[static_cast<std::size_t>(c)];
    const std::string path = prefix + "/" + n.Name;
    out.emplace_back(path, n.Value);
    CollectPaths(n.FirstChild, path, out);
  }
}

class ShippedQuickHelp : public ::testing::Test {
 protected:
  void TearDown() override {
    SetLanguage(1);
    QuickHelp() = saved_;
  }

 private:
  QuickHelpState saved_ = QuickHelp();
};

TEST_F(ShippedQuickHelp, EveryLanguageHasATextForEveryTagTheProgramUses) {
  const UsedTags used = TagsInSources();
  // The scan itself works: a dialog's tag, a plain key and a key chosen in a conditional.
  ASSERT_TRUE(used.windows.contains("FrmComSet"));
  ASSERT_TRUE(used.mainKeys.contains("FileNew"));
  ASSERT_TRUE(used.mainKeys.contains("ViewStatusBar"));
  std::set<std::string> gridTags;
  for (int kind = 0; kind < 20; ++kind)
    if (const std::string tag = GetGridGeometry(kind).Tag; !tag.empty()) gridTags.insert(tag);

  std::vector<std::pair<std::string, std::string>> englishPaths;
  for (int lang = 1; lang <= 5; ++lang) {
    SetLanguage(lang);
    const std::string file = Language().LangFileName;
    ASSERT_TRUE(LoadHelpTips()) << file;
    const auto& nodes = QuickHelp().HelpNodes;

    std::set<std::string> roots;
    for (std::int32_t c = 0; c >= 0; c = nodes[static_cast<std::size_t>(c)].NextSibling)
      roots.insert(nodes[static_cast<std::size_t>(c)].Name);
    for (const std::string& w : used.windows) EXPECT_TRUE(roots.contains(w)) << file << ": window " << w;
    for (const std::string& k : used.mainKeys) EXPECT_GE(FindChildByName(0, k), 0) << file << ": menu key " << k;
    for (const std::string& g : gridTags) EXPECT_GE(FindChildByName(0, g), 0) << file << ": grid " << g;

    std::vector<std::pair<std::string, std::string>> paths;
    CollectPaths(0, "", paths);
    ASSERT_EQ(paths.size(), static_cast<std::size_t>(QuickHelp().HelpNodeCount)) << file << ": every node in the tree";
    std::set<std::string> names;
    for (const auto& [path, value] : paths) {
      EXPECT_FALSE(value.empty()) << file << ": " << path;
      names.insert(path.substr(path.rfind('/') + 1));
    }
    for (const std::string& t : used.controls) EXPECT_TRUE(names.contains(t)) << file << ": control " << t;

    // The same windows and tags in every language, so that no language misses a tip.
    if (lang == 1) {
      englishPaths = paths;
      continue;
    }
    ASSERT_EQ(paths.size(), englishPaths.size()) << file;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(paths[i].first, englishPaths[i].first) << file;
      EXPECT_NE(paths[i].second, englishPaths[i].second) << file << ": untranslated " << paths[i].first;
    }
  }
}

}  // namespace
}  // namespace tz::test
