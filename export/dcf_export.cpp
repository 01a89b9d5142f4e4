#include "export/dcf_export.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <span>
#include <stdexcept>

#include "core/compact_tables.h"
#include "core/contact_packing.h"
#include "core/file_failure.h"
#include "core/friends.h"
#include "core/fields.h"
#include "core/record_copy.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "files/container.h"
#include "files/stream_support.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// The shared record types at the sizes the file gives them.
static_assert(PackedSize<CommunicationUnit>() == 52);
static_assert(PackedSize<Contacts>() == 109);
static_assert(PackedSize<SpareRecord44>() == 44);
static_assert(PackedSize<SMSData>() == 306);
static_assert(PackedSize<Fmdata>() == 30);
static_assert(PackedSize<SpareRecord52>() == 46);
static_assert(PackedSize<GroupCallS_64>() == 297);
static_assert(PackedSize<emg_codes>() == 8);
static_assert(PackedSize<Tone2_Decode>() == 53);
static_assert(PackedSize<DTMFData>() == 399);
static_assert(PackedSize<Tone2Data>() == 1096);

// Settings the other model's file always carries with these values.
constexpr double kDcfAprsTxFreq = 445.0;
constexpr std::uint8_t kDcfDigiAprsSlot = 17;

template <std::size_t N>
void SetText(FixedText<N>& t, CpView text) {
  const std::string_view bytes = text.Bytes();
  std::array<char, N> raw{};
  std::copy_n(bytes.data(), std::min(bytes.size(), N), raw.begin());
  t.SetRaw(raw.data());
}

class DcfWriter {
 public:
  template <class T>
  void Put(const T& v) {
    PackedWriter(out_).Put(v);
  }
  void Long(std::int32_t v) { Put(v); }
  // The records in use (Valid above 0) of a table, in slot order, each as `convert` makes it.
  template <class Table, class Convert>
  void Used(const Table& table, Convert convert) {
    for (const auto& r : table.Head())  // a fresh-start record is not in use
      if (r.Valid > 0) Put(convert(r));
  }
  template <class Table>
  void Used(const Table& table) {
    Used(table, [](const auto& r) -> const auto& { return r; });
  }
  void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t>& Out() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// A contact list: one packed block (its length, then the bytes), or the records in use.
template <std::size_t N>
void ContactList(DcfWriter& w, const Table<Contacts, N>& list, bool packed) {
  if (!packed) {
    w.Used(list);
    return;
  }
  // Past the made slots no record is in use, so none is packed.
  PackContactList(list.Head());
  const auto stored = ContactStream().Stored();
  w.Long(ContactStream().ContactStreamLen);
  w.Bytes(stored);
}

}  // namespace

// Each conversion copies the fields of the same name in one statement and writes out only
// what the other model's record takes otherwise.

G606HT_ChannelData MakeG606HTChannel(const ChannelData& c) {
  G606HT_ChannelData g{};
  CopySameNamedFields(c, g);
  g.Reserved_EMG_Code = c.Reserved_EMG_Code;
  return g;
}

G606HT_SelfCodeData MakeG606HTSelfCode(const SelfCodeData& r) {
  G606HT_SelfCodeData g{};
  CopySameNamedFields(r, g);
  // The file's names are shorter; the cut never splits a double-byte character.
  SetText(g.Name, CutBytes(r.Name.Raw(), decltype(g.Name)::kSize));
  g.Reserved_Name = r.Reserved_Name;
  return g;
}

G606HT_Zone MakeG606HTZone(const zones& z) {
  G606HT_Zone g{};
  CopySameNamedFields(z, g);
  return g;
}

// The scan timings are this model's own, not the bytes that close its settings block.
G606HT_ScanList MakeG606HTScanList(const ScanList& l) {
  G606HT_ScanList g{};
  CopySameNamedFields(l, g);
  return g;
}

G606HT_Tone5Data MakeG606HTTone5(const Tone5Data& t) {
  G606HT_Tone5Data g{};
  CopySameNamedFields(t, g);
  // The codes carry their tones; their ID, Valid, ToneSet and ToneLong are 0 in the file.
  const auto code = [](Tone5Info& c) { c.ID = c.Valid = 0, c.ToneSet = c.ToneLong = 0; };
  code(g.Tone5InfoStart);
  code(g.Tone5InfoEnd);
  for (Tone5Info& c : g.Tone5Info) code(c);
  return g;
}

DTMFData MakeG606HTDTMF(const DTMFData& d) {
  DTMFData g{};
  CopySameNamedFields(d, g);
  return g;
}

Tone2Data MakeG606HTTone2(const Tone2Data& t) {
  Tone2Data g{};
  CopySameNamedFields(t, g);
  return g;
}

