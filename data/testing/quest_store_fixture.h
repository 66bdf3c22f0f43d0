#pragma once
// A quest store over an in-memory calendar, preferences and shared store, a
// clock held at Monday 2025-03-17 10:00 in Paris, virtual time, and stand-ins
// for the pipeline and the notifier that a test can fill and read.

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <memory>

#include "data/quest_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"

class RecordingNotifier : public QuestNotifier {
 public:
  struct Call {
    QList<Quest> quests;
    QHash<QString, QUrl> joinURLs;
    QHash<QString, QList<qint64>> offsetsByQuest;
    std::optional<DateInterval> coverage;
    QSet<QString> wholeDays;
  };
  QList<Call> calls;

  QCoro::Task<> scheduleEpicNotifications(QList<Quest> quests, QHash<QString, QUrl> joinURLs,
                                          QHash<QString, QList<qint64>> offsetsByQuest,
                                          std::optional<DateInterval> coverage,
                                          QSet<QString> wholeDays = {}) override {
    calls.append({quests, joinURLs, offsetsByQuest, coverage, wholeDays});
    co_return;
  }

  // The invitation notices.
  bool centre = true;
  QList<NotificationRequest> posted;
  QList<QSet<QString>> purgedKeys;
  bool hasCentre() const override { return centre; }
  QCoro::Task<> purgeStaleInvites(QSet<QString> validKeys, DateInterval) override {
    purgedKeys.append(validKeys);
    co_return;
  }
  void postInvitation(const NotificationRequest& notice) override { posted.append(notice); }
  struct Answer {
    QString inviteeName;
    RSVPStatus status;
    QString questTitle;
    QString key;
    bool operator==(const Answer&) const = default;
  };
  QList<Answer> answers;
  void fireRSVP(const QString& inviteeName, RSVPStatus status, const QString& questTitle,
                const QString& key) override {
    answers.append({inviteeName, status, questTitle, key});
  }

  // The evening calls asked for, and the reminders a flyby took the place of
  // ("quest_" + id + "#" + offset).
  QList<std::optional<QDateTime>> eveningCalls;
  QStringList cancelledReminders;
  QCoro::Task<> scheduleEveningCall(std::optional<QDateTime> at) override {
    eveningCalls.append(at);
    co_return;
  }
  void cancelReminder(const Quest& quest, qint64 offsetMinutes) override {
    cancelledReminders.append(QStringLiteral("quest_") + quest.id + u'#' + QString::number(offsetMinutes));
  }
};

class FixedIntegrations : public IntegrationSources {
 public:
  QList<IntegrationPipelineItem> itemList;
  bool googleConnected = false;
  bool meetAllowed = false;
  // What a match by content gives, and how often it was asked.
  std::optional<IntegrationPipelineItem> contentMatch;
  mutable int contentAsks = 0;
  // What a deletion answers, and the items asked to go.
  bool deletionConfirmed = false;
  QList<IntegrationPipelineItem> deleted;
  QList<bool> refreshes;  // the force of each refresh asked for
  // Google Calendar's last sync, what the next sync brings, and how many ran.
  QList<GoogleCalendarRemoteEvent> googleEvents;
  std::optional<QList<GoogleCalendarRemoteEvent>> googleEventsAfterSync;
  int googleSyncs = 0;

  QList<IntegrationPipelineItem> items() const override { return itemList; }
  QList<IntegrationPipelineItem> calendarItems(const DateInterval&, const QSet<QString>&) const override {
    return itemList;
  }
  std::optional<IntegrationPipelineItem> item(const QString& questID) const override {
    for (const IntegrationPipelineItem& i : itemList)
      if (QStringLiteral("quest_integration:") + i.id == questID) return i;
    return std::nullopt;
  }
  std::optional<IntegrationPipelineItem> googleCalendarItem(const Quest&) const override {
    ++contentAsks;
    return contentMatch;
  }
  QCoro::Task<> refresh(bool force) override {
    refreshes.append(force);
    co_return;
  }
  QCoro::Task<bool> deleteItem(IntegrationPipelineItem item) override {
    deleted.append(item);
    co_return deletionConfirmed;
  }
  bool isGoogleCalendarConnected() const override { return googleConnected; }
  QList<GoogleCalendarRemoteEvent> googleCalendarEvents() const override { return googleEvents; }
  bool canCreateGoogleMeet() const override { return meetAllowed; }
  QCoro::Task<> syncNow() override {
    ++googleSyncs;
    if (googleEventsAfterSync) googleEvents = *googleEventsAfterSync;
    co_return;
  }
};

