// The radio ID list (1), the contact list (5) and the DMR ID list (15). The contact and DMR
// ID lists share one column layout and write every column of it: a contact's call sign, city,
// state, country and remarks, which its import reads, travel with the contact whether or not
// the main window shows them.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/contact_packing.h"
#include "core/friends.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "lists/csv_list_parts.h"
#include "lists/line_pairing.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using R1 = SelfCodeData;
using RC = ::tz::Contacts;

// ---- Radio IDs.

std::vector<CsvColumn<R1>> RadioIdColumns() {
  std::vector<CsvColumn<R1>> c(3);
  c[0].Key = 10100;
  c[0].Field = 0;
  c[1].Key = 10101;
  c[1].Field = 1;
  c[1].Needed = true;
  c[1].Text = [](const R1& r) { return NumberText(r.Code); };
  c[1].Read = [](R1& r, std::string_view cell) { return ReadIdAndUse(r, cell); };
  c[2].Key = 10103;
  c[2].Field = 2;
  c[2].Text = [](const R1& r) { return FieldText(r.Name); };
  c[2].Read = [](R1& r, std::string_view cell) { return ReadOwnName(r.Name, cell); };
  c[2].OwnName = true;
  return c;
}

class RadioIdPart : public CsvRecordsPart<R1> {
 public:
  RadioIdPart()
      : CsvRecordsPart({RadioIdColumns(), TableRecords<&Codeplug::SelfCode>(), kSelfCodeCount, 1, &ValidRecord<R1>,
                        [](std::span<R1> t) {
                          // Only the number and the use flag: the rest keeps what it held.
                          for (std::size_t i = 0; i < t.size(); ++i) {
                            t[i].ID = static_cast<std::int16_t>(i + 1);
                            t[i].Valid = 0;
                          }
                        },
                        [](const R1& r) { return r.Name.View(); }, 2}) {
    KeyBy(&NameKeyText<R1, &R1::Name>);
  }
};

// ---- Contacts and DMR IDs.

std::string CallTypeCellText(const RC& r) {
  return CsvLangText(r.Call_Type == 1 ? 20551 : r.Call_Type == 2 ? 20552 : 20550);
}
// An empty cell is a private call.
ValueError ReadCallType(RC& r, std::string_view cell) {
  const std::int16_t type = CsvCallTypeOfText(cell);
  if (type < 0 && !EmptyCell(cell)) return ValueError::NoSuchText;
  r.Call_Type = type > 0 ? type : 0;
  return ValueError::None;
}
std::string RingText(const RC& r) {
  if (r.Ring == 1) return CsvLangText(20554);
  if (r.Ring == 2) return CsvLangText(r.MyFriend != 0 ? 20558 : 20557);
  return CsvLangText(20553);
}
// The ring of a cell. The friend's online alert is the online alert in both lists, as both
// write it for a friend whose ring is the online alert (the DMR ID list's own file brings back
// every friend's alert). An empty cell is no ring; any other text is none of the column's
// words.
ValueError RingOf(std::string_view cell, std::int16_t& ring) {
  const std::string_view t = TrimNullView(cell);
  if (IsCleanedCsvLangText(t, 20554)) {
    ring = 1;
  } else if (IsCleanedCsvLangText(t, 20557) || t == "Online Tips" || IsCleanedCsvLangText(t, 20558)) {
    ring = 2;
  } else if (IsCleanedCsvLangText(t, 20553) || t.empty()) {
    ring = 0;
  } else {
    return ValueError::NoSuchText;
  }
  return ValueError::None;
}

template <auto Member>
std::string MemberText(const RC& r) {
  return FieldText(r.*Member);
}
template <auto Member>
ValueError ReadMember(RC& r, std::string_view cell) {
  return ReadEndedName(r.*Member, cell);
}
// A contact's own name keeps the blanks at its start, as other lists name it (the DMR IDs,
// which no list names, drop them as their other texts do).
template <auto Member>
ValueError ReadOwnMember(RC& r, std::string_view cell) {
  return ReadOwnEndedName(r.*Member, cell);
}

