#pragma once
// A contact table of a related family (the digital contacts: up to 500,000 slots sized by
// the open; their 10,000 contacts too), of which a file fills the first few. Every slot holds a record as a vector's would, but the
// slots from Reached() on are made only when something reaches them: until then each holds
// the table's unused form (all zero, as made; numbered and cleared after ResetContacts). So a
// new family, the reset before the block and the passes over the records in use cost the
// slots a file reached, not the capacity, and the memory of slots never reached is never
// touched: the slots lie in whole pages taken from the system (platform/pages.h), which makes
// a page only when it is first written and takes back only those it made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "core/records/contact_records.h"
#include "files/kept_contacts.h"
#include "platform/pages.h"

namespace tz {

// What the reading of a packed block (UnpackBlock) learned of the table it filled from its
// reset, kept with the table while nothing but friend marks (SetFriendMark) changes it: the
// slots of its records in use, in rising order, each as the reading made it and with texts
// that end in no blank and hold no character above kLastSevenBit, every other slot of the
// head in the reset's unused form. So a reader of the records (the standard tree, the
// tree reader) need not look at them again.
struct PackedReading {
  std::size_t Slots = 0;              // the head it tells of
  std::vector<std::int32_t> InUse;    // the slots of the records in use, ascending
  AsReadTally Tally;                  // every slot of the head told, friend marks too
};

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
  explicit ContactSlots(std::size_t count) : ContactSlots(count, count) {}
  // The same in a room of `roomSlots` records (at least `count`): a family's digital contacts
  // lie in a room of the file image's table, which the image can take over whole
  // (TakeShared). The slots past `count` are never reached; unwritten pages cost nothing.
  ContactSlots(std::size_t count, std::size_t roomSlots)
      : records_(Room(std::max(count, roomSlots))), size_(count), room_(std::max(count, roomSlots)) {}
  ContactSlots(const ContactSlots& o) : ContactSlots(o.size_, o.room_) {
    CopyFrom(o);
    reading_ = o.reading_;
  }
  ContactSlots& operator=(const ContactSlots& o) {
    if (this != &o) {
      if (size_ != o.size_ || room_ != o.room_) *this = ContactSlots(o.size_, o.room_);
      CopyFrom(o);
      reading_ = o.reading_;
    }
    return *this;
  }
  ContactSlots(ContactSlots&&) noexcept = default;
  ContactSlots& operator=(ContactSlots&&) noexcept = default;
  // A table of exactly these records (every slot reached).
  ContactSlots& operator=(std::span<const Contacts> records) {
    *this = ContactSlots(records.size());
    std::copy(records.begin(), records.end(), Writable());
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
    return Writable()[p];
  }
  const Contacts& operator[](std::size_t p) const {
    Reach(p + 1);
    return records_.get()[p];
  }
  // Slot p (p < size()) holds `r`: the slots before it are made when they were not yet, the
  // slot itself is written once.
  void Put(std::size_t p, const Contacts& r) {
    if (p < reached_) {
      Writable()[p] = r;
      return;
    }
    Reach(p);
    new (Writable() + p) Contacts(r);
    reached_ = p + 1;
  }
  // Slot p (Reached() <= p < size()) for a record written into it whole before Take(p)
  // keeps it: until then the slot counts as not reached and holds the unused form for every
  // reader, whatever its bytes are, so a record given up halfway leaves nothing behind. The
  // record is written once, where it stays, instead of beside the table and copied in.
  Contacts& Unreached(std::size_t p) { return Own()[p]; }
  // Slot p, written whole through Unreached(p), holds its record: the slots before it are
  // made when they were not yet.
  void Take(std::size_t p) {
    reading_.reset();
    Reach(p);
    reached_ = p + 1;
  }
  // Every slot, all of them reached: for a pass that must see the whole table.
  Contacts* begin() {
    All();
    return Writable();
  }
  Contacts* end() { return begin() + size_; }
  const Contacts* begin() const { return All(); }
  const Contacts* end() const { return All() + size_; }
  Contacts& back() { return (*this)[size_ - 1]; }
  const Contacts& back() const { return (*this)[size_ - 1]; }
  // The slots before Reached(): every slot after them holds the unused form.
  std::span<Contacts> Head() { return {Writable(), reached_}; }
  std::span<const Contacts> Head() const { return {records_.get(), reached_}; }
  std::size_t Reached() const { return reached_; }

  // Every slot holds `form` again; nothing is written until a slot is reached.
  void Reset(Unused form) {
    // A reader keeps the records it was given: the slots are made again in pages of their own.
    if (records_.use_count() > 1) records_ = Room(room_);
    form_ = form;
    reached_ = 0;
    reading_.reset();
  }
  // The slots not yet reached hold `form` from now on.
  void SetUnused(Unused form) {
    form_ = form;
    reading_.reset();
  }

