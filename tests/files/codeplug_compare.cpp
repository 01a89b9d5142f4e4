// The comparisons of codeplug parts, compiled once for every test program that compares
// codeplugs (tests/files/codeplug_compare.h declares them).
#include "tests/files/codeplug_compare.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tz::test {

// The main record and the lists up to the digital contacts: what the field stream carries
// before its short lists. Where the main record differs, its parts that differ are named too.
void ExpectSameSettingsAndLists(const Codeplug& got, const Codeplug& want) {
  EXPECT_EQ(Differences(got.RadioData, want.RadioData), "");
  if (!Same(got.RadioData, want.RadioData)) {
    EXPECT_EQ(Differences(got.RadioData.Tone5Data, want.RadioData.Tone5Data), "");
    EXPECT_EQ(Differences(got.RadioData.DTMFData, want.RadioData.DTMFData), "");
    EXPECT_EQ(Differences(got.RadioData.option, want.RadioData.option), "");
    EXPECT_EQ(Differences(got.RadioData.alert_Information, want.RadioData.alert_Information), "");
    EXPECT_EQ(Differences(got.RadioData.OneKeyData, want.RadioData.OneKeyData), "");
  }
  ExpectSameTable(got.Channels, want.Channels, "channel");
  ExpectSameTable(got.SelfCode, want.SelfCode, "radio ID");
  ExpectSameTable(got.Zones, want.Zones, "zone");
  ExpectSameTable(got.ScanLists, want.ScanLists, "scan list");
  ExpectSameTable(got.CBs, want.CBs, "address book");
  ExpectSameTable(got.Contacts, want.Contacts, "contact");
  ExpectSameTable(got.DigitContacts, want.DigitContacts, "digital contact");
}

// Every table and record of two codeplugs; the side tables that only the older headerless
// files carry are compared only when `withSpareTables`.
void ExpectSameCodeplug(const Codeplug& got, const Codeplug& want, bool withSpareTables) {
  ExpectSameSettingsAndLists(got, want);
  bool listsDone = false;
  ForEachPart(got, want, withSpareTables, [&](const char* name, const auto& a, const auto& b) {
    using P = std::remove_cvref_t<decltype(a)>;
    if (!listsDone) {  // the parts up to the digital contacts are checked above, in detail
      listsDone = std::string_view(name) == "digital contact";
      return;
    }
    if constexpr (IsTable<P>::value)
      ExpectSameTable(a, b, name);
    else if constexpr (HasFieldList<P>)
      EXPECT_EQ(Differences(a, b), "") << name;
    else
      EXPECT_TRUE(Same(a, b)) << name;
  });
}

// The name of the first part in which two codeplugs differ in any field (texts after
// RTrimNull), nullptr when none does. Tables whose bytes are identical are decided by one
// comparison of their memory, so equal codeplugs cost a pass over their bytes.
const char* FirstDifference(const Codeplug& a, const Codeplug& b, bool withSpareTables) {
  const char* differs = nullptr;
  ForEachPart(a, b, withSpareTables, [&](const char* name, const auto& x, const auto& y) {
    if (!differs && !SamePart(x, y)) differs = name;
  });
  return differs;
}

// This model's file does not carry the user-defined 5-tone standard, the start and end codes'
// bookkeeping, the 2-tone decode settings outside the decode list, nor a radio ID's colour
// code: read back, they take their fresh-start values. Puts the
// open data's values into `reread`, so that what is left to compare is what the file carries.
void TakeFieldsTheFileDoesNotCarry(Codeplug& reread, const Codeplug& open) {
  reread.RadioData.Tone5Data.CurTone5DefineTS = open.RadioData.Tone5Data.CurTone5DefineTS;
  // A radio ID's colour code.
  for (std::size_t i = 0; i < open.SelfCode.Head().size(); ++i)
    if (open.SelfCode.Head()[i].Valid > 0 && i < reread.SelfCode.size()) reread.SelfCode[i].CC = open.SelfCode.Head()[i].CC;
  Tone2Data& t = reread.RadioData.Tone2Data;
  const Tone2Data& o = open.RadioData.Tone2Data;
  t.Decode_FirstTone = o.Decode_FirstTone;
  t.Decode_SecondTone = o.Decode_SecondTone;
  t.Decode_ACK = o.Decode_ACK;
  t.DecodeType = o.DecodeType;
  // A quick call of no kind stores no number (the file's form): another model's file that
  // gives one keeps it in the data until a save.
  // The start and end 5-tone codes carry their tones, standard and tone time, and those only
  // when there are tones; not their number, use mark, code type or name, which another
  // model's file may give.
  Tone5Data& t5 = reread.RadioData.Tone5Data;
  const Tone5Data& o5 = open.RadioData.Tone5Data;
  // The 5-tone push-to-talk ID, which a .dcf gives with its main record.
  t5.Ptt_ID = o5.Ptt_ID;
  for (auto [edge, given] : {std::pair{&t5.Tone5InfoStart, &o5.Tone5InfoStart}, std::pair{&t5.Tone5InfoEnd, &o5.Tone5InfoEnd}}) {
    edge->ID = given->ID;
    edge->Valid = given->Valid;
    edge->CodeType = given->CodeType;
    edge->ToneShow = given->ToneShow;
    if (given->ToneCount == 0 && edge->ToneCount == 0) {
      edge->Tones = given->Tones;
      edge->ToneSet = given->ToneSet;
      edge->ToneLong = given->ToneLong;
    }
  }
  // The alarm contact's name, city and ring (the radio holds them) and the four alarm texts,
  // which a .dcf gives with its main record.
  alert_Information& a = reread.RadioData.alert_Information;
  const alert_Information& oa = open.RadioData.alert_Information;
  a.AlarmContact.Name = oa.AlarmContact.Name;
  a.AlarmContact.City = oa.AlarmContact.City;
  a.AlarmContact.Ring = oa.AlarmContact.Ring;
  a.SMS_Str = oa.SMS_Str;
  a.D_Stun_Str = oa.D_Stun_Str;
  a.D_Kill_Str = oa.D_Kill_Str;
  a.D_Awake_Str = oa.D_Awake_Str;
  // A prefab text's number (the radio holds it), which a .dcf gives with the text's record.
  for (std::size_t i = 0; i < open.PreSMS.Head().size(); ++i)
    if (open.PreSMS.Head()[i].Valid > 0 && i < reread.PreSMS.size()) reread.PreSMS[i].Code = open.PreSMS.Head()[i].Code;
  auto& calls = reread.RadioData.OneKeyData.QiuckCall;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].Kind == 0 && open.RadioData.OneKeyData.QiuckCall[i].Kind == 0)
      calls[i].Call_ID = open.RadioData.OneKeyData.QiuckCall[i].Call_ID;
}

