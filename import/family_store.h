#pragma once
// The store of a related family: its tables, made afresh for every parse with the digital-
// contact capacity the open gave it, so nothing of an earlier file reaches the next import.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/records/contact_records.h"

namespace tz {

template <class Family>
class FamilyStore {
 public:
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
  std::size_t Slots() const { return static_cast<std::size_t>(capacity_); }
  std::unique_ptr<Family> family_;
  std::int32_t capacity_ = 0;
};

}  // namespace tz
