/*
 * Reads the radio's information area into the shared ProductInfo() record and presents that record
 * in a window whose text fields cannot be edited. ParseEmbeddedInfo has to run before a FrmEMG is
 * built, because the constructor ends in ShowByData, which only reads the record; ShowEmbeddedInfo
 * keeps this order. The band combo stays usable in the open window: a new choice runs ShowBand,
 * which replaces the band text and nothing else.
 */
#include "shell/dialogs/embedded_info.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/comm_data.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/radio_map.h"
#include "link/product_info.h"
#include "link/transfer.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "shell/dialogs/window_services.h"
#include "shell/model_info.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {
namespace {

// The bytes from `address` up to the first 0x00 (or 0xFF with `stopAtFF`), at most `max`.
std::string AreaBytes(std::int64_t address, std::size_t max, bool stopAtFF) {
  std::string out;
  for (std::size_t i = 0; i < max; ++i) {
    const std::uint8_t b = CommData().Get(address + static_cast<std::int64_t>(i));
    // The ending byte is not part of the result. With max 4, the bytes 41 42 FF 43 give "AB" when
    // stopAtFF is set and all four bytes when it is not.
    if (b == 0x00 || (stopAtFF && b == 0xFF)) break;
    out += static_cast<char>(b);
  }
  return out;
}

// The field's own size N is also the read limit, so text without a 0x00 still ends after N bytes.
// 0xFF does not end these fields; it is kept as data.
template <std::size_t N>
void ReadField(FixedText<N>& field, std::int64_t address) {
  field.AssignEnded(RTrimNull(CpView::OfBytes(AreaBytes(address, N, false))));
}

// Language keys of the captions.
struct Captions {
  std::int32_t window;
  std::int32_t label2;
  std::int32_t label3[FrmEMG::kFieldCount];
  std::int32_t label4[2];
  std::int32_t frame1;
};

// The position of a key decides which value it captions: label3[i] stands beside TextBox1[i], and
// ShowByData fills the boxes by fixed index. 99478 is label3[4], for example, and so captions the
// repair reason. Reordering the keys means reordering the boxes too.
constexpr Captions kCaptions = {99472,
                                99473,
                                {99474, 99475, 99476, 99477, 99478, 99479, 99480, 99481, 99482, 99483, 99484, 99485, 99486},
                                {99487, 99488},
                                99489};

// QString::fromStdString expects UTF-8, so the record's code-page text has to be converted first.
QString Show(CpView dataText) { return QString::fromStdString(ToUtf8(dataText)); }

}  // namespace

void ParseEmbeddedInfo() {
  ProductInfoRecord& p = ProductInfo();
  // The code is copied unchecked; ShowByData tests its range before using it as a combo index.
  p.BandCode = Transfer().RadioBandCode;
  // Unlike the fields below, the area code also ends at 0xFF, and it takes four bytes at most.
  p.AreaCode = RTrimNull(CpView::OfBytes(AreaBytes(radio_map::kInfoAreaCode, 4, true)));
  ReadField(p.SerialNumber, radio_map::kInfoSerialNumber);
  ReadField(p.ProductionDate, radio_map::kInfoProductionDate);
  ReadField(p.ManufactureCode, radio_map::kInfoManufactureCode);
  ReadField(p.MaintainedDate, radio_map::kInfoMaintainedDate);
  ReadField(p.DealerCode, radio_map::kInfoDealerCode);
  ReadField(p.StockDate, radio_map::kInfoStockDate);
  ReadField(p.SellDate, radio_map::kInfoSellDate);
  ReadField(p.Seller, radio_map::kInfoSeller);
  ReadField(p.RepairReason, radio_map::kInfoRepairReason);
}

