#pragma once
// The tables and single records of the working data that applying an import writes, as they
// were before it: put back when the apply fails or the user stops it. Only what the lists of
// the import write is copied: a list whose apply rewrites only its records in use (a list not
// imported finding its references again) keeps just those (KeepWhere), so an import of a few
// channels copies the few zones in use, not every zone; a list that rewrites its table in
// place keeps only what cannot be made again (KeepRemade: the channel table, whose unused
// records are kept as a byte each, and nothing at all while the file image holds the table
// by copy); and a list that replaces its table whole builds the new one aside and swaps it in
// (Replace), so the half million digital contacts are not copied for the put-back; nothing
// stays kept once the apply is over.
#include <functional>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // Keeps every record of the table `Member`, all of which the apply may rewrite in place,
  // without copying the records a slot commonly holds (the unused record a fresh start leaves,
  // the record the apply itself writes there): each is one of `common` with `patch(slot,
  // record)` applied, which writes the fields that tell the slots apart (the same fields for
  // every slot). The put-back makes those again and copies back only the others, so a table of
  // thousands of unused slots keeps a byte for each of them and the few records in use. A
  // record is taken for a common one only where their bytes are equal, so the put-back gives
  // back the very bytes it found.
  template <auto Member, class Patch, class... Common>
  void KeepRemade(Patch patch, const Common&... common) {
    auto& live = Live().*Member;
    using T = std::remove_reference_t<decltype(live)>;
    using R = typename T::value_type;
    static_assert(std::is_trivially_copyable_v<R>, "records compared by their bytes");
    static_assert(sizeof...(Common) < 255, "a byte names the common record of a slot");
    if (!kept_.insert(static_cast<const void*>(&live)).second) return;
    // A table the file image holds by copy (unchanged since the codeplug was opened, saved or
    // made new: the common case of a first import) is put back from the image, and nothing
    // is kept: the image is not written while an import applies.
    const T& image = File().*Member;
    if (live.EqualByCopy(image)) {
      putBack_.push_back([&live, &image] { live = image; });
      return;
    }
    struct Kept {
      std::vector<R> common;           // copied as bytes: a padding byte compares as it is
      std::size_t made = 0;            // the slots made when kept; the others held their fresh start
      std::vector<std::uint8_t> kind;  // by slot: 0 copied, k the k-th common record
      std::vector<R> copied;           // the records of kind 0, in slot order
    };
    auto k = std::make_shared<Kept>();
    k->common.resize(sizeof...(Common));
    std::size_t c = 0;
    ((std::memcpy(static_cast<void*>(&k->common[c++]), static_cast<const void*>(&common), sizeof(R))), ...);
    std::vector<R> patched = k->common;  // each common record, patched for the slot at hand
    const std::span<const R> made = std::as_const(live).Head();
    k->made = made.size();
    k->kind.assign(made.size(), 0);
    for (std::size_t i = 0; i < made.size(); ++i) {
      std::uint8_t found = 0;
      for (std::size_t n = 0; n < patched.size() && found == 0; ++n) {
        patch(i, patched[n]);
        if (std::memcmp(static_cast<const void*>(&patched[n]), static_cast<const void*>(&made[i]), sizeof(R)) == 0)
          found = static_cast<std::uint8_t>(n + 1);
      }
      k->kind[i] = found;
      if (found == 0) k->copied.push_back(made[i]);
    }
    putBack_.push_back([k, patch, &live] {
      std::size_t next = 0;
      R record;
      for (std::size_t i = 0; i < k->made; ++i) {
        if (k->kind[i] == 0) {
          std::memcpy(static_cast<void*>(&record), static_cast<const void*>(&k->copied[next++]), sizeof(R));
        } else {
          std::memcpy(static_cast<void*>(&record), static_cast<const void*>(&k->common[k->kind[i] - 1u]), sizeof(R));
          patch(i, record);
        }
        std::memcpy(static_cast<void*>(&live[i]), static_cast<const void*>(&record), sizeof(R));
      }
      // The slots made since hold their fresh start again.
      for (std::size_t i = k->made; i < live.FreshFrom(); ++i) live[i] = FreshRecord<R>::At(i);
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
