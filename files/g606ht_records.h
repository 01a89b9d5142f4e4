/*
 * Pins the G606HT byte layouts down at compile time: plain structs hold the values, a field list
 * for each struct fixes the byte order, and size assertions at the end stop the build when a
 * layout shifts. The records nest, the scan settings in the scan list and the 5-tone, settings,
 * alarm and one-touch records in G606HT_RadioData, so a change to an inner one also moves the
 * outer size. The packed form has no padding and so differs from a struct's memory image; bytes
 * have to pass through the field lists, not a plain memory copy. Spare blobs vary in length and
 * have their own pair of functions, which append to or step through one buffer in file order.
 */
#pragma once
// The record types of the related model G606HT that are not this model's own: its main
// record (whose packed form heads a .dcf raw record file), channel, radio ID, zone and
// scan-list records, its tone tips, APRS and second settings records. The lists it shares
// with this model (contacts, address book, SMS, FM, group lists, encryption codes, 2-tone
// decode entries, DTMF and 2-tone settings) use this model's types unchanged.
//
// Each type states its fields once in its RecordFields list, from which PackRecord writes
// the file form and UnpackRecord reads it back: the writer and a reader share one statement
// of every layout. Members a file carries but nobody uses are the Reserved arrays.
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/fields.h"
#include "core/record_copy.h"
#include "core/records/alert_records.h"
#include "core/records/contact_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"
#include "core/records/spare_records.h"
#include "platform/fixed_text.h"

