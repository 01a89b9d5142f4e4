/*
 * Checks that the path is an executable file, then starts it detached; arguments travel as a list,
 * so one with spaces stays one argument.
 */
#include "platform/gui/start_program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace tz {

bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  const QString path = QString::fromStdString(program.string());
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) return false;
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(path, args);
}

}  // namespace tz
