// Saving and opening a full codeplug file: every channel, zone, scan list and group list in
// use, 10,000 contacts and 500,000 digital contacts with their texts. Each path runs beside
// its floor, the plain work on the same bytes, so that their ratio can be read off one run:
//   BM_SaveAfterEdit / BM_SaveAfterEdit_Floor     a save after an edit / write() + fsync()
//   BM_Open / BM_Open_Floor                       an open / read() of the file and the plain
//                                                 decoder of its digital contacts
//   BM_PackContacts / BM_PackContacts_Floor       the file's packing / a plain packer
//   BM_UnpackContacts / BM_UnpackContacts_Floor   the file's unpacking / a plain decoder
// The floors of the packing check once that they make the same bytes and records. The save
// and the open also run at 31,250 and 125,000 digital contacts, to show that they grow
// linearly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_codeplug.h"
#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/contact_packing.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/stream_io.h"
#include "files/stream_sections.h"
#include "platform/codepage.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Answers every message without showing it, so that the figures hold the file work only.
class QuietPrompt : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

// The full codeplug (or its first `digital` digital contacts) in the working tables, saved
// once to a file named after the count.
std::filesystem::path FullCodeplug(std::int64_t digital = kDigitContactCount) {
  static QuietPrompt quiet;
  static std::int64_t made = -1;
  const std::filesystem::path file = bench::UseTempConfig() / ("full-" + std::to_string(digital) + ".rdt");
  if (made != digital) {
    made = digital;
    SetPrompt(&quiet);
    // Open asks the radio's encoders as in the program.
    SetRadioCheck(&DryRun);
    bench::MakeFullCodeplug();
    for (auto i = static_cast<std::size_t>(digital); i < Live().DigitContacts.size(); ++i)
      Live().DigitContacts[i].Valid = 0;
    CurrentFile().CurFileName = file.string();
    // A benchmark over a file that was never written would measure nothing.
    if (!SaveCurrentFile()) throw std::runtime_error("the benchmark codeplug could not be saved");
  }
  CurrentFile().CurFileName = file.string();
  return file;
}

std::vector<std::uint8_t> FileBytesOf(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(file));
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) bytes.clear();
  if (fd >= 0) ::close(fd);
  return bytes;
}

// ---- Save and open ------------------------------------------------------------------------

// A user's save follows an edit: one digital contact's name changes before each save, so the
// copy into the file image and the writing see changed tables.
void BM_SaveAfterEdit(benchmark::State& state) {
  FullCodeplug(state.range(0));
  std::int64_t edits = 0;
  for (auto _ : state) {
    Contacts& c = Live().DigitContacts[static_cast<std::size_t>(edits % state.range(0))];
    c.Name.AssignEnded(FromUtf8("Edited " + std::to_string(++edits)));
    benchmark::DoNotOptimize(SaveCurrentFile());
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(CurrentFile().CurFileName));
}
BENCHMARK(BM_SaveAfterEdit)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

// The same bytes written to a file and flushed to the disk.
void BM_SaveAfterEdit_Floor(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = FileBytesOf(FullCodeplug(state.range(0)));
  const std::filesystem::path target = bench::UseTempConfig() / "floor.rdt";
  for (auto _ : state) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    benchmark::DoNotOptimize(::fsync(fd));
    ::close(fd);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveAfterEdit_Floor)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
  FullCodeplug(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Open_FileData(LoadNotice::Silent));
  if (std::as_const(Live()).DigitContacts[static_cast<std::size_t>(state.range(0)) - 1].Valid != 1)
    state.SkipWithError("the file did not open");
}
BENCHMARK(BM_Open)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

// The least an open must do: the file read whole into a buffer of its own, and its digital
// contacts (nearly all of its bytes) decoded by the plain decoder below into a table made
// ready beforehand. Defined after the decoder.
void BM_Open_Floor(benchmark::State& state);

// ---- Packing and unpacking ----------------------------------------------------------------

// A plain packer of the same rules: per contact in use the 6-byte head, then each text up to
// its first NUL (without one, less its trailing blanks), a character above 126 as "?" (one
// for a whole double-byte character), each text ended by a zero; the 7-bit codes of the
// contact gathered in one 64-bit word and stored a byte at a time.
template <std::size_t N>
std::size_t PlainCodes(const FixedText<N>& field, unsigned char* codes) {
  const auto* p = reinterpret_cast<const unsigned char*>(field.bytes.data());
  std::size_t n = 0;
  while (n < N && p[n] != 0) ++n;
  if (n == N)
    while (n > 0 && p[n - 1] == ' ') --n;
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] <= 126) {
      codes[k++] = p[i];
    } else {
      if (IsLeadByte(p[i]) && i + 1 < n) ++i;
      codes[k++] = '?';
    }
  }
  codes[k++] = 0;
  return k;
}

