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

// Whether this run takes the plain (word-at-a-time) text scans where the 16-byte ones are
// built (platform/text_scans.h): when TZ_TEST_PLAIN_SCANS is set to 1, as in the second run
// of the test programs (tz_add_test's COMMA_LOCALE run), so that every test of those
// programs checks both forms. The reset puts the run's choice back.
bool PlainScansRun();

// The shell's part of the reset, which the GUI test main installs before any test runs (the
// programs without windows link no shell); the reset runs it after every other part.
void SetShellReset(void (*reset)());

}  // namespace tz::test
