#include "kingdom/forge/forge_person_marker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/mixed_color.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

ForgePersonMarker::Ring ForgePersonMarker::ring() const {
  if (selected) return Ring::selected;
  return person.isCurrentUser ? Ring::user : Ring::none;
}

QString ForgePersonMarker::badgeText() const { return Format::format(Loc::text("%lld"), {person.issueCount}); }

QString ForgePersonMarker::toolTip() const {
  return Format::format(Loc::plural("forge.ticketsAt", person.issueCount, "%@ · %lld ticket", "%@ · %lld tickets"), {person.name, person.issueCount});
}

QString ForgePersonMarker::accessibleName() const {
  return Format::format(Loc::plural("forge.ticketsOf", person.issueCount, "%@, %lld ticket", "%@, %lld tickets"), {person.name, person.issueCount});
}

std::optional<QString> ForgePersonMarker::speechKey() const {
  if (!person.speechText) return std::nullopt;
  return person.speechID.value_or(*person.speechText);
}

ColorPair ForgePersonMarker::speechTint() const { return person.isCurrentUser ? Theme::ember : Theme::primaryBright; }

QRectF ForgePersonMarker::frame(QPointF centre) const {
  const double size = frameSize();
  return QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size);
}

QRectF ForgePersonMarker::badge(QPointF centre) const {
  const QFontMetricsF metrics(Theme::num(9));
  const QSizeF size(metrics.horizontalAdvance(badgeText()) + 8, metrics.height() + 2);
  // In the frame's top-right corner, then 8 right and 6 up.
  const QRectF box = frame(centre);
  return QRectF(QPointF(box.right() - size.width() + 8, box.top() - 6), size);
}

bool ForgePersonMarker::hits(QPointF centre, QPointF point) const {
  return frame(centre).contains(point) || badge(centre).contains(point);
}

QRectF ForgePersonMarker::nameRect(QPointF centre) const {
  const QFontMetricsF metrics(Theme::body(9, true));
  const QString name = metrics.elidedText(person.name, Qt::ElideRight, 110);
  QRectF label(0, 0, metrics.horizontalAdvance(name) + 10, metrics.height() + 2);
  label.moveCenter(QPointF(centre.x(), frame(centre).bottom() + 3 + label.height() / 2));
  return label;
}

QRectF ForgePersonMarker::bounds(QPointF centre) const {
  const QRectF box = frame(centre);
  return box.united(badge(centre)).united(nameRect(centre)).united(box.translated(0, 4)).adjusted(-2, -2, 2, 2);
}

void ForgePersonMarker::paintUnder(QPainter& painter, QPointF centre, const QWidget* look) const {
  const QRectF box = frame(centre);
  // The layer's shadow, 4 below: a soft disc rather than a blur, which a
  // frame of sixty people cannot afford.
  const QColor shadow =
      selected ? fadedColor(Theme::color(Theme::amber, look), 0.34) : QColor(0, 0, 0, qRound(0.36 * 255));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fadedColor(shadow, 0.6));
  painter.drawEllipse(QRectF(box.left() + 4, box.bottom() - 8, box.width() - 8, 10).translated(0, 4));
}

void ForgePersonMarker::paintSprite(QPainter& painter, QPointF centre, DirectionalPixelSprite& sprite,
                                    const QPixmap& standIn) const {
  const double size = spriteSize();
  const QRectF face(centre.x() - size / 2, centre.y() - size / 2, size, size);
  if (sprite.hasSheet())
    sprite.paint(painter, face);
  else
    painter.drawPixmap(face, standIn, QRectF());
}

void ForgePersonMarker::paintOver(QPainter& painter, QPointF centre, const QWidget* look) const {
  const QRectF box = frame(centre);
  switch (ring()) {
    case Ring::selected:
      painter.setPen(QPen(Theme::color(Theme::amber, look), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box, 12, 12);
      break;
    case Ring::user:
      painter.setPen(QPen(fadedColor(Theme::color(Theme::ember, look), 0.65), 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box, 10, 10);
      break;
    case Ring::none:
      break;
  }
  const QRectF badgeBox = badge(centre);
  QPainterPath shape;
  shape.addRoundedRect(badgeBox, 5, 5);
  painter.fillPath(shape, Theme::color(Theme::ember, look));
  painter.setPen(Qt::white);
  painter.setFont(Theme::num(9));
  painter.drawText(badgeBox, Qt::AlignCenter, badgeText());
  // The name on a capsule, readable over any part of the art.
  const QRectF label = nameRect(centre);
  QPainterPath capsule;
  capsule.addRoundedRect(label, label.height() / 2, label.height() / 2);
  painter.fillPath(capsule, fadedColor(Theme::color(Theme::cardElevated, look), 0.9));
  painter.setPen(Theme::color(Theme::text, look));
  painter.setFont(Theme::body(9, true));
  painter.drawText(label, Qt::AlignCenter,
                   QFontMetricsF(painter.font()).elidedText(person.name, Qt::ElideRight, 110));
}
