#include "kingdom/map/kingdom_map_building_hotspot.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/kept_pictures.h"
#include "app/ui/kingdom_map_projection.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_building_layer.h"
#include "kingdom/map/kingdom_spot_layout.h"
#include "rules/core/format.h"

QList<KingdomMapBuildingHotspot> KingdomMapBuildingHotspot::hotspots(const QList<Spot>& spots) {
  QList<KingdomMapBuildingHotspot> out;
  out.reserve(spots.size());
  for (const Spot& spot : spots) out.append({spot, area(spot.id)});
  return out;
}

QRectF KingdomMapBuildingHotspot::area(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return {145, 480, 475, 315};
    case KingdomRealmID::personal:
      return {300, 125, 250, 205};
    case KingdomRealmID::factions:
      return {640, 70, 410, 260};
    case KingdomRealmID::reminders:
      return {640, 700, 360, 190};
    case KingdomRealmID::tickets:
      return {1110, 430, 450, 260};
    case KingdomRealmID::deadlines:
      return {1195, 80, 355, 300};
  }
  return {};
}

QRectF KingdomMapBuildingHotspot::viewRect(const KingdomMapBuildingHotspot& hotspot, const QSizeF& viewport) {
  const double s = KingdomBuildingLayer::viewScale(viewport);
  const QRectF& r = hotspot.imageRect;
  return QRectF(KingdomMapProjection(viewport).pointOrOrigin(r.topLeft()),
                QSizeF(std::abs(r.width()) * s, std::abs(r.height()) * s));
}

QString KingdomMapBuildingHotspot::title(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return QStringLiteral("Tâches");
    case KingdomRealmID::personal:
      return QStringLiteral("Calendrier");
    case KingdomRealmID::factions:
      return QStringLiteral("Guilde");
    case KingdomRealmID::reminders:
      return QStringLiteral("Rappels");
    case KingdomRealmID::tickets:
      return QStringLiteral("Atelier des tickets");
    case KingdomRealmID::deadlines:
      return QStringLiteral("Boss");
  }
  return {};
}

QString KingdomMapBuildingHotspot::symbol(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return QStringLiteral("house.fill");
    case KingdomRealmID::personal:
      return QStringLiteral("figure.run");
    case KingdomRealmID::factions:
      return QStringLiteral("flag.2.crossed.fill");
    case KingdomRealmID::reminders:
      return QStringLiteral("bell.badge.fill");
    case KingdomRealmID::tickets:
      return QStringLiteral("ticket.fill");
    case KingdomRealmID::deadlines:
      return QStringLiteral("flame.fill");
  }
  return {};
}

QList<KingdomMapBuildingHotspot::Badge> KingdomMapBuildingHotspot::badges() const {
  QList<Badge> out;
  // The realm's count gates both badges.
  if (spot.count < 1) return out;
  out.append({spot.count, symbol(spot.id), KingdomSpotLayout::accent(spot.id),
              spot.demo ? localized("démo") : QString()});
  if (spot.personalCount >= 1 && spot.personalCount != spot.count)
    out.append({spot.personalCount, QStringLiteral("person.fill"), Theme::ember});
  return out;
}

QPointF KingdomMapBuildingHotspot::badgeOffset() const {
  return spot.id == KingdomRealmID::deadlines ? QPointF(-122, 12) : QPointF(-10, 10);
}

QString KingdomMapBuildingHotspot::accessibleName() const {
  const QString name = localized(title(spot.id));
  const QString demo = spot.demo ? QStringLiteral(" · ") + localized("démo") : QString();
  if (spot.personalCount < 1 || spot.personalCount == spot.count)
    return Format::format(Loc::plural("building.items", spot.count, "%@, %lld élément", "%@, %lld éléments"), {name, spot.count}) + demo;
  return Format::format(Loc::plural("building.mine", spot.personalCount, "%@, %lld élément à faire pour moi, %lld au total", "%@, %lld éléments à faire pour moi, %lld au total"),
                        {name, spot.personalCount, spot.count}) +
         demo;
}

QString KingdomMapBuildingHotspot::Badge::text() const {
  QString out;
  Format::appendNumber(out, value);
  if (!note.isEmpty()) out += u' ' + note;
  return out;
}

