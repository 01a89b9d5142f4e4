#include "import/g606ht_import.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/members.h"
#include "core/view_hooks.h"
#include "files/container.h"
#include "files/field_stream.h"
#include "files/headerless.h"
#include "files/importers.h"
#include "import/g606ht_container.h"
#include "import/g606ht_dcf.h"
#include "import/g606ht_family.h"
#include "import/imported_image.h"
#include "import/standard_reader.h"
#include "import/standard_writers.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr std::size_t kTagSize = 5;
constexpr std::size_t kFrameSize = 2 * kTagSize + 4;
// Where a raw file's head holds its band code: after the model's 8 bytes.
constexpr std::int64_t kHeadBandOffset = 8;

bool Fail() {
  GetCurAllData();
  MsgBox(GetLangText(kFileErrorText));
  return false;
}

// The same, saying what of the file could not be read and where.
bool Fail(FilePart part, std::int64_t offset) {
  GetCurAllData();
  ShowUnreadable(part, offset);
  return false;
}

}  // namespace

void CopyG606HTDigitContacts(const G606HTFamily& family) {
  auto& image = File().DigitContacts;
  // Past the image's fresh tail every slot is an unused slot already; a contact not in use
  // takes that form anyway (ImageAsFileKeepsIt), so the copy ends with the last one in use
  // (the family's slots no file reached hold none).
  std::size_t end = image.FreshFrom();
  for (std::size_t p = std::min(family.DigitContacts.Reached(), image.size()); p > end; --p)
    if (family.DigitContacts[p - 1].Valid > 0) {
      end = p;
      break;
    }
  for (std::size_t p = 0; p < end; ++p) {
    Contacts& to = image[p];
    if (p >= family.DigitContacts.size()) {
      to = Contacts{};
      to.ID = static_cast<std::int32_t>(p + 1);
      continue;
    }
    // The record whole: every field the file carries, so nothing of the data open before
    // (an earlier file's country or remarks) stays beside it.
    to = family.DigitContacts[p];
  }
}

bool G606HT_LoadFile(std::span<const std::uint8_t> bytes) {
  try {
    if (bytes.size() < kFrameSize) return Fail(FilePart::FileEnd, static_cast<std::int64_t>(bytes.size()));
    const std::string tag(bytes.begin(), bytes.begin() + kTagSize);
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(bytes[kTagSize + i]) << (8 * i);
    if (n > bytes.size() - kFrameSize) return Fail(FilePart::ContainerLength, static_cast<std::int64_t>(kTagSize));
    const std::span<const std::uint8_t> body(bytes.data() + kTagSize + 4, n);
    if (!G606HT_Get_FileData_Ver(body, tag)) {
      GetCurAllData();
      return false;
    }
    // Nothing of the data open before: the image starts fresh.
    StartImportedImage();
    G606HT_DataToStandard(G606HT());
    StandardToData(kThisModelName);
    CopyG606HTDigitContacts(G606HT());
    ImportedImageAsFileKeepsIt(File());
    // Whatever opens can be saved: a value this model's file cannot hold refuses the file.
    if (!ImageFitsFile()) {
      GetCurAllData();
      return false;
    }
    if (!FileImageToData()) return Fail();
    RemoveDuplicateMembersOfOpen();
    ShowListByData();
    return true;
  } catch (const UnreadableValue& e) {
    GetCurAllData();
    ShowUnreadable(e);
    return false;
  } catch (const std::exception&) {
    return Fail();
  }
}

bool G606HT_LoadRawFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    MsgBox(GetLangText(kFileErrorText));
    return false;
  }
  return G606HT_LoadRawBytes(bytes);
}

bool G606HT_LoadRawBytes(std::span<const std::uint8_t> file) {
  try {
    // The header's band becomes this model's band, so it must be one this model knows.
    UnreadablePlace where;
    if (!G606HT_LoadDcfFile(file, &where)) {
      ShowUnreadable(where);
      return false;
    }
    if (!IsKnownBandCode(G606HT().RadioData.Band)) {
      ShowUnreadable(BandPart(G606HT().RadioData.Band), kHeadBandOffset);
      return false;
    }
    G606HT_DataToStandard(G606HT());
    return true;
  } catch (const std::exception&) {
    MsgBox(GetLangText(kFileErrorText));
    return false;
  }
}

void G606HT_RawFileToImage() {
  // Nothing of the data open before (the open's copy of them included): the image starts fresh,
  // on the header's band. The header is never read from the tree; the band reaches the data
  // with the image, so a failure before the image is taken keeps the band as it was.
  StartImportedImage(G606HT().RadioData.Band);
  StandardToData(kThisModelName);
  CopyG606HTDigitContacts(G606HT());
  ImportedImageAsFileKeepsIt(File());
}

void RegisterG606HTImporter() {
  ImporterFamily f;
  f.Name = "G606HT";
  f.CheckModel = [](const std::string& model, const std::string& version) { return G606HT_CheckModel(model, version); };
  f.IsFileData_Ver = G606HT_IsFileData_Ver;
  f.LoadFile = G606HT_LoadFile;
  f.SizeDigitContacts = SizeG606HTDigitContacts;
  f.DigitContactEntries = kG606HTContainerDigitContacts;
  f.RawFileDigitContactEntries = kG606HTRawDigitContacts;
  f.LoadRawFile = G606HT_LoadRawFile;
  f.LoadRawBytes = G606HT_LoadRawBytes;
  f.RawFileToImage = G606HT_RawFileToImage;
  RegisterImporter(std::move(f));
}

}  // namespace tz
