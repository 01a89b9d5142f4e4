#include "editors/settings/frm_opt.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <map>
#include <set>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/extended_flags.h"
#include "core/general_settings.h"
#include "core/key_functions.h"
#include "core/lookups.h"
#include "shell/ui/text_rules.h"
#include "editors/common/value_lists.h"
#include "editors/settings/settings_lists.h"
#include "platform/codepage.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/fillers.h"
#include "shell/ui/screen.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// Lists whose enabled state their own rules decide; page enabling leaves them alone.
bool KeepsOwnEnabledState(int k) {
  return (k >= 135 && k <= 144) || (k >= 174 && k <= 177) || k == 8 || k == 9 || k == 40 || k >= 183;
}

// Labels of the right-hand columns that stand at the same place with a narrower width.
const std::set<int>& NarrowLabels() {
  static const std::set<int> k = {154, 157, 151, 130, 170, 165, 158, 182, 70, 171, 172, 178, 179, 180, 209, 210, 211, 212};
  return k;
}

// Caption of the FM function list while the AM receiver is on.
constexpr std::int32_t kAmFmFunctionKey = 99471;

constexpr int kRightLabelTwips = 2550;
constexpr int kNarrowLabelTwips = 1600;
constexpr int kLabelGapTwips = 100;

QLabel* NewLabel(QWidget* parent, const char* name, std::int32_t key) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setProperty(kTagProperty, QString::number(key));
  return label;
}

}  // namespace

FrmOpt::FrmOpt(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Opt");
  loading_ = true;
  ShowHelpTipForm("FrmOptSetting");
  BuildWindow();
  Opt_SetLanguage();
  Opt_InitLists();
  Opt_ApplyFeatures();
  Opt_ShowData();
  loading_ = false;
}