namespace KingdomMapBuildingBadges {

QFont valueFont() { return Theme::num(10); }

QSizeF size(qint64 value) { return size(KingdomMapBuildingHotspot::Badge{value, {}, {}, {}}); }

QSizeF size(const KingdomMapBuildingHotspot::Badge& badge) {
  // Measured once per text: the map asks at every paint.
  static QHash<QString, QSizeF> measured;
  const QString text = badge.text();
  if (const auto found = measured.constFind(text); found != measured.cend()) return *found;
  if (measured.size() > 512) measured.clear();
  const QFontMetricsF metrics(valueFont());
  const double textWidth = std::max(16.0, std::ceil(metrics.horizontalAdvance(text)));
  const double height = std::max(kSymbolSize, std::ceil(metrics.height()));
  return *measured.insert(text, {6 + kSymbolSize + 4 + textWidth + 6, 3 + height + 3});
}

QList<QRectF> rects(const KingdomMapBuildingHotspot& hotspot, const QSizeF& viewport) {
  const QList<KingdomMapBuildingHotspot::Badge> badges = hotspot.badges();
  QList<QSizeF> sizes;
  double width = 0;
  for (const auto& badge : badges) {
    sizes.append(size(badge));
    width += sizes.last().width();
  }
  width += kSpacing * double(std::max<qsizetype>(0, badges.size() - 1));
  const QRectF area = KingdomMapBuildingHotspot::viewRect(hotspot, viewport);
  const QPointF corner = area.topRight() + hotspot.badgeOffset();
  QList<QRectF> out;
  double x = corner.x() - width;
  for (const QSizeF& s : sizes) {
    out.append(QRectF(QPointF(x, corner.y()), s));
    x += s.width() + kSpacing;
  }
  return out;
}

namespace {

// What a badge's picture shows.
struct BadgeKey {
  QString text;
  QString symbol;
  QRgb fill;
  QRgb ink;
  QSizeF size;
  bool operator==(const BadgeKey&) const = default;
};
size_t qHash(const BadgeKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.symbol, key.fill, key.ink, key.size.width(), key.size.height());
}

void drawBadge(QPainter& painter, const QRectF& r, const QString& symbol, const QString& text, const QColor& fill,
               const QColor& onAccent) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(valueFont());
  QPainterPath shape;
  shape.addRoundedRect(r, kCornerRadius, kCornerRadius);
  // A soft shadow, 3 points down: widening rings stand in for a blur of 5.
  for (int ring = 5; ring >= 1; --ring) {
    QPainterPath halo;
    halo.addRoundedRect(r.adjusted(-ring, -ring + 3, ring, ring + 3), kCornerRadius + ring, kCornerRadius + ring);
    painter.fillPath(halo, QColor(0, 0, 0, int(255 * 0.36 * (6 - ring) / 15.0)));
  }
  painter.fillPath(shape, fill);
  painter.setPen(QPen(QColor(255, 255, 255, int(255 * 0.28)), 1));
  painter.drawPath(shape);
  const QRectF icon(r.left() + 6, r.center().y() - kSymbolSize / 2, kSymbolSize, kSymbolSize);
  IconCatalogue::paint(painter, icon, symbol, onAccent);
  painter.setPen(onAccent);
  painter.drawText(QRectF(icon.right() + 4, r.top(), r.right() - 6 - icon.right() - 4, r.height()),
                   Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace

void paint(QPainter& painter, const KingdomMapBuildingHotspot& hotspot, const QSizeF& viewport,
           Appearance appearance) {
  // Each badge is a picture drawn once, where it falls on the pixels: a
  // repaint under a marker copies it instead of shaping its text again.
  static KeptPictures<BadgeKey> pictures(256);
  const QList<KingdomMapBuildingHotspot::Badge> badges = hotspot.badges();
  if (badges.isEmpty()) return;
  const QList<QRectF> places = rects(hotspot, viewport);
  const QColor onAccent = Theme::onAccentText.resolve(appearance);
  for (qsizetype i = 0; i < badges.size(); ++i) {
    const QRectF r = places[i];
    QColor fill = badges[i].tint.resolve(appearance);
    fill.setAlphaF(0.94f);
    const QString text = badges[i].text();
    const QRectF local(QPointF(), r.size());
    pictures.paintAt(painter, {text, badges[i].symbol, fill.rgba(), onAccent.rgba(), r.size()}, r.topLeft(),
                     local.adjusted(-6, -3, 6, 9),
                     [&](QPainter& p) { drawBadge(p, local, badges[i].symbol, text, fill, onAccent); });
  }
}

}  // namespace KingdomMapBuildingBadges
