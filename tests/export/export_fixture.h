#pragma once
// Shared set-up of the export tests: a new default codeplug in the working tables and the
// file image, band code 0, both data kinds of a radio write at their start-up choice, the
// edition and the scripted prompt emptied; and a read-only look into a written database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "platform/codepage.h"
#include "tests/common/test_support.h"

namespace tz::test {

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestPrompt().Reset();
    Settings().EditionName.clear();
    SetDataCodePage(1252);
    ResetModelIdentity();
    ClearAllTables(Live());
    InitAllData();
    CodecState().DataKinds = {0, 1};
  }

  // The messages shown so far.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& s : TestPrompt().shown) texts.push_back(s.text);
    return texts;
  }

  TempDir dir_;
};

// A written database, opened read-only.
class Db {
 public:
  explicit Db(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }
  ~Db() { sqlite3_close(db_); }

  // Every row of a query, each value as text ("NULL" for none).
  std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(s);
    return rows;
  }
  std::string One(const std::string& sql) const {
    const auto rows = Rows(sql);
    return rows.empty() || rows[0].empty() ? "" : rows[0][0];
  }
  long long Count(const std::string& table) const { return std::stoll(One("select count(*) from " + table)); }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace tz::test
