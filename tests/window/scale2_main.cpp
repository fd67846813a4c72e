// The Qt runtime on a screen of twice the density: every test in this program runs with a
// device pixel ratio of 2, and with no plugins but the platform's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Read when the application starts, and then for its whole life.
  qputenv("QT_SCALE_FACTOR", "2");
  // The sharper pictures are PNG files, which Qt reads without an image-format plugin: the
  // tests find no plugin directory, only the platform plugin's own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH")) {
    const QString platforms =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", QFile::encodeName(platforms));
  }
  QCoreApplication::setLibraryPaths({});
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
