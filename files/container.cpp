#include "files/container.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <array>
#include <cerrno>
#include <exception>
#include <functional>
#include <optional>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/file_failure.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/members.h"
#include "core/value_place.h"
#include "core/view_hooks.h"
#include "files/field_stream.h"
#include "files/field_stream_frame.h"
#include "files/file_form.h"
#include "files/file_keeps.h"
#include "files/headerless.h"
#include "files/importers.h"
#include "files/kept_contacts.h"
#include "files/open_notices.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kTagSize = 5;
constexpr std::size_t kStreamStart = 9;  // tag and length
constexpr std::size_t kFrameSize = 14;   // both tags and the length
constexpr std::size_t kHeadEnd = kStreamStart + 8 + 2 + 4;
constexpr int kFirstVersion = 1000;
constexpr int kLastVersion = 1054;

void ShowFileError() { MsgBox(GetLangText(kFileErrorText)); }

std::string TextAt(Bytes b, std::size_t at, std::size_t n) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

std::int32_t LongAt(Bytes b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                                   static_cast<std::uint32_t>(b[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The stream length of a container, when the file is exactly as long as it says; -1 when
// not (a cut or lengthened file).
std::int64_t StreamLength(Bytes b) {
  if (b.size() < kStreamStart) return -1;
  const std::int64_t n = LongAt(b, kTagSize);
  if (n < 0 || n + static_cast<std::int64_t>(kFrameSize) != static_cast<std::int64_t>(b.size())) return -1;
  return n;
}

FileKind CheckHead(Bytes b, FileHeadState& head) {
  head = {};
  head.Tag = TextAt(b, 0, std::min(kTagSize, b.size()));
  if (!IsFileVer_Tag(head.Tag)) return FileKind::Headerless;
  const std::int64_t n = StreamLength(b);
  if (n < 0) {
    ShowUnreadable(FilePart::ContainerLength, static_cast<std::int64_t>(kTagSize));
    return FileKind::Refused;
  }
  if (b.size() < kHeadEnd + kTagSize) {
    // A stream too short to hold its head.
    ShowUnreadable(FilePart::FileEnd, static_cast<std::int64_t>(b.size()));
    return FileKind::Refused;
  }
  if (TextAt(b, static_cast<std::size_t>(n) + kStreamStart, kTagSize) != head.Tag) {
    ShowUnreadable(FilePart::ClosingTag, n + static_cast<std::int64_t>(kStreamStart));
    return FileKind::Refused;
  }
  head.HeadModel = TextAt(b, kStreamStart, 8);
  head.HeadVersion = TextAt(b, kStreamStart + 10, 4);
  if (IsKnownFile(head.HeadModel, head.HeadVersion) != ModelCheck::Known) return FileKind::OtherModel;
  // The tag is a "V"-plus-number here, so it is either read or refused.
  return IsFileData_Ver(head.Tag) == VersionCheck::Readable ? FileKind::OwnContainer : FileKind::Refused;
}

// Parses the container's stream into the file image and, for mode 2, makes it the working
// data. Any failure restores the file image from the working tables.
bool LoadContainer(Bytes b, LoadMode mode, LoadNotice notice) {
  CodeplugStream s;
  if (!ContainerStream(b, s)) {
    GetCurAllData();
    ShowUnreadable(FilePart::ContainerLength, static_cast<std::int64_t>(kTagSize));
    return false;
  }
  if (!Get_FileData_Ver(s)) {
    GetCurAllData();
    return false;
  }
  if (mode == LoadMode::ImageOnly) return true;
  if (!RadioTakesImage()) {
    GetCurAllData();
    return false;
  }
  if (!OpenedImageToData(static_cast<std::int64_t>(kStreamStart) + 8)) {
    GetCurAllData();
    return false;
  }
  RemoveDuplicateMembersOfOpen();
  ShowListByData();
  CurrentFile().IsUntitled = false;
  OpenNoticeScope::ShowHeld();
  if (notice == LoadNotice::Show) MsgBox(kLoadOk);
  return true;
}

// Text 99113, with the place of the refused value under it when it names one.
void ShowRefused(RefusedField field) { MsgBox(WithValuePlace(GetLangText(kFileErrorText), File(), {&field, 1})); }

// Serialises the file image into `stream`; a value the stream cannot hold is shown, named.
bool WriteImage(CodeplugStream& stream) {
  try {
    Set_FileData_Ver(stream);
    return true;
  } catch (const std::exception&) {
    ShowRefused(stream.RefusedValue);
    return false;
  }
}

RadioCheck& InstalledRadioCheck() {
  static RadioCheck check;
  return check;
}

// Asks the other models' families in their fixed order.
bool OpenOtherModel(const FileHeadState& head, std::span<const std::uint8_t> file) {
  for (const ImporterFamily& f : Importers()) {
    if (f.CheckModel(head.HeadModel, head.HeadVersion) != ModelCheck::Known) continue;
    f.SizeDigitContacts(f.DigitContactEntries);
    if (f.IsFileData_Ver(head.Tag) != VersionCheck::Readable) return false;
    if (!f.LoadFile(file)) return false;
    OpenNoticeScope::ShowHeld();
    MsgBox(kLoadOk);
    return true;
  }
  // No family reads the model and data version the head names.
  ShowUnreadable(HeadPart(head.HeadModel, head.HeadVersion), static_cast<std::int64_t>(kStreamStart));
  return false;
}

}  // namespace

std::string UnreadableText(std::string_view part, std::int64_t offset) {
  return GetLangText(kFileErrorText) + "\n" + GetLangTextWith(99553, {part, std::to_string(offset)});
}

std::string UnreadableText(FilePart part, std::int64_t offset) {
  return UnreadableText(GetLangText(static_cast<std::int32_t>(part)), offset);
}

std::string StreamRefusalText(std::string_view text, std::int64_t pos, bool bytesLeft) {
  const FilePart part = bytesLeft ? FilePart::FileEnd : FilePart::Data;
  return std::string(text) + "\n" +
         GetLangTextWith(99553, {GetLangText(static_cast<std::int32_t>(part)), std::to_string(kStreamOffset + pos)});
}

std::string HeadPart(std::string_view model, std::string_view version) {
  const auto shown = [](std::string_view bytes) {
    std::string out;
    // As the model checks take them: without trailing blanks, up to the first 0.
    for (char c : RTrimNullView(CpView::OfBytes(bytes)).Bytes()) {
      const auto b = static_cast<unsigned char>(c);
      out.push_back(b >= 0x20 && b < 0x7F ? c : '?');
    }
    return out;
  };
  return GetLangTextWith(99556, {shown(model), shown(version)});
}

std::string BandPart(std::int64_t code) { return GetLangTextWith(99559, {std::to_string(code)}); }

void ShowUnreadable(std::string_view part, std::int64_t offset) { MsgBox(UnreadableText(part, offset)); }

void ShowUnreadable(FilePart part, std::int64_t offset) { MsgBox(UnreadableText(part, offset)); }

void ShowUnreadable(const UnreadablePlace& place) { ShowUnreadable(place.Part, place.Offset); }

void ShowUnreadable(const UnreadableValue& value) {
  const std::string place = value.what();
  MsgBox(place.empty() ? GetLangText(kFileErrorText) : GetLangText(kFileErrorText) + "\n" + place);
}

bool OpenedImageToData(std::int64_t bandOffset) {
  const std::int16_t band = File().RadioData.Band;
  if (!IsKnownBandCode(band)) {
    ShowUnreadable(BandPart(band), bandOffset);
    return false;
  }
  if (FileImageToData()) return true;
  ShowFileError();
  return false;
}

bool ContainerStream(std::span<const std::uint8_t> file, FieldCursor& stream) {
  const std::int64_t n = StreamLength(file);
  if (n <= 0) return false;
  stream.Borrow(file.subspan(kStreamStart, static_cast<std::size_t>(n)));
  stream.FilePos = 0;
  stream.FileVersion = TextAt(file, 0, kTagSize);
  stream.Limited.clear();
  return true;
}

bool IsFileVer_Tag(std::string_view text) { return !text.empty() && text[0] == 'V' && IsNumber(text.substr(1)); }

VersionCheck IsFileData_Ver(std::string_view tag) {
  if (!IsFileVer_Tag(tag)) return VersionCheck::NoTag;
  for (int v = kFirstVersion; v <= kLastVersion; ++v)
    if (tag == "V" + std::to_string(v)) return VersionCheck::Readable;
  MsgBox(std::string(kVersionError) + "\nSoft FileVersion:" + kStreamVersionTag + "\nOpen FileVersion:" +
         std::string(tag));
  return VersionCheck::Refused;
}

FileKind Check_FileHead(FileHeadState& head) {
  FileBytes file;
  if (!ReadWholeFile(CurrentFile().CurFileName, file)) {
    ShowFileError();
    return FileKind::Refused;
  }
  return CheckHead(file.Bytes(), head);
}

bool Open_FileData(LoadNotice notice) {
  FileLoadScope scope;
  OpenNoticeScope notices;
  FileState& state = CurrentFile();
  FileBytes file;
  if (!ReadWholeFile(state.CurFileName, file)) {
    ShowFileError();
    return false;
  }
  const Bytes b = file.Bytes();
  bool ok = false;
  FileHeadState head;
  switch (CheckHead(b, head)) {
    case FileKind::OwnContainer:
      ok = LoadContainer(b, LoadMode::MakeWorking, notice);
      break;
    case FileKind::Headerless:
      // A raw file of another model gets that family's table sized by the loader, once the
      // head has named the family.
      ok = LoadFileAnyVersion(b, notice);
      break;
    case FileKind::OtherModel:
      ok = OpenOtherModel(head, b);
      // The data are this model's now, but no file of this model holds them yet.
      if (ok) state.IsUntitled = true;
      break;
    case FileKind::Refused:
      break;
  }
  if (!ok) return false;
  KeepOpenedAsBaseline();
  return true;
}

bool Load_FileData(const std::string& path, LoadMode mode, LoadNotice notice) {
  FileLoadScope scope;
  OpenNoticeScope notices;
  FileBytes file;
  if (!ReadWholeFile(path, file)) {
    GetCurAllData();
    ShowFileError();
    return false;
  }
  return LoadContainer(file.Bytes(), mode, notice);
}

void SetRadioCheck(RadioCheck check) { InstalledRadioCheck() = std::move(check); }

namespace {

// More rounds than any file needs: a value taken stays in its range, so the second asking
// finds only what the first value taken brought to light.
constexpr int kTakingRounds = 8;

// Rounds of taking that never settle (each value taken brings another to light): the file is
// refused, naming the value taken last.
void ShowUnsettled(RefusedField last) { ShowRefused(last); }

// Every value an open took, each field once, in the order its field was first taken: a field
// taken again keeps its entry, from the value in the file to the value taken last. The values
// are kept in the batches they were taken in, each moved in whole, and found by their field's
// address, so that taking a value costs the same however many came before it.
class TakenSoFar {
 public:
  void Add(std::vector<TakenValue>&& batch) {
    // A first batch whose fields rise (a table walked in order, as the writers and the radio
    // walk them) names each field once: it is kept without being looked up, until a second
    // batch asks for its fields.
    if (batches_.empty() && std::adjacent_find(batch.begin(), batch.end(), [](const TakenValue& a, const TakenValue& b) {
                              return !std::less<const void*>()(a.Field.At, b.Field.At);
                            }) == batch.end()) {
      size_ = batch.size();
      if (!batch.empty()) batches_.push_back(std::move(batch));
      indexed_ = false;
      return;
    }
    if (!indexed_) Index();
    const auto b = static_cast<std::uint32_t>(batches_.size());
    Reserve(size_ + batch.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      TakenValue& v = batch[i];
      Slot& slot = Find(v.Field.At);
      if (slot.At) {
        (slot.Batch == b ? batch : batches_[slot.Batch])[slot.Index].To = std::move(v.To);
        continue;
      }
      slot = {v.Field.At, b, static_cast<std::uint32_t>(kept)};
      ++size_;
      if (kept != i) batch[kept] = std::move(v);
      ++kept;
    }
    batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(kept), batch.end());
    if (kept) batches_.push_back(std::move(batch));
  }
  bool Empty() const { return batches_.empty(); }
  const TakenValue& Last() const { return batches_.back().back(); }
  template <class F>
  void ForEach(F&& f) const {
    for (const std::vector<TakenValue>& batch : batches_)
      for (const TakenValue& v : batch) f(v);
  }
  std::size_t Size() const { return size_; }

 private:
  // Where a field's entry is kept, found by the field's address in a table of its own (open
  // addressing: no allocation per value).
  struct Slot {
    const void* At = nullptr;
    std::uint32_t Batch = 0, Index = 0;
  };
  // The slot of `at`: its entry's, or the empty one it would take.
  Slot& Find(const void* at) {
    const std::size_t mask = slots_.size() - 1;
    auto h = reinterpret_cast<std::uintptr_t>(at);
    h = (h ^ (h >> 29)) * 0x9E3779B97F4A7C15u;
    for (std::size_t i = (h >> 20) & mask;; i = (i + 1) & mask)
      if (slots_[i].At == at || !slots_[i].At) return slots_[i];
  }
  // Every entry kept so far found by its field.
  void Index() {
    indexed_ = true;
    Reserve(size_);
    for (std::size_t b = 0; b < batches_.size(); ++b)
      for (std::size_t i = 0; i < batches_[b].size(); ++i)
        Find(batches_[b][i].Field.At) = {batches_[b][i].Field.At, static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(i)};
  }
  // Room for `n` entries at most half full, the entries kept.
  void Reserve(std::size_t n) {
    if (2 * n <= slots_.size()) return;
    std::size_t room = 64;
    while (room < 2 * n) room *= 2;
    std::vector<Slot> old(room);
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.At) Find(s.At) = s;
  }

  std::vector<std::vector<TakenValue>> batches_;
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  bool indexed_ = true;  // every entry is in slots_
};

// The fields the radio took and their bytes as it took them. When the write and the reading
// back that follow leave each of them so, and take or limit nothing, the image is the one the
// radio was last asked and took whole: a write and reading back of the image just read back
// changes nothing else.
class TakenBytes {
 public:
  // A field just taken, as it now holds.
  void Add(RefusedField field) {
    fields_.push_back(field);
    const auto* at = static_cast<const std::byte*>(field.At);
    bytes_.insert(bytes_.end(), at, at + field.Size);
  }
  bool Empty() const { return fields_.empty(); }
  void Clear() {
    fields_.clear();
    bytes_.clear();
  }
  // Whether every field holds the bytes it was taken with, after the write and reading back
  // whose digital contacts' block was `kept`: a field its reading left as it was is not looked
  // at again (half a million records are not gone through for a ring in every fourth).
  bool AsTaken(const KeptDigitBlock& kept) const {
    const auto head = std::as_const(File().DigitContacts).Head();
    std::size_t at = 0;
    for (const RefusedField& f : fields_) {
      if (!ReadingLeftAsItWas(kept, head, f) && std::memcmp(f.At, bytes_.data() + at, f.Size) != 0) return false;
      at += f.Size;
    }
    return true;
  }

 private:
  std::vector<RefusedField> fields_;
  std::vector<std::byte> bytes_;
};

// Takes the values a write or the radio reported into the file image and adds them to `all`.
// False, after text 99113 with its place, when one names no field of the image (a value
// computed from fields): nothing mends it, and nothing is taken. `asRead` tells whether every
// value lay in a number of a digital contact that stays as this model's reading gives it
// back (its packed head carries the value taken): the image is then still as written and
// read back, but for those numbers.
bool TakeIntoImage(std::vector<TakenValue>&& taken, TakenSoFar& all, bool* asRead = nullptr,
                   TakenBytes* asTaken = nullptr) {
  const auto& contacts = std::as_const(File().DigitContacts);
  // Values taken in the digital contacts' numbers (a ring, a call type) leave them as the
  // reading made them: the next check and the radio's packed area trust what is known of them.
  // Each is looked at right after it is taken, while its record is at hand.
  AsReadThroughTaking carry(contacts.Head(), contacts.ContentStamp());
  RefusedField unplaced;
  if (!TakeValues(File(), taken, &unplaced, [&](std::size_t i, const void*) {
        carry.Taken(taken[i].Field);
        if (asTaken) asTaken->Add(taken[i].Field);
      })) {
    ShowRefused(unplaced);
    return false;
  }
  const bool kept = carry.Keep(contacts.Head().size(), contacts.ContentStamp());
  if (asRead) *asRead = kept && carry.OnlyInHead();
  all.Add(std::move(taken));
  return true;
}

// Holds the list of changes: each value taken, then each value the file limits; a member list
// taken out of use is said among the records instead, by its name and place, as it is taken
// (ListLeftOutLine).
void HoldChanges(const TakenSoFar& taken, const std::vector<LimitedValue>& limited) {
  std::vector<std::string> lines;
  lines.reserve(taken.Size() + limited.size());
  TakenLineMaker maker(File());
  taken.ForEach([&](const TakenValue& v) {
    if (v.From != v.To && !TakesListOutOfUse(File(), v)) lines.push_back(maker.Line(v));
  });
  for (const LimitedValue& v : limited) lines.push_back(LimitedValueLine(v));
  HoldOpenChanges(std::move(lines));
}

// Each member list a batch of values takes out of use, held among the open's records by its name
// and place, while the image holds it as the file did.
void HoldListsLeftOut(const std::vector<TakenValue>& batch) {
  std::vector<std::string> removed;
  for (const TakenValue& v : batch)
    if (std::optional<std::string> line = ListLeftOutLine(File(), v)) removed.push_back(std::move(*line));
  HoldOpenRecords(std::move(removed));
}

// Asks the radio (RadioCheck) until it takes the image whole, taking each value it reports with
// the nearest value it takes. False, after text 99113 with the place, for a value no value taken
// mends. `asRead`, when given, tells whether every value taken lay in a digital contact's
// number that leaves it as this model's reading gives it back (TakeIntoImage); `asTaken`
// keeps the fields taken as they were taken.
bool RadioTakesTaking(TakenSoFar& all, bool& tookAny, bool* asRead = nullptr, TakenBytes* asTaken = nullptr) {
  tookAny = false;
  if (asRead) *asRead = true;
  const RadioCheck& check = InstalledRadioCheck();
  if (!check) return true;
  RefusedField last;
  for (int round = 0; round < kTakingRounds; ++round) {
    RadioAnswer answer = check(File());
    if (answer.Refused) {
      MsgBox(WithValuePlace(GetLangText(kFileErrorText), File(), *answer.Refused));
      return false;
    }
    if (answer.Taken.empty()) return true;
    last = answer.Taken.back().Field;
    HoldListsLeftOut(answer.Taken);
    bool batchAsRead = false;
    if (!TakeIntoImage(std::move(answer.Taken), all, &batchAsRead, asTaken)) return false;
    if (asRead) *asRead = *asRead && batchAsRead;
    tookAny = true;
  }
  ShowUnsettled(last);
  return false;
}

// The values of the file image that this model's file keeps otherwise (FindFileChanges, the
// check a save asks, which reads the stream back into a fresh start): after the image was
// written and read back over itself, those its stream does not carry (a radio ID's colour code,
// the 2-tone decode settings, the user's 5-tone standard, a preset text's number), which that
// reading leaves as the image held them. Each is taken and listed among the values this
// model's file keeps otherwise, so that the first save asks of nothing the opened file held.
// False, after text 99113 with the value's place, when the check fails.
bool TakeWhatTheFileKeepsOtherwise() {
  std::vector<TakenValue> values;
  try {
    values = ValuesTheFileChanges(File(), CheckedFor::Open);
  } catch (const FileCheckRefused& e) {
    ShowUnreadable(e);
    return false;
  }
  if (values.empty()) return true;
  std::vector<std::string> lines = TakenLines(File(), values);
  RefusedField unplaced;
  if (!TakeValues(File(), values, &unplaced)) {
    ShowRefused(unplaced);
    return false;
  }
  HoldFileFormChanges(std::move(lines));
  return true;
}

// The file image written as this model's file and read back over itself, so the data open in
// the very form a save and a reopen give, then asked of the radio. A value the file would wrap
// or cut, or the radio cannot hold, is taken at the nearest value it takes and listed, and the
// image asked again until both take it; the values the file limits are listed as a save lists
// them. The list is held for a file that opens: a refused one tells of nothing taken.
bool ImageAsWrittenAndRead() {
  TakenSoFar taken;
  std::vector<LimitedValue> limited;
  RefusedField last;
  // What the radio took in the round before, after which it took the image whole.
  TakenBytes radioTook;
  // A member below 0 names nothing: it leaves its list before the writing would make it the
  // first channel.
  TakeMembersBelowZeroOfOpen(File());
  bool formTaken = false;
  for (int round = 0; round < kTakingRounds; ++round) {
    CodeplugStream stream;
    stream.TakeNearest = true;
    stream.HoldLimitedNotice = true;
    stream.MayKeepDigitContacts = true;
    if (!WriteImage(stream)) return false;
    if (!stream.Taken.empty()) {
      // Taken first, then written again: a packed contact's fields reach the stream only so.
      last = stream.Taken.back().Field;
      radioTook.Clear();
      if (!TakeIntoImage(std::move(stream.Taken), taken)) return false;
      continue;
    }
    if (!Get_FileData_Ver(stream, ParseOver::Image)) return false;
    NoteMarksAsWritten(stream.KeptDigitContacts, std::as_const(File().DigitContacts).ContentStamp());
    limited.insert(limited.end(), stream.Limited.begin(), stream.Limited.end());
    if (!formTaken) {
      formTaken = true;
      if (!TakeWhatTheFileKeepsOtherwise()) return false;
    }
    // The write and reading back left what the radio took as it took it and limited nothing:
    // the radio would be asked the very image it took whole.
    if (!radioTook.Empty() && stream.Limited.empty() && radioTook.AsTaken(stream.KeptDigitContacts)) {
      HoldChanges(taken, limited);
      return true;
    }
    radioTook.Clear();
    bool tookAny = false;
    bool asRead = false;
    if (!RadioTakesTaking(taken, tookAny, &asRead, &radioTook)) return false;
    // What the radio took is written and read back once more, unless it is only numbers of
    // digital contacts that stay as the reading gives them back: the image just read back
    // comes back from a write as it is, and so do they, so the radio would be asked the same
    // image again.
    if (tookAny && !asRead) continue;
    HoldChanges(taken, limited);
    return true;
  }
  ShowUnsettled(last.At || taken.Empty() ? last : taken.Last().Field);
  return false;
}

}  // namespace

