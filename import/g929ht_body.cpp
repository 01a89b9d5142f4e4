// The G929HT file body as a layout table on the field-stream engine, and the family's
// own tables: its band texts and its store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/family_store.h"
#include "import/g929ht_family.h"
#include "import/related_sections.h"
#include "platform/prompt.h"

namespace tz {

namespace {
FamilyStore<G929HTFamily>& Store() {
  static FamilyStore<G929HTFamily> store;
  return store;
}
}  // namespace

G929HTFamily& G929HT() { return Store().Get(); }
void SizeG929HTDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }

std::string_view G929HT_GetBandText(std::int16_t band) {
  static constexpr std::string_view kTexts[] = {
      "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 480 MHz} VHF{144 - 146 MHz}",
      "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
      "UHF{440 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF{440 - 480 MHz} VHF{144 - 146 MHz}",
      "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
      "UHF{446 - 447 MHz} VHF{144 - 146 MHz}",
      "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
      "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
      "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
      "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
      "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
  };
  if (band < 0 || band >= static_cast<int>(std::size(kTexts))) return "";
  return kTexts[band];
}

namespace {

constexpr SectionLayout kSections = G929HTSections();
constexpr StreamLayout kStream{};
using Ctx = RelatedCtx<G929HTFamily, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

constexpr S kChannel[] = {
    ONCE(R::kChannelToResponse), F(kByte, CH.DisturE).Gated(From(1258)),
    F(kByte, CH.DisturFreq).Gated(From(1272)), F(kByte, CH.dup_call).Gated(From(1273)),
    F(kByte, CH.closure).Gated(From(1275)), F(kByte, CH.tx_int).Gated(From(1275)),
    F(kByte, CH.roam_forbid).Gated(From(1278)), F(kByte, CH.set_tdma_item_en).Gated(From(1280)),
    F(kByte, CH.mul_emg).Gated(From(1282)), F(kByte, CH.random_emg).Gated(From(1282)),
    F(kByte, CH.NormalEmgCode).Gated(From(1288)), F(kByte, CH.msg_rec).Gated(From(1289)),
    F(kByte, CH.ChanExt1).Gated(From(1291)), F(kByte, CH.ChanExt2).Gated(From(1292)),
    F(kByte, CH.ChanExt3).Gated(From(1293)), F(kByte, CH.ChanExt4).Gated(From(1297)),
    F(kByte, CH.ChannelAlias).Gated(From(1297))};

// ---- The APRS fields after the analog busy check and the extended settings after ComVersion.

#define RF AP.RxFilter[At(c.member)]
constexpr S kRxFilter[] = {F(kByte, RF.FilterEn), F(Text(6), RF.FilterCall)};
constexpr S kRxFilterSsid[] = {F(kByte, RF.FilterSsid)};
#define B_(n) F(kByte, OX.OptExB[n - 1])

constexpr S kAprsTail[] = {
    F(U(4), AP.AprsExtId).Gated(From(1268)),
    F(kByte, AP.AprsExtAttr).Gated(From(1268)),
    F(U(4), AP.DigiUpId1[0]).Gated(From(1269)), F(U(4), AP.DigiUpId1[1]).Gated(From(1269)),
    F(U(4), AP.DigiUpId1[2]).Gated(From(1269)), F(U(4), AP.DigiUpId1[3]).Gated(From(1269)),
    F(U(4), AP.DigiUpId1[4]).Gated(From(1269)), F(U(4), AP.DigiUpId1[5]).Gated(From(1269)),
    F(U(4), AP.DigiUpId1[6]).Gated(From(1269)), F(U(4), AP.DigiUpId1[7]).Gated(From(1269)),
    F(kByte, AP.DigiUpAttr1[0]).Gated(From(1269)), F(kByte, AP.DigiUpAttr1[1]).Gated(From(1269)),
    F(kByte, AP.DigiUpAttr1[2]).Gated(From(1269)), F(kByte, AP.DigiUpAttr1[3]).Gated(From(1269)),
    F(kByte, AP.DigiUpAttr1[4]).Gated(From(1269)), F(kByte, AP.DigiUpAttr1[5]).Gated(From(1269)),
    F(kByte, AP.DigiUpAttr1[6]).Gated(From(1269)), F(kByte, AP.DigiUpAttr1[7]).Gated(From(1269)),
    F(kByte, AP.RxFilterOn).Gated(From(1284)),
    RepeatStep<Ctx>(32, MEMBER, kRxFilter).Gated(From(1284)),
    RepeatStep<Ctx>(32, MEMBER, kRxFilterSsid).Gated(From(1285)),
    F(Text(36), AP.GateAddEx).Gated(From(1285)),
    F(kByte, AP.AprsExtWord).Gated(From(1286)), F(U(4), AP.AprsExtLong).Gated(From(1286)),
    F(kByte, AP.AprsExtFlags[0]).Gated(From(1287)), F(kByte, AP.AprsExtFlags[1]).Gated(From(1287)),
    F(kByte, AP.AprsExtFlags[2]).Gated(From(1287)), F(kByte, AP.AprsExtFlags[3]).Gated(From(1287)),
    F(kByte, AP.AprsExtFlags[4]).Gated(From(1287)), F(kByte, AP.AprsExtFlags[5]).Gated(From(1287)),
    F(kByte, AP.AprsExtFlags[6]).Gated(From(1287)), F(kByte, AP.AprsExtFlags[7]).Gated(From(1287)),
    F(kByte, AP.AprsExtFlags[8]).Gated(From(1287)), F(kByte, AP.AprsExtB).Gated(From(1288)),
    F(kByte, AP.AprsExtC).Gated(From(1290)),
    F(Scaled(4, 5), AP.AprsFreqs[0]).Gated(From(1293)), F(Scaled(4, 5), AP.AprsFreqs[1]).Gated(From(1293)),
    F(Scaled(4, 5), AP.AprsFreqs[2]).Gated(From(1293)), F(Scaled(4, 5), AP.AprsFreqs[3]).Gated(From(1293)),
    F(Scaled(4, 5), AP.AprsFreqs[4]).Gated(From(1293)), F(Scaled(4, 5), AP.AprsFreqs[5]).Gated(From(1293)),
    F(Scaled(4, 5), AP.AprsFreqs[6]).Gated(From(1293)), F(Scaled(4, 5), AP.AprsFreqs[7]).Gated(From(1293)),
    F(kByte, AP.AprsExtD).Gated(From(1296)),
};
constexpr S kExtendedTail[] = {
    B_(1).Gated(From(1258)), B_(2).Gated(From(1259)), B_(3).Gated(From(1260)), B_(4).Gated(From(1262)),
    B_(5).Gated(From(1263)), B_(6).Gated(From(1264)), B_(7).Gated(From(1265)), B_(8).Gated(From(1265)),
    B_(9).Gated(From(1265)), B_(10).Gated(From(1265)), B_(11).Gated(From(1265)), B_(12).Gated(From(1266)),
    B_(13).Gated(From(1266)), B_(14).Gated(From(1266)), B_(15).Gated(From(1266)),
    F(Scaled(4, 5), OX.OptExFreq[0]).Gated(From(1267)), F(Scaled(4, 5), OX.OptExFreq[1]).Gated(From(1267)),
    F(Scaled(4, 5), OX.OptExFreq[2]).Gated(From(1267)), F(Scaled(4, 5), OX.OptExFreq[3]).Gated(From(1267)),
    B_(16).Gated(From(1270)), B_(17).Gated(From(1270)), B_(18).Gated(From(1273)), B_(19).Gated(From(1273)),
    B_(20).Gated(From(1274)), F(kByte, OX.bkpic).Gated(From(1276)), B_(21).Gated(From(1277)),
    B_(22).Gated(From(1277)), B_(23).Gated(From(1279)), B_(24).Gated(From(1279)), B_(25).Gated(From(1279)),
    // out of order in the file: 26, 31, 32, then 27 to 30
    B_(26).Gated(From(1281)), B_(31).Gated(From(1291)), B_(32).Gated(From(1298)), B_(27).Gated(From(1288)),
    B_(28).Gated(From(1288)), B_(29).Gated(From(1288)), B_(30).Gated(From(1288)),
};

constexpr S kBody[] = {ONCE(R::kRelatedHead), R::ChannelTable(kChannel), ONCE(R::kRelatedLists),
                       ONCE(kAprsTail),        ONCE(R::kExtended),        ONCE(kExtendedTail),
                       ONCE(R::kTalkAlias),    ONCE(R::kKeysAndZoneBars)};

}  // namespace

bool G929HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ReadRelatedBody<Ctx>(Store().Renew(), kStream, kBody, body, tag);
}

}  // namespace tz
