/*
 * Builds two SQLite databases from the live codeplug in memory and writes each to its file in a
 * single save at the end: one with the whole codeplug, the other with the digit contacts alone.
 * Both exports take a shared running flag, run their create statements, insert the rows inside
 * transactions and then save; a failure ends in a message box and false. The whole-codeplug export
 * walks a step table that calls one row function per group of records and moves the progress bar
 * between them. Column names, placeholders and values meet by position only, so all three must
 * change together.
 */
#include "export/app_database.h"

#include <cerrno>
#include <exception>
#include <new>
#include <string_view>

#include "codec/contact_codec.h"
#include "codec/radio_contact_index.h"
#include "core/codeplug.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "export/sqlite_db.h"
#include "files/container.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Whether a phone-app export runs: both windows share the one flag.
struct AppExportState {
  bool Running = false;
};
// Hands out the one state object, made on the first call and kept until the program ends. Both
// export functions and AppExportRunning go through it, so a run of either export blocks the other.
AppExportState& ExportState() {
  static AppExportState state;
  return state;
}

// Marks the run of one export; a second one is refused while it lasts.
class RunningScope {
 public:
  // The initializer reads the old flag before the body sets it, and the test rests on that order.
  // With the flag false, refused_ becomes false and the flag true; with an export already running,
  // refused_ becomes true and setting the flag again changes nothing.
  RunningScope() : refused_(ExportState().Running) { ExportState().Running = true; }
  // A refused scope leaves the flag alone, because it belongs to the scope that set it. Clearing
  // it here in every case would let a third call start while the first export still runs.
  ~RunningScope() {
    if (!refused_) ExportState().Running = false;
  }
  // A copy of an accepted scope would also clear the flag in its destructor, and the first of the
  // two to die would end the run too early.
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
  bool Refused() const { return refused_; }

 private:
  // The flag as it stood before this object set it; true means that another scope owns the run.
  bool refused_;
};

// An INSERT of `columns` values after the table's column list, which ends in "values(".
std::string Insert(std::string_view prefix, int columns) {
  // The prefix already opens the value list, so only the placeholders and the closing bracket are
  // added: Insert(kMachineRow, 2) gives "insert into machine(id,type) values(?,?)". The number
  // must equal both the names in the prefix and the values later passed to Row.
  std::string sql(prefix);
  for (int i = 0; i < columns; ++i) sql += i == 0 ? "?" : ",?";
  sql += ")";
  return sql;
}

constexpr const char* kMachineRow = "insert into machine(id,type) values(";
constexpr const char* kLocaleRow = "insert into android_metadata(locale) values(";
constexpr const char* kLocale = "en_US";
// Must equal the number of names in kContactColumnList and of values in ContactRow. The create
// statements of Contacts, alert_Information_contact and DigitContacts have the same 18 columns, so
// a new contact field touches all of these places.
constexpr int kContactColumns = 18;
constexpr const char* kContactColumnList =
    "(ID ,Valid ,Call_Type ,Name ,Reserved_Name ,City ,Reserved_City ,Code ,Ring ,CallSign ,Reserved_CallSign ,Prov "
    ",Reserved_Prov ,Country,Reserved_Country ,Remarks ,Reserved_Remarks ,MyFriend) values(";

// The column list begins with its own bracket, so the bare table name goes directly in front of
// it. The table must have the contact layout; otherwise the insert names columns it does not have.
std::string ContactInsert(std::string_view table) {
  return Insert("insert into " + std::string(table) + kContactColumnList, kContactColumns);
}

// The values follow the order of kContactColumnList. Two text fields swapped here, such as City
// and Country, would still insert without an error and end up in each other's column.
void ContactRow(Statement& s, const Contacts& c) {
  s.Row(c.ID, c.Valid, c.Call_Type, c.Name, c.Reserved_Name, c.City, c.Reserved_City, c.Code, c.Ring, c.CallSign,
        c.Reserved_CallSign, c.Prov, c.Reserved_Prov, c.Country, c.Reserved_Country, c.Remarks, c.Reserved_Remarks,
        c.MyFriend);
}

// Android's own SQLite classes keep the locale of a database in a table named android_metadata, so
// both exports write this row. The statement is a temporary that ends with this line, before the
// caller commits.
void LocaleRow(MemoryDb& db) { Statement(db, Insert(kLocaleRow, 1)).Row(kLocale); }

// ---- rows of the whole-codeplug database, step by step ----

void ChannelRows(MemoryDb& db, const Codeplug& cp) {
  // One statement is reused for all channels, so the SQL text is built once and each Row call
  // supplies the next 63 values.
  Statement s(db, Insert(
      "insert into ChannelData(ID , Valid ,RX_Fre  ,Dup  ,Offset_Fre  ,Type  ,Power  ,WN  ,Invert  ,OVIE  ,OacsuSet   "
      ",TalkAround ,Dec_Type ,Dec_CTCSS  ,Dec_DCS ,Enc_Type  ,Enc_CTCSS ,Enc_DCS  ,Define_CTCSS  ,Call_ID,Own_ID  "
      ",Ptt_ID  ,RepLock  ,SQLCON  ,ScanList ,GroupID  ,RPGA  ,RPGRCODE_2T  ,RPGRCODE_5T  ,DTMFCode ,CC   ,Slot  "
      ",TDMA  ,TRUNK  , BS_Mode  ,EMG_Key   , Alone  ,Reserved_EMG_Code  ,EMG_Kind  ,Name,Call_ID_Index,"
      "GroupID_Index  ,R2ToneDecGroup  ,link_measure  ,simplex   ,AprsUpKind  ,AprsUpDate ,DigiAprsUpDate  "
      ",DigiAprsUpNum   ,Offset_Fre_Ex ,CurRoamZone  ,Response  ,DisturE  ,DisturFreq  ,dup_call   ,closure  ,tx_int  "
      ",roam_forbid  ,NormalEmgCode ,mul_emg  ,random_emg   ,set_tdma_item_en  ,msg_rec) values(",
      63));
  for (const ChannelData& c : cp.Channels) {
    // Unused channels are left out, so row numbers in the table do not match channel slots and a
    // reader has to go by the ID column. The other row functions of this export write their unused
    // slots too and carry Valid as a column where the record has one.
    if (c.Valid <= 0) continue;
    s.Row(c.ID, c.Valid, c.RX_Fre, c.Dup, c.Offset_Fre, c.Type, c.Power, c.WN, c.Invert, c.OVIE, c.OacsuSet,
          c.TalkAround, c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS, c.Enc_Type, c.Enc_CTCSS, c.Enc_DCS, c.Define_CTCSS,
          c.Call_ID, c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
          c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
          c.Reserved_EMG_Code, c.EMG_Kind, c.Name, c.Call_ID_Index, c.GroupID_Index, c.R2ToneDecGroup,
          c.link_measure, c.simplex, c.AprsUpKind, c.AprsUpDate, c.DigiAprsUpDate, c.DigiAprsUpNum, c.Offset_Fre_Ex,
          c.CurRoamZone, c.Response, c.DisturE, c.DisturFreq, c.dup_call, c.closure, c.tx_int, c.roam_forbid,
          c.NormalEmgCode, c.mul_emg, c.random_emg, c.set_tdma_item_en, c.msg_rec);
  }
}

