/*
 * Lets the user pick or type the serial port and keeps the choice in Port() and in the setup file.
 * A timer scans the ports into a hidden combo and refills the visible one when the number of
 * entries differs, while PortID carries the selection across a refill. OK takes its path from the
 * text in the box and not from PortID, so a typed path counts as well.
 */
#include "shell/dialogs/port_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "link/port.h"
#include "core/lang.h"
#include "platform/ini.h"
#include "platform/prompt.h"
#include "platform/port_list.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {
namespace {

// Language text (section "OTHER") for a typed port path that names no device.
constexpr std::int32_t kNoDeviceText = 1403;

}  // namespace

std::string FillComPortList(QComboBox* list) {
  list->clear();
  const auto ports = ListSerialPorts();
  for (const SerialPortInfo& port : ports) {
    QString text = QString::fromStdString(port.Path);
    if (!port.ById.empty()) text += QString(" (%1)").arg(QString::fromStdString(port.ById));
    // The text may carry the by-id name, so the bare path goes into the item data, which
    // SelectPort and ChosenPath read.
    list->addItem(text, QString::fromStdString(port.Path));
    QCoreApplication::processEvents();
  }
  return ports.empty() ? std::string() : ports.front().Path;
}

void ReplaceMissingComPort() {
  PortState& p = Port();
  // Comes before the check, so that a pseudo-terminal that exists is not replaced.
  KeepPseudoTerminal(p.ComPort);
  if (ComPortExists(p.ComPort)) return;
  p.ComPort = FirstComPort();
  WriteProfileString(SetupFile(), kSetupSection, "comPort", p.ComPort);
}

FrmComSet::FrmComSet(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmComSet");
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // A port the list does not show (one that appeared after the program started, or a
  // device under another name) can be typed; what is typed never joins the list by itself.
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->hide();
  AddFieldAndOkCancel(this, Label2, ComboBox1, CommandOK, CommandCancel);
  ReShowComPortTimer = new QTimer(this);
  ReShowComPortTimer->setObjectName("ReShowComPortTimer");
  ReShowComPortTimer->setInterval(3000);
  connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPort);
  connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::OnOk);
  // Follows the list selection only: typing alone does not change the index and so leaves PortID
  // as it was.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int index) { PortID = index < 0 ? std::string() : ComboBox1->itemData(index).toString().toStdString(); });

  Set_Form_Font(this);
  ShowHelpTipForm("FrmComSet");
  setWindowTitle(LangQText(1401));
  Label2->setText(LangQText(1402));
  SetOkCancelCaptions(this);

  const std::string first = FillComPortList(ComboBox1);
  SelectPort(Port().ComPort, first);
  ReShowComPortTimer->start();
}

void FrmComSet::SelectPort(const std::string& path, const std::string& firstPort) {
  if (firstPort.empty()) {
    ComboBox1->setCurrentIndex(-1);
    PortID.clear();
    return;
  }
  // A path that is no longer listed gives way to the first entry, so PortID never keeps a port
  // that has gone from the list.
  const int index = ComboBox1->findData(QString::fromStdString(path));
  ComboBox1->setCurrentIndex(index >= 0 ? index : 0);
  // Set from the selection itself: an unchanged index emits no change signal.
  const int selected = ComboBox1->currentIndex();
  PortID = selected < 0 ? std::string() : ComboBox1->itemData(selected).toString().toStdString();
}

void FrmComSet::ReShowComPort() {
  // Saved first, because refilling ComboBox1 changes its index and the connected handler then
  // overwrites PortID.
  const std::string kept = PortID;
  // A path being typed survives the re-scan.
  const QString typed = ComboBox1->currentText();
  // Text that equals no entry counts as being typed, and so does an emptied box.
  const bool typing = ComboBox1->findText(typed) < 0;
  std::string first = FillComPortList(ComboBox2);
  if (ComboBox1->count() != ComboBox2->count()) {
    ComboBox1->hide();
    first = FillComPortList(ComboBox1);
    ComboBox1->show();
  }
  SelectPort(kept, first);
  // Has to come last, since SelectPort puts the text of the selected entry into the box.
  if (typing) ComboBox1->setEditText(typed);
}

std::string FrmComSet::ChosenPath() const {
  const QString text = ComboBox1->currentText().trimmed();
  // A box showing "/dev/ttyUSB0 (abc)" matches its entry and yields "/dev/ttyUSB0"; text without a
  // match is taken as the path itself.
  const int listed = ComboBox1->findText(text);
  if (listed >= 0) return ComboBox1->itemData(listed).toString().toStdString();
  return text.toStdString();
}

void FrmComSet::OnOk() {
  const std::string path = ChosenPath();
  if (path.empty()) {
    // An empty box clears the port in memory only when no entry is selected; with one selected the
    // old port stays. Neither case writes the setup file.
    if (ComboBox1->currentIndex() < 0) Port().ComPort.clear();
    accept();
    return;
  }
  // A typed path must name a device; the dialog stays open for another choice.
  if (!ComPortExists(path) && !KeepSerialDevice(path)) {
    MsgBox(GetLangText(kNoDeviceText));
    ComboBox1->setFocus();
    return;
  }
  Port().ComPort = path;
  WriteProfileString(SetupFile(), kSetupSection, "comPort", path);
  accept();
}

// Accepting and rejecting both end here, so the scan stops however the dialog is closed.
void FrmComSet::done(int result) {
  ReShowComPortTimer->stop();
  QDialog::done(result);
}

}  // namespace tz
