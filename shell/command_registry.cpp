/*
 * Keeps two maps of callbacks, one of commands by name and one of record editors by list kind,
 * each reached through a single program-wide instance. Running a command looks up its handler,
 * checks the busy flag and calls a copy. Changed tells listeners that the set of commands or the
 * busy state may have altered; the editor map has no busy check and no signal.
 */
#include "shell/command_registry.h"

#include <set>

namespace tz {

void CommandRegistry::Register(const std::string& name, Handler handler) {
  if (handler) handlers_[name] = std::move(handler);
  else handlers_.erase(name);
  emit Changed();
}

bool CommandRegistry::Has(const std::string& name) const { return handlers_.count(name) != 0; }

std::vector<std::string> CommandRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(handlers_.size());
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

bool CommandRegistry::Run(const std::string& name) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end() || !Enabled(name)) return false;
  const Handler handler = it->second;  // the command may register others meanwhile
  handler();
  return true;
}

void CommandRegistry::SetBusy(bool busy) {
  // A repeated value emits nothing. With nested BusyScope objects the inner one finds true and
  // restores true, so only the outermost ends the busy state.
  if (busy_ == busy) return;
  busy_ = busy;
  emit Changed();
}

// While busy, "mnuFileOpen" is refused but "Frm_Opt" still runs, as it is not in the work set.
bool CommandRegistry::Enabled(const std::string& name) const { return Has(name) && !(busy_ && StartsWork(name)); }

// Names match exactly, including case: "mnuProRead" is in the set, "MnuProRead" is not.
bool CommandRegistry::StartsWork(const std::string& name) {
  static const std::set<std::string> work = {
      "mnuFileNew",     "mnuFileOpen",       "mnuFileSave",      "mnuFileSaveAs",    "mnuProRead",
      "MnuProWrite",    "MnuEMg",            "MnuSetInit",       "MnuSetLanguage",   "MnuToolIn",
      "MnuToolOut",     "MnuToolExport",     "MnuToolExportApp", "MnuToolExportApp1", "MnuToolAprs",
      "MnuToolBootImage", "MnuToolCHPic",    "MnuToolCHPic1",    "MnuHelpAutoTest"};
  return work.count(name) != 0;
}

CommandRegistry& Commands() {
  static CommandRegistry registry;
  return registry;
}

void EditorRegistry::Register(std::int16_t listKind, Opener opener) {
  if (opener) openers_[listKind] = std::move(opener);
  else openers_.erase(listKind);
}

bool EditorRegistry::Has(std::int16_t listKind) const { return openers_.count(listKind) != 0; }

bool EditorRegistry::Open(std::int16_t listKind) const {
  auto it = openers_.find(listKind);
  if (it == openers_.end()) return false;
  // The copy keeps the opener alive if it replaces or removes its own entry while running.
  const Opener opener = it->second;
  opener();
  return true;
}

EditorRegistry& Editors() {
  static EditorRegistry registry;
  return registry;
}

}  // namespace tz
