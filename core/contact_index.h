#pragma once
// An index of a contact table by name and by call type and ID, so that the uniqueness tests
// and default names stay fast on the 500,000 digital contacts. Every question first catches
// up with the table's change journal (core/table.h): the slots noted since the last
// question, and the last few noted before it, are read again; a whole-table change or a
// journal that no longer reaches back rebuilds the index. So a record written through the
// table is seen by the next question, whoever wrote it. A write through a reference taken
// before a question is seen only while its slot is among those last few: code that asks
// while it builds a record builds it aside and stores it after asking.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/records/contact_records.h"
#include "core/table.h"
#include "platform/cp_text.h"

namespace tz {

template <std::size_t N>
class ContactIndex {
 public:
  using TableType = Table<Contacts, N>;
  explicit ContactIndex(const TableType& table) : table_(table) {}

  // True when a record in use other than `except` has the name (RTrimNull applied to both).
  bool NameTaken(CpView name, std::int64_t except);
  // True when a record in use other than `except` has this call type and Code.
  bool IdTaken(std::int16_t callType, std::int32_t code, std::int64_t except);
  // How many full rebuilds have run (for tests).
  std::uint64_t Rebuilds() const { return rebuilds_; }

 private:
  // What the index last read of a slot.
  struct Key {
    bool used = false;
    std::int16_t callType = 0;
    std::int32_t code = 0;
    std::uint8_t nameLen = 0;
    char name[16] = {};
    CpView Name() const { return CpView::OfBytes({name, nameLen}); }
  };
  // Open-addressing map from a key to the first slot of its chain; keys are never removed
  // (an empty chain keeps head -1) and the map is cleared on a rebuild.
  class HeadMap {
   public:
    void Reset(std::size_t capacity);
    std::int32_t Find(std::uint64_t key) const;
    std::int32_t& At(std::uint64_t key);
    bool Crowded() const { return used_ * 2 > keys_.size(); }

   private:
    std::size_t Probe(std::uint64_t key) const;
    std::vector<std::uint64_t> keys_;
    std::vector<std::int32_t> heads_;
    std::vector<std::uint8_t> taken_;
    std::size_t used_ = 0;
  };
  struct Chain {
    HeadMap heads;
    std::vector<std::int32_t> next, prev;
  };

  void CatchUp();
  void Rebuild();
  void Refresh(std::size_t slot);
  void Link(Chain& c, std::uint64_t key, std::int32_t slot);
  void Unlink(Chain& c, std::uint64_t key, std::int32_t slot);
  static std::uint64_t NameKey(CpView name);
  static std::uint64_t IdKey(std::int16_t callType, std::int32_t code);

  const TableType& table_;
  bool built_ = false;
  std::uint64_t synced_ = 0;
  std::uint64_t rebuilds_ = 0;
  std::vector<Key> keys_;
  Chain byName_, byId_;
};

extern template class ContactIndex<kContactCount>;
extern template class ContactIndex<kDigitContactCount>;

// The indexes of the working contact and digital contact tables.
ContactIndex<kContactCount>& LiveContactIndex();
ContactIndex<kDigitContactCount>& LiveDigitContactIndex();

}  // namespace tz
