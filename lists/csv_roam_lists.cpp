// The roaming channels (17) and roaming zones (18). A zone names its channels by index; the
// file names them by channel name, and the members travel through the import as those
// names, found again at its end, so that the zones also follow an import of the channels
// alone.
#include <algorithm>
#include <array>
#include <optional>

#include "core/formatters.h"
#include "core/lookups.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_refs.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using RCh = Wander_Channel;
using RZ = Cur_RomaZones;

// ---- Roaming channels.

constexpr std::int16_t kRxField = 1;
constexpr std::int16_t kTxField = 2;

std::vector<CsvColumn<RCh>> RoamChannelColumns() {
  std::vector<CsvColumn<RCh>> c;
  c.push_back(KeyColumn<RCh>(11900, 0));
  auto rx = KeyColumn<RCh>(11901, kRxField);
  rx.Text = [](const RCh& r) { return FrequencyText(r.RX_Freq); };
  rx.Needed = true;
  rx.Read = [](RCh& r, std::string_view cell) {
    // An empty receive frequency leaves the channel out of use.
    if (EmptyCell(cell)) return ValueError::None;
    if (const ValueError e = ReadReceiveFrequency(r.RX_Freq, cell, kMaxChannelMHz); e != ValueError::None) return e;
    r.Valid = 1;
    return ValueError::None;
  };
  c.push_back(rx);
  // A channel in use has both frequency cells (RoamChannelPart::EndRecord): nothing stands
  // for a missing one.
  auto tx = KeyColumn<RCh>(11902, kTxField);
  tx.Text = [](const RCh& r) { return FrequencyText(r.TX_Freq); };
  tx.Needed = true;
  tx.Read = [](RCh& r, std::string_view cell) {
    return ReadFrequencyField(r.TX_Freq, cell, kMaxChannelMHz);
  };
  c.push_back(tx);
  auto cc = KeyColumn<RCh>(11903, 3);
  cc.Text = [](const RCh& r) { return r.CC <= 15 ? std::to_string(r.CC) : CsvLangText(11912); };
  // A colour code as a number, or the "automatic" text (16).
  cc.Read = [](RCh& r, std::string_view cell) {
    if (TrimNull(cell) == CsvLangText(11912)) {
      r.CC = 16;
      return ValueError::None;
    }
    return ReadTestedNumber<std::uint8_t>(r.CC, cell, r.CC);
  };
  c.push_back(cc);
  auto slot = KeyColumn<RCh>(11904, 4);
  slot.Text = [](const RCh& r) { return CsvLangText(11910 + std::min<int>(r.Slot, 2)); };
  // An empty cell leaves the slot.
  slot.Read = [](RCh& r, std::string_view cell) {
    int i = 0;
    if (const ValueError e = CsvWordIndex(cell, {11910, 11911, 11912}, i); e != ValueError::None) return e;
    if (i >= 0) r.Slot = static_cast<std::uint8_t>(i);
    return ValueError::None;
  };
  c.push_back(slot);
  auto name = KeyColumn<RCh>(11905, 5);
  name.Text = [](const RCh& r) { return FieldText(r.WCName); };
  name.Read = [](RCh& r, std::string_view cell) { return ReadKeptName(r.WCName, cell); };
  name.OwnName = true;
  c.push_back(name);
  return c;
}

