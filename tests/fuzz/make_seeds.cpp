// Writes the seed inputs of the fuzz targets into the corpus folders named on the command
// line's folder: small files the program itself makes (a saved codeplug, its stream, an
// encoded radio image, a settings file ...), so the fuzzer starts from inputs that reach
// deep into each parser. Run by tools/make_fuzz_seeds.sh; the seeds are checked in.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "files/container.h"
#include "files/field_stream.h"
#include "lists/csv_export.h"
#include "tests/common/run_state.h"
#include "tests/common/test_support.h"
#include "tests/files/stream_builder.h"
#include "tests/import/dcf_builder.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g606ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/tz306_builder.h"
#include "tests/import/wp_rz3_builder.h"
#include "tests/import/wprz3x_builder.h"
#include "tests/fuzz/road_seeds.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

fs::path g_root;

void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(g_root / target);
  tz::test::WriteText(g_root / target / name, std::string(bytes.begin(), bytes.end()));
}
void Seed(const std::string& target, const std::string& name, const std::string& text) {
  Seed(target, name, Bytes(text.begin(), text.end()));
}
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes U32(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }

// The marked blocks of the encoded image from `first` on, at most `count`, as decoder pieces.
Bytes ImagePieces(std::int64_t first, int count) {
  Bytes out;
  for (std::int64_t b = first / 16; b < tz::CommImage::kBlockCount && count > 0; ++b) {
    if (!tz::TransferMap()[static_cast<std::size_t>(b)]) continue;
    --count;
    out = Cat(out, U32(static_cast<std::uint32_t>(b * 16)));
    out.push_back(16);
    for (int i = 0; i < 16; ++i) out.push_back(tz::CommData().Get(b * 16 + i));
  }
  return out;
}


// A contact in use at `slot` (0-based) with texts of its own.
tz::Contacts SeedContact(int slot, const std::string& name) {
  tz::Contacts c{};
  c.ID = slot + 1;
  c.Valid = 1;
  c.Code = 1000 + slot;
  c.Name.AssignEnded(tz::CpBytes(name));
  c.City.AssignEnded("City");
  c.CallSign.AssignEnded("AB1CD");
  return c;
}

// A family's content with a little of every list the bodies share: a channel, contacts, two
// digital contacts (one a friend) and a GPS text; the settings are filled by the builder.
template <class C>
C SeedContent(const std::string& model = {}) {
  C c;
  if (!model.empty()) c.model = model;
  c.channels = {{0, 438.5, "seed"}};
  c.contacts = {SeedContact(0, "group"), SeedContact(9, "person")};
  c.digitContacts = {SeedContact(2, "three"), SeedContact(99, "hundred")};
  c.friends = {99};
  c.gpsText = "GPS";
  return c;
}

