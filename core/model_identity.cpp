#include "core/model_identity.h"

#include <array>
#include <string_view>

#include "platform/numbers.h"

namespace tz {

namespace {

// The texts are the radio's own, spacing included: code 18 has two blanks before "MHF{"
// and "148MHz" without a blank.
constexpr std::array<std::string_view, kMaxBandCode + 1> kBandTexts = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(430 - 440 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 146 MHz)}",
    "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF{434 - 447 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} MHF{Rx(220 - 225 MHz) Tx(222 - 225 MHz)} "
    "VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
    "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(403 - 470 MHz)} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
    "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
    "UHF{430 - 440 MHz} VHF{144 - 147 MHz}",
    "UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)}  MHF{Rx(220 - 225 MHz) Tx(222 - 225 MHz)} "
    "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}",
};

constexpr std::array<std::string_view, kBandCount> kBandTags = {"UHF{", "VHF{", "MHF{"};

// The text from `from` up to the first `end` after it, or to the end of the text.
std::string Between(const std::string& s, std::size_t from, std::string_view end) {
  std::size_t e = s.find(end, from);
  return s.substr(from, e == std::string::npos ? std::string::npos : e - from);
}

// "low - high MHz" (blanks around the numbers ignored, "148MHz" works). A range without
// "-", such as "Off", allows nothing: 0 and 0.
void ParseLimits(const std::string& range, double& low, double& high) {
  std::size_t dash = range.find('-');
  if (dash == std::string::npos) {
    low = 0;
    high = 0;
    return;
  }
  low = LeadingValue(range.substr(0, dash));
  high = LeadingValue(Between(range, dash + 1, "MHz"));
}

void ParseBandRangeInto(ModelIdentity& m, const std::string& s, std::size_t b) {
  std::size_t rx = s.find("Rx(");
  if (rx != std::string::npos) {
    m.BandRxRange[b] = Between(s, rx + 3, ")");
    std::size_t tx = s.find("Tx(");
    m.BandTxRange[b] = tx == std::string::npos ? std::string() : Between(s, tx + 3, ")");
  } else {
    m.BandRxRange[b] = s;
    m.BandTxRange[b] = s;
  }
  ParseLimits(m.BandRxRange[b], m.BandRxLow[b], m.BandRxHigh[b]);
  ParseLimits(m.BandTxRange[b], m.BandTxLow[b], m.BandTxHigh[b]);
}

void ParseModelBandsInto(ModelIdentity& m) {
  const std::string& text = m.ModelBandText;
  for (std::size_t b = 0; b < kBandCount; ++b) {
    std::size_t p = text.find(kBandTags[b]);
    if (p == std::string::npos) {
      // A band the radio does not have must not keep the limits of an earlier band text,
      // or the frequency checks would let its frequencies through.
      m.BandRxRange[b].clear();
      m.BandTxRange[b].clear();
      m.BandRxLow[b] = m.BandRxHigh[b] = m.BandTxLow[b] = m.BandTxHigh[b] = 0;
      continue;
    }
    ParseBandRangeInto(m, Between(text, p + kBandTags[b].size(), "}"), b);
  }
}

void SetStartIdentity(ModelIdentity& m) {
  m.ModelName = "TZ741";
  m.ModelBandCode = 0;
  m.ModelBandText = GetBandText(0);
  m.ModelVersion = "V200";
  m.ModelDisplayName.clear();
  m.FmBandLow = 87.5;
  m.FmBandHigh = 108.0;
  m.AirBandLow = 108.0;
  m.AirBandHigh = 145.0;
  ParseModelBandsInto(m);
}

}  // namespace

ModelIdentity::ModelIdentity() { SetStartIdentity(*this); }

ModelIdentity& Model() {
  static ModelIdentity identity;
  return identity;
}

void ResetModelIdentity() { SetStartIdentity(Model()); }

std::string GetBandText(std::int16_t code) {
  if (code < 0 || code > kMaxBandCode) return {};
  return std::string(kBandTexts[static_cast<std::size_t>(code)]);
}

void ParseModelBands() { ParseModelBandsInto(Model()); }

void ParseBandRange(const std::string& range, std::int16_t band) {
  if (band < 0 || band >= kBandCount) throw SubscriptError("Subscript out of range");
  ParseBandRangeInto(Model(), range, static_cast<std::size_t>(band));
}

}  // namespace tz
