#pragma once
// The tree of lists and settings pages on the left of the main window. Every node keeps its
// key (Qt::UserRole of column 0): "NR" the root, "NP", "ND" and "NA" the groups of common,
// digital and analog items, "N" + code the items (codes 0 to 19 lists, 20 to 39 settings
// pages) and "C17" + page the 25 pages of the digital contact list.
#include <QTreeWidget>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

struct TreeNodeEntry {
  std::string Key;
  std::string Parent;  // empty for the root
  std::string Text;    // UTF-8
  bool Expanded = false;
};

// The nodes of the tree in the order they are added, for the current language file, the
// edition and the feature switches.
std::vector<TreeNodeEntry> ShowTreeNodes();

// The tree control. Keys that move the current item report the item reached, so that the
// keyboard shows lists as a click does; Enter, Return and Space act on the current item.
class ListTree : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;

 signals:
  // `activate`: Enter, Return or Space on the item; otherwise a key made it current.
  void KeyboardChoice(QTreeWidgetItem* item, bool activate);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// The width in pixels the tree needs to show every label of its expanded items whole.
int TreeLabelsWidth(const QTreeWidget* tree);

// Rebuilds the tree from ShowTreeNodes().
void LoadShowTree(QTreeWidget* tree);

// The key a node keeps.
std::string NodeKey(const QTreeWidgetItem* item);
// The node with the key, or nullptr.
QTreeWidgetItem* FindNode(QTreeWidget* tree, std::string_view key);

// What a click on a node asks for.
struct TreeClick {
  enum Kind { Nothing, Item, Page } kind = Nothing;
  int code = 0;  // the item code (Item) or the list kind (Page)
  int page = 0;
};
TreeClick ParseNodeKey(std::string_view key);

}  // namespace tz
