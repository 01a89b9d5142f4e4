// The message boxes of the Qt prompt service: the text under the application's title, or
// under the title a question names.
#include "platform/gui/qt_prompt.h"
#include "shell/ui/screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <string>
#include <vector>

namespace tz::test {
namespace {

// The lines a list window shows, one a line.
std::string ShownLines(const QListView& list) {
  std::string text;
  for (int r = 0; r < list.model()->rowCount(); ++r)
    text += (r ? "\n" : "") + list.model()->index(r, 0).data().toString().toStdString();
  return text;
}

// Ctrl+C on the list, as the user copies.
std::string CopiedFrom(QListView& list) {
  QApplication::clipboard()->clear();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(&list, &press);
  return QApplication::clipboard()->text().toStdString();
}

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

// A message shorter than its title bar (the success notes): the box is as wide as its title
// needs, also after the layout request a window manager's frame brings, not the narrower
// width Qt gives the text, under which the window manager cuts the title.
TEST(QtPromptTest, AShortMessageIsAsWideAsItsTitleNeeds) {
  QtPrompt prompt;
  prompt.SetRunner([](QDialog& box) {
    FitToScreen(&box);
    return box.exec();
  });
  prompt.SetTitleRoom([](const QWidget& box) { return TitleWidth(&box); });
  const std::vector<std::string> texts = {"OK", "Export File OK", std::string(60, 'w') + " " + std::string(60, 'w')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    int width = 0, needs = 0;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible() || box->objectName() != "PromptBox") continue;
        // A window manager's frame brings the box a layout request after it is shown.
        QCoreApplication::postEvent(box, new QEvent(QEvent::LayoutRequest));
        QCoreApplication::sendPostedEvents(box, QEvent::LayoutRequest);
        width = box->width();
        needs = TitleWidth(box);
        box->button(QMessageBox::Ok)->click();
      }
    });
    prompt.Message(text, Buttons::Ok, Icon::None);
    EXPECT_GE(width, needs);
  }
}

// A list of changes of hundreds of lines, each long and one longer than the screen is wide:
// the window fits the screen's free area with its OK button on it, the lines scroll both ways
// in a read-only view, whole, and they can be selected and copied, all or some, in their order.
TEST(QtPromptTest, ALongListFitsTheScreenScrollsAndCopies) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 600; ++i)
    lines.push_back("Channel List, record " + std::to_string(i) + ", field Name: \xE6\xAC\xA2\xE8\xBF\x8E" +
                    std::string(60, 'x') + " -> ??");
  lines[400] += std::string(600, 'w');
  std::string joined;
  for (const std::string& l : lines) joined += (joined.empty() ? "" : "\n") + l;
  QtPrompt prompt;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QDialog*>(w);
      if (!box || !box->isVisible() || box->objectName() != "ListMessageBox") continue;
      seen = true;
      const QRect room = box->screen()->availableGeometry();
      EXPECT_TRUE(room.contains(box->frameGeometry())) << box->frameGeometry().height();
      EXPECT_EQ(box->windowTitle().toStdString(), kAppTitle);
      const auto* heading = box->findChild<QLabel*>();
      ASSERT_NE(heading, nullptr);
      EXPECT_EQ(heading->text().toStdString(), "These values were changed:");
      auto* list = box->findChild<QListView*>("ListMessageLines");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
      EXPECT_EQ(ShownLines(*list), joined);
      EXPECT_GT(list->verticalScrollBar()->maximum(), 0);  // it scrolls
      // Sideways as far as the longest line reaches.
      const int longest = QFontMetrics(list->font()).horizontalAdvance(QString::fromStdString(lines[400]));
      EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), longest);
      auto* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      EXPECT_TRUE(room.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
      list->selectAll();
      EXPECT_EQ(CopiedFrom(*list), joined);
      // Some lines, chosen last first: copied in the list's order.
      list->clearSelection();
      list->selectionModel()->select(list->model()->index(9, 0), QItemSelectionModel::Select);
      list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);
      EXPECT_EQ(CopiedFrom(*list), lines[2] + "\n" + lines[9]);
      ok->click();
    }
  });
  prompt.ListMessage("These values were changed:", lines);
  EXPECT_TRUE(seen);
}

