#include "shell/ui/fillers.h"
#include "core/record_in_use.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/lang.h"
#include "platform/codepage.h"
#include "shell/ui/ui_units.h"
#include "shell/widgets/member_list.h"

namespace tz {
namespace {

// Read-only: a filler must not look like a change to the tables' change journal.
const Codeplug& Tables() { return Live(); }

template <std::size_t N>
QString NameOf(const FixedText<N>& name) {
  return QString::fromStdString(ToUtf8(name.Text()));
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool ChannelInUse(std::int32_t slot) {
  const auto& channels = Tables().Channels;
  return slot >= 0 && slot < kChannelCount && InUse(channels[slot]);
}

bool RoamChannelInUse(std::int32_t slot) {
  return slot >= 0 && slot < kRoamChannelCount && InUse(Tables().RoamChannels[slot]);
}

// A member count read from a record, limited to its member array.
int MemberCount(std::int32_t count, std::size_t capacity) {
  return static_cast<int>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(capacity)));
}

void AddChannelEntry(QTreeWidget* view, int slot) { AddMemberEntry(view, slot + 1, NameOf(Tables().Channels[slot].Name)); }

void AddNumbers(QComboBox* list, int count, auto inUse) {
  for (int i = 0; i < count; ++i)
    if (inUse(i)) list->addItem(QString::number(i + 1));
}

void AddDtmf(QComboBox* list) {
  const auto& codes = Tables().RadioData.DTMFData.DTMFEncInfo;
  AddNumbers(list, kDtmfCodeCount, [&](int i) { return codes[i].Length > 0; });
}

void Add2Tone(QComboBox* list) {
  const auto& codes = Tables().RadioData.Tone2Data.tone2inf;
  AddNumbers(list, kTone2CodeCount, [&](int i) { return InUse(codes[i]); });
}

void Add5Tone(QComboBox* list) {
  const auto& codes = Tables().RadioData.Tone5Data.Tone5Info;
  AddNumbers(list, kTone5CodeCount, [&](int i) { return InUse(codes[i]); });
}

// The entries of a member or pick list, as the same-entry test sees them.
std::set<std::pair<QString, QString>> EntriesOf(const QTreeWidget* view) {
  std::set<std::pair<QString, QString>> entries;
  for (int i = 0; i < view->topLevelItemCount(); ++i)
    entries.emplace(view->topLevelItem(i)->text(0), view->topLevelItem(i)->text(1));
  return entries;
}

}  // namespace

void FillChannelCombo(QComboBox* list, std::int16_t type, std::string_view firstText, std::int16_t withVfo) {
  list->clear();
  if (!firstText.empty()) list->addItem(Utf8(firstText), 0);
  std::vector<std::pair<QString, std::int32_t>> rows;
  const int last = withVfo >= 1 ? kChannelCount : kMemoryChannelCount;
  const auto& channels = Tables().Channels;
  for (int s = 0; s < last; ++s) {
    const ChannelData& ch = channels[s];
    if (!InUse(ch)) continue;
    if (type >= 0 && (ch.Type & 1) != type) continue;
    rows.emplace_back(NameOf(ch.Name), ch.ID);
  }
  // An exchange sort by the value, as the lists always had: equal IDs keep the order it
  // gives them.
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (std::size_t k = j + 1; k < rows.size(); ++k)
      if (rows[k].second < rows[j].second) std::swap(rows[j], rows[k]);
  for (const auto& [name, id] : rows) list->addItem(name, id);
}

void FillZoneChannelCombo(QComboBox* list, std::string_view zoneName) {
  list->clear();
  list->addItem("VFO", 0);
  const auto& zoneTable = Tables().Zones;
  for (int z = 0; z < kZoneCount; ++z) {
    const zones& zone = zoneTable[z];
    if (!InUse(zone) || ToUtf8(zone.ZoneName.Text()) != zoneName) continue;
    const int count = MemberCount(zone.CH_Count, zone.CH_Index.size());
    for (int j = 0; j < count; ++j) {
      const std::int16_t member = zone.CH_Index[j];
      if (ChannelInUse(member)) list->addItem(NameOf(Tables().Channels[member].Name), j + 1);
    }
    return;
  }
}

void FillZoneCombo(QComboBox* list) {
  list->clear();
  for (const zones& zone : Tables().Zones)
    if (InUse(zone)) list->addItem(NameOf(zone.ZoneName));
}

void FillScanListCombo(QComboBox* list) {
  list->clear();
  list->addItem(Utf8(GetLangText(20089)));
  for (const ScanList& scan : Tables().ScanLists)
    if (InUse(scan)) list->addItem(NameOf(scan.Name));
}

void FillGCallListCombo(QComboBox* list) {
  list->clear();
  list->addItem(Utf8(GetLangText(20089)));
  for (const GroupCallS_64& group : Tables().GCallList)
    if (InUse(group) && group.G_Count > 0) list->addItem(NameOf(group.G_Name));
}

void FillSelfCodeCombo(QComboBox* list) {
  list->clear();
  for (const SelfCodeData& id : Tables().SelfCode)
    if (InUse(id)) list->addItem(NameOf(id.Name));
}

