#pragma once
// The store of a related family: its tables, made afresh for every parse with the digital-
// contact capacity the open gave it, so nothing of an earlier file reaches the next import,
// and given back when the load ends (GiveBackUnneededMemory of platform/pages.h).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/records/contact_records.h"
#include "platform/pages.h"

namespace tz {

template <class Family>
class FamilyStore {
 public:
  FamilyStore() {
    Stores().push_back(this);
    JoinGiveBack(&GiveBackFamilies);
  }
  ~FamilyStore() { std::erase(Stores(), this); }
  FamilyStore(const FamilyStore&) = delete;
  FamilyStore& operator=(const FamilyStore&) = delete;

  Family& Get() {
    if (!family_) family_ = std::make_unique<Family>(Slots());
    return *family_;
  }
  // A fresh family whose digital-contact table has `digitContacts` positions, made when it
  // is first used: an open sizes the family before it knows whether the file is this
  // family's, and most files are not.
  void Size(std::int32_t digitContacts) {
    capacity_ = std::max(digitContacts, 0);
    family_.reset();
  }
  // A fresh family of the same capacity; the old tables go before the new ones are built.
  Family& Renew() {
    family_.reset();
    family_ = std::make_unique<Family>(Slots());
    return *family_;
  }
  // Frees the digital-contact table; the capacity of the next parse stays.
  void ReleaseDigitContacts() {
    auto& table = Get().DigitContacts;
    table = std::remove_reference_t<decltype(table)>();
  }

 private:
  // A family serves the parse that made it and the load that reads its tree: once the load
  // ended its tables hold nothing anyone reads again (the next open sizes a family afresh).
  static void GiveBackFamilies(bool) {
    for (FamilyStore* store : Stores()) {
      store->family_.reset();
      store->capacity_ = 0;
    }
  }
  static std::vector<FamilyStore*>& Stores() {
    static std::vector<FamilyStore*> stores;
    return stores;
  }
  std::size_t Slots() const { return static_cast<std::size_t>(capacity_); }
  std::unique_ptr<Family> family_;
  std::int32_t capacity_ = 0;
};

}  // namespace tz
