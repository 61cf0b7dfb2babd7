#include "monitor/app/endsignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavo::monitor {

namespace {

// [0] read by the event loop, [1] written by the handler. One set per
// process, as the handlers are.
int endPipe[2] = {-1, -1};

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onEndSignal(int signalNumber) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds a signal to act on: this one may go.
  [[maybe_unused]] const ssize_t n = ::write(endPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (endPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, endPipe) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::readSignal);
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : kEndSignals) ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals() {
  // From here on the system's default ends the program again.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  if (notifier_)
    for (int s : kEndSignals) ::sigaction(s, &action, nullptr);
}

void EndSignals::readSignal() {
  unsigned char byte = 0;
  int last = 0;
  while (::read(endPipe[0], &byte, 1) == 1) last = byte;
  if (last == 0 || told_) return;
  told_ = true;
  emit endRequested(last);
}

}  // namespace tavo::monitor
