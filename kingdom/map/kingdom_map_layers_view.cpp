#include "kingdom/map/kingdom_map_layers_view.h"

#include <QDateTime>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_building_asset_resolver.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Seconds between 1970-01-01 and 2001-01-01 UTC.
constexpr double kReferenceOffset = 978307200;

QString appearanceKey(Appearance appearance) {
  return appearance == Appearance::dark ? QStringLiteral("d") : QStringLiteral("l");
}

}  // namespace

KingdomMapLayersView::KingdomMapLayersView(AnimationTick& tick, std::function<double()> referenceSeconds,
                                           QWidget* parent)
    : QWidget(parent),
      tick_(tick),
      referenceSeconds_(std::move(referenceSeconds)),
      cache_(KingdomZoneMapImageCache::shared()),
      animated_(DesktopMotion::animationsEnabled()),
      reduceMotion_(!DesktopMotion::animationsEnabled()),
      overlay_(new KingdomMapBuildingOverlayView(this)) {
  if (!referenceSeconds_)
    referenceSeconds_ = [] {
      return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceOffset;
    };
  setAttribute(Qt::WA_OpaquePaintEvent);
  overlay_->onSelect = [this](KingdomRealmID realm) {
    if (onSelect) onSelect(realm);
  };
  overlay_->onHoverChanged = [this](const KingdomMapBuildingHotspot& hotspot, bool entered) {
    if (entered)
      hovered_ = hotspot.spot.id;
    else if (hovered_ == hotspot.spot.id)
      hovered_.reset();
    update();
  };
}

bool KingdomMapLayersView::progressiveBuildingsAvailable() {
  return KingdomZoneMapImageCache::shared().image(QStringLiteral("kingdom_live_map_no_buildings")) &&
         KingdomBuildingAssetResolver::shared().hasEveryFirstStage();
}

void KingdomMapLayersView::setProgressiveBuildings(bool on) {
  if (background_.usesProgressiveBuildings == on) return;
  background_.usesProgressiveBuildings = on;
  changed();
}

void KingdomMapLayersView::setLevel(qint64 tovikLevel) {
  // The first level the view is given is shown at rest; only a change after
  // it plays an evolution.
  if (level_ == tovikLevel && !buildings_.sprites().isEmpty()) return;
  level_ = tovikLevel;
  buildings_.setLevel(tovikLevel, tick_.now());
  changed();
}

void KingdomMapLayersView::setWeather(std::optional<WeatherService::Now> weather) {
  if (weather_ == weather) return;
  weather_ = std::move(weather);
  changed();
}

void KingdomMapLayersView::setScourge(qint64 rageLevel, const QList<WorldBoss::ScourgeEffect>& effects) {
  if (rageLevel_ == rageLevel && effects_ == effects) return;
  rageLevel_ = rageLevel;
  effects_ = effects;
  changed();
}

void KingdomMapLayersView::setSpots(const QList<KingdomMapBuildingHotspot::Spot>& spots,
                                    KingdomRealmID selected) {
  hotspots_ = KingdomMapBuildingHotspot::hotspots(spots);
  overlay_->setHotspots(hotspots_, selected);
  changed();
}

void KingdomMapLayersView::setGuildSeason(std::optional<GuildBoard::Season> season) {
  season_ = std::move(season);
  update();
}

void KingdomMapLayersView::setLanguage(const QString& language) {
  language_ = language;
  update();
}

void KingdomMapLayersView::setAnimated(bool animated) {
  if (animated_ == animated) return;
  animated_ = animated;
  changed();
}

void KingdomMapLayersView::setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

bool KingdomMapLayersView::isTicking() const { return ticking_; }

KingdomWeatherOverlay KingdomMapLayersView::weatherOverlay() const {
  return {weather_.value_or(WeatherService::Now{}), QSizeF(size()), animated_};
}

KingdomScourgeOverlay KingdomMapLayersView::scourgeOverlay(KingdomScourgeOverlay::Layer layer) const {
  return {layer, rageLevel_, effects_, QSizeF(size()), animated_};
}

