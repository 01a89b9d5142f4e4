// The port dialog over pseudo-terminals that the test makes, and the start-up check of the
// stored port.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "link/port.h"
#include "platform/ini.h"
#include "platform/port_list.h"
#include "shell/dialogs/port_dialog.h"
#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// A pseudo-terminal that lives as long as the object.
class Pty {
 public:
  Pty() {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ >= 0 && grantpt(fd_) == 0 && unlockpt(fd_) == 0) path_ = ptsname(fd_);
  }
  ~Pty() {
    if (fd_ >= 0) close(fd_);
  }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

class PortDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = PortListing();
    savedPort_ = Port().ComPort;
    // Only the pseudo-terminals: the machine's own ports would make the list unpredictable.
    PortListing() = PortListSource{noDevices_.path(), noDevices_.path(), {}};
    ASSERT_FALSE(a.path().empty());
    ASSERT_FALSE(b.path().empty());
    std::filesystem::remove(SetupFile());
    ClearProfileCache();
  }
  void TearDown() override {
    PortListing() = saved_;
    Port().ComPort = savedPort_;
  }
  static std::string StoredPort() { return ReadProfileString(SetupFile(), kSetupSection, "comPort", "none"); }
  static QStringList Paths(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemData(i).toString();
    return out;
  }

  TempDir noDevices_;
  Pty a, b;
  PortListSource saved_;
  std::string savedPort_;
};

TEST_F(PortDialogTest, ListsThePseudoTerminalsKeepsTheSelectionOverARefreshAndStoresThePath) {
  PortListing().ExtraPorts = {a.path(), b.path()};
  Port().ComPort = b.path();
  FrmComSet d;
  EXPECT_EQ(Paths(d.ComboBox1), (QStringList{QString::fromStdString(a.path()), QString::fromStdString(b.path())}));
  EXPECT_EQ(d.ComboBox1->currentText().toStdString(), b.path());
  EXPECT_EQ(d.PortID, b.path());
  EXPECT_TRUE(d.ReShowComPortTimer->isActive());
  EXPECT_EQ(d.ReShowComPortTimer->interval(), 3000);

  Pty c;  // a cable plugged in while the dialog is open
  PortListing().ExtraPorts.push_back(c.path());
  d.ReShowComPort();
  EXPECT_EQ(d.ComboBox1->count(), 3);
  EXPECT_EQ(d.PortID, b.path());
  EXPECT_EQ(d.ComboBox1->currentData().toString().toStdString(), b.path());

  d.ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(d.PortID, c.path());
  d.CommandOK->click();
  EXPECT_FALSE(d.ReShowComPortTimer->isActive());
  EXPECT_EQ(Port().ComPort, c.path());
  EXPECT_EQ(StoredPort(), c.path());
}

TEST_F(PortDialogTest, AMissingStoredPortSelectsTheFirstAndCancelKeepsIt) {
  PortListing().ExtraPorts = {a.path(), b.path()};
  Port().ComPort = "/dev/ttyUSB77";
  {
    FrmComSet d;
    EXPECT_EQ(d.PortID, a.path());
    d.CommandCancel->click();
  }
  EXPECT_EQ(Port().ComPort, "/dev/ttyUSB77");
  EXPECT_EQ(StoredPort(), "none");
  FrmComSet d;
  d.CommandOK->click();
  EXPECT_EQ(Port().ComPort, a.path());
}

TEST_F(PortDialogTest, AReplacedPortOfTheSameCountLeavesTheVisibleListAsItWas) {
  PortListing().ExtraPorts = {a.path()};
  FrmComSet d;
  PortListing().ExtraPorts = {b.path()};
  d.ReShowComPort();
  EXPECT_EQ(Paths(d.ComboBox1), (QStringList{QString::fromStdString(a.path())}));
  EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
}

TEST_F(PortDialogTest, WithoutPortsNothingIsSelectedAndOkForgetsThePort) {
  Port().ComPort = a.path();
  FrmComSet d;
  EXPECT_EQ(d.ComboBox1->count(), 0);
  EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
  EXPECT_EQ(d.PortID, "");
  d.CommandOK->click();
  EXPECT_EQ(Port().ComPort, "");
  EXPECT_EQ(StoredPort(), "none");
}

TEST_F(PortDialogTest, StartUpReplacesAStoredPortThatIsGone) {
  PortListing().ExtraPorts = {a.path()};
  // A pseudo-terminal set as the port (the emulator's) is kept, and the dialog lists it.
  Port().ComPort = b.path();
  ReplaceMissingComPort();
  EXPECT_EQ(Port().ComPort, b.path());
  EXPECT_EQ(StoredPort(), "none");  // present: nothing written
  FrmComSet d;
  EXPECT_EQ(Paths(d.ComboBox1), (QStringList{QString::fromStdString(a.path()), QString::fromStdString(b.path())}));
  EXPECT_EQ(d.PortID, b.path());

  Port().ComPort = "/dev/ttyUSB77";
  ReplaceMissingComPort();
  EXPECT_EQ(Port().ComPort, a.path());
  EXPECT_EQ(StoredPort(), a.path());
  PortListing().ExtraPorts.clear();
  Port().ComPort = "/dev/ttyUSB78";
  ReplaceMissingComPort();
  EXPECT_EQ(Port().ComPort, "");
  EXPECT_EQ(StoredPort(), "");
}

// A port that appeared after the list was made (a new pseudo-terminal of the emulator) is
// typed; a path that names no device is refused and the dialog stays open.
TEST_F(PortDialogTest, ATypedDevicePathIsCheckedWhenChosen) {
  PortListing().ExtraPorts = {a.path()};
  Port().ComPort = a.path();
  FrmComSet d;
  d.show();
  EXPECT_TRUE(d.ComboBox1->isEditable());
  TestPrompt().Reset();
  d.ComboBox1->setEditText("/dev/no-such-port");
  d.CommandOK->click();
  ASSERT_EQ(TestPrompt().shown.size(), 1u);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Port().ComPort, a.path());
  EXPECT_EQ(StoredPort(), "none");

  // Typed while the list is scanned again: the text stays.
  d.ComboBox1->setEditText(QString::fromStdString(b.path()));
  d.ReShowComPort();
  EXPECT_EQ(d.ComboBox1->currentText().toStdString(), b.path());
  TestPrompt().Reset();
  d.CommandOK->click();
  EXPECT_TRUE(TestPrompt().shown.empty());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(Port().ComPort, b.path());
  EXPECT_EQ(StoredPort(), b.path());
  EXPECT_TRUE(ComPortExists(b.path()));  // listed from now on
}

}  // namespace
}  // namespace tz::test
