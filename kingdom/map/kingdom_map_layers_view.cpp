/*
 * Paints the kingdom map as a stack of layers: ground, moving weather, buildings with decorations,
 * the Scourge's sky, shade, badges and the hover card. Layers at rest are kept as pictures, each
 * filed under a key built from its inputs. On screen, paintEvent() has missing pictures drawn by
 * the worker pool and shows what it already has; when they arrive the view repaints and checks the
 * keys again. The setters store their input and ask for a repaint, and the animation tick is held
 * only while the view is visible and something moves.
 */
#include "kingdom/map/kingdom_map_layers_view.h"

#include <QBackingStore>
#include <QDateTime>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_building_asset_resolver.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/threads/worker_pool.h"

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
  connect(&drawing_, &QFutureWatcherBase::finished, this, [this] {
    // Taken, not copied: the top layer draws into its canvas in place, which
    // a copy left in the future would turn into a fresh picture.
    drawingUnderWay_ = false;
    QFuture<StillPictures> done = drawing_.future();
    // A run may end without a result. The flag is already down, so a later paint can start
    // another.
    if (done.resultCount() == 0) return;
    StillPictures drawn = done.takeResult();
    // A null picture is one that was not asked for. Each is filed under the size and key it was
    // drawn for, not the current ones, so the next paint notices if the inputs changed in the
    // meantime.
    if (!drawn.ground.isNull()) ground_.adopt(std::move(drawn.ground), drawn.size, drawn.groundKey);
    if (!drawn.buildings.isNull() && drawn.buildingsKey)
      buildingsStill_.adopt(std::move(drawn.buildings), drawn.size, *drawn.buildingsKey);
    if (!drawn.topCanvas.isNull() && !top_.fits(drawn.size, drawn.topCanvas.devicePixelRatio()))
      top_.keepCanvas(std::move(drawn.topCanvas), drawn.size);
    update();
  });
  if (!referenceSeconds_)
    referenceSeconds_ = [] {
      // Turns milliseconds since 1970 into seconds since 2001: 978307260000 ms gives 60.
      return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceOffset;
    };
  // Qt does not clear the view before a paint, so each path through paintEvent() has to cover all
  // of it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The callback is looked up at each click, so it may be set after construction.
  overlay_->onSelect = [this](KingdomRealmID realm) {
    if (onSelect) onSelect(realm);
  };
  overlay_->onHoverChanged = [this](const KingdomMapBuildingHotspot& hotspot, bool entered) {
    // Leaving clears the hover only if that realm is still the hovered one. If the next building's
    // enter came first, the late leave does not wipe it.
    if (entered)
      hovered_ = hotspot.spot.id;
    else if (hovered_ == hotspot.spot.id)
      hovered_.reset();
    update();
  };
}

bool KingdomMapLayersView::progressiveBuildingsAvailable() {
  // Progressive mode draws separate building art over a map without buildings, so both sets of
  // pictures are needed.
  return KingdomZoneMapImageCache::shared().readable(QStringLiteral("kingdom_live_map_no_buildings")) &&
         KingdomBuildingAssetResolver::shared().hasEveryFirstStage();
}

void KingdomMapLayersView::setProgressiveBuildings(bool on) {
  if (background_.usesProgressiveBuildings == on) return;
  background_.usesProgressiveBuildings = on;
  changed();
}

// An unchanged level goes through only when progressive art is on and no sprites have been placed
// yet.
void KingdomMapLayersView::setLevel(qint64 tovikLevel) {
  // The first level the view is given is shown at rest; only a change after
  // it plays an evolution.
  if (level_ == tovikLevel && (!background_.usesProgressiveBuildings || !buildings_.sprites().isEmpty())) return;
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
  // A snapshot published again with the same realms redraws nothing.
  QList<KingdomMapBuildingHotspot> hotspots = KingdomMapBuildingHotspot::hotspots(spots);
  if (hotspots == hotspots_ && selected_ == selected) return;
  hotspots_ = std::move(hotspots);
  selected_ = selected;
  // The buttons come from the same list as the painted badges, so click areas and badges stay
  // together.
  overlay_->setHotspots(hotspots_, selected);
  changed();
}

