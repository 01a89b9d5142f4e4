#include "editors/common/record_editor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QComboBox>
#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/edit_state.h"
#include "core/lang.h"
#include "core/view_hooks.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/screen.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// What every control of `root` shows, in a fixed order: texts, choices, ticks and the cells
// of grids and lists. Two equal results mean the user changed nothing.
std::vector<QString> ControlStates(const QWidget* root) {
  std::vector<QString> out;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
      out.push_back(box->text());
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
      out.push_back(QString::number(list->currentIndex()) + ":" + list->currentText());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      // A button that shows a choice (the channel's contact) by its text.
      out.push_back(button->isCheckable() ? QString(button->isChecked() ? "1" : "0") : button->text());
    } else if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
      out.push_back(text->toPlainText());
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
      out.push_back(plain->toPlainText());
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
      out.push_back(spin->text());
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
      const QAbstractItemModel* m = view->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
          const QModelIndex i = m->index(r, c);
          out.push_back(m->data(i, Qt::DisplayRole).toString() + "|" + m->data(i, Qt::CheckStateRole).toString());
        }
    }
  }
  return out;
}

// Captions of Previous and Next.
constexpr std::int32_t kPreviousKey = 99450;
constexpr std::int32_t kNextKey = 99451;

}  // namespace

RecordEditor::RecordEditor(EditorInfo info, QWidget* parent) : QDialog(parent), info_(std::move(info)) {
  setObjectName(QString::fromStdString(info_.Name));
  setProperty(kHelpTipProperty, QString::fromStdString(info_.HelpNode));

  auto* outer = new QVBoxLayout(this);
  auto* area = new FittingScrollArea(this);
  area->setObjectName("ContentArea");
  content_ = new QWidget;
  content_->setObjectName("Frame23");
  area->setWidget(content_);
  area->verticalScrollBar()->setObjectName("VScroll1");
  outer->addWidget(area, 1);

  buttons_ = new QWidget(this);
  buttons_->setObjectName("ButtonRow");
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  ok_ = MakeButton(buttons_, "CommandOK", "&OK");
  cancel_ = MakeButton(buttons_, "CommandCancel", "&Cancel");
  prev_ = MakeButton(buttons_, "Command_Prev", "&Previous");
  next_ = MakeButton(buttons_, "Command_Next", "&Next");
  const Qt::Alignment align = info_.ButtonAlign & Qt::AlignHorizontal_Mask;
  if (align & (Qt::AlignRight | Qt::AlignHCenter)) row->addStretch(1);
  for (QPushButton* b : {ok_, cancel_, prev_, next_}) row->addWidget(b);
  if (align & (Qt::AlignLeft | Qt::AlignHCenter)) row->addStretch(1);
  outer->addWidget(buttons_);
  connect(prev_, &QPushButton::clicked, this, [this] { Store(Direction::Previous); });
  connect(next_, &QPushButton::clicked, this, [this] { Store(Direction::Next); });
  connect(ok_, &QPushButton::clicked, this, [this] { Store(Direction::Ok); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordEditor::AddRowButton(QWidget* button) {
  auto* row = static_cast<QHBoxLayout*>(buttons_->layout());
  button->setParent(buttons_);
  row->insertWidget(rowButtons_++, button);
  // The editor's own buttons stand apart from the frame's.
  if (rowButtons_ == 1 && !(info_.ButtonAlign & (Qt::AlignRight | Qt::AlignHCenter))) row->insertStretch(1, 1);
}

void RecordEditor::SetButtonRowEnabled(bool on) { buttons_->setEnabled(on); }

RecordEditor::~RecordEditor() = default;

std::int32_t RecordEditor::CurRow() const { return Edit().CurRow[static_cast<std::size_t>(ListNumber(info_.Kind))]; }

std::int64_t RecordEditor::RecordIndex() const {
  const int page = List().RowsPerPage > 0 ? Edit().ListPage : 0;
  return RecordIndexOfRow(info_.Kind, CurRow(), page);
}

std::int32_t RecordEditor::LastRow() const {
  const ListDesc& d = List();
  return d.RowsPerPage > 0 ? d.RowsPerPage : d.Capacity;
}

QString RecordEditor::Title() const {
  if (info_.SingleRecord) return QString::fromStdString(GetLangText(info_.TitleKey));
  const int page = List().RowsPerPage > 0 ? Edit().ListPage : 0;
  return QString::fromStdString(GetLangText(info_.TitleKey) + "---" + RecordNumberText(info_.Kind, CurRow(), page));
}

void RecordEditor::Form_Load() {
  loading_ = true;
  for (LeaveRule& r : leaveRules_) r.Pending = false;
  // The labels, check boxes and buttons that keep a language key, and the UI font.
  ApplyFormLanguage(this);
  Set_Form_Font(this);
  if (!info_.HelpNode.empty()) SetHelpTipForm(info_.HelpNode);
  SetOkCancelCaptions(this);
  prev_->setText(LangQText(kPreviousKey));
  next_->setText(LangQText(kNextKey));
  setWindowTitle(Title());

  FillLists();
  ShowRecord();

  if (info_.SingleRecord) {
    prev_->setVisible(false);
    next_->setVisible(false);
  } else {
    prev_->setEnabled(true);
    next_->setEnabled(true);
    if (CurRow() <= 1) prev_->setEnabled(false);
    if (CurRow() >= LastRow()) next_->setEnabled(false);
  }

  loading_ = false;
  AfterLoad();
  for (LeaveRule& r : leaveRules_) r.Pending = false;
  loadedStates_ = ControlStates(content_);
}

bool RecordEditor::Store(Direction direction) {
  // One press stores once, even when a message of the store lets events through.
  if (storing_) return false;
  bool stored = false;
  {
    struct Storing {
      bool& flag;
      explicit Storing(bool& f) : flag(f) { flag = true; }
      ~Storing() { flag = false; }
    } storing(storing_);
    // A record in use (or the one record of a window) that the user left as it loaded is
    // stored as it is: nothing is written. A free row's OK still makes the record it shows.
    const bool inUse = info_.SingleRecord || ListRecordInUse(info_.Kind, RecordIndex());
    const bool untouched = inUse && ControlStates(content_) == loadedStates_ && !ChangedBeyondControls();
    FlushLeaveRules();
    stored = untouched || StoreRecord();
  }
  if (!stored) return false;

  if (info_.SingleRecord) {
    accept();
    return true;
  }
  const std::int16_t kind = ListNumber(info_.Kind);
  auto& row = Edit().CurRow[static_cast<std::size_t>(kind)];
  switch (direction) {
    case Direction::Previous:
    case Direction::Next:
      ShowGridRow(kind, row);
      // The position never leaves the list, whatever asked for the move.
      row = std::clamp(row + (direction == Direction::Previous ? -1 : 1), 1, LastRow());
      Form_Load();
      break;
    case Direction::Ok:
      accept();
      break;
  }
  return true;
}

void RecordEditor::AddLeaveRule(QLineEdit* box, std::function<void()> rule) {
  leaveRules_.push_back({box, std::move(rule), false});
  box->installEventFilter(this);
  connect(box, &QLineEdit::textChanged, this, [this, box] {
    if (loading_ || ruleRunning_) return;
    for (LeaveRule& r : leaveRules_)
      if (r.Box == box) r.Pending = true;
  });
}

void RecordEditor::RunLeaveRule(LeaveRule& r) {
  // The texts the rule sets (in this box or another) are not typed values.
  ruleRunning_ = true;
  r.Rule();
  ruleRunning_ = false;
  r.Pending = false;
}

void RecordEditor::FlushLeaveRules() {
  for (LeaveRule& r : leaveRules_)
    if (r.Pending) RunLeaveRule(r);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    // A window that only lost its activation keeps the focus in the box.
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (LeaveRule& r : leaveRules_)
        if (r.Box == watched) {
          RunLeaveRule(r);
          break;
        }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void RecordEditor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FocusFirstField();
}

void RecordEditor::FocusFirstField() {
  // A field of the content keeps the focus the record's load gave it.
  tz::FocusFirstField(this, content_);
}

void ShowEditorModal(RecordEditor& editor) {
  editor.Form_Load();
  ExecModal(editor);
}

QLabel* Caption(QWidget* parent, const QString& name, std::int32_t key) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setProperty(kTagProperty, QString::number(key));
  return label;
}

}  // namespace tz
