/*
 * Keeps a tree as one growing array of slots linked by index, with value texts packed in a byte
 * arena and names stored once and referred to by number. Add links a new node into its siblings
 * and parent through Store, which interns the name and copies the value. Contact entries are
 * different: AddContactEntries only reserves their index range and shares the records, and At
 * fills those slots through Make when one is first visited. Indexes stay valid until Clear, but
 * growing can move the slots, so a Slot reference must not be held across Store or Reserve.
 */
#include "import/standard_tree.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/pages.h"

namespace tz {

namespace {

constexpr std::size_t kArenaStep = std::size_t{16} << 20;  // the arena's first room, in bytes
// The bytes of nodes and of texts whose pages an emptied tree keeps for the next one.
constexpr std::size_t kKeptTreeBytes = std::size_t{4} << 20;

}  // namespace

StandardTree::StandardTree() { Clear(); }

StandardTree::~StandardTree() { GiveBack(); }

// Zeroing both sizes matters as much as freeing: Clear then no longer finds a room of one step to
// reuse and takes fresh pages.
void StandardTree::GiveBack() {
  GiveBackPages(nodes_, static_cast<std::size_t>(capacity_) * sizeof(Slot));
  GiveBackPages(arena_, arenaRoom_);
  nodes_ = nullptr;
  arena_ = nullptr;
  capacity_ = 0;
  arenaRoom_ = 0;
}

void StandardTree::Release() {
  // Clear has to come first, as it takes new room when there is none; called after GiveBack it
  // would leave the tree holding pages again. The swaps below free the capacity that clear()
  // leaves in the containers.
  Clear();
  GiveBack();
  std::vector<std::string>().swap(names_);
  decltype(nameIndex_)().swap(nameIndex_);
  std::vector<KeptContacts>().swap(kept_);
}

void StandardTree::Clear() {
  if (capacity_ == kStandardStep && arenaRoom_ == kArenaStep) {
    // The room of one step is kept for the next tree, its pages given back but for the first
    // few megabytes: the tree of a codeplug's settings and lists (its digital contacts are kept
    // as records) fills them again on every import.
    const auto forget = [](void* pages, std::size_t used) {
      // With 10 MiB of the arena used, the first 4 MiB stay and the 6 MiB after them are given
      // back. Old bytes may remain in the kept part; Store and Make write each field of a slot
      // before it is read.
      if (used > kKeptTreeBytes) ForgetPages(static_cast<char*>(pages) + kKeptTreeBytes, used - kKeptTreeBytes);
    };
    forget(nodes_, static_cast<std::size_t>(count_) * sizeof(Slot));
    forget(arena_, arenaSize_);
  } else {
    GiveBack();
    // Taking room touches no slot: the pages come from the system when nodes fill them.
    nodes_ = static_cast<Slot*>(TakeZeroPages(static_cast<std::size_t>(kStandardStep) * sizeof(Slot)));
    capacity_ = kStandardStep;
    PreferLargePages(nodes_, static_cast<std::size_t>(capacity_) * sizeof(Slot));
    arena_ = static_cast<char*>(TakeZeroPages(kArenaStep));
    arenaRoom_ = kArenaStep;
    PreferLargePages(arena_, arenaRoom_);
  }
  count_ = 0;
  arenaSize_ = 0;
  kept_.clear();
  // No index reaches this value, so At and Node skip the search of kept_ until contact entries are
  // added.
  keptLow_ = std::numeric_limits<std::int32_t>::max();
  names_.clear();
  nameIndex_.clear();
  // The cached numbers point into names_, which is now empty, so they must go with it.
  recent_.fill(Recent{});
}

// A name's number is its position in names_, counted from 0 in order of first use; both containers
// must change together.
std::uint32_t StandardTree::InternSlow(std::string_view name) {
  if (const auto it = nameIndex_.find(name); it != nameIndex_.end()) return it->second;
  const auto n = static_cast<std::uint32_t>(names_.size());
  names_.emplace_back(name);
  nameIndex_.emplace(std::string(name), n);
  return n;
}

// Looks first in a small cache keyed by the address and length of the text, which pays when
// callers pass the same literals again and again. The text itself is still compared, because a
// reused buffer can hold another name of equal length at the same address.
std::uint32_t StandardTree::Intern(std::string_view name) {
  const auto at = reinterpret_cast<std::uintptr_t>(name.data());
  Recent& r = recent_[((at >> 3) ^ (at >> 11) ^ name.size()) % recent_.size()];
  if (r.data == name.data() && r.size == name.size() && names_[r.name] == name) return r.name;
  const std::uint32_t n = InternSlow(name);
  r = Recent{name.data(), name.size(), n};
  return n;
}

std::uint32_t StandardTree::AddValue(std::string_view value) {
  const std::size_t end = arenaSize_ + value.size();
  // Slots hold offsets in 32 bits, so the arena may not grow past what they can address.
  if (end > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("standard tree values past 4 GiB");
  if (end > arenaRoom_) {
    // Doubles until the value fits: with 16 MiB of room, 15 MiB used and a value of 2 MiB, the new
    // room is 32 MiB. Slots need no update, since they hold offsets and not pointers.
    std::size_t room = arenaRoom_;
    while (room < end) room *= 2;
    arena_ = static_cast<char*>(GrowPages(arena_, arenaRoom_, room));
    arenaRoom_ = room;
    PreferLargePages(arena_, arenaRoom_);
  }
  if (!value.empty()) std::memcpy(arena_ + arenaSize_, value.data(), value.size());
  const auto offset = static_cast<std::uint32_t>(arenaSize_);
  arenaSize_ = end;
  return offset;
}

const StandardTree::Slot& StandardTree::At(std::int32_t i) const {
  if (i < 0 || i >= count_) throw std::out_of_range("standard tree node " + std::to_string(i));
  // Entries still kept as records are turned into nodes here, before the slot is handed out. If
  // the first kept entry is node 500, nodes 0 to 499 never reach the search.
  if (i >= keptLow_)
    if (const KeptContacts* k = KeptHolding(i); k && !k->made_) Make(const_cast<KeptContacts&>(*k));
  return nodes_[static_cast<std::size_t>(i)];
}
// Goes through the const version so that a write, too, finds the kept entries already made and is
// not overwritten by Make later.
StandardTree::Slot& StandardTree::At(std::int32_t i) {
  return const_cast<Slot&>(static_cast<const StandardTree&>(*this).At(i));
}

// Grows in whole steps of kStandardStep, so one slot too many adds a full step. The count is 64
// bits wide so that a request past the 32-bit index range is refused instead of wrapping.
void StandardTree::Reserve(std::int64_t count) {
  if (count > std::numeric_limits<std::int32_t>::max()) throw std::length_error("standard tree full");
  if (count <= capacity_) return;
  std::int64_t grown = capacity_;
  while (grown < count) grown += kStandardStep;
  if (grown > std::numeric_limits<std::int32_t>::max()) throw std::length_error("standard tree full");
  nodes_ = static_cast<Slot*>(GrowPages(nodes_, static_cast<std::size_t>(capacity_) * sizeof(Slot),
                                        static_cast<std::size_t>(grown) * sizeof(Slot)));
  capacity_ = grown;
  PreferLargePages(nodes_, static_cast<std::size_t>(capacity_) * sizeof(Slot));
}

// Writes only the new slot; the caller must point the neighbours and the parent at it. count_
// rises last, so a throw on the way leaves no half-written node in the tree.
std::int32_t StandardTree::Store(std::string_view name, std::string_view value, std::int32_t prev,
                                 std::int32_t next, std::int32_t parent) {
  Reserve(count_ + std::int64_t{1});
  Slot s;
  s.name = Intern(name);
  s.valueLength = static_cast<std::uint32_t>(value.size());
  s.valueOffset = AddValue(value);
  s.prev = prev;
  s.next = next;
  s.parent = parent;
  s.first = -1;
  s.last = -1;
  nodes_[static_cast<std::size_t>(count_)] = s;
  return count_++;
}

std::int32_t StandardTree::FirstSibling(std::int32_t node) const {
  std::int32_t n = node;
  while (At(n).prev != -1) n = At(n).prev;
  return n;
}

std::int32_t StandardTree::LastSibling(std::int32_t node) const {
  std::int32_t n = node;
  while (At(n).next != -1) n = At(n).next;
  return n;
}

// Returns the new node's index, or -1 when the trimmed name is empty. "Child" appends under ref,
// "Last" and "First" put the node at an end of ref's sibling chain, and any other relation appends
// to the chain of node 0 without reading ref.
std::int32_t StandardTree::Add(std::string_view rawName, std::string_view value, std::string_view relation,
                               std::int32_t ref) {
  const std::string_view name = RTrimNullView(rawName);
  if (name.empty()) return -1;
  if (relation == "Child") {
    // The parent's last link saves a walk along the children. If node 5 has last child 8 and the
    // tree holds 12 nodes, the new node 12 gets prev 8, node 8 gets next 12 and node 5 gets last
    // 12.
    const std::int32_t tail = At(ref).last;
    const std::int32_t n = Store(name, value, tail, -1, ref);
    if (tail != -1) At(tail).next = n;
    // Fetched only after Store, which may have moved the slots.
    Slot& parent = At(ref);
    if (parent.first == -1) parent.first = n;
    parent.last = n;
    return n;
  }
  if (relation == "Last") {
    const std::int32_t tail = LastSibling(ref);
    const std::int32_t parent = At(tail).parent;
    const std::int32_t n = Store(name, value, tail, -1, parent);
    At(tail).next = n;
    if (parent != -1) At(parent).last = n;
    return n;
  }
  if (relation == "First") {
    const std::int32_t head = FirstSibling(ref);
    const std::int32_t parent = At(head).parent;
    const std::int32_t n = Store(name, value, -1, head, parent);
    At(head).prev = n;
    // The parent's last link stays as it is: the chain already held at least ref.
    if (parent != -1) At(parent).first = n;
    return n;
  }
  if (Count() == 0) return Store(name, value, -1, -1, -1);
  const std::int32_t tail = LastSibling(0);
  const std::int32_t n = Store(name, value, tail, -1, -1);
  At(tail).next = n;
  return n;
}

void KeptPages::operator()(void* p) const { GiveBackPages(p, bytes); }

void StandardTree::AddContactEntries(std::int32_t section, std::string_view entry, const ContactSlots& table,
                                     std::span<const ContactField> fields) {
  At(section);  // std::out_of_range before anything is kept
  const auto clean = [](std::string_view name) {
    const std::string_view n = RTrimNullView(name);
    // Add would add no node for it, and the writer none of its fields.
    if (n.empty()) throw std::invalid_argument("a kept contact entry with an empty name");
    return n;
  };
  KeptContacts k;
  k.entry_ = clean(entry);
  k.fields_ = fields;
  const std::span<const Contacts> records = table.Head();
  k.records_ = table.Share();
  k.slots_ = records.size();
  std::size_t n = 0;
  // The reading's list is used only if it covers as many slots as the table; the shared handle
  // keeps the list alive behind positions_.
  if (const PackedReading* r = table.Reading(); r && r->Slots == records.size()) {
    // The records in use are the ones the reading stored: not looked for again.
    k.reading_ = table.SharedReading();
    k.positions_ = k.reading_->InUse.data();
    n = k.reading_->InUse.size();
  } else {
    // Room for every record, as all may be in use. Valid values of 1, 0, 1 give the positions 0
    // and 2 and n = 2.
    const std::size_t room = records.size();
    k.ownPositions_ = std::unique_ptr<std::int32_t, KeptPages>(
        static_cast<std::int32_t*>(TakeZeroPages(room * sizeof(std::int32_t))), KeptPages{room * sizeof(std::int32_t)});
    std::int32_t* at = k.ownPositions_.get();
    for (std::size_t p = 0; p < records.size(); ++p)
      if (records[p].Valid > 0) at[n++] = static_cast<std::int32_t>(p);
    k.positions_ = at;
  }
  if (n == 0) return;
  k.count_ = n;
  // Computed in 64 bits and checked by Reserve, which makes the narrowing to count_ further down
  // lossless.
  const std::int64_t end = count_ + static_cast<std::int64_t>(n * k.Stride());
  Reserve(end);
  k.entryName_ = Intern(k.entry_);
  for (const ContactField& f : fields) k.fieldNames_.push_back(Intern(clean(f.name)));
  kept_.reserve(kept_.size() + 1);  // nothing below fails once the section links to the entries
  k.section_ = section;
  k.first_ = count_;
  // Only the outer links are set now: the previous last child, if any, and the section. before_ is
  // remembered so that Make can give the first entry its prev. If that previous child is itself a
  // kept entry, At makes its run first, so the new next link survives.
  k.before_ = At(section).last;
  if (k.before_ != -1) At(k.before_).next = k.first_;
  Slot& s = At(section);
  if (s.first == -1) s.first = k.first_;
  s.last = k.Last();
  count_ = static_cast<std::int32_t>(end);
  keptLow_ = std::min(keptLow_, k.first_);
  kept_.push_back(std::move(k));
}

// A run that has been made into nodes is passed over, so after any visit to its entries the caller
// gets nullptr and has to walk the nodes. The pointer leads into kept_ and holds only until more
// entries are added or the tree is cleared.
const KeptContacts* StandardTree::Kept(std::int32_t section) const {
  for (const KeptContacts& k : kept_)
    if (k.section_ == section && !k.made_) return &k;
  return nullptr;
}

Contacts* StandardTree::TakeKeptRoom(std::int32_t section, std::size_t bytes) {
  for (KeptContacts& k : kept_)
    if (k.section_ == section && !k.made_) return ContactSlots::TakeShared(k.records_, bytes);
  return nullptr;
}

// Finds made runs as well, unlike Kept, because Node needs their values_ for as long as they
// exist.
const KeptContacts* StandardTree::KeptHolding(std::int32_t node) const {
  for (const KeptContacts& k : kept_)
    if (k.Holds(node)) return &k;
  return nullptr;
}

// The nodes Add would have made, the values in a text of their own (the arena's views stay).
void StandardTree::Make(KeptContacts& k) const {
  k.made_ = true;
  const auto fields = static_cast<std::int32_t>(k.fields_.size());
  const auto stride = static_cast<std::int32_t>(k.Stride());
  const auto value = [&k](Slot& s, std::string_view text) {
    if (k.values_.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("standard tree values past 4 GiB");
    s.valueOffset = static_cast<std::uint32_t>(k.values_.size());
    s.valueLength = static_cast<std::uint32_t>(text.size());
    k.values_.append(text);
  };
  for (std::size_t r = 0; r < k.count_; ++r) {
    // With first_ = 100 and three fields the stride is 4: record 2 becomes node 108 with fields
    // 109 to 111, its prev is 104 and its next 112, or -1 if it is the last.
    const std::int32_t e = k.first_ + static_cast<std::int32_t>(r) * stride;
    Slot& entry = nodes_[static_cast<std::size_t>(e)];
    entry.name = k.entryName_;
    // The value is the record's place in the table, not its rank among those in use: for the
    // positions 0 and 2 the second entry reads "2".
    value(entry, IntText(static_cast<long long>(k.Position(r))));
    entry.prev = r == 0 ? k.before_ : e - stride;
    entry.next = r + 1 == k.count_ ? -1 : e + stride;
    entry.parent = k.section_;
    entry.first = fields == 0 ? -1 : e + 1;
    entry.last = fields == 0 ? -1 : e + fields;
    for (std::int32_t j = 0; j < fields; ++j) {
      Slot& f = nodes_[static_cast<std::size_t>(e + 1 + j)];
      f.name = k.fieldNames_[static_cast<std::size_t>(j)];
      value(f, k.fields_[static_cast<std::size_t>(j)].text(k.Record(r)));
      f.prev = j == 0 ? -1 : e + j;
      f.next = j + 1 == fields ? -1 : e + 2 + j;
      f.parent = e;
      f.first = -1;
      f.last = -1;
    }
  }
}

TreeNodeView StandardTree::Node(std::int32_t i) const {
  // At must run before the text is chosen: it may call Make, which fills values_ and can move its
  // buffer.
  const Slot& s = At(i);
  const char* arena = arena_;
  if (i >= keptLow_)
    if (const KeptContacts* k = KeptHolding(i)) arena = k->values_.data();
  TreeNodeView t;
  t.Name = names_[s.name];
  t.Value = std::string_view(arena + s.valueOffset, s.valueLength);
  t.PrevSibling = s.prev;
  t.NextSibling = s.next;
  t.Parent = s.parent;
  t.FirstChild = s.first;
  t.LastChild = s.last;
  t.Index = i;
  return t;
}

std::vector<std::int32_t> StandardTree::Children(std::int32_t node) const {
  std::vector<std::int32_t> out;
  for (std::int32_t c = At(node).first; c != -1; c = At(c).next) out.push_back(c);
  return out;
}

std::vector<std::int32_t> StandardTree::Roots() const {
  std::vector<std::int32_t> out;
  if (Count() == 0) return out;
  for (std::int32_t c = 0; c != -1; c = At(c).next) out.push_back(c);
  return out;
}

// Searches one level only and returns the first match; -1 as node means the chain that starts at
// node 0. Names are compared as text, so a failed lookup interns nothing.
std::int32_t StandardTree::Find(std::int32_t node, std::string_view name) const {
  if (Count() == 0) return -1;
  for (std::int32_t c = node == -1 ? 0 : At(node).first; c != -1; c = At(c).next)
    if (names_[At(c).name] == name) return c;
  return -1;
}

namespace {
// The first pages an emptied tree keeps serve the next import; New gives them back too.
void GiveBackTreePages(bool all) {
  if (all) Standard().Release();
}
}  // namespace

StandardTree& Standard() { return KeptStore<StandardTree, &GiveBackTreePages>(); }

void ClearStandard() { Standard().Clear(); }

// The returned index is what a writer passes as ref to hang further nodes under or beside this
// one.
std::int32_t AddStandardNode(std::string_view name, std::string_view value, std::string_view relation,
                             std::int32_t ref) {
  return Standard().Add(name, value, relation, ref);
}

std::int32_t GetFirstSibling(std::int32_t node) { return Standard().FirstSibling(node); }
std::int32_t GetLastSibling(std::int32_t node) { return Standard().LastSibling(node); }

}  // namespace tz