bool RadioTakesImage() {
  TakenSoFar taken;
  bool tookAny = false;
  if (!RadioTakesTaking(taken, tookAny)) return false;
  HoldChanges(taken, {});
  return true;
}

bool ImageFitsFile() { return ImageAsWrittenAndRead(); }

bool SaveCurrentFile(const SaveChangesQuestion& mayChange) {
  try {
    CopyDataToImage();
  } catch (const std::bad_alloc&) {
    // No room for the copy of the working data: said as a write without room, as for the stream.
    MsgBox(WriteFailureText(CurrentFile().CurFileName, ENOMEM));
    CurrentFile().SaveFailed = true;
    return false;
  } catch (const std::exception&) {
    MsgBox(kCopyToImageError);
    CurrentFile().SaveFailed = true;
    return false;
  }
  bool saved = false;
  CodeplugStream stream;
  try {
    // What the file would give back otherwise is asked about before anything is written: the
    // values it changes (found before the writing, which cuts the group lists of the image),
    // each where it lies, a value the file limits among them; the count of the friend marks,
    // which the file limits too, lies in no field.
    std::optional<FileChanges> changes;
    if (mayChange) changes = FindFileChanges(File());
    stream.HoldLimitedNotice = static_cast<bool>(mayChange);
    Set_FileData_Ver(stream);
    if (changes)
      for (const LimitedValue& v : stream.Limited)
        if (v.What.Key == limit_names::kFriendMarks) changes->AddLine(LimitedValueLine(v));
    if (!changes || changes->Count() == 0 || mayChange(*changes)) saved = Save_FileData(stream);
  } catch (const FileCheckRefused& e) {
    // The check could not say what the file keeps: the value it failed on is named, and
    // nothing is written without the question it owed.
    ShowUnreadable(e);
  } catch (const std::bad_alloc&) {
    // No room for the stream is no value the file cannot hold: said as a write without room.
    MsgBox(WriteFailureText(CurrentFile().CurFileName, ENOMEM));
  } catch (const std::exception&) {
    // A value the stream cannot hold (named, so the user can find it), or a stream longer
    // than a file may be.
    ShowRefused(stream.RefusedValue);
  }
  // The file image now holds the working data although the file does not.
  if (!saved) CurrentFile().SaveFailed = true;
  return saved;
}

bool Save_FileData(const FieldCursor& s) {
  std::string tag = s.FileVersion;
  tag.resize(kTagSize, '\0');
  // The serialised stream is exactly FilePos bytes long.
  const auto n = static_cast<std::uint32_t>(s.FileData.size());
  char length[4];
  for (int i = 0; i < 4; ++i) length[i] = static_cast<char>(n >> (8 * i));
  // The tag, the length, the stream where it lies and the tag again.
  const std::array<std::string_view, 4> out = {
      tag, std::string_view(length, 4), std::string_view(reinterpret_cast<const char*>(s.FileData.data()), n), tag};
  if (!WriteFileAtomic(CurrentFile().CurFileName, out, true)) {
    MsgBox(WriteFailureText(CurrentFile().CurFileName, errno));
    return false;
  }
  CurrentFile().IsUntitled = false;
  MsgBox(kSaveOk);
  return true;
}

}  // namespace tz
