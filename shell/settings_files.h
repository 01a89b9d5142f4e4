#pragma once
// The small settings files the program reads at start-up and writes at exit, and the
// interface language chosen from the locale and the edition. All of them live in the
// user's config folder.
//
//   CountryData.ini  the edition line (first field of the first line)
//   TestData.ini     the factory marker in its first 32 bytes
//   mysetup.ini      section "language": comPort, SameName, LastFile, CommHandle, Soft_Font,
//                    highunit, FactoryMarker, BandModeCode
//   Setting.ini      8 bytes: the four menu switches, 16-bit little-endian
#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace tz {

// The marker TestData.ini must hold for the factory test, unless key "FactoryMarker" of
// mysetup.ini names another.
inline constexpr const char* kDefaultFactoryMarker = "TZ741-FACTORY-TEST";

// EditionName := the first field of CountryData.ini; EditionFlag := false unless the file is
// missing, empty or names "Rodo_Reder".
void LoadCountryData();
// FactoryTestMode := the first 32 bytes of TestData.ini, cleaned of trailing blanks and NULs,
// equal the factory marker.
void LoadTestData();
std::string FactoryMarker();
// The access code of the band-mode dialog: key "BandModeCode" of mysetup.ini, else
// kDefaultBandModeAccessCode.
std::string BandModeAccessCode();

// The language of a POSIX locale name: 2 Chinese of China, 3 Chinese of Taiwan, 4 German,
// 5 Russian, 1 English for every other locale. An empty name reads LC_ALL, LC_MESSAGES and
// LANG in that order.
int LanguageOfLocale(std::string_view localeName);
// The language of the locale, overridden by a known edition line when the edition is not
// the one without the list tools; makes it current.
void ChooseLanguage(std::string_view localeName = "");

// MenuFlags from Setting.ini: a missing file gives (0, 0, 0, 0) and the bytes a shorter
// file lacks read 0; an unreadable file gives (1, 1, 1, 1) and false.
bool ReadMenuFlags();
// The four switches back to Setting.ini; false when it could not be written.
bool WriteMenuFlags();

// Keys of mysetup.ini read at start-up: SameNameMode ("SameName", 0 when missing or not a
// number), UiFontName ("Soft_Font") and the last file ("LastFile"), which is returned.
std::string ReadSetupKeys();
// AltitudeUnit := key "highunit"; a missing or non-numeric key leaves it 0.
void ReadAltitudeUnit();
// The last file key, written by the file commands.
void WriteLastFile(const std::string& path);
std::string ReadLastFile();

// The main window's placement in twips, kept under "Settings" in the config folder;
// `defaults` where nothing is stored (a first start).
struct WindowPlacement {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  bool Maximized = false;  // key "MainMaximized"; the four values are then the normal ones
};
WindowPlacement LoadPlacement(const WindowPlacement& defaults);
void SavePlacement(const WindowPlacement& placement);

}  // namespace tz
