#include "files/field_stream_frame.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/members.h"
#include "core/model_identity.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "files/container.h"
#include "files/field_stream.h"
#include "files/stream_io.h"
#include "files/stream_sections.h"
#include "platform/numbers.h"
#include "platform/pages.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr char kReadError[] = "Get_FileData_Ver_Error";

// The room of the last stream written, kept for the next: its full capacity reserved, its
// pages made by that writing.
std::vector<std::uint8_t>& KeptRoom() {
  static std::vector<std::uint8_t> room;
  return room;
}

}  // namespace

namespace {
void GiveBackStreamPages(bool all) {
  // What the last stream did not fill is given back when the room is kept.
  if (all) CodeplugStream::GiveBackRoom();
}
}  // namespace

CodeplugStream::~CodeplugStream() {
  std::vector<std::uint8_t>& kept = KeptRoom();
  if (FileData.capacity() < kStreamCapacity || kept.capacity() >= kStreamCapacity) return;
  // The pages the stream filled are kept; a longer stream written before left more.
  ForgetWholePages(FileData.data() + FileData.size(), FileData.capacity() - FileData.size());
  kept.swap(FileData);
  JoinGiveBack(&GiveBackStreamPages);
}

void CodeplugStream::GiveBackRoom() { std::vector<std::uint8_t>().swap(KeptRoom()); }

std::string LimitedValueLine(const LimitedValue& v) {
  return v.What.Text() + ": " + IntText(v.Value) + " -> " + IntText(v.Stored);
}

void ShowLimitedValues(const std::vector<LimitedValue>& limited) {
  if (limited.empty()) return;
  std::vector<std::string> lines;
  lines.reserve(limited.size());
  for (const LimitedValue& v : limited) lines.push_back(LimitedValueLine(v));
  Prompt().ListMessage(GetLangText(99160), lines);
}

std::int32_t FileVersionNumber(std::string_view tag) {
  return ToInt32(ValueOfText(tag.size() > 1 ? tag.substr(1, 4) : std::string_view()));
}

void ResetToFreshStart(Codeplug& image) {
  ClearAllTables(image);
  InitAllTables(image);
}

void ResetToFreshStart(Codeplug& image, std::int16_t band) {
  ModelIdentity& m = Model();
  const std::int16_t current = m.CurBandCode;
  // A code this model does not know has no limits; the open refuses such a file, naming it.
  if (band == current || !IsKnownBandCode(band)) return ResetToFreshStart(image);
  // The file's band limits for the reset alone, the current band's again once it is made.
  const auto useBand = [&m](std::int16_t code) {
    m.CurBandCode = code;
    m.CurBandText = GetBandText(code);
    ParseModelBands();
  };
  // A new channel's default, which the reset builds from the band's limits without
  // Default.ini, goes back to the current band's with it: the file's band becomes current only
  // when the file opens (FileImageToData).
  const auto backToCurrent = [&] {
    useBand(current);
    LoadDefaultChannel();
  };
  useBand(band);
  try {
    ResetToFreshStart(image);
  } catch (...) {
    backToCurrent();
    throw;
  }
  backToCurrent();
}

std::int16_t HeadBandOf(std::span<const std::uint8_t> stream) {
  constexpr std::size_t kBandAt = 8;  // after the model's 8 bytes
  if (stream.size() < kBandAt + 2) return Model().CurBandCode;
  return static_cast<std::int16_t>(stream[kBandAt] | stream[kBandAt + 1] << 8);
}

