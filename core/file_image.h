#pragma once
// The copies between the working tables and the file image, the new-codeplug operation
// built on them, and the change test that compares the two.
//
// After GetCurAllData, FileImageToData or NewFile the two sides are equal and
// IsDataChanged is false until something changes the working tables.
#include <functional>

namespace tz {

// Stamps the working header with this model's identity ("TZ741", "V200", the current band
// code) and copies every working table into the file image, empty entries included. On a
// failure it shows "GetCurAllData_Error" and returns false; the tables after the failing
// one are not copied. Within a FileLoadScope, data that counted as changed when the load
// began still count as changed afterwards.
bool GetCurAllData();
// The same copy without the message: a failure throws (std::bad_alloc when there was no
// memory for it), for a caller that says it in its own words.
void CopyDataToImage();
inline constexpr const char* kCopyToImageError = "GetCurAllData_Error";

// Copies the file image into the working tables and makes the image's model, band code,
// band text and band limits current, and with them a new channel's default (LoadDefaultChannel:
// without Default.ini, the middle of the band); the APRS altitude unit follows the copied APRS
// record. A file image whose band code is not 0..18 has no band text: it is refused with
// false before anything changes, and the loader shows its load-failure message.
bool FileImageToData();

// Held by every file load for its whole run. Loads parse into the file image, and a failed
// one makes the image equal to the working tables again (GetCurAllData); within a load that
// copy keeps data that counted as changed when the outermost load began counted as changed,
// since nothing of them reached a file. A successful load (FileImageToData) clears that.
// When the outermost scope ends, the tables give back the pages past their made slots and
// memory kept for the next load is cut to what this one needed (GiveBackUnneededMemory).
class FileLoadScope {
 public:
  FileLoadScope();
  ~FileLoadScope();
  FileLoadScope(const FileLoadScope&) = delete;
  FileLoadScope& operator=(const FileLoadScope&) = delete;
};

// What an open puts right in the working tables after its copy (the repeats it removes from
// zones and scan lists, the ring flags it masks) becomes the change test's baseline: the file
// image takes those tables over, so data just opened count as unchanged.
void KeepOpenedAsBaseline();

// True when `code` is a band code the program knows (0..18).
bool IsKnownBandCode(int code);

// A new default codeplug (InitAllData), then the main window shows the lists again
// (ShowListByData of core/view_hooks.h); then everything kept for the next use of the
// codeplug before is given back (GiveBackKeptMemory of platform/pages.h).
bool NewFile();

// True when a field that the codeplug file carries (or that the change rules name) differs
// between the working tables and the file image. Texts are compared after RTrimNull,
// numbers by value; fields of list entries not in use are ignored; member lists count up
// to their member count. Fields that only the working copy keeps (the channels' rebound
// contact and group indexes and set_tdma_item_en, the hot keys' editor indexes) are not
// compared.
bool IsDataChanged();

// The three groups of IsDataChanged; each is true when its group is equal.
bool IsSameSettingsData();
bool IsSameListData();
bool IsSameExtendedData();

}  // namespace tz
