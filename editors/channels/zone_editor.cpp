#include "editors/channels/zone_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/list_desc.h"
#include "core/fields.h"
#include "core/codeplug.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/members.h"
#include "core/record_names.h"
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

ZoneEditor::ZoneEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Zones, .Name = "Frm_X_Zone", .TitleKey = 20200, .HelpNode = "FrmZone"}, parent), bind_(rec_, *this) {
  Build();
}

ZoneEditor::~ZoneEditor() = default;

void ZoneEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* top = new QGridLayout;
  name_ = new QLineEdit(content);
  name_->setObjectName("TextBox1_1");
  name_->setProperty(kHelpTipProperty, "ZoneName");
  // No key filter: Enter does nothing in the name.
  bind_.Name(name_, "ZoneName", {}, {});
  name_->installEventFilter(this);
  hide_ = new QCheckBox(content);
  hide_->setObjectName("Check1");
  hide_->setProperty(kTagProperty, "20230");
  hide_->setProperty(kHelpTipProperty, "Zone Hide");
  bind_.Flag(hide_, "ZoneHide");
  top->addWidget(Caption(content, "Label1_1", 20211), 0, 0, Qt::AlignRight);
  top->addWidget(name_, 0, 1);
  top->addWidget(hide_, 0, 2);
  outer->addLayout(top);

  panel_ = new MemberPanel({kZoneMemberCount, 20201, 20202, "AvailableChannels", "ZoneChannelMember", 10000, 10008},
                           content);
  panel_->Moved = [this] { RefillWorkChannels(); };
  outer->addWidget(panel_);

  auto* work = new QGridLayout;
  a_ = new QComboBox(content);
  a_->setObjectName("ComboBox1_1");
  a_->setProperty(kHelpTipProperty, "AChannel");
  b_ = new QComboBox(content);
  b_->setObjectName("ComboBox1_2");
  b_->setProperty(kHelpTipProperty, "BChannel");
  work->addWidget(Caption(content, "Label2_1", 20221), 0, 0, Qt::AlignRight);
  work->addWidget(a_, 0, 1);
  work->addWidget(Caption(content, "Label2_2", 20222), 1, 0, Qt::AlignRight);
  work->addWidget(b_, 1, 1);
  work->setColumnStretch(2, 1);
  outer->addLayout(work);
}

void ZoneEditor::ShowRecord() {
  panel_->ApplyHeaders();
  const auto r = static_cast<std::size_t>(RecordIndex());
  if (std::as_const(Live()).Zones.at(r).Valid < 1) {
    // A free slot: a new name, no members, every channel offered; the hide box stays as it
    // was.
    name_->setText(QString::fromStdString(ToUtf8(MakeNewName(list_kind::kZones, "Zone 1", static_cast<std::int32_t>(r), 16))));
    panel_->Members()->clear();
    a_->clear();
    b_->clear();
    FillZonePickList(panel_->Available());
    return;
  }
  rec_ = std::as_const(Live()).Zones.at(r);
  // The members are shown without their repeats, and stored so by OK; the table keeps them
  // until then.
  DedupAndCompact(rec_.CH_Count, rec_.CH_Index);
  bind_.Show(name_);
  bind_.Show(hide_);
  FillZoneMemberLists(panel_->Available(), panel_->Members(), rec_);
  // The lists offer the members that name a channel, as the member list shows them (UTF-8), and
  // keep their numbers; a work channel no entry holds shows as itself: a member naming no
  // channel by its number, and one that is no member (which an open or a read never leaves).
  for (const auto& [list, channel] : {std::pair{a_, rec_.CurWorkCH}, std::pair{b_, rec_.CurWorkCH_Sub}}) {
    FillComboFromListView(panel_->Members(), list, {}, {});
    ShowWorkChannel(list, channel + 1);
  }
}

void ZoneEditor::ShowWorkChannel(QComboBox* list, std::int32_t number) {
  int at = PositionOfValue(list, number);
  if (at < 0) {
    // A channel in use by its name where no member shows that name, any other by its number.
    const Ref ref = list == a_ ? Ref::ZoneWorkChannelA : Ref::ZoneWorkChannelB;
    const QString name = QString::fromStdString(ToUtf8(GetChannelName(static_cast<std::int16_t>(number - 1), "")));
    const bool named = RefNamesRecord(ref, number - 1) && !name.isEmpty() &&
                       list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0;
    at = PositionShowingValue(list, number, named ? name : QString::fromStdString(RefSlotText(RefOf(ref), number - 1)));
  }
  list->setCurrentIndex(at);
}

