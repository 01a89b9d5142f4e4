// Every field of every record the radio carries has a row saying what it may hold
// (core/field_values.h), or is named here with the reason it has none: a field added to a
// record without a row makes this test fail until the row is written or the field is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/field_layout.h"
#include "core/field_values.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

// Of the alarm's contact the radio keeps the call type, name, city, ID and ring only; its
// further texts are stated all the same, as every text a codeplug keeps.
constexpr const char* kAlarmContactPart = "not sent to the radio: the alarm contact's type, name, city, ID and ring are";

// The fields left without a row on purpose, each with why. Names are the record's type, then
// the field-list path, entries of an array taken together ("OneKeys.Content_Index").
const std::map<std::string, std::string> kLeftUnstated = {
    // Numbers, use and places of the lists' records: the list operations keep them.
    {"ChannelData.ID", "the slot + 1"},
    {"ChannelData.Valid", "whether the channel is in use"},
    {"zones.ID", "the slot + 1"},
    {"zones.Valid", "whether the zone is in use"},
    {"zones.CH_Count", "the member list, kept by the list operations"},
    {"zones.CH_Index", "the member list, kept by the list operations"},
    {"zones.CurWorkCH", "a member channel; the radio keeps its position in the member list"},
    {"zones.CurWorkCH_Sub", "a member channel; the radio keeps its position in the member list"},
    {"ScanList.ID", "the slot + 1"},
    {"ScanList.Valid", "whether the scan list is in use"},
    {"ScanList.CH_Count", "the member list, kept by the list operations"},
    {"ScanList.CH_Index", "the member list, kept by the list operations"},
    {"Wander_Channel.Valid", "whether the roaming channel is in use"},
    {"Cur_RomaZones.ID", "the slot + 1"},
    {"Cur_RomaZones.Valid", "whether the roaming zone is in use"},
    {"Cur_RomaZones.RomaCH_Count", "the member list, kept by the list operations"},
    {"Cur_RomaZones.RomaCH_Index", "the member list, kept by the list operations"},
    {"Fmdata.ID", "the slot + 1"},
    {"Fmdata.Valid", "whether the FM channel is in use"},
    {"AmChannelData.ID", "the slot + 1"},
    {"AmChannelData.Valid", "whether the AM channel is in use"},
    {"SelfCodeData.ID", "the slot + 1"},
    {"SelfCodeData.Valid", "whether the radio ID is in use"},
    {"Contacts.ID", "the slot + 1"},
    {"Contacts.Valid", "whether the contact is in use"},
    {"CommunicationUnit.ID", "the slot + 1"},
    {"CommunicationUnit.Valid", "whether the entry is in use"},
    {"GroupCallS_64.ID", "the slot + 1"},
    {"GroupCallS_64.Valid", "whether the group list is in use"},
    {"GroupCallS_64.G_Count", "the member list, kept by the list operations"},
    {"GroupCallS_64.G_Call", "the member list, kept by the list operations"},
    {"SMSData.ID", "the slot + 1"},
    {"SMSData.Valid", "whether the text is in use"},
    {"CommunicationUnit.Num", "the number's digit count: the readers take it with the number"},
    {"Arc4KeyData.KeyNum", "the key's number, 0 no key: every value of its byte is one"},
    {"EMG_Code32s.key_id", "the key's number: every value of its byte is one"},
    {"OneKeyData.StatusInformation.Valid", "whether the status text is in use"},
    {"Tone5Data.Tone5Info.ID", "the slot + 1"},
    {"Tone5Data.Tone5Info.Valid", "whether the encode code is in use"},
    {"Tone5Data.Tone5InfoStart.ID", "the start code's number"},
    {"Tone5Data.Tone5InfoStart.Valid", "whether the start code is in use"},
    {"Tone5Data.Tone5InfoEnd.ID", "the end code's number"},
    {"Tone5Data.Tone5InfoEnd.Valid", "whether the end code is in use"},
    {"Tone2Data.tone2inf.ID", "the slot + 1"},
    {"Tone2Data.tone2inf.Valid", "whether the encode code is in use"},
    {"Tone2_Decode.ID", "the slot"},
    {"Tone2_Decode.Valid", "whether the decode entry is in use"},
    {"Tone5Data.Ptt_ID", "no window, list or file gives its values a meaning: every value of its byte is kept"},
    {"Tone2Data.DecodeType", "no window, list or file gives its values a meaning: every value of its byte is kept"},

    // Fields the radio does not carry: they stay in the files as they are.
    {"ChannelData.Call_ID_Index", "a radio read's working value while it rebinds contacts"},
    {"ChannelData.GroupID_Index", "not sent to the radio"},
    {"ChannelData.CurRoamZone", "not sent to the radio"},
    {"ChannelData.set_tdma_item_en", "derived from simplex and TDMA when read from the radio"},
    {"ChannelData.ExtFlag4", "not sent to the radio"},
    {"ScanList.Zone_Index", "kept beside the members, not sent to the radio"},
    {"Contacts.MyFriend", "the friend mark: the radio's contact list does not keep it"},
    {"SMSData.NextIndex", "the radio's chain of texts, made by the write from the texts in use"},
    {"SMSData.NoteAdd", "the radio's chain of texts, made by the write from the texts in use"},
    {"SMSData.Type", "a field of the kept message boxes, not sent with the prepared texts"},
    {"SMSData.Readed", "a field of the kept message boxes, not sent with the prepared texts"},
    {"SMSData.Seq", "a field of the kept message boxes, not sent with the prepared texts"},
    {"SMSData.SectorNum", "a field of the kept message boxes, not sent with the prepared texts"},
    {"SMSData.Duration", "a field of the kept message boxes, not sent with the prepared texts"},
    {"SMSData.Size", "a field of the kept message boxes, not sent with the prepared texts"},
    {"alert_Information.AlarmContact.ID", kAlarmContactPart},
    {"alert_Information.AlarmContact.Valid", kAlarmContactPart},
    {"alert_Information.AlarmContact.MyFriend", kAlarmContactPart},
    {"OneKeyData.StatusInformation.ID", "the text's number, not sent to the radio"},
    {"OneKeyData.OneKeys.Call_ID_Index", "the one-touch window's working value"},
    {"OneKeyData.OneKeys.Content_Index", "the one-touch window's working value"},
    {"option.Scan_Pri_Current", "a switch of the older compact files, not sent to the radio"},
    {"option.GroupCallS_Ext", "a switch of the older compact files, not sent to the radio"},
    {"option.Contact_Compression", "a switch of the older compact files, not sent to the radio"},
    {"option.RX_Contact_Compression", "a switch of the older compact files, not sent to the radio"},
    {"option.File_Optimization", "a switch of the older compact files, not sent to the radio"},
    {"Optional_Ex.ExByte101", "not sent to the radio"},
    {"Tone5Data.Tone5Info.CodeType", "not sent to the radio with the encode codes"},
    {"Tone5Data.Tone5InfoStart.CodeType", "not sent to the radio with the start code"},
    {"Tone5Data.Tone5InfoEnd.CodeType", "not sent to the radio with the end code"},
    {"Tone5Data.UncodeTones_Reserved",
     "spare bytes of the raw files, kept as they are: no window, list, file of this model or radio reads them as a text"},
    {"Tone2Data.Decode_ACK", "the single decode entry of older files, not sent to the radio"},
    {"Tone2Data.Decode_FirstTone", "the single decode entry of older files, not sent to the radio"},
    {"Tone2Data.Decode_SecondTone", "the single decode entry of older files, not sent to the radio"},
    {"Talk_Alias.SctTxTalkAliasEn", "the talker alias sent stays in files, not sent to the radio"},
    {"Talk_Alias.SctTxTalkAliasKind", "the talker alias sent stays in files, not sent to the radio"},
    {"APRS_Information.DigiUpId", "the single report entry of older files, not sent to the radio"},
    {"APRS_Information.DigiUpAttr", "the single report entry of older files, not sent to the radio"},
    {"APRS_Information.AprsSet316", "a flag of the APRS window without a control, not sent to the radio"},
    {"APRS_Information.AprsSet918", "the altitude unit of the APRS window, not sent to the radio"},
};

