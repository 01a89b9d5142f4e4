#pragma once
// The standard tree: the model-neutral form of a whole codeplug that every other-model
// importer writes and the tree reader turns into this model's file image. One tree for the
// run, emptied by ClearStandard at the start of every import.
//
// Nodes are numbered from 0 and linked by number (never by address), so growing the store
// invalidates nothing. Storage is compact: a node's name is an index into a table of
// interned names (a tree repeats a few hundred names millions of times) and its value a
// slice of one shared text arena, so reserving millions of slots builds no strings. Slots
// and arena lie in whole pages (platform/pages.h): a reservation costs the pages the nodes
// fill, a growth step moves the pages without copying a node, and emptying the tree gives
// every page back.
//
// A list of digital contacts (half a million records, a dozen nodes each) is kept as the
// records themselves (AddContactEntries): its nodes have their numbers, links, names and
// values as if they had been added one by one, but they are made only when something asks
// for one of them; the tree reader takes the records as they are (KeptContacts). The records
// stay where the family's table holds them: a table that lets its pages go while the tree
// reads from them hands them to the tree, which gives them back when it is emptied.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/records/contact_records.h"
#include "core/tree_node.h"
#include "import/contact_slots.h"

namespace tz {

inline constexpr std::int32_t kStandardStep = 3'145'728;  // slots reserved, and each growth

// One field node of a contact entry: its name and its value text, and the member whose value
// text (TreeText) it is, where it is one (a reader may then take the member itself).
struct ContactField {
  std::string_view name;
  std::string (*text)(const Contacts&);
  const void* (*member)(const Contacts&) = nullptr;
};

// Gives back the pages of kept records.
struct KeptPages {
  std::size_t bytes = 0;
  void operator()(void* p) const;
};

// Contact entries kept as records: entry k is node First() + k * (1 + fields.size()), valued
// by Position(k), its field nodes the next fields.size() numbers, read from Record(k).
class KeptContacts {
 public:
  std::int32_t Section() const { return section_; }
  std::int32_t First() const { return first_; }
  std::int32_t Last() const { return first_ + static_cast<std::int32_t>((count_ - 1) * Stride()); }
  std::size_t Count() const { return count_; }
  std::string_view Entry() const { return entry_; }
  std::span<const ContactField> Fields() const { return fields_; }
  std::int32_t Position(std::size_t k) const { return positions_[k]; }
  const Contacts& Record(std::size_t k) const { return records_.get()[static_cast<std::size_t>(Position(k))]; }
  // Whether the nodes were made (someone asked for one): from then on they are nodes.
  bool Made() const { return made_; }
  // The slots of the table the records were given from (its head when it gave them): every
  // record in use among them is an entry, in slot order.
  std::size_t Slots() const { return slots_; }
  // What the reading of a packed block learned of those slots (ContactSlots::Reading), when
  // the table held only what it made; null otherwise.
  const PackedReading* Reading() const { return reading_.get(); }

 private:
  friend class StandardTree;
  std::size_t Stride() const { return 1 + fields_.size(); }
  bool Holds(std::int32_t node) const {
    return node >= first_ && static_cast<std::size_t>(node - first_) < count_ * Stride();
  }
  std::int32_t section_ = -1, first_ = -1, before_ = -1;  // before_: the section's child before them
  std::size_t count_ = 0;
  std::size_t slots_ = 0;
  std::string_view entry_;
  std::uint32_t entryName_ = 0;
  std::span<const ContactField> fields_;
  std::vector<std::uint32_t> fieldNames_;
  std::shared_ptr<const Contacts> records_;  // the table's slots, as they were given (ContactSlots::Share)
  std::unique_ptr<std::int32_t, KeptPages> ownPositions_;  // made by scanning the records
  const std::int32_t* positions_ = nullptr;                 // those, or the reading's
  std::shared_ptr<const PackedReading> reading_;
  bool made_ = false;
  std::string values_;  // the value texts of the nodes once made
};

class StandardTree {
 public:
  StandardTree();
  ~StandardTree();
  StandardTree(const StandardTree&) = delete;
  StandardTree& operator=(const StandardTree&) = delete;

  // Empties the tree: no nodes, capacity back to one step, every text and page given back
  // but the first few megabytes of nodes and of texts, which the next tree fills again.
  void Clear();
  // Empties the tree and gives back every page: the next Clear takes its room again.
  void Release();