std::size_t PlainPack(std::span<const Contacts> list, std::uint8_t* out) {
  std::uint8_t* o = out;
  for (const Contacts& c : list) {
    if (c.Valid < 1) continue;
    const auto code = static_cast<std::uint32_t>(c.Code) & 0xFFFFFFu;
    const auto id = static_cast<std::uint32_t>(c.ID) & 0xFFFFFu;
    o[0] = static_cast<std::uint8_t>(code);
    o[1] = static_cast<std::uint8_t>(code >> 8);
    o[2] = static_cast<std::uint8_t>(code >> 16);
    o[3] = static_cast<std::uint8_t>(id);
    o[4] = static_cast<std::uint8_t>(id >> 8);
    o[5] = static_cast<std::uint8_t>((id >> 16) | (static_cast<unsigned>(c.Call_Type) & 3u) << 4 |
                                     (static_cast<unsigned>(c.Ring) & 3u) << 6);
    o += 6;
    unsigned char codes[128];
    std::size_t k = 0;
    k += PlainCodes(c.Name, codes + k);
    k += PlainCodes(c.City, codes + k);
    k += PlainCodes(c.CallSign, codes + k);
    k += PlainCodes(c.Prov, codes + k);
    k += PlainCodes(c.Country, codes + k);
    k += PlainCodes(c.Remarks, codes + k);
    std::uint64_t bits = 0;
    unsigned count = 0;
    for (std::size_t i = 0; i < k; ++i) {
      bits |= std::uint64_t{codes[i]} << count;
      count += 7;
      while (count >= 8) {
        *o++ = static_cast<std::uint8_t>(bits);
        bits >>= 8;
        count -= 8;
      }
    }
    if (count > 0) *o++ = static_cast<std::uint8_t>(bits);
  }
  *o++ = 0;
  return static_cast<std::size_t>(o - out);
}

std::span<const Contacts> DigitalInUse() {
  const auto& list = std::as_const(Live()).DigitContacts;
  return {list.data(), list.size()};
}

// The packed block of the digital contacts as the file writer makes it.
void BM_PackContacts(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    PackContactList(DigitalInUse());
    benchmark::DoNotOptimize(ContactStream().ContactStreamLen);
  }
  state.counters["packed_bytes"] = ContactStream().ContactStreamLen;
}
BENCHMARK(BM_PackContacts)->Unit(benchmark::kMillisecond);

void BM_PackContacts_Floor(benchmark::State& state) {
  FullCodeplug();
  std::vector<std::uint8_t> out(kContactStreamSize);
  PackContactList(DigitalInUse());
  const auto stored = ContactStream().Stored();
  const std::size_t n = PlainPack(DigitalInUse(), out.data());
  if (n != stored.size() || std::memcmp(out.data(), stored.data(), n) != 0)
    state.SkipWithError("the plain packer makes other bytes");
  for (auto _ : state) benchmark::DoNotOptimize(PlainPack(DigitalInUse(), out.data()));
}
BENCHMARK(BM_PackContacts_Floor)->Unit(benchmark::kMillisecond);

// The contact sections of a stream of the full codeplug with both lists packed, as the
// English edition keeps them: the open's unpacking, read into the file image.
CodeplugStream& PackedSections() {
  static CodeplugStream s;
  if (!s.FileData.empty()) return s;
  FullCodeplug();
  s.FileVersion = kStreamVersionTag;
  s.GrowLimit = kStreamCapacity;
  StreamWriter w(s);
  WriteContactSections(w, File(), 1);
  s.GrowLimit = 0;
  return s;
}

void BM_UnpackContacts(benchmark::State& state) {
  CodeplugStream& s = PackedSections();
  for (auto _ : state) {
    // As an open reads them: into the fresh start of the file image.
    state.PauseTiming();
    ResetToFreshStart(File());
    s.FilePos = 0;
    state.ResumeTiming();
    StreamReader r(s);
    ReadContactSections(r, File(), 1);
  }
  if (static_cast<std::size_t>(s.FilePos) != s.FileData.size()) state.SkipWithError("the sections were not read whole");
}
BENCHMARK(BM_UnpackContacts)->Unit(benchmark::kMillisecond);

