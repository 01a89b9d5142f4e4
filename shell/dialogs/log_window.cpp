/*
 * Shows the lines of the shared traffic log one page at a time, the page being the index chosen in
 * the combo.
 */
#include "shell/dialogs/log_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "link/traffic_log.h"
#include "shell/ui/ui_font.h"

namespace tz {

Frm_ShowLog::Frm_ShowLog(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_ShowLog");
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setUniformItemSizes(true);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Label1 = new QLabel(QString::number(kPageLines), this);
  Label1->setObjectName("Label1");
  auto* pages = new QHBoxLayout;
  pages->addWidget(Combo1);
  pages->addWidget(Label1);
  pages->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pages);
  layout->addWidget(List1, 1);
  resize(720, 480);

  Set_Form_Font(this);
  // The division gives the last page number: 2500 lines make pages 0 to 2. An empty log still has
  // page 0, and exactly 1000 lines add an empty page 1.
  const std::size_t lastPage = LogCount() / kPageLines;
  for (std::size_t p = 0; p <= lastPage; ++p) Combo1->addItem(QString::number(p));
  connect(Combo1, &QComboBox::currentIndexChanged, this, &Frm_ShowLog::ShowPage);
  Combo1->setCurrentIndex(0);
  // Needed because index 0 became current before the signal was connected, so the call above emits
  // nothing.
  ShowPage(0);
}

void Frm_ShowLog::ShowPage(int page) {
  List1->clear();
  if (page < 0) return;
  const auto& lines = TrafficLog().LogLines;
  const std::size_t first = static_cast<std::size_t>(page) * kPageLines;
  // The last page ends with the log. Line numbers run through all pages, so page 2 begins with
  // "2000--".
  const std::size_t end = std::min(first + kPageLines, lines.size());
  QStringList items;
  for (std::size_t i = first; i < end; ++i)
    items << QString::number(i) + "--" + QString::fromStdString(lines[i]);
  List1->addItems(items);
}

}  // namespace tz
