// Shared GoogleTest entry point: a QCoreApplication (or QApplication when the
// test binary links Qt Widgets) exists for the whole run so that signals,
// timers and resources behave as in the app.
//
// CTest runs each test suite as one process (cmake/KelvaraTestSuites.cmake):
// a run whose every test was skipped ends with 77, which CTest reports as
// skipped rather than passed.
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
  const int result = RUN_ALL_TESTS();
  const auto* unit = ::testing::UnitTest::GetInstance();
  if (result == 0 && unit->skipped_test_count() > 0 && unit->successful_test_count() == 0) {
    return 77;
  }
  return result;
}
