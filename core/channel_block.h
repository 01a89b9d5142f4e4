#pragma once
// Bytes of the radio's memory made of several fields, each at its own bits: the channel
// block's (the channel encoder packs them by these statements) and the like. A part past its
// own bits is refused and named, even where the sum would still fit the byte: the radio
// reads each part from its bits alone.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "core/records/channel_records.h"
#include "core/value_place.h"

namespace tz {

// One field's share of a packed byte: its value times Weight, the value of its lowest bit;
// the radio gives it Bits bits.
struct PackedPart {
  std::int64_t Value = 0;
  std::int64_t Weight = 1;
  int Bits = 1;
  RefusedField Field;
  // Stores a value into the field (its writable bytes), for a value taken in its place.
  void (*Store)(void* at, std::int64_t value) = nullptr;
};

template <class F>
PackedPart Part(const F& field, std::int64_t weight, int bits) {
  return {static_cast<std::int64_t>(field), weight, bits, RefusedField::Of(field),
          [](void* at, std::int64_t value) { *static_cast<F*>(at) = static_cast<F>(value); }};
}

// The largest value a part's bits hold.
inline std::int64_t LargestOf(const PackedPart& part) { return (std::int64_t{1} << part.Bits) - 1; }
// Whether a part's value lies within its bits (0 .. LargestOf).
bool FitsItsBits(const PackedPart& part);
// The byte the parts make, the sum of their weighted values; nothing when a part lies
// outside its bits or the sum is past 255.
std::optional<std::uint8_t> PackedByte(std::span<const PackedPart> parts);
// The part to name when the parts make no byte: the first whose value lies outside its
// bits (the first part when none does).
RefusedField OverflowingPart(std::span<const PackedPart> parts);

// One field's place in a packed byte: the field, the value of its lowest bit and its width.
template <class F>
struct FieldBits {
  const F& Field;
  std::int64_t Weight;
  int Bits;
};
template <class F>
FieldBits<F> BitsOf(const F& field, std::int64_t weight, int bits) {
  return {field, weight, bits};
}

// Calls f(offset in the block, FieldBits...) for every byte of the channel block made of
// several fields, in block order: the one statement of those bytes.
template <class F>
void ForEachChannelBitFields(const ChannelData& r, F&& f) {
  f(8, BitsOf(r.Type, 1, 2), BitsOf(r.Power, 4, 2), BitsOf(r.WN, 16, 2), BitsOf(r.Dup, 64, 2));
  f(9, BitsOf(r.Dec_Type, 1, 2), BitsOf(r.Enc_Type, 4, 2), BitsOf(r.Invert, 16, 1), BitsOf(r.OVIE, 32, 1),
    BitsOf(r.OacsuSet, 64, 1), BitsOf(r.TalkAround, 128, 1));
  f(25, BitsOf(r.Ptt_ID, 1, 4), BitsOf(r.SQLCON, 16, 4));
  f(26, BitsOf(r.RepLock, 1, 4), BitsOf(r.RPGA, 16, 4));
  f(33, BitsOf(r.Slot, 1, 1), BitsOf(r.Response, 2, 1), BitsOf(r.TDMA, 4, 2), BitsOf(r.TRUNK, 16, 1),
    BitsOf(r.BS_Mode, 32, 1), BitsOf(r.EMG_Kind, 64, 1), BitsOf(r.Alone, 128, 1));
  f(52, BitsOf(r.link_measure, 1, 1), BitsOf(r.simplex, 2, 1), BitsOf(r.dup_call, 4, 1), BitsOf(r.closure, 8, 1),
    BitsOf(r.tx_int, 16, 2), BitsOf(r.roam_forbid, 64, 1), BitsOf(r.ExtFlag3, 128, 1));
  f(61, BitsOf(r.mul_emg, 1, 1), BitsOf(r.random_emg, 2, 1), BitsOf(r.msg_rec, 4, 1), BitsOf(r.ExtFlag1, 8, 1),
    BitsOf(r.ExtFlag2, 16, 1), BitsOf(r.ChannelAlias, 32, 1), BitsOf(r.EncryptType, 64, 1));
}

// Calls f(offset in the block, parts) for every byte of the channel block made of several
// fields, in block order.
template <class F>
void ForEachPackedChannelByte(const ChannelData& r, F&& f) {
  ForEachChannelBitFields(
      r, [&](int at, const auto&... bits) { f(at, {Part(bits.Field, bits.Weight, bits.Bits)...}); });
}

// Whether every field of the channel block's packed bytes lies within its own bits: the bytes
// are then made as they stand, no part taken or refused (each byte's parts fill at most its
// eight bits, so their sum fits it).
bool PackedChannelBytesFit(const ChannelData& r);

}  // namespace tz
