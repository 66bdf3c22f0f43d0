#pragma once
// The card "Autour du feu": its heading, the campfire in a frame 130 high,
// the row of the four places, and the caption that reads the fire. Laid out
// and drawn in one walk of the fight sheets' pen.
//
// What moves is drawn at every frame over a still picture of the rest, kept
// until the card's content, width, appearance or pixel density changes: the
// fire, and the flames of the flickering candles when motion is allowed.

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <optional>

#include "app/ui/color_pair.h"
#include "social/scourge/scourge_pen.h"
#include "social/vigil/vigil_sheet_model.h"

class VigilCampfireScene {
 public:
  static constexpr qreal kFireHeight = 130;
  static constexpr qreal kSpacing = 12;
  static constexpr qreal kPlaceSpacing = 10;

  struct Scene {
    VigilSheetModel::Fire fire;
    QList<VigilSheetModel::Place> places;
    bool animated = false;
    qint64 nowMs = 0;  // the animation tick's clock
  };

  // The places' columns in a row.
  static QList<QRectF> placeColumns(const QRectF& row, qsizetype count);

  // The card from `top`; its height.
  qreal card(const ScourgePen& pen, qreal top, qreal left, qreal width, const Scene& scene);

  // The fire and each place as the last card laid out them, from the card's
  // top-left corner, with the names assistive tools read.
  struct Named {
    QRectF rect;
    QString name;
  };
  const QList<Named>& named() const { return named_; }

 private:
  struct Key {
    VigilSheetModel::Fire fire;
    QList<VigilSheetModel::Place> places;
    bool animated = false;
    qreal width = 0;
    Appearance appearance = Appearance::light;
    qreal pixelRatio = 1;
    bool operator==(const Key&) const = default;
  };
  // What moves, where the still picture's walk put it.
  struct Moving {
    QRectF fire;
    QList<std::pair<QRectF, VigilSheetModel::Place>> flames;
  };

  // Lays out the card's content from the top of `area` (drawing it, with a
  // drawing pen, all but what moves); its height.
  qreal walk(const ScourgePen& p, const QRectF& area, const Scene& scene, Moving* moving,
             QList<Named>* named = nullptr) const;

  std::optional<Key> key_;
  qreal height_ = 0;
  QPixmap still_;
  Moving moving_;
  QList<Named> named_;
};
