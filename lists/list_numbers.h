#pragma once
// The numbers of the lists that travel as CSV files (0 to 23). This numbering is the list
// files' own and differs from the list kinds of the main window's tree: it selects the row
// of the import and export dialogs, the record limit, the size of the column map and the
// list's part in the one table of CSV lists (lists/csv_list.h).
#include <cstdint>
#include <string>

namespace tz {

enum ListNo : int {
  kListChannels = 0,
  kListRadioIds = 1,
  kListZones = 2,
  kListScanLists = 3,
  kListAddressBook = 4,
  kListContacts = 5,
  kListSms = 6,
  kListFmChannels = 7,
  kListGroupLists = 8,
  kListTone5Codes = 9,
  kListTone2Codes = 10,
  kListDtmfCodes = 11,
  kListQuickCalls = 12,
  kListStatusTexts = 13,
  kListHotKeys = 14,
  kListDmrIds = 15,
  kListAutoRepOffsets = 16,
  kListRoamChannels = 17,
  kListRoamZones = 18,
  kListAprs = 19,
  kListAmChannels = 20,
  kListZoneBars = 21,
  kListAesKeys = 22,
  kListArc4Keys = 23,
};
inline constexpr int kListNoCount = 24;

constexpr bool IsListNo(int k) { return k >= 0 && k < kListNoCount; }

// The record limit of a list: the records a file may carry and the positions the writer
// visits; -1 for a number that names no list.
std::int32_t ListMaxCount(int k);

// The longest line (bytes, without its line end) a file of list k may have: a DMR ID line
// holds at most 10,000 characters, a line of any other list 65,536 (a zone of 250 members
// named in UTF-8 with their frequencies stays well inside). 0 for a number that names no list.
std::int64_t LongestListLine(int k);
// The largest file list k can hold: its records and the header line, each of the longest
// line and its line end, and a byte-order mark. 0 for a number that names no list.
std::int64_t ListFileByteLimit(int k);

// The language key (section OTHER) of the list's caption on both dialogs.
std::int32_t ListCaptionKey(int k);
// The caption of list k in the current language (UTF-8).
std::string ListCaption(int k);
// The default file name of list k: its caption without "&", "/" and blanks, then ".CSV".
std::string DefaultListFileName(int k);

}  // namespace tz
