// Where a noted value lives, and the values an open or a read takes: a field is found without
// making the rest of its table, every line names its own list, record and field however many
// lines come before it, and a value that names no field takes nothing.
#include "core/value_place.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"

namespace tz {
namespace {

std::size_t MadeDigitContacts(const Codeplug& cp) { return cp.DigitContacts.FreshFrom(); }

// Half a million digital contacts: a value noted in the fifth costs the five slots it reached,
// whether its place is named, made writable, taken or listed.
TEST(ValuePlace, AFieldIsFoundWithoutMakingTheRestOfItsTable) {
  const auto cp = std::make_unique<Codeplug>();
  const RefusedField ring = RefusedField::Of(std::as_const(cp->DigitContacts)[4].Ring);
  ASSERT_EQ(MadeDigitContacts(*cp), 5u);

  const std::optional<ValuePlace> place = PlaceOf(*cp, ring);
  ASSERT_TRUE(place);
  EXPECT_EQ(PlaceText(*place), "Digital Contact List, record 5, field Ring");
  EXPECT_EQ(MadeDigitContacts(*cp), 5u);

  EXPECT_EQ(WritableAt(*cp, ring), &cp->DigitContacts[4].Ring);
  EXPECT_EQ(MadeDigitContacts(*cp), 5u);

  const TakenValue taken = TakenNumber(std::as_const(cp->DigitContacts)[4].Ring, std::int16_t{2});
  ASSERT_TRUE(TakeValues(*cp, std::span(&taken, 1)));
  EXPECT_EQ(std::as_const(cp->DigitContacts)[4].Ring, 2);
  EXPECT_EQ(TakenLines(*cp, std::span(&taken, 1)),
            std::vector<std::string>{"Digital Contact List, record 5, field Ring: 0 -> 2"});
  EXPECT_EQ(MadeDigitContacts(*cp), 5u);
}

// The lines of many values: each names its own place, whichever table, field or size the value
// before it had, and a line whose value did not change is left out.
TEST(ValuePlace, EveryLineOfAListNamesItsOwnPlace) {
  const auto cp = std::make_unique<Codeplug>();
  Codeplug& c = *cp;
  c.DigitContacts[9].Ring = 3;
  c.DigitContacts[9].Call_Type = 4;
  c.DigitContacts[99999].Ring = 7;
  c.DigitContacts[7].ID = 77;
  c.Contacts[9].Ring = 5;
  c.Channels[3].SQLCON = 16;
  c.RadioData.option.MsgRing = 3;
  c.RadioData.alert_Information.AlarmContact.Ring = 9;
  const std::int16_t outside = 1;
  // Bytes right after the digital contacts, where a record past the last would hold its ring:
  // no record of the codeplug.
  const auto ringAt = reinterpret_cast<std::uintptr_t>(&c.DigitContacts[0].Ring) -
                      reinterpret_cast<std::uintptr_t>(&c.DigitContacts[0]);
  const auto* pastTheTable = reinterpret_cast<const void*>(
      reinterpret_cast<std::uintptr_t>(std::as_const(c.DigitContacts).Head().data()) +
      sizeof(Contacts) * decltype(c.DigitContacts)::kCapacity + ringAt);
  std::vector<TakenValue> values = {
      TakenNumber(c.DigitContacts[4].Ring, std::int16_t{2}),
      TakenNumber(c.DigitContacts[9].Ring, std::int16_t{2}),
      // The same table, another field.
      TakenNumber(c.DigitContacts[9].Call_Type, std::int16_t{2}),
      // Another table of the same records, the same field.
      TakenNumber(c.Contacts[9].Ring, std::int16_t{2}),
      TakenNumber(c.DigitContacts[99999].Ring, std::int16_t{2}),
      // The same place in a record, but the whole record (its first field lies there too).
      TakenNumber(c.DigitContacts[7].ID, 8),
      {RefusedField::Of(c.DigitContacts[8]), "x", "y", [](void*) {}},
      TakenNumber(c.Channels[3].SQLCON, std::int16_t{4}),
      TakenNumber(c.RadioData.option.MsgRing, std::int16_t{1}),
      TakenNumber(c.RadioData.alert_Information.AlarmContact.Ring, std::int16_t{2}),
      // Taken as it was: no line.
      TakenNumber(c.DigitContacts[10].Ring, std::int16_t{0}),
      // No field of the codeplug: the value alone.
      TakenNumber(outside, std::int16_t{0}),
      TakenNumber(c.DigitContacts[11].Ring, std::int16_t{1}),
      {{pastTheTable, sizeof(std::int16_t)}, "4", "2", [](void*) {}},
      TakenNumber(c.DigitContacts[11].Ring, std::int16_t{1}),
  };
  const std::vector<std::string> expected = {
      "Digital Contact List, record 5, field Ring: 0 -> 2",
      "Digital Contact List, record 10, field Ring: 3 -> 2",
      "Digital Contact List, record 10, field Call_Type: 4 -> 2",
      "Contact List, record 10, field Ring: 5 -> 2",
      "Digital Contact List, record 100000, field Ring: 7 -> 2",
      "Digital Contact List, record 8, field ID: 77 -> 8",
      "Digital Contact List, record 9: x -> y",
      "Channel List, record 4, field SQLCON: 16 -> 4",
      "Optional Settings, field MsgRing: 3 -> 1",
      "Alarm Settings, field AlarmContact.Ring: 9 -> 2",
      ": 1 -> 0",
      "Digital Contact List, record 12, field Ring: 0 -> 1",
      ": 4 -> 2",
      "Digital Contact List, record 12, field Ring: 0 -> 1",
  };
  EXPECT_EQ(TakenLines(c, values), expected);
  // One line at a time gives the same words.
  std::vector<std::string> alone;
  for (const TakenValue& v : values)
    if (v.From != v.To) alone.push_back(TakenValueLine(c, v));
  EXPECT_EQ(alone, expected);
}

// A value that names no field of the codeplug (one computed from fields) takes nothing, not
// even the values before it, and is the one noted.
TEST(ValuePlace, AValueOfNoFieldTakesNothing) {
  const auto cp = std::make_unique<Codeplug>();
  cp->Channels[3].SQLCON = 16;
  const std::int16_t computed = 40;
  const std::vector<TakenValue> values = {TakenNumber(cp->Channels[3].SQLCON, std::int16_t{4}),
                                          TakenNumber(computed, std::int16_t{4})};
  RefusedField unplaced;
  EXPECT_FALSE(TakeValues(*cp, values, &unplaced));
  EXPECT_EQ(unplaced.At, &computed);
  EXPECT_EQ(std::as_const(cp->Channels)[3].SQLCON, 16);
  EXPECT_TRUE(TakeValues(*cp, std::span(values).first(1)));
  EXPECT_EQ(std::as_const(cp->Channels)[3].SQLCON, 4);
}

}  // namespace
}  // namespace tz
