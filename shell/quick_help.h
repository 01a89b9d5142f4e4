#pragma once
// Quick help: short explanations shown in the main window's pane for the window that was
// opened, the control that got the focus and the menu command that was chosen.
//
// The texts come from the help file of the interface language (data folder, "Help/", the
// language file's name with "HPT" in place of its last three letters), a UTF-8 text of
// comma-separated fields (text fields may be quoted):
//   N, R                        node count and record count
//   R times: i, Name, Value, PrevSibling, NextSibling, Parent, FirstChild, LastChild
// The roots are chained through NextSibling from node 0, one root per window (named by the
// window's help tag); a node's children are its controls' and menu commands' nodes.
//
// A window names its node with SetHelpTipForm when it opens; a control's node is found
// through the "HelpTip" property of the control and of its containers inside the window.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/tree_node.h"

class QWidget;

namespace tz {

// The property that names a control's (or a container's) quick-help node.
inline constexpr const char* kHelpTipProperty = "HelpTip";

struct QuickHelpState {
  std::vector<TreeNode> HelpNodes;
  std::int32_t HelpNodeCount = 0;
  bool HelpTreeLoaded = false;
  // The node of the current window, -1 when it has none. The main window's is node 0.
  std::int32_t CurHelpNode = 0;
  // Where the texts go: the pane's caption (only when one is given) and its text.
  std::function<void(const std::string& caption)> SetCaption;
  std::function<void(const std::string& text)> SetText;
};
QuickHelpState& QuickHelp();

// Reads a help file. A file that cannot be read to its end, or whose counts or links do not
// fit (a node number or link outside the node count, a sibling chain that runs in a
// circle, more records than the file holds), is refused: HelpTreeLoaded false.
void LoadTreeFile(const std::filesystem::path& path);
// The help file of the current language: true when it exists and was loaded.
bool LoadHelpTips();
std::filesystem::path HelpFileOf(const std::string& langFileName);

std::int32_t FindChildByName(std::int32_t node, const std::string& name);
void SetHelpTipForm(const std::string& tag);
void ShowHelpTipByControl(const QWidget* control);
void ShowHelpTipByKey(const std::string& key);
void ShowHelpTipNode(std::int32_t node, const std::string& caption);

}  // namespace tz
