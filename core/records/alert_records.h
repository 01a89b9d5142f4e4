#pragma once
// The alarm settings and the one-touch record (quick calls, status texts, hot keys), both
// members of RadioData, and the older one-touch record with 18 hot keys that older
// headerless files hold. Field order and widths are the raw record file layout.
#include <array>
#include <cstdint>
#include <tuple>

#include "core/fields.h"
#include "core/records/contact_records.h"
#include "platform/fixed_text.h"

namespace tz {

inline constexpr int kQuickCallCount = 4;
inline constexpr int kStatusTextCount = 32;
inline constexpr int kOneKeyCount = 24;
inline constexpr int kOldOneKeyCount = 18;

struct alert_Information {
  std::int16_t AnaKind;
  std::int16_t ToneType;
  std::int16_t Tone_ID;
  std::int16_t Time;
  std::int16_t Tx_Time;
  std::int16_t Rx_Time;
  std::int16_t AnaChan;
  std::int16_t Set1;
  std::int16_t Cycle;
  std::int16_t DigiKind;
  std::int16_t DigiChan;
  std::int16_t Digi_Time;
  std::int16_t Digi_Tx_Time;
  std::int16_t Digi_Rx_Time;
  std::int16_t Digi_Set;
  std::int16_t Digi_Cycle;
  std::int16_t AloneTime;
  std::int16_t AloneProTime;
  std::int16_t AloneAck;
  std::int16_t DigiAlarmRevEn;
  Contacts AlarmContact;  // the call target of the digital alarm
  FixedText<250> SMS_Str;
  FixedText<250> D_Stun_Str;
  FixedText<250> D_Kill_Str;
  FixedText<250> D_Awake_Str;
};

// One quick call: Kind 0 off, 1 DTMF, 2 2-tone, 3 5-tone; Call_ID the 1-based code number.
struct QuickCallEntry {
  std::int16_t Kind;
  std::int16_t Call_ID;
};

struct StatusTextEntry {
  std::int16_t Valid;
  std::int16_t ID;
  FixedText<32> Content;
};

// One programmable hot key. Call_ID_Index and Content_Index are the one-touch editor's own
// working values; the radio and the codeplug file stream never carry them.
struct OneKeyEntry {
  std::int16_t Kind;
  std::int16_t MenuType;
  std::int16_t CallAttr;
  std::int32_t CallList;
  std::int16_t CallKind;
  std::int16_t Content_ID;
  std::int16_t Call_ID_Index;
  std::int16_t Content_Index;
};

struct OneKeyData {
  std::array<QuickCallEntry, kQuickCallCount> QiuckCall;
  std::array<StatusTextEntry, kStatusTextCount> StatusInformation;
  std::array<OneKeyEntry, kOneKeyCount> OneKeys;
};

// The one-touch record of older headerless files: as OneKeyData with 18 hot keys.
struct OldOneKeyData {
  std::array<QuickCallEntry, kQuickCallCount> QiuckCall;
  std::array<StatusTextEntry, kStatusTextCount> StatusInformation;
  std::array<OneKeyEntry, kOldOneKeyCount> OneKeys;
};

template <> struct RecordFields<alert_Information> {
  static constexpr auto list = FieldList(
      TZ_FIELD(alert_Information, AnaKind), TZ_FIELD(alert_Information, ToneType),
      TZ_FIELD(alert_Information, Tone_ID), TZ_FIELD(alert_Information, Time), TZ_FIELD(alert_Information, Tx_Time),
      TZ_FIELD(alert_Information, Rx_Time), TZ_FIELD(alert_Information, AnaChan), TZ_FIELD(alert_Information, Set1),
      TZ_FIELD(alert_Information, Cycle), TZ_FIELD(alert_Information, DigiKind), TZ_FIELD(alert_Information, DigiChan),
      TZ_FIELD(alert_Information, Digi_Time), TZ_FIELD(alert_Information, Digi_Tx_Time),
      TZ_FIELD(alert_Information, Digi_Rx_Time), TZ_FIELD(alert_Information, Digi_Set),
      TZ_FIELD(alert_Information, Digi_Cycle), TZ_FIELD(alert_Information, AloneTime),
      TZ_FIELD(alert_Information, AloneProTime), TZ_FIELD(alert_Information, AloneAck),
      TZ_FIELD(alert_Information, DigiAlarmRevEn), TZ_FIELD(alert_Information, AlarmContact),
      TZ_FIELD(alert_Information, SMS_Str), TZ_FIELD(alert_Information, D_Stun_Str),
      TZ_FIELD(alert_Information, D_Kill_Str), TZ_FIELD(alert_Information, D_Awake_Str));
};

template <> struct RecordFields<QuickCallEntry> {
  static constexpr auto list = FieldList(TZ_FIELD(QuickCallEntry, Kind), TZ_FIELD(QuickCallEntry, Call_ID));
};

template <> struct RecordFields<StatusTextEntry> {
  static constexpr auto list = FieldList(TZ_FIELD(StatusTextEntry, Valid), TZ_FIELD(StatusTextEntry, ID),
                                               TZ_FIELD(StatusTextEntry, Content));
};

template <> struct RecordFields<OneKeyEntry> {
  static constexpr auto list = FieldList(
      TZ_FIELD(OneKeyEntry, Kind), TZ_FIELD(OneKeyEntry, MenuType), TZ_FIELD(OneKeyEntry, CallAttr),
      TZ_FIELD(OneKeyEntry, CallList), TZ_FIELD(OneKeyEntry, CallKind), TZ_FIELD(OneKeyEntry, Content_ID),
      TZ_FIELD(OneKeyEntry, Call_ID_Index), TZ_FIELD(OneKeyEntry, Content_Index));
};

template <> struct RecordFields<OneKeyData> {
  static constexpr auto list = FieldList(TZ_FIELD(OneKeyData, QiuckCall), TZ_FIELD(OneKeyData, StatusInformation),
                                               TZ_FIELD(OneKeyData, OneKeys));
};

template <> struct RecordFields<OldOneKeyData> {
  static constexpr auto list =
      FieldList(TZ_FIELD(OldOneKeyData, QiuckCall), TZ_FIELD(OldOneKeyData, StatusInformation),
                      TZ_FIELD(OldOneKeyData, OneKeys));
};

}  // namespace tz