// The list window asking a question: the heading with its icon above the names, which fit the
// screen and scroll however many there are, and the question's own buttons, each giving its
// answer; Escape gives the answer that changes nothing.
TEST(QtPromptTest, AListQuestionGivesTheButtonChosen) {
  std::vector<std::string> names;
  for (int i = 1; i <= 300; ++i) names.push_back("List" + std::to_string(i) + ".CSV");
  struct Case {
    Buttons buttons;
    QDialogButtonBox::StandardButton click;  // NoButton: Escape
    Answer answer;
  };
  const Case cases[] = {
      {Buttons::YesNo, QDialogButtonBox::Yes, Answer::Yes},
      {Buttons::YesNo, QDialogButtonBox::No, Answer::No},
      {Buttons::YesNo, QDialogButtonBox::NoButton, Answer::No},
      {Buttons::OkCancel, QDialogButtonBox::Cancel, Answer::Cancel},
      {Buttons::OkCancel, QDialogButtonBox::NoButton, Answer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.click));
    QtPrompt prompt;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(w);
        if (!box || !box->isVisible() || box->objectName() != "ListQuestionBox") continue;
        seen = true;
        const QRect room = box->screen()->availableGeometry();
        EXPECT_TRUE(room.contains(box->frameGeometry())) << box->frameGeometry().height();
        EXPECT_EQ(box->findChild<QLabel*>("ListMessageText")->text().toStdString(), "Replace these files?");
        auto* list = box->findChild<QListView*>("ListMessageLines");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->model()->rowCount(), 300);
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
        auto* row = box->findChild<QDialogButtonBox*>();
        EXPECT_EQ(row->buttons().size(), 2);
        if (c.click == QDialogButtonBox::NoButton) {
          box->reject();
          continue;
        }
        QPushButton* b = row->button(c.click);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(room.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
        b->click();
      }
    });
    EXPECT_EQ(prompt.ListQuestion("Replace these files?", names, c.buttons, Icon::Question), c.answer);
    EXPECT_TRUE(seen);
  }
}

// A question of half a million lines made as the window shows them: it opens having made a
// few of them (those it draws, and a few spread over the list to measure its width), shows
// each line where it stands, copies the lines chosen, and gives the button chosen.
TEST(QtPromptTest, AListQuestionOfLinesMadeAsShownOpensAtOnce) {
  constexpr std::size_t kLines = 500'000;
  std::size_t made = 0;
  const ListLines lines{kLines, [&made](std::size_t i) {
                          ++made;
                          return "Digital Contact List, record " + std::to_string(i + 1) + ", field Name: \xE5\xBC\xA0 -> ?";
                        }};
  QtPrompt prompt;
  bool seen = false;
  std::size_t madeWhenOpen = 0;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QDialog*>(w);
      if (!box || !box->isVisible() || box->objectName() != "ListQuestionBox") continue;
      seen = true;
      madeWhenOpen = made;
      EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
      auto* list = box->findChild<QListView*>("ListMessageLines");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->model()->rowCount(), static_cast<int>(kLines));
      EXPECT_EQ(list->model()->index(312'344, 0).data().toString().toStdString(),
                "Digital Contact List, record 312345, field Name: \xE5\xBC\xA0 -> ?");
      list->selectionModel()->select(list->model()->index(7, 0), QItemSelectionModel::Select);
      list->selectionModel()->select(list->model()->index(kLines - 1, 0), QItemSelectionModel::Select);
      EXPECT_EQ(CopiedFrom(*list), "Digital Contact List, record 8, field Name: \xE5\xBC\xA0 -> ?\n"
                                   "Digital Contact List, record 500000, field Name: \xE5\xBC\xA0 -> ?");
      box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes)->click();
    }
  });
  EXPECT_EQ(prompt.ListQuestionOf("Save anyway?", lines, Buttons::YesNo, Icon::Warning), Answer::Yes);
  EXPECT_TRUE(seen);
  EXPECT_LT(madeWhenOpen, 1'000u);
}

// The list window runs through the box runner as the message boxes do, so the program's runner
// keeps it on the screen; a runner that does not close it leaves it to its own loop.
TEST(QtPromptTest, TheListWindowRunsThroughTheBoxRunner) {
  QtPrompt prompt;
  std::vector<std::string> ran;
  prompt.SetRunner([&ran](QDialog& box) {
    ran.push_back(box.objectName().toStdString());
    return QDialog::Accepted;
  });
  // Were the window run in a loop of its own, this closes it.
  QTimer stray;
  QObject::connect(&stray, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible()) box->reject();
  });
  stray.start(0);
  prompt.Message("Change the band?", Buttons::OkCancel, Icon::Warning);
  prompt.ListMessage("These values were changed:", {"Channel List, record 1, field Name: A -> B"});
  EXPECT_EQ(ran, (std::vector<std::string>{"PromptBox", "ListMessageBox"}));
}

}  // namespace
}  // namespace tz::test