// A text column of both lists: the writer's fixed title, the language text the import
// also takes and the field index.
template <auto Member>
CsvColumn<RC> Text(std::string_view title, std::int32_t key, std::int16_t field) {
  CsvColumn<RC> c;
  c.Fixed = title;
  c.ImportKey = key;
  c.Field = field;
  c.Text = &MemberText<Member>;
  c.Read = &ReadMember<Member>;
  return c;
}

// `dmrIds`: the DMR ID list, whose names no list names. Both need the radio ID; a
// contact also its name, by which channels and group lists find it. A contact file without a
// call type column holds private calls (as a radio ID list does).
std::vector<CsvColumn<RC>> ContactColumns(bool dmrIds) {
  std::vector<CsvColumn<RC>> c;
  CsvColumn<RC> number;
  number.Key = 10500;
  number.Field = 0;
  c.push_back(number);
  CsvColumn<RC> id;
  id.Fixed = "Radio ID";
  id.ImportKey = 10501;
  id.Field = 1;
  id.Needed = true;
  id.Text = [](const RC& r) { return NumberText(r.Code); };
  id.Read = [](RC& r, std::string_view cell) { return ReadIdAndUse(r, cell); };
  c.push_back(id);
  c.push_back(Text<&RC::CallSign>("Callsign", 10506, 2));
  c.push_back(Text<&RC::Name>("Name", 10503, 3));
  c.back().Needed = !dmrIds;
  c.back().OwnName = !dmrIds;
  if (!dmrIds) c.back().Read = &ReadOwnMember<&RC::Name>;
  c.push_back(Text<&RC::City>("City", 10504, 4));
  c.push_back(Text<&RC::Prov>("State", 10507, 5));
  c.push_back(Text<&RC::Country>("Country", 10508, 6));
  c.push_back(Text<&RC::Remarks>("Remarks", 10509, 7));
  CsvColumn<RC> type;
  type.Key = 10505;
  type.Field = 8;
  type.Text = &CallTypeCellText;
  type.Read = &ReadCallType;
  c.push_back(type);
  CsvColumn<RC> ring;
  ring.Key = 10502;
  ring.Field = 9;
  ring.Text = &RingText;
  ring.Read = [](RC& r, std::string_view cell) { return RingOf(cell, r.Ring); };
  c.push_back(ring);
  return c;
}

// A fresh temporary: every record unused, numbered, its radio ID its number, its texts
// a single NUL. One block fill, then the numbers.
void InitContactRecords(std::span<RC> t) {
  std::fill(t.begin(), t.end(), UnusedContact());
  for (std::size_t i = 0; i < t.size(); ++i) {
    t[i].ID = static_cast<std::int32_t>(i + 1);
    t[i].Code = static_cast<std::int32_t>(i + 1);
  }
}

class ContactPart : public CsvRecordsPart<RC> {
 public:
  ContactPart()
      : CsvRecordsPart({ContactColumns(false), TableRecords<&Codeplug::Contacts>(), kContactCount, 1, &ValidRecord<RC>,
                        &InitContactRecords, [](const RC& r) { return r.Name.View(); }, 3}) {
    KeyBy(&NameKeyText<RC, &RC::Name>);
  }

  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    ids_.Reset(temp_.size());
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    ids_.Touch(static_cast<std::size_t>(static_cast<std::int64_t>(recordNo) - 1));
    return CsvRecordsPart::ParseListLine(recordNo, field, cell);
  }
  // The name (outside the same-name mode), then the radio ID within its call type, as the
  // contact editor forbids them: read from the record as stored, whatever the columns' order
  // and whether the file has a call type column at all.
  std::vector<ImportConflict> RecordConflicts(std::int32_t recordNo) const override {
    std::vector<ImportConflict> found;
    if (Settings().SameNameMode <= 0) AddNameConflict(recordNo, found);
    const RC* r = TempRecord(recordNo);
    if (!r || r->Valid <= 0) return found;
    ids_.Sync([this](std::size_t i) -> std::optional<std::string> {
      if (temp_[i].Valid <= 0) return std::nullopt;
      return IdKey(temp_[i]);
    });
    const std::int32_t other = ids_.First(IdKey(*r), static_cast<std::int32_t>(r - temp_.data()));
    if (other >= 0) found.push_back({1, other, NumberText(r->Code)});
    return found;
  }

 private:
  static std::string IdKey(const RC& r) { return std::to_string(r.Code) + '/' + std::to_string(r.Call_Type); }
  mutable TempKeyIndex<std::string> ids_;
};

