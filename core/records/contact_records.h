#pragma once
// The digital-call side of the codeplug: own radio IDs, contacts and talk groups (one
// record type for the contact list and the digital contact list), the address book,
// receive group call lists, SMS texts, AES keys, encryption code pairs and ARC4 keys.
// Field order and widths are the raw record file layout; reserved bytes and the fields
// the radio never sees are carried as they are.
#include <array>
#include <cstdint>
#include <tuple>

#include "core/fields.h"
#include "core/fresh_record.h"
#include "platform/fixed_text.h"

namespace tz {

inline constexpr int kSelfCodeCount = 250;
inline constexpr int kContactCount = 10000;
inline constexpr int kDigitContactCount = 500000;
inline constexpr int kCommunicationUnitCount = 128;  // address book
inline constexpr int kGroupListCount = 250;
inline constexpr int kGroupListMemberCount = 64;
inline constexpr int kSmsCount = 100;           // each SMS list (prefab texts and the kept boxes)
inline constexpr int kEmgCodeCount = 32;        // encryption code pairs
inline constexpr int kAesKeyCount = 255;
inline constexpr int kArc4KeyCount = 255;

// Largest radio ID or group number: the packed contact form carries 24 bits.
inline constexpr std::int32_t kMaxContactCode = 0xFFFFFF;
// An encryption code that is not set.
inline constexpr std::int32_t kEmgCodeUnset = 0xFFFF;

struct SelfCodeData {
  std::int16_t ID;
  std::int16_t Valid;
  std::int32_t Code;  // radio ID 1 .. 16777215
  std::int16_t CC;    // colour code 0 .. 15
  FixedText<26> Name;
  FixedText<1> Reserved_Name;
};

// A contact or talk group; a contact is identified by Call_Type together with Code.
struct Contacts {
  std::int32_t ID;
  std::int16_t Valid;
  std::int16_t Call_Type;  // 0 private call, 1 group call, 2 all call
  FixedText<16> Name;
  FixedText<2> Reserved_Name;
  FixedText<15> City;
  FixedText<1> Reserved_City;
  std::int32_t Code;  // radio ID or group number
  std::int16_t Ring;
  FixedText<8> CallSign;
  FixedText<1> Reserved_CallSign;
  FixedText<16> Prov;
  FixedText<1> Reserved_Prov;
  FixedText<16> Country;
  FixedText<1> Reserved_Country;
  FixedText<16> Remarks;
  FixedText<1> Reserved_Remarks;
  std::uint8_t MyFriend;  // friend mark; the radio's contact list does not keep it
};

// A contact slot as the fresh start leaves it, in both contact lists: not in use, its ID and
// code its slot + 1, each text a NUL then blanks, the reserved bytes 0.
Contacts FreshContactSlot(std::size_t slot);
template <>
struct FreshRecord<Contacts> {
  static Contacts At(std::size_t slot) { return FreshContactSlot(slot); }
};

// Address-book entry.
struct CommunicationUnit {
  std::int16_t ID;
  std::int16_t Valid;
  FixedText<14> CallID;  // up to 14 digits
  std::int16_t Num;      // how many digits of CallID count
  FixedText<15> CBName;
  FixedText<1> Reserved_Name;
  std::array<std::uint8_t, 16> Reserved;
};

// Receive group call list.
struct GroupCallS_64 {
  std::int16_t ID;
  std::int16_t Valid;
  FixedText<35> G_Name;  // 16 bytes of it reach the radio
  std::int16_t G_Count;  // 0 .. 64
  std::array<std::int32_t, kGroupListMemberCount> G_Call;  // contact-list slots; -1 from G_Count on
};

struct SMSData {
  std::int16_t ID;
  std::int16_t Valid;
  std::int16_t Type;
  std::int16_t Readed;
  std::int16_t NextIndex;  // slot of the next text in the radio's chain
  std::int16_t NoteAdd;    // the text's own slot in the radio
  std::int16_t Seq;
  std::int16_t SectorNum;
  std::int32_t Duration;
  double Size;
  std::int16_t Attr;  // attribute byte 0 .. 255
  std::int32_t Code;  // 8-digit number of the text
  std::array<std::uint8_t, 16> Reserved;
  FixedText<200> Context;
  std::array<std::uint8_t, 56> Reserved2;
};

// AES key; aes_key_num 0 means no key whatever EMG_Key holds.
struct EMG_Code32s {
  std::uint8_t key_id;
  FixedText<64> EMG_Key;     // hexadecimal digits
  std::uint8_t aes_key_num;  // how many digits of EMG_Key count
  std::array<std::uint8_t, 30> Reserved;
};

// Encryption code pair; empty when both codes are unset (0xFFFF).
struct emg_codes {
  std::int32_t Code_N;
  std::int32_t Code_E;
};

// ARC4 key; KeyNum 0 is an empty entry. The codeplug file's sections call the two fields
// arc4_key_num and Arc4_Key.
struct Arc4KeyData {
  std::uint8_t KeyNum;
  FixedText<10> KeyText;  // 10 hexadecimal digits
  std::array<std::uint8_t, 11> Reserved;

