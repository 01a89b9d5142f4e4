#include <gtest/gtest.h>

#include <cstdint>

#include "core/codeplug.h"
#include "files/file_form.h"

namespace tz {
namespace {

// The fresh-start digital contacts are already the form the reader gives an unused slot, so
// the pass that puts the image in its file form may stop where the fresh tail starts: run over
// every slot of a table holding them (nothing known fresh), it changes none.
TEST(FileForm, FreshDigitalContactsAreTheFormOfAnUnusedSlot) {
  ASSERT_TRUE(File().DigitContacts.IsFresh());
  Codeplug whole = File();
  (void)whole.DigitContacts.data();  // every slot may now hold anything
  ASSERT_EQ(whole.DigitContacts.Head().size(), whole.DigitContacts.size());
  const std::uint64_t before = whole.DigitContacts.ChangeCount();
  ImageAsFileKeepsIt(whole);
  EXPECT_EQ(whole.DigitContacts.ChangeCount(), before);

  ImageAsFileKeepsIt(File());
  EXPECT_TRUE(File().DigitContacts.IsFresh());
}

}  // namespace
}  // namespace tz
