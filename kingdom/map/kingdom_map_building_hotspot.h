#pragma once
// The clickable area of each realm building in image points of the map art,
// its rectangle in the view, its count badges and the text a screen reader
// says for it. A realm's badges show its open items and, when they differ,
// the user's own; a realm without open items shows none.

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "app/ui/color_pair.h"
#include "kingdom/core/kingdom_realm_id.h"

struct KingdomMapBuildingHotspot {
  // A realm with its item counts: all open items, and those that are the
  // user's own.
  struct Spot {
    KingdomRealmID id = KingdomRealmID::family;
    qint64 count = 0;
    qint64 personalCount = 0;
    bool demo = false;  // its count holds the demo day's quests
    bool operator==(const Spot&) const = default;
  };

  struct Badge {
    qint64 value = 0;
    QString symbol;
    ColorPair tint;
    QString note;  // said after the value ("démo"), when not empty
    bool operator==(const Badge&) const = default;

    QString text() const;  // "value", or "value note"
  };

  Spot spot;
  QRectF imageRect;

  // One hotspot per spot, in order, with its realm's area.
  static QList<KingdomMapBuildingHotspot> hotspots(const QList<Spot>& spots);
  static QRectF area(KingdomRealmID realm);
  // Aspect-fill projection of the area; at the view's origin and unscaled
  // while a side of the viewport is not positive.
  static QRectF viewRect(const KingdomMapBuildingHotspot& hotspot, const QSizeF& viewport);

  // The realm's title as written ("Tâches", "Guilde"…), a catalogue key.
  static QString title(KingdomRealmID realm);
  static QString symbol(KingdomRealmID realm);

  // Left to right; none while the realm counts nothing.
  QList<Badge> badges() const;
  // Where the badges' top-right corner sits from the area's top-right
  // corner, in view points (not scaled with the map).
  QPointF badgeOffset() const;
  // "Tâches, 2 éléments à faire pour moi, 5 au total", in the interface's
  // language.
  QString accessibleName() const;

  bool operator==(const KingdomMapBuildingHotspot&) const = default;
};

// The badges' geometry and painting, shared by the map and the benchmarks.
namespace KingdomMapBuildingBadges {

inline constexpr double kSpacing = 4;
inline constexpr double kCornerRadius = 7;
inline constexpr double kSymbolSize = 7;

QFont valueFont();
// One badge's rectangle for a value: padded 6 and 3, the value on one line
// at least 16 points wide, the symbol before it.
QSizeF size(qint64 value);
QSizeF size(const KingdomMapBuildingHotspot::Badge& badge);
// The badges of a hotspot laid out side by side from its top-right corner.
QList<QRectF> rects(const KingdomMapBuildingHotspot& hotspot, const QSizeF& viewport);
void paint(QPainter& painter, const KingdomMapBuildingHotspot& hotspot, const QSizeF& viewport,
           Appearance appearance);

}  // namespace KingdomMapBuildingBadges
