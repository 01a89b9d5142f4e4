/*
 * Translates the general settings between the codeplug and the radio's memory image: a main area,
 * an extension area, the power-on texts and the GPS text. Runs of neighbouring bytes are driven by
 * tables of member pointers that both directions share. The remaining fields are named one by one
 * in EncodeSettings and again in DecodeSettings, so their offsets must agree in both places. The
 * two public calls add the APRS settings and the roaming lists, and run all three parts under one
 * error trap.
 */
#include "codec/settings_codec.h"

#include <array>
#include <cstdint>
#include <string>

#include "codec/aprs_codec.h"
#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "codec/roaming_codec.h"
#include "core/codeplug.h"
#include "core/hex_text.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

// Offsets in the tables and functions below count from one of these three bases, not from the
// start of the image.
constexpr std::int32_t kMain = radio_map::kSettings;
constexpr std::int32_t kTexts = radio_map::kPowerOnTexts;
constexpr std::int32_t kExt = radio_map::kSettingsExtension;

// The 16-bit settings at 0x00..0x1A and 0x1C..0x2F; DTMFSpeed sits between the two runs.
constexpr std::array<std::int16_t option::*, 27> kWordsAt00 = {
    &option::Beep,      &option::DSP,        &option::KeyLock,    &option::AutoPowerOff,  &option::TOT,
    &option::Language,  &option::StartDspSet, &option::Password,  &option::Step,          &option::SQL1,
    &option::SQL2,      &option::ScanType,   &option::MicLevel,   &option::RMV1,          &option::RMV2,
    &option::STE_Type,  &option::STE_Freq,   &option::GroupTalkHold, &option::PersonTalkHold, &option::PreWave,
    &option::Preamble,  &option::Work_FMCH,  &option::FM_VFO,     &option::Work_Zone1,    &option::Work_Zone2,
    &option::FM_En,     &option::Record_En};
// An entry's position is its address: FmMon, entry 6, lives at 0x1C + 6 = 0x22. Inserting or
// reordering entries would shift every later setting, in the write and the read alike. The fields
// are 16 bits wide in the record but travel as single bytes.
constexpr std::array<std::int16_t option::*, 20> kWordsAt1C = {
    &option::MonType,   &option::Lightness,  &option::AutoBKLightTime, &option::Gps,       &option::MsgRing,
    &option::FreqDis,   &option::FmMon,      &option::MainState,  &option::SubMode,       &option::TBST,
    &option::CallRing,  &option::TmZone,     &option::TalkTips,   &option::OverVoice,     &option::SqOnVoice,
    &option::IdleWait,  &option::MissCallFilter, &option::Boot_Sound, &option::TalkOverPoint, &option::MaxVol};

// The byte settings at 0x30..0x3A.
constexpr std::array<std::uint8_t option::*, 11> kBytesAt30 = {
    &option::DigiStunKillEn, &option::RemoteMoniEn, &option::GpsReplyEn, &option::PfLongTime,
    &option::VolNoteEn,      &option::AutoRepeater, &option::DigiMoni,   &option::DigiMoniCc,
    &option::DigiMoniId,     &option::DigiMoniSlot, &option::LastCallDis};

// Covers 0xA4 to 0xAD. The fields named one by one resume at 0xAE, so an eleventh entry would
// collide with CallSignRedDis.
constexpr std::array<std::uint8_t option::*, 10> kBytesAtA4 = {
    &option::BlueToothOn, &option::MicInBlueTooth, &option::SpkInBlueTooth, &option::WtRecordNote,
    &option::MeasurePeriod, &option::BhtMicGain,  &option::BhtSpkGain,     &option::ChanNumDisKind,
    &option::MenuDisWorkContact, &option::WanderPerod};

