#pragma once
// The database side of the companion-app exports: an SQLite database in memory, statements
// prepared once per table and run once per row with bound values, and the whole database's
// bytes (as the library lays out a database file) written into the file by the one atomic
// write, which puts it in place only when it is whole.
//
// Bound values store what the rows' decimal texts would: whole numbers as integers (a byte
// unsigned), doubles taken to 15 significant digits and singles to 7 (a single holding
// 146.52 is stored as 146.52, not 146.52000427...), fixed texts after RTrimNull converted
// from the data code page to UTF-8.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed_text.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tz {

// A refused statement, a failed commit or copy. The library out of memory throws
// std::bad_alloc instead, as any allocation of the program does.
class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The copy into the file failed; `Error` is the system's reason (an errno value).
class DbFileError : public DbError {
 public:
  DbFileError(const std::string& what, int error) : DbError(what), Error(error) {}
  int Error;
};

class Statement;

class MemoryDb {
 public:
  // A new, empty database in memory.
  MemoryDb();
  ~MemoryDb();
  MemoryDb(const MemoryDb&) = delete;
  MemoryDb& operator=(const MemoryDb&) = delete;

  void Exec(std::string_view sql);
  void Begin() { Exec("begin transaction"); }
  void Commit() { Exec("commit transaction"); }
  // Writes the whole database into `file` (a new file owner-only, a replaced one keeping its
  // permissions; an old file is replaced only when the new one is whole). DbFileError with
  // the system's reason when it cannot be written.
  void SaveTo(const std::filesystem::path& file);

  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// One prepared INSERT, run once per row: Row(values...) binds the values in column order
// and runs it.
class Statement {
 public:
  Statement(MemoryDb& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  template <class... V>
  void Row(const V&... values) {
    ExpectColumns(static_cast<int>(sizeof...(V)));
    int column = 0;
    (Bind(++column, values), ...);
    Run();
  }

  // The value the statement's text form of `v` stands for.
  static double StoredDouble(double v);
  static double StoredSingle(float v);

 private:
  void Bind(int column, std::int16_t v) { BindInt(column, v); }
  void Bind(int column, std::int32_t v) { BindInt(column, v); }
  void Bind(int column, std::int64_t v) { BindInt(column, v); }
  void Bind(int column, std::uint8_t v) { BindInt(column, v); }
  void Bind(int column, double v) { BindDouble(column, StoredDouble(v)); }
  void Bind(int column, float v) { BindDouble(column, StoredSingle(v)); }
  template <std::size_t N>
  void Bind(int column, const FixedText<N>& t) {
    BindDataText(column, t.View());
  }
  void Bind(int column, CpView text) { BindDataText(column, text); }
  void Bind(int column, const CpText& text) { BindDataText(column, text); }
  void Bind(int column, std::string_view utf8) { BindText(column, utf8); }
  void Bind(int column, const char* utf8) { BindText(column, utf8); }

  // DbError when the statement has another number of columns.
  void ExpectColumns(int count) const;
  void BindInt(int column, std::int64_t v);
  void BindDouble(int column, double v);
  // Texts must stay where they are until the row has run (the rows' texts are fields of the
  // tables or values the row call holds); the library copies neither. UTF-8 is bound as it
  // stands. Data-code-page text in plain ASCII is bound as it stands too; any other is
  // converted into the column's own buffer.
  void BindText(int column, std::string_view utf8);
  void BindDataText(int column, CpView text);
  void Run();
  // DbError, or std::bad_alloc when the library had no memory (`code` SQLITE_NOMEM).
  [[noreturn]] void Fail(int code) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::vector<std::string> converted_;  // per column: the UTF-8 form of its last non-ASCII text
};

}  // namespace tz
