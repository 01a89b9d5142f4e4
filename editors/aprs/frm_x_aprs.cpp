/*
 * Shows the received APRS lists in three table tabs and runs the radio read that refills them. A
 * read starts with a button click, which opens the port, disables three buttons and arms a short
 * timer; the timer's handler then does the transfer and cleans up. Success is signalled
 * indirectly: the handler clears readSucceeded_, and initgrid sets it again when the read code
 * calls back through AprsRead().Window. Without that call the handler restores the lists it had
 * copied. grids_ holds the text last put on screen and is what the CSV export writes, while the
 * .dat save and load work on the lists.
 */
#include "editors/aprs/frm_x_aprs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>

#include "aprs/aprs_dat.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "link/port.h"
#include "link/transfer.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/file_chooser.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/cell_fit.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

constexpr const char* kDatFilter = "data file|*.dat";
constexpr const char* kCsvFilter = " (*.CSV)|*.CSV";
constexpr const char* kSaveOk = "Save File OK";

// Widths are in twips, one per column in heading order, and pass through TwipsToPixels before use.
// The first two grids share this table; the third uses kStationWidths. A new column needs its
// width at the same position here.
constexpr std::array<int, kAprsPacketColumns> kPacketWidths = {500,  1000, 1000, 2000, 1200, 1200, 1200,
                                                               1200, 1200, 1200, 1200, 1200, 1200, 3600,
                                                               1000, 1200, 1000, 1400, 1400};
constexpr std::array<int, kAprsStationColumns> kStationWidths = {500,  1000, 2000, 1000, 1200, 1000, 800,
                                                                 1200, 1200, 1200, 1200, 1000, 1000};

// A null key leaves the button without a tag, so the caller must set its text itself, as the
// constructor does for cmdCommand2. With auto-default off, pressing Enter in the dialog does not
// trigger the button.
QPushButton* MakeTaggedButton(QWidget* parent, const char* name, const char* key) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  if (key) b->setProperty(kTagProperty, key);
  return b;
}

}  // namespace

FrmXAprs::FrmXAprs(QWidget* parent) : QDialog(parent) {
  setObjectName("frm_x_aprs");
  setProperty(kTagProperty, "31000");
  auto* outer = new QVBoxLayout(this);
  SSTTab0 = new QTabWidget(this);
  SSTTab0->setObjectName("SSTTab0");
  const std::array<const char*, 3> tabKeys = {"31001", "31026", "31002"};
  for (int k = 0; k < 3; ++k) {
    auto* page = new QWidget(SSTTab0);
    page->setProperty(kTagProperty, tabKeys[static_cast<std::size_t>(k)]);
    auto* box = new QVBoxLayout(page);
    auto* grid = new QTableWidget(page);
    grid->setObjectName(QString("MSHFlexGrid1_%1").arg(k));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    // The grid scrolls its rows: its design height is what it asks for, a few rows its least,
    // so that the window's buttons stay on a low screen.
    grid->setMinimumSize(TwipsToPixels(11655), TwipsToPixels(5895) / 3);
    box->addWidget(grid);
    MSHFlexGrid1[static_cast<std::size_t>(k)] = grid;
    KeepCellsFitted(grid);
    // The title stays empty here; the page carries its text key as a tag, and InitShowByLanguage
    // runs once all tagged widgets exist.
    SSTTab0->addTab(page, QString());
  }
  outer->addWidget(SSTTab0);

  auto* row = new QHBoxLayout;
  cmdCommand1 = MakeTaggedButton(this, "cmdCommand1", "31003");
  cmdSave = MakeTaggedButton(this, "cmdSave", "31004");
  cmdLoad = MakeTaggedButton(this, "cmdLoad", "31005");
  cmdQuit = MakeTaggedButton(this, "cmdQuit", "31006");
  cmdCommand2 = MakeTaggedButton(this, "cmdCommand2", nullptr);
  cmdCommand2->setText(LangQText(29132));
  row->addStretch();
  for (QPushButton* b : {cmdCommand1, cmdSave, cmdLoad, cmdQuit, cmdCommand2}) row->addWidget(b);
  row->addStretch();
  outer->addLayout(row);

  Timer_Comm = new QTimer(this);
  Timer_Comm->setObjectName("Timer_Comm");
  // One shot per click: the click handler returns to the event loop first, so the disabled buttons
  // can be painted before the read begins.
  Timer_Comm->setSingleShot(true);
  Timer_Comm->setInterval(100);
  connect(Timer_Comm, &QTimer::timeout, this, [this] { Timer_Comm_Timer(); });
  connect(cmdCommand1, &QPushButton::clicked, this, [this] { cmdCommand1_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdCommand2, &QPushButton::clicked, this, [this] { cmdCommand2_Click(); });

  // Loading: no quick-help node while the window is open, its captions, empty lists.
  SetHelpTipForm("");
  InitShowByLanguage();
  EmptyAprsDisplayLists();
  initgrid();
  // Registered last, so that a callback to initgrid finds the grids and buttons already built.
  AprsRead().Window = this;
}

FrmXAprs::~FrmXAprs() {
  // The check keeps the registration of another window that has taken the place since.
  if (AprsRead().Window == this) AprsRead().Window = nullptr;
}

void FrmXAprs::InitShowByLanguage() {
  ApplyFormLanguage(this);
  Set_Form_Font(this);
}

// Setting the flag here is what marks a read as successful. The calls from the constructor and
// from a load set it too, which does no harm because Timer_Comm_Timer clears it just before it
// starts a read.
void FrmXAprs::initgrid() {
  readSucceeded_ = true;
  grids_ = BuildAprsGrids(ReceivedAprs());
  for (std::size_t k = 0; k < 3; ++k) {
    QTableWidget* grid = MSHFlexGrid1[k];
    const AprsGrid& cells = grids_[k];
    grid->setUpdatesEnabled(false);
    // Deletes the old items. The new ones below belong to the table as soon as setItem takes them.
    grid->clear();
    const int columns = static_cast<int>(cells[0].size());
    grid->setColumnCount(columns);
    // Row 0 of the cells is the heading and must exist even when the list is empty. With a heading
    // and three entries, cells has 4 rows, the table gets 3, and cells[3] lands in table row 2.
    grid->setRowCount(static_cast<int>(cells.size()) - 1);
    QStringList heading;
    for (const std::string& h : cells[0]) heading << QString::fromStdString(h);
    grid->setHorizontalHeaderLabels(heading);
    for (int c = 0; c < columns; ++c)
      grid->setColumnWidth(c, TwipsToPixels(k == 2 ? kStationWidths[static_cast<std::size_t>(c)]
                                                   : kPacketWidths[static_cast<std::size_t>(c)]));
    for (std::size_t r = 1; r < cells.size(); ++r)
      for (int c = 0; c < columns; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(cells[r][static_cast<std::size_t>(c)]));
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(static_cast<int>(r) - 1, c, item);
      }
    grid->setUpdatesEnabled(true);
  }
}

