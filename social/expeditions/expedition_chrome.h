#pragma once
// The pieces the expedition screens share: plain-text labels in white at an
// opacity (over the dark scenes), capsule pills, and the dark panel that
// holds them; their buttons are the kit's.

#include <QColor>
#include <QFont>
#include <QString>

#include "app/ui/color_pair.h"
#include "app/ui/panel_button.h"

class QLabel;

namespace ExpeditionChrome {

// Centred, wrapping, plain text; `lines` > 0 caps the height at that many lines.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent, int lines = 0);
// A label whose colour is a theme pair, resolved for the widget's appearance.
QLabel* themedLabel(const QString& text, const QFont& font, ColorPair color, QWidget* parent);
// A capsule filled with `tint` at 80 %, its text bold and white.
QWidget* pill(const QString& text, ColorPair tint, QWidget* parent);
// The rounded dark panel of the two screens: black at `opacity`, radius 22,
// at most 620 points wide.
PanelBox* panel(double opacity, int padding, QWidget* parent);
// Lays `panel` out in the middle of `host`, as wide as it may be.
void centre(QWidget* host, QWidget* panel);

}  // namespace ExpeditionChrome
