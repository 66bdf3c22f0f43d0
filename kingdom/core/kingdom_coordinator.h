#pragma once
// Keeps the kingdom up to date: holds the realm snapshot every kingdom
// screen draws, refreshes the sources behind it and rebuilds it when they
// change, handing each new picture of the day to the features that credit
// rewards.
//
// Never two source refreshes at once: a full refresh that comes while one
// runs is dropped, and auxiliary and ticket-forge runs go through one
// queue that folds what comes meanwhile into a single follow-up run. A
// change of any invalidation source rebuilds the snapshot 150 ms after the
// last one, unless a refresh is running (its own rebuild follows); but the
// window a full refresh loads rebuilds it (without ingesting) as soon as
// the quest store publishes it: the realms show the calendar without
// waiting for the rest of the refresh. Those
// rebuilds, and the one at the end of each refresh, happen only when
// something they work from changed: a value collected from the sources, a
// source whose changes do not all reach the values collected, or the moment
// past the last snapshot's hold (see KingdomRebuildInputs::nextChangeByTime).
// A rebuild asked for directly always happens.
//
// The snapshot itself is built on the worker pool, from the values the
// sources hold when the rebuild is asked for (implicitly shared copies, read
// on the interface thread), and published on the interface thread in one
// step; everything that credits runs there after publication, in the same
// order. What those steps work out from the snapshot alone grows with the
// calendar and is worked out on the pool: the day's load and the
// campaigns' calendar events with the snapshot, the meetings near and the
// inhabitants met once it is published, before the live feed and the
// inhabitants take them (the screens do not wait for those). One rebuild
// runs at a time: one asked for while another is still under way takes the
// place of any other waiting and is built next; only the newest publishes,
// and it ingests when any it replaced was to. Should the requests keep
// coming faster than builds end, a replaced build is still shown (without
// ingesting) once the picture shown is kLongestUnpublished old, and so is
// one that brings a window of quests the picture shown does not hold yet
// when the newer request is for that same window.
// Members are used on the interface thread only; the sources, services and
// live feed outlive the coordinator.
// A refresh still running when the coordinator goes away ends at its next
// resumption without touching it.

#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <memory>
#include <optional>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/core/kingdom_refresh_queue.h"
#include "kingdom/core/kingdom_services.h"
#include "kingdom/core/kingdom_source_access.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "rules/core/date_interval.h"

class TovikStore;

