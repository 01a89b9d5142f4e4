// The standard tree's store: the four relations, names cleaned, growth by whole steps.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "import/standard_tree.h"
#include "platform/numbers.h"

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

// The contact entries a tree keeps as records are the nodes the same Add calls make: numbers,
// names, values and links, the section's other children and the roots after it, whatever
// order they are asked in, and after the table has let its pages go.
TEST_F(StandardTreeStore, KeptContactEntriesAreTheNodesAddWouldMake) {
  static const ContactField fields[] = {
      {"ID", [](const Contacts& c) { return IntText(c.ID); }},
      {"Name", [](const Contacts& c) { return std::string(c.Name.View().Bytes()); }},
      {std::string_view("Code\0x", 6), [](const Contacts& c) { return IntText(c.Code); }}};
  ContactSlots table;
  const auto fill = [&] {
    table = ContactSlots(9);
    const auto put = [&](std::size_t p, std::int16_t valid, std::int32_t id, const char* name) {
      Contacts c{};
      c.Valid = valid;
      c.ID = id;
      c.Code = id * 7;
      c.Name.AssignEnded(CpView::OfBytes(name));
      table.Put(p, c);
    };
    put(0, 1, 11, "first");
    put(1, 0, 12, "not in use");
    put(3, 2, 14, "after a gap");
    put(4, -1, 15, "not in use");
    put(6, 1, -16, "");
    // Slots 7 and 8 never reached: not in use.
  };
  fill();

  // The same tree twice: once added node by node, once with the entries kept.
  struct Made {
    std::vector<std::string> names, values;
    std::vector<std::int32_t> links;
  };
  const auto build = [&](bool kept) {
    ClearStandard();
    AddStandardNode("Model", "m", "", 0);
    const std::int32_t section = AddStandardNode("RX_Contacts", "", "", 0);
    AddStandardNode("Before", "b", "Child", section);
    if (kept) {
      Standard().AddContactEntries(section, "RX_Contact", table, fields);
    } else {
      const std::span<const Contacts> head = table.Head();
      for (std::size_t p = 0; p < head.size(); ++p) {
        if (head[p].Valid <= 0) continue;
        const std::int32_t e = AddStandardNode("RX_Contact", IntText(static_cast<long long>(p)), "Child", section);
        for (const ContactField& f : fields) AddStandardNode(f.name, f.text(head[p]), "Child", e);
      }
    }
    AddStandardNode("After", "a", "", 0);
  };
  const auto take = [] {
    Made m;
    // From the last node back, so that the kept nodes are first asked for by their end.
    for (std::int32_t i = Standard().Count() - 1; i >= 0; --i) {
      const TreeNodeView n = N(i);
      m.names.emplace_back(n.Name);
      m.values.emplace_back(n.Value);
      m.links.insert(m.links.end(), {n.PrevSibling, n.NextSibling, n.Parent, n.FirstChild, n.LastChild, n.Index});
    }
    return m;
  };
  build(false);
  const Made plain = take();
  // Whatever the table does once the tree holds its records, the tree reads them as given.
  Contacts other{};
  other.Valid = 1;
  other.ID = 99;
  other.Name.AssignEnded("changed");
  const std::pair<const char*, std::function<void()>> afterwards[] = {
      {"let go", [&] { table = ContactSlots(); }},
      {"written", [&] {
         table.Put(0, other);
         table[3] = other;
         table.Head()[6].Valid = 0;
       }},
      {"reset and written again", [&] {
         table.Reset(ContactSlots::Unused::Numbered);
         table.Put(6, other);
       }},
      {"cut and reached again", [&] {
         table.Shrink(2);
         table.Put(1, other);
       }},
  };
  for (const auto& [how, change] : afterwards) {
    SCOPED_TRACE(how);
    fill();
    build(true);
    const std::int32_t section = Standard().Find(-1, "RX_Contacts");
    const KeptContacts* kept = Standard().Kept(section);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Count(), 3u);
    EXPECT_EQ(kept->Position(1), 3);
    change();
    EXPECT_EQ(kept->Record(2).ID, -16);
    const Made made = take();
    EXPECT_EQ(made.names, plain.names);
    EXPECT_EQ(made.values, plain.values);
    EXPECT_EQ(made.links, plain.links);
    EXPECT_EQ(Standard().Kept(section), nullptr);  // asked for: nodes from now on
  }
  // The table's own writes are its own.
  EXPECT_EQ(std::as_const(table)[1].ID, 99);

  // A node added to the section after the kept entries links to the last of them.
  fill();
  build(true);
  const std::int32_t again = Standard().Find(-1, "RX_Contacts");
  const std::int32_t last = N(again).LastChild;
  const std::int32_t more = AddStandardNode("More", "", "Child", again);
  EXPECT_EQ(N(last).NextSibling, more);
  EXPECT_EQ(N(more).PrevSibling, last);
  EXPECT_EQ(N(last).Name, "RX_Contact");
  EXPECT_EQ(N(last).Value, "6");
  EXPECT_EQ(N(N(last).FirstChild).Value, "-16");
  EXPECT_EQ(N(N(last).LastChild).Name, "Code");
}

}  // namespace
}  // namespace tz