// A roaming channel has no frequency to stand for a missing one (the editor refuses a
// channel without either, and one whose two frequencies are equal): a line that names a
// channel by its transmit frequency or its name needs the receive frequency, and a channel
// in use needs its transmit frequency, or the program's own file could not give it back.
class RoamChannelPart : public CsvRecordsPart<RCh> {
 public:
  RoamChannelPart()
      : CsvRecordsPart({RoamChannelColumns(), TableRecords<&Codeplug::RoamChannels>(), kRoamChannelCount, 1,
                        &ValidRecord<RCh>, [](std::span<RCh> t) {
                          // Cleared whole before each file: nothing of an earlier import returns.
                          RCh blank{};
                          blank.WCName.Assign("");
                          std::fill(t.begin(), t.end(), blank);
                        }}) {
    KeyBy(&NameKeyText<RCh, &RCh::WCName>);
  }
  // A frequency of 0 is a value of its own (no frequency set, written "0.00000"): what a
  // line gives is told by its cells, not by the frequencies they left.
  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    txGiven_ = false;
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    if (field == kTxField) txGiven_ = !EmptyCell(cell);
    return CsvRecordsPart::ParseListLine(recordNo, field, cell);
  }
  ValueError EndRecord(std::int32_t recordNo, std::int16_t& field) override {
    const bool txGiven = txGiven_;
    txGiven_ = false;
    const RCh* r = TempRecord(recordNo);
    if (!r) return ValueError::None;
    if (r->Valid > 0 && !txGiven) {
      field = kTxField;
      return ValueError::Missing;
    }
    if (r->Valid <= 0 && (txGiven || !r->WCName.View().empty())) {
      field = kRxField;
      return ValueError::Missing;
    }
    return ValueError::None;
  }

 private:
  bool txGiven_ = false;  // the line being read gave a transmit frequency
};

// ---- Roaming zones.

constexpr std::int16_t kMembersField = 2;

std::vector<CsvColumn<RZ>> RoamZoneColumns() {
  std::vector<CsvColumn<RZ>> c;
  c.push_back(KeyColumn<RZ>(10600, 0));
  auto name = KeyColumn<RZ>(10601, 1);
  name.Text = [](const RZ& r) { return FieldText(r.Name); };
  name.Needed = true;
  name.Read = [](RZ& r, std::string_view cell) { return ReadOwnName(r.Name, cell); };
  name.OwnName = true;
  c.push_back(name);
  auto members = KeyColumn<RZ>(10602, kMembersField);
  members.Needed = true;
  members.Refs = RefBit(Ref::RoamZoneMembers);
  // Every member, one cell each (a roaming channel not in use by its marked number), joined
  // by "|".
  members.Text = [](const RZ& r) {
    std::string t;
    const auto& channels = LookupTables().RoamChannels;
    const int count = std::clamp<int>(r.RomaCH_Count, 0, kRoamZoneMemberCount);
    for (int j = 0; j < count; ++j) {
      if (j > 0) t.push_back('|');
      if (const std::optional<CpText> text = RefCellText(
              channels, r.RomaCH_Index[static_cast<std::size_t>(j)], Ref::RoamZoneMembers,
              [](const RCh& c) -> const auto& { return c.WCName; },
              [](const RCh& c) -> std::optional<std::string> { return RefNameKey(c.WCName.View()); }))
        t += ToUtf8(*text);
    }
    return t;
  };
  c.push_back(members);
  return c;
}

void InitRoamZones(std::span<RZ> t) {
  RZ blank{};
  blank.Name.Assign("");
  blank.RomaCH_Index.fill(-1);
  std::fill(t.begin(), t.end(), blank);
  for (std::size_t i = 0; i < t.size(); ++i) t[i].ID = static_cast<std::int16_t>(i + 1);
}

using MemberTexts = std::array<CpText, kRoamZoneMemberCount>;

class RoamZonePart : public CsvRecordsPart<RZ> {
 public:
  RoamZonePart()
      : CsvRecordsPart({RoamZoneColumns(), TableRecords<&Codeplug::RoamZones>(), kRoamZoneCount, 1,
                        &ValidRecord<RZ>, &InitRoamZones}) {
    KeyBy(&NameKeyText<RZ, &RZ::Name>);
  }

