// The address book (4) and the receive group call lists (8). A group list names its member
// contacts by text (and radio ID in the same-name mode); the texts are kept beside the
// temporaries and found again after every list of the import was copied.
#include <algorithm>
#include <vector>

#include "core/lang.h"
#include "core/lookups.h"
#include "core/run_settings.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_refs.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// ---- Address book.

using CB = CommunicationUnit;

std::vector<CsvColumn<CB>> BookColumns() {
  std::vector<CsvColumn<CB>> c(3);
  c[0].Key = 10400;
  c[0].Field = 0;
  c[1].Key = 10401;
  c[1].Field = 1;
  c[1].Needed = true;
  c[1].Text = [](const CB& r) { return FieldText(r.CallID); };
  // A call number longer than the field is refused (it would be dialled cut), and Num
  // counts its characters.
  c[1].Read = [](CB& r, std::string_view cell) {
    const Parsed<CpText> kept = RecordTextValue(TrimNullView(cell), 14, TextFit::Refuse);
    if (!kept) return kept.Error;
    r.CallID.AssignEnded(kept.Value);
    r.Num = static_cast<std::int16_t>(kept.Value.size());
    r.Valid = kept.Value.empty() ? 0 : 1;
    return ValueError::None;
  };
  c[2].Key = 10402;
  c[2].Field = 2;
  c[2].Text = [](const CB& r) { return FieldText(r.CBName); };
  c[2].Read = [](CB& r, std::string_view cell) { return ReadEndedName(r.CBName, cell); };
  return c;
}

// ---- Receive group call lists.

using GL = GroupCallS_64;

// The members as texts. A member that names a contact not in use (the radio's read and a
// file keep such members) is that slot: the file names it by its marked number (a contact's
// name may be a number, so never the bare one).
struct GroupRef {
  std::array<CpText, kGroupListMemberCount> Names;
  std::array<std::int32_t, kGroupListMemberCount> Ids;
  GroupRef() { Ids.fill(-1); }
};
const SlotRefForm kGroupMemberRef = FormOf(Ref::GroupMembers);

// How the reader finds a member: a group contact by name, in the same-name mode by name and
// radio ID (the member's cell of the ID column).
std::optional<std::string> GroupMemberKey(const Contacts& c, bool sameName) {
  if (c.Call_Type != 1) return std::nullopt;
  return RefNameKey(c.Name.View(), ContactBeside(-1, sameName ? c.Code : -1));
}

std::string MemberNames(const GL& r) {
  std::string out;
  const auto& contacts = LookupTables().Contacts;
  const bool sameName = SameNameOn();
  const auto nameOf = [](const Contacts& c) -> const auto& { return c.Name; };
  const int count = std::clamp<int>(r.G_Count, 0, kGroupListMemberCount);
  for (int j = 0; j < count; ++j) {
    if (j > 0) out.push_back('|');
    const std::int32_t k = r.G_Call[static_cast<std::size_t>(j)];
    const std::optional<CpText> text =
        sameName ? RefCellText(contacts, k, Ref::GroupMembers, nameOf,
                               [](const Contacts& c) { return GroupMemberKey(c, true); })
                 : RefCellText(contacts, k, Ref::GroupMembers, nameOf,
                               [](const Contacts& c) { return GroupMemberKey(c, false); });
    if (text) out += ToUtf8(*text);
  }
  return out;
}
std::string MemberIds(const GL& r) {
  std::string out;
  const int count = std::clamp<int>(r.G_Count, 0, kGroupListMemberCount);
  for (int j = 0; j < count; ++j) {
    if (j > 0) out.push_back('|');
    out += NumberText(GetContactId(r.G_Call[static_cast<std::size_t>(j)]));
  }
  return out;
}

