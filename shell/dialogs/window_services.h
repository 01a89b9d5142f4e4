#pragma once
// What the dialogs need of the main window, and how they are run modally.
//
// The main window installs the services it owns (quick help and the reload after a
// language change); until it has, each does nothing. Tests install a modal driver that
// works a dialog instead of a user.
#include <functional>
#include <string>

class QDialog;
class QPushButton;
class QWidget;

namespace tz {

struct WindowServices {
  // Makes the quick-help node of a window's tag current.
  std::function<void(const std::string&)> SetHelpTipForm;
  // Loads the quick help of the current language; true when it is available.
  std::function<bool()> LoadHelpTips;
  // Applies the current language to the main window and rebuilds its tree and grids.
  std::function<void()> Form_ReLoad;
};
WindowServices& Services();

// SetHelpTipForm when it is installed.
void ShowHelpTipForm(const std::string& tag);

// Runs `dialog` modally and returns its result; the dialog opens fitted to its screen
// (shell/ui/screen.h). With a driver installed, the driver works
// the dialog instead (it may show it, fill it and press its buttons); a dialog the driver
// left open is rejected.
using ModalDriver = std::function<void(QDialog&)>;
int ExecModal(QDialog& dialog);
void SetModalDriver(ModalDriver driver);

// Gives `dialog` its "CommandOK" (the default button) and "CommandCancel" (which rejects
// the dialog) buttons, and lays it out as `label` (when there is one) beside `field`, above
// the two buttons at the right. The caller connects OK.
void AddFieldAndOkCancel(QDialog* dialog, QWidget* label, QWidget* field, QPushButton*& ok, QPushButton*& cancel);

}  // namespace tz
