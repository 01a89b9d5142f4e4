#pragma once
// The set-up of the settings window tests: a language whose texts name their keys, a config
// folder of their own (for Init.EXT and mysetup.ini), and a new default codeplug with the
// start-up switches, identity and edit state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <filesystem>
#include <string>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/extended_flags.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"

namespace tz::test {

// Every text of the settings windows reads "K" followed by its key.
inline std::string SettingsLanguage() {
  std::string s = "[OTHER]\n";
  auto key = [&s](int k) { s += std::to_string(k) + "=K" + std::to_string(k) + "\n"; };
  auto range = [&key](int first, int last) {
    for (int k = first; k <= last; ++k) key(k);
  };
  range(2300, 2304);
  range(10504, 10509);
  range(30050, 30400);
  range(30750, 30800);
  range(39000, 39450);
  range(390690, 390701);
  range(391000, 391036);
  for (int k : {12005, 29300, 29310, 90000, 90001, 99117, 99118, 99132, 99360, 99361, 99471}) key(k);
  return s;
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : lang_(SettingsLanguage()) {}

  void SetUp() override {
    savedConfig_ = ConfigDir();
    SetConfigDir(config_.path());
    ClearProfileCache();
    Reset();
    ASSERT_TRUE(InitAllData());
  }
  void TearDown() override {
    Reset();
    SetConfigDir(savedConfig_);
    ClearProfileCache();
  }
  static void Reset() {
    ResetModelIdentity();
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    ResetEditState();
    TestPrompt().Reset();
  }

  std::filesystem::path Config(const std::string& name) const { return config_ / name; }
  static std::string Shown(const QComboBox* list) { return list->currentText().toStdString(); }

  LangFixture lang_;
  TempDir config_;
  std::filesystem::path savedConfig_;
};

}  // namespace tz::test