void FillRoamZoneCombo(QComboBox* list, std::string_view firstText) {
  list->clear();
  if (!firstText.empty()) list->addItem(Utf8(firstText));
  for (const Cur_RomaZones& zone : Tables().RoamZones)
    if (InUse(zone)) list->addItem(NameOf(zone.Name));
}

void FillFmNumberCombo(QComboBox* list) {
  list->clear();
  const auto& fm = Tables().FmChannels;
  AddNumbers(list, kFmVfo, [&](int i) { return InUse(fm[i]); });
}

void FillAmNumberCombo(QComboBox* list) {
  list->clear();
  const auto& am = Tables().AmChannels;
  AddNumbers(list, kAmVfo, [&](int i) { return InUse(am[i]); });
}

void FillDtmfCodeCombo(QComboBox* list) {
  list->clear();
  AddDtmf(list);
}

void Fill2ToneCodeCombo(QComboBox* list) {
  list->clear();
  Add2Tone(list);
}

void Fill5ToneCodeCombo(QComboBox* list) {
  list->clear();
  Add5Tone(list);
}

void AddDtmfCodeItems(QComboBox* list) { AddDtmf(list); }
void Add2ToneCodeItems(QComboBox* list) { Add2Tone(list); }
void Add5ToneCodeItems(QComboBox* list) { Add5Tone(list); }

void FillZonePickList(QTreeWidget* pick) {
  pick->clear();
  for (int s = 0; s < kMemoryChannelCount; ++s)
    if (ChannelInUse(s)) AddChannelEntry(pick, s);
}

void FillZoneMemberLists(QTreeWidget* pick, QTreeWidget* members, const zones& zone) {
  pick->clear();
  members->clear();
  const int count = MemberCount(zone.CH_Count, zone.CH_Index.size());
  std::vector<bool> isMember(kChannelCount, false);
  for (int j = 0; j < count; ++j) {
    const std::int16_t member = zone.CH_Index[j];
    if (member >= 0 && member < kChannelCount) isMember[member] = true;
    if (ChannelInUse(member)) AddChannelEntry(members, member);
  }
  for (int s = 0; s < kMemoryChannelCount; ++s)
    if (ChannelInUse(s) && !isMember[s]) AddChannelEntry(pick, s);
}

void FillRoamMemberPickList(QTreeWidget* pick) {
  pick->clear();
  for (int s = 0; s < kRoamChannelCount; ++s)
    if (RoamChannelInUse(s)) AddMemberEntry(pick, s + 1, NameOf(Tables().RoamChannels[s].WCName));
}

void FillRoamMemberLists(QTreeWidget* pick, QTreeWidget* members, std::int16_t count,
                         std::span<const std::int16_t> indexes) {
  pick->clear();
  members->clear();
  const int n = MemberCount(count, indexes.size());
  std::vector<bool> isMember(kRoamChannelCount, false);
  for (int j = 0; j < n; ++j) {
    const std::int16_t member = indexes[j];
    if (!RoamChannelInUse(member)) continue;
    isMember[member] = true;
    AddMemberEntry(members, member + 1, NameOf(Tables().RoamChannels[member].WCName));
  }
  for (int s = 0; s < kRoamChannelCount; ++s)
    if (RoamChannelInUse(s) && !isMember[s]) AddMemberEntry(pick, s + 1, NameOf(Tables().RoamChannels[s].WCName));
}

void FillScanMemberLists(QTreeWidget* pick, QTreeWidget* members, const ScanList& scanList) {
  members->clear();
  const int count = MemberCount(scanList.CH_Count, scanList.CH_Index.size());
  std::vector<bool> shown(kChannelCount, false);
  for (int j = 0; j < count; ++j) {
    const std::int16_t member = scanList.CH_Index[j];
    if (!ChannelInUse(member) || shown[member]) continue;
    shown[member] = true;
    AddChannelEntry(members, member);
  }
  FillChannelPickList(pick, members);
}

void FillChannelPickList(QTreeWidget* pick, QTreeWidget* members) {
  pick->clear();
  const auto taken = EntriesOf(members);
  for (int s = 0; s < kMemoryChannelCount; ++s) {
    if (!ChannelInUse(s)) continue;
    if (taken.count({QString::number(s + 1), NameOf(Tables().Channels[s].Name)})) continue;
    AddChannelEntry(pick, s);
  }
}

void MoveEditFrame(QWidget* form, QWidget* frame, QAbstractItemView* grid) {
  const QRect cell = grid->visualRect(grid->currentIndex());
  QWidget* container = frame->parentWidget() ? frame->parentWidget() : form;
  const QPoint at = grid->viewport()->mapTo(container, cell.topLeft());
  // One pixel less each way, as the frame's border overlaps the cell's grid lines.
  frame->setGeometry(at.x(), at.y(), cell.width() - 1, cell.height() - 1);
  const int buttonHeight = TwipsToPixels(400);
  for (QWidget* control : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QPushButton*>(control)) {
      frame->resize(frame->width(), buttonHeight);
      control->setGeometry(0, 0, cell.width(), buttonHeight);
    } else {
      control->setGeometry(-1, -1, frame->width(), frame->height());
    }
  }
}

}  // namespace tz
