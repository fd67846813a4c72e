// qt-label-beat: the benchmark's yardstick for a program that polls. A bare Qt 6 Widgets
// window whose 100 ms QTimer sets a label to the time of day, with Qt's defaults
// throughout.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label;
  label.setWindowTitle(QStringLiteral("qt-label-beat"));
  label.resize(200, 40);
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [&label] {
    label.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
  });
  beat.start(100);
  label.show();
  return QApplication::exec();
}
