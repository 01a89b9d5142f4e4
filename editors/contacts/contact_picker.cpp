/*
 * Lets the user pick a contact in a modal grid and puts the choice on a button. PickContactFor
 * copies the button's contact into the shared Edit().ContactSel, the dialog's constructor reads it
 * to build and preselect the entries, and ChooseCurrent writes the pick back before closing. The
 * button keeps the name and index as properties and the ID and type in its tool tip, where the
 * next pick finds them. The grid is a view of one flat vector: the cell at a row and column shows
 * entry row * 6 + column.
 */
#include "editors/contacts/contact_picker.h"
#include "editors/common/widget_text.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "platform/codepage.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/cell_fit.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

constexpr int kPickerColumns = 6;
constexpr int kColumnTwips = 2920;
constexpr const char* kNameProperty = "ContactName";
constexpr const char* kIndexProperty = "ContactIndex";

// What a contact holds beside its name; the "none" entry holds nothing and shows its word.
QString DetailText(const PickerEntry& e) {
  if (e.Index < 0) return Q(e.Name);
  return Q(e.Name + "(" + std::to_string(e.Id) + ")(" + e.TypeText + ")");
}

}  // namespace

// Collects the named contacts in use, sorts them by name and marks names that occur more than
// once.
std::vector<PickerEntry> ContactPickerEntries(bool offerNone) {
  std::vector<PickerEntry> entries;
  std::size_t first = 0;
  if (offerNone) {
    entries.push_back({GetLangText(30350), -1, ""});
    // The sort below starts here, which keeps the "none" entry on top whatever its word is.
    first = 1;
  }
  const auto& contacts = Live().Contacts;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const Contacts& c = contacts[i];
    if (c.Valid <= 0) continue;
    const std::string name = ToUtf8(c.Name.View());
    if (name.empty()) continue;
    // Skipped records make the position here differ from the record's, so the entry carries its
    // own record index.
    entries.push_back({name, c.Code, CallTypeText(c.Call_Type), static_cast<std::int32_t>(i)});
  }
  // Names compare as the window's texts do, character code by character code. The exchange
  // sort runs on each name's rank among the names (equal names, equal ranks), which gives
  // the same exchanges as comparing the texts, at a fraction of the cost for 10000 names.
  const std::size_t n = entries.size();
  std::vector<QString> names;
  names.reserve(n);
  for (const PickerEntry& e : entries) names.push_back(Q(e.Name));
  std::vector<std::size_t> byName(n);
  for (std::size_t i = 0; i < n; ++i) byName[i] = i;
  // std::sort may leave equal names in any order; that does no harm, as they get the same rank.
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return QString::compare(names[a], names[b], Qt::CaseSensitive) < 0; });
  // For the names B, A, B the ranks are 1, 0, 1: a rank rises only where the name differs from the
  // one before it in sorted order.
  std::vector<std::size_t> rank(n, 0);
  for (std::size_t k = 1; k < n; ++k)
    rank[byName[k]] = rank[byName[k - 1]] + (names[byName[k - 1]] == names[byName[k]] ? 0 : 1);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  // This sort isn't stable, and the order of equal names depends on its exchanges. Names B, B, A
  // from records 0, 1, 2 come out as records 2, 1, 0, where a stable sort would give 2, 0, 1.
  for (std::size_t i = first; i + 1 < n; ++i)
    for (std::size_t l = i + 1; l < n; ++l)
      if (rank[i] > rank[l]) {
        std::swap(order[i], order[l]);
        // The ranks move along with the order, so rank[k] below belongs to the entry that ends at
        // position k.
        std::swap(rank[i], rank[l]);
      }
  // A contact whose name another entry shows as well, the "none" entry's word among them.
  std::vector<std::size_t> sameName(n, 0);
  // Ranks stay below n, so each has its counter.
  for (std::size_t i = 0; i < n; ++i) ++sameName[rank[i]];
  std::vector<PickerEntry> sorted;
  sorted.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    PickerEntry& e = entries[order[k]];
    // The "none" entry counts towards a shared name but is never marked itself, having no details
    // to show.
    e.NameShared = e.Index >= 0 && sameName[rank[k]] > 1;
    sorted.push_back(std::move(e));
  }
  return sorted;
}

// Holds no texts of its own: each request goes to the picker's CellText, so a change of `detail_`
// shows once the cell is announced through Changed.
class ContactPicker::Model : public QAbstractTableModel {
 public:
  explicit Model(const ContactPicker& picker) : picker_(picker) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    const int n = static_cast<int>(picker_.entries_.size());
    // Rounds up, so a partly filled last row is counted: 13 entries need 3 rows, and none need 0.
    return (n + kPickerColumns - 1) / kPickerColumns;
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kPickerColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return picker_.CellText(index.row(), index.column());
  }
  // Announces a single cell, entry 14 being row 2, column 2. The -1 that stands for no entry is
  // ignored, so MoveDetail can pass its old value unchecked.
  void Changed(int entry) {
    if (entry < 0) return;
    const QModelIndex at = index(entry / kPickerColumns, entry % kPickerColumns);
    emit dataChanged(at, at);
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const ContactPicker& picker_;
};

