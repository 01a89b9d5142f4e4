#pragma once
// What most editor windows do to their widgets: texts into Qt, the language key a widget's
// text is looked up by, its help tip, and the frame an in-cell editor stands in.
#include <QFrame>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/lang.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {

inline QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
inline QString LangQ(std::int32_t key) { return Q(GetLangText(key)); }

// The language key the widget's text is looked up by when the language changes.
inline void SetKey(QWidget* w, std::int32_t key) { w->setProperty(kTagProperty, QString::number(key)); }
// The text the help pane shows while the pointer is over the widget.
inline void SetHelp(QWidget* w, const char* help) { w->setProperty(kHelpTipProperty, QString::fromUtf8(help)); }

// An in-cell editor: a borderless frame beside the grid holding one control, hidden until used.
inline QFrame* EditFrame(QWidget* parent, const QString& name, QWidget* control) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::NoFrame);
  control->setParent(frame);
  frame->hide();
  return frame;
}

// Heights are kept in metres and may be shown in feet.
inline constexpr double kFeetPerMetre = 3.2808399;
inline constexpr double kMetresPerFoot = 0.3048;

}  // namespace tz
