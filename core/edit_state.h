#pragma once
// The edit state that ties the main window's grids to the record editors: which list the
// main window shows, which page of the digital contacts, and the current record of each
// list kind.
#include <array>
#include <cstdint>
#include <string>

#include "core/friends.h"
#include "core/list_kinds.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"

namespace tz {

// The contact picker's exchange with the window that opens it (the channel editor, the
// one-touch hot keys, the APRS settings): the caller names the contact to preselect, the
// picker hands back the chosen one.
struct ContactHandOver {
  std::int16_t ContactSelOfferNone = 0;  // not 0: the first cell is the "none" entry
  std::string ContactSelName;            // UTF-8
  std::int32_t ContactSelId = 0;         // radio ID; -1 for the "none" entry
  std::string ContactSelTypeText;        // call type text; "" for the "none" entry
  // The contact's index, by which the caller stores the contact chosen (never found again by
  // its name and ID, which two contacts may share); -1 for the "none" entry or none known.
  std::int32_t ContactSelIndex = -1;
  std::int16_t ContactSelChosen = 0;     // -1 after a choice, 0 when closed without one
};

struct EditState {
  std::int16_t ListKind = 0;  // 0..19
  std::int16_t ListPage = 0;  // page of the digital-contact grid, 0..24
  // Current record of each list kind as a 1-based grid row; 0 = none yet.
  std::array<std::int32_t, kListKindCount> CurRow{};
  ContactHandOver ContactSel;
  FriendState Friends;  // the friend list of the last load and the last search's result
};

// The records some editors work on until the user confirms: zero-filled at start and never
// reset afterwards, so each holds what its editor last showed.
struct EditorCopies {
  ChannelData EditChannel{};   // channel editor
  SMSData EditSms{};           // SMS editor
  option EditOption{};         // general settings editor
  Opt_ToneTip EditToneTip{};   // general settings editor, alert tones
  Tone5Data EditTone5{};       // 5-tone editor and its dialogs
  Optional_Ex EditOptionalEx{};  // general settings editor, extended settings
  Talk_Alias EditTalkAlias{};    // general settings editor, its four talker-alias bytes
};

EditState& Edit();
EditorCopies& EditCopies();
void ResetEditState();

}  // namespace tz