// The DMR ID list's rules: the contacts' columns, and the digital contacts' statement with its
// compiled check. Each column sets its own fields, so a line's record is checked once. No
// reset of its own: the table makes a slot fresh when the file first reaches it.
CsvRecordsPart<RC>::Rules DmrIdRules() {
  CsvRecordsPart<RC>::Rules r{ContactColumns(true), TableRecords<&Codeplug::DigitContacts>(), kDigitContactCount, 1,
                              &ValidRecord<RC>};
  r.Statement = [] {
    const std::span<const StatedField> rows = DigitContactStatement();
    return std::vector<StatedField>(rows.begin(), rows.end());
  };
  r.Holds = &DigitContactHolds;
  r.OwnFieldsPerColumn = true;
  r.KeyFields = 1 << 1;  // a line names the contact of its radio ID (PairKey), its name a cell like the others
  return r;
}

class DmrIdPart : public CsvRecordsPart<RC> {
 public:
  DmrIdPart() : CsvRecordsPart(DmrIdRules()) {}

  // The temporaries stand in a table of the working list's kind, built aside while the file
  // is read and swapped in whole: the half million records are neither copied in nor copied
  // to be kept for a failed apply, which swaps the working list back. The friend marks
  // survive the import: the marked private contacts are listed before the list is replaced
  // and marked again where name, radio ID and call sign still agree.
  void KeepWritten(KeptTables&) override {}
  void CopyImportTemp(Codeplug& target, KeptTables& kept) override {
    Load_FriendList(target);
    if (HoldsTempRoom()) kept.Replace<&Codeplug::DigitContacts>(table_);
  }
  void FinishImportedList(Codeplug& target) override { Save_FriendList(target); }
  // The file carries every field the list does not keep itself (the friend marks), or a
  // record's fields it lacks stay: a file without a column keeps them in each contact its line
  // names again. The marks are then found again, with the call signs kept.
  bool KeepsUncarried() const override {
    for (std::size_t i = 0, n = ColumnCount(); i < n; ++i) {
      const CsvHeader& h = Header(i);
      if (h.Field > 0 && ColumnPresent(h) && !FileCarries(h.Field)) return true;
    }
    return false;
  }
  // Half a million lines are not kept twice: the cells of a line are those of the record it
  // gave, whose columns each set fields of their own. A line names the contact of its radio ID
  // (its key; lists/line_pairing.h says why), among several of one radio ID the one of most
  // cells equal, the name among them. Paired after the copy, which swaps the contacts of before
  // into the table.
  bool KeepsLines() const override { return false; }
  void NoteBefore(const Codeplug&, std::span<const std::size_t>) override {}
  bool PairKey(std::size_t entry, bool before, PairKeyText& key) const override {
    const RC* r = before ? Before(entry) : LineRecord(entry);
    if (!r) return false;
    key.Exact.clear();
    key.Name = false;
    key.Renames = false;
    key.Beside.assign(reinterpret_cast<const char*>(&r->Code), sizeof r->Code);
    return true;
  }
  void KeepUncarried(Codeplug& c, std::span<const std::size_t> entries,
                     const std::function<std::int64_t(std::size_t entry)>&) override {
    const std::span<const RC> now = std::as_const(c.DigitContacts).Head();
    const std::span<const RC> was = BeforeRecords();
    std::vector<std::size_t> olds, news;
    olds.reserve(was.size());
    news.reserve(entries.size());
    for (std::size_t i = 0; i < was.size(); ++i)
      if (was[i].Valid > 0) olds.push_back(i);
    for (const std::size_t e : entries)
      if (e < now.size() && now[e].Valid > 0) news.push_back(e);
    Pairing pairing;
    lines_ = now;
    PairLines(*this, olds, news, pairing);
    lines_ = {};
    CsvRecordsPart::KeepUncarried(c, entries, [&](std::size_t entry) { return pairing.Old(static_cast<std::int64_t>(entry)); });
    Save_FriendList(c);
  }
  // The temporaries serve only this list's own file (no other list refers to them): made when
  // its header is read, not for every import, and given back at the start of the next (with
  // the list they replaced, which the table holds since).
  void ResetForImport() override {
    table_.reset();
    MarkTempsUsed();  // the header of its file makes them
  }
  void GiveBackTemps() override {
    table_.reset();
    CsvRecordsPart::GiveBackTemps();
  }
  // Every record fresh: a new table, or the one this import made reset. A slot is made, fresh,
  // when the file first reaches it and its cells are then read into it: each record is
  // written once, where it stays, and a record the file does not reach costs nothing.
  void InitListTemp() override {
    if (HoldsTempRoom()) {
      table_->Reset();
    } else {
      table_ = std::make_shared<DigitTable>();
      table_->PreferLargePages();
      slots_ = std::as_const(*table_).Head().data();
    }
    fresh_ = true;
  }

