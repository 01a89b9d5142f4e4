#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "core/run_settings.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "shell/dialogs/window_services.h"

namespace tz {

namespace {

// The control kinds that show text in the UI font; menus, tool bars and pictures keep theirs.
bool TakesUiFont(const QWidget* w) {
  if (qobject_cast<const QToolButton*>(w)) return false;
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStatusBar*>(w);
}

void SetFace(QWidget* w, const QString& face) {
  QFont f = w->font();
  f.setFamilies({face});
  w->setFont(f);
}

}  // namespace

void Set_Form_Font(QWidget* window) {
  const std::string& name = Settings().UiFontName;
  if (name.empty()) return;
  // Each control gets the face itself: a face given to the window would also reach the
  // menus and tool bars, which keep their own.
  const QString face = QString::fromStdString(name);
  for (QWidget* w : window->findChildren<QWidget*>())
    if (TakesUiFont(w)) SetFace(w, face);
}

FontDialog::FontDialog(QWidget* parent, QStringList families) : QDialog(parent) {
  setObjectName("Frm_Font");
  setWindowTitle(LangQText(99458));

  auto* label = new QLabel(LangQText(99459), this);
  label->setObjectName("Label1");
  combo_ = new QComboBox(this);
  combo_->setObjectName("Combo1");
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->addItems(families.isEmpty() ? QFontDatabase::families() : families);

  QPushButton* ok;
  QPushButton* cancel;
  AddFieldAndOkCancel(this, label, combo_, ok, cancel);
  SetOkCancelCaptions(this);
  connect(ok, &QPushButton::clicked, this, &FontDialog::Confirm);

  // The typed text stays as the user wrote it; only the chosen entry follows it.
  combo_->setCompleter(nullptr);
  // With no face chosen yet the list shows the face the windows are drawn in.
  faceInUse_ = QFontInfo(font()).family();
  const QString current = Settings().UiFontName.empty() ? faceInUse_ : QString::fromStdString(Settings().UiFontName);
  combo_->setEditText(current);
  MatchTypedText(current);
  connect(combo_, &QComboBox::activated, this, [this](int index) { chosen_ = index; });
  connect(combo_->lineEdit(), &QLineEdit::textEdited, this, &FontDialog::MatchTypedText);
  Set_Form_Font(this);
}

void FontDialog::MatchTypedText(const QString& text) {
  chosen_ = -1;
  for (int i = 0; i < combo_->count(); ++i) {
    if (combo_->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
      chosen_ = i;
      break;
    }
  }
}

void FontDialog::Confirm() {
  // The face shown at the start of a fresh setup is kept as it is, not stored.
  const bool unchanged = Settings().UiFontName.empty() && chosen_ >= 0 && combo_->itemText(chosen_) == faceInUse_;
  if (chosen_ >= 0 && !unchanged) {
    const std::string face = combo_->itemText(chosen_).toStdString();
    Settings().UiFontName = face;
    // A failed write is not reported: the face still applies for the rest of the run.
    WriteProfileString(UserFile("mysetup.ini"), "language", "Soft_Font", face);
    fontChanged_ = true;
  }
  accept();
}

}  // namespace tz
