// Qt's save dialog as the program sets it up: the name a typed name without extension
// becomes, and whether the dialog itself asks before an existing file is chosen.
#include "shell/file_chooser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <set>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// Types `name` into the dialog's file name box and presses Save. A question the dialog asks
// meanwhile is answered No and its text kept in `asked`.
QString TypeAndSave(QFileDialog& dialog, const QString& name, QString& asked) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.show();
  auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
  EXPECT_NE(box, nullptr);
  if (!box) return {};
  if (!name.isEmpty()) box->setText(name);  // else the start name stands
  QString chosen;
  QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog, [&](const QString& f) { chosen = f; });
  // The question is a modal box of its own: answer it from inside its loop.
  QTimer::singleShot(0, &dialog, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* question = qobject_cast<QMessageBox*>(w); question && question->isVisible()) {
        asked = question->text();
        question->button(QMessageBox::No)->click();
      }
    }
  });
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  EXPECT_NE(buttons, nullptr);
  if (buttons && buttons->button(QDialogButtonBox::Save)) buttons->button(QDialogButtonBox::Save)->click();
  return chosen;
}

TEST(FileChooser, EachKindOfFileAddsItsOwnExtensionAndTheDialogAsksOnceToReplace) {
  struct Case {
    const char* what;
    SaveRequest request;
    const char* typed;  // "" presses Save on the start name
    const char* saved;  // "" when the dialog chose nothing
    bool asks;
  };
  TempDir dir;
  WriteText(dir / "radio.rdt", "codeplug");
  WriteText(dir / "radio.dcf", "export");
  WriteText(dir / "old.CSV", "list");
  const QString start = QString::fromStdString((dir / "radio.dcf").string());
  const Case cases[] = {
      {"CSV list", SaveOfKind("Channel (*.CSV)|*.CSV"), "mychannels", "mychannels.CSV", false},
      {"list file", SaveOfKind("Lists (*.LST)|*.LST"), "all", "all.LST", false},
      {"dcf", SaveOfKind("Raw (*.dcf)|*.dcf"), "g606", "g606.dcf", false},
      {"picture", SaveOfKind("Boot (*.bin)|*.bin"), "boot", "boot.bin", false},
      {"APRS data", SaveOfKind("data file|*.dat"), "heard", "heard.dat", false},
      {"phone app", SaveOfKind(" (*.db3)|*.db3"), "radio", "radio.db3", false},
      {"another extension", SaveOfKind("Channel (*.CSV)|*.CSV"), "mychannels.txt", "mychannels.txt", false},
      {"existing CSV", SaveOfKind("Channel (*.CSV)|*.CSV"), "old", "", true},
      {"existing CSV, the command asks", SaveOfKind("Channel (*.CSV)|*.CSV", {}, ReplaceQuestion::ByCommand), "old",
       "old.CSV", false},
      // The .dcf export started on the codeplug's base name: Save at once asks about the
      // export it would replace, never about the codeplug.
      {"Save on the start name", SaveOfKind("Raw (*.dcf)|*.dcf", start), "", "", true},
      {"Save As", {"Codeplug (*.rdt)|*.rdt", {}, "rdt", true}, "copy", "copy.rdt", false},
      {"Save As over a codeplug", {"Codeplug (*.rdt)|*.rdt", {}, "rdt", true}, "radio", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString startName = c.request.startName.isEmpty() ? QString::fromStdString(dir.path().string()) : c.request.startName;
    QFileDialog dialog(nullptr, QString(), startName, QtFilter(c.request.filter));
    SetUpSaveDialog(dialog, c.request);
    QString asked;
    const QString chosen = TypeAndSave(dialog, c.typed, asked);
    EXPECT_EQ(chosen.toStdString(), *c.saved ? (dir / c.saved).string() : std::string());
    EXPECT_EQ(!asked.isEmpty(), c.asks) << asked.toStdString();
    // The question names the file that would be replaced.
    if (c.asks) EXPECT_TRUE(asked.contains(*c.typed ? QString(c.typed) : QString("radio.dcf"))) << asked.toStdString();
  }
}

// The names Qt's own dialog lists in `folder` under the filter's first entry, once it lists
// `expected` (or when a generous deadline passes: the folder is read by a thread of Qt's).
std::set<std::string> ListedFiles(const std::filesystem::path& folder, const QString& filter,
                                  const std::set<std::string>& expected) {
  QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.string()), QtFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr);
  std::set<std::string> listed;
  if (!model) return listed;
  const QDeadlineTimer deadline(20000);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    listed.clear();
    const QModelIndex root = model->index(QString::fromStdString(folder.string()));
    for (int r = 0; r < model->rowCount(root); ++r) listed.insert(model->index(r, 0, root).data().toString().toStdString());
  } while (listed != expected && !deadline.hasExpired());
  return listed;
}

TEST(FileChooser, AnOpenDialogListsTheFilesOfItsKind) {
  TempDir dir;
  for (const char* name : {"boot.bmp", "photo.JPG", "notes.txt", "boot.bin", "radio.rdt", "g606.dcf", "Channel.CSV",
                           "down.cgi"})
    WriteText(dir / name, "x");
  struct Case {
    const char* filter;
    std::set<std::string> listed;
  };
  const Case cases[] = {
      // An entry of several patterns, as the picture window names BMP and JPEG files.
      {"Picture Files (*.bmp;*.jpg)|*.bmp;*.jpg", {"boot.bmp", "photo.JPG"}},
      {"Pictures|*.bmp;*.jpg", {"boot.bmp", "photo.JPG"}},
      {"Codeplug (*.rdt)|*.rdt|DCF (*.dcf)|*.dcf|All (*)|*", {"radio.rdt"}},
      {"Channel (*.CSV)|*.CSV|Down Contact List (*.cgi)|*.cgi", {"Channel.CSV"}},
      {"Bin (*.bin)|*.bin", {"boot.bin"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedFiles(dir.path(), c.filter, c.listed), c.listed) << c.filter;
  EXPECT_EQ(QtFilter("Picture Files (*.bmp;*.jpg)|*.bmp;*.jpg|All|*").toStdString(),
            "Picture Files (*.bmp *.jpg);;All (*)");
}

TEST(FileChooser, TheExtensionComesFromTheFiltersFirstPattern) {
  const std::pair<const char*, const char*> cases[] = {
      {"text (*.CSV)|*.CSV", "CSV"},      {" (*.db3)|*.db3", "db3"},
      {"data file|*.dat", "dat"},         {"a|*.bin|b|*.dcf", "bin"},
      {"pictures|*.bmp;*.jpg", "bmp"},    {"all|*", ""},
      {"all|*.*", ""},                    {"", ""},
  };
  for (const auto& [filter, suffix] : cases) EXPECT_EQ(FilterSuffix(filter).toStdString(), suffix) << filter;
}

}  // namespace
}  // namespace tz::test
