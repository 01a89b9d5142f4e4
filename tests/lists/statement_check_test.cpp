// The list import's check of what a cell stored (StatementCheck::Changed) compares the stated
// bytes of a record a word at a time and asks only the fields of the words that changed; its
// slow road asks every stated field alone (ChangedSpotBySpot). Both must refuse the same field
// for the same change: random records of every stated record type a list reads, each changed
// in a few fields or bytes (to values inside and outside, to what it held, in the bytes between
// fields), and statements of a few rows each, whose stated bytes are short or have gaps.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_values.h"
#include "lists/csv_list.h"

namespace tz {
namespace statement_check_test {

// The bytes of one record of `size` bytes, and the spots of a statement's rows in it.
struct Spot {
  std::size_t Offset;
  std::size_t Size;
};
std::vector<Spot> SpotsOf(const std::vector<StatedField>& rows) {
  std::vector<Spot> spots;
  for (const StatedField& row : rows)
    for (std::uint16_t e = 0; e < row.Spot.Count; ++e) spots.push_back({row.Spot.Offset + e * row.Spot.Stride, row.Spot.Size});
  return spots;
}

// Changes `record` in place: one to three changes, each a stated field given random bytes, the
// bytes a record of a fresh start holds there (inside, mostly), the bytes it holds already, or
// one byte anywhere in the record flipped (between fields too).
void Change(std::mt19937& rng, std::vector<std::byte>& record, const std::vector<std::byte>& fresh,
            const std::vector<Spot>& spots) {
  const int changes = 1 + static_cast<int>(rng() % 3);
  for (int c = 0; c < changes; ++c) {
    const Spot& s = spots[rng() % spots.size()];
    switch (rng() % 4) {
      case 0:
        for (std::size_t b = 0; b < s.Size; ++b) record[s.Offset + b] = static_cast<std::byte>(rng());
        break;
      case 1:
        std::memcpy(record.data() + s.Offset, fresh.data() + s.Offset, s.Size);
        break;
      case 2:
        break;
      default:
        record[rng() % record.size()] ^= static_cast<std::byte>(1u << (rng() % 8));
        break;
    }
  }
}

// Both roads over `trials` changes of records of R under `rows`: the same answer and the same
// field named.
// Returns how many changes were refused.
template <class R>
int BothRoadsAgree(std::mt19937& rng, const std::vector<StatedField>& rows, int trials, const std::string& what) {
  if (rows.empty()) return 0;
  SCOPED_TRACE(what);
  StatementCheck check(rows);
  const std::vector<Spot> spots = SpotsOf(rows);
  std::vector<std::byte> fresh(sizeof(R));
  const R made{};
  std::memcpy(fresh.data(), static_cast<const void*>(&made), sizeof(R));
  int refused = 0;
  for (int t = 0; t < trials; ++t) {
    // A record of a fresh start, or of random bytes (outside in most fields, which a cell that
    // leaves them as they are must not be refused for).
    std::vector<std::byte> before = fresh;
    if (t % 2 == 1)
      for (std::byte& b : before) b = static_cast<std::byte>(rng());
    check.Keep(before.data());
    std::vector<std::byte> after = before;
    Change(rng, after, fresh, spots);
    const StatedField* fast = nullptr;
    const StatedField* slow = nullptr;
    const ValueError e = check.Changed(after.data(), &fast);
    const ValueError f = check.ChangedSpotBySpot(after.data(), &slow);
    EXPECT_EQ(static_cast<int>(e), static_cast<int>(f)) << "trial " << t;
    EXPECT_EQ(fast, slow) << "trial " << t << ": " << (fast ? fast->Name : "none") << " against "
                          << (slow ? slow->Name : "none");
    if (e != f || fast != slow) return -1;
    refused += e != ValueError::None;
  }
  return refused;
}

// The whole statement of R, and statements of one to three of its rows (a short span of stated
// bytes, or one with gaps between them).
template <class R>
void EveryWayOf(std::mt19937& rng, const char* name, int trials) {
  const std::vector<StatedField> rows = OwnStatement<R>();
  ASSERT_FALSE(rows.empty()) << name;
  // The changes reach both answers.
  const int refused = BothRoadsAgree<R>(rng, rows, trials, name);
  EXPECT_GT(refused, 0) << name;
  EXPECT_LT(refused, trials) << name;
  for (int n = 0; n < 12 && !rows.empty(); ++n) {
    std::vector<StatedField> some;
    const std::size_t count = 1 + rng() % 3;
    for (std::size_t i = 0; i < count; ++i) some.push_back(rows[rng() % rows.size()]);
    std::string what = std::string(name) + ":";
    for (const StatedField& row : some) what += " " + std::string(row.Name);
    BothRoadsAgree<R>(rng, some, trials / 8, what);
  }
}

TEST(StatementCheckTest, BothRoadsRefuseTheSameFieldForEveryChange) {
  std::mt19937 rng(20261218);
  constexpr int kTrials = 800;
  EveryWayOf<ChannelData>(rng, "ChannelData", kTrials);
  EveryWayOf<zones>(rng, "zones", kTrials);
  EveryWayOf<ScanList>(rng, "ScanList", kTrials);
  EveryWayOf<Wander_Channel>(rng, "Wander_Channel", kTrials);
  EveryWayOf<Cur_RomaZones>(rng, "Cur_RomaZones", kTrials);
  EveryWayOf<Fmdata>(rng, "Fmdata", kTrials);
  EveryWayOf<AmChannelData>(rng, "AmChannelData", kTrials);
  EveryWayOf<ZoneBarData>(rng, "ZoneBarData", kTrials);
  EveryWayOf<SelfCodeData>(rng, "SelfCodeData", kTrials);
  EveryWayOf<Contacts>(rng, "Contacts", kTrials);
  EveryWayOf<GroupCallS_64>(rng, "GroupCallS_64", kTrials);
  EveryWayOf<SMSData>(rng, "SMSData", kTrials);
  EveryWayOf<Arc4KeyData>(rng, "Arc4KeyData", kTrials);
  EveryWayOf<OneKeyData>(rng, "OneKeyData", kTrials);
  EveryWayOf<APRS_Information>(rng, "APRS_Information", kTrials);
  // The entries of arrays stated for each entry, as their lists read them.
  EXPECT_GT(BothRoadsAgree<Tone5Info>(rng, EntryStatement<Tone5Data, Tone5Info>("Tone5Info"), kTrials, "Tone5Info"), 0);
  EXPECT_GT(BothRoadsAgree<DTMFCodeEntry>(rng, EntryStatement<DTMFData, DTMFCodeEntry>("DTMFEncInfo"), kTrials,
                                          "DTMFCodeEntry"),
            0);
}

}  // namespace statement_check_test
}  // namespace tz
