#pragma once
// The application's appearance switched while a screen is open, as the
// appearance setting does it: the light palette first, then the dark one,
// taken by the windows on the loop's next turn. The palette found at the
// start comes back at the end.

#include <QApplication>
#include <QHash>
#include <QLabel>

#include "app/ui/theme.h"

struct AppearanceSwitch {
  QPalette before = QApplication::palette();

  AppearanceSwitch() { QApplication::setPalette(Theme::palette(Appearance::light)); }
  ~AppearanceSwitch() { QApplication::setPalette(before); }

  void toDark() {
    QApplication::setPalette(Theme::palette(Appearance::dark));
    QCoreApplication::processEvents();
  }

  // The colour each label of `screen` writes its text in now.
  static QHash<const QLabel*, QColor> labelColors(const QWidget& screen) {
    QHash<const QLabel*, QColor> colors;
    for (const QLabel* label : screen.findChildren<QLabel*>())
      colors.insert(label, label->palette().color(label->foregroundRole()));
    return colors;
  }
};
