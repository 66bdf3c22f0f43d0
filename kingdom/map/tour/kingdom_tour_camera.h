#pragma once
// The guided tour of the kingdom map: its thirteen stops, the points of the
// map they aim at, the zoom and shift that bring a stop to the middle of the
// view without ever showing what lies beyond the map's edge, and how long the
// camera takes to fly from one stop to the next.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"

// The base scale of a stop: `cover` fills the view with the map, `contain`
// fits the whole map in it.
enum class KingdomTourCameraMode { cover, contain };

struct KingdomTourWaypoint {
  qint64 id = 0;  // the stop's place in the tour
  QString kicker;
  QString title;
  QString detail;
  QPointF center;  // image points of the map, brought to the middle of the view
  double zoom = 1;
  KingdomTourCameraMode mode = KingdomTourCameraMode::cover;
  bool evolves = false;       // reaching the stop grows the kingdom
  std::optional<QString> cta;  // the card's main button; the default label when none
  bool operator==(const KingdomTourWaypoint&) const = default;
};

// Applied to the aspect-filled map: scaled about its top-left corner, then
// shifted.
struct KingdomTourTransform {
  double scale = 1;
  QSizeF offset{0, 0};
  bool operator==(const KingdomTourTransform&) const = default;
};

namespace KingdomTourCamera {

// The flight to the first stop, and the camera's way back to the map.
inline constexpr double kStartFlightSeconds = 0.6;
inline constexpr double kEndFlightSeconds = 0.5;
inline constexpr double kCardFadeSeconds = 0.3;

// The thirteen stops in tour order, texts in the interface's language.
QList<KingdomTourWaypoint> waypoints();
// The middle of the realm's building; the map's contract board without one.
QPointF territoryCenter(KingdomRealmID realm);
// Neutral without a stop or without a view of positive size.
KingdomTourTransform transform(const std::optional<KingdomTourWaypoint>& stop, QSizeF viewSize);
// 1.2 s between stops at one point, up to 2.0 s across the whole map.
double flightDuration(const KingdomTourWaypoint& from, const KingdomTourWaypoint& to);

}  // namespace KingdomTourCamera