  std::string_view HeaderLineEnd() const override { return ","; }

  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    for (MemberTexts& m : members_) m.fill({});
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    if (field != kMembersField) return CsvRecordsPart::ParseListLine(recordNo, field, cell);
    if (!NamesRecord(recordNo)) return ValueError::OutOfRange;
    const std::size_t z = static_cast<std::size_t>(recordNo - 1);
    std::vector<std::string> items;
    if (const ValueError e = SplitMemberCell(cell, members_[z].size(), items); e != ValueError::None) return e;
    if (items.empty()) return ValueError::None;
    temp_[z].Valid = 1;
    for (std::size_t j = 0; j < items.size(); ++j)
      if (const ValueError e = ReadRefName(members_[z][j], items[j]); e != ValueError::None) return e;
    return ValueError::None;
  }
  void KeepWritten(KeptTables& kept) override { kept.Keep<&Codeplug::RoamZones>(); }
  bool UseFollowsMembers() const override { return true; }
  void CopyImportTemp(Codeplug& c, KeptTables& kept) override {
    imported_ = true;
    CsvRecordsPart::CopyImportTemp(c, kept);
  }
  // Each zone in use takes the channels its member names find, once each; the slots after
  // the last member are emptied, and a zone left without members goes out of use.
  void ResolveListRefs(Codeplug& target) override {
    if (!imported_) return;
    imported_ = false;
    // The roaming channels in use as reference cells name them.
    const auto namesOf = [](const Codeplug& k) {
      return RefNamesOf(std::as_const(k.RoamChannels), [](const RCh& c) -> const auto& { return c.WCName; });
    };
    RefNames byName = namesOf(target);
    byName.AddWrittenOf(RefList::RoamChannels, target.RoamChannels);
    const auto before = FinderBefore(target, RefList::RoamChannels, namesOf);
    for (std::size_t z = 0; z < members_.size(); ++z) {
      // A zone named again keeps the members its line leaves as they were.
      if (target.RoamZones[z].Valid <= 0 || KeepsRef(z, Ref::RoamZoneMembers)) continue;
      RZ& zone = target.RoamZones[z];
      std::vector<MemberItem> items;
      std::vector<CpView> given;
      for (const CpText& member : members_[z]) {
        // As the cell writes it: the finder weighs the blanks at its ends.
        const CpView t = member;
        if (t.empty()) continue;
        items.push_back(byName.Item(t, FormOf(Ref::RoamZoneMembers)));
        given.push_back(t);
      }
      if (before)
        DropTakenAway(items, target, RefList::RoamChannels,
                      [&](std::size_t k) { return before->Item(given[k], FormOf(Ref::RoamZoneMembers)); });
      // A name given n times names n channels of that name; one left nothing is noted.
      const RefCellAt cell(*this, static_cast<std::int32_t>(z + 1), kMembersField, Ref::RoamZoneMembers);
      const std::vector<std::int32_t> named = cell.TakeMembers(given, items);
      std::int16_t count = 0;
      for (std::size_t k = 0; k < named.size(); ++k) {
        const std::int32_t m = named[k];
        if (m < 0) continue;
        const auto first = zone.RomaCH_Index.begin();
        if (std::find(first, first + count, m) != first + count) continue;
        zone.RomaCH_Index[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(m);
      }
      zone.RomaCH_Count = count;
      // The places of the members dropped are empty; those past every member the line gave keep
      // what the zone held there.
      std::fill(zone.RomaCH_Index.begin() + count,
                zone.RomaCH_Index.begin() + std::max<std::size_t>(count, std::min(given.size(), zone.RomaCH_Index.size())),
                static_cast<std::int16_t>(-1));
      if (count == 0) {
        zone.Valid = 0;
        NoteEmptied(z);
      }
    }
  }

 private:
  std::array<MemberTexts, kRoamZoneCount> members_{};
  bool imported_ = false;
};

}  // namespace

std::unique_ptr<CsvListPart> MakeRoamChannelList() { return std::make_unique<RoamChannelPart>(); }
std::unique_ptr<CsvListPart> MakeRoamZoneList() { return std::make_unique<RoamZonePart>(); }

}  // namespace tz
