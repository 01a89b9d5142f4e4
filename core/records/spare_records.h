#pragma once
// Tables that only the raw record file carries (another model's layout): no editor shows
// them, no codec sends them and the codeplug file does not store them. Their contents are
// never interpreted; they are kept so that such a file is written back complete.
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "core/fields.h"
#include "core/fresh_record.h"

namespace tz {

inline constexpr int kSpareTableCount = 256;     // each of the three 44-byte tables
inline constexpr int kSpareRecordCount = 50000;  // the 46-byte records and their blobs

struct SpareRecord44 {
  std::int16_t ID;
  std::int16_t Valid;
  std::int32_t Value1;
  std::array<std::uint8_t, 4> Bytes1;
  std::array<std::int16_t, 6> Numbers;
  std::int32_t Value2;
  std::array<std::uint8_t, 16> Bytes2;
};

struct SpareRecord52 {
  std::int32_t ID;
  std::int16_t Valid;
  std::int32_t Value1;
  std::int32_t BlobLength;  // bytes of the same slot's SpareBlob list that belong to the record
  std::int32_t Value3;
  std::array<std::int16_t, 6> Numbers;
  std::array<std::uint8_t, 2> Bytes1;
  std::array<std::uint8_t, 14> Bytes2;
};

// A spare record's slot at the fresh start: numbered, every other field 0.
template <>
struct FreshRecord<SpareRecord52> {
  static SpareRecord52 At(std::size_t slot) {
    SpareRecord52 r{};
    r.ID = static_cast<std::int32_t>(slot + 1);
    return r;
  }
};

// The variable-length companion of the SpareRecord52 of the same slot. It has no packed
// field list: how its byte list is stored is the raw record file's own business.
struct SpareBlob {
  std::int16_t Valid = 0;
  std::vector<std::uint8_t> Bytes;  // counts only while Valid is above 0

  bool operator==(const SpareBlob&) const = default;
};

template <> struct RecordFields<SpareRecord44> {
  static constexpr auto list = FieldList(
      TZ_FIELD(SpareRecord44, ID), TZ_FIELD(SpareRecord44, Valid), TZ_FIELD(SpareRecord44, Value1),
      TZ_FIELD(SpareRecord44, Bytes1), TZ_FIELD(SpareRecord44, Numbers), TZ_FIELD(SpareRecord44, Value2),
      TZ_FIELD(SpareRecord44, Bytes2));
};

template <> struct RecordFields<SpareRecord52> {
  static constexpr auto list = FieldList(
      TZ_FIELD(SpareRecord52, ID), TZ_FIELD(SpareRecord52, Valid), TZ_FIELD(SpareRecord52, Value1),
      TZ_FIELD(SpareRecord52, BlobLength), TZ_FIELD(SpareRecord52, Value3), TZ_FIELD(SpareRecord52, Numbers),
      TZ_FIELD(SpareRecord52, Bytes1), TZ_FIELD(SpareRecord52, Bytes2));
};

}  // namespace tz
