#include "codec/onekey_alarm_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/hex_text.h"
#include "core/radio_text.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {
namespace {

constexpr std::int32_t QuickCallAddr(std::int32_t i) { return radio_map::kQuickCalls + 2 * i; }
constexpr std::int32_t StatusTextAddr(std::int32_t j) { return radio_map::kStatusTexts + 32 * j; }
constexpr std::int32_t HotKeyAddr(std::int32_t k) { return radio_map::kHotKeys + 48 * k; }

// A contact reference of a hot key not set.
constexpr std::uint32_t kNoContactRef = 0xFFFFFFFF;

// A 1-based number stored 0-based in a byte, 255 none: every other byte value is a number.
constexpr std::int16_t kWholeByteIndex = 254;

constexpr std::int32_t kAlarm = radio_map::kAlarm;
constexpr std::int32_t kContact = radio_map::kAlarmContact;

}  // namespace

void SetCommDataByOneKey() {
  RunEncoder("SetCommDataByOneKeyError", [] {
    const OneKeyData& o = EncodeSource().RadioData.OneKeyData;
    for (std::int32_t i = 0; i < kQuickCallCount; ++i) {
      const QuickCallEntry& q = o.QiuckCall[static_cast<std::size_t>(i)];
      PutByte(QuickCallAddr(i), q.Kind);
      PutByte(QuickCallAddr(i) + 1, ListIndexToByte(q.Call_ID, 255));
    }
    for (std::int32_t j = 0; j < kStatusTextCount; ++j) {
      const StatusTextEntry& s = o.StatusInformation[static_cast<std::size_t>(j)];
      const bool used = s.Valid >= 1;
      if (used) SetBit(radio_map::kStatusBitmap, j);
      // Every slot is written; one not in use holds an empty text.
      if (used)
        SetTextAt(StatusTextAddr(j), s.Content, 31);
      else
        SetTextAt(StatusTextAddr(j), CpView(), 31);
      PutByte(StatusTextAddr(j) + 31, 0);
    }
    for (std::int32_t k = 0; k < kOneKeyCount; ++k) {
      const OneKeyEntry& key = o.OneKeys[static_cast<std::size_t>(k)];
      const std::int32_t a = HotKeyAddr(k);
      PutByte(a, key.Kind);
      PutByte(a + 1, key.MenuType);
      PutByte(a + 2, ListIndexToByte(key.CallAttr, 255));
      PutByte(a + 3, ListIndexToByte(key.CallKind, 255));
      SetRefLongAt(a + 4, key.CallList, kContactCount);
      // Sent as the data hold it: a text not in use is no reference a key may keep, which the
      // write refuses before the encoders (core/field_refs.h).
      PutByte(a + 8, ListIndexToByte(key.Content_ID, 255));
    }
    if (IsWriteMarkNeeded(kMarkOneTouch)) {
      MarkCommDataBlocks(radio_map::kQuickCalls, 2432);
      MarkCommDataBlocks(radio_map::kStatusBitmap, 4);
    }
  });
}

void GetOneKeyFromCommData() {
  std::int32_t n = 0;
  RunDecoder(
      [&] {
        OneKeyData o = Live().RadioData.OneKeyData;
        for (n = 0; n < kQuickCallCount; ++n) {
          QuickCallEntry& q = o.QiuckCall[static_cast<std::size_t>(n)];
          q.Kind = GetByte(QuickCallAddr(n));
          // Numbers are read whole, whatever the kind: one past what the radio gives a
          // meaning to is taken to the nearest one and listed (DecodeAll), not read as none.
          q.Call_ID = ByteToListIndex(GetByte(QuickCallAddr(n) + 1), kWholeByteIndex);
        }
        for (n = 0; n < kStatusTextCount; ++n) {
          StatusTextEntry& s = o.StatusInformation[static_cast<std::size_t>(n)];
          s.Valid = GetBit(radio_map::kStatusBitmap, n) ? 1 : 0;
          if (s.Valid == 0) {
            s.Content.Assign("");
            continue;
          }
          const CpText text = GetTextAt(StatusTextAddr(n), 32);
          // A used slot without text is not in use; the table keeps its text.
          if (RTrimNull(text).empty())
            s.Valid = 0;
          else
            s.Content.Assign(text);
        }
        for (n = 0; n < kOneKeyCount; ++n) {
          OneKeyEntry& key = o.OneKeys[static_cast<std::size_t>(n)];
          const std::int32_t a = HotKeyAddr(n);
          key.Kind = GetByte(a);
          key.MenuType = GetByte(a + 1);
          key.CallAttr = ByteToListIndex(GetByte(a + 2), kWholeByteIndex);
          key.CallKind = ByteToListIndex(GetByte(a + 3), kWholeByteIndex);
          // FF FF FF FF, what the write sends for none, is none; every other index is read
          // whole (past the contacts it is taken to the nearest and listed, DecodeAll).
          const std::uint32_t list = GetLe32(a + 4);
          key.CallList = list == kNoContactRef ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{list} + 1, INT32_MAX));
          // The content number is sent for every key, so it is read back for every key, whole:
          // one past the texts is taken to the nearest number and listed (DecodeAll), not read
          // as none.
          key.Content_ID = ByteToListIndex(GetByte(a + 8), kWholeByteIndex);
        }
        Live().RadioData.OneKeyData = o;
      },
      [&] {
        return "GetOneKeyFromCommData_Error:" + std::to_string(n) + "---\r\n" + DumpArea(QuickCallAddr(n), 2) + "\r\n" +
               DumpArea(StatusTextAddr(n), 32) + "\r\n" + DumpArea(HotKeyAddr(n), 48);
      });
}

