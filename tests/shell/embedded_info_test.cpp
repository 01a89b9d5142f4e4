// The embedded-information read against the radio emulator, its decoding and its window.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "core/comm_data.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/transfer_map.h"
#include "link/product_info.h"
#include "shell/dialogs/embedded_info.h"
#include "shell/model_info.h"
#include "tests/link/link_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

std::vector<std::uint8_t> Text(const std::string& s, std::size_t size, std::uint8_t fill = 0) {
  std::vector<std::uint8_t> out(size, fill);
  std::copy(s.begin(), s.end(), out.begin());
  return out;
}

QString Field(const QDialog& d, int i) { return d.findChild<QLineEdit*>(QString("TextBox1_%1").arg(i))->text(); }
QString LabelText(const QDialog& d, const char* name) { return d.findChild<QLabel*>(name)->text(); }

// Everything the window shows of the radio: its 13 fields, the model, the band and its text.
std::vector<QString> WhatItShows(const QDialog& d) {
  std::vector<QString> out;
  for (int i = 0; i < FrmEMG::kFieldCount; ++i) out.push_back(Field(d, i));
  out.push_back(d.findChild<QComboBox*>("Combo1_0")->currentText());
  out.push_back(d.findChild<QComboBox*>("Combo1_1")->currentText());
  out.push_back(d.findChild<QPlainTextEdit*>("Text2")->toPlainText());
  return out;
}

// An information area with a text in every field the window shows.
void PokeInformation(RadioEmulator& radio) {
  radio.Poke(0x02FA002C, std::vector<std::uint8_t>{0x41, 0x31, 0xFF, 0xFF});
  radio.Poke(0x02FA0030, Text("ABCDEFGHIJKLMNOP", 16));
  radio.Poke(0x02FA0040, Text("2024-01-02", 16));
  radio.Poke(0x02FA0050, Text("01-1-E-1", 8));
  radio.Poke(0x02FA0060, Text("2024-03-04", 16));
  radio.Poke(0x02FA0070, Text("D-77", 16));
  radio.Poke(0x02FA0080, Text("2024-05-06", 16));
  radio.Poke(0x02FA0090, Text("2024-07-08", 16));
  radio.Poke(0x02FA00A0, Text("Ann", 16));
  radio.Poke(0x02FA00B0, Text("Keypad replaced", 80));
}

// Shows the window after a successful read, as the main window does.
class ShowingResults : public TransferResults {
 public:
  void EmbeddedInfoRead() override { ShowEmbeddedInfo(); }
};

class EmbeddedInfoTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Hooks().results = &showing;
    savedLang_ = Language().LangIndex;
    Language().LangIndex = 1;
  }
  void TearDown() override {
    Language().LangIndex = savedLang_;
    LinkTest::TearDown();
  }
  ShowingResults showing;
  std::int16_t savedLang_ = 1;
};

