#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <vector>

namespace trochodraw {

// Measures how long a posted event waits before the window's event loop delivers it: post
// TEvent(Clock.nsecsElapsed()) to the probe, and each delivery records the wait.
class TEventLatencyProbe : public QObject {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 71);
  struct TEvent : QEvent {
    explicit TEvent(qint64 At) : QEvent(kType), PostedAt(At) {}
    qint64 PostedAt;
  };
  QElapsedTimer Clock;
  std::vector<double> Latencies;  // milliseconds
  bool event(QEvent* E) override {
    if (E->type() != kType) return QObject::event(E);
    Latencies.push_back(static_cast<double>(Clock.nsecsElapsed() - static_cast<TEvent*>(E)->PostedAt) / 1e6);
    return true;
  }
};

}  // namespace trochodraw
