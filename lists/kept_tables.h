#pragma once
// The tables and single records of the working data that applying an import writes, as they
// were before it: put back whole when the apply fails or the user stops it. Only what the
// lists of the import write is copied, so an import of a few channels does not copy the
// half million digital contacts, and a list that replaces its table whole builds the new one
// aside and swaps it in (Replace), so the half million are never copied for the put-back
// either; nothing stays kept once the apply is over.
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/codeplug.h"

namespace tz {

class KeptTables {
 public:
  KeptTables() = default;
  KeptTables(const KeptTables&) = delete;
  KeptTables& operator=(const KeptTables&) = delete;

  // Keeps the table or record `Member` of the working data as it is now (once: a second
  // call keeps nothing more).
  template <auto Member>
  void Keep() {
    auto& live = Live().*Member;
    using T = std::remove_reference_t<decltype(live)>;
    if (!kept_.insert(static_cast<const void*>(&live)).second) return;
    // A table's copy carries its content stamp, which the put-back gives back too: a table
    // put back counts as unchanged against the file image again.
    auto copy = std::make_shared<const T>(live);
    putBack_.push_back([copy, &live] { live = *copy; });
  }
  // Puts the records of `table`, built aside, in the place of those of the table `Member` of
  // the working data without copying either: `table` then holds the records it replaced, which
  // PutBack swaps back. A table replaced so is kept (a later Keep of it keeps nothing more).
  template <auto Member, class T>
  void Replace(const std::shared_ptr<T>& table) {
    T& live = Live().*Member;
    kept_.insert(static_cast<const void*>(&live));
    live.SwapRecords(*table);
    putBack_.push_back([table, &live] { live.SwapRecords(*table); });
  }
  // True when `Member` was kept.
  template <auto Member>
  bool Kept() const {
    return kept_.count(static_cast<const void*>(&(Live().*Member))) > 0;
  }
  // Puts every kept table back as it was kept, and keeps nothing more.
  void PutBack() {
    for (const std::function<void()>& f : putBack_) f();
    Clear();
  }
  // Keeps nothing more: the apply went through.
  void Clear() {
    putBack_.clear();
    kept_.clear();
  }

 private:
  std::unordered_set<const void*> kept_;
  std::vector<std::function<void()>> putBack_;
};

}  // namespace tz