// A plain decoder of the same rules: per record the head, then each text read 7 bits at a
// time from one 16-bit window straight into its field (cut to the field, then a NUL and
// blanks); every field the form does not carry 0, Valid 1.
template <class TableT>
std::size_t PlainUnpack(const std::uint8_t* in, std::size_t length, TableT& table) {
  Contacts* slots = const_cast<Contacts*>(std::as_const(table).data());
  std::size_t at = 0;
  while (at + 1 < length) {
    const std::uint8_t* h = in + at;
    const std::uint32_t id = h[3] | h[4] << 8 | (h[5] & 15u) << 16;
    Contacts& c = slots[id - 1];
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.ID = static_cast<std::int32_t>(id);
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(h[0] | h[1] << 8 | h[2] << 16);
    c.Call_Type = static_cast<std::int16_t>((h[5] >> 4) & 3u);
    c.Ring = static_cast<std::int16_t>(h[5] >> 6);
    std::size_t bit = (at + 6) * 8;
    ForEachPackedText(c, [&](auto& field) {
      char* out = field.bytes.data();
      std::size_t n = 0;
      for (;;) {
        const std::uint8_t* b = in + bit / 8;
        const unsigned v = ((b[0] | b[1] << 8) >> (bit % 8)) & 127u;
        bit += 7;
        if (v == 0) break;
        if (n < field.kSize) out[n] = static_cast<char>(v);
        ++n;
      }
      if (n < field.kSize) {
        out[n] = '\0';
        std::memset(out + n + 1, ' ', field.kSize - n - 1);
      }
    });
    at = (bit + 7) / 8;
  }
  return at;
}

// Both packed blocks of the stream, each after its length.
void PlainUnpackSections(const CodeplugStream& s, Codeplug& cp) {
  const std::uint8_t* p = s.FileData.data();
  const std::size_t contacts = p[0] | p[1] << 8 | p[2] << 16;
  PlainUnpack(p + 3, contacts, cp.Contacts);
  p += 3 + contacts;
  const std::size_t digital = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::size_t>(p[3]) << 24;
  PlainUnpack(p + 4, digital, cp.DigitContacts);
}

void BM_UnpackContacts_Floor(benchmark::State& state) {
  const CodeplugStream& s = PackedSections();
  static const auto plain = std::make_unique<Codeplug>();
  {
    CodeplugStream read(s.FileData, s.FileVersion);
    StreamReader r(read);
    ReadContactSections(r, File(), 1);
    PlainUnpackSections(s, *plain);
    const std::size_t n = File().DigitContacts.size() * sizeof(Contacts);
    if (std::memcmp(std::as_const(File()).DigitContacts.data(), std::as_const(*plain).DigitContacts.data(), n) != 0 ||
        std::memcmp(std::as_const(File()).Contacts.data(), std::as_const(*plain).Contacts.data(),
                    File().Contacts.size() * sizeof(Contacts)) != 0)
      state.SkipWithError("the plain decoder makes other records");
  }
  for (auto _ : state) PlainUnpackSections(s, *plain);
}
BENCHMARK(BM_UnpackContacts_Floor)->Unit(benchmark::kMillisecond);

// Where the file of `digital` digital contacts holds their packed block: the offset of its
// first byte and its length (found once by the bytes the packing makes of them).
std::pair<std::size_t, std::size_t> DigitalBlockIn(const std::vector<std::uint8_t>& file, std::int64_t digital) {
  const auto& list = std::as_const(File()).DigitContacts;
  PackContactList(list.Head().first(static_cast<std::size_t>(digital)));
  const auto block = ContactStream().Stored();
  const auto at = std::search(file.begin(), file.end(), block.begin(), block.end());
  if (at == file.end()) throw std::runtime_error("the packed block is not in the file");
  return {static_cast<std::size_t>(at - file.begin()), block.size()};
}

void BM_Open_Floor(benchmark::State& state) {
  const std::filesystem::path file = FullCodeplug(state.range(0));
  const auto [offset, length] = DigitalBlockIn(FileBytesOf(file), state.range(0));
  const auto table = std::make_unique<Table<Contacts, kDigitContactCount>>();
  (void)table->data();  // every slot made
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd, buffer.get() + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(PlainUnpack(buffer.get() + offset, length, *table));
  }
}
BENCHMARK(BM_Open_Floor)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
