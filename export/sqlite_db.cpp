#include "export/sqlite_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace tz {
namespace {

double ParseText(const std::string& text, double fallback) {
  double v = fallback;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() ? v : fallback;
}

std::string Message(sqlite3* db, std::string_view what) {
  return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// Closes a connection however the copy ends.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close(db); }
};

}  // namespace

MemoryDb::MemoryDb() {
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const std::string m = Message(db_, "open");
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError(m);
  }
}

MemoryDb::~MemoryDb() { sqlite3_close(db_); }

void MemoryDb::Exec(std::string_view sql) {
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw DbError(Message(db_, text));
}

void MemoryDb::SaveTo(const std::filesystem::path& file) {
  std::string failure = "copy";
  const bool ok = WriteFileAtomicWith(file, true, [&](const std::filesystem::path& temp) {
    Connection to;
    // The library's failure, with the system's error beneath it for the message.
    const auto fail = [&](std::string_view what) {
      failure = Message(to.db, what);
      errno = to.db ? sqlite3_system_errno(to.db) : ENOMEM;
      return false;
    };
    if (sqlite3_open_v2(temp.c_str(), &to.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return fail("open copy");
    // The file is new and is renamed into place only when whole: no journal beside it.
    sqlite3_exec(to.db, "pragma journal_mode=off", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", db_, "main");
    if (!backup) return fail("copy");
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) return fail("copy");
    const int closed = sqlite3_close(to.db);
    to.db = nullptr;
    return closed == SQLITE_OK;
  });
  if (!ok) throw DbFileError(failure, errno);
}

Statement::Statement(MemoryDb& db, std::string_view sql) : db_(db.Handle()) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
    throw DbError(Message(db_, sql));
  converted_.resize(static_cast<std::size_t>(sqlite3_bind_parameter_count(stmt_)) + 1);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

double Statement::StoredDouble(double v) { return ParseText(DoubleText(v), v); }

double Statement::StoredSingle(float v) { return ParseText(SingleText(v), static_cast<double>(v)); }

void Statement::ExpectColumns(int count) const {
  if (sqlite3_bind_parameter_count(stmt_) != count) throw DbError("column count");
}

void Statement::BindInt(int column, std::int64_t v) {
  if (sqlite3_bind_int64(stmt_, column, v) != SQLITE_OK) Fail();
}

void Statement::BindDouble(int column, double v) {
  if (sqlite3_bind_double(stmt_, column, v) != SQLITE_OK) Fail();
}

void Statement::BindText(int column, std::string_view utf8) {
  if (sqlite3_bind_text64(stmt_, column, utf8.data(), utf8.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) Fail();
}

void Statement::BindDataText(int column, CpView text) {
  const std::string_view bytes = text.Bytes();
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    BindText(column, bytes);  // ASCII: the same bytes in UTF-8
    return;
  }
  std::string& buffer = converted_.at(static_cast<std::size_t>(column));
  buffer = ToUtf8(text);
  BindText(column, buffer);
}

void Statement::Run() {
  const int rc = sqlite3_step(stmt_);
  sqlite3_reset(stmt_);
  if (rc != SQLITE_DONE) Fail();
}

void Statement::Fail() const { throw DbError(Message(db_, sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "statement")); }

}  // namespace tz
