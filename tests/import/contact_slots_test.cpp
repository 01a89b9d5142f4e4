#include "import/contact_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/contact_packing.h"
#include "core/fields.h"
#include "import/contact_blocks.h"

namespace tz {
namespace {

// Field by field: the slots are raw memory, so the padding between fields holds whatever
// the heap held.
bool SameRecord(const Contacts& a, const Contacts& b) { return FieldsEqual(a, b); }

// What each unused form holds at slot p, written out apart from the table: all zero; only the
// number; or an unused contact (empty texts) numbered with its code.
Contacts Expected(ContactSlots::Unused form, std::size_t p) {
  const auto n = static_cast<std::int32_t>(p + 1);
  Contacts c = form == ContactSlots::Unused::Numbered ? UnusedContact() : Contacts{};
  if (form != ContactSlots::Unused::Zero) c.ID = n;
  if (form == ContactSlots::Unused::Numbered) c.Code = n;
  return c;
}

TEST(ContactSlots, SlotsReachedLateHoldTheirFormAndWrittenOnesKeepTheirRecords) {
  for (const auto form : {ContactSlots::Unused::Zero, ContactSlots::Unused::Numbered, ContactSlots::Unused::Placed}) {
    SCOPED_TRACE(static_cast<int>(form));
    ContactSlots t(1000);
    t.SetUnused(form);
    t[5].Valid = 1;  // reaches 0 .. 5 only
    EXPECT_EQ(t.Reached(), 6u);
    const ContactSlots& seen = t;
    for (std::size_t p : {std::size_t{0}, std::size_t{4}, std::size_t{6}, std::size_t{500}, std::size_t{999}})
      EXPECT_TRUE(SameRecord(seen[p], Expected(form, p))) << p;
    Contacts written = Expected(form, 5);
    written.Valid = 1;
    EXPECT_TRUE(SameRecord(seen[5], written));

    // A copy, a slot more and the plain list give the same records.
    ContactSlots longer = t;
    longer.push_back(seen[5]);
    ASSERT_EQ(longer.size(), 1001u);
    const std::vector<Contacts> all = longer;
    ASSERT_EQ(all.size(), 1001u);
    EXPECT_TRUE(SameRecord(all[1000], written));
    EXPECT_TRUE(SameRecord(all[777], Expected(form, 777)));
  }
}

TEST(ContactSlots, ResetNumbersEverySlotAndKeepsMarksOnlyWhenAsked) {
  for (const bool friends : {true, false}) {
    SCOPED_TRACE(friends);
    ContactSlots t(300);
    t[2].Valid = 1;
    t[2].MyFriend = 1;
    t[2].Code = 77;
    ResetContacts(t, friends);
    std::vector<Contacts> plain(300);
    plain[2].Valid = 1;
    plain[2].MyFriend = 1;
    plain[2].Code = 77;
    ResetContacts(plain, friends);
    const std::vector<Contacts> got = t;
    for (std::size_t p = 0; p < plain.size(); ++p) EXPECT_TRUE(SameRecord(got[p], plain[p])) << p;
  }
}

}  // namespace
}  // namespace tz
