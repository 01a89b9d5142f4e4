#include "editors/channels/band_channel_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/codeplug.h"
#include "core/fields.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "core/general_settings.h"
#include "editors/common/record_binder.h"
#include "platform/numbers.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

// The record of the window's table, shown from and stored into the working table.
template <ListKind K>
class BandChannelCopyOf final : public BandChannelCopy {
  using R = typename ListTraits<K>::Record;

 public:
  explicit BandChannelCopyOf(BandChannelEditor& e) : e_(e), bind_(rec_, e) {
    const BandChannelWindow& w = e.window_;
    bind_.Text(
        e.freq_, {admit::kDecimal, false, true, true, true, w.FrequencyChars},
        [&w](const R& r) { return r.Valid >= 1 ? QString::fromStdString(w.FrequencyText(r.RxFre)) : QString(); },
        [&e] { e.freq_->setText(QString::fromStdString(e.window_.HeldToBand(e.freq_->text().toStdString()))); });
    // The name keeps to the bytes of its field like every other name.
    if (e.name_) bind_.Name(e.name_, "Name", {}, {});
    bind_.Choice(e.scan_, "Scan", values::Keys({21350, 21351}));
  }

  void FillLists() override { bind_.FillLists(); }

  void Show() override {
    rec_ = std::as_const(Table()).at(Index());
    // A free channel starts with scan on; the VFO has no scan.
    bind_.SetValue(e_.scan_, e_.IsVfo() ? 0 : 1);
    e_.scan_->setEnabled(!e_.IsVfo());
    bind_.Show(e_.freq_);
    if (rec_.Valid >= 1) {
      if (e_.name_) bind_.Show(e_.name_);
      bind_.Show(e_.scan_);
    } else if (e_.name_) {
      // A record not in use starts with an empty name, not the one shown before.
      e_.name_->clear();
    }
    // The band follows the stored setting, whether or not the settings window was opened.
    if (e_.window_.FollowBand) e_.window_.FollowBand();
  }

  void Store() override {
    const R was = std::as_const(Table()).at(Index());  // the upkeep runs on a change only
    // The band holds at every store, so a frequency outside it is never stored.
    e_.freq_->setText(QString::fromStdString(e_.window_.HeldToBand(e_.freq_->text().toStdString())));
    R& live = Table().at(Index());
    const RecordBefore before = BeforeChange(e_.Info().Kind, static_cast<std::int64_t>(Index()));
    const std::string text = e_.freq_->text().toStdString();
    if (!text.empty()) {
      live.RxFre = ValueOfText(text);
      // The value the list shows: a stored value it offers no entry for stays.
      live.Scan = static_cast<std::int16_t>(ChosenValue(e_.scan_, 0));
      if (e_.name_ && !bind_.Untouched(e_.name_)) {
        const CpText name = RecordBinder<R>::NameBytes(e_.name_);
        TextField<R>("Name").Set(live, name);
      }
      live.Valid = 1;
    } else if (!e_.IsVfo()) {
      live.Valid = 0;
    }
    e_.AfterListChange(e_.CurRow(), before, !FieldsEqual(was, std::as_const(Table()).at(Index())));
  }

 private:
  static auto& Table() { return ListTable<K>(Live()); }
  std::size_t Index() const { return static_cast<std::size_t>(e_.RecordIndex()); }

  BandChannelEditor& e_;
  R rec_{};
  RecordBinder<R> bind_;
};

namespace {

template <ListKind K>
std::unique_ptr<BandChannelCopy> MakeCopy(BandChannelEditor& e) {
  return std::make_unique<BandChannelCopyOf<K>>(e);
}

// A window of list K: its kind and its copy's record type go together.
template <ListKind K>
constexpr BandChannelWindow WindowOf(BandChannelWindow w) {
  w.Kind = K;
  w.MakeCopy = &MakeCopy<K>;
  return w;
}

}  // namespace

constexpr BandChannelWindow kAmChannelWindow = WindowOf<ListKind::AmChannels>({
    .Name = "Frm_X_AM",
    .TitleKey = 21301,
    .HelpNode = "FRMAM",
    .Vfo = kAmVfo,
    .FrequencyChars = 9,
    .FrequencyText = [](double mhz) { return FormatFre(mhz); },
    .HeldToBand = [](std::string_view text) { return ShowAirFre(text); },
    .FrequencyTip = "AMFrequency",
    .NameTip = "AMName",
    .Named = true,
});

constexpr BandChannelWindow kFmChannelWindow = WindowOf<ListKind::FmChannels>({
    .Name = "Frm_X_FM",
    .TitleKey = 21300,
    .Vfo = kFmVfo,
    .FrequencyChars = 6,
    .FrequencyText = [](double mhz) { return FormatFre2(mhz); },
    .HeldToBand = [](std::string_view text) { return ShowFmFre(text); },
    .FollowBand = &FollowFmBandRange,
});

BandChannelEditor::BandChannelEditor(const BandChannelWindow& window, QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = window.Kind, .Name = window.Name, .TitleKey = window.TitleKey,
                              .HelpNode = window.HelpNode},
                   parent),
      window_(window) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  freq_ = new QLineEdit(content);
  freq_->setObjectName("Text1_0");
  if (window.FrequencyTip) freq_->setProperty(kHelpTipProperty, window.FrequencyTip);
  scan_ = new QComboBox(content);
  scan_->setObjectName("Combo1_0");
  grid->addWidget(Caption(content, "Label1_0", 21310), 0, 0, Qt::AlignRight);
  grid->addWidget(freq_, 0, 1);
  grid->addWidget(Caption(content, "Label2_0", 21320), 1, 0, Qt::AlignRight);
  grid->addWidget(scan_, 1, 1);
  if (window.Named) {
    name_ = new QLineEdit(content);
    name_->setObjectName("Text1_1");
    if (window.NameTip) name_->setProperty(kHelpTipProperty, window.NameTip);
    grid->addWidget(Caption(content, "Label1_1", 21311), 2, 0, Qt::AlignRight);
    grid->addWidget(name_, 2, 1);
    setTabOrder(freq_, scan_);
    setTabOrder(scan_, name_);
  }
  outer->addLayout(grid);
  copy_ = window.MakeCopy(*this);
  // A window with quick help shows a box's tip when the box gets the focus.
  if (!window_.HelpNode[0]) return;
  for (QLineEdit* box : {freq_, name_})
    if (box) box->installEventFilter(this);
}

BandChannelEditor::~BandChannelEditor() = default;

bool BandChannelEditor::IsVfo() const { return RecordIndex() >= window_.Vfo; }

void BandChannelEditor::FillLists() { copy_->FillLists(); }

void BandChannelEditor::ShowRecord() { copy_->Show(); }

bool BandChannelEditor::StoreRecord() {
  copy_->Store();
  return true;
}

bool BandChannelEditor::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (watched == freq_ || (name_ && watched == name_)))
    ShowHelpTipByControl(static_cast<QWidget*>(watched));
  return RecordEditor::eventFilter(watched, e);
}

}  // namespace tz
