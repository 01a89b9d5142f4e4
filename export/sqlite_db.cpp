#include "export/sqlite_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <new>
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

// A call the library refused with `code`. The library out of memory is the program out of
// memory (std::bad_alloc, said as such), not a damaged file; anything else is a DbError.
[[noreturn]] void ThrowRefusal(int code, const std::string& message) {
  if ((code & 0xff) == SQLITE_NOMEM) throw std::bad_alloc();
  throw DbError(message);
}

// Fields of a database file's header (big-endian 32-bit numbers).
constexpr sqlite3_int64 kHeaderSize = 100;
constexpr std::size_t kChangeCounter = 24;
constexpr std::size_t kSchemaCookie = 40;
constexpr std::size_t kVersionValidFor = 92;
constexpr std::size_t kLibraryVersion = 96;

}  // namespace

MemoryDb::MemoryDb() {
  const int code = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    const std::string m = Message(db_, "open");
    sqlite3_close(db_);
    db_ = nullptr;
    ThrowRefusal(code, m);
  }
}

MemoryDb::~MemoryDb() { sqlite3_close(db_); }

void MemoryDb::Exec(std::string_view sql) {
  const std::string text(sql);
  const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) ThrowRefusal(code, Message(db_, text));
}

void MemoryDb::SaveTo(const std::filesystem::path& file) {
  // The database's bytes as a copy into a new file would write them, put in place by the one
  // atomic write: nothing of a write that ends half-way is left beside the file, and a full
  // disk is told as the system tells it.
  sqlite3_int64 size = 0;
  const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> bytes(sqlite3_serialize(db_, "main", &size, 0),
                                                                       &sqlite3_free);
  if (!bytes) throw DbFileError("copy", ENOMEM);
  // A database that was never a file has counted no change; a file's header names its first
  // change and the library that wrote it, as a copy into a file would. A copy also counts its
  // schema as changed once, whatever the tables made in memory counted.
  if (size >= kHeaderSize) {
    const auto put = [&](std::size_t at, std::uint32_t v) {
      for (std::size_t i = 0; i < 4; ++i) bytes.get()[at + i] = static_cast<unsigned char>(v >> (8 * (3 - i)));
    };
    put(kChangeCounter, 1);
    put(kSchemaCookie, 1);
    put(kVersionValidFor, 1);
    put(kLibraryVersion, static_cast<std::uint32_t>(sqlite3_libversion_number()));
  }
  const std::string_view data(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(size));
  if (!WriteFileAtomic(file, data, true)) throw DbFileError("copy", errno);
}

Statement::Statement(MemoryDb& db, std::string_view sql) : db_(db.Handle()) {
  const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (code != SQLITE_OK) ThrowRefusal(code, Message(db_, sql));
  converted_.resize(static_cast<std::size_t>(sqlite3_bind_parameter_count(stmt_)) + 1);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

double Statement::StoredDouble(double v) { return ParseText(DoubleText(v), v); }

double Statement::StoredSingle(float v) { return ParseText(SingleText(v), static_cast<double>(v)); }

void Statement::ExpectColumns(int count) const {
  if (sqlite3_bind_parameter_count(stmt_) != count) throw DbError("column count");
}

void Statement::BindInt(int column, std::int64_t v) {
  if (const int code = sqlite3_bind_int64(stmt_, column, v); code != SQLITE_OK) Fail(code);
}

void Statement::BindDouble(int column, double v) {
  if (const int code = sqlite3_bind_double(stmt_, column, v); code != SQLITE_OK) Fail(code);
}

void Statement::BindText(int column, std::string_view utf8) {
  if (const int code = sqlite3_bind_text64(stmt_, column, utf8.data(), utf8.size(), SQLITE_STATIC, SQLITE_UTF8);
      code != SQLITE_OK)
    Fail(code);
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
  if (rc != SQLITE_DONE) Fail(rc);
}

void Statement::Fail(int code) const { ThrowRefusal(code, Message(db_, sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "statement")); }

}  // namespace tz
