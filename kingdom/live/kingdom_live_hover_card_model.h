#pragma once
// What the compact card above a hovered tile or person holds: a bold title,
// a few dim lines and the colour of its outline, which tells the source.
// The texts are shown as given (they are data, not the app's own words).

#include <QString>
#include <QStringList>

#include "app/ui/color_pair.h"

struct KingdomLiveHoverCardModel {
  static constexpr int kWidth = 154;
  static constexpr int kPaddingX = 9;
  static constexpr int kPaddingY = 7;
  static constexpr int kSpacing = 4;
  static constexpr qreal kCornerRadius = 8;
  static constexpr qreal kTitleSize = 11;
  static constexpr qreal kLineSize = 9;
  static constexpr qreal kBackgroundOpacity = 0.96;
  static constexpr qreal kOutlineOpacity = 0.58;
  static constexpr qreal kShadowOpacity = 0.18;
  static constexpr int kShadowRadius = 10;
  static constexpr int kShadowDrop = 6;

  // Empty lines are left out, and a line given twice is shown once, where
  // it first came.
  KingdomLiveHoverCardModel(QString title, const QStringList& lines, ColorPair tint);

  QString title;
  QStringList lines;
  ColorPair tint;

  bool operator==(const KingdomLiveHoverCardModel&) const = default;
};
