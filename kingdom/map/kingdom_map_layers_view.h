#pragma once
// The painted layers of the kingdom map, bottom to top: the map picture, the
// ravaged ground, the weather, the realm buildings (darkened by the Scourge's
// tint), the placed decorations, the Scourge's sky, a light shade, the
// buildings' badges and the hover label, with one invisible button over each
// building. The map screen puts its markers and walkers over it.
//
// Still layers are kept as pictures at the view's size and drawn anew only on
// a resize or a change of what they show. On screen, the map picture with
// its weather and the buildings at rest are drawn on the worker pool (their
// decoding, scaling and fresh pages cost more than a frame): until the first
// ones are ready the view shows the window's base colour, and after a change
// it shows the last ones (stretched, after a resize) until the new ones are. A picture made of the view
// (grab, render, paintLayers) draws them at once. The view follows the shared frame
// tick only while something moves: the weather, the glow and the ash while
// ambient motion is on and the view is shown, and an evolving building
// (which plays whatever the ambient motion says; reduced motion drops only
// its rise).

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/map/kingdom_building_layer.h"
#include "kingdom/map/kingdom_building_painter.h"
#include "kingdom/map/kingdom_map_background.h"
#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "kingdom/map/kingdom_map_building_hover_label.h"
#include "kingdom/map/kingdom_map_view_model.h"
#include "kingdom/map/kingdom_scourge_overlay.h"
#include "kingdom/map/kingdom_still_layer.h"
#include "kingdom/map/kingdom_weather_overlay.h"
#include "services/guild/guild_board.h"

class AnimationTick;
class KingdomMapBuildingOverlayView;
class KingdomZoneMapImageCache;

class KingdomMapLayersView : public QWidget {
  Q_OBJECT

 public:
  // `referenceSeconds` tells the moving layers the time: seconds since
  // 2001-01-01 UTC by the wall clock by default, so every window shows the
  // same frame.
  explicit KingdomMapLayersView(AnimationTick& tick, std::function<double()> referenceSeconds = {},
                                QWidget* parent = nullptr);

  // Whether the buildings can be drawn as sprites: the map without
  // buildings and the first stage of all six are there.
  static bool progressiveBuildingsAvailable();
  // Buildings drawn as sprites over the map without buildings.
  void setProgressiveBuildings(bool on);
  void setLevel(qint64 tovikLevel);
  void setWeather(std::optional<WeatherService::Now> weather);
  void setScourge(qint64 rageLevel, const QList<WorldBoss::ScourgeEffect>& effects);
  void setSpots(const QList<KingdomMapBuildingHotspot::Spot>& spots, KingdomRealmID selected);
  // Multiplied into the buildings' colours; white leaves them as drawn.
  void setBuildingTint(const QColor& tint);
  QColor buildingTint() const { return buildingPainter_.tint(); }
  // Pictures tinted so far (for tests: a steady tint tints each one once).
  int buildingTintings() const { return buildingPainter_.tintings(); }
  // The placed decorations, centred in the view, over the buildings and
  // under the Scourge's sky.
  void setDecorations(const QList<KingdomMapViewModel::Decoration>& decorations);
  // The map screen draws the hover card itself, above its markers.
  void setShowsHoverLabel(bool shows);
  void setGuildSeason(std::optional<GuildBoard::Season> season);
  void setLanguage(const QString& language);
  // Ambient motion (weather, glow, ash); off shows their still frames. Both
  // start from the desktop's choice (DesktopMotion).
  void setAnimated(bool animated);
  void setReduceMotion(bool reduce);

  KingdomMapBuildingOverlayView* hotspotOverlay() const { return overlay_; }
  const KingdomBuildingLayer& buildings() const { return buildings_; }
  std::optional<KingdomRealmID> hovered() const { return hovered_; }
  // The card of the hovered building; the guild's season only over the
  // guild hall.
  std::optional<KingdomMapBuildingHoverLabel> hoverLabel() const;
  bool isTicking() const;

  std::function<void(KingdomRealmID)> onSelect;

  // Every layer at time t, for a picture of the map.
  void paintLayers(QPainter& painter, double t);
  // Whether the still pictures for the view's size and inputs are kept, so
  // that a paint on screen shows the whole map (for tests and probes).
  bool stillPicturesReady() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  KingdomWeatherOverlay weatherOverlay() const;
  KingdomScourgeOverlay scourgeOverlay(KingdomScourgeOverlay::Layer layer) const;
  bool ambientMoves() const;
  // Whether the top layer is kept as a picture of the whole map: only while
  // it holds the Scourge's still sky. Otherwise the shade and the badges are
  // drawn as they are, over the map, at each paint.
  bool keepsTopPicture() const;
  // The names of the inputs of the ground and of the buildings at rest; no
  // buildings key while they are not one still picture.
  QString groundKey(Appearance appearance) const;
  // Sets the buildings at the view's level the first time they are needed.
  void placeBuildings();
  std::optional<QString> buildingsKey() const;
  // The drawing of the ground from copies of its inputs, for any thread.
  KingdomStillLayer::Draw groundDraw(Appearance appearance) const;
  // Starts drawing, on the pool, the still pictures the view lacks for its
  // size and inputs, unless a drawing is under way; whether they are kept.
  bool prepareStillPictures();
  // Every layer at time t; the still ones drawn anew where their inputs
  // changed, or else as they were kept.
  void paintLayers(QPainter& painter, double t, bool drawStill);
  void paintBuildings(QPainter& painter, const QSizeF& viewport, bool drawStill);
  static void paintDecorations(QPainter& painter, const QList<KingdomMapViewModel::Decoration>& decorations);
  void updateTick();
  void changed();

  AnimationTick& tick_;
  std::function<double()> referenceSeconds_;
  KingdomZoneMapImageCache& cache_;
  KingdomMapBackground background_;
  KingdomBuildingLayer buildings_;
  KingdomBuildingPainter buildingPainter_;
  std::optional<WeatherService::Now> weather_;
  qint64 rageLevel_ = 0;
  QList<WorldBoss::ScourgeEffect> effects_;
  QList<KingdomMapBuildingHotspot> hotspots_;
  std::optional<KingdomRealmID> selected_;
  QList<KingdomMapViewModel::Decoration> decorations_;
  bool showsHoverLabel_ = true;
  std::optional<GuildBoard::Season> season_;
  QString language_ = QStringLiteral("fr");
  bool animated_;
  bool reduceMotion_;
  std::optional<KingdomRealmID> hovered_;
  bool ticking_ = false;
  qint64 level_ = 1;

  KingdomStillLayer ground_;
  KingdomStillLayer buildingsStill_;
  KingdomStillLayer sky_;
  KingdomStillLayer top_;
  // Pictures drawn on the pool: the ground, the buildings at rest, and a
  // cleared picture the top layer is drawn into on the interface thread.
  struct StillPictures {
    QSizeF size;
    QString groundKey;
    QImage ground;
    std::optional<QString> buildingsKey;
    QImage buildings;
    QImage topCanvas;
  };
  QFutureWatcher<StillPictures> drawing_;
  bool drawingUnderWay_ = false;
  KingdomMapBuildingOverlayView* overlay_;
};
