/*
 * Shows two lists side by side, the available records on the left and a record's members on the
 * right, with buttons that move rows between them or reorder them. The constructor connects the
 * buttons to In, Out and Order, which look at a list's current row and hand the work to the
 * shell's list functions. The rows are the only place the membership is kept here, and
 * MemberNumbers reads it back from them. Header texts are left to ApplyHeaders, which the
 * constructor does not call.
 */
#include "editors/channels/member_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/lang.h"
#include "platform/prompt.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"
#include "shell/widgets/member_list.h"

namespace tz {

namespace {

// As text "10" comes before "9", but "0009" comes before "0010", so the padded form gives numeric
// order in a text sort.
constexpr int kSortColumn = 2;   // the number as four digits
constexpr int kNameColumn = 1;
constexpr int kOrderColumn = 3;  // the member list's position key

// Auto-default is off so that Enter pressed in another field of a dialog does not click one of
// these buttons.
QPushButton* Button(QWidget* parent, const QString& name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// The user sees columns 0 and 1; those from 2 on carry sort and order keys and stay hidden. The
// column count must therefore reach the highest key a list uses: 3 columns for the available list,
// 4 for the members, which also need kOrderColumn.
QTreeWidget* MakeList(QWidget* parent, int index, int columns, const char* help, bool several) {
  auto* view = new QTreeWidget(parent);
  view->setObjectName(QString("ListView1_%1").arg(index));
  if (*help) view->setProperty(kHelpTipProperty, QString::fromUtf8(help));
  view->setRootIsDecorated(false);
  view->setColumnCount(columns);
  view->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  view->setColumnWidth(0, TwipsToPixels(800));
  view->setColumnWidth(1, TwipsToPixels(3200));
  for (int c = 2; c < columns; ++c) view->setColumnHidden(c, true);
  view->setMinimumHeight(TwipsToPixels(3600));
  return view;
}

}  // namespace

MemberPanel::MemberPanel(const MemberPanelInfo& info, QWidget* parent) : QWidget(parent), info_(info) {
  setObjectName("MemberPanel");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  lists_[0] = MakeList(this, 0, 3, info.AvailableHelp, true);
  lists_[1] = MakeList(this, 1, 4, info.MembersHelp, false);

  for (int i = 0; i < 2; ++i) {
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("Label3_%1").arg(i));
    caption->setProperty(kTagProperty, QString::number(i == 0 ? info.AvailableKey : info.MembersKey));
    grid->addWidget(caption, 0, i == 0 ? 0 : 2);
    grid->addWidget(lists_[static_cast<std::size_t>(i)], 1, i == 0 ? 0 : 2);
  }

  auto* moves = new QVBoxLayout;
  in_ = Button(this, "CommandIn", ">>");
  out_ = Button(this, "CommandOut", "<<");
  moves->addStretch();
  moves->addWidget(in_);
  moves->addWidget(out_);
  moves->addStretch();
  grid->addLayout(moves, 1, 1);

  // The position in this table is the number Order switches on: 0 to 3 act on the member list, 4
  // and 5 on the available list. Captions, the two button rows below and the cases in Order have
  // to change together.
  static const char* const kCaptions[6] = {"&ID", "&Name", "&Up", "&Down", "&ID", "&Name"};
  for (int i = 0; i < 6; ++i) {
    order_[static_cast<std::size_t>(i)] = Button(this, QString("Command_Order_%1").arg(i), kCaptions[i]);
    connect(order_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Order(i); });
  }
  // Under each list: "Order By" and its buttons (the member list also has Up and Down).
  auto* availRow = new QHBoxLayout;
  auto* label5 = new QLabel(LangQText(99466), this);
  label5->setObjectName("Label5");
  availRow->addWidget(label5);
  availRow->addWidget(order_[4]);
  availRow->addWidget(order_[5]);
  availRow->addStretch();
  grid->addLayout(availRow, 2, 0);
  auto* memberRow = new QHBoxLayout;
  auto* label4 = new QLabel(LangQText(99466), this);
  label4->setObjectName("Label4");
  memberRow->addWidget(label4);
  for (int i = 0; i < 4; ++i) memberRow->addWidget(order_[static_cast<std::size_t>(i)]);
  memberRow->addStretch();
  grid->addLayout(memberRow, 2, 2);

  connect(in_, &QPushButton::clicked, this, [this] { In(); });
  connect(out_, &QPushButton::clicked, this, [this] { Out(); });
}

void MemberPanel::ApplyHeaders() {
  for (QTreeWidget* view : lists_) {
    QStringList headers{LangQText(info_.NumberHeaderKey), LangQText(info_.NameHeaderKey), QString()};
    if (view->columnCount() > 3) headers << QString();
    view->setHeaderLabels(headers);
  }
}

void MemberPanel::In() {
  QTreeWidget* avail = Available();
  if (!avail->currentItem()) {
    MsgBox(GetLangText(99002));
    return;
  }
  // A full member list takes nothing and says nothing.
  if (Members()->topLevelItemCount() >= info_.Capacity) return;
  // The check above only proves room for one row, while several can be selected here: with a
  // capacity of 16 and 15 members it passes even for three selected rows. The limit is therefore
  // handed on to the move as well.
  ListViewMoveMembers(avail, Members(), true, info_.Capacity);
  if (Moved) Moved();
}

void MemberPanel::Out() {
  if (!Members()->currentItem()) {
    MsgBox(GetLangText(99003));
    return;
  }
  ListViewMoveMembers(Members(), Available(), false, info_.Capacity);
  if (Moved) Moved();
}

void MemberPanel::Order(int i) {
  QTreeWidget* members = Members();
  switch (i) {
    case 0: ListViewSortBy(members, kSortColumn); break;
    case 1: ListViewSortBy(members, kNameColumn); break;
    case 2:
    case 3: {
      QTreeWidgetItem* current = members->currentItem();
      if (!current) {
        MsgBox(GetLangText(99002));
        return;
      }
      // Positions count from 1, so in a list of five the first row is 1 and Up skips it, and the
      // last is 5 and Down skips it.
      const int p = members->indexOfTopLevelItem(current) + 1;
      if (i == 2 && p > 1) ListViewMoveUp(members, kOrderColumn, p);
      if (i == 3 && p < members->topLevelItemCount()) ListViewMoveDown(members, kOrderColumn, p);
      members->setCurrentItem(current);
      break;
    }
    case 4: ListViewSortBy(Available(), kSortColumn); break;
    case 5: ListViewSortBy(Available(), kNameColumn); break;
    default: break;
  }
}

// Reads the visible number in column 0 from top to bottom, so sorts and moves show up in the
// result; an empty list gives an empty vector.
std::vector<std::int32_t> MemberPanel::MemberNumbers() const {
  std::vector<std::int32_t> out;
  for (int i = 0; i < Members()->topLevelItemCount(); ++i) out.push_back(Members()->topLevelItem(i)->text(0).toInt());
  return out;
}

}  // namespace tz