// The records whose rows another change is writing now: passed over whether stated or not.
const std::set<std::string> kInProgress = {};

// Parts of the codeplug that are not records with a field list, so that no row can state them.
const std::set<std::string> kNotRecords = {
    "GPS text",  // one text, stated on its own (GpsTextStatement)
    "offset",    // the auto-repeater offsets: a table of numbers, stated on their own (AutoRepOffsetStatement)
};

// Every text a codeplug keeps is stated, whatever its record's use and whether or not the radio
// carries it, so that no text an open keeps holds a character the radio ends its texts at: a
// text field left without a row is one of these, bytes the codeplug keeps that no one reads as
// a text (the head's model and version name the data).
const std::set<std::string> kTextsLeftAsBytes = {
    "RadioData.Model",
    "RadioData.Version",
    "Tone5Data.UncodeTones_Reserved",
};

// One field (one entry of an array) of a record: its name, its byte place, whether it is a text.
struct Leaf {
  std::string Name;
  std::size_t At = 0;
  bool Text = false;
};

// The byte place of every field (every entry of an array) of T, with its name; entries of an
// array take the array's name. Spare bytes of a record are fields named as such.
template <class T>
void Leaves(const std::string& path, std::size_t at, std::vector<Leaf>& out) {
  if constexpr (IsStdArray<T>::value) {
    using E = typename T::value_type;
    for (std::size_t i = 0; i < std::tuple_size_v<T>; ++i) Leaves<E>(path, at + i * sizeof(E), out);
  } else if constexpr (HasFieldList<T> && !IsFixedText<T>::value) {
    constexpr auto offsets = FieldOffsets<T>();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (Leaves<FieldType<T, I>>(path + "." + FieldAt<I>(RecordFields<T>::list).name, at + offsets[I], out), ...);
    }(std::make_index_sequence<FieldCount<T>()>{});
  } else {
    out.push_back({path, at, IsFixedText<T>::value});
  }
}

