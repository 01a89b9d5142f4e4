/*
 * Checks what a new codeplug contains and what it takes over from the one before it.
 * ParseModelBands turns the model's band text into limits, InitAllData builds the live codeplug
 * from those limits and the default channel template, and NewFile resets both the live data and
 * the file image of a codeplug in use. The band text therefore has to be parsed before InitAllData
 * runs. ExpectOnlyTheDefaultRecords holds the list of slots that may be in use and serves both the
 * fresh start and the New case.
 */
#include <gtest/gtest.h>

#include "core/view_hooks.h"

#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/list_clipboard.h"
#include "core/model_identity.h"
#include "tests/core/codeplug_fixture.h"

namespace tz {
namespace {

using test::SlotsWhere;
using test::UsedSlots;
using V = std::vector<int>;

class Defaults : public test::NewCodeplug {};

// Which records of every table are in use, or set where the table marks use by value.
void ExpectOnlyTheDefaultRecords(const Codeplug& c) {
  // Slots count from 0, so channel 1 is slot 0. The two VFO channels live in the same table as the
  // ordinary ones and count as used.
  EXPECT_EQ(UsedSlots(c.Channels), (V{0, 1, kVfoA, kVfoB}));
  EXPECT_EQ(UsedSlots(c.SelfCode), V{});
  EXPECT_EQ(UsedSlots(c.Zones), V{});
  EXPECT_EQ(UsedSlots(c.ScanLists), V{});
  EXPECT_EQ(UsedSlots(c.CBs), V{});
  EXPECT_EQ(UsedSlots(c.Contacts), V{0});
  EXPECT_EQ(UsedSlots(c.DigitContacts), V{});
  EXPECT_EQ(UsedSlots(c.RoamZones), V{0});
  EXPECT_EQ(UsedSlots(c.RoamChannels), V{0});
  EXPECT_EQ(UsedSlots(c.FmChannels), (V{0, kFmVfo}));
  EXPECT_EQ(UsedSlots(c.AmChannels), (V{0, kAmVfo}));
  EXPECT_EQ(UsedSlots(c.GCallList), V{});
  EXPECT_EQ(UsedSlots(c.PreSMS), V{});
  EXPECT_EQ(UsedSlots(c.SmsBox1), V{});
  EXPECT_EQ(UsedSlots(c.SmsBox2), V{});
  EXPECT_EQ(UsedSlots(c.SmsBox3), V{});
  EXPECT_EQ(UsedSlots(c.Tone2Decodes), V{});
  EXPECT_EQ(UsedSlots(c.SpareTable1), V{});
  EXPECT_EQ(UsedSlots(c.SpareTable2), V{});
  EXPECT_EQ(UsedSlots(c.SpareTable3), V{});
  EXPECT_EQ(UsedSlots(c.SpareRecords), V{});
  // A code is unset when both halves hold kEmgCodeUnset; one changed half is enough to report the
  // slot.
  EXPECT_EQ(SlotsWhere(c.EMGCodes, [](const emg_codes& e) { return e.Code_N != kEmgCodeUnset || e.Code_E != kEmgCodeUnset; }), V{});
  EXPECT_EQ(SlotsWhere(c.EMGCode32, [](const EMG_Code32s& k) { return k.aes_key_num != 0; }), V{});
  // Number and text are both tested, so a key whose number was cleared but whose text stayed is
  // still reported.
  EXPECT_EQ(SlotsWhere(c.Arc4Keys, [](const Arc4KeyData& k) { return k.KeyNum != 0 || !k.KeyText.Empty(); }), V{});
  EXPECT_EQ(SlotsWhere(c.ZoneBars, [](const ZoneBarData& z) { return z.Enable != 0 || z.ZoneIndex != 0; }), V{});
  EXPECT_EQ(SlotsWhere(c.AutoRepFreqs, [](double f) { return f != 0.0; }), V{});
  const RadioData& r = c.RadioData;
  EXPECT_EQ(SlotsWhere(r.Tone5Data.Tone5Info, [](const Tone5Info& t) { return t.Valid > 0; }), V{});
  EXPECT_EQ(SlotsWhere(r.Tone2Data.tone2inf, [](const tone2inf& t) { return t.Valid > 0; }), V{});
  EXPECT_EQ(SlotsWhere(r.OneKeyData.StatusInformation, [](const StatusTextEntry& s) { return s.Valid > 0; }), V{});
}

TEST_F(Defaults, FreshStartHasExactlyTheDefaultRecords) {
  // The fixture has already filled these. Blanking both codeplugs and the template means the
  // values checked below come from this InitAllData run.
  Live() = Codeplug{};
  File() = Codeplug{};
  DefaultChannelTemplate().DefaultChannel = ChannelData{};
  ASSERT_TRUE(InitAllData());
  const Codeplug& c = Live();
  ExpectOnlyTheDefaultRecords(c);

  struct ChannelCase {
    int slot;
    double mhz;
    CpView name;
  };
  // The frequencies are band centres: UHF (400 + 480) / 2 = 440 and VHF (136 + 174) / 2 = 155.
  // Channel 1 and VFO A take UHF, channel 2 and VFO B take VHF.
  for (ChannelCase k : {ChannelCase{0, 440.0, "Channel 1"}, ChannelCase{1, 155.0, "Channel 2"},
                        ChannelCase{kVfoA, 440.0, "Channel VFO A"}, ChannelCase{kVfoB, 155.0, "Channel VFO B"}}) {
    SCOPED_TRACE(ToUtf8(k.name));
    const ChannelData& ch = c.Channels[static_cast<std::size_t>(k.slot)];
    EXPECT_EQ(ch.ID, k.slot + 1);
    EXPECT_EQ(ch.RX_Fre, k.mhz);
    EXPECT_EQ(ch.Name.Text(), k.name);
    EXPECT_EQ(ch.Power, 2);  // from the built-in template
  }
  // Records not in use are numbered too, by slot + 1.
  EXPECT_EQ(c.Channels[3999].ID, 4000);

  const Contacts& first = c.Contacts[0];
  EXPECT_EQ(first.Call_Type, 1);
  EXPECT_EQ(first.Code, 1);
  EXPECT_EQ(first.Name.Text(), "Contact 1"_cp);
  EXPECT_EQ(first.City.Text(), "Unknown"_cp);
  EXPECT_EQ(c.Contacts[24].Code, 25);
  EXPECT_EQ(c.DigitContacts[499999].Code, 500000);
  // An empty text is a zero byte followed by spaces, which only the raw bytes can tell from a
  // field of zeros.
  EXPECT_EQ(c.DigitContacts[7].Name.Raw().Bytes().substr(0, 2), std::string_view("\0 ", 2));

  EXPECT_EQ(c.RoamChannels[0].RX_Freq, 440.0);
  // The transmit frequency lies 0.1 below the receive one. 439.9 has no exact binary form, so the
  // comparison allows for rounding.
  EXPECT_DOUBLE_EQ(c.RoamChannels[0].TX_Freq, 439.9);
  EXPECT_EQ(c.RoamChannels[0].WCName.Text(), "Roam Channel 1"_cp);
  EXPECT_EQ(c.RoamZones[0].Name.Text(), "Roam Zone 1"_cp);
  EXPECT_EQ(c.RoamZones[0].RomaCH_Count, 1);
  // Members are stored as slot indexes from 0, so this single member is roaming channel 1.
  EXPECT_EQ(c.RoamZones[0].RomaCH_Index[0], 0);
  EXPECT_EQ(c.FmChannels[0].RxFre, 88.0);
  EXPECT_EQ(c.FmChannels[0].Scan, 1);
  EXPECT_EQ(c.FmChannels[kFmVfo].Scan, 0);
  EXPECT_EQ(c.AmChannels[kAmVfo].RxFre, 108.0);

  // Numbering: 2-tone decode entries from 0, the codes and keys from 1.
  EXPECT_EQ(c.Tone2Decodes[5].ID, 5);
  EXPECT_EQ(c.RadioData.Tone2Data.tone2inf[4].ID, 5);
  EXPECT_EQ(c.RadioData.Tone5Data.Tone5Info[4].ID, 5);
  // At index 12 the menu type is index + 1 = 13, but at index 13 it is 1 again.
  EXPECT_EQ(c.RadioData.OneKeyData.OneKeys[13].MenuType, 1);
  EXPECT_EQ(c.RadioData.OneKeyData.OneKeys[12].MenuType, 13);
  EXPECT_EQ(c.PreSMS[9].NoteAdd, 9);

  EXPECT_EQ(c.RadioData.Model.Raw().Bytes(), "TZ741   ");
  EXPECT_EQ(c.RadioData.Version.Raw().Bytes(), "V200");
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(Defaults, SettingsTakeTheirValuesAndTheCurrentBands) {
  const Codeplug& c = Live();
  const option& o = c.RadioData.option;
  EXPECT_EQ(o.Step, 1);
  EXPECT_EQ(o.IdleWait, 5);
  EXPECT_EQ(o.BhtSpkGain, 4);
  EXPECT_EQ(o.PfKey[19], 19);
  EXPECT_EQ(o.Start_Char.Raw().Bytes(), std::string(14, ' '));
  // The VFO scan limits run UHF first, so entry 0 is the lower UHF edge and entry 3 the upper VHF
  // edge, the opposite order to the auto-repeater limits.
  EXPECT_EQ(o.VfoScanFreq0, 400.0f);
  EXPECT_EQ(o.VfoScanFreq3, 174.0f);
  // Auto-repeater limits: VHF first, then UHF.
  EXPECT_EQ(c.OptionalEx.AutoRepFreq0, 136.0);
  EXPECT_EQ(c.OptionalEx.AutoRepFreq3, 480.0);
  EXPECT_EQ(c.OptionalEx.DigiEmgKind, 1);
  EXPECT_EQ(c.OptionalEx.BhtHoldDelay, 2);
  EXPECT_EQ(c.ToneTip.Group(1)[0].Freq, 2000);
  EXPECT_EQ(c.ToneTip.Group(4)[2].Freq, 3000);
  EXPECT_EQ(c.ToneTip.Group(4)[3].Freq, 0);
  EXPECT_EQ(c.ToneTip.Group(4)[3].Time, 100);
  EXPECT_EQ(c.Aprs.DestAdd.Text(), "APZK07"_cp);
  EXPECT_EQ(c.Aprs.GateAdd.Text(), "WIDE1-1,WIDE2-1"_cp);
  EXPECT_EQ(c.Aprs.AprsCallFilter[31].CallSsid, 16);
  EXPECT_EQ(c.Aprs.AprsDcs, 17);
  EXPECT_EQ(c.RadioData.DTMFData.DTMFID.Raw().Bytes(), "000");
  EXPECT_EQ(c.RadioData.Tone5Data.CurTone5DefineTS[15], 9300);
  EXPECT_EQ(c.RadioData.Tone2Data.Decode_SecondTone, 928.1);
  EXPECT_EQ(c.RadioData.alert_Information.DigiChan, 1);
  // An unused key's text is not blank: one character 0 and 63 spaces fill its 64 bytes. Use is
  // told by aes_key_num instead.
  EXPECT_EQ(c.EMGCode32[254].EMG_Key.Raw().Bytes(), "0" + std::string(63, ' '));
  EXPECT_EQ(c.GpsExampleText.Raw().Bytes(), std::string(1, '\0') + std::string(31, ' '));
  EXPECT_EQ(c.ScanLists[249].ScanSet.Scn_LookBackTimeB, 30);
  EXPECT_EQ(c.Zones[249].CurWorkCH_Sub, 1);
  // -1 marks a free member place, since 0 is a real slot index.
  EXPECT_EQ(c.Zones[249].CH_Index[249], -1);
  EXPECT_EQ(c.GCallList[249].G_Call[63], -1);
}

TEST_F(Defaults, FrequenciesFollowTheCurrentBandLimits) {
  // Narrowing UHF moves its centre to (430 + 440) / 2 = 435, and the roaming transmit frequency
  // follows to 434.9. The upper edge, 440, becomes VfoScanFreq1.
  Model().CurBandText = "UHF{430 - 440 MHz} VHF{136 - 174 MHz}";
  ParseModelBands();
  ASSERT_TRUE(InitAllData());
  const Codeplug& c = Live();
  EXPECT_EQ(c.Channels[0].RX_Fre, 435.0);
  EXPECT_EQ(c.Channels[kVfoA].RX_Fre, 435.0);
  EXPECT_EQ(c.RoamChannels[0].RX_Freq, 435.0);
  EXPECT_DOUBLE_EQ(c.RoamChannels[0].TX_Freq, 434.9);
  EXPECT_EQ(c.RadioData.option.VfoScanFreq1, 440.0f);
}

TEST_F(Defaults, NewAfterAFullCodeplugLeavesNoKeyAndOnlyTheDefaults) {
  struct Redraw : ViewHooks {
    void ShowListByData() override { redrawn = true; }
    bool redrawn = false;
  } views;
  SetViewHooks(&views);
  Codeplug& c = Live();
  // Each table below gets its own mark of use: a key number, a nonzero aes_key_num, Valid or a set
  // code. A table NewFile left alone would then show up in ExpectOnlyTheDefaultRecords.
  for (std::size_t i = 0; i < c.Arc4Keys.size(); ++i) {
    c.Arc4Keys[i].KeyNum = static_cast<std::uint8_t>(i + 1);
    c.Arc4Keys[i].KeyText.Assign("0123456789");
  }
  for (auto& k : c.EMGCode32) k.aes_key_num = 64;
  for (auto& ch : c.Channels) ch.Valid = 1;
  for (auto& z : c.Zones) z.Valid = 1;
  for (auto& d : c.DigitContacts) d.Valid = 1;
  c.DigitContacts[3].Reserved_Name.bytes[0] = 'r';  // a byte no field of the new codeplug keeps
  for (auto& s : c.PreSMS) s.Valid = 1;
  for (auto& e : c.EMGCodes) e.Code_N = 7;
  c.RadioData.option.CallRing = 3;
  c.RadioData.option.File_Optimization = 1;
  c.RadioData.Tone5Data.Tone5Info[6].Valid = 1;
  ClipboardFlags().ClipboardFilled[5] = -1;
  ASSERT_TRUE(GetCurAllData());  // the old codeplug also reached the file image

  ASSERT_TRUE(NewFile());
  SetViewHooks(nullptr);

  EXPECT_TRUE(views.redrawn);
  // The digital contacts and spare records are the fresh start's records whole, none of their
  // slots made: a new codeplug costs nothing for them, and the passes over them stop where a
  // file's records will end.
  for (const Codeplug* c : {&Live(), &File()}) {
    EXPECT_TRUE(c->DigitContacts.IsFresh());
    EXPECT_TRUE(c->SpareRecords.IsFresh());
    EXPECT_TRUE(c->SpareBlobs.IsFresh());
  }
  ExpectOnlyTheDefaultRecords(Live());
  ExpectOnlyTheDefaultRecords(File());
  // Matching the fresh slot's bytes shows that the stray 'r' is gone. as_const keeps this read off
  // any writing overload of the table's access.
  EXPECT_EQ(std::as_const(Live()).DigitContacts[3].Reserved_Name.Raw().Bytes(),
            FreshContactSlot(3).Reserved_Name.Raw().Bytes());
  // Raw bytes are compared because a text can read as empty while old key characters remain behind
  // its terminator.
  EXPECT_EQ(Live().Arc4Keys[0].KeyText.Raw().Bytes(), std::string(10, '\0'));
  // What a new codeplug keeps of the old one.
  EXPECT_EQ(Live().RadioData.option.CallRing, 3);
  EXPECT_EQ(Live().RadioData.option.File_Optimization, 1);
  EXPECT_EQ(ClipboardFlags().ClipboardFilled[5], 0);
  EXPECT_FALSE(IsDataChanged());
}

}  // namespace
}  // namespace tz
