#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace app {

// SIGTERM, SIGINT and SIGHUP (a logout, a Ctrl+C in the terminal, `kill`) end the program
// the way closing its window does: the event loop returns and every object goes in order,
// so a stroke of the ring that the sound server plays from its cache is cancelled and the
// notification withdrawn, where the default action would leave them behind. The handler
// only writes a byte to a socket, which the event loop reads.
class Termination final : public QObject {
 public:
  Termination();
  ~Termination() override;
  Termination(const Termination&) = delete;
  Termination& operator=(const Termination&) = delete;

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace app