// Covers 0xBD to 0xC8 and ends right before the pf bytes, which start at 0xC9.
constexpr std::array<std::uint8_t Optional_Ex::*, 12> kExBytesAtBD = {
    &Optional_Ex::CurRoamZone,  &Optional_Ex::BsModeCheck,     &Optional_Ex::TimeBsCheck,
    &Optional_Ex::BsCheckTimes, &Optional_Ex::FixRomanStartOp, &Optional_Ex::TxDimWait,
    &Optional_Ex::DiviDisEn,    &Optional_Ex::LastHeardChanSet, &Optional_Ex::ChanNameColour,
    &Optional_Ex::OutRepNote,   &Optional_Ex::RxDimWait,       &Optional_Ex::TimeRoamOn};

// Covers 0xDE to 0xE3, inside the 240 bytes (up to 0xEF) that EncodeSettings marks for the main
// area.
constexpr std::array<std::uint8_t Optional_Ex::*, 6> kExBytesAtDE = {
    &Optional_Ex::OutNoteTimes, &Optional_Ex::TimeTotForbid, &Optional_Ex::VOX,
    &Optional_Ex::VoxDelay,     &Optional_Ex::BhtHoldTime,   &Optional_Ex::BhtHoldDelay};

// The extension block: every field a plain byte.
struct ExtensionByte {
  // Counted from kExt.
  std::int32_t offset;
  std::uint8_t Optional_Ex::*field;
};
// Each entry carries its own offset because the bytes are not one run: the table jumps from 0x04
// to 0x25, and kTalkAliasAt1E fills 0x1E to 0x24 of that gap. Go by the offset and not by the
// number in a field's name: ExByte111 sits at 0x53, between ExByte108 and ExByte109. The last
// entry, 0x57, touches the tone groups that begin at 0x58.
constexpr ExtensionByte kExtensionBytes[] = {
    {0x00, &Optional_Ex::SerialFun1},      {0x01, &Optional_Ex::SerialFun2},   {0x02, &Optional_Ex::SerialFun3},
    {0x03, &Optional_Ex::SerialFun4},      {0x04, &Optional_Ex::FmMonEx},      {0x25, &Optional_Ex::HandSpkPath},
    {0x26, &Optional_Ex::GpsMode},         {0x27, &Optional_Ex::BhtPttHold},   {0x28, &Optional_Ex::PttSleepTime},
    {0x29, &Optional_Ex::FanCtrl},         {0x2A, &Optional_Ex::CurWxChan},    {0x2B, &Optional_Ex::DialGroupHold},
    {0x2C, &Optional_Ex::DialPrivateHold}, {0x2D, &Optional_Ex::KeyPushS},     {0x2E, &Optional_Ex::KeyPushL},
    {0x2F, &Optional_Ex::ChanNameColourB}, {0x30, &Optional_Ex::DigiEmgKind},  {0x31, &Optional_Ex::comVersion},
    {0x32, &Optional_Ex::SteTime},         {0x33, &Optional_Ex::SerialFun0},   {0x34, &Optional_Ex::ExColour1},
    {0x35, &Optional_Ex::ExColour2},       {0x36, &Optional_Ex::PowerOffKind}, {0x37, &Optional_Ex::FmMemCh},
    {0x38, &Optional_Ex::Work_AMCH},       {0x39, &Optional_Ex::AmOffsetDir},  {0x3A, &Optional_Ex::AmSQL},
    {0x3B, &Optional_Ex::ChanInfoDis},     {0x3C, &Optional_Ex::IdleToneKind}, {0x3D, &Optional_Ex::TimeFormat},
    {0x3E, &Optional_Ex::MicGainEx},       {0x3F, &Optional_Ex::BhtOpt0},      {0x40, &Optional_Ex::BhtOpt1},
    {0x41, &Optional_Ex::BhtOpt2},         {0x42, &Optional_Ex::BhtOpt3},      {0x43, &Optional_Ex::BhtOpt4},
    {0x44, &Optional_Ex::BhtOpt5},         {0x45, &Optional_Ex::BhtOpt6},      {0x46, &Optional_Ex::BhtOpt7},
    {0x47, &Optional_Ex::BhtOpt8},         {0x48, &Optional_Ex::BhtOpt9},      {0x49, &Optional_Ex::TotPreEn},
    {0x4A, &Optional_Ex::ExByte99},        {0x4B, &Optional_Ex::ExByte100},    {0x4C, &Optional_Ex::ExByte102},
    {0x4D, &Optional_Ex::ExByte103},       {0x4E, &Optional_Ex::ExByte104},    {0x4F, &Optional_Ex::ExByte105},
    {0x50, &Optional_Ex::ExByte106},       {0x51, &Optional_Ex::ExByte107},    {0x52, &Optional_Ex::ExByte108},
    {0x53, &Optional_Ex::ExByte111},       {0x54, &Optional_Ex::ExByte109},    {0x55, &Optional_Ex::ExByte110},
    {0x56, &Optional_Ex::ExByte112},       {0x57, &Optional_Ex::ExByte113},
};

