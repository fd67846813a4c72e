#include "app/termination.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <csignal>

namespace app {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};
// [0] is written by the handler, [1] read by the event loop; -1 where none was made.
std::array<int, 2> wake{-1, -1};

void requested(int) {
  const char byte = 1;
  // A full socket already holds a request; nothing is lost by dropping this one.
  [[maybe_unused]] const ssize_t written = ::write(wake[0], &byte, 1);
}

}  // namespace

Termination::Termination() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wake.data()) != 0) {
    wake = {-1, -1};
    return;  // the signals keep their default action: they still end the program
  }
  notifier_ = new QSocketNotifier(wake[1], QSocketNotifier::Read, this);
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [] {
    char byte;
    while (::read(wake[1], &byte, 1) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = requested;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

Termination::~Termination() {
  if (wake[0] < 0) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  delete notifier_;
  ::close(wake[0]);
  ::close(wake[1]);
  wake = {-1, -1};
}

}  // namespace app