class RecordingVoice : public PeonVoicePlaying {
 public:
  QList<Cue> cues;
  void play(Cue cue) override { cues.append(cue); }
};

inline QDateTime at(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// A forged quest as the notifications show it: a goblin meeting of 40 XP.
inline Quest meetingQuest(const char* id, const char* start) {
  Quest q;
  q.id = QString::fromLatin1(id);
  q.name = QStringLiteral("Le Conseil des Ombres");
  q.emoji = QStringLiteral("🗡️");
  q.threat.label = QStringLiteral("Gobelin");
  q.rawTitle = QStringLiteral("Réunion");
  q.baseXp = 40;
  q.startDate = Instant::fromDateTime(at(start));
  return q;
}

inline StoreCalendar calendarNamed(const QString& id, const QString& title, bool writable = true) {
  StoreCalendar c;
  c.id = id;
  c.title = title;
  c.writable = writable;
  return c;
}

// A quest of that id shown at the start, as a screen would hand it over.
inline Quest questAt(const QString& id, const char* start, qint64 minutes = 30) {
  Quest q;
  q.id = id;
  q.rawTitle = id;
  q.startDate = Instant::fromDateTime(at(start));
  q.durationMin = minutes;
  return q;
}

// A Google Calendar meeting as the pipeline lists it on the calendar grid.
inline IntegrationPipelineItem pipelineEvent(const QString& id, const QString& title, const char* start,
                                             const char* end) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = QStringLiteral("google-calendar");
  item.providerItemId = id;
  item.kind = QStringLiteral("calendar");
  item.title = title;
  item.status = QStringLiteral("scheduled");
  item.placements = {QStringLiteral("calendar.grid")};
  item.startsAt = at(start);
  item.endsAt = at(end);
  return item;
}

// A timed event of the calendar "work" (or the one given).
inline StoreEvent storeEvent(const QString& identifier, const QString& title, const char* start,
                             const char* end, const QString& calendarId = QStringLiteral("work")) {
  StoreEvent e;
  e.identifier = identifier;
  e.calendarId = calendarId;
  e.uid = identifier + QStringLiteral("@test");
  e.title = title;
  e.start = at(start);
  e.end = at(end);
  e.occurrenceDate = e.start;
  return e;
}

struct QuestStoreFixture {
  ManualClock clock{at("2025-03-17T10:00:00+01:00"), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  std::unique_ptr<FakeEventStore> calendars = std::make_unique<FakeEventStore>();
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  FixedIntegrations integrations;
  RecordingNotifier notifier;
  RecordingVoice voice;
  // Set before make(): what the store gets beyond the fixture's own parts.
  std::function<void(QuestStore::Services&)> wire;
  std::unique_ptr<QuestStore> store;

  QuestStoreFixture() {
    calendars->setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"))});
  }

  ~QuestStoreFixture() {
    if (store) idle();
  }

  QuestStore& make() { return make(*calendars); }
  // The same over another calendar store (one on disk, say).
  QuestStore& make(EventStore& over) {
    QuestStore::Services services{over, preferences, cloud, clock, scheduler, integrations, notifier};
    services.voice = &voice;
    if (wire) wire(services);
    store = std::make_unique<QuestStore>(std::move(services));
    return *store;
  }

  // The week of the clock's day.
  DateInterval week() const { return QuestStore::weekInterval(clock.now(), clock.timeZone()); }

  void load(const DateInterval& interval, const QString& label = QStringLiteral("Semaine")) {
    QCoro::waitFor(store->load(interval, label));
  }
  void loadWeek() { load(week()); }

  // Lets every queued load and write run to its end.
  // Waits until the store has nothing queued, including the reloads that a
  // finished write queues once its result comes back to the main thread.
  void idle() {
    for (int round = 0; round < 20; ++round) {
      QCoro::waitFor([](QFuture<void> tail) -> QCoro::Task<> { co_await tail; }(store->whenIdle()));
      QCoreApplication::processEvents();
      if (store->whenIdle().isFinished()) return;
    }
  }

  static QStringList titles(const QList<Quest>& quests) {
    QStringList out;
    for (const Quest& q : quests) out.append(q.rawTitle);
    return out;
  }
};
