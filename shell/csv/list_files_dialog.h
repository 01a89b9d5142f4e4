#pragma once
// The import and export dialogs of the CSV lists share one window: a row per list (a list
// button that chooses the list's file and a box that holds its path) in two columns of
// twelve, the list-file button, the run button and Close. The rows stand in a page that
// scrolls when the screen is too small for them.
#include <array>
#include <string>

#include "lists/list_numbers.h"
#include "shell/dialogs/work_dialog.h"

class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QWidget;

namespace tz {

class ListFilesDialog : public WorkDialog {
  Q_OBJECT
 public:
  // The path of list k's box, without trailing blanks and cut before a NUL (UTF-8).
  std::string PathOf(int k) const;
  // True while an import or export runs: the buttons are disabled and the window stays.
  bool Running() const { return WorkRunning(); }

  std::array<QPushButton*, kListNoCount> ListButton{};
  std::array<QLineEdit*, kListNoCount> TextBox1{};
  QPushButton* Command_List = nullptr;
  QPushButton* Command_Run = nullptr;  // Command_Import or Command_Export
  QPushButton* Command_Close = nullptr;
  QWidget* Frame1 = nullptr;
  QScrollBar* VScroll1 = nullptr;

 protected:
  // `buttonName` names the list buttons ("<name>_<k>"); the keys are the captions of the
  // dialog, the list-file button and the run button.
  ListFilesDialog(QWidget* parent, const char* name, int captionKey, const char* helpTag, const char* buttonName,
                  int listKey, const char* runName, int runKey);
  void SetRunning(bool running);
  // The filter of a list's file dialog: its caption without "&", then " (*.CSV)|*.CSV".
  QString ListFilter(int k) const;
  virtual void ListButtonClicked(int k) = 0;
  virtual void ListClicked() = 0;
  virtual void RunClicked() = 0;

 private:
  QScrollArea* page_ = nullptr;
};

}  // namespace tz
