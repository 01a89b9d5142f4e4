#pragma once
// The analog signalling records: 5-tone, DTMF and 2-tone settings (members of RadioData)
// and the 2-tone decode entry (a table of its own). Field order and widths are the raw
// record file layout; reserved bytes are carried as they are.
//
// Several records hold a member named like its own type (Tone5Info, tone2inf): inside the
// structs the types are therefore written qualified.
#include <array>
#include <cstdint>
#include <tuple>

#include "core/fields.h"
#include "platform/fixed_text.h"

namespace tz {

inline constexpr int kTone5InfoCodeCount = 16;  // decode (information) codes, numbered 1 to 16
inline constexpr int kTone5CodeCount = 100;     // encode codes, numbered 1 to 100
inline constexpr int kTone5SymbolCount = 16;    // symbols 0 to 9, A to F of the user-defined standard
inline constexpr int kDtmfCodeCount = 16;       // numbered 0 to 15, shown as 1 to 16
inline constexpr int kTone2CodeCount = 24;      // numbered 1 to 24
inline constexpr int kTone2DecodeCount = 16;    // numbered 0 to 15

// One 5-tone decode (information) code.
struct Tone5Infomation2 {
  std::uint8_t CodeType;
  std::uint8_t UncodeAck;
  std::uint8_t ToneCount;
  FixedText<13> Tones;
  FixedText<16> ToneShow;
  std::array<std::uint8_t, 16> Reserved;
};

// One 5-tone encode code; also the start and end codes.
struct Tone5Info {
  std::int16_t ID;
  std::int16_t Valid;
  std::uint8_t CodeType;
  std::uint8_t ToneSet;
  std::uint8_t ToneCount;
  std::uint8_t ToneLong;
  FixedText<40> Tones;
  FixedText<8> ToneShow;
  std::array<std::uint8_t, 16> Reserved;
};

struct Tone5Data {
  std::uint8_t Ptt_ID;
  std::uint8_t UncodeAck;
  std::uint8_t UncodeToneSet;
  std::uint8_t UncodeToneCount;
  std::uint8_t UncodeToneLong;
  FixedText<6> UncodeTones_Reserved;
  std::uint8_t EncodeDelay;
  std::uint8_t EndTM;
  std::uint8_t LockOutTM;
  std::uint8_t UncodeResetTime;
  std::int16_t FirstDelay;
  std::int16_t Beep;
  std::int16_t ANI_InterChar;
  std::int16_t StopTimeCode;
  std::int16_t StopTime;
  std::int16_t DecodeTime;
  std::int16_t FirstDelayAfterStop;
  FixedText<7> UncodeTones2;
  std::int16_t DecodeOptionMask;  // seven decode check boxes, bits 0 to 6
  std::array<std::uint8_t, 8> Reserved;
  std::int16_t DecodeOptionFlag;
  std::array<::tz::Tone5Infomation2, kTone5InfoCodeCount> Tone5Infomation2;
  ::tz::Tone5Info Tone5InfoStart;
  ::tz::Tone5Info Tone5InfoEnd;
  std::array<::tz::Tone5Info, kTone5CodeCount> Tone5Info;
  std::array<std::int16_t, kTone5SymbolCount> CurTone5DefineTS;  // tenths of Hz