void KingdomMapLayersView::setBuildingTint(const QColor& tint) {
  // rgb() leaves out the alpha, as does the tint in buildingsKey(), so a change of alpha alone is
  // ignored.
  if (tint.rgb() == buildingPainter_.tint().rgb()) return;
  buildingPainter_.setTint(tint);
  // A tint does not affect whether anything moves, so a repaint is enough and the tick is left as
  // it is.
  update();
}

void KingdomMapLayersView::setDecorations(const QList<KingdomMapViewModel::Decoration>& decorations) {
  if (decorations_ == decorations) return;
  decorations_ = decorations;
  update();
}

void KingdomMapLayersView::setShowsHoverLabel(bool shows) {
  if (showsHoverLabel_ == shows) return;
  showsHoverLabel_ = shows;
  update();
}

void KingdomMapLayersView::setGuildSeason(std::optional<GuildBoard::Season> season) {
  if (season_ == season) return;
  season_ = std::move(season);
  update();
}

void KingdomMapLayersView::setLanguage(const QString& language) {
  if (language_ == language) return;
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
  // Without any weather a default value stands in, so callers check weather_ before they use the
  // overlay's result.
  return {weather_.value_or(WeatherService::Now{}), QSizeF(size()), animated_};
}

KingdomScourgeOverlay KingdomMapLayersView::scourgeOverlay(KingdomScourgeOverlay::Layer layer) const {
  return {layer, rageLevel_, effects_, QSizeF(size()), animated_};
}

bool KingdomMapLayersView::ambientMoves() const {
  return (weather_ && weatherOverlay().moves()) || scourgeOverlay(KingdomScourgeOverlay::Layer::sky).moves();
}

// Subscribes or unsubscribes only when the need changes, so it may be called after any change of
// input. Whatever alters visibility, weather, the Scourge or an evolution has to lead here, or the
// tick keeps running for nothing or never starts.
void KingdomMapLayersView::updateTick() {
  const bool wanted = isVisible() && (ambientMoves() || buildings_.isEvolving());
  if (wanted == ticking_) return;
  ticking_ = wanted;
  if (!wanted) {
    tick_.unsubscribe(this);
    return;
  }
  tick_.subscribe(this, [this](qint64 nowMs) {
    // The buildings advance first, so the paint requested next shows their new state.
    buildings_.advance(nowMs);
    update();
    // Once the evolution is over the tick may no longer be needed. It stays if the weather or the
    // sky still moves.
    if (!buildings_.isEvolving()) updateTick();
  });
}

void KingdomMapLayersView::changed() {
  updateTick();
  update();
}

QString KingdomMapLayersView::groundKey(Appearance appearance) const {
  // Dark, with progressive buildings, a rage level of 2 and no weather gives "d|1|2|-1000". The
  // last number keeps a map without weather apart from one with a weather code.
  return QStringLiteral("%1|%2|%3|%4")
      .arg(appearanceKey(appearance))
      .arg(background_.usesProgressiveBuildings)
      .arg(rageLevel_)
      .arg(weather_ ? weather_->code : -1000);
}

KingdomStillLayer::Draw KingdomMapLayersView::groundDraw(Appearance appearance) const {
  const QSizeF viewport(size());
  // The drawing may run on a pool thread after the view has changed, so it holds copies of its
  // inputs. Only the cache is shared, through a pointer, and is therefore used from that thread
  // too.
  return [background = background_, appearance, viewport, cache = &cache_,
          ground = scourgeOverlay(KingdomScourgeOverlay::Layer::ground),
          weather = weather_ ? std::optional(weatherOverlay()) : std::nullopt](QPainter& p) {
    background.paint(p, QRectF(QPointF(), viewport), appearance, *cache);
    ground.paintStill(p);
    if (weather) weather->paintStill(p, *cache);
  };
}

