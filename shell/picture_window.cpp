/*
 * Shows one of the radio's pictures in a modal window and moves it between image files, .bin files
 * and the radio. An image file is decoded by LoadPictureFile, turned into raw pixels by SourceOf
 * and passed to ResizeToScreen; the preview is then redrawn from what is kept for the window
 * number. Read and Write set the communication mode, ask for confirmation and go through
 * StartTransfer, which locks the buttons and starts a timer whose handler runs the transfer. The
 * window shares the picture kind and its view slot with the transfer code through Pictures(), and
 * the mode through Transfer().
 */
#include "shell/picture_window.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <span>

#include "core/lang.h"
#include "link/transfer.h"
#include "pictures/picture_file.h"
#include "pictures/picture_transfer.h"
#include "platform/prompt.h"
#include "shell/command_registry.h"
#include "shell/dialogs/window_services.h"
#include "shell/file_chooser.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {
namespace {

// The texts of each window, section "OTHER".
struct WindowKeys {
  // Text keys of the question before a read, the question before a write, and the message shown
  // when this window has no picture to send.
  std::int32_t read, write, nothingToWrite;
};
constexpr WindowKeys kBootKeys = {30513, 30514, 30515};
constexpr WindowKeys kStandbyKeys = {30523, 30524, 30525};
constexpr std::int32_t kTooSmallKey = 30526;
constexpr std::int32_t kNotAPictureKey = 30527;
constexpr std::int32_t kDamagedKey = 30528;
constexpr std::int32_t kUnreadableKey = 99113;

// Only 0 and 1 are tested; kind 2 and any other value get 30507.
std::int32_t CaptionKey(std::int16_t kind) { return kind == 0 ? 30500 : kind == 1 ? 30506 : 30507; }

QPushButton* PictureButton(QWidget* parent, const char* name, std::int32_t key, const char* helpTip) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setProperty(kTagProperty, QString::number(key));
  b->setProperty(kHelpTipProperty, helpTip);
  // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
  // click one of them.
  b->setAutoDefault(false);
  return b;
}

// The kept preview as an image: blue, green, red and a byte without colour per pixel.
QImage PreviewImage(const PicPreview& p) {
  QImage image(kPicWidth, kPicHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  // A preview of another size or depth, or with fewer than BytesPerRow * kPicHeight bytes, is
  // shown as plain black.
  if (p.Width != kPicWidth || p.Height != kPicHeight || p.BitsPerPixel != 32 ||
      p.Pixels.size() < static_cast<std::size_t>(p.BytesPerRow) * kPicHeight)
    return image;
  for (int y = 0; y < kPicHeight; ++y) {
    const std::uint8_t* row = p.Pixels.data() + static_cast<std::size_t>(y) * p.BytesPerRow;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Example: the bytes 10, 20, 30, 0 become qRgb(30, 20, 10).
    for (int x = 0; x < kPicWidth; ++x) out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  }
  return image;
}

// arg() replaces both places, so "*.bin" gives the text of the key followed by " (*.bin)|*.bin".
QString Filter(std::int32_t key, const char* patterns) {
  return QString::fromStdString(GetLangText(key)) + QString(" (%1)|%1").arg(patterns);
}

}  // namespace

