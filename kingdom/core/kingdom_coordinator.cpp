#include "kingdom/core/kingdom_coordinator.h"

#include <QFutureWatcher>
#include <QMetaMethod>
#include <utility>

#include "data/kingdom_actor_identity_store.h"
#include "data/tovik_store.h"
#include "kingdom/core/kingdom_rebuild_inputs.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"

KingdomCoordinator::KingdomCoordinator(KingdomServices services, const Clock& clock, Scheduler& scheduler,
                                       QObject* parent)
    : QObject(parent), services_(std::move(services)), clock_(clock), scheduler_(scheduler) {}

DateInterval KingdomCoordinator::calendarWindow(const QDateTime& around, const QTimeZone& zone) {
  const QDateTime start = CalendarTime::startOfDay(around, zone);
  QDateTime from = CalendarTime::addingDays(start, -kWindowHalfDays, zone);
  QDateTime to = CalendarTime::addingDays(start, kWindowHalfDays + 1, zone);
  if (!from.isValid()) from = start;
  if (!to.isValid()) to = start;
  return {Instant::fromDateTime(from), Instant::fromDateTime(to)};
}

void KingdomCoordinator::bind(KingdomSourceAccess& sources, TovikStore* tovik, KingdomLiveFeedStep* live,
                              const QList<QObject*>& invalidationSources) {
  if (sources_) return;
  sources_ = &sources;
  tovik_ = tovik;
  live_ = live;

  if (services_.worldQuests) services_.worldQuests->setRewardStore(tovik);
  if (services_.campaigns) services_.campaigns->setRewardStore(tovik);
  if (services_.weeklyBoss) services_.weeklyBoss->setRewardStore(tovik);
  if (services_.worldBoss) services_.worldBoss->setRewardStore(tovik);
  if (services_.vigil) services_.vigil->bind(tovik);
  if (services_.rest) services_.rest->setRewardStore(tovik);
  if (services_.cosmetics) services_.cosmetics->setRewardStore(tovik);

  // The window a full refresh waits for reaches the realms as soon as it is
  // published, before the load's notifications and the auxiliary sources
  // (the network's, some of them) that the refresh goes on with.
  sources.followWindow(this, [this] {
    if (awaitingWindow_) rebuildIfChanged(false);
  });
  const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("invalidate()"));
  for (QObject* source : invalidationSources) {
    if (!source) continue;
    const QMetaObject* meta = source->metaObject();
    // The source's own signals: QObject's (destroyed, objectNameChanged) say nothing of its data.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() == QMetaMethod::Signal) connect(source, method, this, slot);
    }
  }
  rebuildSnapshot(false);
}

void KingdomCoordinator::invalidate() {
  const QObject* source = sender();
  const bool seenInValues = source && ((sources_ && sources_->publishesThroughCollect(source)) ||
                                       source == &services_.territoryOverrides ||
                                       source == &services_.identity || source == services_.questBoardSeen);
  if (!seenInValues) changedUnseen_ = true;
  if (pendingRebuild_) scheduler_.cancel(pendingRebuild_);
  pendingRebuild_ = scheduler_.after(kDebounce, this, [this] {
    pendingRebuild_ = 0;
    // A running refresh rebuilds when it ends.
    if (!isAuxiliaryRefreshing_ && !isRefreshing_) rebuildIfChanged(false);
  });
}

void KingdomCoordinator::setRefreshing(bool on) {
  if (isRefreshing_ == on) return;
  isRefreshing_ = on;
  emit isRefreshingChanged();
}

void KingdomCoordinator::setAuxiliaryRefreshing(bool on) {
  if (isAuxiliaryRefreshing_ == on) return;
  isAuxiliaryRefreshing_ = on;
  emit isAuxiliaryRefreshingChanged();
}

bool KingdomCoordinator::reaches(const DateInterval& window, const QDateTime& around, const QTimeZone& zone) {
  const QDateTime day = CalendarTime::startOfDay(around, zone);
  QDateTime lower = CalendarTime::addingDays(day, -kWindowPreloadDays, zone);
  QDateTime upper = CalendarTime::addingDays(day, kWindowPreloadDays + 1, zone);
  if (!lower.isValid()) lower = day;
  if (!upper.isValid()) upper = day;
  return window.start <= Instant::fromDateTime(lower) && Instant::fromDateTime(upper) <= window.end;
}

