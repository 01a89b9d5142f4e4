// Every writer gives the same bytes for a record nothing reached, for one that was only read,
// and for one that was written and cleared again: a new codeplug, the same codeplug after
// every record of it was read, and the same after a user's edit of records deep in the large
// tables, deleted or cleared again, all give the bytes fixed below for the codeplug file, the radio image,
// every CSV list, both phone-app databases and the .dcf export. The digests were taken of the
// writers' output for a new codeplug; a table that made a slot other than its fresh start
// changes one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/list_desc.h"
#include "core/list_edit.h"
#include "core/list_kinds.h"
#include "core/transfer_map.h"
#include "export/app_database.h"
#include "export/dcf_export.h"
#include "files/container.h"
#include "files/stream_sections.h"
#include "lists/csv_export.h"
#include "lists/list_numbers.h"
#include "tests/common/run_state.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

// FNV-1a over the bytes.
std::uint64_t Digest(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ULL) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

std::uint64_t FileDigest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.empty() ? 0 : Digest(bytes.data(), bytes.size());
}

// The bytes of every block an encode-all marks for sending.
std::uint64_t RadioImageDigest() {
  ClearCommData();
  if (!EncodeAll({0, 1})) return 0;
  std::uint64_t h = 14695981039346656037ULL;
  const std::vector<std::uint8_t>& map = TransferMap();
  for (std::size_t b = 0; b < map.size(); ++b)
    if (map[b] != 0) h = Digest(CommData().Span(static_cast<std::int64_t>(b) * 16, 16), 16, h);
  return h;
}

class QuietView : public AppExportView {};

// What each writer gives for the working data as they stand.
std::map<std::string, std::uint64_t> WritersOutput(const std::filesystem::path& dir) {
  std::map<std::string, std::uint64_t> out;
  const auto file = [&](const std::string& name) { return dir / name; };
  CurrentFile().CurFileName = file("codeplug.rdt").string();
  out["codeplug file"] = SaveCurrentFile() ? FileDigest(file("codeplug.rdt")) : 0;
  out["radio image"] = RadioImageDigest();
  for (int k = 0; k < kListNoCount; ++k) {
    const std::string bytes = ListFileBytes(k);
    out["CSV list " + std::to_string(k)] = Digest(bytes.data(), bytes.size());
  }
  QuietView view;
  out["app database"] = ExportAppDatabase(file("app.db3"), {0, 1}, view) ? FileDigest(file("app.db3")) : 0;
  out["contact database"] =
      ExportDigitContactDatabase(file("contacts.db3"), view) ? FileDigest(file("contacts.db3")) : 0;
  out[".dcf"] = ExportDcfFile(file("export.dcf")) ? FileDigest(file("export.dcf")) : 0;
  return out;
}

// Every slot of every table of the working data read, nothing written.
void ReadEverySlot() {
  const Codeplug& live = Live();
  test::ForEachPart(live, live, true, [](const char*, const auto& table, const auto&) {
    using P = std::remove_cvref_t<decltype(table)>;
    if constexpr (test::IsTable<P>::value) (void)table.data();
  });
}

// The list's Delete command on the record of `slot` (from 0), on the grid page that shows it.
void DeleteAt(ListKind kind, std::int32_t slot) {
  const std::int32_t perPage = Describe(kind).RowsPerPage;
  const std::int32_t page = perPage > 0 ? slot / perPage : 0;
  Edit().ListPage = static_cast<std::int16_t>(page);
  DeleteRecord(ListNumber(kind), slot - page * perPage + 1);
}

// A user's edit of records deep in the digital contacts, stored whole, then deleted again as
// the list's Delete command deletes them; and edits of contacts cleared again as a reading
// clears a slot its file does not name. (The contacts are not deleted: the app database holds
// every contact slot, in use or not, with its texts, so a deleted contact's name is in it.)
void WriteAndClearRecords() {
  for (const std::int32_t slot : {0, 1, 7, 123'456, 499'999}) {
    Contacts c = std::as_const(Live()).DigitContacts.at(slot);
    c.Valid = 1;
    c.Call_Type = 1;
    c.Code = 4711 + slot;
    c.Name.AssignEnded("Edited");
    c.City.AssignEnded("Somewhere");
    c.Remarks.AssignEnded("to be deleted");
    Live().DigitContacts.at(slot) = c;
    DeleteAt(ListKind::DigitContacts, slot);
  }
  for (const std::int32_t slot : {5, 9'999}) {
    Contacts c = std::as_const(Live()).Contacts.at(slot);
    c.Valid = 1;
    c.Code = 815;
    c.Name.AssignEnded("Edited");
    c.Country.AssignEnded("Elsewhere");
    Live().Contacts.at(slot) = c;
    ResetUnlistedContact(Live().Contacts.at(slot), static_cast<std::size_t>(slot));
  }
}

// The writers' bytes of a new codeplug.
const std::map<std::string, std::uint64_t>& NewCodeplugOutput() {
  static const std::map<std::string, std::uint64_t> expected = {
#include "tests/shell/untouched_records_digests.inc"
  };
  return expected;
}

class UntouchedRecords : public ::testing::Test {
 protected:
  void ExpectNewCodeplugBytes(const char* what) {
    SCOPED_TRACE(what);
    const auto got = WritersOutput(dir_.path());
    if (NewCodeplugOutput().empty()) {
      std::ostringstream lines;
      for (const auto& [writer, digest] : got) lines << "    {\"" << writer << "\", 0x" << std::hex << digest << "ULL},\n";
      ADD_FAILURE() << "no digests fixed yet; the writers give:\n" << lines.str();
    }
    for (const auto& [writer, digest] : NewCodeplugOutput()) {
      const auto it = got.find(writer);
      ASSERT_NE(it, got.end()) << writer;
      EXPECT_EQ(it->second, digest) << writer << ": 0x" << std::hex << it->second;
    }
    EXPECT_EQ(got.size(), NewCodeplugOutput().size());
  }
  test::TempDir dir_;
};

TEST_F(UntouchedRecords, GiveEveryWriterTheBytesOfANewCodeplug) {
  ExpectNewCodeplugBytes("a new codeplug");

  test::ResetRunState();
  ReadEverySlot();
  ExpectNewCodeplugBytes("every record read");

  test::ResetRunState();
  WriteAndClearRecords();
  ExpectNewCodeplugBytes("records written and cleared again");
}

}  // namespace
}  // namespace tz