void ZoneEditor::RefillWorkChannels() {
  // The radio keeps a zone's work channels as places among its members: once the user moves
  // members, each list offers the members alone and shows the one it now stands for (a work
  // channel shown as itself, no member, takes a member here, where the user sees it).
  const ComboSelection a = GetComboSelection(a_);
  const ComboSelection b = GetComboSelection(b_);
  RefillWorkChannel(b_, b, a);
  RefillWorkChannel(a_, a, GetComboSelection(b_));
}

void ZoneEditor::RefillWorkChannel(QComboBox* list, const ComboSelection& kept, const ComboSelection& avoided) {
  QTreeWidget* members = panel_->Members();
  FillComboFromListView(members, list, kept, avoided);
  if (list->currentIndex() >= 0 && GetComboSelection(list) == kept) return;
  // A member naming no channel is never offered, but while it stays a member it stays the work
  // channel, shown by its number as the member list shows it (unless the other list holds it
  // too: then this one moves, as it would from any member).
  const bool keptAvoided = !avoided.Text.empty() && avoided.Value != -1 && avoided == kept;
  const QTreeWidgetItem* stays = nullptr;
  for (int i = 0; i < members->topLevelItemCount() && !keptAvoided && !stays; ++i)
    if (members->topLevelItem(i)->text(0).toInt() == kept.Value) stays = members->topLevelItem(i);
  if (stays && IsNotOffered(stays)) {
    ShowWorkChannel(list, kept.Value);
    return;
  }
  // Members that all name nothing: the work channel is still one of them, the first other than
  // the other list's where there is one, shown as itself, which OK stores.
  if (list->currentIndex() >= 0 || members->topLevelItemCount() == 0) return;
  std::int32_t number = members->topLevelItem(0)->text(0).toInt();
  for (int i = 0; i < members->topLevelItemCount(); ++i)
    if (members->topLevelItem(i)->text(0).toInt() != avoided.Value) {
      number = members->topLevelItem(i)->text(0).toInt();
      break;
    }
  ShowWorkChannel(list, number);
}

bool ZoneEditor::eventFilter(QObject* watched, QEvent* e) {
  // An empty name gets the default name when the box is entered (then the whole text is
  // selected by the name rules).
  if (watched == name_ && e->type() == QEvent::FocusIn && RTrimNull(name_->text().toStdString()).empty())
  {
    name_->setText(QString::fromStdString(
        ToUtf8(MakeNewName(list_kind::kZones, "Zone 1", static_cast<std::int32_t>(RecordIndex()), 16))));
    // A record in use keeps its empty name unless the user edits the proposal.
    if (ListRecordInUse(Info().Kind, RecordIndex())) bind_.MarkShown(name_);
  }
  return RecordEditor::eventFilter(watched, e);
}

bool ZoneEditor::StoreRecord() {
  const auto was = std::as_const(Live().Zones).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const auto r = static_cast<std::int32_t>(RecordIndex());
  zones& live = Live().Zones.at(static_cast<std::size_t>(r));
  const RecordBefore before = BeforeChange(ListKind::Zones, r);
  const std::vector<std::int32_t> members = panel_->MemberNumbers();
  if (name_->text().isEmpty() || members.empty()) {
    live.Valid = 0;
  } else {
    const CpText name = RecordBinder<zones>::NameBytes(name_);
    if (!IsNameUnique(r, list_kind::kZones, name)) {
      MsgBox(GetLangText(99000));
      return false;
    }
    zones z = live;
    z.ZoneHide = hide_->isChecked() ? 1 : 0;
    if (!bind_.Untouched(name_)) z.ZoneName.AssignEnded(name);
    z.CH_Count = static_cast<std::int16_t>(members.size());
    for (std::size_t i = 0; i < z.CH_Index.size(); ++i)
      z.CH_Index[i] = static_cast<std::int16_t>(i < members.size() ? members[i] - 1 : -1);
    z.CurWorkCH = static_cast<std::int16_t>(a_->currentIndex() >= 0 ? a_->currentData().toInt() - 1 : 0);
    z.CurWorkCH_Sub = static_cast<std::int16_t>(b_->currentIndex() >= 0 ? b_->currentData().toInt() - 1 : 0);
    z.Valid = 1;
    live = z;
  }
  // The settings' zone references follow, after a deletion too.
  AfterListChange(r + 1, before, !FieldsEqual(was, std::as_const(Live().Zones).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