FrmEMG::FrmEMG(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmEMG");
  const Captions& c = kCaptions;
  setWindowTitle(LangQText(c.window));

  // Model and band first, then the radio's own fields; the dealer's codes and dates stand
  // in the dealer frame.
  auto* fields = new QGridLayout;
  auto* dealer = new QGridLayout;
  Frame1 = new QGroupBox(LangQText(c.frame1), this);
  Frame1->setObjectName("Frame1");
  Frame1->setLayout(dealer);
  for (int i = 0; i < 2; ++i) {
    Label4[i] = new QLabel(LangQText(c.label4[i]), this);
    Label4[i]->setObjectName(QString("Label4_%1").arg(i));
    Label4[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Combo1[i] = new QComboBox(this);
    Combo1[i]->setObjectName(QString("Combo1_%1").arg(i));
    fields->addWidget(Label4[i], i, 0);
    fields->addWidget(Combo1[i], i, 1);
  }
  Text2 = new QPlainTextEdit(this);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Five text lines high; a longer band text scrolls vertically.
  Text2->setFixedHeight(Text2->fontMetrics().lineSpacing() * 5);
  fields->addWidget(Text2, 2, 1);
  Label2 = new QLabel(LangQText(c.label2), this);
  Label2->setObjectName("Label2");
  for (int i = 0; i < kFieldCount; ++i) {
    Label3[i] = new QLabel(LangQText(c.label3[i]), this);
    Label3[i]->setObjectName(QString("Label3_%1").arg(i));
    Label3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextBox1[i] = new QLineEdit(this);
    TextBox1[i]->setObjectName(QString("TextBox1_%1").arg(i));
    TextBox1[i]->setReadOnly(true);
    const bool inDealer = i >= 7 && i <= 11;
    QGridLayout* grid = inDealer ? dealer : fields;
    // Fields 7 to 11 take rows 0 to 4 of the dealer frame. The others start at row 3, below the
    // model, the band and the band text, and field 12 closes the gap the dealer fields leave: 3 +
    // 12 - 5 = row 10, right under field 6 in row 9.
    const int row = inDealer ? i - 7 : 3 + (i < 7 ? i : i - 5);
    if (i == 4) {
      // The description label stands under the field's own label, so that the field lines
      // up with the others.
      Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A hidden label takes no room in the layout, so an empty caption leaves no blank line under
      // the field's label.
      Label2->setVisible(!Label2->text().isEmpty());
      auto* labels = new QVBoxLayout;
      labels->addWidget(Label3[i]);
      labels->addWidget(Label2);
      grid->addLayout(labels, row, 0);
    } else {
      grid->addWidget(Label3[i], row, 0);
    }
    grid->addWidget(TextBox1[i], row, 1);
  }
  // The labels inside the dealer frame take the same width as those outside it, less the
  // frame's inset, so that every field starts at the same left edge.
  int labelWidth = 0;
  for (QLabel* label : Label3) labelWidth = std::max(labelWidth, label->sizeHint().width());
  for (QLabel* label : Label4) labelWidth = std::max(labelWidth, label->sizeHint().width());
  labelWidth = std::max(labelWidth, Label2->sizeHint().width());
  // The dealer labels begin this far to the right of the outer ones, so the outer column is
  // widened by the same amount. With labels 120 wide and an inset of 12, the outer column gets 132
  // and the dealer column 120.
  const int inset = Frame1->contentsMargins().left() + dealer->contentsMargins().left();
  fields->setColumnMinimumWidth(0, labelWidth + inset);
  dealer->setColumnMinimumWidth(0, labelWidth);
  // The gap between label and field must be equal in both grids too, or the edges would still
  // differ.
  dealer->setHorizontalSpacing(fields->horizontalSpacing());
  CommandClose = new QPushButton(this);
  CommandClose->setObjectName("CommandClose");
  connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(Combo1[1], &QComboBox::currentIndexChanged, this, [this](int index) { ShowBand(index); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(Frame1);
  layout->addWidget(CommandClose, 0, Qt::AlignRight);
  setMinimumWidth(420);

  Set_Form_Font(this);
  ShowHelpTipForm("FrmLocalInformation");
  // The first entry moves the combo from index -1 to 0, which already runs ShowBand(0) through the
  // connection above; ShowByData then selects the real band. Captions count from 1 and codes from
  // 0, so "Band 1" is code 0 and "Band 19" is code 18.
  for (int band = 1; band <= kBandEntries; ++band) Combo1[1]->addItem(QString("Band %1").arg(band));
  SetCloseCaption(this);
  ShowByData();
}

void FrmEMG::ShowBand(int bandCode) {
  // Each CR LF pair becomes one line feed, which gives a single line break in the text box.
  QString text = QString::fromStdString(GetBandShowText(static_cast<std::int16_t>(bandCode)));
  Text2->setPlainText(text.replace("\r\n", "\n"));
}

void FrmEMG::ShowByData() {
  const ProductInfoRecord& p = ProductInfo();
  // Emptied first, so that a repeated call does not list the model twice.
  Combo1[0]->clear();
  Combo1[0]->addItem(QString::fromStdString(GetModelName(Model().ModelName)));
  Combo1[0]->setCurrentIndex(0);
  // A code without an entry falls back to the first one: with 19 entries, both -1 and 19 select
  // index 0.
  const int band = p.BandCode >= 0 && p.BandCode < Combo1[1]->count() ? p.BandCode : 0;
  Combo1[1]->setCurrentIndex(band);
  // Called directly as well, because selecting the index that is already current emits no signal;
  // band 0 right after construction is such a case.
  ShowBand(band);
  TextBox1[0]->setText(Show(RTrimNullView(p.AreaCode)));
  TextBox1[1]->setText(Show(p.SerialNumber.View()));
  TextBox1[2]->setText(Show(p.ProductionDate.View()));
  TextBox1[3]->setText(Show(p.MaintainedDate.View()));
  TextBox1[4]->setText(Show(p.RepairReason.View()));
  TextBox1[6]->setText(Show(p.ManufactureCode.View()));
  TextBox1[8]->setText(Show(p.DealerCode.View()));
  TextBox1[9]->setText(Show(p.StockDate.View()));
  TextBox1[10]->setText(Show(p.SellDate.View()));
  TextBox1[11]->setText(Show(p.Seller.View()));
}

void ShowEmbeddedInfo(QWidget* parent) {
  ParseEmbeddedInfo();
  FrmEMG window(parent);
  ExecModal(window);
}

}  // namespace tz
