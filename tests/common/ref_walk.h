#pragma once
// The references (core/field_refs.h) walked for the tests that take each one through a way
// in or out: a codeplug in which one reference names a record of its list, made here from
// the lists' rules and not from the rows' own access, and what the records' descriptions say each reference
// becomes when its record leaves use, written apart from the rows.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"

namespace tz::test {

// What the records' descriptions say of one reference, apart from the statement: the holder's field, the list
// it names and how, its none values and what it becomes when its record leaves use.
struct DescribedRef {
  Ref Id;
  const char* Field;
  RefList List;
  std::int32_t Base;
  std::int32_t Slots;
  std::vector<std::int32_t> None;
  RefGone Gone;
  RefKind Kind;
  bool KeepsUnused;
  bool AmongMembers = false;  // one of the record's own members
  bool EndsAtEmpty = false;   // a member list cut at its first empty member
};
const std::vector<DescribedRef>& ReferencesFromParts();
const DescribedRef& Described(Ref id);

// Every record of the list out of use.
void ClearRefList(Codeplug& cp, RefList list);
// Record `slot` of the list in use in `cp`, of the kind a reference asks (an analog or a
// digital channel, a group call contact), with a name of its own ("Target <slot + 1>").
void PutTargetInUse(Codeplug& cp, RefList list, std::int64_t slot, RefKind kind);
void PutTargetOutOfUse(Codeplug& cp, RefList list, std::int64_t slot);

// The holder's record the walk gives reference `row`: one of its own where the holder has
// several (the hot keys' and quick calls' rows each a key or call of their own), else 0.
std::size_t WalkRecord(const RefRow& row);
// Record WalkRecord(row) of the holder made to hold the reference with `value`: in use, its
// condition met. A member list holds `members` (at least one); a zone's work channel is one
// of them, its zone's members `members`.
void PutReference(Codeplug& cp, const RefRow& row, std::int64_t value, const std::vector<std::int64_t>& members = {});
// The value of the reference in record WalkRecord(row) (a member list: its members).
std::vector<std::int64_t> ReferenceValues(const Codeplug& cp, const RefRow& row);

// The list of the row cleared but for the records at `slots`, in use of the row's kind, every
// reference then settled (SettleEveryReference): the start of a walk.
void PutTargets(Codeplug& cp, const RefRow& row, std::initializer_list<std::int64_t> slots);
// A reference's name for the messages of a walk: "<field> (<number>)".
std::string RefName(const RefRow& row);

// Every reference that may not stand (a work zone or an alarm channel naming no record in
// use, a member past its list) takes what its row gives: a codeplug a walk then changes one
// list of, or a sample the rows hold.
void SettleEveryReference(Codeplug& cp);

// Every reference value of every holder record of `cp`, named "<holder> <record> <field>[entry]"
// with its value: to compare two codeplugs' references.
std::vector<std::pair<std::string, std::int64_t>> AllReferences(const Codeplug& cp);

}  // namespace tz::test

namespace tz::test {

// ---- Each reference through the ways in and out: the values its row lets stand and those it
// does not, with what an open or a radio read takes each to, written from the records' descriptions and the
// layout MakeRefBase gives, apart from the rows.

// Every list with records in use at slots 0, 1 and 3 and none at slot 2 (the memory channels
// 0 and 3 analog, 1 and 4 digital; the contacts group calls), the other records of the lists
// out of use, and every reference then standing: the start of every case.
void MakeRefBase(Codeplug& cp);

struct RefCase {
  Ref Id;
  std::vector<std::int64_t> Put;    // the value, or the members of a member list
  std::vector<std::int64_t> Taken;  // what it stands as once a way in took it (Put when allowed)
  std::string What;
};
// The values each row lets stand (a none value, a record in use, a slot out of use that the
// radio keeps, the last slot), and those it does not, with what they become: a member past the
// radio's read leaves its list, a work channel that is no member takes the first, a record
// out of use or of another kind where one in use is asked takes the first in use or none, a
// number past the list of a call's kind none. A channel's roaming zone, which the radio does
// not carry, has none.
std::vector<RefCase> AllowedRefCases();
std::vector<RefCase> RefusedRefCases();
// The cases in rounds that one codeplug holds together: no two of a round share a field (or a
// record, where one reference's value decides another's: a zone's or scan list's members and
// work or priority channels, the alarm's code by its kind).
std::vector<std::vector<const RefCase*>> RefRounds(const std::vector<RefCase>& cases);
// The case put into `cp` (its holder's record WalkRecord), and its values as `cp` holds them.
void PutRefCase(Codeplug& cp, const RefCase& c);
// Every case of a round put into `cp`; their names, for messages.
std::string PutRefRound(Codeplug& cp, const std::vector<const RefCase*>& round);
// The line an open or a read lists for a refused case: its place (a member list's refused
// member), the value as it was held and as it was taken (-1 for a member taken out).
std::string RefCaseLine(const Codeplug& cp, const RefCase& c);
std::vector<std::int64_t> RefCaseValues(const Codeplug& cp, const RefCase& c);
// "<field> (<number>) = <put>": for messages.
std::string RefCaseName(const RefCase& c);

}  // namespace tz::test

namespace tz::test {

// Zones that lose members on the way in, put into the zones of MakeRefBase: zone 2 holds
// [5, 4001, 4002, 8] (two past the memory channels, which the radio's read does not give back)
// with work channels 5 and 8, zone 4 holds [4001, 4002] alone with work channels 4001 and 4002.
// The settings name zone 4 (work zone A slot 3, priority zone A number 4) and zone 2 (work zone
// B slot 1, priority zone B number 2).
void PutZonesLosingMembers(Codeplug& cp);
// What a way in must leave of them: zone 2 keeps 5 and 8 in their order and its work channels;
// zone 4, left without members, leaves use, so work zone A takes the first zone in use (slot 0)
// and priority zone A none, while zone 2's references stay. The lines listed are those changes
// alone, each with its place (a member taken out as -1); `leftUseApart`: but zone 4's use flag,
// which an open says among its records by the zone's name (ZoneLeftUseLine).
void ExpectZonesLosingMembersTaken(const Codeplug& cp, std::vector<std::string> lines, bool leftUseApart = false);
// The line of an open's records for zone 4 left without members: its name, place, removed.
std::string ZoneLeftUseLine(const Codeplug& cp);

}  // namespace tz::test
