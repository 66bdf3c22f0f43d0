#pragma once
// Where the character stands while it keeps watch and while it walks home,
// from the elapsed time alone.
//
// Positions are unit coordinates of the hosting view: x and y from 0 to 1,
// origin at the top-left corner, y downward. The vigil is 20 laps of a
// diamond around the central panel, stretched sideways just past the panel
// without leaving the view; each side begins with a pause at its corner. The
// 20th lap is spent walking down to a resting spot below the panel and
// standing there facing up. The walk home is one steady walk of 10 seconds
// after a victory, three halting legs over 14 seconds after a retreat, and
// the character shrinks to three quarters as it goes.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <array>

#include "app/ui/pixel_sprite_walk_direction.h"

struct VigilPose {
  QPointF position;
  PixelSpriteWalkDirection direction = PixelSpriteWalkDirection::down;
  bool walking = false;
  double scale = 1;

  bool operator==(const VigilPose&) const = default;
};

namespace ExpeditionVigil {

inline constexpr int kLaps = 20;
inline constexpr QPointF kRestingSpot{0.5, 0.74};
// Half the central panel's width, in points.
inline constexpr double kPanelHalfWidth = 344;

using Vertices = std::array<QPointF, 4>;

// Laps done, 0 to 20; 0 for a total that is not above 0.
int completedLaps(double elapsed, double total);
VigilPose pose(double elapsed, double total, QSizeF viewportSize, double spriteSize);
VigilPose returnPose(double sinceResolved, bool retreat);

// The lap's corners (top, right, bottom, left) around a central area of
// half-width `exclusionHalfWidth`, each a sprite's half size inside the view.
Vertices constrainedFocusVertices(double exclusionHalfWidth, double spriteHalfSize);
// The pose at a fraction of one lap of `vertices`.
VigilPose lapPose(double fraction, const Vertices& vertices);
// The point at a fraction (clamped to 0…1) of an open path's length.
QPointF pointOn(const QList<QPointF>& points, double progress);
// The facing for a move between two unit points: `fallback` for a move of at
// most 0.001 on both axes.
PixelSpriteWalkDirection direction(QPointF from, QPointF to, PixelSpriteWalkDirection fallback);

const QList<QPointF>& victoryPath();
const QList<QPointF>& retreatPath();

}  // namespace ExpeditionVigil
