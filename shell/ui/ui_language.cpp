#include "shell/ui/ui_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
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

// A menu caption as a tool tip: no accelerator and no "..." of an item that opens a window.
QString ToolTipOfCaption(const QString& caption) {
  QString tip = WithoutAccelerator(caption).trimmed();
  if (tip.endsWith("...")) tip.chop(3);
  else if (tip.endsWith(u'\u2026')) tip.chop(1);
  return tip.trimmed();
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

QString WithoutAccelerator(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    // The Chinese form "新建(&N)" loses the whole bracket.
    if ((c == '(' || c == u'\uFF08') && i + 3 < caption.size() && caption[i + 1] == '&' && caption[i + 2] != '&' &&
        (caption[i + 3] == ')' || caption[i + 3] == u'\uFF09')) {
      i += 3;
      continue;
    }
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += c;
  }
  return out;
}

QString QtLanguageCode(int langIndex) {
  switch (langIndex) {
    case 2: return "zh_CN";
    case 3: return "zh_TW";
    case 4: return "de";
    case 5: return "ru";
    default: return {};
  }
}

void ApplyQtLanguage() {
  static QTranslator* installed = nullptr;
  static QString installedCode;
  const QString code = QtLanguageCode(Language().LangIndex);
  if (code == installedCode && (installed || code.isEmpty())) return;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  installedCode = code;
  if (code.isEmpty() || !QCoreApplication::instance()) return;
  auto* translator = new QTranslator;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // "qt_xx" gathers every Qt module's texts; some systems ship only the base module's.
  if (translator->load("qt_" + code, folder) || translator->load("qtbase_" + code, folder)) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}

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
      // A tool tip shares its text with a menu caption but shows no accelerator.
      for (QAction* a : bar->actions())
        if (std::optional<QString> t = TextOfProperty(a, kToolTipProperty)) a->setToolTip(ToolTipOfCaption(*t));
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