void ZoneRows(MemoryDb& db, const Codeplug& cp) {
  // The insert names ZoneName before CH_Count while the table declares them the other way round.
  // The column list decides where a value goes, so the arguments below follow this text and not
  // the create statement.
  Statement zone(db, Insert("insert into zones(ID,Valid,CurWorkCH,CurWorkCH_Sub, ZoneName,CH_Count) values(", 6));
  Statement member(db, Insert("insert into zoness(zoneId,CH_Index) values(", 2));
  for (const zones& z : cp.Zones) {
    zone.Row(z.ID, z.Valid, z.CurWorkCH, z.CurWorkCH_Sub, z.ZoneName, z.CH_Count);
    // Every slot of CH_Index becomes a row, whatever CH_Count says. The zone ID ties the rows to
    // their zone, and the place of a channel within the zone survives only as the order of
    // insertion.
    for (std::int16_t ch : z.CH_Index) member.Row(z.ID, ch);
  }
}

// Writes one row of settings and then one row per programmable key. The last of the 95 values,
// GpsExampleText, is taken from the codeplug itself, while the 94 before it come from the option
// record.
void OptionRows(MemoryDb& db, const Codeplug& cp) {
  const option& o = cp.RadioData.option;
  Statement(db, Insert(
      "insert into option(Beep ,DSP ,KeyLock ,AutoPowerOff ,TOT ,Language ,StartDspSet ,Password ,Step ,SQL1 ,SQL2 "
      ",ScanType ,MicLevel ,RMV1 ,RMV2 ,STE_Type ,STE_Freq ,GroupTalkHold ,PersonTalkHold ,PreWave ,Preamble  "
      ",Work_FMCH ,FM_VFO ,Work_Zone1 ,Work_Zone2 , FM_En ,Record_En ,MonType ,Lightness ,AutoBKLightTime ,Gps "
      ",MsgRing ,FreqDis ,FmMon ,MainState ,SubMode , TBST ,CallRing ,TmZone ,TalkTips ,OverVoice ,SqOnVoice "
      ",IdleWait , MissCallFilter ,Boot_Sound ,TalkOverPoint ,MaxVol ,DigiStunKillEn ,RemoteMoniEn ,GpsReplyEn "
      ",PfLongTime ,VolNoteEn ,AutoRepeater ,DigiMoni ,DigiMoniCc ,DigiMoniId ,DigiMoniSlot ,LastCallDis "
      ",AnaHoldTime ,DateDisKind ,GpsTextUsed , EnSoundEffect ,VfoScanFreq0 ,VfoScanFreq1 ,VfoScanFreq2 "
      ",VfoScanFreq3 ,UhfAutoRep ,VhfAutoRep ,CurTalkPathHold ,PriZoneA ,PriZoneB ,RecordDelay ,CallModeDisKind "
      ",BlueToothOn ,MicInBlueTooth ,SpkInBlueTooth ,WtRecordNote ,MeasurePeriod ,BhtMicGain ,BhtSpkGain "
      ",ChanNumDisKind ,MenuDisWorkContact ,WanderPerod ,Ext_Opt1 ,WanderEffectWait ,Ext_Opt2 ,Start_Char "
      ",Start_Char2 ,Password_Char ,Scan_Pri_Current ,GroupCallS_Ext ,Contact_Compression ,RX_Contact_Compression "
      ",File_Optimization,GpsExampleText) values( ",
      95))
      .Row(o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step, o.SQL1,
           o.SQL2, o.ScanType, o.MicLevel, o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold,
           o.PersonTalkHold, o.PreWave, o.Preamble, o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2, o.FM_En,
           o.Record_En, o.MonType, o.Lightness, o.AutoBKLightTime, o.Gps, o.MsgRing, o.FreqDis, o.FmMon,
           o.MainState, o.SubMode, o.TBST, o.CallRing, o.TmZone, o.TalkTips, o.OverVoice, o.SqOnVoice, o.IdleWait,
           o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint, o.MaxVol, o.DigiStunKillEn, o.RemoteMoniEn,
           o.GpsReplyEn, o.PfLongTime, o.VolNoteEn, o.AutoRepeater, o.DigiMoni, o.DigiMoniCc, o.DigiMoniId,
           o.DigiMoniSlot, o.LastCallDis, o.AnaHoldTime, o.DateDisKind, o.GpsTextUsed, o.EnSoundEffect,
           o.VfoScanFreq0, o.VfoScanFreq1, o.VfoScanFreq2, o.VfoScanFreq3, o.UhfAutoRep, o.VhfAutoRep,
           o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.RecordDelay, o.CallModeDisKind, o.BlueToothOn,
           o.MicInBlueTooth, o.SpkInBlueTooth, o.WtRecordNote, o.MeasurePeriod, o.BhtMicGain, o.BhtSpkGain,
           o.ChanNumDisKind, o.MenuDisWorkContact, o.WanderPerod, o.Ext_Opt1, o.WanderEffectWait, o.Ext_Opt2,
           o.Start_Char, o.Start_Char2, o.Password_Char, o.Scan_Pri_Current, o.GroupCallS_Ext,
           o.Contact_Compression, o.RX_Contact_Compression, o.File_Optimization, cp.GpsExampleText);
  Statement key(db, Insert("insert into option_key(pf) values(", 1));
  // The table has a single column and no key number, so the order of the rows is the only link to
  // the key. SQLite numbers the rows of a fresh table from 1, which puts key 0 in row 1 and key 1
  // in row 2; skipping a key would shift all that follow.
  for (int k = 0; k < kPfKeyCount; ++k) key.Row(o.pf(k));
}

// Writes exactly one row of 48 values. The names here have to exist in the create statement of
// Optional_Ex, though not in the same order or letter case.
void OptionalExRow(MemoryDb& db, const Codeplug& cp) {
  const Optional_Ex& x = cp.OptionalEx;
  Statement(db, Insert(
      "insert into  Optional_Ex(AutoRepFreq0 ,AutoRepFreq1 ,AutoRepFreq2 ,AutoRepFreq3 ,AutoRepeaterB ,BookOwnId "
      ",StartChUse ,StartZone1 ,StartZone2 ,StartCurChan1 ,StartCurChan2 , CurRoamZone  ,BsModeCheck ,TimeBsCheck "
      ",BsCheckTimes ,FixRomanStartOp ,TxDimWait ,DiviDisEn ,LastHeardChanSet ,ChanNameColour ,OutRepNote "
      ",RxDimWait ,TimeRoamOn ,OutNoteTimes ,TimeTotForbid ,VOX ,VoxDelay ,BhtHoldTime ,HandSpkPath "
      ",CallSignRedDis ,DisUnitSet ,BhtPttHold ,PttSleepTime ,FanCtrl ,CurWxChan ,GpsMode ,DialGroupHold "
      ",DialPrivateHold ,KeyPushS ,KeyPushL , ChanNameColourB ,WorkCharDisColour ,DigiEmgKind ,comVersion, bkpic "
      ", TotPreEn ,BhtHoldDelay,SteTime ) values(",
      48))
      .Row(x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3, x.AutoRepeaterB, x.BookOwnId,
           x.StartChUse, x.StartZone1, x.StartZone2, x.StartCurChan1, x.StartCurChan2, x.CurRoamZone,
           x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait, x.DiviDisEn,
           x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn, x.OutNoteTimes,
           x.TimeTotForbid, x.VOX, x.VoxDelay, x.BhtHoldTime, x.HandSpkPath, x.CallSignRedDis, x.DisUnitSet,
           x.BhtPttHold, x.PttSleepTime, x.FanCtrl, x.CurWxChan, x.GpsMode, x.DialGroupHold, x.DialPrivateHold,
           x.KeyPushS, x.KeyPushL, x.ChanNameColourB, x.WorkCharDisColour, x.DigiEmgKind, x.comVersion, x.bkpic,
           x.TotPreEn, x.BhtHoldDelay, x.SteTime);
}

