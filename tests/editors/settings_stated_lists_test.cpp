// The general settings window offers in each list what the list's field may hold
// (core/field_values.h): a list of fixed entries offers exactly the values the radio gives a
// meaning to, a list fed by the live tables (zones, offsets, channels) none but those, and a
// stored value outside them is shown as itself and kept.
#include <QComboBox>
#include <algorithm>
#include <set>
#include <string>

#include "core/field_values.h"
#include "editors/common/value_lists.h"
#include "editors/settings/frm_opt.h"
#include "editors/settings/settings_lists.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

class SettingsStatedListsTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // Every switch on: every optional entry (the AM receiver's, the handset keys') is offered.
    for (std::uint8_t& flag : ExtendedFlags()) flag = 1;
  }
  void TearDown() override {
    for (std::uint8_t& flag : ExtendedFlags()) flag = 0;
    SettingsTest::TearDown();
  }
};

// The values a field is given a meaning to (a fresh-start value outside them is not offered).
std::set<int> MeantValues(const FieldValues& v) {
  std::set<int> out;
  if (v.ListSize > 0) {
    for (std::uint16_t i = 0; i < v.ListSize; ++i) out.insert(v.List[i]);
  } else {
    for (std::int64_t x = v.Lo; x <= v.Hi; ++x) out.insert(static_cast<int>(x));
  }
  return out;
}

// Whether a row's list is made of the table's fixed entries (not of the live tables' records).
bool FixedEntries(const SettingList& row) {
  return !row.Fill && !row.Items.empty() && row.Items.front().Kind != ItemRun::ZoneNames;
}

std::string Listed(const std::set<int>& values) {
  std::string out;
  for (int v : values) out += std::to_string(v) + " ";
  return out;
}

TEST_F(SettingsStatedListsTest, EveryListOffersWhatItsFieldMayHold) {
  FrmOpt w;
  int fixed = 0;
  for (const SettingList& row : SettingLists()) {
    const FieldValues* stated = row.Field.Stated ? row.Field.Stated() : nullptr;
    if (!stated || stated->Kind != FieldValues::Form::Whole) continue;
    SCOPED_TRACE("list " + std::to_string(row.K) + " (" + row.Field.Name + ")");
    const QComboBox* list = w.List(row.K);
    std::set<int> offered;
    int kept = 0;
    for (int i = 0; i < list->count(); ++i) {
      bool number = false;
      const int v = list->itemData(i).toInt(&number);
      if (!number) continue;  // a record's name, found by its text
      if (IsKeptValue(list, i)) {
        // Only the value the field holds, and only where no entry offers it.
        ++kept;
        EXPECT_EQ(v, row.Field.Get(EditCopies()));
        EXPECT_EQ(i, list->currentIndex());
        continue;
      }
      offered.insert(v);
    }
    EXPECT_LE(kept, 1);
    const std::set<int> meant = MeantValues(*stated);
    if (FixedEntries(row)) {
      ++fixed;
      EXPECT_EQ(Listed(offered), Listed(meant));
    } else {
      EXPECT_TRUE(std::includes(meant.begin(), meant.end(), offered.begin(), offered.end())) << Listed(offered);
    }
  }
  // The key lists, the rows with rules and the bytes after SteTime are among them.
  EXPECT_GT(fixed, 150);
}

}  // namespace
}  // namespace tz::test
