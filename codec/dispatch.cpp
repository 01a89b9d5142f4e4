#include "codec/dispatch.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "codec/address_book_codec.h"
#include "codec/channel_codec.h"
#include "codec/code_pair_codec.h"
#include "codec/contact_codec.h"
#include "codec/fm_am_codec.h"
#include "codec/group_list_codec.h"
#include "codec/key_offset_codec.h"
#include "codec/memory_map.h"
#include "codec/onekey_alarm_codec.h"
#include "codec/radio_contact_index.h"
#include "codec/radio_id_codec.h"
#include "codec/scan_codec.h"
#include "codec/settings_codec.h"
#include "codec/sms_codec.h"
#include "codec/tone2_dtmf_codec.h"
#include "codec/tone5_codec.h"
#include "codec/zone_bar_codec.h"
#include "codec/zone_codec.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/general_settings.h"
#include "core/members.h"
#include "core/transfer_map.h"
#include "core/value_place.h"
#include "platform/pages.h"
#include "platform/prompt.h"

namespace tz {
namespace {

CodecEvents*& InstalledEvents() {
  static CodecEvents* installed = nullptr;
  return installed;
}

}  // namespace

CodecRunState& CodecState() {
  static CodecRunState state;
  return state;
}

Codeplug& EncodeSource() {
  Codeplug* source = CodecState().DryRunSource;
  return source ? *source : Live();
}

CodecEvents& CodecHooks() {
  static CodecEvents silent;
  CodecEvents* e = InstalledEvents();
  return e ? *e : silent;
}

void SetCodecEvents(CodecEvents* events) { InstalledEvents() = events; }

void CodecLog(std::string_view line) {
  CodecEvents& e = CodecHooks();
  if (e.LogEnabled()) e.AddLog(line);
}

void NoteRefusedValue(RefusedField field) {
  // A handful of notes is as deep as the encoders go.
  if (CodecState().RefusedValues.size() < 8) CodecState().RefusedValues.push_back(field);
}

bool TakeInDryRun(TakenValue taken) {
  CodecRunState& state = CodecState();
  if (!state.DryRunSource || !PlaceOf(*state.DryRunSource, taken.Field)) return false;
  state.DryRunTaken.push_back(std::move(taken));
  return true;
}

void NoteDecodeTaken(TakenValue taken) { CodecState().DecodeTaken.push_back(std::move(taken)); }

void EncodeFailed(std::string_view text) {
  CodecRunState& state = CodecState();
  if (state.DryRunSource) {
    if (state.EncodeOK) state.DryRunRefused = state.RefusedValues;
  } else {
    MsgBox(WithValuePlace(std::string(text), Live(), state.RefusedValues));
  }
  state.EncodeOK = false;
  state.RefusedValues.clear();
}

void EncoderNotice(std::string_view text) {
  if (PreparesSource()) MsgBox(std::string(text));
}

void DecodeFailed(const std::string& message) {
  CodecState().DecodeOK = false;
  MsgBox(message);
}

std::string DumpArea(std::int64_t address, std::int32_t length) {
  const std::int64_t end = std::min<std::int64_t>(address + length, CommImage::kSize);
  const std::int64_t start = std::clamp<std::int64_t>(address, 0, CommImage::kSize);
  std::string dump;
  if (end > start) dump = GetCommDataHexString(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end - start));
  return HexText(address) + "\r\n" + dump;
}

void SetCommData() {
  CodecState().EncodeOK = true;
  CodecState().RefusedValues.clear();
  // The write sends only values that the statement of each field holds: a value outside it
  // refuses the write, named, rather than reaching the radio as another.
  if (PreparesSource()) {
    const StatedParts parts{.DigitContacts = DigitContactsChosen(), .Others = OtherDataChosen()};
    if (const auto outside = FirstOutsideStatement(Live(), parts)) {
      NoteRefusedValue(*outside);
      EncodeFailed(OutsideStatementText(Live(), *outside));
      return;
    }
    // Nor a reference its row does not let stand: the radio would give back another.
    if (parts.Others)
      if (const std::optional<TakenValue> outside = FirstOutsideReference(Live())) {
        NoteRefusedValue(outside->Field);
        EncodeFailed(OutsideValueText(outside->From));
        return;
      }
  }
  RunEncoders();
}

void RunEncoders() {
  InitContactIndex();
  if (OtherDataChosen()) {
    SetCommDataByChannel();
    SetCommDataByPerson();
    SetCommDataByZone();
    SetCommDataByCB();
    SetCommDataByPreSMS();
    SetCommDataByFM();
    SetCommDataByAM();
    SetCommDataByOption();
    SetCommDataBy5Tone();
    SetCommDataBy2Tone();
    SetCommDataByDTMF();
    SetCommDataByScan();
    SetCommDataByAlarm();
    SetCommDataByOneKey();
    SetCommDataByGCall();
    SetCommDataByEMG_Code();
    SetCommDataByAutoRepFreqs();
    SetCommDataByEMG_Code1();
    SetCommDataByZoneBars();
    SetCommDataByARC4();
  }
  SetCommDataByContact();
}