// Quit and the CSV export stay enabled during a read: Quit is the way to end it, and the export
// needs only grids_.
void FrmXAprs::SetReading(bool reading) {
  reading_ = reading;
  for (QPushButton* b : {cmdCommand1, cmdSave, cmdLoad}) b->setEnabled(!reading);
}

// The mode is set before the port is opened and has to go back to idle if opening fails, since the
// timer handler that normally resets it is then not started.
void FrmXAprs::cmdCommand1_Click() {
  if (reading_) return;
  Transfer().CommMode = kCommRead;
  if (!OpenAprsPort()) {
    Transfer().CommMode = kCommIdle;
    return;
  }
  SetReading(true);
  Timer_Comm->start();
}

// The order matters: the copy is taken before the lists are emptied, and the flag is cleared
// before SendAprsStart, during which initgrid has to run for the read to count. If the port is
// already closed, nothing is sent and the old lists come back the same way as after a failed read.
void FrmXAprs::Timer_Comm_Timer() {
  Timer_Comm->stop();
  ResetAprsRawLists();
  // The lists as they were: a read that fails gives them back.
  const std::unique_ptr<AprsDisplayLists> before = CopyAprsDisplayLists();
  EmptyAprsDisplayLists();
  readSucceeded_ = false;
  if (Transfer().CommMode == kCommRead && Port().PortHandle != 0) {
    Port().AprsReadActive = true;
    SendAprsStart();
  }
  // The grids need no refill here: without a call to initgrid they still show the lists that are
  // being put back.
  if (!readSucceeded_) PutAprsDisplayLists(*before);
  // A read the window's closing ended leaves the transfer idle for the main window.
  if (Port().PortHandle != 0) ClosePort();
  Port().AprsReadActive = false;
  Transfer().CommMode = kCommIdle;
  Transfer().CommStep = 0;
  SetReading(false);
}

// QDialog sends accept, reject and the title bar's close button through done, so the port is
// closed whichever way the window goes.
void FrmXAprs::done(int r) {
  // Closing the window closes the port, which ends a running read.
  Timer_Comm->stop();
  ClosePort();
  Port().AprsReadActive = false;
  if (!reading_) {
    Transfer().CommMode = kCommIdle;
    Transfer().CommStep = 0;
  }
  QDialog::done(r);
}

void FrmXAprs::cmdSave_Click() {
  if (reading_) return;
  // A cancelled dialog is no failure: nothing is written and nothing said.
  const std::string file = FileDialogs().SaveFileName(this, SaveOfKind(kDatFilter, CodeplugExportStart(FilterSuffix(kDatFilter))));
  if (file.empty()) return;
  if (!SaveAprsDat(file)) {
    // errno is read directly after the failed save; a call in between could overwrite the reason
    // that the message reports.
    MsgBox(WriteFailureText(file, errno));
    return;
  }
  MsgBox(kSaveOk);
}

void FrmXAprs::cmdLoad_Click() {
  if (reading_) return;
  const std::string file = FileDialogs().OpenFileName(this, kDatFilter, QString());
  if (file.empty()) return;
  // On failure the grids are not rebuilt and keep what they showed.
  if (!LoadAprsDat(file)) {
    MsgBox(GetLangText(99113));
    return;
  }
  initgrid();
}

// Writes grids_, the text on screen, rather than the lists. It therefore has no reading_ check:
// until a read calls initgrid, the export still gives the rows shown before it.
void FrmXAprs::cmdCommand2_Click() {
  const std::string file = FileDialogs().SaveFileName(this, SaveOfKind(kCsvFilter, CodeplugExportStart(FilterSuffix(kCsvFilter))));
  if (file.empty()) return;
  if (!ExportAprsCsv(file, grids_)) MsgBox(WriteFailureText(file, errno));
}

void MnuToolAprs_Click() {
  // The window lives on the stack, so its destructor withdraws it from AprsRead() when the modal
  // loop returns.
  FrmXAprs window(QApplication::activeWindow());
  ExecModal(window);
}

}  // namespace tz