void KingdomMapLayersView::placeBuildings() {
  // Places the sprites late, for when progressive art was turned on without a level being set
  // afterwards.
  if (background_.usesProgressiveBuildings && buildings_.sprites().isEmpty())
    buildings_.setLevel(level_, tick_.now());
}

// No key means there is no picture to keep, for one of two reasons: an evolution changes the
// buildings from frame to frame, or there is neither building art nor a decoration to draw.
std::optional<QString> KingdomMapLayersView::buildingsKey() const {
  const bool art = background_.usesProgressiveBuildings;
  if (art && buildings_.isEvolving()) return std::nullopt;
  if (!art && decorations_.isEmpty()) return std::nullopt;
  // For an opaque white tint and stages 1, 0 and 2 the key is "rest:4294967295:102". A decoration
  // named tree at (40, 60) adds "|tree@40,60".
  QString key = QStringLiteral("rest:%1:").arg(buildingPainter_.tint().rgb());
  if (art)
    for (const auto& sprite : buildings_.sprites()) key += QString::number(int(sprite.displayedStage));
  for (const auto& d : decorations_)
    key += QStringLiteral("|%1@%2,%3").arg(d.item.spriteName).arg(d.center.x()).arg(d.center.y());
  return key;
}

// Only a sky that is drawn and stands still is worth a kept top picture. A moving one has its
// still part kept in sky_ instead.
bool KingdomMapLayersView::keepsTopPicture() const {
  const KingdomScourgeOverlay sky = scourgeOverlay(KingdomScourgeOverlay::Layer::sky);
  return sky.drawsSky() && !sky.moves();
}

bool KingdomMapLayersView::stillPicturesReady() const {
  const QSizeF viewport(size());
  const qreal ratio = devicePixelRatioF();
  // Before the sprites are placed, buildingsKey() would describe an empty set of buildings, so
  // nothing it matched could count as ready.
  if (background_.usesProgressiveBuildings && buildings_.sprites().isEmpty()) return false;
  const std::optional<QString> buildings = buildingsKey();
  return ground_.holds(viewport, ratio, groundKey(Theme::appearanceOf(this))) &&
         (!buildings || buildingsStill_.holds(viewport, ratio, *buildings)) &&
         (!keepsTopPicture() || top_.fits(viewport, ratio));
}

// Returns true when every kept picture that is needed is current. Otherwise it starts a drawing,
// unless one is already running, and returns false.
bool KingdomMapLayersView::prepareStillPictures() {
  const QSizeF viewport(size());
  const qreal ratio = devicePixelRatioF();
  const Appearance appearance = Theme::appearanceOf(this);
  const QString ground = groundKey(appearance);
  // Has to come before buildingsKey(), which reads the sprites' stages.
  placeBuildings();
  const std::optional<QString> buildings = buildingsKey();
  const bool needsGround = !ground_.holds(viewport, ratio, ground);
  const bool needsBuildings = buildings && !buildingsStill_.holds(viewport, ratio, *buildings);
  // Only size and pixel ratio count here: the pool makes a blank canvas, and paintLayers() draws
  // the sky, shade and badges into it on the view's own thread.
  const bool needsCanvas = keepsTopPicture() && !top_.fits(viewport, ratio);
  if (!needsGround && !needsBuildings && !needsCanvas) return true;
  // One drawing at a time: when it ends the view paints again and starts
  // the next one if the inputs moved on meanwhile.
  if (drawingUnderWay_) return false;
  drawingUnderWay_ = true;
  // An empty function tells the worker that the ground is still current and is to be left out.
  KingdomStillLayer::Draw drawGround = needsGround ? groundDraw(appearance) : KingdomStillLayer::Draw();
  KingdomStillLayer::Draw drawBuildings;
  // The painter, the buildings and the decorations are copied into the drawing, so the view can go
  // on changing its own while the pool works. `mutable` lets those copies change as they are
  // painted.
  if (needsBuildings)
    drawBuildings = [art = background_.usesProgressiveBuildings, painter = buildingPainter_,
                     layer = buildings_, viewport, reduce = reduceMotion_,
                     decorations = decorations_](QPainter& p) mutable {
      if (art) painter.paint(p, layer, viewport, reduce);
      paintDecorations(p, decorations);
    };
  drawing_.setFuture(
      WorkerPool::run([viewport, ratio, ground, buildings, needsCanvas, drawGround = std::move(drawGround),
                       drawBuildings = std::move(drawBuildings)] {
        // The size and the keys travel with the pictures, so the finished handler can file them
        // under the inputs they were made from.
        StillPictures drawn{viewport, ground, {}, buildings, {}, {}};
        if (drawGround) drawn.ground = KingdomStillLayer::drawn(viewport, ratio, drawGround);
        if (drawBuildings) drawn.buildings = KingdomStillLayer::drawn(viewport, ratio, drawBuildings);
        if (needsCanvas) drawn.topCanvas = KingdomStillLayer::blank(viewport, ratio);
        return drawn;
      }));
  return false;
}

