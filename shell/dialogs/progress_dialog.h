#pragma once
// The modal progress window of a codeplug read or write. Its timer starts the transfer
// 100 ms after it opens; the whole transfer runs inside that timer's handler, and the end
// of the transfer closes the window.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "link/transfer_hooks.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace tz {

class FrmProgress : public QDialog {
  Q_OBJECT
 public:
  // `start` runs the whole transfer.
  explicit FrmProgress(std::function<void()> start, QWidget* parent = nullptr);

  void SetProgressValue(std::int32_t value);
  // The contact encoder of a write reports its packing and ordering phases here; `over`
  // shows the transfer text again.
  void ReadDataToWrite(bool over);
  void OrderDataToWrite(bool over);
  // Closes the window at the end of the transfer.
  void EndTransfer();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void OnTimerComm();
  void SetActivity(std::int32_t key);

  QTimer* Timer_Comm;
  QProgressBar* ProgressBar1;
  QLabel* Label1;
  QLabel* Label2;
  std::function<void()> start_;
  bool started_ = false;
  // The transfer runs inside the timer's handler: the window cannot close under it.
  bool running_ = false;
};

// The transfer's progress window: a new window for each read or write.
class ProgressWindowTransfer : public TransferProgress {
 public:
  explicit ProgressWindowTransfer(QWidget* parent = nullptr) : parent_(parent) {}
  void Run(const std::function<void()>& start) override;
  void SetProgressValue(std::int32_t value) override;
  void Close() override;
  // The open window, nullptr between transfers.
  FrmProgress* Window() const { return window_; }

 private:
  QWidget* parent_;
  FrmProgress* window_ = nullptr;
};

}  // namespace tz
