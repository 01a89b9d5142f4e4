#pragma once
// The contact picker: every named contact in use as a grid of six names a row, sorted by
// name, optionally after a "none" entry. The window that opens it and the picker exchange
// the contact through the edit state's hand-over (Edit().ContactSel); a double click or
// Enter on a named cell chooses, Escape and the close box choose nothing.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class QTableView;

namespace tz {

struct PickerEntry {
  std::string Name;  // UTF-8
  std::int32_t Id = 0;
  std::string TypeText;
  std::int32_t Index = -1;  // the contact's index; -1 for the "none" entry
  // Another entry shows the same name (a contact, or the "none" entry's word): the cell then
  // shows what the contact holds beside its name, so that the two can be told apart.
  bool NameShared = false;
};

// The picker's entries: the "none" entry first when offered, then the named contacts in
// use sorted by name with the exchange sort the picker has always used (by character
// codes, case-sensitive; the order among equal names is the one that sort gives).
// Contacts whose name another entry shows too are marked NameShared.
std::vector<PickerEntry> ContactPickerEntries(bool offerNone);

class ContactPicker : public QDialog {
  Q_OBJECT
 public:
  explicit ContactPicker(QWidget* parent = nullptr);
  ~ContactPicker() override;

  const std::vector<PickerEntry>& Entries() const { return entries_; }
  QTableView* Grid() const { return grid_; }
  // The entry whose cell shows its detail text; -1 for none.
  int DetailEntry() const { return detail_; }
  // The text a cell shows: a contact's name, with its radio ID and call type where the cell is
  // current or another entry shows the same name; the "none" entry's word alone.
  QString CellText(int row, int column) const;
  // Chooses the current cell (double click, Enter); nothing on an empty cell.
  void ChooseCurrent();

 private:
  class Model;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void MoveDetail(int entry);

  std::vector<PickerEntry> entries_;
  Model* model_ = nullptr;
  QTableView* grid_ = nullptr;
  int detail_ = -1;
};

// The caller's side: hands the button's contact (its index; caption = name, tool tip = ID, a
// space, call type text) to the picker, shows it modally and, after a choice, shows the chosen
// contact on the button with its index. True when a contact was chosen.
bool PickContactFor(QPushButton* button, bool offerNone, QWidget* parent);

// A contact button's caption (the name shown without accelerator), tool tip and the index of
// the contact it stands for (-1: none, or a contact the button knows only by its texts).
void SetContactButton(QPushButton* button, const std::string& name, const std::string& tip, std::int32_t index = -1);
std::string ContactButtonName(const QPushButton* button);
std::string ContactButtonTip(const QPushButton* button);
std::int32_t ContactButtonIndex(const QPushButton* button);

}  // namespace tz
