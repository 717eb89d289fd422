#pragma once

#include <QString>

namespace trochodraw {

// The folder in which the export and pattern-sharing dialogs last chose or wrote a file during
// this run: each of them opens its file dialog there. It is not kept between runs.
class TSessionFolder {
 public:
  // Empty (the working folder) until a file was chosen.
  static QString Folder();
  // The folder File is in; a relative name is taken from the working folder.
  static void Remember(const QString& File);
  static void Forget();
  // Where a file dialog starts for Name, the name a dialog's edit holds or a default name: its
  // file name in the folder last used (Name as it is while no folder was used).
  static QString StartFor(const QString& Name);
};

}  // namespace trochodraw
