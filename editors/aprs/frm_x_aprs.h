#pragma once
// The received-APRS window (frm_x_aprs): reads what the radio kept of the APRS traffic it
// heard, shows it in three grids (messages; other packets and digital position reports;
// weather reports), saves it to a .dat file, loads it back and exports the grids as CSV.
//
// A read that fails leaves the lists as they were before it, so the grids, Save and Export
// always agree. While a read runs, Read, Save and Load are disabled; closing the window
// closes the port, which ends the read.
#include <QDialog>
#include <array>

#include "aprs/aprs_grids.h"
#include "link/aprs_read.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace tz {

class FrmXAprs : public QDialog, public AprsReadWindow {
  Q_OBJECT
 public:
  explicit FrmXAprs(QWidget* parent = nullptr);
  ~FrmXAprs() override;

  // Refills the three grids from the received lists.
  void initgrid() override;
  void InitShowByLanguage();

  // What the grids show, row 0 the heading.
  const AprsGrids& Grids() const { return grids_; }
  bool ReadRunning() const { return reading_; }

  void cmdCommand1_Click();
  void cmdSave_Click();
  void cmdLoad_Click();
  void cmdCommand2_Click();

  std::array<QTableWidget*, 3> MSHFlexGrid1{};
  QTabWidget* SSTTab0 = nullptr;
  QPushButton* cmdCommand1 = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdLoad = nullptr;
  QPushButton* cmdQuit = nullptr;
  QPushButton* cmdCommand2 = nullptr;
  QTimer* Timer_Comm = nullptr;

 protected:
  void done(int r) override;

 private:
  void Timer_Comm_Timer();
  void SetReading(bool reading);

  AprsGrids grids_;
  bool reading_ = false;
  bool readSucceeded_ = false;
};

// Opens the window modally (the Tools menu's command).
void MnuToolAprs_Click();

}  // namespace tz
