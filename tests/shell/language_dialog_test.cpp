// The language dialog over the program's own language files.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/lang.h"
#include "shell/dialogs/language_dialog.h"
#include "shell/dialogs/window_services.h"

namespace tz::test {
namespace {

// Stands counters in for the main window's reload and the help loading, so the dialog runs without
// a main window. Each test starts in language 1, and the language state found before is put back
// afterwards.
class LanguageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Language();
    SetLanguage(1);
    Services().Form_ReLoad = [this] {
      ++reloads;
      // Noted at the moment of the call, which proves that the new language was in place before
      // the reload ran.
      reloadedWith = Language().LangFileName;
    };
    Services().LoadHelpTips = [this] {
      ++helpLoads;
      return true;
    };
  }
  void TearDown() override {
    // The hooks capture this fixture and must not outlive it.
    Services() = WindowServices{};
    Language() = saved_;
  }

  static void Ok(FrmLanguage& d) { d.CommandOK->click(); }

  int reloads = 0;
  int helpLoads = 0;
  std::string reloadedWith;
  LanguageState saved_;
};

TEST_F(LanguageDialogTest, OffersTheFiveLanguagesWithTheCurrentOneChosen) {
  SetLanguage(3);
  FrmLanguage d;
  ASSERT_EQ(d.Combo1->count(), 5);
  // Languages count from 1 and rows from 0, so language 3 is row 2.
  EXPECT_EQ(d.Combo1->currentIndex(), 2);
  EXPECT_EQ(d.Combo1->itemText(0).toStdString(), GetLangText(1501));
  EXPECT_EQ(d.Combo1->itemText(1).toStdString(), GetLangText(1502));
  // The names' keys are not consecutive: 1503 is the title.
  EXPECT_EQ(d.Combo1->itemText(4).toStdString(), GetLangText(1506));
  EXPECT_EQ(d.Label1->text().toStdString(), GetLangText(1503));
  EXPECT_EQ(d.windowTitle().toStdString(), GetLangText(1503));
  EXPECT_EQ(d.CommandOK->text().toStdString(), GetLangText(90000));
}

TEST_F(LanguageDialogTest, ChoosingRussianLoadsItsFileAndReloadsTheMainWindow) {
  {
    FrmLanguage d;
    d.Combo1->setCurrentIndex(4);
    // The dialog is never run modally; the click alone sets its result and applies the choice.
    Ok(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Language().LangIndex, 5);
  EXPECT_EQ(Language().LangFileName, "Russian.ini");
  EXPECT_EQ(reloadedWith, "Russian.ini");
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(helpLoads, 1);
  EXPECT_TRUE(Language().QuickHelpAvailable);
  FrmLanguage again;
  EXPECT_EQ(again.Combo1->currentIndex(), 4);
}

TEST_F(LanguageDialogTest, CancelAndAnEmptyChoiceChangeNothing) {
  {
    FrmLanguage d;
    d.Combo1->setCurrentIndex(1);
    d.CommandCancel->click();
  }
  {
    FrmLanguage d;
    // With no row chosen, OK must leave the language as it was and call neither hook.
    d.Combo1->setCurrentIndex(-1);
    Ok(d);
  }
  EXPECT_EQ(Language().LangIndex, 1);
  EXPECT_EQ(Language().LangFileName, "english.ini");
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(helpLoads, 0);
}

}  // namespace
}  // namespace tz::test
