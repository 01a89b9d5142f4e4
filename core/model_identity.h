#pragma once
// The model identity of the data in memory and the frequency limits of its band.
//
// The band code (0..18) names a band text such as "UHF{400 - 480 MHz} VHF{136 - 174 MHz}";
// ParseModelBands turns that text into the receive and transmit limit tables that every
// frequency check clamps to. Index 0 of each table is UHF, 1 VHF, 2 MHF.
#include <array>
#include <cstdint>
#include <string>

namespace tz {

inline constexpr int kBandCount = 3;
inline constexpr std::int16_t kMaxBandCode = 18;

struct ModelIdentity {
  ModelIdentity();
  // The other names refer to this object's own members, so a copy would point into the
  // original: there is one identity for the run.
  ModelIdentity(const ModelIdentity&) = delete;
  ModelIdentity& operator=(const ModelIdentity&) = delete;

  std::string ModelName = "TZ741";
  std::int16_t ModelBandCode = 0;
  std::string ModelBandText;  // GetBandText(ModelBandCode)
  std::string ModelVersion = "V200";
  // The model's name as the windows show it; the start-up sets it.
  std::string ModelDisplayName;

  // The same values under the names that the shell and the file code use.
  std::string& CurModelName = ModelName;
  std::int16_t& CurBandCode = ModelBandCode;
  std::string& CurBandText = ModelBandText;
  std::string& CurDataVersion = ModelVersion;

  // Limits in MHz. A band the text does not name has 0 and 0 for both directions; a band
  // that may not transmit has transmit limits 0 and 0.
  std::array<double, kBandCount> BandRxLow{};
  std::array<double, kBandCount> BandRxHigh{};
  std::array<double, kBandCount> BandTxLow{};
  std::array<double, kBandCount> BandTxHigh{};
  // The receive and transmit range texts of each band as the band text gave them.
  std::array<std::string, kBandCount> BandRxRange;
  std::array<std::string, kBandCount> BandTxRange;

  // The FM broadcast band (the low edge follows the FM band setting: 76.0 or 87.5) and the
  // air band of the AM receiver.
  double FmBandLow = 87.5;
  double FmBandHigh = 108.0;
  double AirBandLow = 108.0;
  double AirBandHigh = 145.0;
};

// The run's one identity; it starts as TZ741, V200, band code 0 with its limits parsed.
ModelIdentity& Model();
// Back to the start-up identity (the display name is cleared for the start-up to set).
void ResetModelIdentity();

// The band text of band code 0..18, "" for any other code. Codes 4 and 5 hold a CR LF
// between their two bands.
std::string GetBandText(std::int16_t code);

// Fills the limit tables from Model().ModelBandText. Every band gets its limits anew, and
// a band the text does not name gets 0 and 0, so no limits of an earlier band survive.
void ParseModelBands();
// Fills the limits of band `band` (0..2) from the inside of its braces: "400 - 480 MHz",
// or "Rx(400 - 480 MHz) Tx(430 - 440 MHz)", where "Tx(Off)" means no transmit range.
void ParseBandRange(const std::string& range, std::int16_t band);

}  // namespace tz
