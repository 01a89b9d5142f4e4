#pragma once
// The open and save dialogs of the main window's commands, behind a small interface so that
// tests can answer them. Filters are given as "text|pattern|text|pattern".
#include <QString>
#include <filesystem>
#include <string>

class QFileDialog;
class QWidget;

namespace tz {

// What a save dialog is asked. Each kind of file adds its own extension to a name typed
// without one, and a replace question is asked exactly once: by the dialog, unless the
// command asks one of its own after the dialog.
struct SaveRequest {
  QString filter;
  QString startName;
  QString suffix;           // added to a name typed without extension; empty adds none
  bool askReplace = false;  // the dialog asks before an existing file is chosen
};

// Who asks before an existing file is replaced.
enum class ReplaceQuestion { ByDialog, ByCommand };

// A save dialog for a file of the filter's first kind: a name typed without extension gets
// that kind's extension, and the dialog asks before it replaces a file unless the command
// asks itself.
SaveRequest SaveOfKind(const QString& filter, const QString& startName = QString(),
                       ReplaceQuestion question = ReplaceQuestion::ByDialog);

// Where an export of the codeplug `codeplugFile` starts: its folder and base name with the
// export's own extension ("radio.rdt" gives "radio.dcf"), never the codeplug's own name. A
// name without a folder is put in `folder` (the folder the dialogs start from), when given.
QString ExportStartName(const std::filesystem::path& codeplugFile, const QString& suffix,
                        const std::filesystem::path& folder = {});

// `start` ("folder/radio.db3") with `tail` after its base name ("folder/radio_tail.db3"), for
// the files of one kind that one codeplug has several of; an empty start stays empty.
QString WithBaseNameTail(const QString& start, const QString& tail);

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path, "" when the dialog was cancelled.
  virtual std::string OpenFileName(QWidget* parent, const QString& filter, const QString& startName);
  virtual std::string SaveFileName(QWidget* parent, const SaveRequest& request);
};

// The installed chooser, or the one that shows Qt's dialogs.
FileChooser& FileDialogs();
// Installs `chooser` (not owned); nullptr restores Qt's dialogs.
void SetFileChooser(FileChooser* chooser);

// "text (*.rdt)|*.rdt|text|*.dcf" as Qt's "text (*.rdt);;text (*.dcf)".
QString QtFilter(const QString& filter);
// The extension of the filter's first pattern ("CSV" of "text|*.CSV"); empty when it has none.
QString FilterSuffix(const QString& filter);
// Sets up Qt's save dialog, made with the request's filter and start name, as `request` asks.
void SetUpSaveDialog(QFileDialog& dialog, const SaveRequest& request);

}  // namespace tz