// Fills three tables of the same shape in one pass. None of them has an index column, so row k + 1
// of each table stands for entry k of S, E or O, and entries without a tone must be written as
// well to keep that.
void ToneTipRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into ToneTip_S(Freq ,Time ) values(", 2));
  Statement e(db, Insert("insert into ToneTip_E(Freq ,Time ) values(", 2));
  Statement o(db, Insert("insert into ToneTip_O(Freq ,Time ) values(", 2));
  const Opt_ToneTip& t = cp.ToneTip;
  for (int k = 0; k < kToneTipToneCount; ++k) {
    s.Row(t.S[static_cast<std::size_t>(k)].Freq, t.S[static_cast<std::size_t>(k)].Time);
    e.Row(t.E[static_cast<std::size_t>(k)].Freq, t.E[static_cast<std::size_t>(k)].Time);
    o.Row(t.O[static_cast<std::size_t>(k)].Freq, t.O[static_cast<std::size_t>(k)].Time);
  }
}

// Writes a single row; the ten values follow the column list in the insert, and there is no ID
// because the codeplug holds one such record.
void TalkAliasRow(MemoryDb& db, const Codeplug& cp) {
  const Talk_Alias& a = cp.TalkAlias;
  Statement(db, Insert("insert into  Talk_Alias(SctTxTalkAliasEn,SctTxTalkAliasKind,ExTxTalkAliasName, "
                       "SctRxTalkAliasDis, SctTalkAliasForm, WxAlarm ,RepMode,KeyVoice,SpkMode,GpsAntMode) values(",
                       10))
      .Row(a.SctTxTalkAliasEn, a.SctTxTalkAliasKind, a.ExTxTalkAliasName, a.SctRxTalkAliasDis, a.SctTalkAliasForm,
           a.WxAlarm, a.RepMode, a.KeyVoice, a.SpkMode, a.GpsAntMode);
}

// The scalar fields go into one row of 35 values, while the four arrays of the record each get a
// table of their own, since a column holds one value. The array tables need no owner ID because
// there is only one APRS record.
void AprsRows(MemoryDb& db, const Codeplug& cp) {
  const APRS_Information& a = cp.Aprs;
  Statement(db, Insert(
      "insert into  APRS_Information(AprsUpDate ,AprsTxFreq ,AprsTxDelay  ,AprsTxCdt ,AprsCtc  ,AprsDcs  "
      ",AprsTxSpace  ,AprsFixTime ,AprsBeep ,FixPoinsion ,LatiDegree ,LatiMinint ,LatiMinMark ,LatiKind "
      ",LongtiDegree ,LongtiMinint ,LongtiMinMark ,LongtiKind ,DestAdd ,DestId ,  SourceAdd, SourceId  ,GateAdd, "
      "GpsTable, GpsIcon,AprsTxText,AprsTxPower ,AprsPrewave ,AprsUpKind ,DigiAprsUpDate ,DigiUpNum  ,DigiUpId, "
      "DigiUpAttr  , AprsRoamSet ,AprsBsEnWait ) values(",
      35))
      .Row(a.AprsUpDate, a.AprsTxFreq, a.AprsTxDelay, a.AprsTxCdt, a.AprsCtc, a.AprsDcs, a.AprsTxSpace,
           a.AprsFixTime, a.AprsBeep, a.FixPoinsion, a.LatiDegree, a.LatiMinInt, a.LatiMinMark, a.LatiKind,
           a.LongtiDegree, a.LongtiMinInt, a.LongtiMinMark, a.LongtiKind, a.DestAdd, a.DestId, a.SourceAdd,
           a.SourceId, a.GateAdd, a.GpsTable, a.GpsIcon, a.AprsTxText, a.AprsTxPower, a.AprsPrewave, a.AprsUpKind,
           a.DigiAprsUpDate, a.DigiUpNum, a.DigiUpId, a.DigiUpAttr, a.AprsRoamSet, a.AprsBsEnWait);
  Statement slot(db, Insert("insert into APRS_Information_DigiAprsSlot(DigiAprsSlot) values(", 1));
  // The position in the array is not stored, here or in the three loops below. It can be read back
  // only from the order of the rows, so each loop writes its array from front to back without
  // leaving anything out.
  for (std::uint8_t v : a.DigiAprsSlot) slot.Row(v);
  Statement chan(db, Insert("insert into APRS_Information_DigiUpChan(DigiUpChan) values(", 1));
  for (std::int16_t v : a.DigiUpChan) chan.Row(v);
  Statement id(db, Insert("insert into APRS_Information_DigiUpId1(DigiUpId1) values(", 1));
  for (std::int32_t v : a.DigiUpId1) id.Row(v);
  Statement attr(db, Insert("insert into APRS_Information_DigiUpAttr1(DigiUpAttr1) values(", 1));
  for (std::uint8_t v : a.DigiUpAttr1) attr.Row(v);
}

// Spreads each scan list over five tables tied together by the list ID: one row each for the list,
// its settings and its channel count, and one row per slot for the two index arrays. All five
// statements stay open over the loop, so their texts are built once and not once per list.
void ScanListRows(MemoryDb& db, const Codeplug& cp) {
  Statement list(db, Insert("insert into  ScanList(ID, Valid ,  Name ,Reserved_Name) values(", 4));
  Statement set(db, Insert("insert into ScanList_ScanSetting( ScanList_id,Scn_Mode ,Scn_PriorityCh ,Scn_PriorityCH1 "
                           ",Scn_PriorityCH2 , Scn_RevertCh ,Scn_LookBackTimeA ,Scn_LookBackTimeB ,Scn_DropoutDelay , "
                           "Scn_DwellTime)  values(",
                           10));
  Statement count(db, Insert("insert into ScanList_ChannelList2(ScanList_id,CH_Count) values(", 2));
  Statement zone(db, Insert("insert into ScanList_ChannelList2_Zone_Index(ScanList_id,Zone_Index) values(", 2));
  Statement channel(db, Insert("insert into ScanList_ChannelList2_CH_Index(ScanList_id,CH_Index) values(", 2));
  for (const ScanList& l : cp.ScanLists) {
    const ScanSettings& s = l.ScanSet;
    list.Row(l.ID, l.Valid, l.Name, l.Reserved_Name);
    set.Row(l.ID, s.Scn_Mode, s.Scn_PriorityCh, s.Scn_PriorityCH1, s.Scn_PriorityCH2, s.Scn_RevertCh,
            s.Scn_LookBackTimeA, s.Scn_LookBackTimeB, s.Scn_DropoutDelay, s.Scn_DwellTime);
    count.Row(l.ID, l.CH_Count);
    // The zone and channel arrays are written in full, beyond CH_Count as well. They go to
    // separate tables without a slot number, so matching slot k of one with slot k of the other
    // depends on both keeping their array order within a list ID.
    for (std::int16_t v : l.Zone_Index) zone.Row(l.ID, v);
    for (std::int16_t v : l.CH_Index) channel.Row(l.ID, v);
  }
}

void FmRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into  Fmdata(ID,Valid,Scan,RxFre) values(", 4));
  for (const Fmdata& f : cp.FmChannels) s.Row(f.ID, f.Valid, f.Scan, f.RxFre);
}

// Writes every contact slot, used or not, with Valid as a column. This differs from the digit
// contact export, which drops entries whose Valid is not 1.
void ContactRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, ContactInsert("Contacts"));
  for (const Contacts& c : cp.Contacts) ContactRow(s, c);
}

// Step 11 and step 20 write the same rows into two pairs of tables.
void GroupListRows(MemoryDb& db, const Codeplug& cp, std::string_view listPrefix, std::string_view memberPrefix) {
  // The caller supplies both insert texts, each ending in "values(". The first must name four
  // columns in the order ID, Valid, name, count; the second must name two, the list ID and the
  // member.
  Statement list(db, Insert(listPrefix, 4));
  Statement member(db, Insert(memberPrefix, 2));
  for (const GroupCallS_64& g : cp.GCallList) {
    list.Row(g.ID, g.Valid, g.G_Name, g.G_Count);
    // All members of G_Call are written, not just the first G_Count, so a list without members
    // still yields a full set of rows.
    for (std::int32_t m : g.G_Call) member.Row(g.ID, m);
  }
}

// Step 12: the contact index of a radio write, which compacts the contact lists first.
void ContactIndexRows(MemoryDb& db, const CodecDataKinds& kinds) {
  // A reference into the global codec state, not a copy: the index functions below take no
  // arguments, so the kinds chosen for this export are put there for the length of the two calls.
  CodecDataKinds& current = CodecState().DataKinds;
  const CodecDataKinds before = current;
  current = kinds;
  InitContactIndex();
  SetCommDataByContact();  // also sorts the contact entries by key
  // Puts the caller's kinds back, so that later codec work does not run with the export's choice.
  // The rows below need only the finished index, which is why this can come before them.
  current = before;
  const RadioContactIndexData& index = RadioContactIndex();
  Statement s(db, Insert("insert into Order_Code(Order_Code,Order_Code_Index) values(", 2));
  // Only the first ContactIndexCount entries of the two arrays belong to the index. They are
  // parallel: key i and slot i make one row, and with a count of 0 the table stays empty.
  for (std::int32_t i = 0; i < index.ContactIndexCount; ++i)
    s.Row(index.ContactKeys[static_cast<std::size_t>(i)], index.ContactSlots[static_cast<std::size_t>(i)]);
}

// The table has no ID column, so the row order stands for the channel number. Unused channels are
// therefore written with their Valid value; leaving out slot 3 would make slot 4 look like slot 3.
void RoamChannelRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into Wander_Channel(Valid,RX_Freq,TX_Freq,CC,Slot,WCName) values(", 6));
  for (const Wander_Channel& w : cp.RoamChannels) s.Row(w.Valid, w.RX_Freq, w.TX_Freq, w.CC, w.Slot, w.WCName);
}

// One row per zone and one per member slot, joined by the ID. Member slots beyond RomaCH_Count are
// written too.
void RoamZoneRows(MemoryDb& db, const Codeplug& cp) {
  Statement zone(db, Insert("insert into Cur_RomaZones(ID,Valid,Name,RomaCH_Count) values(", 4));
  Statement member(db, Insert("insert into Cur_RomaZonesList(ID,RomaCH_Index) values(", 2));
  for (const Cur_RomaZones& z : cp.RoamZones) {
    zone.Row(z.ID, z.Valid, z.Name, z.RomaCH_Count);
    for (std::int16_t m : z.RomaCH_Index) member.Row(z.ID, m);
  }
}

void AesKeyRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into EMG_Code32s(key_id ,EMG_Key ,aes_key_num) values(", 3));
  for (const EMG_Code32s& k : cp.EMGCode32) s.Row(k.key_id, k.EMG_Key, k.aes_key_num);
}

void CodePairRows(MemoryDb& db, const Codeplug& cp) {
  // The column list names the table and columns in another case and order; names match
  // without regard to case.
  Statement s(db, Insert("insert into EMG_Codes(code_e,code_n) values(", 2));
  // Code_E goes first because the insert above names it first; the table itself declares Code_N
  // first. Following the table's order here would swap the two codes in every row.
  for (const emg_codes& c : cp.EMGCodes) s.Row(c.Code_E, c.Code_N);
}

// Writes three tables from one record. The status texts carry their own ID, while the quick calls
// and the one-touch keys have none and are told apart by row order alone. The table name QiuckCall
// has to stay spelled as in the create statement.
void OneTouchRows(MemoryDb& db, const Codeplug& cp) {
  const OneKeyData& k = cp.RadioData.OneKeyData;
  Statement quick(db, Insert("insert into QiuckCall(Kind ,Call_ID) values(", 2));
  for (const QuickCallEntry& q : k.QiuckCall) quick.Row(q.Kind, q.Call_ID);
  Statement status(db, Insert("insert into StatusInformation(Valid , id,Content)   values(", 3));
  for (const StatusTextEntry& s : k.StatusInformation) status.Row(s.Valid, s.ID, s.Content);
  Statement keys(db, Insert("insert into OneKeys(Kind , MenuType ,CallAttr ,CallList ,CallKind , Content_ID "
                            ",Call_ID_Index ,Content_Index) values(",
                            8));
  for (const OneKeyEntry& e : k.OneKeys)
    keys.Row(e.Kind, e.MenuType, e.CallAttr, e.CallList, e.CallKind, e.Content_ID, e.Call_ID_Index, e.Content_Index);
}

// Each radio ID slot becomes a row with its ID and Valid, so empty slots can be told from used
// ones by the reader.
void RadioIdRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into SelfCodeData(ID,Valid,Code,CC,Name, Reserved_Name) values(", 6));
  for (const SelfCodeData& r : cp.SelfCode) s.Row(r.ID, r.Valid, r.Code, r.CC, r.Name, r.Reserved_Name);
}

// Takes only the messages in PreSMS. The bookkeeping fields such as NextIndex and SectorNum go out
// as they stand in the record and are not worked out again for the export.
void SmsRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into SMSData(ID,Valid,Type,Readed,NextIndex,NoteAdd,Seq,SectorNum,Duration ,Size  "
                         ",Attr ,Code,Context) values(",
                         13));
  for (const SMSData& m : cp.PreSMS)
    s.Row(m.ID, m.Valid, m.Type, m.Readed, m.NextIndex, m.NoteAdd, m.Seq, m.SectorNum, m.Duration, m.Size, m.Attr,
          m.Code, m.Context);
}

void AddressBookRows(MemoryDb& db, const Codeplug& cp) {
  Statement s(db, Insert("insert into CommunicationUnit(ID,Valid,CallID,Num,CBName,Reserved_Name) values(", 6));
  for (const CommunicationUnit& u : cp.CBs) s.Row(u.ID, u.Valid, u.CallID, u.Num, u.CBName, u.Reserved_Name);
}

