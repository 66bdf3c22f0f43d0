// Shared GoogleTest entry point: a QCoreApplication (or QApplication when the
// test binary links Qt Widgets) exists for the whole run so that signals,
// timers and resources behave as in the app.
#include <gtest/gtest.h>

#include <QCoreApplication>

#ifdef KELVARA_TEST_WITH_GUI
#include <QApplication>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef KELVARA_TEST_WITH_GUI
  QApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
