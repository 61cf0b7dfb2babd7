#pragma once
// The session's end as the system says it to a process: SIGTERM (logout,
// shutdown, kill), SIGHUP (the terminal or the session gone) and SIGINT.
// The handler only writes the signal's number into a pipe, the one thing
// a signal handler may safely do; the event loop reads it and tells
// endRequested, once, on the main thread.
#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace tavo::monitor {

class EndSignals : public QObject {
  Q_OBJECT
 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;
  // False when the pipe could not be made: the signals then end the
  // program as the system's default does.
  bool watching() const { return notifier_ != nullptr; }

 signals:
  void endRequested(int signalNumber);

 private:
  void readSignal();

  std::unique_ptr<QSocketNotifier> notifier_;
  bool told_ = false;
};

}  // namespace tavo::monitor
