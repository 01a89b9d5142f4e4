#pragma once
// The two bulk tools of the Tools menu: set or clear the hide flag of every zone in use, or
// the talker-alias flag of every channel in use (the VFO channels included), at once. They
// are not record editors: one choice and OK, which changes the working tables directly.
// Their texts are fixed and shown as they stand in every language.
#include <QDialog>
#include <functional>
#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tz {

class BulkFlagTool : public QDialog {
  Q_OBJECT
 public:
  // `set(on)` writes the flag of every record the tool acts on.
  BulkFlagTool(const char* name, const QString& title, const QString& frameCaption, std::function<void(bool)> set,
               QWidget* parent = nullptr);

  QRadioButton* AllChecked() const { return checked_; }
  QRadioButton* AllUnchecked() const { return unchecked_; }
  QPushButton* OkButton() const { return ok_; }

  // The quick help of the window; runs when the window opens.
  void Form_Load();

 private:
  std::function<void(bool)> set_;
  QGroupBox* frame_ = nullptr;
  QRadioButton* checked_ = nullptr;
  QRadioButton* unchecked_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// The tools' windows (Frm_ZoneHide, Frm_ChannelAlias), not yet shown.
std::unique_ptr<BulkFlagTool> MakeZoneHideTool(QWidget* parent);
std::unique_ptr<BulkFlagTool> MakeChannelAliasTool(QWidget* parent);
// The Tools-menu commands: each shows its window modally.
void ShowZoneHideTool(QWidget* parent);
void ShowChannelAliasTool(QWidget* parent);

}  // namespace tz
