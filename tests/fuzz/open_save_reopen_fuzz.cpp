// Whatever Open accepts can be kept: the file of the input (tests/fuzz/open_roads.h), once
// opened on any road from the program's start, saves as this model's file and that file reads
// back. This model's own files also come back holding the working data, and the working data
// encode for the radio: a container's read-back shows no change (IsDataChanged) once the
// fields the file does not carry are taken over; an older headerless file's save, read over
// the working data (what the file does not carry keeps the older file's values), shows none
// either. Other models' files are held to the save and the read-back only: what this model's
// file keeps of them differs by its own rules (friend marks of group contacts are not kept)
// and an import can bring a 5-tone decode-ID count without its digits, which the radio write
// refuses naming the field.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/file_image.h"
#include "core/transfer_map.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/headerless.h"
#include "platform/files.h"
#include "tests/fuzz/open_roads.h"

namespace {

using namespace tz;

// The path of the first field in which a and b differ, "" when none does.
template <class T>
std::string WhereDifferent(const T& a, const T& b) {
  if (test::Same(a, b)) return "";
  if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::string at = WhereDifferent(a[i], b[i]); !at.empty() || !test::Same(a[i], b[i]))
        return "[" + std::to_string(i) + "]" + at;
  } else if constexpr (HasFieldList<T>) {
    std::string out;
    ForEachFieldPair(a, b, [&](const char* name, const auto& x, const auto& y) {
      if (out.empty() && !test::Same(x, y)) out = std::string(".") + name + WhereDifferent(x, y);
    });
    return out;
  }
  return "";
}

// The fields this model's file does not carry take their fresh-start values when it is read:
// the user-defined 5-tone standard and the 2-tone decode settings outside the decode list.
void TakeUncarried(Codeplug& reread, const Codeplug& open) {
  reread.RadioData.Tone5Data.CurTone5DefineTS = open.RadioData.Tone5Data.CurTone5DefineTS;
  Tone2Data& t = reread.RadioData.Tone2Data;
  const Tone2Data& o = open.RadioData.Tone2Data;
  t.Decode_FirstTone = o.Decode_FirstTone;
  t.Decode_SecondTone = o.Decode_SecondTone;
  t.Decode_ACK = o.Decode_ACK;
  t.DecodeType = o.DecodeType;
}

std::string AllDifferences(const Codeplug& a, const Codeplug& b) {
  std::string out;
  test::ForEachPart(a, b, false, [&](const char* name, const auto& x, const auto& y) {
    using P = std::remove_cvref_t<decltype(x)>;
    if constexpr (test::IsTable<P>::value) {
      for (std::size_t i = 0; i < P::size(); ++i)
        if (!test::Same(x[i], y[i])) {
          out += std::string(" ") + name + "[" + std::to_string(i) + "]" + WhereDifferent(x[i], y[i]);
          break;
        }
    } else if (!test::Same(x, y)) {
      out += std::string(" ") + name + WhereDifferent(x, y);
    }
  });
  return out;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  for (const auto& m : test::TestPrompt().shown) std::fprintf(stderr, "shown: %s\n", m.text.c_str());
  std::abort();
}

// Whose file the input is: this model's container, this model's older headerless file, or
// another's.
enum class Whose { Container, OlderFile, Other };

Whose WhoseFile(const std::filesystem::path& path) {
  FileHeadState head;
  switch (Check_FileHead(head)) {
    case FileKind::OwnContainer:
      return Whose::Container;
    case FileKind::Headerless: {
      // The head: model (8 bytes), band (2), data version (4).
      std::string h(14, '\0');
      std::ifstream(path, std::ios::binary).read(h.data(), 14);
      return IsKnownFile(h.substr(0, 8), h.substr(10, 4)) == ModelCheck::Known ? Whose::OlderFile : Whose::Other;
    }
    default:
      return Whose::Other;
  }
}

// The saved file read over the working data: what it does not carry keeps their values.
void ReadOverWorkingData(const std::string& saved) {
  File() = Live();
  std::vector<std::uint8_t> b;
  CodeplugStream s;
  if (!ReadWholeFile(saved, b) || !ContainerStream(b, s) || !Get_FileData_Ver(s, ParseOver::Image))
    Fail("the saved file cannot be read over the working data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::BeginAsProgram(data, size);
  const auto path = fuzz::RoadFile(bytes);
  CurrentFile().CurFileName = path.string();
  const Whose whose = WhoseFile(path);
  test::TestPrompt().Reset();
  if (!Open_FileData(LoadNotice::Silent)) return 0;
  const std::string saved = (path.parent_path() / "saved.rdt").string();
  CurrentFile().CurFileName = saved;
  if (!SaveCurrentFile()) Fail("what opened cannot be saved");
  if (!Load_FileData(saved, LoadMode::ImageOnly, LoadNotice::Silent)) Fail("the saved file cannot be read back");
  if (whose == Whose::Other) return 0;
  // An older file keeps what this model's file does not carry (a radio ID's colour code,
  // the SMS boxes): everything the file carries must come back as it opened.
  if (whose == Whose::OlderFile)
    ReadOverWorkingData(saved);
  else
    TakeUncarried(File(), Live());
  if (IsDataChanged())
    Fail(std::string("read back, the data differ:") + (IsSameSettingsData() ? "" : " settings") +
         (IsSameListData() ? "" : " lists") + (IsSameExtendedData() ? "" : " extended") +
         AllDifferences(File(), Live()));
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  if (!EncodeAll({1, 1})) Fail("what opened cannot be encoded");
  return 0;
}
