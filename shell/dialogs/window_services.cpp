/*
 * Holds one set of main-window services and one modal driver for the whole program, both built on
 * first use, and runs dialogs through them. ExecModal fits a dialog to the screen, then hands it
 * to the driver or, without one, to Qt's own event loop.
 */
#include "shell/dialogs/window_services.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/screen.h"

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
  FitToScreen(&dialog);
  if (!Driver()) return dialog.exec();
  Driver()(dialog);
  // A driver that never shows the dialog skips this; result() then gives what accept, reject or
  // done set last, or 0 (Rejected) when none ran.
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

void SetModalDriver(ModalDriver driver) { Driver() = std::move(driver); }

void AddFieldAndOkCancel(QDialog* dialog, QWidget* label, QWidget* field, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(dialog);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  cancel = new QPushButton(dialog);
  cancel->setObjectName("CommandCancel");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

  auto* row = new QHBoxLayout;
  if (label) row->addWidget(label);
  row->addWidget(field, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // `dialog` must have no layout yet, as Qt does not replace one that is set.
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

}  // namespace tz
