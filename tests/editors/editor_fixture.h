#pragma once
// The set-up of the editor tests: a new default codeplug in the working tables, a fresh edit
// state and run settings, no Default.ini, the real language files, a recorder of the grid
// rows the editors redraw, and helpers that type and click as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "core/view_hooks.h"
#include "editors/contacts/contact_picker.h"
#include "platform/folders.h"
#include "tests/common/test_support.h"

namespace tz::test {

// Makes the contact picker's cell of the contact at `index` current and chooses it.
inline void ChooseContactAt(ContactPicker& picker, std::int32_t index) {
  constexpr int kColumns = 6;
  for (std::size_t e = 0; e < picker.Entries().size(); ++e)
    if (picker.Entries()[e].Index == index)
      picker.Grid()->setCurrentIndex(
          picker.Grid()->model()->index(static_cast<int>(e) / kColumns, static_cast<int>(e) % kColumns));
  picker.ChooseCurrent();
}

class RowLog : public ViewHooks {
 public:
  void ShowGridRow(std::int16_t listKind, std::int32_t row) override { rows.push_back({listKind, row}); }
  std::vector<std::pair<std::int16_t, std::int32_t>> rows;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelIdentity();
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    SetLanguage(1);
    std::filesystem::remove(UserFile(kDefaultChannelFile));
    ASSERT_TRUE(InitAllData());
    ResetEditState();
    DefaultChannelTemplate().DefaultChannelMode = false;
    EditCopies().EditChannel = ChannelData{};
    SetViewHooks(&rows_);
    TestPrompt().Reset();
  }
  void TearDown() override {
    SetViewHooks(nullptr);
    DefaultChannelTemplate().DefaultChannelMode = false;
    std::filesystem::remove(UserFile(kDefaultChannelFile));
    Settings() = RunSettings{};
    ResetEditState();
    ResetModelIdentity();
  }

  static std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
  static std::string Text(const QComboBox* list) { return list->currentText().toStdString(); }
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& s : TestPrompt().shown) out.push_back(s.text);
    return out;
  }

  // Replaces the box's text by typing, as a user does; the focus stays in the box.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  RowLog rows_;
};

}  // namespace tz::test
