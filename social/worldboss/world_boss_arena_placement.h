#pragma once
// Where the arena's pieces stand. The arena map is 1672 × 941 units; each
// axis is scaled on its own for positions, so a marker keeps its fractions of
// the width and the height whatever the window's shape, while the art keeps
// its proportions at s = min(W ÷ 1672, H ÷ 941). Not the hall's fill and
// crop: nothing of the map is cut off here.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace WorldBossArenaPlacement {

inline constexpr double kMapWidth = 1672;
inline constexpr double kMapHeight = 941;

// Centres, in map units.
inline constexpr QPointF kBossPoint{836, 475};
inline constexpr QPointF kContributionPoint{1365, 690};
inline constexpr QPointF kRankingPoint{1365, 430};
inline constexpr QPointF kBannerPoint{350, 315};
inline constexpr QPointF kVigilPoint{470, 560};

// Art sizes, in map units (times s).
inline constexpr double kBossSprite = 178;
inline constexpr double kHealthBarWidth = 226;
inline constexpr double kMarkerIcon = 106;
inline constexpr double kHoverLabelLift = 78;

// Points, whatever s.
inline constexpr double kHealthBarHeight = 20;
inline constexpr double kBossStackSpacing = 5;

struct Placement {
  double scale = 0;  // s
  QPointF boss, contribution, ranking, banner, vigil;
  double bossSprite = 0;  // side of the boss's square
  double healthBarWidth = 0;
  double markerIcon = 0;  // side of a marker's square icon
  double hoverLabelLift = 0;
  bool operator==(const Placement&) const = default;
};

double scale(QSizeF size);
// A map point in an arena of `size`.
QPointF point(QPointF mapPoint, QSizeF size);
Placement place(QSizeF size);

// The square of `side` centred on `centre`.
QRectF square(QPointF centre, double side);

// The boss marker's stack (sprite, pill, bar, 5 points apart) centred on
// `centre`, each centred across.
struct BossStack {
  QRectF sprite, pill, bar;
  QRectF bounds() const { return sprite.united(pill).united(bar); }
};
BossStack bossStack(QPointF centre, double spriteSide, QSizeF pill, double barWidth);

}  // namespace WorldBossArenaPlacement