QCoro::Task<> KingdomCoordinator::refreshAll(QDateTime around, bool requestReminders, bool forceCalendar,
                                             bool forceAuxiliary) {
  if (!sources_) co_return;
  if (isRefreshing_) {
    // Dropped, but a week turned past the window on its way would never be
    // read: its window follows.
    const std::optional<DateInterval>& window =
        loadingCalendarWindow_ ? loadingCalendarWindow_ : loadedCalendarWindow_;
    if (!window || !reaches(*window, around, clock_.timeZone())) unreachedDate_ = around;
    co_return;
  }
  const QPointer<KingdomCoordinator> alive(this);
  setRefreshing(true);
  // The next window is read while the date still has weeks of this one on
  // either side: the turns up to its edge show their quests at once.
  const bool loaded = loadedCalendarWindow_ && reaches(*loadedCalendarWindow_, around, clock_.timeZone());
  if (forceCalendar || !loaded) {
    if (!co_await loadWindowsFrom(around)) co_return;
  }
  const bool throttled =
      lastAuxiliaryRefreshAt_ && lastAuxiliaryRefreshAt_->msecsTo(clock_.now()) <= kAuxiliaryThrottleMs;
  if (forceAuxiliary || requestReminders || !throttled) {
    co_await runQueued({requestReminders, forceAuxiliary || requestReminders}, false);
    if (!alive) co_return;
  }
  // A date asked for during the auxiliary run.
  if (unreachedDate_ && !co_await loadWindowsFrom(*unreachedDate_)) co_return;
  setRefreshing(false);
}

QCoro::Task<bool> KingdomCoordinator::loadWindowsFrom(QDateTime around) {
  const QPointer<KingdomCoordinator> alive(this);
  std::optional<QDateTime> next = around;
  while (next) {
    const QDateTime date = *std::exchange(next, std::nullopt);
    unreachedDate_.reset();
    loadingCalendarWindow_ = calendarWindow(date, clock_.timeZone());
    windowPipelineItems_ = collect(clock_.now(), clock_.timeZone()).pipelineItems;
    awaitingWindow_ = true;
    co_await sources_->loadWindow(date, kWindowHalfDays);
    if (!alive) co_return false;
    awaitingWindow_ = false;
    loadedCalendarWindow_ = loadingCalendarWindow_;
    loadingCalendarWindow_.reset();
    next = std::exchange(unreachedDate_, std::nullopt);
  }
  co_return true;
}

QCoro::Task<> KingdomCoordinator::refreshAuxiliary(bool requestReminders, bool forceExternal) {
  return runQueued({requestReminders, forceExternal}, false);
}

QCoro::Task<> KingdomCoordinator::refreshTicketForge() { return runQueued({false, true}, true); }

QCoro::Task<> KingdomCoordinator::runQueued(KingdomRefreshQueue::Request request, bool forge) {
  if (!auxQueue_.begin(request)) co_return;
  const QPointer<KingdomCoordinator> alive(this);
  setAuxiliaryRefreshing(true);
  if (forge)
    co_await performTicketForgeRefresh();
  else
    co_await performAuxiliaryRefresh(request);
  if (!alive) co_return;
  while (const std::optional<KingdomRefreshQueue::Request> next = auxQueue_.next()) {
    co_await performAuxiliaryRefresh(*next);
    if (!alive) co_return;
  }
  setAuxiliaryRefreshing(false);
}

QCoro::Task<> KingdomCoordinator::performAuxiliaryRefresh(KingdomRefreshQueue::Request request) {
  if (!sources_) co_return;
  lastAuxiliaryRefreshAt_ = clock_.now();
  // Started together, awaited in order: the run ends when all seven have.
  QCoro::Task<> reminders = sources_->refreshReminders(request.requestReminders);
  QCoro::Task<> vault = sources_->refreshVault();
  QCoro::Task<> linear = sources_->refreshLinear(request.forceExternal);
  QCoro::Task<> teams = sources_->loadLinearTeamContexts(false);
  QCoro::Task<> todoist = sources_->refreshTodoist(request.forceExternal);
  QCoro::Task<> pipeline = sources_->refreshPipeline(request.forceExternal);
  QCoro::Task<> guild = sources_->refreshGuildSeason();
  const QPointer<KingdomCoordinator> alive(this);
  co_await reminders;
  co_await vault;
  co_await linear;
  co_await teams;
  co_await todoist;
  co_await pipeline;
  co_await guild;
  if (alive) rebuildIfChanged(true);
}

