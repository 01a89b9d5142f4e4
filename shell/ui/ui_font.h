#pragma once
// The one interface font: every window gives its controls the face the user chose, and the
// font dialog lets the user choose another installed face.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QWidget;

namespace tz {

// The window's labels, buttons, frames, text boxes, check boxes, option buttons,
// choice lists, list boxes, tabs, status bars, list and tree views and grids take the face
// of the UI font; sizes and styles stay. Nothing changes while no face is chosen.
void Set_Form_Font(QWidget* window);

// The font dialog. It opens on the chosen face or, while none is chosen, on the face the
// windows are drawn in. OK with a chosen face stores it as the UI font and as key "Soft_Font" of
// the setup file and sets FontChanged(); a typed name that matches no installed face
// changes nothing.
class FontDialog : public QDialog {
  Q_OBJECT
 public:
  // `families` are the installed faces in the system's order (the font database's when
  // empty).
  explicit FontDialog(QWidget* parent = nullptr, QStringList families = {});

  bool FontChanged() const { return fontChanged_; }
  // The entry chosen for the text of the list, -1 when no face matches it.
  int ChosenIndex() const { return chosen_; }

 private:
  void MatchTypedText(const QString& text);
  void Confirm();

  QComboBox* combo_;
  QString faceInUse_;
  int chosen_ = -1;
  bool fontChanged_ = false;
};

}  // namespace tz
