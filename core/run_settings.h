#pragma once
// Run-wide settings that the windows and the logic read: set at start-up from the user's
// setup file and changed by the dialogs that own them.
#include <array>
#include <cstdint>
#include <string>

namespace tz {

struct RunSettings {
  // 1 (or more) while several channels may share a name and the contact editor tests no
  // names; 0 = off. Stored as key "SameName" of the setup file.
  std::int16_t SameNameMode = 0;
  // Unit of the APRS altitude in the APRS settings editor: 0 feet, 1 metres. Read from key
  // "highunit" of the setup file; a load takes it from the APRS record.
  std::int16_t AltitudeUnit = 0;
  // The edition line of CountryData.ini, cleaned of trailing blanks and NULs; empty while no
  // edition has been read.
  std::string EditionName;
  // True while the edition offers no list import and export, no data-kind dialog and no
  // digital contact list: CountryData.ini missing or naming "Rodo_Reder".
  bool EditionFlag = true;
  // The face of the one interface font (UTF-8), key "Soft_Font" of the setup file; empty
  // keeps the windows' own faces.
  std::string UiFontName;
  // The factory test is offered (TestData.ini holds the factory marker).
  bool FactoryTestMode = false;
  // The screen's available size in pixels and whether it is the small 800 x 600 screen. Set
  // at start-up. The windows do not depend on it: each fits the screen it opens on, however
  // small (shell/ui/screen.h).
  std::int16_t ScreenPixelsX = 0;
  std::int16_t ScreenPixelsY = 0;
  bool IsSmallScreen = false;
  // The four switches of Setting.ini, written back unchanged at exit: [0] to [2] show the
  // 5-tone, 2-tone and DTMF items of the hidden Edit menu; [3] is only kept.
  std::array<std::int16_t, 4> MenuFlags{};
  // The band-mode dialog's access code was entered in this run: the maintenance band is
  // offered from then on.
  bool BandModeUnlocked = false;
};

RunSettings& Settings();

// True when the edition is "Soft_English": codeplug files then keep the contact list packed.
// False while no edition has been read.
bool IsSoftEnglishEdition();

// Takes the screen's available size in pixels: ScreenPixelsX, ScreenPixelsY and
// IsSmallScreen. An 800 x 600 screen is small, and so is one whose available area (less a
// panel, or an even smaller screen) is no larger.
void SetScreenSize(int widthPixels, int heightPixels);

}  // namespace tz
