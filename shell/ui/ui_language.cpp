#include "shell/ui/ui_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <set>

#include "core/lang.h"
#include "core/run_settings.h"
#include "platform/numbers.h"

namespace tz {

namespace {

QString PropertyText(const QObject* o, const char* name) { return o->property(name).toString(); }

// The text of the key in the property, or nothing when the property holds no key.
std::optional<QString> TextOfProperty(const QObject* o, const char* name) {
  std::optional<std::int32_t> key = LangKeyOf(PropertyText(o, name));
  if (!key) return std::nullopt;
  return LangQText(*key);
}

// The key at the start of a property text (0 when it does not begin with a number).
std::int32_t LeadingKey(const QObject* o, const char* name) {
  const double v = LeadingValue(PropertyText(o, name).toStdString());
  if (!(v > 0) || v > 2147483647.0) return 0;
  return static_cast<std::int32_t>(v);
}

void SetCaption(QWidget* w, const QString& text) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
}

// A menu item takes the key from its "Tag", or the first time from its own text.
void ApplyToMenuItem(QAction* a) {
  if (a->isSeparator()) return;
  std::optional<std::int32_t> key = LangKeyOf(PropertyText(a, kTagProperty));
  if (!key) {
    key = LangKeyOf(a->text());
    if (!key) return;
    a->setProperty(kTagProperty, QString::number(*key));
  }
  a->setText(LangQText(*key));
}

void ApplyToMenu(QWidget* menu, std::set<QAction*>& done) {
  for (QAction* a : menu->actions()) {
    if (!done.insert(a).second) continue;
    ApplyToMenuItem(a);
    if (QMenu* sub = a->menu()) ApplyToMenu(sub, done);
  }
}

}  // namespace

std::optional<std::int32_t> LangKeyOf(const QString& text) {
  std::optional<double> v = TryValueOfText(text.toStdString());
  if (!v) return std::nullopt;
  try {
    return ToInt32(*v);
  } catch (const OverflowError&) {
    return std::nullopt;
  }
}

QString LangQText(std::int32_t key) { return QString::fromStdString(GetLangText(key)); }

void ApplyFormLanguage(QWidget* window) {
  if (std::optional<QString> caption = TextOfProperty(window, kTagProperty)) window->setWindowTitle(*caption);

  // Each control gets the UI face itself; menus keep theirs.
  const std::string& face = Settings().UiFontName;

  std::set<QAction*> menuItems;
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) ApplyToMenu(bar, menuItems);
  for (QMenu* menu : window->findChildren<QMenu*>()) ApplyToMenu(menu, menuItems);

  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) continue;
    if (!face.empty()) {
      QFont f = w->font();
      f.setFamilies({QString::fromStdString(face)});
      w->setFont(f);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (std::optional<QString> t = TextOfProperty(label, kTagProperty)) label->setText(*t);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        if (std::optional<QString> t = TextOfProperty(page, kTagProperty)) tabs->setTabText(i, *t);
        if (std::optional<QString> t = TextOfProperty(page, kToolTipProperty)) tabs->setTabToolTip(i, *t);
      }
    } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
      for (QAction* a : bar->actions())
        if (std::optional<QString> t = TextOfProperty(a, kToolTipProperty)) a->setToolTip(*t);
    } else {
      if (std::int32_t key = LeadingKey(w, kTagProperty)) SetCaption(w, LangQText(key));
      if (std::int32_t key = LeadingKey(w, kToolTipProperty)) w->setToolTip(LangQText(key));
    }
  }
}

void SetOkCancelCaptions(QWidget* window) {
  if (auto* ok = window->findChild<QAbstractButton*>("CommandOK")) ok->setText(LangQText(90000));
  if (auto* cancel = window->findChild<QAbstractButton*>("CommandCancel")) cancel->setText(LangQText(90001));
}

void SetCloseCaption(QWidget* window) {
  if (auto* close = window->findChild<QAbstractButton*>("CommandClose")) close->setText(LangQText(90002));
}

}  // namespace tz