bool KingdomMapLayersView::ambientMoves() const {
  return (weather_ && weatherOverlay().moves()) || scourgeOverlay(KingdomScourgeOverlay::Layer::sky).moves();
}

void KingdomMapLayersView::updateTick() {
  const bool wanted = isVisible() && (ambientMoves() || buildings_.isEvolving());
  if (wanted == ticking_) return;
  ticking_ = wanted;
  if (!wanted) {
    tick_.unsubscribe(this);
    return;
  }
  tick_.subscribe(this, [this](qint64 nowMs) {
    buildings_.advance(nowMs);
    update();
    if (!buildings_.isEvolving()) updateTick();
  });
}

void KingdomMapLayersView::changed() {
  updateTick();
  update();
}

void KingdomMapLayersView::paintLayers(QPainter& painter, double t) {
  const QSizeF viewport(size());
  const Appearance appearance = Theme::appearanceOf(this);
  const QString look = appearanceKey(appearance);
  const KingdomWeatherOverlay weather = weatherOverlay();
  const KingdomScourgeOverlay ground = scourgeOverlay(KingdomScourgeOverlay::Layer::ground);
  const KingdomScourgeOverlay sky = scourgeOverlay(KingdomScourgeOverlay::Layer::sky);

  ground_.paint(painter, viewport,
                QStringLiteral("%1|%2|%3|%4")
                    .arg(look)
                    .arg(background_.usesProgressiveBuildings)
                    .arg(rageLevel_)
                    .arg(weather_ ? weather_->code : -1000),
                [&](QPainter& p) {
                  background_.paint(p, QRectF(QPointF(), viewport), appearance, cache_);
                  ground.paintStill(p);
                  if (weather_) weather.paintStill(p, cache_);
                });
  if (weather_) weather.paintMoving(painter, t);

  if (background_.usesProgressiveBuildings) {
    if (buildings_.sprites().isEmpty()) buildings_.setLevel(level_, tick_.now());
    if (buildings_.isEvolving()) {
      buildingPainter_.paint(painter, buildings_, viewport, reduceMotion_);
    } else {
      QString key = QStringLiteral("rest");
      for (const auto& sprite : buildings_.sprites()) key += QString::number(int(sprite.displayedStage));
      buildingsStill_.paint(painter, viewport, key, [&](QPainter& p) {
        buildingPainter_.paint(p, buildings_, viewport, reduceMotion_);
      });
    }
  }

  QString badgesKey = look;
  for (const auto& hotspot : hotspots_)
    badgesKey += QStringLiteral("|%1:%2:%3")
                     .arg(int(hotspot.spot.id))
                     .arg(hotspot.spot.count)
                     .arg(hotspot.spot.personalCount);
  for (const auto effect : effects_) badgesKey += QString::number(int(effect));
  sky_.paint(painter, viewport, badgesKey + QStringLiteral("|%1").arg(animated_), [&](QPainter& p) {
    sky.paintStill(p);
    for (const auto& hotspot : hotspots_) KingdomMapBuildingBadges::paint(p, hotspot, viewport, appearance);
  });
  sky.paintMoving(painter, t);

  if (const auto label = hoverLabel()) label->paint(painter, appearance);
}

std::optional<KingdomMapBuildingHoverLabel> KingdomMapLayersView::hoverLabel() const {
  if (!hovered_) return std::nullopt;
  for (const auto& hotspot : hotspots_) {
    if (hotspot.spot.id != *hovered_) continue;
    const bool guild = hotspot.spot.id == KingdomRealmID::factions;
    return KingdomMapBuildingHoverLabel{hotspot, QSizeF(size()), guild ? season_ : std::nullopt, language_};
  }
  return std::nullopt;
}

void KingdomMapLayersView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintLayers(painter, referenceSeconds_());
}

void KingdomMapLayersView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(rect());
}

void KingdomMapLayersView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateTick();
}

void KingdomMapLayersView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  updateTick();
}
