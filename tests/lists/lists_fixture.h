#pragma once
// The set-up of the CSV list tests: a new default codeplug, the English texts, the same-name
// mode and the feature switches off, and an import state as an import starts.
#include <gtest/gtest.h>

#include <string>

#include "core/extended_flags.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_text.h"
#include "platform/codepage.h"
#include "tests/common/test_support.h"
#include "tests/core/codeplug_fixture.h"

namespace tz::test {

class ListsTest : public NewCodeplug {
 protected:
  void SetUp() override {
    NewCodeplug::SetUp();
    SetLanguage(1);
    SetDataCodePage(936);
    Settings().SameNameMode = 0;
    Features() = FeatureSwitches{};
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
  }
  void TearDown() override {
    Settings().SameNameMode = 0;
    Features() = FeatureSwitches{};
    TestPrompt().Reset();
    NewCodeplug::TearDown();
  }
  // The texts shown since the last reset.
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& s : TestPrompt().shown) texts.push_back(s.text);
    return texts;
  }
  static bool Flagged(int k) { return Import().ListHeaderOK[static_cast<std::size_t>(k)]; }
};

// The text of a language key.
inline std::string T(std::int32_t key) { return GetLangText(key); }

// A quoted CSV line of the cells.
inline std::string Line(std::initializer_list<std::string> cells) {
  std::string line;
  for (const std::string& c : cells) {
    if (!line.empty()) line += ",";
    line += "\"" + c + "\"";
  }
  return line;
}

// Reads a file of list k made of the lines (UTF-8, CR LF line ends) into the temporaries.
inline bool ImportLines(int k, std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return ImportFromText(k, FromUtf8(text).Bytes(), "list.csv");
}

// The lines the writer makes of list k (UTF-8, without line ends).
inline std::vector<std::string> ExportLines(int k) {
  const std::string bytes = ListFileBytes(k);
  ListFileText file;
  DecodeListFile(bytes, file);
  const std::string text(file.Text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace tz::test