namespace tz {

// Sizes OneKeys, so it counts towards both the 1492 bytes of the one-touch record and the 12642
// bytes of the whole header.
inline constexpr int kG606HTOneKeyCount = 18;
// Ten 16-bit entries, 20 of the 240 packed bytes of G606HT_Option.
inline constexpr int kG606HTKeyFunctionCount = 10;

// Packed, RX_Fre starts at byte 4, straight after ID and Valid; in memory the compiler normally
// aligns the double to 8. That gap is why the struct's own size says nothing about the file's 214
// bytes.
struct G606HT_ChannelData {
  std::int16_t ID;
  std::int16_t Valid;
  double RX_Fre;
  std::int16_t Dup;
  double Offset_Fre;
  std::int16_t Type;
  std::int16_t Power;
  std::int16_t WN;
  std::int16_t Invert;
  std::int16_t OVIE;
  std::int16_t OacsuSet;
  std::int16_t TalkAround;
  std::int16_t Dec_Type;
  std::int16_t Dec_CTCSS;
  std::int16_t Dec_DCS;
  std::int16_t Enc_Type;
  std::int16_t Enc_CTCSS;
  std::int16_t Enc_DCS;
  std::int16_t Define_CTCSS;
  // 32 bits wide in a run of 16-bit members. Narrowing it to match its neighbours would pull every
  // later field two bytes forward in the file.
  std::int32_t Call_ID;
  std::int16_t Own_ID;
  std::int16_t Ptt_ID;
  std::int16_t RepLock;
  std::int16_t SQLCON;
  std::int16_t ScanList;
  std::int16_t GroupID;
  std::int16_t RPGA;
  std::int16_t RPGRCODE_2T;
  std::int16_t RPGRCODE_5T;
  std::int16_t DTMFCode;
  std::int16_t CC;
  std::int16_t Slot;
  std::int16_t TDMA;
  std::int16_t TRUNK;
  std::int16_t BS_Mode;
  std::int16_t EMG_Key;
  std::int16_t Alone;
  std::int16_t Reserved_EMG_Code;
  std::int16_t EMG_Kind;
  FixedText<16> Name;
  std::int32_t Call_ID_Index;
  std::int16_t GroupID_Index;
  std::int16_t R2ToneDecGroup;
  std::uint8_t link_measure;
  std::uint8_t simplex;
  // From here on other settings than this model's channel holds at the same places.
  std::uint8_t DigiAprsUpDate;
  std::uint8_t DigiAprsUpNum;
  std::uint8_t rec_only;
  // Fills the record up: the named fields take 121 bytes, and 121 + 93 = 214. A new named field
  // has to take its bytes from this array, at the right end of it, or the record grows and every
  // record after it in a file is misread.
  std::array<std::uint8_t, 93> Reserved;
};

// With a 16-character name the record packs to 37 bytes. The name and the one reserved byte behind
// it together take 17.
struct G606HT_SelfCodeData {
  std::int16_t ID;
  std::int16_t Valid;
  std::int32_t Code;
  std::int16_t CC;
  FixedText<16> Name;  // this model's names have 26 characters
  FixedText<1> Reserved_Name;
  std::array<std::uint8_t, 10> Reserved;
};

// This model's zone without its hide flag.
struct G606HT_Zone {
  std::int16_t ID;
  std::int16_t Valid;
  std::int16_t CH_Count;
  // Takes its full 500 bytes in the packed form whatever CH_Count says, so zones have one fixed
  // size and can be read one after another without looking inside them.
  std::array<std::int16_t, 250> CH_Index;
  std::int16_t CurWorkCH;
  std::int16_t CurWorkCH_Sub;
  std::array<std::uint8_t, 10> Reserved;
  FixedText<16> ZoneName;
  std::array<std::uint8_t, 11> Reserved2;
  std::array<std::uint8_t, 64> Reserved3;
};

// The scan settings without the three bytes that close this model's settings block.
struct G606HT_ScanSet {
  // These nine fields pack to 11 bytes: seven single bytes and two 16-bit priority channels. The
  // priority channels start at byte 2, so the order here matters as much as the widths.
  std::uint8_t Scn_Mode;
  std::uint8_t Scn_PriorityCh;
  std::int16_t Scn_PriorityCH1;
  std::int16_t Scn_PriorityCH2;
  std::uint8_t Scn_RevertCh;
  std::uint8_t Scn_LookBackTimeA;
  std::uint8_t Scn_LookBackTimeB;
  std::uint8_t Scn_DropoutDelay;
  std::uint8_t Scn_DwellTime;
};

// ScanSet is stored inline between the name and the count, so its 11 bytes are part of the 298.
// Zone_Index and CH_Index are two arrays of equal length, 100 bytes each, written one whole array
// after the other and not as interleaved pairs.
struct G606HT_ScanList {
  std::int16_t ID;
  std::int16_t Valid;
  FixedText<16> Name;
  FixedText<1> Reserved_Name;
  G606HT_ScanSet ScanSet;
  std::int16_t CH_Count;
  std::array<std::int16_t, 50> Zone_Index;
  std::array<std::int16_t, 50> CH_Index;
  std::array<std::uint8_t, 64> Reserved;
};

// This model's 5-tone record with one reserved block where this model keeps its decode
// switches.
struct G606HT_Tone5Data {
  // From here to the end of Reserved the record packs to 45 bytes; the code tables behind them
  // make up nearly all of its 8189.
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
  // One character longer than UncodeTones_Reserved. In this model's own record the compact load
  // fills an empty UncodeTones2 from that older field, so the two are separate places and neither
  // can stand for the other.
  FixedText<7> UncodeTones2;
  std::array<std::uint8_t, 9> Reserved;
  // The leading ::tz:: is needed because the member has the same name as its type. Once the member
  // is declared, the bare name inside the struct means the member, and the compiler may reject a
  // declaration that used it as a type before. The same holds for the Tone5Info members below.
  std::array<::tz::Tone5Infomation2, kTone5InfoCodeCount> Tone5Infomation2;
  ::tz::Tone5Info Tone5InfoStart;
  ::tz::Tone5Info Tone5InfoEnd;
  std::array<::tz::Tone5Info, kTone5CodeCount> Tone5Info;
  std::array<std::int16_t, kTone5SymbolCount> CurTone5DefineTS;
};

// The widths are mixed on purpose of the layout: 16-bit values first, then mostly single bytes
// with texts, a double and four floats among them. Widening a byte field to match the early ones
// would shift everything behind it, the layout switches at the end included.
struct G606HT_Option {
  std::int16_t Beep;
  std::int16_t DSP;
  std::int16_t KeyLock;
  std::int16_t AutoPowerOff;
  std::int16_t TOT;
  std::int16_t Language;
  std::int16_t StartDspSet;
  std::int16_t Password;
  std::int16_t Step;
  std::int16_t SQL1;
  std::int16_t SQL2;
  std::int16_t PowerSave;
  std::int16_t VOX;
  std::int16_t VOX_Delay;
  std::int16_t ScanType;
  std::int16_t MicLevel;
  std::array<std::int16_t, kG606HTKeyFunctionCount> KeyFunction;
  std::int16_t RMV1;
  std::int16_t RMV2;
  std::int16_t STE_Type;
  std::int16_t STE_Freq;
  std::int16_t GroupTalkHold;
  std::int16_t PersonTalkHold;
  std::int16_t PreWave;
  std::int16_t Preamble;
  std::int16_t Work_FMCH;
  std::int16_t FM_VFO;
  std::int16_t Work_Zone1;
  std::int16_t Work_Zone2;
  std::int16_t FM_En;
  std::int16_t Record_En;
  std::int16_t FailAlarm;
  std::int16_t MonType;
  std::int16_t Lightness;
  std::int16_t AutoBKLightTime;
  std::int16_t Gps;
  std::int16_t MsgRing;
  std::int16_t FreqDis;
  std::int16_t FmMon;
  std::int16_t MainState;
  std::int16_t SubMode;
  std::int16_t TBST;
  std::int16_t CallRing;
  std::int16_t TmZone;
  std::int16_t TalkTips;
  std::int16_t OverVoice;
  std::int16_t VoxHeadset;
  FixedText<14> Start_Char;
  FixedText<2> Reserved_Char;
  FixedText<8> Password_Char;
  std::int16_t ReservedInt;
  std::int16_t Voice_Note;
  std::int16_t SqOnVoice;
  std::int16_t IdleWait;
  std::int16_t MissCallFilter;
  std::int16_t Boot_Sound;
  std::int16_t TalkOverPoint;
  std::int16_t MaxVol;
  std::uint8_t DigiStunKillEn;
  std::uint8_t ReservedByte;
  std::uint8_t RemoteMoniEn;
  std::uint8_t GpsReplyEn;
  std::uint8_t ContactOutSetEn;
  FixedText<14> Start_Char2;
  std::array<std::uint8_t, 2> Reserved2;
  std::uint8_t PfLongTime;
  std::uint8_t VolNoteEn;
  std::uint8_t AutoRepeater;
  std::uint8_t DigiMoni;
  std::uint8_t AprsUpDate;
  // Lies at packed byte 178, which is no multiple of 8, so it cannot be read in place through a
  // double pointer into the file bytes.
  double AprsTxFreq;
  std::uint8_t ManDownWait;
  std::uint8_t AnaHoldTime;
  std::uint8_t DateDisKind;
  std::array<float, 4> VfoScanFreq;
  std::uint8_t UhfAutoRep;
  std::uint8_t VhfAutoRep;
  std::uint8_t CurTalkPathHold;
  std::uint8_t PriZoneA;
  std::uint8_t PriZoneB;
  std::uint8_t EnSoundEffect;
  std::uint8_t MsgOacsuSet;
  std::uint8_t DigiMoniCc;
  std::uint8_t DigiMoniId;
  std::uint8_t DigiMoniSlot;
  std::uint8_t LastCallDis;
  std::uint8_t EarMaxVol;
  std::uint8_t GpsTextUsed;
  std::uint8_t RecordDelay;
  std::uint8_t CallModeDisKind;
  std::uint8_t CallSignRedDis;
  std::uint8_t MeasurePeriod;
  std::uint8_t MenuDisWorkContact;
  std::uint8_t KeyVoiceSet;
  std::uint8_t DisUnitSet;
  std::uint8_t Knob_Lock;
  std::uint8_t Keyboard_Lock;
  std::uint8_t SideKey_Lock;
  std::uint8_t TxLastCallDis;
  std::uint8_t ForcedLock;
  std::uint8_t SmsFormat;
  std::uint8_t AutoRepeaterB;
  std::uint8_t BookOwnId;
  std::array<std::uint8_t, 2> Reserved3;
  // The layout switches of a raw record file.
  std::uint8_t Scan_Pri_Current;
  // This and the switches around it are the last five of the record's 240 bytes, 235 to 239.
  // Fields added in front of them must come out of a reserved array, or a reader would take other
  // bytes for the switches.
  std::uint8_t GroupCallS_Ext;
  std::uint8_t Contact_Compression;
  std::uint8_t RX_Contact_Compression;
  std::uint8_t File_Optimization;
};

// The alarm settings as the raw record file holds them: room for a longer contact.
struct G606HT_Alert {
  // The twenty 16-bit settings take the first 40 bytes; the contact follows them directly.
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
  // The shared contact type, embedded whole: 1212 - 40 - 63 - 1000 leaves 109 packed bytes for it.
  // A field added to Contacts for this model's sake therefore also changes this record and the
  // header around it.
  Contacts AlarmContact;
  std::array<std::uint8_t, 63> Reserved;
  // The four texts take 250 bytes each, 1000 in all, whatever their content, because they are
  // fixed-length fields.
  FixedText<250> SMS_Str;
  FixedText<250> D_Stun_Str;
  FixedText<250> D_Kill_Str;
  FixedText<250> D_Awake_Str;
};

// This model's one-touch record with 18 hot keys.
struct G606HT_OneKeyData {
  // The spelling of the member is also used where this model's header is converted from its older
  // form, so the two records keep the same name for the same entries.
  std::array<QuickCallEntry, kQuickCallCount> QiuckCall;
  std::array<StatusTextEntry, kStatusTextCount> StatusInformation;
  std::array<OneKeyEntry, kG606HTOneKeyCount> OneKeys;
};

// The main record; its packed form is the header of a .dcf file.
struct G606HT_RadioData {
  // Model, Band and Version form a 14-byte head: bytes 0 to 7, 8 to 9 and 10 to 13.
  // LoadFileAnyVersion cuts the model and version out of a raw file at just these offsets before
  // it knows whose file it is, so these three have to stay first and keep their widths.
  FixedText<8> Model;
  std::int16_t Band;
  FixedText<4> Version;
  ::tz::G606HT_Tone5Data Tone5Data;
  ::tz::DTMFData DTMFData;
  ::tz::Tone2Data Tone2Data;
  // Named like the type tz::option, which is this model's settings record; the type here is the
  // G606HT one.
  G606HT_Option option;
  G606HT_Alert alert_Information;
  ::tz::G606HT_OneKeyData OneKeyData;
};
using DcfHeader = G606HT_RadioData;

// The first three of this model's five prompt-tone groups.
struct G606HT_ToneTip {
  // The group type is shared with this model; three groups of 40 bytes give the 120 asserted
  // below.
  ToneTipGroup S;
  ToneTipGroup E;
  ToneTipGroup O;
};

struct G606HT_Aprs {
  std::int16_t AprsTxSpace;
  std::int16_t AprsFixTime;
  std::int16_t FixPoinsion;
  std::int16_t LatiDegree;
  std::int16_t LatiMinInt;
  std::int16_t LatiMinMark;
  std::int16_t LatiKind;
  std::int16_t LongtiDegree;
  std::int16_t LongtiMinInt;
  std::int16_t LongtiMinMark;
  std::int16_t LongtiKind;
  std::uint8_t AprsTxPower;
  // Starts at packed byte 23, after eleven 16-bit values and one byte. The odd offset is right:
  // the packed form inserts no alignment byte here.
  std::array<std::int16_t, 8> DigiUpChan;
  std::int32_t DigiUpId;
  std::uint8_t DigiUpAttr;
  std::uint8_t DigiAprsSlot;
  std::array<std::uint8_t, 100> Reserved;
};

struct G606HT_OptionalEx {
  // Six single-byte settings and 100 reserved bytes make up the 106.
  std::uint8_t StartChUse;
  std::uint8_t StartZone1;
  std::uint8_t StartZone2;
  std::uint8_t StartCurChan1;
  std::uint8_t StartCurChan2;
  std::uint8_t LastHeardChanSet;
  std::array<std::uint8_t, 100> Reserved;
};

// The raw record file's form of a spare blob: its 16-bit Valid, then its bytes as a text
// of variable length (a 16-bit length, then the bytes).
inline constexpr std::size_t kMaxVarTextLength = 0xFFFF;
// False, with nothing appended, when the bytes do not fit the 16-bit length.
inline bool PutVarBlob(std::vector<std::uint8_t>& out, const SpareBlob& blob) {
  // Tested before anything is written, which is what keeps `out` untouched on failure. 65535 bytes
  // still pass; 65536 would wrap to a length of 0 in the cast below and leave the bytes
  // unannounced.
  if (blob.Bytes.size() > kMaxVarTextLength) return false;
  PackedWriter w(out);
  w.Put(blob.Valid);
  w.Put(static_cast<std::uint16_t>(blob.Bytes.size()));
  // The bytes go in after the writer has put the flag and the length into the same vector. A blob
  // of 3 bytes adds 2 + 2 + 3 = 7, an empty one just the 4 bytes of its two numbers.
  out.insert(out.end(), blob.Bytes.begin(), blob.Bytes.end());
  return true;
}
// Reads one blob at `pos` and moves past it; false (blob and pos unchanged) when the bytes
// run out.
inline bool GetVarBlob(const std::uint8_t* data, std::size_t size, std::size_t& pos, SpareBlob& blob) {
  // The first test guards the second: both values are unsigned, so with `pos` beyond `size` the
  // difference would wrap to a huge number and pass. The 4 is the flag plus the length.
  if (pos > size || size - pos < 4) return false;
  PackedReader r(data + pos, size - pos);
  // Read into locals first, so a blob whose bytes turn out to be cut short leaves the caller's
  // record as it was.
  std::int16_t valid = 0;
  std::uint16_t length = 0;
  r.Get(valid);
  r.Get(length);
  // Compares what is left after the two numbers with the length. With size 10 and pos 2, 4 bytes
  // are left for content: a length of 5 is refused, a length of 4 fits exactly.
  if (size - pos - 4 < length) return false;
  blob.Valid = valid;
  blob.Bytes.assign(data + pos + 4, data + pos + 4 + length);
  // Lands on the next blob's flag. In the example above pos becomes 2 + 4 + 4 = 10, the end of the
  // data, and a further call returns false. The headerless loader keeps its blobs in another form,
  // with a dimension count, a 32-bit element count and a lower bound, so the two readers cannot be
  // exchanged.
  pos += 4 + std::size_t{length};
  return true;
}

// The order in this list, not the order in the struct, is the order in the file. The size
// assertion notices a missing or doubled field, but not two fields of equal width that changed
// places: CC and Slot swapped would still give 214. Compare the order by eye after an edit.
template <> struct RecordFields<G606HT_ChannelData> {
  using R = G606HT_ChannelData;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, RX_Fre), TZ_FIELD(R, Dup), TZ_FIELD(R, Offset_Fre),
      TZ_FIELD(R, Type), TZ_FIELD(R, Power), TZ_FIELD(R, WN), TZ_FIELD(R, Invert), TZ_FIELD(R, OVIE),
      TZ_FIELD(R, OacsuSet), TZ_FIELD(R, TalkAround), TZ_FIELD(R, Dec_Type), TZ_FIELD(R, Dec_CTCSS),
      TZ_FIELD(R, Dec_DCS), TZ_FIELD(R, Enc_Type), TZ_FIELD(R, Enc_CTCSS), TZ_FIELD(R, Enc_DCS),
      TZ_FIELD(R, Define_CTCSS), TZ_FIELD(R, Call_ID), TZ_FIELD(R, Own_ID), TZ_FIELD(R, Ptt_ID),
      TZ_FIELD(R, RepLock), TZ_FIELD(R, SQLCON), TZ_FIELD(R, ScanList), TZ_FIELD(R, GroupID), TZ_FIELD(R, RPGA),
      TZ_FIELD(R, RPGRCODE_2T), TZ_FIELD(R, RPGRCODE_5T), TZ_FIELD(R, DTMFCode), TZ_FIELD(R, CC),
      TZ_FIELD(R, Slot), TZ_FIELD(R, TDMA), TZ_FIELD(R, TRUNK), TZ_FIELD(R, BS_Mode), TZ_FIELD(R, EMG_Key),
      TZ_FIELD(R, Alone), TZ_FIELD(R, Reserved_EMG_Code), TZ_FIELD(R, EMG_Kind), TZ_FIELD(R, Name),
      TZ_FIELD(R, Call_ID_Index), TZ_FIELD(R, GroupID_Index), TZ_FIELD(R, R2ToneDecGroup),
      TZ_FIELD(R, link_measure), TZ_FIELD(R, simplex), TZ_FIELD(R, DigiAprsUpDate), TZ_FIELD(R, DigiAprsUpNum),
      TZ_FIELD(R, rec_only), TZ_FIELD(R, Reserved));
};