  // The codeplug file stream's names of the two decode switches.
  std::int16_t& SwitchBits() { return DecodeOptionMask; }
  const std::int16_t& SwitchBits() const { return DecodeOptionMask; }
  std::int16_t& SwitchFlag() { return DecodeOptionFlag; }
  const std::int16_t& SwitchFlag() const { return DecodeOptionFlag; }
  // The 5-tone editor's names of the same two fields.
  std::int16_t& UncodeDigitMask() { return DecodeOptionMask; }
  const std::int16_t& UncodeDigitMask() const { return DecodeOptionMask; }
  std::int16_t& ShowAnyId() { return DecodeOptionFlag; }
  const std::int16_t& ShowAnyId() const { return DecodeOptionFlag; }
};

// One DTMF code: hexadecimal symbol characters and the number of symbols that count.
struct DTMFCodeEntry {
  FixedText<16> Code;
  std::int16_t Length;
};

struct DTMFData {
  std::array<DTMFCodeEntry, kDtmfCodeCount> DTMFEncInfo;
  DTMFCodeEntry DTMFEncStart;
  DTMFCodeEntry DTMFEncEnd;
  DTMFCodeEntry DTMFKill;
  DTMFCodeEntry DTMFStun;
  std::int16_t InterCode;
  std::int16_t GroupCode;
  std::int16_t UncodeAck;
  std::int16_t DTMF_TM;
  std::int16_t EncodeDelay;
  std::int16_t DTMF_DECTM;
  FixedText<3> DTMFID;
  std::int16_t DTMF_Beep;
  std::int16_t DTMF_ENDTM;
  std::int16_t DTMF_LOCKOUTTM;
  std::int16_t DTMFSpeed;
  std::int16_t PTTID;
  std::int16_t D_Code;
  std::array<std::uint8_t, 12> Reserved;
};

// One 2-tone encode code; tones in Hz.
struct tone2inf {
  std::int16_t ID;
  std::int16_t Valid;
  double FirstTone;
  double SecondTone;
  FixedText<8> ToneShow;
  std::array<std::uint8_t, 16> Reserved;
};

struct Tone2Data {
  double Decode_FirstTone;
  double Decode_SecondTone;
  std::uint8_t Decode_ACK;
  std::uint8_t Tone1;
  std::uint8_t Tone2;
  std::uint8_t LongTone;
  std::uint8_t Interval;
  std::uint8_t ResetTime;
  std::uint8_t Beep;
  std::uint8_t DecodeType;
  std::array<std::uint8_t, 16> Reserved;
  std::array<::tz::tone2inf, kTone2CodeCount> tone2inf;
};

// One 2-tone decode entry; its ID is the 0-based slot, unlike the encode codes.
struct Tone2_Decode {
  std::int16_t ID;
  std::int16_t Valid;
  double FirstTone;
  double SecondTone;
  std::uint8_t Decode_ACK;
  FixedText<16> ToneShow;
  std::array<std::uint8_t, 16> Reserved;
};

template <> struct RecordFields<Tone5Infomation2> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Tone5Infomation2, CodeType), TZ_FIELD(Tone5Infomation2, UncodeAck),
      TZ_FIELD(Tone5Infomation2, ToneCount), TZ_FIELD(Tone5Infomation2, Tones), TZ_FIELD(Tone5Infomation2, ToneShow),
      TZ_FIELD(Tone5Infomation2, Reserved));
};

template <> struct RecordFields<Tone5Info> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Tone5Info, ID), TZ_FIELD(Tone5Info, Valid), TZ_FIELD(Tone5Info, CodeType), TZ_FIELD(Tone5Info, ToneSet),
      TZ_FIELD(Tone5Info, ToneCount), TZ_FIELD(Tone5Info, ToneLong), TZ_FIELD(Tone5Info, Tones),
      TZ_FIELD(Tone5Info, ToneShow), TZ_FIELD(Tone5Info, Reserved));
};

