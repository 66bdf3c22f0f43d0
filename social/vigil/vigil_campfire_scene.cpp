#include "social/vigil/vigil_campfire_scene.h"

#include <QPainter>

#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "social/vigil/vigil_campfire.h"
#include "social/vigil/vigil_candle_slot.h"
#include "social/vigil/vigil_empty_slot.h"

namespace VigilCampfireScene {

QList<QRectF> placeColumns(const QRectF& row, qsizetype count) {
  QList<QRectF> columns;
  if (count <= 0) return columns;
  const qreal width = (row.width() - kPlaceSpacing * qreal(count - 1)) / qreal(count);
  for (qsizetype i = 0; i < count; ++i)
    columns.append(QRectF(row.left() + qreal(i) * (width + kPlaceSpacing), row.top(), width, row.height()));
  return columns;
}

qreal card(const ScourgePen& pen, qreal top, qreal left, qreal width, const Scene& scene) {
  return pen.card(top, left, width, ScourgeCard::neutral(pen.widget()), [&](const ScourgePen& p,
                                                                            const QRectF& area) {
    qreal at = area.top();
    at += p.label(QRectF(area.left(), at, area.width(), 0), Loc::text("Autour du feu")) + kSpacing;
    if (p.drawing())
      VigilCampfire::paint(*p.painter(), QRectF(area.left(), at, area.width(), kFireHeight), scene.fire,
                           scene.animated, scene.nowMs);
    at += kFireHeight + kSpacing;

    qreal row = 0;
    for (const VigilSheetModel::Place& place : scene.places)
      row = std::max(row, place.free ? VigilEmptySlot::height() : VigilCandleSlot::height(place));
    if (p.drawing()) {
      const QList<QRectF> columns = placeColumns(QRectF(area.left(), at, area.width(), row), scene.places.size());
      for (qsizetype i = 0; i < columns.size(); ++i) {
        const VigilSheetModel::Place& place = scene.places.at(i);
        if (place.free)
          VigilEmptySlot::paint(*p.painter(), columns.at(i), place.name, p.widget());
        else
          VigilCandleSlot::paint(*p.painter(), columns.at(i), place, scene.animated, scene.nowMs, p.widget());
      }
      // Over the neighbours.
      for (qsizetype i = 0; i < columns.size(); ++i)
        VigilCandleSlot::paintBubble(*p.painter(), columns.at(i), scene.places.at(i), p.widget());
    }
    at += row + kSpacing;
    at += p.text(QRectF(area.left(), at, area.width(), 0), scene.fire.caption, Theme::body(11, true),
                 scene.fire.ember ? Theme::ember : Theme::textDim, 1,
                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    return at - area.top();
  });
}

}  // namespace VigilCampfireScene
