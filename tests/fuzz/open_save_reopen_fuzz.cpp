// Whatever Open accepts can be kept: the file of the input (tests/fuzz/open_roads.h), once
// opened on any road from the program's start, saves as this model's file and that file reads
// back. Every file also comes back holding the working data and the working data encode for
// the radio: the read-back of a container of this model or of another model's file (container
// or .dcf) shows no change (IsDataChanged) once the fields the file does not carry are taken
// over, as an import leaves only data this model's own file could hold; an older headerless
// file of this model keeps what the file does not carry (a radio ID's colour code, the SMS
// boxes), so its save is read over the working data and must show no change either.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/field_values.h"
#include "core/file_image.h"
#include "core/transfer_map.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/headerless.h"
#include "platform/files.h"
#include "tests/fuzz/open_roads.h"

namespace tz {
namespace {

// The paths of the fields in which a and b differ, each with both values where it is a
// number, "" when none does.
// ".name<where>," at the end of `out`; out of line, since it is written for every field.
[[gnu::noinline]] void AppendField(std::string& out, const char* name, const std::string& where) {
  out += '.';
  out += name;
  out += where;
  out += ',';
}

// Out of line, each type once: inlined into one another and into every part of a codeplug,
// these made one function of a hundred kilobytes that took half a minute to compile.
template <class T>
[[gnu::noinline]] std::string WhereDifferent(const T& a, const T& b) {
  if (test::Same(a, b)) return "";
  if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::string at = WhereDifferent(a[i], b[i]); !at.empty() || !test::Same(a[i], b[i]))
        return "[" + std::to_string(i) + "]" + at;
  } else if constexpr (HasFieldList<T>) {
    std::string out;
    ForEachFieldPair(a, b, [&](const char* name, const auto& x, const auto& y) {
      if (!test::Same(x, y)) AppendField(out, name, WhereDifferent(x, y));
    });
    return out;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return "=" + std::to_string(a) + "/" + std::to_string(b);
  }
  return "";
}

// The first few entries of a table that differ, entries not in use on either side passed
// over; or the single record's differences.
template <class P>
[[gnu::noinline]] std::string PartDifferences(const char* name, const P& x, const P& y) {
  std::string out;
  if constexpr (test::IsTable<P>::value) {
    int shown = 0;
    for (std::size_t i = 0; i < P::size(); ++i)
      if (!test::Same(x[i], y[i])) {
        if constexpr (requires { x[i].Valid; })
          if (x[i].Valid <= 0 && y[i].Valid <= 0) continue;
        out += std::string(" ") + name + "[" + std::to_string(i) + "]" + WhereDifferent(x[i], y[i]);
        if (++shown == 4) break;
      }
  } else if (!test::Same(x, y)) {
    out += std::string(" ") + name + WhereDifferent(x, y);
  }
  return out;
}

// Per table the first few entries that differ, entries not in use on either side passed over.
std::string AllDifferences(const Codeplug& a, const Codeplug& b) {
  std::string out;
  test::ForEachPart(a, b, false, [&](const char* name, const auto& x, const auto& y) { out += PartDifferences(name, x, y); });
  return out;
}

// An older headerless file of this model (not a G606HT raw file, which the headerless road
// also reads). Its head names this model where a container has its "V" tag, so the open takes
// every such file for a headerless one.
bool ThisModelsHeaderless(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Model (8 bytes), band code (2), data version (4).
  std::string first(14, '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  if (in.gcount() != static_cast<std::streamsize>(first.size())) return false;
  return IsKnownFile(first.substr(0, 8), first.substr(10)) == ModelCheck::Known;
}

// The saved file read over the working data: what it does not carry keeps their values.
void ReadOverWorkingData(const std::string& saved) {
  File() = Live();
  std::vector<std::uint8_t> b;
  CodeplugStream s;
  if (!ReadWholeFile(saved, b) || !ContainerStream(b, s) || !Get_FileData_Ver(s, ParseOver::Image))
    fuzz::Fail("the saved file cannot be read over the working data");
}

}  // namespace
}  // namespace tz

TZ_FUZZ_TARGET(open_save_reopen) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  const auto path = fuzz::RoadFile(bytes);
  CurrentFile().CurFileName = path.string();
  const bool ownHeaderless = ThisModelsHeaderless(path);
  test::TestPrompt().Reset();
  if (!Open_FileData(LoadNotice::Silent)) return 0;
  if (const auto outside = FirstOutsideStatement(Live()))
    fuzz::Fail("a value outside what its field holds opened: " + TakenValueLine(Live(), TakeOutsideStatement(Live()).front()));
  const std::string saved = (path.parent_path() / "saved.rdt").string();
  CurrentFile().CurFileName = saved;
  if (!SaveCurrentFile()) fuzz::Fail("what opened cannot be saved");
  if (!Load_FileData(saved, LoadMode::ImageOnly, LoadNotice::Silent)) fuzz::Fail("the saved file cannot be read back");
  if (ownHeaderless)
    ReadOverWorkingData(saved);
  else
    test::TakeFieldsTheFileDoesNotCarry(File(), Live());
  if (IsDataChanged())
    fuzz::Fail(std::string("read back, the data differ:") + (IsSameSettingsData() ? "" : " settings") +
         (IsSameListData() ? "" : " lists") + (IsSameExtendedData() ? "" : " extended") +
         AllDifferences(File(), Live()));
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  if (!EncodeAll({1, 1})) fuzz::Fail("what opened cannot be encoded");
  return 0;
}
