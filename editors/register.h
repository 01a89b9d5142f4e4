#pragma once
// Puts the record editors into the shell's registries: the editor of each list kind that a
// grid opens, and the menu commands that open an editor in a mode of its own.
namespace tz {

void RegisterEditors();

}  // namespace tz
