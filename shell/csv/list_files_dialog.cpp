/*
 * Lays out the window shared by list import and export: a button and a path box for each list in a
 * scrolling area, with the list-file, run and close buttons below. Clicks pass through a Running
 * check to the virtual methods ListButtonClicked, ListClicked and RunClicked, which the derived
 * dialogs supply. Those read the boxes through PathOf and bracket their work with SetRunning.
 */
#include "shell/csv/list_files_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/lang.h"
#include "platform/fixed_text.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/screen.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {
namespace {

// The rows from top to bottom: the DMR ID list stands right under the contacts.
constexpr std::array<int, 12> kLeftColumn = {0, 1, 2, 3, 4, 5, 15, 6, 7, 8, 9, 10};
// Together the two columns must hold each list number from 0 to 23 exactly once; a number left out
// would leave its ListButton and TextBox1 entries without widgets.
constexpr std::array<int, 12> kRightColumn = {11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23};

// Sets no caption, only the text key as a property for the language step that ends the
// constructor. Without auto-default, Enter in a path box does not press one of these buttons.
QPushButton* Button(QWidget* parent, const QString& name, int key) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setProperty(kTagProperty, QString::number(key));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

ListFilesDialog::ListFilesDialog(QWidget* parent, const char* name, int captionKey, const char* helpTag,
                                 const char* buttonName, int listKey, const char* runName, int runKey)
    : WorkDialog(parent) {
  setObjectName(name);
  setProperty(kTagProperty, QString::number(captionKey));

  page_ = new FittingScrollArea(this);
  Frame1 = new QWidget;
  Frame1->setObjectName("Frame1");
  auto* rows = new QGridLayout(Frame1);
  for (int column = 0; column < 2; ++column) {
    const auto& lists = column == 0 ? kLeftColumn : kRightColumn;
    for (std::size_t row = 0; row < lists.size(); ++row) {
      const int k = lists[row];
      auto* b = Button(Frame1, QString("%1_%2").arg(buttonName).arg(k), ListCaptionKey(k));
      auto* box = new QLineEdit(Frame1);
      box->setObjectName(QString("TextBox1_%1").arg(k));
      box->setMinimumWidth(240);
      // Stored by list number, not by row: the seventh row on the left is list 15 and goes to
      // index 15.
      ListButton[static_cast<std::size_t>(k)] = b;
      TextBox1[static_cast<std::size_t>(k)] = box;
      // Each list column takes two grid columns: the left one uses 0 and 1, the right one 2 and 3.
      rows->addWidget(b, static_cast<int>(row), column * 2);
      rows->addWidget(box, static_cast<int>(row), column * 2 + 1);
      // k is captured by value, because the loop variable is gone by the time of a click.
      connect(b, &QPushButton::clicked, this, [this, k] {
        if (!Running()) ListButtonClicked(k);
      });
    }
  }
  page_->setWidget(Frame1);
  VScroll1 = page_->verticalScrollBar();
  VScroll1->setObjectName("VScroll1");

  Command_List = Button(this, "Command_List", listKey);
  Command_Run = Button(this, runName, runKey);
  Command_Close = Button(this, "Command_Close", 29103);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command_List);
  buttons->addStretch(1);
  buttons->addWidget(Command_Run);
  buttons->addWidget(Command_Close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page_, 1);
  layout->addLayout(buttons);

  connect(Command_List, &QPushButton::clicked, this, [this] {
    if (!Running()) ListClicked();
  });
  connect(Command_Run, &QPushButton::clicked, this, [this] {
    if (!Running()) RunClicked();
  });
  connect(Command_Close, &QPushButton::clicked, this, &ListFilesDialog::reject);

  Set_Form_Font(this);
  ShowHelpTipForm(helpTag);
  ApplyFormLanguage(this);
}

// An empty result means that the list takes no part in the run; a number that is no list gives the
// same, so the array is not indexed out of range.
std::string ListFilesDialog::PathOf(int k) const {
  if (!IsListNo(k)) return {};
  return RTrimNull(TextBox1[static_cast<std::size_t>(k)]->text().toStdString());
}

// Callers must pair true with false, or the buttons stay disabled; the dialogs do so with a scope
// object, which also covers early returns.
void ListFilesDialog::SetRunning(bool running) {
  SetWorkRunning(running);
  for (QPushButton* b : ListButton) b->setEnabled(!running);
  for (QPushButton* b : {Command_List, Command_Run, Command_Close}) b->setEnabled(!running);
}

// The caption's '&' marks a shortcut key and would show up in the filter: "&Zones" gives "Zones
// (*.CSV)|*.CSV".
QString ListFilesDialog::ListFilter(int k) const {
  return QString::fromStdString(ListCaption(k)).remove('&') + " (*.CSV)|*.CSV";
}

}  // namespace tz
