/*
 * Answers what the map shows, where and in which order, by working each query out afresh from the
 * latest inputs, the view size and the hover and tour state, so a new input takes effect at the
 * next query. A set tour index is the one sign that a tour is on: it hides the heads-up row, the
 * banner and the hover labels and lets the preview level replace the real one. The tour moves from
 * start through stops to end, and at stops that evolve a chain of scheduled tasks raises the
 * preview level. The view size has to be set before positions are asked for.
 */
#include "kingdom/map/kingdom_map_view_model.h"

#include <algorithm>

#include "app/ui/kingdom_map_projection.h"
#include "app/ui/overlay_placement.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "platform/preferences/preferences.h"

namespace {

constexpr double kFlightFromNowhereSeconds = 0.9;

}  // namespace

// A pending growth step captures this model, so it must be cancelled here. The scheduler given to
// setTourHost therefore has to be alive still when a step is pending.
KingdomMapViewModel::~KingdomMapViewModel() { cancelEvolution(); }

const QList<QPointF>& KingdomMapViewModel::decorationAnchors() {
  static const QList<QPointF> anchors{{600, 405}, {1090, 360}, {610, 790}, {1150, 715}};
  return anchors;
}

// Points are in the coordinates of the map art, not of the view; markerCenter projects them.
QPointF KingdomMapViewModel::anchor(Marker marker) {
  switch (marker) {
    case Marker::expeditionPost:
      return {430, 860};
    case Marker::campfire:
      return {1070, 560};
    case Marker::soloBossArena:
      return {150, 730};
    case Marker::contractBoard:
      return {836, 470};
    case Marker::guildBoss:
      return {836, 164};
  }
  return {};
}

void KingdomMapViewModel::setInputs(Inputs inputs) { inputs_ = std::move(inputs); }

int KingdomMapViewModel::liveOverlayZ() const {
  // An expedition wins over hover. At 1000 the overlay ties with the world boss bridge and, being
  // declared later, is drawn over it. The hover depth of 30 clears the markers and the campaign
  // banner at 26 but stays under the building label at 40.
  if (inputs_.expeditionRunning) return 1000;
  return liveHoverRaised_ ? 30 : 0;
}

bool KingdomMapViewModel::showsGuildBoss() const {
  return inputs_.guildSeason && inputs_.guildSeason->boss.hpLeft != 0;
}

bool KingdomMapViewModel::showsWorldBossBridge() const {
  return inputs_.worldBossRaisesBanner || KingdomWorldBossBridgeHotspot::isShown(inputs_.worldBossBoard);
}

bool KingdomMapViewModel::shows(Layer layer) const {
  switch (layer) {
    case Layer::scourgeGround:
    case Layer::scourgeSky:
      return !inputs_.world.scourgeEffects.isEmpty();
    case Layer::weather:
      return inputs_.world.displayedWeather.has_value();
    case Layer::buildings:
      return inputs_.buildingArt;
    case Layer::decorations:
      return !inputs_.placedDecorations.isEmpty();
    case Layer::worldBossBridge:
      return showsWorldBossBridge();
    case Layer::ticketWorkspaceMenu:
      return ticketWorkspaceMenuCenter().has_value();
    case Layer::soloBossArena:
      return inputs_.hasWeeklyBoss;
    case Layer::guildBoss:
      return showsGuildBoss();
    case Layer::headsUpRow:
      return !tourShown();
    case Layer::campaignBanner:
      return campaignBanner().has_value();
    case Layer::buildingHoverLabel:
      // A tour hides the hovered building without clearing it, so the label comes back at the
      // tour's end unless the hover ended meanwhile.
      return hoveredBuilding_.has_value() && !tourShown();
    case Layer::worldBossHoverLabel:
      return worldBossHovered_ && showsWorldBossBridge() && !tourShown();
    case Layer::background:
    case Layer::shade:
    case Layer::buildingHotspots:
    case Layer::expeditionPost:
    case Layer::campfire:
    case Layer::liveOverlay:
    case Layer::contractBoard:
      return true;
  }
  return false;
}

QList<KingdomMapViewModel::StackedLayer> KingdomMapViewModel::layers() const {
  // The order of entries matters as much as the depths: background, shade and hotspots all have
  // depth 0 and are told apart only by their place here. The live overlay's 0 is replaced below.
  static const QList<StackedLayer> declared{
      {Layer::background, 0},       {Layer::scourgeGround, 0},       {Layer::weather, 0},
      {Layer::buildings, 0},        {Layer::decorations, 0},         {Layer::scourgeSky, 0},
      {Layer::shade, 0},            {Layer::buildingHotspots, 0},    {Layer::worldBossBridge, 1000},
      {Layer::ticketWorkspaceMenu, 16}, {Layer::expeditionPost, 14}, {Layer::campfire, 14},
      {Layer::soloBossArena, 15},   {Layer::liveOverlay, 0},         {Layer::contractBoard, 0},
      {Layer::guildBoss, 18},       {Layer::headsUpRow, 0},          {Layer::campaignBanner, 26},
      {Layer::buildingHoverLabel, 40}, {Layer::worldBossHoverLabel, 2000},
  };
  QList<StackedLayer> out;
  // Taken by value, so that changing the overlay's depth leaves the shared static list as it was.
  for (StackedLayer child : declared) {
    if (!shows(child.layer)) continue;
    if (child.layer == Layer::liveOverlay) child.z = liveOverlayZ();
    out.append(child);
  }
  // Drawn by depth, children of equal depth in the order they are declared.
  std::stable_sort(out.begin(), out.end(), [](const StackedLayer& a, const StackedLayer& b) { return a.z < b.z; });
  return out;
}