// Name and Reserved_Name are listed as two fields, so the byte behind the 16 characters is carried
// through a read and a write separately from the name.
template <> struct RecordFields<G606HT_SelfCodeData> {
  using R = G606HT_SelfCodeData;
  static constexpr auto list =
      FieldList(TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, Code), TZ_FIELD(R, CC), TZ_FIELD(R, Name),
                      TZ_FIELD(R, Reserved_Name), TZ_FIELD(R, Reserved));
};

// ZoneName stands between two reserved blocks, at byte 520, and not near the front as in the scan
// list.
template <> struct RecordFields<G606HT_Zone> {
  using R = G606HT_Zone;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, CH_Count), TZ_FIELD(R, CH_Index), TZ_FIELD(R, CurWorkCH),
      TZ_FIELD(R, CurWorkCH_Sub), TZ_FIELD(R, Reserved), TZ_FIELD(R, ZoneName), TZ_FIELD(R, Reserved2),
      TZ_FIELD(R, Reserved3));
};

// The scan settings have no size assertion of their own; a wrong width here shows up in the 298 of
// the scan list that contains them.
template <> struct RecordFields<G606HT_ScanSet> {
  using R = G606HT_ScanSet;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Scn_Mode), TZ_FIELD(R, Scn_PriorityCh), TZ_FIELD(R, Scn_PriorityCH1), TZ_FIELD(R, Scn_PriorityCH2),
      TZ_FIELD(R, Scn_RevertCh), TZ_FIELD(R, Scn_LookBackTimeA), TZ_FIELD(R, Scn_LookBackTimeB),
      TZ_FIELD(R, Scn_DropoutDelay), TZ_FIELD(R, Scn_DwellTime));
};

