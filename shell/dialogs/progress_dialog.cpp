/*
 * Runs a whole transfer inside a modal window's event loop. ProgressWindowTransfer::Run builds the
 * window and enters exec, showing the window starts a one-shot timer, and the timer's handler
 * calls the start function, which returns when the transfer is over. Meanwhile the transfer
 * reports back through window_, and running_ blocks closing by the user until EndTransfer.
 */
#include "shell/dialogs/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "link/traffic_log.h"
#include "link/transfer.h"
#include "shell/dialogs/window_services.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/screen.h"

namespace tz {

FrmProgress::FrmProgress(std::function<void()> start, QWidget* parent) : QDialog(parent), start_(std::move(start)) {
  setObjectName("FrmProgress");
  setModal(true);
  Timer_Comm = new QTimer(this);
  Timer_Comm->setObjectName("Timer_Comm");
  Timer_Comm->setInterval(100);
  Timer_Comm->setSingleShot(true);
  connect(Timer_Comm, &QTimer::timeout, this, &FrmProgress::OnTimerComm);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");

  auto* texts = new QHBoxLayout;
  texts->addWidget(Label1, 1);
  texts->addSpacing(1);  // the activity text ends just before the percentage
  texts->addWidget(Label2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBar1);
  layout->addLayout(texts);
  setMinimumWidth(420);

  Set_Form_Font(this);
  ShowHelpTipForm("FrmShowProgress");
  if (TrafficLog().LogEnabled) AddLog("加载进度条");
  const std::int32_t mode = Transfer().CommMode;
  if (mode == kCommRead) setWindowTitle(LangQText(99100));
  if (mode == kCommWrite) setWindowTitle(LangQText(99101));
  Label1->setText(LangQText(99104));
  ProgressBar1->setValue(0);
  // Written directly, because SetProgressValue(0) returns at once while the bar already stands at
  // 0.
  Label2->setText("0%");
}

void FrmProgress::SetProgressValue(std::int32_t value) {
  if (ProgressBar1->value() == value) return;  // redrawn only when the percentage changes
  ProgressBar1->setValue(value);
  Label2->setText(QString("%1%").arg(value));
}

void FrmProgress::ReadDataToWrite(bool over) {
  SetActivity(over ? 99104 : 99020);
  SetProgressValue(0);
}

void FrmProgress::OrderDataToWrite(bool over) {
  SetActivity(over ? 99104 : 99021);
  SetProgressValue(0);
}

void FrmProgress::SetActivity(std::int32_t key) { Label1->setText(LangQText(key)); }

void FrmProgress::EndTransfer() {
  // Cleared before done, so that neither closeEvent nor reject refuses the closing any more.
  running_ = false;
  Timer_Comm->stop();
  done(QDialog::Accepted);
}

void FrmProgress::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once; started_ keeps a later show from starting the transfer
  // again.
  if (!started_) Timer_Comm->start();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
  if (running_)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

// Escape reaches a dialog through reject and not through closeEvent, so it needs a check of its
// own.
void FrmProgress::reject() {
  if (!running_) QDialog::reject();
}

void FrmProgress::OnTimerComm() {
  if (started_) return;
  started_ = true;
  running_ = true;
  const std::int32_t mode = Transfer().CommMode;
  // In any other mode, or with an empty start function, nothing is transferred and the window just
  // closes again.
  if ((mode == kCommRead || mode == kCommWrite) && start_) start_();
  // However the transfer ended, the caller waits for this window to close.
  if (running_ || isVisible()) EndTransfer();
}

void ProgressWindowTransfer::Run(const std::function<void()>& start) {
  FrmProgress window(start, parent_);
  // Set before exec, so that calls made during the transfer reach this window. It is reset
  // afterwards because the window lives on this stack frame; later calls then do nothing.
  window_ = &window;
  // Its own loop: the transfer starts from the window's timer, not from a test's driver.
  FitToScreen(&window);
  window.exec();
  window_ = nullptr;
}

void ProgressWindowTransfer::SetProgressValue(std::int32_t value) {
  if (window_) window_->SetProgressValue(value);
}

// May be called from within the transfer: EndTransfer then hides the window and clears running_,
// and OnTimerComm does not end it a second time.
void ProgressWindowTransfer::Close() {
  if (window_) window_->EndTransfer();
}

}  // namespace tz
