#include "kingdom/shell/kingdom_shell_model.h"

#include <QPointer>
#include <algorithm>

#include "app/ui/theme.h"
#include "kingdom/map/kingdom_spot_layout.h"
#include "platform/preferences/preferences.h"

KingdomShellModel::KingdomShellModel(Preferences& preferences, Scheduler& scheduler, Refreshes refreshes,
                                     bool reduceMotion, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      scheduler_(scheduler),
      refreshes_(std::move(refreshes)),
      reduceMotion_(reduceMotion),
      interactiveAccent_(Theme::primary),
      showsSidebar_(preferences.boolValue(QString::fromLatin1(kSidebarVisibleKey)).value_or(true)) {
  connect(&preferences, &Preferences::changed, this, [this](const QString& key) {
    if (key == QLatin1String(kCalendarStyleKey)) emit calendarStyleChanged();
  });
}

bool KingdomShellModel::usesFullBleedMapChrome() const {
  return isForgeOpen_ || isTaskMapOpen_ || activeRealm_ == KingdomRealmID::deadlines;
}

bool KingdomShellModel::showsKingdomMapReturnControl() const {
  return activeRealm_.has_value() || isForgeOpen_ || isTaskMapOpen_;
}

KingdomNavigationSurface KingdomShellModel::currentNavigationSurface() const {
  if (showWorldBossMap_) return KingdomNavigationSurface::worldBoss();
  if (isForgeOpen_) return KingdomNavigationSurface::forge();
  if (isTaskMapOpen_) return KingdomNavigationSurface::tasks();
  if (activeRealm_) return KingdomNavigationSurface::realm(*activeRealm_);
  return KingdomNavigationSurface::map();
}

void KingdomShellModel::notify(bool animated) { emit changed(animated && !reduceMotion_); }

void KingdomShellModel::selectRealm(KingdomRealmID realm) {
  selectedRealm_ = realm;
  notify();
}

void KingdomShellModel::openRealm(KingdomRealmID realm) {
  if (realm == KingdomRealmID::tickets) return openForge(std::nullopt, std::nullopt);
  if (realm == KingdomRealmID::family) return openTaskMap(std::nullopt);
  selectedRealm_ = realm;
  showWorldBossMap_ = false;
  vigilMapFocus_ = false;
  isForgeOpen_ = false;
  forgePersonID_.reset();
  forgeTicketID_.reset();
  isTaskMapOpen_ = false;
  taskProfileID_.reset();
  activeRealm_ = realm;
  notify();
}

void KingdomShellModel::openForge(std::optional<QString> personID, std::optional<QString> ticketID) {
  selectedRealm_ = KingdomRealmID::tickets;
  showWorldBossMap_ = false;
  vigilMapFocus_ = false;
  activeRealm_.reset();
  isTaskMapOpen_ = false;
  taskProfileID_.reset();
  forgePersonID_ = std::move(personID);
  forgeTicketID_ = std::move(ticketID);
  isForgeOpen_ = true;
  notify();
}

void KingdomShellModel::openTaskMap(std::optional<QString> profileID) {
  selectedRealm_ = KingdomRealmID::family;
  showWorldBossMap_ = false;
  vigilMapFocus_ = false;
  activeRealm_.reset();
  isForgeOpen_ = false;
  forgePersonID_.reset();
  forgeTicketID_.reset();
  taskProfileID_ = std::move(profileID);
  isTaskMapOpen_ = true;
  notify();
}

void KingdomShellModel::openWorldBossMap(bool vigil) {
  navigationDirection_ = 1;
  showWorldBossMap_ = true;
  vigilMapFocus_ = vigil;
  activeRealm_.reset();
  isForgeOpen_ = false;
  isTaskMapOpen_ = false;
  notify();
}

void KingdomShellModel::closeWorldBossMap() {
  showWorldBossMap_ = false;
  vigilMapFocus_ = false;
  notify();
}

void KingdomShellModel::closeCurrentMapSurface() {
  showWorldBossMap_ = false;
  if (isForgeOpen_) {
    isForgeOpen_ = false;
    forgePersonID_.reset();
    forgeTicketID_.reset();
  } else if (isTaskMapOpen_) {
    isTaskMapOpen_ = false;
    taskProfileID_.reset();
  } else if (activeRealm_) {
    activeRealm_.reset();
  }
  notify();
}

void KingdomShellModel::returnToMap() {
  navigationDirection_ = -1;
  closeWorldBossMap();
  closeCurrentMapSurface();
}

QList<std::optional<KingdomRealmID>> KingdomShellModel::walk(const QList<KingdomRealmSpot>& spots) {
  QList<std::optional<KingdomRealmID>> entries{std::nullopt};
  for (const KingdomRealmSpot& spot : spots) entries.append(spot.id);
  return entries;
}

int KingdomShellModel::currentWalkPosition(const QList<std::optional<KingdomRealmID>>& entries) const {
  if (!showsKingdomMapReturnControl()) return 0;
  for (int i = 1; i < entries.size(); ++i) {
    if (entries[i] == selectedRealm_) return i;
  }
  return 0;
}

KingdomNavigationSurface KingdomShellModel::surfaceOf(const std::optional<KingdomRealmID>& entry) {
  if (!entry) return KingdomNavigationSurface::map();
  if (*entry == KingdomRealmID::family) return KingdomNavigationSurface::tasks();
  if (*entry == KingdomRealmID::tickets) return KingdomNavigationSurface::forge();
  return KingdomNavigationSurface::realm(*entry);
}

void KingdomShellModel::navigateToRealm(KingdomRealmID realm, const QList<KingdomRealmSpot>& spots) {
  auto position = [&spots](KingdomRealmID id) -> std::optional<int> {
    for (int i = 0; i < spots.size(); ++i) {
      if (spots[i].id == id) return i + 1;
    }
    return std::nullopt;
  };
  const int current = showsKingdomMapReturnControl() ? position(selectedRealm_).value_or(0) : 0;
  const int target = position(realm).value_or(current);
  navigationDirection_ = target < current ? -1 : 1;
  openRealm(realm);
}

void KingdomShellModel::cycleRealmSurface(int delta, const QList<KingdomRealmSpot>& spots) {
  const auto entries = walk(spots);
  const int length = int(entries.size());
  const int target = ((currentWalkPosition(entries) + delta) % length + length) % length;
  navigationDirection_ = delta;
  if (entries[target]) {
    openRealm(*entries[target]);
  } else {
    closeCurrentMapSurface();
  }
}

KingdomNavigationSurface KingdomShellModel::destinationSurface(int direction,
                                                               const QList<KingdomRealmSpot>& spots) const {
  const auto entries = walk(spots);
  const int length = int(entries.size());
  return surfaceOf(entries[((currentWalkPosition(entries) + direction) % length + length) % length]);
}

ColorPair KingdomShellModel::accent(const KingdomNavigationSurface& surface, const QList<KingdomRealmSpot>& spots) {
  std::optional<KingdomRealmID> realm;
  switch (surface.surfaceCase()) {
    case KingdomNavigationSurface::Case::map:
    case KingdomNavigationSurface::Case::worldBoss:
      return Theme::primary;
    case KingdomNavigationSurface::Case::realm:
      realm = surface.shownRealm();
      break;
    case KingdomNavigationSurface::Case::tasks:
      realm = KingdomRealmID::family;
      break;
    case KingdomNavigationSurface::Case::forge:
      realm = KingdomRealmID::tickets;
      break;
  }
  const bool hasSpot = std::any_of(spots.begin(), spots.end(), [&](const KingdomRealmSpot& s) { return s.id == realm; });
  return hasSpot ? KingdomSpotLayout::accent(*realm) : Theme::primary;
}

void KingdomShellModel::applyNavigationSurface(const KingdomNavigationSurface& surface) {
  switch (surface.surfaceCase()) {
    case KingdomNavigationSurface::Case::realm:
      selectedRealm_ = surface.shownRealm();
      isForgeOpen_ = false;
      isTaskMapOpen_ = false;
      activeRealm_ = surface.shownRealm();
      showWorldBossMap_ = false;
      break;
    case KingdomNavigationSurface::Case::tasks:
      selectedRealm_ = KingdomRealmID::family;
      activeRealm_.reset();
      isForgeOpen_ = false;
      isTaskMapOpen_ = true;
      showWorldBossMap_ = false;
      break;
    case KingdomNavigationSurface::Case::forge:
      selectedRealm_ = KingdomRealmID::tickets;
      activeRealm_.reset();
      isTaskMapOpen_ = false;
      isForgeOpen_ = true;
      showWorldBossMap_ = false;
      break;
    case KingdomNavigationSurface::Case::map:
    case KingdomNavigationSurface::Case::worldBoss:
      showWorldBossMap_ = surface.surfaceCase() == KingdomNavigationSurface::Case::worldBoss;
      activeRealm_.reset();
      isForgeOpen_ = false;
      isTaskMapOpen_ = false;
      break;
  }
  notify(false);
}

double KingdomShellModel::settleDistance(double pageWidth) { return std::clamp(0.22 * pageWidth, 90.0, 180.0); }

double KingdomShellModel::interactiveProgress() const {
  return std::min(interactiveDistance_ / settleDistance(interactivePageWidth_), 1.0);
}

void KingdomShellModel::updateInteractiveSwipe(int direction, double distance, double pageWidth,
                                               const QList<KingdomRealmSpot>& spots) {
  if (reduceMotion_ || settle_) return;
  interactiveDirection_ = direction;
  interactivePageWidth_ = pageWidth;
  interactiveDistance_ = distance;
  interactiveDestination_ = destinationSurface(direction, spots);
  interactiveAccent_ = accent(*interactiveDestination_, spots);
  emit swipeChanged();
}

void KingdomShellModel::finishInteractiveSwipe(int direction, double distance, double pageWidth, bool shouldCommit,
                                               const QList<KingdomRealmSpot>& spots) {
  if (settle_) return;
  if (reduceMotion_) {
    if (shouldCommit) cycleRealmSurface(direction, spots);
    return resetSwipe();
  }
  if (!interactiveDestination_) return resetSwipe();
  interactiveDirection_ = direction;
  interactiveDistance_ = distance;
  interactivePageWidth_ = pageWidth;
  settle_ = Settle{shouldCommit, shouldCommit ? settleDistance(pageWidth) : 0.0, shouldCommit ? 200 : 160,
                   *interactiveDestination_};
  emit swipeChanged();
  emit settleStarted();
}

void KingdomShellModel::setInteractiveDistance(double distance) {
  if (!interactiveDestination_) return;
  interactiveDistance_ = distance;
  emit swipeChanged();
}

void KingdomShellModel::completeSettle() {
  if (!settle_) return;
  const Settle settle = *settle_;
  settle_.reset();
  if (settle.committed) applyNavigationSurface(settle.destination);
  resetSwipe();
}

void KingdomShellModel::resetSwipe() {
  interactiveDestination_.reset();
  interactiveDistance_ = 0;
  interactivePageWidth_ = 1;
  interactiveAccent_ = Theme::primary;
  emit swipeChanged();
}

void KingdomShellModel::toggleSidebar() {
  showsSidebar_ = !showsSidebar_;
  preferences_.set(QString::fromLatin1(kSidebarVisibleKey), showsSidebar_);
  emit sidebarChanged();
  runSwipeHint();
}

bool KingdomShellModel::swipeHintSeen() const {
  return preferences_.boolValue(QString::fromLatin1(kSwipeHintSeenKey)).value_or(false);
}

QString KingdomShellModel::calendarStyle() const {
  return preferences_.stringValue(QString::fromLatin1(kCalendarStyleKey)).value_or(QStringLiteral("week"));
}

void KingdomShellModel::setCalendarStyle(const QString& style) {
  preferences_.set(QString::fromLatin1(kCalendarStyleKey), style);
}

void KingdomShellModel::runSwipeHint() {
  // A run cut short by a change of the sidebar still ends as if it had
  // timed out: the hint goes and counts as seen.
  auto endHint = [this] {
    hintTask_ = 0;
    showsSwipeHint_ = false;
    preferences_.set(QString::fromLatin1(kSwipeHintSeenKey), true);
    emit swipeHintChanged();
  };
  if (hintTask_ != 0) {
    scheduler_.cancel(hintTask_);
    endHint();
  }
  if (!showsSidebar_ && !swipeHintSeen()) {
    showsSwipeHint_ = true;
    emit swipeHintChanged();
    hintTask_ = scheduler_.after(kHintDuration, this, endHint);
  } else if (showsSwipeHint_) {
    showsSwipeHint_ = false;
    emit swipeHintChanged();
  }
}

void KingdomShellModel::start() {
  if (loopTask_ != 0) return;
  runSwipeHint();
  loopTask_ = scheduler_.every(kRefreshInterval, this, [this] { tick(); });
}

void KingdomShellModel::tick() {
  ++ticks_;
  if (refreshes_.auxiliary) refreshes_.auxiliary(false, ticks_ % kForcedTickEvery == 0);
}

void KingdomShellModel::refreshCurrentSurface() {
  if (isForgeOpen_) {
    if (refreshes_.ticketForge) refreshes_.ticketForge();
  } else if (isTaskMapOpen_) {
    if (refreshes_.auxiliary) refreshes_.auxiliary(false, true);
  } else if (activeRealm_ == KingdomRealmID::personal) {
    if (refreshes_.all) refreshes_.all(false, true, false);
  } else if (refreshes_.all) {
    refreshes_.all(true, true, true);
  }
}

QCoro::Task<> KingdomShellModel::loadWeatherIfAuthorized() {
  if (weather_ || weatherLoading_ || !weatherSource_.authorization) co_return;
  const LocationAuthorization authorization = weatherSource_.authorization();
  if (authorization != LocationAuthorization::authorizedAlways &&
      authorization != LocationAuthorization::authorizedWhenInUse)
    co_return;
  // One load at a time: a change of permission while the position is
  // awaited must not start a second request.
  weatherLoading_ = true;
  QPointer<KingdomShellModel> self(this);
  const Weather source = weatherSource_;
  const std::optional<GeoCoordinate> at = co_await source.currentLocation();
  if (!self) co_return;
  std::optional<WeatherService::Now> now;
  if (at) now = co_await source.now(*at);
  if (!self) co_return;
  weatherLoading_ = false;
  if (!now) co_return;
  weather_ = now;
  emit weatherChanged();
}