// Seven bytes of the extension area, 0x1E to 0x24, that come from a different record than their
// neighbours.
constexpr std::array<std::uint8_t Talk_Alias::*, 7> kTalkAliasAt1E = {
    &Talk_Alias::SctRxTalkAliasDis, &Talk_Alias::SctTalkAliasForm, &Talk_Alias::WxAlarm, &Talk_Alias::RepMode,
    &Talk_Alias::KeyVoice,          &Talk_Alias::SpkMode,          &Talk_Alias::GpsAntMode};

// The radio's lock byte holds the four lock switches at other bit positions than the record.
std::uint8_t PackLocks(std::uint8_t v) {
  // Record bits 3, 4, 5 and 0 go to radio bits 0, 1, 3 and 4; the other record bits are dropped.
  // For example 0x29 (bits 5, 3 and 0) becomes 0x19 (bits 3, 0 and 4).
  return static_cast<std::uint8_t>(((v >> 3) & 1) | (((v >> 4) & 1) << 1) | (((v >> 5) & 1) << 3) | ((v & 1) << 4));
}
std::uint8_t UnpackLocks(std::uint8_t b) {
  // The exact inverse for the four switches: 0x19 gives 0x29 again. Radio bits 2 and 5 to 7 are
  // ignored, and record bits 1, 2, 6 and 7 come back as 0. A change to one mapping needs the same
  // change in the other.
  return static_cast<std::uint8_t>((((b >> 0) & 1) << 3) | (((b >> 1) & 1) << 4) | (((b >> 3) & 1) << 5) | ((b >> 4) & 1));
}

// A list number the radio keeps 0-based in a byte, 255 none, read into a byte field: every
// other byte is a number (254 reads as 255, past every list this field names).
std::uint8_t ListNumberByte(std::uint8_t b) { return static_cast<std::uint8_t>(ByteToListIndex(b, 254)); }

// The VFO-scan and auto-repeater limits: a 10 Hz count, low byte first. A top byte above 3
// (beyond 671.08863 MHz) reads as no limit.
template <class F>
void PutCount(std::int32_t a, const F& mhz) {
  // 145 MHz is 14,500,000 steps of 10 Hz, or 0x00DD40A0, and lands as A0 40 DD 00. The template
  // lets the same code take the VFO-scan limits and the auto-repeater limits in the type each
  // field has.
  RefusingField(mhz, [&] { PutLe32(a, static_cast<std::uint32_t>(TenHzCount(mhz))); });
}
// The low byte comes first, so a + 3 is the top one. The largest count that passes is 0x03FFFFFF =
// 67,108,863, while an area full of 0xFF gives 0.0.
double GetCount(std::int32_t a) { return GetByte(a + 3) > 3 ? 0.0 : GetLe32(a) / 100000.0; }

