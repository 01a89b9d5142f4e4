/*
 * Offers five interface languages and, on OK, switches to the chosen one and lets the optional
 * service callbacks load the help tips and reload the forms.
 */
#include "shell/dialogs/language_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/lang.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {

FrmLanguage::FrmLanguage(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmLanguage");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  AddFieldAndOkCancel(this, Label1, Combo1, CommandOK, CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, &FrmLanguage::OnOk);

  Set_Form_Font(this);
  setWindowTitle(LangQText(1503));
  Label1->setText(LangQText(1503));
  SetOkCancelCaptions(this);
  // The position gives the language number less one: key 1504 stands at index 2 and is language 3.
  // Key 1503 is missing because it is the title.
  for (int key : {1501, 1502, 1504, 1505, 1506}) Combo1->addItem(LangQText(key));
  Combo1->setCurrentIndex(Language().LangIndex - 1);
}

void FrmLanguage::OnOk() {
  // With no entry chosen the current language stays.
  const int chosen = Combo1->currentIndex();
  if (chosen >= 0) {
    SetLanguage(chosen + 1);
    // Runs after SetLanguage, so both callbacks already find the new language; an unset one is
    // skipped.
    if (Services().LoadHelpTips) Language().QuickHelpAvailable = Services().LoadHelpTips();
    if (Services().Form_ReLoad) Services().Form_ReLoad();
  }
  accept();
}

}  // namespace tz
