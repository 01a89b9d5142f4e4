#pragma once
// Helpers of the member editors' tests: a codeplug without channels, zones, scan lists and
// roaming records, channels put into use by number, and the member views read and selected
// by record number.
#include <QTreeWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"

namespace tz::test {

inline void ClearChannelSide() {
  Codeplug& c = Live();
  for (int i = 0; i < kMemoryChannelCount; ++i) c.Channels[static_cast<std::size_t>(i)].Valid = 0;
  for (std::size_t i = 0; i < c.Zones.size(); ++i) {
    zones& z = c.Zones[i];
    z = zones{};
    z.ID = static_cast<std::int16_t>(i + 1);
    z.CH_Index.fill(-1);
    z.CurWorkCH_Sub = 1;
  }
  for (std::size_t i = 0; i < c.ScanLists.size(); ++i) {
    c.ScanLists[i].Valid = 0;
    c.ScanLists[i].CH_Count = 0;
    c.ScanLists[i].CH_Index.fill(-1);
  }
  for (auto& r : c.RoamChannels) r = Wander_Channel{};
  for (auto& r : c.RoamZones) {
    r.Valid = 0;
    r.RomaCH_Count = 0;
    r.RomaCH_Index.fill(-1);
  }
}

// Channel `number` in use, named "Ch<number>".
inline ChannelData& UseChannel(int number, double rx = 438.5) {
  ChannelData& ch = Live().Channels[static_cast<std::size_t>(number - 1)];
  ch = DefaultChannelTemplate().DefaultChannel;
  ch.ID = static_cast<std::int16_t>(number);
  ch.Valid = 1;
  ch.Name.AssignEnded(CpBytes("Ch" + std::to_string(number)));
  ch.RX_Fre = rx;
  ch.Dup = 0;
  ch.Offset_Fre = 0;
  return ch;
}

inline std::vector<int> Numbers(const QTreeWidget* view) {
  std::vector<int> out;
  for (int i = 0; i < view->topLevelItemCount(); ++i) out.push_back(view->topLevelItem(i)->text(0).toInt());
  return out;
}

inline QTreeWidgetItem* ItemOf(const QTreeWidget* view, int number) {
  for (int i = 0; i < view->topLevelItemCount(); ++i)
    if (view->topLevelItem(i)->text(0).toInt() == number) return view->topLevelItem(i);
  return nullptr;
}

// Selects exactly these entries; the first becomes the current item.
inline void SelectNumbers(QTreeWidget* view, std::initializer_list<int> numbers) {
  view->clearSelection();
  bool first = true;
  for (int n : numbers) {
    QTreeWidgetItem* item = ItemOf(view, n);
    if (!item) continue;
    if (first) view->setCurrentItem(item);
    item->setSelected(true);
    first = false;
  }
}

inline void SetCurrent(QTreeWidget* view, int number) { view->setCurrentItem(ItemOf(view, number)); }

// As the user does in a member window: channel `in` moved into the members with ">>", then
// member `out` taken out with "<<" (0: none).
template <class Panel>
void MoveInAndOut(Panel& panel, int in, int out) {
  if (in) {
    SelectNumbers(panel.Available(), {in});
    panel.InButton()->click();
  }
  if (out) {
    SetCurrent(panel.Members(), out);
    panel.OutButton()->click();
  }
}

}  // namespace tz::test