  // What the reading of a packed block learned of the table, while nothing but friend marks
  // changed it since; null otherwise.
  const PackedReading* Reading() const { return reading_.get(); }
  std::shared_ptr<const PackedReading> SharedReading() const { return reading_; }
  // Notes what the reading of a packed block learned, right after it filled the table.
  void NoteReading(std::shared_ptr<PackedReading> reading) { reading_ = std::move(reading); }
  // Sets the friend mark of slot p (p < size()), which keeps what the reading learned.
  void SetFriendMark(std::size_t p) {
    std::shared_ptr<PackedReading> reading = std::move(reading_);
    Contacts& c = (*this)[p];
    c.MyFriend = 1;
    if (!reading) return;
    // A reader may hold the note as it was.
    if (reading.use_count() > 1) reading = std::make_shared<PackedReading>(*reading);
    // Slots made on the way hold the unused form.
    for (std::size_t s = reading->Slots; s < reached_; ++s) reading->Tally.AddUnused(s);
    reading->Slots = reached_;
    reading->Tally.Mark(p);
    reading_ = std::move(reading);
  }
  Unused UnusedForm() const { return form_; }
  // One more slot at the end, holding `r` (every slot reached).
  void push_back(Contacts r) {
    ContactSlots more(size_ + 1, room_);
    std::copy(begin(), end(), more.Writable());
    more.Writable()[size_] = r;
    more.reached_ = size_ + 1;
    more.form_ = form_;
    *this = std::move(more);
  }
  // Keeps the first n slots (n <= size()).
  void Shrink(std::size_t n) {
    Writable();  // the slots past n are made again later, where a reader may look
    size_ = std::min(size_, n);
    reached_ = std::min(reached_, size_);
  }

  // The unused form of slot p.
  static Contacts UnusedAt(Unused form, std::size_t p);

  // The records reached so far, for a reader that keeps them while the table goes on (the
  // standard tree reads a family's table where it lies): the pages stay while either holds
  // them, and a table written while a reader holds its records writes a copy of its own, so
  // what the reader was given never changes.
  std::shared_ptr<const Contacts> Share() const {
    Reach(reached_);
    return records_;
  }
  // The room of records a reader was given (Share), when the reader alone holds it and the
  // room is `bytes` long: the caller's from now on, in whole pages of its own (GiveBackPages
  // or KeepRoom gives them back). `shared` still points at the records but gives nothing
  // back. Null, nothing changed, otherwise.
  static Contacts* TakeShared(std::shared_ptr<const Contacts>& shared, std::size_t bytes) noexcept {
    if (shared.use_count() != 1) return nullptr;
    Free* free = std::get_deleter<Free>(shared);
    if (!free || free->bytes != bytes || bytes == 0) return nullptr;
    free->bytes = 0;
    return const_cast<Contacts*>(shared.get());
  }
  // Keeps the room of a table that went for the next table of its size (the next open of the
  // same family), so that the pages it made are not made again: one room of each size, the
  // two given back last; the room given back before them is given back to the system. Of the
  // room, the pages of its first `keptBytes` are kept (what the next table will most likely
  // fill: as many records as the last open's). A load that ends without keeping or taking a
  // kept room gives it back (GiveBackUnneededMemory), and New gives back every one.
  static void KeepRoom(Contacts* room, std::size_t bytes, std::size_t keptBytes) noexcept;
  static void KeepRoom(Contacts* room, std::size_t bytes) noexcept { KeepRoom(room, bytes, bytes); }

 private:
  struct Free {
    Free() noexcept : bytes(0) {}
    explicit Free(std::size_t b) noexcept : bytes(b) {}
    void operator()(Contacts* p) const {
      if (bytes != 0) KeepRoom(p, bytes);  // 0: the room was taken (TakeShared)
    }
    std::size_t bytes;
  };
  static_assert(std::is_trivially_destructible_v<Contacts>, "slots are given back without destroying their records");
  void Reach(std::size_t n) const {
    if (reached_ >= n) return;
    // Past every slot a reader was given (Share): while one holds them, the slots reached never
    // go back (Reset and Shrink take pages of their own first).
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
    std::copy_n(o.records_.get(), reached_, Writable());
  }
  // The slots for writing: the table's own, copied first where a reader holds them (Share).
  // What the reading of a packed block learned is of no use once they are written.
  Contacts* Writable() {
    reading_.reset();
    return Own();
  }
  // The same for writing a slot not reached (Unreached), which changes none of the head.
  Contacts* Own() {
    if (records_.use_count() > 1) {
      std::shared_ptr<Contacts> own = Room(room_);
      std::copy_n(records_.get(), reached_, own.get());
      records_ = std::move(own);
    }
    return records_.get();
  }
  // Room for `count` records in pages of their own, nothing written: the room a table of the
  // same size gave back last, when one is kept (its bytes are the old records, which no slot
  // shows before it is written), else new pages.
  static std::shared_ptr<Contacts> Room(std::size_t count);

  std::shared_ptr<Contacts> records_;  // records before reached_ are written
  std::shared_ptr<PackedReading> reading_;  // what the reading of a packed block learned
  std::size_t size_ = 0;
  std::size_t room_ = 0;  // the slots the room has room for, size_ or more
  mutable std::size_t reached_ = 0;  // a read reaches a slot as a write does
  Unused form_ = Unused::Zero;
};

// A family's digital contacts: `count` slots in a room of the file image's digital-contact
// table, so that the image can take the records over where they lie.
inline ContactSlots DigitContactSlots(std::size_t count) {
  return count == 0 ? ContactSlots() : ContactSlots(count, static_cast<std::size_t>(kDigitContactCount));
}

}  // namespace tz
