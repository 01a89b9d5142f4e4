#pragma once
// The open and save dialogs of the main window's commands, behind a small interface so that
// tests can answer them. Filters are given as "text|pattern|text|pattern".
#include <QString>
#include <string>

class QWidget;

namespace tz {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path, "" when the dialog was cancelled.
  virtual std::string OpenFileName(QWidget* parent, const QString& filter, const QString& startName);
  virtual std::string SaveFileName(QWidget* parent, const QString& filter, const QString& startName);
};

// The installed chooser, or the one that shows Qt's dialogs.
FileChooser& FileDialogs();
// Installs `chooser` (not owned); nullptr restores Qt's dialogs.
void SetFileChooser(FileChooser* chooser);

// "text (*.rdt)|*.rdt|text|*.dcf" as Qt's "text (*.rdt);;text (*.dcf)".
QString QtFilter(const QString& filter);

}  // namespace tz
