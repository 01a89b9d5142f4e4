// The check of cut texts that the screen tests rely on: each small window shows one way a
// text can be hidden in part, and the check must name its control; the same window with room
// enough must pass.
#include "tests/shell/cut_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QStandardItemModel>
#include <functional>
#include <memory>

namespace tz::test {
namespace {

// Builds each small window twice from one recipe, once with a text partly hidden and once with
// room enough, and runs CutTextsIn on the shown window. The cut one must yield a line with the
// control's name, the roomy one no line at all. The name is the Qt object name, so a builder has
// to give its control the same name as `control`.
struct CutCase {
  const char* what;
  const char* control;  // the control the check must name
  // Builds the case in `window`; `fits` gives every control the room it needs.
  std::function<void(QWidget& window, bool fits)> build;
};

// The label gets its full preferred size, so only what a case does afterwards can hide its text.
// The parent owns it.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->resize(label->sizeHint());
  return label;
}

const QString kLong = "Power-on password of the radio";

const CutCase kCases[] = {
    {"a label clipped by its frame", "Caption",
     [](QWidget& window, bool fits) {
       auto* frame = new QGroupBox(&window);
       frame->setObjectName("Frame");
       QLabel* label = NewLabel(frame, "Caption", kLong);
       label->move(10, 20);
       // The label keeps its full width; only its parent shrinks, so comparing the label with its
       // own text would not find the cut. The 30 extra pixels cover the offset of 10 and leave 20.
       frame->setGeometry(0, 0, fits ? label->width() + 30 : label->width() / 2, 60);
     }},
    {"a label clipped by its page", "Caption",
     [](QWidget& window, bool fits) {
       auto* tabs = new QTabWidget(&window);
       auto* page = new QWidget;
       // The page is made without a parent; addTab hands it to the tab widget, which then owns it.
       tabs->addTab(page, "Page");
       QLabel* label = NewLabel(page, "Caption", kLong);
       label->move(5, 5);
       tabs->setGeometry(0, 0, fits ? label->width() + 60 : label->width() / 2, 120);
     }},
    {"a wrapped label with room for one line of three", "Note",
     [](QWidget& window, bool fits) {
       QLabel* label = NewLabel(&window, "Note", kLong + " " + kLong + " " + kLong);
       label->setWordWrap(true);
       // One phrase and 8 pixels wide, so the three phrases need several lines. The cut case has
       // the height of one line and 2 pixels.
       const int width = label->fontMetrics().horizontalAdvance(kLong) + 8;
       label->resize(width, fits ? label->heightForWidth(width) : label->fontMetrics().height() + 2);
     }},
    {"a label squeezed to nothing", "Caption",
     [](QWidget& window, bool fits) {
       QLabel* label = NewLabel(&window, "Caption", kLong);
       // With no width the label has no visible area at all, and must still be reported rather
       // than passed over as empty.
       if (!fits) label->resize(0, label->height());
     }},
    {"an OK button under a frame raised over it", "CommandOK",
     [](QWidget& window, bool fits) {
       auto* ok = new QPushButton("OK", &window);
       ok->setObjectName("CommandOK");
       ok->setGeometry(20, 100, ok->sizeHint().width(), ok->sizeHint().height());
       auto* frame = new QGroupBox("Frame", &window);
       frame->setObjectName("Frame");
       // The button starts at y = 100: a frame 90 high ends above it, one 140 high reaches over
       // it.
       frame->setGeometry(0, 0, 200, fits ? 90 : 140);
       frame->raise();
     }},
    {"a number field too narrow for its value", "Frequency",
     [](QWidget& window, bool fits) {
       auto* spin = new QDoubleSpinBox(&window);
       spin->setObjectName("Frequency");
       // Decimals and range come before the value, because setValue rounds and clamps to them:
       // with the defaults of 2 decimals and a maximum of 99.99, 145.12345 would not survive.
       spin->setDecimals(5);
       spin->setRange(0, 1000);
       spin->setValue(145.12345);
       spin->resize(fits ? spin->sizeHint().width() : 40, spin->sizeHint().height());
     }},
    {"a grid cell narrower than its delegate draws it", "Codes",
     [](QWidget& window, bool fits) {
       auto* grid = new QTableView(&window);
       grid->setObjectName("Codes");
       // A view does not own its model, so the grid is made the model's parent and deletes it.
       auto* model = new QStandardItemModel(2, 1, grid);
       model->setHorizontalHeaderLabels({"Code"});
       model->setItem(0, 0, new QStandardItem("0123456789ABCDEF"));
       model->setItem(1, 0, new QStandardItem("1"));
       grid->setModel(model);
       grid->setGeometry(0, 0, 400, 200);
       // The width is set after the model, which brings the column into being. The extra 24 pixels
       // leave room for the margins around the text.
       grid->setColumnWidth(0, fits ? grid->fontMetrics().horizontalAdvance("0123456789ABCDEF") + 24 : 40);
     }},
};

TEST(CutTextsTest, NamesEveryTextHiddenInPartAndPassesWhatFits) {
  for (const CutCase& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const bool fits : {false, true}) {
      // A new window for each run, so no control of the cut variant is left in the roomy one.
      auto window = std::make_unique<QWidget>();
      window->resize(500, 400);
      c.build(*window, fits);
      window->show();
      // Showing the window and handling its pending events lets Qt settle sizes and layouts before
      // the check measures them.
      QApplication::processEvents();
      const std::vector<std::string> cut = CutTextsIn(window.get());
      if (fits) {
        EXPECT_TRUE(cut.empty()) << Lines(cut);
      } else {
        // Other controls may be named as well; it is enough that the expected one is among them.
        EXPECT_NE(Lines(cut).find(c.control), std::string::npos) << "nothing named the control; found:\n" << Lines(cut);
      }
    }
  }
}

}  // namespace
}  // namespace tz::test