// Combines two places in the codeplug: the settings and encode codes lie in RadioData.Tone2Data,
// the decode entries in Tone2Decodes next to it. Settings make one row; codes and entries make one
// row per slot, unused ones included.
void Tone2Rows(MemoryDb& db, const Codeplug& cp) {
  const Tone2Data& t = cp.RadioData.Tone2Data;
  Statement(db, Insert("insert into Tone2Data(Decode_FirstTone,Decode_SecondTone,Decode_ACK,Tone1,Tone2,LongTone,"
                       "Interval,ResetTime,Beep,DecodeType) values(",
                       10))
      .Row(t.Decode_FirstTone, t.Decode_SecondTone, t.Decode_ACK, t.Tone1, t.Tone2, t.LongTone, t.Interval,
           t.ResetTime, t.Beep, t.DecodeType);
  Statement code(db, Insert("insert into tone2inf(ID,Valid, FirstTone,SecondTone,ToneShow) values(", 5));
  for (const tone2inf& c : t.tone2inf) code.Row(c.ID, c.Valid, c.FirstTone, c.SecondTone, c.ToneShow);
  Statement decode(db, Insert("insert into Tone2_Decode(ID,Valid,FirstTone,SecondTone,Decode_ACK,ToneShow) values(", 6));
  for (const Tone2_Decode& d : cp.Tone2Decodes)
    decode.Row(d.ID, d.Valid, d.FirstTone, d.SecondTone, d.Decode_ACK, d.ToneShow);
}

// Shared by the start code, the end code and the code list, which have the same record type. The
// order of the eight values must match the column list in Tone5CodeInsert.
void Tone5CodeRow(Statement& s, const Tone5Info& c) {
  s.Row(c.ID, c.Valid, c.CodeType, c.ToneSet, c.ToneCount, c.ToneLong, c.Tones, c.ToneShow);
}

// Builds the insert for a table with the Tone5Info layout, so the three tables using it cannot
// drift apart in their column lists. A ninth field would need a change here, in Tone5CodeRow and
// in three create statements.
std::string Tone5CodeInsert(std::string_view table) {
  return Insert("insert into " + std::string(table) +
                    "(ID,Valid,CodeType,ToneSet,ToneCount,ToneLong,Tones,ToneShow) values(",
                8);
}

// The scalar settings become one row; the information entries, the start code, the end code, the
// code list and the defined tones go to five further tables.
void Tone5Rows(MemoryDb& db, const Codeplug& cp) {
  const Tone5Data& t = cp.RadioData.Tone5Data;
  Statement(db, Insert("insert into Tone5Data(Ptt_ID,UncodeAck,UncodeToneSet,UncodeToneCount,UncodeToneLong,"
                       "UncodeTones_Reserved,EncodeDelay ,EndTM,LockOutTM ,UncodeResetTime,FirstDelay,Beep,"
                       "ANI_InterChar,StopTimeCode,StopTime,DecodeTime ,FirstDelayAfterStop,UncodeTones2) values(",
                       18))
      .Row(t.Ptt_ID, t.UncodeAck, t.UncodeToneSet, t.UncodeToneCount, t.UncodeToneLong, t.UncodeTones_Reserved,
           t.EncodeDelay, t.EndTM, t.LockOutTM, t.UncodeResetTime, t.FirstDelay, t.Beep, t.ANI_InterChar,
           t.StopTimeCode, t.StopTime, t.DecodeTime, t.FirstDelayAfterStop, t.UncodeTones2);
  Statement info(db, Insert("insert into Tone5Infomation2(CodeType,UncodeAck,ToneCount,Tones,ToneShow) values(", 5));
  for (const Tone5Infomation2& i : t.Tone5Infomation2) info.Row(i.CodeType, i.UncodeAck, i.ToneCount, i.Tones, i.ToneShow);
  Statement start(db, Tone5CodeInsert("Tone5InfoStart"));
  Tone5CodeRow(start, t.Tone5InfoStart);
  Statement end(db, Tone5CodeInsert("Tone5InfoEnd"));
  Tone5CodeRow(end, t.Tone5InfoEnd);
  Statement code(db, Tone5CodeInsert("Tone5Info"));
  for (const Tone5Info& c : t.Tone5Info) Tone5CodeRow(code, c);
  Statement symbol(db, Insert("insert into CurTone5DefineTS(code) values(", 1));
  // Only the value is stored, so the row order tells which symbol a tone belongs to.
  for (std::int16_t f : t.CurTone5DefineTS) symbol.Row(f);
}

// Writes the settings row, one row per encode code, and four tables that hold a single code each.
void DtmfRows(MemoryDb& db, const Codeplug& cp) {
  const DTMFData& d = cp.RadioData.DTMFData;
  Statement(db, Insert("insert into DTMFData(InterCode,GroupCode,UncodeAck,DTMF_TM,EncodeDelay,DTMF_DECTM,DTMFID,"
                       "DTMF_Beep,DTMF_ENDTM,DTMF_LOCKOUTTM,DTMFSpeed,PTTID,D_Code) values(",
                       13))
      .Row(d.InterCode, d.GroupCode, d.UncodeAck, d.DTMF_TM, d.EncodeDelay, d.DTMF_DECTM, d.DTMFID, d.DTMF_Beep,
           d.DTMF_ENDTM, d.DTMF_LOCKOUTTM, d.DTMFSpeed, d.PTTID, d.D_Code);
  Statement codes(db, Insert("insert into DTMFEncInfo(Code,Length) values(", 2));
  for (const DTMFCodeEntry& c : d.DTMFEncInfo) codes.Row(c.Code, c.Length);
  // The four single codes differ only in the table name, so the lambda builds the insert from it:
  // "DTMFKill" gives "insert into DTMFKill(Code,Length) values(?,?)". Each call makes its own
  // statement, as each table gets just one row.
  const auto one = [&](const char* table, const DTMFCodeEntry& c) {
    Statement(db, Insert(std::string("insert into ") + table + "(Code,Length) values(", 2)).Row(c.Code, c.Length);
  };
  one("DTMFEncStart", d.DTMFEncStart);
  one("DTMFEncEnd", d.DTMFEncEnd);
  one("DTMFKill", d.DTMFKill);
  one("DTMFStun", d.DTMFStun);
}

// The alarm settings fill one row of 24 values. The contact inside the record has too many fields
// for that row and goes to its own table in the common contact layout.
void AlarmRows(MemoryDb& db, const Codeplug& cp) {
  const alert_Information& a = cp.RadioData.alert_Information;
  Statement(db, Insert("insert into alert_Information(AnaKind ,ToneType ,Tone_ID ,Time ,Tx_Time ,Rx_Time ,AnaChan "
                       ",Set1,Cycle ,DigiKind,  DigiChan,Digi_Time,Digi_Tx_Time,Digi_Rx_Time,Digi_Set,Digi_Cycle,"
                       "AloneTime,AloneProTime,AloneAck, DigiAlarmRevEn,SMS_Str,D_Stun_Str,D_Kill_Str,D_Awake_Str) "
                       "values(",
                       24))
      .Row(a.AnaKind, a.ToneType, a.Tone_ID, a.Time, a.Tx_Time, a.Rx_Time, a.AnaChan, a.Set1, a.Cycle, a.DigiKind,
           a.DigiChan, a.Digi_Time, a.Digi_Tx_Time, a.Digi_Rx_Time, a.Digi_Set, a.Digi_Cycle, a.AloneTime,
           a.AloneProTime, a.AloneAck, a.DigiAlarmRevEn, a.SMS_Str, a.D_Stun_Str, a.D_Kill_Str, a.D_Awake_Str);
  Statement contact(db, ContactInsert("alert_Information_contact"));
  ContactRow(contact, a.AlarmContact);
}

