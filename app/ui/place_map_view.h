#pragma once
// The small map of a place: 130 points high, as wide as it is given, the
// place at the centre under a pin, drawn from map tiles (a tile that has not
// come leaves the theme's raised colour), with the tiles' attribution in the
// corner. It takes no pointer input: it neither pans, zooms nor reacts to
// clicks.

#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/ui/place_map_geometry.h"
#include "services/places/map_tiles.h"

class PlaceMapView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 130;

  // `tiles` must outlive the view.
  explicit PlaceMapView(MapTiles& tiles, QWidget* parent = nullptr);

  // The place shown and its name (read out by assistive technology).
  void setPlace(GeoCoordinate place, const QString& title);
  std::optional<GeoCoordinate> place() const { return place_; }

  // What is drawn now.
  PlaceMapLayout currentLayout() const;
  bool hasTile(MapTileKey key) const { return images_.contains(key); }

  QSize sizeHint() const override { return {240, kHeight}; }

  static QString attribution();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void fetchMissing();
  QCoro::Task<> fetch(MapTileKey key);

  MapTiles& tiles_;
  std::optional<GeoCoordinate> place_;
  QHash<MapTileKey, QImage> images_;
  QSet<MapTileKey> asked_;
};