  // Adds a node (see AddStandardNode) and returns its number, or -1 for an empty name.
  // std::out_of_range for a reference that is not a node of the tree.
  std::int32_t Add(std::string_view name, std::string_view value, std::string_view relation, std::int32_t ref);

  // Under `section`, after its children, one entry named `entry` per record in use (Valid
  // above 0) valued by its position in `records`, with a child per field in order: the
  // nodes the same calls of Add would add, with the same numbers, made when one of them is
  // first asked for.
  // The records are read where the table holds them (the slots it had reached), which stay
  // as they are while the tree holds them (ContactSlots::Share).
  void AddContactEntries(std::int32_t section, std::string_view entry, const ContactSlots& records,
                         std::span<const ContactField> fields);
  // The contact entries kept as records under `section` whose nodes nobody has asked for
  // yet; nullptr when there are none.
  const KeptContacts* Kept(std::int32_t section) const;
  // The room those records lie in, when the tree alone holds it and it is `bytes` long
  // (ContactSlots::TakeShared): the caller's from now on, for a reader that takes the records
  // over where they lie. The entries still read them there until the tree is emptied.
  Contacts* TakeKeptRoom(std::int32_t section, std::size_t bytes);

  std::int32_t Count() const { return count_; }
  std::int64_t Capacity() const { return capacity_; }
  // Node i; std::out_of_range outside 0 .. Count() - 1. Its name and value views stay valid
  // until the tree next changes (readers only read).
  TreeNodeView Node(std::int32_t i) const;

  std::int32_t FirstSibling(std::int32_t node) const;
  std::int32_t LastSibling(std::int32_t node) const;

  // Convenience for readers and tests: the children of a node, and the roots, in order.
  std::vector<std::int32_t> Children(std::int32_t node) const;
  std::vector<std::int32_t> Roots() const;
  // The first child of `node` named `name` (or root, for node -1); -1 when there is none.
  std::int32_t Find(std::int32_t node, std::string_view name) const;

 private:
  // 32 bytes: the arena's offsets are 32-bit (a tree's values stay far below 4 GiB; past
  // that, Add fails with std::length_error).
  struct Slot {
    std::uint32_t name;
    std::uint32_t valueLength;
    std::uint32_t valueOffset;
    std::int32_t prev, next, parent, first, last;
  };
  std::int32_t Store(std::string_view name, std::string_view value, std::int32_t prev, std::int32_t next,
                     std::int32_t parent);
  std::uint32_t Intern(std::string_view name);
  std::uint32_t InternSlow(std::string_view name);
  std::uint32_t AddValue(std::string_view value);
  const Slot& At(std::int32_t i) const;
  Slot& At(std::int32_t i);
  void GiveBack();
  void Reserve(std::int64_t count);
  const KeptContacts* KeptHolding(std::int32_t node) const;
  void Make(KeptContacts& k) const;

  Slot* nodes_ = nullptr;  // capacity_ slots in whole pages
  std::int32_t count_ = 0;
  std::int64_t capacity_ = 0;
  char* arena_ = nullptr;  // every value text, one after the other, in whole pages
  std::size_t arenaSize_ = 0, arenaRoom_ = 0;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> names_;  // interned names, by number
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> nameIndex_;
  // The names last interned by where their text lies: the writers name nodes with the same
  // constants over and over, so most names are found without hashing their text. A hit is
  // taken only when the text there is still the name's.
  struct Recent {
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint32_t name = 0;
  };
  std::array<Recent, 256> recent_{};
  mutable std::vector<KeptContacts> kept_;
  std::int32_t keptLow_ = std::numeric_limits<std::int32_t>::max();  // the first node kept
};

// The one tree of the run.
StandardTree& Standard();

// The operations the writers use.
void ClearStandard();
// relation "Child": the last child of ref; "Last": the last node of ref's chain; "First":
// the first node of ref's chain; anything else: the last root. The name is cleaned with
// RTrimNull first; an empty cleaned name adds nothing and gives -1.
std::int32_t AddStandardNode(std::string_view name, std::string_view value, std::string_view relation,
                             std::int32_t ref);
std::int32_t GetFirstSibling(std::int32_t node);
std::int32_t GetLastSibling(std::int32_t node);

}  // namespace tz
