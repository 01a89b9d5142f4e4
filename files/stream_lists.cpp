// The channel list and the lists that follow it: own radio IDs, zones (and their hide bytes),
// scan lists and the address book. Each is a count and the entries in use, in slot order;
// the reader first resets every entry.
#include <cstdint>

#include "files/field_stream.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"

namespace tz {
namespace {

// A channel's rows after its record number, in stream order, which is not the record's
// order. Fields added in later versions are gated.
template <class IO, class C>
void ChannelRows(IO& io, C& c) {
  io.Dec(c.RX_Fre, 5, 4);
  io.U8(c.Dup);
  io.Dec(c.Offset_Fre, 5, 4);
  io.U8(c.Type);
  io.U8(c.Power);
  io.U8(c.WN);
  io.U8(c.Invert);
  io.U8(c.OVIE);
  io.U8(c.OacsuSet);
  io.U8(c.TalkAround);
  io.U8(c.Dec_Type);
  io.U8(c.Dec_CTCSS);
  io.U16(c.Dec_DCS);
  io.U8(c.Enc_Type);
  io.U8(c.Enc_CTCSS);
  io.U16(c.Enc_DCS);
  io.U16(c.Define_CTCSS);
  io.U16(c.Call_ID);
  io.U8(c.Own_ID);
  io.U8(c.Ptt_ID);
  io.U8(c.RepLock);
  io.U8(c.SQLCON);
  io.U8(c.ScanList);
  io.U8(c.GroupID);
  io.U8(c.RPGA);
  io.U8(c.RPGRCODE_2T);
  io.U8(c.RPGRCODE_5T);
  io.U8(c.DTMFCode);
  io.U8(c.CC);
  io.U8(c.Slot);
  io.U8(c.TDMA);
  io.U8(c.TRUNK);
  io.U8(c.BS_Mode);
  io.U8(c.EMG_Key);
  io.U8(c.Alone);
  io.U8(c.EMG_Kind);
  io.Txt(c.Name, 16);
  io.U8(c.R2ToneDecGroup);
  io.U8(c.link_measure);
  io.U8(c.simplex);
  io.U8(c.AprsUpDate);
  io.U8(c.DigiAprsUpDate);
  io.U8(c.AprsUpKind);
  io.U8(c.DigiAprsUpNum);
  io.S16(c.Offset_Fre_Ex);
  io.U8(c.CurRoamZone);
  io.U8(c.Response);
  io.U8(c.DisturE, 1002);
  io.U8(c.DisturFreq, 1002);
  io.U8(c.closure, 1002);
  io.U8(c.dup_call, 1002);
  io.U8(c.tx_int, 1002);
  io.U8(c.roam_forbid, 1003);
  io.U8(c.set_tdma_item_en, 1012);
  io.U8(c.NormalEmgCode, 1015);
  io.U8(c.mul_emg, 1015);
  io.U8(c.random_emg, 1015);
  io.U8(c.msg_rec, 1020);
  // The stream's opt_flag_1, ext_byte_0, ext_byte_1 and opt_flag_2.
  io.U8(c.ExtFlag1, 1024);
  io.U8(c.ExtNumber1, 1026);
  io.U8(c.ExtNumber2, 1026);
  io.U8(c.ExtFlag2, 1036);
  io.U8(c.ChannelAlias, 1040);
  // The stream's opt_flag_3, opt_flag_4, opt_byte_1, opt_byte_2 and enc_type.
  io.U8(c.ExtFlag3, 1041);
  io.U8(c.ExtFlag4, 1042);
  io.U8(c.ExtChoice8, 1042);
  io.U8(c.Arc4Key, 1052);
  io.U8(c.EncryptType, 1052);
}

template <class IO, class S>
void SelfCodeRows(IO& io, S& s) {
  io.U24(s.Code);
  io.Txt(s.Name, 26);
}

template <class IO, class Z>
void ZoneRows(IO& io, Z& z) {
  const std::int32_t n = io.MemberCount(z.CH_Count, kZoneMemberCount, z.CH_Index);
  for (std::int32_t k = 0; k < n; ++k) io.U16(z.CH_Index[static_cast<std::size_t>(k)]);
  io.U16(z.CurWorkCH);
  io.U16(z.CurWorkCH_Sub);
  io.Txt(z.ZoneName, 16);
}

// The last three scan settings are the stream's Scn_Ext1 .. Scn_Ext3. Members go as pairs,
// each member's zone before its channel.
template <class IO, class L>
void ScanListRows(IO& io, L& l) {
  auto& s = l.ScanSet;
  io.Txt(l.Name, 16);
  io.U8(s.Scn_Mode);
  io.U8(s.Scn_PriorityCh);
  io.U16(s.Scn_PriorityCH1);
  io.U16(s.Scn_PriorityCH2);
  io.U8(s.Scn_RevertCh);
  io.U8(s.Scn_LookBackTimeA);
  io.U8(s.Scn_LookBackTimeB);
  io.U8(s.Scn_DropoutDelay);
  io.U8(s.Scn_DwellTime);
  io.U8(s.Scn_Time1, 1045);
  io.U8(s.Scn_Time2, 1045);
  io.U8(s.Scn_Seconds, 1045);
  const std::int32_t n = io.MemberCount(l.CH_Count, kScanMemberCount, l.CH_Index);
  for (std::int32_t k = 0; k < n; ++k) {
    io.U8(l.Zone_Index[static_cast<std::size_t>(k)]);
    io.U16(l.CH_Index[static_cast<std::size_t>(k)]);
  }
}

// The number is stored in exactly as many bytes as it has digits.
template <class IO, class B>
void AddressRows(IO& io, B& b) {
  io.Fix(b.CallID, io.TextCount(b.Num, b.CallID, 14));
  io.Txt(b.CBName, 15);
}

}  // namespace

void WriteChannels(StreamWriter& w, const Codeplug& cp) {
  w.U16(Get_Used_Count(cp.Channels));
  for (std::int32_t i = 0; i < kChannelCount; ++i) {
    const ChannelData& c = cp.Channels[static_cast<std::size_t>(i)];
    if (c.Valid <= 0) continue;
    w.U16(i);
    ChannelRows(w, c);
  }
}

void ReadChannels(StreamReader& r, Codeplug& cp) {
  std::int32_t count = 0;
  r.U16(count);
  UnlistAll(cp.Channels);
  for (std::int32_t n = 0; n < count; ++n) {
    std::int16_t i = 0;
    r.U16(i);
    ChannelData& c = cp.Channels.at(i);
    c.Valid = 1;
    // Every byte as the file holds it: a value past what its field holds is the open's to
    // take to the nearest and list, not the reader's to change.
    ChannelRows(r, c);
  }
}

void WriteIdsZonesScansBook(StreamWriter& w, const Codeplug& cp) {
  WriteUsedEntries(w, cp.SelfCode, [&](const SelfCodeData& s, std::int32_t) { SelfCodeRows(w, s); });
  WriteUsedEntries(w, cp.Zones, [&](const zones& z, std::int32_t) { ZoneRows(w, z); });
  for (const zones& z : cp.Zones)
    if (z.Valid > 0) w.U8(z.ZoneHide);
  WriteUsedEntries(w, cp.ScanLists, [&](const ScanList& l, std::int32_t) { ScanListRows(w, l); });
  WriteUsedEntries(w, cp.CBs, [&](const CommunicationUnit& b, std::int32_t) { AddressRows(w, b); });
}

void ReadIdsZonesScansBook(StreamReader& r, Codeplug& cp) {
  std::int32_t count = r.Count8();
  UnlistAll(cp.SelfCode);
  ReadUsedEntries(r, count, cp.SelfCode, [&](SelfCodeData& s, std::int32_t) { SelfCodeRows(r, s); });

  count = r.Count8();
  UnlistAll(cp.Zones);
  ReadUsedEntries(r, count, cp.Zones, [&](zones& z, std::int32_t) { ZoneRows(r, z); });
  // The hide bytes follow in slot order, one for each zone the section named.
  for (zones& z : cp.Zones)
    if (z.Valid == 1) r.U8(z.ZoneHide, 1040);

  count = r.Count8();
  UnlistAll(cp.ScanLists);
  ReadUsedEntries(r, count, cp.ScanLists, [&](ScanList& l, std::int32_t) { ScanListRows(r, l); });

  count = r.Count8();
  UnlistAll(cp.CBs);
  ReadUsedEntries(r, count, cp.CBs, [&](CommunicationUnit& b, std::int32_t) { AddressRows(r, b); });
}

}  // namespace tz