void KingdomMapLayersView::paintLayers(QPainter& painter, double t) { paintLayers(painter, t, true); }

// With drawStill set, outdated ground and building pictures are drawn again on the spot. Without
// it the kept ones are shown, even if their inputs have since changed. `t` drives only the moving
// weather and sky.
void KingdomMapLayersView::paintLayers(QPainter& painter, double t, bool drawStill) {
  const QSizeF viewport(size());
  const Appearance appearance = Theme::appearanceOf(this);
  const QString look = appearanceKey(appearance);
  const KingdomWeatherOverlay weather = weatherOverlay();
  const KingdomScourgeOverlay sky = scourgeOverlay(KingdomScourgeOverlay::Layer::sky);

  if (drawStill)
    ground_.paint(painter, viewport, groundKey(appearance), groundDraw(appearance));
  else
    ground_.paintKept(painter, viewport);
  if (weather_) weather.paintMoving(painter, t);

  paintBuildings(painter, viewport, drawStill);

  // The Scourge's sky, then the shade, then the badges over them. A sky that
  // does not move is kept in the same picture as the rest.
  QString topKey = look;
  for (const auto& hotspot : hotspots_)
    topKey += QStringLiteral("|%1:%2:%3")
                  .arg(int(hotspot.spot.id))
                  .arg(hotspot.spot.count)
                  .arg(hotspot.spot.personalCount);
  QString skyKey = QStringLiteral("%1|%2|").arg(rageLevel_).arg(animated_);
  for (const auto effect : effects_) skyKey += QString::number(int(effect));
  const bool skyMoves = sky.moves();
  // A moving sky keeps its still part in a picture of its own, so the layers above need not be
  // redrawn with it. A still sky is drawn as part of the top layer, so its inputs join that
  // layer's key and its own picture is dropped.
  if (skyMoves) {
    sky_.paint(painter, viewport, skyKey, [&](QPainter& p) { sky.paintStill(p); });
    sky.paintMoving(painter, t);
  } else {
    sky_.reset();
    topKey += skyKey;
  }
  const auto drawTop = [&](QPainter& p) {
    if (!skyMoves) sky.paintStill(p);
    // The shade comes after the sky and before the badges, so it darkens everything below and
    // leaves the badges at full strength.
    p.fillRect(QRectF(QPointF(), viewport), QColor::fromRgbF(0, 0, 0, 0.08f));
    for (const auto& hotspot : hotspots_) KingdomMapBuildingBadges::paint(p, hotspot, viewport, appearance);
  };
  if (keepsTopPicture()) {
    // Runs even without drawStill: paintEvent() gets this far only with a canvas of the right
    // size, which is drawn into in place.
    top_.paint(painter, viewport, topKey, drawTop);
  } else {
    // A shade and a few badges cost less drawn again than a picture of the
    // whole map kept for them and laid over it at each paint.
    top_.reset();
    // Keeps what the drawing sets on the painter from reaching the hover card.
    painter.save();
    drawTop(painter);
    painter.restore();
  }

  if (!showsHoverLabel_) return;
  if (const auto label = hoverLabel()) label->paint(painter, appearance);
}