void FrmOpt::BuildWindow() {
  setProperty(kTagProperty, "30100");
  // The pages scroll when the screen is too low for them; OK and Cancel stay below.
  auto* area = new FittingScrollArea(this);
  area->setObjectName("ContentArea");
  Frame23 = new QWidget;
  Frame23->setObjectName("Frame23");
  area->setWidget(Frame23);
  VScroll1 = area->verticalScrollBar();
  VScroll1->setObjectName("VScroll1");

  SSTab1 = new QTabWidget(Frame23);
  SSTab1->setObjectName("SSTab1");
  std::array<QGridLayout*, kSettingPageCount> grids{};
  for (int i = 0; i < kSettingPageCount; ++i) {
    auto* page = new QWidget;
    page->setProperty(kTagProperty, QString::number(39400 + i));
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QString("Frame3_%1").arg(i));
    frame->setProperty(kTagProperty, QString::number(39400 + i));
    Frame3[static_cast<std::size_t>(i)] = frame;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    grids[static_cast<std::size_t>(i)] = new QGridLayout(frame);
    SSTab1->addTab(page, QString());
  }
  auto subFrame = [&](int page, const char* name) {
    auto* box = new QGroupBox(Frame3[static_cast<std::size_t>(page)]);
    box->setObjectName(name);
    new QGridLayout(box);
    return box;
  };
  Frame2 = subFrame(1, "Frame2");
  FraBluetoothHandset = subFrame(1, "FraBluetoothHandset");
  AM = subFrame(3, "AM");

  // Everything outside the tabs is hidden: a label, a digits-only field and 20 lists.
  auto* outside = new QWidget(Frame23);
  outside->setObjectName("FrameOutside");
  auto* outsideGrid = new QGridLayout(outside);
  Label4 = NewLabel(outside, "Label4", 30103);
  Label4->hide();
  Text3 = new QLineEdit(outside);
  Text3->setObjectName("Text3");
  FilterText(Text3, {.Admit = admit::kDigits});
  Text3->hide();

  std::array<int, kSettingPageCount> leftRows{};
  std::array<int, kSettingPageCount> rightRows{};
  std::map<QGroupBox*, int> subRows;
  int outsideRows = 0;
  for (const SettingList& row : SettingLists()) {
    const auto k = static_cast<std::size_t>(row.K);
    QWidget* container = row.Page >= 0 ? static_cast<QWidget*>(Frame3[static_cast<std::size_t>(row.Page)]) : outside;
    QGroupBox* sub = row.Where == Place::Frame2         ? Frame2
                     : row.Where == Place::HandsetFrame ? FraBluetoothHandset
                     : row.Where == Place::AmFrame      ? AM
                                                        : nullptr;
    if (sub) container = sub;
    auto* label = NewLabel(container, "", SettingCaptionKey(row.K));
    label->setObjectName(QString("Label8_%1").arg(row.K));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* list = new QComboBox(container);
    list->setObjectName(QString("ComboBox1_%1").arg(row.K));
    if (row.Tag) list->setProperty(kHelpTipProperty, QString::fromUtf8(row.Tag));
    ComboBox1[k] = list;
    Label8[k] = label;
    QGridLayout* grid = nullptr;
    int r = 0;
    int column = 0;
    if (sub) {
      grid = static_cast<QGridLayout*>(sub->layout());
      r = subRows[sub]++;
    } else if (row.Page < 0) {
      grid = outsideGrid;
      r = outsideRows++;
    } else {
      grid = grids[static_cast<std::size_t>(row.Page)];
      const bool right = row.Where == Place::Right;
      r = right ? rightRows[static_cast<std::size_t>(row.Page)]++ : leftRows[static_cast<std::size_t>(row.Page)]++;
      column = right ? 2 : 0;
    }
    grid->addWidget(label, r, column);
    grid->addWidget(list, r, column + 1);
    // The column of the right-hand labels is at least as wide as the design has them; each
    // label is as wide as its text in the language shown.
    if (row.Where == Place::Right)
      grid->setColumnMinimumWidth(
          column, std::max(grid->columnMinimumWidth(column),
                           TwipsToPixels(NarrowLabels().count(row.K) ? kNarrowLabelTwips : kRightLabelTwips)));
    grid->setHorizontalSpacing(TwipsToPixels(kLabelGapTwips));
    if (row.Hidden) {
      label->hide();
      list->hide();
    }
    connect(list, &QComboBox::currentIndexChanged, this, [this, k = row.K] { OnSelect(k); });
  }
  // The sub-frames follow their page's own lists.
  for (auto [page, box] : {std::pair{1, Frame2}, std::pair{1, FraBluetoothHandset}, std::pair{3, AM}}) {
    QGridLayout* grid = grids[static_cast<std::size_t>(page)];
    grid->addWidget(box, std::max(grid->rowCount(), 1), 0, 1, 4);
  }
  if (outsideRows == 0) outside->hide();

  // The master list of key functions on page 5, never shown.
  ComboBox3 = new QComboBox(Frame3[5]);
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->hide();

  // The GPS template text on page 11: at most 32 characters, which the user gives in 7-bit
  // characters only.
  TextBox7 = new QLineEdit(Frame3[11]);
  TextBox7->setObjectName("TextBox7");
  TextBox7->setMaxLength(32);
  FilterText(TextBox7, {.SingleByte = true, .AsciiOnly = true});
  TextBox7->setProperty(kHelpTipProperty, "GPSTemplateInform");
  grids[11]->addWidget(TextBox7, grids[11]->rowCount(), 1, 1, 3);
  BuildFields(grids);
  // A page lower than the window keeps its rows together at the top.
  for (QGridLayout* grid : grids) grid->setRowStretch(grid->rowCount(), 1);

  CommandOK = new QPushButton(this);
  CommandOK->setObjectName("CommandOK");
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName("CommandCancel");
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);

  auto* layout = new QVBoxLayout(Frame23);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SSTab1, 1);
  layout->addWidget(outside);
  auto* window = new QVBoxLayout(this);
  window->addWidget(area, 1);
  window->addLayout(buttons);

  // The window opens on page 6 every time.
  SSTab1->setCurrentIndex(6);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Opt_EnablePage(); });
  connect(SSTab1, &QTabWidget::tabBarClicked, this, [this] { Opt_EnablePage(); });
  SSTab1->installEventFilter(this);
  SSTab1->tabBar()->installEventFilter(this);
}