// Creates the tables in list order and fills the two that do not depend on the codeplug rows as
// soon as they exist. It must finish before WriteAppRows, whose inserts name these tables.
void CreateAppSchema(MemoryDb& db) {
  db.Begin();
  for (const std::string& sql : AppDatabaseSchema()) {
    db.Exec(sql);
    // rfind with start 0 can match only at the very beginning, so this tests for a prefix. The
    // text must fit to the letter: some create statements in the list have two spaces after
    // "create", and written that way this one would no longer match and the machine table would
    // stay empty.
    if (sql.rfind("create table machine(", 0) == 0) {
      Statement(db, Insert(kMachineRow, 2)).Row(static_cast<std::int16_t>(Model().CurBandCode), kAppMachineType);
    } else if (sql.rfind("create table android_metadata(", 0) == 0) {
      LocaleRow(db);
    }
  }
  db.Commit();
}

// Runs the 25 steps inside one transaction. If a step throws, the commit is skipped and the
// exception goes up to ExportAppDatabase before the file is saved.
void WriteAppRows(MemoryDb& db, const CodecDataKinds& kinds, AppExportView& view) {
  const Codeplug& cp = Live();
  struct Step {
    float bar;  // below 0: the bar stays as it is
    // A plain function pointer, which is why the two lambdas in the table capture nothing. Null
    // marks the contact index, the one step that needs the codec kinds and so does not fit this
    // signature.
    void (*rows)(MemoryDb&, const Codeplug&);
  };
  static const Step kSteps[] = {
      {-1, ChannelRows},
      {20, ZoneRows},
      {21, OptionRows},
      {22, OptionalExRow},
      {23, ToneTipRows},
      {24, TalkAliasRow},
      {25, AprsRows},
      {26, ScanListRows},
      {28, FmRows},
      {29, ContactRows},
      {59,
       [](MemoryDb& d, const Codeplug& c) {
         // Steps 11 and 20 share GroupListRows and differ only in the tables named. The member
         // tables call their owner column id, which takes the ID of the list row.
         GroupListRows(d, c, "insert into GCall_List(ID, Valid, G_Name,G_Count ) values(",
                       "insert into GCall_List_G_Call(id,G_Call) values(");
       }},
      {60, nullptr},  // the contact index
      {61, RoamChannelRows},
      {62, RoamZoneRows},
      {63, AesKeyRows},
      {64, CodePairRows},
      {65, OneTouchRows},
      {70, RadioIdRows},
      {72, SmsRows},
      {74,
       [](MemoryDb& d, const Codeplug& c) {
         GroupListRows(d, c, "insert into GroupCallS_64(ID,Valid,G_Name,G_Count) values(",
                       "insert into GroupCallS_64_list(id,G_Call) values(");
       }},
      {76, AddressBookRows},
      {78, Tone2Rows},
      {81, Tone5Rows},
      {86, DtmfRows},
      {91, AlarmRows},
  };
  db.Begin();
  for (const Step& step : kSteps) {
    // The bar is set before the step runs, so each number shows what is already done. The
    // contacts, for example, start at 29 and the next step at 59, which gives them 30 points, the
    // widest stretch in the table.
    if (step.bar >= 0) view.SetBar(step.bar);
    if (step.rows) step.rows(db, cp);
    else ContactIndexRows(db, kinds);
  }
  // Leaves the last few points for the commit here and the save in the caller; the bar is not
  // moved again after this.
  view.SetBar(96);
  db.Commit();
}

// Shows the general file error and returns false, so that a caller can report and leave in one
// return statement. It serves the empty path and errors that carry no system error number.
bool Fail() {
  MsgBox(GetLangText(kFileErrorText));
  return false;
}

// The file could not be written: the message names it and the reason.
bool WriteFailed(const std::filesystem::path& file, int error) {
  MsgBox(WriteFailureText(file, error));
  return false;
}

}  // namespace