namespace {

// Writes the stream of `cp` into s, from its start; a write that would reach past `limit`
// bytes fails there (SubscriptError).
void WriteStream(CodeplugStream& s, const Codeplug& cp, std::size_t limit = kStreamCapacity) {
  // The stream grows as it is written, up to the capacity; the bytes a value skips are 0.
  // Whatever way the writing ends, the cursor is a reader's again.
  struct Growing {
    CodeplugStream& s;
    ~Growing() {
      s.GrowLimit = 0;
      s.GrowStep = 0;
    }
  } growing{s};
  // The room is taken at once (pages the writing never reaches are never touched), so the
  // stream is not moved as it grows: the room the last stream gave back, else a new one. A
  // stream without the digital contacts (the save's check) is a small one of its own, leaving
  // that room and the pages the last save filled in it to the save that follows.
  if (!s.LeaveOutDigitContacts && s.FileData.capacity() < kStreamCapacity) s.FileData.swap(KeptRoom());
  s.FileData.clear();
  if (!s.LeaveOutDigitContacts && s.FileData.capacity() < kStreamCapacity) {
    s.FileData.reserve(kStreamCapacity);
    // A full codeplug's 26 MB written from start to end then costs a few page faults, not thousands.
    PreferLargePages(s.FileData.data(), s.FileData.capacity());
  }
  s.GrowLimit = limit;
  // Its hundreds of thousands of values are written into room grown ahead, not each into a
  // stream grown for it.
  s.GrowStep = std::size_t{64} << 10;
  s.FilePos = 0;
  s.FileVersion = kStreamVersionTag;
  s.Limited.clear();
  s.RefusedValue = {};
  s.SoftEnglish = IsSoftEnglishEdition() ? 1 : 0;

  StreamWriter w(s);
  WriteHeadAndSignalling(w, cp, s.SoftEnglish);
  WriteSettingsAndKeys(w, cp);
  WriteChannels(w, cp);
  WriteIdsZonesScansBook(w, cp);
  s.KeptDigitContacts = {};
  const DigitBlock digital = s.LeaveOutDigitContacts ? DigitBlock::LeftOut : DigitBlock::Whole;
  WriteContactSections(w, cp, s.SoftEnglish, s.MayKeepDigitContacts ? &s.KeptDigitContacts : nullptr, digital);
  WriteShortLists(w, cp);
  WriteTonesAprsRoaming(w, cp);
  WriteExtendedAndKeys(w, cp);

  // The room past the stream was never touched and costs nothing; moving the stream into a
  // buffer of its size would copy it whole.
  s.FileData.resize(static_cast<std::size_t>(s.FilePos));
}

// Reads the sections of `s` into `cp`; what the reading of the digital contacts' block does
// with it is `digital`'s, and `kept` the open's check's.
void ReadSections(CodeplugStream& s, Codeplug& cp, DigitBlock digital, const KeptDigitBlock* kept) {
  StreamReader r(s);
  ReadHeadAndSignalling(r, cp, s.SoftEnglish);
  ReadSettingsAndKeys(r, cp);
  ReadChannels(r, cp);
  ReadIdsZonesScansBook(r, cp);
  ReadContactSections(r, cp, s.SoftEnglish, kept, digital);
  ReadShortLists(r, cp);
  ReadTonesAprsRoaming(r, cp);
  ReadExtendedAndKeys(r, cp);
}

}  // namespace

void Set_FileData_Ver(CodeplugStream& s) {
  // The file keeps each receive group list cut at its first empty member, and so does the
  // file image it is written from.
  for (GroupCallS_64& g : File().GCallList) Compact_MemberList(g);
  WriteStream(s, File());
  if (!s.HoldLimitedNotice) ShowLimitedValues(s.Limited);
}

void WriteCodeplugStream(CodeplugStream& s, const Codeplug& cp) { WriteStream(s, cp); }

RefusedField FieldWrittenAt(const CodeplugStream& like, const Codeplug& cp, std::int64_t at) {
  if (at < 0 || at >= static_cast<std::int64_t>(kStreamCapacity)) return {};
  CodeplugStream probe;
  probe.LeaveOutDigitContacts = like.LeaveOutDigitContacts;
  probe.TakeNearest = like.TakeNearest;
  probe.HoldLimitedNotice = true;
  probe.NoteFieldAtLimit = true;
  try {
    // Stopped by its room at byte `at`: the field whose write reaches it is noted.
    WriteStream(probe, cp, static_cast<std::size_t>(at));
  } catch (const SubscriptError&) {
  } catch (const OverflowError&) {
    // A value refused before the byte: no field reaches it.
    return {};
  } catch (const ConversionError&) {
    return {};
  }
  return probe.RefusedValue;
}

bool ReadCodeplugStream(CodeplugStream& s, Codeplug& cp) {
  s.FilePos = 0;
  // Every way the reading fails leaves the cursor where it stopped, for the caller to name.
  try {
    ResetToFreshStart(cp, HeadBandOf(s.Bytes()));
    ReadSections(s, cp, s.LeaveOutDigitContacts ? DigitBlock::LeftOut : DigitBlock::Apart, nullptr);
  } catch (const SubscriptError&) {
    return false;
  } catch (const OverflowError&) {
    return false;
  } catch (const ConversionError&) {
    return false;
  }
  return static_cast<std::size_t>(s.FilePos) == s.Bytes().size();
}

bool Get_FileData_Ver(CodeplugStream& s, ParseOver over) {
  s.FilePos = 0;
  try {
    Codeplug& cp = File();
    // What the stream leaves out takes the fresh-start values of the band its head names.
    if (over == ParseOver::FreshStart) ResetToFreshStart(cp, HeadBandOf(s.Bytes()));
    ReadSections(s, cp, DigitBlock::Whole, over == ParseOver::Image ? &s.KeptDigitContacts : nullptr);
  } catch (const SubscriptError&) {
    MsgBox(StreamRefusalText(kReadError, s.FilePos, false));
    return false;
  } catch (const OverflowError&) {
    MsgBox(StreamRefusalText(kReadError, s.FilePos, false));
    return false;
  } catch (const ConversionError&) {
    MsgBox(StreamRefusalText(kReadError, s.FilePos, false));
    return false;
  }
  if (static_cast<std::size_t>(s.FilePos) != s.Bytes().size()) {
    MsgBox(StreamRefusalText(kReadError, s.FilePos, true));
    return false;
  }
  return true;
}

}  // namespace tz