class KingdomCoordinator : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
  Q_PROPERTY(bool isAuxiliaryRefreshing READ isAuxiliaryRefreshing NOTIFY isAuxiliaryRefreshingChanged)

 public:
  static constexpr std::chrono::milliseconds kDebounce{150};
  static constexpr qint64 kAuxiliaryThrottleMs = 90'000;
  static constexpr int kWindowHalfDays = 120;
  // A window is read again around the date once the date comes this close
  // to either of its ends: the next one is in before the user turns past
  // the edge.
  static constexpr int kWindowPreloadDays = 35;
  // A build that a newer request replaced still shows when the picture
  // shown is older than this: a steady stream of requests still publishes.
  static constexpr std::chrono::milliseconds kLongestUnpublished{250};

  KingdomCoordinator(KingdomServices services, const Clock& clock, Scheduler& scheduler,
                     QObject* parent = nullptr);

  // The last snapshot rebuilt; absent until binding.
  const std::optional<KingdomRealmSnapshot>& snapshot() const { return snapshot_; }
  bool isRefreshing() const { return isRefreshing_; }
  bool isAuxiliaryRefreshing() const { return isAuxiliaryRefreshing_; }
  const std::optional<DateInterval>& loadedCalendarWindow() const { return loadedCalendarWindow_; }
  const std::optional<QDateTime>& lastAuxiliaryRefreshAt() const { return lastAuxiliaryRefreshAt_; }
  const KingdomRefreshQueue& auxQueue() const { return auxQueue_; }

  // Binds once (a second call does nothing, not even a rebuild): keeps the
  // sources and the live feed (none: rebuilds never ingest), hands the
  // character store to the reward stores, follows every signal of the
  // invalidation sources, and builds the first snapshot.
  void bind(KingdomSourceAccess& sources, TovikStore* tovik, KingdomLiveFeedStep* live,
            const QList<QObject*>& invalidationSources);

  // The calendar window around the date, unless the window loaded reaches
  // kWindowPreloadDays before its day and one more after it and the load is
  // not forced; then an auxiliary run unless neither is forced and the last
  // one started at most 90 s ago. Asked for while one runs, it is dropped,
  // but for its date: one the window being read will not reach gets its
  // window read once that one is in.
  QCoro::Task<> refreshAll(QDateTime around, bool requestReminders, bool forceCalendar, bool forceAuxiliary);
  QCoro::Task<> refreshAuxiliary(bool requestReminders, bool forceExternal);
  // Linear alone; when the queue is busy it leaves a forced auxiliary request.
  QCoro::Task<> refreshTicketForge();
  // Reloads the quest store's window (the pipeline's calendar items feed it)
  // unless the pipeline's items are those of the coordinator's last load of
  // it, and rebuilds with ingestion, outside the queue.
  QCoro::Task<> integrationPipelineDidRefresh();

  // Builds, publishes and hands on a new snapshot; `ingest` also feeds the
  // live feed and the inhabitants (when a live feed is bound). Returns once
  // the build is under way; snapshotChanged() says when it is published.
  void rebuildSnapshot(bool ingest);
  // A rebuild asked for is still to be published, or its steps to end.
  bool isRebuilding() const { return publication_.has_value(); }
  // Finishes once the newest rebuild asked for so far is published and its
  // steps, ingestion included, are done (at once when none is under way);
  // cancelled if the coordinator goes first.
  QFuture<void> whenPublished() const;

  // From 120 days before the start of the date's day to 121 days after it.
  static DateInterval calendarWindow(const QDateTime& around, const QTimeZone& zone);
  // The window reaches kWindowPreloadDays days before the date's day and one
  // day more after it.
  static bool reaches(const DateInterval& window, const QDateTime& around, const QTimeZone& zone);

 signals:
  void snapshotChanged();
  void isRefreshingChanged();
  void isAuxiliaryRefreshingChanged();

 private slots:
  // Any change of an invalidation source: the debounce starts again.
  void invalidate();

 private:
  // Loads the window around the date (and those of dates asked for
  // meanwhile that it does not reach); false when the coordinator went.
  QCoro::Task<bool> loadWindowsFrom(QDateTime around);
  QCoro::Task<> runQueued(KingdomRefreshQueue::Request request, bool forge);
  QCoro::Task<> performAuxiliaryRefresh(KingdomRefreshQueue::Request request);
  QCoro::Task<> performTicketForgeRefresh();
  // Rebuilds unless every input of the last rebuild is as it was and the
  // moment is still within its hold; an `ingest` after rebuilds that did not
  // ingest always rebuilds.
  void rebuildIfChanged(bool ingest);
  // Builds from `inputs` on the pool, in place of any rebuild not yet
  // published: at once, or after the build under way.
  void rebuildFrom(KingdomSnapshotSources inputs, bool ingest, const QDateTime& now, const QTimeZone& zone);
  struct Built;
  // A rebuild asked for: the values to build from and what the steps need.
  struct Request {
    KingdomSnapshotSources inputs;
    bool ingest = false;
    QDateTime now;
    QTimeZone zone;
    KingdomInhabitantStep::Observer observer;
  };
  void startBuilding(Request request);
  struct Ingested;
  // Works out on the pool what the live feed and the inhabitants take of
  // the snapshot just published, then hands it to them.
  void ingestPublished(const KingdomInhabitantStep::Observer& observer, const QDateTime& now);
  // The rebuild's last step is done: the next one asked for starts, or the
  // wait for the newest ends.
  void endRebuild();
  // Publishes a finished build and runs every step after it but the ingestion.
  void publish(Built built, const QDateTime& now, const QTimeZone& zone);
  KingdomSnapshotSources collect(const QDateTime& now, const QTimeZone& zone) const;
  void setRefreshing(bool on);
  void setAuxiliaryRefreshing(bool on);

  KingdomServices services_;
  const Clock& clock_;
  Scheduler& scheduler_;
  KingdomSourceAccess* sources_ = nullptr;
  QPointer<TovikStore> tovik_;
  KingdomLiveFeedStep* live_ = nullptr;

  std::optional<KingdomRealmSnapshot> snapshot_;
  quint64 revision_ = 0;
  // What the last snapshot was built from, and until when the passing of
  // time leaves it as it is.
  std::optional<KingdomSnapshotSources> builtFrom_;
  QDateTime holdsUntil_;
  // The day's figures of the last snapshot whose calendar was read, and its
  // calendar events' share of the day's load: held while the window shown
  // does not hold today.
  struct CalendarDay {
    KingdomRealmSnapshot::TodayCount counted;
    qint64 events = 0;
    qint64 busyMinutes = 0;
  };
  std::optional<CalendarDay> calendarDay_;
  bool ingestedLast_ = false;
  // A source whose changes the values collected may not show has changed
  // since the last rebuild.
  bool changedUnseen_ = false;
  // The pipeline's items when the coordinator last loaded the window.
  std::optional<QList<IntegrationPipelineItem>> windowPipelineItems_;
  bool isRefreshing_ = false;
  // A full refresh waits for the quest store's window.
  bool awaitingWindow_ = false;
  bool isAuxiliaryRefreshing_ = false;
  std::optional<DateInterval> loadedCalendarWindow_;
  // The window a full refresh reads now, and the last date asked for
  // meanwhile that it will not reach.
  std::optional<DateInterval> loadingCalendarWindow_;
  std::optional<QDateTime> unreachedDate_;
  std::optional<QDateTime> lastAuxiliaryRefreshAt_;
  KingdomRefreshQueue auxQueue_;
  Scheduler::TaskId pendingRebuild_ = 0;
  // A rebuild is under way (built on the pool, or its ingestion); the
  // newest rebuild asked for since, built next (those it replaced never are).
  bool building_ = false;
  std::optional<Request> pending_;
  // What the steps after the build on the pool do with it, while it is
  // built: a request for the same values may still have it ingest.
  struct Steps {
    bool ingest = false;
    KingdomInhabitantStep::Observer observer;
  };
  std::optional<Steps> underWay_;
  // The quest store's list the snapshot shown was built from.
  QList<Quest> shownWindow_;
  // Whether the newest rebuild ingests; its publication's promise, and
  // since when the home has waited for a picture newer than the one shown.
  bool publicationIngests_ = false;
  std::optional<QPromise<void>> publication_;
  QElapsedTimer unpublishedSince_;
};
