/*
 * Points descriptor 2 at an in-memory file while Qt starts, and handles Qt's messages for the same
 * span. A fatal message makes handle() search the captured text for the plugins' complaints, print
 * one line on the real stderr and exit; otherwise displayFound() puts the handler and the
 * descriptor back and replays the text. The shared state lives at file scope because a Qt message
 * handler is a plain function, so the two entry points work as one pair.
 */
#include "app/missing_display.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace app {
namespace {

QtMessageHandler previousHandler = nullptr;
int realStderr = -1;  // while stderr goes to the capture
int capture = -1;

std::string captured() {
  std::string text;
  if (capture < 0) return text;
  char buffer[4096];
  // pread() takes its own offset, so reading does not move the position at which stderr goes on
  // writing.
  for (off_t at = 0;;) {
    const ssize_t count = ::pread(capture, buffer, sizeof buffer, at);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    at += count;
  }
  return text;
}

void restoreStderr() {
  if (realStderr < 0) return;
  std::fflush(stderr);
  ::dup2(realStderr, STDERR_FILENO);
  ::close(realStderr);
  realStderr = -1;
}

// What the window system plugins that Qt tried said they could not reach.
QString missing(const std::string& said) {
  QStringList parts;
  const std::string x = "could not connect to display ";
  if (const auto at = said.find(x); at != std::string::npos) {
    // Without a newline, end is npos, the count stays huge and substr() stops at the end of the
    // text.
    const auto end = said.find('\n', at);
    const std::string name = said.substr(at + x.size(), end - at - x.size());
    parts << (name.empty()
                  ? QStringLiteral("DISPLAY is not set")
                  : QStringLiteral("no X server at display %1").arg(QString::fromLocal8Bit(name)));
  }
  if (said.find("Failed to create wl_display") != std::string::npos) {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    parts << QStringLiteral("no Wayland compositor at %1")
                 .arg(name.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(name));
  }
  if (parts.isEmpty()) parts << QStringLiteral("no window system plugin could start");
  return parts.join(QStringLiteral("; "));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    previousHandler(type, context, message);
    return;
  }
  // Only a window system that cannot be reached ends the program this early.
  const std::string said = captured() + message.toStdString();
  restoreStderr();
  const QString line =
      QStringLiteral("minutka: no display to open the window on: %1\n").arg(missing(said));
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Skips exit handlers and static destructors, as the QApplication is only half built.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void catchMissingDisplay() {
  previousHandler = qInstallMessageHandler(handle);
  capture = ::memfd_create("minutka-start", MFD_CLOEXEC);
  // Without a capture the handler still works, from the fatal message's own text alone.
  if (capture < 0) return;
  std::fflush(stderr);
  realStderr = ::dup(STDERR_FILENO);
  if (realStderr < 0 || ::dup2(capture, STDERR_FILENO) < 0) restoreStderr();
}

void displayFound() {
  qInstallMessageHandler(previousHandler);
  // Noted first, since restoreStderr() resets realStderr.
  const bool held = realStderr >= 0;
  restoreStderr();
  if (held) {
    const std::string text = captured();
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stderr);
  }
  if (capture >= 0) ::close(capture);
  capture = -1;
}

}  // namespace app