std::vector<CsvColumn<GL>> GroupColumns() {
  std::vector<CsvColumn<GL>> c(4);
  c[0].Key = 11500;
  c[0].Field = 0;
  c[1].Key = 11501;
  c[1].Field = 1;
  c[1].Needed = true;
  c[1].OwnName = true;
  c[1].Text = [](const GL& r) { return FieldText(r.G_Name); };
  c[1].Read = [](GL& r, std::string_view cell) { return ReadOwnName(r.G_Name, cell); };
  c[2].Key = 11503;
  c[2].Field = 2;
  c[2].Needed = true;  // or the per-member columns, which name the same field
  c[2].Text = &MemberNames;
  c[2].Refs = RefBit(Ref::GroupMembers);
  c[3].Key = 11503;
  c[3].Key2 = 20510;
  c[3].Field = 3;
  c[3].When = CsvWhen::SameName;
  c[3].Text = &MemberIds;
  c[3].Refs = RefBit(Ref::GroupMembers);
  return c;
}

class GroupListPart : public CsvRecordsPart<GL> {
 public:
  GroupListPart()
      : CsvRecordsPart({GroupColumns(), TableRecords<&Codeplug::GCallList>(), kGroupListCount, 1, &ValidRecord<GL>,
                        [](std::span<GL> t) {
                          for (std::size_t i = 0; i < t.size(); ++i) {
                            t[i].ID = static_cast<std::int16_t>(i + 1);
                            t[i].Valid = 0;
                            t[i].G_Count = 0;
                            t[i].G_Name = {};
                            t[i].G_Call.fill(-1);
                          }
                        }}) {
    KeyBy(&NameKeyText<GL, &GL::G_Name>);
  }