QCoro::Task<> KingdomCoordinator::performTicketForgeRefresh() {
  if (!sources_) co_return;
  lastAuxiliaryRefreshAt_ = clock_.now();
  KingdomSourceAccess& sources = *sources_;
  const QPointer<KingdomCoordinator> alive(this);
  co_await sources.refreshLinear(true);
  co_await sources.loadLinearTeamContexts(false);
  if (alive) rebuildIfChanged(true);
}

QCoro::Task<> KingdomCoordinator::integrationPipelineDidRefresh() {
  if (!sources_) co_return;
  const QPointer<KingdomCoordinator> alive(this);
  // The window holds the pipeline's calendar items: an answer that brought
  // the same items leaves it as the last load left it.
  const QList<IntegrationPipelineItem> items = collect(clock_.now(), clock_.timeZone()).pipelineItems;
  if (!windowPipelineItems_ || *windowPipelineItems_ != items) {
    windowPipelineItems_ = items;
    co_await sources_->reloadCurrentWindow();
  }
  if (alive) rebuildIfChanged(true);
}

KingdomSnapshotSources KingdomCoordinator::collect(const QDateTime& now, const QTimeZone& zone) const {
  return sources_->collect(services_.territoryOverrides.overrides(),
                           services_.questBoardSeen ? services_.questBoardSeen->seen() : QSet<QString>(),
                           services_.identity.identity(), now, zone);
}

void KingdomCoordinator::rebuildSnapshot(bool ingest) {
  if (!sources_) return;
  const QDateTime now = clock_.now();
  const QTimeZone zone = clock_.timeZone();
  rebuildFrom(collect(now, zone), ingest, now, zone);
}

void KingdomCoordinator::rebuildIfChanged(bool ingest) {
  if (!sources_) return;
  const QDateTime now = clock_.now();
  const QTimeZone zone = clock_.timeZone();
  KingdomSnapshotSources inputs = collect(now, zone);
  // A build under way from the same values publishes them.
  const bool same = builtFrom_ && !changedUnseen_ && inputs.sameValues(*builtFrom_);
  // A build under way from the same values (none newer waiting) ingests
  // once published, rather than be built again for it.
  if (same && ingest && live_ && !ingestedLast_ && underWay_ && !pending_) {
    ingestedLast_ = true;
    publicationIngests_ = true;
    underWay_->ingest = true;
    if (services_.inhabitants) underWay_->observer = services_.inhabitants->observer();
    return;
  }
  const bool unchanged =
      same && (ingestedLast_ || !ingest || !live_) && (isRebuilding() || now < holdsUntil_);
  if (!unchanged) rebuildFrom(std::move(inputs), ingest, now, zone);
}

// A snapshot built on the pool, with what the steps after publication work
// out from it alone: each grows with the calendar.
struct KingdomCoordinator::Built {
  KingdomRealmSnapshot snap;
  QList<Quest> window;  // the quest store's list it was built from
  QDateTime holdsUntil;
  Capacity::Load load;
  QList<KingdomCampaignCalendarEvent> campaignEvents;
};

// What an ingestion works out from the snapshot published, on the pool:
// the meetings near for the live feed, and what the inhabitant step hands on.
struct KingdomCoordinator::Ingested {
  std::optional<KingdomMeetingsNear> near;
  KingdomInhabitantsMet met;
};

void KingdomCoordinator::rebuildFrom(KingdomSnapshotSources inputs, bool ingest, const QDateTime& now,
                                     const QTimeZone& zone) {
  changedUnseen_ = false;
  // A rebuild still to publish is replaced: what it was to ingest, this one does.
  ingest = ingest || (isRebuilding() && publicationIngests_);
  ingestedLast_ = ingest && live_;
  // Kept here, a window the quest store has replaced would be freed last
  // here, on the interface thread: it goes to a worker, as the store's own.
  if (builtFrom_ && !(builtFrom_->quests.isSharedWith(inputs.quests) &&
                      builtFrom_->allDayQuests.isSharedWith(inputs.allDayQuests) &&
                      builtFrom_->dayEvents.isSharedWith(inputs.dayEvents)))
    FreeMemory::dropSoon(*std::exchange(builtFrom_, std::nullopt));
  builtFrom_ = inputs;

  publicationIngests_ = ingest;
  if (!publication_) {
    publication_.emplace();
    publication_->start();
    unpublishedSince_.start();
  }
  Request request{std::move(inputs), ingest, now, zone, {}};
  if (ingest && live_ && services_.inhabitants) request.observer = services_.inhabitants->observer();
  // One build at a time: the newest request waits for the one under way.
  if (building_) {
    if (pending_) FreeMemory::dropSoon(std::move(*std::exchange(pending_, std::nullopt)));
    pending_.emplace(std::move(request));
    return;
  }
  startBuilding(std::move(request));
}

