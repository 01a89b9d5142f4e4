#pragma once
// The general settings as the rest of the program sees them: the live records, the working
// copies the settings window edits, and what follows from them.
//
// Every reader outside the settings window reads the live records (Live().OptionalEx,
// Live().RadioData.option, ...), never the working copies, which hold what the window last
// showed.
#include <string_view>

#include "core/records/settings_records.h"

namespace tz {

// The FM broadcast band limits follow the live FM band setting: 87.5 to 108 MHz for 0,
// 76 to 108 MHz for any other value. Runs after every load, radio read, New and settings OK.
void FollowFmBandRange();

// The four bytes of the talker-alias record that the settings window edits.
void CopySettingsAliasBytes(Talk_Alias& to, const Talk_Alias& from);

// Every FM channel in use whose frequency lies outside the FM band limits moves to the
// lower limit; a frequency on a limit stays.
void ClampFmChannelsToBand();

// Opening the settings window: the working copies (EditCopies) := the live records.
void TakeGeneralSettingsCopies();
// The settings window's OK, after the window stored its fields into the working copies:
// live Optional_Ex, Opt_ToneTip, the GPS template text (`gpsText`, UTF-8, ended by a NUL
// and padded to its 32 characters), option and the window's talker-alias bytes, in that
// order; then the FM band limits follow, the FM channels are brought into a changed FM band
// and the main window redraws its list.
void CommitGeneralSettings(std::string_view gpsText);

}  // namespace tz
