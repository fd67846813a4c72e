/*
 * Asks the X server, over Qt's connection, for visibility and screen-saver events, and folds those
 * that arrive into two flags. The constructor sends the requests, flushes them and then installs
 * the native event filter; from there the filter alone updates the flags, and it runs the callback
 * only when one of them differs. With no X11 connection or no window nothing is requested or
 * installed, and both flags stay false.
 */
#include "window/visibility/x11_sight.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "window/visibility/logging.h"

namespace window {
namespace {

// Null when Qt runs on a platform other than X11, since the native interface is then absent.
xcb_connection_t* qtConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  if (screens.rem <= 0) return XCB_WINDOW_NONE;
  return screens.data->root;
}

}  // namespace

X11Sight::X11Sight(std::uintptr_t window, std::function<void()> changed)
    : window_(static_cast<std::uint32_t>(window)), changed_(std::move(changed)) {
  xcb_connection_t* connection = qtConnection();
  if (connection == nullptr || window_ == XCB_WINDOW_NONE) return;
  // Qt chose the window's mask; the visibility events are added to it, not put in its place.
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window_),
                                      nullptr),
      &std::free);
  if (attributes == nullptr) {
    qCWarning(lcVisibility, "the window's attributes could not be read: covering goes unseen");
  } else {
    // A change replaces this client's whole mask, so the new bit is ORed into the mask just read.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(connection, window_, XCB_CW_EVENT_MASK, &mask);
  }
  const xcb_query_extension_reply_t* saver =
      xcb_get_extension_data(connection, &xcb_screensaver_id);
  if (saver != nullptr && saver->present) {
    // The reply is not needed; discarding it keeps it from staying queued on the connection.
    xcb_discard_reply(connection, xcb_screensaver_query_version(connection, 1, 1).sequence);
    xcb_screensaver_select_input(connection, rootOf(connection), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    // The server assigns the extension's event numbers at run time, so the notify is known only as
    // an offset from first_event.
    saverEvent_ = saver->first_event + XCB_SCREENSAVER_NOTIFY;
  } else {
    qCWarning(lcVisibility, "the X server has no screen-saver extension");
  }
  xcb_flush(connection);
  QCoreApplication::instance()->installNativeEventFilter(this);
  installed_ = true;
}

X11Sight::~X11Sight() {
  // After an early return there is no filter to remove, and the application object may already be
  // gone.
  if (installed_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool X11Sight::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client: 0x8f becomes 15, VisibilityNotify.
  const int type = event->response_type & ~0x80;
  bool covered = covered_;
  bool saverOn = saverOn_;
  if (type == XCB_VISIBILITY_NOTIFY) {
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window != window_) return false;
    covered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
  } else if (saverEvent_ >= 0 && type == saverEvent_) {
    const auto* notify = static_cast<const xcb_screensaver_notify_event_t*>(message);
    saverOn =
        notify->state == XCB_SCREENSAVER_STATE_ON || notify->state == XCB_SCREENSAVER_STATE_CYCLE;
  } else {
    return false;
  }
  if (covered != covered_ || saverOn != saverOn_) {
    // Both flags are stored before the callback, because WindowSight::update() reads them from
    // within it.
    covered_ = covered;
    saverOn_ = saverOn;
    if (changed_) changed_();
  }
  return false;  // Qt goes on with it as ever
}

}  // namespace window