template <> struct RecordFields<Tone5Data> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Tone5Data, Ptt_ID), TZ_FIELD(Tone5Data, UncodeAck), TZ_FIELD(Tone5Data, UncodeToneSet),
      TZ_FIELD(Tone5Data, UncodeToneCount), TZ_FIELD(Tone5Data, UncodeToneLong),
      TZ_FIELD(Tone5Data, UncodeTones_Reserved), TZ_FIELD(Tone5Data, EncodeDelay), TZ_FIELD(Tone5Data, EndTM),
      TZ_FIELD(Tone5Data, LockOutTM), TZ_FIELD(Tone5Data, UncodeResetTime), TZ_FIELD(Tone5Data, FirstDelay),
      TZ_FIELD(Tone5Data, Beep), TZ_FIELD(Tone5Data, ANI_InterChar), TZ_FIELD(Tone5Data, StopTimeCode),
      TZ_FIELD(Tone5Data, StopTime), TZ_FIELD(Tone5Data, DecodeTime), TZ_FIELD(Tone5Data, FirstDelayAfterStop),
      TZ_FIELD(Tone5Data, UncodeTones2), TZ_FIELD(Tone5Data, DecodeOptionMask), TZ_FIELD(Tone5Data, Reserved),
      TZ_FIELD(Tone5Data, DecodeOptionFlag), TZ_FIELD(Tone5Data, Tone5Infomation2),
      TZ_FIELD(Tone5Data, Tone5InfoStart), TZ_FIELD(Tone5Data, Tone5InfoEnd), TZ_FIELD(Tone5Data, Tone5Info),
      TZ_FIELD(Tone5Data, CurTone5DefineTS));
};

template <> struct RecordFields<DTMFCodeEntry> {
  static constexpr auto list = FieldList(TZ_FIELD(DTMFCodeEntry, Code), TZ_FIELD(DTMFCodeEntry, Length));
};

template <> struct RecordFields<DTMFData> {
  static constexpr auto list = FieldList(
      TZ_FIELD(DTMFData, DTMFEncInfo), TZ_FIELD(DTMFData, DTMFEncStart), TZ_FIELD(DTMFData, DTMFEncEnd),
      TZ_FIELD(DTMFData, DTMFKill), TZ_FIELD(DTMFData, DTMFStun), TZ_FIELD(DTMFData, InterCode),
      TZ_FIELD(DTMFData, GroupCode), TZ_FIELD(DTMFData, UncodeAck), TZ_FIELD(DTMFData, DTMF_TM),
      TZ_FIELD(DTMFData, EncodeDelay), TZ_FIELD(DTMFData, DTMF_DECTM), TZ_FIELD(DTMFData, DTMFID),
      TZ_FIELD(DTMFData, DTMF_Beep), TZ_FIELD(DTMFData, DTMF_ENDTM), TZ_FIELD(DTMFData, DTMF_LOCKOUTTM),
      TZ_FIELD(DTMFData, DTMFSpeed), TZ_FIELD(DTMFData, PTTID), TZ_FIELD(DTMFData, D_Code),
      TZ_FIELD(DTMFData, Reserved));
};

template <> struct RecordFields<tone2inf> {
  static constexpr auto list =
      FieldList(TZ_FIELD(tone2inf, ID), TZ_FIELD(tone2inf, Valid), TZ_FIELD(tone2inf, FirstTone),
                      TZ_FIELD(tone2inf, SecondTone), TZ_FIELD(tone2inf, ToneShow), TZ_FIELD(tone2inf, Reserved));
};

template <> struct RecordFields<Tone2Data> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Tone2Data, Decode_FirstTone), TZ_FIELD(Tone2Data, Decode_SecondTone), TZ_FIELD(Tone2Data, Decode_ACK),
      TZ_FIELD(Tone2Data, Tone1), TZ_FIELD(Tone2Data, Tone2), TZ_FIELD(Tone2Data, LongTone),
      TZ_FIELD(Tone2Data, Interval), TZ_FIELD(Tone2Data, ResetTime), TZ_FIELD(Tone2Data, Beep),
      TZ_FIELD(Tone2Data, DecodeType), TZ_FIELD(Tone2Data, Reserved), TZ_FIELD(Tone2Data, tone2inf));
};

template <> struct RecordFields<Tone2_Decode> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Tone2_Decode, ID), TZ_FIELD(Tone2_Decode, Valid), TZ_FIELD(Tone2_Decode, FirstTone),
      TZ_FIELD(Tone2_Decode, SecondTone), TZ_FIELD(Tone2_Decode, Decode_ACK), TZ_FIELD(Tone2_Decode, ToneShow),
      TZ_FIELD(Tone2_Decode, Reserved));
};

}  // namespace tz
