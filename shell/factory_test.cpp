/*
 * Encodes the codeplug into the shared radio image, then writes the channel table, the block marks
 * and the image bytes as text lines. The encoders' results meet in the one FactoryTest() state,
 * which MarkTestBlock and FillTestTable fill and SaveEpmFile reads. Frm_AutoTest turns the
 * encoders' marking to that state for its own lifetime. Export depends on its order: the check
 * boxes go to the flags, the clear empties image and state, the encoders fill them, and only then
 * is the file written.
 */
#include "shell/factory_test.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>

#include "codec/dispatch.h"
#include "core/file_failure.h"
#include "core/comm_data.h"
#include "core/formatters.h"
#include "core/lang.h"
#include "core/records/channel_records.h"
#include "core/transfer_map.h"
#include "link/transfer.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/file_chooser.h"
#include "shell/menu_commands.h"
#include "shell/ui/ui_font.h"

namespace tz {
namespace {

constexpr const char* kFileError = "错误！文件无法操作！";

// Captions of the record-type check boxes, in the order of the encoders' type flags.
constexpr std::array<const char*, kTestCheckCount> kCheckCaptions = {
    "信道", "个呼", "区域", "扫描", "整机功能", "联系人", "DTMF", "2Tone", "5Tone",
    "紧急报警", "通讯簿", "清空通话记录", "预制短信", "收音机", "清空录音,清空其它短信", "一键通", "组呼列表", "加密代码"};

// Matched by index to `values` in FillTestTable, so a change of order must be made in both.
constexpr std::array<const char*, kTestColumns> kColumnLabels = {"显示信道ID", "通信信道ID", "接收频率", "发射频率", "解码",
                                                                 "编码",       "功率",       "宽窄带",   "可选信令", "信道类型"};

// Blocks outside the map are ignored, which covers each block while the map is still empty, before
// the first ClearTestBlockMap.
void MarkTestBlock(std::int32_t block) {
  auto& map = FactoryTest().TestBlockMap;
  if (block >= 0 && static_cast<std::size_t>(block) < map.size()) map[static_cast<std::size_t>(block)] = 1;
}

// Buffered output into the new file of an atomic write (WriteFileAtomicWith), which puts it
// in place only when every byte was written.
class EpmWriter {
 public:
  explicit EpmWriter(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
  // False, errno set, when the system refused a byte; nothing more is written then.
  bool Put(std::string_view text) {
    // True may only mean that the text is in the buffer: it goes out once 1 MiB (1,048,576 bytes)
    // has gathered, so the caller must end with Flush() to learn whether the rest was written.
    buffer_.append(text);
    return buffer_.size() < kBufferSize || Flush();
  }
  bool Flush() {
    const bool ok = WriteAll(fd_, buffer_);
    buffer_.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  int fd_;
  std::string buffer_;
};

}  // namespace

FactoryTestState& FactoryTest() {
  static FactoryTestState state;
  return state;
}

// Gives the map and the table their full size as well as emptying them; MarkTestBlock drops marks
// until the map has that size.
void ClearTestBlockMap() {
  FactoryTestState& t = FactoryTest();
  t.TestBlockMap.assign(static_cast<std::size_t>(kTransferBlockCount), 0);
  t.TestTable.assign(static_cast<std::size_t>(kChannelCount) * kTestColumns, std::string());
  t.TestRowCount = 0;
}

void SetTestCell(int column, const std::string& label, const std::string& value) {
  FactoryTestState& t = FactoryTest();
  // Cells lie row by row: with TestRowCount 2, column 3 is cell 2 * 10 + 3 = 23. The row is always
  // the one being filled, not yet counted.
  const std::size_t cell = static_cast<std::size_t>(t.TestRowCount) * kTestColumns + static_cast<std::size_t>(column);
  if (cell >= t.TestTable.size()) t.TestTable.resize(cell + 1);
  t.TestTable[cell] = label + "|" + value;
}

void FillTestTable(const ChannelData& ch, std::int16_t displayOffset, std::int16_t commOffset) {
  // Marks made for a real transfer add no rows; the dialog's constructor clears this flag.
  if (Marking().TransferMarking) return;
  const std::array<std::string, kTestColumns> values = {
      std::to_string(ch.ID + displayOffset),
      std::to_string(ch.ID + commOffset),
      FormatFre(ch.RX_Fre),
      GetTxFreVariant(ch.RX_Fre, ch.Dup, ch.Offset_Fre),
      ToneText(ch.Dec_Type, ch.Dec_CTCSS, ch.Dec_DCS, ch.Define_CTCSS),
      ToneText(ch.Enc_Type, ch.Enc_CTCSS, ch.Enc_DCS, ch.Define_CTCSS),
      GetLangText(10057 + ch.Power),
      GetLangText(10061 + ch.WN),
      GetLangText(10063 + ch.RPGA),
      GetLangText(10053 + ch.Type)};
  for (std::size_t c = 0; c < kTestColumns; ++c) SetTestCell(static_cast<int>(c), kColumnLabels[c], values[c]);
  // Counted only after all ten cells are set, as SetTestCell writes into the row that TestRowCount
  // names.
  ++FactoryTest().TestRowCount;
}

bool SaveEpmFile(const std::filesystem::path& path, std::int64_t blocks, std::int64_t bytes) {
  const FactoryTestState& t = FactoryTest();
  if (blocks < 0) blocks = kTransferBlockCount;
  if (bytes < 0) bytes = CommImage::kSize;
  const auto fill = [&](int fd) {
    EpmWriter out(fd);
    if (!out.Put(std::to_string(t.TestRowCount) + "," + std::to_string(kTestColumns) + "\r\n")) return false;
    const std::size_t cells = static_cast<std::size_t>(t.TestRowCount) * kTestColumns;
    for (std::size_t i = 0; i < cells; ++i) {
      // The table holds UTF-8, while the file gets the converted code-page bytes. A cell beyond
      // the table is written as an empty pair of quotes, so the number of lines still matches the
      // first line.
      const CpText cell = FromUtf8(i < t.TestTable.size() ? t.TestTable[i] : std::string());
      if (!out.Put("\"") || !out.Put(cell.Bytes()) || !out.Put("\"\r\n")) return false;
    }
    for (std::int64_t b = 0; b < blocks; ++b) {
      const auto i = static_cast<std::size_t>(b);
      // Blocks beyond the map count as unmarked, so exactly `blocks` lines are written whatever
      // the map's size.
      if (!out.Put(i < t.TestBlockMap.size() && t.TestBlockMap[i] ? "1\r\n" : "0\r\n")) return false;
    }
    // The 256 possible lines are made once, which saves a number conversion and a new string for
    // each byte of the image.
    std::array<std::string, 256> numbers;
    for (int v = 0; v < 256; ++v) numbers[static_cast<std::size_t>(v)] = std::to_string(v) + "\r\n";
    constexpr std::int64_t kChunk = 1 << 16;
    for (std::int64_t a = 0; a < bytes; a += kChunk) {
      // The last piece may be shorter: 70000 bytes are read as 65536 and then 4464.
      const std::int64_t n = std::min(kChunk, bytes - a);
      const std::uint8_t* p = CommData().Span(a, n);
      for (std::int64_t i = 0; i < n; ++i)
        if (!out.Put(numbers[p[i]])) return false;
    }
    // Without this the last part, less than 1 MiB, would be lost and the short file still put in
    // place.
    return out.Flush();
  };
  bool written = false;
  int error = 0;
  try {
    // Owner-only, as the file holds the radio's whole memory image.
    written = WriteFileAtomicWith(path, true, fill);
    // Read at once, before another call can change errno. An exception other than bad_alloc leaves
    // `error` at 0, and the message then gives no system reason.
    if (!written) error = errno;
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  } catch (const std::exception&) {
  }
  // The file's path and the system's reason under the tool's own words.
  if (!written) MsgBox(error != 0 ? std::string(kFileError) + "\r\n" + WriteFailureText(path, error) : kFileError);
  return written;
}

Frm_AutoTest::Frm_AutoTest(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_AutoTest");
  setWindowTitle(QString::fromUtf8("电调生产频设置"));
  auto* grid = new QGridLayout;
  const auto& flags = Marking().TestKindFlags;
  for (int i = 0; i < kTestCheckCount; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kCheckCaptions[static_cast<std::size_t>(i)]), this);
    box->setObjectName(QString("Check1_%1").arg(i));
    box->setChecked(flags[static_cast<std::size_t>(i)] > 0);
    Check1[static_cast<std::size_t>(i)] = box;
    // Three boxes to a row: box 7 goes to row 2, column 1, both counted from 0.
    grid->addWidget(box, i / 3, i % 3);
  }
  Command1 = new QPushButton(QString::fromUtf8("导出"), this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(QString::fromUtf8("取消"), this);
  Command2->setObjectName("Command2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] {
    // A cancelled save dialog or a failed export leaves this dialog open for another try.
    if (Export()) accept();
  });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  // While the dialog is open, the encoders mark into its own map and the image clear
  // empties it.
  BlockMarking& m = Marking();
  m.FactoryTestOpen = true;
  m.TransferMarking = false;
  m.TestBlockMark = &MarkTestBlock;
  SetClearCommDataHook([] { ClearTestBlockMap(); });
  Set_Form_Font(this);
}

// Must undo each redirection of the constructor; with the hook left in place, a later clear of the
// image would go on emptying the test state.
Frm_AutoTest::~Frm_AutoTest() {
  BlockMarking& m = Marking();
  m.TransferMarking = true;
  m.FactoryTestOpen = false;
  m.TestBlockMark = nullptr;
  SetClearCommDataHook(nullptr);
}

bool Frm_AutoTest::Export() {
  auto& flags = Marking().TestKindFlags;
  // Stored before the file is asked for, so the choice survives a cancelled save dialog and the
  // next Frm_AutoTest opens with it.
  for (int i = 0; i < kTestCheckCount; ++i)
    flags[static_cast<std::size_t>(i)] = Check1[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
  const QString filter = QString::fromUtf8("电调生产频 (*.EPM)|*.EPM");
  const std::string path = FileDialogs().SaveFileName(this, SaveOfKind(filter, CodeplugExportStart(FilterSuffix(filter))));
  if (path.empty()) return false;
  Transfer().DataKinds = {0, 1};
  // Also empties the map and the table through the hook, so a second export from the same dialog
  // starts again at row 0. It must come before EncodeAll, which fills them.
  ClearCommData();
  // An encoder that fails has shown its message; nothing is written then.
  if (!EncodeAll({0, 1})) return false;
  return SaveEpmFile(path);
}

}  // namespace tz