// ScanSet is a record itself, so its entry here is packed through the list above. That
// specialization has to be declared before the size of this one is asked for.
template <> struct RecordFields<G606HT_ScanList> {
  using R = G606HT_ScanList;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, Name), TZ_FIELD(R, Reserved_Name), TZ_FIELD(R, ScanSet),
      TZ_FIELD(R, CH_Count), TZ_FIELD(R, Zone_Index), TZ_FIELD(R, CH_Index), TZ_FIELD(R, Reserved));
};

// The reserved fields are listed like the others. Leaving one out would move the code tables
// forward.
template <> struct RecordFields<G606HT_Tone5Data> {
  using R = G606HT_Tone5Data;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Ptt_ID), TZ_FIELD(R, UncodeAck), TZ_FIELD(R, UncodeToneSet), TZ_FIELD(R, UncodeToneCount),
      TZ_FIELD(R, UncodeToneLong), TZ_FIELD(R, UncodeTones_Reserved), TZ_FIELD(R, EncodeDelay), TZ_FIELD(R, EndTM),
      TZ_FIELD(R, LockOutTM), TZ_FIELD(R, UncodeResetTime), TZ_FIELD(R, FirstDelay), TZ_FIELD(R, Beep),
      TZ_FIELD(R, ANI_InterChar), TZ_FIELD(R, StopTimeCode), TZ_FIELD(R, StopTime), TZ_FIELD(R, DecodeTime),
      TZ_FIELD(R, FirstDelayAfterStop), TZ_FIELD(R, UncodeTones2), TZ_FIELD(R, Reserved),
      TZ_FIELD(R, Tone5Infomation2), TZ_FIELD(R, Tone5InfoStart), TZ_FIELD(R, Tone5InfoEnd), TZ_FIELD(R, Tone5Info),
      TZ_FIELD(R, CurTone5DefineTS));
};