// Five prompt tones: the frequencies in Hz, then the durations in units of 10 ms.
void PutToneGroup(std::int32_t a, const ToneTipGroup& g) {
  // A group takes 20 bytes: five 16-bit frequencies at +0 to +9, then five 16-bit durations at +10
  // to +19. Callers space the groups by this size.
  for (int t = 0; t < kToneTipToneCount; ++t) {
    PutLe16(a + 2 * t, g[static_cast<std::size_t>(t)].Freq);
    // The record keeps milliseconds. The division drops what is below 10 ms, so 125 is sent as 12
    // and reads back as 120.
    PutLe16(a + 10 + 2 * t, g[static_cast<std::size_t>(t)].Time / 10);
  }
}
void GetToneGroup(std::int32_t a, ToneTipGroup& g) {
  for (int t = 0; t < kToneTipToneCount; ++t) {
    g[static_cast<std::size_t>(t)].Freq = GetLe16(a + 2 * t);
    g[static_cast<std::size_t>(t)].Time = GetLe16(a + 10 + 2 * t) * 10;
  }
}

// Fills the image in address order within each area. It only writes bytes and marks blocks, and
// leaves error trapping to SetCommDataByOption, so it must run inside that call's encoder.
void EncodeSettings() {
  const Codeplug& live = EncodeSource();
  const option& o = live.RadioData.option;
  const Optional_Ex& ex = live.OptionalEx;
  const Talk_Alias& alias = live.TalkAlias;

  for (std::size_t i = 0; i < kWordsAt00.size(); ++i) PutByte(kMain + static_cast<std::int32_t>(i), o.*kWordsAt00[i]);
  // This byte belongs to the DTMF record, which is why the settings around it are split into two
  // tables.
  PutByte(kMain + 0x1B, live.RadioData.DTMFData.DTMFSpeed);
  for (std::size_t i = 0; i < kWordsAt1C.size(); ++i) PutByte(kMain + 0x1C + static_cast<std::int32_t>(i), o.*kWordsAt1C[i]);
  for (std::size_t i = 0; i < kBytesAt30.size(); ++i) PutByte(kMain + 0x30 + static_cast<std::int32_t>(i), o.*kBytesAt30[i]);
  // Sent as a fixed 0 and never read back: DecodeSettings goes from the table ending at 0x3A
  // straight to 0x3C.
  PutByte(kMain + 0x3B, 0);
  PutByte(kMain + 0x3C, o.AnaHoldTime);
  PutByte(kMain + 0x3D, o.DateDisKind);
  PutByte(kMain + 0x3E, o.GpsTextUsed);
  PutByte(kMain + 0x3F, o.EnSoundEffect);

  // Eight 4-byte counts follow one another from 0x40 to 0x5F, the VFO-scan limits first.
  PutCount(kMain + 0x40, o.VfoScanFreq0);
  PutCount(kMain + 0x44, o.VfoScanFreq1);
  PutCount(kMain + 0x48, o.VfoScanFreq2);
  PutCount(kMain + 0x4C, o.VfoScanFreq3);
  PutCount(kMain + 0x50, ex.AutoRepFreq0);
  PutCount(kMain + 0x54, ex.AutoRepFreq1);
  PutCount(kMain + 0x58, ex.AutoRepFreq2);
  PutCount(kMain + 0x5C, ex.AutoRepFreq3);
  // Only the first three tone groups fit here: they start at 0x60, 0x74 and 0x88 and end at 0x9B,
  // right before the list numbers at 0x9C. The later groups go to the extension area.
  for (int g = 0; g < 3; ++g) PutToneGroup(kMain + 0x60 + 20 * g, live.ToneTip.Group(g));

  // The record counts these lists from 1 while the radio counts from 0 and keeps 255 for none, so
  // a plain byte copy would be off by one. ListNumberByte undoes this on the read.
  PutByte(kMain + 0x9C, ListIndexToByte(o.UhfAutoRep, 255));
  PutByte(kMain + 0x9D, ListIndexToByte(o.VhfAutoRep, 255));
  PutByte(kMain + 0x9E, o.CurTalkPathHold);
  PutByte(kMain + 0x9F, ListIndexToByte(o.PriZoneA, 255));
  PutByte(kMain + 0xA0, ListIndexToByte(o.PriZoneB, 255));
  PutByte(kMain + 0xA1, o.RecordDelay);
  PutByte(kMain + 0xA2, o.CallModeDisKind);
  for (std::size_t i = 0; i < kBytesAtA4.size(); ++i) PutByte(kMain + 0xA4 + static_cast<std::int32_t>(i), o.*kBytesAtA4[i]);
  PutByte(kMain + 0xAE, ex.CallSignRedDis);
  PutByte(kMain + 0xAF, ex.DisUnitSet);
  PutByte(kMain + 0xB0, PackLocks(o.Ext_Opt1));
  PutByte(kMain + 0xB1, o.WanderEffectWait);
  PutByte(kMain + 0xB2, ex.WorkCharDisColour);
  PutByte(kMain + 0xB3, ex.bkpic);
  PutByte(kMain + 0xB4, o.Ext_Opt2);
  PutByte(kMain + 0xB5, ex.SmsFormat);
  PutByte(kMain + 0xB6, ex.AutoRepeaterB);
  PutByte(kMain + 0xB7, ex.BookOwnId);
  PutByte(kMain + 0xB8, ex.StartChUse);
  PutByte(kMain + 0xB9, ex.StartZone1);
  PutByte(kMain + 0xBA, ex.StartZone2);
  // The start zones just above travel as plain bytes, but the two start channels are list numbers,
  // so they are converted here and again in the decoder.
  PutByte(kMain + 0xBB, ListIndexToByte(ex.StartCurChan1, 250));
  PutByte(kMain + 0xBC, ListIndexToByte(ex.StartCurChan2, 250));
  for (std::size_t i = 0; i < kExBytesAtBD.size(); ++i) PutByte(kMain + 0xBD + static_cast<std::int32_t>(i), ex.*kExBytesAtBD[i]);
  for (int k = 0; k < kPfKeyCount; ++k) PutByte(kMain + 0xC9 + k, o.pf(k));
  for (std::size_t i = 0; i < kExBytesAtDE.size(); ++i) PutByte(kMain + 0xDE + static_cast<std::int32_t>(i), ex.*kExBytesAtDE[i]);

  for (const ExtensionByte& b : kExtensionBytes) PutByte(kExt + b.offset, ex.*b.field);
  for (std::size_t i = 0; i < kTalkAliasAt1E.size(); ++i) PutByte(kExt + 0x1E + static_cast<std::int32_t>(i), alias.*kTalkAliasAt1E[i]);
  // Group 3 starts at 0x58 and group 4 at 0x6C, which ends at 0x7F. There is no room for another:
  // a further group would begin at 0x80, where PreCarrierTime is kept.
  for (int g = 3; g < kToneTipGroupCount; ++g) PutToneGroup(kExt + 0x58 + 20 * (g - 3), live.ToneTip.Group(g));
  PutByte(kExt + 0x80, ex.PreCarrierTime);

  // Both power-on lines are as wide as their 14-character fields.
  PutSingleByteText(kTexts, o.Start_Char, 16, 0x00);
  PutSingleByteText(kTexts + 0x10, o.Start_Char2, 16, 0x00);
  // The two lines take 16 bytes each, so this text starts at 0x20 and its 8 bytes stay inside the
  // 48 marked below.
  PutSingleByteText(kTexts + 0x20, o.Password_Char, 8, 0x00);
  // The width is one more than the 32 bytes DecodeSettings takes back.
  PutSingleByteText(radio_map::kGpsText, live.GpsExampleText, 33, 0x00);

  // The bytes above are written into the image in any case; this test decides only whether their
  // blocks are marked. Whole areas are marked, not single settings, so a new field inside these
  // lengths needs no mark of its own.
  if (IsWriteMarkNeeded(kMarkSettings)) {
    MarkCommDataBlocks(kMain, 240);
    MarkCommDataBlocks(kTexts, 48);
    MarkCommDataBlocks(radio_map::kGpsText, 48);
    MarkCommDataBlocks(kExt, 512);
  }
}

