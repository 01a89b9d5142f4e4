#pragma once
// The choice lists and pick lists through which editors name records of other lists, filled
// with the entries of core/filler_queries.h so that every editor offers the same entries in
// the same order; a filler changes no record.
//
// Texts are UTF-8. Choice lists whose value is not the entry's text keep it in the item
// data (FillChannelCombo, FillZoneChannelCombo); member and pick list entries are those of
// AddMemberEntry.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/records/channel_records.h"

class QComboBox;
class QTreeWidget;
class QWidget;
class QAbstractItemView;

namespace tz {

// Channels of slots 0..3999 (0..4001 when `withVfo` is 1 or more) whose Type bit 0 equals
// `type` (any type when it is below 0), by their ID; `firstText`, when not empty, stands
// first with value 0. Value: the channel's ID.
void FillChannelCombo(QComboBox* list, std::int16_t type, std::string_view firstText, std::int16_t withVfo);
// "VFO" (value 0), then the members of the first zone in use named `zoneName` that name a
// channel in use. Value: the member's 1-based position in the zone.
// `zoneName` as the zone list shows it (UTF-8).
void FillZoneChannelCombo(QComboBox* list, std::string_view zoneName);
void FillZoneCombo(QComboBox* list);
// After text 20089 (no scan list).
void FillScanListCombo(QComboBox* list);
// After text 20089; lists without members are left out.
void FillGCallListCombo(QComboBox* list);
void FillSelfCodeCombo(QComboBox* list);
// After `firstText` when it is not empty.
void FillRoamZoneCombo(QComboBox* list, std::string_view firstText);
// The numbers 1..100 of the FM and AM channels in use (never the VFO entry).
void FillFmNumberCombo(QComboBox* list);
void FillAmNumberCombo(QComboBox* list);
// The numbers of the signalling codes: DTMF 1..16, 2-tone 1..24, 5-tone 1..100.
void FillDtmfCodeCombo(QComboBox* list);
void Fill2ToneCodeCombo(QComboBox* list);
void Fill5ToneCodeCombo(QComboBox* list);
// The same entries added after those the list already holds.
void AddDtmfCodeItems(QComboBox* list);
void Add2ToneCodeItems(QComboBox* list);
void Add5ToneCodeItems(QComboBox* list);

// Member and pick lists. The pick list is emptied and refilled; the member list, where the
// filler takes one, too.
void FillZonePickList(QTreeWidget* pick);
void FillZoneMemberLists(QTreeWidget* pick, QTreeWidget* members, const zones& zone);
void FillRoamMemberPickList(QTreeWidget* pick);
void FillRoamMemberLists(QTreeWidget* pick, QTreeWidget* members, std::int16_t count,
                         std::span<const std::int16_t> indexes);
// The scan list's members that name a channel in use, once each; then FillChannelPickList.
void FillScanMemberLists(QTreeWidget* pick, QTreeWidget* members, const ScanList& scanList);
// Every channel in use of slots 0..3999 that has no entry in the member list yet.
void FillChannelPickList(QTreeWidget* pick, QTreeWidget* members);

// Places the in-cell editor `frame` over the grid's current cell: a frame holding a button
// becomes a button-high strip with the button across it; any other control covers the
// frame and hides its border.
void MoveEditFrame(QWidget* form, QWidget* frame, QAbstractItemView* grid);

}  // namespace tz
