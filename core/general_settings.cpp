#include "core/general_settings.h"

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/model_identity.h"
#include "core/view_hooks.h"
#include "platform/codepage.h"

namespace tz {

void FollowFmBandRange() {
  ModelIdentity& m = Model();
  m.FmBandLow = Live().OptionalEx.OptEx(OptExName::FmBandRange) == 0 ? 87.5 : 76.0;
  m.FmBandHigh = 108.0;
}

void CopySettingsAliasBytes(Talk_Alias& to, const Talk_Alias& from) {
  to.WxAlarm = from.WxAlarm;
  to.RepMode = from.RepMode;
  to.SpkMode = from.SpkMode;
  to.GpsAntMode = from.GpsAntMode;
}

void TakeGeneralSettingsCopies() {
  const Codeplug& live = Live();
  EditorCopies& e = EditCopies();
  e.EditOption = live.RadioData.option;
  e.EditToneTip = live.ToneTip;
  e.EditOptionalEx = live.OptionalEx;
  e.EditTalkAlias = live.TalkAlias;
}

void ClampFmChannelsToBand() {
  const ModelIdentity& m = Model();
  Codeplug& live = Live();
  for (int i = 0; i < kFmChannelCount; ++i) {
    Fmdata& ch = live.FmChannels[i];
    if (ch.Valid == 1 && (ch.RxFre < m.FmBandLow || ch.RxFre > m.FmBandHigh)) ch.RxFre = m.FmBandLow;
  }
}

void CommitGeneralSettings(std::string_view gpsText) {
  Codeplug& live = Live();
  const EditorCopies& e = EditCopies();
  const bool bandChanged =
      live.OptionalEx.OptEx(OptExName::FmBandRange) != e.EditOptionalEx.OptEx(OptExName::FmBandRange);
  live.OptionalEx = e.EditOptionalEx;
  live.ToneTip = e.EditToneTip;
  live.GpsExampleText.AssignEnded(RTrimNull(FromUtf8(gpsText)));
  live.RadioData.option = e.EditOption;
  // The talker-alias bytes are settings like the others: they change on OK only.
  CopySettingsAliasBytes(live.TalkAlias, e.EditTalkAlias);
  FollowFmBandRange();
  // A new FM band moves the FM channels that lie outside it to its lower edge.
  if (bandChanged) ClampFmChannelsToBand();
  // Rows that show settings (the zone bars' distance unit) are drawn anew.
  ReShow_GridData(Edit().ListKind);
}

}  // namespace tz
