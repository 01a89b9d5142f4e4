#include "editors/contacts/group_list_editor.h"
#include "editors/common/widget_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_set>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/lang.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "platform/codepage.h"
#include "platform/prompt.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"
#include "shell/widgets/member_list.h"

namespace tz {

namespace {

constexpr int kNameBytes = 16;
constexpr CpView kDefaultName = "Group List 1";
constexpr char kListError[] = "Show Contact List Error";

QTreeWidget* MakeGroupMemberList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setColumnCount(2);
  list->setSelectionMode(mode);
  list->setHeaderLabels({QString(), QString()});
  list->headerItem()->setData(0, kKeyRole, QString("ContactName"));
  list->headerItem()->setData(1, kKeyRole, QString("ContactCode"));
  list->setColumnWidth(0, TwipsToPixels(5292));
  list->setColumnWidth(1, TwipsToPixels(1764));
  return list;
}

// The entry of a contact: keyed by its radio ID, name and ID shown.
void AddContactEntry(QTreeWidget* list, CpView name, std::int32_t id) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(ToUtf8(name)));
  item->setData(0, kKeyRole, QString("M%1").arg(id));
  item->setText(1, QString::number(id));
  item->setData(1, kKeyRole, QString("C%1").arg(id));
  list->addTopLevelItem(item);
}

// A member that names no group contact in use: its number where a contact's name stands, as
// every window shows such a member, no radio ID, and the slot in its key, by which OK stores it
// again. The user takes it out as any member, and then it is gone: it is never offered among
// the group contacts.
void AddSlotEntry(QTreeWidget* list, std::int32_t slot) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(RefSlotText(RefOf(Ref::GroupMembers), slot)));
  item->setData(0, kKeyRole, QString("S%1").arg(slot));
  item->setData(1, kKeyRole, QString("S%1").arg(slot));
  MarkNotOffered(item);
  list->addTopLevelItem(item);
}
// The slot of such an entry; nothing for a contact's.
std::optional<std::int32_t> SlotOfEntry(const QTreeWidgetItem* item) {
  const QString key = item->data(0, kKeyRole).toString();
  if (!key.startsWith('S')) return std::nullopt;
  return key.mid(1).toInt();
}

// The first contact other than `index`, in use or not, with its call type and radio ID; -1.
std::int32_t OtherContactLike(std::int32_t index) {
  const auto& t = static_cast<const Codeplug&>(Live()).Contacts;
  const Contacts& c = t[static_cast<std::size_t>(index)];
  for (std::size_t j = 0; j < t.size(); ++j)
    if (static_cast<std::int32_t>(j) != index && t[j].Call_Type == c.Call_Type && t[j].Code == c.Code)
      return static_cast<std::int32_t>(j);
  return -1;
}

}  // namespace

GroupListEditor::GroupListEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::GroupLists, .Name = "Frm_X_GCall", .TitleKey = 21500, .HelpNode = "FrmReceiveGroupCallList"}, parent),
      bind_(copy_, *this) {
  Build();
}

GroupListEditor::~GroupListEditor() = default;

void GroupListEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);

  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(content);
  nameLabel->setObjectName("Label1");
  SetKey(nameLabel, 21503);
  name_ = new QLineEdit(content);
  name_->setObjectName("Text1");
  nameRow->addStretch();
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name_);
  outer->addLayout(nameRow);
  bind_.Name(name_, "G_Name", {.EnterMovesOn = true}, {}, kNameBytes);

  auto* lists = new QGridLayout;
  auto* availableLabel = new QLabel(content);
  availableLabel->setObjectName("Label3_0");
  SetKey(availableLabel, 21501);
  auto* membersLabel = new QLabel(content);
  membersLabel->setObjectName("Label3_1");
  SetKey(membersLabel, 21502);
  available_ = MakeGroupMemberList(content, "ListView1_0", QAbstractItemView::ExtendedSelection);
  members_ = MakeGroupMemberList(content, "ListView1_1", QAbstractItemView::SingleSelection);
  in_ = new QPushButton(">>", content);
  in_->setObjectName("CommandIn");
  in_->setAutoDefault(false);
  out_ = new QPushButton("<<", content);
  out_->setObjectName("CommandOut");
  out_->setAutoDefault(false);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(in_);
  moves->addWidget(out_);
  moves->addStretch();
  lists->addWidget(availableLabel, 0, 0);
  lists->addWidget(membersLabel, 0, 2);
  lists->addWidget(available_, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(members_, 1, 2);
  outer->addLayout(lists, 1);

  connect(in_, &QPushButton::clicked, this, [this] { CommandIn_Click(); });
  connect(out_, &QPushButton::clicked, this, [this] { CommandOut_Click(); });

  unload_ = new QTimer(this);
  unload_->setObjectName("Timer_Unload");
  unload_->setInterval(100);
  unload_->setSingleShot(true);
  connect(unload_, &QTimer::timeout, this, [this] {
    unload_->stop();
    reject();
  });
}

