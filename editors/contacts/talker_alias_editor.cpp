/*
 * Edits the single talker alias record through a working copy, rec_. ShowRecord fills rec_ from
 * the live settings and has the binder show it; StoreRecord has the binder bring the controls back
 * into rec_ and then copies the fields to the live settings. The controls for the transmit side
 * are created and bound as well but stay hidden, so their values make the same round trip.
 */
#include "editors/contacts/talker_alias_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/codeplug.h"
#include "core/lang.h"
#include "platform/codepage.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr int kAliasBytes = 27;

}  // namespace

TalkerAliasEditor::TalkerAliasEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "Frm_TxAlias", .TitleKey = 30700, .HelpNode = "FRMTalkAlias", .SingleRecord = true}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  // The field names, help names and entry lists are matched by position: row i takes its item from
  // each of them, and its caption has the language key 30720 + i. A new row needs an entry in all
  // three and a larger choice_ array.
  static const char* const kFields[4] = {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis",
                                         "SctTalkAliasForm"};
  static const char* const kHelp[4] = {"", "", "AliasDisplayPriority", "AliasDataFormat"};
  const std::initializer_list<std::int32_t> kEntries[4] = {
      {39006, 39007}, {30750, 30751}, {39006, 30753, 30754}, {30755, 30756, 30757}};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(content);
    label->setObjectName(QString("Label1_%1").arg(i));
    label->setProperty(kTagProperty, QString::number(30720 + i));
    auto* list = choice_[static_cast<std::size_t>(i)] = new QComboBox(content);
    list->setObjectName(QString("ComboBox1_%1").arg(i));
    // A row with an empty help name gets no tip property.
    if (*kHelp[i]) list->setProperty(kHelpTipProperty, kHelp[i]);
    grid->addWidget(label, i, 0, Qt::AlignRight);
    grid->addWidget(list, i, 1);
    bind_.Choice(list, kFields[i], values::Keys(kEntries[i]));
    // The transmit settings are kept but never offered.
    const bool shown = i >= 2;
    label->setVisible(shown);
    list->setVisible(shown);
    // Only the shown lists need the filter, which brings up their help tip on focus.
    if (shown) list->installEventFilter(this);
  }
  auto* aliasLabel = new QLabel(content);
  aliasLabel->setObjectName("Label2");
  aliasLabel->setProperty(kTagProperty, QString::number(30710));
  alias_ = new QLineEdit(content);
  alias_->setObjectName("TextBox1");
  grid->addWidget(aliasLabel, 4, 0, Qt::AlignRight);
  grid->addWidget(alias_, 4, 1);
  aliasLabel->setVisible(false);
  alias_->setVisible(false);
  bind_.Name(alias_, "ExTxTalkAliasName", {}, {});
  outer->addLayout(grid);
}

void TalkerAliasEditor::FillLists() { bind_.FillLists(); }

void TalkerAliasEditor::ShowRecord() {
  rec_ = Live().TalkAlias;
  bind_.ShowAll();
}

// The order matters: the binder must first bring the lists into rec_, since the live settings are
// then written from rec_. The live record is changed here and nowhere else in this class, so
// Cancel has nothing to undo.
bool TalkerAliasEditor::StoreRecord() {
  Talk_Alias& live = Live().TalkAlias;
  // A value outside its list is shown as itself and stored so; an alias the user has not
  // edited keeps its bytes.
  bind_.StoreAll();
  if (!bind_.Untouched(alias_)) rec_.ExTxTalkAliasName.Assign(RecordBinder<Talk_Alias>::NameBytes(alias_));
  // Copied one by one, so any other field of the live record is left alone. A field newly bound to
  // a control must be added here too, or its change never reaches the live settings.
  live.SctTxTalkAliasEn = rec_.SctTxTalkAliasEn;
  live.SctTxTalkAliasKind = rec_.SctTxTalkAliasKind;
  live.SctRxTalkAliasDis = rec_.SctRxTalkAliasDis;
  live.SctTalkAliasForm = rec_.SctTalkAliasForm;
  live.ExTxTalkAliasName = rec_.ExTxTalkAliasName;
  return true;
}

bool TalkerAliasEditor::eventFilter(QObject* watched, QEvent* e) {
  // Rows 2 and 3 are the ones given a help name in the constructor.
  if (e->type() == QEvent::FocusIn && (watched == choice_[2] || watched == choice_[3]))
    ShowHelpTipByControl(static_cast<QWidget*>(watched));
  return RecordEditor::eventFilter(watched, e);
}

// The window lives on the stack, so it is gone with all its controls when this returns.
void EditTalkerAlias(QWidget* parent) {
  TalkerAliasEditor editor(parent);
  ShowEditorModal(editor);
}

}  // namespace tz