  std::uint8_t& arc4_key_num() { return KeyNum; }
  const std::uint8_t& arc4_key_num() const { return KeyNum; }
  FixedText<10>& Arc4_Key() { return KeyText; }
  const FixedText<10>& Arc4_Key() const { return KeyText; }
};

template <> struct RecordFields<SelfCodeData> {
  static constexpr auto list = FieldList(
      TZ_FIELD(SelfCodeData, ID), TZ_FIELD(SelfCodeData, Valid), TZ_FIELD(SelfCodeData, Code),
      TZ_FIELD(SelfCodeData, CC), TZ_FIELD(SelfCodeData, Name), TZ_FIELD(SelfCodeData, Reserved_Name));
};

template <> struct RecordFields<Contacts> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Contacts, ID), TZ_FIELD(Contacts, Valid), TZ_FIELD(Contacts, Call_Type), TZ_FIELD(Contacts, Name),
      TZ_FIELD(Contacts, Reserved_Name), TZ_FIELD(Contacts, City), TZ_FIELD(Contacts, Reserved_City),
      TZ_FIELD(Contacts, Code), TZ_FIELD(Contacts, Ring), TZ_FIELD(Contacts, CallSign),
      TZ_FIELD(Contacts, Reserved_CallSign), TZ_FIELD(Contacts, Prov), TZ_FIELD(Contacts, Reserved_Prov),
      TZ_FIELD(Contacts, Country), TZ_FIELD(Contacts, Reserved_Country), TZ_FIELD(Contacts, Remarks),
      TZ_FIELD(Contacts, Reserved_Remarks), TZ_FIELD(Contacts, MyFriend));
};

template <> struct RecordFields<CommunicationUnit> {
  static constexpr auto list = FieldList(
      TZ_FIELD(CommunicationUnit, ID), TZ_FIELD(CommunicationUnit, Valid), TZ_FIELD(CommunicationUnit, CallID),
      TZ_FIELD(CommunicationUnit, Num), TZ_FIELD(CommunicationUnit, CBName),
      TZ_FIELD(CommunicationUnit, Reserved_Name), TZ_FIELD(CommunicationUnit, Reserved));
};

template <> struct RecordFields<GroupCallS_64> {
  static constexpr auto list = FieldList(
      TZ_FIELD(GroupCallS_64, ID), TZ_FIELD(GroupCallS_64, Valid), TZ_FIELD(GroupCallS_64, G_Name),
      TZ_FIELD(GroupCallS_64, G_Count), TZ_FIELD(GroupCallS_64, G_Call));
};

template <> struct RecordFields<SMSData> {
  static constexpr auto list = FieldList(
      TZ_FIELD(SMSData, ID), TZ_FIELD(SMSData, Valid), TZ_FIELD(SMSData, Type), TZ_FIELD(SMSData, Readed),
      TZ_FIELD(SMSData, NextIndex), TZ_FIELD(SMSData, NoteAdd), TZ_FIELD(SMSData, Seq),
      TZ_FIELD(SMSData, SectorNum), TZ_FIELD(SMSData, Duration), TZ_FIELD(SMSData, Size), TZ_FIELD(SMSData, Attr),
      TZ_FIELD(SMSData, Code), TZ_FIELD(SMSData, Reserved), TZ_FIELD(SMSData, Context),
      TZ_FIELD(SMSData, Reserved2));
};

template <> struct RecordFields<EMG_Code32s> {
  static constexpr auto list = FieldList(
      TZ_FIELD(EMG_Code32s, key_id), TZ_FIELD(EMG_Code32s, EMG_Key), TZ_FIELD(EMG_Code32s, aes_key_num),
      TZ_FIELD(EMG_Code32s, Reserved));
};

template <> struct RecordFields<emg_codes> {
  static constexpr auto list = FieldList(TZ_FIELD(emg_codes, Code_N), TZ_FIELD(emg_codes, Code_E));
};

template <> struct RecordFields<Arc4KeyData> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Arc4KeyData, KeyNum), TZ_FIELD(Arc4KeyData, KeyText), TZ_FIELD(Arc4KeyData, Reserved));
};

}  // namespace tz
