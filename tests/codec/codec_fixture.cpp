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

// The sweep's codeplug written as the radio takes it onto a clear transfer map (the caller clears
// the marks it walked); a failure when the write refuses it.
void WriteOnClearMap(const Codeplug& cp) {
  Live() = cp;
  ClearCommData();
  if (!EncodeAll({1, 1})) ADD_FAILURE() << "the sweep's codeplug does not reach the radio";
}

// Calls `each` with every block the last write marked, in order, and clears its mark: the map is
// clear again for the next write without a pass over its ten megabytes. The map covers the
// radio's whole address space, ten million blocks of which a write marks a few thousand: the
// search for the next mark is the C library's, not a loop over every block.
template <typename Each>
void TakeMarkedBlocks(Each each) {
  std::vector<std::uint8_t>& map = TransferMap();
  std::uint8_t* const first = map.data();
  std::uint8_t* const end = first + map.size();
  for (std::uint8_t* at = first; at < end; ++at) {
    at = static_cast<std::uint8_t*>(std::memchr(at, 1, static_cast<std::size_t>(end - at)));
    if (at == nullptr) return;
    *at = 0;
    each(static_cast<std::size_t>(at - first));
  }
}

// The blocks the last write marked, each as its 16 bytes (0 for a block it did not mark).
struct SentImage {
  std::vector<std::size_t> Blocks;
  std::vector<std::uint8_t> Bytes;  // the blocks' bytes in Blocks' order

  static SentImage OfLastWrite() {
    SentImage out;
    TakeMarkedBlocks([&](std::size_t b) {
      out.Blocks.push_back(b);
      const std::uint8_t* bytes = std::as_const(CommData()).Span(static_cast<std::int64_t>(b) * 16, 16);
      out.Bytes.insert(out.Bytes.end(), bytes, bytes + 16);
    });
    return out;
  }
};

// The blocks of another write, met in ascending order, each with its bytes in `sent` (16 bytes
// of 0 where that write did not mark it): a walk alongside, not a search per block.
class SentAlongside {
 public:
  explicit SentAlongside(const SentImage& sent) : sent_(sent) {}
  const std::uint8_t* Block(std::size_t b) {
    static constexpr std::uint8_t kUnsent[16] = {};
    while (next_ < sent_.Blocks.size() && sent_.Blocks[next_] < b) ++next_;
    if (next_ == sent_.Blocks.size() || sent_.Blocks[next_] != b) return kUnsent;
    return sent_.Bytes.data() + next_ * 16;
  }

 private:
  const SentImage& sent_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<Footprint> FootprintsOf(const std::vector<StatedPlace>& places, const Codeplug& base) {
  const auto least = std::make_unique<Codeplug>(base);
  for (const StatedPlace& p : places)
    if (p.Whole()) SetWhole(p, *least, p.Row->Values.Least());
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  WriteOnClearMap(*least);
  const SentImage leastSent = SentImage::OfLastWrite();
  std::vector<Footprint> out(places.size());
  const auto one = std::make_unique<Codeplug>(*least);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const StatedPlace& p = places[i];
    if (!p.Whole() || p.Row->Values.Least() == p.Row->Values.Most()) continue;
    SetWhole(p, *one, p.Row->Values.Most());
    WriteOnClearMap(*one);
    SentAlongside other(leastSent);
    TakeMarkedBlocks([&](std::size_t b) {
      const std::uint8_t* bytes = std::as_const(CommData()).Span(static_cast<std::int64_t>(b) * 16, 16);
      const std::uint8_t* before = other.Block(b);
      if (std::memcmp(bytes, before, 16) == 0) return;
      for (std::size_t k = 0; k < 16; ++k) {
        const std::uint8_t diff = bytes[k] ^ before[k];
        if (diff) out[i][static_cast<std::int64_t>(b) * 16 + static_cast<std::int64_t>(k)] |= diff;
      }
    });
    SetWhole(p, *one, p.Row->Values.Least());
  }
  ClearCommData();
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
