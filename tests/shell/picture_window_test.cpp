// The boot and standby picture windows, opened from the Tools menu, against the radio
// emulator.
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>

#include "core/picture_map.h"
#include "pictures/picture_image.h"
#include "shell/picture_window.h"
#include "tests/emulator/radio_emulator.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the picture windows as a user would: a menu command opens the modal window, a callback
// presses its buttons, and the test then checks the messages, the shared picture buffer and the
// emulator's memory. File choices and most prompt answers are queued before the window opens,
// because the menu command returns only after it has closed. The buffer and the loaded flags are
// global and outlive a window, so the fixture resets them around each test. Each added language
// key reads as K plus its number, which lets a test name the exact message it expects.
std::string PictureLanguage() {
  std::string keys;
  for (int k : {30500, 30501, 30502, 30503, 30504, 30505, 30506, 30507, 30510, 30511, 30512, 30513, 30514, 30515,
                30523, 30524, 30525, 30526, 30527, 30528})
    keys += std::to_string(k) + "=K" + std::to_string(k) + "\n";
  std::string text = SessionLanguage();
  text.replace(text.find("[OTHER]\n"), 8, "[OTHER]\n" + keys);
  return text;
}

Bytes Pattern(std::size_t n, int seed) {
  Bytes b(n);
  // The values repeat every 251 bytes, which does not line up with blocks of a power of two, so a
  // block written to the wrong offset shows up as a difference. Seed 4 starts 4, 15, 26.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 11 + seed) % 251);
  return b;
}

Bytes Buffer() { return Bytes(Pictures().PictureBuffer.begin(), Pictures().PictureBuffer.end()); }

// Lets events run until `done` holds (at most 60 s).
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Timers fire only while events are processed on this thread, so merely sleeping here would
    // let the wait run into its deadline.
    QCoreApplication::processEvents();
    QThread::msleep(2);
  }
  return true;
}

class PictureWindowTest : public SessionTest {
 protected:
  PictureWindowTest() : SessionTest(PictureLanguage()) {}
  void SetUp() override {
    SessionTest::SetUp();
    ResetPictureState();
    Start();
    // The emulator becomes the line's peer before its port is handed to the session, and TearDown
    // detaches it before stopping it.
    SetSerialLinePeer(&radio);
    Port().ComPort = radio.Start();
    // Drops whatever the start-up showed, so that Shown() holds only the messages of the test
    // itself.
    TestPrompt().Reset();
  }
  void TearDown() override {
    SetSerialLinePeer(nullptr);
    radio.Stop();
    ResetPictureState();
    SessionTest::TearDown();
  }

  // Opens the window of the menu item and lets `drive` work it.
  void Open(const char* item, const std::function<void(PictureWindow&)>& drive) {
    ScopedModalDriver driver([&](QDialog& d) {
      auto* w = dynamic_cast<PictureWindow*>(&d);
      // A failed assertion leaves only this callback, not the test, and keeps drive from running
      // on a null window.
      ASSERT_NE(w, nullptr);
      drive(*w);
    });
    ASSERT_TRUE(Commands().Run(item));
    // Without this check a window that never opened would pass unnoticed, since the expectations
    // inside drive would not run at all.
    ASSERT_EQ(driver.shown, 1);
  }

  // Presses the button and waits until the transfer it may have started is over.
  static void ClickAndWait(PictureWindow& w, QPushButton* button) {
    button->click();
    // Both conditions are needed: a timer that is still armed can fire even while no transfer is
    // running.
    ASSERT_TRUE(WaitFor([&] { return !w.TransferRunning() && !w.Timer_Comm->isActive(); }));
  }

