#pragma once
// What the codeplug file tests share: record texts, reading a stream into the file image,
// finding and patching bytes of a stream, writing a file to open, and the messages shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"
#include "core/lang.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/file_keeps.h"
#include "platform/fixed_text.h"
#include "tests/common/test_support.h"
#include "tests/files/stream_builder.h"

namespace tz::test {

// A record text as the program builds one: the text, one NUL, then spaces.
template <std::size_t N>
inline FixedText<N> T(std::string_view s) {
  FixedText<N> t;
  t.AssignEnded(CpBytes(s));
  return t;
}

// The texts of the messages shown since the prompt was last reset.
inline std::vector<std::string> ShownTexts() {
  std::vector<std::string> out;
  for (const auto& s : TestPrompt().shown) out.push_back(s.text);
  return out;
}

// The texts shown less an open's lists of values: the values it took (text 99161), those this
// model's file keeps otherwise than the file opened held them (text 99650) and the settings this
// radio does not have, which it left out (text 99677). For tests of something else than which
// values an open took, which the statement of each field's values, the file's form and this
// model's settings decide.
inline std::vector<std::string> ShownBesideChanges() {
  const std::string taken = GetLangText(99161) + "\n", form = GetLangText(99650) + "\n",
                    leftOut = GetLangText(99677) + "\n";
  std::vector<std::string> out;
  for (const auto& s : TestPrompt().shown)
    if (!(s.list && (s.text.rfind(taken, 0) == 0 || s.text.rfind(form, 0) == 0 || s.text.rfind(leftOut, 0) == 0)))
      out.push_back(s.text);
  return out;
}

// The lines of the open's list of the values this model's file keeps otherwise than the file
// opened held them (text 99650), none when it showed none.
inline std::vector<std::string> ShownFormLines() {
  const std::string heading = GetLangText(99650) + "\n";
  for (const auto& s : TestPrompt().shown)
    if (s.list && s.text.rfind(heading, 0) == 0) return s.lines;
  return {};
}

// The text of that list, with its lines, as it is shown.
inline std::string FileFormList(std::initializer_list<const char*> lines) {
  std::string text = GetLangText(99650);
  for (const char* line : lines) text += std::string("\n") + line;
  return text;
}

// The lines of the open's list of records it could not open as the file holds them (text
// 99652), none when it showed none.
inline std::vector<std::string> ShownRecordLines() {
  const std::string heading = GetLangText(99652) + "\n";
  for (const auto& s : TestPrompt().shown)
    if (s.list && s.text.rfind(heading, 0) == 0) return s.lines;
  return {};
}

// The lines of the open's list of settings of the file this radio does not have (text 99677),
// none when it showed none.
inline std::vector<std::string> ShownLeftOutLines() {
  const std::string heading = GetLangText(99677) + "\n";
  for (const auto& s : TestPrompt().shown)
    if (s.list && s.text.rfind(heading, 0) == 0) return s.lines;
  return {};
}

// The lines of the open's list of changes, none when it showed none.
inline std::vector<std::string> ShownChangeLines() {
  const std::string heading = GetLangText(99161) + "\n";
  for (const auto& s : TestPrompt().shown)
    if (s.list && s.text.rfind(heading, 0) == 0) return s.lines;
  return {};
}

// Whether the open's list of changes holds `line`.
inline ::testing::AssertionResult ChangesListed(const std::string& line) {
  const std::vector<std::string> lines = ShownChangeLines();
  if (std::find(lines.begin(), lines.end(), line) != lines.end()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << line << "\" is not among " << ::testing::PrintToString(lines);
}

// Saves the working data to `path` as the File commands do, any question answered Yes: a failure
// when the save asks something (what it asks about shown) or writes nothing.
inline ::testing::AssertionResult SavesWithoutAsking(const std::filesystem::path& path) {
  CurrentFile().CurFileName = path.string();
  std::optional<std::vector<std::string>> asked;
  const bool saved = SaveCurrentFile([&](const FileChanges& changes) {
    asked = changes.Lines();
    return true;
  });
  if (asked) return ::testing::AssertionFailure() << "the save asks about " << ::testing::PrintToString(*asked);
  if (!saved) return ::testing::AssertionFailure() << "nothing saved";
  return ::testing::AssertionSuccess();
}

// Language text 99113: a file that cannot be opened, read or written.
inline std::string FileError() { return GetLangText(kFileErrorText); }

// The refusal of a stream reader (this model's or another model's body).
inline constexpr char kStreamRefusal[] = "Get_FileData_Ver_Error";

// Whether the messages shown are one refusal, `text` (text 99113, or a stream reader's),
// naming the file's data at a byte up to `end`: where a reader that ran out of bytes (at the
// end itself when a field begins there), or met a count or value it cannot take, stopped.
// With `alone` false, the last of several messages.
inline ::testing::AssertionResult ShownDataRefusedUpTo(std::size_t end, const std::string& text = FileError(),
                                                         bool alone = true) {
  const auto& shown = TestPrompt().shown;
  const std::string head = text + "\nFile data, byte ";
  if (shown.empty() || (alone && shown.size() != 1) || shown.back().text.rfind(head, 0) != 0)
    return ::testing::AssertionFailure() << (shown.empty() ? std::string("nothing shown") : shown.back().text);
  const std::string offset = shown.back().text.substr(head.size());
  if (offset.empty() || offset.find_first_not_of("0123456789") != std::string::npos || std::stoull(offset) > end)
    return ::testing::AssertionFailure() << shown.back().text << " (the file ends at " << end << ")";
  return ::testing::AssertionSuccess();
}

// A stream reader's refusal of a body it read whole, `end` bytes of a container's body long
// (which follows the 9 bytes of tag and length), with bytes left after it.
inline std::string StreamLeftOver(std::size_t end) {
  return std::string(kStreamRefusal) + "\nEnd of the file, byte " + std::to_string(9 + end);
}

// Reads `bytes` as the stream of a file of `version` into the file image; `stream` is left
// as the reader left it.
inline bool ReadStream(const std::vector<std::uint8_t>& bytes, int version, CodeplugStream& stream) {
  stream = StreamOf(bytes, version);
  return Get_FileData_Ver(stream);
}
inline bool ReadStream(const std::vector<std::uint8_t>& bytes, int version) {
  CodeplugStream stream;
  return ReadStream(bytes, version, stream);
}

// The last message shown is the reader's refusal (with the place it stopped under it).
inline bool ShownReadError() {
  const auto& shown = TestPrompt().shown;
  return !shown.empty() && shown.back().text.rfind(std::string(kStreamRefusal) + "\n", 0) == 0;
}

// Where a byte run (a marker text of a sample, say) begins in a stream.
inline std::size_t FindBytes(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& what) {
  const auto it = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
  EXPECT_NE(it, bytes.end());
  return static_cast<std::size_t>(it - bytes.begin());
}
inline std::vector<std::uint8_t> TextBytes(std::string_view s) { return {s.begin(), s.end()}; }

// Bytes put over a stream at the place `at` finds: `bad` must fail the parse, `good` (the
// same place with a value just inside its range) must not.
struct BytePatch {
  const char* name;
  std::function<std::size_t(const std::vector<std::uint8_t>&)> at;
  std::vector<std::uint8_t> bad;
  std::vector<std::uint8_t> good;
};
inline void ExpectOnlyBadPatchesFail(const std::vector<std::uint8_t>& base, std::span<const BytePatch> patches) {
  for (const BytePatch& p : patches) {
    SCOPED_TRACE(p.name);
    for (const bool bad : {false, true}) {
      std::vector<std::uint8_t> bytes = base;
      const std::vector<std::uint8_t>& with = bad ? p.bad : p.good;
      std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p.at(base)));
      TestPrompt().Reset();
      EXPECT_EQ(ReadStream(bytes, 1054), !bad);
      EXPECT_EQ(ShownReadError(), bad);
    }
  }
}

// Writes `to` over the one place of a saved file that holds `from`, as a user's hex editor
// does; fails the test where `from` is not found once.
inline void HexEdit(std::string& file, std::string_view from, std::string_view to) {
  ASSERT_EQ(from.size(), to.size());
  const std::size_t at = file.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  ASSERT_EQ(file.find(from, at + 1), std::string::npos) << from;
  file.replace(at, from.size(), to);
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Writes `bytes` to `path` and opens it as the Open command does; the messages shown are in
// the prompt's record (reset first).
inline bool OpenBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      LoadNotice notice = LoadNotice::Show) {
  WriteBytes(path, bytes);
  CurrentFile().CurFileName = path.string();
  TestPrompt().Reset();
  return Open_FileData(notice);
}

}  // namespace tz::test
