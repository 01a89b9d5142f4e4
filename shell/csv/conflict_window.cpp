#include "shell/csv/conflict_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/lang.h"
#include "lists/import_conflicts.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/ui_font.h"

namespace tz {

namespace {
QString Text(std::int32_t key) { return QString::fromStdString(GetLangText(key)); }
}  // namespace

Frm_Conflict::Frm_Conflict(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Conflict");
  MSHFlexGrid1 = new QTableWidget(this);
  MSHFlexGrid1->setObjectName("MSHFlexGrid1");
  MSHFlexGrid1->setColumnCount(1);
  MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSHFlexGrid1->verticalHeader()->hide();
  CmdClose = new QPushButton(this);
  CmdClose->setObjectName("CmdClose");
  connect(CmdClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MSHFlexGrid1, 1);
  layout->addLayout(buttons);
  resize(640, 420);

  Set_Form_Font(this);
  ShowHelpTipForm("FrmConflict");
  setWindowTitle(Text(29210));
  MSHFlexGrid1->setHorizontalHeaderLabels({Text(29211)});
  CmdClose->setText(Text(90002));
  const std::vector<std::string>& texts = ConflictList();
  MSHFlexGrid1->setRowCount(static_cast<int>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* item = new QTableWidgetItem(QString::fromStdString(texts[i]));
    item->setTextAlignment(Qt::AlignCenter);
    MSHFlexGrid1->setItem(static_cast<int>(i), 0, item);
  }
  // The one column fills the grid whatever its size, and never gets narrower than its
  // longest text: a longer text scrolls sideways instead of being cut. (Sizing the column
  // from the window's resize took the grid's width before the layout had set it.)
  MSHFlexGrid1->resizeColumnToContents(0);
  QHeaderView* top = MSHFlexGrid1->horizontalHeader();
  top->setMinimumSectionSize(MSHFlexGrid1->columnWidth(0));
  top->setStretchLastSection(true);
}

void ShowConflictWindow(QWidget* parent) {
  Frm_Conflict w(parent);
  ExecModal(w);
}

}  // namespace tz