// The list is built on the first call and the same object is returned each time, so callers may
// keep the reference. SQLite uses the declared types only as a hint for storage and does not
// enforce lengths: a varchar(16) column neither cuts nor refuses a longer text.
const std::vector<std::string>& AppDatabaseSchema() {
  // The android_metadata statement must stay last, because DigitContactDatabaseSchema picks it up
  // with back(). A new table belongs before it; the order of the others does not matter, as none
  // refers to another.
  static const std::vector<std::string> schema = {
    "create table ChannelData(ID int, Valid int,RX_Fre  Double,Dup  Integer,Offset_Fre  Double,Type  Integer,Power  Integer,WN  Integer,Invert  Integer,OVIE  Integer,OacsuSet  Integer ,TalkAround Integer,Dec_Type Integer,Dec_CTCSS  Integer,Dec_DCS Integer,Enc_Type  Integer,Enc_CTCSS integer,Enc_DCS  Integer,Define_CTCSS  Integer,Call_ID  Long,Own_ID  Integer,Ptt_ID  Integer,RepLock  Integer,SQLCON  Integer,ScanList Integer,GroupID  Integer,RPGA  Integer,RPGRCODE_2T  Integer,RPGRCODE_5T  Integer,DTMFCode Integer,CC   Integer,Slot  Integer,TDMA  Integer,TRUNK  Integer, BS_Mode  Integer,EMG_Key  Integer , Alone  Integer,Reserved_EMG_Code  Integer,EMG_Kind  Integer,Name varchar(16),Call_ID_Index Long,GroupID_Index  Integer,R2ToneDecGroup  Integer,link_measure  integer,simplex   integer,AprsUpKind  integer,AprsUpDate integer,DigiAprsUpDate  integer,DigiAprsUpNum  integer ,Offset_Fre_Ex Integer,CurRoamZone  integer,Response  integer,DisturE  integer,DisturFreq  integer,dup_call  integer ,closure  integer,tx_int  integer,roam_forbid  integer,NormalEmgCode integer,mul_emg  integer,random_emg  integer ,set_tdma_item_en  integer,msg_rec  integer)",
    "create table zones(ID  Integer,Valid  Integer,CurWorkCH  Integer,CurWorkCH_Sub  Integer, CH_Count  Integer,ZoneName varchar(16))",
    "create table zoness(zoneId integer,CH_Index Integer)",
    "create table option(Beep int,DSP int,KeyLock int,AutoPowerOff int,TOT int,Language int,StartDspSet int,Password int,Step int,SQL1 int,SQL2 int,ScanType int,MicLevel int,RMV1 int,RMV2 int,STE_Type int,STE_Freq int,GroupTalkHold int,PersonTalkHold int,PreWave int,Preamble  int,Work_FMCH int,FM_VFO int,Work_Zone1 int,Work_Zone2 int, FM_En int,Record_En int,MonType int,Lightness int,AutoBKLightTime int,Gps int,MsgRing int,FreqDis int,FmMon int,MainState int,SubMode int, TBST int,CallRing int,TmZone int,TalkTips int,OverVoice int,SqOnVoice int,IdleWait int, MissCallFilter int,Boot_Sound int,TalkOverPoint int,MaxVol int,DigiStunKillEn int,RemoteMoniEn int,GpsReplyEn int,PfLongTime int,VolNoteEn int,AutoRepeater int,DigiMoni int,DigiMoniCc int,DigiMoniId int,DigiMoniSlot int,LastCallDis int,AnaHoldTime int,DateDisKind int,GpsTextUsed int, EnSoundEffect int,VfoScanFreq0 double,VfoScanFreq1 double,VfoScanFreq2 double,VfoScanFreq3 double,UhfAutoRep int,VhfAutoRep int,CurTalkPathHold int,PriZoneA int,PriZoneB int,RecordDelay int,CallModeDisKind int,BlueToothOn int,MicInBlueTooth int,SpkInBlueTooth int,WtRecordNote int,MeasurePeriod int,BhtMicGain int,BhtSpkGain int,ChanNumDisKind int,MenuDisWorkContact int,WanderPerod int,Ext_Opt1 int,WanderEffectWait int,Ext_Opt2 int,Start_Char varchar(14),Start_Char2 varchar(14),Password_Char varchar(8),Scan_Pri_Current int,GroupCallS_Ext int,Contact_Compression int,RX_Contact_Compression int,File_Optimization int,GpsExampleText varchar(100))",
    "create table option_key(pf integer)",
    "create table Optional_Ex(AutoRepFreq0 double,AutoRepFreq1 double,AutoRepFreq2 double,AutoRepFreq3 double,AutoRepeaterB int,BookOwnId int,StartChUse int,StartZone1 int,StartZone2 int,StartCurChan1 int,StartCurChan2 int, CurRoamZone  int,BsModeCheck int,TimeBsCheck int,BsCheckTimes int,FixRomanStartOp int,TxDimWait int,DiviDisEn int,LastHeardChanSet int,ChanNameColour int,OutRepNote int,RxDimWait int,TimeRoamOn int,OutNoteTimes int,TimeTotForbid int,VOX int,VoxDelay int,BhtHoldTime int,HandSpkPath int,CallSignRedDis int,DisUnitSet int,BhtPttHold int,PttSleepTime int,FanCtrl int,CurWxChan int,GpsMode int,DialGroupHold int,DialPrivateHold int,KeyPushS int,KeyPushL int, ChanNameColourB int,WorkCharDisColour int,DigiEmgKind int,comVersion, bkpic int, TotPreEn int,BhtHoldDelay int,SteTime int)",
    "create table ToneTip_S(Freq integer,Time int)",
    "create table ToneTip_E(Freq integer,Time int)",
    "create table ToneTip_O(Freq integer,Time int)",
    "create table Talk_Alias(SctTxTalkAliasEn int,SctTxTalkAliasKind int,ExTxTalkAliasName varchar(27), SctRxTalkAliasDis int, SctTalkAliasForm int, WxAlarm int,RepMode int,KeyVoice int,SpkMode int,GpsAntMode int)",
    "create table APRS_Information(AprsUpDate int,AprsTxFreq double,AprsTxDelay  int,AprsTxCdt int,AprsCtc  int,AprsDcs  int,AprsTxSpace  int,AprsFixTime int,AprsBeep int,FixPoinsion int,LatiDegree int,LatiMinInt int,LatiMinMark int,LatiKind int,LongtiDegree int,LongtiMinInt int,LongtiMinMark int,LongtiKind int,DestAdd varcahr(6),DestId int,  SourceAdd varcahr(6), SourceId  int,GateAdd varchar(20), GpsTable varchar(1), GpsIcon varchar(1),AprsTxText varchar(60),AprsTxPower int,AprsPrewave int,AprsUpKind int,DigiAprsUpDate int,DigiUpNum  int,DigiUpId long, DigiUpAttr  int, AprsRoamSet int,AprsBsEnWait int)",
    "create table APRS_Information_DigiAprsSlot(DigiAprsSlot int)",
    "create table APRS_Information_DigiUpChan(DigiUpChan int)",
    "create table APRS_Information_DigiUpId1(DigiUpId1 int)",
    "create table APRS_Information_DigiUpAttr1(DigiUpAttr1 int)",
    "create  table ScanList(ID int, Valid int,  Name varcahr(50),Reserved_Name varchar(1))",
    "create  table ScanList_ScanSetting(ScanList_id int,Scn_Mode int,Scn_PriorityCh int,Scn_PriorityCH1 int,Scn_PriorityCH2 int, Scn_RevertCh int,Scn_LookBackTimeA int,Scn_LookBackTimeB int,Scn_DropoutDelay int, Scn_DwellTime int)",
    "create  table ScanList_ChannelList2(ScanList_id int,CH_Count int)",
    "create  table ScanList_ChannelList2_Zone_Index(ScanList_id int,Zone_Index int)",
    "create  table ScanList_ChannelList2_CH_Index(ScanList_id int,CH_Index int)",
    "create  table Fmdata(ID int,Valid int,Scan int,RxFre double)",
    "create  table Contacts(ID int,Valid int,Call_Type int,Name varchar(16),Reserved_Name varchar(2),City varchar(15),Reserved_City varchar(1),Code int,Ring int,CallSign varchar(8),Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1),Country varchar(16),Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1),MyFriend int)",
    "create table GCall_List(ID int, Valid int, G_Name varchar(35),G_Count int)",
    "create table GCall_List_G_Call(id int,G_Call int)",
    "create table Order_Code(Order_Code int ,Order_Code_Index int)",
    "create table Wander_Channel(Valid int,RX_Freq  Double,TX_Freq  Double,CC int,Slot int,WCName varchar(50))",
    "create table Cur_RomaZones(ID int,Valid int,Name varchar(50),RomaCH_Count int)",
    "create table Cur_RomaZonesList(ID int,RomaCH_Index int)",
    "create table EMG_Code32s(key_id int,EMG_Key varchar(64),aes_key_num int)",
    "create table emg_codes(Code_N int,Code_E int)",
    "create table QiuckCall(Kind int,Call_ID int)",
    "create table StatusInformation(Valid int,ID int,Content varchar(50))",
    "create table OneKeys(Kind int, MenuType int,CallAttr int,CallList int,CallKind int, Content_ID int,Call_ID_Index int,Content_Index int)",
    "create table SelfCodeData(ID int,Valid int,Code int,CC int,Name varchar(30), Reserved_Name varchar(1))",
    "create table SMSData(ID int,Valid int,Type int,Readed int,NextIndex int,NoteAdd int,Seq int,SectorNum int,Duration int,Size  Double,Attr int,Code int,Context varchar(200))",
    "create table GroupCallS_64(ID int,Valid int,G_Name varchar(35),G_Count int)",
    "create table GroupCallS_64_list(id int,G_Call int)",
    "create table CommunicationUnit(ID  int,Valid int,CallID varchar(14),Num int,CBName varchar(15),Reserved_Name varchar(1))",
    "create table Tone2Data(Decode_FirstTone Double,Decode_SecondTone Double,Decode_ACK int,Tone1 int,Tone2 int,LongTone int,Interval int,ResetTime int ,Beep int,DecodeType int)",
    "create table tone2inf(ID int,Valid int, FirstTone  Double,SecondTone  Double,ToneShow varchar(8))",
    "create table Tone2_Decode(ID int,Valid int,FirstTone double,SecondTone Double,Decode_ACK int,ToneShow varchar(16))",
    "create table Tone5Data(Ptt_ID int,UncodeAck int,UncodeToneSet int,UncodeToneCount int,UncodeToneLong int,UncodeTones_Reserved varchar(6),EncodeDelay int,EndTM int,LockOutTM int,UncodeResetTime int,FirstDelay int,Beep int,ANI_InterChar int,StopTimeCode  int,StopTime int,DecodeTime int,FirstDelayAfterStop int,UncodeTones2 varchar(7))",
    "create table Tone5Infomation2(CodeType int,UncodeAck int,ToneCount int,Tones varchar(13),ToneShow varchar(16))",
    "create table Tone5InfoStart(ID int,Valid int,CodeType int,ToneSet int,ToneCount int,ToneLong int,Tones varchar(40),ToneShow varchar(8))",
    "create table Tone5InfoEnd(ID int,Valid int,CodeType int,ToneSet int,ToneCount int,ToneLong int,Tones varchar(40),ToneShow varchar(8))",
    "create table Tone5Info(ID int,Valid int,CodeType int,ToneSet int,ToneCount int,ToneLong int,Tones varchar(40),ToneShow varchar(8))",
    "create table CurTone5DefineTS(code int)",
    "create table  DTMFData(InterCode int,GroupCode int,UncodeAck int,DTMF_TM int,EncodeDelay int,DTMF_DECTM int,DTMFID varchar(3),DTMF_Beep int,DTMF_ENDTM int,DTMF_LOCKOUTTM int,DTMFSpeed int,PTTID int,D_Code int)",
    "create table DTMFEncInfo(Code varchar(16),Length int)",
    "create table DTMFEncStart(Code varchar(16),Length int)",
    "create table DTMFEncEnd(Code varchar(16),Length int)",
    "create table DTMFKill(Code varchar(16),Length int)",
    "create table DTMFStun(Code varchar(16),Length int)",
    "create table alert_Information(AnaKind int,ToneType int,Tone_ID int,Time int,Tx_Time int,Rx_Time int,AnaChan int,Set1 int,Cycle int,DigiKind int, DigiChan  int,Digi_Time int,Digi_Tx_Time int,Digi_Rx_Time int,Digi_Set int,Digi_Cycle int,AloneTime int,AloneProTime int,AloneAck int ,DigiAlarmRevEn int,SMS_Str varchar(250),D_Stun_Str varchar(250),D_Kill_Str varchar(250),D_Awake_Str varchar(250))",
    "create table alert_Information_contact(ID int,Valid int,Call_Type int,Name varchar(16),Reserved_Name varchar(2),City varchar(15),Reserved_City varchar(1),Code int,Ring int,CallSign varchar(8),Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1),Country varchar(16),Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1),MyFriend int)",
    "create table machine(id int,type varchar(50))",
    "create table android_metadata(locale text)",
  };
  return schema;
}