// The comparisons the header names as compiled here.
template std::string Differences(const RadioData&, const RadioData&);
template std::string Differences(const Tone5Data&, const Tone5Data&);
template std::string Differences(const DTMFData&, const DTMFData&);
template std::string Differences(const Tone2Data&, const Tone2Data&);
template std::string Differences(const option&, const option&);
template std::string Differences(const alert_Information&, const alert_Information&);
template std::string Differences(const OneKeyData&, const OneKeyData&);
template std::string Differences(const Opt_ToneTip&, const Opt_ToneTip&);
template std::string Differences(const APRS_Information&, const APRS_Information&);
template std::string Differences(const Optional_Ex&, const Optional_Ex&);
template std::string Differences(const Talk_Alias&, const Talk_Alias&);
template bool Same(const RadioData&, const RadioData&);
template bool Same(const Tone5Data&, const Tone5Data&);
template bool Same(const DTMFData&, const DTMFData&);
template bool Same(const Tone2Data&, const Tone2Data&);
template bool Same(const option&, const option&);
template bool Same(const alert_Information&, const alert_Information&);
template bool Same(const OneKeyData&, const OneKeyData&);
template bool Same(const Opt_ToneTip&, const Opt_ToneTip&);
template bool Same(const APRS_Information&, const APRS_Information&);
template bool Same(const Optional_Ex&, const Optional_Ex&);
template bool Same(const Talk_Alias&, const Talk_Alias&);
template bool Same(const ChannelData&, const ChannelData&);
template bool Same(const SelfCodeData&, const SelfCodeData&);
template bool Same(const zones&, const zones&);
template bool Same(const ScanList&, const ScanList&);
template bool Same(const CommunicationUnit&, const CommunicationUnit&);
template bool Same(const Contacts&, const Contacts&);
template bool Same(const Cur_RomaZones&, const Cur_RomaZones&);
template bool Same(const emg_codes&, const emg_codes&);
template bool Same(const ZoneBarData&, const ZoneBarData&);
template bool Same(const AmChannelData&, const AmChannelData&);
template bool Same(const Arc4KeyData&, const Arc4KeyData&);
template bool Same(const SMSData&, const SMSData&);
template bool Same(const Fmdata&, const Fmdata&);
template bool Same(const GroupCallS_64&, const GroupCallS_64&);
template bool Same(const EMG_Code32s&, const EMG_Code32s&);
template bool Same(const Wander_Channel&, const Wander_Channel&);
template bool Same(const Tone2_Decode&, const Tone2_Decode&);
template bool Same(const SpareRecord44&, const SpareRecord44&);
template bool Same(const SpareRecord52&, const SpareRecord52&);
template bool Same(const SpareBlob&, const SpareBlob&);
template void ExpectSameTable(const decltype(Codeplug::Channels)&, const decltype(Codeplug::Channels)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::SelfCode)&, const decltype(Codeplug::SelfCode)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::Zones)&, const decltype(Codeplug::Zones)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::ScanLists)&, const decltype(Codeplug::ScanLists)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::CBs)&, const decltype(Codeplug::CBs)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::Contacts)&, const decltype(Codeplug::Contacts)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::RoamZones)&, const decltype(Codeplug::RoamZones)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::EMGCodes)&, const decltype(Codeplug::EMGCodes)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::ZoneBars)&, const decltype(Codeplug::ZoneBars)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::AmChannels)&, const decltype(Codeplug::AmChannels)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::Arc4Keys)&, const decltype(Codeplug::Arc4Keys)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::PreSMS)&, const decltype(Codeplug::PreSMS)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::FmChannels)&, const decltype(Codeplug::FmChannels)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::GCallList)&, const decltype(Codeplug::GCallList)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::EMGCode32)&, const decltype(Codeplug::EMGCode32)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::DigitContacts)&, const decltype(Codeplug::DigitContacts)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::AutoRepFreqs)&, const decltype(Codeplug::AutoRepFreqs)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::RoamChannels)&, const decltype(Codeplug::RoamChannels)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::Tone2Decodes)&, const decltype(Codeplug::Tone2Decodes)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::SpareTable1)&, const decltype(Codeplug::SpareTable1)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::SpareRecords)&, const decltype(Codeplug::SpareRecords)&, const char*);
template void ExpectSameTable(const decltype(Codeplug::SpareBlobs)&, const decltype(Codeplug::SpareBlobs)&, const char*);

}  // namespace tz::test
