/*
 * Asks for one choice between checked and unchecked and applies it to a whole table in a single
 * pass. The dialog knows nothing of zones or channels: each Make function hands it a callback that
 * loops over its table, and OK runs that callback before closing. Leaving the window any other way
 * changes nothing.
 */
#include "editors/channels/bulk_flag_tools.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/codeplug.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

// The name serves three times: as object name, as help-tip key and, through Form_Load, as the
// quick-help form.
BulkFlagTool::BulkFlagTool(const char* name, const QString& title, const QString& frameCaption,
                           std::function<void(bool)> set, QWidget* parent)
    : QDialog(parent), set_(std::move(set)) {
  setObjectName(name);
  setProperty(kHelpTipProperty, QString::fromUtf8(name));
  setWindowTitle(title);
  auto* outer = new QVBoxLayout(this);
  frame_ = new QGroupBox(frameCaption, this);
  frame_->setObjectName("Frame1");
  auto* inner = new QVBoxLayout(frame_);
  checked_ = new QRadioButton(LangQText(99467), frame_);
  checked_->setObjectName("OptAllChecked");
  unchecked_ = new QRadioButton(LangQText(99468), frame_);
  unchecked_->setObjectName("OptAllUNChecked");
  // The preset choice, so pressing OK straight away clears the flag everywhere.
  unchecked_->setChecked(true);
  inner->addWidget(checked_);
  inner->addWidget(unchecked_);
  outer->addWidget(frame_);
  ok_ = new QPushButton(LangQText(90000), this);
  ok_->setObjectName("cmdOk");
  ok_->setAutoDefault(false);
  outer->addWidget(ok_, 0, Qt::AlignRight);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Reading one button is enough, since radio buttons in the same frame exclude each other.
    set_(checked_->isChecked());
    accept();
  });
}

void BulkFlagTool::Form_Load() { SetHelpTipForm(objectName().toStdString()); }

std::unique_ptr<BulkFlagTool> MakeZoneHideTool(QWidget* parent) {
  return std::make_unique<BulkFlagTool>(
      "Frm_ZoneHide", LangQText(99490), LangQText(99490),
      [](bool on) {
        const auto& read = std::as_const(Live()).Zones;
        // Entries are tested through the const view and written only if Valid is exactly 1. With
        // Valid 1, 0, 1 and on true, zones 0 and 2 get ZoneHide 1 while zone 1 keeps its value.
        for (std::size_t i = 0; i < read.size(); ++i)
          if (read[i].Valid == 1) Live().Zones[i].ZoneHide = on ? 1 : 0;
      },
      parent);
}

std::unique_ptr<BulkFlagTool> MakeChannelAliasTool(QWidget* parent) {
  return std::make_unique<BulkFlagTool>(
      "Frm_ChannelAlias", LangQText(99491), LangQText(99491),
      [](bool on) {
        const auto& read = std::as_const(Live()).Channels;
        for (std::size_t i = 0; i < read.size(); ++i)
          if (read[i].Valid == 1) Live().Channels[i].ChannelAlias = on ? 1 : 0;
      },
      parent);
}

namespace {

// Owns the tool until the modal loop ends, then frees it. Form_Load has to be called here because
// the constructor does not set the quick help.
void ShowTool(std::unique_ptr<BulkFlagTool> tool) {
  tool->Form_Load();
  ExecModal(*tool);
}

}  // namespace

void ShowZoneHideTool(QWidget* parent) { ShowTool(MakeZoneHideTool(parent)); }
void ShowChannelAliasTool(QWidget* parent) { ShowTool(MakeChannelAliasTool(parent)); }

}  // namespace tz
