/*
 * Shows a place on a still map and fetches its tiles as they are needed. A new place, a resize or
 * a screen change recomputes the layout and requests the tiles not yet asked for; each one that
 * arrives and decodes is stored and causes a repaint. Painting recomputes the layout too and uses
 * the images at hand, so it does not wait for a fetch.
 */
#include "app/ui/place_map_view.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

PlaceMapView::PlaceMapView(MapTiles& tiles, QWidget* parent) : QWidget(parent), tiles_(tiles) {
  setObjectName(QStringLiteral("placeMap"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

QString PlaceMapView::attribution() { return QStringLiteral("© OpenStreetMap contributors"); }

void PlaceMapView::setPlace(GeoCoordinate place, const QString& title) {
  // Set before the early return, so a new title for the same place still takes effect.
  setAccessibleName(title);
  if (place_ == place) return;
  place_ = place;
  fetchMissing();
  update();
}

PlaceMapLayout PlaceMapView::currentLayout() const {
  if (!place_) return {};
  return PlaceMapGeometry::layout(*place_, QSizeF(size()), devicePixelRatioF());
}

void PlaceMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fetchMissing();
}

void PlaceMapView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another screen may want another zoom.
  if (event->type() == QEvent::ScreenChangeInternal) fetchMissing();
}

void PlaceMapView::fetchMissing() {
  for (const PlaceMapTile& tile : currentLayout().tiles) {
    if (asked_.contains(tile.key)) continue;
    // Marked before the fetch starts, so a resize while it is pending does not ask again. A tile
    // that fails stays marked as well.
    asked_.insert(tile.key);
    fetch(tile.key);
  }
}

QCoro::Task<> PlaceMapView::fetch(MapTileKey key) {
  // The view may be destroyed while the tile is awaited. The pointer then turns null, and no
  // member may be touched before it is checked.
  QPointer<PlaceMapView> self(this);
  MapTiles& tiles = tiles_;
  const std::optional<QByteArray> bytes = co_await tiles.tile(key);
  if (!self || !bytes) co_return;
  QImage image;
  if (!image.loadFromData(*bytes)) co_return;
  images_.insert(key, image);
  update();
}

void PlaceMapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Half a point inwards, so the outline of width 1 lies wholly inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(frame, 8, 8);
  p.save();
  p.setClipPath(shape);
  p.fillRect(rect(), Theme::color(Theme::raised, this));
  const PlaceMapLayout map = currentLayout();
  for (const PlaceMapTile& tile : map.tiles) {
    const auto image = images_.constFind(tile.key);
    if (image != images_.constEnd()) p.drawImage(tile.rect, *image);
  }

  if (place_) {
    // The pin: a disc in the ember colour with a white ring, the map pin inside.
    const QRectF disc(map.place.x() - 11, map.place.y() - 11, 22, 22);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(Theme::color(Theme::ember, this));
    p.drawEllipse(disc);
    IconCatalogue::paint(p, disc.adjusted(5, 5, -5, -5), QStringLiteral("mappin.and.ellipse"), Qt::white);
  }

  QFont small = Theme::body(9);
  p.setFont(small);
  const QFontMetricsF metrics(small);
  const QString credit = attribution();
  // The text gets 5 points of padding on each side, and the box ends 4 points from the right and
  // bottom edges.
  const QRectF label(width() - metrics.horizontalAdvance(credit) - 14, height() - metrics.height() - 6,
                     metrics.horizontalAdvance(credit) + 10, metrics.height() + 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRoundedRect(label, 3, 3);
  p.setPen(QColor(0x33, 0x33, 0x33));
  p.drawText(label, Qt::AlignCenter, credit);
  // Drops the clip before the outline is drawn; it would cut off the half of the stroke outside
  // the path.
  p.restore();

  QColor outline = Theme::color(Theme::border, this);
  outline.setAlphaF(0.5);
  p.setPen(QPen(outline, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}
