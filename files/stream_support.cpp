/*
 * Selects which entries of four sparse tables get listed, and refills those tables with defaults.
 * The collectors return references into the table they walk, so it must outlive the list. Each
 * collector's test has to agree with its filler, or an entry left out would read back changed.
 */
#include "files/stream_support.h"

#include "core/defaults.h"

#include <algorithm>

#include "platform/fixed_text.h"

namespace tz {

// Being no template, this overload wins over the std::array one for this table.
std::int32_t Get_Used_Count(const std::array<DTMFCodeEntry, kDtmfCodeCount>& codes) {
  std::int32_t n = 0;
  for (const DTMFCodeEntry& c : codes)
    if (c.Length > 0) ++n;
  return n;
}

// Default MenuType cycles through 1 to 13: key 12 expects 13, key 13 expects 1 again, key 23
// expects 11.
bool IsDefaultOneKey(const OneKeyEntry& key, int i) {
  return key.Kind == 1 && key.MenuType == (i % 13) + 1 && key.CallAttr == 1 && key.CallList == 0 &&
         key.CallKind == 0 && key.Content_ID == 0;
}

std::vector<ChangedEntry<OneKeyEntry>> Get_Changed_OneKeys(const RadioData& radio) {
  std::vector<ChangedEntry<OneKeyEntry>> out;
  const auto& keys = radio.OneKeyData.OneKeys;
  for (int i = 0; i < kOneKeyCount; ++i)
    if (!IsDefaultOneKey(keys[static_cast<std::size_t>(i)], i))
      out.push_back({static_cast<std::uint8_t>(i), keys[static_cast<std::size_t>(i)]});
  return out;
}

std::vector<ChangedEntry<Tone5Infomation2>> Get_Changed_Tone5Info2(const RadioData& radio) {
  std::vector<ChangedEntry<Tone5Infomation2>> out;
  const auto& codes = radio.Tone5Data.Tone5Infomation2;
  for (int i = 0; i < kTone5InfoCodeCount; ++i) {
    // A reference, since the listed entry binds to it and a local copy would dangle. Slot 0 is
    // listed as 1.
    const Tone5Infomation2& c = codes[static_cast<std::size_t>(i)];
    if (!c.Tones.Text().empty() || !c.ToneShow.Text().empty() || c.ToneCount != 0 || c.UncodeAck != 0 ||
        c.CodeType != 0)
      out.push_back({static_cast<std::uint8_t>(i + 1), c});
  }
  return out;
}

// A pair with only one code unset is still listed.
std::vector<ChangedEntry<emg_codes>> Get_Changed_EmgCodes(const Table<emg_codes, kEmgCodeCount>& codes) {
  std::vector<ChangedEntry<emg_codes>> out;
  for (int i = 0; i < kEmgCodeCount; ++i)
    if (!(codes[i].Code_N == kEmgCodeUnset && codes[i].Code_E == kEmgCodeUnset))
      out.push_back({static_cast<std::uint8_t>(i), codes[i]});
  return out;
}

// Negative offsets are left out too; 0.0005 is dropped and reads back as 0.
std::vector<ChangedEntry<double>> Get_Changed_AutoRepFreqs(const Table<double, kAutoRepFreqCount>& offsets) {
  std::vector<ChangedEntry<double>> out;
  for (int i = 0; i < kAutoRepFreqCount; ++i)
    if (offsets[i] >= 0.001) out.push_back({static_cast<std::uint8_t>(i), offsets[i]});
  return out;
}

void Set_Ver_Default_OneKeys(Codeplug& cp) {
  auto& keys = cp.RadioData.OneKeyData.OneKeys;
  for (std::size_t i = 0; i < keys.size(); ++i) SetDefaultOneKey(keys[i], i);
}

void Set_Ver_Default_Tone5Infomation2(Codeplug& cp) { ResetTone5InfoCodes(cp.RadioData.Tone5Data); }

void Set_Ver_Default_EMG_Codes(Codeplug& cp) { InitEmgCodes(cp); }

void Set_Ver_Default_AutoRepFreqs(Codeplug& cp) { InitAutoRepFreqs(cp); }

}  // namespace tz
