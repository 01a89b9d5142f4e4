#pragma once
// The picture windows: the boot picture window "Frm_Pic" and the standby picture window
// "Frm_Pic1", which serves both standby pictures. One class serves both; they differ in
// their texts, their flag and their kept preview. Each converts a .bmp or .jpg file into
// the radio's format, opens and saves .bin files, and reads the picture from the radio or
// writes it into the radio. While a transfer runs, the commands and closing are held off.
#include <cstdint>
#include <string>

#include "pictures/picture_image.h"
#include "shell/dialogs/work_dialog.h"

class QImage;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tz {

// A decoded picture as 32-bit blue, green, red and a byte without colour.
SourcePicture SourceOf(const QImage& picture);

// Decodes the picture file at `path`. NotAPicture when no image reader takes the file (an
// empty file, a text), Unreadable when it cannot be read, Damaged when the reader fails on it
// or a BMP or JPEG holds less picture data than its headers announce (Qt would fill the rest).
enum class PictureLoad { Loaded, NotAPicture, Unreadable, Damaged };
PictureLoad LoadPictureFile(const std::string& path, QImage& picture);

class PictureWindow : public WorkDialog, public PictureView {
  Q_OBJECT
 public:
  // `kind`: 0 the boot picture, 1 or 2 a standby picture.
  explicit PictureWindow(std::int16_t kind, QWidget* parent = nullptr);
  ~PictureWindow() override;

  void SetProgressValue(std::int32_t percent) override;
  // Draws the picture buffer into the preview (after a read).
  void ReShowBin_Pic();

  // PictureView
  bool IsShown() const override { return isVisible(); }
  void HideProgress() override;
  void RepaintPreview() override;

  int WindowNumber() const { return window_; }
  bool TransferRunning() const { return WorkRunning(); }

  QLabel* Picture1;
  QLabel* Picture2;
  QPushButton* Command_Read;
  QPushButton* Command_Write;
  QPushButton* Command_OpenPic;
  QPushButton* Command_OpenBin;
  QPushButton* Command_SaveBin;
  QProgressBar* ProgressBar1;
  QTimer* Timer_Comm;

 private:
  void Command_Read_Click();
  void Command_Write_Click();
  void Command_OpenPic_Click();
  void Command_OpenBin_Click();
  void Command_SaveBin_Click();
  void Timer_Comm_Timer();
  // After the confirmation: opens the port and starts the timer.
  void StartTransfer();
  void SetRunning(bool running);

  std::int16_t kind_;
  int window_;
};

// The Tools menu items: quick help, the picture kind, and the window shown modally.
void ShowPictureWindow(std::int16_t kind, QWidget* parent);

}  // namespace tz
