#include "editors/channels/roam_channel_editor.h"
#include "editors/common/widget_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "editors/common/value_lists.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr std::int32_t kAutoKey = 11912;

ValueList ColourCodes() {
  return [](QComboBox* list) {
    list->clear();
    for (int cc = 0; cc <= 15; ++cc) AddValue(list, std::to_string(cc), cc);
    AddValue(list, GetLangText(kAutoKey), 16);
  };
}

}  // namespace

RoamChannelEditor::RoamChannelEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::RoamChannels, .Name = "Frm_X_WanderCH", .TitleKey = 21900}, parent), bind_(rec_, *this) {
  Build();
}

RoamChannelEditor::~RoamChannelEditor() = default;

void RoamChannelEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  auto label = [&](const QString& name, std::int32_t key) {
    auto* l = new QLabel(content);
    l->setObjectName(name);
    l->setProperty(kTagProperty, QString::number(key));
    return l;
  };
  for (int i = 0; i < 3; ++i) {
    auto* c = choice_[static_cast<std::size_t>(i)] = new QComboBox(content);
    c->setObjectName(QString("ComboBox1_%1").arg(i));
  }
  for (int i = 0; i < 3; ++i) {
    auto* b = box_[static_cast<std::size_t>(i)] = new QLineEdit(content);
    b->setObjectName(QString("TextBox1_%1").arg(i));
  }
  // The quick choice first, then the receive, transmit and name boxes, then the colour code
  // and the slot: the tab order follows the layout.
  grid->addWidget(label("Label2_2", 21905), 0, 0, Qt::AlignRight);
  grid->addWidget(choice_[2], 0, 1);
  grid->addWidget(label("Label1_0", 21901), 1, 0, Qt::AlignRight);
  grid->addWidget(box_[0], 1, 1);
  grid->addWidget(label("Label1_1", 21902), 2, 0, Qt::AlignRight);
  grid->addWidget(box_[1], 2, 1);
  grid->addWidget(label("Label1_2", 21906), 3, 0, Qt::AlignRight);
  grid->addWidget(box_[2], 3, 1);
  grid->addWidget(label("Label2_0", 21903), 4, 0, Qt::AlignRight);
  grid->addWidget(choice_[0], 4, 1);
  grid->addWidget(label("Label2_1", 21904), 5, 0, Qt::AlignRight);
  grid->addWidget(choice_[1], 5, 1);
  outer->addLayout(grid);
  setTabOrder(choice_[2], box_[0]);
  setTabOrder(box_[0], box_[1]);
  setTabOrder(box_[1], box_[2]);
  setTabOrder(box_[2], choice_[0]);
  setTabOrder(choice_[0], choice_[1]);

  // The frequencies are checked by the store only.
  const TextRules freq{admit::kDecimal, false, false, true, true, 9};
  bind_.Text(box_[0], freq, [](const Wander_Channel& r) { return Q(FormatFre(r.RX_Freq)); }, {});
  bind_.Text(box_[1], freq, [](const Wander_Channel& r) { return Q(FormatFre(r.TX_Freq)); }, {});
  // The user gives the name in 7-bit characters only, however they arrive; Enter moves on.
  bind_.Name(box_[2], "WCName", {.AsciiOnly = true, .EnterMovesOn = true}, {});
  bind_.Choice(choice_[0], "CC", ColourCodes());
  bind_.Choice(choice_[1], "Slot", values::Keys({11910, 11911, 11912}));
  connect(choice_[2], &QComboBox::currentIndexChanged, this, [this] {
    if (!Loading()) QuickChoice();
  });
}

void RoamChannelEditor::FillLists() {
  bind_.FillLists();
  QComboBox* quick = choice_[2];
  const QSignalBlocker block(quick);
  quick->clear();
  const auto& channels = Live().Channels;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const ChannelData& ch = channels[i];
    if (ch.Valid != 1 || FormatFre(ch.RX_Fre) == GetTxFre(ch.RX_Fre, ch.Dup, ch.Offset_Fre)) continue;
    quick->addItem(Q(ToUtf8(ch.Name.View()) + "|" + std::to_string(ch.ID)));
  }
  quick->setCurrentIndex(-1);
}

