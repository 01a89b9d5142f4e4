/*
 * Builds the navigation tree as a flat list of entries and turns that list into tree items. Each
 * item carries a key made of letters and numbers, which is used in both directions: a child finds
 * its parent by it while the tree is built, and ParseNodeKey later reads it back as a list, a
 * settings page or one page of contacts. Entries must therefore come parent first, and the key
 * format has to change in ShowTreeNodes and ParseNodeKey together.
 */
#include "shell/tree.h"

#include <QStyle>
#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/lang.h"
#include "core/list_desc.h"
#include "core/record_text.h"
#include "core/extended_flags.h"
#include "core/run_settings.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// A code without a case falls to the digital group, so a settings page added to the loop in
// ShowTreeNodes appears there until it gets a case here.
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
  // The text number is 12000 plus the code: code 26 gets key N26 and text 12026.
  auto addItem = [&add](int code, const char* parent) { add(ItemKey(code), parent, GetLangText(12000 + code)); };
  const RunSettings& settings = Settings();

  add("NR", "", kAppTitle, true);
  add("NP", "NR", GetLangText(13000), true);
  add("ND", "NR", GetLangText(13001));
  add("NA", "NR", GetLangText(13002));

  // The lists in the tree's order under their groups; the encryption codes come last, after
  // the settings pages, and the zone bars and the kept SMS texts have no item.
  using K = ListKind;
  static constexpr struct {
    ListKind kind;
    const char* group;
  } kLists[] = {
      {K::Channels, "NP"},     {K::RadioIds, "ND"},       {K::Zones, "NP"},      {K::ScanLists, "NP"},
      {K::AddressBook, "NA"},  {K::Contacts, "ND"},       {K::RoamChannels, "NP"}, {K::RoamZones, "NP"},
      {K::AmChannels, "NP"},   {K::Arc4Keys, "ND"},       {K::PrefabSms, "ND"},  {K::FmChannels, "NP"},
      {K::GroupLists, "ND"},   {K::AesKeys, "ND"},        {K::DigitContacts, "ND"}, {K::AutoRepOffsets, "NP"},
  };
  for (const auto& l : kLists) {
    const int k = ListNumber(l.kind);
    // The air band channels are a feature switch's.
    if (l.kind == K::AmChannels && !FeatureOn(Feature::AmReceiver)) continue;
    if (l.kind == K::DigitContacts) {
      // The edition without digital contacts; otherwise one item per page.
      if (settings.EditionFlag) continue;
      const std::int32_t perPage = Describe(l.kind).RowsPerPage;
      add(ItemKey(k), l.group, GetLangText(12000 + k), true);
      // Capacity is rounded up to whole pages, and the last label names the full page even if
      // fewer rows remain. With 100 rows a page, page 2 would read 201---300. RowsPerPage must be
      // above 0 or the loop would not end, and the list number needs exactly two digits because
      // ParseNodeKey splits the key there.
      for (int page = 0; page * perPage < Describe(l.kind).Capacity; ++page)
        add("C" + std::to_string(k) + std::to_string(page), ItemKey(k),
            std::to_string(page * perPage + 1) + "---" + std::to_string((page + 1) * perPage));
      continue;
    }
    addItem(k, l.group);
  }

  for (int code = 20; code <= 39; ++code) {
    if (code == 25) continue;
    std::string text = GetLangText(12000 + code);
    // A page whose text is empty gets no item, so the language texts also decide which settings
    // pages appear.
    if (text.empty()) continue;
    add(ItemKey(code), GroupOfSettingsItem(code), std::move(text));
  }

  addItem(ListNumber(ListKind::EncryptionCodes), "ND");
  return nodes;
}

void ListTree::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && e->modifiers() == Qt::NoModifier &&
      currentItem()) {
    e->accept();
    emit KeyboardChoice(currentItem(), true);
    return;
  }
  // The base class moves the current item first; comparing before and after catches whatever key
  // moved it, the type-ahead search included, and stays silent when the item is unchanged, as at
  // the end of the tree.
  QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(e);
  if (currentItem() && currentItem() != before) emit KeyboardChoice(currentItem(), false);
}

// Takes the widest label over all items, those in collapsed branches too, so opening a branch
// needs no more width. With an indentation of 20 and a decorated root, an item two levels down
// starts from (2 + 1) * 20 = 60 pixels.
int TreeLabelsWidth(const QTreeWidget* tree) {
  const QFontMetrics fm = tree->fontMetrics();
  int widest = 0;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
    int depth = 0;
    for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    // Indentation of every level including the root's branch mark, the label and the item's
    // own margins.
    const int w = (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation() +
                  fm.horizontalAdvance((*it)->text(0)) + 2 * fm.averageCharWidth();
    widest = std::max(widest, w);
  }
  const int frame = 2 * tree->frameWidth();
  // Room for the scroll bar is reserved even while it is not shown, so its appearance covers no
  // label.
  const int scrollBar = tree->verticalScrollBar() ? tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  return widest + frame + scrollBar;
}

void LoadShowTree(QTreeWidget* tree) {
  // A rebuild is no choice of the user.
  const QSignalBlocker quiet(tree);
  tree->clear();
  for (const TreeNodeEntry& n : ShowTreeNodes()) {
    QTreeWidgetItem* item;
    if (n.Parent.empty()) {
      item = new QTreeWidgetItem(tree);
    } else {
      QTreeWidgetItem* parent = FindNode(tree, n.Parent);
      // An entry whose parent is not in the tree yet is dropped, and its own children with it.
      if (!parent) continue;
      item = new QTreeWidgetItem(parent);
    }
    item->setText(0, QString::fromStdString(n.Text));
    item->setData(0, Qt::UserRole, QString::fromStdString(n.Key));
    if (n.Expanded) item->setExpanded(true);
  }
}

// A null item gives an empty key, which ParseNodeKey reads as Nothing.
std::string NodeKey(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

QTreeWidgetItem* FindNode(QTreeWidget* tree, std::string_view key) {
  // The view need not end in a NUL, so its length is passed along.
  const QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == k) return *it;
  return nullptr;
}

// The length after the first letter decides, not the letter itself: N17 leaves 17 and is item 17,
// C1712 leaves 1712 and is page 12 of list 17. The groups, such as NP, leave no number and stay
// Nothing.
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
