#pragma once
// The 5-tone standards and what the 5-tone editor's load fills with them: the standard
// lists, the other choice lists of the window, the layout of its code grid and the
// description of a standard with its symbol frequencies.
//
// Every list entry keeps, as its item data, the code the record stores for it (a standard
// number, a time in the list's unit, a stop-code symbol), so the editor shows and stores by
// value (editors/common/value_lists.h).
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/signalling_records.h"
#include "editors/common/value_lists.h"

class QComboBox;
class QPlainTextEdit;
class QTableWidget;

namespace tz {

inline constexpr int kToneStandardCount = 15;
inline constexpr int kToneSymbolCount = 16;

// One fixed standard: its name, the frequency text of each symbol 0..9, A..F in Hz as the
// description shows it ("" where the standard has no tone) and its tone time in ms.
struct ToneStandard {
  const char* Name;
  std::array<const char*, kToneSymbolCount> Symbols;
  const char* ToneTime;
};
const std::array<ToneStandard, kToneStandardCount>& ToneStandards();
// The standard of a name (exact, case-sensitive); -1 for any other name, which stands for
// the user-defined standard.
int ToneStandardNumber(std::string_view name);
// The tone time in ms the editor proposes for a standard's name: the table's, 70 for the
// user-defined standard.
int ToneStandardTime(std::string_view name);

// The description of a standard (UTF-8): 21 lines, each ended by CR LF. `userTones` are the
// user-defined standard's symbol frequencies in tenths of Hz. The four headings are section
// OPTION texts 60085..60088 of the current language, read afresh on every call.
std::string ToneSetInfoText(std::string_view name, const std::array<std::int16_t, kTone5SymbolCount>& userTones);

// Empties the list and adds the 15 standard names; each entry keeps its standard number.
void FillToneSetList(QComboBox* list);
// Puts the description of the standard named `name` into the description field, replacing
// its text; the user-defined standard's frequencies come from the editor's working copy.
void ShowToneSetInfo(QPlainTextEdit* field, const QString& name, const Tone5Data& work);

// The 5-tone editor's controls that InitCBList_5Tone and InitGrid_5Tone fill, by their
// names in the window (ComboBox1 runs from index 1 to 12; index 0 is not used).
struct FiveToneControls {
  std::array<QComboBox*, 13> ComboBox1{};
  QComboBox* ComboBox2 = nullptr;  // standard editor of grid column 3
  QComboBox* ComboBox3 = nullptr;  // tone-time editor of grid column 4
  std::array<QComboBox*, 2> ComboBox4{};  // standard of the PTT ID begin (0) and end (1) codes
  std::array<QComboBox*, 2> ComboBox5{};  // tone time of the PTT ID begin and end codes
  QComboBox* ComboBox6 = nullptr;  // number of the info code shown
};

// Fills the window's choice lists in the load's order. Values kept by the entries:
// standards their number; ComboBox6 the info-code number 1..16; tone times and the reset
// time the number itself; pretime, time-lapse after encode and first delay the number / 10
// (10..2550 keep 1..255); first delay after a stop, stop time and decode time the number / 10
// (from 0); the PTT ID pause time 0 for its first entry, else its number; the stop code 0 for
// its first entry, else the symbol's hexadecimal value (11, 12, 13, 15).
void InitCBList_5Tone(const FiveToneControls& controls);

// Lays out the code grid (its rows, columns and fixed row as the window made it): header row
// height, column widths, centred cells, the entry numbers 1..100 in column 0, the header row
// in dark blue and the entry numbers in blue.
void InitGrid_5Tone(QTableWidget* grid);

}  // namespace tz