// The five layout switches close the list, matching their place in the last bytes of the record.
template <> struct RecordFields<G606HT_Option> {
  using R = G606HT_Option;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Beep), TZ_FIELD(R, DSP), TZ_FIELD(R, KeyLock), TZ_FIELD(R, AutoPowerOff), TZ_FIELD(R, TOT),
      TZ_FIELD(R, Language), TZ_FIELD(R, StartDspSet), TZ_FIELD(R, Password), TZ_FIELD(R, Step), TZ_FIELD(R, SQL1),
      TZ_FIELD(R, SQL2), TZ_FIELD(R, PowerSave), TZ_FIELD(R, VOX), TZ_FIELD(R, VOX_Delay), TZ_FIELD(R, ScanType),
      TZ_FIELD(R, MicLevel), TZ_FIELD(R, KeyFunction), TZ_FIELD(R, RMV1), TZ_FIELD(R, RMV2), TZ_FIELD(R, STE_Type),
      TZ_FIELD(R, STE_Freq), TZ_FIELD(R, GroupTalkHold), TZ_FIELD(R, PersonTalkHold), TZ_FIELD(R, PreWave),
      TZ_FIELD(R, Preamble), TZ_FIELD(R, Work_FMCH), TZ_FIELD(R, FM_VFO), TZ_FIELD(R, Work_Zone1),
      TZ_FIELD(R, Work_Zone2), TZ_FIELD(R, FM_En), TZ_FIELD(R, Record_En), TZ_FIELD(R, FailAlarm),
      TZ_FIELD(R, MonType), TZ_FIELD(R, Lightness), TZ_FIELD(R, AutoBKLightTime), TZ_FIELD(R, Gps),
      TZ_FIELD(R, MsgRing), TZ_FIELD(R, FreqDis), TZ_FIELD(R, FmMon), TZ_FIELD(R, MainState), TZ_FIELD(R, SubMode),
      TZ_FIELD(R, TBST), TZ_FIELD(R, CallRing), TZ_FIELD(R, TmZone), TZ_FIELD(R, TalkTips), TZ_FIELD(R, OverVoice),
      TZ_FIELD(R, VoxHeadset), TZ_FIELD(R, Start_Char), TZ_FIELD(R, Reserved_Char), TZ_FIELD(R, Password_Char),
      TZ_FIELD(R, ReservedInt), TZ_FIELD(R, Voice_Note), TZ_FIELD(R, SqOnVoice), TZ_FIELD(R, IdleWait),
      TZ_FIELD(R, MissCallFilter), TZ_FIELD(R, Boot_Sound), TZ_FIELD(R, TalkOverPoint), TZ_FIELD(R, MaxVol),
      TZ_FIELD(R, DigiStunKillEn), TZ_FIELD(R, ReservedByte), TZ_FIELD(R, RemoteMoniEn), TZ_FIELD(R, GpsReplyEn),
      TZ_FIELD(R, ContactOutSetEn), TZ_FIELD(R, Start_Char2), TZ_FIELD(R, Reserved2), TZ_FIELD(R, PfLongTime),
      TZ_FIELD(R, VolNoteEn), TZ_FIELD(R, AutoRepeater), TZ_FIELD(R, DigiMoni), TZ_FIELD(R, AprsUpDate),
      TZ_FIELD(R, AprsTxFreq), TZ_FIELD(R, ManDownWait), TZ_FIELD(R, AnaHoldTime), TZ_FIELD(R, DateDisKind),
      TZ_FIELD(R, VfoScanFreq), TZ_FIELD(R, UhfAutoRep), TZ_FIELD(R, VhfAutoRep), TZ_FIELD(R, CurTalkPathHold),
      TZ_FIELD(R, PriZoneA), TZ_FIELD(R, PriZoneB), TZ_FIELD(R, EnSoundEffect), TZ_FIELD(R, MsgOacsuSet),
      TZ_FIELD(R, DigiMoniCc), TZ_FIELD(R, DigiMoniId), TZ_FIELD(R, DigiMoniSlot), TZ_FIELD(R, LastCallDis),
      TZ_FIELD(R, EarMaxVol), TZ_FIELD(R, GpsTextUsed), TZ_FIELD(R, RecordDelay), TZ_FIELD(R, CallModeDisKind),
      TZ_FIELD(R, CallSignRedDis), TZ_FIELD(R, MeasurePeriod), TZ_FIELD(R, MenuDisWorkContact),
      TZ_FIELD(R, KeyVoiceSet), TZ_FIELD(R, DisUnitSet), TZ_FIELD(R, Knob_Lock), TZ_FIELD(R, Keyboard_Lock),
      TZ_FIELD(R, SideKey_Lock), TZ_FIELD(R, TxLastCallDis), TZ_FIELD(R, ForcedLock), TZ_FIELD(R, SmsFormat),
      TZ_FIELD(R, AutoRepeaterB), TZ_FIELD(R, BookOwnId), TZ_FIELD(R, Reserved3), TZ_FIELD(R, Scan_Pri_Current),
      TZ_FIELD(R, GroupCallS_Ext), TZ_FIELD(R, Contact_Compression), TZ_FIELD(R, RX_Contact_Compression),
      TZ_FIELD(R, File_Optimization));
};

