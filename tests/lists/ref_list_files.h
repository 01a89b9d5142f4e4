// The list files that carry the records of the references' lists, written apart from the
// import's own table (lists/csv_apply.cpp), and the naming of a record of a list whose records
// have names of their own: what the reference tables of the import tests build their files from.
#pragma once

#include <cstddef>
#include <string>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"

namespace tz::test {

// The list file whose lines hold the records of each holder; -1 for the settings and the alarm,
// which no list file carries.
inline int HolderListFile(RefHolder holder) {
  switch (holder) {
    case RefHolder::Channels: return kListChannels;
    case RefHolder::Zones: return kListZones;
    case RefHolder::ScanLists: return kListScanLists;
    case RefHolder::GroupLists: return kListGroupLists;
    case RefHolder::RoamZones: return kListRoamZones;
    case RefHolder::ZoneBars: return kListZoneBars;
    case RefHolder::QuickCalls: return kListQuickCalls;
    case RefHolder::HotKeys: return kListHotKeys;
    case RefHolder::Aprs: return kListAprs;
    default: return -1;
  }
}

// The list file whose lines give the records of a list whose records have names of their own;
// -1 for a list whose records have none.
inline int NamedListFile(RefList list) {
  switch (list) {
    case RefList::Channels: return kListChannels;
    case RefList::RadioIds: return kListRadioIds;
    case RefList::Zones: return kListZones;
    case RefList::ScanLists: return kListScanLists;
    case RefList::Contacts: return kListContacts;
    case RefList::GroupLists: return kListGroupLists;
    case RefList::RoamChannels: return kListRoamChannels;
    case RefList::RoamZones: return kListRoamZones;
    default: return -1;
  }
}

// Names record `s` of a list whose records have names of their own, `utf8` as an editor stores
// it (ended with a NUL, so a blank at its end is kept); false, the list left as it is, for a
// list whose records have none.
inline bool NameListRecord(Codeplug& cp, RefList list, std::size_t s, const std::string& utf8) {
  const CpText name = FromUtf8(utf8);
  switch (list) {
    case RefList::Channels: cp.Channels[s].Name.AssignEnded(name); return true;
    case RefList::RadioIds: cp.SelfCode[s].Name.AssignEnded(name); return true;
    case RefList::Zones: cp.Zones[s].ZoneName.AssignEnded(name); return true;
    case RefList::ScanLists: cp.ScanLists[s].Name.AssignEnded(name); return true;
    case RefList::Contacts: cp.Contacts[s].Name.AssignEnded(name); return true;
    case RefList::GroupLists: cp.GCallList[s].G_Name.AssignEnded(name); return true;
    case RefList::RoamChannels: cp.RoamChannels[s].WCName.AssignEnded(name); return true;
    case RefList::RoamZones: cp.RoamZones[s].Name.AssignEnded(name); return true;
    default: return false;
  }
}

}  // namespace tz::test