void GroupListEditor::ShowRecord() {
  unloadPending_ = false;
  unload_->stop();
  const auto r = static_cast<std::int32_t>(RecordIndex());
  copy_ = static_cast<const Codeplug&>(Live()).GCallList[static_cast<std::size_t>(r)];
  if (!FillMembers() || !FillAvailable()) unloadPending_ = true;
  if (copy_.Valid < 1)
    name_->setText(QString::fromStdString(ToUtf8(MakeNewName(list_kind::kGroupLists, kDefaultName, r, kNameBytes))));
  else
    bind_.Show(name_);
}

void GroupListEditor::AfterLoad() {
  if (unloadPending_) unload_->start();
}

bool GroupListEditor::FillMembers() {
  members_->clear();
  std::unordered_set<std::int32_t> ids;
  const int count = std::clamp<int>(copy_.G_Count, 0, kGroupListMemberCount);
  for (int d = 0; d < count; ++d) {
    const std::int32_t c = copy_.G_Call[static_cast<std::size_t>(d)];
    // A member that names no group contact in use (a slot not in use, which the radio keeps,
    // or a contact of another call type) is shown by its number and kept as it is.
    if (!RefNamesRecord(Ref::GroupMembers, c)) {
      AddSlotEntry(members_, c);
      continue;
    }
    const CpText name = GetContactName(c);
    const std::int32_t id = GetContactId(c);
    if (!ids.insert(id).second) {
      std::string text = kListError;
      const std::int32_t other = OtherContactLike(c);
      if (other >= 0)
        text += ":" + std::to_string(id) + "\r\n" + GetLangText(12005) + " " + GetLangText(10500) +
                std::to_string(other + 1) + "," + GetLangText(10500) + std::to_string(c + 1);
      MsgBox(text);
      return false;
    }
    AddContactEntry(members_, name, id);
  }
  return true;
}

bool GroupListEditor::FillAvailable() {
  available_->clear();
  std::unordered_set<std::int32_t> memberIds;
  for (int i = 0; i < members_->topLevelItemCount(); ++i)
    if (!SlotOfEntry(members_->topLevelItem(i))) memberIds.insert(members_->topLevelItem(i)->text(1).toInt());
  std::unordered_set<std::int32_t> listed;
  const auto& t = static_cast<const Codeplug&>(Live()).Contacts;
  for (std::size_t j = 0; j < t.size(); ++j) {
    const Contacts& c = t[j];
    if (c.Valid <= 0 || c.Call_Type != 1 || memberIds.count(c.Code)) continue;
    if (!listed.insert(c.Code).second) {
      std::string text = kListError;
      const std::int32_t other = OtherContactLike(static_cast<std::int32_t>(j));
      if (other >= 0)
        text += ":" + std::to_string(c.Code) + "\r\n" + GetLangText(12005) + " " + GetLangText(10500) + "--" +
                std::to_string(other + 1) + "  " + GetLangText(10500) + "--" + std::to_string(j + 1);
      MsgBox(text);
      return false;
    }
    AddContactEntry(available_, c.Name.View(), c.Code);
  }
  return true;
}

void GroupListEditor::CommandIn_Click() {
  if (!available_->currentItem()) {
    MsgBox(GetLangText(99002));
    return;
  }
  ListViewMoveMembers(available_, members_, true, kGroupListMemberCount);
}

void GroupListEditor::CommandOut_Click() {
  if (!members_->currentItem()) {
    MsgBox(GetLangText(99003));
    return;
  }
  ListViewMoveMembers(members_, available_, false, kGroupListMemberCount);
}

bool GroupListEditor::StoreRecord() {
  const auto was = std::as_const(Live().GCallList).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const auto r = static_cast<std::int32_t>(RecordIndex());
  const RecordBefore before = BeforeChange(ListKind::GroupLists, r);
  std::int16_t resolved = 0;
  if (members_->topLevelItemCount() > 0) {
    CpText name = RecordBinder<GroupCallS_64>::NameBytes(name_);
    if (name.empty()) name = MakeNewName(list_kind::kGroupLists, kDefaultName, r, kNameBytes);
    if (!IsNameUnique(r, list_kind::kGroupLists, name)) {
      MsgBox(GetLangText(99000));
      return false;
    }
    if (!bind_.Untouched(name_)) copy_.G_Name.AssignEnded(name);
    // Members by their radio ID: the group contact that has it now; a slot not in use as it is.
    for (int i = 0; i < members_->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = members_->topLevelItem(i);
      if (const std::optional<std::int32_t> slot = SlotOfEntry(item)) {
        copy_.G_Call[static_cast<std::size_t>(resolved++)] = *slot;
        continue;
      }
      const std::int32_t contact = FindGroupContactById(item->text(1).toInt());
      if (contact >= 0) copy_.G_Call[static_cast<std::size_t>(resolved++)] = contact;
    }
  }
  copy_.G_Count = resolved;
  if (resolved > 0) {
    copy_.Valid = 1;
  } else if (before.Valid <= 0) {
    copy_ = was;  // a list not in use stays as it was
  } else {
    // No member left (none listed, or none of them still a group contact): the list goes,
    // so that no channel keeps naming an empty list.
    copy_.G_Name.AssignEnded("");
    copy_.Valid = 0;
  }
  Live().GCallList[static_cast<std::size_t>(r)] = copy_;
  AfterListChange(r + 1, before, !FieldsEqual(was, std::as_const(Live().GCallList).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