void KingdomCoordinator::startBuilding(Request request) {
  building_ = true;
  underWay_ = Steps{request.ingest, request.observer};
  const QDateTime now = request.now;
  const QTimeZone zone = request.zone;
  QFuture<Built> building = WorkerPool::run([request = std::move(request)]() -> Built {
    Built built;
    built.snap = KingdomRealmSnapshot::build(request.inputs);
    built.window = request.inputs.quests;
    built.holdsUntil = KingdomRebuildInputs::nextChangeByTime(built.snap, request.now, request.zone);
    built.load = KingdomRebuildInputs::capacityLoad(built.snap, request.now, request.zone);
    built.campaignEvents = KingdomRebuildInputs::campaignCalendarEvents(built.snap);
    return built;
  });
  // Owned by the coordinator: gone with it, it hands nothing back.
  auto* watcher = new QFutureWatcher<Built>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, now, zone] {
    watcher->deleteLater();
    const Steps steps = std::move(*std::exchange(underWay_, std::nullopt));
    QFuture<Built> done = watcher->future();
    if (done.resultCount() == 0) {
      building_ = false;
      return;
    }
    Built built = done.takeResult();
    if (pending_) {
      // A newer request came meanwhile: it is built next, and
      // ingests what this one was to. This one shows only when the
      // home has waited too long for a picture newer than the one
      // it shows, lest requests coming faster than builds leave it
      // there.
      // A window the home does not show yet shows at once when
      // the newer request is for that same window: it only adds
      // what the other sources answered since.
      const bool newWindow =
          !built.window.isSharedWith(shownWindow_) && built.window.isSharedWith(pending_->inputs.quests);
      startBuilding(std::move(*std::exchange(pending_, std::nullopt)));
      if (newWindow ||
          (unpublishedSince_.isValid() && unpublishedSince_.elapsed() >= kLongestUnpublished.count())) {
        publish(std::move(built), now, zone);
        unpublishedSince_.start();
      } else {
        FreeMemory::dropSoon(std::move(built));
      }
      return;
    }
    // Requests made during the steps wait for their end.
    publish(std::move(built), now, zone);
    if (steps.ingest && live_)
      ingestPublished(steps.observer, now);
    else
      endRebuild();
  });
  watcher->setFuture(building);
}

void KingdomCoordinator::ingestPublished(const KingdomInhabitantStep::Observer& observer,
                                         const QDateTime& now) {
  // A request from now on has this ingestion behind it.
  publicationIngests_ = false;
  const KingdomRealmSnapshot snap = *snapshot_;
  const KingdomInhabitantStep::Ingester ingester =
      services_.inhabitants ? services_.inhabitants->ingester() : KingdomInhabitantStep::Ingester();
  QFuture<Ingested> working = WorkerPool::run([snap, observer, ingester, now]() -> Ingested {
    Ingested ingested;
    ingested.near = KingdomMeetingsNear::pick(snap, Instant::fromDateTime(now));
    if (observer) ingested.met = observer(snap);
    if (observer && ingester) ingester(ingested.met);
    return ingested;
  });
  auto* watcher = new QFutureWatcher<Ingested>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, snap] {
    watcher->deleteLater();
    QFuture<Ingested> done = watcher->future();
    if (done.resultCount() > 0) {
      Ingested ingested = done.takeResult();
      live_->ingest(snap, ingested.near);
      if (services_.inhabitants) services_.inhabitants->ingest(ingested.met);
      FreeMemory::dropSoon(std::move(ingested));
    }
    endRebuild();
  });
  watcher->setFuture(working);
}

void KingdomCoordinator::endRebuild() {
  building_ = false;
  if (pending_) {
    startBuilding(std::move(*std::exchange(pending_, std::nullopt)));
    return;
  }
  // Whoever waits for the newest rebuild sees it done, steps included.
  if (std::optional<QPromise<void>> published = std::exchange(publication_, std::nullopt))
    published->finish();
}

