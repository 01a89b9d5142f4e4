#include "shell/tree.h"

#include <QTreeWidget>

#include "core/lang.h"
#include "core/record_text.h"
#include "core/extended_flags.h"
#include "core/run_settings.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {

namespace {

const char* GroupOfSettingsItem(int code) {
  switch (code) {
    case 20: case 21: case 26: case 27: case 28: case 29: case 33: return "NP";
    case 22: case 23: case 24: return "NA";
    default: return "ND";
  }
}

std::string ItemKey(int code) { return "N" + std::to_string(code); }

}  // namespace

std::vector<TreeNodeEntry> ShowTreeNodes() {
  std::vector<TreeNodeEntry> nodes;
  auto add = [&nodes](std::string key, std::string parent, std::string text, bool expanded = false) {
    nodes.push_back({std::move(key), std::move(parent), std::move(text), expanded});
  };
  auto addItem = [&add](int code, const char* parent) { add(ItemKey(code), parent, GetLangText(12000 + code)); };
  const RunSettings& settings = Settings();

  add("NR", "", kAppTitle, true);
  add("NP", "NR", GetLangText(13000), true);
  add("ND", "NR", GetLangText(13001));
  add("NA", "NR", GetLangText(13002));

  for (int k = 0; k <= 19; ++k) {
    switch (k) {
      case 8: case 11: case 14: case 7: case 19: break;  // 7 ends the digital group; 19 goes with 6
      case 0: case 2: case 3: case 13: case 18: addItem(k, "NP"); break;
      case 4: addItem(k, "NA"); break;
      case 6:
        addItem(19, "NP");
        addItem(6, "NP");
        break;
      case 9:
        if (FeatureOn(Feature::AmReceiver)) addItem(9, "NP");
        break;
      case 17:
        if (settings.EditionFlag) break;
        add(ItemKey(17), "ND", GetLangText(12017), true);
        for (int page = 0; page <= 24; ++page)
          add("C17" + std::to_string(page), ItemKey(17),
              std::to_string(page * kDigitContactsPerPage + 1) + "---" + std::to_string((page + 1) * kDigitContactsPerPage));
        break;
      default: addItem(k, "ND"); break;
    }
  }

  for (int code = 20; code <= 39; ++code) {
    if (code == 25) continue;
    std::string text = GetLangText(12000 + code);
    if (text.empty()) continue;
    add(ItemKey(code), GroupOfSettingsItem(code), std::move(text));
  }

  addItem(7, "ND");
  return nodes;
}

void LoadShowTree(QTreeWidget* tree) {
  tree->clear();
  for (const TreeNodeEntry& n : ShowTreeNodes()) {
    QTreeWidgetItem* item;
    if (n.Parent.empty()) {
      item = new QTreeWidgetItem(tree);
    } else {
      QTreeWidgetItem* parent = FindNode(tree, n.Parent);
      if (!parent) continue;
      item = new QTreeWidgetItem(parent);
    }
    item->setText(0, QString::fromStdString(n.Text));
    item->setData(0, Qt::UserRole, QString::fromStdString(n.Key));
    if (n.Expanded) item->setExpanded(true);
  }
}

std::string NodeKey(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

QTreeWidgetItem* FindNode(QTreeWidget* tree, std::string_view key) {
  const QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == k) return *it;
  return nullptr;
}

TreeClick ParseNodeKey(std::string_view key) {
  TreeClick click;
  if (key.empty()) return click;
  const std::string_view s = key.substr(1);
  if (s.size() < 3) {
    if (!IsNumber(s)) return click;
    click.kind = TreeClick::Item;
    click.code = static_cast<int>(ValueOfText(s));
    return click;
  }
  const std::string_view page = s.substr(2);
  if (!IsNumber(s.substr(0, 2)) || !IsNumber(page)) return click;
  click.kind = TreeClick::Page;
  click.code = static_cast<int>(ValueOfText(s.substr(0, 2)));
  click.page = static_cast<int>(ValueOfText(page));
  return click;
}

}  // namespace tz