// Mirrors EncodeSettings field by field, but writes straight into the live codeplug. A setting
// added to one function without the other would be lost in one direction, unless it goes into a
// shared table.
void DecodeSettings() {
  Codeplug& live = Live();
  option& o = live.RadioData.option;
  Optional_Ex& ex = live.OptionalEx;
  Talk_Alias& alias = live.TalkAlias;

  // A byte widened to the 16-bit field is 0 to 255, so no setting read here can be negative.
  for (std::size_t i = 0; i < kWordsAt00.size(); ++i) o.*kWordsAt00[i] = GetByte(kMain + static_cast<std::int32_t>(i));
  live.RadioData.DTMFData.DTMFSpeed = GetByte(kMain + 0x1B);
  // Every setting is read whole, switches too: a value the radio gives no meaning to is
  // taken to the nearest one it does and listed (DecodeAll), not cut to its low bits.
  for (std::size_t i = 0; i < kWordsAt1C.size(); ++i) o.*kWordsAt1C[i] = GetByte(kMain + 0x1C + static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < kBytesAt30.size(); ++i) o.*kBytesAt30[i] = GetByte(kMain + 0x30 + static_cast<std::int32_t>(i));
  o.AnaHoldTime = GetByte(kMain + 0x3C);
  o.DateDisKind = GetByte(kMain + 0x3D);
  o.GpsTextUsed = GetByte(kMain + 0x3E);
  o.EnSoundEffect = GetByte(kMain + 0x3F);

  // These four fields are narrowed to float, while the auto-repeater limits below take the double
  // as it comes.
  o.VfoScanFreq0 = static_cast<float>(GetCount(kMain + 0x40));
  o.VfoScanFreq1 = static_cast<float>(GetCount(kMain + 0x44));
  o.VfoScanFreq2 = static_cast<float>(GetCount(kMain + 0x48));
  o.VfoScanFreq3 = static_cast<float>(GetCount(kMain + 0x4C));
  ex.AutoRepFreq0 = GetCount(kMain + 0x50);
  ex.AutoRepFreq1 = GetCount(kMain + 0x54);
  ex.AutoRepFreq2 = GetCount(kMain + 0x58);
  ex.AutoRepFreq3 = GetCount(kMain + 0x5C);
  for (int g = 0; g < 3; ++g) GetToneGroup(kMain + 0x60 + 20 * g, live.ToneTip.Group(g));

  // List numbers are read whole, 255 the none the write sends: a number past the list is
  // taken to the nearest one and listed (DecodeAll), not read as none.
  o.UhfAutoRep = ListNumberByte(GetByte(kMain + 0x9C));
  o.VhfAutoRep = ListNumberByte(GetByte(kMain + 0x9D));
  o.CurTalkPathHold = GetByte(kMain + 0x9E);
  o.PriZoneA = ListNumberByte(GetByte(kMain + 0x9F));
  o.PriZoneB = ListNumberByte(GetByte(kMain + 0xA0));
  o.RecordDelay = GetByte(kMain + 0xA1);
  o.CallModeDisKind = GetByte(kMain + 0xA2);
  for (std::size_t i = 0; i < kBytesAtA4.size(); ++i) o.*kBytesAtA4[i] = GetByte(kMain + 0xA4 + static_cast<std::int32_t>(i));
  ex.CallSignRedDis = GetByte(kMain + 0xAE);
  ex.DisUnitSet = GetByte(kMain + 0xAF);
  o.Ext_Opt1 = UnpackLocks(GetByte(kMain + 0xB0));
  o.WanderEffectWait = GetByte(kMain + 0xB1);
  ex.WorkCharDisColour = GetByte(kMain + 0xB2);
  ex.bkpic = GetByte(kMain + 0xB3);
  o.Ext_Opt2 = GetByte(kMain + 0xB4);
  ex.SmsFormat = GetByte(kMain + 0xB5);
  ex.AutoRepeaterB = GetByte(kMain + 0xB6);
  ex.BookOwnId = GetByte(kMain + 0xB7);
  ex.StartChUse = GetByte(kMain + 0xB8);
  ex.StartZone1 = GetByte(kMain + 0xB9);
  ex.StartZone2 = GetByte(kMain + 0xBA);
  ex.StartCurChan1 = ListNumberByte(GetByte(kMain + 0xBB));
  ex.StartCurChan2 = ListNumberByte(GetByte(kMain + 0xBC));
  for (std::size_t i = 0; i < kExBytesAtBD.size(); ++i) ex.*kExBytesAtBD[i] = GetByte(kMain + 0xBD + static_cast<std::int32_t>(i));
  // pf gives access to the stored key setting itself, so the same call serves for reading in the
  // encoder and for assigning here.
  for (int k = 0; k < kPfKeyCount; ++k) o.pf(k) = GetByte(kMain + 0xC9 + k);
  for (std::size_t i = 0; i < kExBytesAtDE.size(); ++i) ex.*kExBytesAtDE[i] = GetByte(kMain + 0xDE + static_cast<std::int32_t>(i));

  for (const ExtensionByte& b : kExtensionBytes) ex.*b.field = GetByte(kExt + b.offset);
  for (std::size_t i = 0; i < kTalkAliasAt1E.size(); ++i) alias.*kTalkAliasAt1E[i] = GetByte(kExt + 0x1E + static_cast<std::int32_t>(i));
  for (int g = 3; g < kToneTipGroupCount; ++g) GetToneGroup(kExt + 0x58 + 20 * (g - 3), live.ToneTip.Group(g));
  ex.PreCarrierTime = GetByte(kExt + 0x80);

  // Only 14 of each line's 16 bytes are taken, the width of the field; the last two are ignored.
  o.Start_Char.Assign(TextBytesAt(kTexts, 14));
  o.Start_Char2.Assign(TextBytesAt(kTexts + 0x10, 14));
  o.Password_Char.AssignEnded(TextBytesAt(kTexts + 0x20, 8));
  live.GpsExampleText.AssignEnded(TextBytesAt(radio_map::kGpsText, 32));
}

}  // namespace

