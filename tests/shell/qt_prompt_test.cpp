// The message boxes of the Qt prompt service: the text under the application's title, or
// under the title a question names.
#include "platform/gui/qt_prompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace tz::test {
namespace {

TEST(QtPromptTest, TheBoxShowsTheTextUnderItsTitle) {
  struct Case {
    const char* title;  // nullptr: the plain message
    const char* shownTitle;
  };
  const Case cases[] = {{nullptr, kAppTitle}, {"Band Mode", "Band Mode"}};
  QtPrompt prompt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownTitle);
    QString title, text;
    // The box is modal: read and answer it from inside its loop.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible() || box->objectName() != "PromptBox") continue;
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Cancel)->click();
      }
    });
    const Answer a = c.title ? prompt.TitledMessage(c.title, "Change the band?", Buttons::OkCancel, Icon::Warning)
                             : prompt.Message("Change the band?", Buttons::OkCancel, Icon::Warning);
    EXPECT_EQ(a, Answer::Cancel);
    EXPECT_EQ(title.toStdString(), c.shownTitle);
    EXPECT_EQ(text.toStdString(), "Change the band?");
  }
}

}  // namespace
}  // namespace tz::test
