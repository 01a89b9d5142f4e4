#include "editors/channels/scan_list_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/list_desc.h"
#include "core/fields.h"
#include "core/codeplug.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "core/value_text.h"
#include "editors/channels/member_panel.h"
#include "editors/common/value_lists.h"
#include "platform/codepage.h"
#include "platform/prompt.h"
#include "shell/quick_help.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_language.h"
#include "shell/widgets/member_list.h"

namespace tz {

namespace {

constexpr std::int32_t kScanOffKey = 2430;
constexpr std::int32_t kPriorityKey = 2403;
constexpr std::int32_t kCurrentChannelKey = 10320;

std::string Priority(int n) { return GetLangText(kPriorityKey) + std::to_string(n); }

// The eight texts of the full revert list, by their stored positions.
std::vector<std::string> RevertTexts() {
  const std::string plus = " + ";
  return {GetLangText(2432),
          GetLangText(2432) + plus + GetLangText(2433),
          Priority(1),
          Priority(2),
          GetLangText(2434),
          GetLangText(2435),
          Priority(1) + plus + GetLangText(2433),
          Priority(2) + plus + GetLangText(2433)};
}

// The full-list positions the priority choice offers as revert channels.
bool RevertOffered(int priorityChoice, int position) {
  switch (position) {
    case 2:
    case 6: return priorityChoice == 1 || priorityChoice == 3;
    case 3:
    case 7: return priorityChoice == 2 || priorityChoice == 3;
    default: return true;
  }
}

// Times in tenths of a second, first..last, each stored as its tenths.
ValueList Tenths(int first, int last) {
  return [first, last](QComboBox* list) {
    list->clear();
    for (int i = first; i <= last; ++i) AddValue(list, TenthsText(i), i);
  };
}

ValueList ScanHoldTimes() {
  return [](QComboBox* list) {
    list->clear();
    for (int i = 1; i <= 30; ++i) AddValue(list, std::to_string(i) + GetLangText(39005), i - 1);
    AddValue(list, std::string("30min"), 30);
    AddValue(list, GetLangText(30766), 31);
  };
}

ValueList Seconds() {
  return [](QComboBox* list) {
    list->clear();
    for (int i = 0; i <= 30; ++i) AddValue(list, std::to_string(i) + "s", i);
  };
}

ValueList PriorityChoices() {
  return [](QComboBox* list) {
    list->clear();
    AddValue(list, GetLangText(kScanOffKey), 0);
    AddValue(list, Priority(1), 1);
    AddValue(list, Priority(2), 2);
    AddValue(list, Priority(1) + " + " + Priority(2), 3);
  };
}

// The caption keys of Label1(i).
std::int32_t LabelKey(int i) {
  if (i == 0) return 2402;
  if (i <= 8) return 2402 + i;
  return 2405 + i;  // 9..11: 2414..2416
}

}  // namespace

ScanListEditor::ScanListEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::ScanLists, .Name = "Frm_X_Scan", .TitleKey = 20300, .HelpNode = "FrmScan"}, parent),
      bind_(rec_, *this) {
  Build();
}

ScanListEditor::~ScanListEditor() = default;

void ScanListEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);

  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(content);
  nameLabel->setObjectName("Label2");
  nameLabel->setProperty(kTagProperty, "20301");
  name_ = new QLineEdit(content);
  name_->setObjectName("Text1");
  name_->setProperty(kHelpTipProperty, "ScanListName");
  bind_.Name(name_, "Name", {}, [this] { NameRule(); });
  name_->installEventFilter(this);
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name_);
  nameRow->addStretch();
  outer->addLayout(nameRow);

  frame1_ = new QWidget(content);
  frame1_->setObjectName("Frame1");
  outer->addWidget(frame1_);
  auto* frame = new QVBoxLayout(frame1_);
  panel_ = new MemberPanel({kScanMemberCount, 20302, 20303, "AvailableChannels", "ScanChannelMember", 10000, 10008},
                           frame1_);
  panel_->Moved = [this] { RefreshPriorityLists(); };
  frame->addWidget(panel_);

  static const char* const kHelp[kScanChoiceCount] = {
      "",          "PriorityChannelSelect", "PriorityChannel1",     "PriorityChannel2",
      "RevertChannel", "LookBackTimeA",     "LookBackTimeB",        "DropoutDelayTime",
      "DwellTime", "Digi Group Hold Time",  "Digi Pri Hold Time",   "DwellTime"};
  auto* grid = new QGridLayout;
  for (int i = 0; i < kScanChoiceCount; ++i) {
    auto* label = new QLabel(frame1_);
    label->setObjectName(QString("Label1_%1").arg(i));
    label->setProperty(kTagProperty, QString::number(LabelKey(i)));
    auto* list = choice_[static_cast<std::size_t>(i)] = new QComboBox(frame1_);
    list->setObjectName(QString("ComboBox1_%1").arg(i));
    if (*kHelp[i]) list->setProperty(kHelpTipProperty, QString::fromUtf8(kHelp[i]));
    // The scan mode list and the analog hold time stay hidden.
    const bool hidden = i == 0 || i == 11;
    label->setVisible(!hidden);
    list->setVisible(!hidden);
    if (hidden) continue;
    const int row = (i - 1) % 5;
    const int col = (i - 1) / 5 * 2;
    grid->addWidget(label, row, col, Qt::AlignRight);
    grid->addWidget(list, row, col + 1);
  }
  frame->addLayout(grid);
  fullRevert_ = new QComboBox(frame1_);
  fullRevert_->setObjectName("Combo2");
  fullRevert_->setVisible(false);

  // The scan mode is carried in its hidden list.
  bind_.Choice(choice_[0], "ScanSet.Scn_Mode", values::Keys({kScanOffKey, 2431}));
  bind_.Choice(choice_[1], "ScanSet.Scn_PriorityCh", PriorityChoices(), [this] { PriorityChoiceChanged(); });
  // The priority channels: none, the current channel, then each member that names a channel.
  for (int i : {2, 3})
    bind_.Choice(choice_[static_cast<std::size_t>(i)], i == 2 ? "ScanSet.Scn_PriorityCH1" : "ScanSet.Scn_PriorityCH2",
                 [this](QComboBox* list) {
                   list->clear();
                   AddValue(list, GetLangText(kScanOffKey), 0);
                   AddValue(list, GetLangText(kCurrentChannelKey), 1);
                   AddMemberChoices(panel_->Members(), list, 1);
                 });
  // The revert choice: the entries of the full list the priority choice allows, each keeping
  // its position there.
  bind_.Choice(choice_[4], "ScanSet.Scn_RevertCh", [this](QComboBox* list) {
    list->clear();
    const int priority = ChosenValue(choice_[1], 0);
    for (int p = 0; p < fullRevert_->count(); ++p)
      if (RevertOffered(priority, p)) AddValue(list, fullRevert_->itemText(p), p);
  });
  bind_.Choice(choice_[5], "ScanSet.Scn_LookBackTimeA", Tenths(5, 50));
  bind_.Choice(choice_[6], "ScanSet.Scn_LookBackTimeB", Tenths(5, 50));
  bind_.Choice(choice_[7], "ScanSet.Scn_DropoutDelay", Tenths(1, 50));
  bind_.Choice(choice_[8], "ScanSet.Scn_DwellTime", Tenths(1, 50));
  bind_.Choice(choice_[9], "ScanSet.Scn_Time1", ScanHoldTimes());
  bind_.Choice(choice_[10], "ScanSet.Scn_Time2", ScanHoldTimes());
  bind_.Choice(choice_[11], "ScanSet.Scn_Seconds", Seconds());
}

void ScanListEditor::FillLists() {
  panel_->ApplyHeaders();
  // The full revert list comes first: the revert choice is filled from it.
  fullRevert_->clear();
  int p = 0;
  for (const std::string& t : RevertTexts()) AddValue(fullRevert_, t, p++);
  bind_.FillLists();
}

void ScanListEditor::ShowRecord() {
  const auto r = static_cast<std::size_t>(RecordIndex());
  rec_ = std::as_const(Live()).ScanLists.at(r);
  loaded_ = rec_.ScanSet;
  panel_->Members()->clear();
  panel_->Available()->clear();
  if (rec_.Valid < 1) {
    FillChannelPickList(panel_->Available(), panel_->Members());
    name_->setText(QString::fromStdString(
        ToUtf8(MakeNewName(list_kind::kScanLists, "Scan List 1", static_cast<std::int32_t>(r), 16))));
  } else {
    bind_.Show(name_);
    FillScanMemberLists(panel_->Available(), panel_->Members(), rec_);
  }
  namingNothing_.clear();
  for (int i = 0; i < panel_->Members()->topLevelItemCount(); ++i)
    if (IsNotOffered(panel_->Members()->topLevelItem(i)))
      namingNothing_.push_back(panel_->Members()->topLevelItem(i)->text(0).toInt());
  FillPriorityLists();
  ShowSettings();
  frame1_->setEnabled(true);
}

void ScanListEditor::FillPriorityLists() {
  for (QComboBox* list : {choice_[2], choice_[3]}) bind_.Refill(list);
}

void ScanListEditor::ShowSettings() {
  // Read first: showing the priority choice outside the load rebuilds the revert list.
  const std::uint8_t revert = rec_.ScanSet.Scn_RevertCh;
  bind_.Show(choice_[0]);
  bind_.Show(choice_[1]);
  rec_.ScanSet.Scn_RevertCh = revert;
  // A priority channel no member holds shows by its channel's name, or its number.
  bind_.ShowText(choice_[2], QString::fromStdString(ChannelRefText(rec_.ScanSet.Scn_PriorityCH1, "")));
  bind_.ShowText(choice_[3], QString::fromStdString(ChannelRefText(rec_.ScanSet.Scn_PriorityCH2, "")));
  choice_[2]->setEnabled(false);
  choice_[3]->setEnabled(false);
  InitRevertList();
  // A revert channel the priority choice does not offer shows by its text in the full list.
  bind_.ShowText(choice_[4], fullRevert_->itemText(PositionOfValue(fullRevert_, rec_.ScanSet.Scn_RevertCh)));
  for (int i = 5; i <= 11; ++i) bind_.Show(choice_[static_cast<std::size_t>(i)]);
}