// Has just two tables: the digit contacts in the common contact layout and the locale table, whose
// statement is copied from the end of the app schema so that both databases create it alike.
const std::vector<std::string>& DigitContactDatabaseSchema() {
  static const std::vector<std::string> schema = {
    "create  table DigitContacts(ID int,Valid int,Call_Type int,Name varchar(16),Reserved_Name varchar(2),City varchar(15),Reserved_City varchar(1),Code int,Ring int,CallSign varchar(8),Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1),Country varchar(16),Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1),MyFriend int)",
    AppDatabaseSchema().back(),
  };
  return schema;
}

// Stays true until the export function returns, and so also while its closing message box is open.
bool AppExportRunning() { return ExportState().Running; }

// Returns true only after the file has been saved. A false result comes with a message in every
// case except one, a refused second run.
bool ExportAppDatabase(const std::filesystem::path& file, const CodecDataKinds& kinds, AppExportView& view) {
  RunningScope running;
  // Leaves without a message: the export already running reports its own result, and this scope
  // does not clear that run's flag.
  if (running.Refused()) return false;
  // Caught before any work is done, with the general message, since there is no file name to put
  // into the detailed one.
  if (file.empty()) return Fail();
  try {
    MemoryDb db;
    CreateAppSchema(db);
    WriteAppRows(db, kinds, view);
    // The path is used here for the first time, so a failure while the tables are built or filled
    // never reaches the target file.
    db.SaveTo(file);
  } catch (const DbFileError& e) {
    // The specific handlers come first, because the first one that fits is taken. std::bad_alloc
    // derives from std::exception, and placed after it would lose its own message.
    return WriteFailed(file, e.Error);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc carries no error number, so ENOMEM stands in and the message can name lack of
    // memory as the reason beside the file.
    return WriteFailed(file, ENOMEM);
  } catch (const std::exception&) {
    return Fail();
  }
  MsgBox(kAppExportOk);
  return true;
}

// Follows the same course as ExportAppDatabase but needs no codec kinds, as it writes no contact
// index. Its progress follows the rows instead of fixed steps.
bool ExportDigitContactDatabase(const std::filesystem::path& file, AppExportView& view) {
  RunningScope running;
  if (running.Refused()) return false;
  if (file.empty()) return Fail();
  try {
    MemoryDb db;
    // Tables and locale row get a transaction of their own, committed before the contact rows
    // start the second one. There is no machine row here, since this schema has no machine table.
    db.Begin();
    for (const std::string& sql : DigitContactDatabaseSchema()) db.Exec(sql);
    LocaleRow(db);
    db.Commit();

    // A reference, so the large contact table is read in place and not copied.
    const Table<Contacts, kDigitContactCount>& list = Live().DigitContacts;
    // The rows are counted in a first pass because the percentage needs the total before the first
    // row is written. The test must be the same as in the writing loop, or the bar would stop
    // short of 100 or run past it.
    std::int64_t total = 0;
    for (const Contacts& c : list)
      if (c.Valid == 1) ++total;
    db.Begin();
    Statement s(db, ContactInsert("DigitContacts"));
    std::int64_t written = 0;
    // Starts at -1, a value no percentage takes, so the first row always moves the bar even though
    // its whole per cent may be 0.
    std::int64_t shownPercent = -1;
    for (const Contacts& c : list) {
      // Also keeps the division below from meeting a zero: with no valid contact total is 0, but
      // then every entry is skipped here, the bar is never touched and a database without contact
      // rows is saved.
      if (c.Valid != 1) continue;
      ContactRow(s, c);
      ++written;
      // The bar and the window messages only when the whole per cent changes: with 500,000
      // rows a redraw per row would cost more than the rows.
      const std::int64_t percent = written * 100 / total;
      // With 250 contacts, row 1 gives 100 / 250 = 0 and is shown, row 2 gives 0 again and is
      // passed over, and row 3 gives 300 / 250 = 1 and is shown. However long the list, there are
      // at most 101 updates, from 0 to 100.
      if (percent != shownPercent) {
        shownPercent = percent;
        // The bar gets the exact share and not the whole per cent used for the test: row 3 of 250
        // sets it to 1.2. The last row gives 100.
        view.SetBar(static_cast<float>(static_cast<double>(written) * 100.0 / static_cast<double>(total)));
        // Messages handled here may lead to another export call while this one is still in its
        // loop; RunningScope turns such a call away.
        view.LetMessagesThrough();
      }
    }
    // The rows are committed before the save, so the file receives a finished transaction.
    db.Commit();
    db.SaveTo(file);
  } catch (const DbFileError& e) {
    return WriteFailed(file, e.Error);
  } catch (const std::bad_alloc&) {
    return WriteFailed(file, ENOMEM);
  } catch (const std::exception&) {
    return Fail();
  }
  MsgBox(kAppExportOk);
  return true;
}

}  // namespace tz
