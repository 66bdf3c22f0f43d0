#pragma once
// The one application object of the benchmarks that paint: offscreen, made
// at the first call (an inline function, so every benchmark file shares it).

#include <QApplication>

inline QApplication& offscreenApp() {
  static int argc = 1;
  static char name[] = "kelvara_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit Qt's thread storage is gone before a static
  // application would be, and its font cache crashes on the way out.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