void ScanListEditor::InitRevertList() {
  const int priority = ChosenValue(choice_[1], 0);
  bind_.Refill(choice_[4]);
  if (priority == 1 || priority == 3) choice_[2]->setEnabled(true);
  if (priority == 2 || priority == 3) choice_[3]->setEnabled(true);
}

void ScanListEditor::PriorityChoiceChanged() {
  // The revert entry chosen before stays chosen where the new list offers it.
  const std::int32_t before = ChosenValue(choice_[4], 0);
  InitRevertList();
  const int at = PositionOfValue(choice_[4], before);
  bind_.SetIndex(choice_[4], at >= 0 ? at : (choice_[4]->count() > 0 ? 0 : -1));
}

bool ScanListEditor::LeftTheMembers(std::int32_t priority) const {
  const std::int32_t number = priority - 1;  // the channel's number from 1
  const std::vector<std::int32_t> now = panel_->MemberNumbers();
  return std::find(namingNothing_.begin(), namingNothing_.end(), number) != namingNothing_.end() &&
         std::find(now.begin(), now.end(), number) == now.end();
}

void ScanListEditor::RefreshPriorityLists() {
  // A priority channel that left the members goes back to none; one the list showed as itself
  // stays until the user picks another, unless it was a member naming no channel (never offered,
  // shown by its number) that the user has now taken out.
  for (QComboBox* list : {choice_[2], choice_[3]}) {
    const ComboSelection kept = GetComboSelection(list);
    const bool shownAsItself = list->currentIndex() >= 0 && IsKeptValue(list, list->currentIndex());
    bind_.Refill(list);
    int at = -1;
    for (int i = 0; i < list->count() && at < 0; ++i)
      if (list->itemText(i).toStdString() == kept.Text && list->itemData(i).toInt() == kept.Value) at = i;
    if (at < 0 && shownAsItself && !LeftTheMembers(kept.Value))
      at = PositionShowingValue(list, kept.Value, QString::fromStdString(kept.Text));
    bind_.SetIndex(list, at >= 0 ? at : (list->count() > 0 ? 0 : -1));
  }
}

void ScanListEditor::NameRule() {
  if (Loading()) return;
  const bool empty = name_->text().trimmed().isEmpty();
  if (empty) {
    frame1_->setEnabled(false);
  } else if (!frame1_->isEnabled()) {
    // A name again: the settings as loaded come back, the revert choice as last chosen.
    frame1_->setEnabled(true);
    const std::uint8_t revert = rec_.ScanSet.Scn_RevertCh;
    rec_.ScanSet = loaded_;
    rec_.ScanSet.Scn_RevertCh = revert;
    ShowSettings();
  }
}

bool ScanListEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == name_ && e->type() == QEvent::FocusIn && RTrimNull(name_->text().toStdString()).empty())
  {
    name_->setText(QString::fromStdString(
        ToUtf8(MakeNewName(list_kind::kScanLists, "Scan List 1", static_cast<std::int32_t>(RecordIndex()), 16))));
    // A record in use keeps its empty name unless the user edits the proposal.
    if (ListRecordInUse(Info().Kind, RecordIndex())) bind_.MarkShown(name_);
  }
  return RecordEditor::eventFilter(watched, e);
}

bool ScanListEditor::StoreRecord() {
  const auto was = std::as_const(Live().ScanLists).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  NameRule();
  const auto r = static_cast<std::int32_t>(RecordIndex());
  const RecordBefore before = BeforeChange(ListKind::ScanLists, r);
  const CpText name = RecordBinder<ScanList>::NameBytes(name_);
  const std::vector<std::int32_t> members = panel_->MemberNumbers();
  ScanList s = rec_;
  if (name.empty() || members.empty()) {
    // The name, settings and members stay in the record, no longer in use.
    s.ScanSet = loaded_;
    s.Valid = 0;
  } else {
    if (!IsNameUnique(r, list_kind::kScanLists, name)) {
      MsgBox(GetLangText(99000));
      return false;
    }
    if (!bind_.Untouched(name_)) s.Name.AssignEnded(name);
    bind_.StoreAll();
    s.ScanSet = rec_.ScanSet;
    s.CH_Count = static_cast<std::int16_t>(members.size());
    for (std::size_t i = 0; i < s.CH_Index.size(); ++i)
      s.CH_Index[i] = static_cast<std::int16_t>(i < members.size() ? members[i] - 1 : -1);
    s.Valid = 1;
  }
  Live().ScanLists.at(static_cast<std::size_t>(r)) = s;
  AfterListChange(r + 1, before, !FieldsEqual(was, std::as_const(Live().ScanLists).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