SourcePicture SourceOf(const QImage& picture) {
  // After the conversion each pixel is one 32-bit QRgb, whatever depth the file had; the cast in
  // the loop relies on that.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  SourcePicture s;
  s.Width = image.width();
  s.Height = image.height();
  s.BytesPerPixel = 4;
  // Rows are packed without padding: a picture 200 pixels wide has 800 bytes per row.
  s.BytesPerRow = s.Width * 4;
  s.Pixels.resize(static_cast<std::size_t>(s.BytesPerRow) * static_cast<std::size_t>(s.Height));
  for (int y = 0; y < s.Height; ++y) {
    // Built from the pixel values, so the byte order holds on any machine.
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* out = s.Pixels.data() + static_cast<std::size_t>(y) * s.BytesPerRow;
    for (int x = 0; x < s.Width; ++x) {
      out[4 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
      out[4 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
      out[4 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
      out[4 * x + 3] = 0xFF;
    }
  }
  return s;
}

// The caller's picture is assigned only on Loaded; with any other result it stays as it was.
PictureLoad LoadPictureFile(const std::string& path, QImage& picture) {
  const QString name = QString::fromStdString(path);
  QImageReader reader(name);
  // The content decides, not the file extension: a JPEG named .bmp is decoded and checked as a
  // JPEG.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    const auto e = reader.error();
    // A missing file or a device error means the file could not be read; any other refusal means
    // its content is no picture.
    return e == QImageReader::FileNotFoundError || e == QImageReader::DeviceError ? PictureLoad::Unreadable
                                                                                   : PictureLoad::NotAPicture;
  }
  // Asked before read(): once the image has been read, format() may return an empty text, and the
  // completeness check below would be skipped.
  const QByteArray format = reader.format();
  QImage image;
  if (!reader.read(&image) || image.isNull()) return PictureLoad::Damaged;
  // A decoder can report success on a file that was cut short, so the raw bytes are read again and
  // checked against the format.
  if (format == "bmp" || format == "jpeg") {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return PictureLoad::Unreadable;
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    if (!(format == "bmp" ? BmpFileComplete(data) : JpegFileComplete(data))) return PictureLoad::Damaged;
  }
  picture = std::move(image);
  return PictureLoad::Loaded;
}

// Kinds 1 and 2 share one window number, and with it the flag, the preview and the view slot;
// kind_ keeps them apart for the transfer and the suggested file name.
PictureWindow::PictureWindow(std::int16_t kind, QWidget* parent)
    : WorkDialog(parent), kind_(kind), window_(kind == 0 ? kBootPicWindow : kStandbyPicWindow) {
  setObjectName(window_ == kBootPicWindow ? "Frm_Pic" : "Frm_Pic1");
  setProperty(kTagProperty, QString::number(CaptionKey(kind)));
  Pictures().PicKind = kind;

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setFixedSize(kPicWidth, kPicHeight);
  // Takes the opened picture at its own size. While hidden it uses no room in the grid.
  Picture2 = new QLabel(this);
  Picture2->setObjectName("Picture2");
  Picture2->hide();
  Command_Read = PictureButton(this, "Command_Read", 30504, "Read");
  Command_Write = PictureButton(this, "Command_Write", 30505, "Write");
  Command_OpenPic = PictureButton(this, "Command_OpenPic", 30501, "OpenImage");
  Command_OpenBin = PictureButton(this, "Command_OpenBin", 30502, "OpenBin");
  Command_SaveBin = PictureButton(this, "Command_SaveBin", 30503, "SaveBin");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  Timer_Comm = new QTimer(this);
  Timer_Comm->setObjectName("Timer_Comm");
  // The single shot after 100 ms lets the click handler return first, so that the event loop can
  // paint the locked buttons before the transfer begins.
  Timer_Comm->setInterval(100);
  Timer_Comm->setSingleShot(true);

  auto* transferRow = new QHBoxLayout;
  transferRow->addWidget(Command_Read);
  transferRow->addWidget(Command_Write);
  auto* fileColumn = new QVBoxLayout;
  fileColumn->addWidget(Command_OpenPic);
  fileColumn->addWidget(Command_OpenBin);
  fileColumn->addWidget(Command_SaveBin);
  fileColumn->addStretch(1);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Picture1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addLayout(fileColumn, 0, 1);
  grid->addLayout(transferRow, 1, 0);
  grid->addWidget(ProgressBar1, 2, 0, 1, 2);
  grid->addWidget(Picture2, 3, 0);
  setTabOrder(Command_Read, Command_Write);
  setTabOrder(Command_Write, Command_OpenPic);
  setTabOrder(Command_OpenPic, Command_OpenBin);
  setTabOrder(Command_OpenBin, Command_SaveBin);

  connect(Command_Read, &QPushButton::clicked, this, &PictureWindow::Command_Read_Click);
  connect(Command_Write, &QPushButton::clicked, this, &PictureWindow::Command_Write_Click);
  connect(Command_OpenPic, &QPushButton::clicked, this, &PictureWindow::Command_OpenPic_Click);
  connect(Command_OpenBin, &QPushButton::clicked, this, &PictureWindow::Command_OpenBin_Click);
  connect(Command_SaveBin, &QPushButton::clicked, this, &PictureWindow::Command_SaveBin_Click);
  connect(Timer_Comm, &QTimer::timeout, this, &PictureWindow::Timer_Comm_Timer);

  // Form_Load: font, quick help, captions, and the kept preview. A window whose flag is set
  // shows the picture buffer, so that what it shows is what Write sends even when the other
  // window changed the buffer meanwhile.
  Set_Form_Font(this);
  ShowHelpTipForm("FrmImage");
  ApplyFormLanguage(this);
  if (PicLoaded(window_)) ShowBinAsBitmap(window_);
  RepaintPreview();
  // Registered last: from here on RepaintPreview and HideProgress can be called through the slot,
  // and they need the labels and the bar to exist.
  Pictures().Views[static_cast<std::size_t>(window_)] = this;
}

PictureWindow::~PictureWindow() {
  // The slot is cleared only while it still points to this window; if another window with the same
  // number has taken it over, that registration stays.
  PictureView*& view = Pictures().Views[static_cast<std::size_t>(window_)];
  if (view == this) view = nullptr;
}

// The bar runs from 0 to 100, and QProgressBar ignores a value outside its range.
void PictureWindow::SetProgressValue(std::int32_t percent) { ProgressBar1->setValue(percent); }

void PictureWindow::ReShowBin_Pic() {
  // This has to come first, because RepaintPreview draws the kept preview and not the picture
  // buffer.
  ShowBinAsBitmap(window_);
  RepaintPreview();
}

void PictureWindow::HideProgress() { ProgressBar1->hide(); }

void PictureWindow::RepaintPreview() {
  Picture1->setPixmap(QPixmap::fromImage(PreviewImage(PreviewOf(window_))));
}

// Calls come in pairs: StartTransfer passes true and Timer_Comm_Timer passes false. Without the
// second call the buttons stay disabled and the handlers keep returning at their WorkRunning()
// test.
void PictureWindow::SetRunning(bool running) {
  SetWorkRunning(running);
  for (QPushButton* b : {Command_Read, Command_Write, Command_OpenPic, Command_OpenBin, Command_SaveBin})
    b->setEnabled(!running);
}

void PictureWindow::Command_OpenPic_Click() {
  if (WorkRunning()) return;
  const std::string path = FileDialogs().OpenFileName(this, Filter(30510, "*.bmp;*.jpg"), QString());
  if (path.empty()) return;
  // A picture that does not decode whole changes nothing: a broken download must not be
  // written to the radio with its missing rows filled in.
  QImage picture;
  switch (LoadPictureFile(path, picture)) {
    case PictureLoad::Loaded: break;
    case PictureLoad::NotAPicture: MsgBox(GetLangText(kNotAPictureKey)); return;
    case PictureLoad::Unreadable: MsgBox(GetLangText(kUnreadableKey)); return;
    case PictureLoad::Damaged: MsgBox(GetLangText(kDamagedKey)); return;
  }
  Picture2->setPixmap(QPixmap::fromImage(picture));
  // False is reported as a picture that is too small, and the preview on screen is not redrawn.
  if (!ResizeToScreen(SourceOf(picture), window_)) {
    MsgBox(GetLangText(kTooSmallKey));
    return;
  }
  MsgBox("Open Picture OK");
  RepaintPreview();
}

void PictureWindow::Command_OpenBin_Click() {
  if (WorkRunning()) return;
  const std::string path = FileDialogs().OpenFileName(this, Filter(30511, "*.bin"), QString());
  if (path.empty()) return;
  // Any result but Opened leaves the drawn preview alone.
  if (OpenBinFile(path, window_) != BinOpen::Opened) return;
  MsgBox("Open Bin OK");
  RepaintPreview();
}

void PictureWindow::Command_SaveBin_Click() {
  if (WorkRunning()) return;
  // Beside the codeplug, under its name and the picture's: the boot picture and the two
  // standby pictures are not offered each other's file.
  const QString tail = kind_ == 0 ? "_boot" : kind_ == 1 ? "_standby1" : "_standby2";
  const QString start = WithBaseNameTail(CodeplugExportStart("bin"), tail);
  const std::string path = FileDialogs().SaveFileName(this, SaveOfKind(Filter(30512, "*.bin"), start));
  if (path.empty()) return;
  if (SaveBinFile(path)) MsgBox("Save Bin OK");
}

void PictureWindow::Command_Read_Click() {
  if (WorkRunning()) return;
  const WindowKeys& keys = window_ == kBootPicWindow ? kBootKeys : kStandbyKeys;
  Transfer().CommMode = kCommPictureRead;
  ProgressBar1->setValue(0);
  if (MsgBox(GetLangText(keys.read), Buttons::OkCancel, Icon::Question) != Answer::Ok) {
    // The mode was set before the question, so a refusal has to put it back to idle.
    Transfer().CommMode = kCommIdle;
    return;
  }
  StartTransfer();
}

void PictureWindow::Command_Write_Click() {
  if (WorkRunning()) return;
  const WindowKeys& keys = window_ == kBootPicWindow ? kBootKeys : kStandbyKeys;
  // Tested before the mode is touched, so this exit has nothing to undo.
  if (!PicLoaded(window_)) {
    MsgBox(GetLangText(keys.nothingToWrite));
    return;
  }
  ProgressBar1->setValue(0);
  Transfer().CommMode = kCommPictureWrite;
  if (MsgBox(GetLangText(keys.write), Buttons::OkCancel, Icon::Question) != Answer::Ok) {
    Transfer().CommMode = kCommIdle;
    return;
  }
  StartTransfer();
}

void PictureWindow::StartTransfer() {
  // Set again because PicKind is shared and may have changed since the constructor stored it.
  Pictures().PicKind = kind_;
  // If the transfer cannot begin, the buttons stay enabled and the timer is not started.
  if (!BeginPictureTransfer()) return;
  SetRunning(true);
  Timer_Comm->start();
}

void PictureWindow::Timer_Comm_Timer() {
  Timer_Comm->stop();
  {
    // The scope ends with the inner block, so the busy state is over before the buttons are
    // enabled again.
    BusyScope busy;
    RunPictureTransfer();
  }
  SetRunning(false);
}

void ShowPictureWindow(std::int16_t kind, QWidget* parent) {
  // ShowHelpTipByKey searches below the current help node, so it runs before the constructor calls
  // ShowHelpTipForm for the new window. Both standby kinds use the same key.
  ShowHelpTipByKey(kind == 0 ? "ToolBootImage" : "ToolStandbyBKPicture");
  Pictures().PicKind = kind;
  // The window lives on the stack: when ExecModal returns, its destructor frees the view slot.
  PictureWindow window(kind, parent);
  ExecModal(window);
}

}  // namespace tz