// Other models' files at the first and last version of every family, from the import tests'
// builders: whole files for Open (the container target) and bodies behind the family byte and
// the version's offset from the family's first (the other_models target, whose rows these
// follow), and .dcf files for the headerless loader.
void OtherModelSeeds() {
  using namespace tz::test;
  struct Family {
    const char* name;
    int first, last;
    std::function<Bytes(int)> body;
  };
  const std::vector<Family> families = {
      {"g606ht", 1231, 1244, [](int v) { return BuildG606HTStream(*G606HTSample(v, tz::kG606HTContainerDigitContacts), v); }},
      {"g929ht", 1231, 1298, [](int v) { return BuildG929HTBody(SeedContent<G929HTContent>(), v); }},
      {"wp_rz3", 1231, 1243, [](int v) { return BuildWP_RZ3Body(SeedContent<WP_RZ3Content>(), v); }},
      {"wprz3x", 1231, 1274, [](int v) { return BuildWPRZ3XBody(SeedContent<WPRZ3XContent>(), v); }},
      {"tz306", 1000, 1028, [](int v) { return BuildTZ306Body(SeedContent<TZ306Content>(), v); }},
      {"g315ht", 1231, 1280, [](int v) { return BuildG315HTBody(SeedContent<G315HTContent>(), v).bytes; }},
      {"g929ht2", 1231, 1299,
       [](int v) {
         auto c = SeedContent<G315HTContent>("G929HTII");
         c.g929ht2 = true;
         return BuildG315HTBody(c, v).bytes;
       }},
      {"g437ht2", 1000, 1035,
       [](int v) {
         auto c = SeedContent<TZ306Content>("G437HT2");
         c.g437 = true;
         return BuildTZ306Body(c, v);
       }},
  };
  for (std::size_t f = 0; f < families.size(); ++f) {
    const Family& family = families[f];
    for (const int v : {family.first, family.last}) {
      const Bytes body = family.body(v);
      const std::string name = std::string(family.name) + "_v" + std::to_string(v);
      const int offset = v - family.first;
      Seed("other_models", name, Cat({static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8)}, body));
      Seed("container", name + ".dat", f == 0 ? BuildContainer(body, v) : RelatedContainer(body, v));
    }
  }

  // G315HT files whose settings all stand at an edge: every byte 255 and every two-byte
  // setting 0xFFFF, or all 0 (the start and end codes' tone counts are lengths of the
  // stream, not settings).
  for (const std::uint8_t every : {std::uint8_t{255}, std::uint8_t{0}}) {
    constexpr int v = 1280;
    RelatedLists lists;
    auto f = FamilyOf<tz::G315HTFamily>(
        SeedContent<G315HTContent>(), [&](tz::G315HTFamily& x) { FillG315HTSettings(x, v, false, false, every); }, lists);
    f->RadioData.Tone5Data.Tone5InfoStart = tz::Tone5Info{};
    f->RadioData.Tone5Data.Tone5InfoEnd = tz::Tone5Info{};
    Seed("container", "g315ht_v1280_at" + std::to_string(every) + ".dat",
         G315HTContainer(BuildG315HTBody(*f, lists, v, false), v));
  }

  // .dcf files: settings all 0 with no lists, and one with an entry in the lists a file
  // carries most often.
  const DcfParts plain = tz::fuzz::PlainDcfParts();
  Seed("headerless", "dcf_empty", BuildCompactDcf(plain));
  DcfParts lists = plain;
  lists.channels = {DcfRecord::Zeros(dcf::kChannel).I16(0, 1).I16(2, 1).Text(92, "channel", 16)};
  lists.zones = {DcfRecord::Zeros(dcf::kZone).I16(0, 1).I16(2, 1).Text(520, "zone", 16)};
  DcfContact contact;
  contact.id = 3;
  contact.name = "three";
  contact.city = "City";
  contact.code = 1003;
  lists.digitPacked = true;
  lists.digitContacts = {contact};
  lists.friends = {2};
  Seed("headerless", "dcf_lists", BuildCompactDcf(lists));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tz;
  if (argc != 2) return 2;
  g_root = argv[1];
  test::ResetRunState();

  // A new codeplug with a named channel, saved: the container and its stream.
  Live().Channels[0].Name.AssignEnded("seed");
  const test::TempDir dir;
  CurrentFile().CurFileName = (dir / "seed.rdt").string();
  if (!SaveCurrentFile()) return 1;
  const std::string file = test::ReadText(dir / "seed.rdt");
  const Bytes rdt(file.begin(), file.end());
  Seed("container", "new_codeplug.rdt", rdt);
  Seed("container", "head_only.rdt", Bytes(rdt.begin(), rdt.begin() + 9));
  const Bytes stream(rdt.begin() + 9, rdt.end() - 5);
  Seed("field_stream", "v1054", Cat({54}, stream));
  Seed("field_stream", "v1000", Cat({0}, stream));

  // Headerless files: another model's head, the head of a stream without its container.
  Bytes g606 = {'G', '6', '0', '6', 'H', 'T', 'E', 0, 3, 0, 'V', '1', '0', '0'};
  Seed("headerless", "other_model_head", g606);
  Seed("headerless", "bare_stream", Bytes(stream.begin(), stream.begin() + std::min<std::size_t>(stream.size(), 4096)));
  OtherModelSeeds();

  // The encoded new codeplug: pieces of its settings, channels and lists.
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  CodecState().DataKinds = {1, 1};
  if (!EncodeAll({1, 1})) return 1;
  Seed("decoders", "empty_image", Bytes{});
  Seed("decoders", "channels", ImagePieces(0x00800000, 24));
  Seed("decoders", "settings", ImagePieces(0x024C0000, 48));
  Seed("decoders", "contacts", ImagePieces(0x02600000, 24));

  Seed("ini", "settings.ini", "[setup]\r\ncomPort=/dev/ttyUSB1\r\nlastFile=a.rdt\r\n[language]\r\nLanguage=1\r\n");
  Seed("ini", "bom.ini", "\xEF\xBB\xBF[language]\nLanguage=2\n[OTHER]\n99113=File error\n");

  Seed("quick_help", "two_windows.HPT",
       "4,4\r\n0,\"frmMain\",\"Main help\",-1,3,-1,1,2\r\n1,\"FileNew\",\"New\",-1,2,0,-1,-1\r\n"
       "2,\"Grid\",\"Grid help\",1,-1,0,-1,-1\r\n3,\"FrmDialog\",\"Dialog help\",0,-1,-1,-1,-1\r\n");

  // APRS entries: one packet in list 1, one report in list 2.
  Bytes packet(32, 0);
  const std::string call = "AB1CD-9";
  std::copy(call.begin(), call.end(), packet.begin());
  Seed("aprs_records", "one_each", Cat(Cat({1}, packet), packet));

  Bytes info = {0};
  for (int i = 0; i < 0x100; ++i) info.push_back(i < 0x30 ? 0xFF : static_cast<std::uint8_t>('0' + i % 10));
  Seed("embedded_info", "digits", info);

  // Answers: the program answer, an identify answer, an ACK, a block answer at 0x2FA0020.
  Seed("protocol", "program", Bytes{0, 0, 0, 0, 0, 'T', 'Z'});
  Bytes ident = {1, 0, 0, 0, 0, 0x02, 'T', 'Z', '7', '4', '1', 0xFF, 0xFF, 0xFF};
  Seed("protocol", "identify", Cat(ident, Bytes{0, 'V', '2', '0', '0', 0x06}));
  Seed("protocol", "ack", Bytes{2, 0, 0, 0, 0, 0x06});
  Bytes block = {0x57, 0x02, 0xFA, 0x00, 0x20, 0x10};
  for (int i = 0; i < 16; ++i) block.push_back(static_cast<std::uint8_t>(i));
  std::uint8_t sum = 0;
  for (int i = 1; i <= 21; ++i) sum = static_cast<std::uint8_t>(sum + block[static_cast<std::size_t>(i)]);
  block.push_back(sum);
  block.push_back(0x06);
  Seed("protocol", "block_answer", Cat(Cat({3}, U32(0x02FA0020)), block));
  // The password block's answer in two fragments around a resend, the tail and the next answer
  // read together, then a new frame for another block with a late copy before its answer.
  const Bytes data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xC0, 0xC1, 0xC2, 0xC3};
  Bytes fragments = Cat(Cat({4}, U32(0x04840000)), Cat({5}, data));  // the radio queues the answer
  fragments = Cat(fragments, {2, 9});                                // a read brings 10 bytes
  fragments = Cat(fragments, Cat({4, 0, 5}, data));                  // the resend; the answer again
  fragments = Cat(fragments, {2, 23, 2, 23});                        // reads of 24 bytes
  fragments = Cat(fragments, Cat({8, 0, 5}, data));                  // the next frame; a late copy
  fragments = Cat(fragments, Cat({1}, Bytes(24, 0x11)));             // and the awaited answer
  fragments = Cat(fragments, {2, 23, 2, 23});
  Seed("protocol", "password_fragments", fragments);
  // The password block's answer cut after its head; a new transfer; the rest, whose first data
  // bytes are the head of the other block's answer, comes before that block's answer.
  Bytes mimic = {0x57, 0x04, 0x84, 0x00, 0x00, 0x10, 0xA6, 0xA7, 0xC0, 0xC1, 0xC2, 0xC3};
  Bytes rest = Cat(Cat({4}, U32(0x04840000)), Cat({5}, mimic));     // the radio queues the answer
  rest = Cat(rest, {2, 5});                                          // a read brings 6 bytes
  rest = Cat(rest, {40, 0, 8, 0});                                   // a new transfer; the block read
  rest = Cat(rest, {2, 23});                                         // the rest comes
  rest = Cat(rest, Cat({1}, Bytes(24, 0x11)));                       // and the awaited answer
  rest = Cat(rest, {2, 5, 2, 23});
  Seed("protocol", "password_rest_next_transfer", rest);

  // List files the program writes, one byte of answers before them (3: Yes to both
  // duplicate questions, 1: keep duplicates) and a byte of its list before each.
  test::ResetRunState();
  Live().Contacts[0] = {};
  Live().Contacts[0].Valid = 1;
  Live().Contacts[0].Code = 100;
  Live().Contacts[0].Call_Type = 1;
  Live().Contacts[0].Name.AssignEnded("Talk1");
  Live().Contacts[1] = Live().Contacts[0];
  Live().Contacts[1].Code = 200;
  Live().Contacts[1].Call_Type = 0;
  Live().Contacts[1].Name.AssignEnded("Anna");
  Live().Channels[1].set_tdma_item_en = 3;
  Live().Channels[1].TDMA = 2;
  const auto list = [](int k) { return std::string(1, static_cast<char>(k)) + ListFileBytes(k); };
  for (int k = 0; k < kListNoCount; ++k) Seed("csv_round_trip", "list" + std::to_string(k), "\x03" + list(k));
  Seed("csv_round_trip", "channels_and_contacts", "\x03" + list(kListChannels) + "\xFE\xFE" + list(kListContacts));
  const std::string channels = std::string(1, '\0') +
      "No.,Channel Name,Receive Frequency,Contact\r\n1,Alpha,430.1,Talk1\r\n2,Alpha,430.1,\r\n"
      "3,Alpha,430.1,Nobody\r\n";
  Seed("csv_round_trip", "fallback_contact_renamed", "\x03" + channels);
  Seed("csv_round_trip", "fallback_contact_kept", "\x01" + channels);
  Seed("csv_round_trip", "radio_ids_renamed", "\x03\x01No.,Radio ID,Name\r\n1,11,Echo\r\n2,12,Echo\r\n3,13,Echo\r\n");
  if (!fuzz::WriteRoadSeeds(g_root)) return 1;
  return 0;
}
