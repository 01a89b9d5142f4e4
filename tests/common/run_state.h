#pragma once
// The one reset of run-wide state for tests. The test mains call it before every test, so
// each test starts from the same state whatever ran before it in a shuffled order; fixtures
// set up what they need on top of it.

namespace tz::test {

// Puts back every piece of state the program keeps for the run: a new default codeplug in
// the working tables and the file image with the start-up model identity, no edits, the
// field-stream cursor and container head cleared, the start-up settings, English, the
// default code page, no installed hooks, an empty config folder and profile cache, the
// link's state and time-outs, and the scripted prompt emptied and installed. In the GUI
// test programs it also clears the shell's state (SetShellReset).
void ResetRunState();

// The same, but with `Profiles::KeepUnchanged` the settings and language files parsed before
// stay parsed while their size and time are unchanged (the profile reader checks both), for
// callers that rewrite none of them behind its back: the fuzz targets, which reset before
// every input and would otherwise parse the language file again each time.
enum class Profiles { Forget, KeepUnchanged };
void ResetRunState(Profiles profiles);

// The shell's part of the reset, which the GUI test main installs before any test runs (the
// programs without windows link no shell); the reset runs it after every other part.
void SetShellReset(void (*reset)());

}  // namespace tz::test
