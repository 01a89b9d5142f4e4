#pragma once
// The tables and single records of the working data that applying an import writes, as they
// were before it: put back when the apply fails or the user stops it. Only what the lists of
// the import write is copied: a list whose apply rewrites only its records in use (a list not
// imported finding its references again) keeps just those (KeepWhere), so an import of a few
// channels copies the few zones in use, not every zone, and a list that replaces its table
// whole builds the new one aside and swaps it in (Replace), so neither the channel table nor
// the half million digital contacts are copied for the put-back; nothing stays kept once the
// apply is over.
#include <functional>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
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
  // Keeps the records of the table `Member` for which `written(record)` holds, the only ones the
  // apply may write (nothing when the table was kept whole or replaced). The put-back writes
  // them back: the table's records are then those it had, which the change test against the
  // file image finds equal record by record.
  template <auto Member, class Written>
  void KeepWhere(Written written) {
    auto& live = Live().*Member;
    using T = std::remove_reference_t<decltype(live)>;
    using R = typename T::value_type;
    if (kept_.count(static_cast<const void*>(&live)) > 0 || !keptWhere_.insert(static_cast<const void*>(&live)).second)
      return;
    // The slots not made hold their fresh-start records, which are no record in use.
    const std::span<const R> made = std::as_const(live).Head();
    auto records = std::make_shared<std::vector<std::pair<std::size_t, R>>>();
    for (std::size_t i = 0; i < made.size(); ++i)
      if (written(made[i])) records->emplace_back(i, made[i]);
    putBack_.push_back([records, &live] {
      for (const auto& [i, r] : *records) live[i] = r;
    });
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
  // True when `Member` was kept whole or replaced.
  template <auto Member>
  bool Kept() const {
    return kept_.count(static_cast<const void*>(&(Live().*Member))) > 0;
  }
  // Puts every kept table back as it was kept, and keeps nothing more: the last kept first,
  // so that records kept of a table that was then replaced go back into the table they came
  // from once it is swapped back.
  void PutBack() {
    for (auto f = putBack_.rbegin(); f != putBack_.rend(); ++f) (*f)();
    Clear();
  }
  // Keeps nothing more: the apply went through.
  void Clear() {
    putBack_.clear();
    kept_.clear();
    keptWhere_.clear();
  }

 private:
  std::unordered_set<const void*> kept_;       // kept whole or replaced
  std::unordered_set<const void*> keptWhere_;  // kept by the records the apply may write
  std::vector<std::function<void()>> putBack_;
};

}  // namespace tz
