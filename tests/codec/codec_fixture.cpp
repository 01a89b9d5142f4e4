// The field-by-field comparison of the codec tests (tests/codec/codec_fixture.h), compiled
// once for the records of a codeplug.
#include "tests/codec/codec_fixture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace tz::test {

namespace {

// The sweep's codeplug written as the radio takes it; false when the write refuses it.
void Write(const Codeplug& cp) {
  Live() = cp;
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  if (!EncodeAll({1, 1})) ADD_FAILURE() << "the sweep's codeplug does not reach the radio";
}

// Calls `each` with every block the last write marked, in order. The map covers the radio's whole
// address space, ten million blocks of which a write marks a few thousand: the search for the next
// mark is the C library's, not a loop over every block.
template <typename Each>
void ForEachMarkedBlock(Each each) {
  const std::vector<std::uint8_t>& map = TransferMap();
  const std::uint8_t* const first = map.data();
  const std::uint8_t* const end = first + map.size();
  for (const std::uint8_t* at = first; at < end; ++at) {
    at = static_cast<const std::uint8_t*>(std::memchr(at, 1, static_cast<std::size_t>(end - at)));
    if (at == nullptr) return;
    each(static_cast<std::size_t>(at - first));
  }
}

// The blocks the last write marked, each as its 16 bytes (0 for a block it did not mark).
struct SentImage {
  std::vector<std::size_t> Blocks;
  std::vector<std::uint8_t> Bytes;  // the blocks' bytes in Blocks' order

  static SentImage OfLastWrite() {
    SentImage out;
    ForEachMarkedBlock([&](std::size_t b) {
      out.Blocks.push_back(b);
      const std::uint8_t* bytes = std::as_const(CommData()).Span(static_cast<std::int64_t>(b) * 16, 16);
      out.Bytes.insert(out.Bytes.end(), bytes, bytes + 16);
    });
    return out;
  }
  // The 16 bytes of block b, or nullptr when the write did not mark it.
  const std::uint8_t* Block(std::size_t b) const {
    const auto at = std::lower_bound(Blocks.begin(), Blocks.end(), b);
    if (at == Blocks.end() || *at != b) return nullptr;
    return Bytes.data() + (at - Blocks.begin()) * 16;
  }
};

}  // namespace

std::vector<Footprint> FootprintsOf(const std::vector<StatedPlace>& places, const Codeplug& base) {
  const auto least = std::make_unique<Codeplug>(base);
  for (const StatedPlace& p : places)
    if (p.Whole()) SetWhole(p, *least, p.Row->Values.Least());
  Write(*least);
  const SentImage leastSent = SentImage::OfLastWrite();
  static constexpr std::uint8_t kUnsent[16] = {};
  std::vector<Footprint> out(places.size());
  const auto one = std::make_unique<Codeplug>(*least);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const StatedPlace& p = places[i];
    if (!p.Whole() || p.Row->Values.Least() == p.Row->Values.Most()) continue;
    SetWhole(p, *one, p.Row->Values.Most());
    Write(*one);
    ForEachMarkedBlock([&](std::size_t b) {
      const std::uint8_t* bytes = std::as_const(CommData()).Span(static_cast<std::int64_t>(b) * 16, 16);
      const std::uint8_t* other = leastSent.Block(b);
      if (other == nullptr) other = kUnsent;
      for (std::size_t k = 0; k < 16; ++k) {
        const std::uint8_t diff = bytes[k] ^ other[k];
        if (diff) out[i][static_cast<std::int64_t>(b) * 16 + static_cast<std::int64_t>(k)] |= diff;
      }
    });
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
