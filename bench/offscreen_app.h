#pragma once
// The one application object of the benchmarks that paint: offscreen, made
// at the first call (an inline function, so every benchmark file shares it).

#include <QApplication>

inline QApplication& offscreenApp() {
  static int argc = 1;
  static char name[] = "kelvara_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}
