/*
 * Builds the main window over a small sample codeplug once for each of the five interface
 * languages, and checks the caption, the tree, two channel cells and the wording of a question
 * box's Yes button. The parameter is the language index from 1 to 5, which also picks the suffix
 * of the saved picture. Settings, edit state and language are shared by the whole program, so each
 * run sets them before it makes the window and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/list_clipboard.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "shell/grid_view.h"
#include "shell/main_window.h"
#include "shell/tree.h"
#include "shell/ui/ui_language.h"
#include "core/lang.h"
#include "platform/prompt.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

// A small codeplug of the kind a user keeps: analog and digital channels, contacts and a
// zone.
void FillSampleCodeplug() {
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_TRUE(InitAllData());
  Codeplug& c = Live();
  const char* contacts[] = {"Local TG", "Regional", "Worldwide", "Alice", "Bob"};
  for (int i = 0; i < 5; ++i) {
    Contacts& k = c.Contacts[i];
    k.Valid = 1;
    k.Call_Type = i < 3 ? 1 : 0;
    // The first three contacts get call type 1 and the codes 9, 109 and 209; the last two get type
    // 0 and 2620004 and 2620005.
    k.Code = i < 3 ? 9 + i * 100 : 2620001 + i;
    k.Name.AssignEnded(CpBytes(contacts[i]));
  }
  SelfCodeData& me = c.SelfCode[0];
  me.Valid = 1;
  me.Code = 2620000;
  me.Name.AssignEnded("My radio");
  const char* names[] = {"Calling", "Repeater A", "Repeater B", "DMR Local", "DMR Region", "Simplex 1",
                         "Simplex 2", "Marine 16", "PMR 1",      "PMR 2",     "DMR World", "Hotspot"};
  for (int i = 0; i < 12; ++i) {
    ChannelData& ch = c.Channels[i];
    ch.ID = static_cast<std::int16_t>(i + 1);
    ch.Valid = 1;
    // These positions match the names "DMR Local", "DMR Region", "DMR World" and "Hotspot";
    // reordering the names means changing them too.
    ch.Type = (i == 3 || i == 4 || i == 10 || i == 11) ? 1 : 0;
    ch.RX_Fre = 430.0 + i * 0.5125;
    ch.Dup = i % 3 == 1 ? 1 : 0;
    ch.Offset_Fre = 7.6;
    ch.Power = static_cast<std::int16_t>(i % 2);
    ch.Dec_Type = static_cast<std::int16_t>(i % 3);
    ch.Dec_CTCSS = 11;
    ch.Dec_DCS = 19;
    ch.Enc_Type = ch.Dec_Type;
    ch.Enc_CTCSS = 11;
    ch.Enc_DCS = 19;
    // An index into the contacts above. Channel 4 has i = 3, so it gets contact 0, the "Local TG"
    // the test looks for in grid row 4.
    ch.Call_ID = i % 3;
    ch.Own_ID = 0;
    ch.Name.AssignEnded(CpBytes(names[i]));
  }
  zones& z = c.Zones[0];
  z.Valid = 1;
  z.ZoneName.AssignEnded("Home");
  z.CH_Count = 3;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 1;
  z.CH_Index[2] = 2;
}

// In the order of the language indexes, which start at 1: language 4 is entry 3, "de".
const char* const kShotNames[] = {"en", "zh", "tw", "de", "ru"};

// The window as the screen shows it: its caption in a title strip above its contents.
QImage WithCaption(QWidget& w) {
  // A grab holds only the widget's own contents, without the title bar the window system draws, so
  // the caption is painted on by hand.
  const QImage body = w.grab().toImage();
  const int strip = 28;
  QImage shot(body.width(), body.height() + strip, QImage::Format_ARGB32);
  shot.fill(QColor(60, 90, 140));
  QPainter p(&shot);
  p.setPen(Qt::white);
  p.drawText(QRect(8, 0, body.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
  p.drawImage(0, strip, body);
  return shot;
}

// The window in each interface language with a question box in front, whose buttons are
// Qt's own. With TZ_SCREENSHOT set to a file name ("/tmp/main.png"), each language is also
// saved beside it as a PNG ("/tmp/main-de.png").
class MainWindowScreenshot : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    Settings() = RunSettings{};
    ResetEditState();
    SetLanguage(1);
    // Qt's own translations are switched separately from the program's texts, and later tests
    // expect both in the first language.
    ApplyQtLanguage();
  }
};

TEST_P(MainWindowScreenshot, ShowsTheTreeAFilledChannelGridTheCaptionAndTranslatedButtons) {
  ResetModelIdentity();
  Settings() = RunSettings{};
  Features() = FeatureSwitches{};
  Settings().EditionFlag = false;
  ResetEditState();
  ClearClipboardFlags();
  // The language has to be set before the window is made, and the codeplug filled before the
  // window first shows it.
  SetLanguage(GetParam());
  FillSampleCodeplug();

  MainWindow window;
  window.resize(1280, 720);
  window.show();
  QApplication::processEvents();

  EXPECT_TRUE(window.windowTitle().startsWith("KV_TZ741[TZ741:UHF{400 - 480 MHz} VHF{136 - 174 MHz}]["));
  EXPECT_NE(FindNode(&window.Tree(), "N0"), nullptr);
  EXPECT_TRUE(window.Grid(0).isVisible());
  // Row 0 holds the column titles, so row 1 is the first channel.
  EXPECT_EQ(window.Grid(0).Cells().Text(1, 8), "Calling");
  EXPECT_EQ(window.Grid(0).Cells().Text(4, 9), "Local TG");

  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kAppTitle), LangQText(99115),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &window);
  // The box is shown without blocking, so the test can go on to read its buttons and take its
  // picture.
  box.setWindowModality(Qt::NonModal);
  box.show();
  QApplication::processEvents();
  const QString yes = box.button(QMessageBox::Yes)->text();
  // The accelerator mark is taken off before comparing. The other languages are only required to
  // differ from the English word.
  if (GetParam() == 1) EXPECT_EQ(WithoutAccelerator(yes), "Yes");
  else EXPECT_NE(WithoutAccelerator(yes), "Yes") << "Qt's translations are not installed";

  // Without the variable nothing is saved, and the checks above have run all the same.
  if (const char* path = std::getenv("TZ_SCREENSHOT")) {
    QImage shot = WithCaption(window);
    {
      QPainter p(&shot);
      const QImage front = box.grab().toImage();
      // Centres the box over the picture, title strip included.
      p.drawImage((shot.width() - front.width()) / 2, (shot.height() - front.height()) / 2, front);
    }
    const std::filesystem::path file(path);
    const std::string name = file.stem().string() + "-" + kShotNames[GetParam() - 1] + file.extension().string();
    EXPECT_TRUE(shot.save(QString::fromStdString((file.parent_path() / name).string()), "PNG"));
  }
  Settings() = RunSettings{};
  // TearDown does not reset the feature switches, so it is done here.
  Features() = FeatureSwitches{};
  ResetEditState();
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowScreenshot, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace tz