G606HT_Option MakeG606HTOption(const option& o) {
  G606HT_Option g{};
  CopySameNamedFields(o, g);
  for (int k = 0; k < kG606HTKeyFunctionCount; ++k) g.KeyFunction[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
  SetText(g.Reserved_Char, "  ");
  g.ContactOutSetEn = 1;
  g.AprsTxFreq = kDcfAprsTxFreq;
  g.VfoScanFreq = {o.VfoScanFreq0, o.VfoScanFreq1, o.VfoScanFreq2, o.VfoScanFreq3};
  g.AnaHoldTime = 0;  // not carried: the other model's file keeps it 0
  return g;
}

G606HT_OneKeyData MakeG606HTOneKey(const OneKeyData& k) {
  G606HT_OneKeyData g{};
  g.QiuckCall = k.QiuckCall;
  g.StatusInformation = k.StatusInformation;
  // Hot keys beyond the 18 of the other model are not carried.
  std::copy_n(k.OneKeys.begin(), g.OneKeys.size(), g.OneKeys.begin());
  return g;
}

G606HT_Aprs MakeG606HTAprs(const APRS_Information& a) {
  G606HT_Aprs g{};
  CopySameNamedFields(a, g);
  g.DigiAprsSlot = kDcfDigiAprsSlot;
  return g;
}

G606HT_OptionalEx MakeG606HTOptionalEx(const Optional_Ex& x) {
  G606HT_OptionalEx g{};
  CopySameNamedFields(x, g);
  return g;
}

G606HT_ToneTip MakeG606HTToneTip(const Opt_ToneTip& t) {
  G606HT_ToneTip g{};
  CopySameNamedFields(t, g);
  return g;
}

DcfHeader MakeG606HTHeader(const Codeplug& cp, const std::string& edition) {
  DcfHeader h{};
  SetText(h.Model, "G606HTE ");
  h.Band = Model().CurBandCode;
  SetText(h.Version, "V102");
  const RadioData& r = cp.RadioData;
  h.Tone5Data = MakeG606HTTone5(r.Tone5Data);
  h.DTMFData = MakeG606HTDTMF(r.DTMFData);
  h.Tone2Data = MakeG606HTTone2(r.Tone2Data);
  h.option = MakeG606HTOption(r.option);
  h.alert_Information = MakeG606HTAlert(r.alert_Information);
  h.OneKeyData = MakeG606HTOneKey(r.OneKeyData);
  const std::uint8_t packed = edition == kPackedContactEdition ? 1 : 0;
  G606HT_Option& o = h.option;
  o.Scan_Pri_Current = 1;
  o.GroupCallS_Ext = 1;
  o.Contact_Compression = packed;
  o.RX_Contact_Compression = packed;
  o.File_Optimization = 1;
  return h;
}

std::vector<std::uint8_t> BuildDcfFile(const Codeplug& cp, const DcfHeader& header) {
  DcfWriter w;
  w.Put(header);
  CountOptimizedTables(cp);
  w.Put(TableCounts());
  w.Used(cp.Channels, MakeG606HTChannel);
  w.Used(cp.SelfCode, MakeG606HTSelfCode);
  w.Used(cp.Zones, MakeG606HTZone);
  w.Used(cp.ScanLists, MakeG606HTScanList);
  w.Used(cp.CBs);
  ContactList(w, cp.Contacts, header.option.Contact_Compression == 1);
  ContactList(w, cp.DigitContacts, header.option.RX_Contact_Compression == 1);
  w.Used(cp.SpareTable1);
  w.Used(cp.SpareTable2);
  w.Used(cp.SpareTable3);
  w.Used(cp.SmsBox1);
  w.Used(cp.SmsBox2);
  w.Used(cp.SmsBox3);
  w.Used(cp.PreSMS);
  w.Used(cp.FmChannels);
  w.Used(cp.SpareRecords);
  for (std::size_t i = 0; i < cp.SpareRecords.size(); ++i) {
    if (cp.SpareRecords[i].Valid <= 0) continue;
    if (!PutVarBlob(w.Out(), cp.SpareBlobs[i])) throw std::length_error("spare record too long for the file");
  }
  w.Used(cp.GCallList);
  for (const emg_codes& c : cp.EMGCodes) w.Put(c);
  for (double f : cp.AutoRepFreqs) w.Put(f);
  for (const Tone2_Decode& d : cp.Tone2Decodes) w.Put(d);
  w.Put(MakeG606HTToneTip(cp.ToneTip));
  w.Put(cp.GpsExampleText);
  // Friends by their position in the whole digital contact list.
  const std::vector<std::int32_t> marks = FriendMarkIndexes(cp);
  w.Long(static_cast<std::int32_t>(marks.size()));
  for (std::int32_t p : marks) w.Long(p);
  const ModelIdentity& m = Model();
  w.Put(m.BandRxLow[1]);
  w.Put(m.BandRxHigh[1]);
  w.Put(m.BandRxLow[0]);
  w.Put(m.BandRxHigh[0]);
  for (std::size_t i = 0; i < 3; ++i) w.Put(cp.AutoRepFreqs[i]);
  w.Put(MakeG606HTAprs(cp.Aprs));
  w.Put(MakeG606HTOptionalEx(cp.OptionalEx));
  return std::move(w.Out());
}

bool ExportDcfFile(const std::filesystem::path& path) {
  MsgBox(GetLangText(kDcfNoticeText));
  DcfHeader header{};
  try {
    header = MakeG606HTHeader(Live(), Settings().EditionName);
  } catch (const std::exception&) {
    MsgBox(kDcfHeaderError);
    return false;
  }
  bool written = false;
  int error = 0;
  try {
    written = !path.empty() && WriteFileAtomic(path, BuildDcfFile(Live(), header), true);
    if (!written) error = errno;
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    // A file that could not be written is named with the reason.
    MsgBox(error != 0 ? WriteFailureText(path, error) : GetLangText(kFileErrorText));
    return false;
  }
  MsgBox(kDcfExportOk);
  return true;
}

}  // namespace tz