TEST_F(EmbeddedInfoTest, TheReadShowsTheInformationAreaOfTheRadio) {
  Reconfigure([](RadioConfig& c) { c.band = 7; });
  PokeInformation(radio);

  std::vector<QString> fields;
  QString producted, band, bandText, model;
  int bands = 0;
  ScopedModalDriver driver([&](QDialog& d) {
    for (int i = 0; i < FrmEMG::kFieldCount; ++i) fields.push_back(Field(d, i));
    producted = LabelText(d, "Label3_2");
    auto* bandList = d.findChild<QComboBox*>("Combo1_1");
    bands = bandList->count();
    band = bandList->currentText();
    bandText = d.findChild<QPlainTextEdit*>("Text2")->toPlainText();
    model = d.findChild<QComboBox*>("Combo1_0")->currentText();
    d.findChild<QPushButton*>("CommandClose")->click();
  });
  EXPECT_TRUE(RunEmbeddedInfoRead());
  EXPECT_EQ(driver.shown, 1);
  ASSERT_EQ(fields.size(), 13u);
  EXPECT_EQ(fields, (std::vector<QString>{"A1", "ABCDEFGHIJKLMNOP", "2024-01-02", "2024-03-04", "Keypad replaced", "",
                                          "01-1-E-1", "", "D-77", "2024-05-06", "2024-07-08", "Ann", ""}));
  EXPECT_EQ(producted.toStdString(), GetLangText(99476));
  EXPECT_EQ(bands, 19);
  EXPECT_EQ(band, "Band 8");
  EXPECT_EQ(bandText, QString::fromStdString(GetBandShowText(7)).replace("\r\n", "\n"));
  EXPECT_EQ(bandText.count('\n'), 3);  // one band per line
  EXPECT_EQ(model, "TZ741");
  EXPECT_EQ(ProductInfo().BandCode, 7);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

// After a read of the codeplug and one of the information, New gives back every page of the
// radio image and of the transfer map, and the window shows what the read brought all the same:
// opened again after New, and after the next read of the information.
TEST_F(EmbeddedInfoTest, NewGivesBackWhatTheReadsLeftAndTheWindowShowsWhatItShowedBefore) {
  Reconfigure([](RadioConfig& c) { c.band = 7; });
  PokeInformation(radio);
  radio.Poke(0x024C1500, std::vector<std::uint8_t>{0x03});  // channels 1 and 2 in use
  radio.Poke(0x00800000, Text("first channel", 128, 0x11));
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
  std::vector<QString> shown;
  std::vector<QString> shownAgain;
  {
    ScopedModalDriver driver([&](QDialog& d) {
      (shown.empty() ? shown : shownAgain) = WhatItShows(d);
      d.findChild<QPushButton*>("CommandClose")->click();
    });
    ASSERT_TRUE(RunEmbeddedInfoRead());
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown[1], "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(shown[14], "Band 8");

    const std::uint8_t* image = std::as_const(CommData()).Span(0, CommImage::kSize);
    const auto imageBytes = static_cast<std::size_t>(CommImage::kSize);
    ASSERT_GT(ResidentPages(image, imageBytes), 0u);
    ASSERT_EQ(CommData().Get(0x00800000), 'f');
    const std::vector<std::uint8_t>& map = TransferMap();
    ASSERT_GT(ResidentPages(map.data(), map.size()), 0u);
    NewFile();
    EXPECT_EQ(ResidentPages(image, imageBytes), 0u);
    EXPECT_LE(ResidentPages(map.data(), map.size()), 2u);  // the pages it shares at either end
    EXPECT_EQ(std::count(map.begin(), map.end(), std::uint8_t{0}), static_cast<std::ptrdiff_t>(map.size()));
    EXPECT_EQ(CommData().Get(0x00800000), 0);
    EXPECT_EQ(CommData().Get(0x02FA0030), 0);

    FrmEMG after;
    EXPECT_EQ(WhatItShows(after), shown);
    ASSERT_TRUE(RunEmbeddedInfoRead());
  }
  EXPECT_EQ(shownAgain, shown);
}

TEST_F(EmbeddedInfoTest, AFailedReadShowsNoWindow) {
  radio.Inject({FaultKind::Silence, FrameKind::Program, -1, -1});
  ScopedModalDriver driver([](QDialog&) {});
  EXPECT_FALSE(RunEmbeddedInfoRead());
  EXPECT_EQ(driver.shown, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2003", "T2008"}));
}

TEST(ParseEmbeddedInfo, TextsEndAtTheirFirstNul) {
  ClearCommData();
  CommData().Set(0x02FA002C, 0x00);
  auto put = [](std::int64_t at, const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), CommData().Span(at, static_cast<std::int64_t>(bytes.size())));
  };
  auto serial = Text("12345678", 16, 'x');
  serial[8] = 0x00;  // 8 characters, a NUL, then bytes that are not read
  put(0x02FA0030, serial);
  put(0x02FA0040, Text("", 16, 0xFF));        // erased by the radio: shown as the bytes are
  put(0x02FA00A0, Text("Seller  ", 16));
  ParseEmbeddedInfo();
  const ProductInfoRecord& p = ProductInfo();
  EXPECT_EQ(p.AreaCode, ""_cp);
  EXPECT_EQ(p.SerialNumber.Text(), "12345678"_cp);
  EXPECT_EQ(p.SerialNumber.Raw().Bytes()[8], '\0');
  EXPECT_EQ(p.ProductionDate.Text().Bytes(), std::string(16, '\xFF'));
  EXPECT_EQ(p.Seller.Text(), "Seller"_cp);
  ClearCommData();
}

TEST(FrmEMG, CaptionsAreTheInterfaceLanguagesTexts) {
  // The window, dealer frame and one field label in each language, as its file has them.
  struct Case {
    std::int16_t lang;
    const char* window;
    const char* dealer;
    const char* lcd;
  };
  for (const Case& c : {Case{1, "Embedded Message", "Dealer Information", "LCD FW"},
                        Case{2, "嵌入信息", "经销商信息", "LCD固件"}, Case{3, "嵌入資訊", "經銷商資訊", "LCD韌體"},
                        Case{4, "Eingebettete Informationen", "Händlerinformationen", "LCD-Firmware"},
                        Case{5, "Встроенные сведения", "Сведения о дилере", "Прошивка ЖКИ"}}) {
    const std::int16_t lang = c.lang;
    SetLanguage(lang);
    FrmEMG w;
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.window)) << lang;
    EXPECT_EQ(w.Frame1->title(), QString::fromUtf8(c.dealer)) << lang;
    EXPECT_EQ(w.Label3[12]->text(), QString::fromUtf8(c.lcd)) << lang;
    EXPECT_EQ(w.Label2->text().toStdString(), GetLangText(99473)) << lang;

    // Every field starts at one left edge, inside the dealer frame too, and no label is cut.
    w.show();
    QApplication::processEvents();
    const int left = w.Combo1[0]->mapTo(&w, QPoint(0, 0)).x();
    for (int i = 0; i < FrmEMG::kFieldCount; ++i) {
      EXPECT_NEAR(w.TextBox1[i]->mapTo(&w, QPoint(0, 0)).x(), left, 1) << "field " << i << ", language " << lang;
      EXPECT_GE(w.Label3[i]->width(), w.Label3[i]->sizeHint().width()) << "label " << i << ", language " << lang;
      EXPECT_LT(w.Label3[i]->mapTo(&w, QPoint(w.Label3[i]->width(), 0)).x(), left + 1);
    }
    EXPECT_NEAR(w.Text2->mapTo(&w, QPoint(0, 0)).x(), left, 1);
  }
  SetLanguage(1);
}

}  // namespace
}  // namespace tz::test