void RoamChannelEditor::ShowRecord() {
  const auto r = static_cast<std::size_t>(RecordIndex());
  rec_ = std::as_const(Live()).RoamChannels.at(r);
  if (rec_.Valid > 0) {
    bind_.ShowAll();
    return;
  }
  box_[0]->clear();
  box_[1]->clear();
  box_[2]->setText(Q(ToUtf8(MakeNewName(list_kind::kRoamChannels, "Roam Channel 1", static_cast<std::int32_t>(r), 16))));
  bind_.MarkShown(box_[2]);  // the proposed name: a free row left so stays free
  bind_.SetIndex(choice_[0], 16);
  bind_.SetIndex(choice_[1], 2);
}

void RoamChannelEditor::QuickChoice() {
  const QStringList parts = choice_[2]->currentText().split('|');
  if (parts.size() != 2) return;
  bool ok = false;
  const int n = parts[1].toInt(&ok);
  if (!ok || n < 1 || n > kChannelCount) return;
  const ChannelData& ch = std::as_const(Live()).Channels[static_cast<std::size_t>(n - 1)];
  box_[0]->setText(Q(FormatFre(ch.RX_Fre)));
  box_[1]->setText(Q(GetTxFre(ch.RX_Fre, ch.Dup, ch.Offset_Fre)));
  if (ch.CC >= 0 && ch.CC < choice_[0]->count()) bind_.SetIndex(choice_[0], ch.CC);
  if (ch.Slot >= 0 && ch.Slot < choice_[1]->count()) bind_.SetIndex(choice_[1], ch.Slot);
}

bool RoamChannelEditor::StoreRecord() {
  const auto was = std::as_const(Live().RoamChannels).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const auto r = static_cast<std::int32_t>(RecordIndex());
  Wander_Channel& live = Live().RoamChannels.at(static_cast<std::size_t>(r));
  const RecordBefore before = BeforeChange(ListKind::RoamChannels, RecordIndex());
  const std::string rx = RTrimNull(box_[0]->text().toStdString());
  const std::string tx = RTrimNull(box_[1]->text().toStdString());
  const CpText name = RecordBinder<Wander_Channel>::NameBytes(box_[2]);
  // Frequencies the user has left as shown keep their values, unchecked.
  const bool frequenciesKept = rec_.Valid > 0 && bind_.Untouched(box_[0]) && bind_.Untouched(box_[1]);
  if (rx.empty() && tx.empty() && (name.empty() || (rec_.Valid <= 0 && bind_.Untouched(box_[2])))) {
    // Without frequencies the record is not in use; a free row left as it was shown stays so.
    rec_.Valid = 0;
  } else if (frequenciesKept) {
    if (!IsNameUnique(r, list_kind::kRoamChannels, name)) {
      box_[2]->setFocus();
      MsgBox(GetLangText(99000));
      return false;
    }
    if (!bind_.Untouched(box_[2])) rec_.WCName.AssignEnded(name);
    bind_.StoreAll();
  } else {
    if (!IsNumber(rx)) {
      box_[0]->setFocus();
      MsgBox(GetLangText(99122));
      return false;
    }
    if (!IsNumber(tx)) {
      box_[1]->setFocus();
      MsgBox(GetLangText(99123));
      return false;
    }
    if (!IsNameUnique(r, list_kind::kRoamChannels, name)) {
      box_[2]->setFocus();
      MsgBox(GetLangText(99000));
      return false;
    }
    if (!bind_.Untouched(box_[2])) rec_.WCName.AssignEnded(name);
    // Both frequencies are tested against the receive ranges: the repeater's output is what
    // the radio receives, and its input lies in the same band.
    const std::string rxFixed = FixFreText(rx, live.RX_Freq, 1);
    const std::string txFixed = FixFreText(tx, live.TX_Freq, 1);
    box_[0]->setText(Q(rxFixed));
    box_[1]->setText(Q(txFixed));
    const double rxValue = ValueOfText(rxFixed);
    const double txValue = ValueOfText(txFixed);
    if (rxValue == txValue) {
      MsgBox(GetLangText(99124));
      return false;
    }
    rec_.Valid = 1;
    rec_.RX_Freq = rxValue;
    rec_.TX_Freq = txValue;
    bind_.StoreAll();  // colour code and slot, a value no entry offers kept
  }
  live = rec_;
  // A roaming channel no longer in use leaves the roaming zones, as the grid's delete does.
  AfterListChange(r + 1, before, !FieldsEqual(was, std::as_const(Live().RoamChannels).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
