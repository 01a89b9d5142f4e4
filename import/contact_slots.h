#pragma once
// A contact table of a related family (the digital contacts: up to 500,000 slots sized by
// the open; their 10,000 contacts too), of which a file fills the first few. Every slot holds a record as a vector's would, but the
// slots from Reached() on are made only when something reaches them: until then each holds
// the table's unused form (all zero, as made; numbered and cleared after ResetContacts). So a
// new family, the reset before the block and the passes over the records in use cost the
// slots a file reached, not the capacity, and the memory of slots never reached is never
// touched: the slots lie in whole pages taken from the system (platform/pages.h), which makes
// a page only when it is first written and takes back only those it made. A table given back
// keeps its pages for the next table of its size (ParkPages): the next open of a file of the
// same family writes its slots without the system making and zero-filling them again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "core/records/contact_records.h"
#include "platform/pages.h"

namespace tz {

class ContactSlots {
 public:
  // What a slot not yet reached holds.
  enum class Unused : std::uint8_t {
    Zero,      // every field 0, as a new table holds it
    Numbered,  // slot p: ID and code p + 1, not in use, texts empty, kind, ring and mark 0
    Placed,    // slot p: ID p + 1, every other field 0
  };

  ContactSlots() = default;
  // Room for `count` records; nothing is written until a slot is reached.
  explicit ContactSlots(std::size_t count)
      : records_(static_cast<Contacts*>(TakeAnyPages(count * sizeof(Contacts))), Free{count * sizeof(Contacts)}),
        size_(count) {
    // A full table is tens of megabytes written front to back: made in large pages, it costs
    // a few dozen page faults instead of thousands.
    PreferLargePages(records_.get(), count * sizeof(Contacts));
  }
  ContactSlots(const ContactSlots& o) : ContactSlots(o.size_) { CopyFrom(o); }
  ContactSlots& operator=(const ContactSlots& o) {
    if (this != &o) {
      if (size_ != o.size_) *this = ContactSlots(o.size_);
      CopyFrom(o);
    }
    return *this;
  }
  ContactSlots(ContactSlots&&) noexcept = default;
  ContactSlots& operator=(ContactSlots&&) noexcept = default;
  // A table of exactly these records (every slot reached).
  ContactSlots& operator=(std::span<const Contacts> records) {
    *this = ContactSlots(records.size());
    std::copy(records.begin(), records.end(), records_.get());
    reached_ = records.size();
    return *this;
  }

  // Every slot as a plain list (all of them reached).
  operator std::vector<Contacts>() const { return std::vector<Contacts>(begin(), end()); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Slot p (p < size()): the slots up to it are made when they were not yet.
  Contacts& operator[](std::size_t p) {
    Reach(p + 1);
    return records_.get()[p];
  }
  const Contacts& operator[](std::size_t p) const {
    Reach(p + 1);
    return records_.get()[p];
  }
  // Slot p (p < size()) holds `r`: the slots before it are made when they were not yet, the
  // slot itself is written once.
  void Put(std::size_t p, const Contacts& r) {
    if (p < reached_) {
      records_.get()[p] = r;
      return;
    }
    Reach(p);
    new (records_.get() + p) Contacts(r);
    reached_ = p + 1;
  }
  // Slot p (Reached() <= p < size()) for a record written into it whole before Take(p)
  // keeps it: until then the slot counts as not reached and holds the unused form for every
  // reader, whatever its bytes are, so a record given up halfway leaves nothing behind. The
  // record is written once, where it stays, instead of beside the table and copied in.
  Contacts& Unreached(std::size_t p) { return records_.get()[p]; }
  // Slot p, written whole through Unreached(p), holds its record: the slots before it are
  // made when they were not yet.
  void Take(std::size_t p) {
    Reach(p);
    reached_ = p + 1;
  }
  // Every slot, all of them reached: for a pass that must see the whole table.
  Contacts* begin() { return All(); }
  Contacts* end() { return All() + size_; }
  const Contacts* begin() const { return All(); }
  const Contacts* end() const { return All() + size_; }
  Contacts& back() { return (*this)[size_ - 1]; }
  const Contacts& back() const { return (*this)[size_ - 1]; }
  // The slots before Reached(): every slot after them holds the unused form.
  std::span<Contacts> Head() { return {records_.get(), reached_}; }
  std::span<const Contacts> Head() const { return {records_.get(), reached_}; }
  std::size_t Reached() const { return reached_; }

  // Every slot holds `form` again; nothing is written until a slot is reached.
  void Reset(Unused form) {
    form_ = form;
    reached_ = 0;
  }
  // The slots not yet reached hold `form` from now on.
  void SetUnused(Unused form) { form_ = form; }
  Unused UnusedForm() const { return form_; }
  // One more slot at the end, holding `r` (every slot reached).
  void push_back(Contacts r) {
    ContactSlots more(size_ + 1);
    std::copy(begin(), end(), more.records_.get());
    more.records_.get()[size_] = r;
    more.reached_ = size_ + 1;
    more.form_ = form_;
    *this = std::move(more);
  }
  // Keeps the first n slots (n <= size()).
  void Shrink(std::size_t n) {
    size_ = std::min(size_, n);
    reached_ = std::min(reached_, size_);
  }

  // The unused form of slot p.
  static Contacts UnusedAt(Unused form, std::size_t p);

  // Asked with the pages of a table that lets them go (released, replaced or destroyed):
  // true when it takes them and gives them back itself later. The standard tree, which reads
  // the records of a table it was given where they lie, keeps them so until it is emptied.
  using Keeper = bool (*)(Contacts* pages, std::size_t bytes);
  static Keeper& PagesKeeper() {
    static Keeper keeper = nullptr;
    return keeper;
  }

 private:
  struct Free {
    Free() noexcept : bytes(0) {}
    explicit Free(std::size_t b) noexcept : bytes(b) {}
    void operator()(Contacts* p) const {
      if (p && PagesKeeper() && PagesKeeper()(p, bytes)) return;
      // Kept for the table of the next open of the same size: no slot is read before it is
      // written (Reach), so the bytes a page still holds do not matter.
      ParkPages(p, bytes);
    }
    std::size_t bytes;
  };
  static_assert(std::is_trivially_destructible_v<Contacts>, "slots are given back without destroying their records");
  void Reach(std::size_t n) const {
    if (reached_ >= n) return;
    // The forms differ from slot to slot only in their numbers.
    Contacts r = UnusedAt(form_, reached_);
    for (; reached_ < n; ++reached_) {
      if (form_ != Unused::Zero) r.ID = static_cast<std::int32_t>(reached_ + 1);
      if (form_ == Unused::Numbered) r.Code = static_cast<std::int32_t>(reached_ + 1);
      new (records_.get() + reached_) Contacts(r);
    }
  }
  Contacts* All() const {
    Reach(size_);
    return records_.get();
  }
  void CopyFrom(const ContactSlots& o) {
    form_ = o.form_;
    reached_ = o.reached_;
    std::copy_n(o.records_.get(), reached_, records_.get());
  }

  std::unique_ptr<Contacts, Free> records_;  // records before reached_ are written
  std::size_t size_ = 0;
  mutable std::size_t reached_ = 0;  // a read reaches a slot as a write does
  Unused form_ = Unused::Zero;
};

}  // namespace tz
