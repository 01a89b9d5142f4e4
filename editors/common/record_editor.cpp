#include "editors/common/record_editor.h"

#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/edit_state.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "core/view_hooks.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// Holds the content frame at the top the scroll bar gives it; as large as the frame wants.
class Viewport : public QWidget {
 public:
  using QWidget::QWidget;
  QWidget* content = nullptr;
  QSize sizeHint() const override { return content ? content->sizeHint() : QWidget::sizeHint(); }
  QSize minimumSizeHint() const override {
    return content ? QSize(content->minimumSizeHint().width(), 0) : QWidget::minimumSizeHint();
  }
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

RecordEditor::RecordEditor(EditorInfo info, QWidget* parent) : QDialog(parent), info_(std::move(info)) {
  setObjectName(QString::fromStdString(info_.Name));
  setProperty(kHelpTipProperty, QString::fromStdString(info_.HelpNode));

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* viewport = new Viewport(this);
  viewport_ = viewport;
  content_ = new QWidget(viewport_);
  content_->setObjectName("Frame23");
  viewport->content = content_;
  viewport_->installEventFilter(this);
  content_->installEventFilter(this);
  outer->addWidget(viewport_, 1);

  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName("VScroll1");
  scroll_->setRange(0, 32767);
  scroll_->setVisible(false);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { ScrollTo(v); });
  outer->addWidget(scroll_, 0, Qt::AlignVCenter);

  buttons_ = new QWidget(content_);
  buttons_->setObjectName("ButtonRow");
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  ok_ = MakeButton(buttons_, "CommandOK", "&OK");
  cancel_ = MakeButton(buttons_, "CommandCancel", "&Cancel");
  prev_ = MakeButton(buttons_, "Command_Prev", "&Previous");
  next_ = MakeButton(buttons_, "Command_Next", "&Next");
  for (QPushButton* b : {ok_, cancel_, prev_, next_}) row->addWidget(b);
  connect(prev_, &QPushButton::clicked, this, [this] { Store(Direction::Previous); });
  connect(next_, &QPushButton::clicked, this, [this] { Store(Direction::Next); });
  connect(ok_, &QPushButton::clicked, this, [this] { Store(Direction::Ok); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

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
  if (!info_.RecordMoves) return QString::fromStdString(GetLangText(info_.TitleKey));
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
  setWindowTitle(Title());

  FillLists();
  ShowRecord();

  prev_->setVisible(info_.RecordMoves);
  next_->setVisible(info_.RecordMoves);
  prev_->setEnabled(true);
  next_->setEnabled(true);
  if (CurRow() <= 1) prev_->setEnabled(false);
  if (CurRow() >= LastRow()) next_->setEnabled(false);

  loading_ = false;
  scroll_->setVisible(info_.SmallScreenScroll && Settings().IsSmallScreen);
  // On the small screen the window keeps to the screen's height; the bar reaches the rest.
  if (!scroll_->isHidden() && Settings().ScreenPixelsY > 0 && !isVisible())
    resize(sizeHint().width(), std::min(sizeHint().height(), static_cast<int>(Settings().ScreenPixelsY)));
  AfterLoad();
  for (LeaveRule& r : leaveRules_) r.Pending = false;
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
    FlushLeaveRules();
    stored = StoreRecord();
  }
  if (!stored) return false;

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
  if (watched == viewport_ && e->type() == QEvent::Resize) {
    ScrollTo(scroll_->value());
  } else if (watched == content_ && e->type() == QEvent::LayoutRequest) {
    viewport_->updateGeometry();
    ScrollTo(scroll_->value());
  } else if (e->type() == QEvent::FocusOut) {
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

void RecordEditor::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  ScrollTo(scroll_->value());
}

void RecordEditor::ScrollTo(int value) {
  // The 100 positions nearest the top move the frame in steps of 100 twips; the others
  // leave it where it is.
  if (!scroll_->isHidden() && value < 100) contentTop_ = TwipsToPixels(-100.0 * value);
  if (scroll_->isHidden()) contentTop_ = 0;
  const int height = std::max(viewport_->height(), content_->sizeHint().height());
  content_->setGeometry(0, contentTop_, viewport_->width(), height);
}

void ShowEditorModal(RecordEditor& editor) {
  editor.Form_Load();
  ExecModal(editor);
}

}  // namespace tz
