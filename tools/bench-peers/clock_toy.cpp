// clock-toy: the benchmark's floor for a Qt 6 Widgets window that shows a clock. A window
// of the timer's size with a bold label at the place and size of the timer's clock, set to
// the time of day by a single-shot timer just after each wall-clock second, with Qt's
// defaults throughout; its images go over the X connection, as the timer's do.

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

// Just after the second turns, so that the label reads the new second.
constexpr int kPastTheSecondMs = 1;

void showTimeAndWait(QLabel& label) {
  const QDateTime now = QDateTime::currentDateTime();
  label.setText(now.time().toString(QStringLiteral("HH:mm:ss")));
  const int intoSecond = now.time().msec();
  QTimer::singleShot(1000 - intoSecond + kPastTheSecondMs, Qt::PreciseTimer, &label,
                     [&label] { showTimeAndWait(label); });
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("clock-toy"));
  window.setFixedSize(605, 387);
  QLabel label(&window);
  label.setGeometry(32, 24, 193, 33);
  QFont bold(QStringLiteral("Liberation Sans"));
  bold.setPixelSize(18);
  bold.setBold(true);
  label.setFont(bold);
  showTimeAndWait(label);
  window.show();
  return QApplication::exec();
}
