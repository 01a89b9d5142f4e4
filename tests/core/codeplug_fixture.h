#pragma once
// Tests that use the run's working tables and file image start from a new default codeplug
// with the start-up identity and no Default.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "platform/folders.h"
#include "tests/common/test_support.h"

namespace tz::test {

class NewCodeplug : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelIdentity();
    Settings().AltitudeUnit = 0;
    std::filesystem::remove(UserFile(kDefaultChannelFile));
    ASSERT_TRUE(InitAllData());
    TestPrompt().Reset();
  }
  void TearDown() override {
    std::filesystem::remove(UserFile(kDefaultChannelFile));
    ResetModelIdentity();
  }
};

// The slots of a table whose record passes `used`.
template <class TableT, class Used>
std::vector<int> SlotsWhere(const TableT& table, Used used) {
  std::vector<int> slots;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (used(table[i])) slots.push_back(static_cast<int>(i));
  return slots;
}

template <class TableT>
std::vector<int> UsedSlots(const TableT& table) {
  return SlotsWhere(table, [](const auto& r) { return r.Valid > 0; });
}

}  // namespace tz::test
