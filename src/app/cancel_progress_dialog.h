#pragma once

#include <QProgressDialog>
#include <QString>

namespace trochodraw {

// A progress box for long work that Cancel can stop: window-modal over its parent, shown
// only when the work outlasts a moment, and left open (not reset) until the caller is done.
inline void SetUpCancelProgress(QProgressDialog& Box, const char* Name, const QString& Title) {
  Box.setObjectName(Name);
  Box.setWindowTitle(Title);
  Box.setWindowModality(Qt::WindowModal);
  Box.setMinimumDuration(400);
  Box.setAutoReset(false);
  Box.setAutoClose(false);
}

}  // namespace trochodraw