QFuture<void> KingdomCoordinator::whenPublished() const {
  return publication_ ? publication_->future() : QtFuture::makeReadyFuture();
}

void KingdomCoordinator::publish(Built built, const QDateTime& now, const QTimeZone& zone) {
  KingdomRealmSnapshot& snap = built.snap;
  snap.revision = ++revision_;
  // The day's figures stay put while the window is away from today (the
  // calendar's page turned months on) or not read whole yet.
  if (snap.sourcesRead.calendar == SourceReadState::read && snap.todayCounted) {
    calendarDay_ = CalendarDay{*snap.todayCounted, built.load.eventCount, built.load.busyMinutes};
  } else if (snap.sourcesRead.calendar == SourceReadState::loading && calendarDay_ && snap.todayCounted &&
             snap.todayCounted->day == calendarDay_->counted.day &&
             snap.todayCounted->zone == calendarDay_->counted.zone) {
    snap.holdCalendarDay(calendarDay_->counted);
    built.load = Capacity::Load(calendarDay_->events, calendarDay_->busyMinutes, built.load.overdueDeadlines,
                                built.load.overdueReminders, built.load.expeditionsToday);
  }
  FreeMemory::dropSoon(std::exchange(shownWindow_, std::move(built.window)));
  holdsUntil_ = built.holdsUntil;
  // The weekly boss turns its week at midnight in a zone of its own.
  if (const std::optional<QTimeZone> bossZone =
          services_.weeklyBoss ? services_.weeklyBoss->pinnedZone() : std::nullopt;
      bossZone && *bossZone != zone)
    holdsUntil_ = std::min(holdsUntil_,
                           CalendarTime::startOfDay(CalendarTime::addingDays(now, 1, *bossZone), *bossZone));
  const QString dayKey = CalendarTime::dayKey(now, zone);

  // The day's load, kept by the rest store when it changes.
  const Capacity::Assessment assessment = Capacity::assess(built.load);
  Capacity::Level level = assessment.level;
  if (services_.capacity) {
    if (services_.capacity->assessment() != assessment) services_.capacity->setAssessment(assessment);
    level = services_.capacity->assessment().value_or(assessment).level;
  }

  // Today's world quests: drawn once a day, once every source has ended its
  // first load (until then the candidates are whatever answered first), and
  // judged at every rebuild, each objective over the sources read.
  if (services_.worldQuests) {
    if (snap.sourcesRead.settled())
      services_.worldQuests->ensureBoard(dayKey, snap.worldQuestCandidates,
                                         Capacity::worldQuestTarget(level));
    // A board of another day waits to be replaced: neither judged nor shown.
    const std::optional<WorldQuests::DailyBoard> held = services_.worldQuests->board();
    if (held && held->dayKey == dayKey) {
      services_.worldQuests->applyEvaluation(snap.worldQuestPresent);
      snap.worldQuestsBoard = services_.worldQuests->board();
    }
  }

  // The snapshot replaced holds a window's worth of quests of its own: it is
  // freed on a worker unless a screen still holds it.
  if (std::optional<KingdomRealmSnapshot> replaced = std::exchange(snapshot_, snap))
    FreeMemory::dropSoon(std::move(*replaced));
  emit snapshotChanged();

  // The comeback bonus is judged before today's activity is noted.
  if (services_.rest) {
    services_.rest->creditRepriseIfEligible(dayKey);
    if (snap.worldQuestsBoard && snap.worldQuestsBoard->completedCount() > 0)
      services_.rest->noteActivity(dayKey);
  }
  const QDateTime now2 = clock_.now();
  if (services_.campaigns) services_.campaigns->evaluate(snap, built.campaignEvents, now2, dayKey);
  FreeMemory::dropSoon(std::move(built.campaignEvents));
  if (services_.weeklyBoss) {
    services_.weeklyBoss->refresh(services_.weeklyBoss->weekKey(now2, zone), now2,
                                  KingdomRebuildInputs::overdueRisks(snap, now2, zone), snap.sourcesRead,
                                  Loc::text("Les risques de la semaine"));
  }
  if (services_.cosmetics) services_.cosmetics->refreshFromStores();
  if (services_.journey) services_.journey->resolve(snap, now2, dayKey);
}
