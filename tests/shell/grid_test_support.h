#pragma once
// Helpers of the main-window tests: a language file whose texts name their keys ("K2430"),
// and a fresh default codeplug with the start-up settings for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <set>
#include <string>

#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/list_clipboard.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"

namespace tz::test {

// Settings items of the tree that the test language file names (the real files name no
// item 32 and none from 34 on).
inline const std::set<int>& DefaultSettingsItems() {
  static const std::set<int> items = {20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 33};
  return items;
}

// An [OTHER] section in which every key the grids, the tree and the captions use has the
// text "K" followed by the key; `settingsItems` are the tree's settings items (20 to 39)
// that have a text.
inline std::string KeyNamedLanguage(const std::set<int>& settingsItems = DefaultSettingsItems(),
                                    const std::string& extra = "") {
  std::string s = "[OTHER]\n";
  auto key = [&s](int k) { s += std::to_string(k) + "=K" + std::to_string(k) + "\n"; };
  for (int k : {2012, 10050, 10320, 30602, 30766, 90000, 90001, 90002, 13000, 13001, 13002}) key(k);
  for (int k = 2430; k <= 2440; ++k) key(k);
  for (int k = 10053; k <= 10070; ++k) key(k);
  for (int k = 10550; k <= 10554; ++k) key(k);
  for (int k = 11150; k <= 11160; ++k) key(k);
  for (int k = 11250; k <= 11260; ++k) key(k);
  for (int k = 11350; k <= 11352; ++k) key(k);
  for (int k = 11910; k <= 11912; ++k) key(k);
  for (int k = 20057; k <= 20062; ++k) key(k);
  for (int k : {20557, 20558, 22040, 22041, 22042, 22043, 39005, 39006, 39007}) key(k);
  for (int k = 12000; k <= 12019; ++k) key(k);
  for (int k = 1000; k <= 1061; ++k) key(k);  // menus and tool tips
  for (int k = 29000; k <= 29018; ++k) key(k);
  for (int k = 29400; k <= 29407; ++k) key(k);
  for (int k : settingsItems) key(12000 + k);
  for (int kind = 0; kind < 20; ++kind)
    for (int c = 0; c < 14; ++c) key(10000 + 100 * kind + c);
  return s + extra;
}

// A key pressed and released on a widget, as the user would.
inline void KeyClick(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

// Characters typed into a widget.
inline void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// A mouse press (or double click) at a point of a widget.
inline void MousePress(QWidget* w, Qt::MouseButton button, const QPoint& pos) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
inline void MouseDoubleClick(QWidget* w, const QPoint& pos) {
  MousePress(w, Qt::LeftButton, pos);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dbl);
}

// Every test starts from a new default codeplug, the start-up edition and switches, and
// an empty clipboard, in the key-named language.
class ShellTest : public ::testing::Test {
 protected:
  explicit ShellTest(const std::string& language = KeyNamedLanguage()) : lang_(language) {}

  void SetUp() override {
    ResetModelIdentity();
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    ResetEditState();
    ASSERT_TRUE(InitAllData());
    ClearClipboardFlags();
    TestPrompt().Reset();
  }
  void TearDown() override {
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    ResetEditState();
    ResetModelIdentity();
  }

 private:
  LangFixture lang_;
};

}  // namespace tz::test