void KingdomMapLayersView::paintBuildings(QPainter& painter, const QSizeF& viewport, bool drawStill) {
  placeBuildings();
  const std::optional<QString> key = buildingsKey();
  // Three cases follow: the kept picture as it is, the picture redrawn if its key changed, and,
  // without a key, an evolution painted live.
  if (key && !drawStill) {
    buildingsStill_.paintKept(painter, viewport);
    return;
  }
  if (key) {
    // At rest the buildings, in their tint, and the decorations over them are
    // one picture.
    buildingsStill_.paint(painter, viewport, *key, [&](QPainter& p) {
      if (background_.usesProgressiveBuildings)
        buildingPainter_.paint(p, buildings_, viewport, reduceMotion_);
      paintDecorations(p, decorations_);
    });
    return;
  }
  // Without a key and without an evolution there is nothing to draw.
  if (background_.usesProgressiveBuildings && buildings_.isEvolving()) {
    buildingPainter_.paint(painter, buildings_, viewport, reduceMotion_);
    paintDecorations(painter, decorations_);
  }
}

// Works from its arguments alone, because the pool also calls it from a thread where the view must
// not be touched.
void KingdomMapLayersView::paintDecorations(QPainter& painter,
                                            const QList<KingdomMapViewModel::Decoration>& decorations) {
  const double side = KingdomMapViewModel::kDecorationSize;
  for (const KingdomMapViewModel::Decoration& d : decorations) {
    PixelSprite::paint(painter, QRectF(d.center.x() - side / 2, d.center.y() - side / 2, side, side),
                       std::optional<QString>(d.item.spriteName), KingdomMapViewModel::kDecorationFallback);
  }
}

// The card is built at each paint from the stored realm, so it follows new hotspots, season and
// language. A realm that has left the list shows no card.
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
  // A picture made of the view (a grab, a render) draws its still layers at
  // once; on screen they come from the pool.
  QBackingStore* store = backingStore();
  // In an ordinary repaint Qt directs the painting to the backing store's own device; a grab or a
  // render directs it to another one.
  const bool onScreen = store && redirected(nullptr) == store->paintDevice();
  // Off screen the first test fails, so no drawing is started in the pool for a grab.
  if (onScreen && !prepareStillPictures()) {
    // fits() compares size and pixel ratio but no key: a picture with older inputs can be shown as
    // it is for a while, whereas one of the wrong size has to be stretched.
    if (!ground_.fits(QSizeF(size()), devicePixelRatioF()) ||
        (keepsTopPicture() && !top_.fits(QSizeF(size()), devicePixelRatioF()))) {
      // Resized: the last map, stretched, until the new one comes; before
      // the first one, the window's colour.
      painter.fillRect(rect(), Theme::color(Theme::base, this));
      ground_.paintStretched(painter, QSizeF(size()));
      buildingsStill_.paintStretched(painter, QSizeF(size()));
      return;
    }
    // The kept pictures have the right size, so the moving layers go on animating over them while
    // new ones are drawn.
    paintLayers(painter, referenceSeconds_(), false);
    return;
  }
  paintLayers(painter, referenceSeconds_(), true);
}

void KingdomMapLayersView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The overlay covers the whole view, and its own resize then places its buttons for the new
  // size.
  overlay_->setGeometry(rect());
}

void KingdomMapLayersView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Visibility is one of the conditions for the tick, so showing and hiding both check it again.
  updateTick();
}

void KingdomMapLayersView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  updateTick();
}