// AlarmContact is packed through the field list of the shared contact type, which comes with the
// contact records header.
template <> struct RecordFields<G606HT_Alert> {
  using R = G606HT_Alert;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, AnaKind), TZ_FIELD(R, ToneType), TZ_FIELD(R, Tone_ID), TZ_FIELD(R, Time), TZ_FIELD(R, Tx_Time),
      TZ_FIELD(R, Rx_Time), TZ_FIELD(R, AnaChan), TZ_FIELD(R, Set1), TZ_FIELD(R, Cycle), TZ_FIELD(R, DigiKind),
      TZ_FIELD(R, DigiChan), TZ_FIELD(R, Digi_Time), TZ_FIELD(R, Digi_Tx_Time), TZ_FIELD(R, Digi_Rx_Time),
      TZ_FIELD(R, Digi_Set), TZ_FIELD(R, Digi_Cycle), TZ_FIELD(R, AloneTime), TZ_FIELD(R, AloneProTime),
      TZ_FIELD(R, AloneAck), TZ_FIELD(R, DigiAlarmRevEn), TZ_FIELD(R, AlarmContact), TZ_FIELD(R, Reserved),
      TZ_FIELD(R, SMS_Str), TZ_FIELD(R, D_Stun_Str), TZ_FIELD(R, D_Kill_Str), TZ_FIELD(R, D_Awake_Str));
};

