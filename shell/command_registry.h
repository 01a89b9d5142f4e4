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

namespace tz {

class CommandRegistry : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  // Adds or replaces the handler of a command; an empty handler removes it.
  void Register(const std::string& name, Handler handler);
  bool Has(const std::string& name) const;
  // Runs the command; false when it has no handler.
  bool Run(const std::string& name) const;

 signals:
  void Changed();

 private:
  std::map<std::string, Handler> handlers_;
};

// The registry of menu, tool bar and tree commands, by the menu item's name (for example
// "mnuFileOpen") or, for the settings windows of the tree, the window's name ("Frm_Opt").
CommandRegistry& Commands();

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