void GetFromCommData() {
  if (DigitContactsChosen()) CheckDigitContactHead();
  if (OtherDataChosen()) {
    GetFreFromCommData();
    GetPersonFromCommData();
    GetZoneFromCommData();
    GetCBFromCommData();
    GetOneKeyFromCommData();
    GetGCallFromCommData();
  }
  // After the channels: a used contact rebinds the channels that name it.
  GetContactFromCommData();
  if (OtherDataChosen()) {
    GetPreSMSFromCommData();
    GetFMFromCommData();
    GetAMFromCommData();
    GetOptionFromCommData();
    Get5ToneFromCommData();
    Get2ToneFromCommData();
    GetDTMFFromCommData();
    GetScanFromCommData();
    GetAlarmFromCommData();
    GetEMG_CodeFromCommData();
    GetAutoRepFreqsFromCommData();
    GetEMG_Code1FromCommData();
    RemoveDuplicateMembers();
    GetZoneBarsFromCommData();
    GetARC4FromCommData();
  }
}

bool EncodeAll(const CodecDataKinds& kinds) {
  CodecState().DataKinds = kinds;
  SetCommData();
  return CodecState().EncodeOK;
}

RadioAnswer DryRun(Codeplug& source) {
  // A value outside what its field holds is taken first, into the statement of the field's
  // values, and the image asked again: the encoders then see only values the radio holds.
  if (std::vector<TakenValue> outside = TakeOutsideStatement(source); !outside.empty())
    return RadioAnswer{std::nullopt, std::move(outside)};
  // So is a reference its row does not let stand, as an import's settling would take it.
  if (std::vector<TakenValue> outside = TakeOutsideReferences(source); !outside.empty())
    return RadioAnswer{std::nullopt, std::move(outside)};
  CodecRunState& state = CodecState();
  // What a write in progress, or the next one, relies on is put back afterwards.
  const CodecRunState kept = state;
  const BlockMarking marking = Marking();
  struct PutBack {
    const CodecRunState& state;
    const BlockMarking& marking;
    ~PutBack() {
      CodecState() = state;
      Marking() = marking;
    }
  } putBack{kept, marking};
  // No block is marked anywhere: neither the transfer map nor the factory test's map.
  Marking().TransferMarking = false;
  Marking().FactoryTestOpen = false;
  Marking().TestBlockMark = nullptr;
  const ScratchCommData scratch;
  state.DryRunSource = &source;
  state.DryRunRefused.clear();
  state.DryRunTaken.clear();
  // The digital contacts' records are not encoded (their packed area is asked below); the
  // contact index then holds the contacts alone, as for a write of the other data.
  state.DataKinds = {0, 1};
  SetCommData();
  CheckDigitContactsFitArea();
  RadioAnswer answer;
  if (!state.EncodeOK) answer.Refused = state.DryRunRefused;
  answer.Taken = std::move(state.DryRunTaken);
  return answer;
}

std::optional<std::vector<RefusedField>> DryRunRefusal(Codeplug& source) {
  RadioAnswer answer = DryRun(source);
  if (answer.Refused) return answer.Refused;
  // A value the radio takes only as another is refused as it stands.
  if (!answer.Taken.empty()) return std::vector<RefusedField>{answer.Taken.front().Field};
  return std::nullopt;
}

namespace {

// The working data as they stood before a read, for a read that fails to put back. The room is
// kept from one read to the next: a copy into tables that held the last one's records takes
// the records into pages already made (and only the slots changed since, where the tables'
// journals still name them), where a new copy each time makes every page again. It goes when
// a load or New gives back what it kept.
std::unique_ptr<Codeplug>& ReadBefore() {
  static std::unique_ptr<Codeplug> before;
  return before;
}
void GiveBackReadBefore(bool) { ReadBefore().reset(); }

Codeplug& ReadBeforeRoom() {
  std::unique_ptr<Codeplug>& before = ReadBefore();
  if (!before) {
    before = std::make_unique<Codeplug>(Live());
    static const bool joined = (JoinGiveBack(&GiveBackReadBefore), true);
    (void)joined;
  } else {
    *before = Live();
  }
  return *before;
}

}  // namespace

bool DecodeAll(const CodecDataKinds& kinds) {
  CodecRunState& state = CodecState();
  state.DataKinds = kinds;
  state.DecodeOK = true;
  // A read that fails leaves the working data as they were.
  const Codeplug* const before = &ReadBeforeRoom();
  state.ReadTaken.clear();
  state.DecodeTaken.clear();
  GetFromCommData();
  std::vector<TakenValue> taken = std::move(state.DecodeTaken);
  state.DecodeTaken.clear();
  if (!state.DecodeOK) {
    Live() = *before;
    return false;
  }
  // What the radio held outside a field's statement is taken to the nearest value inside it
  // and listed, as an open lists what it took, after what the decoders took themselves.
  const StatedParts parts{.DigitContacts = DigitContactsChosen(), .Others = OtherDataChosen()};
  std::vector<TakenValue> outside = TakeOutsideStatement(Live(), parts);
  taken.insert(taken.end(), std::make_move_iterator(outside.begin()), std::make_move_iterator(outside.end()));
  // Then each reference its row does not let stand, as an open takes it.
  if (!TakeValues(Live(), taken) || (parts.Others && !TakeOutsideReferencesInto(Live(), taken))) {
    Live() = *before;
    return false;
  }
  state.ReadTaken = TakenLines(Live(), taken);
  FollowFmBandRange();
  return true;
}

}  // namespace tz