// The fields of R without a row.
template <class R>
std::vector<Leaf> UnstatedOf(const std::string& name) {
  std::set<std::size_t> stated;
  for (const StatedField& row : StatementOf<R>())
    for (std::size_t e = 0; e < row.Spot.Count; ++e) stated.insert(row.Spot.Offset + e * row.Spot.Stride);
  std::vector<Leaf> leaves;
  Leaves<R>(name, 0, leaves);
  std::vector<Leaf> out;
  for (const Leaf& leaf : leaves)
    if (!stated.count(leaf.At)) out.push_back(leaf);
  return out;
}

// Spare bytes, named Reserved...: every record keeps them as it read them and no way in gives
// them a meaning.
bool Spare(const std::string& field) {
  const std::string last = field.substr(field.rfind('.') + 1);
  return last.starts_with("Reserved");
}

struct Found {
  std::set<std::string> unstated;
  std::set<std::string> unstatedTexts;  // of them the texts, a record in progress's too
  std::set<std::string> records;     // every record type asked
  std::set<std::string> notRecords;  // parts of the codeplug that are no record
};

template <class T>
void Ask(const std::string& name, Found& found) {
  found.records.insert(name);
  for (const Leaf& f : UnstatedOf<T>(name)) {
    if (Spare(f.Name)) continue;
    if (f.Text) found.unstatedTexts.insert(f.Name);
    if (!kInProgress.count(name)) found.unstated.insert(f.Name);
  }
}

// Every record type of a part of the codeplug: a stated record, or a record made of them (the
// main record, whose own head names the model, band and version of the data).
template <class T>
void Walk(const std::string& part, const std::string& name, Found& found) {
  if constexpr (kStatedRecord<T>) {
    Ask<T>(name, found);
  } else if constexpr (HasFieldList<T> && !IsFixedText<T>::value) {
    ApplyFields(RecordFields<T>::list, [&](const auto&... fd) {
      (
          [&] {
            using F = std::remove_cvref_t<decltype(std::declval<T&>().*(fd.member))>;
            if constexpr (kStatedRecord<F>) {
              Ask<F>(std::string(fd.name), found);
            } else {
              found.unstated.insert(name + "." + fd.name);
              if constexpr (IsFixedText<F>::value) found.unstatedTexts.insert(name + "." + fd.name);
            }
          }(),
          ...);
    });
  } else {
    found.notRecords.insert(part);
  }
}

