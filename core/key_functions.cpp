/*
 * Builds the texts offered for programmable keys and translates between a chosen text and the
 * number stored for it. KeyFunMasterTexts makes the master list, whose positions are the stored
 * values; KeyFunListTexts makes the shorter list one kind of key offers; KeyFunStoredValue and
 * KeyFunShownText go from text to position and back. Rows of a key list are not stored values, so
 * a choice has to travel by its text. Both lists take their texts from the current language, so a
 * master list must be built again after a language change. KeyFunHelpText stands apart, looking up
 * fixed English names.
 */
#include "core/key_functions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/extended_flags.h"
#include "core/lang.h"

namespace tz {

namespace {

constexpr std::int32_t kNoFunctionKey = 39006;
// The order is part of the stored format, since these entries close the master list: moving one
// changes the value of its function. With texts for all codes but 7, 39380 is stored as 46 and
// 39216 as 48.
constexpr std::array<std::int32_t, kKeyFunNamedCount> kNamedKeys = {
    39380, 39381, 39216, 39217, 39218, 39219, 39220, 39221, 39222, 39223, 39224, 39225, 39226, 39227};

// What sets one kind of key list apart: leftOut holds function codes, not list positions, and tail
// holds language keys in the order they are shown.
struct VariantRule {
  std::vector<int> leftOut;
  std::vector<std::int32_t> tail;
};

// Both ends are included. The default skip of 0 leaves nothing out, as the ranges used here lie
// far above it.
std::vector<std::int32_t> KeyRange(std::int32_t first, std::int32_t last, std::int32_t skip = 0) {
  std::vector<std::int32_t> keys;
  for (std::int32_t k = first; k <= last; ++k)
    if (k != skip) keys.push_back(k);
  return keys;
}

// Every named variant leaves out codes 5 and 7, and the two long-press ones also 11 and 17.
// Language key 39222 is missing from the long-press tails and from ShortWithout39222, and the
// handset tails start at 39217 instead of 39216.
VariantRule RuleOf(KeyFunVariant v) {
  switch (v) {
    case KeyFunVariant::Short: return {{5, 7}, KeyRange(39216, 39227)};
    case KeyFunVariant::ShortPlusPair: {
      std::vector<std::int32_t> tail = {39380, 39381};
      for (std::int32_t k : KeyRange(39216, 39227)) tail.push_back(k);
      return {{5, 7}, tail};
    }
    case KeyFunVariant::Long: return {{5, 7, 11, 17}, KeyRange(39216, 39227, 39222)};
    case KeyFunVariant::ShortWithout39222: return {{5, 7}, KeyRange(39216, 39227, 39222)};
    case KeyFunVariant::HandsetShort: return {{5, 7}, KeyRange(39217, 39227)};
    case KeyFunVariant::HandsetLong: return {{5, 7, 11, 17}, KeyRange(39217, 39227, 39222)};
  }
  // Reached only for a value outside the enumerators: nothing is left out and no named functions
  // follow.
  return {};
}

// Codes that need a feature the installation lacks.
bool ExcludedBySwitch(int code) {
  // This filters only what a key list offers. The master list keeps these codes whatever the
  // switches say, so stored values do not shift between installations with different features.
  if ((code == 16 || code == 34 || code == 36) && !FlagSet(static_cast<int>(Feature::Gps))) return true;
  if (code == 39 && !FlagSet(static_cast<int>(Feature::Aprs))) return true;
  return false;
}

}  // namespace

// Two runs of language keys cover the codes: 1 to 30 give 30050 to 30079, and 31 to 46 give 39200
// to 39215. Code 7 is tested first because it lies inside the first run. A result of 0 means no
// text, for codes out of range too.
std::int32_t GetKeyFunLangKey(std::int32_t code) {
  if (code == 7) return 0;
  if (code >= 1 && code <= 30) return 30049 + code;
  if (code >= 31 && code <= 46) return 39169 + code;
  return 0;
}

std::vector<std::string> KeyFunMasterTexts() {
  std::vector<std::string> master = {GetLangText(kNoFunctionKey)};
  for (int code = 1; code <= kKeyFunCodeCount; ++code) {
    const std::int32_t key = GetKeyFunLangKey(code);
    if (key == 0) continue;
    std::string text = GetLangText(key);
    if (!text.empty()) master.push_back(std::move(text));
  }
  // Added without the test for an empty text used above: KeyFunListTexts subtracts exactly
  // kKeyFunNamedCount from the list's size, so all fourteen must be present.
  for (std::int32_t key : kNamedKeys) master.push_back(GetLangText(key));
  return master;
}

std::vector<std::string> KeyFunListTexts(KeyFunVariant variant, const std::vector<std::string>& master) {
  const VariantRule rule = RuleOf(variant);
  std::vector<std::string> texts = {master.empty() ? GetLangText(kNoFunctionKey) : master.front()};
  // With texts for all codes but 7 the master list has 1 + 45 + 14 = 60 entries, which makes last
  // 46, the highest code. The size is cast before subtracting so that an empty master list gives
  // -14 and the loop is skipped, where an unsigned difference would wrap to a huge number.
  const int last = static_cast<int>(master.size()) - kKeyFunNamedCount;
  for (int code = 1; code <= last; ++code) {
    // Leaving codes out is what separates rows from stored values: in a Short list row 5 is code
    // 6, which the master list holds at position 6 when codes 1 to 6 all have texts.
    if (std::find(rule.leftOut.begin(), rule.leftOut.end(), code) != rule.leftOut.end()) continue;
    if (ExcludedBySwitch(code)) continue;
    const std::int32_t key = GetKeyFunLangKey(code);
    texts.push_back(key ? GetLangText(key) : std::string());
  }
  for (std::int32_t key : rule.tail) texts.push_back(GetLangText(key));
  return texts;
}

std::optional<int> KeyFunStoredValue(const std::vector<std::string>& master, std::string_view text) {
  // The match is exact, byte for byte. If two functions share a text, the earlier position is
  // stored for both, so the later one cannot be told apart by its text.
  const auto it = std::find(master.begin(), master.end(), text);
  if (it == master.end()) return std::nullopt;
  return static_cast<int>(it - master.begin());
}

std::string KeyFunShownText(const std::vector<std::string>& master, int value) {
  if (master.empty()) return {};
  // A value outside the list reads as entry 0, and KeyFunStoredValue turns that text into 0, so
  // storing what is shown replaces the odd value. With 60 entries the last valid value is 59.
  if (value < 0 || value >= static_cast<int>(master.size())) return master.front();
  return master[static_cast<std::size_t>(value)];
}

std::optional<std::string> KeyFunHelpText(std::string_view name) {
  static const std::string hotKeys = "Selects Hot Keys 1-6 Note: Hot key setup details on next page";
  // Built on the first call and kept for later ones; hotKeys has to come before it because six
  // rows copy that text. Names are compared with case, so "GPS" and "Gps" are separate rows. They
  // stay English whatever language is current, so a translated name finds a description only if it
  // is spelled the same.
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"Off", "No Function"},
      {"Voltage", "Check the current battery capacity voltage"},
      {"Power", "Switch the power between super high, high, middle and low power."},
      {"Talk Around", "Switch between simplex and Repeater mode"},
      {"Reverse", "Turn on/off the frequency reverse function.."},
      {"Encrypt/Scram", "Choose the digital encryption group for digital channel"},
      {"Call", "In Analog mode, send the DTMF/5TONE/2TONE encode. This function is only valid for analog channel."},
      {"Vox", "Set up the VOX level"},
      {"VFO/MR", "Switch between VFO mode and memory channel mode."},
      {"Sub PTT", "Sub channel PTT, press to start the call on sub channel (NOTE: On PF1 - PF2 - PF3 Keys Only)"},
      {"Scan", "Press the key to start or stop scanning the channels in scan list."},
      {"FM Radio", "FM radio on/off"},
      {"Alarm", "Long press the key to start alarm, short press again to exit the alarm."},
      {"Record Switch", "Enable/disable the recording function"},
      {"Record", "Start/stop recording. When stop recording, the radio will remind repeat or send the record."},
      {"SMS", "In digital mode, press to enter into SMS messages"},
      {"Dial", "Start the manually dial"},
      {"GPS", "Enable / disable the GPS function"},
      {"Monitor", "Monitor the weak signal or the signal with unmatched ID."},
      {"Main Channel Switch", "Choose channel A or channel B as the main channel"},
      {"Hot Key 1", hotKeys},
      {"Hot Key 2", hotKeys},
      {"Hot Key 3", hotKeys},
      {"Hot Key 4", hotKeys},
      {"Hot Key 5", hotKeys},
      {"Hot Key 6", hotKeys},
      {"Work Alone", "Turn on/off the work alone function."},
      {"Nuisance Delete", "During scanning, press the key to skip the unwanted channel"},
      {"Digital Monitor", "In DMR mode, press the key to turn on/off digital monitor "},
      {"Sub CH On/Off", "Turn on/ off the sub channel"},
      {"Priority Zone", "Switch to Priority Zone"},
      {"VFO Scan",
       "Press the key to start or stop the VFO scan.   \nThe VFO scan start and end frequency should be set in CPS "
       "-Optional Setting - VFO Scan."},
      {"Enhanced Sound", "In digital channel, switch the microphone tone to normal or enhanced mode."},
      {"LastCall Reply", "In digital channel, press the key to access the last call and press PTT to call back."},
      {"Channel Type Switch", "Switch the channel type(Analog, Digital, Ana+Dgi, Dgi+Ana)"},
      {"Ranging",
       "When the radio receives a call and the suspension time is on, press the key programmed as  Ranging to "
       "obtain the caller's position "},
      {"Roaming",
       "In standby, press the key programmed as Roaming to search and lock on the repeater with strongest signal. "
       "(Note: After lock on a repeater, the radio will return to last frequency only after channel or frequency is "
       "changed. The repeater frequency list must pre- programmed in CPS.)"},
      {"Channel Ranging",
       "In standby, if the call contact type for a channel is [Private call] , press the key programmed as [Channel "
       "Ranging] to turn on this function. The radio will automatically start ranging function when turn to this "
       "channel."},
      {"Max Volume",
       "In standby, press the key programmed as [Max Volume], will enable users to set the maximum RX volume."},
      {"Slot Set", "Choose Slot for current channel, this function is only valid in repeater mode."},
      {"APRS Type Switch", "Choose Aprs Type for current channel."},
      {"Zone Select",
       "In standby, press the programmed  Zone Select key, it will allow you input the zone number and then press "
       "confirm key will switch to the zone."},
      {"Roaming Setting", "Sets Roaming Function"},
      {"A Channel Mute", "Mute the main channel"},
      {"B Channel Mute", "Mute the SUB channel"},
      {"APRS Setting", "Sets APRS Function"},
      {"Speaker Mode", "Set speaker in radio or in speaker to work"},
      {"Repeater", "Turn on or off the cross band repeater mode"},
      {"Zone+", "Switch the zone up"},
      {"Zone-", "Switch the zone down"},
      {"Mute timing",
       "Press the key to mute the radio in set time. The mute timing should be set in CPS -Optional Setting - Other "
       "-Mute Timing."},
      {"CTC/DCS Set", "Set the CTCSS/DCS for analog channel"},
      {"TBST Send", "Send the TBST Tone"},
      {"Bluetooth", "Enable / disable the bluetooth function"},
      {"Gps", "Enable / disable the GPS function "},
      {"Ch.Name", "Switch between channel name display and frequency display for the current channel"},
      {"CDT Scan",
       "Enable / disable the CTCSS/DCS scanning for the analog channel. When the radio finds matched CTCSS/DCS for "
       "current channel, it will open the speaker and start receiving.\nOnly the analog channels with CTCSS/DCS "
       "signalling is able to start the CDT scanning."},
      {"APRS Send", "Transmit the APRS"},
      {"AM/FM", "Turn on/off AM air band receive or FM radio receive"},
      {"GPS Information", "Check the GPS position information"},
      {"Ana Aprs Info", "Fast accessing the received analog APRS information"},
  };
  // The first row with the name wins, so a second row of the same name would never be reached.
  for (const auto& [n, text] : table)
    if (n == name) return text;
  return std::nullopt;
}

}  // namespace tz
