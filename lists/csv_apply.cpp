#include "lists/csv_apply.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/formatters.h"
#include "core/members.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_refs.h"
#include "lists/import_conflicts.h"
#include "lists/kept_tables.h"
#include "lists/list_numbers.h"
#include "platform/prompt.h"

namespace tz {

int FileListOf(RefList list) {
  switch (list) {
    case RefList::Channels: return kListChannels;
    case RefList::RadioIds: return kListRadioIds;
    case RefList::Zones: return kListZones;
    case RefList::ScanLists: return kListScanLists;
    case RefList::Contacts: return kListContacts;
    case RefList::GroupLists: return kListGroupLists;
    case RefList::RoamChannels: return kListRoamChannels;
    case RefList::RoamZones: return kListRoamZones;
    case RefList::FmChannels: return kListFmChannels;
    case RefList::AmChannels: return kListAmChannels;
    case RefList::AutoRepOffsets: return kListAutoRepOffsets;
    case RefList::DtmfCodes: return kListDtmfCodes;
    case RefList::TwoToneCodes: return kListTone2Codes;
    case RefList::FiveToneCodes: return kListTone5Codes;
    case RefList::QuickCalls: return kListQuickCalls;
    case RefList::PrefabSms: return kListSms;
    case RefList::StatusTexts: return kListStatusTexts;
    case RefList::TwoToneDecodes: return -1;
  }
  return -1;
}

int FileListOf(RefHolder holder) {
  switch (holder) {
    case RefHolder::Channels: return kListChannels;
    case RefHolder::Zones: return kListZones;
    case RefHolder::ScanLists: return kListScanLists;
    case RefHolder::GroupLists: return kListGroupLists;
    case RefHolder::RoamZones: return kListRoamZones;
    case RefHolder::ZoneBars: return kListZoneBars;
    case RefHolder::QuickCalls: return kListQuickCalls;
    case RefHolder::HotKeys: return kListHotKeys;
    case RefHolder::Aprs: return kListAprs;
    default: return -1;
  }
}

namespace {

// Keeps what settling a holder's references may write: the records in use of a list, the
// single record that holds the others.
void KeepHolder(KeptTables& kept, RefHolder holder) {
  const auto used = [](const auto& r) { return r.Valid > 0; };
  switch (holder) {
    case RefHolder::Channels: return kept.KeepWhere<&Codeplug::Channels>(used);
    case RefHolder::Zones: return kept.KeepWhere<&Codeplug::Zones>(used);
    case RefHolder::ScanLists: return kept.KeepWhere<&Codeplug::ScanLists>(used);
    case RefHolder::GroupLists: return kept.KeepWhere<&Codeplug::GCallList>(used);
    case RefHolder::RoamZones: return kept.KeepWhere<&Codeplug::RoamZones>(used);
    case RefHolder::ZoneBars: return kept.Keep<&Codeplug::ZoneBars>();
    case RefHolder::Alarm:
    case RefHolder::QuickCalls:
    case RefHolder::HotKeys:
    case RefHolder::Settings: return kept.Keep<&Codeplug::RadioData>();
    case RefHolder::MoreSettings: return kept.Keep<&Codeplug::OptionalEx>();
    case RefHolder::Aprs: return kept.Keep<&Codeplug::Aprs>();
  }
}

// A name as a record holds it and as a cell reads it (without the blanks at its start), with
// what the reader compares beside it.
template <std::size_t N>
bool NamedKey(const FixedText<N>& name, RefKey& key, std::string_view beside = {}) {
  const std::string_view held = RTrimNullView(name.View()).Bytes();
  key.Exact.assign(held).append(beside);
  if (held.starts_with(' '))
    key.Loose.assign(NameKey(name)).append(beside);
  else
    key.Loose.assign(key.Exact);
  return true;
}
// A whole number after the separator, beside a name.
void AppendBeside(std::string& out, std::int64_t v) {
  char digits[24];
  out.push_back('\x1f');
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// The key by which the lists' files name a record and their readers find it: a channel by its
// name, and in the same-name mode by its receive and transmit frequencies too; a contact by its
// name and call type, and in the same-name mode by its radio ID too; a radio ID, zone, scan
// list, group list, roaming channel or zone and an AM channel by its name; an auto-repeater
// offset by its value as its file writes it. The other lists name their records by number.
bool RecordKey(const Codeplug& c, RefList list, std::size_t slot, RefKey& key) {
  switch (list) {
    case RefList::Channels: {
      const ChannelData& ch = c.Channels.Head()[slot];
      if (!SameNameOn()) return NamedKey(ch.Name, key);
      return NamedKey(ch.Name, key, '\x1f' + FormatFre(ch.RX_Fre) + '\x1f' + GetTxFre(ch.RX_Fre, ch.Dup, ch.Offset_Fre));
    }
    case RefList::Contacts: {
      const Contacts& ct = c.Contacts.Head()[slot];
      std::string beside;  // short enough to stay in the string's own room
      AppendBeside(beside, ct.Call_Type);
      if (SameNameOn()) AppendBeside(beside, ct.Code);
      return NamedKey(ct.Name, key, beside);
    }
    case RefList::RadioIds: return NamedKey(c.SelfCode.Head()[slot].Name, key);
    case RefList::Zones: return NamedKey(c.Zones.Head()[slot].ZoneName, key);
    case RefList::ScanLists: return NamedKey(c.ScanLists.Head()[slot].Name, key);
    case RefList::GroupLists: return NamedKey(c.GCallList.Head()[slot].G_Name, key);
    case RefList::RoamChannels: return NamedKey(c.RoamChannels.Head()[slot].WCName, key);
    case RefList::RoamZones: return NamedKey(c.RoamZones.Head()[slot].Name, key);
    case RefList::AmChannels: return NamedKey(c.AmChannels.Head()[slot].Name, key);
    case RefList::AutoRepOffsets:
      // An offset its file does not write keeps its number.
      key.Exact = FreUnitText(c.AutoRepFreqs.Head()[slot]);
      key.Loose = key.Exact;
      return !key.Exact.empty();
    default: return false;
  }
}

std::vector<std::string>& SettledLines() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

bool ApplyImport() {
  const ImportState& st = Import();
  SettledLines().clear();
  bool any = false;
  for (bool ok : st.ListHeaderOK) any = any || ok;
  if (!any) return true;
  const auto flagged = [&](int k) { return k >= 0 && st.ListHeaderOK[static_cast<std::size_t>(k)]; };
  for (int k = 0; k < kListNoCount; ++k)
    if (CsvListPart* p = CsvListOf(k)) {
      p->MissingRefs().clear();
      p->MarkTempsUsed();
    }
  // The passes write the working tables themselves. What they may write is kept first, and
  // put back when a step fails or the user stops the apply: the codeplug is then exactly as
  // it was.
  KeptTables kept;
  std::vector<TakenValue> settled;
  try {
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->KeepWritten(kept);
    Codeplug& live = Live();
    // The references that the import does not read again (those of the lists not imported,
    // and of the settings) follow their records by key into the lists it replaces; only those
    // whose record has no counterpart there are settled.
    std::uint32_t replaced = 0;
    for (int l = 0; l < kRefListCount; ++l)
      if (flagged(FileListOf(static_cast<RefList>(l)))) replaced |= RefListBit(static_cast<RefList>(l));
    RefWatch watch;
    watch.Note(
        live, replaced,
        [&](RefHolder holder, std::size_t i) {
          const int k = FileListOf(holder);
          return flagged(k) && CsvListOf(k)->GivesRecord(i);
        },
        &RecordKey);
    for (const RefHolder holder : watch.Holders()) KeepHolder(kept, holder);

    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->CopyImportTemp(live, kept);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->FinishImportedList(live);
    // The lists whose entries fall out of use without members settle first: every other
    // list then finds its references among the entries as the import leaves them, so a
    // reference to an entry that ends unused finds none (and is listed), and the same import
    // made again finds the same.
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && p->UseFollowsMembers()) p->ResolveListRefs(live);
    watch.SettleMembers(live, settled);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && !p->UseFollowsMembers()) p->ResolveListRefs(live);
    watch.SettleOthers(live, settled);
    // What the import leaves that may not stand is taken and listed as an open takes it: an
    // imported key naming a text not in use, a setting that must name a record in use whose
    // slot the import left unused. Only then does the write take what the import made.
    if (FirstOutsideReference(live)) {
      for (int h = 0; h < kRefHolderCount; ++h) KeepHolder(kept, static_cast<RefHolder>(h));
      if (!TakeOutsideReferencesInto(live, settled)) throw std::logic_error("a reference outside the codeplug");
    }
    for (int k = 0; k < kListNoCount; ++k) {
      CsvListPart* p = CsvListOf(k);
      if (!p || !flagged(k)) continue;
      const auto ask = [k](std::int32_t index, std::int32_t other, const std::string& name) {
        AddConflictLine(ConflictLineText(2, k, index + 1, other, name));
        return AnswerDuplicateName();
      };
      if (!p->CheckApplied(live, ask)) {
        kept.PutBack();
        return false;
      }
    }
  } catch (const std::exception& e) {
    kept.PutBack();
    MsgBox(std::string("ApplyImport Error: ") + e.what());
    return false;
  }
  kept.Clear();
  SettledLines() = TakenLines(Live(), settled);
  RemoveDuplicateMembers();
  return true;
}

const std::vector<std::string>& SettledReferenceLines() { return SettledLines(); }

}  // namespace tz