QList<KingdomMapBuildingHotspot> KingdomMapViewModel::hotspots() const {
  return KingdomMapBuildingHotspot::hotspots(inputs_.spots);
}

qint64 KingdomMapViewModel::displayedLevel() const {
  // The preview level hides the real one during a tour; without either, buildings show level 1.
  if (tourPreviewLevel_) return *tourPreviewLevel_;
  return inputs_.tovikLevel.value_or(1);
}

QPointF KingdomMapViewModel::markerCenter(Marker marker) const {
  return KingdomMapProjection(viewSize_).pointOrOrigin(anchor(marker));
}

QRect KingdomMapViewModel::keptInView(const QRect& rect) const {
  // Before the view has a size there is no area to move the rectangle into, so it comes back
  // unchanged.
  if (viewSize_.isEmpty()) return rect;
  return OverlayPlacement::keptInside(rect, QRect(QPoint(0, 0), viewSize_.toSize()), kViewMargin);
}

bool KingdomMapViewModel::coversBuilding(const QRectF& rect) const {
  // Held in a local because hotspots() returns a new list at each call, and both iterators below
  // must belong to the same one.
  const QList<KingdomMapBuildingHotspot> all = hotspots();
  return std::any_of(all.cbegin(), all.cend(), [&](const KingdomMapBuildingHotspot& hotspot) {
    // On the pixel grid: a building's area touched by half a pixel is not covered.
    return KingdomMapBuildingHotspot::viewRect(hotspot, viewSize_).toRect().intersects(rect.toRect());
  });
}

QList<KingdomMapViewModel::Decoration> KingdomMapViewModel::decorations() const {
  const KingdomMapProjection projection(viewSize_);
  const QList<QPointF>& anchors = decorationAnchors();
  QList<Decoration> out;
  for (qsizetype i = 0; i < inputs_.placedDecorations.size(); ++i) {
    // Anchors are reused in turn: with four of them, the fifth decoration (i = 4) gets anchor 0,
    // the same point as the first.
    out.append({inputs_.placedDecorations[i], projection.pointOrOrigin(anchors[i % anchors.size()])});
  }
  return out;
}

std::optional<KingdomMapViewModel::Banner> KingdomMapViewModel::campaignBanner() const {
  // The empty check must come before first(), which needs a non-empty list.
  if (tourShown() || inputs_.world.activeCampaigns.isEmpty()) return std::nullopt;
  // Only the first active campaign has a banner, even when a later one's
  // building is on the map.
  const Campaigns::Campaign& campaign = inputs_.world.activeCampaigns.first();
  const KingdomRealmID realm = KingdomJourneyTrackerModel::realmID(campaign.realm);
  for (const KingdomMapBuildingHotspot& hotspot : hotspots()) {
    if (hotspot.spot.id != realm) continue;
    const QRectF rect = hotspot.imageRect;
    // The gap of 6 is taken in art coordinates before projecting, so it follows the projection. An
    // image with its top at 200 and its centre at x 500 gives (500, 194) in the art.
    const QPointF center =
        KingdomMapProjection(viewSize_).pointOrOrigin(QPointF(rect.center().x(), rect.top() - 6));
    return Banner{campaign.title, KingdomMapWorldState::chapterNumber(campaign), campaign.chapters.size(), center};
  }
  return std::nullopt;
}

std::optional<QPointF> KingdomMapViewModel::ticketWorkspaceMenuCenter() const {
  for (const KingdomMapBuildingHotspot& hotspot : hotspots()) {
    if (hotspot.spot.id != KingdomRealmID::tickets) continue;
    const QRectF rect = KingdomMapBuildingHotspot::viewRect(hotspot, viewSize_);
    // This rectangle is already in view coordinates, so 4 and 21 are fixed distances that do not
    // follow the map's scale.
    return QPointF(rect.right() + 4, rect.top() + 21);
  }
  return std::nullopt;
}

void KingdomMapViewModel::buildingHoverChanged(const KingdomMapBuildingHotspot& hotspot, bool hovering) {
  if (hovering) {
    hoveredBuilding_ = hotspot;
  } else if (hoveredBuilding_ && hoveredBuilding_->spot.id == hotspot.spot.id) {
    hoveredBuilding_.reset();
  }
}

void KingdomMapViewModel::setTourHost(Scheduler* scheduler, Preferences* preferences) {
  // Must run before the pointer changes, since the pending task's id belongs to the old scheduler.
  cancelEvolution();
  scheduler_ = scheduler;
  preferences_ = preferences;
}

