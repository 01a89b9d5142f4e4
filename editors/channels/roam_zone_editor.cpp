/*
 * Edits one roaming zone through a name box and a panel that pairs the channels on offer with the
 * zone's members. Showing a row in use works on a copy of the table record, so dropping repeats
 * for display leaves the table alone. Storing reads the controls back and writes straight into the
 * table record, between a snapshot taken before the change and the upkeep after it. The binder
 * remembers whether the name was edited, and an untouched name is not written again.
 */
#include "editors/channels/roam_zone_editor.h"

#include <QEvent>
#include <QHBoxLayout>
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
#include "platform/codepage.h"
#include "platform/prompt.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_language.h"

namespace tz {

RoamZoneEditor::RoamZoneEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::RoamZones, .Name = "Frm_X_RomaZone", .TitleKey = 20600}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* nameRow = new QHBoxLayout;
  auto* label = new QLabel(content);
  label->setObjectName("Label1_0");
  label->setProperty(kTagProperty, "20610");
  name_ = new QLineEdit(content);
  name_->setObjectName("TextBox1_0");
  bind_.Name(name_, "Name", {}, {});
  // Focus events of the name box reach eventFilter only through this; without it an emptied name
  // gets no proposal.
  name_->installEventFilter(this);
  nameRow->addWidget(label);
  nameRow->addWidget(name_);
  nameRow->addStretch();
  outer->addLayout(nameRow);
  panel_ = new MemberPanel({kRoamZoneMemberCount, 20601, 20602, "", "", 11900, 11905}, content);
  outer->addWidget(panel_);
}

RoamZoneEditor::~RoamZoneEditor() = default;

std::string RoamZoneEditor::NewName() const {
  return ToUtf8(MakeNewName(list_kind::kRoamZones, "Roam Zone 1", static_cast<std::int32_t>(RecordIndex()), 16));
}

void RoamZoneEditor::ShowRecord() {
  panel_->ApplyHeaders();
  const auto r = static_cast<std::size_t>(RecordIndex());
  const Cur_RomaZones& stored = std::as_const(Live()).RoamZones.at(r);
  if (stored.Valid < 1) {
    name_->setText(QString::fromStdString(NewName()));
    panel_->Members()->clear();
    FillRoamMemberPickList(panel_->Available());
    return;
  }
  rec_ = stored;
  // The members are shown without their repeats, and stored so by OK; the table keeps them
  // until then.
  DedupAndCompact(rec_.RomaCH_Count, rec_.RomaCH_Index);
  // The binder reads rec_, so the copy above must be made first.
  bind_.Show(name_);
  FillRoamMemberLists(panel_->Available(), panel_->Members(), rec_.RomaCH_Count, rec_.RomaCH_Index);
}

bool RoamZoneEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == name_ && e->type() == QEvent::FocusIn && RTrimNull(name_->text().toStdString()).empty()) {
    name_->setText(QString::fromStdString(NewName()));
    // A record in use keeps its empty name unless the user edits the proposal.
    if (ListRecordInUse(Info().Kind, RecordIndex())) bind_.MarkShown(name_);
  }
  // The event is still passed on, so proposing a name does not swallow the focus change.
  return RecordEditor::eventFilter(watched, e);
}

bool RoamZoneEditor::StoreRecord() {
  const auto was = std::as_const(Live().RoamZones).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const auto r = static_cast<std::int32_t>(RecordIndex());
  Cur_RomaZones& live = Live().RoamZones.at(static_cast<std::size_t>(r));
  const RecordBefore before = BeforeChange(ListKind::RoamZones, RecordIndex());
  const std::vector<std::int32_t> members = panel_->MemberNumbers();
  // Only the in-use mark is cleared here; the name, count and member entries stay in the record.
  if (name_->text().isEmpty() || members.empty()) {
    live.Valid = 0;
  } else {
    const CpText name = RecordBinder<Cur_RomaZones>::NameBytes(name_);
    // The name is tested before the first write to live, so a refusal leaves the table record
    // unchanged and skips the upkeep.
    if (!IsNameUnique(r, list_kind::kRoamZones, name)) {
      MsgBox(GetLangText(99000));
      return false;
    }
    if (!bind_.Untouched(name_)) live.Name.AssignEnded(name);
    // The member list is written when it differs from the stored one; the entries past the
    // members keep what they hold while it does not.
    bool same = live.RomaCH_Count == static_cast<std::int16_t>(members.size());
    // The panel numbers channels from 1, the record from 0. With 4, 9, 2 stored and 5, 10 in the
    // panel, the counts 3 and 2 differ, so the entries become 4, 9 and then -1 to the end.
    for (std::size_t i = 0; same && i < members.size(); ++i)
      same = i < live.RomaCH_Index.size() && live.RomaCH_Index[i] == members[i] - 1;
    live.RomaCH_Count = static_cast<std::int16_t>(members.size());
    for (std::size_t i = 0; !same && i < live.RomaCH_Index.size(); ++i)
      live.RomaCH_Index[i] = static_cast<std::int16_t>(i < members.size() ? members[i] - 1 : -1);
    live.Valid = 1;
  }
  AfterListChange(r + 1, before, !FieldsEqual(was, std::as_const(Live().RoamZones).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
