#pragma once
// The radio's embedded information: its information area decoded from the radio image and
// shown, read-only, in its own window.
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tz {

// Decodes the information area of the radio image into ProductInfo(); the band code is the
// one the radio gave in its identify answer.
void ParseEmbeddedInfo();

class FrmEMG : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kFieldCount = 13;
  static constexpr int kBandEntries = 19;  // band codes 0 to 18

  explicit FrmEMG(QWidget* parent = nullptr);
  // Fills the fields from ProductInfo().
  void ShowByData();
  void ShowBand(int bandCode);

  std::array<QLabel*, kFieldCount> Label3;
  std::array<QLineEdit*, kFieldCount> TextBox1;
  QLabel* Label2;
  QGroupBox* Frame1;
  std::array<QLabel*, 2> Label4;
  std::array<QComboBox*, 2> Combo1;
  QPlainTextEdit* Text2;  // the band text of the chosen band, one band per line
  QPushButton* CommandClose;
};

// After a successful embedded-information read: decode the area and show the window.
void ShowEmbeddedInfo(QWidget* parent = nullptr);

}  // namespace tz