 protected:
  bool HoldsTempRoom() const override { return table_ && std::as_const(*table_).Head().data() == slots_; }
  std::size_t TempSize() const override { return HoldsTempRoom() ? DigitTable::size() : 0; }
  RC& TempAt(std::size_t entry) override { return (*table_)[entry]; }
  const RC& TempAt(std::size_t entry) const override { return std::as_const(*table_)[entry]; }
  std::span<const RC> TempRecords() const override {
    return HoldsTempRoom() ? std::as_const(*table_).Head() : std::span<const RC>();
  }
  // After the copy the table holds the list it replaced: the contacts as they were.
  std::span<const RC> BeforeRecords() const {
    if (!table_ || HoldsTempRoom()) return {};
    return std::as_const(*table_).Head();
  }
  const RC* Before(std::size_t entry) const override {
    if (!table_ || HoldsTempRoom()) return nullptr;
    const std::span<const RC> made = std::as_const(*table_).Head();
    return entry < made.size() && made[entry].Valid > 0 ? &made[entry] : nullptr;
  }
  bool HasBefore() const override { return table_ && !HoldsTempRoom(); }
  // The friend mark is no cell's: a friend's alert cell reads as the alert alone.
  const RC& AsCellsSay(const RC& r, RC& scratch) const override {
    if (r.MyFriend == 0) return r;
    scratch = r;
    scratch.MyFriend = 0;
    return scratch;
  }
  const RC* LineRecord(std::size_t entry) const override {
    return entry < lines_.size() && lines_[entry].Valid > 0 ? &lines_[entry] : nullptr;
  }

 private:
  using DigitTable = std::remove_reference_t<decltype(std::declval<Codeplug&>().DigitContacts)>;
  std::shared_ptr<DigitTable> table_;
  const RC* slots_ = nullptr;  // where the table's records lie while it holds the temporaries
  std::span<const RC> lines_;  // while the lines are paired: the records they gave, in the working table
};

}  // namespace

std::unique_ptr<CsvListPart> MakeRadioIdList() { return std::make_unique<RadioIdPart>(); }
std::unique_ptr<CsvListPart> MakeContactList() { return std::make_unique<ContactPart>(); }
std::unique_ptr<CsvListPart> MakeDmrIdList() { return std::make_unique<DmrIdPart>(); }

}  // namespace tz
