/*
 * Answers whether a contact name, or a call type with its code, is already used by another record,
 * without scanning the table. Records in use are threaded onto two sets of doubly linked chains,
 * by name and by ID, whose heads sit in hash maps. Each question first runs CatchUp, which rereads
 * the changed slots through Refresh or rebuilds everything, and then walks one chain. The stored
 * keys must mirror what was linked, because Refresh uses them to find the chains a changed record
 * has to leave.
 */
#include "core/contact_index.h"

#include <algorithm>
#include <cstring>

#include "core/codeplug.h"
#include "core/lookups.h"

namespace tz {

namespace {

// Slots noted just before the last question are read again: a caller may have taken a
// reference to a record, asked for a name, and only then written the record.
constexpr std::uint64_t kRecheck = 16;

// Probe keeps only the low bits of the result, so the high bits of a key, such as the call type of
// IdKey, have to be folded down into them.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

}  // namespace

template <std::size_t N>
void ContactIndex<N>::HeadMap::Reset(std::size_t capacity) {
  // A power of two, so that Probe can wrap with a mask: a capacity of 500000 gives 1048576 places.
  std::size_t size = 1;
  while (size < capacity * 2) size <<= 1;
  keys_.assign(size, 0);
  heads_.assign(size, -1);
  taken_.assign(size, 0);
  used_ = 0;
}

template <std::size_t N>
std::size_t ContactIndex<N>::HeadMap::Probe(std::uint64_t key) const {
  // The search stops at the key or at an untaken place, so the map must never fill up; CatchUp
  // rebuilds once more than half is taken.
  std::size_t mask = keys_.size() - 1;
  std::size_t i = Mix(key) & mask;
  while (taken_[i] && keys_[i] != key) i = (i + 1) & mask;
  return i;
}

template <std::size_t N>
std::int32_t ContactIndex<N>::HeadMap::Find(std::uint64_t key) const {
  std::size_t i = Probe(key);
  return taken_[i] ? heads_[i] : -1;
}

template <std::size_t N>
std::int32_t& ContactIndex<N>::HeadMap::At(std::uint64_t key) {
  std::size_t i = Probe(key);
  if (!taken_[i]) {
    taken_[i] = 1;
    keys_[i] = key;
    heads_[i] = -1;
    ++used_;
  }
  return heads_[i];
}

template <std::size_t N>
std::uint64_t ContactIndex<N>::NameKey(CpView name) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (unsigned char c : name.Bytes()) h = (h ^ c) * 1099511628211ULL;
  return h;
}

template <std::size_t N>
std::uint64_t ContactIndex<N>::IdKey(std::int16_t callType, std::int32_t code) {
  // Widened through unsigned types, since a negative code would otherwise spread ones over the
  // call type: type 1 with code 5 gives 0x100000005.
  return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(callType)) << 32) | static_cast<std::uint32_t>(code);
}

template <std::size_t N>
void ContactIndex<N>::Link(Chain& c, std::uint64_t key, std::int32_t slot) {
  std::int32_t& head = c.heads.At(key);
  c.prev[slot] = -1;
  c.next[slot] = head;
  if (head >= 0) c.prev[head] = slot;
  head = slot;
}

template <std::size_t N>
void ContactIndex<N>::Unlink(Chain& c, std::uint64_t key, std::int32_t slot) {
  std::int32_t p = c.prev[slot], n = c.next[slot];
  // Without a predecessor the slot is its chain's head, so the key must be the one it was linked
  // under.
  if (p >= 0) c.next[p] = n;
  else c.heads.At(key) = n;
  if (n >= 0) c.prev[n] = p;
  c.prev[slot] = c.next[slot] = -1;
}

template <std::size_t N>
void ContactIndex<N>::Refresh(std::size_t slot) {
  const Contacts& r = table_[slot];
  Key k;
  k.used = InUse(r);
  if (k.used) {
    const std::string_view name = r.Name.View().Bytes();
    k.callType = r.Call_Type;
    k.code = r.Code;
    k.nameLen = static_cast<std::uint8_t>(name.size());
    std::memcpy(k.name, name.data(), name.size());
  }
  Key& old = keys_[slot];
  // An unchanged record, or a slot still not in use, leaves the chains alone, which keeps repeated
  // reads cheap.
  if (old.used == k.used && old.callType == k.callType && old.code == k.code && old.Name() == k.Name()) return;
  auto s = static_cast<std::int32_t>(slot);
  if (old.used) {
    Unlink(byName_, NameKey(old.Name()), s);
    Unlink(byId_, IdKey(old.callType, old.code), s);
  }
  old = k;
  if (k.used) {
    Link(byName_, NameKey(k.Name()), s);
    Link(byId_, IdKey(k.callType, k.code), s);
  }
}

template <std::size_t N>
void ContactIndex<N>::Rebuild() {
  ++rebuilds_;
  // With blank keys Refresh only links and never unlinks from the chains reset below.
  keys_.assign(N, Key{});
  for (Chain* c : {&byName_, &byId_}) {
    c->heads.Reset(N);
    c->next.assign(N, -1);
    c->prev.assign(N, -1);
  }
  // Past the made slots every record is a fresh-start record, which is not in use.
  for (std::size_t i = 0; i < table_.FreshFrom(); ++i) Refresh(i);
  built_ = true;
  synced_ = table_.ChangeCount();
}

template <std::size_t N>
void ContactIndex<N>::CatchUp() {
  const std::uint64_t now = table_.ChangeCount();
  if (!built_ || now < synced_ || byName_.heads.Crowded() || byId_.heads.Crowded()) return Rebuild();
  const std::uint64_t fresh = synced_ + 1;
  // With synced_ 100 and now 103, changes 88 to 103 are read; with now 5, reading starts at 1.
  const std::uint64_t first = std::min(fresh, now >= kRecheck ? now - kRecheck + 1 : std::uint64_t{1});
  for (std::uint64_t n = first; n <= now; ++n) {
    std::int64_t slot = table_.ChangedSlot(n);
    if (slot >= 0) {
      Refresh(static_cast<std::size_t>(slot));
    } else if (n >= fresh) {
      // A whole-table change, or more changes than the journal holds.
      return Rebuild();
    }
  }
  synced_ = now;
}

template <std::size_t N>
bool ContactIndex<N>::NameTaken(CpView name, std::int64_t except) {
  CatchUp();
  const CpView wanted = RTrimNullView(name);
  // Different names can share a hash, so the text itself is compared too.
  for (std::int32_t s = byName_.heads.Find(NameKey(wanted)); s >= 0; s = byName_.next[s])
    if (s != except && keys_[s].Name() == wanted) return true;
  return false;
}

template <std::size_t N>
bool ContactIndex<N>::IdTaken(std::int16_t callType, std::int32_t code, std::int64_t except) {
  CatchUp();
  for (std::int32_t s = byId_.heads.Find(IdKey(callType, code)); s >= 0; s = byId_.next[s])
    if (s != except && keys_[s].callType == callType && keys_[s].code == code) return true;
  return false;
}

template class ContactIndex<kContactCount>;
template class ContactIndex<kDigitContactCount>;

ContactIndex<kContactCount>& LiveContactIndex() {
  static ContactIndex<kContactCount> index(Live().Contacts);
  return index;
}

ContactIndex<kDigitContactCount>& LiveDigitContactIndex() {
  static ContactIndex<kDigitContactCount> index(Live().DigitContacts);
  return index;
}

}  // namespace tz