void SetCommDataByAlarm() {
  RunEncoder("SetCommDataByAlarmError", [] {
    const alert_Information& r = EncodeSource().RadioData.alert_Information;
    PutByte(kAlarm + 0x00, r.AnaKind);
    PutByte(kAlarm + 0x01, r.ToneType);
    PutByte(kAlarm + 0x02, r.Tone_ID);
    PutByte(kAlarm + 0x03, r.Time);
    PutByte(kAlarm + 0x04, r.Tx_Time);
    PutByte(kAlarm + 0x05, r.Rx_Time);
    PutLe16(kAlarm + 0x06, r.AnaChan);
    PutByte(kAlarm + 0x08, r.Set1);
    PutByte(kAlarm + 0x09, r.Cycle);
    PutByte(kAlarm + 0x0A, r.DigiKind);
    PutByte(kAlarm + 0x0B, r.Digi_Time);
    PutByte(kAlarm + 0x0C, r.Digi_Tx_Time);
    PutByte(kAlarm + 0x0D, r.Digi_Rx_Time);
    PutLe16(kAlarm + 0x0E, r.DigiChan);
    PutByte(kAlarm + 0x10, r.Digi_Set);
    PutByte(kAlarm + 0x11, r.Digi_Cycle);
    PutByte(kAlarm + 0x12, r.AloneTime);
    PutByte(kAlarm + 0x13, r.AloneProTime);
    PutByte(kAlarm + 0x14, r.AloneAck);
    PutByte(kAlarm + 0x15, r.DigiAlarmRevEn);
    const Contacts& c = r.AlarmContact;
    PutByte(kContact, c.Call_Type);
    SetTextAt(kContact + 0x01, c.Name, 18);
    SetTextAt(kContact + 0x13, c.City, 16);
    PutBcdNumber(kContact + 0x23, c.Code, 4);
    PutByte(kContact + 0x27, c.Ring);
    if (IsWriteMarkNeeded(kMarkAlarm)) {
      MarkCommDataBlocks(kAlarm, 32);
      MarkCommDataBlocks(kContact, 48);
    }
  });
}

void GetAlarmFromCommData() {
  RunDecoder(
      [] {
        // A channel number of 0x8000 or more does not fit the table's signed field.
        const auto channel = [](std::int32_t a) {
          const std::uint16_t v = GetLe16(a);
          if (v >= 0x8000) throw OverflowError("Overflow");
          return static_cast<std::int16_t>(v);
        };
        alert_Information r{};
        r.AnaKind = GetByte(kAlarm + 0x00);
        r.ToneType = GetByte(kAlarm + 0x01);
        r.Tone_ID = GetByte(kAlarm + 0x02);
        r.Time = GetByte(kAlarm + 0x03);
        r.Tx_Time = GetByte(kAlarm + 0x04);
        r.Rx_Time = GetByte(kAlarm + 0x05);
        r.AnaChan = channel(kAlarm + 0x06);
        r.Set1 = GetByte(kAlarm + 0x08);
        r.Cycle = GetByte(kAlarm + 0x09);
        r.DigiKind = GetByte(kAlarm + 0x0A);
        r.Digi_Time = GetByte(kAlarm + 0x0B);
        r.Digi_Tx_Time = GetByte(kAlarm + 0x0C);
        r.Digi_Rx_Time = GetByte(kAlarm + 0x0D);
        r.DigiChan = channel(kAlarm + 0x0E);
        r.Digi_Set = GetByte(kAlarm + 0x10);
        r.Digi_Cycle = GetByte(kAlarm + 0x11);
        r.AloneTime = GetByte(kAlarm + 0x12);
        r.AloneProTime = GetByte(kAlarm + 0x13);
        r.AloneAck = GetByte(kAlarm + 0x14);
        r.DigiAlarmRevEn = GetByte(kAlarm + 0x15);
        Contacts& c = r.AlarmContact;
        c.Call_Type = GetByte(kContact);
        c.Name.Assign(GetTextAt(kContact + 0x01, 18));
        c.City.Assign(GetTextAt(kContact + 0x13, 16));
        const auto code = GetBcd(kContact + 0x23, 4);
        if (!code) throw ConversionError("radio ID is not decimal");
        c.Code = static_cast<std::int32_t>(*code);
        c.Ring = GetByte(kContact + 0x27);
        Live().RadioData.alert_Information = r;
      },
      [] { return "GetAlarmFromCommData_Error:---\r\n" + DumpArea(kAlarm, 32); });
}

}  // namespace tz