void FrmOpt::Opt_SetLanguage() {
  ApplyFormLanguage(this);
  SetOkCancelCaptions(this);
}

void FrmOpt::Opt_InitLists() {
  // The master list of key functions comes before the key lists built over it.
  ComboBox3->clear();
  for (const std::string& text : KeyFunMasterTexts()) ComboBox3->addItem(QString::fromStdString(text));
  for (const SettingList& row : SettingLists()) {
    QComboBox* list = List(row.K);
    const QSignalBlocker quiet(list);  // filling stores nothing; showing does
    list->clear();
    if (row.Fill) {
      row.Fill(list);
    } else if (!row.Items.empty() && row.Items.front().Kind == ItemRun::ZoneNames) {
      FillZoneCombo(list);
    } else {
      // Each entry keeps the value it stores.
      for (const ItemEntry& entry : ItemEntries(row.Items, row.FirstValue))
        list->addItem(QString::fromStdString(entry.Text), entry.Value ? QVariant(*entry.Value) : QVariant());
    }
    OfferStatedValues(row.K);
    list->setCurrentIndex(-1);
  }
}

void FrmOpt::OfferStatedValues(int k) {
  // Entries without a value are left as they are.
  const SettingList& row = SettingListAt(k);
  if (!row.Field.Stated) return;
  if (const FieldValues* stated = row.Field.Stated()) OfferStated(List(k), *stated);
}

void FrmOpt::Opt_ApplyFeatures() {
  for (const SettingList& row : SettingLists()) {
    if (row.SwitchByte < 0 || row.Hidden) continue;
    const bool shown = FlagSet(row.SwitchByte) != row.SwitchInverted;
    Label8[static_cast<std::size_t>(row.K)]->setVisible(shown);
    List(row.K)->setVisible(shown);
  }
  // A hidden page must not be reached by Ctrl+Tab either, which passes over disabled tabs
  // only; the page's own controls keep the state their rules give them.
  SSTab1->setTabVisible(1, FeatureOn(Feature::Bluetooth));
  SSTab1->tabBar()->setTabEnabled(1, FeatureOn(Feature::Bluetooth));
  FraBluetoothHandset->setVisible(FeatureOn(Feature::BluetoothHandset));
  TextBox7->setVisible(FeatureOn(Feature::Gps));
}

void FrmOpt::Opt_ShowData() {
  TakeGeneralSettingsCopies();
  for (const SettingList& row : SettingLists())
    if (row.Field || row.ShowValue) ShowValue(row);
  SetDisplayModeDeps(Value(0));
  ShowDataText(TextBox7, QString::fromStdString(ToUtf8(Live().GpsExampleText.View())));
  Opt_ShowFields();
}

void FrmOpt::ShowValue(const SettingList& row) {
  QComboBox* list = List(row.K);
  const int count = list->count();
  switch (row.Map) {
    case Mapping::Position: {
      // Each entry keeps the value it stores.
      if (count == 0) return;
      const std::int32_t v = row.Field.Get(EditCopies());
      const int at = list->findData(v);
      if (at >= 0) SelectPosition(row.K, at);
      else ShowKeptValue(row.K, v);
      return;
    }
    case Mapping::Custom:
      if (row.ShowValue) row.ShowValue(*this, row);
      return;
  }
}

void FrmOpt::ShowKeptValue(int k, std::int32_t value, const QString& text) {
  QComboBox* list = List(k);
  // A reference's slot shows by its number from 1, as every window shows it.
  QString shown = text;
  const SettingField& field = SettingListAt(k).Field;
  if (const RefRow* ref = field.Refers ? field.Refers() : nullptr; shown.isEmpty() && ref && !ref->IsNone(value))
    shown = QString::fromStdString(RefSlotText(*ref, value));
  int at = 0;
  {
    const QSignalBlocker quiet(list);
    at = AddKeptValue(list, value, shown);
  }
  SelectPosition(k, at);
}