// Three arrays of records, each written whole before the next begins.
template <> struct RecordFields<G606HT_OneKeyData> {
  using R = G606HT_OneKeyData;
  static constexpr auto list =
      FieldList(TZ_FIELD(R, QiuckCall), TZ_FIELD(R, StatusInformation), TZ_FIELD(R, OneKeys));
};

// Model, Band and Version must lead this list too, since it is the list that puts them into the
// first 14 bytes of a file.
template <> struct RecordFields<G606HT_RadioData> {
  using R = G606HT_RadioData;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Model), TZ_FIELD(R, Band), TZ_FIELD(R, Version), TZ_FIELD(R, Tone5Data), TZ_FIELD(R, DTMFData),
      TZ_FIELD(R, Tone2Data), TZ_FIELD(R, option), TZ_FIELD(R, alert_Information), TZ_FIELD(R, OneKeyData));
};

template <> struct RecordFields<G606HT_ToneTip> {
  using R = G606HT_ToneTip;
  static constexpr auto list = FieldList(TZ_FIELD(R, S), TZ_FIELD(R, E), TZ_FIELD(R, O));
};

// The latitude and longitude parts are separate 16-bit fields, so swapping a pair of them would
// keep the 145 bytes and pass the assertion unnoticed.
template <> struct RecordFields<G606HT_Aprs> {
  using R = G606HT_Aprs;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, AprsTxSpace), TZ_FIELD(R, AprsFixTime), TZ_FIELD(R, FixPoinsion), TZ_FIELD(R, LatiDegree),
      TZ_FIELD(R, LatiMinInt), TZ_FIELD(R, LatiMinMark), TZ_FIELD(R, LatiKind), TZ_FIELD(R, LongtiDegree),
      TZ_FIELD(R, LongtiMinInt), TZ_FIELD(R, LongtiMinMark), TZ_FIELD(R, LongtiKind), TZ_FIELD(R, AprsTxPower),
      TZ_FIELD(R, DigiUpChan), TZ_FIELD(R, DigiUpId), TZ_FIELD(R, DigiUpAttr), TZ_FIELD(R, DigiAprsSlot),
      TZ_FIELD(R, Reserved));
};

