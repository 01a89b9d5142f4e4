#include "editors/settings/settings_lists.h"

#include <array>
#include <stdexcept>

#include "core/extended_flags.h"
#include "core/lang.h"
#include "core/value_text.h"
#include "editors/settings/frm_opt.h"
#include "shell/quick_help.h"

#include <QComboBox>

namespace tz {

std::vector<std::string> ItemTexts(const std::vector<ItemRun>& runs) {
  std::vector<std::string> texts;
  for (const ItemRun& r : runs) {
    switch (r.Kind) {
      case ItemRun::KeyText: texts.push_back(GetLangText(r.Key)); break;
      case ItemRun::FixedText: texts.emplace_back(r.Text); break;
      case ItemRun::Numbers: {
        const std::string suffix = (r.SuffixKey ? GetLangText(r.SuffixKey) : std::string()) + r.Text;
        for (std::int32_t n = r.First; n <= r.Last; n += r.Step) texts.push_back(NumberText(n) + suffix);
        break;
      }
      case ItemRun::Decimals: {
        const std::string suffix = r.SuffixKey ? GetLangText(r.SuffixKey) : std::string();
        for (std::int32_t i = 0; i < r.Count; ++i) texts.push_back(TenthsText(i * r.Tenths) + suffix);
        break;
      }
      case ItemRun::ZoneNames: break;
      case ItemRun::KeyFunctions: {
        const auto more = KeyFunListTexts(static_cast<KeyFunVariant>(r.Key), KeyFunMasterTexts());
        texts.insert(texts.end(), more.begin(), more.end());
        break;
      }
    }
  }
  return texts;
}

namespace {

constexpr int kGps = static_cast<int>(Feature::Gps);
constexpr int kBluetooth = static_cast<int>(Feature::Bluetooth);
constexpr int kRecording = static_cast<int>(Feature::LongRecording);

// Items that several lists share.
std::vector<ItemRun> OffOn() { return {K(39006), K(39007)}; }
// "1" .. "30" seconds, "30min", then text 30766; stored as position + 1.
std::vector<ItemRun> HoldTimes() { return {N(1, 30, 1, 39005), T("30min"), K(30766)}; }

void DisplayModeRule(FrmOpt& w, int position) { w.SetDisplayModeDeps(position); }

// ---- Key lists: a stored byte is a position in the master list (the window's ComboBox3).

std::vector<std::string> MasterTexts(const FrmOpt& w) {
  std::vector<std::string> texts;
  for (int i = 0; i < w.ComboBox3->count(); ++i) texts.push_back(w.ComboBox3->itemText(i).toStdString());
  return texts;
}

// Shows the master entry of the stored value; a function the list does not offer shows
// its first entry (no function), which the selection then stores as 0.
void ShowKeyFunction(FrmOpt& w, const SettingList& row) {
  QComboBox* list = w.List(row.K);
  if (list->count() == 0) return;
  const std::string text = KeyFunShownText(MasterTexts(w), row.Field.Get(EditCopies()));
  const int found = list->findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  w.SelectPosition(row.K, found >= 0 ? found : 0);
}

// Stores the master position of the chosen text. A text without a master entry (a code
// whose text is empty) has no value to store: the setting keeps its previous one.
void StoreKeyFunction(FrmOpt& w, const SettingList& row) {
  const std::string text = w.List(row.K)->currentText().toStdString();
  const std::optional<int> value = KeyFunStoredValue(MasterTexts(w), text);
  if (!value) return;
  w.ComboBox3->setCurrentIndex(*value);
  row.Field.Set(EditCopies(), *value);
  if (!w.Loading()) ShowKeyFunHelp(text);
}

// A long press is blocked while its short press holds one of these functions.
bool HoldsOneOf(const FrmOpt& w, int k, std::initializer_list<std::int32_t> keys) {
  const std::string text = w.List(k)->currentText().toStdString();
  for (std::int32_t key : keys)
    if (text == GetLangText(key)) return true;
  return false;
}
template <int Short, int Long>
void BlockNumberedLong(FrmOpt& w, int) {
  w.List(Long)->setEnabled(!HoldsOneOf(w, Short, {30060, 30066, 39222}));
}
template <int Short, int Long>
void BlockLetterLong(FrmOpt& w, int) {
  w.List(Long)->setEnabled(!HoldsOneOf(w, Short, {30066, 30060, 39381, 39380}));
}
template <int Short, int Long1, int Long2>
void BlockHandsetLong(FrmOpt& w, int) {
  const bool blocked = HoldsOneOf(w, Short, {30060, 30066, 39222});
  w.List(Long1)->setEnabled(!blocked);
  w.List(Long2)->setEnabled(!blocked);
}
void BlockFurtherLong(FrmOpt& w, int) { w.List(163)->setEnabled(!HoldsOneOf(w, 162, {30066, 30060})); }

SettingList KeyRow(int k, int page, const char* tag, SettingField field, KeyFunVariant variant,
                   void (*rule)(FrmOpt&, int) = nullptr, Place where = Place::Left) {
  return {.K = k, .Page = page, .Where = where, .Tag = tag, .Field = field, .Items = {KeyFuns(variant)},
          .Map = Mapping::Custom, .Rule = rule, .RuleAlways = true, .ShowValue = ShowKeyFunction,
          .StoreValue = StoreKeyFunction};
}

// The rows in the window's order: page by page, each page top to bottom, its left column
// first. The pages whose settings have no rows yet hold only their lists' places.
std::vector<SettingList> BuildRows() {
  using P = Place;
  std::vector<SettingList> rows = {
      // Page 0: working and display mode.
      {.K = 0, .Page = 0, .Tag = "DisplayMode", .Field = TZ_OPTION(DSP), .Items = {K(39000), K(39002)},
       .Rule = DisplayModeRule, .RuleAlways = true},
      {.K = 1, .Page = 0, .Tag = "VFO/MEMA", .Field = TZ_OPTION(RMV1), .Items = {K(39003), K(39004)}},
      {.K = 2, .Page = 0, .Tag = "MEMZoneA", .Field = TZ_OPTION(Work_Zone1), .Items = {ZoneNames()},
       .Map = Mapping::ZoneIndex},
      {.K = 47, .Page = 0, .Tag = "VFO/MEMB", .Field = TZ_OPTION(RMV2), .Items = {K(39003), K(39004)}},
      {.K = 48, .Page = 0, .Tag = "MEMZoneB", .Field = TZ_OPTION(Work_Zone2), .Items = {ZoneNames()},
       .Map = Mapping::ZoneIndex},
      {.K = 41, .Page = 0, .Tag = "MainChannelSet", .Field = TZ_OPTION(MainState), .Items = {K(30087), K(30088)}},
      {.K = 42, .Page = 0, .Tag = "Sub-ChannelMode", .Field = TZ_OPTION(SubMode), .Items = OffOn()},
      {.K = 166, .Page = 0, .Tag = "choose working mode", .Field = TZ_OPTEX(comVersion), .Items = {K(30776), K(30777)}},

      // Page 2: squelch tail elimination.
      {.K = 5, .Page = 2, .Tag = "STETypeCTCSS", .Field = TZ_OPTION(STE_Type),
       .Items = {K(39006), K(39008), K(39009), K(39010), K(39011), T("55HZ")}},
      {.K = 6, .Page = 2, .Tag = "STEWhenNoSignal", .Field = TZ_OPTION(STE_Freq), .Items = {K(39006), K(39012), K(39013)}},
      {.K = 169, .Page = 2, .Tag = "STE Time", .Field = TZ_OPTEX(SteTime), .Items = {N(10, 1000, 10, 0, "MS")}},

      // Page 3: FM and AM radio.
      {.K = 7, .Page = 3},
      {.K = 8, .Page = 3},
      {.K = 9, .Page = 3},
      {.K = 40, .Page = 3},
      {.K = 213, .Page = 3},
      {.K = 174, .Page = 3, .Where = P::AmFrame},
      {.K = 175, .Page = 3, .Where = P::AmFrame},
      {.K = 176, .Page = 3, .Where = P::AmFrame},
      {.K = 177, .Page = 3, .Where = P::AmFrame},

      // Page 4: automatic power-off.
      {.K = 10, .Page = 4, .Tag = "AutoShutdown", .Field = TZ_OPTION(AutoPowerOff),
       .Items = {K(39006), K(39014), K(39015), K(39016), K(39017)}},
      {.K = 173, .Page = 4, .Tag = "Auto ShutDown Type", .Field = TZ_OPTEX_AT(AutoPowerOffKind),
       .Items = {K(30781), K(30782)}},
  };

  // Page 1: Bluetooth and the Bluetooth handset.
  {
    using V = KeyFunVariant;
    const std::vector<SettingList> page1 = {
        {.K = 92, .Page = 1, .Tag = "BT ON/OFF", .Field = TZ_OPTION(BlueToothOn), .Items = OffOn(),
         .SwitchByte = kBluetooth},
        {.K = 93, .Page = 1, .Tag = "BT +int mic", .Field = TZ_OPTION(MicInBlueTooth), .Items = OffOn(),
         .SwitchByte = kBluetooth},
        {.K = 94, .Page = 1, .Tag = "BTintspk", .Field = TZ_OPTION(SpkInBlueTooth), .Items = OffOn(),
         .SwitchByte = kBluetooth},
        {.K = 97, .Page = 1, .Tag = "BT MIC Gain", .Field = TZ_OPTION(BhtMicGain), .Items = {N(1, 5)},
         .SwitchByte = kBluetooth},
        {.K = 98, .Page = 1, .Tag = "BT SPK Gain", .Field = TZ_OPTION(BhtSpkGain), .Items = {N(1, 5)},
         .SwitchByte = kBluetooth},
        {.K = 153, .Page = 1, .Tag = "BT Hold Time", .Field = TZ_OPTEX(BhtHoldTime),
         .Items = {K(39006), N(1, 30, 1, 0, "s"), K(30766)}},
        {.K = 168, .Page = 1, .Tag = "BT RX Dealy", .Field = TZ_OPTEX(BhtHoldDelay),
         .Items = {T("30ms"), T("1.0s"), T("1.5s"), T("2.0s"), T("2.5s"), T("3.0s"), T("3.5s"), T("4.0s"), T("4.5s"),
                   T("5.0s"), T("5.5s")}},
        {.K = 155, .Page = 1, .Tag = "BT Ptt Hold", .Field = TZ_OPTEX(BhtPttHold), .Items = {K(30758), K(30759)}},
        {.K = 156, .Page = 1, .Tag = "BT Ptt Sleep Time", .Field = TZ_OPTEX(PttSleepTime),
         .Items = {K(30778), N(1, 4, 1, 0, "min")}},
        {.K = 205, .Page = 1, .Where = P::Frame2, .Tag = "VOXLevel", .Field = TZ_OPTEX_AT(BtVoxLevel), .Items = {N(1, 9)}},
        {.K = 206, .Page = 1, .Where = P::Frame2, .Tag = "VOXDelay", .Field = TZ_OPTEX_AT(BtVoxDelay),
         .Items = {T("0.5"), T("1.0"), T("1.5"), T("2.0"), T("2.5"), T("3.0"), T("3.5"), T("4.0"), T("4.5"), T("5.0")}},
        {.K = 207, .Page = 1, .Where = P::Frame2, .Tag = "BT VOL A", .Field = TZ_OPTEX_AT(BtVolA), .Items = {N(0, 32)}},
        {.K = 208, .Page = 1, .Where = P::Frame2, .Tag = "BT VOL B", .Field = TZ_OPTEX_AT(BtVolB), .Items = {N(0, 32)}},
        KeyRow(184, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunA1), V::HandsetShort, BlockHandsetLong<184, 187, 199>,
               P::HandsetFrame),
        KeyRow(185, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunA2), V::HandsetShort, BlockHandsetLong<185, 188, 200>,
               P::HandsetFrame),
        KeyRow(186, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunA3), V::HandsetShort, BlockHandsetLong<186, 189, 201>,
               P::HandsetFrame),
        KeyRow(187, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunB1), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(188, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunB2), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(189, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunB3), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(199, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunC1), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(200, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunC2), V::HandsetLong, nullptr, P::HandsetFrame),
        KeyRow(201, 1, "BT ON/OFF", TZ_OPTEX_AT(HsKeyFunC3), V::HandsetLong, nullptr, P::HandsetFrame),
        {.K = 190, .Page = 1, .Where = P::HandsetFrame, .Tag = "Mic Gain", .Field = TZ_OPTEX_AT(HsMicGain),
         .Items = {N(1, 5)}},
        {.K = 191, .Page = 1, .Where = P::HandsetFrame, .Hidden = true, .Tag = "BT ON/OFF",
         .Field = TZ_OPTEX_AT(HsHiddenValue), .Items = {N(1, 32)}},
        {.K = 192, .Page = 1, .Where = P::HandsetFrame, .Tag = "Backlight Duration",
         .Field = TZ_OPTEX_AT(HsBacklightTime),
         .Items = {K(39044), N(5, 25, 5, 0, "s"), N(1, 5, 1, 0, "min"), T("15min"), T("35min"), T("45min"),
                   T("1Hour")}},
        {.K = 193, .Page = 1, .Where = P::HandsetFrame, .Tag = "UpDn Kind", .Field = TZ_OPTEX_AT(HsUpDownKind),
         .Items = {K(30790), K(30791)}},
        {.K = 202, .Page = 1, .Where = P::HandsetFrame, .Tag = "RX Filter Level",
         .Field = TZ_OPTEX_AT(HsRxFilterLevel), .Items = {K(39006), N(1, 9)}},
        {.K = 204, .Page = 1, .Where = P::HandsetFrame, .Tag = "TX Filter level",
         .Field = TZ_OPTEX_AT(HsTxFilterLevel), .Items = {K(39006), N(1, 9)}},
        {.K = 203, .Page = 1, .Where = P::HandsetFrame, .Tag = "BT ShutDown RF", .Field = TZ_OPTEX_AT(HsShutdownRf),
         .Items = OffOn()},
    };
    rows.insert(rows.end(), page1.begin(), page1.end());
  }

  // Page 5: keys and key locks. The short presses block their long presses.
  {
    using V = KeyFunVariant;
    const std::vector<SettingList> page5 = {
        {.K = 13, .Page = 5, .Tag = "KeyLock", .Field = TZ_OPTION(KeyLock), .Items = {K(39025), K(39026)}},
        KeyRow(14, 5, "ShortKey1", TZ_PF(0), V::Short, BlockNumberedLong<14, 135>),
        KeyRow(15, 5, "ShortKey2", TZ_PF(1), V::Short, BlockNumberedLong<15, 136>),
        KeyRow(16, 5, "ShortKey3", TZ_PF(2), V::Short, BlockNumberedLong<16, 137>),
        KeyRow(17, 5, "ShortKey4", TZ_PF(3), V::Short, BlockNumberedLong<17, 138>),
        KeyRow(18, 5, "ShortKey5", TZ_PF(4), V::Short, BlockNumberedLong<18, 139>),
        KeyRow(19, 5, "ShortKey6", TZ_PF(5), V::Short, BlockNumberedLong<19, 140>),
        KeyRow(20, 5, "ShortKeyA", TZ_PF(6), V::ShortPlusPair, BlockLetterLong<20, 141>),
        KeyRow(21, 5, "ShortKeyB", TZ_PF(7), V::ShortPlusPair, BlockLetterLong<21, 142>),
        KeyRow(22, 5, "ShortKeyC", TZ_PF(8), V::ShortPlusPair, BlockLetterLong<22, 143>),
        KeyRow(23, 5, "ShortKeyD", TZ_PF(9), V::ShortPlusPair, BlockLetterLong<23, 144>),
        KeyRow(162, 5, "ForcedLockKey", TZ_OPTEX(KeyPushS), V::ShortWithout39222, BlockFurtherLong),
        {.K = 105, .Page = 5, .Tag = "KnobLock", .Field = TZ_OPTION_BIT(Ext_Opt1, 3), .Items = OffOn()},
        {.K = 106, .Page = 5, .Tag = "KeyboardLock", .Field = TZ_OPTION_BIT(Ext_Opt1, 4), .Items = OffOn()},
        {.K = 107, .Page = 5, .Tag = "SideKeyLock", .Field = TZ_OPTION_BIT(Ext_Opt1, 5), .Items = OffOn()},
        {.K = 113, .Page = 5, .Tag = "ForcedLockKey", .Field = TZ_OPTION_BIT(Ext_Opt1, 0), .Items = OffOn()},
        {.K = 69, .Page = 5, .Tag = "LongKeyTime", .Field = TZ_OPTION(PfLongTime), .Items = {N(1, 5)}},
        KeyRow(135, 5, "LongKey1", TZ_PF(10), V::Long, nullptr, Place::Right),
        KeyRow(136, 5, "LongKey2", TZ_PF(11), V::Long, nullptr, Place::Right),
        KeyRow(137, 5, "LongKey3", TZ_PF(12), V::Long, nullptr, Place::Right),
        KeyRow(138, 5, "LongKey4", TZ_PF(13), V::Long, nullptr, Place::Right),
        KeyRow(139, 5, "LongKey5", TZ_PF(14), V::Long, nullptr, Place::Right),
        KeyRow(140, 5, "LongKey6", TZ_PF(15), V::Long, nullptr, Place::Right),
        KeyRow(141, 5, "LongKeyA", TZ_PF(16), V::Long, nullptr, Place::Right),
        KeyRow(142, 5, "LongKeyB", TZ_PF(17), V::Long, nullptr, Place::Right),
        KeyRow(143, 5, "LongKeyC", TZ_PF(18), V::Long, nullptr, Place::Right),
        KeyRow(144, 5, "LongKeyD", TZ_PF(19), V::Long, nullptr, Place::Right),
        KeyRow(163, 5, "ForcedLockKey1", TZ_OPTEX(KeyPushL), V::Long, nullptr, Place::Right),
    };
    rows.insert(rows.end(), page5.begin(), page5.end());
  }

  // Page 6: general radio settings.
  for (int k : {115, 24, 146, 167, 25, 26, 27, 46, 43, 75, 79, 80, 81, 147, 148, 150})
    rows.push_back({.K = k, .Page = 6, .Hidden = k == 79 || k == 147 || k == 148});
  for (int k : {154, 157, 151, 165, 158, 170, 209, 210, 211, 212}) rows.push_back({.K = k, .Page = 6, .Where = P::Right});

  // Page 7: digital calls and monitoring.
  const std::vector<SettingList> page7 = {
      {.K = 30, .Page = 7, .Tag = "Manual Dial - Group TG Hold Time", .Field = TZ_OPTION(GroupTalkHold),
       .Items = HoldTimes(), .Map = Mapping::PositionPlusOne},
      {.K = 49, .Page = 7, .Tag = "Manual Dial - Private Hold Time", .Field = TZ_OPTION(PersonTalkHold),
       .Items = HoldTimes(), .Map = Mapping::PositionPlusOne},
      {.K = 160, .Page = 7, .Tag = "DigaGroupCallHoldTime", .Field = TZ_OPTEX(DialGroupHold), .Items = HoldTimes(),
       .Map = Mapping::PositionPlusOne},
      {.K = 161, .Page = 7, .Tag = "DigaPersonCallHoldTime", .Field = TZ_OPTEX(DialPrivateHold), .Items = HoldTimes(),
       .Map = Mapping::PositionPlusOne},
      {.K = 35, .Page = 7, .Tag = "PrewaveTime", .Field = TZ_OPTEX_AT(PreWaveTime), .Items = {N(2, 10)}},
      {.K = 31, .Page = 7, .Tag = "WakeHeadPeriod", .Field = TZ_OPTION(Preamble), .Items = {N(0, 1200, 20, 39022)}},
      {.K = 60, .Page = 7, .Tag = "FilterOwnIDInMissCall", .Field = TZ_OPTION(MissCallFilter), .Items = OffOn()},
      {.K = 64, .Page = 7, .Tag = "DigitalRemoteStun/Kill", .Field = TZ_OPTION(DigiStunKillEn), .Items = OffOn()},
      {.K = 72, .Page = 7, .Tag = "DigitalMonitor", .Field = TZ_OPTION(DigiMoni), .Items = {K(39006), K(39045), K(39046)}},
      {.K = 84, .Page = 7, .Tag = "DigitalMonitorCC", .Field = TZ_OPTION(DigiMoniCc), .Items = {K(39052), K(39053)}},
      {.K = 85, .Page = 7, .Tag = "DigitalMonitorID", .Field = TZ_OPTION(DigiMoniId), .Items = {K(39052), K(39053)}},
      {.K = 86, .Page = 7, .Tag = "MonitorSlotHold", .Field = TZ_OPTION(DigiMoniSlot), .Items = OffOn()},
      {.K = 66, .Page = 7, .Tag = "RemoteMonitor", .Field = TZ_OPTION(RemoteMoniEn), .Items = OffOn()},
      {.K = 112, .Page = 7, .Tag = "SMSFormat", .Field = TZ_OPTEX_AT(SmsFormat), .Items = {K(39070), K(39071), K(39098)}},
  };
  rows.insert(rows.end(), page7.begin(), page7.end());

  // Page 8: power-on display, password, start-up channel.
  for (int k : {44, 45, 117, 118, 119, 120, 121}) rows.push_back({.K = k, .Page = 8});

  // Page 9: alert tones.
  const std::vector<SettingList> page9 = {
      {.K = 38, .Page = 9, .Tag = "SMSAlert", .Field = TZ_OPTION(MsgRing), .Items = {K(30081), K(30082)}},
      {.K = 51, .Page = 9, .Tag = "CallAlert", .Field = TZ_OPTION(CallRing), .Items = {K(30081), K(30082)}},
      {.K = 54, .Page = 9, .Tag = "DigiCallResetTone", .Field = TZ_OPTION(OverVoice), .Items = OffOn()},
      {.K = 53, .Page = 9, .Tag = "TalkPermit", .Field = TZ_OPTION(TalkTips),
       .Items = {K(39006), K(39038), K(39039), K(39040)}},
      {.K = 12, .Page = 9, .Tag = "KeyTone", .Field = TZ_OPTION(Beep), .Items = {K(39006), N(1, 8), K(39079), K(39080)}},
      {.K = 58, .Page = 9, .Tag = "IdleChannelTone", .Field = TZ_OPTION(SqOnVoice),
       .Items = {K(39006), K(390699), K(390700), K(390701)}},
      {.K = 61, .Page = 9, .Tag = "StartupSound", .Field = TZ_OPTION(Boot_Sound), .Items = OffOn()},
      {.K = 181, .Page = 9, .Tag = "IdleChannelTone", .Field = TZ_OPTEX_AT(IdleChanToneEn), .Items = OffOn()},
      {.K = 95, .Page = 9, .Where = P::Right, .Field = TZ_OPTION(WtRecordNote), .Items = OffOn(),
       .SwitchByte = kRecording},
  };
  rows.insert(rows.end(), page9.begin(), page9.end());

  // Page 10: display.
  for (int k : {36, 132, 59, 76, 87, 91, 103, 62, 99, 100, 108, 109, 111, 128, 129})
    rows.push_back({.K = k, .Page = 10, .Hidden = k == 132});
  for (int k : {130, 164, 171, 172, 178, 179, 180, 182, 70}) rows.push_back({.K = k, .Page = 10, .Where = P::Right});

  // Page 11: GPS.
  for (int k : {37, 67, 52, 96, 104, 89, 152, 159, 194}) {
    const bool gps = k == 37 || k == 89 || k == 96 || k == 104;
    rows.push_back({.K = k, .Page = 11, .Hidden = k == 152, .SwitchByte = gps ? kGps : -1});
  }

  // Page 12: VFO scan.
  rows.push_back({.K = 28, .Page = 12, .Tag = "VFOScanType", .Field = TZ_OPTION(ScanType),
                  .Items = {K(39020), K(39021), K(39041)}});

  // Page 13: repeater and roaming.
  for (int k : {71, 114, 77, 78, 123, 124, 125, 131, 145, 133, 126, 101, 110, 134}) rows.push_back({.K = k, .Page = 13});
  for (int k : {149, 195, 196, 197, 198}) rows.push_back({.K = k, .Page = 13, .Where = P::Right, .Hidden = k == 196});

  const std::vector<SettingList> rest = {
      // Page 14: recording.
      {.K = 32, .Page = 14, .Tag = "RecordFunction", .Field = TZ_OPTION(Record_En), .Items = OffOn()},
      {.K = 90, .Page = 14, .Tag = "RecordDelay", .Field = TZ_OPTION(RecordDelay), .Items = {D(26, 2, 39005)},
       .SwitchByte = kRecording, .SwitchInverted = true},

      // Page 15: audio.
      {.K = 63, .Page = 15, .Tag = "MaximumVolume", .Field = TZ_OPTION(MaxVol), .Items = {K(39057), N(1, 8)}},
      {.K = 29, .Page = 15, .Tag = "MicGain", .Field = TZ_OPTION(MicLevel), .Items = {N(1, 5)}},
      {.K = 82, .Page = 15, .Tag = "EnhancedAudio", .Field = TZ_OPTION(EnSoundEffect), .Items = OffOn()},
      {.K = 183, .Page = 15, .Tag = "MicGain", .Field = TZ_OPTEX_AT(MicLevel2), .Items = {N(1, 5)}},

      // Outside the pages, never shown: four keep their fields in range, sixteen hold nothing.
      {.K = 34, .Hidden = true, .Field = TZ_OPTION(MonType), .Items = {K(39023), K(39024)}},
      {.K = 39, .Hidden = true, .Field = TZ_OPTION(FreqDis), .Items = {K(30085), K(30086)}},
      {.K = 50, .Hidden = true, .Tag = "AutoBacklightDuration", .Field = TZ_OPTION(AutoBKLightTime),
       .Items = {K(39044), N(5, 30, 5, 39005)}},
      {.K = 127, .Hidden = true, .Field = TZ_OPTEX(TxDimWait), .Items = {K(39006), N(1, 30)}},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  for (int k : {3, 4, 11, 33, 55, 56, 57, 65, 68, 73, 74, 83, 88, 102, 116, 122})
    rows.push_back({.K = k, .Hidden = true});
  return rows;
}

struct Table {
  std::vector<SettingList> rows;
  std::array<int, kSettingListCount> byK{};
};

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    t.rows = BuildRows();
    t.byK.fill(-1);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const int k = t.rows[i].K;
      if (k < 0 || k >= kSettingListCount || t.byK[static_cast<std::size_t>(k)] >= 0)
        throw std::logic_error("settings list " + std::to_string(k) + " placed twice or out of range");
      t.byK[static_cast<std::size_t>(k)] = static_cast<int>(i);
    }
    return t;
  }();
  return table;
}

}  // namespace

void ShowKeyFunHelp(const std::string& name) {
  const std::optional<std::string> text = KeyFunHelpText(name);
  if (text && QuickHelp().SetText) QuickHelp().SetText(*text);
}

const std::vector<SettingList>& SettingLists() { return TheTable().rows; }

const SettingList& SettingListAt(int k) {
  const Table& t = TheTable();
  if (k < 0 || k >= kSettingListCount || t.byK[static_cast<std::size_t>(k)] < 0)
    throw std::out_of_range("no settings list " + std::to_string(k));
  return t.rows[static_cast<std::size_t>(t.byK[static_cast<std::size_t>(k)])];
}

}  // namespace tz
