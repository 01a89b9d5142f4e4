/*
 * Checks that a Codeplug copy keeps its own table values, so b still reads Code 7 after a's
 * becomes 8, and that at() throws SubscriptError one past a table's last slot.
 */
#include <gtest/gtest.h>

#include "core/codeplug.h"

namespace tz {
namespace {

TEST(Codeplug, WholeCopiesAreIndependent) {
  Codeplug a;
  a.Channels[4001].RX_Fre = 145.5;
  a.DigitContacts[499999].Code = 7;
  a.RadioData.Band = 3;
  Codeplug b = a;
  a.DigitContacts[499999].Code = 8;
  EXPECT_EQ(b.Channels[4001].RX_Fre, 145.5);
  EXPECT_EQ(b.DigitContacts[499999].Code, 7);
  EXPECT_EQ(b.RadioData.Band, 3);
  EXPECT_NE(&Live(), &File());
  EXPECT_THROW(a.Channels.at(4002), SubscriptError);
  EXPECT_THROW(a.DigitContacts.at(500000), SubscriptError);
  EXPECT_THROW(a.SpareTable1.at(256), SubscriptError);
}

}  // namespace
}  // namespace tz
