// Saving and opening a full codeplug file: every channel, zone, scan list and group list in
// use, 10,000 contacts and 500,000 digital contacts with their texts. Each path runs beside
// its floor, the plain work on the same bytes, so that their ratio can be read off one run:
//   BM_SaveAfterEdit / BM_SaveAfterEdit_Floor     a save after an edit / write() + fsync()
//   BM_SaveCheck / BM_SaveCheck_Floor             the save's check of what the file cannot
//                                                 keep, nothing lost / one pass over the
//                                                 digital contacts' texts
//   BM_SaveAsks / BM_SaveWithoutCheck             a save with the File commands' question,
//                                                 nothing agreed before (ASCII names: nothing
//                                                 to ask; Chinese names: every name) / the
//                                                 same save without the question; after one
//                                                 edit, or after the whole list was given
//                                                 anew (as an import gives it: nothing of the
//                                                 last save is kept)
//   BM_SaveAgreed / BM_SaveAfterEdit_Floor        a save after one more edit once the values
//                                                 were agreed to / write() + fsync()
//   BM_SaveCheckChinese / BM_SaveCheck_Floor      the check alone finding half a million names
//   BM_Open / BM_Open_Floor                       an open / read() of the file and the plain
//                                                 decoder of its digital contacts
//   BM_OpenAllLists_Floor                         read() of the file and a plain decoder of
//                                                 every list it holds (channels, IDs, zones,
//                                                 scan lists, address book, both contact
//                                                 lists, friend marks)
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
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_codeplug.h"
#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/contact_packing.h"
#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/value_place.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/file_form.h"
#include "files/file_keeps.h"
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
    // A codeplug the program keeps: its open takes nothing, so each open is asked once.
    std::optional<RefusedField> outside = FirstOutsideStatement(Live());
    if (const std::optional<TakenValue> ref = FirstOutsideReference(Live()); !outside && ref) outside = ref->Field;
    if (outside) {
      const std::optional<ValuePlace> place = PlaceOf(Live(), *outside);
      throw std::runtime_error("the benchmark codeplug holds a value an open would take: " +
                               (place ? PlaceText(*place) : std::string("?")));
    }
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
// copy into the file image and the writing see changed tables, and the save looks for values
// the file cannot keep as the File commands' saves do (there are none to ask about).
void BM_SaveAfterEdit(benchmark::State& state) {
  FullCodeplug(state.range(0));
  std::int64_t edits = 0;
  const SaveChangesQuestion question = [&state](const FileChanges&) {
    state.SkipWithError("the full codeplug holds a value the file changes");
    return false;
  };
  for (auto _ : state) {
    Contacts& c = Live().DigitContacts[static_cast<std::size_t>(edits % state.range(0))];
    c.Name.AssignEnded(FromUtf8("Edited " + std::to_string(++edits)));
    benchmark::DoNotOptimize(SaveCurrentFile(question));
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

// The save's check alone (ValuesTheFileChanges): a full codeplug after an edit, nothing it
// holds lost; the edit of a digital contact (argument 1), which has the check look at every
// digital contact again, or of a channel (0), after which it need not. Beside it, the least
// such a check does: one pass over the texts of every digital contact in use, each byte
// looked at for a code past 7 bits.
void BM_SaveCheck(benchmark::State& state) {
  FullCodeplug();
  std::int64_t edits = 0;
  for (auto _ : state) {
    const std::string edited = "edited " + std::to_string(++edits);
    if (state.range(0) == 1)
      Live().DigitContacts[static_cast<std::size_t>(edits % kDigitContactCount)].Remarks.AssignEnded(FromUtf8(edited));
    else
      Live().Channels[static_cast<std::size_t>(edits % 4000)].Name.AssignEnded(FromUtf8(edited));
    const std::vector<TakenValue> changes = ValuesTheFileChanges(Live());
    if (!changes.empty()) state.SkipWithError("the full codeplug holds a value the file changes");
    benchmark::DoNotOptimize(changes.data());
  }
}
BENCHMARK(BM_SaveCheck)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SaveCheck_Floor(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    std::uint64_t high = 0;
    for (const Contacts& c : std::as_const(Live()).DigitContacts.Head()) {
      if (c.Valid <= 0) continue;
      ForEachPackedText(c, [&](const auto& text) {
        std::uint64_t w[2] = {};
        static_assert(sizeof text.bytes <= sizeof w);
        std::memcpy(w, text.bytes.data(), sizeof text.bytes);
        high |= (w[0] | w[1]) & 0x8080808080808080u;
      });
    }
    benchmark::DoNotOptimize(high);
  }
}
BENCHMARK(BM_SaveCheck_Floor)->Unit(benchmark::kMillisecond);

// ---- The save's question at 500,000 digital contacts ----------------------------------------

// The full codeplug's digital contacts named as made (0: ASCII, which the file keeps) or each
// in Chinese (1: "联系人" and its number, which the file's 7-bit packing keeps as "?", as a
// DMR ID list of Chinese names leaves them).
void NameDigitContacts(std::int64_t chinese) {
  FullCodeplug();
  Codeplug& c = Live();
  const std::string first = ToUtf8(std::as_const(c).DigitContacts[0].Name.View());
  if (first == (chinese ? "联系人1" : "Contact 1")) return;
  for (std::size_t i = 0; i < kDigitContactCount; ++i)
    c.DigitContacts[i].Name.AssignEnded(FromUtf8((chinese ? "联系人" : "Contact ") + std::to_string(i + 1)));
  GetCurAllData();
}

// The question of the File commands' save (shell/menu_commands.cpp): only the values not agreed
// to before for the file, the lists and fields counted above them, Yes; a window would make
// the lines it shows, which here are none. Counts the values asked.
SaveChangesQuestion AskedAsTheFileCommandsAsk(std::int64_t& asked) {
  return [&asked](const FileChanges& changes) {
    const FileChanges fresh = changes.NotAgreed(CurrentFile());
    asked += static_cast<std::int64_t>(fresh.Count());
    if (fresh.Count() == 0) return true;
    benchmark::DoNotOptimize(fresh.CountLines());
    benchmark::DoNotOptimize(fresh.Line(0));
    changes.AgreeTo(CurrentFile());
    return true;
  };
}

// The edit before each save of the two below: one digital contact's remarks, after every
// record of the list was given anew when `anew` (each slot noted as changed, as an import
// leaves the list: the copy into the file image, the check and the packing find nothing of
// the last save to keep).
void EditBeforeSave(std::int64_t& edits, bool anew) {
  if (anew) (void)Live().DigitContacts.MutableHead();
  Contacts& c = Live().DigitContacts[static_cast<std::size_t>(edits++ % kDigitContactCount)];
  c.Remarks.AssignEnded(FromUtf8("Edited " + std::to_string(edits)));
}

// A save after an edit of one digital contact, as BM_SaveAfterEdit, with the digital contacts
// named by the first argument and the whole list given anew before it by the second:
// without the question (the save itself), and with the File commands' question when nothing
// was agreed to before for the file (with Chinese names it finds and counts half a million
// values and shows none of them until the list draws them).
void BM_SaveWithoutCheck(benchmark::State& state) {
  NameDigitContacts(state.range(0));
  std::int64_t edits = 0;
  for (auto _ : state) {
    EditBeforeSave(edits, state.range(1) == 1);
    benchmark::DoNotOptimize(SaveCurrentFile());
  }
}
BENCHMARK(BM_SaveWithoutCheck)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

void BM_SaveAsks(benchmark::State& state) {
  NameDigitContacts(state.range(0));
  std::int64_t edits = 0, asked = 0;
  const SaveChangesQuestion question = AskedAsTheFileCommandsAsk(asked);
  for (auto _ : state) {
    CurrentFile().AgreedChangesFile.clear();
    EditBeforeSave(edits, state.range(1) == 1);
    benchmark::DoNotOptimize(SaveCurrentFile(question));
  }
  state.counters["asked"] = benchmark::Counter(static_cast<double>(asked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveAsks)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// A save after one more edit, its codeplug's values agreed to before for the file: an edit of
// a channel (second argument 0) asks nothing, an edit of one digital contact's name (1) asks
// of that name alone (Chinese names) or of nothing (ASCII).
void BM_SaveAgreed(benchmark::State& state) {
  NameDigitContacts(state.range(0));
  // A name of its own for every edit of the run.
  static std::int64_t edits = 0;
  std::int64_t asked = 0;
  const SaveChangesQuestion question = AskedAsTheFileCommandsAsk(asked);
  if (!SaveCurrentFile(question)) state.SkipWithError("the codeplug could not be saved");
  asked = 0;
  for (auto _ : state) {
    const std::string n = std::to_string(++edits);
    if (state.range(1) == 1)
      Live().DigitContacts[static_cast<std::size_t>(edits % kDigitContactCount)].Name.AssignEnded(
          FromUtf8((state.range(0) ? "改名" : "Renamed ") + n));
    else
      Live().Channels[static_cast<std::size_t>(edits % 4000)].Name.AssignEnded(FromUtf8("edited " + n));
    benchmark::DoNotOptimize(SaveCurrentFile(question));
  }
  state.counters["asked"] = benchmark::Counter(static_cast<double>(asked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveAgreed)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The check alone with Chinese names after an edit of a digital contact: half a million
// values found, none made into words.
void BM_SaveCheckChinese(benchmark::State& state) {
  NameDigitContacts(1);
  std::int64_t edits = 0;
  for (auto _ : state) {
    const std::int64_t edit = ++edits;
    Live().DigitContacts[static_cast<std::size_t>((edit - 1) % kDigitContactCount)].Remarks.AssignEnded(
        FromUtf8("edited " + std::to_string(edit)));
    const FileChanges changes = FindFileChanges(Live());
    benchmark::DoNotOptimize(changes.Count());
  }
}
BENCHMARK(BM_SaveCheckChinese)->Unit(benchmark::kMillisecond);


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

// A file read whole with plain system calls, as the floors read it.
struct PlainFile {
  std::unique_ptr<std::uint8_t[]> Bytes;
  std::size_t Size = 0;
};
PlainFile PlainRead(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  struct stat st {};
  ::fstat(fd, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  PlainFile out{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]), 0};
  while (out.Size < size) {
    const ssize_t n = ::read(fd, out.Bytes.get() + out.Size, size - out.Size);
    if (n <= 0) break;
    out.Size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return out;
}

void BM_Open_Floor(benchmark::State& state) {
  const std::filesystem::path file = FullCodeplug(state.range(0));
  const auto [offset, length] = DigitalBlockIn(FileBytesOf(file), state.range(0));
  const auto table = std::make_unique<Table<Contacts, kDigitContactCount>>();
  (void)table->data();  // every slot made
  for (auto _ : state) {
    const PlainFile read = PlainRead(file);
    const std::unique_ptr<std::uint8_t[]>& buffer = read.Bytes;
    benchmark::DoNotOptimize(PlainUnpack(buffer.get() + offset, length, *table));
  }
}
BENCHMARK(BM_Open_Floor)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

// ---- The fair floor of the open: every list the file holds decoded plainly ------------------

// Plain records: the values of each record as the file holds them, texts as fixed byte fields
// (cut to the field, then a NUL and blanks), written apart from the program's reader, from
// the file format alone.
template <std::size_t N>
struct PlainText {
  char Bytes[N];
};
struct PlainChannel {
  bool Valid;
  double RxFre, OffsetFre;
  std::uint8_t Bytes[64];  // the byte fields in stream order
  std::uint16_t DecDcs, EncDcs, DefineCtcss;
  std::int32_t CallId;
  std::int16_t OffsetFreEx;
  PlainText<16> Name;
};
struct PlainRadioId {
  bool Valid;
  std::uint32_t Code;
  PlainText<26> Name;
};
struct PlainZone {
  bool Valid;
  std::uint8_t Count, Hide;
  std::int16_t Members[250];
  std::uint16_t WorkCh, WorkChSub;
  PlainText<16> Name;
};
struct PlainScanList {
  bool Valid;
  PlainText<16> Name;
  std::uint8_t Bytes[12];
  std::uint16_t Priority1, Priority2;
  std::uint8_t Count;
  std::uint8_t Zones[50];
  std::int16_t Members[50];
};
struct PlainBookEntry {
  bool Valid;
  std::uint8_t Num;
  PlainText<16> CallId;
  PlainText<15> Name;
};
struct PlainCodeplug {
  std::array<PlainChannel, kChannelCount> Channels;
  std::array<PlainRadioId, 250> RadioIds;
  std::array<PlainZone, 250> Zones;
  std::array<PlainScanList, 250> ScanLists;
  std::array<PlainBookEntry, 128> Book;
  Table<tz::Contacts, 10'000> Contacts;
  Table<tz::Contacts, kDigitContactCount> DigitContacts;
};

// A cursor over the stream; every read checks that its bytes are there.
struct PlainCursor {
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t At;
  const std::uint8_t* Take(std::size_t n) {
    if (n > Size - At) throw std::out_of_range("past the stream's end");
    const std::uint8_t* p = Data + At;
    At += n;
    return p;
  }
  std::uint32_t U(std::size_t n) {
    const std::uint8_t* p = Take(n);
    std::uint32_t v = 0;
    for (std::size_t i = n; i-- > 0;) v = v << 8 | p[i];
    return v;
  }
  std::uint8_t U8() { return *Take(1); }
  // A 16-bit value of a field that holds 0..32767.
  std::uint16_t U15() {
    const std::uint32_t v = U(2);
    if (v >= 0x8000) throw std::out_of_range("past a 16-bit field");
    return static_cast<std::uint16_t>(v);
  }
  // txt(m): up to and with the first 0 within m bytes, else m bytes; into a field of N.
  template <std::size_t N>
  void Text(std::size_t m, PlainText<N>& field) { Fill(field.Bytes, N, m, false); }
  template <std::size_t N>
  void Text(std::size_t m, FixedText<N>& field) { Fill(field.bytes.data(), N, m, false); }
  // fix(n): exactly n bytes, the text up to the first 0.
  template <std::size_t N>
  void Fixed(std::size_t n, PlainText<N>& field) { Fill(field.Bytes, N, n, true); }
  void Fill(char* out, std::size_t size, std::size_t m, bool fixed) {
    if (m > Size - At) m = Size - At;
    const std::uint8_t* p = Data + At;
    std::size_t n = 0;
    while (n < m && p[n] != 0) ++n;
    At += fixed || n == m ? m : n + 1;
    const std::size_t kept = std::min(n, size);
    std::memcpy(out, p, kept);
    if (kept < size) {
      out[kept] = '\0';
      std::memset(out + kept + 1, ' ', size - kept - 1);
    }
  }
};

void PlainChannels(PlainCursor& c, PlainCodeplug& cp) {
  for (PlainChannel& ch : cp.Channels) ch.Valid = false;
  for (std::uint32_t count = c.U(2); count > 0; --count) {
    const std::uint32_t n = c.U15();
    PlainChannel& ch = cp.Channels.at(n);
    ch.Valid = true;
    std::uint8_t* b = ch.Bytes;
    ch.RxFre = c.U(4) / 100000.0;
    *b++ = c.U8();
    ch.OffsetFre = c.U(4) / 100000.0;
    for (int i = 0; i < 9; ++i) *b++ = c.U8();
    ch.DecDcs = c.U15();
    *b++ = c.U8();
    *b++ = c.U8();
    ch.EncDcs = c.U15();
    ch.DefineCtcss = c.U15();
    ch.CallId = static_cast<std::int32_t>(c.U(2));
    for (int i = 0; i < 18; ++i) *b++ = c.U8();
    c.Text(16, ch.Name);
    for (int i = 0; i < 7; ++i) *b++ = c.U8();
    ch.OffsetFreEx = static_cast<std::int16_t>(c.U(2));
    for (int i = 0; i < 23; ++i) *b++ = c.U8();
  }
}

void PlainIdsZonesScansBook(PlainCursor& c, PlainCodeplug& cp) {
  for (PlainRadioId& r : cp.RadioIds) r.Valid = false;
  for (std::uint32_t count = c.U8(); count > 0; --count) {
    PlainRadioId& r = cp.RadioIds.at(c.U8());
    r.Valid = true;
    r.Code = c.U(3);
    c.Text(26, r.Name);
  }
  for (PlainZone& z : cp.Zones) z.Valid = false;
  for (std::uint32_t count = c.U8(); count > 0; --count) {
    PlainZone& z = cp.Zones.at(c.U8());
    z.Valid = true;
    z.Count = c.U8();
    if (z.Count > 250) throw std::out_of_range("too many members");
    for (int k = 0; k < z.Count; ++k) z.Members[k] = static_cast<std::int16_t>(c.U15());
    z.WorkCh = c.U15();
    z.WorkChSub = c.U15();
    c.Text(16, z.Name);
  }
  for (PlainZone& z : cp.Zones)
    if (z.Valid) z.Hide = c.U8();
  for (PlainScanList& s : cp.ScanLists) s.Valid = false;
  for (std::uint32_t count = c.U8(); count > 0; --count) {
    PlainScanList& s = cp.ScanLists.at(c.U8());
    s.Valid = true;
    c.Text(16, s.Name);
    s.Bytes[0] = c.U8();
    s.Bytes[1] = c.U8();
    s.Priority1 = c.U15();
    s.Priority2 = c.U15();
    for (int i = 2; i < 10; ++i) s.Bytes[i] = c.U8();
    s.Count = c.U8();
    if (s.Count > 50) throw std::out_of_range("too many members");
    for (int k = 0; k < s.Count; ++k) {
      s.Zones[k] = c.U8();
      s.Members[k] = static_cast<std::int16_t>(c.U15());
    }
  }
  for (PlainBookEntry& e : cp.Book) e.Valid = false;
  for (std::uint32_t count = c.U8(); count > 0; --count) {
    PlainBookEntry& e = cp.Book.at(c.U8());
    e.Valid = true;
    e.Num = c.U8();
    c.Fixed(std::max<std::size_t>(e.Num, 1), e.CallId);
    c.Text(15, e.Name);
  }
}

// A packed block after its length of `lengthBytes`, decoded by the plain decoder above.
template <class TableT>
void PlainPackedBlock(PlainCursor& c, std::size_t lengthBytes, TableT& table) {
  const std::size_t length = c.U(lengthBytes);
  const std::uint8_t* block = c.Take(length);
  PlainUnpack(block, length, table);
}

void PlainContactSections(PlainCursor& c, PlainCodeplug& cp, bool packed) {
  Contacts* contacts = const_cast<Contacts*>(std::as_const(cp.Contacts).data());
  for (std::size_t i = 0; i < cp.Contacts.size(); ++i) contacts[i].Valid = 0;
  if (packed) {
    PlainPackedBlock(c, 3, cp.Contacts);
  } else {
    for (std::uint32_t count = c.U(2); count > 0; --count) {
      const std::uint32_t n = c.U15();
      if (n >= cp.Contacts.size()) throw std::out_of_range("no such contact");
      Contacts& k = contacts[n];
      k.Valid = 1;
      k.Call_Type = c.U8();
      k.Code = static_cast<std::int32_t>(c.U(4));
      k.Ring = c.U8();
      c.Text(16, k.Name);
      c.Text(15, k.City);
      c.Text(8, k.CallSign);
      c.Text(16, k.Prov);
      c.Text(16, k.Country);
      c.Text(16, k.Remarks);
    }
  }
  PlainPackedBlock(c, 4, cp.DigitContacts);
  Contacts* digital = const_cast<Contacts*>(std::as_const(cp.DigitContacts).data());
  for (std::uint32_t count = c.U(2); count > 0; --count) {
    const std::uint32_t n = c.U(3);
    if (n >= kDigitContactCount) throw std::out_of_range("no such digital contact");
    digital[n].MyFriend = 1;
  }
}

// Where the lists of the stream lie: from the channels to the end of the friend marks. The
// head's settings before them and the short lists after them (a few thousand values of a
// full codeplug against its hundreds of thousands) are passed over by the floor.
struct StreamLists {
  std::size_t Begin = 0, End = 0;
  bool PackedContacts = false;
};

void BM_OpenAllLists_Floor(benchmark::State& state) {
  const std::filesystem::path file = FullCodeplug(state.range(0));
  const std::vector<std::uint8_t> bytes = FileBytesOf(file);
  static const auto plain = std::make_unique<PlainCodeplug>();
  (void)plain->Contacts.data();  // every slot made, as the floor of the digital contacts
  (void)plain->DigitContacts.data();
  // The bounds of the lists, found once by the program's own reader, and the plain decoder's
  // reading of them checked against it.
  StreamLists lists;
  {
    CodeplugStream s(std::vector<std::uint8_t>(bytes.begin() + 9, bytes.end() - 5), "V1054");
    const auto scratch = std::make_unique<Codeplug>();
    StreamReader r(s);
    ReadHeadAndSignalling(r, *scratch, s.SoftEnglish);
    ReadSettingsAndKeys(r, *scratch);
    lists.Begin = static_cast<std::size_t>(s.FilePos) + 9;
    lists.PackedContacts = s.SoftEnglish == 1;
    ReadChannels(r, *scratch);
    ReadIdsZonesScansBook(r, *scratch);
    ReadContactSections(r, *scratch, s.SoftEnglish);
    lists.End = static_cast<std::size_t>(s.FilePos) + 9;
    PlainCursor c{bytes.data(), bytes.size(), lists.Begin};
    PlainChannels(c, *plain);
    PlainIdsZonesScansBook(c, *plain);
    PlainContactSections(c, *plain, lists.PackedContacts);
    const auto& digital = std::as_const(*scratch).DigitContacts;
    const std::size_t last = static_cast<std::size_t>(state.range(0)) - 1;
    if (c.At != lists.End || !plain->Channels[kChannelCount - 1].Valid ||
        std::memcmp(std::as_const(plain->DigitContacts).data(), digital.data(), (last + 1) * sizeof(Contacts)) != 0 ||
        std::memcmp(std::as_const(plain->Contacts).data(), std::as_const(*scratch).Contacts.data(),
                    plain->Contacts.size() * sizeof(Contacts)) != 0)
      state.SkipWithError("the plain decoder reads the lists otherwise");
  }
  for (auto _ : state) {
    const PlainFile read = PlainRead(file);
    const std::unique_ptr<std::uint8_t[]>& buffer = read.Bytes;
    const std::size_t done = read.Size;
    PlainCursor c{buffer.get(), done, lists.Begin};
    PlainChannels(c, *plain);
    PlainIdsZonesScansBook(c, *plain);
    PlainContactSections(c, *plain, lists.PackedContacts);
    benchmark::DoNotOptimize(c.At);
  }
}
BENCHMARK(BM_OpenAllLists_Floor)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