  // A picture file of `width` x `height` in one colour.
  std::string PictureFile(const char* name, int width, int height, QColor colour = Qt::red) {
    // QImage picks the file format from the extension of the name, so the same helper makes both
    // BMP and JPEG files.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = Config(name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }

  std::string BinFile(const Bytes& bytes) {
    // The name is fixed, so a second call within one test overwrites the first file.
    const auto path = Config("pic.bin");
    WriteText(path, std::string(bytes.begin(), bytes.end()));
    return path.string();
  }

  RadioEmulator radio;
};

TEST_F(PictureWindowTest, MenuItemsOpenTheWindowOfTheirPicture) {
  struct Case {
    const char* item;
    const char* name;
    const char* caption;
    std::int16_t kind;
  };
  // Both standby items open a window with the same object name; only the caption and PicKind tell
  // the two pictures apart.
  for (const Case& c : {Case{"MnuToolBootImage", "Frm_Pic", "K30500", 0}, Case{"MnuToolCHPic", "Frm_Pic1", "K30506", 1},
                        Case{"MnuToolCHPic1", "Frm_Pic1", "K30507", 2}}) {
    ASSERT_TRUE(Item(c.item)->isEnabled()) << c.item;
    Open(c.item, [&](PictureWindow& w) {
      EXPECT_EQ(w.objectName(), c.name);
      EXPECT_EQ(w.windowTitle(), c.caption);
      EXPECT_EQ(w.Command_Read->text(), "K30504");
      EXPECT_EQ(w.Command_OpenPic->text(), "K30501");
      EXPECT_EQ(Pictures().PicKind, c.kind);
    });
  }
}

TEST_F(PictureWindowTest, WriteWithoutAPictureOfItsOwnOnlySaysSo) {
  // The boot picture window fills the buffer; the standby picture window has no picture.
  chooser.answers = {PictureFile("boot.bmp", 160, 128)};
  Open("MnuToolBootImage", [&](PictureWindow& w) { w.Command_OpenPic->click(); });
  ASSERT_TRUE(Pictures().BootPicLoaded);
  TestPrompt().Reset();
  // The buffer is shared and already full, but the loaded flag belongs to each kind of window.
  // Write therefore has to stop at the message, before any frame reaches the radio.
  Open("MnuToolCHPic", [&](PictureWindow& w) { ClickAndWait(w, w.Command_Write); });
  EXPECT_EQ(Shown(), std::vector<std::string>{"K30525"});
  EXPECT_TRUE(radio.Journal().empty());
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(PictureWindowTest, StandbyWindowWritesToThePictureOfItsMenuItem) {
  // 0xA000 is 40960 bytes: 160 x 128 pixels of two bytes each.
  const Bytes picture = Pattern(0xA000, 4);
  chooser.answers = {BinFile(picture)};
  TestPrompt().Script({Answer::Ok, Answer::Ok});  // "Open Bin OK", the write confirmation
  int percent = -1;
  bool barShown = false;
  Open("MnuToolCHPic1", [&](PictureWindow& w) {
    w.Command_OpenBin->click();
    ClickAndWait(w, w.Command_Write);
    // The bar is read inside the callback, while the window still exists.
    percent = w.ProgressBar1->value();
    barShown = w.ProgressBar1->isVisibleTo(&w);
  });
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Open Bin OK", "K30524", "K2005"}));
  EXPECT_EQ(radio.Bytes(picture_map::kStandbyPicture2, 0xA000), picture);
  // The first standby picture still holds zeros, so the write went only to the address of the
  // chosen menu item.
  EXPECT_EQ(radio.Bytes(picture_map::kStandbyPicture1, 16), Bytes(16, 0));
  EXPECT_EQ(percent, 100);  // the standby window's bar keeps its value
  EXPECT_TRUE(barShown);
}

TEST_F(PictureWindowTest, BootPictureReadRedrawsThePreviewAndHidesTheBar) {
  const Bytes picture = Pattern(0xA000, 8);
  radio.Poke(picture_map::kBootPicture, picture);
  TestPrompt().Script({Answer::Ok});
  bool barShown = true;
  QImage preview;
  Open("MnuToolBootImage", [&](PictureWindow& w) {
    ClickAndWait(w, w.Command_Read);
    barShown = w.ProgressBar1->isVisibleTo(&w);
    preview = w.Picture1->pixmap().toImage();
  });
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K30513", "K2004"}));
  EXPECT_EQ(Buffer(), picture);
  EXPECT_TRUE(Pictures().BootPicLoaded);
  EXPECT_FALSE(Pictures().StandbyPicLoaded);
  EXPECT_FALSE(barShown);
  // Pixel (0, 0) is buffer bytes 0 and 1, drawn back without its low bits.
  const unsigned v = picture[0] * 256u + picture[1];
  // Two bytes form one pixel, high byte first, with 5 bits of red, 6 of green and 5 of blue. Here
  // the bytes 8 and 19 give 2067: red 1 becomes 8, green 64 % 64 is 0, and blue 19 becomes 152.
  EXPECT_EQ(preview.pixel(0, 0), qRgb(static_cast<int>(v / 2048 * 8), static_cast<int>(v / 32 % 64 * 4),
                                      static_cast<int>(v % 32 * 8)));
}

TEST_F(PictureWindowTest, CancelledReadConfirmationOpensNoPort) {
  TestPrompt().Script({Answer::Cancel});
  Open("MnuToolCHPic", [&](PictureWindow& w) { ClickAndWait(w, w.Command_Read); });
  ASSERT_EQ(TestPrompt().shown.size(), 1u);
  EXPECT_EQ(TestPrompt().shown[0].text, "K30523");
  EXPECT_EQ(TestPrompt().shown[0].buttons, Buttons::OkCancel);
  // Cancel has to take effect before anything is opened: the mode stays idle, the radio sees no
  // frame and the port handle stays 0.
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_TRUE(radio.Journal().empty());
  EXPECT_EQ(Port().PortHandle, 0);
}

TEST_F(PictureWindowTest, CommandsAndClosingWaitForTheTransfer) {
  TestPrompt().Script({Answer::Ok});
  int checks = 0;
  bool closedMidway = false, commandsEnabled = false;
  Open("MnuToolBootImage", [&](PictureWindow& w) {
    // The transfer calls this hook while it runs, so the checks happen in the middle of it. The
    // hook must still process events itself, since it replaces the usual one.
    Port().ProcessEvents = [&] {
      QCoreApplication::processEvents();
      // Lets the 101st call through and no other. The counter then stands above 100, which the
      // test uses afterwards to prove that this point was reached.
      if (checks++ != 100) return;
      w.reject();
      w.close();
      closedMidway = !w.isVisible();
      for (QPushButton* b : {w.Command_Read, w.Command_Write, w.Command_OpenPic, w.Command_OpenBin, w.Command_SaveBin})
        commandsEnabled = commandsEnabled || b->isEnabled();
    };
    ClickAndWait(w, w.Command_Read);
    EXPECT_TRUE(w.Command_Read->isEnabled());
  });
  // The old hook refers to the window and to locals of this test, so it must be replaced before
  // they go out of scope.
  Port().ProcessEvents = [] { QCoreApplication::processEvents(); };
  EXPECT_GT(checks, 100);
  EXPECT_FALSE(closedMidway);
  EXPECT_FALSE(commandsEnabled);
  EXPECT_EQ(Shown().back(), "K2004");
}

TEST_F(PictureWindowTest, OpenPictureConvertsBmpAndJpgButRefusesTinyOnes) {
  struct Case {
    const char* file;
    int w, h;
    std::vector<std::string> shown;
    bool loaded;
  };
  for (const Case& c : {Case{"a.bmp", 320, 256, {"Open Picture OK"}, true}, Case{"b.jpg", 200, 100, {"Open Picture OK"}, true},
                        Case{"c.bmp", 53, 128, {"K30526"}, false}}) {
    ResetPictureState();
    TestPrompt().Reset();
    chooser.answers = {PictureFile(c.file, c.w, c.h, QColor(255, 0, 0))};
    Open("MnuToolCHPic", [&](PictureWindow& w) { w.Command_OpenPic->click(); });
    EXPECT_EQ(Shown(), c.shown) << c.file;
    EXPECT_EQ(Pictures().StandbyPicLoaded, c.loaded) << c.file;
    if (c.loaded) {
      // Pure red packs to 0xF800, so the first byte is 0xF8. The bound 0xF0 allows the red value
      // to fall from 31 to 30 through JPEG loss.
      EXPECT_GE(Pictures().PictureBuffer[0], 0xF0) << c.file;  // red, whatever the JPEG noise
    }
  }
  EXPECT_EQ(chooser.shown.back().filter, "K30510 (*.bmp;*.jpg)|*.bmp;*.jpg");
}

// A file cut short decodes through Qt without an error, its missing rows filled in; such a
// picture, a file that is no picture, and one Qt cannot decode are refused with a message,
// and the buffer, the window's flag and its preview stay as they were.
TEST_F(PictureWindowTest, OpenPictureRefusesWhatIsNoWholePicture) {
  const auto write = [&](const char* name, const std::string& bytes) {
    const auto path = Config(name);
    WriteText(path, bytes);
    return path.string();
  };
  const std::string bmp = ReadText(PictureFile("whole.bmp", 160, 128, QColor(0, 0, 255)));
  const std::string jpeg = ReadText(std::filesystem::path(TZ_SOURCE_DIR) / "tests/pictures/files/plasma.jpg");
  // A BMP header of 100,000 x `height` pixels of 24 bits, and 1000 bytes of data.
  const auto wideBmp = [](std::uint32_t height) {
    std::string h = "BM";
    // Writes the low byte first, as BMP headers need: le(54, 4) gives 54, 0, 0, 0.
    const auto le = [&](std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
    };
    // The 54 bytes are the 14-byte file header and the 40-byte info header, so the pixel data
    // start right behind them.
    le(54 + 1000, 4), le(0, 4), le(54, 4), le(40, 4), le(100000, 4), le(height, 4), le(1, 2), le(24, 2);
    le(0, 4), le(0, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
    // One row needs 300,000 bytes, so the 1000 given here do not even fill the first.
    return h + std::string(1000, '\x40');
  };
  // The cut files keep their beginning, so they are still recognised as pictures and fail only on
  // the pixels, which gives K30528. Data with no picture header at all give K30527.
  const struct {
    const char* name;
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"cut.bmp", bmp.substr(0, bmp.size() / 2), "K30528"},
      {"cut.jpg", jpeg.substr(0, jpeg.size() * 6 / 10), "K30528"},
      {"wide.bmp", wideBmp(60), "K30528"},
      {"huge.bmp", wideBmp(100000), "K30528"},
      {"empty.bmp", "", "K30527"},
      {"notes.jpg", "Picture for the radio: see the photo folder.\r\n", "K30527"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPictureState();
    TestPrompt().Reset();
    Pictures().PictureBuffer.fill(0x5A);
    // Draws a known preview from the filled buffer, so that a refused open has something it could
    // wrongly replace.
    ShowBinAsBitmap(kStandbyPicWindow);
    // Cleared after the drawing, so a set flag at the end could only come from the open.
    Pictures().StandbyPicLoaded = false;
    const PicPreview preview = PreviewOf(kStandbyPicWindow);
    chooser.answers = {write(c.name, c.bytes)};
    Open("MnuToolCHPic", [&](PictureWindow& w) { w.Command_OpenPic->click(); });
    EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
    EXPECT_EQ(Buffer(), Bytes(0xA000, 0x5A));
    EXPECT_FALSE(Pictures().StandbyPicLoaded);
    EXPECT_EQ(PreviewOf(kStandbyPicWindow).Pixels, preview.Pixels);
  }

  // The same files whole open.
  for (const auto& [name, bytes] : {std::pair{"whole.bmp", bmp}, std::pair{"plasma.jpg", jpeg}}) {
    ResetPictureState();
    TestPrompt().Reset();
    chooser.answers = {write(name, bytes)};
    Open("MnuToolCHPic", [&](PictureWindow& w) { w.Command_OpenPic->click(); });
    EXPECT_EQ(Shown(), std::vector<std::string>{"Open Picture OK"}) << name;
    EXPECT_TRUE(Pictures().StandbyPicLoaded) << name;
  }
}

TEST_F(PictureWindowTest, ReopenedWindowShowsWhatItWouldWrite) {
  // The boot window converts a red picture; then the standby window opens a .bin, which
  // replaces the buffer the boot window would write.
  chooser.answers = {PictureFile("boot.bmp", 160, 128, QColor(255, 0, 0)), BinFile(Bytes(0xA000, 0xFF))};
  Open("MnuToolBootImage", [&](PictureWindow& w) { w.Command_OpenPic->click(); });
  Open("MnuToolCHPic", [&](PictureWindow& w) { w.Command_OpenBin->click(); });
  QImage preview;
  Open("MnuToolBootImage", [&](PictureWindow& w) { preview = w.Picture1->pixmap().toImage(); });
  // The bytes 0xFF 0xFF give 31 * 8, 63 * 4 and 31 * 8, which is the white of the .bin; the red
  // picture would show 248, 0, 0.
  EXPECT_EQ(preview.pixel(10, 10), qRgb(248, 252, 248));
}

TEST_F(PictureWindowTest, SaveBinWritesTheBufferAndReportsIt) {
  Pictures().PictureBuffer.fill(0x42);
  const auto path = Config("out.bin");
  // The old file is longer than the 40960 bytes saved, so a save that did not truncate it would
  // leave a tail of x.
  WriteText(path, std::string(50000, 'x'));
  chooser.answers = {Config("out").string()};  // typed without extension
  Open("MnuToolBootImage", [&](PictureWindow& w) { w.Command_SaveBin->click(); });
  EXPECT_EQ(Shown(), std::vector<std::string>{"Save Bin OK"});
  EXPECT_EQ(ReadText(path), std::string(40960, '\x42'));
  EXPECT_EQ(chooser.shown.back().kind, "save");
  EXPECT_EQ(chooser.shown.back().suffix, "bin");
  EXPECT_TRUE(chooser.shown.back().askReplace);
}

}  // namespace
}  // namespace tz::test