ContactPicker::ContactPicker(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Contact_Sel");
  setProperty(kHelpTipProperty, "FrmContactSel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = new QTableView(this);
  grid_->setObjectName("MSHFlexGrid1");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->installEventFilter(this);
  layout->addWidget(grid_);

  // Load: the font, the quick help, the title; no choice yet.
  Set_Form_Font(this);
  SetHelpTipForm("FrmContactSel");
  setWindowTitle(Q(GetLangText(99119)));
  ContactHandOver& h = Edit().ContactSel;
  // Only ChooseCurrent changes this again, so closing the window any other way reads as no choice
  // in PickContactFor.
  h.ContactSelChosen = 0;

  entries_ = ContactPickerEntries(h.ContactSelOfferNone != 0);
  model_ = new Model(*this);
  model_->setParent(this);  // freed with the window
  grid_->setUpdatesEnabled(false);
  grid_->setModel(model_);
  for (int c = 0; c < kPickerColumns; ++c) grid_->setColumnWidth(c, TwipsToPixels(kColumnTwips));
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const PickerEntry& x = entries_[e];
    // The caller's contact by its index where it knows it, else by its texts.
    const bool same = h.ContactSelIndex >= 0 ? x.Index == h.ContactSelIndex
                                             : x.Name == h.ContactSelName && x.Id == h.ContactSelId &&
                                                   x.TypeText == h.ContactSelTypeText;
    if (same) {
      // Set by hand, because the signal that otherwise moves the detail is connected only after
      // this loop.
      detail_ = static_cast<int>(e);
      grid_->setCurrentIndex(model_->index(detail_ / kPickerColumns, detail_ % kPickerColumns));
    }
  }
  grid_->setUpdatesEnabled(true);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) { MoveDetail(now.isValid() ? now.row() * kPickerColumns + now.column() : -1); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { ChooseCurrent(); });
  // The columns are as wide as their names, the chosen entry's longer text included.
  FitCellsToTexts(grid_);
  KeepCellsFitted(grid_);
  int width = 24;
  for (int c = 0; c < kPickerColumns; ++c) width += grid_->columnWidth(c);
  resize(width, 400);
}

ContactPicker::~ContactPicker() = default;

// Cells behind the last entry are blank: with 13 entries, columns 1 to 5 of row 2.
QString ContactPicker::CellText(int row, int column) const {
  const int e = row * kPickerColumns + column;
  if (e < 0 || e >= static_cast<int>(entries_.size())) return {};
  const PickerEntry& x = entries_[static_cast<std::size_t>(e)];
  return e == detail_ || x.NameShared ? DetailText(x) : Q(x.Name);
}

void ContactPicker::MoveDetail(int entry) {
  const int old = detail_;
  // Reset before the old cell is announced, or CellText would still give that cell its long text.
  // An `entry` outside the list, such as a blank cell, leaves no detail at all.
  detail_ = -1;
  model_->Changed(old);
  if (entry >= 0 && entry < static_cast<int>(entries_.size())) {
    detail_ = entry;
    model_->Changed(entry);
  }
}

// Without a current cell, or on a blank one, nothing happens and the window stays open.
void ContactPicker::ChooseCurrent() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid()) return;
  const int e = at.row() * kPickerColumns + at.column();
  if (e < 0 || e >= static_cast<int>(entries_.size())) return;
  const PickerEntry& x = entries_[static_cast<std::size_t>(e)];
  if (x.Name.empty()) return;
  ContactHandOver& h = Edit().ContactSel;
  h.ContactSelName = x.Name;
  h.ContactSelId = x.Id;
  h.ContactSelTypeText = x.TypeText;
  h.ContactSelIndex = x.Index;
  // PickContactFor tests this against 0 only. The whole hand-over is filled before accept() ends
  // the dialog.
  h.ContactSelChosen = -1;
  accept();
}

// Sees the grid's keys before the grid does; returning true keeps Enter and Escape from reaching
// it, and other events pass on.
bool ContactPicker::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ChooseCurrent();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void SetContactButton(QPushButton* button, const std::string& name, const std::string& tip, std::int32_t index) {
  // Stored apart from the button's text, where "A&B" becomes "A&&B"; ContactButtonName reads this
  // property and so gets the plain name.
  button->setProperty(kNameProperty, Q(name));
  button->setProperty(kIndexProperty, index);
  // A "&" in a name is shown, not taken as an accelerator.
  button->setText(Q(name).replace("&", "&&"));
  button->setToolTip(Q(tip));
}

std::string ContactButtonName(const QPushButton* button) { return button->property(kNameProperty).toString().toStdString(); }
std::string ContactButtonTip(const QPushButton* button) { return button->toolTip().toStdString(); }
// A button that was never given an index yields -1, which makes the picker match by name, ID and
// type text.
std::int32_t ContactButtonIndex(const QPushButton* button) {
  bool ok = false;
  const int index = button->property(kIndexProperty).toInt(&ok);
  return ok ? index : -1;
}

bool PickContactFor(QPushButton* button, bool offerNone, QWidget* parent) {
  ContactHandOver& h = Edit().ContactSel;
  h.ContactSelOfferNone = offerNone ? -1 : 0;
  h.ContactSelName = ContactButtonName(button);
  SplitIdText(ContactButtonTip(button), h.ContactSelId, h.ContactSelTypeText);
  h.ContactSelIndex = ContactButtonIndex(button);
  {
    // The constructor already reads the hand-over, so all its fields must be set before this.
    ContactPicker picker(parent);
    ExecModal(picker);
  }
  // Without a choice the button keeps its contact.
  if (h.ContactSelChosen == 0) return false;
  // The tip is the ID, a space and the type text; the next pick hands it to SplitIdText, so its
  // form matters beyond display.
  SetContactButton(button, h.ContactSelName, std::to_string(h.ContactSelId) + " " + h.ContactSelTypeText,
                   h.ContactSelIndex);
  return true;
}

}  // namespace tz
