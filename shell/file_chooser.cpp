#include "shell/file_chooser.h"

#include <QFileDialog>
#include <QStringList>

namespace tz {
namespace {

FileChooser*& Installed() {
  static FileChooser* chooser = nullptr;
  return chooser;
}

}  // namespace

SaveRequest SaveOfKind(const QString& filter, const QString& startName, ReplaceQuestion question) {
  return {filter, startName, FilterSuffix(filter), question == ReplaceQuestion::ByDialog};
}

QString ExportStartName(const std::filesystem::path& codeplugFile, const QString& suffix,
                        const std::filesystem::path& folder) {
  if (codeplugFile.stem().empty()) return {};
  std::filesystem::path name = codeplugFile;
  name.replace_extension(suffix.toStdString());
  if (!name.has_parent_path() && !folder.empty()) name = folder / name;
  return QString::fromStdString(name.string());
}

QString WithBaseNameTail(const QString& start, const QString& tail) {
  if (start.isEmpty()) return start;
  const std::filesystem::path name = start.toStdString();
  std::filesystem::path tailed = name.parent_path() / (name.stem().string() + tail.toStdString());
  tailed += name.extension();
  return QString::fromStdString(tailed.string());
}

std::string FileChooser::OpenFileName(QWidget* parent, const QString& filter, const QString& startName) {
  return QFileDialog::getOpenFileName(parent, QString(), startName, QtFilter(filter)).toStdString();
}

std::string FileChooser::SaveFileName(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent, QString(), request.startName, QtFilter(request.filter));
  SetUpSaveDialog(dialog, request);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

FileChooser& FileDialogs() {
  static FileChooser qtDialogs;
  return Installed() ? *Installed() : qtDialogs;
}

void SetFileChooser(FileChooser* chooser) { Installed() = chooser; }

QString QtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i];
    // The filters name several patterns of one entry as "*.bmp;*.jpg"; Qt's dialog takes
    // them apart at blanks only, and would list no file for the joined pattern.
    const QString pattern = QString(parts[i + 1]).replace(';', ' ');
    const QString given = "(" + parts[i + 1] + ")";
    if (text.contains(given))
      text.replace(given, "(" + pattern + ")");
    else
      text += " (" + pattern + ")";
    entries << text;
  }
  return entries.join(";;");
}

QString FilterSuffix(const QString& filter) {
  const QStringList parts = filter.split('|');
  if (parts.size() < 2) return {};
  const QString first = parts[1].split(';').first().trimmed();
  if (!first.startsWith("*.")) return {};
  const QString suffix = first.mid(2);
  // "*.*" or a pattern of its own stands for no one kind of file.
  return suffix.contains('*') || suffix.contains('?') ? QString() : suffix;
}

void SetUpSaveDialog(QFileDialog& dialog, const SaveRequest& request) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.suffix);
  // Qt asks its question about the name with the extension added, so it names the file
  // that would be replaced.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askReplace);
}

}  // namespace tz
