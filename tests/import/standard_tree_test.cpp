// The standard tree's store: the four relations, names cleaned, growth by whole steps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "import/standard_tree.h"

namespace tz {
namespace {

class StandardTreeStore : public ::testing::Test {
 protected:
  void SetUp() override { ClearStandard(); }
  static TreeNodeView N(std::int32_t i) { return Standard().Node(i); }
};

TEST_F(StandardTreeStore, RootsAndChildrenLinkBothWays) {
  EXPECT_EQ(AddStandardNode("Model", "G606HTE", "", 0), 0);
  EXPECT_EQ(N(0).PrevSibling, -1);
  EXPECT_EQ(N(0).NextSibling, -1);
  EXPECT_EQ(N(0).Parent, -1);
  EXPECT_EQ(N(0).FirstChild, -1);
  EXPECT_EQ(N(0).LastChild, -1);
  EXPECT_EQ(AddStandardNode("Band", "x", "", 0), 1);
  EXPECT_EQ(N(1).PrevSibling, 0);
  EXPECT_EQ(N(0).NextSibling, 1);

  const std::int32_t a = AddStandardNode("CH", "0", "Child", 1);
  EXPECT_EQ(N(1).FirstChild, a);
  EXPECT_EQ(N(1).LastChild, a);
  EXPECT_EQ(N(a).PrevSibling, -1);
  EXPECT_EQ(N(a).Parent, 1);
  const std::int32_t b = AddStandardNode("CH", "1", "Child", 1);
  EXPECT_EQ(N(a).NextSibling, b);
  EXPECT_EQ(N(b).PrevSibling, a);
  EXPECT_EQ(N(1).FirstChild, a);
  EXPECT_EQ(N(1).LastChild, b);
  EXPECT_EQ(N(b).Index, b);
  EXPECT_EQ(N(b).Value, "1");
}

TEST_F(StandardTreeStore, LastAndFirstWorkOnTheWholeChain) {
  AddStandardNode("Channel", "", "", 0);
  const std::int32_t a = AddStandardNode("CH", "0", "Child", 0);
  const std::int32_t b = AddStandardNode("CH", "1", "Child", 0);
  // "Last" from the middle of a chain appends at its end and moves the parent's tail.
  const std::int32_t c = AddStandardNode("CH", "2", "Last", a);
  EXPECT_EQ(N(b).NextSibling, c);
  EXPECT_EQ(N(c).PrevSibling, b);
  EXPECT_EQ(N(c).Parent, 0);
  EXPECT_EQ(N(0).LastChild, c);
  // "First" with a child makes the new node the parent's first child.
  const std::int32_t d = AddStandardNode("CH", "-", "First", c);
  EXPECT_EQ(N(0).FirstChild, d);
  EXPECT_EQ(N(d).NextSibling, a);
  EXPECT_EQ(N(a).PrevSibling, d);
  // With a root, "Last" appends a root; "First" stands before node 0, out of the readers' way.
  const std::int32_t r = AddStandardNode("Zones", "", "Last", 0);
  EXPECT_EQ(N(r).Parent, -1);
  EXPECT_EQ(N(0).NextSibling, r);
  const std::int32_t f = AddStandardNode("Early", "", "First", r);
  EXPECT_EQ(N(0).PrevSibling, f);
  EXPECT_EQ(Standard().Roots(), (std::vector<std::int32_t>{0, r}));
  // Any other relation, "child" in lower case too, adds a root.
  const std::int32_t g = AddStandardNode("Scans", "", "child", a);
  EXPECT_EQ(N(g).Parent, -1);
  EXPECT_EQ(N(r).NextSibling, g);
}

TEST_F(StandardTreeStore, NamesAreCleanedAndEmptyNamesAddNothing) {
  AddStandardNode("Model", "", "", 0);
  EXPECT_EQ(AddStandardNode("   ", "v", "Child", 0), -1);
  EXPECT_EQ(AddStandardNode(std::string_view("\0CH", 3), "v", "Child", 0), -1);
  const std::int32_t n = AddStandardNode(std::string_view("CH\0more", 7), " v ", "Child", 0);
  EXPECT_EQ(N(n).Name, "CH");
  EXPECT_EQ(N(n).Value, " v ");
  EXPECT_EQ(Standard().Count(), 2);
  EXPECT_THROW(AddStandardNode("X", "", "Child", 5), std::out_of_range);
  EXPECT_THROW(AddStandardNode("X", "", "Last", -1), std::out_of_range);
}

TEST_F(StandardTreeStore, GrowsByAWholeStepAndKeepsEveryNode) {
  EXPECT_EQ(Standard().Capacity(), kStandardStep);
  AddStandardNode("Contacts", "", "", 0);
  std::int32_t last = -1;
  for (std::int32_t i = 1; i < kStandardStep; ++i) last = AddStandardNode("Contact", std::to_string(i % 1000), "Child", 0);
  EXPECT_EQ(Standard().Count(), kStandardStep);
  EXPECT_EQ(Standard().Capacity(), kStandardStep);
  const std::int32_t next = AddStandardNode("Contact", "grown", "Child", 0);
  EXPECT_EQ(next, kStandardStep);
  EXPECT_EQ(Standard().Capacity(), 2 * kStandardStep);
  EXPECT_EQ(N(next).PrevSibling, last);
  EXPECT_EQ(N(last).NextSibling, next);
  EXPECT_EQ(N(0).LastChild, next);
  EXPECT_EQ(N(0).Name, "Contacts");
  EXPECT_EQ(N(1234567).Name, "Contact");
  EXPECT_EQ(N(1234567).Value, "567");
  EXPECT_EQ(N(1234567).PrevSibling, 1234566);
  ClearStandard();
  EXPECT_EQ(Standard().Count(), 0);
  EXPECT_EQ(Standard().Capacity(), kStandardStep);
}

}  // namespace
}  // namespace tz
