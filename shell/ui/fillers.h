#pragma once
// The choice lists and pick lists through which editors name records of other lists, filled
// with the entries of core/filler_queries.h so that every editor offers the same entries in
// the same order; a filler changes no record.
//
// Texts are UTF-8. Each entry of a choice list keeps in its item data the value the field it
// fills stores for it (a record's slot or number, a none value), so that the field is never
// found again from the entry's text: two records of one name, or one named like the "none"
// entry, stay apart. Member and pick list entries are those of AddMemberEntry.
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
// "VFO" (value 0), then the members of zone `zone` (its index) that name a channel in use.
// Value: the member's 1-based position in the zone.
void FillZoneChannelCombo(QComboBox* list, std::int64_t zone);
// The zones in use. Value: the zone's index.
void FillZoneCombo(QComboBox* list);
// Text 20089 with the channel's "no scan list" (255), then the scan lists in use. Value: the
// scan list's index.
void FillScanListCombo(QComboBox* list);
// Text 20089 with the channel's "no group list" (0), then the receive group lists in use that
// have members. Value: the list's number from 1.
void FillGCallListCombo(QComboBox* list);
// The radio IDs in use. Value: the radio ID's index.
void FillSelfCodeCombo(QComboBox* list);
// The roaming zones in use. Value: the zone's index (the current roaming zone of the
// settings); after `firstText` (value 0), when it is not empty, the zone's number from 1 (a
// channel's roaming zone).
void FillRoamZoneCombo(QComboBox* list, std::string_view firstText);
// The numbers 1..100 of the FM and AM channels in use (never the VFO entry). Value: the
// channel's index.
void FillFmNumberCombo(QComboBox* list);
void FillAmNumberCombo(QComboBox* list);
// The numbers of the signalling codes: DTMF 1..16, 2-tone 1..24, 5-tone 1..100. Value: the
// code's index (its number less one).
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
