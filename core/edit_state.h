#pragma once
// The edit state that ties the main window's grids to the record editors: which list the
// main window shows, which page of the digital contacts, and the current record of each
// list kind.
#include <array>
#include <cstdint>

#include "core/list_kinds.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"

namespace tz {

struct EditState {
  std::int16_t ListKind = 0;  // 0..19
  std::int16_t ListPage = 0;  // page of the digital-contact grid, 0..24
  // Current record of each list kind as a 1-based grid row; 0 = none yet.
  std::array<std::int32_t, kListKindCount> CurRow{};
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
};

EditState& Edit();
EditorCopies& EditCopies();
void ResetEditState();

}  // namespace tz