template <> struct RecordFields<G606HT_OptionalEx> {
  using R = G606HT_OptionalEx;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, StartChUse), TZ_FIELD(R, StartZone1), TZ_FIELD(R, StartZone2), TZ_FIELD(R, StartCurChan1),
      TZ_FIELD(R, StartCurChan2), TZ_FIELD(R, LastHeardChanSet), TZ_FIELD(R, Reserved));
};

// This model's alarm record in the G606HT form: the .dcf export writes it, and the .dcf reader
// takes a full header's into the family by it.
inline G606HT_Alert MakeG606HTAlert(const alert_Information& a) {
  // The braces zero the numbers first, so those that the copy does not fill, such as reserved
  // bytes without a counterpart, are written as 0 and not as leftover memory.
  G606HT_Alert g{};
  // Members are paired by name, so the names in G606HT_Alert have to follow those of
  // alert_Information.
  CopySameNamedFields(a, g);
  return g;
}

// The packed sizes the raw record file relies on.
static_assert(PackedSize<G606HT_ChannelData>() == 214);
// 2 + 2 + 4 + 2 for the numbers, 16 + 1 for the name, 10 reserved.
static_assert(PackedSize<G606HT_SelfCodeData>() == 37);
// 6 + 500 + 4 + 10 + 16 + 11 + 64. The 250 channel places make up most of it.
static_assert(PackedSize<G606HT_Zone>() == 611);
static_assert(PackedSize<G606HT_ScanList>() == 298);
// Rests on the table sizes shared with this model (kTone5InfoCodeCount, kTone5CodeCount,
// kTone5SymbolCount). Changing one of them for this model stops the build here, and the G606HT
// record then needs a count of its own.
static_assert(PackedSize<G606HT_Tone5Data>() == 8189);
static_assert(PackedSize<G606HT_Option>() == 240);
static_assert(PackedSize<G606HT_Alert>() == 1212);
static_assert(PackedSize<G606HT_OneKeyData>() == 1492);
// The 14-byte head, 8189, 240, 1212 and 1492 come to 11147; the remaining 1495 are the DTMF and
// 2-tone settings, whose types are shared. If only this assertion fails, look at those two.
static_assert(PackedSize<G606HT_RadioData>() == 12642);
static_assert(PackedSize<G606HT_ToneTip>() == 120);
static_assert(PackedSize<G606HT_Aprs>() == 145);
static_assert(PackedSize<G606HT_OptionalEx>() == 106);

}  // namespace tz
