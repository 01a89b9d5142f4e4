#pragma once
// The commands of the main window's menus, tool bar and tree that open windows or run work of
// other parts of the program, and the record editors that a grid opens by list kind. Each
// part registers its handler when it exists; until then the menu items of its commands stay
// disabled and a grid without an editor opens nothing.
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tz {

class CommandRegistry : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  // Adds or replaces the handler of a command; an empty handler removes it.
  void Register(const std::string& name, Handler handler);
  bool Has(const std::string& name) const;
  // The names of the commands that have a handler, in name order.
  std::vector<std::string> Names() const;
  // Runs the command; false when it has no handler or may not run now.
  bool Run(const std::string& name) const;

  // While long work runs (a radio transfer, a file load, an import or export), the commands
  // that would start another such work are disabled and refused.
  void SetBusy(bool busy);
  bool Busy() const { return busy_; }
  // True when the command has a handler and may run now.
  bool Enabled(const std::string& name) const;
  // True for the commands that start long work or replace the data.
  static bool StartsWork(const std::string& name);

 signals:
  void Changed();

 private:
  std::map<std::string, Handler> handlers_;
  bool busy_ = false;
};

// The registry of menu, tool bar and tree commands, by the menu item's name (for example
// "mnuFileOpen") or, for the settings windows of the tree, the window's name ("Frm_Opt").
CommandRegistry& Commands();

// Marks the run of long work for its lifetime.
class BusyScope {
 public:
  BusyScope() : was_(Commands().Busy()) { Commands().SetBusy(true); }
  ~BusyScope() { Commands().SetBusy(was_); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool was_;
};

// The record editor of each list kind: shown modally; it finds its record through the edit
// state (the list kind and its current row) and may move the current row.
class EditorRegistry {
 public:
  using Opener = std::function<void()>;
  void Register(std::int16_t listKind, Opener opener);
  bool Has(std::int16_t listKind) const;
  // Opens the editor; false when the kind has none.
  bool Open(std::int16_t listKind) const;

 private:
  std::map<std::int16_t, Opener> openers_;
};

EditorRegistry& Editors();

}  // namespace tz
