#pragma once
// A codeplug whose list files hold every kind of cell a spreadsheet reads its own way: the
// statement walk's one record in use of every list (tests/common/statement_walk.h), and
// beside them records with numbers whose zeros a spreadsheet drops (frequencies, minutes,
// tenths, a key of digits with a leading zero), texts holding commas and quotes, a name written
// whole with its trailing blanks, negative numbers, words, marked numbers of slots not in use,
// a TDMA of 2, and values distinct from one record to the next.
#include <string>

#include "core/codeplug.h"
#include "tests/common/statement_walk.h"

namespace tz::test {

namespace rich {
template <std::size_t N>
FixedText<N> Text(const std::string& text) {
  FixedText<N> t;
  t.AssignEnded(CpText::OfBytes(text));
  return t;
}
}  // namespace rich

inline void MakeRichCodeplug(Codeplug& cp) {
  MakeSweepBase(cp);
  using rich::Text;

  // Channels: a repeater of an analog kind with tones of each form, a simplex channel whose
  // custom tone is a tone of the table, a digital channel naming slots not in use.
  ChannelData& rpt = cp.Channels[1];
  rpt = cp.Channels[0];
  rpt.Name = Text<16>("Rpt, \"North\"");
  rpt.Type = 0;
  rpt.RX_Fre = 438.5;
  rpt.Dup = 2;
  rpt.Offset_Fre = 7.6;
  rpt.Power = 2;
  rpt.WN = 1;
  rpt.Dec_Type = 1;
  rpt.Dec_CTCSS = 12;
  rpt.Enc_Type = 2;
  rpt.Enc_DCS = 023 | 512;
  rpt.TDMA = 2;
  rpt.set_tdma_item_en = 1;
  rpt.Offset_Fre_Ex = -35;
  rpt.DigiAprsUpNum = 6;
  ChannelData& simplex = cp.Channels[2];
  simplex = cp.Channels[0];
  simplex.Name = Text<16>("Simplex 2m");
  simplex.Type = 0;
  simplex.RX_Fre = 145.525;
  simplex.Dup = 0;
  simplex.Dec_Type = 1;
  simplex.Dec_CTCSS = 51;
  simplex.Define_CTCSS = 1000;  // 100.0 Hz, a tone of the table: written "Define"
  simplex.Enc_Type = 1;
  simplex.Enc_CTCSS = 51;
  simplex.TDMA = 0;
  simplex.set_tdma_item_en = 3;
  simplex.CC = 7;
  simplex.Slot = 1;
  ChannelData& digital = cp.Channels[3];
  digital = cp.Channels[0];
  digital.Name = Text<16>("DMR 70cm");
  digital.Type = 1;
  digital.RX_Fre = 439.1125;
  digital.Dup = 1;
  digital.Offset_Fre = 9.4;
  digital.Call_ID = 40;     // a contact not in use
  digital.ScanList = 200;   // a scan list not in use
  digital.GroupID = 100;    // a group list not in use
  digital.TDMA = 1;
  digital.EMG_Key = 12;
  digital.R2ToneDecGroup = 3;

  // Contacts beside the walk's: a private call whose name holds a comma, an all call.
  Contacts& ann = cp.Contacts[1];
  ann = cp.Contacts[0];
  ann.ID = 2;
  ann.Name = Text<16>("Ann, Bob");
  ann.Code = 2620001;
  ann.Call_Type = 0;
  Contacts& all = cp.Contacts[2];
  all = cp.Contacts[0];
  all.ID = 3;
  all.Name = Text<16>("All");
  all.Code = 16777215;
  all.Call_Type = 2;
  all.Ring = 1;

  // Keys: an ARC4 key of digits beginning with 0 (a spreadsheet reads it as a number), one
  // of letters; an AES key of digits typed short (stored right-aligned, the count its digits).
  cp.Arc4Keys[1].KeyNum = 2;
  cp.Arc4Keys[1].KeyText.Assign(CpText::OfBytes(std::string_view("0123456789")));
  cp.Arc4Keys[2].KeyNum = 3;
  cp.Arc4Keys[2].KeyText.Assign(CpText::OfBytes(std::string_view("00000ABCDE")));
  EMG_Code32s& aes = cp.EMGCode32[1];
  aes.key_id = 2;
  aes.aes_key_num = 4;
  aes.EMG_Key.Assign(CpText::OfBytes(std::string(60, '0') + "1234"));

  // An AM channel whose name is written whole, its trailing blanks inside the quotes.
  AmChannelData& air = cp.AmChannels[1];
  air = cp.AmChannels[0];
  air.RxFre = 121.5;
  air.Name.Assign(CpText::OfBytes(std::string_view("Guard")));

  // A zone bar whose minutes are written with a leading zero.
  ZoneBarData& bar = cp.ZoneBars[1];
  bar.Enable = 1;
  bar.ZoneIndex = 0;
  bar.LatDeg = 22;
  bar.LatMin = 7;
  bar.LatMinFrac = 5;
  bar.LonDeg = 113;
  bar.LonMin = 59;
  bar.LonMinFrac = 99;
  bar.LonEW = 1;
  bar.Radius = 500;

  // Signalling codes with symbols and lengths of their own (the first of each list in use, as
  // the channels name it); a 2-tone code of tenths.
  cp.RadioData.DTMFData.DTMFEncInfo[0].Length = 16;
  DTMFCodeEntry& dtmf = cp.RadioData.DTMFData.DTMFEncInfo[1];
  dtmf.Code.Assign(CpText::OfBytes(std::string_view("12A4F")));  // F stands for #
  dtmf.Length = 5;
  tone2inf& two = cp.RadioData.Tone2Data.tone2inf[0];
  two.Valid = 1;
  two.FirstTone = 1200.5;
  two.SecondTone = 800.0;
  two.ToneShow = Text<8>("Two 1");

  // The APRS record: a text with a comma and quotes, the eight frequencies of their own.
  APRS_Information& a = cp.Aprs;
  a.AprsTxText.Assign(CpText::OfBytes(std::string_view("Hello, \"world\"")));
  a.AprsTxFreq = 144.39;
  for (std::size_t i = 0; i < a.AprsFreq.size(); ++i) a.AprsFreq[i] = 145.1 + 0.1 * static_cast<double>(i);

  // An auto-repeater offset written in kilohertz and one in megahertz.
  cp.AutoRepFreqs[0] = 0.6;
  cp.AutoRepFreqs[1] = 5.0;
}

}  // namespace tz::test
