#pragma once
// The band-mode dialog (FrmModel): the band code the data are made for. A confirmed OK
// starts a new default codeplug for the chosen band; the maintenance band is offered once
// the access code was entered in this run, or while the data have it already.
#include <QDialog>
#include <array>

#include "core/band_modes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tz {

// The product's name as the model list shows it.
inline constexpr const char* kProductDisplayName = "KV-TZ741";

class FrmModel : public QDialog {
  Q_OBJECT
 public:
  explicit FrmModel(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label1{};
  std::array<QComboBox*, 2> Combo1{};
  QComboBox* Combo2 = nullptr;  // hidden: its chosen band code is the one OK takes
  QPlainTextEdit* Text1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* cmdCommand1 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;

 private:
  void FillBandLists();
  void ShowCurrentBand();
  void BandModeChanged();
  void ShowRanges();
  void CheckAccessCode();
  void CommandOK_Click();
};

}  // namespace tz
