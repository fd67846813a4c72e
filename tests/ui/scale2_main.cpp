// The Qt runtime on a screen of twice the density: every test in this program runs with a
// device pixel ratio of 2.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Read when the application starts, and then for its whole life.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