int FrmOpt::Position(int k) const { return List(k)->currentIndex(); }

int FrmOpt::Value(int k) const { return ChosenValue(List(k), -1); }

void FrmOpt::SelectPosition(int k, int position) {
  QComboBox* list = List(k);
  if (list->currentIndex() == position) OnSelect(k);
  else list->setCurrentIndex(position);  // its change runs OnSelect
}

void FrmOpt::OnSelect(int k) {
  const SettingList& row = SettingListAt(k);
  const int position = Position(k);
  if (row.Field && IsKeptValue(List(k), position)) {
    // A stored value the list does not offer is stored as it is.
    row.Field.Set(EditCopies(), List(k)->itemData(position).toInt());
  } else if (row.Field && position >= 0) {
    EditorCopies& e = EditCopies();
    switch (row.Map) {
      case Mapping::Position: row.Field.Set(e, List(k)->itemData(position).toInt()); break;
      case Mapping::Custom: break;
    }
  }
  if (row.Map == Mapping::Custom && row.StoreValue && !IsKeptValue(List(k), position)) row.StoreValue(*this, row);
  if (row.Rule && (row.RuleAlways || !loading_)) row.Rule(*this, Value(k));
}

void FrmOpt::SetDisplayModeDeps(int mode) {
  for (int k : {1, 47}) {
    if (mode == 0) SelectPosition(k, std::max(PositionOfValue(List(k), 0), 0));
    List(k)->setEnabled(mode != 0);
  }
}

void FrmOpt::SetStartChannelDeps() {
  const bool on = EditCopies().EditOptionalEx.StartChUse != 0;
  for (int k = 118; k <= 121; ++k) List(k)->setEnabled(on);
}

void FrmOpt::Opt_EnablePage() {
  const int current = SSTab1->currentIndex();
  for (const SettingList& row : SettingLists()) {
    QComboBox* list = List(row.K);
    if (list->isHidden() || KeepsOwnEnabledState(row.K)) continue;
    list->setEnabled(row.Page == current);
  }
  if (current == 0) SetDisplayModeDeps(Value(0));
  if (current == 8) SetStartChannelDeps();
  if (!TextBox7->isHidden()) TextBox7->setEnabled(current == 11);
  EnableFields(current);
}

void FrmOpt::Activate() {
  Set_Form_Font(this);
  // The AM receiver switch: the frame reads "AM/FM" or "FM" in every language, the list's
  // caption is the language text of either; the tab keeps its own.
  const bool am = FeatureOn(Feature::AmReceiver);
  AM->setVisible(am);
  Frame3[3]->setTitle(am ? "AM/FM" : "FM");
  Label8[7]->setText(LangQText(am ? kAmFmFunctionKey : SettingCaptionKey(7)));
  Opt_EnablePage();
}

bool FrmOpt::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Activate();
  if (e->type() == QEvent::Show && !e->spontaneous()) FocusFirstField();
  return QDialog::event(e);
}

void FrmOpt::FocusFirstField() {
  // The style draws no focus mark on the tab bar: the window opens on the first field of
  // its page, as the record editors do (a field of the page that has the focus keeps it).
  tz::FocusFirstField(this, SSTab1->currentWidget());
}

bool FrmOpt::eventFilter(QObject* watched, QEvent* e) {
  if (FieldEvent(watched, e)) return true;
  if (e->type() == QEvent::FocusIn && (watched == SSTab1 || watched == SSTab1->tabBar())) Opt_EnablePage();
  return QDialog::eventFilter(watched, e);
}

void FrmOpt::reject() {
  if (playing_) return;  // a tone group is playing: it ends first
  QDialog::reject();
}

void FrmOpt::CommandOK_Click() {
  if (playing_) return;
  Opt_StoreFields();
  CommitGeneralSettings(TextBox7->text().toStdString());
  accept();
}

}  // namespace tz
