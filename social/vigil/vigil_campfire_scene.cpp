/*
 * Lays out and paints the campfire card, keeping everything that stands still in a pixmap. card()
 * measures when its key changes, renders the still picture when it has to draw, then paints the
 * fire and the swinging flames over it at the current clock. Both the measuring and the drawing go
 * through walk(), so the height and the painted content come from the same steps.
 */
#include "social/vigil/vigil_campfire_scene.h"

#include <QPainter>

#include "app/ui/scourge_sprite.h"
#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "social/vigil/vigil_campfire.h"
#include "social/vigil/vigil_candle_slot.h"
#include "social/vigil/vigil_empty_slot.h"

namespace {

// The margin in points on each side of the still picture; positions taken from that picture are
// shifted back by it.
constexpr qreal kBleed = 24;

}  // namespace

QList<QRectF> VigilCampfireScene::placeColumns(const QRectF& row, qsizetype count) {
  QList<QRectF> columns;
  // Without places there is no width to share out, and the division below would be by zero.
  if (count <= 0) return columns;
  // Four places in a row 330 wide get (330 - 3 * 10) / 4 = 75 each, starting at 0, 85, 170 and
  // 255.
  const qreal width = (row.width() - kPlaceSpacing * qreal(count - 1)) / qreal(count);
  for (qsizetype i = 0; i < count; ++i)
    columns.append(QRectF(row.left() + qreal(i) * (width + kPlaceSpacing), row.top(), width, row.height()));
  return columns;
}

// The moving and named lists are optional outputs: card() asks for the names while measuring and
// for the moving parts while drawing.
qreal VigilCampfireScene::walk(const ScourgePen& p, const QRectF& area, const Scene& scene, Moving* moving,
                               QList<Named>* named) const {
  qreal at = area.top();
  at += p.label(QRectF(area.left(), at, area.width(), 0), Loc::text("Autour du feu")) + kSpacing;
  if (moving) moving->fire = QRectF(area.left(), at, area.width(), kFireHeight);
  if (named) named->append({QRectF(area.left(), at, area.width(), kFireHeight), scene.fire.accessibility});
  at += kFireHeight + kSpacing;

  // The row is as high as its tallest place, so a badge on one candle pushes the caption down for
  // all.
  qreal row = 0;
  for (const VigilSheetModel::Place& place : scene.places)
    row = std::max(row, place.free ? VigilEmptySlot::height() : VigilCandleSlot::height(place));
  if (named) {
    const QList<QRectF> columns =
        placeColumns(QRectF(area.left(), at, area.width(), row), scene.places.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
      named->append({columns.at(i), scene.places.at(i).accessibility});
  }
  if (p.drawing()) {
    const QList<QRectF> columns = placeColumns(QRectF(area.left(), at, area.width(), row), scene.places.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
      // A copy, because its flame may be cleared below while the scene keeps its own.
      VigilSheetModel::Place place = scene.places.at(i);
      if (place.free) {
        VigilEmptySlot::paint(*p.painter(), columns.at(i), place.name, p.widget());
        continue;
      }
      if (place.flickers && scene.animated) {
        // Its flame swings: drawn at each frame, over this picture.
        if (moving) moving->flames.append({VigilCandleSlot::flameRect(columns.at(i)), place});
        // VigilCandleSlot::paint skips an empty flame, so the still picture holds none under the
        // moving one. The copy appended above was taken before this and keeps its flame.
        place.flame.clear();
      }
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
}

qreal VigilCampfireScene::card(const ScourgePen& pen, qreal top, qreal left, qreal width, const Scene& scene) {
  QPaintDevice* device = pen.drawing() ? pen.painter()->device() : nullptr;
  // The clock is left out of the key on purpose: a new frame alone must not redo the still
  // picture. A measuring pen has no device, so it borrows the last known pixel ratio rather than
  // cause a mismatch.
  const Key key{scene.fire,
                scene.places,
                scene.animated,
                width,
                Theme::appearanceOf(pen.widget()),
                device ? device->devicePixelRatioF() : (key_ ? key_->pixelRatio : 1)};
  const bool fresh = key_ && *key_ == key;
  if (!fresh) {
    const ScourgePen measure = pen.measuring();
    named_.clear();
    // Measured from (0, 0), so the named rectangles come out relative to the card's corner, as
    // named() promises.
    height_ = measure.card(
        0, 0, width, ScourgeCard::neutral(pen.widget()),
        [&](const ScourgePen& p, const QRectF& area) { return walk(p, area, scene, nullptr, &named_); });
    still_ = QPixmap();
  }
  if (!pen.drawing()) return height_;
  if (!fresh || still_.isNull()) {
    key_ = key;
    // Emptied before the walk, which appends flames; otherwise those of the previous picture would
    // stay.
    moving_ = {};
    // Room around the card for its outline and for a bubble wider than its place.
    still_ = QPixmap(QSize(int(std::ceil((width + 2 * kBleed) * key.pixelRatio)),
                           int(std::ceil((height_ + 2 * kBleed) * key.pixelRatio))));
    // Set before painting, so the painter below works in points while the pixmap holds device
    // pixels: 330 + 48 points at ratio 2 make 756 pixels.
    still_.setDevicePixelRatio(key.pixelRatio);
    still_.fill(Qt::transparent);
    QPainter painter(&still_);
    painter.setRenderHint(QPainter::Antialiasing);
    const ScourgePen still(&painter, pen.widget());
    still.card(kBleed, kBleed, width, ScourgeCard::neutral(pen.widget()), [&](const ScourgePen& p, const QRectF& area) {
      // The moving parts are recorded only under a drawing pen, so a measuring pass cannot add the
      // flames a second time.
      return walk(p, area, scene, p.drawing() ? &moving_ : nullptr);
    });
    // From the still picture's coordinates to the card's: a fire at x = 40 in the picture is at 16
    // in the card.
    moving_.fire.translate(-kBleed, -kBleed);
    for (auto& flame : moving_.flames) flame.first.translate(-kBleed, -kBleed);
  }
  QPainter& painter = *pen.painter();
  const QPointF origin(left, top);
  painter.drawPixmap(origin - QPointF(kBleed, kBleed), still_);
  // The fire is never part of the still picture, so it is painted here even when motion is off.
  VigilCampfire::paint(painter, moving_.fire.translated(origin), scene.fire, scene.animated, scene.nowMs);
  for (const auto& [rect, place] : moving_.flames)
    ScourgeSprite::paint(painter, rect.translated(origin), place.flame, VigilCandleSlot::flickerOpacity(scene.nowMs));
  return height_;
}
