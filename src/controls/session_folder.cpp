/*
 * Keeps one folder for the whole run in a function-local static: Remember sets it to the absolute
 * folder of a chosen file, Forget clears it, and StartFor joins a bare file name to it.
 */
#include "controls/session_folder.h"

#include <QDir>
#include <QFileInfo>

namespace trochodraw {

namespace {

// The dialogs all live on the user-interface thread.
QString& Stored() {
  static QString folder;
  return folder;
}

}  // namespace

QString TSessionFolder::Folder() { return Stored(); }

void TSessionFolder::Remember(const QString& File) {
  if (!File.trimmed().isEmpty()) Stored() = QFileInfo(File.trimmed()).absolutePath();
}

void TSessionFolder::Forget() { Stored().clear(); }

QString TSessionFolder::StartFor(const QString& Name) {
  const QString name = Name.trimmed();
  if (Stored().isEmpty()) return name;
  const QString file = QFileInfo(name).fileName();
  // A name ending in a separator has an empty file name, so the folder alone is returned.
  return file.isEmpty() ? Stored() : QDir(Stored()).filePath(file);
}

}  // namespace trochodraw