// The roaming encoder does not trap its own failures, so it has to be called inside this wrapper.
// One error name covers whichever of the three parts fails.
void SetCommDataByOption() {
  RunEncoder("SetCommDataByOptionError", [] {
    EncodeSettings();
    EncodeAprsSettings();
    EncodeRoamingLists();
    // Marking comes after all three encoders, so a throw from one of them leaves these areas
    // unmarked. The roaming bitmaps are marked even when no roaming record is in use, because a
    // cleared bitmap is what tells the radio that the last entry was deleted.
    if (IsWriteMarkNeeded(kMarkSettings)) {
      MarkCommDataBlocks(radio_map::kAprsSettings, 256);
      MarkCommDataBlocks(radio_map::kAprsText, 64);
      MarkCommDataBlocks(radio_map::kRoamChannelBitmap, 32);
      MarkCommDataBlocks(radio_map::kRoamZoneBitmap, 8);
      MarkCommDataBlocks(radio_map::kAprsCalls, 256);
    }
  });
}

// The three decoders share one trap, and a failure in an earlier one keeps the later ones from
// running. The message dumps the 240 bytes of the main area whichever part failed, so for APRS or
// roaming trouble the dump does not show the bytes concerned.
void GetOptionFromCommData() {
  RunDecoder(
      [] {
        DecodeSettings();
        DecodeAprsSettings();
        DecodeRoamingLists();
      },
      [] { return "GetOptionFromCommData_Error:---\r\n" + DumpArea(kMain, 240); });
}

}  // namespace tz