template <class T>
std::string TypeName();
#define TZ_TYPE_NAME(T) \
  template <>           \
  std::string TypeName<T>() { return #T; }
TZ_TYPE_NAME(ChannelData)
TZ_TYPE_NAME(zones)
TZ_TYPE_NAME(ScanList)
TZ_TYPE_NAME(Wander_Channel)
TZ_TYPE_NAME(Cur_RomaZones)
TZ_TYPE_NAME(Fmdata)
TZ_TYPE_NAME(AmChannelData)
TZ_TYPE_NAME(ZoneBarData)
TZ_TYPE_NAME(SelfCodeData)
TZ_TYPE_NAME(Contacts)
TZ_TYPE_NAME(CommunicationUnit)
TZ_TYPE_NAME(GroupCallS_64)
TZ_TYPE_NAME(SMSData)
TZ_TYPE_NAME(EMG_Code32s)
TZ_TYPE_NAME(emg_codes)
TZ_TYPE_NAME(Arc4KeyData)
TZ_TYPE_NAME(Tone2_Decode)
TZ_TYPE_NAME(Opt_ToneTip)
TZ_TYPE_NAME(APRS_Information)
TZ_TYPE_NAME(Optional_Ex)
TZ_TYPE_NAME(Talk_Alias)
TZ_TYPE_NAME(RadioData)
TZ_TYPE_NAME(GpsExampleText)
TZ_TYPE_NAME(double)
TZ_TYPE_NAME(SpareRecord44)
TZ_TYPE_NAME(SpareRecord52)
TZ_TYPE_NAME(SpareBlob)
#undef TZ_TYPE_NAME

TEST(EveryFieldStated, EveryFieldTheRadioCarriesHasARowOrIsNamedWithItsReason) {
  const auto cp = std::make_unique<Codeplug>();
  Found found;
  // The parts every way in and out carries; the side tables of the older headerless files
  // reach neither the radio nor this model's files.
  test::ForEachPart(*cp, *cp, false, [&](const char* part, const auto& a, const auto&) {
    using P = std::remove_cvref_t<decltype(a)>;
    if constexpr (test::IsTable<P>::value) {
      using T = typename P::value_type;
      Walk<T>(part, TypeName<T>(), found);
    } else {
      Walk<P>(part, TypeName<P>(), found);
    }
  });

  // The main record's head names the data, not a setting.
  for (const char* head : {"RadioData.Model", "RadioData.Band", "RadioData.Version"}) found.unstated.erase(head);

  std::set<std::string> named;
  for (const auto& [field, why] : kLeftUnstated) named.insert(field);
  std::vector<std::string> withoutRow;
  std::set_difference(found.unstated.begin(), found.unstated.end(), named.begin(), named.end(),
                      std::back_inserter(withoutRow));
  EXPECT_EQ(withoutRow, std::vector<std::string>{}) << "fields without a row and without a reason";
  std::vector<std::string> stated;
  std::set_difference(named.begin(), named.end(), found.unstated.begin(), found.unstated.end(),
                      std::back_inserter(stated));
  EXPECT_EQ(stated, std::vector<std::string>{}) << "named as left unstated, yet stated or gone";
  EXPECT_EQ(found.notRecords, kNotRecords);
  // Each record in progress is one the walk asks: a name that no longer fits shows here.
  for (const std::string& r : kInProgress) EXPECT_TRUE(found.records.count(r)) << r;
  // Whatever else is left, a text is stated, a record's in progress too.
  EXPECT_EQ(found.unstatedTexts, kTextsLeftAsBytes) << "texts without a row";
}

}  // namespace
}  // namespace tz
