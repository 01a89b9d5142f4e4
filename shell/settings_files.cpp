/*
 * Loads and stores what the program keeps between runs or finds beside it: setup keys, edition,
 * test marker, menu flags and window placement. Values used during the run go into the shared
 * Settings(); the rest is returned to the caller. LoadCountryData has to run before
 * ChooseLanguage, which reads the edition it stored. Missing files and keys lead to defaults.
 */
#include "shell/settings_files.h"

#include <cerrno>
#include <QSettings>
#include <QString>
#include <cstdlib>
#include <vector>

#include "core/band_modes.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "link/port.h"
#include "platform/files.h"
#include "platform/fixed_text.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/numbers.h"

namespace tz {
namespace {

constexpr std::size_t kMarkerBytes = 32;

// A 16-bit number of the setup file, or nothing when the key is missing, empty, not a
// number or outside 16 bits.
std::optional<std::int16_t> SetupNumber(std::string_view key) {
  const std::string text = ReadProfileString(ReadableFile("mysetup.ini"), kSetupSection, key, "");
  if (text.empty() || !IsNumber(text)) return std::nullopt;
  try {
    return ToInt16(ValueOfText(text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The first field of a text as a comma-separated field reader takes it.
std::string FirstField(const std::string& text) {
  // Examples: "A,B",C gives A,B, while A B ,C gives A B with its trailing blank. A quote that is
  // never closed takes the rest of the text.
  std::size_t p = text.find_first_not_of(" \t");
  if (p == std::string::npos) return {};
  if (text[p] == '"') {
    const std::size_t end = text.find('"', p + 1);
    return text.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
  }
  const std::size_t end = text.find_first_of(",\r\n", p);
  return text.substr(p, end == std::string::npos ? std::string::npos : end - p);
}

std::string LocaleFromEnvironment() {
  // The usual POSIX precedence: LC_ALL wins over LC_MESSAGES, and that over LANG. A variable set
  // to nothing counts as not set.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return {};
}

QSettings PlacementStore() {
  // QSettings cannot be copied; returned like this, it is built directly in the caller's variable.
  return QSettings(QString::fromStdString(UserFile("KV_TZ741.conf").string()), QSettings::IniFormat);
}

}  // namespace

void LoadCountryData() {
  RunSettings& s = Settings();
  // The flag stays true when the file is missing or blank; only a first field other than the name
  // tested below clears it.
  s.EditionFlag = true;
  s.EditionName.clear();
  std::string text;
  if (!ReadWholeFile(ReadableFile("CountryData.ini"), text)) return;
  // A file with no field to read is taken as a missing one.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  s.EditionName = RTrimNull(FirstField(text));
  if (s.EditionName != "Rodo_Reder") s.EditionFlag = false;
}

std::string FactoryMarker() {
  return ReadProfileString(ReadableFile("mysetup.ini"), kSetupSection, "FactoryMarker", kDefaultFactoryMarker);
}

std::string BandModeAccessCode() {
  return ReadProfileString(ReadableFile("mysetup.ini"), kSetupSection, "BandModeCode", kDefaultBandModeAccessCode);
}

void LoadTestData() {
  RunSettings& s = Settings();
  s.FactoryTestMode = false;
  std::vector<std::uint8_t> bytes;
  // Only the first 32 bytes count: a shorter file never matches, and anything after them is
  // ignored.
  if (!ReadWholeFile(ReadableFile("TestData.ini"), bytes) || bytes.size() < kMarkerBytes) return;
  const std::string marker(bytes.begin(), bytes.begin() + kMarkerBytes);
  const std::string wanted = FactoryMarker();
  // An empty marker text keeps the mode off, whatever the file holds.
  s.FactoryTestMode = !wanted.empty() && RTrimNull(marker) == wanted;
}

int LanguageOfLocale(std::string_view localeName) {
  const std::string name = localeName.empty() ? LocaleFromEnvironment() : std::string(localeName);
  // Example: "de_DE.UTF-8" is cut to "de" and gives 4. "zh_TW.UTF-8" gives "zh" with region "TW"
  // and so 3, while "zh" alone or with another region ends at 1.
  const std::string lang = name.substr(0, name.find_first_of("_.@"));
  if (lang == "de") return 4;
  if (lang == "ru") return 5;
  if (lang == "zh") {
    const std::size_t u = name.find('_');
    const std::string region = u == std::string::npos ? "" : name.substr(u + 1, 2);
    if (region == "CN") return 2;
    if (region == "TW") return 3;
  }
  return 1;
}

void ChooseLanguage(std::string_view localeName) {
  int lang = LanguageOfLocale(localeName);
  const RunSettings& s = Settings();
  // With the flag cleared, a known edition name overrides the locale; an unknown name keeps the
  // locale's language.
  if (!s.EditionFlag) {
    if (s.EditionName == "Soft_English") lang = 1;
    else if (s.EditionName == "Soft_German") lang = 4;
    else if (s.EditionName == "Soft_Russian") lang = 5;
    else if (s.EditionName == "Soft_TChina") lang = 3;
  }
  SetLanguage(lang);
}

bool ReadMenuFlags() {
  auto& flags = Settings().MenuFlags;
  flags.fill(0);
  const auto file = UserFile("Setting.ini");
  std::error_code ec;
  // No file yet is a normal state: all flags stay 0 and the result is true.
  if (!std::filesystem::exists(file, ec)) return true;
  std::vector<std::uint8_t> bytes;
  if (ec || !ReadWholeFile(file, bytes)) {
    // A file that exists but cannot be read sets every flag to 1, and false tells the caller.
    flags.fill(1);
    return false;
  }
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // Each flag is two bytes, low byte first: 01 80 gives 0x8001, which is -32767. Bytes beyond
    // the end of a short file count as 0.
    const std::uint8_t lo = 2 * i < bytes.size() ? bytes[2 * i] : 0;
    const std::uint8_t hi = 2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : 0;
    flags[i] = static_cast<std::int16_t>(lo | (hi << 8));
  }
  return true;
}

bool WriteMenuFlags() {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t v : Settings().MenuFlags) {
    // Made unsigned before it is split, so a negative value keeps its bit pattern: -2 is 0xFFFE
    // and is written as FE FF.
    const auto u = static_cast<std::uint16_t>(v);
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  const auto file = UserFile("Setting.ini");
  if (WriteFileAtomic(file, bytes, false)) return true;
  // errno has to be read right after the failed write, since a library call in between could
  // change it.
  TellProfileWriteFailure(file, errno);
  return false;
}

std::string ReadSetupKeys() {
  const auto file = ReadableFile("mysetup.ini");
  RunSettings& s = Settings();
  // A missing or invalid number counts as 0. The last file's path is returned and not kept in
  // Settings().
  s.SameNameMode = SetupNumber("SameName").value_or(0);
  const std::string lastFile = ReadProfileString(file, kSetupSection, "LastFile", "");
  s.UiFontName = ReadProfileString(file, kSetupSection, "Soft_Font", "");
  return lastFile;
}

void ReadAltitudeUnit() { Settings().AltitudeUnit = SetupNumber("highunit").value_or(0); }

void WriteLastFile(const std::string& path) { WriteProfileString(SetupFile(), kSetupSection, "LastFile", path); }

std::string ReadLastFile() { return ReadProfileString(ReadableFile("mysetup.ini"), kSetupSection, "LastFile", ""); }

WindowPlacement LoadPlacement(const WindowPlacement& defaults) {
  QSettings store = PlacementStore();
  store.beginGroup("Settings");
  auto value = [&store](const char* key, double fallback) {
    bool ok = false;
    const double v = store.value(key).toString().toDouble(&ok);
    // Each value falls back by itself: if only MainTop is missing or no number, only Top comes
    // from the defaults.
    return ok ? v : fallback;
  };
  const QVariant maximized = store.value("MainMaximized");
  // A stored MainMaximized is true only as "1"; the default applies only when the key is missing.
  return {value("MainLeft", defaults.Left), value("MainTop", defaults.Top), value("MainWidth", defaults.Width),
          value("MainHeight", defaults.Height), maximized.isValid() ? maximized.toString() == "1" : defaults.Maximized};
}

void SavePlacement(const WindowPlacement& p) {
  QSettings store = PlacementStore();
  store.beginGroup("Settings");
  // The position and size pass through single precision, so digits beyond that are lost when they
  // are loaded again.
  store.setValue("MainLeft", QString::fromStdString(SingleText(static_cast<float>(p.Left))));
  store.setValue("MainTop", QString::fromStdString(SingleText(static_cast<float>(p.Top))));
  store.setValue("MainWidth", QString::fromStdString(SingleText(static_cast<float>(p.Width))));
  store.setValue("MainHeight", QString::fromStdString(SingleText(static_cast<float>(p.Height))));
  store.setValue("MainMaximized", p.Maximized ? "1" : "0");
  store.sync();
}

}  // namespace tz
