#include "desktop/bus/silent_bus.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <QByteArray>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "desktop/bus/logging.h"

namespace desktop {
namespace {

// An address of a kind libdbus does not know: a connection to it fails at once, where an
// unset address would have libdbus look for, or even launch, a bus of its own, and Qt's
// accessibility bridge ask the session bus for the accessibility bus.
constexpr const char* kNowhere = "disabled:";

BusAnswer hello(const std::string& address, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  if (connection == nullptr) {
    dbus_error_free(&error);
    return BusAnswer::Absent;
  }
  DBusMessage* call =
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
  DBusPendingCall* pending = nullptr;
  BusAnswer answer = BusAnswer::Silent;
  if (call != nullptr &&
      dbus_connection_send_with_reply(connection, call, &pending,
                                      static_cast<int>(patience.count())) &&
      pending != nullptr) {
    // The connection is driven here, each wait bounded: libdbus's own blocking call waits
    // without a limit while the bus has not yet taken the connection's authentication.
    while (!dbus_pending_call_get_completed(pending)) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 ||
          !dbus_connection_read_write_dispatch(connection, static_cast<int>(left.count()))) {
        break;
      }
    }
    if (dbus_pending_call_get_completed(pending)) {
      DBusMessage* reply = dbus_pending_call_steal_reply(pending);
      // An error of libdbus's own for the call's timeout is no answer of the bus.
      const bool timedOut = reply != nullptr &&
                            dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR &&
                            dbus_message_is_error(reply, DBUS_ERROR_NO_REPLY);
      answer = timedOut ? BusAnswer::Silent : BusAnswer::Answered;
      if (reply != nullptr) dbus_message_unref(reply);
    }
    dbus_pending_call_cancel(pending);
    dbus_pending_call_unref(pending);
  }
  if (call != nullptr) dbus_message_unref(call);
  if (!dbus_connection_get_is_connected(connection) && answer == BusAnswer::Silent) {
    answer = BusAnswer::Answered;  // it hung up: Qt D-Bus hears that at once as well
  }
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
  return answer;
}

// The address libdbus would take for the session bus: the variable, or the user's bus in
// the runtime directory; none where libdbus would fall back on launching one.
std::optional<std::string> sessionBusAddress() {
  const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address.isEmpty()) return address.toStdString();
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return std::nullopt;
  const std::string path = runtime.toStdString() + "/bus";
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return std::nullopt;
  char* escaped = dbus_address_escape_value(path.c_str());
  if (escaped == nullptr) return std::nullopt;
  std::string unix = std::string("unix:path=") + escaped;
  dbus_free(escaped);
  return unix;
}

}  // namespace

struct HelloProbe::State {
  std::mutex mutex;
  std::condition_variable done;
  std::optional<BusAnswer> answer;
};

HelloProbe::HelloProbe(const std::string& address, std::chrono::milliseconds patience)
    : state_(std::make_shared<State>()) {
  // Detached: a connect that hangs keeps the thread past the caller's patience, and the
  // thread then only ends its private connection.
  std::thread([state = state_, address, patience] {
    const BusAnswer answer = hello(address, patience);
    const std::lock_guard lock(state->mutex);
    state->answer = answer;
    state->done.notify_all();
  }).detach();
}

BusAnswer HelloProbe::answer(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(state_->mutex);
  if (!state_->done.wait_until(lock, deadline, [this] { return state_->answer.has_value(); })) {
    return BusAnswer::Silent;
  }
  return *state_->answer;
}

void leaveOutSilentBuses() {
  const auto deadline = std::chrono::steady_clock::now() + kBusPatience;
  const std::optional<std::string> session = sessionBusAddress();
  const QByteArray accessibility = qgetenv("AT_SPI_BUS_ADDRESS");
  std::optional<HelloProbe> sessionProbe;
  std::optional<HelloProbe> accessibilityProbe;
  if (session) sessionProbe.emplace(*session, kBusPatience);
  if (!accessibility.isEmpty()) {
    accessibilityProbe.emplace(accessibility.toStdString(), kBusPatience);
  }
  if (sessionProbe && sessionProbe->answer(deadline) == BusAnswer::Silent) {
    qCWarning(lcBus).noquote() << "the session bus did not answer within" << kBusPatience.count()
                               << "ms: the timer runs without it";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", kNowhere, 1);
  }
  if (accessibilityProbe && accessibilityProbe->answer(deadline) == BusAnswer::Silent) {
    qCWarning(lcBus).noquote() << "the accessibility bus did not answer within"
                               << kBusPatience.count() << "ms: the timer runs without it";
    ::setenv("AT_SPI_BUS_ADDRESS", kNowhere, 1);  // unset, Qt would ask the session bus
  }
}

}  // namespace desktop