bool KingdomMapViewModel::tourSeen() const {
  // Without preferences the tour counts as not seen, and endTour then has nowhere to record it.
  return preferences_ && preferences_->boolValue(QString::fromLatin1(kTourSeenKey)).value_or(false);
}

const QList<KingdomTourWaypoint>& KingdomMapViewModel::tourWaypoints() {
  // Built once: the language of the first tour holds for the whole run.
  static const QList<KingdomTourWaypoint> stops = KingdomTourCamera::waypoints();
  return stops;
}

std::optional<KingdomTourWaypoint> KingdomMapViewModel::tourStop() const {
  if (!tourIndex_ || *tourIndex_ < 0 || *tourIndex_ >= tourWaypoints().size()) return std::nullopt;
  return tourWaypoints()[*tourIndex_];
}

double KingdomMapViewModel::flightDuration(std::optional<qint64> from, qint64 to) {
  const QList<KingdomTourWaypoint>& stops = tourWaypoints();
  const auto inRange = [&](qint64 i) { return i >= 0 && i < stops.size(); };
  if (!from || !inRange(*from) || !inRange(to)) return kFlightFromNowhereSeconds;
  return KingdomTourCamera::flightDuration(stops[*from], stops[to]);
}

std::optional<double> KingdomMapViewModel::animated(double seconds) const {
  if (reduceMotion_) return std::nullopt;
  return seconds;
}

void KingdomMapViewModel::appeared() {
  if (!tourShown() && autoStartTour_ && !tourSeen()) startTour();
}

void KingdomMapViewModel::startTour() {
  if (tourShown()) return;
  cancelEvolution();
  tourPreviewLevel_ = 1;
  flightSeconds_ = animated(KingdomTourCamera::kStartFlightSeconds);
  cardFadeSeconds_.reset();
  tourIndex_ = 0;
  // Told last, so a host that queries the model from the callback finds the tour already on and
  // its flight time set.
  if (onTourActiveChanged) onTourActiveChanged(true);
}

void KingdomMapViewModel::goToTourStop(qint64 index) {
  if (index < 0 || index >= tourWaypoints().size()) return;
  cancelEvolution();
  // Computed before the index changes, as it needs the stop being left. No callback announces the
  // move, so the caller refreshes the screen itself.
  flightSeconds_ = animated(flightDuration(tourIndex_, index));
  tourIndex_ = index;
  if (tourWaypoints()[index].evolves) runEvolution();
}

void KingdomMapViewModel::nextTourStop() {
  if (!tourIndex_) return;
  // With five stops, index 3 moves on to 4, and index 4 ends the tour.
  if (*tourIndex_ + 1 < tourWaypoints().size()) {
    goToTourStop(*tourIndex_ + 1);
  } else {
    endTour();
  }
}

void KingdomMapViewModel::endTour() {
  // Ends a tour under way only: the host hears of each tour once.
  if (!tourShown()) return;
  cancelEvolution();
  flightSeconds_ = animated(KingdomTourCamera::kEndFlightSeconds);
  cardFadeSeconds_ = animated(KingdomTourCamera::kCardFadeSeconds);
  tourIndex_.reset();
  tourPreviewLevel_.reset();
  if (preferences_) preferences_->set(QString::fromLatin1(kTourSeenKey), true);
  // By now the index is cleared and the seen flag written, so the host's queries already describe
  // the map without a tour.
  if (onTourActiveChanged) onTourActiveChanged(false);
}

void KingdomMapViewModel::runEvolution() {
  cancelEvolution();
  if (reduceMotion_ || !scheduler_) {
    tourPreviewLevel_ = kEvolutionTopLevel;
    return;
  }
  // Level 1 comes after a delay of 500, then 24 steps of 95 lead to level 25, at 500 + 2280 = 2780
  // in the scheduler's units.
  evolutionTask_ = scheduler_->after(kEvolutionDelay, nullptr, [this] { evolveTo(1); });
}

void KingdomMapViewModel::evolveTo(qint64 level) {
  // The task now running is spent. Clearing its id lets evolutionRunning() turn false once the top
  // level is reached.
  evolutionTask_ = 0;
  tourPreviewLevel_ = level;
  if (level < kEvolutionTopLevel) {
    // Scheduled before the callback below, so that if the host leaves the stop or ends the tour
    // from there, cancelEvolution finds this step and stops it.
    evolutionTask_ = scheduler_->after(kEvolutionStep, nullptr, [this, level] { evolveTo(level + 1); });
  }
  if (onTourChanged) onTourChanged();
}

void KingdomMapViewModel::cancelEvolution() {
  // A cancelled preview sets no further level: its next step never runs.
  if (evolutionTask_ != 0 && scheduler_) scheduler_->cancel(evolutionTask_);
  // Zero means no step is pending, which makes a repeated cancel harmless. The preview level stays
  // where the growth stopped.
  evolutionTask_ = 0;
}
