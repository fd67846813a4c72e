#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace desktop {

// How long a bus has to say hello before the program starts without it. A bus daemon on
// the same machine answers in a millisecond or two; one that is stopped, or a socket that
// accepts and never answers, would hold Qt D-Bus for libdbus's own 25 s at each caller.
inline constexpr std::chrono::milliseconds kBusPatience{500};

// What a bus said to a Hello.
enum class BusAnswer {
  Answered,  // it answered, with its welcome or an error: Qt D-Bus is not held up
  Absent,    // nothing there to connect to: Qt D-Bus fails at once as well
  Silent,    // no answer within the patience
};

// A Hello to the bus at a D-Bus address, asked on a thread of its own on a private
// connection, so that the caller waits no longer than it chooses; the thread ends by
// itself within the patience it was given, or, where connecting itself hangs, whenever
// that gives up.
class HelloProbe {
 public:
  HelloProbe(const std::string& address, std::chrono::milliseconds patience);
  HelloProbe(const HelloProbe&) = delete;
  HelloProbe& operator=(const HelloProbe&) = delete;

  // The answer, waiting until `deadline` at most: Silent past it.
  BusAnswer answer(std::chrono::steady_clock::time_point deadline);

 private:
  struct State;  // shared with the thread, which may outlive the probe
  std::shared_ptr<State> state_;
};

// Before the application object exists, and so before anything of Qt's connects: tries
// the session bus, and the accessibility bus where AT_SPI_BUS_ADDRESS names one, both at
// once, for kBusPatience at most. A bus that does not answer in time is absent for this
// run: Qt D-Bus is pointed at nothing, which it finds at once, so that neither the
// program's services nor Qt's accessibility bridge hold the window, the end of the
// program or a signal's end for it. Said under minutka.bus. An accessibility bus that Qt
// learns of later (from the X server or the session bus) is not tried.
void leaveOutSilentBuses();

}  // namespace desktop
