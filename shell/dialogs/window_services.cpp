#include "shell/dialogs/window_services.h"

#include <QDialog>

namespace tz {
namespace {

ModalDriver& Driver() {
  static ModalDriver driver;
  return driver;
}

}  // namespace

WindowServices& Services() {
  static WindowServices services;
  return services;
}

void ShowHelpTipForm(const std::string& tag) {
  if (Services().SetHelpTipForm) Services().SetHelpTipForm(tag);
}

int ExecModal(QDialog& dialog) {
  if (!Driver()) return dialog.exec();
  Driver()(dialog);
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

void SetModalDriver(ModalDriver driver) { Driver() = std::move(driver); }

}  // namespace tz
