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

std::string FileChooser::OpenFileName(QWidget* parent, const QString& filter, const QString& startName) {
  return QFileDialog::getOpenFileName(parent, QString(), startName, QtFilter(filter)).toStdString();
}

std::string FileChooser::SaveFileName(QWidget* parent, const QString& filter, const QString& startName) {
  QFileDialog dialog(parent, QString(), startName, QtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without extension becomes a codeplug file before the dialog asks whether
  // to replace an existing one.
  dialog.setDefaultSuffix("rdt");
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
    const QString& text = parts[i];
    const QString& pattern = parts[i + 1];
    entries << (text.contains("(" + pattern + ")") ? text : text + " (" + pattern + ")");
  }
  return entries.join(";;");
}

}  // namespace tz
