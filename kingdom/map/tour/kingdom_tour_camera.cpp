/*
 * Holds the tour's stops and works out where the camera stands for each. waypoints() builds the
 * list, asking territoryCenter() for the stops that aim at a realm's building. transform() turns
 * one stop and a view size into a scale and shift on top of the map as it already fills the view,
 * and flightDuration() gives the time between two stops. Nothing is kept between calls.
 */
#include "kingdom/map/tour/kingdom_tour_camera.h"

#include <algorithm>
#include <cmath>

#include "app/ui/kingdom_map_projection.h"
#include "app/ui/localized.h"
#include "kingdom/map/kingdom_map_building_hotspot.h"

namespace KingdomTourCamera {

namespace {

// Exactly half of the 1672 by 941 map. At zoom 1 this makes the transform neutral; a point off the
// middle could shift the map in a view of another shape.
constexpr QPointF kMapMiddle{836, 470.5};
constexpr QPointF kContractBoard{836, 470};

// The mode, the growth flag and the button text keep their defaults; waypoints() sets the
// exceptions afterwards.
KingdomTourWaypoint stop(qint64 id, const char* kicker, const char* title, const char* detail, QPointF center,
                         double zoom) {
  KingdomTourWaypoint w;
  w.id = id;
  w.kicker = localized(kicker);
  w.title = localized(title);
  w.detail = localized(detail);
  w.center = center;
  w.zoom = zoom;
  return w;
}

// Where the shifted map starts on one axis: centred when it is smaller than
// the view, else the stop in the middle but held against the map's edges.
double origin(double view, double map, double center, double scale) {
  // A map smaller than the view cannot cover it, so it is centred with equal bands.
  if (view > map) return (view - map) / 2;
  // Here view - map is zero or less, so the two limits cannot cross. For a view 836 wide, a scale
  // of 1.15 and a stop at 150, the wanted start is 418 - 172.5 = 245.5, which would bare the left
  // side; it is cut to 0.
  return std::min(std::max(view / 2 - center * scale, view - map), 0.0);
}

}  // namespace

// Builds the hotspots of all realms and takes the one asked for. The two zeros fill the other
// fields of a spot, as only the rectangle matters here.
QPointF territoryCenter(KingdomRealmID realm) {
  QList<KingdomMapBuildingHotspot::Spot> spots;
  for (const KingdomRealmID each : allCases<KingdomRealmID>()) spots.append({each, 0, 0});
  for (const KingdomMapBuildingHotspot& hotspot : KingdomMapBuildingHotspot::hotspots(spots)) {
    if (hotspot.spot.id == realm) return hotspot.imageRect.center();
  }
  return kContractBoard;
}

// The list is built anew on each call, with the texts looked up each time.
QList<KingdomTourWaypoint> waypoints() {
  using R = KingdomRealmID;
  // A stop's id must equal its place in the list: the lines after the list pick stops by position,
  // so inserting or moving a stop means changing those too.
  QList<KingdomTourWaypoint> stops{
      stop(0, "Bienvenue", "Le Royaume s'éveille",
           "Voici ton Royaume. Chaque territoire est une part de ta vraie vie. Laisse-moi te faire visiter.",
           kMapMiddle, 1.0),
      stop(1, "Territoire", "Calendrier",
           "Ta semaine, ta journée, tes créneaux : ici les instants réels deviennent des quêtes.",
           territoryCenter(R::personal), 2.1),
      stop(2, "Territoire", "Guilde",
           "Salle de guilde, classement, trophées — et devant le hall, le boss commun à terrasser en équipe.",
           {842, 182}, 2.1),
      stop(3, "Territoire", "Boss",
           "Les deadlines à menace forte prennent la forme d'un château : plus l'échéance approche, plus la garde "
           "se resserre.",
           territoryCenter(R::deadlines), 2.1),
      stop(4, "Territoire", "Atelier des tickets",
           "Tes tickets Linear du jour y chauffent, prêts à être forgés un à un.", territoryCenter(R::tickets), 2.1),
      stop(5, "Repos", "Feu de camp",
           "Quand la journée charge trop la jauge, le repos se déclare ici, au coin du feu.", {1070, 560}, 2.3),
      stop(6, "Territoire", "Rappels",
           "La cloche du beffroi sonne pour tes rappels ouverts, jusqu'à ce que tu les honores.",
           territoryCenter(R::reminders), 2.1),
      stop(7, "Territoire", "Tâches", "Nestrova, tâches maison, profils : le village où vit toute la tribu.",
           territoryCenter(R::family), 2.1),
      stop(8, "Focus", "Expéditions", "Les expéditions de focus partent d'ici, chrono en main.", {430, 860}, 2.3),
      stop(9, "Défi de la semaine", "Arène du boss", "Le boss de la semaine attend derrière la porte de l'arène.",
           {150, 730}, 2.3),
      stop(10, "Appel à l'action", "Panneau des contrats",
           "Les offres du jour, prêtes à être acceptées. C'est ici que ton aventure commence.", kContractBoard, 2.4),
      stop(11, "Évolution", "Ton Royaume grandit",
           "Chaque bâtiment se construit — du campement au château — à mesure que tu progresses.", kMapMiddle, 1.12),
      stop(12, "Vue d'ensemble", "Ton Royaume, d'un seul regard",
           "Six territoires, un feu de camp, une arène — tout est à toi.", kMapMiddle, 1.0),
  };
  stops[0].cta = localized("Commencer la visite");
  stops[11].evolves = true;
  stops[12].cta = localized("Explorer mon Royaume");
  return stops;
}

// First finds where the map must lie in the view, then expresses that relative to the
// aspect-filled map, which is what the caller transforms.
KingdomTourTransform transform(const std::optional<KingdomTourWaypoint>& stop, QSizeF viewSize) {
  const double w = viewSize.width();
  const double h = viewSize.height();
  // Written as !(w > 0) so that a NaN size is turned away too. Past this line `fill` is above zero
  // and can be divided by.
  if (!stop || !(w > 0) || !(h > 0)) return {};
  const QSizeF map = KingdomMapProjection::kMapSize;
  const double fill = std::max(w / map.width(), h / map.height());
  const double fit = std::min(w / map.width(), h / map.height());
  const double s = stop->zoom * (stop->mode == KingdomTourCameraMode::cover ? fill : fit);
  const double x = origin(w, map.width() * s, stop->center.x(), s);
  const double y = origin(h, map.height() * s, stop->center.y(), s);
  // In cover mode this is simply the stop's zoom.
  const double k = s / fill;
  // The filled map already starts at (view - map * fill) / 2, and scaling moves that start by k,
  // so it is taken off the wanted one. In a 2000 by 500 view at zoom 1 in contain mode, k is about
  // 0.444, the wanted start (555.8, 0) and the filled start (0, -312.8), which gives an offset of
  // about (555.8, 138.9).
  return {k, QSizeF(x - k * (w - map.width() * fill) / 2, y - k * (h - map.height() * fill) / 2)};
}

// The distance is taken as a share of the map's diagonal, and zoom does not count. From the arena
// at (150, 730) to the contract board at (836, 470) it is about 734 of 1919, so 1.2 + 0.8 * 0.38 =
// 1.51 s. The cap holds the time at 2 s for points farther apart than the diagonal.
double flightDuration(const KingdomTourWaypoint& from, const KingdomTourWaypoint& to) {
  const QSizeF map = KingdomMapProjection::kMapSize;
  const QPointF d = to.center - from.center;
  const double share = std::hypot(d.x(), d.y()) / std::hypot(map.width(), map.height());
  return 1.2 + 0.8 * std::min(1.0, share);
}

}  // namespace KingdomTourCamera
