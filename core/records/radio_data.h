#pragma once
// The main codeplug record. Its head (Model, Band, Version) is the header of the file
// image and the first 14 bytes of every raw record file; the rest are the signalling,
// general settings, alarm and one-touch records, copied whole with it.
//
// Each member is named like its type, so inside the structs the types are written
// qualified.
#include <array>
#include <cstdint>
#include <tuple>

#include "core/fields.h"
#include "core/records/alert_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"
#include "platform/fixed_text.h"

namespace tz {

struct RadioData {
  FixedText<8> Model;
  std::int16_t Band;  // band code 0 .. 18
  FixedText<4> Version;
  ::tz::Tone5Data Tone5Data;
  ::tz::DTMFData DTMFData;
  ::tz::Tone2Data Tone2Data;
  ::tz::option option;
  ::tz::alert_Information alert_Information;
  ::tz::OneKeyData OneKeyData;
};

// The main record of older headerless files; only the loader of those files reads it and
// converts it into RadioData.
struct OldRadioData {
  FixedText<8> Model;
  std::int16_t Band;
  FixedText<4> Version;
  std::array<std::int32_t, 100> Numbers;  // numbered 1 to 100 there: Numbers[0] is number 1
  ::tz::Tone5Data Tone5Data;
  ::tz::DTMFData DTMFData;
  ::tz::Tone2Data Tone2Data;
  ::tz::option option;
  ::tz::alert_Information alert_Information;
  OldOneKeyData OneKeyData;
};

template <> struct RecordFields<RadioData> {
  static constexpr auto list = FieldList(
      TZ_FIELD(RadioData, Model), TZ_FIELD(RadioData, Band), TZ_FIELD(RadioData, Version),
      TZ_FIELD(RadioData, Tone5Data), TZ_FIELD(RadioData, DTMFData), TZ_FIELD(RadioData, Tone2Data),
      TZ_FIELD(RadioData, option), TZ_FIELD(RadioData, alert_Information), TZ_FIELD(RadioData, OneKeyData));
};

template <> struct RecordFields<OldRadioData> {
  static constexpr auto list = FieldList(
      TZ_FIELD(OldRadioData, Model), TZ_FIELD(OldRadioData, Band), TZ_FIELD(OldRadioData, Version),
      TZ_FIELD(OldRadioData, Numbers), TZ_FIELD(OldRadioData, Tone5Data), TZ_FIELD(OldRadioData, DTMFData),
      TZ_FIELD(OldRadioData, Tone2Data), TZ_FIELD(OldRadioData, option), TZ_FIELD(OldRadioData, alert_Information),
      TZ_FIELD(OldRadioData, OneKeyData));
};

}  // namespace tz
