// Whatever Open accepts can be kept: the file of the input (tests/fuzz/open_roads.h), once
// opened on any road from the program's start, saves as this model's file and that file reads
// back. A container of this model also comes back holding the working data (IsDataChanged
// sees no change once the fields the file does not carry are taken over) and the working data
// encode for the radio. Older headerless files and other models' files are held to the save
// and the read-back only: what this model's file keeps of them differs by its own rules (an
// offset of 0 comes back as its default, friend marks of group contacts are not kept) and an
// import can bring a 5-tone decode-ID count without its digits, which the radio write refuses
// naming the field.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/file_image.h"
#include "core/transfer_map.h"
#include "files/container.h"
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

// A container of this model.
bool ThisModelsContainer() {
  FileHeadState head;
  return Check_FileHead(head) == FileKind::OwnContainer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::BeginAsProgram(data, size);
  const auto path = fuzz::RoadFile(bytes);
  CurrentFile().CurFileName = path.string();
  const bool own = ThisModelsContainer();
  test::TestPrompt().Reset();
  if (!Open_FileData(LoadNotice::Silent)) return 0;
  const std::string saved = (path.parent_path() / "saved.rdt").string();
  CurrentFile().CurFileName = saved;
  if (!SaveCurrentFile()) Fail("what opened cannot be saved");
  if (!Load_FileData(saved, LoadMode::ImageOnly, LoadNotice::Silent)) Fail("the saved file cannot be read back");
  if (!own) return 0;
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
