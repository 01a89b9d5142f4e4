#pragma once
// What an open tells the user only of a file that opens: the values it took in place of what
// the file holds (the list of changes) and the records it had to leave out. While an open runs
// (an OpenNoticeScope is held) they are held, shown when the open succeeds and dropped when the
// file is refused, so a refused file tells nothing but why. Outside an open they are shown at
// once.
#include <string>
#include <vector>

namespace tz {

// A notice of the open (shown as it stands).
void HoldOpenNotice(std::string text);
// Lines of the list of changes, shown under one heading in a window that scrolls.
void HoldOpenChanges(std::vector<std::string> lines);
// Lines of the list of records the open could not open as the file holds them (left out, or
// kept at another place), each naming the record (its name, what it holds, its place) and
// what the open did; shown before the list of changes.
void HoldOpenRecords(std::vector<std::string> lines);
// Lines of the list of settings of the file this radio does not have, which the open leaves
// out, each naming the setting and its value in the file; shown after the records.
void HoldOpenLeftOut(std::vector<std::string> lines);
// Lines of the list of values this model's file keeps otherwise than the file opened held them
// (another model's file: texts past 7 bits, values the file does not store), under a heading
// of their own after the list of changes: the radio would take them, this program's files not.
void HoldFileFormChanges(std::vector<std::string> lines);

// Held by each way into Open; the outermost scope owns what is held. ShowHeld shows and
// clears it (the open succeeded); the destructor drops what was not shown.
class OpenNoticeScope {
 public:
  OpenNoticeScope();
  ~OpenNoticeScope();
  OpenNoticeScope(const OpenNoticeScope&) = delete;
  OpenNoticeScope& operator=(const OpenNoticeScope&) = delete;
  // Shows what is held, the notices first, then the records, the settings left out, the list of
  // changes and the file's form.
  static void ShowHeld();
};

// Shows `lines` under `heading` (nothing when there are none): a list that may run to hundreds
// of lines, in a window that fits the screen, scrolls and can be copied.
void ShowChangesList(const std::string& heading, const std::vector<std::string>& lines);

}  // namespace tz
