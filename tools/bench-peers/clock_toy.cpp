// clock-toy: the benchmark's floor for a Qt 6 Widgets window that shows a clock. A window
// of the timer's size with a bold label at the place and size of the timer's clock, set to
// the time of day by a single-shot timer just after each wall-clock second, with Qt's
// defaults throughout; its images go over the X connection, as the timer's do. It reads
// and formats the time from the C clock (the locale's "%X"), as the timer's clock does, so
// that the two spend the same on the text and differ only in how they show it.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <ctime>

namespace {

// Just after the second turns, so that the label reads the new second.
constexpr int kPastTheSecondMs = 1;

void showTimeAndWait(QLabel& label) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, "%X", &local);
  label.setText(QString::fromUtf8(text, static_cast<qsizetype>(length)));
  const int intoSecond = static_cast<int>(now.tv_nsec / 1'000'000);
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