  void InitListTemp() override {
    CsvRecordsPart::InitListTemp();
    refs_.assign(temp_.size(), GroupRef{});
  }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    if (field == 1) return CsvRecordsPart::ParseListLine(recordNo, field, cell);
    if (!NamesRecord(recordNo)) return ValueError::OutOfRange;
    GroupRef& r = refs_[static_cast<std::size_t>(recordNo - 1)];
    if (perColumn_) {
      // One cell per member: names in fields 2 to 15, their radio IDs in 16 to 29.
      if (field >= 2 && field <= 15) {
        if (EmptyCell(cell)) return ValueError::None;
        return ReadRefName(r.Names[static_cast<std::size_t>(field - 2)], cell);
      }
      if (field >= 16 && field <= 29)
        return ReadTestedNumber<std::int32_t>(r.Ids[static_cast<std::size_t>(field - 16)], cell, -1, -1,
                                              kMaxContactCode);
      return ValueError::None;
    }
    std::vector<std::string> items;
    if (const ValueError e = SplitMemberCell(cell, kGroupListMemberCount, items); e != ValueError::None) return e;
    if (field == 2) {
      for (std::size_t j = 0; j < items.size(); ++j)
        if (const ValueError e = ReadRefName(r.Names[j], items[j]); e != ValueError::None) return e;
    } else if (field == 3) {
      // A member's radio ID, -1 for a member without one (as the list writes it).
      for (std::size_t j = 0; j < items.size(); ++j)
        if (const ValueError e = ReadNumberField<std::int32_t>(r.Ids[j], items[j], -1, kMaxContactCode);
            e != ValueError::None)
          return e;
    }
    return ValueError::None;
  }
  std::int16_t ExtraHeaderField(std::string_view cell, int lang) const override {
    const std::string member = GetLangTextIn(lang, 11516), id = " " + GetLangTextIn(lang, 20510);
    for (int n = 1; n <= 14; ++n) {
      for (const std::string& title : {member + std::to_string(n), member + " " + std::to_string(n)}) {
        if (cell == title) return static_cast<std::int16_t>(n + 1);
        if (cell == title + id) return static_cast<std::int16_t>(n + 15);
      }
    }
    return -1;
  }
  void SetHeaderLayout(bool perMember) override { perColumn_ = perMember; }

  void KeepWritten(KeptTables& kept) override { kept.Keep<&Codeplug::GCallList>(); }
  // A list's use follows from the members found at the apply: every line gives a list the
  // records of before may be.
  void LineEntries(std::vector<std::size_t>& out) const override {
    ForEachLine([&](std::int32_t recordNo) {
      if (const std::int64_t entry = EntryOf(recordNo); entry >= 0) out.push_back(static_cast<std::size_t>(entry));
    });
  }
  // A list left without members is out of use, as the editors leave it and as a saved file
  // opens: channels then name none.
  bool UseFollowsMembers() const override { return true; }
  // The members are found once every list is in place, so that they find the contacts an
  // import of the contact list gives. A list named again keeps the members its line leaves as
  // they were (the apply writes and follows them).
  void FinishImportedList(Codeplug& c) override {
    // The group contacts, found as the writer names them (GroupMemberKey).
    const ContactNames finder(c, RefKind::Group, true);
    const auto before =
        FinderBefore(c, RefList::Contacts, [](const Codeplug& k) { return ContactNames(k, RefKind::Group); });
    for (std::size_t i = 0; i < c.GCallList.size() && i < refs_.size(); ++i) {
      const auto recordNo = static_cast<std::int32_t>(i + 1);
      // A list is in use while it has members: one named again that keeps its members is
      // in use with them, and leaves use where none of them follows its contact.
      if (KeepsRef(i, Ref::GroupMembers)) {
        c.GCallList[i].Valid = 1;
        continue;
      }
      GL& g = c.GCallList[i];
      FindMembers(finder, before, c, g, refs_[i], recordNo);
      g.Valid = g.G_Count > 0 ? 1 : 0;
      if (g.Valid == 0 && LineCell(recordNo, 1) && !EmptyCell(*LineCell(recordNo, 1))) NoteEmptied(i);
    }
  }

 private:
  // The members in the order of their texts (NameMembers: a name given n times names n group
  // contacts of that name), a text that names no group contact left out and noted, slots not
  // in use kept; the slots after them emptied, so a dropped member never returns later.
  void FindMembers(const ContactNames& f, const std::optional<ContactNames>& before, const Codeplug& now, GL& g,
                   const GroupRef& r, std::int32_t recordNo) {
    const bool sameName = SameNameOn();
    std::vector<MemberItem> items;
    std::vector<CpText> given;
    std::vector<std::int32_t> ids;  // the radio ID each item is asked with
    for (std::size_t j = 0; j < r.Names.size(); ++j) {
      // As the cell writes it: the finder weighs the blanks at its ends.
      CpText name = r.Names[j];
      if (name.empty()) continue;
      // In the same-name mode by name and radio ID (a member without one, -1, by name); a marked
      // number that names no group contact is that slot.
      ids.push_back(sameName ? r.Ids[j] : -1);
      items.push_back(f.Item(name, -1, ids.back(), kGroupMemberRef));
      given.push_back(std::move(name));
    }
    if (before)
      DropTakenAway(items, now, RefList::Contacts,
                    [&](std::size_t k) { return before->Item(given[k], -1, ids[k], kGroupMemberRef); });
    const std::vector<CpView> written(given.begin(), given.end());
    const std::vector<std::int32_t> named =
        RefCellAt(*this, recordNo, 2, Ref::GroupMembers).TakeMembers(written, items);
    std::int16_t count = 0;
    for (std::size_t k = 0; k < named.size(); ++k) {
      const std::int32_t m = named[k];
      if (m < 0) continue;
      if (std::find(g.G_Call.begin(), g.G_Call.begin() + count, m) != g.G_Call.begin() + count) continue;
      g.G_Call[static_cast<std::size_t>(count++)] = m;
    }
    std::fill(g.G_Call.begin() + count, g.G_Call.end(), -1);
    g.G_Count = count;
  }
  std::vector<GroupRef> refs_;
  bool perColumn_ = false;  // the file has one column per member
};

}  // namespace

std::unique_ptr<CsvListPart> MakeAddressBookList() {
  return std::make_unique<CsvRecordsPart<CB>>(CsvRecordsPart<CB>::Rules{
      BookColumns(), TableRecords<&Codeplug::CBs>(), kCommunicationUnitCount, 1, &ValidRecord<CB>, [](std::span<CB> t) {
        for (std::size_t i = 0; i < t.size(); ++i) {
          t[i].ID = static_cast<std::int16_t>(i + 1);
          t[i].Valid = 0;
          t[i].CallID.Assign("");
          t[i].Num = 0;
          t[i].CBName.Assign("");
        }
      }});
}
std::unique_ptr<CsvListPart> MakeGroupListList() { return std::make_unique<GroupListPart>(); }

}  // namespace tz
