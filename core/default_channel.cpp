/*
 * Keeps a single channel record in a function-local static and moves it between memory, the user's
 * file and new channels. Loading tries the file and falls back to fixed values; saving packs the
 * record and replaces the file. DefaultChannelRecord hands out copies, so changing one leaves the
 * template as it was. Until a load or BuildDefaultTemplate has run, copies come from a
 * value-initialised record.
 */
#include "core/default_channel.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/fields.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/record_names.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// Shown when Default.ini cannot be written: the language files' text for a file that
// cannot be opened, read or written.
constexpr std::int32_t kDefaultChannelSaveFailedKey = 99113;

}  // namespace

DefaultChannelState& DefaultChannelTemplate() {
  static DefaultChannelState state;
  return state;
}

void LoadDefaultChannel() {
  ChannelData& tpl = DefaultChannelTemplate().DefaultChannel;
  const std::filesystem::path file = ReadableFile(kDefaultChannelFile);
  std::error_code ec;
  std::vector<std::uint8_t> bytes;
  // A file shorter than one record is damaged: its tail would leave the template half
  // filled, so the built-in template takes its place.
  if (!std::filesystem::is_regular_file(file, ec) || !ReadWholeFile(file, bytes) ||
      !UnpackRecord(bytes.data(), bytes.size(), tpl))
    BuildDefaultTemplate();
}

bool SaveDefaultChannel() {
  std::vector<std::uint8_t> out = PackRecord(DefaultChannelTemplate().DefaultChannel);
  std::vector<std::uint8_t> old;
  // Bytes past the record are carried over: with a 223-byte record and a 300-byte old file, bytes
  // 223 to 299 are appended. An old file that cannot be read or is no longer than the record adds
  // nothing.
  if (ReadWholeFile(ReadableFile(kDefaultChannelFile), old) && old.size() > out.size())
    out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(out.size()), old.end());
  if (WriteFileAtomic(UserFile(kDefaultChannelFile), out, false)) return true;
  // Taken at once, because the calls that build the message can change errno.
  const int error = errno;
  MsgBox(GetLangText(kDefaultChannelSaveFailedKey, "OTHER") + "\r\n" + WriteFailureText(UserFile(kDefaultChannelFile), error));
  return false;
}

void BuildDefaultTemplate() {
  ChannelData& c = DefaultChannelTemplate().DefaultChannel;
  const ModelIdentity& m = Model();
  c.Valid = 1;
  // The middle of receive band 0, so 440 for limits of 400 and 480.
  c.RX_Fre = (m.BandRxLow[0] + m.BandRxHigh[0]) / 2;
  c.Dup = 0;
  c.Offset_Fre = 0.0;
  c.Name.Assign("Channel 1");
  c.Type = 1;
  c.Power = 2;
  c.WN = c.Invert = c.OVIE = c.OacsuSet = c.TalkAround = c.Dec_Type = c.Dec_CTCSS = 0;
  c.Dec_DCS = 17;
  c.Enc_Type = c.Enc_CTCSS = 0;
  c.Enc_DCS = 17;
  c.Define_CTCSS = 2511;  // 251.1 Hz
  c.Call_ID = 0;
  c.Own_ID = c.Ptt_ID = c.RepLock = c.SQLCON = 0;
  c.ScanList = 255;  // no scan list
  c.GroupID = c.RPGA = c.RPGRCODE_2T = c.RPGRCODE_5T = c.DTMFCode = 0;
  c.CC = 1;
  c.Slot = c.TDMA = c.TRUNK = c.BS_Mode = c.EMG_Key = c.Alone = c.EMG_Kind = 0;
  c.link_measure = c.simplex = c.AprsUpKind = c.AprsUpDate = c.DigiAprsUpDate = c.DigiAprsUpNum = 0;
  c.Offset_Fre_Ex = 0;
  c.CurRoamZone = c.Response = c.DisturE = 0;
  c.DisturFreq = 13;
  c.dup_call = c.closure = c.tx_int = 0;
}

ChannelData DefaultChannelRecord(std::int32_t number) {
  ChannelData r = DefaultChannelTemplate().DefaultChannel;
  r.ID = static_cast<std::int16_t>(number);
  r.Valid = 0;
  // The slot passed on is zero-based: channel 1 is slot 0.
  r.Name.AssignEnded(MakeNewName(0, r.Name.View(), number - 1, 16));
  return r;
}

}  // namespace tz
