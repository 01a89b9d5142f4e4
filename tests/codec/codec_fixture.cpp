// The field-by-field comparison of the codec tests (tests/codec/codec_fixture.h), compiled
// once for the records of a codeplug.
#include "tests/codec/codec_fixture.h"

#include <algorithm>
#include <memory>

namespace tz::test {

namespace {

// The bytes of every block the last write marked, by block number.
std::map<std::size_t, Bytes> SentBlocks() {
  std::map<std::size_t, Bytes> out;
  const std::vector<std::uint8_t>& map = TransferMap();
  for (std::size_t b = 0; b < map.size(); ++b)
    if (map[b] == 1) out[b] = ReadBytes(static_cast<std::int64_t>(b) * 16, 16);
  return out;
}

std::map<std::size_t, Bytes> Sent(const Codeplug& cp) {
  Live() = cp;
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  if (!EncodeAll({1, 1})) ADD_FAILURE() << "the sweep's codeplug does not reach the radio";
  return SentBlocks();
}

}  // namespace

std::vector<Footprint> FootprintsOf(const std::vector<StatedPlace>& places, const Codeplug& base) {
  const auto least = std::make_unique<Codeplug>(base);
  for (const StatedPlace& p : places)
    if (p.Whole()) SetWhole(p, *least, p.Row->Values.Least());
  const std::map<std::size_t, Bytes> leastSent = Sent(*least);
  std::vector<Footprint> out(places.size());
  const auto one = std::make_unique<Codeplug>(*least);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const StatedPlace& p = places[i];
    if (!p.Whole() || p.Row->Values.Least() == p.Row->Values.Most()) continue;
    SetWhole(p, *one, p.Row->Values.Most());
    for (const auto& [block, bytes] : Sent(*one)) {
      const auto other = leastSent.find(block);
      for (std::size_t k = 0; k < 16; ++k) {
        const std::uint8_t diff = bytes[k] ^ (other == leastSent.end() ? 0 : other->second[k]);
        if (diff) out[i][static_cast<std::int64_t>(block) * 16 + static_cast<std::int64_t>(k)] |= diff;
      }
    }
    SetWhole(p, *one, p.Row->Values.Least());
  }
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  return out;
}

template std::string FirstDifference(const ChannelData&, const ChannelData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const SelfCodeData&, const SelfCodeData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const zones&, const zones&, const std::vector<std::string_view>&);
template std::string FirstDifference(const ScanList&, const ScanList&, const std::vector<std::string_view>&);
template std::string FirstDifference(const CommunicationUnit&, const CommunicationUnit&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Contacts&, const Contacts&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Cur_RomaZones&, const Cur_RomaZones&, const std::vector<std::string_view>&);
template std::string FirstDifference(const emg_codes&, const emg_codes&, const std::vector<std::string_view>&);
template std::string FirstDifference(const ZoneBarData&, const ZoneBarData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const AmChannelData&, const AmChannelData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Arc4KeyData&, const Arc4KeyData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const SMSData&, const SMSData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Fmdata&, const Fmdata&, const std::vector<std::string_view>&);
template std::string FirstDifference(const GroupCallS_64&, const GroupCallS_64&, const std::vector<std::string_view>&);
template std::string FirstDifference(const EMG_Code32s&, const EMG_Code32s&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Wander_Channel&, const Wander_Channel&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Tone2_Decode&, const Tone2_Decode&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Tone5Data&, const Tone5Data&, const std::vector<std::string_view>&);
template std::string FirstDifference(const DTMFData&, const DTMFData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Tone2Data&, const Tone2Data&, const std::vector<std::string_view>&);
template std::string FirstDifference(const option&, const option&, const std::vector<std::string_view>&);
template std::string FirstDifference(const alert_Information&, const alert_Information&, const std::vector<std::string_view>&);
template std::string FirstDifference(const OneKeyData&, const OneKeyData&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Opt_ToneTip&, const Opt_ToneTip&, const std::vector<std::string_view>&);
template std::string FirstDifference(const APRS_Information&, const APRS_Information&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Optional_Ex&, const Optional_Ex&, const std::vector<std::string_view>&);
template std::string FirstDifference(const Talk_Alias&, const Talk_Alias&, const std::vector<std::string_view>&);

}  // namespace tz::test
