#pragma once
// The factory test: the current codeplug (all but the digital contacts) encoded into the
// radio image as a write would, then kept in an .EPM text file for production instead of
// being sent. While its dialog is open, the encoders' block marks go to its own block map,
// and each channel the channel encoder marks becomes a row of its channel table.
//
// .EPM (lines end CR LF):
//   rows,10                           the channel table's row count
//   "label|value"                     10 cells per row, row by row
//   0 or 1                            one line per 16-byte block of the radio image
//   0 .. 255                          one line per byte of the radio image
#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;

namespace tz {

struct ChannelData;

inline constexpr int kTestColumns = 10;
inline constexpr int kTestCheckCount = 18;

struct FactoryTestState {
  // Ten cells per used channel: label, "|", value. Room for every channel.
  std::vector<std::string> TestTable;
  std::int32_t TestRowCount = 0;
  // One byte per block of the radio image: 1 = the export marked it.
  std::vector<std::uint8_t> TestBlockMap;
};
FactoryTestState& FactoryTest();

// Empties the block map and the channel table.
void ClearTestBlockMap();
void SetTestCell(int column, const std::string& label, const std::string& value);
// Adds the channel as a row while the dialog is open; `displayOffset` and `commOffset` are
// added to its ID for columns 0 and 1.
void FillTestTable(const ChannelData& ch, std::int16_t displayOffset, std::int16_t commOffset);

// Writes the .EPM file of the first `blocks` blocks and `bytes` bytes of the image (the
// whole image unless a test asks for less), atomically and readable by its owner only. On
// failure shows "错误！文件无法操作！", leaves no file and returns false.
bool SaveEpmFile(const std::filesystem::path& path, std::int64_t blocks = -1, std::int64_t bytes = -1);

// The factory-test dialog: 18 record-type check boxes, Export and Cancel.
class Frm_AutoTest : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_AutoTest(QWidget* parent = nullptr);
  ~Frm_AutoTest() override;

  // The export: the chosen types encoded and marked, then the file. True when written.
  bool Export();

  std::array<QCheckBox*, kTestCheckCount> Check1{};
  QPushButton* Command1;  // export
  QPushButton* Command2;  // cancel
};

}  // namespace tz
